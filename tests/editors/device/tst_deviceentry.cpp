// The rules of the 21 number boxes: key filters, focus texts and lost-focus tests, under both
// unit symbols and both PC symbols; and a widget test that a failing box keeps the focus.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "DeviceFixtures.h"
#include "ScreenWait.h"
#include "editors/device/DeviceEntryRules.h"
#include "editors/device/DeviceWindow.h"

namespace {

// Built once from the rules' own naming, so the list holds every preset box in index order and
// PresetBoxIndex maps each name back to its place in sheet.presets.
const QStringList kPresetBoxes = [] {
    QStringList names;
    for (int box = 0; box < kPresetBoxCount; ++box) names << PresetBoxName(box);
    return names;
}();
// The two relay boxes take decimals like the presets.
const QStringList kRelayBoxes{"txtSetSlowFlow", "txtSetAdvanceStop"};
// The delay boxes take whole numbers only and keep no working string on the sheet.
const QStringList kDelayBoxes{"txtTurnOff", "txtDisplay", "txtReturn"};

// The data tables are written with "." and converted per run: WithSymbol("12.5", ",") gives
// "12,5"; every "." is replaced.
QString WithSymbol(QString text, const QString& symbol) {
    return text.replace(u'.', symbol);
}

// Looks up a label by its ID, such as "00000080", in the loaded language.
QString Label(const char* id) {
    return GetLabelText(QLatin1String(id));
}

}  // namespace

class tst_DeviceEntry : public QObject {
    Q_OBJECT
  private slots:
    void lostFocus_data();
    void lostFocus();
    void keyFilters();
    void focusTextFitsThePattern_data();
    void focusTextFitsThePattern();
    void skipMarkAndCancel();
    void focusRouting();
    void failingBoxKeepsTheFocus();
    void typedKeys();
    void untouchedAndRetypedValuesPass_data();
    void untouchedAndRetypedValuesPass();
};

