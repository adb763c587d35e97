// The device specifics window: captions in both languages, lists, the value load with its
// enabling rules, the page handlers, the version and date pages, help, Cancel and the focus
// ring.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "DeviceFixtures.h"
#include "ScreenWait.h"
#include "core/MenuCommands.h"
#include "editors/device/DeviceEntryRules.h"
#include "editors/device/DeviceWindow.h"

namespace {

// Help viewer that keeps only the topic of each ShowTopic call, in call order, so helpPerTab can
// compare the topics F1 asked for. The other two arguments are dropped.
struct RecordingHelpViewer : IHelpViewer {
    void ShowTopic(const QString&, const QString& topic, const QByteArray&) override {
        topics << topic;
    }
    QStringList topics;
};

// Reads the visible text of the control the sheet has under this name. It tries, in turn, a label,
// a button (tick boxes and radio buttons count, as QAbstractButton), a group box title, a line
// edit and a combo's current entry. An unknown name gives null from Control, which qobject_cast
// passes through, so the result is a marker naming the control and a QCOMPARE fails with a
// readable message instead of crashing.
QString Text(frmDeviceSpecifics& sheet, const QString& name) {
    QWidget* w = sheet.Control(name);
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(w)) return group->title();
    if (auto* box = qobject_cast<QLineEdit*>(w)) return box->text();
    if (auto* list = qobject_cast<QComboBox*>(w)) return list->currentText();
    return QStringLiteral("<no control %1>").arg(name);
}

// True only when the palette's Base colour is exactly this one grey. The tests pair it with
// isEnabled to check that a control is both disabled and shown grey, or neither.
bool IsGrey(QWidget* w) {
    return w->palette().color(QPalette::Base) == QColor(0xE0, 0xE0, 0xE0);
}

// Collects every entry of a combo in list order, whatever is selected, so a whole list can be
// compared at once.
QStringList Entries(QComboBox* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
    return entries;
}

}  // namespace

// Checks the device specifics sheet through its public controls and the global objects it reads
// and writes. Most slots first build a DeviceFixture, then set values on it or on the globals,
// then construct the sheet, because the checks right after construction show the load has already
// happened. Several slots open a second sheet after changing settings, to compare load rules with
// the handlers that run when a control changes.
class tst_DeviceWindow : public QObject {
    Q_OBJECT
  private slots:
    void captions_data();
    void captions();
    void listsAndLimits();
    void richFixtureLoadsEveryValue();
    void printerLoad_data();
    void printerLoad();
    void presetsLoad();
    void currencyOptionOff();
    void outOfListValuesSelectNothing();
    void decimalSymbolComma();
    void tankLoadPattern_data();
    void tankLoadPattern();
    void printerHandlers();
    void volumeHandlers();
    void datePreviewOnTab6();
    void versionPage();
    void helpPerTab();
    void cancelClosesWithoutWriting();
    void focusRing();
    void untouchedBoxShowsItsValueAsItIsNow_data();
    void untouchedBoxShowsItsValueAsItIsNow();
    void okWritesAndCloses();
    void enterPressesTheFocusedButtonElseOk();
    void menuCommand();
};

// Runs captions once per language value; the number goes straight to DeviceFixture as its second
// argument.
void tst_DeviceWindow::captions_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 0;
    QTest::newRow("French") << 1;
}

