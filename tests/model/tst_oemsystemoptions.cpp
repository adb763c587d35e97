/*
 * Tests how clsOEMMessage and clsSystemOptions parse a device reply and build a download payload,
 * and how clsOEMMessage builds a hex log line. System options are a little-endian word with
 * currency in bit 0 and temperature in bit 1. The download puts a six-digit code from Settings.ini
 * in the FakePlatform folder before that word; a missing or malformed code yields an empty payload
 * and one shown message. Menu items follow the options only when they are set on
 * gobjSystemOptions, and tests that create that global reset it afterwards.
 */
#include <QtTest>

#include "TestSupport.h"
#include "model/clsOEMMessage.h"
#include "model/clsSystemOptions.h"

namespace {

// Writes body as Settings.ini in folder, the file from which clsSystemOptions takes its
// SystemOptionsCode.
void WriteSettings(const QString& folder, const QByteArray& body) {
    QFile file(QDir(folder).filePath(QStringLiteral("Settings.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(body);
}

}  // namespace

class TestOEMSystemOptions : public QObject {
    Q_OBJECT
  private slots:
    void oemParse_data();
    void oemParse();
    void oemPayloadAndLog_data();
    void oemPayloadAndLog();
    void optionsParse_data();
    void optionsParse();
    void optionsPayload_data();
    void optionsPayload();
    void optionsCodeMissing_data();
    void optionsCodeMissing();
    void menusFollowOnlyTheGlobalInstance();
};

void TestOEMSystemOptions::oemParse_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<QString>("message");
    // The reply is one enable byte followed by the 24-byte text field.
    QTest::newRow("enabled") << (QByteArray("\x01") + PadWithNulls("HELLO", 24)) << true
                             << QStringLiteral("HELLO");
    // Only a first byte of 1 enables; 2, like 0, leaves the flag false.
    QTest::newRow("first byte 2 is False")
        << (QByteArray("\x02") + PadWithNulls("HI", 24)) << false << QStringLiteral("HI");
    QTest::newRow("all NUL text empties")
        << (QByteArray(1, '\0') + QByteArray(24, '\0')) << false << QString();
    // All 24 bytes of the field can be text, with no terminator needed.
    QTest::newRow("24 characters")
        << (QByteArray("\x01") + QByteArray(24, 'Z')) << true << QString(24, QLatin1Char('Z'));
}

void TestOEMSystemOptions::oemParse() {
    QFETCH(QByteArray, reply);
    QFETCH(bool, enable);
    QFETCH(QString, message);
    clsOEMMessage oem;
    // Starts from another message and the opposite flag so both fields must be overwritten;
    // parsing twice must give the same result.
    oem.SetMessage(QStringLiteral("PREVIOUS MESSAGE"));
    oem.SetOEMEnable(!enable);
    oem.StoreUploadString({reply});
    oem.StoreUploadString({reply});
    QCOMPARE(oem.GetOEMEnable(), enable);
    QCOMPARE(oem.GetMessage(), message);
}

void TestOEMSystemOptions::oemPayloadAndLog_data() {
    QTest::addColumn<bool>("enable");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("log");
    QTest::newRow("disabled, empty")
        << false << QString() << QByteArray(2, '\0') << QStringLiteral("$00,,$00");
    QTest::newRow("enabled HI") << true << QStringLiteral("HI") << QByteArray("\x01HI\x00", 4)
                                << QStringLiteral("$01,$48,$49,$00");
    // A message longer than the 24-byte reply field is not cut: all 30 bytes of A go out between
    // the enable byte and the NUL.
    QTest::newRow("longer than 24 is sent whole")
        << true << QString(30, QLatin1Char('A'))
        << (QByteArray("\x01") + QByteArray(30, 'A') + QByteArray(1, '\0'))
        << (QStringLiteral("$01,") + QStringList(30, QStringLiteral("$41")).join(',') + ",$00");
}

void TestOEMSystemOptions::oemPayloadAndLog() {
    QFETCH(bool, enable);
    QFETCH(QString, message);
    QFETCH(QByteArray, payload);
    QFETCH(QString, log);
    clsOEMMessage oem;
    oem.SetOEMEnable(enable);
    oem.SetMessage(message);
    QCOMPARE(oem.FormatDownloadString(), payload);
    QCOMPARE(oem.LogFormatDownloadString(), log);
}

void TestOEMSystemOptions::optionsParse_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("temperature");
    QTest::addColumn<bool>("currency");
    // Bit 1 is temperature and bit 0 is currency; 0xFFFC shows that all other bits are ignored.
    QTest::newRow("0x0003 both") << QByteArray("\x03\x00", 2) << true << true;
    QTest::newRow("0x0002 temperature") << QByteArray("\x02\x00", 2) << true << false;
    QTest::newRow("0x0001 currency") << QByteArray("\x01\x00", 2) << false << true;
    QTest::newRow("0xFFFC neither") << QByteArray("\xFC\xFF", 2) << false << false;
}

void TestOEMSystemOptions::optionsParse() {
    QFETCH(QByteArray, reply);
    QFETCH(bool, temperature);
    QFETCH(bool, currency);
    FakePlatform platform;
    gobjSystemOptions = std::make_unique<clsSystemOptions>();
    // Starting once from all-false and once from all-true proves the parse both sets and clears
    // each flag.
    for (bool start : {false, true}) {
        gobjSystemOptions->SetSystemOptions(start, start);
        // SetSystemOptions on the global instance updates the menus, so they are cleared just
        // before the parse to show that it leaves them untouched.
        platform.window.menus.clear();
        gobjSystemOptions->StoreUploadString({reply});
        QCOMPARE(gobjSystemOptions->GetSystemOptions()[0], temperature);
        QCOMPARE(gobjSystemOptions->GetSystemOptions()[1], currency);
        QVERIFY(platform.window.menus.isEmpty());  // the parse leaves the menus alone
    }
    // Resets the global so later test functions do not share it.
    gobjSystemOptions.reset();
}

void TestOEMSystemOptions::optionsPayload_data() {
    QTest::addColumn<bool>("temperature");
    QTest::addColumn<bool>("currency");
    QTest::addColumn<QByteArray>("word");
    QTest::newRow("currency only") << false << true << QByteArray("\x01\x00", 2);
    QTest::newRow("temperature only") << true << false << QByteArray("\x02\x00", 2);
    QTest::newRow("both") << true << true << QByteArray("\x03\x00", 2);
    QTest::newRow("neither") << false << false << QByteArray("\x00\x00", 2);
}

void TestOEMSystemOptions::optionsPayload() {
    QFETCH(bool, temperature);
    QFETCH(bool, currency);
    QFETCH(QByteArray, word);
    FakePlatform platform;
    WriteSettings(platform.folder(), "[Security]\nSystemOptionsCode=904613\n");
    clsSystemOptions options;
    options.SetSystemOptions(temperature, currency);
    // The payload is the six code digits as ASCII followed by the option word, low byte first.
    QCOMPARE(options.FormatDownloadString(), QByteArray("904613") + word);
    QVERIFY(platform.messages.shown.isEmpty());
}

void TestOEMSystemOptions::optionsCodeMissing_data() {
    QTest::addColumn<QByteArray>("settings");  // empty: no file at all
    QTest::newRow("no Settings.ini") << QByteArray();
    QTest::newRow("no SystemOptionsCode") << QByteArray("[Security]\nDefaultSetupPasscode=1\n");
    // The code must be exactly six digits; five digits or a letter count as a missing code.
    QTest::newRow("five digits") << QByteArray("[Security]\nSystemOptionsCode=12345\n");
    QTest::newRow("not digits") << QByteArray("[Security]\nSystemOptionsCode=12a456\n");
}

void TestOEMSystemOptions::optionsCodeMissing() {
    QFETCH(QByteArray, settings);
    FakePlatform platform;
    if (!settings.isEmpty()) WriteSettings(platform.folder(), settings);
    clsSystemOptions options;
    options.SetSystemOptions(true, true);
    // Each case gives an empty payload and shows exactly one message naming the SystemOptionsCode
    // key.
    QCOMPARE(options.FormatDownloadString(), QByteArray());
    QCOMPARE(platform.messages.shown.size(), 1);
    QVERIFY(platform.messages.shown.first().text.contains(QStringLiteral("SystemOptionsCode")));
}

void TestOEMSystemOptions::menusFollowOnlyTheGlobalInstance() {
    FakePlatform platform;
    clsSystemOptions other;
    // An instance other than gobjSystemOptions leaves the menus alone.
    other.SetSystemOptions(true, true);
    QVERIFY(platform.window.menus.isEmpty());

    gobjSystemOptions = std::make_unique<clsSystemOptions>();
    gobjSystemOptions->SetSystemOptions(true, false);
    // The value() defaults are opposite to the expected results, so a menu entry that was never
    // set fails the check.
    QCOMPARE(platform.window.menus.value("mnuTemperatureCalibration", false), true);
    QCOMPARE(platform.window.menus.value("mnuPricingTaxDiscount", true), false);
    // On each call mnuTemperatureCalibration follows temperature and mnuPricingTaxDiscount follows
    // currency.
    gobjSystemOptions->SetSystemOptions(false, true);
    QCOMPARE(platform.window.menus.value("mnuTemperatureCalibration", true), false);
    QCOMPARE(platform.window.menus.value("mnuPricingTaxDiscount", false), true);
    gobjSystemOptions.reset();
}

QTEST_GUILESS_MAIN(TestOEMSystemOptions)
#include "tst_oemsystemoptions.moc"
