#pragma once
// The relay area: the slow-flow and advance-stop set points, two singles (8 bytes).

#include <QByteArray>
#include <QString>
#include <memory>

#include "core/KeyedCollection.h"
#include "model/SettingsArea.h"

class clsRelay {
  public:
    static constexpr int kRecordLength = 8;

    // "SlowFlow" and "AdvanceStop"; False, with nothing stored, when a key is missing or does
    // not convert.
    bool SetRelayValues(const KeyedCollection& colRelayValues);
    KeyedCollection GetRelayValues() const;

    QByteArray FormatDownloadString() const;
    // Element 0 is the 8-byte reply; False, and nothing stored, when it is missing or shorter.
    bool StoreUploadString(const UploadStrings& strUpload);
    QString LogFormatDownloadString() const;

  private:
    float m_slowFlow = 0.0f;
    float m_advanceStop = 0.0f;
};

extern std::unique_ptr<clsRelay> gobjRelay;
