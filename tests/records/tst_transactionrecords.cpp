/*
 * Checks how clsRetrieveRecords turns fixed-length byte replies into TransactionRecord values.
 * FullReply builds one reply with a field at each TransactionOffsets position, and ParseOne passes
 * it through SetNumRecords(1), StoreUploadString and GetTransactionRecord(0). The data-driven
 * slots then check how texts are cut and end at NUL, where temperatures are cleared to zero, the
 * tax/discount assignment bits, how counts and refused uploads change the records held, the calls
 * made to the transfer, and date-time formatting under each global date format. init gives each
 * test a fresh FakePlatform with English labels and the date format that the expected "03-11-2024
 * 14:05:09" texts assume.
 */
#include <QtTest>

#include "RecordReplyBuilder.h"
#include "RecordTestSupport.h"
#include "records/RecordDateTime.h"
#include "records/clsRetrieveRecords.h"

namespace O = TransactionOffsets;

namespace {

// Six date-time bytes. Read in record roles (minute, hour, day, second, month, year), they give
// 14:05:09 on day 3 of month 11, year 2024.
const QList<quint8> kGroup{5, 14, 3, 9, 11, 24};

// Sets each field of one reply to a distinct value, so a field read at a wrong offset or with a
// wrong width fails everyField. The signed values (-123456, -2) and the top values (255, 32767)
// check sign and width at both ends.
ReplyBuilder FullReply() {
    ReplyBuilder b(O::Length);
    b.Int32(O::Number, -123456)
        .Int16(O::Kind, 3)
        .Byte(O::Byte1, 1)
        .Byte(O::Byte2, 2)
        .Byte(O::Byte3, 254)
        .Byte(O::Byte4, 255)
        .Text(O::Text1, "TRUCK 12")
        .Bytes(O::DateTime1, kGroup)
        .Bytes(O::DateTime2, {59, 23, 31, 58, 12, 99})
        .Single(O::Single1, 1.5f)
        .Single(O::Single2, -2.25f)
        .Double(O::Double1, 1000.125)
        .Double(O::Double2, -0.5)
        .Double(O::Double3, 3e9)
        .Double(O::Double4, 4.75)
        .Single(O::Temperature, 60.5f)
        .Single(O::Single3, 7.125f)
        .Int16(O::Integer1, -2)
        .Int16(O::Flags, 2)
        .Text(O::Text2, "TICKET")
        .Double(O::Double5, 12.5)
        .Text(O::Custom1, "C1")
        .Text(O::Custom2, "C2")
        .Text(O::Custom3, "C3")
        .Text(O::Custom4, "C4")
        .Text(O::Custom5, "C5")
        .Text(O::Custom6, "C6")
        .Text(O::Custom7, "C7")
        .Int16(O::Integer2, 32767);
    // Each of the six tax/discount lines is six bytes wide from O::TaxDiscount: the item byte at
    // +0, the assignment mask at +1 (left at zero here) and the single value at +2 to +5.
    for (int k = 0; k < 6; ++k) {
        b.Byte(O::TaxDiscount + 6 * k, static_cast<quint8>(k + 1));
        b.Single(O::TaxDiscount + 6 * k + 2, 1.25f * (k + 1));
    }
    return b;
}

// Parses one reply as record 0 of a retrieval of one record.
TransactionRecord ParseOne(const QByteArray& reply) {
    clsRetrieveRecords records;
    // The count must be set before the store: StoreUploadString refuses fewer replies than the
    // count, and a count of zero or less stores nothing.
    records.SetNumRecords(1);
    // A refused reply yields an all-default record, so the field comparisons fail instead of
    // reading nothing.
    if (!records.StoreUploadString({reply})) return TransactionRecord();
    return records.GetTransactionRecord(0);
}

}  // namespace

// QTest runs each slot once per row of the table that the *_data slot of the same name fills.
class TestTransactionRecords : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void everyField();
    void texts_data();
    void texts();
    void temperature_data();
    void temperature();
    void assignmentMask_data();
    void assignmentMask();
    void store_data();
    void store();
    void shortReplyStoresNothing();
    void transferCalls();
    void dateFormats_data();
    void dateFormats();
    void dateTimeInRecordAndShiftRoles();

  private:
    // Recreated by init for every test and held until the next init.
    std::unique_ptr<FakePlatform> m_platform;
};

