/*
 * Tests the delivery and shift report formats. Each format's item list is turned into a payload
 * led by a format byte, and an uploaded list is parsed back into it. The global
 * gblnSecondReportFormat picks that format byte and is reset after use so later tests see format
 * 1. Shift reports also derive master IDs from ShiftReportLabels.txt in the FakePlatform folder,
 * and they recompute them after each upload or write.
 */
#include <QtTest>

#include "TestSupport.h"
#include "model/clsDeliveryReportFormat.h"
#include "model/clsShiftReportFormat.h"

namespace {

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int v : values) bytes.append(static_cast<char>(v));
    return bytes;
}

// Sequence(1, 11) gives the bytes 1 to 11.
QByteArray Sequence(int first, int count) {
    QByteArray bytes;
    for (int i = 0; i < count; ++i) bytes.append(static_cast<char>(first + i));
    return bytes;
}

// Writes the label file the shift format reads its item-to-master-ID numbers from.
void WriteLabelFile(const QString& folder, const QByteArray& body) {
    QFile file(QDir(folder).filePath(QStringLiteral("ShiftReportLabels.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(body);
}

// Five items: 1 -> 45, 2 -> 46, 3 -> 12, 4 -> 7, 5 -> 50 (one-digit numbers written both ways).
const QByteArray kSmallList =
    "01 Start             45\r\n"
    "02 End               46\r\n"
    "  03 Custom field 1  12  \r\n"
    "04 Item               7\r\n"
    "5  Item              50\r\n";

// Pads head to size with rest, matching the full lists the getters return.
QList<quint8> List(const QByteArray& head, int size, quint8 rest) {
    QList<quint8> list;
    for (char c : head) list.append(static_cast<quint8>(c));
    while (list.size() < size) list.append(rest);
    return list;
}

}  // namespace

class TestReportFormats : public QObject {
    Q_OBJECT
  private slots:
    void deliveryPayload_data();
    void deliveryPayload();
    void deliveryParse_data();
    void deliveryParse();
    void shiftPayload_data();
    void shiftPayload();
    void shiftParse();
    void masterIDs();
    void masterIDsAfterEveryWrite();
    void masterIDFileFailures_data();
    void masterIDFileFailures();
};

void TestReportFormats::deliveryPayload_data() {
    QTest::addColumn<QByteArray>("items");  // written at positions 0 onward; empty: new object
    QTest::addColumn<bool>("second");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("new, format 1")
        << QByteArray() << false << (Bytes({2}) + Sequence(1, 11) + Bytes({0}));
    QTest::newRow("new, format 2")
        << QByteArray() << true << (Bytes({3}) + Sequence(1, 11) + Bytes({0}));
    QTest::newRow("75 items") << Sequence(1, 75) << false
                              << (Bytes({2}) + Sequence(1, 75) + Bytes({0}));
    // Everything after the first 0 is left out: 9, 8, 0, 7 sends 3, 9, 8, 0.
    QTest::newRow("ends at the first 0") << Bytes({9, 8, 0, 7}) << true << Bytes({3, 9, 8, 0});
    QTest::newRow("empty layout") << Bytes({0}) << false << Bytes({2, 0});
}

void TestReportFormats::deliveryPayload() {
    QFETCH(QByteArray, items);
    QFETCH(bool, second);
    QFETCH(QByteArray, payload);
    clsDeliveryReportFormat format;
    for (int i = 0; i < items.size(); ++i)
        format.SetDeliveryReport(static_cast<quint8>(items.at(i)), static_cast<quint8>(i));
    gblnSecondReportFormat = second;
    QCOMPARE(format.FormatDownloadString(), payload);
    // Reset so that other tests start with format 1; the check that follows shows the flag changes
    // only the first byte, not the length.
    gblnSecondReportFormat = false;
    QCOMPARE(format.FormatDownloadString().size(), payload.size());
}

void TestReportFormats::deliveryParse_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("head");  // the list's positions up to its first 0
    // The delivery list keeps the reply up to its first 0. The 99s written beforehand show that
    // every later position comes back 0 rather than keeping old values.
    QTest::newRow("5, 7, 0, 9, 9")
        << (Bytes({5, 7, 0, 9, 9}) + QByteArray(70, '\0')) << Bytes({5, 7});
    QTest::newRow("75 items, no 0") << Sequence(1, 75) << Sequence(1, 75);
    QTest::newRow("0 first") << QByteArray(75, '\x05').replace(0, 1, Bytes({0})) << QByteArray();
}

void TestReportFormats::deliveryParse() {
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, head);
    clsDeliveryReportFormat format;
    // Fills all 76 positions with 99, then sets the last to 0.
    for (int i = 0; i < 76; ++i) format.SetDeliveryReport(99, static_cast<quint8>(i));
    format.SetDeliveryReport(0, 75);
    format.StoreUploadString({reply});
    QCOMPARE(format.GetDeliveryReport(), List(head, 76, 0));
}

