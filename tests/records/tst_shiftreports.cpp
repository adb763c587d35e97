/*
 * Tests how clsShiftReportInSetUp turns the unit's replies into stored shift records and reads
 * them back by shift number and product index. Each test stores one or more replies through
 * StoreUploadString, naming the requested shift index and sometimes a product index, then checks
 * the records, product counts and shift status flags. The store places a record by the shift and
 * product bytes of the reply itself rather than by the request. A shift byte of 0 marks the
 * requested shift as without data. transferCalls checks that retrieving and printing go through
 * the transfer.
 */
#include <QtTest>

#include "RecordReplyBuilder.h"
#include "RecordTestSupport.h"
#include "records/clsShiftReportInSetUp.h"

namespace O = ShiftReportOffsets;

namespace {

// A full-length reply that sets only the shift and product bytes; tests add further fields with
// ReplyBuilder.
QByteArray Reply(quint8 shift, quint8 product) {
    return ReplyBuilder(O::Length).Byte(O::Shift, shift).Byte(O::Product, product);
}

}  // namespace

class TestShiftReports : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void everyField();
    void tinyNegatives_data();
    void tinyNegatives();
    void placement();
    void repliesWithoutPlace_data();
    void repliesWithoutPlace();
    void outOfRangeQueries();
    void transferCalls();

  private:
    std::unique_ptr<FakePlatform> m_platform;
};

void TestShiftReports::init() {
    m_platform.reset();  // the old guard restores the defaults as it goes
    m_platform = std::make_unique<FakePlatform>();
    QVERIFY(LoadEnglishLabels(*m_platform));
    // The date settings chosen here make dates read as day-month-year with a four-digit year, then
    // the time.
    SetGlobalDateFormat(1, 0, 2, 1);
}

void TestShiftReports::everyField() {
    ReplyBuilder b(Reply(2, 3));
    // Bytes 2 and 10 are set to a marker value; the checks below show that neither reaches any
    // field.
    b.Byte(2, 0xEE)  // not read
        .Bytes(O::FirstDateTime, {9, 5, 14, 77, 3, 11, 24})
        .Byte(10, 0xEE)  // not read
        .Bytes(O::SecondDateTime, {58, 59, 23, 0, 31, 12, 99})
        .Double(O::Value50, 50.5)
        .Single(O::Value51, 51.25f)
        .Double(O::Value52, 52.5)
        .Double(O::Value53, -53.5)
        .Int16(O::Value54, 54)
        .Int16(O::Value55, -55)
        .Int16(O::Value56, 56)
        .Double(O::Value58, 100.75)
        .Double(O::Value62, 40.25)
        .Double(O::Value64, 64)
        .Double(O::Value65, 65)
        .Double(O::Value66, 66)
        .Double(O::Value67, 67)
        .Double(O::Value68, 68)
        .Double(O::Value69, 69)
        .Double(O::Value70, 70)
        .Double(O::Value26, 26)
        .Int16(O::Value57, 5757);
    clsShiftReportInSetUp shifts;
    // Requested shift index 1 matches the reply's shift 2. The record is stored at shift 2,
    // product index 2, from the reply's own bytes.
    QVERIFY(shifts.StoreUploadString({b}, 1));
    const ShiftReportRecord r = shifts.GetShiftReportRecord(2, 2);
    QCOMPARE(r.ProductNumber, quint8(3));
    // Bytes 9, 5, 14, then day 3, month 11 and year 24, read as 03-11-2024 14:05:09; the fourth
    // byte doesn't appear in the text.
    QCOMPARE(r.FirstDateTime, QStringLiteral("03-11-2024 14:05:09"));
    QCOMPARE(r.SecondDateTime, QStringLiteral("31-12-2099 23:59:58"));
    QCOMPARE(r.Value50, 50.5);
    QCOMPARE(r.Value51, 51.25f);
    QCOMPARE(r.Value52, 52.5);
    QCOMPARE(r.Value53, -53.5);
    QCOMPARE(r.Value54, qint16(54));
    QCOMPARE(r.Value55, qint16(-55));
    QCOMPARE(r.Value56, qint16(56));
    QCOMPARE(r.Value57, qint16(5757));
    QCOMPARE(r.Value58, 100.75);
    QCOMPARE(r.Value62, 40.25);
    // Value60 is not in the reply; the store derives it as Value58 - Value62, here 60.5.
    QCOMPARE(r.Value60, 100.75 - 40.25);
    const QList<double> tail{r.Value64, r.Value65, r.Value66, r.Value67,
                             r.Value68, r.Value69, r.Value70, r.Value26};
    QCOMPARE(tail, QList<double>({64, 65, 66, 67, 68, 69, 70, 26}));
    // Fields the reply doesn't carry stay zero or empty.
    QCOMPARE(r.Value47, 0.0f);
    QCOMPARE(r.Value48, 0.0f);
    QVERIFY(r.Text49.isEmpty());
    QVERIFY(r.SpareText.isEmpty());
    // The count is the highest product number stored, 3, though products 1 and 2 have no record.
    QCOMPARE(shifts.GetNumOfProducts(2), quint8(3));
    // GetShiftStatus takes a 0-based index and returns true for a shift without data; index 1
    // (shift 2) has data here.
    QVERIFY(!shifts.GetShiftStatus(1));
}

