// The device specifics sheet as a user meets it, on unit files opened as File > New opens them:
// every number box entered and left untouched keeps its text and shows nothing, an untouched OK
// closes with no message and no login and File > Save writes the same bytes, and a refused
// entry never reaches the model while OK and Enter show its message again.

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <optional>
#include <tuple>

#include "FocusBehindMessages.h"
#include "LeaveRefusedEntry.h"
#include "OpenedUnitFile.h"
#include "RealMessageBoxes.h"
#include "RowMessages.h"
#include "editors/device/DeviceEntryRules.h"
#include "editors/device/DeviceWindow.h"
#include "model/clsDefaults.h"
#include "model/clsDisplaySyntax.h"
#include "model/clsPrinterOptions.h"
#include "model/clsRelay.h"
#include "model/clsSystemOptions.h"
#include "model/clsTimeDelays.h"

namespace {

// The 21 number boxes with the tab each is on.
QList<std::pair<QString, int>> NumberBoxes() {
    QList<std::pair<QString, int>> boxes{{QStringLiteral("txtAdvanceDistance"), kTabPrinter}};
    for (int box = 0; box < kPresetBoxCount; ++box) boxes.append({PresetBoxName(box), kTabPresets});
    boxes.append({QStringLiteral("txtSetSlowFlow"), kTabRelay});
    boxes.append({QStringLiteral("txtSetAdvanceStop"), kTabRelay});
    for (const char* box : {"txtTurnOff", "txtDisplay", "txtReturn"})
        boxes.append({QLatin1String(box), kTabTimeDelays});
    return boxes;
}

void SetSyntax(int decimalSymbol, int thousandsSymbol, int presetDecimals) {
    KeyedCollection syntax = gobjDisplaySyntax->GetDisplaySyntax();
    syntax.Add(QStringLiteral("DecimalSymbol"), decimalSymbol);
    syntax.Add(QStringLiteral("ThousandsSymbol"), thousandsSymbol);
    syntax.Add(QStringLiteral("PresetVol"), presetDecimals);
    syntax.Add(QStringLiteral("PresetCur"), presetDecimals);
    gobjDisplaySyntax->SetDisplaySyntax(syntax);
}

void SetPrinter(int advance) {
    KeyedCollection printer = gobjPrinterOptions->GetPrinterOptions();
    printer.Add(QStringLiteral("Enable"), true);
    printer.Add(QStringLiteral("Advance"), advance);
    gobjPrinterOptions->SetPrinterOptions(printer);
}

void SetRelay(float slowFlow, float advanceStop) {
    KeyedCollection relay;
    relay.Add(QStringLiteral("SlowFlow"), QVariant::fromValue(slowFlow));
    relay.Add(QStringLiteral("AdvanceStop"), QVariant::fromValue(advanceStop));
    gobjRelay->SetRelayValues(relay);
}

// Every preset box enabled, with the given values (volume presets, tank load, products, then
// the currency presets).
void SetPresets(const QList<float>& values) {
    KeyedCollection volume = gobjDefaults->GetVolPresetsValues();
    volume.Add(QStringLiteral("Enable"), true);
    volume.Add(QStringLiteral("BatchEnable"), true);
    for (int box = kVol1; box <= kProd8; ++box)
        volume.Add(PresetBoxKey(box), QVariant::fromValue(values.value(box)));
    gobjDefaults->SetVolPresetsValues(volume);
    KeyedCollection currency = gobjDefaults->GetCurrPresetsValues();
    currency.Add(QStringLiteral("Enable"), true);
    for (int box = kCur1; box <= kCur3; ++box)
        currency.Add(PresetBoxKey(box), QVariant::fromValue(values.value(box)));
    gobjDefaults->SetCurrPresetsValues(currency);
    const std::array<bool, 2> options = gobjSystemOptions->GetSystemOptions();
    gobjSystemOptions->SetSystemOptions(options[0], true);
}

// The file of a row, open. Beyond the ranges: every value outside its box's entry range or with
// more decimals than its pattern.
std::unique_ptr<OpenedUnitFile> Open(SheetFile fixture, const QString& pc) {
    auto file = std::make_unique<OpenedUnitFile>(pc, fixture == SheetFile::Rich);
    if (fixture == SheetFile::BeyondRanges || fixture == SheetFile::BeyondRangesComma) {
        SetSyntax(fixture == SheetFile::BeyondRangesComma ? 1 : 0,
                  fixture == SheetFile::BeyondRangesComma ? 0 : 1, 2);
        gobjTimeDelays->SetTimeDelays({0, 5, 1000});
        SetPrinter(200);
        SetPresets({1234567.0f, 12.345f, 0.125f, 99999.5f, 10000.0f, 1.005f, 0.0f, 0.0f, 0.0f, 0.0f,
                    0.0f, 8888.889f, 0.125f, 99999.0f, 12.5f});
        SetRelay(12345.67f, 10000.5f);
    }
    file->Refresh();
    return file;
}

QLineEdit* Box(frmDeviceSpecifics& sheet, const QString& name) {
    return qobject_cast<QLineEdit*>(sheet.Control(name));
}

void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

float StoredValue(const QString& box) {
    const int preset = PresetBoxIndex(box);
    if (preset >= 0) {
        const KeyedCollection values = IsCurrencyBox(preset) ? gobjDefaults->GetCurrPresetsValues()
                                                             : gobjDefaults->GetVolPresetsValues();
        return values.Item(PresetBoxKey(preset)).toFloat();
    }
    if (box == QLatin1String("txtSetSlowFlow"))
        return gobjRelay->GetRelayValues().Item(QStringLiteral("SlowFlow")).toFloat();
    if (box == QLatin1String("txtSetAdvanceStop"))
        return gobjRelay->GetRelayValues().Item(QStringLiteral("AdvanceStop")).toFloat();
    if (box == QLatin1String("txtAdvanceDistance"))
        return gobjPrinterOptions->GetPrinterOptions().Item(QStringLiteral("Advance")).toFloat();
    const QStringList delays{"txtTurnOff", "txtDisplay", "txtReturn"};
    return gobjTimeDelays->GetTimeDelays().value(static_cast<int>(delays.indexOf(box)));
}

}  // namespace