// tab is the expected verdict.tab, -1 when the focus may leave; refocus is expected exactly when
// tab is 0 or more. changed is checked for preset boxes only.
void tst_DeviceEntry::lostFocus_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");    // "." stands for the unit's symbol
    QTest::addColumn<QString>("message");  // a label ID, "range lo hi" (hi in "." form), or ""
    QTest::addColumn<QString>("shown");    // "=" keeps the typed text
    QTest::addColumn<QString>("working");  // "-" when the box keeps none
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("changed");

    // A valid preset is stored and marked changed; an empty one shows the 00000026 label, falls
    // back to "0" and sends the focus to tab 2.
    for (const QString& box : kPresetBoxes) {
        QTest::addRow("%s valid", qPrintable(box)) << box << "12.5"
                                                   << ""
                                                   << "12.5"
                                                   << "12.5" << -1 << true;
        QTest::addRow("%s empty", qPrintable(box)) << box << ""
                                                   << "00000026"
                                                   << "0"
                                                   << "0" << 2 << false;
    }
    // Relay boxes treat a lone symbol like an empty box: the 00000026 label, "0" shown and stored,
    // and tab 3.
    for (const QString& box : kRelayBoxes) {
        QTest::addRow("%s valid", qPrintable(box)) << box << "12.5"
                                                   << ""
                                                   << "12.5"
                                                   << "12.5" << -1 << false;
        QTest::addRow("%s empty", qPrintable(box)) << box << ""
                                                   << "00000026"
                                                   << "0"
                                                   << "0" << 3 << false;
        QTest::addRow("%s lone symbol", qPrintable(box)) << box << "."
                                                         << "00000026"
                                                         << "0"
                                                         << "0" << 3 << false;
    }
    // Delay boxes keep no working value, so only message, shown text and tab are checked; an empty
    // box stays empty.
    for (const QString& box : kDelayBoxes) {
        QTest::addRow("%s valid", qPrintable(box)) << box << "30"
                                                   << ""
                                                   << "30"
                                                   << "-" << -1 << false;
        QTest::addRow("%s empty", qPrintable(box)) << box << ""
                                                   << "00000026"
                                                   << ""
                                                   << "-" << 5 << false;
    }
    // "=" means the verdict leaves the typed text as it is: "7" stays "7".
    QTest::newRow("advance valid") << "txtAdvanceDistance"
                                   << "7"
                                   << ""
                                   << "="
                                   << "-" << -1 << false;
    QTest::newRow("advance empty") << "txtAdvanceDistance"
                                   << ""
                                   << "00000026"
                                   << ""
                                   << "-" << 1 << false;

    // Three decimals against the two set by SetDisplay are refused with 00000080, yet the working
    // value still takes the typed text.
    QTest::newRow("too many decimals") << "txtVol2"
                                       << "12.345"
                                       << "00000080"
                                       << "12.345"
                                       << "12.345" << 2 << false;
    QTest::newRow("two decimals") << "txtVol2"
                                  << "12.34"
                                  << ""
                                  << "12.34"
                                  << "12.34" << -1 << true;
    // Leading zeros are dropped from the shown and stored text: "0012.5" becomes "12.5".
    QTest::newRow("leading zeros") << "txtTankLoad"
                                   << "0012.5"
                                   << ""
                                   << "12.5"
                                   << "12.5" << -1 << true;
    // The box name is written as the sheet uses it.
    QTest::newRow("beyond the pattern") << "Txtprod4"
                                        << "10000"
                                        << "00000080"
                                        << "10000"
                                        << "10000" << 2 << false;
    // On a preset box a lone symbol is refused with 00000080, unlike the relay boxes, which give
    // 00000026.
    QTest::newRow("lone symbol") << "txtVol1"
                                 << "."
                                 << "00000080"
                                 << "0"
                                 << "0" << 2 << false;
    QTest::newRow("currency decimals") << "txtCur3"
                                       << "1.005"
                                       << "00000080"
                                       << "1.005"
                                       << "1.005" << 2 << false;
    // Relay values are cut to two decimals, not rounded: "12.349" becomes "12.34" with no message.
    QTest::newRow("relay cut") << "txtSetSlowFlow"
                               << "12.349"
                               << ""
                               << "12.34"
                               << "12.34" << -1 << false;
    QTest::newRow("relay leading zeros") << "txtSetAdvanceStop"
                                         << "007.5"
                                         << ""
                                         << "7.5"
                                         << "7.5" << -1 << false;
    // The range message's high end is written in the PC's symbol, so under a "," PC the expected
    // text is built from "9999,99".
    QTest::newRow("relay range") << "txtSetSlowFlow"
                                 << "10000"
                                 << "range 0 9999.99"
                                 << "="
                                 << "10000" << 3 << false;
    QTest::newRow("relay top") << "txtSetSlowFlow"
                               << "9999.99"
                               << ""
                               << "9999.99"
                               << "9999.99" << -1 << false;
    // A delay below the range is refused and the box is emptied, with the focus sent to tab 5.
    QTest::newRow("delay low") << "txtDisplay"
                               << "5"
                               << "range 10 999"
                               << ""
                               << "-" << 5 << false;
    QTest::newRow("delay leading zero") << "txtDisplay"
                                        << "010"
                                        << ""
                                        << "10"
                                        << "-" << -1 << false;
    QTest::newRow("delay top") << "txtReturn"
                               << "999"
                               << ""
                               << "999"
                               << "-" << -1 << false;
    // The advance distance tops out at 127; 128 is refused and the box is emptied.
    QTest::newRow("advance range") << "txtAdvanceDistance"
                                   << "128"
                                   << "range 0 127"
                                   << ""
                                   << "-" << 1 << false;
    QTest::newRow("advance zeros") << "txtAdvanceDistance"
                                   << "007"
                                   << ""
                                   << "="
                                   << "-" << -1 << false;
}

