#pragma once
// One shift-report layout: the item numbers in print order at positions 0 to 49, ended by the
// first 0; position 50 always holds 0. For each position the layout also keeps its master ID,
// the number of the printer label that names the item there (85 for an empty position), taken
// from the item list "ShiftReportLabels.txt" in the program's folder, whose line n ends with
// the printer-label number of item n. The model holds two layouts, one per printer format.

#include <QByteArray>
#include <QList>
#include <array>
#include <memory>

#include "model/SettingsArea.h"

extern bool gblnSecondReportFormat;

class clsShiftReportFormat {
  public:
    static constexpr int kPositions = 51;  // 0 to 50
    static constexpr int kReplyItems = 50;
    static constexpr quint8 kEmptyMasterID = 85;
    static constexpr int kMaxListLines = 51;

    // Stores item bytLabelID at position bytIndex (0 to 50) and derives the master IDs anew.
    // False when the position is outside the list (nothing stored) or when the master IDs could
    // not be derived (see LoadShiftMasterIDs).
    bool SetShiftReport(quint8 bytLabelID, quint8 bytIndex);
    // A copy of the item list, positions 0 to 50.
    QList<quint8> GetShiftReport() const;
    // A copy of the master IDs, positions 0 to 50.
    QList<quint8> GetMasterID() const;
    // Element 0: one 75-byte reply, of which the first 50 bytes are read up to the first 0. The
    // master IDs are derived anew; False when that failed.
    bool StoreUploadString(const UploadStrings& upload);
    // [format number 0 or 1][items up to the first 0][NUL].
    QByteArray FormatDownloadString() const;
    // Derives the master IDs from the item list file. False, with the master IDs unchanged, when
    // the file is missing or unreadable, has more than 51 lines, or a line does not end in a
    // printer-label number (0 to 99). An item beyond the file's last line gets master ID 0.
    bool LoadShiftMasterIDs();

  private:
    std::array<quint8, kPositions> m_items{};
    std::array<quint8, kPositions> m_masterIDs{};
};

extern std::unique_ptr<clsShiftReportFormat> gobjShiftReportFormat1;
extern std::unique_ptr<clsShiftReportFormat> gobjShiftReportFormat2;