class tst_DeviceUserPaths : public QObject {
    Q_OBJECT
  private slots:
    void untouchedBoxesAndOk_data();
    void untouchedBoxesAndOk();
    void refusedEntryNeverStored_data();
    void refusedEntryNeverStored();
    void correctedAfterRefusalWithQuickClick();
    void typingLimitIsForTypingOnly();
    void realMessageBoxes_data();
    void realMessageBoxes();
    void leaveRefusedEntry();
    void editAfterCancelPress_data();
    void editAfterCancelPress();
    void editAfterCancelPressRealMessageBoxes_data() { editAfterCancelPress_data(); }
    void editAfterCancelPressRealMessageBoxes();
    void okRefusesEntryLeftUnchecked();

  private:
    void EditAfterCancelPress(bool realMessageBoxes);
};

void tst_DeviceUserPaths::untouchedBoxesAndOk_data() {
    AddSheetFileRows({5, 10, 21, 21}, true);
}

// A stored value nobody touched is kept as it is, even outside its box's entry range: leaving
// its box shows nothing and changes nothing, and OK closes without a message or a login.
void tst_DeviceUserPaths::untouchedBoxesAndOk() {
    QFETCH(SheetFile, sheetFile);
    QFETCH(QString, pc);
    QFETCH(bool, visit);
    QFETCH(int, reachable);
    const std::unique_ptr<OpenedUnitFile> opened = Open(sheetFile, pc);
    OpenedUnitFile& file = *opened;
    QVERIFY(file.opened);
    const QByteArray before = file.Bytes();

    frmDeviceSpecifics sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    QTabBar* strip = sheet.tabDeviceSpecific->tabBar();
    int enabled = 0;
    for (const auto& [name, tab] : NumberBoxes()) {
        QLineEdit* box = Box(sheet, name);
        if (!box->isEnabled()) continue;
        ++enabled;
        if (!visit) continue;
        sheet.tabDeviceSpecific->setCurrentIndex(tab);
        strip->setFocus(Qt::OtherFocusReason);
        Settle();
        const QString shown = box->text();
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(box, Qt::Key_Tab);
        strip->setFocus(Qt::OtherFocusReason);
        Settle();
        QVERIFY2(file.platform.messages.shown.isEmpty(),
                 qPrintable(name + ": " + file.platform.messages.shown.value(0).text));
        QVERIFY2(box->text() == shown, qPrintable(name + ": " + box->text() + " / " + shown));
    }
    QCOMPARE(enabled, reachable);

    QTest::mouseClick(sheet.cmdOK, Qt::LeftButton);
    QVERIFY(!sheet.isVisible());
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    QVERIFY2(file.platform.messages.shown.isEmpty(),
             qPrintable(file.platform.messages.shown.value(0).text));
    QCOMPARE(file.platform.window.setupLoginShown, 0);
    QVERIFY(gblnDeviceSpecificsConfirmed);
    QCOMPARE(file.Bytes(), before);
}