void TestShiftReports::tinyNegatives_data() {
    QTest::addColumn<double>("v50");
    QTest::addColumn<float>("v51");
    QTest::addColumn<double>("expected50");
    QTest::addColumn<float>("expected51");
    // Negatives closer to zero than -0.00001 read as zero, while -0.00001 itself and larger
    // magnitudes are kept.
    QTest::newRow("-0.000001 cleared") << -0.000001 << -0.000001f << 0.0 << 0.0f;
    QTest::newRow("-0.00001 kept") << -0.00001 << -0.00001f << -0.00001 << -0.00001f;
    QTest::newRow("-0.5 kept") << -0.5 << -0.5f << -0.5 << -0.5f;
    QTest::newRow("positive kept") << 0.000001 << 0.000001f << 0.000001 << 0.000001f;
}

void TestShiftReports::tinyNegatives() {
    QFETCH(double, v50);
    QFETCH(float, v51);
    QFETCH(double, expected50);
    QFETCH(float, expected51);
    clsShiftReportInSetUp shifts;
    QVERIFY(shifts.StoreUploadString({ReplyBuilder(Reply(1, 1))
                                          .Double(O::Value50, v50)
                                          .Single(O::Value51, v51)
                                          .Double(O::Value52, v50)
                                          .Double(O::Value53, v50)},
                                     0));
    const ShiftReportRecord r = shifts.GetShiftReportRecord(1, 0);
    QCOMPARE(r.Value50, expected50);
    QCOMPARE(r.Value51, expected51);
    QCOMPARE(r.Value52, expected50);
    // Value53 is stored as sent, even a tiny negative.
    QCOMPARE(r.Value53, v50);  // never cleared
}

void TestShiftReports::placement() {
    clsShiftReportInSetUp shifts;
    // Shift 2: products 1, 2 and 5 with data, the others without.
    for (quint8 p = 1; p <= 8; ++p) {
        const bool data = p == 1 || p == 2 || p == 5;
        // The products without data answer with product byte 0, so they store nothing.
        QVERIFY(shifts.StoreUploadString({Reply(2, data ? p : 0)}, 1, p));
    }
    // The product count follows the highest product number (5), not the number of products with
    // data (3).
    QCOMPARE(shifts.GetNumOfProducts(2), quint8(5));
    QCOMPARE(shifts.GetShiftReportRecord(2, 4).ProductNumber, quint8(5));
    QCOMPARE(shifts.GetShiftReportRecord(2, 2), ShiftReportRecord());
    QCOMPARE(shifts.GetShiftReportRecord(2, 3), ShiftReportRecord());

    // A reply to the request for (3, 4) that says (1, 2) is stored at (1, 2).
    QVERIFY(shifts.StoreUploadString({Reply(1, 2)}, 2, 4));
    QCOMPARE(shifts.GetShiftReportRecord(1, 1).ProductNumber, quint8(2));
    QCOMPARE(shifts.GetNumOfProducts(1), quint8(2));
    QCOMPARE(shifts.GetNumOfProducts(3), quint8(0));

    // A shift byte of 0 marks the requested shift, once and for all.
    QVERIFY(shifts.StoreUploadString({Reply(0, 0)}, 0));
    QVERIFY(shifts.StoreUploadString({Reply(0, 0)}, 3));
    // A later reply with data for shift 1 doesn't clear the mark, so status index 0 stays true.
    QVERIFY(shifts.StoreUploadString({Reply(1, 3)}, 0));
    QCOMPARE(QList<bool>({shifts.GetShiftStatus(0), shifts.GetShiftStatus(1),
                          shifts.GetShiftStatus(2), shifts.GetShiftStatus(3)}),
             QList<bool>({true, false, false, true}));
}

