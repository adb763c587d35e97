/*
 * Keeps the two boards' version texts as raw bytes, filled either from the unit's version reply or
 * from a unit file. They are handed out as texts under four keys.
 */
#include "model/clsVersionNumber.h"

#include "core/DeviceString.h"

// Defined here; this file only reads it, through IsQDTConnected.
bool gblnQDTConnected = false;
std::unique_ptr<clsVersionNumber> gobjVersionNumber;

namespace {
// Shared by GetVersionNumber and SetVersionNumber, so the keys written and the keys read match.
const QString kHeadNo = QStringLiteral("HeadNo");
const QString kHeadBootNo = QStringLiteral("HeadBootNo");
const QString kIBNo = QStringLiteral("IBNo");
const QString kIBBootNo = QStringLiteral("IBBootNo");

constexpr int kReplyLength = 18;
}  // namespace

bool clsVersionNumber::StoreUploadString(const UploadStrings& strUpload) {
    if (strUpload.isEmpty()) return false;
    const QByteArray& element = strUpload.at(0);
    if (element.size() < 1 + kReplyLength) return false;
    // Drops the board byte. Within the 18 bytes, the firmware is bytes 0 to 13 and the boot text
    // is bytes 15 to 16.
    const QByteArray reply = element.mid(1, kReplyLength);
    const bool head = static_cast<quint8>(element.at(0)) == 0;
    (head ? m_headNo : m_ibNo) = reply.left(14);
    (head ? m_headBootNo : m_ibBootNo) = reply.mid(15, 2);
    return true;
}

KeyedCollection clsVersionNumber::GetVersionNumber() const {
    KeyedCollection col;
    col.Add(kHeadNo, AnsiToString(m_headNo));
    col.Add(kHeadBootNo, AnsiToString(m_headBootNo));
    col.Add(kIBNo, AnsiToString(m_ibNo));
    col.Add(kIBBootNo, AnsiToString(m_ibBootNo));
    return col;
}

bool clsVersionNumber::SetVersionNumber(const KeyedCollection& colVersion) {
    for (const QString& key : {kHeadNo, kHeadBootNo, kIBNo, kIBBootNo}) {
        if (!colVersion.Contains(key)) return false;
    }
    m_headNo = StringToAnsi(colVersion.Item(kHeadNo).toString());
    m_headBootNo = StringToAnsi(colVersion.Item(kHeadBootNo).toString());
    m_ibNo = StringToAnsi(colVersion.Item(kIBNo).toString());
    m_ibBootNo = StringToAnsi(colVersion.Item(kIBBootNo).toString());
    return true;
}
