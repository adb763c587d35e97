/*
 * Turns the unit's fixed-layout transaction replies into TransactionRecord values and passes the
 * retrieval and print requests to RecordTransfer. StoreUploadString parses m_count replies
 * together into m_records, and GetTransactionRecord then hands them out by index. The global
 * gobjRetrieveRecords holds the object the retrieval sheet uses.
 */
#include "records/clsRetrieveRecords.h"

#include "core/DeviceString.h"
#include "records/RecordDateTime.h"
#include "records/RecordText.h"
#include "records/RecordTransfer.h"

std::unique_ptr<clsRetrieveRecords> gobjRetrieveRecords;

namespace {

// Readers on 0-based data offsets.
qint32 Long(const QByteArray& d, int offset) {
    // The Bytes* readers take 1-based positions, so each wrapper adds one; Long(d, 0) reads from
    // the reply's first byte.
    return BytesToLong(d, offset + 1);
}
qint16 Integer(const QByteArray& d, int offset) {
    return BytesToInteger(d, offset + 1);
}
float Single(const QByteArray& d, int offset) {
    return BytesToSingle(d, offset + 1);
}
double Double(const QByteArray& d, int offset) {
    return BytesToDouble(d, offset + 1);
}
quint8 Byte(const QByteArray& d, int offset) {
    return BytesToByte(d, offset + 1);
}

// The two date-time groups start at offsets 26 and 32; ParseRecord formats them after the other
// fields, in the current date format.
constexpr int kFirstDateTime = 26;
constexpr int kSecondDateTime = 32;

TransactionRecord ParseFields(const QByteArray& d) {
    TransactionRecord r;
    r.Number = Long(d, 0);
    r.Kind = Integer(d, 4);
    r.Byte1 = Byte(d, 6);
    r.Byte2 = Byte(d, 7);
    r.Byte3 = Byte(d, 8);
    r.Byte4 = Byte(d, 9);
    r.Text1 = RecordText(d, 10, 16);
    r.Single1 = Single(d, 38);
    r.Single2 = Single(d, 42);
    r.Double1 = Double(d, 46);
    r.Double2 = Double(d, 54);
    r.Double3 = Double(d, 62);
    r.Double4 = Double(d, 70);
    r.Temperature = Single(d, 78);
    // A reading just below zero is shown as 0.
    if (r.Temperature > -0.1f && r.Temperature < 0.0f) r.Temperature = 0.0f;
    r.Single3 = Single(d, 82);
    for (int k = 0; k < 6; ++k) {
        // Six groups of 6 bytes from offset 86: item byte, assignment mask, then float value.
        // Group 2 starts at 98, and mask bit j sets Assign[j].
        const int group = 86 + 6 * k;
        TaxDiscountLineRecord& line = r.TaxDiscountLines[k];
        line.Item = Byte(d, group);
        const quint8 mask = Byte(d, group + 1);
        for (int j = 0; j < 6; ++j) line.Assign[j] = (mask >> j) & 1;
        line.Value = Single(d, group + 2);
    }
    r.Integer1 = Integer(d, 122);
    r.Flags = Integer(d, 124);
    r.Text2 = RecordText(d, 126, 11);
    r.Double5 = Double(d, 138);
    r.CustomFieldValue1 = RecordText(d, 146, 13);
    r.CustomFieldValue2 = RecordText(d, 160, 13);
    r.CustomFieldValue3 = RecordText(d, 174, 8);
    r.CustomFieldValue4 = RecordText(d, 183, 6);
    r.CustomFieldValue5 = RecordText(d, 190, 6);
    r.CustomFieldValue6 = RecordText(d, 197, 6);
    r.CustomFieldValue7 = RecordText(d, 204, 6);
    r.Integer2 = Integer(d, 211);
    return r;
}

}  // namespace

TransactionRecord clsRetrieveRecords::ParseRecord(const QByteArray& reply) {
    TransactionRecord r = ParseFields(reply);
    const DateTimeFormat format = DateTimeFormat::Current();
    r.DateTime1 = FormatDateTimeGroup(reply, kFirstDateTime, kRecordDateTimeRoles, format);
    r.DateTime2 = FormatDateTimeGroup(reply, kSecondDateTime, kRecordDateTimeRoles, format);
    return r;
}

bool clsRetrieveRecords::PrintTransRecordOnQDT(quint8 bytRecordNo) {
    // Record numbers are 1-based here and 0-based at the unit; 0 is refused because 0 - 1 would
    // wrap to 255.
    if (bytRecordNo == 0) return false;
    return RecordTransfer().RetrieveRecord(static_cast<quint8>(bytRecordNo - 1));
}

bool clsRetrieveRecords::RetrieveTransactionRecords(quint8 bytNoOfRecords) {
    return RecordTransfer().UploadTransactionRecords(bytNoOfRecords);
}

QByteArray clsRetrieveRecords::FormatDownloadString(quint8 bytRecNo) const {
    return QByteArray(1, static_cast<char>(bytRecNo));
}

bool clsRetrieveRecords::StoreUploadString(const UploadStrings& strUpload) {
    // With no records expected, the replies are ignored and m_records is kept as it is.
    if (m_count <= 0) return true;
    // A short reply list, or any reply shorter than kReplyLength, fails the store before anything
    // is parsed, so the earlier records stay.
    if (strUpload.size() < m_count) return false;
    for (int i = 0; i < m_count; ++i)
        if (strUpload.at(i).size() < kReplyLength) return false;
    QList<TransactionRecord> records;
    records.reserve(m_count);
    for (int i = 0; i < m_count; ++i) records << ParseRecord(strUpload.at(i));
    m_records = records;
    return true;
}

TransactionRecord clsRetrieveRecords::GetTransactionRecord(int index, bool* ok) const {
    // The index must be below both m_count and the stored list's size; out of range gives a
    // default record and ok false.
    const bool inRange = index >= 0 && index < m_count && index < m_records.size();
    if (ok) *ok = inRange;
    return inRange ? m_records.at(index) : TransactionRecord();
}
