#pragma once
// The OEM message: a free text of up to 24 characters that the unit shows, and its enable flag.

#include <QByteArray>
#include <QString>
#include <memory>

#include "model/SettingsArea.h"

class clsOEMMessage {
  public:
    static constexpr int kTextWidth = 24;

    QString GetMessage() const { return m_message; }
    void SetMessage(const QString& message) { m_message = message; }
    bool GetOEMEnable() const { return m_enable; }
    void SetOEMEnable(bool enable) { m_enable = enable; }

    // Element 0: the reply, [enable][24 text bytes].
    void StoreUploadString(const UploadStrings& upload);
    // [enable][text][NUL]; the text as held, unpadded.
    QByteArray FormatDownloadString() const;
    // The enable byte, the text's bytes and the closing NUL, each as $XX: "$01,$48,$49,$00".
    QString LogFormatDownloadString() const;

  private:
    QString m_message;
    bool m_enable = false;
};

extern std::unique_ptr<clsOEMMessage> gobjOEMMessage;
