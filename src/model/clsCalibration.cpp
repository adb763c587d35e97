/*
 * Keeps the calibration tables in a fixed array and checks every table and point index, so
 * out-of-range arguments read zeros or store nothing. An at-site step runs in order: SetNTCVolume
 * records the pending table, point and volume; FormatDownloadString turns them into the step
 * payload; and StoreUploadString accepts only the point reply that matches that pending step.
 */
#include "model/clsCalibration.h"

#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "model/ItemConversion.h"

std::unique_ptr<clsCalibration> gobjCalibration;

namespace {

// [table][point number][flow rate, single][K-factor, single]
constexpr int kPointReplyLength = 10;

bool IsTable(quint8 table) {
    return table < kCalibTableCount;
}
bool IsPointIndex(quint8 point) {
    return point < kCalibPointCount;
}

QString RateKey(int pointNumber) {
    return QStringLiteral("CalbRate%1").arg(pointNumber);
}
QString KFactorKey(int pointNumber) {
    return QStringLiteral("KFactor%1").arg(pointNumber);
}

}  // namespace

bool clsCalibration::StoreUploadString(const UploadStrings& strUpload) {
    if (strUpload.isEmpty() || strUpload.at(0).size() < kPointReplyLength) return false;
    const QByteArray& data = strUpload.at(0);
    const quint8 table = BytesToByte(data, 1);
    const quint8 point = BytesToByte(data, 2);
    // The point number is checked for range before it is matched against the pending step, so
    // point 0 or 9 shows message 00000098 even when no step is pending.
    if (point == 0 || point > kCalibPointCount) {
        MessageBoxes().Show(GetLabelText(QStringLiteral("00000098")), MsgButtons::OK);
        return false;
    }
    // A reply for a table or point other than the one SetNTCVolume recorded is dropped without a
    // message.
    if (table != m_PendingTable || point != m_PendingPoint) return false;
    // This check comes after the match because SetNTCVolume accepts any table number: a pending
    // table 4 matches its reply and is refused here.
    if (!IsTable(table)) return false;
    // Point numbers are 1-based in the reply and 0-based in the arrays, so point 1 goes to index 0
    // and point 8 goes to index 7.
    m_Tables[table].CalbRate[point - 1] = BytesToSingle(data, 3);
    m_Tables[table].KFactor[point - 1] = BytesToSingle(data, 7);
    return true;
}

float clsCalibration::GetAutoKFactor(quint8 bytCalNumber) const {
    // Returns the K-factor of the table's first point, or 0 when the table number is out of range.
    return IsTable(bytCalNumber) ? m_Tables[bytCalNumber].KFactor[0] : 0.0f;
}

KeyedCollection clsCalibration::GetMultiCalbValues(quint8 bytCalNumber) const {
    // GetCalibTable gives an all-zero table for a bad number, so the collection still holds all 16
    // keys, each with a value of zero.
    const CalibTable table = GetCalibTable(bytCalNumber);
    KeyedCollection col;
    for (int n = 1; n <= kCalibPointCount; ++n) {
        col.Add(RateKey(n), table.CalbRate[n - 1]);
        col.Add(KFactorKey(n), table.KFactor[n - 1]);
    }
    return col;
}

bool clsCalibration::SetMultiCalbValues(quint8 bytCalNumber, const KeyedCollection& colMultiCalb) {
    if (!IsTable(bytCalNumber)) return false;
    // Works on a copy, so a missing or non-numeric item leaves the stored table unchanged and
    // discards the values read before the failure.
    CalibTable table = m_Tables[bytCalNumber];
    for (int n = 1; n <= kCalibPointCount; ++n) {
        if (!ReadSingle(colMultiCalb, RateKey(n), &table.CalbRate[n - 1]) ||
            !ReadSingle(colMultiCalb, KFactorKey(n), &table.KFactor[n - 1]))
            return false;
    }
    m_Tables[bytCalNumber] = table;
    return true;
}

// EncoderCounts carries the K-factor; an out-of-range index returns a default-constructed point.
clsFlowEncoderData clsCalibration::GetSingleCalbValue(quint8 CalIndex, quint8 CalDataIndex) const {
    clsFlowEncoderData point;
    if (IsTable(CalIndex) && IsPointIndex(CalDataIndex)) {
        point.FlowRate = m_Tables[CalIndex].CalbRate[CalDataIndex];
        point.EncoderCounts = m_Tables[CalIndex].KFactor[CalDataIndex];
    }
    return point;
}

void clsCalibration::SetSingleCalbValue(quint8 CalIndex, quint8 CalDataIndex,
                                        const clsFlowEncoderData& CalData) {
    if (!IsTable(CalIndex) || !IsPointIndex(CalDataIndex)) return;
    m_Tables[CalIndex].CalbRate[CalDataIndex] = CalData.FlowRate;
    m_Tables[CalIndex].KFactor[CalDataIndex] = CalData.EncoderCounts;
}

void clsCalibration::SetNTCVolume(quint8 bytCalNumber, quint8 bytCalRate, float sngVolume) {
    m_PendingTable = bytCalNumber;
    m_PendingPoint = bytCalRate;
    m_PendingVolume = sngVolume;
}

QByteArray clsCalibration::FormatDownloadString(quint8 bytAutoCalb) const {
    QByteArray out;
    // The mode byte, the table and the point each go out as a single byte, followed by the volume
    // in SingleToBytes form; the pending values are sent as recorded, without a range check.
    out.append(char(bytAutoCalb));
    out.append(char(m_PendingTable));
    out.append(char(m_PendingPoint));
    out.append(SingleToBytes(m_PendingVolume));
    return out;
}

qint16 clsCalibration::GetValidCalibPointsCount(quint8 bytCal) const {
    qint16 count = 0;
    for (quint8 i = 0; i < kCalibPointCount; ++i)
        if (IsValidCalibPoint(bytCal, i)) ++count;
    return count;
}

bool clsCalibration::IsValidCalibPoint(quint8 bytCal, quint8 bytPoint) const {
    if (!IsTable(bytCal) || !IsPointIndex(bytPoint)) return false;
    // Both values must be non-zero, so a point with a flow rate but a zero K-factor is not counted
    // by GetValidCalibPointsCount.
    return m_Tables[bytCal].CalbRate[bytPoint] != 0.0f &&
           m_Tables[bytCal].KFactor[bytPoint] != 0.0f;
}

void clsCalibration::SetCalibTable(const CalibTable& rec, quint8 index) {
    if (IsTable(index)) m_Tables[index] = rec;
}

CalibTable clsCalibration::GetCalibTable(quint8 index) const {
    return IsTable(index) ? m_Tables[index] : CalibTable{};
}