void tst_DeviceWindow::captions() {
    QFETCH(int, language);
    DeviceFixture fixture(QStringLiteral("."), static_cast<qint16>(language));
    frmDeviceSpecifics sheet;
    // Expected texts come from the same label lookup the sheet uses, so these checks pin which
    // label id each control shows, not its wording.
    auto label = [](const char* id) { return GetLabelText(QLatin1String(id)); };

    // The sheet opens on its first tab.
    QCOMPARE(sheet.tabDeviceSpecific->currentIndex(), 0);
    QCOMPARE(sheet.windowTitle(), label("14070100"));
    const char* const tabs[] = {"14070101", "07070201", "04070301", "05070401",
                                "04070501", "13070601", "11070701"};
    // The first seven tab captions come from labels. The eighth is fixed English text in both
    // languages.
    for (int tab = 0; tab < 7; ++tab)
        QCOMPARE(sheet.tabDeviceSpecific->tabText(tab), label(tabs[tab]));
    QCOMPARE(sheet.tabDeviceSpecific->tabText(7), QStringLiteral("Version Number"));
    // Each of the three preset captions, on both the volume and the currency rows, is one shared
    // label with the row number appended, e.g. label text plus "2".
    for (int n = 1; n <= 3; ++n) {
        QCOMPARE(Text(sheet, QStringLiteral("lblVolPreset%1").arg(n)),
                 label("04070304") + QString::number(n));
        QCOMPARE(Text(sheet, QStringLiteral("lblCurrPreset%1").arg(n)),
                 label("04070304") + QString::number(n));
    }
    // Control name and expected label id for each caption. Names are passed to Control exactly as
    // written, bracketed ones included.
    const QList<std::pair<const char*, const char*>> captions = {
        {"chkVolEnable", "04070303"},      {"chkCurrEnable", "04070303"},
        {"lblVolGall4", "04070305"},       {"lblCurrency3", "04070312"},
        {"lblReturnSec", "13070604"},      {"lblAdvanceVolumeUnits", "05070407"},
        {"optPreVolumeMode", "04070504"},  {"optDispCurrencyMode", "04070505"},
        {"fraPrinterOptions", "07070201"}, {"lblTankLoad", "30000030"},
        {"Lblprod8", "07070223"},          {"lblIBBoot(1)", "14070115"},
        {"fraVersion(1)", "14070109"},     {"cmdOK", "00000001"},
        {"cmdCancel", "00000002"},         {"lblCurrentDateandTime", "12070707"}};
    // Text picks the caption kind per widget, so frames are compared by title and tick boxes and
    // buttons by their text.
    for (const auto& [name, id] : captions) QCOMPARE(Text(sheet, QLatin1String(name)), label(id));
    // Only these two frames carry tooltips. The start-mode frame and the printer tick are checked
    // to have none.
    QCOMPARE(sheet.Control(QStringLiteral("fraSystemAddress"))->toolTip(), label("00001048"));
    QCOMPARE(sheet.Control(QStringLiteral("fraVersion(1)"))->toolTip(), label("00001066"));
    QVERIFY(sheet.Control(QStringLiteral("fraStartModes"))->toolTip().isEmpty());
    QVERIFY(sheet.Control(QStringLiteral("chkEnable"))->toolTip().isEmpty());
    // The separator list must hold exactly these three labels in this order, since the stored
    // separator is used as an index into it.
    QCOMPARE(Entries(sheet.cboSeperateCharacter),
             (QStringList{label("12070717"), label("12070715"), label("12070716")}));
    // In English the titles must match real words. Otherwise every label comparison above could
    // pass with both sides wrong in the same way.
    if (language == 0) {
        QCOMPARE(sheet.windowTitle(), QStringLiteral("Device Specifics Sheet"));
        QCOMPARE(Text(sheet, "lblVolPreset2"), QStringLiteral("Preset 2"));
    } else {
        QVERIFY(sheet.windowTitle() != QStringLiteral("Device Specifics Sheet"));
    }
}

// Default fixture: list sizes, default selections and the entry limits of the text boxes.
void tst_DeviceWindow::listsAndLimits() {
    DeviceFixture fixture;
    frmDeviceSpecifics sheet;
    // Thirty-two system addresses ending with "32", with "1" selected by default.
    QCOMPARE(sheet.cboSystemAddress->count(), 32);
    QCOMPARE(sheet.cboSystemAddress->itemText(31), QStringLiteral("32"));
    QCOMPARE(sheet.cboSystemAddress->currentText(), QStringLiteral("1"));
    // The PC port address list holds sixteen entries, and port 1 is the default radio.
    QCOMPARE(sheet.cboPCPortAdd->count(), 16);
    QCOMPARE(sheet.cboPCPortAdd->currentText(), QStringLiteral("1"));
    QVERIFY(sheet.optPort1->isChecked());
    // Each fixed list has this many entries and none is editable, so only listed values can be
    // chosen.
    const QList<std::pair<QComboBox*, int>> counts = {
        {sheet.cboPrinterType, 3}, {sheet.cboFont, 2},     {sheet.cboYearFormat, 2},
        {sheet.cboMonthFormat, 2}, {sheet.cboSequence, 3}, {sheet.cboSeperateCharacter, 3}};
    for (const auto& [list, count] : counts) {
        QCOMPARE(list->count(), count);
        QVERIFY(!list->isEditable());
    }
    // The typing limits hold for typing only (the key filter): the boxes show whole whatever
    // the sheet puts into them.
    for (QLineEdit* box : sheet.presetBoxes) {
        // The limit is looked up by object name. Preset boxes accept 8 typed characters.
        QCOMPARE(DeviceTypingLimit(box->objectName()), 8);
        QVERIFY(box->maxLength() > 100);
    }
    // The two relay boxes share the preset limit of 8.
    for (QLineEdit* box : {sheet.txtSetSlowFlow, sheet.txtSetAdvanceStop}) {
        QCOMPARE(DeviceTypingLimit(box->objectName()), 8);
        QVERIFY(box->maxLength() > 100);
    }
    // Delay and advance-distance boxes accept 3 typed characters.
    for (QLineEdit* box :
         {sheet.txtAdvanceDistance, sheet.txtTurnOff, sheet.txtDisplay, sheet.txtReturn}) {
        QCOMPARE(DeviceTypingLimit(box->objectName()), 3);
        QVERIFY(box->maxLength() > 100);
    }
    // The date preview is read-only: disabled and grey. The version boxes are disabled and
    // centred.
    QVERIFY(!sheet.txtCurrentDateandTime->isEnabled());
    QVERIFY(IsGrey(sheet.txtCurrentDateandTime));
    for (QLineEdit* box : sheet.versionBoxes) {
        QVERIFY(!box->isEnabled());
        QCOMPARE(box->alignment(), Qt::AlignCenter);
    }
}