void TestReportFormats::shiftPayload_data() {
    QTest::addColumn<QByteArray>("items");
    QTest::addColumn<bool>("second");
    QTest::addColumn<QByteArray>("payload");
    // The shift format byte is 0 or 1, not the 2 or 3 of delivery reports.
    QTest::newRow("new, format 1") << QByteArray() << false << Bytes({0, 0});
    QTest::newRow("new, format 2") << QByteArray() << true << Bytes({1, 0});
    QTest::newRow("50 items") << Sequence(1, 50) << true
                              << (Bytes({1}) + Sequence(1, 50) + Bytes({0}));
}

void TestReportFormats::shiftPayload() {
    QFETCH(QByteArray, items);
    QFETCH(bool, second);
    QFETCH(QByteArray, payload);
    FakePlatform platform;
    clsShiftReportFormat format;
    for (int i = 0; i < items.size(); ++i)
        format.SetShiftReport(static_cast<quint8>(items.at(i)), static_cast<quint8>(i));
    gblnSecondReportFormat = second;
    QCOMPARE(format.FormatDownloadString(), payload);
    gblnSecondReportFormat = false;
}

void TestReportFormats::shiftParse() {
    FakePlatform platform;
    WriteLabelFile(platform.folder(), kSmallList);
    clsShiftReportFormat format;
    // Of a 75-byte reply only the first 50 items are kept, and the list has 51 positions with the
    // last 0; the next check shows format byte 0, the 50 items and the ending 0.
    QVERIFY(format.StoreUploadString({Sequence(1, 75)}));
    QCOMPARE(format.GetShiftReport(), List(Sequence(1, 50), 51, 0));
    QCOMPARE(format.FormatDownloadString(), Bytes({0}) + Sequence(1, 50) + Bytes({0}));

    // A second upload replaces the first and again stops at the first 0.
    QVERIFY(format.StoreUploadString({Bytes({4, 3, 0, 2}) + QByteArray(71, '\x01')}));
    QCOMPARE(format.GetShiftReport(), List(Bytes({4, 3}), 51, 0));
}

void TestReportFormats::masterIDs() {
    FakePlatform platform;
    WriteLabelFile(platform.folder(), kSmallList);
    clsShiftReportFormat format;
    // Items 3, 1, 5 and 4 map to 12, 45, 50 and 7 through the label lines.
    QVERIFY(format.StoreUploadString({Bytes({3, 1, 5, 4, 9, 0}) + QByteArray(69, '\0')}));
    // Item 9 lies beyond the file's last line: master ID 0. Empty positions: 85.
    QCOMPARE(format.GetMasterID(), List(Bytes({12, 45, 50, 7, 0}), 51, 85));
}

void TestReportFormats::masterIDsAfterEveryWrite() {
    FakePlatform platform;
    WriteLabelFile(platform.folder(), kSmallList);
    clsShiftReportFormat format;
    // Each write recomputes the master IDs: item 3 at position 0 gives 12, and the still empty
    // position 1 gives 85.
    QVERIFY(format.SetShiftReport(3, 0));
    QCOMPARE(format.GetMasterID().mid(0, 2), QList<quint8>({12, 85}));
    QVERIFY(format.SetShiftReport(2, 48));
    QCOMPARE(format.GetMasterID().at(48), quint8(46));
    QVERIFY(!format.SetShiftReport(1, 51));  // outside the list: nothing stored
    QCOMPARE(format.GetShiftReport().size(), 51);
}

// Each body here makes the master-ID lookup fail, as does a missing file.
void TestReportFormats::masterIDFileFailures_data() {
    QTest::addColumn<QByteArray>("body");  // empty: no file
    QTest::newRow("missing file") << QByteArray();
    QTest::newRow("line not ending in a number") << QByteArray("01 Start 45\r\n02 End\r\n");
    QTest::newRow("blank line") << QByteArray("01 Start 45\r\n\r\n03 Item 12\r\n");
    QTest::newRow("negative number") << QByteArray("01 Start -1\r\n");
    QByteArray tooLong;
    for (int i = 1; i <= 52; ++i) tooLong += QByteArray::number(i) + " Item 10\r\n";
    QTest::newRow("52 lines") << tooLong;
}

void TestReportFormats::masterIDFileFailures() {
    QFETCH(QByteArray, body);
    FakePlatform platform;
    WriteLabelFile(platform.folder(), kSmallList);
    clsShiftReportFormat format;
    // A good file first, so there are master IDs to compare against once the file is bad.
    QVERIFY(format.StoreUploadString({Bytes({1, 2, 0}) + QByteArray(72, '\0')}));
    const QList<quint8> before = format.GetMasterID();
    QFile::remove(QDir(platform.folder()).filePath("ShiftReportLabels.txt"));
    if (!body.isEmpty()) WriteLabelFile(platform.folder(), body);

    // With a bad file the upload returns false, and the master IDs keep their earlier values.
    QVERIFY(!format.StoreUploadString({Bytes({3, 0}) + QByteArray(73, '\0')}));
    QCOMPARE(format.GetShiftReport().at(0), quint8(3));  // the list itself is stored
    QCOMPARE(format.GetMasterID(), before);
    // Position 49 is in range, so this write fails only because of the file.
    QVERIFY(!format.SetShiftReport(4, 49));
    QCOMPARE(format.GetMasterID(), before);
}

QTEST_GUILESS_MAIN(TestReportFormats)
#include "tst_reportformats.moc"
