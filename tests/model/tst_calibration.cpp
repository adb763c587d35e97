/*
 * Checks the calibration model (clsCalibration) and the manual calibration tables
 * (clsManualCalibration) without a link. It covers the 7-byte step payload and how a point reply
 * is stored only when it matches the pending table and point. It also covers which points count as
 * valid, and the sixteen CalbRate/KFactor keys, including texts with a comma decimal separator.
 * For manual tables, it checks the 65-byte table reply and that a download copies the edited
 * tables from the global calibration object. Most tests use local objects, and the last uses
 * GlobalProductObjects for fresh globals.
 */
#include <QtTest>

#include "ProductTestHelpers.h"
#include "TestSupport.h"

// Lets CalibTable be a column type in tableReply_data.
Q_DECLARE_METATYPE(CalibTable)

class TestCalibration : public QObject {
    Q_OBJECT
  private slots:
    void stepPayload();
    void pointReply_data();
    void pointReply();
    void validity_data();
    void validity();
    void multiValuesAndPoints();
    void multiValuesFromFileTexts_data();
    void multiValuesFromFileTexts();
    void tableReply_data();
    void tableReply();
    void tableReplyAboveThreeChangesNothing();
    void tableDownloadTakesTheEditedTables();
};

namespace {

// Builds a 10-byte point reply: table byte, point byte, then rate and K-factor as singles.
QByteArray PointReply(quint8 table, quint8 point, float rate, float kFactor) {
    return QByteArray(1, char(table)) + char(point) + Pair(rate, kFactor);
}

// For base 0, the rates are 10, 20, …, 80 and the K-factors 1000.5, 1001.5, …. The first
// tableReply row only equals this table if kCalibPointCount matches its eight pairs.
CalibTable FilledTable(float base) {
    CalibTable table;
    for (int i = 0; i < kCalibPointCount; ++i) {
        table.CalbRate[i] = base + 10.0f * (i + 1);
        table.KFactor[i] = 1000.5f + base + i;
    }
    return table;
}

}  // namespace

void TestCalibration::stepPayload() {
    clsCalibration calibration;
    // A fresh object formats seven zero bytes. After SetNTCVolume, the payload is three bytes
    // followed by the volume's four bytes.
    QCOMPARE(Hex(calibration.FormatDownloadString(0)), QByteArray("00 00 00 00 00 00 00"));
    calibration.SetNTCVolume(1, 3, 100.5f);
    QCOMPARE(Hex(calibration.FormatDownloadString(1)),
             Hex(QByteArray("\x01\x01\x03", 3) + SingleToBytes(100.5f)));
}

void TestCalibration::pointReply_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("messages");
    // Only the reply for the pending table 1 and point 3 is stored. Other points or tables are
    // dropped silently. Points 0 and 9 lie outside 1 to 8, and each produces one message.
    QTest::newRow("pending point") << PointReply(1, 3, 52.5f, 1234.5f) << true << 0;
    QTest::newRow("another point: dropped") << PointReply(1, 4, 52.5f, 1234.5f) << false << 0;
    QTest::newRow("another table: dropped") << PointReply(2, 3, 52.5f, 1234.5f) << false << 0;
    QTest::newRow("point 0: message") << PointReply(1, 0, 52.5f, 1234.5f) << false << 1;
    QTest::newRow("point 9: message") << PointReply(1, 9, 52.5f, 1234.5f) << false << 1;
}

void TestCalibration::pointReply() {
    QFETCH(QByteArray, reply);
    QFETCH(bool, stored);
    QFETCH(int, messages);
    FakePlatform platform;
    clsCalibration calibration;
    // Makes table 1, point 3 the pending point.
    calibration.SetNTCVolume(1, 3, 100.5f);
    QCOMPARE(calibration.StoreUploadString({reply}), stored);
    QCOMPARE(platform.messages.shown.size(), messages);
    if (messages) QVERIFY(platform.messages.shown.at(0).text.contains("00000098"));
    CalibTable expected;
    if (stored) {
        // Point numbers count from 1, so point 3 lands in index 2.
        expected.CalbRate[2] = 52.5f;
        expected.KFactor[2] = 1234.5f;
    }
    QCOMPARE(calibration.GetCalibTable(1), expected);
    // Other tables stay empty whatever the reply was.
    for (quint8 t : {0, 2, 3}) QCOMPARE(calibration.GetCalibTable(t), CalibTable{});
}

void TestCalibration::validity_data() {
    QTest::addColumn<QList<int>>("validIndexes");
    QTest::addColumn<int>("count");
    QTest::newRow("none") << QList<int>{} << 0;
    QTest::newRow("0, 3 and 7, not contiguous") << QList<int>{0, 3, 7} << 3;
    QTest::newRow("all") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << 8;
}