void tst_DeviceUserPaths::refusedEntryNeverStored_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");     // the box after the refusal
    QTest::addColumn<QString>("message");  // a label ID or "range LOW HIGH" ("relay": its bound)

    for (int box = 0; box < kPresetBoxCount; ++box) {
        QTest::newRow(qPrintable(PresetBoxName(box)))
            << PresetBoxName(box) << int(kTabPresets) << "99999"
            << "99999"
            << "00000080";
    }
    // The relay's upper bound is written with the PC's symbol, which the test's fixture injects.
    const QString relayRange = QStringLiteral("range 0 relay");
    QTest::newRow("txtSetSlowFlow") << "txtSetSlowFlow" << int(kTabRelay) << "99999"
                                    << "99999" << relayRange;
    QTest::newRow("txtSetAdvanceStop") << "txtSetAdvanceStop" << int(kTabRelay) << "99999"
                                       << "99999" << relayRange;
    for (const char* box : {"txtTurnOff", "txtDisplay", "txtReturn"}) {
        QTest::newRow(box) << box << int(kTabTimeDelays) << "5"
                           << ""
                           << "range 10 999";
    }
    QTest::newRow("txtAdvanceDistance") << "txtAdvanceDistance" << int(kTabPrinter) << "200"
                                        << ""
                                        << "range 0 127";
}

// Out of range, left with Tab: one message, the focus back, the box as its rule leaves it. While
// it holds that text, Enter and a click on OK show the message again and store nothing; once
// corrected, a click whose press and release come back to back closes the sheet and stores it.
void tst_DeviceUserPaths::refusedEntryNeverStored() {
    QFETCH(QString, box);
    QFETCH(int, tab);
    QFETCH(QString, typed);
    QFETCH(QString, left);
    QFETCH(QString, message);
    OpenedUnitFile file;
    QVERIFY(file.opened);
    SetSyntax(0, 2, 2);
    SetPrinter(0);
    SetPresets({});
    SetRelay(50.0f, 0.0f);
    file.Refresh();
    const QByteArray before = file.Bytes();
    QString high = message.section(u' ', 2, 2);
    if (high == QLatin1String("relay")) high = DeviceEntryRules::RelayUpperBoundText();
    const QString expected = message.startsWith(QLatin1String("range"))
                                 ? DeviceRangeMessage(message.section(u' ', 1, 1), high)
                                 : GetLabelText(message);
    const QList<ShownMessage>& shown = file.platform.messages.shown;

    frmDeviceSpecifics sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    QLineEdit* edit = Box(sheet, box);
    sheet.tabDeviceSpecific->setCurrentIndex(tab);
    QVERIFY(edit->isEnabled());
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), typed);
    QTest::keyClick(edit, Qt::Key_Tab);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(edit),
                              kScreenWait);
    Settle();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, expected);
    QCOMPARE(edit->text(), left);
    QCOMPARE(sheet.tabDeviceSpecific->currentIndex(), tab);

    QTest::keyClick(edit, Qt::Key_Return);
    Settle();
    QVERIFY(sheet.isVisible());
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[1].text, expected);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
    QCOMPARE(file.Bytes(), before);

    sheet.tabDeviceSpecific->setCurrentIndex(kTabGeneral);
    QTest::mouseClick(sheet.cmdOK, Qt::LeftButton);
    Settle();
    QVERIFY(sheet.isVisible());
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[2].text, expected);
    QCOMPARE(sheet.tabDeviceSpecific->currentIndex(), tab);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(edit),
                              kScreenWait);
    QCOMPARE(file.Bytes(), before);

    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("25"));
    QTest::mousePress(sheet.cmdOK, Qt::LeftButton);
    QTest::mouseRelease(sheet.cmdOK, Qt::LeftButton);
    QVERIFY(!sheet.isVisible());
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    QCOMPARE(shown.size(), 3);
    QCOMPARE(StoredValue(box), 25.0f);
}