// Rich fixture: every stored value is expected in its control, with the enabling that follows from
// those values.
void tst_DeviceWindow::richFixtureLoadsEveryValue() {
    DeviceFixture fixture;
    fixture.Rich();
    frmDeviceSpecifics sheet;

    QCOMPARE(sheet.txtTurnOff->text(), QStringLiteral("30"));
    QCOMPARE(sheet.txtDisplay->text(), QStringLiteral("45"));
    QCOMPARE(sheet.txtReturn->text(), QStringLiteral("120"));
    QCOMPARE(sheet.cboSystemAddress->currentText(), QStringLiteral("5"));
    QCOMPARE(sheet.cboPCPortAdd->currentText(), QStringLiteral("3"));
    QVERIFY(sheet.optPort2->isChecked() && !sheet.optPort1->isChecked());
    QVERIFY(sheet.chkEnable->isChecked());
    QCOMPARE(sheet.cboPrinterType->currentIndex(), 0);
    QCOMPARE(sheet.cboFont->currentIndex(), 1);
    // Font is enabled because the loaded printer type is 0; printerLoad shows types 1 and 2
    // disable it.
    QVERIFY(sheet.cboFont->isEnabled() && !IsGrey(sheet.cboFont));
    QCOMPARE(sheet.txtAdvanceDistance->text(), QStringLiteral("12"));
    QVERIFY(sheet.chkTestPage->isChecked() && sheet.chkTestPage->isEnabled());
    QCOMPARE(sheet.cboYearFormat->currentIndex(), 1);
    QCOMPARE(sheet.cboMonthFormat->currentIndex(), 1);
    QCOMPARE(sheet.cboSequence->currentIndex(), 2);
    QCOMPARE(sheet.cboSeperateCharacter->currentIndex(), 2);
    // The preview is built at load from the fixture clock and the loaded date format lists.
    QCOMPARE(sheet.txtCurrentDateandTime->text(), QStringLiteral("14.December.2026 09:05:14"));
    QVERIFY(sheet.optDispCurrencyMode->isChecked() && !sheet.optDispVolumeMode->isChecked());
    QVERIFY(sheet.optPreSetupMode->isChecked() && !sheet.optPreVolumeMode->isChecked());
    QVERIFY(sheet.chkVolEnable->isChecked() && sheet.ChkBatch->isChecked());
    QVERIFY(sheet.ChkBatch->isEnabled());
    const QStringList volume{"12.5", "100", "250.75", "1200"};
    // Indexing volume by the box itself needs kVol1 to be 0. The four boxes kVol1 to kTankLoad
    // match the four strings.
    for (int box = kVol1; box <= kTankLoad; ++box) {
        QCOMPARE(sheet.presetBoxes[box]->text(), volume[box]);
        QVERIFY(sheet.presetBoxes[box]->isEnabled());
    }
    const QStringList products{"10.50", "20", "30.25", "40", "50", "60", "70", "80.50"};
    // Product boxes map from kProd1, so box kProd1 + 7 takes "80.50".
    for (int box = kProd1; box <= kProd8; ++box) {
        QCOMPARE(sheet.presetBoxes[box]->text(), products[box - kProd1]);
        QVERIFY(sheet.presetBoxes[box]->isEnabled() && !IsGrey(sheet.presetBoxes[box]));
    }
    QVERIFY(sheet.chkCurrEnable->isChecked() && sheet.fraCurrency->isEnabled());
    const QStringList currency{"5", "10.25", "20"};
    for (int box = kCur1; box <= kCur3; ++box) {
        QCOMPARE(sheet.presetBoxes[box]->text(), currency[box - kCur1]);
        QVERIFY(sheet.presetBoxes[box]->isEnabled() && !IsGrey(sheet.presetBoxes[box]));
    }
    QCOMPARE(sheet.txtSetSlowFlow->text(), QStringLiteral("1234.5"));
    QCOMPARE(sheet.txtSetAdvanceStop->text(), QStringLiteral("12.25"));
    // With the rich display settings the global decimal symbol stays "."; decimalSymbolComma shows
    // a load that changes it.
    QCOMPARE(gstrDecimalSymbol, QStringLiteral("."));
}

// Enabling rules per row. The printer tick off disables everything. Only type 0 enables the font.
// The interlock disables advance distance and test page but not type or font.
void tst_DeviceWindow::printerLoad_data() {
    QTest::addColumn<bool>("enable");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("interlock");
    QTest::addColumn<bool>("typeEnabled");
    QTest::addColumn<bool>("fontEnabled");
    QTest::addColumn<bool>("advanceEnabled");
    QTest::newRow("disabled") << false << 1 << false << false << false << false;
    QTest::newRow("type 0") << true << 0 << false << true << true << true;
    QTest::newRow("type 1") << true << 1 << false << true << false << true;
    QTest::newRow("type 2") << true << 2 << false << true << false << true;
    QTest::newRow("interlock") << true << 0 << true << true << true << false;
}

