/*
 * Holds the three delays and moves them to and from the unit as a mask byte plus three 16-bit
 * values.
 */
#include "model/clsTimeDelays.h"

std::unique_ptr<clsTimeDelays> gobjTimeDelays;

namespace {
// Bits 0 to 2 are set, so a download carries all three delays.
constexpr quint8 kAllDelays = 0x07;
}

QList<qint16> clsTimeDelays::GetTimeDelays() const {
    return {m_delays[0], m_delays[1], m_delays[2]};
}

bool clsTimeDelays::SetTimeDelays(const QList<qint16>& TimeDelayDetail) {
    if (TimeDelayDetail.size() < 3) return false;
    for (int n = 0; n < 3; ++n) m_delays[n] = TimeDelayDetail[n];
    return true;
}

QByteArray clsTimeDelays::FormatDownloadString() const {
    // 1 mask byte + 3 × 2 bytes makes the 7-byte record.
    QByteArray payload(1, static_cast<char>(kAllDelays));
    for (const qint16 delay : m_delays) payload.append(IntegerToBytes(delay));
    return payload;
}

bool clsTimeDelays::StoreUploadString(const UploadStrings& strUpload) {
    if (strUpload.isEmpty() || strUpload[0].size() < kRecordLength) return false;
    const QByteArray& reply = strUpload[0];
    const quint8 mask = BytesToByte(reply, 1);
    for (int n = 0; n < 3; ++n) {
        if ((mask & (1u << n)) == 0) continue;  // not carried: keeps its value
        // Delays 0, 1 and 2 sit at 1-based positions 2, 4 and 6. Both -1 and 1000 become 999.
        const qint16 delay = BytesToInteger(reply, 2 + 2 * n);
        m_delays[n] = (delay < 0 || delay > kLongestDelay) ? kLongestDelay : delay;
    }
    return true;
}

QString clsTimeDelays::LogFormatDownloadString() const {
    QStringList items = {FormatHexByte(kAllDelays)};
    // Delays are logged in decimal, after the mask in hex.
    for (const qint16 delay : m_delays) items << QString::number(delay);
    return JoinLogItems(items);
}