// The case the fix was made for: 99999 refused in Set Slow Flow, changed to 25, OK clicked at
// once (a touchpad tap): the check of 25 runs before OK decides.
void tst_DeviceUserPaths::correctedAfterRefusalWithQuickClick() {
    OpenedUnitFile file(QStringLiteral(","));
    QVERIFY(file.opened);
    frmDeviceSpecifics sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    sheet.tabDeviceSpecific->setCurrentIndex(kTabRelay);
    sheet.txtSetSlowFlow->setFocus(Qt::MouseFocusReason);
    sheet.txtSetSlowFlow->selectAll();
    QTest::keyClicks(sheet.txtSetSlowFlow, QStringLiteral("99999"));
    QTest::keyClick(sheet.txtSetSlowFlow, Qt::Key_Tab);
    QTRY_COMPARE_WITH_TIMEOUT(file.platform.messages.shown.size(), 1, kScreenWait);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(),
                              static_cast<QWidget*>(sheet.txtSetSlowFlow), kScreenWait);
    sheet.txtSetSlowFlow->selectAll();
    QTest::keyClicks(sheet.txtSetSlowFlow, QStringLiteral("25"));
    QTest::mouseClick(sheet.cmdOK, Qt::LeftButton);
    QVERIFY(!sheet.isVisible());
    QCOMPARE(file.platform.messages.shown.size(), 1);
    QCOMPARE(StoredValue(QStringLiteral("txtSetSlowFlow")), 25.0f);
    QVERIFY(gblnDeviceSpecificsConfirmed);
}

// A text the sheet puts into a box is shown whole; the limit stops typing and pasting only.
void tst_DeviceUserPaths::typingLimitIsForTypingOnly() {
    OpenedUnitFile file;
    QVERIFY(file.opened);
    SetSyntax(0, 1, 1);
    gobjTimeDelays->SetTimeDelays({1000, 10, 10});
    SetPresets({123456.5f});
    file.Refresh();
    frmDeviceSpecifics sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    QCOMPARE(sheet.txtTurnOff->text(), QStringLiteral("1000"));
    QCOMPARE(sheet.presetBoxes[kVol1]->text(), QStringLiteral("123,456.5"));
    DeviceSpecificsSheet().blnCancelPressed = true;  // the typing alone is under test here
    for (const auto& [name, tab] : NumberBoxes()) {
        QLineEdit* box = Box(sheet, name);
        if (!box->isEnabled() || name == QLatin1String("txtTurnOff")) continue;
        sheet.tabDeviceSpecific->setCurrentIndex(tab);
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, QString(12, u'1'));
        const int limit = tab == kTabPresets || tab == kTabRelay ? 8 : 3;
        QVERIFY2(box->text() == QString(limit, u'1'), qPrintable(name));
        box->clear();
        box->insert(QString(12, u'2'));  // a paste beyond the limit is refused whole
        QVERIFY2(box->text().isEmpty(), qPrintable(name + ": " + box->text()));
    }
    // The box's own longer text may be shortened, never lengthened.
    sheet.tabDeviceSpecific->setCurrentIndex(kTabTimeDelays);
    sheet.txtTurnOff->setFocus(Qt::MouseFocusReason);
    sheet.txtTurnOff->end(false);
    QTest::keyClick(sheet.txtTurnOff, Qt::Key_1);
    QCOMPARE(sheet.txtTurnOff->text(), QStringLiteral("1000"));
    QTest::keyClick(sheet.txtTurnOff, Qt::Key_Backspace);
    QCOMPARE(sheet.txtTurnOff->text(), QStringLiteral("100"));
}

