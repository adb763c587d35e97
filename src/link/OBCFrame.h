#pragma once
// Request and reply frames of the serial line.
//
// Request: 7E, address byte, FF, command bytes, checksum, 7E. The command bytes and the
// checksum are escaped (7E -> 7D 5E, 7D -> 7D 5D); the address byte and FF never are. The
// checksum makes address + FF + command bytes + checksum add up to 0 modulo 256.
// Reply: 7E, FF, one unexamined byte, the echoed reply code, data, checksum, 7E; any byte
// between the flags may arrive escaped, and all unescaped bytes between the flags add up to 0.

#include <QByteArray>
#include <QtGlobal>
#include <array>

constexpr quint8 kOBCFlag = 0x7E;
constexpr quint8 kOBCEscape = 0x7D;
constexpr quint8 kOBCEscapeMask = 0x20;
constexpr quint8 kOBCFixed = 0xFF;
constexpr int kOBCRxBufSize = 4097;

// The reply code of a setup-user read: its passcode bytes never reach a log.
inline const QByteArray kUserReplyCode = QByteArrayLiteral("C\x1C");

// The address byte of a request: the head address, with bit 7 set while the board selector
// points at the interface board.
quint8 OBCAddressByte(quint8 headAddress, quint8 device);

// The request frame for the command bytes (request code, sub-code, data).
QByteArray PacketizeOBCFrame(quint8 addressByte, const QByteArray& message);

// The unescaped content between the flags of the reply being verified.
struct OBCRxBuffer {
    std::array<quint8, kOBCRxBufSize> bytes{};
    int length = 0;
};

// Copies raw[from .. to] into the buffer, removing escapes (an escape byte takes the byte after
// it as its partner, even when that is raw[to + 1]). Answers the count written, or -1 when the
// content does not fit the buffer.
int UnstuffOBCFrame(const QByteArray& raw, int from, int to, OBCRxBuffer& buffer);
// (0 - sum of the first m buffer bytes) mod 256; 0 when the frame adds up.
quint8 CalcOBCChecksum(const OBCRxBuffer& buffer, int m);
// Searches raw for a reply frame echoing `expected`; on success the buffer holds its content.
bool FindOBCFrame(const QByteArray& raw, const QByteArray& expected, OBCRxBuffer& buffer);

// Verifies a reply and answers its data bytes (empty when none or not found). Writes the
// reply to the main log as "Raw: ", the bytes, "RSP: ", the data or "Not the expected
// command", and an empty line; passcode bytes of a user reply are written as $2A.
QByteArray ParseOBCResponse(const QByteArray& raw, const QByteArray& expected, OBCRxBuffer& buffer);

// The raw bytes as they may be logged: for a user reply, every raw byte that carries a passcode
// byte (escape bytes included) becomes '*'.
QByteArray MaskRawForLog(const QByteArray& raw, const QByteArray& expected);
// The data bytes as they may be logged: bytes 2 to 7 of a user reply become '*'.
QByteArray MaskDataForLog(const QByteArray& data, const QByteArray& expected);
