// OK of the device specifics sheet: the rights table, the entry checks before any write, the
// relay cross-check, the preset write-back and the confirmation flag.

#include <QtTest>

#include "DeviceFixtures.h"
#include "editors/device/DeviceEntryRules.h"
#include "editors/device/DeviceOkRules.h"

namespace {

// The controls as the load leaves them for the fixture's values.
DeviceSheetControls Mirror(const clsDeviceSpecificsSheet& s) {
    DeviceSheetControls c;
    c.turnOff = QString::number(s.intTimeDelays[0]);
    c.display = QString::number(s.intTimeDelays[1]);
    c.ret = QString::number(s.intTimeDelays[2]);
    // The stored address is one-based and the list index zero-based, so a stored 1 selects index
    // 0; Change's index 4 is written back as 5, which rights() checks.
    c.systemAddress = s.bytSystemAddress[0] - 1;
    c.pcPortAdd = s.bytSystemAddress[1] - 1;
    // The port box is ticked exactly when the stored third address byte is 0.
    c.port1 = s.bytSystemAddress[2] == 0;
    c.printerEnabled = s.colPrinterOptions.Item(QStringLiteral("Enable")).toBool();
    c.printerType = s.colPrinterOptions.Item(QStringLiteral("PrinterType")).toInt();
    c.printerFont = s.colPrinterOptions.Item(QStringLiteral("PrinterFont")).toInt();
    // Advance becomes text here, so PrinterOptionsChanged later compares this text with what the
    // box holds.
    c.advance = PlainNumberText(s.colPrinterOptions.Item(QStringLiteral("Advance")));
    c.testPage = s.colPrinterOptions.Item(QStringLiteral("TestPrint")).toBool();
    c.preDispenseMode = s.bytStartModes[0];
    c.dispenseMode = s.bytStartModes[1];
    c.volEnabled = s.colVolPresets.Item(QStringLiteral("Enable")).toBool();
    c.batchTicked = s.colVolPresets.Item(QStringLiteral("BatchEnable")).toBool();
    // The batch box is enabled only while volume presets are enabled, so the mirror copies the
    // volume tick into batchEnabled.
    c.batchEnabled = c.volEnabled;
    c.currEnabled = s.colCurrPresets.Item(QStringLiteral("Enable")).toBool();
    c.currencyFrame = s.blnCurrencyOption;
    c.yearFormat = s.bytDateFormat[0];
    c.monthFormat = s.bytDateFormat[1];
    c.sequence = s.bytDateFormat[2];
    c.separator = s.bytDateFormat[3];
    return c;
}

// Makes one section differ from what the fixture loaded: delay 20 against a stored 10, address
// index 4 against a stored 1, year format 1 against 0. Relay has no control here, so its change
// goes into the sheet's own slow-flow text.
void Change(const QString& section, DeviceSheetControls& c, clsDeviceSpecificsSheet& s) {
    if (section == "TimeDelays") c.turnOff = QStringLiteral("20");
    if (section == "SystemAddress") c.systemAddress = 4;
    if (section == "PrinterOptions") c.printerEnabled = !c.printerEnabled;
    if (section == "StartModes") c.dispenseMode = 2;
    // Ticking volume also enables the batch box, matching the coupling Mirror keeps.
    if (section == "Presets") c.volEnabled = c.batchEnabled = true;
    if (section == "DateFormat") c.yearFormat = 1;
    if (section == "Relay") s.strSlowFlow = QStringLiteral("50");
}

// Returns the ids of the four tracked labels whose text was shown, in the order the messages
// appeared. A message whose text matches none of them is left out, so only these four ids are
// compared.
QStringList Messages(const DeviceFixture& fixture) {
    QStringList ids;
    for (const ShownMessage& m : fixture.platform.messages.shown) {
        for (const char* id : {"00000024", "00000026", "00000033", "00000080"}) {
            if (m.text == GetLabelText(QLatin1String(id))) ids << QLatin1String(id);
        }
    }
    return ids;
}

// User 2 holds the rights the sheet tests and the system address; user 3 holds none.
void GrantRights() {
    // Assignments start zeroed, so only the listed flags are granted; user 3 is reset to an empty
    // set and is refused every section that needs a right.
    clsSetupUser::Assignments rights{};
    for (int flag : {2, 3, 4, 8, 10, 11}) rights[flag] = 1;
    gobjUser2->ChangeAssignments(rights);
    gobjUser3->ChangeAssignments(clsSetupUser::Assignments{});
}

}  // namespace

