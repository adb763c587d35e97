/*
 * Turns shift-report replies from the unit into a fixed grid of 4 shifts × 8 products and answers
 * reads by shift and product. StoreUploadString checks the reply's length and reads its shift and
 * product bytes. It then either flags the requested shift as having no data or passes the reply to
 * StoreShiftReport, which decodes fixed offsets into one ShiftReportRecord. Reads index shifts
 * differently: GetShiftStatus takes an index 0 to 3, while GetNumOfProducts and
 * GetShiftReportRecord take a shift number 1 to 4.
 */
#include "records/clsShiftReportInSetUp.h"

#include "core/DeviceString.h"
#include "records/RecordDateTime.h"
#include "records/RecordTransfer.h"

std::unique_ptr<clsShiftReportInSetUp> gobjShiftReportInSetUp;

namespace {

// Offsets below count from 0 within the reply; each helper adds one before calling the byte
// readers, so Double(d, 18) asks BytesToDouble for position 19.
qint16 Integer(const QByteArray& d, int offset) {
    return BytesToInteger(d, offset + 1);
}
float Single(const QByteArray& d, int offset) {
    return BytesToSingle(d, offset + 1);
}
double Double(const QByteArray& d, int offset) {
    return BytesToDouble(d, offset + 1);
}

// Unlike the numeric fields, these offsets go to FormatDateTimeGroup without the one-position
// shift.
constexpr int kFirstDateTime = 3;
constexpr int kSecondDateTime = 11;

// Tiny negatives (rounding noise of the unit) read as 0.
double ClearTinyNegative(double value) {
    // The bounds are strict: -0.000003 becomes 0, but -0.00001 and -0.5 stay as they are.
    return value < 0.0 && value > -0.00001 ? 0.0 : value;
}
float ClearTinyNegative(float value) {
    return value < 0.0f && value > -0.00001f ? 0.0f : value;
}

}  // namespace

bool clsShiftReportInSetUp::GetShiftStatus(int bytShiftNo) const {
    // Out-of-range indexes report "no data", so a caller that skips such shifts never reaches the
    // array with a bad index.
    if (bytShiftNo < 0 || bytShiftNo >= kShifts) return true;
    return m_noData[bytShiftNo];
}

quint8 clsShiftReportInSetUp::GetNumOfProducts(int bytShiftNo) const {
    // One-based here, so shift number 1 reads m_productCount[0].
    if (bytShiftNo < 1 || bytShiftNo > kShifts) return 0;
    return m_productCount[bytShiftNo - 1];
}

void clsShiftReportInSetUp::PrintShiftDataOnQDT(quint8 ShiftNo) {
    RecordTransfer().PrintReport(ShiftNo);
}

bool clsShiftReportInSetUp::RetrieveShiftData() {
    return RecordTransfer().UploadShiftReport();
}

bool clsShiftReportInSetUp::StoreUploadString(const UploadStrings& strUpload, quint8 bytShift,
                                              quint8 /*bytProdNum*/) {
    if (strUpload.isEmpty() || strUpload.first().size() < kReplyLength) return false;
    const QByteArray& reply = strUpload.first();
    // The shift byte 0 refers to the shift that was asked for (bytShift), not to one named in the
    // reply.
    const quint8 shift = BytesToByte(reply, 1);
    if (shift == 0) {
        // bytShift is unsigned, so only the upper bound needs checking; an index of 4 or more is
        // ignored, but the call still returns true.
        if (bytShift < kShifts) m_noData[bytShift] = true;
        return true;
    }
    if (shift > kShifts) return true;
    const quint8 product = BytesToByte(reply, 2);
    if (product == 0 || product > kProducts) return true;
    // The wire numbers are one-based: shift 2, product 3 is stored at m_records[1][2].
    StoreShiftReport(reply, shift - 1, product - 1);
    return true;
}

void clsShiftReportInSetUp::StoreShiftReport(const QByteArray& d, int shiftIndex,
                                             int productIndex) {
    if (shiftIndex < 0 || shiftIndex >= kShifts || productIndex < 0 || productIndex >= kProducts)
        return;
    // Each stored reply overwrites the count with its own product number. The value is the highest
    // only when a shift's products arrive in rising order.
    m_productCount[shiftIndex] = static_cast<quint8>(productIndex + 1);
    ShiftReportRecord& r = m_records[shiftIndex][productIndex];
    r.ProductNumber = BytesToByte(d, 2);
    const DateTimeFormat format = DateTimeFormat::Current();
    r.FirstDateTime = FormatDateTimeGroup(d, kFirstDateTime, kShiftDateTimeRoles, format);
    r.SecondDateTime = FormatDateTimeGroup(d, kSecondDateTime, kShiftDateTimeRoles, format);
    // Only these three fields clear rounding noise; every other field is kept exactly as read.
    r.Value50 = ClearTinyNegative(Double(d, 18));
    r.Value51 = ClearTinyNegative(Single(d, 26));
    r.Value52 = ClearTinyNegative(Double(d, 30));
    r.Value53 = Double(d, 38);
    r.Value54 = Integer(d, 46);
    r.Value55 = Integer(d, 48);
    r.Value56 = Integer(d, 50);
    r.Value58 = Double(d, 52);
    r.Value62 = Double(d, 60);
    // Derived, not read: Value58 = 120.5 and Value62 = 20.5 give Value60 = 100.0.
    r.Value60 = r.Value58 - r.Value62;
    r.Value64 = Double(d, 68);
    r.Value65 = Double(d, 76);
    r.Value66 = Double(d, 84);
    r.Value67 = Double(d, 92);
    r.Value68 = Double(d, 100);
    r.Value69 = Double(d, 108);
    r.Value70 = Double(d, 116);
    r.Value26 = Double(d, 124);
    r.Value57 = Integer(d, 132);
}

ShiftReportRecord clsShiftReportInSetUp::GetShiftReportRecord(int shiftNo, int productIndex) const {
    if (shiftNo < 1 || shiftNo > kShifts || productIndex < 0 || productIndex >= kProducts)
        return ShiftReportRecord();
    return m_records[shiftNo - 1][productIndex];
}