// Each row runs four times, once for each PC symbol against each unit symbol, each with a fresh
// fixture.
void tst_DeviceEntry::lostFocus() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QFETCH(QString, working);
    QFETCH(int, tab);
    QFETCH(bool, changed);

    for (const QString& pc : {QStringLiteral("."), QStringLiteral(",")}) {
        for (int unit : {0, 1}) {
            const QString context = QStringLiteral("PC %1, unit %2").arg(pc, unit ? "," : ".");
            DeviceFixture fixture(pc);
            fixture.SetDisplay(unit, 2, 2);
            // The unit's symbol, set by SetDisplay, is what the user types into the box.
            const QString u = gstrDecimalSymbol;
            clsDeviceSpecificsSheet& sheet = DeviceSpecificsSheet();
            sheet.LoadFromModel();
            DeviceEntryRules rules(sheet);
            // GotFocus comes first, as in a real focus change, before the lost-focus test.
            rules.GotFocus(box);
            const QString text = WithSymbol(typed, u);
            // The three flags are tab, shift and the currency flag, as named in focusRouting's
            // lambda; all are off here.
            const LostFocusVerdict verdict = rules.LostFocus(box, text, false, false, false);

            QString expectedMessage;
            // Only the high end of a range may hold a symbol, so only it is converted.
            if (message.startsWith(QStringLiteral("range"))) {
                const QStringList parts = message.split(u' ');
                expectedMessage = DeviceRangeMessage(parts[1], WithSymbol(parts[2], pc));
            } else if (!message.isEmpty()) {
                expectedMessage = GetLabelText(message);
            }
            QVERIFY2(verdict.tested, qPrintable(context));
            QVERIFY2(verdict.message == expectedMessage,
                     qPrintable(context + ": " + verdict.message));
            // An empty verdict.text means the box keeps what was typed, so value_or makes that
            // case compare as the typed text.
            QVERIFY2(verdict.text.value_or(text) == (shown == "=" ? text : WithSymbol(shown, u)),
                     qPrintable(context + ": " + verdict.text.value_or(text)));
            QVERIFY2(verdict.tab == tab, qPrintable(context));
            QVERIFY2(verdict.refocus == (tab >= 0), qPrintable(context));
            // PresetBoxIndex gives -1 for boxes outside the presets; the delay and advance boxes
            // have no stored string to check.
            const int preset = PresetBoxIndex(box);
            if (preset >= 0) {
                QVERIFY2(sheet.presets[preset].working == working, qPrintable(context));
                QVERIFY2(sheet.presets[preset].changed == changed, qPrintable(context));
            } else if (box == "txtSetSlowFlow") {
                QVERIFY2(sheet.strSlowFlow == working,
                         qPrintable(context + ": " + sheet.strSlowFlow));
            } else if (box == "txtSetAdvanceStop") {
                QVERIFY2(sheet.strAdvanceStop == working, qPrintable(context));
            }
        }
    }
}

// Decimal boxes accept digits and the unit's own symbol once, and refuse the other symbol, minus,
// space and letters; backspace, QChar(8), always passes.
void tst_DeviceEntry::keyFilters() {
    for (int unit : {0, 1}) {
        DeviceFixture fixture;
        fixture.SetDisplay(unit, 2, 2);
        const QChar own = unit ? u',' : u'.';
        const QChar other = unit ? u'.' : u',';
        DeviceEntryRules rules(DeviceSpecificsSheet());
        for (const QString& box : kPresetBoxes + kRelayBoxes) {
            QVERIFY(rules.AcceptKey(box, u'7', QStringLiteral("12")));
            QVERIFY(rules.AcceptKey(box, own, QStringLiteral("12")));
            // A second symbol is refused: "1.2" plus "." under unit ".".
            QVERIFY(!rules.AcceptKey(box, own, QString(QStringLiteral("1")) + own + u'2'));
            QVERIFY(!rules.AcceptKey(box, other, QStringLiteral("12")));
            QVERIFY(!rules.AcceptKey(box, u'-', QString()));
            QVERIFY(!rules.AcceptKey(box, u' ', QString()));
            QVERIFY(!rules.AcceptKey(box, u'a', QString()));
            QVERIFY(rules.AcceptKey(box, QChar(8), QStringLiteral("12")));
        }
        for (const QString& box : kDelayBoxes + QStringList{"txtAdvanceDistance"}) {
            QVERIFY(rules.AcceptKey(box, u'0', QString()));
            // Whole-number boxes refuse even the unit's own symbol.
            QVERIFY(!rules.AcceptKey(box, own, QStringLiteral("1")));
            QVERIFY(!rules.AcceptKey(box, u'-', QString()));
            QVERIFY(rules.AcceptKey(box, QChar(8), QStringLiteral("1")));
        }
    }
}