void tst_DeviceWindow::printerLoad() {
    QFETCH(bool, enable);
    QFETCH(int, type);
    QFETCH(bool, interlock);
    QFETCH(bool, typeEnabled);
    QFETCH(bool, fontEnabled);
    QFETCH(bool, advanceEnabled);
    DeviceFixture fixture;
    // From the checks below: advance distance 7, test page ticked and font index 1, with the row's
    // enable and type.
    DeviceFixture::SetPrinter(enable, type, 7, true, 1);
    // The interlock flag comes from the row; the second argument is 0 in every row.
    DeviceFixture::SetInterlock(interlock, 0);
    frmDeviceSpecifics sheet;

    QCOMPARE(sheet.chkEnable->isChecked(), enable);
    // The printer tick itself stays enabled in every row, so the user can always switch the
    // printer on.
    QVERIFY(sheet.chkEnable->isEnabled());
    QCOMPARE(sheet.cboPrinterType->currentIndex(), type);
    QCOMPARE(sheet.cboFont->currentIndex(), 1);
    QCOMPARE(sheet.txtAdvanceDistance->text(), QStringLiteral("7"));
    QCOMPARE(sheet.cboPrinterType->isEnabled(), typeEnabled);
    // Grey follows enabled exactly for each of the three controls.
    QCOMPARE(IsGrey(sheet.cboPrinterType), !typeEnabled);
    QCOMPARE(sheet.cboFont->isEnabled(), fontEnabled);
    QCOMPARE(IsGrey(sheet.cboFont), !fontEnabled);
    QCOMPARE(sheet.txtAdvanceDistance->isEnabled(), advanceEnabled);
    QCOMPARE(IsGrey(sheet.txtAdvanceDistance), !advanceEnabled);
    QCOMPARE(sheet.chkTestPage->isEnabled(), advanceEnabled);
    QVERIFY(sheet.chkTestPage->isChecked());  // the stored tick, enabled or not
}

// Volume presets off with batch stored on: at load, batch keeps its tick but is disabled, and the
// volume boxes are disabled and grey. The product boxes stay enabled here. volumeHandlers shows
// that unticking volume on an open sheet disables them too.
void tst_DeviceWindow::presetsLoad() {
    DeviceFixture fixture;
    DeviceFixture::SetVolume(false, {1, 2, 3}, 4, true, {5});
    frmDeviceSpecifics sheet;
    QVERIFY(!sheet.chkVolEnable->isChecked());
    QVERIFY(sheet.ChkBatch->isChecked() && !sheet.ChkBatch->isEnabled());
    for (int box = kVol1; box <= kTankLoad; ++box) {
        QVERIFY(!sheet.presetBoxes[box]->isEnabled() && IsGrey(sheet.presetBoxes[box]));
    }
    for (int box = kProd1; box <= kProd8; ++box) {
        QVERIFY(sheet.presetBoxes[box]->isEnabled() && !IsGrey(sheet.presetBoxes[box]));
    }
}

void tst_DeviceWindow::currencyOptionOff() {
    DeviceFixture fixture;
    // The third argument false disables the whole currency part. The stored tick still shows, but
    // cannot be changed.
    DeviceFixture::SetCurrency(true, {1, 2, 3}, false);
    frmDeviceSpecifics sheet;
    QVERIFY(sheet.chkCurrEnable->isChecked());
    QVERIFY(!sheet.chkCurrEnable->isEnabled());
    QVERIFY(!sheet.fraCurrency->isEnabled());
    for (int box = kCur1; box <= kCur3; ++box) QVERIFY(IsGrey(sheet.presetBoxes[box]));
}

// Every value set here is at or past the size of the list or radio group it feeds. For example,
// printer type 3 against three entries (0 to 2) and font 2 against two. The sheet then selects
// nothing rather than falling back to a default.
void tst_DeviceWindow::outOfListValuesSelectNothing() {
    DeviceFixture fixture;
    gobjSystemAddress->SetSystemAddress({0, 17, 0});
    DeviceFixture::SetPrinter(true, 3, 0, false, 2);
    gobjDefaults->SetDefaultsValues({3, 3});
    gobjDateFormat->SetDateFormat({2, 2, 3, 3});
    frmDeviceSpecifics sheet;
    for (QComboBox* list : {sheet.cboSystemAddress, sheet.cboPCPortAdd, sheet.cboPrinterType,
                            sheet.cboFont, sheet.cboYearFormat, sheet.cboMonthFormat,
                            sheet.cboSequence, sheet.cboSeperateCharacter}) {
        // -1 is QComboBox's index for no selection.
        QCOMPARE(list->currentIndex(), -1);
    }
    for (QRadioButton* b :
         {sheet.optDispVolumeMode, sheet.optDispCurrencyMode, sheet.optDispRateMode,
          sheet.optPreVolumeMode, sheet.optPreCurrencyMode, sheet.optPreSetupMode}) {
        QVERIFY(!b->isChecked());
    }
}