void TestTransactionRecords::init() {
    m_platform.reset();  // the old guard restores the defaults as it goes
    // Resetting first matters here. Assigning the new pointer directly would build the new
    // platform before the old one is destroyed, and the old one restoring the defaults would then
    // undo the new one's setup.
    m_platform = std::make_unique<FakePlatform>();
    QVERIFY(LoadEnglishLabels(*m_platform));
    // Day-month-four-digit-year with "-" (see dateFormats_data). Set again before every test
    // because dateFormats changes this global.
    SetGlobalDateFormat(1, 0, 2, 1);
}

void TestTransactionRecords::everyField() {
    const TransactionRecord r = ParseOne(FullReply());
    QCOMPARE(r.Number, -123456);
    QCOMPARE(r.Kind, qint16(3));
    QCOMPARE(r.Byte1, quint8(1));
    QCOMPARE(r.Byte2, quint8(2));
    QCOMPARE(r.Byte3, quint8(254));
    QCOMPARE(r.Byte4, quint8(255));
    QCOMPARE(r.Text1, QStringLiteral("TRUCK 12"));
    // kGroup traced: minute 5, hour 14, day 3, second 9, month 11, and year byte 24 read as 2024.
    QCOMPARE(r.DateTime1, QStringLiteral("03-11-2024 14:05:09"));
    // Top values: minute 59, hour 23, day 31, second 58, month 12, and year byte 99 shown as 2099.
    QCOMPARE(r.DateTime2, QStringLiteral("31-12-2099 23:59:58"));
    QCOMPARE(r.Single1, 1.5f);
    QCOMPARE(r.Single2, -2.25f);
    QCOMPARE(r.Double1, 1000.125);
    QCOMPARE(r.Double2, -0.5);
    QCOMPARE(r.Double3, 3e9);
    QCOMPARE(r.Double4, 4.75);
    // 60.5 is outside the band that the parser clears to zero (see temperature_data), so it is
    // kept as sent.
    QCOMPARE(r.Temperature, 60.5f);
    QCOMPARE(r.Single3, 7.125f);
    for (int k = 0; k < 6; ++k) {
        const TaxDiscountLineRecord& line = r.TaxDiscountLines[k];
        QCOMPARE(line.Item, quint8(k + 1));
        QCOMPARE(line.Value, 1.25f * (k + 1));  // the sixth from offsets 118 to 121
        // Nothing in FullReply sets these, so they read 0.
        QCOMPARE(line.TDCode, quint8(0));
        QCOMPARE(line.Line, quint8(0));
    }
    QCOMPARE(r.Integer1, qint16(-2));
    QCOMPARE(r.Flags, qint16(2));
    QCOMPARE(r.Text2, QStringLiteral("TICKET"));
    QCOMPARE(r.Double5, 12.5);
    const QStringList custom{r.CustomFieldValue1, r.CustomFieldValue2, r.CustomFieldValue3,
                             r.CustomFieldValue4, r.CustomFieldValue5, r.CustomFieldValue6,
                             r.CustomFieldValue7};
    QCOMPARE(custom, QStringList({"C1", "C2", "C3", "C4", "C5", "C6", "C7"}));
    // 32767 is the largest qint16. A two-byte field read with the wrong width or byte order would
    // not give it back (0x7FFF swapped reads as -129).
    QCOMPARE(r.Integer2, qint16(32767));

    // The byte after the last field is not part of the record.
    QCOMPARE(ParseOne(ReplyBuilder(FullReply()).Byte(O::Unread, 0xAB)), r);
    // Bytes 6 to 9 are bytes, not text: a NUL among them changes nothing else.
    QCOMPARE(ParseOne(ReplyBuilder(FullReply()).Byte(O::Byte2, 0)).Byte3, quint8(254));
}