class tst_DeviceOk : public QObject {
    Q_OBJECT
  private slots:
    void rights_data();
    void rights();
    void entriesAreCheckedBeforeAnyWrite();
    void relayCrossCheck();
    void presetWriteBack_data();
    void presetWriteBack();
    void batchClearedByVolumeUntick();
    void currencyOptionOffWritesEnableFalse();
    void advanceTypedWithLeadingZeroIsAChange();
    void staleCancelKeepsTheSheetOpenOnce();
    void untouchedValuesOutsideTheirRanges_data();
    void untouchedValuesOutsideTheirRanges();
    void refusedBoxShowsItsRefusalAgain();
};

void tst_DeviceOk::rights_data() {
    QTest::addColumn<bool>("security");
    QTest::addColumn<int>("user");
    QTest::addColumn<QStringList>("changed");
    QTest::addColumn<QString>("login");  // user1, user3, cancel, closed
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("close");
    QTest::addColumn<int>("loginsShown");

    // Sections written on every OK that closes the sheet, whether they changed or not. The other
    // sections are written only when changed and allowed.
    const QStringList always{"SystemAddress", "DateFormat", "Relay"};
    const QStringList all{"TimeDelays", "SystemAddress", "PrinterOptions", "StartModes",
                          "Presets",    "DateFormat",    "Relay"};
    // Column order: security, logged-in user (0 for none), changed sections, login dialog answer,
    // expected written sections in their fixed write order, expected message ids, whether the
    // sheet closes, and how many login dialogs appear.
    QTest::newRow("off, nothing changed")
        << false << 0 << QStringList() << "" << always << QStringList() << true << 0;
    QTest::newRow("off, all changed")
        << false << 0 << all << "" << all << QStringList() << true << 0;
    QTest::newRow("on, nothing changed")
        << true << 0 << QStringList() << "" << always << QStringList() << true << 0;
    // No one is logged in, so the changed date format asks for a login; user 3 then lacks the
    // right, gets one refusal, and DateFormat drops out of the written list while the rest still
    // close the sheet.
    QTest::newRow("on, date format, user 3 logs in")
        << true << 0 << QStringList{"DateFormat"} << "user3"
        << QStringList{"SystemAddress", "Relay"} << QStringList{"00000024"} << true << 1;
    // A cancelled login keeps the sheet open without a message, yet the unconditional sections are
    // still written.
    QTest::newRow("on, delays and printer, cancel")
        << true << 0 << QStringList{"TimeDelays", "PrinterOptions"} << "cancel" << always
        << QStringList() << false << 1;
    // Closing the dialog without an answer differs from cancel: the address and start modes go
    // unwritten but no flag is set, and the sheet still stays open.
    QTest::newRow("on, address, closed")
        << true << 0 << QStringList{"SystemAddress", "StartModes"} << "closed"
        << QStringList{"DateFormat", "Relay"} << QStringList() << false << 1;
    QTest::newRow("on, all, user 1 logs in")
        << true << 0 << all << "user1" << all << QStringList() << true << 1;
    QTest::newRow("on, user 1") << true << 1 << all << "" << all << QStringList() << true << 0;
    QTest::newRow("on, user 2 with rights")
        << true << 2 << all << "" << all << QStringList() << true << 0;
    // A logged-in user with no rights gets one refusal for each of the seven sections and nothing
    // is written; no login dialog is offered because someone is already logged in.
    QTest::newRow("on, user 3 without rights")
        << true << 3 << all << "" << QStringList() << QStringList(7, QStringLiteral("00000024"))
        << true << 0;
    // Only the address changed, so only the address is refused; the date format and relay still go
    // through since they were not changed.
    QTest::newRow("on, user 3, address only")
        << true << 3 << QStringList{"SystemAddress"} << "" << QStringList{"DateFormat", "Relay"}
        << QStringList{"00000024"} << true << 0;
}

