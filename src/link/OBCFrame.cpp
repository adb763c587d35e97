/*
 * Builds outgoing frames and pulls replies out of the bytes received on the unit's link.
 * PacketizeOBCFrame wraps a message between flags with the address byte, the fixed byte, byte
 * stuffing and a checksum. On the receive side, ParseOBCResponse calls FindOBCFrame, which finds a
 * flagged frame that echoes the expected reply code, unstuffs it into an OBCRxBuffer and verifies
 * its checksum; ParseOBCResponse then copies out the data bytes. Before anything is logged it
 * passes through the Mask functions, which hide the passcode only in user replies.
 */
#include "link/OBCFrame.h"

#include "core/modLog.h"

namespace {

// Reading the byte as unsigned keeps values above 0x7F equal to the quint8 constants they are
// compared with.
quint8 At(const QByteArray& data, int i) {
    return static_cast<quint8>(data.at(i));
}

// Stuffing a flag or escape byte as escape followed by the value XOR mask means a raw flag byte
// only ever marks the edge of a frame.
void AppendEscaped(QByteArray& out, quint8 value) {
    if (value == kOBCFlag || value == kOBCEscape) {
        out.append(static_cast<char>(kOBCEscape));
        out.append(static_cast<char>(value ^ kOBCEscapeMask));
    } else {
        out.append(static_cast<char>(value));
    }
}

// Content offsets of the passcode in a user reply: FF, unexamined byte, C, 1C, user number,
// then the six passcode bytes.
constexpr int kPasscodeFirst = 5;
constexpr int kPasscodeLast = 10;

}  // namespace

// For example, head address 0x05 with a nonzero device gives 0x85, and with device 0 it gives
// 0x05.
quint8 OBCAddressByte(quint8 headAddress, quint8 device) {
    return device != 0 ? static_cast<quint8>(headAddress | 0x80) : headAddress;
}

// The checksum is the negated low byte of the sum, so address, fixed byte, message and checksum
// add up to 0 mod 256. A sum ending in 0x2C, for example, gives a checksum of 0xD4.
QByteArray PacketizeOBCFrame(quint8 addressByte, const QByteArray& message) {
    unsigned sum = addressByte + kOBCFixed;
    for (char c : message) sum += static_cast<quint8>(c);
    const quint8 checksum = static_cast<quint8>((0u - sum) & 0xFF);

    QByteArray out;
    // In the worst case every message byte and the checksum are escaped. The extra 6 bytes cover
    // the two flags, the address, the fixed byte and the second byte of an escaped checksum.
    out.reserve(message.size() * 2 + 6);
    out.append(static_cast<char>(kOBCFlag));
    out.append(static_cast<char>(addressByte));
    out.append(static_cast<char>(kOBCFixed));
    for (char c : message) AppendEscaped(out, static_cast<quint8>(c));
    AppendEscaped(out, checksum);
    out.append(static_cast<char>(kOBCFlag));
    return out;
}

// Unstuffs raw[from..to] inclusive into buffer.bytes and returns the count. It returns -1 once the
// bytes would exceed kOBCRxBufSize.
int UnstuffOBCFrame(const QByteArray& raw, int from, int to, OBCRxBuffer& buffer) {
    int count = 0;
    for (int p = from; p <= to; ++p) {
        quint8 value = At(raw, p);
        if (value == kOBCEscape) {
            ++p;
            // An escape that is the last byte of raw adds nothing and ends the loop.
            if (p >= raw.size()) break;
            value = At(raw, p) ^ kOBCEscapeMask;
        }
        if (count >= kOBCRxBufSize) return -1;
        buffer.bytes[static_cast<size_t>(count++)] = value;
    }
    return count;
}

// A frame whose bytes, checksum included, sum to 0 mod 256 makes this return 0.
quint8 CalcOBCChecksum(const OBCRxBuffer& buffer, int m) {
    unsigned sum = 0;
    for (int i = 0; i < m && i < kOBCRxBufSize; ++i) sum += buffer.bytes[static_cast<size_t>(i)];
    return static_cast<quint8>((0u - sum) & 0xFF);
}