void tst_DeviceUserPaths::realMessageBoxes_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("pc");  // also the unit's decimal symbol
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // a label ID or "relay range"
    QTest::addColumn<QString>("corrected");
    QTest::newRow("Preset 1, French, PC ,")
        << "txtVol1" << int(kTabPresets) << "," << 1 << "99999999"
        << "00000080"
        << "150";
    QTest::newRow("Preset 2, English, PC .")
        << "txtVol2" << int(kTabPresets) << "." << 0 << "99999999"
        << "00000080"
        << "260";
    QTest::newRow("slow flow") << "txtSetSlowFlow" << int(kTabRelay) << "," << 0 << "99999"
                               << "relay range"
                               << "25";
}

// With the program's own message boxes, which take the activation from the sheet and give it
// back: a refused entry left with Tab, then Enter, then a click on OK each show one message,
// over the box with the focus back in it, and store nothing; corrected and left with Tab, the
// first Enter stores it.
void tst_DeviceUserPaths::realMessageBoxes() {
    if (RealMessageBoxes::NoRealScreen()) QSKIP("needs a real screen (tools/screen-run)");
    QFETCH(QString, box);
    QFETCH(int, tab);
    QFETCH(QString, pc);
    QFETCH(int, language);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, corrected);
    OpenedUnitFile file(pc);
    QVERIFY(file.opened);
    QVERIFY(LoadLabelStore(static_cast<qint16>(language)));
    SetSyntax(pc == QLatin1String(",") ? 1 : 0, 2, 2);
    SetPresets({});
    SetRelay(50.0f, 0.0f);
    file.Refresh();
    const QByteArray before = file.Bytes();
    const QString expected =
        message == QLatin1String("relay range")
            ? DeviceRangeMessage(QStringLiteral("0"), DeviceEntryRules::RelayUpperBoundText())
            : GetLabelText(message);
    RealMessageBoxes boxes;
    FocusBehindMessages behind;

    frmDeviceSpecifics sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    sheet.tabDeviceSpecific->setCurrentIndex(tab);
    QLineEdit* edit = Box(sheet, box);
    RefusedEntrySteps(boxes, edit, sheet.cmdOK, typed, expected,
                      [&] { return file.Bytes() != before; });
    if (QTest::currentTestFailed()) return;
    QCOMPARE(behind.names, QStringList(3, box));

    TypeInto(edit, corrected);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    RealMessageBoxes::Settle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!sheet.isVisible(), kScreenWait);
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    QCOMPARE(boxes.texts.size(), 3);
    QCOMPARE(StoredValue(box), corrected.toFloat());
}

// A refused time delay left by Tab and by a click on the next delay box, which holds an entry
// its own check refuses: one message each time, over the refused box.
void tst_DeviceUserPaths::leaveRefusedEntry() {
    if (RealMessageBoxes::NoRealScreen()) QSKIP("needs a real screen (tools/screen-run)");
    OpenedUnitFile file;
    QVERIFY(file.opened);
    frmDeviceSpecifics sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    sheet.tabDeviceSpecific->setCurrentIndex(kTabTimeDelays);
    LeaveRefusedEntry({Box(sheet, "txtTurnOff"), "5", DeviceRangeMessage("10", "999"),
                       Box(sheet, "txtDisplay"), "6"});
}

// After a press on Cancel released beside it (Cancel does not fire) the boxes are no longer
// checked on leaving, but OK still checks what each number box shows: a preset, a relay value, a
// time delay and the advance distance are stored, or refused with one message, the focus back
// in the box and nothing stored. OK clicked with the focus in the box, or after Tab left it.
void tst_DeviceUserPaths::editAfterCancelPress_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // empty: accepted; a label ID or "range LOW HIGH"
    QTest::addColumn<bool>("leave");       // Tab before OK
    const std::tuple<const char*, int, const char*, const char*> boxes[] = {
        {"txtVol1", kTabPresets, "99999999", "00000080"},
        {"Txtprod1", kTabPresets, "99999999", "00000080"},
        {"txtCur1", kTabPresets, "99999999", "00000080"},
        {"txtSetSlowFlow", kTabRelay, "99999", "range 0 relay"},
        {"txtSetAdvanceStop", kTabRelay, "99999", "range 0 relay"},
        {"txtTurnOff", kTabTimeDelays, "5", "range 10 999"},
        {"txtAdvanceDistance", kTabPrinter, "200", "range 0 127"},
    };
    for (const auto& [box, tab, refused, message] : boxes) {
        for (const bool leave : {false, true}) {
            const char* way = leave ? "Tab, OK" : "OK";
            QTest::addRow("%s 25, %s", box, way) << box << tab << "25"
                                                 << "" << leave;
            QTest::addRow("%s %s, %s", box, refused, way)
                << box << tab << refused << message << leave;
        }
    }
}

