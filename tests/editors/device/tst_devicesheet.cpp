// The device specifics sheet's page rules without widgets: enabled states, the date preview,
// the version texts, the help topics, the message table and the loaded fields.

#include <QtTest>

#include "DeviceFixtures.h"
#include "editors/device/DeviceSheet.h"

// Exercises the sheet's pure rules, with no window shown, so QTEST_GUILESS_MAIN is enough; the
// tests that touch the shared sheet state set up a DeviceFixture first.
class tst_DeviceSheet : public QObject {
    Q_OBJECT
  private slots:
    void enabledStates_data();
    void enabledStates();
    void datePreview_data();
    void datePreview();
    void datePreviewWithoutSelectionKeepsThePreviousParts();
    void versionTexts();
    void helpTopics();
    void messageTable();
    void loadKeepsMarksAndHoldsPointNumbers();
};

// The seven input columns are passed to DeviceEnabledStates in this order, so a new input needs a
// column here, a QFETCH below and a place in the brace list of the same position.
void tst_DeviceSheet::enabledStates_data() {
    QTest::addColumn<bool>("printer");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("interlock");
    QTest::addColumn<bool>("vol");
    QTest::addColumn<bool>("batch");
    QTest::addColumn<bool>("curr");
    QTest::addColumn<bool>("option");
    // Expected: cboPrinterType, cboFont, txtAdvanceDistance, ChkBatch, Txtprod1, txtVol1,
    // txtCur1 enabled, txtCur1 grey, fraCurrency enabled.
    QTest::addColumn<QList<bool>>("expected");

    // With printer, volume and currency all off, every checked control is disabled, and txtCur1 is
    // also grey.
    QTest::newRow("printer off") << false << 0 << false << false << false << false << false
                                 << QList<bool>{false, false, false, false, false,
                                                false, false, true,  false};
    QTest::newRow("printer type 0")
        << true << 0 << false << false << false << false << false
        << QList<bool>{true, true, true, false, false, false, false, true, false};
    // Printer types 1 and 2 disable only the font box; type 0 and no selection (-1, next rows)
    // leave it enabled.
    QTest::newRow("printer type 1")
        << true << 1 << false << false << false << false << false
        << QList<bool>{true, false, true, false, false, false, false, true, false};
    QTest::newRow("printer type 2")
        << true << 2 << false << false << false << false << false
        << QList<bool>{true, false, true, false, false, false, false, true, false};
    QTest::newRow("no type selected")
        << true << -1 << false << false << false << false << false
        << QList<bool>{true, true, true, false, false, false, false, true, false};
    // The interlock disables the advance distance while printer type and font stay enabled.
    QTest::newRow("interlock") << true << 0 << true << false << false << false << false
                               << QList<bool>{true,  true,  false, false, false,
                                              false, false, true,  false};
    // Volume alone enables ChkBatch and txtVol1; batch without volume enables only Txtprod1, so
    // the product boxes do not depend on the volume switch.
    QTest::newRow("volume on, batch off")
        << false << 0 << false << true << false << false << false
        << QList<bool>{false, false, false, true, false, true, false, true, false};
    QTest::newRow("volume off, batch on")
        << false << 0 << false << false << true << false << false
        << QList<bool>{false, false, false, false, true, false, false, true, false};
    // Currency boxes are where grey and enabled part: with the option txtCur1 is enabled and not
    // grey and the frame is enabled, without it (next row) txtCur1 stays enabled but grey and the
    // frame is disabled.
    QTest::newRow("currency on") << false << 0 << false << false << false << true << true
                                 << QList<bool>{false, false, false, false, false,
                                                false, true,  false, true};
    QTest::newRow("currency enabled, option off")
        << false << 0 << false << false << false << true << false
        << QList<bool>{false, false, false, false, false, false, true, true, false};
}