// The display settings, not the global, decide the decimal symbol. "." is set just before
// construction and is found replaced by "," afterwards, so the load itself writes the global.
void tst_DeviceWindow::decimalSymbolComma() {
    DeviceFixture fixture;
    fixture.SetDisplay(1, 2, 2);
    DeviceFixture::SetVolume(true, {12.5f, 0, 0}, 12.5f, false);
    DeviceFixture::SetRelay(10.5f, 2.25f);
    gstrDecimalSymbol = QStringLiteral(".");
    frmDeviceSpecifics sheet;
    QCOMPARE(gstrDecimalSymbol, QStringLiteral(","));
    // The symbol is used in the loaded texts. The preset shows "12,5", while the tank load pads to
    // two decimals as "12,50".
    QCOMPARE(sheet.presetBoxes[kVol1]->text(), QStringLiteral("12,5"));
    QCOMPARE(sheet.presetBoxes[kTankLoad]->text(), QStringLiteral("12,50"));
    QCOMPARE(sheet.txtSetSlowFlow->text(), QStringLiteral("10,5"));
}

// Tank load and product texts: a fractional value gets two decimals (12.5 shows "12.50"), a whole
// value none (12 shows "12"), and zero shows "0".
void tst_DeviceWindow::tankLoadPattern_data() {
    QTest::addColumn<float>("tankLoad");
    QTest::addColumn<QString>("shown");
    QTest::newRow("12.5") << 12.5f << "12.50";
    QTest::newRow("12") << 12.0f << "12";
    QTest::newRow("0") << 0.0f << "0";
}

void tst_DeviceWindow::tankLoadPattern() {
    QFETCH(float, tankLoad);
    QFETCH(QString, shown);
    DeviceFixture fixture;
    // One value feeds preset 1, the tank load and product 1, so all three forms can be compared.
    DeviceFixture::SetVolume(true, {tankLoad, 0, 0}, tankLoad, true, {tankLoad});
    frmDeviceSpecifics sheet;
    QCOMPARE(sheet.presetBoxes[kTankLoad]->text(), shown);
    QCOMPARE(sheet.presetBoxes[kProd1]->text(), shown);
    // The presets show the display form, not the pattern form.
    QCOMPARE(sheet.presetBoxes[kVol1]->text(), DisplayValueText(QVariant(tankLoad)));
}

// Handlers that run when printer controls change on an open sheet, first without and then with the
// interlock.
void tst_DeviceWindow::printerHandlers() {
    DeviceFixture fixture;
    DeviceFixture::SetPrinter(true, 2, 5, true, 0);
    {
        frmDeviceSpecifics sheet;
        sheet.chkEnable->setChecked(false);
        // Unticking the printer also clears the test page tick, not just its enabling.
        QVERIFY(!sheet.chkTestPage->isChecked());
        QVERIFY(!sheet.cboFont->isEnabled() && !sheet.cboPrinterType->isEnabled());
        sheet.chkEnable->setChecked(true);
        // Re-ticking keeps the type chosen before. With type 2 the font stays disabled and grey
        // until type 0 is selected.
        QCOMPARE(sheet.cboPrinterType->currentIndex(), 2);
        QVERIFY(!sheet.cboFont->isEnabled() && IsGrey(sheet.cboFont));
        QVERIFY(sheet.cboPrinterType->isEnabled() && sheet.txtAdvanceDistance->isEnabled());
        sheet.cboPrinterType->setCurrentIndex(0);
        QVERIFY(sheet.cboFont->isEnabled() && !IsGrey(sheet.cboFont));
    }
    // Printer stored off with the interlock on: ticking it enables type and font, but advance
    // distance and test page stay disabled.
    DeviceFixture::SetPrinter(false, 0, 5, true, 0);
    DeviceFixture::SetInterlock(true, 0);
    frmDeviceSpecifics sheet;
    sheet.chkEnable->setChecked(true);
    sheet.chkTestPage->setChecked(true);
    QVERIFY(sheet.cboPrinterType->isEnabled() && sheet.cboFont->isEnabled());
    QVERIFY(!sheet.txtAdvanceDistance->isEnabled() && !sheet.chkTestPage->isEnabled());
    sheet.chkEnable->setChecked(false);
    // Unticking clears the test page tick even while that box is disabled.
    QVERIFY(!sheet.chkTestPage->isChecked());
}