void tst_DeviceUserPaths::editAfterCancelPress() {
    EditAfterCancelPress(false);
}

void tst_DeviceUserPaths::editAfterCancelPressRealMessageBoxes() {
    if (RealMessageBoxes::NoRealScreen()) QSKIP("needs a real screen (tools/screen-run)");
    EditAfterCancelPress(true);
}

void tst_DeviceUserPaths::EditAfterCancelPress(bool realMessageBoxes) {
    QFETCH(QString, box);
    QFETCH(int, tab);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, leave);
    OpenedUnitFile file;
    QVERIFY(file.opened);
    SetSyntax(0, 2, 2);
    SetPrinter(0);
    SetPresets({});
    SetRelay(50.0f, 0.0f);
    file.Refresh();
    const QByteArray before = file.Bytes();
    const float storedBefore = StoredValue(box);
    QString expected = message;
    if (message.startsWith(QLatin1String("range"))) {
        QString high = message.section(u' ', 2, 2);
        if (high == QLatin1String("relay")) high = DeviceEntryRules::RelayUpperBoundText();
        expected = DeviceRangeMessage(message.section(u' ', 1, 1), high);
    } else if (!message.isEmpty()) {
        expected = GetLabelText(message);
    }
    const RowMessages rowMessages(realMessageBoxes, file.platform.messages);
    const auto settle = [&rowMessages] { rowMessages.Settle(); };
    const auto shown = [&rowMessages] { return rowMessages.Texts(); };

    frmDeviceSpecifics sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    sheet.tabDeviceSpecific->setCurrentIndex(tab);
    QLineEdit* edit = Box(sheet, box);
    QVERIFY(edit->isEnabled());
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::mousePress(sheet.cmdCancel, Qt::LeftButton);
    QTest::mouseRelease(sheet.cmdCancel, Qt::LeftButton, {},
                        QPoint(-20, sheet.cmdCancel->height() / 2));
    settle();
    QVERIFY(sheet.isVisible());
    TypeInto(edit, typed);
    if (leave) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        QCOMPARE(shown(), QStringList());  // no check on leaving after the press
    }
    ClickSlowly(sheet.cmdOK);
    if (message.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(!sheet.isVisible(), kScreenWait);
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        QCOMPARE(shown(), QStringList());
        QCOMPARE(StoredValue(box), typed.toFloat());
        return;
    }
    settle();
    QCOMPARE(shown(), QStringList{expected});
    QVERIFY(sheet.isVisible());
    QCOMPARE(sheet.tabDeviceSpecific->currentIndex(), tab);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(edit),
                              kScreenWait);
    QCOMPARE(StoredValue(box), storedBefore);
    QCOMPARE(file.Bytes(), before);
    QCOMPARE(rowMessages.Inactive(), 0);
}

// After a press on Cancel released beside it (no check on leaving), a time delay refused by OK
// while another tab is in front: its tab comes back, the focus is in the box behind the message.
void tst_DeviceUserPaths::okRefusesEntryLeftUnchecked() {
    if (RealMessageBoxes::NoRealScreen()) QSKIP("needs a real screen (tools/screen-run)");
    OpenedUnitFile file;
    QVERIFY(file.opened);
    frmDeviceSpecifics sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    PressReleasedBeside(sheet.cmdCancel);
    sheet.tabDeviceSpecific->setCurrentIndex(kTabTimeDelays);
    QTabBar* strip = sheet.tabDeviceSpecific->tabBar();
    ButtonRefusesEntry({Box(sheet, "txtTurnOff"), "5", DeviceRangeMessage("10", "999"),
                        [strip] {
                            QTest::mouseClick(strip, Qt::LeftButton, {},
                                              strip->tabRect(kTabGeneral).center());
                        },
                        [&sheet] { ClickSlowly(sheet.cmdOK); }});
    QCOMPARE(sheet.tabDeviceSpecific->currentIndex(), int(kTabTimeDelays));
}

QTEST_MAIN(tst_DeviceUserPaths)
#include "tst_deviceuserpaths.moc"
