/*
 * Holds the printer settings and converts them between a keyed collection, the unit's 4-byte reply
 * and the download records. The family string picks the record form: F09 and F0A send the 5-byte
 * record or a separate printer-type record chosen by iCmd, and other families always get the
 * 5-byte record. Each log method hex-formats the bytes its download method builds, so log and
 * payload agree.
 */
#include "model/clsPrinterOptions.h"

#include "core/FirmwareFamily.h"
#include "model/ItemConversion.h"

std::unique_ptr<clsPrinterOptions> gobjPrinterOptions;

KeyedCollection clsPrinterOptions::GetPrinterOptions() const {
    KeyedCollection collection;
    collection.Add(QStringLiteral("Enable"), m_enable);
    collection.Add(QStringLiteral("PrinterType"), ByteItem(m_printerType));
    collection.Add(QStringLiteral("Advance"), ByteItem(m_advance));
    collection.Add(QStringLiteral("TestPrint"), m_testPrint);
    collection.Add(QStringLiteral("PrinterFont"), ByteItem(m_printerFont));
    return collection;
}

bool clsPrinterOptions::SetPrinterOptions(const KeyedCollection& colPrinterOptions) {
    // Reads into a copy and assigns it only when all five keys convert, so a failure changes
    // nothing.
    clsPrinterOptions next = *this;
    const KeyedCollection& col = colPrinterOptions;
    if (!ReadBoolean(col, QStringLiteral("Enable"), &next.m_enable) ||
        !ReadByte(col, QStringLiteral("PrinterType"), &next.m_printerType) ||
        !ReadByte(col, QStringLiteral("Advance"), &next.m_advance) ||
        !ReadBoolean(col, QStringLiteral("TestPrint"), &next.m_testPrint) ||
        !ReadByte(col, QStringLiteral("PrinterFont"), &next.m_printerFont))
        return false;
    *this = next;
    return true;
}

QByteArray clsPrinterOptions::FormatDownloadString(const QString& strVersion, qint16 iCmd) const {
    // Any family other than F09 or F0A ignores iCmd.
    return IsVersionF09OrF0A(strVersion) ? FormatDownloadF09String(iCmd)
                                         : FormatDownloadF08String();
}

QByteArray clsPrinterOptions::FormatDownloadF08String() const {
    QByteArray record;
    // The record's order is enable, type, font, advance, test print, unlike the collection, which
    // puts advance before font.
    record.append(static_cast<char>(m_enable ? 1 : 0));
    record.append(static_cast<char>(m_printerType));
    record.append(static_cast<char>(m_printerFont));
    record.append(static_cast<char>(m_advance));
    record.append(static_cast<char>(m_testPrint ? 1 : 0));
    return record;
}

bool clsPrinterOptions::StoreUploadString(const QString& strVersion,
                                          const UploadStrings& strUpload) {
    Q_UNUSED(strVersion);
    if (strUpload.isEmpty() || strUpload[0].size() < kReplyLength) return false;
    const QByteArray& reply = strUpload[0];
    m_testPrint = false;  // the reply carries no test print
    m_enable = BytesToByte(reply, 1) == 1;
    m_printerType = BytesToByte(reply, 2);
    m_printerFont = BytesToByte(reply, 3);
    // An advance byte of 200 is stored as 127.
    m_advance = qMin(BytesToByte(reply, 4), kLongestAdvance);
    return true;
}

QByteArray clsPrinterOptions::PrinterTypeRecord() const {
    // A zero byte followed by the printer type, two bytes in all.
    QByteArray record(1, '\0');
    record.append(static_cast<char>(m_printerType));
    return record;
}

QByteArray clsPrinterOptions::FormatDownloadF09String(qint16 iCmd) const {
    switch (iCmd) {
        case 0:
            // Command 0 sends the same 5-byte record as F08 units get.
            return FormatDownloadF08String();
        case 1:
            return PrinterTypeRecord();
        default:
            return QByteArray();
    }
}

QString clsPrinterOptions::LogFormatDownloadString(const QString& strVersion, qint16 iCmd) const {
    return IsVersionF09OrF0A(strVersion) ? LogFormatDownloadF09String(iCmd)
                                         : LogFormatDownloadF08String();
}

QString clsPrinterOptions::LogFormatDownloadF08String() const {
    return FormatHexList(FormatDownloadF08String());
}

QString clsPrinterOptions::LogFormatDownloadF09String(qint16 iCmd) const {
    return FormatHexList(FormatDownloadF09String(iCmd));
}
