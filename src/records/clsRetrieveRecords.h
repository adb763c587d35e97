#pragma once
// The transaction records read from the unit: one 214-byte reply per stored record, parsed into
// a TransactionRecord. The transfer object sets the count and hands the replies over; the
// transaction sheet reads the records back.

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <memory>

#include "model/PricingTypes.h"
#include "model/SettingsArea.h"

struct TransactionRecord {
    qint32 Number = 0;
    qint16 Kind = 0;
    quint8 Byte1 = 0;
    quint8 Byte2 = 0;
    quint8 Byte3 = 0;
    quint8 Byte4 = 0;
    QString Text1;
    QString DateTime1;
    QString DateTime2;
    float Single1 = 0.0f;
    float Single2 = 0.0f;
    double Double1 = 0.0;
    double Double2 = 0.0;
    double Double3 = 0.0;
    double Double4 = 0.0;
    float Temperature = 0.0f;  // degrees Fahrenheit, as the unit sends it
    float Single3 = 0.0f;
    // Item type, value and assignment flags only; code and line numbers stay 0.
    std::array<TaxDiscountLineRecord, 6> TaxDiscountLines{};
    qint16 Integer1 = 0;
    qint16 Flags = 0;
    QString Text2;
    double Double5 = 0.0;
    QString CustomFieldValue1;
    QString CustomFieldValue2;
    QString CustomFieldValue3;
    QString CustomFieldValue4;
    QString CustomFieldValue5;
    QString CustomFieldValue6;
    QString CustomFieldValue7;
    qint16 Integer2 = 0;

    bool operator==(const TransactionRecord&) const = default;
};

class clsRetrieveRecords {
  public:
    static constexpr int kReplyLength = 214;

    qint16 GetNumRecords() const { return m_count; }
    // Set by the transfer object: n before the replies of n records, -1 after an empty reply.
    void SetNumRecords(qint16 intRecds) { m_count = intRecds; }
    // Asks the unit to print its stored record bytRecordNo (1-based). False, and nothing sent,
    // for record number 0.
    bool PrintTransRecordOnQDT(quint8 bytRecordNo);
    // Reads records 0 to bytNoOfRecords - 1 from the unit into gobjRetrieveRecords.
    bool RetrieveTransactionRecords(quint8 bytNoOfRecords);
    // The one-byte payload holding the record number.
    QByteArray FormatDownloadString(quint8 bytRecNo) const;
    // Rebuilds the record list with as many records as the count says, record i from element i.
    // A count of 0 or less leaves the list as it was. False, and nothing stored, when an element
    // is missing or shorter than a reply.
    bool StoreUploadString(const UploadStrings& strUpload);
    // A copy of record `index`; outside 0 to count - 1 an empty record, with *ok False.
    TransactionRecord GetTransactionRecord(int index, bool* ok = nullptr) const;

    // One record from one reply (no length check; bytes past the end read as 0).
    static TransactionRecord ParseRecord(const QByteArray& reply);

  private:
    qint16 m_count = 0;
    QList<TransactionRecord> m_records;
};

extern std::unique_ptr<clsRetrieveRecords> gobjRetrieveRecords;