// Checks a reply laid out as a flag, the fixed byte, one unchecked byte, the n echo bytes, then
// the data and checksum up to the next flag. The first candidate with the echo and a closing flag
// decides the result; later frames are not tried.
bool FindOBCFrame(const QByteArray& raw, const QByteArray& expected, OBCRxBuffer& buffer) {
    const int L = static_cast<int>(raw.size());
    const int n = static_cast<int>(expected.size());
    buffer.length = 0;
    if (L - n < 1) return false;
    for (int i = 0; i < L - n; ++i) {
        if (At(raw, i) != kOBCFlag || At(raw, i + 1) != kOBCFixed) continue;
        bool echo = true;
        for (int j = 0; j < n && echo; ++j)
            echo = i + 3 + j < L && raw.at(i + 3 + j) == expected.at(j);
        if (!echo) continue;
        int k = i + 3 + n;
        while (k < L && At(raw, k) != kOBCFlag) ++k;
        if (k >= L) continue;
        const int written = UnstuffOBCFrame(raw, i + 1, k - 1, buffer);
        if (written < 0) return false;
        buffer.length = written;
        // The buffer keeps the unstuffed content and its length even when the checksum fails and
        // false is returned.
        return CalcOBCChecksum(buffer, written) == 0;
    }
    return false;
}

QByteArray MaskRawForLog(const QByteArray& raw, const QByteArray& expected) {
    if (expected != kUserReplyCode) return raw;
    QByteArray masked = raw;
    const int L = static_cast<int>(raw.size());
    const int n = static_cast<int>(expected.size());
    for (int i = 0; i + 1 < L; ++i) {
        if (At(raw, i) != kOBCFlag || At(raw, i + 1) != kOBCFixed) continue;
        bool echo = true;
        for (int j = 0; j < n && echo; ++j)
            echo = i + 3 + j < L && raw.at(i + 3 + j) == expected.at(j);
        if (!echo) continue;
        // Walk the content as it unescapes, masking the raw bytes of each passcode byte.
        int index = 0;
        // The index counts unstuffed content bytes while p moves one or two raw bytes at a time.
        // Masking both raw bytes of an escaped pair keeps the escape byte from showing in the log.
        // Every matching frame in raw is masked, not only the first.
        for (int p = i + 1; p < L && index <= kPasscodeLast; ++index) {
            const bool escaped = At(raw, p) == kOBCEscape;
            if (!escaped && At(raw, p) == kOBCFlag) break;
            const int width = escaped ? 2 : 1;
            if (index >= kPasscodeFirst)
                for (int w = 0; w < width && p + w < L; ++w) masked[p + w] = '*';
            p += width;
        }
    }
    return masked;
}

QByteArray MaskDataForLog(const QByteArray& data, const QByteArray& expected) {
    if (expected != kUserReplyCode) return data;
    QByteArray masked = data;
    // Data starts after the two-byte echo, so index 0 is the user number and indexes 1 to 6 are
    // the passcode, which are content offsets 5 to 10.
    for (int i = 1; i <= 6 && i < masked.size(); ++i) masked[i] = '*';
    return masked;
}

// Returns the reply's data bytes, or an empty array when the input is empty or no valid frame is
// found.
QByteArray ParseOBCResponse(const QByteArray& raw, const QByteArray& expected,
                            OBCRxBuffer& buffer) {
    if (raw.isEmpty() || expected.isEmpty()) return QByteArray();
    WriteLogLine(kMainLog, QStringLiteral("Raw: "));
    WriteLogLine(kMainLog, FormatHexList(MaskRawForLog(raw, expected)));

    if (!FindOBCFrame(raw, expected, buffer)) {
        WriteLogLine(kMainLog, QStringLiteral("RSP: "));
        WriteLogLine(kMainLog, QStringLiteral("Not the expected command"));
        WriteLogLine(kMainLog, QString());
        return QByteArray();
    }
    const int n = static_cast<int>(expected.size());
    QByteArray data;
    // Content index 0 is the fixed byte and 1 the unchecked byte, and the echo fills indexes 2 to
    // n+1. The data therefore runs from n+2 up to the byte before the checksum. With n = 2 and
    // length 9, for example, data is bytes 4 to 7. A valid frame with no data also returns an
    // empty array, the same as a failure.
    const int first = n + 2;
    const int last = buffer.length - 2;
    for (int i = first; i <= last; ++i)
        data.append(static_cast<char>(buffer.bytes[static_cast<size_t>(i)]));
    WriteLogLine(kMainLog, QStringLiteral("RSP: "));
    WriteLogLine(kMainLog, FormatHexList(MaskDataForLog(data, expected)));
    WriteLogLine(kMainLog, QString());
    return data;
}
