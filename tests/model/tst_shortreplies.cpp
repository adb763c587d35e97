// A reply shorter than its layout is refused whole: the parse answers False and the object keeps
// every value it had.

#include <QtTest>

#include "TestSupport.h"
#include "model/clsCalibration.h"
#include "model/clsManualCalibration.h"
#include "model/clsProductSetUp.h"
#include "model/clsTemperature.h"

namespace {

// Every byte is 0x11 except the first, which takes `first`; for size 3 and first 1 that is 01 11
// 11. A size of 0 yields an empty array, because byte 0 is written only when it exists.
QByteArray Filled(int size, char first = '\0') {
    QByteArray bytes(size, '\x11');
    if (size > 0) bytes[0] = first;
    return bytes;
}

// Joins the type, name, TC, CalNumber, PFormat and table length of slots 1 to kProductSlotCount,
// so one string comparison catches a change to any field a parse could write.
QString ProductText(const clsProductSetUp& products) {
    QStringList parts;
    for (quint8 n = 1; n <= kProductSlotCount; ++n) {
        const ProductRecord rec = products.GetProductRecord(n);
        parts << QStringLiteral("%1/%2/%3/%4/%5/%6")
                     .arg(rec.Type)
                     .arg(rec.ProductName)
                     .arg(rec.TC)
                     .arg(rec.CalNumber)
                     .arg(rec.PFormat)
                     .arg(rec.TempTable.size());
    }
    return parts.join(u';');
}

// Each of the kCalibPointCount points becomes rate/K-factor, so equal strings mean no point of the
// table changed.
QString TableText(const CalibTable& table) {
    QStringList parts;
    for (int i = 0; i < kCalibPointCount; ++i)
        parts << QString::number(table.CalbRate[i]) + u'/' + QString::number(table.KFactor[i]);
    return parts.join(u';');
}

}  // namespace

class TestShortReplies : public QObject {
    Q_OBJECT
  private slots:
    void product_data();
    void product();
    void temperature_data();
    void temperature();
    void calibrationPoint_data();
    void calibrationPoint();
    void manualCalibration_data();
    void manualCalibration();
};

void TestShortReplies::product_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("stored");
    // Only the full kProductRecordSize is stored; a reply even one byte short must be refused.
    QTest::newRow("3 bytes") << 3 << false;
    QTest::newRow("one byte short") << kProductRecordSize - 1 << false;
    QTest::newRow("whole record") << kProductRecordSize << true;
}

void TestShortReplies::product() {
    QFETCH(int, size);
    QFETCH(bool, stored);
    FakePlatform platform;
    clsProductSetUp products;
    ProductRecord rec;
    rec.Type = 3;
    rec.ProductName = QStringLiteral("DIESEL");
    // The seeded slot gives the before-text something to lose, so a refused parse can be seen to
    // keep it.
    products.SetProductRecord(rec, 0);
    const QString before = ProductText(products);
    // Slot 0, type 1, then a name and table of 0x11 bytes.
    QByteArray reply = Filled(size, '\0');
    // Byte 1 is written only when the reply has it; with size 3 the reply is 00 01 11.
    if (size > 1) reply[1] = '\x01';
    const clsTemperature temperature;
    QCOMPARE(products.StoreUploadStringProductInfo({reply}, temperature), stored);
    // The text must equal the seeded text exactly when the parse refused the reply, so a stored
    // reply that wrote nothing would also fail here.
    QCOMPARE(ProductText(products) == before, !stored);
}

void TestShortReplies::temperature_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("stored");
    // Marker 0 (settings) needs 10 data bytes after it, so 11 in all; marker 1 (probe) needs 4, so
    // 5 in all; a marker alone is refused.
    QTest::newRow("marker only") << QByteArray(1, '\0') << false;
    QTest::newRow("settings, 9 data bytes") << Filled(10) << false;
    QTest::newRow("settings, 10 data bytes") << Filled(11) << true;
    QTest::newRow("probe, 3 data bytes") << Filled(4, '\1') << false;
    QTest::newRow("probe, 4 data bytes") << Filled(5, '\1') << true;
}

void TestShortReplies::temperature() {
    QFETCH(QByteArray, reply);
    QFETCH(bool, stored);
    FakePlatform platform;
    clsTemperature temperature;
    KeyedCollection values = temperature.GetTemperatureValues();
    values.Add(QStringLiteral("Units"), true);
    values.Add(QStringLiteral("RefTemp"), 60.0f);
    values.Add(QStringLiteral("ProbeTemp"), 70.0f);
    QVERIFY(temperature.SetTemperatureValues(values));
    QCOMPARE(temperature.StoreUploadString({reply}), stored);
    const KeyedCollection after = temperature.GetTemperatureValues();
    // Only a refused reply is checked key by key; the values left by a stored reply are not
    // inspected.
    if (!stored) {
        for (const QString& key : values.Keys()) QCOMPARE(after.Item(key), values.Item(key));
    }
}

void TestShortReplies::calibrationPoint_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("stored");
    QTest::newRow("table and point only") << 2 << false;
    QTest::newRow("one byte short") << 9 << false;
    QTest::newRow("whole reply") << 10 << true;
}

void TestShortReplies::calibrationPoint() {
    QFETCH(int, size);
    QFETCH(bool, stored);
    FakePlatform platform;
    clsCalibration calibration;
    // Point 2 of table 1 is made valid first; the checks after the parse require it to stay valid
    // and no message to be shown, whether or not the reply was stored.
    calibration.SetSingleCalbValue(1, 2, {25.0f, 1000.0f});
    calibration.SetNTCVolume(1, 3, 100.0f);
    const QString before = TableText(calibration.GetCalibTable(1));
    // Table 1, point 3 (the pending step), then 0x11 bytes.
    QByteArray reply = Filled(size, '\x01');
    reply[1] = '\x03';
    QCOMPARE(calibration.StoreUploadString({reply}), stored);
    QCOMPARE(TableText(calibration.GetCalibTable(1)) == before, !stored);
    QVERIFY(calibration.IsValidCalibPoint(1, 2));
    QVERIFY(platform.messages.shown.isEmpty());
}

void TestShortReplies::manualCalibration_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("emptied");
    // A reply holding only the table number is accepted and clears the table to a default
    // CalibTable; any length from 2 to 64 bytes is refused, and only 65 bytes are stored.
    QTest::newRow("table number alone empties the table") << 1 << true << true;
    QTest::newRow("2 bytes") << 2 << false << false;
    QTest::newRow("one byte short") << 64 << false << false;
    QTest::newRow("whole reply") << 65 << true << false;
}

void TestShortReplies::manualCalibration() {
    QFETCH(int, size);
    QFETCH(bool, ok);
    QFETCH(bool, emptied);
    clsManualCalibration manual;
    CalibTable table;
    table.CalbRate[0] = 10.0f;
    table.KFactor[0] = 1000.5f;
    manual.SetManualCalibRecord(table, 2);
    const QString before = TableText(manual.GetManualCalibRecord(2));
    // The first byte, 2, names the seeded table, so a stored or emptying reply acts on the record
    // that is read back.
    QCOMPARE(manual.StoreUploadString({Filled(size, '\x02')}), ok);
    const QString after = TableText(manual.GetManualCalibRecord(2));
    if (emptied)
        QCOMPARE(after, TableText(CalibTable{}));
    else
        QCOMPARE(after == before, !ok);
}

QTEST_GUILESS_MAIN(TestShortReplies)
#include "tst_shortreplies.moc"