void tst_DeviceEntry::focusTextFitsThePattern_data() {
    QTest::addColumn<int>("unit");
    QTest::newRow("unit .") << 0;
    QTest::newRow("unit ,") << 1;
}

void tst_DeviceEntry::focusTextFitsThePattern() {
    QFETCH(int, unit);
    DeviceFixture fixture;
    fixture.SetDisplay(unit, 2, 2);
    // Stores 12.345 in Preset1 while the pattern shows two decimals.
    DeviceFixture::SetVolume(true, {12.345f, 0, 0}, 0, false);
    clsDeviceSpecificsSheet& sheet = DeviceSpecificsSheet();
    sheet.LoadFromModel();
    DeviceEntryRules rules(sheet);
    const QString u = gstrDecimalSymbol;

    // A stored value with more decimals than the pattern shows fitted and, left unedited, keeps
    // its full value unmarked, whichever the unit's symbol.
    QCOMPARE(rules.GotFocus(QStringLiteral("txtVol1")).value(), WithSymbol("12.35", u));
    LostFocusVerdict verdict =
        rules.LostFocus(QStringLiteral("txtVol1"), WithSymbol("12.35", u), false, false, false);
    QVERIFY(verdict.message.isEmpty());
    QCOMPARE(sheet.presets[kVol1].working, QStringLiteral("12.345"));
    QVERIFY(!sheet.presets[kVol1].changed);

    // After a failed test the boxes show their working values as they are.
    rules.GotFocus(QStringLiteral("txtVol2"));
    // "1.234" has three decimals, so the test fails and clears blnPatternCheckPassed; from then on
    // GotFocus returns raw working values.
    rules.LostFocus(QStringLiteral("txtVol2"), WithSymbol("1.234", u), false, false, false);
    QVERIFY(!sheet.blnPatternCheckPassed);
    QCOMPARE(rules.GotFocus(QStringLiteral("txtVol1")).value(), WithSymbol("12.345", u));
    // The slow flow loaded as 0 shows "0"; a delay box has no focus text, so GotFocus returns an
    // empty optional.
    QCOMPARE(rules.GotFocus(QStringLiteral("txtSetSlowFlow")).value(), QStringLiteral("0"));
    QVERIFY(!rules.GotFocus(QStringLiteral("txtTurnOff")));
}

