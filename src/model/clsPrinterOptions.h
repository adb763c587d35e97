#pragma once
// The unit's ticket printer: enable, type, font, paper advance and a test print after the
// download. Written as a 5-byte record (units of families F09 and F0A also take the printer type
// in a 2-byte record of its own), read as 4 bytes.

#include <QByteArray>
#include <QString>
#include <memory>

#include "core/KeyedCollection.h"
#include "model/SettingsArea.h"

class clsPrinterOptions {
  public:
    static constexpr int kReplyLength = 4;
    static constexpr quint8 kLongestAdvance = 127;

    // "Enable", "PrinterType", "Advance", "TestPrint", "PrinterFont".
    KeyedCollection GetPrinterOptions() const;
    // Stores the keys; False, with nothing stored, when a key is missing or does not convert.
    bool SetPrinterOptions(const KeyedCollection& colPrinterOptions);

    // strVersion is the unit's family id: the F09 form (with part iCmd) for F09 and F0A, the
    // F08 form otherwise.
    QByteArray FormatDownloadString(const QString& strVersion, qint16 iCmd) const;
    QByteArray FormatDownloadF08String() const;  // the 5-byte record
    // Element 0 is the 4-byte reply (strVersion is not consulted): the test print is cleared
    // and an advance above 127 is stored as 127. False, and nothing stored, when the reply is
    // missing or shorter.
    bool StoreUploadString(const QString& strVersion, const UploadStrings& strUpload);
    // iCmd 0 gives the 5-byte record, 1 the 2-byte printer-type record, any other value nothing.
    QByteArray FormatDownloadF09String(qint16 iCmd) const;
    QString LogFormatDownloadString(const QString& strVersion, qint16 iCmd) const;
    QString LogFormatDownloadF08String() const;
    QString LogFormatDownloadF09String(qint16 iCmd) const;

  private:
    QByteArray PrinterTypeRecord() const;

    bool m_enable = false;
    quint8 m_printerType = 0;
    quint8 m_advance = 0;
    bool m_testPrint = false;
    quint8 m_printerFont = 0;
};

extern std::unique_ptr<clsPrinterOptions> gobjPrinterOptions;
