/*
 * Packs the four date-format choices into one byte and back: bit 0 the year format, bit 1 the
 * month format, bits 2-3 the sequence and bits 4-5 the separator. FormatByte feeds both the
 * download and its log, and StoreUploadString decodes a reply into the same array.
 */
#include "model/clsDateFormat.h"

std::unique_ptr<clsDateFormat> gobjDateFormat;

namespace {

constexpr quint8 kYearBit = 0x01;
constexpr quint8 kMonthBit = 0x02;

// A choice of 0..2 in two bits: 1 sets the lower bit, 2 the upper, any other value neither.
quint8 ChoiceBits(quint8 choice, int shift) {
    if (choice == 1) return static_cast<quint8>(1u << shift);
    if (choice == 2) return static_cast<quint8>(2u << shift);
    return 0;
}

// Reads a two-bit choice back; both bits set keeps the previous value.
void ReadChoice(quint8 byte, int shift, quint8* choice) {
    switch ((byte >> shift) & 0x03) {
        case 0:
            *choice = 0;
            break;
        case 1:
            *choice = 1;
            break;
        case 2:
            *choice = 2;
            break;
        default:
            break;
    }
}

}  // namespace

QList<quint8> clsDateFormat::GetDateFormat() const {
    return {m_choices[0], m_choices[1], m_choices[2], m_choices[3]};
}

bool clsDateFormat::SetDateFormat(const QList<quint8>& bytDateFormatDetail) {
    if (bytDateFormatDetail.size() < 4) return false;
    for (int i = 0; i < 4; ++i) m_choices[i] = bytDateFormatDetail[i];
    return true;
}

quint8 clsDateFormat::FormatByte() const {
    quint8 byte = 0;
    // Any non-zero year choice sets the bit, while the month bit needs exactly 1; both read back
    // only as 0 or 1.
    if (m_choices[0] != 0) byte |= kYearBit;
    if (m_choices[1] == 1) byte |= kMonthBit;
    // Example: choices {1, 0, 2, 1} give 0x01 | 0x08 | 0x10 = 0x19, which StoreUploadString reads
    // back as the same four choices.
    byte |= ChoiceBits(m_choices[2], 2);
    byte |= ChoiceBits(m_choices[3], 4);
    return byte;
}

QByteArray clsDateFormat::FormatDownloadString() const {
    return QByteArray(1, static_cast<char>(FormatByte()));
}

bool clsDateFormat::StoreUploadString(const UploadStrings& strUpload) {
    if (strUpload.isEmpty() || strUpload[0].isEmpty()) return false;
    const quint8 byte = BytesToByte(strUpload[0], 1);
    m_choices[0] = (byte & kYearBit) ? 1 : 0;
    m_choices[1] = (byte & kMonthBit) ? 1 : 0;
    ReadChoice(byte, 2, &m_choices[2]);
    ReadChoice(byte, 4, &m_choices[3]);
    return true;
}

QString clsDateFormat::LogFormatDownloadString() const {
    return FormatHexByte(FormatByte());
}
