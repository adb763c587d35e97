#pragma once
// The date format area: year format, month format, sequence and separator packed into one byte.

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <memory>

#include "model/SettingsArea.h"

class clsDateFormat {
  public:
    // Index 0 year format (0 two digits, 1 four), 1 month format (0 number, 1 name),
    // 2 sequence (0 m-d-y, 1 y-m-d, 2 d-m-y), 3 separator (0 "/", 1 "-", 2 ".").
    QList<quint8> GetDateFormat() const;
    // Stores elements 0..3; False, with nothing stored, when an element is missing.
    bool SetDateFormat(const QList<quint8>& bytDateFormatDetail);

    QByteArray FormatDownloadString() const;  // 1 byte
    // Element 0 is the 1-byte reply; a sequence or separator with both of its bits set keeps
    // its value. False, and nothing stored, when the reply is missing or empty.
    bool StoreUploadString(const UploadStrings& strUpload);
    QString LogFormatDownloadString() const;

  private:
    quint8 FormatByte() const;
    std::array<quint8, 4> m_choices{};
};

extern std::unique_ptr<clsDateFormat> gobjDateFormat;
