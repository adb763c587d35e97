/*
 * Holds one CalibTable per calibration table and converts single tables to and from the unit's
 * table record: a table number, then a rate and a K-factor for each point. Downloads first refresh
 * every table from gobjCalibration, so the payload reflects the tables the program edits.
 */
#include "model/clsManualCalibration.h"

#include "model/clsCalibration.h"

std::unique_ptr<clsManualCalibration> gobjManualCalibration;

namespace {
// [table][flow rate, K-factor] for each point, both singles.
constexpr int kTableReplyLength = 1 + 8 * kCalibPointCount;
}  // namespace

bool clsManualCalibration::StoreUploadString(const UploadStrings& strUpload) {
    if (strUpload.isEmpty() || strUpload.at(0).isEmpty()) return false;
    const QByteArray& data = strUpload.at(0);
    const quint8 table = BytesToByte(data, 1);
    // The table number is checked before the length, so a one-byte reply with a valid number
    // resets that table to an empty CalibTable.
    if (table >= kCalibTableCount) return false;
    CalibTable& rec = m_Tables[table];
    if (data.size() < 2) {
        rec = CalibTable{};
        return true;
    }
    if (data.size() < kTableReplyLength) return false;
    for (int i = 0; i < kCalibPointCount; ++i) {
        rec.CalbRate[i] = BytesToSingle(data, 2 + 8 * i);
        rec.KFactor[i] = BytesToSingle(data, 6 + 8 * i);
    }
    return true;
}

QByteArray clsManualCalibration::FormatDownloadString(quint8 bytProduct) {
    if (gobjCalibration) {
        // Copies all tables, not only bytProduct, and does so even when bytProduct is out of
        // range.
        for (quint8 i = 0; i < kCalibTableCount; ++i)
            SetManualCalibRecord(gobjCalibration->GetCalibTable(i), i);
    }
    if (bytProduct >= kCalibTableCount) return QByteArray();
    const CalibTable& rec = m_Tables[bytProduct];
    QByteArray out;
    out.append(char(bytProduct));
    for (int i = 0; i < kCalibPointCount; ++i) {
        out.append(SingleToBytes(rec.CalbRate[i]));
        out.append(SingleToBytes(rec.KFactor[i]));
    }
    return out;
}

CalibTable clsManualCalibration::GetManualCalibRecord(quint8 index) const {
    return index < kCalibTableCount ? m_Tables[index] : CalibTable{};
}

void clsManualCalibration::SetManualCalibRecord(const CalibTable& rec, quint8 index) {
    if (index < kCalibTableCount) m_Tables[index] = rec;
}