// Volume tick handlers. Unticking clears and disables batch and disables every box from kVol1
// through kProd8.
void tst_DeviceWindow::volumeHandlers() {
    DeviceFixture fixture;
    DeviceFixture::SetVolume(true, {1, 2, 3}, 4, true, {5});
    frmDeviceSpecifics sheet;
    sheet.chkVolEnable->setChecked(false);
    QVERIFY(!sheet.ChkBatch->isChecked() && !sheet.ChkBatch->isEnabled());
    for (int box = kVol1; box <= kProd8; ++box) {
        // PresetBoxName labels the failure with the box that stayed enabled.
        QVERIFY2(!sheet.presetBoxes[box]->isEnabled(), qPrintable(PresetBoxName(box)));
    }
    // Re-ticking enables batch without restoring its tick, so the product boxes stay disabled
    // until batch is ticked again.
    sheet.chkVolEnable->setChecked(true);
    QVERIFY(sheet.ChkBatch->isEnabled() && !sheet.ChkBatch->isChecked());
    for (int box = kVol1; box <= kTankLoad; ++box) QVERIFY(sheet.presetBoxes[box]->isEnabled());
    for (int box = kProd1; box <= kProd8; ++box) QVERIFY(!sheet.presetBoxes[box]->isEnabled());
    sheet.ChkBatch->setChecked(true);
    for (int box = kProd1; box <= kProd8; ++box) QVERIFY(sheet.presetBoxes[box]->isEnabled());
}

// The preview is drawn at load and redrawn on entering the date tab and on each list change. It
// does not follow the clock on its own.
void tst_DeviceWindow::datePreviewOnTab6() {
    DeviceFixture fixture;
    gobjDateFormat->SetDateFormat({1, 0, 2, 2});
    fixture.platform.clock.now = QDateTime(QDate(2026, 11, 17), QTime(18, 12, 5));
    frmDeviceSpecifics sheet;
    // Worked example: format {1, 0, 2, 2} with the clock at 17 Nov 2026 18:12:05 gives "17.11.2026
    // 18:12:05".
    QCOMPARE(sheet.txtCurrentDateandTime->text(), QStringLiteral("17.11.2026 18:12:05"));
    // The clock moves a minute, but only the switch to kTabDateFormat shows 18:13:00.
    fixture.platform.clock.now = QDateTime(QDate(2026, 11, 17), QTime(18, 13, 0));
    sheet.tabDeviceSpecific->setCurrentIndex(kTabDateFormat);
    QCOMPARE(sheet.txtCurrentDateandTime->text(), QStringLiteral("17.11.2026 18:13:00"));
    // Month index 1 replaces the month number with the text of a label.
    sheet.cboMonthFormat->setCurrentIndex(1);
    QCOMPARE(sheet.txtCurrentDateandTime->text(), QStringLiteral("17.") +
                                                      GetLabelText(QStringLiteral("12070728")) +
                                                      QStringLiteral(".2026 18:13:00"));
    // With all four lists at index 0 the same moment reads "11/17/26 18:13:00", the month first
    // with a two-digit year.
    sheet.cboYearFormat->setCurrentIndex(0);
    sheet.cboSequence->setCurrentIndex(0);
    sheet.cboSeperateCharacter->setCurrentIndex(0);
    sheet.cboMonthFormat->setCurrentIndex(0);
    QCOMPARE(sheet.txtCurrentDateandTime->text(), QStringLiteral("11/17/26 18:13:00"));
}

// Version page, first with gblnQDTConnected as the fixture leaves it, then with it set to true.
void tst_DeviceWindow::versionPage() {
    DeviceFixture fixture;
    fixture.Rich();
    {
        frmDeviceSpecifics sheet;
        sheet.tabDeviceSpecific->setCurrentIndex(kTabVersion);
        // Before the flag is set, opening the tab shows a status label and leaves every version
        // box empty.
        QCOMPARE(sheet.lblVersionNumberStatus->text(), GetLabelText(QStringLiteral("00000025")));
        for (QLineEdit* box : sheet.versionBoxes) QVERIFY(box->text().isEmpty());
    }
    gblnQDTConnected = true;
    frmDeviceSpecifics sheet;
    sheet.tabDeviceSpecific->setCurrentIndex(kTabVersion);
    QVERIFY(sheet.lblVersionNumberStatus->text().isEmpty());
    // Once connected the status is empty and the boxes fill from the rich fixture. The fourth
    // stays empty, and all remain read-only.
    QCOMPARE(sheet.versionBoxes[0]->text(), QStringLiteral("F09.01.02"));
    QCOMPARE(sheet.versionBoxes[1]->text(), QStringLiteral("B1"));
    QCOMPARE(sheet.versionBoxes[2]->text(), QStringLiteral("IB.03"));
    QCOMPARE(sheet.versionBoxes[3]->text(), QString());
    for (QLineEdit* box : sheet.versionBoxes) QVERIFY(!box->isEnabled());
}