void tst_DeviceOk::rights() {
    QFETCH(bool, security);
    QFETCH(int, user);
    QFETCH(QStringList, changed);
    QFETCH(QString, login);
    QFETCH(QStringList, written);
    QFETCH(QStringList, messages);
    QFETCH(bool, close);
    QFETCH(int, loginsShown);

    DeviceFixture fixture;
    GrantRights();
    DeviceFixture::SetSecurity(security, static_cast<quint8>(user));
    clsDeviceSpecificsSheet& sheet = DeviceSpecificsSheet();
    sheet.LoadFromModel();
    // Stands in for the login dialog. User 1 and user 3 log in with their passwords, cancel sets
    // both cancel flags, and any other answer, such as closed, returns false without a flag.
    fixture.platform.window.setupLoginAnswer = [&login, &sheet] {
        if (login == "user1") return gobjSetUpLoginInfo->VerifyUserAndUpdateLogin(1, "111111");
        if (login == "user3") return gobjSetUpLoginInfo->VerifyUserAndUpdateLogin(3, "333333");
        if (login == "cancel") {
            gblnLoginCancel = true;
            sheet.blnLoginCancel = true;
        }
        return false;
    };
    DeviceSheetControls controls = Mirror(sheet);
    // Changes are applied after Mirror, so the controls start equal to the load and only the
    // listed sections differ.
    for (const QString& section : changed) Change(section, controls, sheet);

    const DeviceOkOutcome outcome = DeviceOkRules(sheet).Run(controls);
    QCOMPARE(outcome.written, written);
    QCOMPARE(Messages(fixture), messages);
    QCOMPARE(outcome.close, close);
    QCOMPARE(fixture.platform.window.setupLoginShown, loginsShown);
    // Both globals are checked on every row, cancel included: Run leaves the sheet confirmed and
    // clears the cancel flag it may have consumed.
    QVERIFY(gblnDeviceSpecificsConfirmed);
    QVERIFY(!gblnLoginCancel);
    // What was written is in the model.
    QCOMPARE(
        gobjTimeDelays->GetTimeDelays()[0],
        written.contains("TimeDelays") && changed.contains("TimeDelays") ? qint16(20) : qint16(10));
    // A section both written and changed shows the changed value, for example address index 4
    // stored as 5. A section written but unchanged writes back what was loaded, so the fixture's 1
    // remains.
    QCOMPARE(gobjSystemAddress->GetSystemAddress()[0],
             written.contains("SystemAddress") && changed.contains("SystemAddress") ? quint8(5)
                                                                                    : quint8(1));
    QCOMPARE(
        gobjDateFormat->GetDateFormat()[0],
        written.contains("DateFormat") && changed.contains("DateFormat") ? quint8(1) : quint8(0));
}