void TestShiftReports::repliesWithoutPlace_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<quint8>("requestedShift");
    QTest::addColumn<bool>("answer");
    // Shift bytes outside 1 to 4 and product bytes outside 1 to 8 are accepted but stored nowhere.
    QTest::newRow("shift byte 7") << Reply(7, 1) << quint8(0) << true;
    QTest::newRow("shift byte 5") << Reply(5, 1) << quint8(0) << true;
    QTest::newRow("product byte 0") << Reply(1, 0) << quint8(0) << true;
    QTest::newRow("product byte 9") << Reply(1, 9) << quint8(0) << true;
    // A no-data reply for requested index 4, outside 0 to 3, marks no shift.
    QTest::newRow("no data for request 4") << Reply(0, 1) << quint8(4) << true;
    // Replies shorter than O::Length are refused, even a one-byte reply with a shift byte of 0.
    QTest::newRow("short reply") << Reply(1, 1).left(O::Length - 1) << quint8(0) << false;
    QTest::newRow("short no-data reply") << QByteArray(1, '\0') << quint8(0) << false;
}

void TestShiftReports::repliesWithoutPlace() {
    QFETCH(QByteArray, reply);
    QFETCH(quint8, requestedShift);
    QFETCH(bool, answer);
    clsShiftReportInSetUp shifts;
    QCOMPARE(shifts.StoreUploadString({reply}, requestedShift), answer);
    for (int s = 1; s <= 4; ++s) {
        QCOMPARE(shifts.GetNumOfProducts(s), quint8(0));
        QVERIFY(!shifts.GetShiftStatus(s - 1));
        for (int p = 0; p < 8; ++p)
            QCOMPARE(shifts.GetShiftReportRecord(s, p), ShiftReportRecord());
    }
    // An empty list of replies is refused as well.
    QVERIFY(!shifts.StoreUploadString({}, 0));
}

void TestShiftReports::outOfRangeQueries() {
    clsShiftReportInSetUp shifts;
    QVERIFY(shifts.StoreUploadString({Reply(4, 8)}, 3));
    QCOMPARE(shifts.GetNumOfProducts(4), quint8(8));
    QCOMPARE(shifts.GetShiftReportRecord(4, 7).ProductNumber, quint8(8));
    // Shift numbers outside 1 to 4 give no products and an empty record.
    for (int shift : {0, 5, -1}) {
        QCOMPARE(shifts.GetNumOfProducts(shift), quint8(0));
        QCOMPARE(shifts.GetShiftReportRecord(shift, 0), ShiftReportRecord());
    }
    // Product indices outside 0 to 7 give an empty record, even for a shift that holds product 8.
    for (int product : {-1, 8, 255})
        QCOMPARE(shifts.GetShiftReportRecord(4, product), ShiftReportRecord());
    // Outside 0 to 3 a shift reads as without data.
    QVERIFY(shifts.GetShiftStatus(4));
    QVERIFY(shifts.GetShiftStatus(-1));
}

void TestShiftReports::transferCalls() {
    RecordingTransfer transfer;
    clsShiftReportInSetUp shifts;
    // RetrieveShiftData returns what the transfer answers, and each call is recorded by name.
    QVERIFY(shifts.RetrieveShiftData());
    shifts.PrintShiftDataOnQDT(3);
    QCOMPARE(transfer.calls, QStringList({"upload shifts", "print shift 3"}));
    transfer.answer = false;
    QVERIFY(!shifts.RetrieveShiftData());
}

QTEST_GUILESS_MAIN(TestShiftReports)
#include "tst_shiftreports.moc"