void tst_DeviceEntry::skipMarkAndCancel() {
    DeviceFixture fixture;
    clsDeviceSpecificsSheet& sheet = DeviceSpecificsSheet();
    sheet.LoadFromModel();
    DeviceEntryRules rules(sheet);
    rules.GotFocus(QStringLiteral("txtVol1"));
    // "1.234" fails and sets the skip mark for the box that loses the focus to it.
    QVERIFY(rules.LostFocus(QStringLiteral("txtVol1"), QStringLiteral("1.234"), false, false, false)
                .tested);
    QVERIFY(sheet.bytSkipNextCheck != 0);
    // The box that loses the focus to the failing box skips its test once.
    QVERIFY(!rules.LostFocus(QStringLiteral("txtVol2"), QString(), false, false, false).tested);
    QCOMPARE(sheet.bytSkipNextCheck, quint8(0));
    // The mark was used up by the previous call, so the same box is tested this time.
    QVERIFY(rules.LostFocus(QStringLiteral("txtVol2"), QString(), false, false, false).tested);

    // The mark is cleared so only the Cancel flag decides the loop below.
    sheet.bytSkipNextCheck = 0;
    sheet.blnCancelPressed = true;
    for (const QString& box :
         kPresetBoxes + kRelayBoxes + kDelayBoxes + QStringList{"txtAdvanceDistance"}) {
        // With Cancel pressed no box is tested, shows a message or takes the focus back, even with
        // shift held.
        const LostFocusVerdict verdict = rules.LostFocus(box, QString(), false, true, false);
        QVERIFY(!verdict.tested && verdict.message.isEmpty() && !verdict.refocus);
        // Of all these boxes, only shift from txtTurnOff routes to the tab strip.
        QCOMPARE(verdict.route == FocusRoute::TabStrip, box == QStringLiteral("txtTurnOff"));
    }
}

void tst_DeviceEntry::focusRouting() {
    DeviceFixture fixture;
    clsDeviceSpecificsSheet& sheet = DeviceSpecificsSheet();
    sheet.LoadFromModel();
    DeviceEntryRules rules(sheet);
    // Each call runs a full focus cycle on the box and returns only the route.
    auto route = [&rules](const char* box, const QString& text, bool tab, bool shift, bool curr) {
        rules.GotFocus(QLatin1String(box));
        return rules.LostFocus(QLatin1String(box), text, tab, shift, curr).route;
    };
    // Tab out of txtCur3 routes to OK.
    QCOMPARE(route("txtCur3", "5", true, false, false), FocusRoute::OK);
    // Tab out of txtVol3 routes to OK with "0" but not with the currency flag set, and not with
    // "5".
    QCOMPARE(route("txtVol3", "0", true, false, false), FocusRoute::OK);
    QCOMPARE(route("txtVol3", "0", true, false, true), FocusRoute::None);
    QCOMPARE(route("txtVol3", "5", true, false, false), FocusRoute::None);
    // Shift out of the slow flow box routes to the tab strip.
    QCOMPARE(route("txtSetSlowFlow", "5", false, true, false), FocusRoute::TabStrip);
    QCOMPARE(route("txtSetAdvanceStop", "5", true, false, false), FocusRoute::OK);
    // Shift out of txtTurnOff routes to the tab strip, as in the Cancel loop; Tab out of txtReturn
    // routes to OK and out of txtDisplay to none.
    QCOMPARE(route("txtTurnOff", "50", false, true, false), FocusRoute::TabStrip);
    QCOMPARE(route("txtReturn", "50", true, false, false), FocusRoute::OK);
    QCOMPARE(route("txtDisplay", "50", true, false, false), FocusRoute::None);
}

