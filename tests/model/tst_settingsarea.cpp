/*
 * Checks the free helpers of the settings area: locale-aware number texts for the log, "$" hex
 * texts for booleans and bytes, fixed-width padding chosen by firmware family, and reading one key
 * of the security settings file. Each test first builds a FakePlatform, which sets the decimal
 * symbol the number texts use and holds the data file that ReadSecuritySetting finds after
 * CopyDataFile.
 */
#include <QtTest>

#include "TestSupport.h"
#include "model/SettingsArea.h"

class TestSettingsArea : public QObject {
    Q_OBJECT
  private slots:
    void logNumbers_data();
    void logNumbers();
    void byteItems();
    void padForFamily_data();
    void padForFamily();
    void securitySetting();
};

void TestSettingsArea::logNumbers_data() {
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("single");
    QTest::addColumn<QString>("price");
    // LogSingle writes at least two decimals and LogPrice at least one; both round to four
    // decimals (1.23456 gives 1.2346) and keep a third or fourth decimal when one is there
    // (-1.125).
    QTest::newRow("zero") << "." << 0.0f << "0.00"
                          << "0.0";
    QTest::newRow("one") << "." << 1.0f << "1.00"
                         << "1.0";
    QTest::newRow("rounded to four") << "." << 1.23456f << "1.2346"
                                     << "1.2346";
    QTest::newRow("negative") << "." << -0.5f << "-0.50"
                              << "-0.5";
    QTest::newRow("comma locale") << "," << 2.5f << "2,50"
                                  << "2,5";
    QTest::newRow("comma negative") << "," << -1.125f << "-1,125"
                                    << "-1,125";
}

void TestSettingsArea::logNumbers() {
    QFETCH(QString, symbol);
    QFETCH(float, value);
    // The platform sets the decimal symbol both log functions use, so it must outlive the two
    // QTEST calls below.
    FakePlatform platform(symbol);
    QTEST(LogSingle(value), "single");
    QTEST(LogPrice(value), "price");
}

void TestSettingsArea::byteItems() {
    QCOMPARE(LogBoolean(true), QStringLiteral("$01"));
    QCOMPARE(LogBoolean(false), QStringLiteral("$00"));
    // The length 3 keeps the trailing NUL byte, which becomes "$00" like any other byte; each byte
    // is written as two upper-case hex digits.
    QCOMPARE(LogBytes(QByteArray("\x0a\xff\x00", 3)), QStringLiteral("$0A,$FF,$00"));
    QCOMPARE(JoinLogItems({LogBytes(QByteArray(1, '\x07')), LogInteger(30), LogInteger(-2)}),
             QStringLiteral("$07,30,-2"));
}

void TestSettingsArea::padForFamily_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    // The explicit length 4 is needed because a literal with NULs would stop at the first one; F09
    // and F0A fill with NULs, F08 with blanks.
    QTest::newRow("F09 fills NULs") << "F09" << QByteArray("AB") << QByteArray("AB\0\0", 4);
    QTest::newRow("F0A fills NULs") << "F0A" << QByteArray("") << QByteArray(4, '\0');
    QTest::newRow("F08 fills blanks") << "F08" << QByteArray("AB") << QByteArray("AB  ");
    QTest::newRow("cut to width") << "F09" << QByteArray("ABCDEF") << QByteArray("ABCD");
}

void TestSettingsArea::padForFamily() {
    QFETCH(QString, family);
    QFETCH(QByteArray, text);
    QTEST(PadForFamily(text, 4, family), "expected");
}

void TestSettingsArea::securitySetting() {
    FakePlatform platform;
    // Before CopyDataFile there is no settings file, so the read gives an empty result instead of
    // failing.
    QVERIFY(!ReadSecuritySetting(QStringLiteral("DefaultSetupPasscode")));  // no file
    QVERIFY(platform.CopyDataFile(QStringLiteral("Settings.ini")));
    const auto value = ReadSecuritySetting(QStringLiteral("DefaultSetupPasscode"));
    QVERIFY(value);
    QCOMPARE(value->size(), 6);
    QVERIFY(!ReadSecuritySetting(QStringLiteral("NoSuchKey")));
}

QTEST_GUILESS_MAIN(TestSettingsArea)
#include "tst_settingsarea.moc"
