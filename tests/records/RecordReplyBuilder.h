#pragma once
// Builds the unit's record and shift replies field by field: each value is written at its data
// offset (0 = the first data byte), numbers least significant byte first. The record tests and
// the simulated unit share it.

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <cstring>

class ReplyBuilder {
  public:
    explicit ReplyBuilder(int length) : m_data(length, '\0') {}
    explicit ReplyBuilder(const QByteArray& data) : m_data(data) {}

    ReplyBuilder& Byte(int offset, quint8 value) {
        m_data[offset] = static_cast<char>(value);
        return *this;
    }
    ReplyBuilder& Int16(int offset, qint16 value) { return Raw(offset, &value, sizeof value); }
    ReplyBuilder& Int32(int offset, qint32 value) { return Raw(offset, &value, sizeof value); }
    ReplyBuilder& Single(int offset, float value) { return Raw(offset, &value, sizeof value); }
    ReplyBuilder& Double(int offset, double value) { return Raw(offset, &value, sizeof value); }
    // The bytes of `text` from `offset` on, as given (no NUL added).
    ReplyBuilder& Text(int offset, const QByteArray& text) {
        m_data.replace(offset, text.size(), text);
        return *this;
    }
    // Consecutive bytes from `offset` on (a date-time group in its roles).
    ReplyBuilder& Bytes(int offset, const QList<quint8>& values) {
        for (int i = 0; i < values.size(); ++i) Byte(offset + i, values.at(i));
        return *this;
    }
    QByteArray data() const { return m_data; }
    operator QByteArray() const { return m_data; }

  private:
    // The test hosts are little-endian, like the unit.
    ReplyBuilder& Raw(int offset, const void* value, int size) {
        std::memcpy(m_data.data() + offset, value, size);
        return *this;
    }
    QByteArray m_data;
};

// Offsets of the 214-byte transaction record reply.
namespace TransactionOffsets {
constexpr int Number = 0, Kind = 4, Byte1 = 6, Byte2 = 7, Byte3 = 8, Byte4 = 9, Text1 = 10,
              DateTime1 = 26, DateTime2 = 32, Single1 = 38, Single2 = 42, Double1 = 46,
              Double2 = 54, Double3 = 62, Double4 = 70, Temperature = 78, Single3 = 82,
              TaxDiscount = 86, Integer1 = 122, Flags = 124, Text2 = 126, Double5 = 138,
              Custom1 = 146, Custom2 = 160, Custom3 = 174, Custom4 = 183, Custom5 = 190,
              Custom6 = 197, Custom7 = 204, Integer2 = 211, Unread = 213, Length = 214;
}

// Offsets of the 134-byte shift report reply.
namespace ShiftReportOffsets {
constexpr int Shift = 0, Product = 1, FirstDateTime = 3, SecondDateTime = 11, Value50 = 18,
              Value51 = 26, Value52 = 30, Value53 = 38, Value54 = 46, Value55 = 48, Value56 = 50,
              Value58 = 52, Value62 = 60, Value64 = 68, Value65 = 76, Value66 = 84, Value67 = 92,
              Value68 = 100, Value69 = 108, Value70 = 116, Value26 = 124, Value57 = 132,
              Length = 134;
}

// Offsets of the 165-byte shift start/end reply.
namespace ShiftStartEndOffsets {
constexpr int StartHour = 0, StartMinute = 1, EndHour = 2, EndMinute = 3, Mask = 4, Length = 165;
constexpr int StartLoad(int slot) {
    return 5 + 12 * slot;
}
constexpr int StartVolume(int slot) {
    return 9 + 12 * slot;
}
constexpr int EndVolume(int slot) {
    return 101 + 8 * slot;
}
}  // namespace ShiftStartEndOffsets
