#pragma once
// The time delays area: backlight turn-off, display and volume-display-return delays in
// seconds, sent as a presence mask and three 16-bit values (7 bytes).

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <memory>

#include "model/SettingsArea.h"

class clsTimeDelays {
  public:
    static constexpr int kRecordLength = 7;
    static constexpr qint16 kLongestDelay = 999;

    QList<qint16> GetTimeDelays() const;  // index 0..2
    // Stores elements 0..2; False, with nothing stored, when an element is missing.
    bool SetTimeDelays(const QList<qint16>& TimeDelayDetail);

    QByteArray FormatDownloadString() const;
    // Element 0 is the 7-byte reply: only the delays whose mask bit is set are read, and one
    // below 0 or above 999 is stored as 999. False, and nothing stored, when the reply is
    // missing or shorter.
    bool StoreUploadString(const UploadStrings& strUpload);
    QString LogFormatDownloadString() const;

  private:
    std::array<qint16, 3> m_delays{};
};

extern std::unique_ptr<clsTimeDelays> gobjTimeDelays;