// Each row first makes a valid delay change and then spoils one entry. The delay in the model
// still reads 10 afterwards, so a failed check stops OK before even the valid section is written.
// Exactly one message is shown, and the outcome names the tab and box to focus.
void tst_DeviceOk::entriesAreCheckedBeforeAnyWrite() {
    const struct {
        const char* name;
        std::function<void(DeviceSheetControls&, clsDeviceSpecificsSheet&)> spoil;
        const char* message;
        int tab;
        const char* box;
    } rows[] = {
        {"emptied delay", [](auto& c, auto&) { c.display.clear(); }, "00000026", kTabTimeDelays,
         "txtDisplay"},
        {"delay out of range", [](auto& c, auto&) { c.ret = "5"; }, "", kTabTimeDelays,
         "txtReturn"},
        {"emptied advance", [](auto& c, auto&) { c.advance.clear(); }, "00000026", kTabPrinter,
         "txtAdvanceDistance"},
        {"relay out of range", [](auto&, auto& s) { s.strAdvanceStop = "10000"; }, "", kTabRelay,
         "txtSetAdvanceStop"},
        {"preset beyond its pattern",
         [](auto&, auto& s) {
             // A working value counts only when the preset is flagged changed, so both are set to
             // force the pattern check on this box.
             s.presets[kProd2].working = "12.345";
             s.presets[kProd2].changed = true;
         },
         "00000080", kTabPresets, "Txtprod2"},
    };
    for (const auto& row : rows) {
        DeviceFixture fixture;
        clsDeviceSpecificsSheet& sheet = DeviceSpecificsSheet();
        sheet.LoadFromModel();
        DeviceSheetControls controls = Mirror(sheet);
        Change("TimeDelays", controls, sheet);
        row.spoil(controls, sheet);
        const DeviceOkOutcome outcome = DeviceOkRules(sheet).Run(controls);
        QVERIFY2(!outcome.close && outcome.written.isEmpty(), row.name);
        QCOMPARE(outcome.tab, row.tab);
        QCOMPARE(outcome.focusBox, QLatin1String(row.box));
        QCOMPARE(fixture.platform.messages.shown.size(), 1);
        if (*row.message) {
            QCOMPARE(fixture.platform.messages.shown[0].text,
                     GetLabelText(QLatin1String(row.message)));
        }
        QCOMPARE(gobjTimeDelays->GetTimeDelays()[0], qint16(10));
        QVERIFY(gblnDeviceSpecificsConfirmed);
    }
}

void tst_DeviceOk::relayCrossCheck() {
    // Slow flow is 5 and advance stop is 0. An advance stop of 10 is above slow flow and is
    // crossed, while 5 equals slow flow and passes, so equal values are allowed.
    for (const float advanceStop : {10.0f, 5.0f}) {
        DeviceFixture fixture;
        DeviceFixture::SetRelay(5.0f, 0.0f);
        clsDeviceSpecificsSheet& sheet = DeviceSpecificsSheet();
        sheet.LoadFromModel();
        DeviceSheetControls controls = Mirror(sheet);
        Change("TimeDelays", controls, sheet);
        sheet.strAdvanceStop = PlainNumberText(advanceStop);
        const DeviceOkOutcome outcome = DeviceOkRules(sheet).Run(controls);
        const bool crossed = advanceStop > 5.0f;
        QCOMPARE(outcome.close, !crossed);
        QCOMPARE(outcome.tab, crossed ? int(kTabRelay) : -1);
        QCOMPARE(Messages(fixture), crossed ? QStringList{"00000033"} : QStringList());
        // The time delays are written even in the crossed case, so the relay cross-check does not
        // hold back sections written before it; only Relay is skipped and the stored advance stop
        // stays 0.
        QCOMPARE(outcome.written.contains("TimeDelays"), true);
        QCOMPARE(outcome.written.contains("Relay"), !crossed);
        QCOMPARE(gobjRelay->GetRelayValues().Item(QStringLiteral("AdvanceStop")).toFloat(),
                 crossed ? 0.0f : 5.0f);
    }
}

void tst_DeviceOk::presetWriteBack_data() {
    QTest::addColumn<QString>("pc");
    // Runs once for each decimal separator the platform may use; the typed "12,5" must be stored
    // as 12.5 under both.
    QTest::newRow("PC .") << ".";
    QTest::newRow("PC ,") << ",";
}