void tst_DeviceSheet::enabledStates() {
    QFETCH(bool, printer);
    QFETCH(int, type);
    QFETCH(bool, interlock);
    QFETCH(bool, vol);
    QFETCH(bool, batch);
    QFETCH(bool, curr);
    QFETCH(bool, option);
    QFETCH(QList<bool>, expected);

    // The brace list must follow the field order of the input struct; the result is indexed by
    // control name.
    const auto s = DeviceEnabledStates({printer, type, interlock, vol, batch, curr, option});
    const QList<bool> actual{
        s["cboPrinterType"].enabled, s["cboFont"].enabled,  s["txtAdvanceDistance"].enabled,
        s["ChkBatch"].enabled,       s["Txtprod1"].enabled, s["txtVol1"].enabled,
        s["txtCur1"].enabled,        s["txtCur1"].grey,     s["fraCurrency"].enabled};
    QCOMPARE(actual, expected);
    // The test page follows the advance distance; every box is grey exactly when disabled,
    // but for the currency boxes, which the missing option greys.
    QCOMPARE(s["chkTestPage"].enabled, s["txtAdvanceDistance"].enabled);
    // Only non-currency boxes are listed, since txtCur1 can be both enabled and grey.
    for (const char* name : {"cboPrinterType", "cboFont", "txtAdvanceDistance", "txtTankLoad",
                             "Txtprod8", "txtVol3"}) {
        QCOMPARE(s[name].grey, !s[name].enabled);
    }
}

// From the rows: year 0 gives two digits and 1 four; month 0 a number and 1 the name; sequence 0
// m/d/y, 1 y-m-d, 2 d/m/y; separator 0 '/', 1 '-', 2 '.'; the time always follows after one space.
void tst_DeviceSheet::datePreview_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("sequence");
    QTest::addColumn<int>("separator");
    QTest::addColumn<QString>("expected");
    QTest::newRow("four-digit year, d.m.y") << 1 << 0 << 2 << 2 << "17.11.2026 18:12:05";
    QTest::newRow("two-digit year, m/d/y") << 0 << 0 << 0 << 0 << "11/17/26 18:12:05";
    QTest::newRow("month name, y-m-d") << 1 << 1 << 1 << 1 << "2026-November-17 18:12:05";
}

void tst_DeviceSheet::datePreview() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, sequence);
    QFETCH(int, separator);
    QFETCH(QString, expected);
    DeviceFixture fixture;
    // A fixed moment keeps the expected text independent of the clock.
    const QDateTime now(QDate(2026, 11, 17), QTime(18, 12, 5));
    QCOMPARE(DateTimePreview(year, month, sequence, separator, now, DeviceSpecificsSheet()),
             expected);
}

// Sequence and separator of -1 mean no selection, and the date text from the previous call on the
// same sheet is kept.
void tst_DeviceSheet::datePreviewWithoutSelectionKeepsThePreviousParts() {
    DeviceFixture fixture;
    clsDeviceSpecificsSheet& sheet = DeviceSpecificsSheet();
    const QDateTime now(QDate(2026, 11, 17), QTime(18, 12, 5));
    // With no earlier call the date part is empty, leaving only the space and the time.
    QCOMPARE(DateTimePreview(0, 0, -1, -1, now, sheet), QStringLiteral(" 18:12:05"));
    DateTimePreview(0, 0, 2, 1, now, sheet);
    // After (0, 0, 2, 1) built 17-11-26, the year argument 1 here does not lengthen the year; the
    // whole kept date text is reused.
    QCOMPARE(DateTimePreview(1, 0, -1, -1, now, sheet), QStringLiteral("17-11-26 18:12:05"));
}