void TestCalibration::validity() {
    QFETCH(QList<int>, validIndexes);
    QFETCH(int, count);
    clsCalibration calibration;
    for (quint8 i = 0; i < 8; ++i) {
        // Invalid points carry one of the two values; negative values count as set.
        const bool valid = validIndexes.contains(i);
        // The valid points use a negative rate, to show that any non-zero rate counts. The invalid
        // ones alternate between a zero rate and a zero K-factor.
        const clsFlowEncoderData point =
            valid ? clsFlowEncoderData{-5.0f, 1.0f}
                  : (i % 2 ? clsFlowEncoderData{0.0f, 1000.0f} : clsFlowEncoderData{12.0f, 0.0f});
        calibration.SetSingleCalbValue(2, i, point);
        QCOMPARE(calibration.IsValidCalibPoint(2, i), valid);
    }
    QCOMPARE(calibration.GetValidCalibPointsCount(2), qint16(count));
    // Untouched table 1 and table 4, which is past the last table, both count 0, and point index 8
    // is not valid.
    QCOMPARE(calibration.GetValidCalibPointsCount(1), qint16(0));
    QCOMPARE(calibration.GetValidCalibPointsCount(4), qint16(0));
    QVERIFY(!calibration.IsValidCalibPoint(2, 8));
}

void TestCalibration::multiValuesAndPoints() {
    clsCalibration calibration;
    const KeyedCollection empty = calibration.GetMultiCalbValues(0);
    QCOMPARE(empty.Count(), 16);
    // Keys come in pairs per point, rate first, numbered 1 to 8.
    QCOMPARE(empty.Keys().mid(0, 4),
             QStringList({"CalbRate1", "KFactor1", "CalbRate2", "KFactor2"}));
    QCOMPARE(empty.Keys().last(), QStringLiteral("KFactor8"));
    for (const QString& key : empty.Keys()) QCOMPARE(empty.Item(key).toFloat(), 0.0f);

    // The keys are written in other letter cases and are still accepted.
    KeyedCollection values;
    for (int n = 1; n <= 8; ++n) {
        values.Add(QStringLiteral("calbrate%1").arg(n), 10.0f * n);
        values.Add(QStringLiteral("KFACTOR%1").arg(n), 1000.0f + n);
    }
    calibration.SetMultiCalbValues(3, values);
    QCOMPARE(calibration.GetCalibTable(3).CalbRate[7], 80.0f);
    QCOMPARE(calibration.GetCalibTable(3).KFactor[0], 1001.0f);
    // With these values, the automatic K-factor equals the first point's K-factor, 1001.
    QCOMPARE(calibration.GetAutoKFactor(3), 1001.0f);
    QCOMPARE(calibration.GetMultiCalbValues(3).Item("KFactor8").toFloat(), 1008.0f);

    const clsFlowEncoderData point = calibration.GetSingleCalbValue(3, 4);
    QCOMPARE(point.FlowRate, 50.0f);
    QCOMPARE(point.EncoderCounts, 1005.0f);

    // The automatic K-factor is what a reply for point number 1 stores.
    calibration.SetNTCVolume(0, 1, 20.0f);
    QVERIFY(calibration.StoreUploadString({PointReply(0, 1, 40.0f, 987.25f)}));
    QCOMPARE(calibration.GetAutoKFactor(0), 987.25f);

    // Tables are copies.
    CalibTable copy = calibration.GetCalibTable(3);
    copy.KFactor[0] = 0.0f;
    QCOMPARE(calibration.GetAutoKFactor(3), 1001.0f);
}

void TestCalibration::multiValuesFromFileTexts_data() {
    // The unit-file reader hands the sixteen texts over unconverted.
    QTest::addColumn<QString>("rate1");
    QTest::addColumn<bool>("dropKFactor8");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<float>("storedRate1");
    QTest::newRow("point") << "12.5" << false << true << 12.5f;
    QTest::newRow("comma") << "12,5" << false << true << 12.5f;
    QTest::newRow("not a number") << "abc" << false << false << 7.0f;
    QTest::newRow("empty text") << "" << false << false << 7.0f;
    QTest::newRow("KFactor8 missing") << "12.5" << true << false << 7.0f;
}

// The fake platform uses a comma as the decimal separator, yet texts with a point or a comma both
// parse.
void TestCalibration::multiValuesFromFileTexts() {
    QFETCH(QString, rate1);
    QFETCH(bool, dropKFactor8);
    QFETCH(bool, ok);
    QFETCH(float, storedRate1);
    FakePlatform platform(",");
    clsCalibration calibration;
    // Point 0 is preset to 7 and 700, so a failed call can be seen leaving it in place.
    calibration.SetSingleCalbValue(2, 0, clsFlowEncoderData{7.0f, 700.0f});
    KeyedCollection values;
    for (int n = 1; n <= 8; ++n) {
        values.Add(QStringLiteral("CalbRate%1").arg(n), n == 1 ? rate1 : QStringLiteral("20"));
        if (n < 8 || !dropKFactor8) values.Add(QStringLiteral("KFactor%1").arg(n), "1000,5");
    }
    QCOMPARE(calibration.SetMultiCalbValues(2, values), ok);
    QCOMPARE(calibration.GetCalibTable(2).CalbRate[0], storedRate1);
    // A failed call leaves the whole table as it was.
    QCOMPARE(calibration.GetCalibTable(2).KFactor[0], ok ? 1000.5f : 700.0f);
    // The rest of the table was zero before the call, so a failed call leaves it at 0.
    QCOMPARE(calibration.GetCalibTable(2).CalbRate[7], ok ? 20.0f : 0.0f);
}