void tst_DeviceOk::presetWriteBack() {
    QFETCH(QString, pc);
    DeviceFixture fixture(pc);
    fixture.SetDisplay(1, 2, 2);
    DeviceFixture::SetVolume(true, {1.25f, 2, 3}, 4, false);
    clsDeviceSpecificsSheet& sheet = DeviceSpecificsSheet();
    sheet.LoadFromModel();
    DeviceEntryRules rules(sheet);
    rules.GotFocus(QStringLiteral("txtVol2"));
    // The two final false flags are passed as the other leave-box arguments take them here; an
    // empty message means the entry was accepted and marked changed.
    QVERIFY(rules.LostFocus(QStringLiteral("txtVol2"), QStringLiteral("12,5"), false, false, false)
                .message.isEmpty());
    // An unchanged box writes its loaded value, even when its working value differs.
    sheet.presets[kVol3].working = QStringLiteral("0");
    const DeviceOkOutcome outcome = DeviceOkRules(sheet).Run(Mirror(sheet));
    QVERIFY(outcome.written.contains("Presets"));
    const KeyedCollection vol = gobjDefaults->GetVolPresetsValues();
    QCOMPARE(vol.Item(QStringLiteral("Preset1")).toFloat(), 1.25f);
    QCOMPARE(vol.Item(QStringLiteral("Preset2")).toFloat(), 12.5f);
    QCOMPARE(vol.Item(QStringLiteral("Preset3")).toFloat(), 3.0f);
}

void tst_DeviceOk::batchClearedByVolumeUntick() {
    DeviceFixture fixture;
    DeviceFixture::SetVolume(true, {1, 2, 3}, 4, true, {5, 6});
    clsDeviceSpecificsSheet& sheet = DeviceSpecificsSheet();
    sheet.LoadFromModel();
    DeviceSheetControls controls = Mirror(sheet);
    // Unticking volume also unticks and disables batch, which is how the volume untick clears the
    // stored batch flag as well.
    controls.volEnabled = controls.batchTicked = controls.batchEnabled = false;
    sheet.presets[kVol1].working = QStringLiteral("7");  // written as it is while unticked
    DeviceOkRules rules(sheet);
    QVERIFY(rules.PresetsChanged(controls));
    QVERIFY(rules.Run(controls).written.contains("Presets"));
    const KeyedCollection vol = gobjDefaults->GetVolPresetsValues();
    QVERIFY(!vol.Item(QStringLiteral("Enable")).toBool());
    QVERIFY(!vol.Item(QStringLiteral("BatchEnable")).toBool());
    QCOMPARE(vol.Item(QStringLiteral("Preset1")).toFloat(), 7.0f);
    // The batch product values loaded as 5 and 6 are written back unchanged while batch is off.
    QCOMPARE(vol.Item(QStringLiteral("Product2")).toFloat(), 6.0f);
}

void tst_DeviceOk::currencyOptionOffWritesEnableFalse() {
    DeviceFixture fixture;
    // Currency presets are stored enabled, but the currency option is off. Mirror carries that
    // into currencyFrame, and OK then stores Enable as false.
    DeviceFixture::SetCurrency(true, {1, 2, 3}, false);
    clsDeviceSpecificsSheet& sheet = DeviceSpecificsSheet();
    sheet.LoadFromModel();
    DeviceSheetControls controls = Mirror(sheet);
    DeviceOkRules rules(sheet);
    sheet.presets[kCur1].working = QStringLiteral("9");
    // Editing only a currency preset is not a change, so a volume change is needed below to get
    // Presets written at all.
    QVERIFY(!rules.PresetsChanged(controls));  // the currency side takes no part
    Change("Presets", controls, sheet);
    QVERIFY(rules.Run(controls).written.contains("Presets"));
    const KeyedCollection cur = gobjDefaults->GetCurrPresetsValues();
    QVERIFY(!cur.Item(QStringLiteral("Enable")).toBool());
    // Once Presets is written, the currency working value 9 goes with it even though it alone did
    // not count as a change.
    QCOMPARE(cur.Item(QStringLiteral("Preset1")).toFloat(), 9.0f);
}