void TestTransactionRecords::texts_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");  // written from the field's first byte
    QTest::addColumn<QString>("expected");
    // Text1 takes all 16 bytes and needs no terminator.
    QTest::newRow("Text1 16 characters")
        << int(O::Text1) << QByteArray(16, 'A') << QString(16, 'A');
    // A text ends at its first NUL, so a NUL at the start gives an empty string even with bytes
    // after it.
    QTest::newRow("Text1 NUL first") << int(O::Text1) << QByteArray("\0BCD", 4) << QString();
    // Each byte maps to the character with the same code, so 0xC9 becomes U+00C9 as one character.
    QTest::newRow("Text1 one byte one character")
        << int(O::Text1) << QByteArray("CAF\xC9") << QStringLiteral("CAF\u00C9");
    // Text2 keeps at most 11 of the bytes written. The custom rows below keep 13, 8 and 6, one
    // fewer than written in each row.
    QTest::newRow("Text2 twelve bytes cut at 11")
        << int(O::Text2) << QByteArray(12, 'B') << QString(11, 'B');
    QTest::newRow("Text2 NUL first") << int(O::Text2) << QByteArray("\0X", 2) << QString();
    QTest::newRow("custom 1 cut at 13")
        << int(O::Custom1) << QByteArray(14, 'C') << QString(13, 'C');
    QTest::newRow("custom 3 cut at 8") << int(O::Custom3) << QByteArray(9, 'D') << QString(8, 'D');
    QTest::newRow("custom 7 cut at 6") << int(O::Custom7) << QByteArray(7, 'E') << QString(6, 'E');
}

void TestTransactionRecords::texts() {
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    const TransactionRecord r = ParseOne(ReplyBuilder(O::Length).Text(offset, bytes));
    // Only the four offsets used in texts_data are told apart. Any other offset falls to
    // CustomFieldValue7, so a row for another field needs its own branch here.
    const QString actual = offset == O::Text1     ? r.Text1
                           : offset == O::Text2   ? r.Text2
                           : offset == O::Custom1 ? r.CustomFieldValue1
                           : offset == O::Custom3 ? r.CustomFieldValue3
                                                  : r.CustomFieldValue7;
    QCOMPARE(actual, expected);
}

void TestTransactionRecords::temperature_data() {
    QTest::addColumn<float>("sent");
    QTest::addColumn<float>("stored");
    // Negative readings from -0.0999 up to 0 are stored as 0, while -0.1 and below are kept. The
    // cut-off therefore lies between -0.1 and -0.0999.
    QTest::newRow("-0.05 cleared") << -0.05f << 0.0f;
    QTest::newRow("-0.0999 cleared") << -0.0999f << 0.0f;
    QTest::newRow("-0.1 kept") << -0.1f << -0.1f;
    QTest::newRow("-0.2 kept") << -0.2f << -0.2f;
    QTest::newRow("0") << 0.0f << 0.0f;
    QTest::newRow("12.5") << 12.5f << 12.5f;
}

void TestTransactionRecords::temperature() {
    QFETCH(float, sent);
    QFETCH(float, stored);
    QCOMPARE(ParseOne(ReplyBuilder(O::Length).Single(O::Temperature, sent)).Temperature, stored);
}

void TestTransactionRecords::assignmentMask_data() {
    QTest::addColumn<quint8>("mask");
    QTest::addColumn<QList<int>>("flags");
    // Bit i of the mask sets Assign[i] to 1 for i from 0 to 5. For example, 0x05 sets bits 0 and
    // 2, 0x20 sets bit 5, and bits 6 and 7 (0xC0) are dropped.
    QTest::newRow("0x05") << quint8(0x05) << QList<int>{1, 0, 1, 0, 0, 0};
    QTest::newRow("0xFF") << quint8(0xFF) << QList<int>{1, 1, 1, 1, 1, 1};
    QTest::newRow("bits 6 and 7 ignored") << quint8(0xC0) << QList<int>{0, 0, 0, 0, 0, 0};
    QTest::newRow("0x20") << quint8(0x20) << QList<int>{0, 0, 0, 0, 0, 1};
}

void TestTransactionRecords::assignmentMask() {
    QFETCH(quint8, mask);
    QFETCH(QList<int>, flags);
    // The mask of the sixth line, beside a full mask on the first.
    const TransactionRecord r = ParseOne(ReplyBuilder(O::Length)
                                             .Byte(O::TaxDiscount + 1, 0xFF)
                                             .Byte(O::TaxDiscount + 5 * 6 + 1, mask));
    QList<int> actual;
    for (quint8 f : r.TaxDiscountLines[5].Assign) actual << f;
    QCOMPARE(actual, flags);
    // The first line's full mask must survive whatever the sixth line holds, which shows that the
    // lines do not share their flags.
    QCOMPARE(r.TaxDiscountLines[0].Assign[5], quint8(1));
}

