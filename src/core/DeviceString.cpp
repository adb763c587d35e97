/*
 * Converts numbers to and from the raw bytes of their in-memory form, pads and cuts byte texts,
 * and converts text between QString and the Windows-1252 code page. The number writers copy a
 * value's bytes as they are, and the readers rebuild a value from a 1-based position. Readers
 * tolerate short or misplaced input. The code page conversion works both ways through one 32-entry
 * table for the bytes 0x80 to 0x9F, so the two directions always agree on that range.
 */
#include "core/DeviceString.h"

#include <cstring>

namespace {

template <typename T>
QByteArray ToBytes(T value) {
    // The value's object bytes are copied as memcpy lays them out, sizeof(T) of them: 4 for qint32
    // and float, 2 for qint16, 8 for double.
    char buffer[sizeof(T)];
    std::memcpy(buffer, &value, sizeof(T));
    return QByteArray(buffer, sizeof(T));
}

template <typename T>
T FromBytes(const QByteArray& data, int position) {
    // The buffer is zero-filled so that every byte left unread stays 0.
    unsigned char buffer[sizeof(T)] = {};
    for (int i = 0; i < static_cast<int>(sizeof(T)); ++i) {
        // The position is 1-based. For example, a qint16 at position 3 reads indexes 2 and 3.
        const int index = position - 1 + i;
        // Indexes below 0 or at or past the end are skipped, so they read as 0 rather than out of
        // bounds.
        if (index >= 0 && index < data.size()) buffer[i] = static_cast<unsigned char>(data[index]);
    }
    T value;
    std::memcpy(&value, buffer, sizeof(T));
    return value;
}

QByteArray Pad(const QByteArray& text, int width, char fill) {
    // A zero or negative width gives an empty array, whatever the text.
    if (width <= 0) return QByteArray();
    QByteArray out = text.left(width);
    // Because left() has already cut the text to the width, the fill count is never negative. For
    // example, "AB" with width 4 and a space fill gives "AB  ".
    out.append(QByteArray(width - out.size(), fill));
    return out;
}

// Windows-1252 characters 0x80 to 0x9F; 0 marks the five unassigned codes, which map to the
// C1 control of the same value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

QByteArray SingleToBytes(float value) { return ToBytes(value); }
QByteArray LongToBytes(qint32 value) { return ToBytes(value); }
QByteArray IntegerToBytes(qint16 value) { return ToBytes(value); }
QByteArray DoubleToBytes(double value) { return ToBytes(value); }

qint32 BytesToLong(const QByteArray& data, int position) {
    return FromBytes<qint32>(data, position);
}
qint16 BytesToInteger(const QByteArray& data, int position) {
    return FromBytes<qint16>(data, position);
}
float BytesToSingle(const QByteArray& data, int position) {
    return FromBytes<float>(data, position);
}
double BytesToDouble(const QByteArray& data, int position) {
    return FromBytes<double>(data, position);
}
quint8 BytesToByte(const QByteArray& data, int position) {
    return FromBytes<quint8>(data, position);
}

QByteArray PadWithNulls(const QByteArray& text, int width) { return Pad(text, width, '\0'); }
QByteArray PadWithSpaces(const QByteArray& text, int width) { return Pad(text, width, ' '); }

QByteArray TextBeforeNul(const QByteArray& data) {
    const int nul = data.indexOf('\0');
    return nul < 0 ? data : data.left(nul);
}

QByteArray StringToAnsi(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        // Below 0x80 and from 0xA0 to 0xFF, Windows-1252 and Unicode share their codes, so the
        // character goes out as that single byte.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            // An assigned slot matches its Unicode character. An unassigned slot matches only the
            // C1 control of the same value, so such a control comes back as its own byte.
            if ((kHigh[i] != 0 && kHigh[i] == u) || (kHigh[i] == 0 && u == 0x80 + i)) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        }
        // Anything found in neither range nor the table is written as '?'.
        out.append(mapped);
    }
    return out;
}

QString AnsiToString(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0x9F) {
            // Bytes 0x80 to 0x9F go through the table, and an unassigned slot yields the byte's
            // own C1 control. Every other byte maps to the same Unicode code.
            const char16_t u = kHigh[b - 0x80];
            out.append(QChar(u != 0 ? u : char16_t(b)));
        } else {
            out.append(QChar(char16_t(b)));
        }
    }
    return out;
}

QString TrimBlanks(const QString& text) {
    qsizetype first = 0;
    // The value of last is exclusive. On an all-blank or empty text the two loops meet and the
    // result is empty.
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ') ++first;
    while (last > first && text.at(last - 1) == u' ') --last;
    return text.mid(first, last - first);
}