void tst_DeviceEntry::failingBoxKeepsTheFocus() {
    DeviceFixture fixture;
    // Presets 1, 2 and 3, tank load 4, no batch.
    DeviceFixture::SetVolume(true, {1, 2, 3}, 4, false);
    frmDeviceSpecifics sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    sheet.tabDeviceSpecific->setCurrentIndex(kTabPresets);
    QLineEdit* vol1 = sheet.presetBoxes[kVol1];
    QLineEdit* vol2 = sheet.presetBoxes[kVol2];
    vol1->setFocus(Qt::TabFocusReason);
    // setText goes in without the key filter, so the box holds three decimals.
    vol1->setText(QStringLiteral("1.234"));
    QTest::keyClick(vol1, Qt::Key_Tab);
    // The Tab moves the focus away and the failed test brings it back; QTRY waits while the events
    // run.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(vol1),
                              kScreenWait);
    // One message only: vol1's refusal, while vol2's own test was skipped.
    QCOMPARE(fixture.platform.messages.shown.size(), 1);
    QCOMPARE(fixture.platform.messages.shown[0].text, Label("00000080"));
    QCOMPARE(vol1->text(), QStringLiteral("1.234"));
    // txtVol2's own test was skipped: it showed no message for its loaded value.
    QCOMPARE(DeviceSpecificsSheet().bytSkipNextCheck, quint8(0));
    QVERIFY(!DeviceSpecificsSheet().presets[kVol2].changed);
    Q_UNUSED(vol2);

    // A mouse press on Cancel switches the tests off before they run.
    vol1->setText(QString());
    // A press, not a click: blnCancelPressed is set on the press, before the focus loss tests run.
    QTest::mousePress(sheet.cmdCancel, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(DeviceSpecificsSheet().blnCancelPressed, kScreenWait);
    // Lets the queued focus events run before the messages are counted.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QCOMPARE(fixture.platform.messages.shown.size(), 1);
    // The release completes the click, and Cancel closes the sheet.
    QTest::mouseRelease(sheet.cmdCancel, Qt::LeftButton);
    QVERIFY(!sheet.isVisible());
}

void tst_DeviceEntry::typedKeys() {
    DeviceFixture fixture;
    // Unit symbol ",", so "." counts as the other symbol.
    fixture.SetDisplay(1, 2, 2);
    frmDeviceSpecifics sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet, kScreenWait));
    sheet.chkVolEnable->setChecked(true);
    QLineEdit* vol1 = sheet.presetBoxes[kVol1];
    vol1->clear();
    // Trace: "-" and " " refused, "1" and "2" in, "." refused, "," in, "3" in, the second ","
    // refused, "4" in, "a" refused: "12,34".
    QTest::keyClicks(vol1, QStringLiteral("-1 2.,3,4a"));
    QCOMPARE(vol1->text(), QStringLiteral("12,34"));
    // The advance box is enabled by hand so it takes keys.
    sheet.txtAdvanceDistance->setEnabled(true);
    sheet.txtAdvanceDistance->clear();
    // Only digits pass the whole-number filter: "1", "2", "7".
    QTest::keyClicks(sheet.txtAdvanceDistance, QStringLiteral("1-,.2x7"));
    QCOMPARE(sheet.txtAdvanceDistance->text(), QStringLiteral("127"));
    QTest::keyClick(sheet.txtAdvanceDistance, Qt::Key_Backspace);
    QCOMPARE(sheet.txtAdvanceDistance->text(), QStringLiteral("12"));
    // A paste goes in whole when the result is a number, else not at all.
    vol1->clear();
    // "1a2" is not a number, so none of it goes in.
    vol1->insert(QStringLiteral("1a2"));
    QCOMPARE(vol1->text(), QString());
    vol1->insert(QStringLiteral("12,5"));
    QCOMPARE(vol1->text(), QStringLiteral("12,5"));
    // ",7" would make "12,5,7", not a number, so the text stays "12,5".
    vol1->insert(QStringLiteral(",7"));
    QCOMPARE(vol1->text(), QStringLiteral("12,5"));
    sheet.txtAdvanceDistance->clear();
    // A whole-number box refuses the decimal "1.5" entirely.
    sheet.txtAdvanceDistance->insert(QStringLiteral("1.5"));
    QCOMPARE(sheet.txtAdvanceDistance->text(), QString());
}

void tst_DeviceEntry::untouchedAndRetypedValuesPass_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("pc");
    QTest::addColumn<int>("unit");
    // One row for each box, each PC symbol and each unit symbol: four rows per box.
    for (const QString& box :
         kPresetBoxes + kRelayBoxes + kDelayBoxes + QStringList{"txtAdvanceDistance"}) {
        for (const char* pc : {".", ","}) {
            for (int unit : {0, 1}) {
                QTest::addRow("%s, PC %s, unit %s", qPrintable(box), pc, unit ? "," : ".")
                    << box << QString::fromLatin1(pc) << unit;
            }
        }
    }
}