void TestTransactionRecords::store_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("replies");
    QTest::addColumn<QList<qint32>>("numbers");  // the records held afterwards
    // Counts of 0 and -1 hold no records, yet StoreUploadString still returns true for them. A
    // count of 1 with three replies reads only the first reply.
    QTest::newRow("count 0") << 0 << 3 << QList<qint32>{};
    QTest::newRow("failed retrieval") << -1 << 3 << QList<qint32>{};
    QTest::newRow("count 1 reads element 0 only") << 1 << 3 << QList<qint32>{0};
    // Each reply's Number equals its index, so both order and count can be checked.
    QTest::newRow("60 records") << 60 << 60 << [] {
        QList<qint32> n;
        for (int i = 0; i < 60; ++i) n << i;
        return n;
    }();
    QTest::newRow("255 records") << 255 << 255 << [] {
        QList<qint32> n;
        for (int i = 0; i < 255; ++i) n << i;
        return n;
    }();
}

void TestTransactionRecords::store() {
    QFETCH(int, count);
    QFETCH(int, replies);
    QFETCH(QList<qint32>, numbers);
    clsRetrieveRecords records;
    // A first store of one record with Number 100, so the rows that store nothing can show that it
    // survived.
    records.SetNumRecords(1);
    QVERIFY(records.StoreUploadString({ReplyBuilder(O::Length).Int32(O::Number, 100)}));

    UploadStrings upload;
    for (int i = 0; i < replies; ++i) upload << ReplyBuilder(O::Length).Int32(O::Number, i);
    // The count goes in as qint16. -1 is the count a failed retrieval leaves.
    records.SetNumRecords(static_cast<qint16>(count));
    QVERIFY(records.StoreUploadString(upload));
    QCOMPARE(records.GetNumRecords(), qint16(count));
    for (int i = 0; i < numbers.size(); ++i) {
        bool ok = false;
        QCOMPARE(records.GetTransactionRecord(i, &ok).Number, numbers.at(i));
        QVERIFY(ok);
    }
    // Outside 0 to count - 1: an empty record and False.
    for (int index : {-1, qMax(count, 0), 255, 256}) {
        bool ok = true;
        QCOMPARE(records.GetTransactionRecord(index, &ok), TransactionRecord());
        QVERIFY(!ok);
    }
    // A count of 0 or less parsed nothing: the earlier record is still there.
    if (count <= 0) {
        // Setting the count back to 1 shows that record 0 from the first store, Number 100, was
        // left untouched.
        records.SetNumRecords(1);
        QCOMPARE(records.GetTransactionRecord(0).Number, 100);
    }
}

void TestTransactionRecords::shortReplyStoresNothing() {
    clsRetrieveRecords records;
    records.SetNumRecords(1);
    QVERIFY(records.StoreUploadString({ReplyBuilder(O::Length).Int32(O::Number, 7)}));
    records.SetNumRecords(2);
    const QByteArray whole = ReplyBuilder(O::Length).Int32(O::Number, 8);
    // One reply that is a byte short makes the whole upload refused, including the complete first
    // reply.
    QVERIFY(!records.StoreUploadString({whole, whole.left(O::Length - 1)}));
    QVERIFY(!records.StoreUploadString({whole}));  // fewer replies than the count
    QVERIFY(!records.StoreUploadString({}));
    // After three refused stores, record 0 is still the first store's record, even though the
    // count is now 2.
    QCOMPARE(records.GetTransactionRecord(0).Number, 7);
}

void TestTransactionRecords::transferCalls() {
    // Logs each call the record object makes to the unit.
    RecordingTransfer transfer;
    clsRetrieveRecords records;
    QVERIFY(records.RetrieveTransactionRecords(60));
    // The print call takes a one-based number and asks for the record zero-based: 1 becomes record
    // 0 and 255 becomes record 254. 0 is refused without any call.
    QVERIFY(records.PrintTransRecordOnQDT(1));
    QVERIFY(records.PrintTransRecordOnQDT(255));
    QVERIFY(!records.PrintTransRecordOnQDT(0));
    QCOMPARE(transfer.calls, QStringList({"upload 60", "print record 0", "print record 254"}));
    // With the transfer answering false, the retrieval reports failure.
    transfer.answer = false;
    QVERIFY(!records.RetrieveTransactionRecords(1));
    // The download string for 9 is the single byte 9.
    QCOMPARE(records.FormatDownloadString(9), QByteArray("\x09"));
}

