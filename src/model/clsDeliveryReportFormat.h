#pragma once
// One delivery-ticket layout: the item numbers in print order at positions 0 to 74, ended by the
// first 0; position 75 always holds 0. The model holds two, one per printer format.

#include <QByteArray>
#include <QList>
#include <array>
#include <memory>

#include "model/SettingsArea.h"

// True while the payload of a printer-format-2 layout is built, False for printer format 1. The
// layouts do not know their printer format: the download sets this before it asks each for its
// payload.
extern bool gblnSecondReportFormat;

class clsDeliveryReportFormat {
  public:
    static constexpr int kPositions = 76;  // 0 to 75
    static constexpr int kReplyItems = 75;

    // A new layout holds the items 1 to 11 at positions 0 to 10.
    clsDeliveryReportFormat();

    // Stores item bytLabelID at position bytIndex (0 to 75); other positions are ignored.
    void SetDeliveryReport(quint8 bytLabelID, quint8 bytIndex);
    // A copy of the item list, positions 0 to 75.
    QList<quint8> GetDeliveryReport() const;
    // Element 0: the 75 item bytes of one reply; the bytes after the first 0 are not read.
    void StoreUploadString(const UploadStrings& upload);
    // [format number 2 or 3][items up to the first 0][NUL].
    QByteArray FormatDownloadString() const;

  private:
    std::array<quint8, kPositions> m_items{};
};

extern std::unique_ptr<clsDeliveryReportFormat> gobjDeliveryReportFormat1;
extern std::unique_ptr<clsDeliveryReportFormat> gobjDeliveryReportFormat2;