void tst_DeviceWindow::helpPerTab() {
    DeviceFixture fixture;
    // Help lookup needs the built help file in the platform folder; CopyBuiltHelpFile reports
    // whether the copy worked.
    QVERIFY(CopyBuiltHelpFile(fixture.platform.folder()));
    RecordingHelpViewer viewer;
    SetHelpViewer(&viewer);
    frmDeviceSpecifics sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    for (int tab : {kTabPresets, kTabDefaults, kTabVersion}) {
        sheet.tabDeviceSpecific->setCurrentIndex(tab);
        // F1 goes to the focused widget, or to the sheet when nothing has focus, since a tab
        // change may leave focus unset.
        QTest::keyClick(sheet.focusWidget() ? sheet.focusWidget() : &sheet, Qt::Key_F1);
    }
    // Removed before the QCOMPARE, because a failing compare returns at once and would otherwise
    // leave the global pointing at this local viewer.
    SetHelpViewer(nullptr);
    // The presets and defaults tabs share one topic, so the first two entries are equal.
    QCOMPARE(viewer.topics, (QStringList{"Defaults.htm", "Defaults.htm", "Version_number.htm"}));
    QVERIFY(fixture.platform.messages.shown.isEmpty());
}

// Cancel: edits made on the sheet must not reach the stored values.
void tst_DeviceWindow::cancelClosesWithoutWriting() {
    DeviceFixture fixture;
    fixture.Rich();
    frmDeviceSpecifics sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet, kScreenWait));
    sheet.txtTurnOff->setText(QStringLiteral("99"));
    sheet.chkVolEnable->setChecked(false);
    // The cancel mark is checked between press and release, so it must already be set when the
    // button goes down, before the click completes.
    QTest::mousePress(sheet.cmdCancel, Qt::LeftButton);
    QVERIFY(DeviceSpecificsSheet().blnCancelPressed);
    QTest::mouseRelease(sheet.cmdCancel, Qt::LeftButton);
    QVERIFY(!sheet.isVisible());
    QCOMPARE(sheet.result(), int(QDialog::Rejected));
    // The turn-off delay stays at the rich value 30 although 99 was typed, and volume presets stay
    // enabled.
    QCOMPARE(gobjTimeDelays->GetTimeDelays()[0], qint16(30));
    QVERIFY(gobjDefaults->GetVolPresetsValues().Item(QStringLiteral("Enable")).toBool());
    QVERIFY(!gblnDeviceSpecificsConfirmed);
    // The next showing clears the mark.
    frmDeviceSpecifics again;
    QVERIFY(!DeviceSpecificsSheet().blnCancelPressed);
}

// Tab order around the tab strip. QTRY waits because focus moves may only finish once queued
// events are processed.
void tst_DeviceWindow::focusRing() {
    DeviceFixture fixture;
    frmDeviceSpecifics sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    QTabBar* strip = sheet.tabDeviceSpecific->tabBar();

    sheet.cmdOK->setFocus(Qt::OtherFocusReason);
    // From OK, Tab wraps round to the tab strip.
    QTest::keyClick(sheet.cmdOK, Qt::Key_Tab);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(strip),
                              kScreenWait);

    // On the version page, whose boxes are all disabled, Tab from the strip goes straight to OK.
    sheet.tabDeviceSpecific->setCurrentIndex(kTabVersion);
    strip->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(strip, Qt::Key_Tab);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(sheet.cmdOK),
                              kScreenWait);

    // On the printer page the first stop after the strip is the printer tick.
    sheet.tabDeviceSpecific->setCurrentIndex(kTabPrinter);
    strip->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(strip, Qt::Key_Tab);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(sheet.chkEnable),
                              kScreenWait);
    // An unticked printer: Tab goes on to OK, Shift+Tab back to the strip.
    QTest::keyClick(sheet.chkEnable, Qt::Key_Tab);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(sheet.cmdOK),
                              kScreenWait);
    sheet.chkEnable->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(sheet.chkEnable, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(strip),
                              kScreenWait);
}

// Rows give the box name, its tab and the value text it shows after load.
void tst_DeviceWindow::untouchedBoxShowsItsValueAsItIsNow_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("loaded");
    QTest::newRow("preset") << "txtVol1" << int(kTabPresets) << "12.5";
    QTest::newRow("relay") << "txtSetSlowFlow" << int(kTabRelay) << "12.5";
    QTest::newRow("delay") << "txtDisplay" << int(kTabTimeDelays) << "45";
}