void TestCalibration::tableReply_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<quint8>("table");
    QTest::addColumn<CalibTable>("expected");
    // Flow rates 10, 20, ... 80 and K-factors 1000.5, 1001.5, ..., interleaved rate first.
    QByteArray full(1, char(2));
    // 1 table byte plus 8 points of 8 bytes gives the 65 bytes.
    for (int i = 0; i < 8; ++i) full += Pair(10.0f * (i + 1), 1000.5f + i);
    QTest::newRow("65 bytes, table 2") << full << quint8(2) << FilledTable(0.0f);
    // A reply of only the table number empties that table.
    QTest::newRow("table number alone empties it")
        << QByteArray(1, char(3)) << quint8(3) << CalibTable{};
}

void TestCalibration::tableReply() {
    QFETCH(QByteArray, reply);
    QFETCH(quint8, table);
    QFETCH(CalibTable, expected);
    QVERIFY(reply.size() == kManualCalibRecordSize || reply.size() == 1);
    clsManualCalibration manual;
    // Each table gets distinct values so that only the table named in the reply can change.
    for (quint8 t = 0; t < 4; ++t) manual.SetManualCalibRecord(FilledTable(100.0f * t), t);
    QVERIFY(manual.StoreUploadString({reply}));
    QCOMPARE(manual.GetManualCalibRecord(table), expected);
    for (quint8 t = 0; t < 4; ++t)
        if (t != table) QCOMPARE(manual.GetManualCalibRecord(t), FilledTable(100.0f * t));
}

void TestCalibration::tableReplyAboveThreeChangesNothing() {
    clsManualCalibration manual;
    for (quint8 t = 0; t < 4; ++t) manual.SetManualCalibRecord(FilledTable(100.0f * t), t);
    // Table 4 and table 200 are rejected like an empty reply list, and no table changes. A read of
    // table 4 returns an empty table.
    QByteArray reply(1, char(4));
    reply += QByteArray(64, '\x11');
    QVERIFY(!manual.StoreUploadString({reply}));
    QVERIFY(!manual.StoreUploadString({QByteArray(1, char(200))}));
    QVERIFY(!manual.StoreUploadString({}));
    for (quint8 t = 0; t < 4; ++t)
        QCOMPARE(manual.GetManualCalibRecord(t), FilledTable(100.0f * t));
    QCOMPARE(manual.GetManualCalibRecord(4), CalibTable{});
}

void TestCalibration::tableDownloadTakesTheEditedTables() {
    GlobalProductObjects globals;
    // Manual table 1 is given base 500, but the payload below comes from the global calibration
    // table 1, base 10.
    gobjManualCalibration->SetManualCalibRecord(FilledTable(500.0f), 1);
    for (quint8 t = 0; t < 4; ++t) gobjCalibration->SetCalibTable(FilledTable(10.0f * t), t);
    gobjCalibration->SetSingleCalbValue(1, 6, clsFlowEncoderData{77.5f, 4321.0f});

    const QByteArray payload = gobjManualCalibration->FormatDownloadString(1);
    QCOMPARE(payload.size(), kManualCalibRecordSize);
    QCOMPARE(payload.at(0), char(1));
    // Point index 6 starts at offset 1 + 8 × 6 = 49 and carries the single edited point.
    QCOMPARE(Hex(payload.mid(1 + 8 * 6, 8)), Hex(Pair(77.5f, 4321.0f)));
    // For base 10, point 1 is rate 10 + 10 = 20 and K-factor 1000.5 + 10 = 1010.5.
    QCOMPARE(Hex(payload.mid(1, 8)), Hex(Pair(20.0f, 1010.5f)));
    // After formatting, all four manual tables equal the global calibration tables, not just table
    // 1.
    for (quint8 t = 0; t < 4; ++t)
        QCOMPARE(gobjManualCalibration->GetManualCalibRecord(t), gobjCalibration->GetCalibTable(t));
    // Table 4 gives an empty payload.
    QVERIFY(gobjManualCalibration->FormatDownloadString(4).isEmpty());
}

// Runs without a GUI application.
QTEST_GUILESS_MAIN(TestCalibration)
#include "tst_calibration.moc"