void tst_DeviceOk::advanceTypedWithLeadingZeroIsAChange() {
    DeviceFixture fixture;
    DeviceFixture::SetPrinter(true, 0, 7, false, 0);
    clsDeviceSpecificsSheet& sheet = DeviceSpecificsSheet();
    sheet.LoadFromModel();
    DeviceSheetControls controls = Mirror(sheet);
    DeviceOkRules rules(sheet);
    QVERIFY(!rules.PrinterOptionsChanged(controls));
    // The comparison is on text, not on number, so "07" differs from the loaded "7" although both
    // mean 7.
    controls.advance = QStringLiteral("07");
    QVERIFY(rules.PrinterOptionsChanged(controls));
    // A list without a selection is no change.
    controls.advance = QStringLiteral("7");
    controls.printerFont = -1;
    QVERIFY(!rules.PrinterOptionsChanged(controls));
}

void tst_DeviceOk::staleCancelKeepsTheSheetOpenOnce() {
    DeviceFixture fixture;
    clsDeviceSpecificsSheet& sheet = DeviceSpecificsSheet();
    sheet.LoadFromModel();
    // A cancel flag left over from an earlier login keeps this OK from closing. Run clears it, so
    // the next OK closes normally.
    gblnLoginCancel = true;
    QVERIFY(!DeviceOkRules(sheet).Run(Mirror(sheet)).close);
    QVERIFY(!gblnLoginCancel);
    QVERIFY(DeviceOkRules(sheet).Run(Mirror(sheet)).close);
}

void tst_DeviceOk::untouchedValuesOutsideTheirRanges_data() {
    QTest::addColumn<bool>("security");
    // Expected written lists follow the fixed section order, which is why PrinterOptions sits
    // between SystemAddress and DateFormat.
    QTest::addColumn<QString>("changed");  // "" or a section Change() knows
    QTest::addColumn<QStringList>("written");
    QTest::newRow("security off, nothing changed")
        << false << "" << QStringList{"SystemAddress", "DateFormat", "Relay"};
    QTest::newRow("security on, nothing changed")
        << true << "" << QStringList{"SystemAddress", "DateFormat", "Relay"};
    QTest::newRow("one delay changed")
        << false << "TimeDelays"
        << QStringList{"TimeDelays", "SystemAddress", "DateFormat", "Relay"};
    QTest::newRow("printer changed")
        << false << "PrinterOptions"
        << QStringList{"SystemAddress", "PrinterOptions", "DateFormat", "Relay"};
}