// Stored values outside the entry ranges or with more decimals than the pattern: a box left as
// its focus showed it passes untested, and so does the loaded value typed back after a refusal.
void tst_DeviceEntry::untouchedAndRetypedValuesPass() {
    QFETCH(QString, box);
    QFETCH(QString, pc);
    QFETCH(int, unit);
    DeviceFixture fixture(pc);
    fixture.SetDisplay(unit, 2, 2);
    // Delays 0 and 1000 fall outside 10 to 999, advance 200 is above 127, the relays exceed
    // 9999.99, and several presets have more decimals than the pattern.
    gobjTimeDelays->SetTimeDelays({0, 5, 1000});
    DeviceFixture::SetPrinter(true, 0, 200, false, 0);
    DeviceFixture::SetRelay(12345.67f, 10000.5f);
    DeviceFixture::SetVolume(true, {1234567.0f, 12.345f, 0.125f}, 99999.5f, true,
                             {10000.0f, 1.005f, 0, 0, 0, 0, 0, 8888.889f});
    DeviceFixture::SetCurrency(true, {0.125f, 99999.0f, 12.5f}, true);
    clsDeviceSpecificsSheet& sheet = DeviceSpecificsSheet();
    sheet.LoadFromModel();
    DeviceEntryRules rules(sheet);
    // loaded is what the working values are compared with; unitLoaded, in the unit's symbol, is
    // what the box shows.
    const QString loaded = sheet.LoadedText(box);
    const QString unitLoaded = ToUnitText(loaded);
    // Delay and advance boxes keep no working string, so the lambda returns loaded and those
    // comparisons always hold.
    auto working = [&] {
        const int preset = PresetBoxIndex(box);
        if (preset >= 0) return sheet.presets[preset].working;
        if (box == "txtSetSlowFlow") return sheet.strSlowFlow;
        if (box == "txtSetAdvanceStop") return sheet.strAdvanceStop;
        return loaded;
    };

    // Boxes with no focus text show the loaded text as it is.
    const QString shown = rules.GotFocus(box, unitLoaded).value_or(unitLoaded);
    // Leaving the shown text unchanged counts as untouched: no message, no new text and the stored
    // value kept, even when out of range.
    LostFocusVerdict verdict = rules.LostFocus(box, shown, true, false, false);
    QVERIFY(verdict.tested && verdict.untouched);
    QVERIFY2(verdict.message.isEmpty(), qPrintable(verdict.message));
    QVERIFY(!verdict.refocus && !verdict.text);
    QCOMPARE(working(), loaded);

    // Refused, then the loaded value typed back.
    rules.GotFocus(box, shown);
    // "9999999" is refused in every box.
    verdict = rules.LostFocus(box, QStringLiteral("9999999"), true, false, false);
    QVERIFY(!verdict.message.isEmpty() && verdict.refocus);
    QVERIFY(sheet.entries.Refused().contains(box));
    // Focus comes back with whatever text the refusal left in the box.
    rules.GotFocus(box, verdict.text.value_or(QStringLiteral("9999999")));
    // Typing the loaded text back passes and takes the box off the refused list.
    verdict = rules.LostFocus(box, unitLoaded, true, false, false);
    QVERIFY2(verdict.message.isEmpty(), qPrintable(verdict.message));
    QVERIFY(!verdict.refocus);
    QVERIFY(!sheet.entries.Refused().contains(box));
    QCOMPARE(working(), loaded);
    // A preset typed back to its loaded value is not marked changed.
    if (PresetBoxIndex(box) >= 0) QVERIFY(!sheet.presets[PresetBoxIndex(box)].changed);
}

QTEST_MAIN(tst_DeviceEntry)
#include "tst_deviceentry.moc"