void TestTransactionRecords::dateFormats_data() {
    QTest::addColumn<QList<quint8>>("choices");
    QTest::addColumn<QList<quint8>>("group");
    QTest::addColumn<QString>("expected");
    // The rows show what the four choices do. The first is year width (0 two digits, 1 four), the
    // second picks month by name (1), the third is order (0 m/d/y, 1 y.m.d, 2 d-m-y, 3 no date),
    // and the fourth is separator (0 "/", 1 "-", 2 ".", 3 none).
    QTest::newRow("d-m-yyyy") << QList<quint8>{1, 0, 2, 1} << kGroup << "03-11-2024 14:05:09";
    QTest::newRow("m/d/yy") << QList<quint8>{0, 0, 0, 0} << kGroup << "11/03/24 14:05:09";
    QTest::newRow("yy.m.d") << QList<quint8>{0, 0, 1, 2} << kGroup << "24.11.03 14:05:09";
    QTest::newRow("month name") << QList<quint8>{1, 1, 2, 1} << kGroup
                                << "03-November-2024 14:05:09";
    QTest::newRow("sequence 3") << QList<quint8>{1, 0, 3, 1} << kGroup << " 14:05:09";
    QTest::newRow("separator 3") << QList<quint8>{1, 0, 2, 3} << kGroup << "03112024 14:05:09";
    // A year byte past 99 shows its digits after "20" when four digits are chosen (123 gives
    // 20123), and keeps only 23 when two are chosen.
    QTest::newRow("year 123, four digits")
        << QList<quint8>{1, 0, 1, 0} << QList<quint8>{5, 14, 3, 9, 11, 123}
        << "20123/11/03 14:05:09";
    QTest::newRow("year 123, two digits")
        << QList<quint8>{0, 0, 1, 0} << QList<quint8>{5, 14, 3, 9, 11, 123} << "23/11/03 14:05:09";
    // Months outside 1 to 12 have no name, so they show as two-digit numbers, 00 and 13.
    QTest::newRow("month 0 by name")
        << QList<quint8>{1, 1, 2, 1} << QList<quint8>{5, 14, 3, 9, 0, 24} << "03-00-2024 14:05:09";
    QTest::newRow("month 13 by name")
        << QList<quint8>{1, 1, 2, 1} << QList<quint8>{5, 14, 3, 9, 13, 24} << "03-13-2024 14:05:09";
    QTest::newRow("month 1 by name")
        << QList<quint8>{1, 1, 2, 1} << QList<quint8>{5, 14, 3, 9, 1, 24}
        << "03-January-2024 14:05:09";
    // No value is checked against the calendar. Hour 200, minute 255, second 60 and day 99 print
    // as they are, and year byte 0 gives 2000.
    QTest::newRow("values beyond the calendar")
        << QList<quint8>{1, 0, 2, 1} << QList<quint8>{255, 200, 99, 60, 12, 0}
        << "99-12-2000 200:255:60";
}

void TestTransactionRecords::dateFormats() {
    QFETCH(QList<quint8>, choices);
    QFETCH(QList<quint8>, group);
    QFETCH(QString, expected);
    // Changes the global format for this row only; init sets it back before the next test.
    SetGlobalDateFormat(choices[0], choices[1], choices[2], choices[3]);
    const TransactionRecord r = ParseOne(ReplyBuilder(O::Length).Bytes(O::DateTime2, group));
    QCOMPARE(r.DateTime2, expected);
}

void TestTransactionRecords::dateTimeInRecordAndShiftRoles() {
    // The same six bytes in a shift report's roles: seconds, minutes, hours, (not read), day,
    // month; the year byte after them.
    const QByteArray bytes = ReplyBuilder(7).Bytes(0, kGroup).Byte(6, 25);
    // Reads the global format init set, d-m-yyyy with "-".
    const DateTimeFormat format = DateTimeFormat::Current();
    QCOMPARE(FormatDateTimeGroup(bytes, 0, kRecordDateTimeRoles, format),
             QStringLiteral("03-11-2024 14:05:09"));
    // In shift roles, kGroup gives second 5, minute 14, hour 3, day 11 and month 24, with year
    // byte 25 as 2025. Month 24 prints as a number.
    QCOMPARE(FormatDateTimeGroup(bytes, 0, kShiftDateTimeRoles, format),
             QStringLiteral("11-24-2025 03:14:05"));
    // The shift group's fourth byte is not read.
    QCOMPARE(FormatDateTimeGroup(ReplyBuilder(bytes).Byte(3, 77), 0, kShiftDateTimeRoles, format),
             QStringLiteral("11-24-2025 03:14:05"));
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestTransactionRecords)
#include "tst_transactionrecords.moc"