// Stored values outside the boxes' entry ranges, untouched: OK judges none of them, asks no
// login, and what it writes back holds them exactly as loaded.
void tst_DeviceOk::untouchedValuesOutsideTheirRanges() {
    QFETCH(bool, security);
    QFETCH(QString, changed);
    QFETCH(QStringList, written);
    DeviceFixture fixture;
    // With security on, user 1 is logged in; rights() shows user 1 is never refused, so no login
    // can be asked for.
    DeviceFixture::SetSecurity(security, security ? 1 : 0);
    gobjTimeDelays->SetTimeDelays({0, -5, 1000});
    gobjSystemAddress->SetSystemAddress({7, 255, 255});
    DeviceFixture::SetPrinter(true, 0, 200, false, 0);
    DeviceFixture::SetRelay(12345.67f, 10000.5f);
    DeviceFixture::SetVolume(true, {1234567.0f, 12.345f, 0}, 99999.5f, false);
    clsDeviceSpecificsSheet& sheet = DeviceSpecificsSheet();
    sheet.LoadFromModel();
    DeviceSheetControls controls = Mirror(sheet);
    // Mirror would give 254, but the list has no entry for 255, so the control shows no selection
    // just as the load would leave it.
    controls.pcPortAdd = -1;  // 255 has no list entry
    if (!changed.isEmpty()) Change(changed, controls, sheet);

    const DeviceOkOutcome outcome = DeviceOkRules(sheet).Run(controls);
    QVERIFY(outcome.close);
    QCOMPARE(outcome.written, written);
    QVERIFY(fixture.platform.messages.shown.isEmpty());
    QCOMPARE(fixture.platform.window.setupLoginShown, 0);
    const QList<qint16> delays = gobjTimeDelays->GetTimeDelays();
    // Only the first delay takes the typed 20; the stored -5 and 1000 pass through untested even
    // when their section is written.
    QCOMPARE(delays, (QList<qint16>{changed == "TimeDelays" ? qint16(20) : qint16(0), -5, 1000}));
    QCOMPARE(gobjSystemAddress->GetSystemAddress(), (std::array<quint8, 3>{7, 255, 255}));
    QCOMPARE(gobjPrinterOptions->GetPrinterOptions().Item(QStringLiteral("Advance")).toInt(), 200);
    const KeyedCollection relay = gobjRelay->GetRelayValues();
    QCOMPARE(relay.Item(QStringLiteral("SlowFlow")).toFloat(), 12345.67f);
    QCOMPARE(relay.Item(QStringLiteral("AdvanceStop")).toFloat(), 10000.5f);
    QCOMPARE(gobjDefaults->GetVolPresetsValues().Item(QStringLiteral("Preset1")).toFloat(),
             1234567.0f);
}

// A delay or advance box the sheet emptied shows the message of its refusal again on OK, not
// the message of an empty box; a new text in it is tested as typed.
void tst_DeviceOk::refusedBoxShowsItsRefusalAgain() {
    DeviceFixture fixture;
    clsDeviceSpecificsSheet& sheet = DeviceSpecificsSheet();
    sheet.LoadFromModel();
    DeviceEntryRules entry(sheet);
    // The box is entered holding 10; leaving it with 5 is refused, and the sheet empties the box.
    entry.GotFocus(QStringLiteral("txtDisplay"), QStringLiteral("10"));
    const LostFocusVerdict refused =
        entry.LostFocus(QStringLiteral("txtDisplay"), QStringLiteral("5"), true, false, false);
    // value_or shows that the verdict carries a replacement text and that it is empty, rather than
    // carrying no text at all.
    QCOMPARE(refused.text.value_or(QStringLiteral("?")), QString());
    const QString range = DeviceRangeMessage(QStringLiteral("10"), QStringLiteral("999"));
    QCOMPARE(refused.message, range);

    DeviceSheetControls controls = Mirror(sheet);
    controls.display.clear();
    // The box is empty only because of the refusal, so OK repeats the range message rather than
    // the empty-box message 00000026.
    DeviceOkOutcome outcome = DeviceOkRules(sheet).Run(controls);
    QVERIFY(!outcome.close && outcome.written.isEmpty());
    QCOMPARE(outcome.focusBox, QStringLiteral("txtDisplay"));
    QCOMPARE(outcome.tab, int(kTabTimeDelays));
    QCOMPARE(fixture.platform.messages.shown.size(), 1);
    QCOMPARE(fixture.platform.messages.shown[0].text, range);
    // Leaving the still empty box repeats the same refusal.
    const LostFocusVerdict again =
        entry.LostFocus(QStringLiteral("txtDisplay"), QString(), true, false, false);
    QCOMPARE(again.message, range);
    QVERIFY(again.refocus);

    // New text in the box is judged as typed: 20 lies in the 10 to 999 range, so OK closes and
    // writes it as the second delay.
    controls.display = QStringLiteral("20");
    outcome = DeviceOkRules(sheet).Run(controls);
    QVERIFY(outcome.close);
    QCOMPARE(gobjTimeDelays->GetTimeDelays()[1], qint16(20));
}

QTEST_MAIN(tst_DeviceOk)
#include "tst_deviceok.moc"