// Entered and left without a change, a box shows what it showed before: after an accepted entry
// and after the loaded value typed back alike.
void tst_DeviceWindow::untouchedBoxShowsItsValueAsItIsNow() {
    QFETCH(QString, box);
    QFETCH(int, tab);
    QFETCH(QString, loaded);
    DeviceFixture fixture;
    // The setup gives each row's box that loaded text. The middle delay feeds txtDisplay, as in
    // richFixtureLoadsEveryValue.
    DeviceFixture::SetVolume(true, {12.5f, 0, 0}, 0, false);
    DeviceFixture::SetRelay(12.5f, 0.0f);
    gobjTimeDelays->SetTimeDelays({10, 45, 10});
    frmDeviceSpecifics sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    sheet.tabDeviceSpecific->setCurrentIndex(tab);
    auto* edit = qobject_cast<QLineEdit*>(sheet.Control(box));
    // Focuses the box, optionally replaces its text by typing, then moves focus to the tab strip
    // so the leave handling runs. qWait(0) and processEvents let queued focus-out work finish
    // before the text is read.
    auto leave = [&](const QString& typed) {
        edit->setFocus(Qt::MouseFocusReason);
        if (!typed.isEmpty()) {
            edit->selectAll();
            QTest::keyClicks(edit, typed);
        }
        sheet.tabDeviceSpecific->tabBar()->setFocus(Qt::MouseFocusReason);
        QTest::qWait(0);
        QCoreApplication::processEvents();
        return edit->text();
    };
    // An accepted entry, then an untouched pass, then the loaded value typed back, then another
    // untouched pass. Each must show the text from just before, and no message may appear.
    QCOMPARE(leave(QStringLiteral("20")), QStringLiteral("20"));
    QCOMPARE(leave(QString()), QStringLiteral("20"));
    QCOMPARE(leave(loaded), loaded);
    QCOMPARE(leave(QString()), loaded);
    QVERIFY(fixture.platform.messages.shown.isEmpty());
}

// OK, first with a valid edit, then with a delay box emptied.
void tst_DeviceWindow::okWritesAndCloses() {
    DeviceFixture fixture;
    fixture.Rich();
    {
        frmDeviceSpecifics sheet;
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet, kScreenWait));
        sheet.txtTurnOff->setText(QStringLiteral("50"));
        sheet.cmdOK->click();
        QVERIFY(!sheet.isVisible());
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        // 50 lands in the first delay slot, the one txtTurnOff loads from.
        QCOMPARE(gobjTimeDelays->GetTimeDelays()[0], qint16(50));
        QVERIFY(gblnDeviceSpecificsConfirmed);
        // ClearPerFileFlags resets the confirmed flag, so the check in the second part proves the
        // second OK set it again.
        ClearPerFileFlags();
        QVERIFY(!gblnDeviceSpecificsConfirmed);
    }
    // An emptied delay keeps the sheet open on its tab with the box focused; nothing is written.
    frmDeviceSpecifics sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    sheet.txtTurnOff->setText(QStringLiteral("60"));
    sheet.txtReturn->clear();
    // With txtReturn empty, OK leaves the sheet open on the time delays tab, focuses that box and
    // shows a message. The flag is still set, but the 60 typed into txtTurnOff is not written: the
    // slot keeps 50.
    sheet.cmdOK->click();
    QVERIFY(sheet.isVisible());
    QVERIFY(gblnDeviceSpecificsConfirmed);
    QCOMPARE(sheet.tabDeviceSpecific->currentIndex(), int(kTabTimeDelays));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(sheet.txtReturn),
                              kScreenWait);
    QCOMPARE(fixture.platform.messages.shown.last().text, GetLabelText(QStringLiteral("00000026")));
    QCOMPARE(gobjTimeDelays->GetTimeDelays()[0], qint16(50));
}

// Enter presses the focused button, and OK from anywhere else.
void tst_DeviceWindow::enterPressesTheFocusedButtonElseOk() {
    // First part: Return on the focused Cancel closes the sheet as Rejected without confirming.
    DeviceFixture fixture;
    {
        frmDeviceSpecifics sheet;
        sheet.show();
        QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
        sheet.cmdCancel->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(sheet.cmdCancel, Qt::Key_Return);
        QVERIFY(!sheet.isVisible());
        QCOMPARE(sheet.result(), int(QDialog::Rejected));
        QVERIFY(!gblnDeviceSpecificsConfirmed);
    }
    frmDeviceSpecifics sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    // Second part: the focused line edit is not a button, so Enter acts as OK. The dialog closes
    // Accepted and the typed 45 is written to the second delay slot.
    sheet.tabDeviceSpecific->setCurrentIndex(kTabTimeDelays);
    sheet.txtDisplay->setFocus(Qt::MouseFocusReason);
    sheet.txtDisplay->selectAll();
    QTest::keyClicks(sheet.txtDisplay, QStringLiteral("45"));
    QTest::keyClick(sheet.txtDisplay, Qt::Key_Enter);
    QVERIFY(!sheet.isVisible());
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    QCOMPARE(gobjTimeDelays->GetTimeDelays()[1], qint16(45));
    QVERIFY(fixture.platform.messages.shown.isEmpty());
}

// Registration must add the device specifics command. Clearing before makes the check depend on
// this call alone, and clearing after leaves the registry empty.
void tst_DeviceWindow::menuCommand() {
    ClearMenuCommands();
    RegisterDeviceSpecificsCommands();
    QVERIFY(HasMenuCommand(QStringLiteral("mnuDeviceSpecifics")));
    ClearMenuCommands();
}

// QTEST_MAIN supplies main and the application the widget tests need. The moc include follows
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_DeviceWindow)
#include "tst_devicewindow.moc"