// A boot number of "0" shows as an empty box, trailing NUL characters are cut from "IB3", and "01"
// is kept as typed; the output order is HeadNo, HeadBootNo, IBNo, IBBootNo.
void tst_DeviceSheet::versionTexts() {
    KeyedCollection versions;
    versions.Add(QStringLiteral("HeadNo"), QStringLiteral("F09.01.02"));
    versions.Add(QStringLiteral("HeadBootNo"), QStringLiteral("0"));
    versions.Add(QStringLiteral("IBNo"), QString(QStringLiteral("IB3")) + QChar(0) + QChar(0));
    versions.Add(QStringLiteral("IBBootNo"), QStringLiteral("01"));
    QCOMPARE(VersionBoxTexts(versions), (QStringList{QStringLiteral("F09.01.02"), QString(),
                                                     QStringLiteral("IB3"), QStringLiteral("01")}));
}

// One topic per tab index, with tabs 2 and 4 sharing Defaults.htm; index 8 is past the list and
// gives an empty text.
void tst_DeviceSheet::helpTopics() {
    const QStringList expected{"System_address.htm", "Printer_option.htm", "Defaults.htm",
                               "Relay_control.htm",  "Defaults.htm",       "Time_delays.htm",
                               "Date_format.htm",    "Version_number.htm"};
    for (int tab = 0; tab < kDeviceTabCount; ++tab) QCOMPARE(DeviceHelpTopic(tab), expected[tab]);
    QCOMPARE(DeviceHelpTopic(8), QString());
}

// Indices 0 to 8 map to label texts; -1 and 9 fall outside and give an empty text rather than
// failing.
void tst_DeviceSheet::messageTable() {
    DeviceFixture fixture;
    QCOMPARE(GetDeviceMessageText(0), GetLabelText(QStringLiteral("00000024")));
    QCOMPARE(GetDeviceMessageText(7), GetLabelText(QStringLiteral("00000080")));
    QCOMPARE(GetDeviceMessageText(8), GetLabelText(QStringLiteral("00000102")));
    QCOMPARE(GetDeviceMessageText(-1), QString());
    QCOMPARE(GetDeviceMessageText(9), QString());
    QCOMPARE(DeviceRangeMessage(QStringLiteral("10"), QStringLiteral("999")),
             QStringLiteral("Enter a value from 10 to 999"));
}

// Loading replaces working and loaded texts from the model, yet keeps each preset's changed mark
// and the skip counter, and sets the pattern check back to passed.
void tst_DeviceSheet::loadKeepsMarksAndHoldsPointNumbers() {
    DeviceFixture fixture(QStringLiteral(","));
    fixture.SetDisplay(1, 2, 2);
    fixture.Rich();
    clsDeviceSpecificsSheet& sheet = DeviceSpecificsSheet();
    // kVol2 is marked changed with "7" to show that the load overwrites the text (100) but not the
    // mark.
    sheet.presets[kVol2].changed = true;
    sheet.presets[kVol2].working = QStringLiteral("7");
    sheet.bytSkipNextCheck = 1;
    sheet.blnPatternCheckPassed = false;
    sheet.LoadFromModel();

    QCOMPARE(sheet.presets[kVol1].working, QStringLiteral("12.5"));
    QCOMPARE(sheet.presets[kVol1].loaded, QStringLiteral("12.5"));
    QCOMPARE(sheet.presets[kVol2].working, QStringLiteral("100"));
    QVERIFY(sheet.presets[kVol2].changed);
    QCOMPARE(sheet.bytSkipNextCheck, quint8(1));
    QVERIFY(sheet.blnPatternCheckPassed);
    QCOMPARE(sheet.presets[kProd8].working, QStringLiteral("80.5"));
    QCOMPARE(sheet.presets[kCur2].working, QStringLiteral("10.25"));
    QCOMPARE(sheet.strSlowFlow, QStringLiteral("1234.5"));
    QCOMPARE(sheet.strAdvanceStop, QStringLiteral("12.25"));
    QCOMPARE(sheet.bytDecimalSymbol, quint8(1));
    QVERIFY(sheet.blnCurrencyOption);
}

QTEST_GUILESS_MAIN(tst_DeviceSheet)
#include "tst_devicesheet.moc"
