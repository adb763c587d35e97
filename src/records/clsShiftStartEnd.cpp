/*
 * Keeps the unit's current shift times and per-slot start and end records, and converts between
 * them and the unit's byte layouts. StoreUploadString turns the read reply into time texts and a
 * new Records pair. The Get/Set record methods and SetTimeOdometerData let a sheet view and edit
 * those values. FormatDownloadString then builds the start or end payload from them. The records
 * exist only after a reply with a non-zero slot mask; before that, record reads are empty, record
 * writes return false and payloads are empty.
 */
#include "records/clsShiftStartEnd.h"

#include "core/DeviceString.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "records/RecordTransfer.h"

std::unique_ptr<clsShiftStartEnd> gobjShiftStartEnd;

namespace {

const QString kStartKey = QStringLiteral("ShiftStartTime");
const QString kEndKey = QStringLiteral("ShiftEndTime");
// A start hour of 100 in the reply means no shift is running.
constexpr quint8 kNoShiftHour = 100;
// Every payload declares all eight slots, with bits 0 to 7 set.
constexpr quint8 kAllSlots = 0xFF;

QString TwoDigits(quint8 value) {
    // Pads to two digits: 7 gives "07"; values of 100 and above keep three digits.
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

bool IsAsciiDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Two characters that are both digits: their number (0 to 99).
std::optional<quint8> TwoDigitNumber(const QString& text) {
    // Returns nullopt for " 7" or "7a", so only texts of exactly two digits give a number from 0
    // to 99.
    if (text.size() != 2 || !IsAsciiDigit(text.at(0)) || !IsAsciiDigit(text.at(1)))
        return std::nullopt;
    return static_cast<quint8>(text.toInt());
}

}  // namespace

bool clsShiftStartEnd::SetEndShiftData() {
    const bool sent = RecordTransfer().DownloadShift(false);
    // The "shift ended" message appears only after a successful send.
    if (sent) MessageBoxes().Show(GetLabelText(QStringLiteral("00000126")));
    return sent;
}

bool clsShiftStartEnd::GetStartEndShiftData() {
    return RecordTransfer().UploadShiftStartEndData();
}

bool clsShiftStartEnd::SetStartShiftData() {
    return RecordTransfer().DownloadShift(true);
}

KeyedCollection clsShiftStartEnd::GetTimeOdometerData() const {
    KeyedCollection times;
    times.Add(kStartKey, mstrShiftStartTime);
    times.Add(kEndKey, mstrShiftEndTime);
    return times;
}

bool clsShiftStartEnd::SetTimeOdometerData(const KeyedCollection& colTimeOdometer) {
    // Checks both keys first, so a collection with one missing key changes neither time.
    if (!colTimeOdometer.Contains(kStartKey) || !colTimeOdometer.Contains(kEndKey)) return false;
    mstrShiftStartTime = colTimeOdometer.Item(kStartKey).toString();
    mstrShiftEndTime = colTimeOdometer.Item(kEndKey).toString();
    return true;
}

std::optional<std::pair<quint8, quint8>> clsShiftStartEnd::TimeBytes(const QString& text) {
    // Hour and minute come from the first and last two characters: "07: 30" and "07:30" both give
    // (7, 30). A two-character text such as "07" gives (7, 7), and the no-shift text "100" reads
    // as (10, 0).
    if (text.size() < 2) return std::nullopt;
    const auto hour = TwoDigitNumber(text.left(2));
    const auto minute = TwoDigitNumber(text.right(2));
    if (!hour || !minute) return std::nullopt;
    return std::make_pair(*hour, *minute);
}

QByteArray clsShiftStartEnd::FormatDownloadString(bool mblnShiftStart) const {
    if (!m_records) return QByteArray();
    const auto time = TimeBytes(mblnShiftStart ? mstrShiftStartTime : mstrShiftEndTime);
    if (!time) return QByteArray();
    QByteArray payload;
    payload += static_cast<char>(time->first);
    payload += static_cast<char>(time->second);
    // Four zero bytes follow hour and minute, then the slot mask.
    payload += QByteArray(4, '\0');
    payload += static_cast<char>(kAllSlots);
    // With 4-byte singles and 8-byte doubles this gives 7 + 8 × 12 = 103 bytes for a start and 7 +
    // 8 × 8 = 71 for an end, matching the header's payload lengths.
    for (int i = 0; i < kSlots; ++i) {
        if (mblnShiftStart) {
            payload += SingleToBytes(m_records->start[i].Load);
            payload += DoubleToBytes(m_records->start[i].RemainingVolume);
        } else {
            payload += DoubleToBytes(m_records->end[i].RemainingVolume);
        }
    }
    return payload;
}

bool clsShiftStartEnd::StoreUploadString(const UploadStrings& strUpload) {
    if (strUpload.isEmpty() || strUpload.first().size() < kReplyLength) return false;
    const QByteArray& d = strUpload.first();
    // Shifts each offset by one, in the same way as the other readers in this module.
    const auto byteAt = [&](int offset) { return BytesToByte(d, offset + 1); };

    const quint8 startHour = byteAt(0);
    // With no shift running, the start text becomes "100" and the minute byte is ignored.
    if (startHour == kNoShiftHour) {
        m_noShift = true;
        mstrShiftStartTime = QString::number(startHour);
    } else {
        m_noShift = false;
        // Bytes 7 and 30 become "07: 30"; there is a space after the colon.
        mstrShiftStartTime = TwoDigits(startHour) + QStringLiteral(": ") + TwoDigits(byteAt(1));
    }
    // The end time is formatted from bytes 2 and 3 even when no shift is running.
    mstrShiftEndTime = TwoDigits(byteAt(2)) + QStringLiteral(": ") + TwoDigits(byteAt(3));

    const quint8 mask = byteAt(4);
    // Returns early with the times already updated; any earlier m_records stay unchanged.
    if (mask == 0) {
        MessageBoxes().Show(GetLabelText(QStringLiteral("00000094")));
        m_noProducts = true;
        return true;
    }
    m_noProducts = false;
    Records records;
    for (int i = 0; i < kSlots; ++i) {
        // Bit i marks slot i as in use. Mask 0x05 sets ProductNo for slots 0 and 2 only; all other
        // slots keep 0, so slot 0 looks the same either way.
        if (mask & (1 << i)) {
            records.start[i].ProductNo = static_cast<quint8>(i);
            records.end[i].ProductNo = static_cast<quint8>(i);
        }
        // The load at the start is not taken from the reply; the record keeps 0.
        records.start[i].RemainingVolume = BytesToDouble(d, 9 + 12 * i + 1);
        // Start volumes sit at reply offsets 9, 21, …, 93, skipping 4 bytes between them; end
        // volumes sit at 101, 109, …, 157. The last double ends exactly at byte 165.
        records.end[i].RemainingVolume = BytesToDouble(d, 101 + 8 * i + 1);
    }
    // Replaces both arrays whole, discarding any edits made earlier through the Set*Record
    // methods.
    m_records = records;
    return true;
}

ShiftProductRecord clsShiftStartEnd::GetStartShiftRecord(int index) const {
    if (!m_records || index < 0 || index >= kSlots) return ShiftProductRecord();
    return m_records->start[index];
}

bool clsShiftStartEnd::SetStartShiftRecord(const ShiftProductRecord& record, int index) {
    if (!m_records || index < 0 || index >= kSlots) return false;
    m_records->start[index] = record;
    return true;
}

ShiftProductRecord clsShiftStartEnd::GetEndShiftRecord(int index) const {
    if (!m_records || index < 0 || index >= kSlots) return ShiftProductRecord();
    return m_records->end[index];
}

bool clsShiftStartEnd::SetEndShiftRecord(const ShiftProductRecord& record, int index) {
    if (!m_records || index < 0 || index >= kSlots) return false;
    m_records->end[index] = record;
    return true;
}
