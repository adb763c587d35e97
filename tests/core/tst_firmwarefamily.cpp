/*
 * Table-driven check of three firmware version queries that all get the same string.
 * FirmwareFamilyOf gives a family name or "---", while IsSupportedFirmware and IsVersionF09OrF0A
 * give flags. The rows show that case is ignored and the middle character is not looked at: FXA
 * answers F0A and F19 answers F09. The string must be exactly three characters with nothing after
 * them. F08 is supported but is not F09 or F0A, and F07, or anything not starting with F, is
 * unsupported.
 */
#include <QtTest>

#include "core/FirmwareFamily.h"

class TestFirmwareFamily : public QObject {
    Q_OBJECT
private slots:
    void family_data();
    void family();
};

void TestFirmwareFamily::family_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("supported");
    QTest::addColumn<bool>("f09OrF0A");
    QTest::newRow("F0A") << "F0A" << "F0A" << true << true;
    QTest::newRow("f0a") << "f0a" << "F0A" << true << true;
    QTest::newRow("FXA") << "FXA" << "F0A" << true << true;
    QTest::newRow("F09") << "F09" << "F09" << true << true;
    QTest::newRow("F19") << "F19" << "F09" << true << true;
    QTest::newRow("F08") << "F08" << "F08" << true << false;
    QTest::newRow("F07") << "F07" << "---" << false << false;
    QTest::newRow("E09") << "E09" << "---" << false << false;
    QTest::newRow("0FA") << "0FA" << "---" << false << false;
    QTest::newRow("line feed after") << "F0A\n" << "---" << false << false;
    QTest::newRow("line feed inside") << "F\nA" << "---" << false << false;
    QTest::newRow("F9 too short") << "F9" << "---" << false << false;
    QTest::newRow("---") << "---" << "---" << false << false;
    QTest::newRow("empty") << "" << "---" << false << false;
}

void TestFirmwareFamily::family() {
    QFETCH(QString, version);
    QFETCH(QString, family);
    QFETCH(bool, supported);
    QFETCH(bool, f09OrF0A);
    // The three queries are compared one after another on the same row, so a change to one rule
    // fails only in the column it touches.
    QCOMPARE(FirmwareFamilyOf(version), family);
    QCOMPARE(IsSupportedFirmware(version), supported);
    QCOMPARE(IsVersionF09OrF0A(version), f09OrF0A);
}

QTEST_GUILESS_MAIN(TestFirmwareFamily)
#include "tst_firmwarefamily.moc"
