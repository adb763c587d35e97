// The Basic Setup sheet as a user meets it, on unit files opened as File > New opens them: the
// number boxes entered and left untouched keep their texts and show nothing, an untouched OK
// closes with no message and no login and File > Save writes the same bytes, a refused entry
// never reaches the model, and a failed check keeps the focus in its box with one message.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <optional>

#include "FocusBehindMessages.h"
#include "LeaveRefusedEntry.h"
#include "OpenedUnitFile.h"
#include "RealMessageBoxes.h"
#include "RowMessages.h"
#include "editors/candc/frmCandCConfiguration.h"
#include "model/clsCCLoginInfo.h"
#include "model/clsConfigureIO.h"
#include "model/clsDeliveryOptions.h"
#include "model/clsDisplaySyntax.h"

namespace {

const QStringList kNumberBoxes{"txtPreFlow", "txtPostFlow", "txtSetpulvol", "txtAddr"};

void SetDelivery(const QString& key, const QVariant& value) {
    KeyedCollection d = gobjDeliveryOptions->GetDeliveryOptions();
    d.Add(key, value);
    gobjDeliveryOptions->SetDeliveryOptions(d);
}

void SetIO(const QString& key, const QVariant& value) {
    KeyedCollection io = gobjConfigureIO->GetConfigureIOValues();
    io.Add(key, value);
    gobjConfigureIO->SetConfigureIOValues(io);
}

void SetSymbols(int decimalSymbol, int thousandsSymbol) {
    KeyedCollection syntax = gobjDisplaySyntax->GetDisplaySyntax();
    syntax.Add(QStringLiteral("DecimalSymbol"), decimalSymbol);
    syntax.Add(QStringLiteral("ThousandsSymbol"), thousandsSymbol);
    gobjDisplaySyntax->SetDisplaySyntax(syntax);
}

// Every number box switched on, with the given values.
void SwitchOn(qint32 preFlow, qint32 postFlow, float pulses, int source, int address) {
    SetDelivery(QStringLiteral("DeliveryTimeout"), true);
    SetDelivery(QStringLiteral("PreFlow"), preFlow);
    SetDelivery(QStringLiteral("PostFlow"), postFlow);
    SetIO(QStringLiteral("PulseOutput"), true);
    SetIO(QStringLiteral("SetPulseVolume"), QVariant::fromValue(pulses));
    SetIO(QStringLiteral("RemoteDisplay"), true);
    SetIO(QStringLiteral("DisplaySource"), source);
    SetIO(QStringLiteral("Address"), address);
}

// The file of a row, open. Beyond the ranges: the address outside 1 to 2 under display source 0,
// a pre-flow beyond 999999 and a pulses-per-volume wider than its typing limit.
std::unique_ptr<OpenedUnitFile> Open(SheetFile fixture, const QString& pc) {
    auto file = std::make_unique<OpenedUnitFile>(pc, fixture == SheetFile::Rich);
    if (fixture == SheetFile::BeyondRanges || fixture == SheetFile::BeyondRangesComma) {
        SetSymbols(fixture == SheetFile::BeyondRangesComma ? 1 : 0,
                   fixture == SheetFile::BeyondRangesComma ? 0 : 1);
        SwitchOn(1234567, 0, 123456.5f, 0, 5);
    }
    file->Refresh();
    return file;
}

// A C and C login held, through the passcode file of the program folder.
bool LogIn(const OpenedUnitFile& file) {
    QFile passcodes(QDir(file.platform.folder()).filePath(QStringLiteral("Passcode.txt")));
    if (!passcodes.open(QIODevice::WriteOnly)) return false;
    passcodes.write("123456\r\n");
    passcodes.close();
    return GetCCLoginInfoObject()->LoadPasscodeFile() &&
           GetCCLoginInfoObject()->CheckPasscode(QStringLiteral("123456"));
}

void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

struct Sheet {
    explicit Sheet(CandCConfigurationRules& rules) : window(rules) {
        window.Form_Load();
        window.show();
        window.activateWindow();
    }
    QLineEdit* Box(const QString& name) const {
        return qobject_cast<QLineEdit*>(window.ControlWidget(name));
    }
    QPushButton* Button(const char* name) const {
        return window.findChild<QPushButton*>(QLatin1String(name));
    }
    frmCandCConfiguration window;
};

}  // namespace

class tst_CandCUserPaths : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();
    void untouchedOk_data();
    void untouchedOk();
    void untouchedNumberBoxes_data();
    void untouchedNumberBoxes();
    void refusedEntry_data();
    void refusedEntry();
    void refusedEntryRealMessageBoxes_data() { refusedEntry_data(); }
    void refusedEntryRealMessageBoxes();
    void programTextShownWhole();
    void blankAreaClicks_data();
    void blankAreaClicks();
    void leaveRefusedEntry();
    void okRefusesEntryLeftUnchecked();

  private:
    void RefusedEntry(bool realMessageBoxes);
    CandCConfigurationRules m_rules;
};

void tst_CandCUserPaths::cleanup() {
    gobjCCLoginInfo.reset();
    m_rules = CandCConfigurationRules();
}

namespace {

// Enters and leaves a number box with the keyboard; true when it showed nothing and kept its
// text.
bool VisitUntouched(Sheet& sheet, const QString& name, const OpenedUnitFile& file, QString* why) {
    QLineEdit* box = sheet.Box(name);
    sheet.window.Tabs()->setCurrentIndex(1);
    sheet.Button("cmdCancel")->setFocus(Qt::OtherFocusReason);
    Settle();
    const QString shown = box->text();
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_Tab);
    Settle();
    sheet.window.Tabs()->tabBar()->setFocus(Qt::OtherFocusReason);
    Settle();
    *why = name + ": " + box->text() + " / " + shown + " " +
           file.platform.messages.shown.value(0).text;
    return file.platform.messages.shown.isEmpty() && box->text() == shown;
}

}  // namespace

void tst_CandCUserPaths::untouchedOk_data() {
    AddSheetFileRows({0, 1, 4, 4}, true);
}

// Stored values nobody touched are kept as they are, even outside their boxes' entry ranges:
// OK shows nothing, asks no login, closes, and the saved file is the same.
void tst_CandCUserPaths::untouchedOk() {
    QFETCH(SheetFile, sheetFile);
    QFETCH(QString, pc);
    QFETCH(bool, visit);
    QFETCH(int, reachable);
    const std::unique_ptr<OpenedUnitFile> opened = Open(sheetFile, pc);
    OpenedUnitFile& file = *opened;
    QVERIFY(file.opened);
    const QByteArray before = file.Bytes();

    Sheet sheet(m_rules);
    QVERIFY(QTest::qWaitForWindowActive(&sheet.window, kScreenWait));
    int enabled = 0;
    for (const QString& name : kNumberBoxes) {
        if (!sheet.Box(name)->isEnabled()) continue;
        ++enabled;
        QString why;
        if (visit) QVERIFY2(VisitUntouched(sheet, name, file, &why), qPrintable(why));
    }
    QCOMPARE(enabled, reachable);

    QTest::mouseClick(sheet.Button("cmdOK"), Qt::LeftButton);
    QVERIFY(!sheet.window.isVisible());
    QCOMPARE(sheet.window.result(), int(QDialog::Accepted));
    QVERIFY2(file.platform.messages.shown.isEmpty(),
             qPrintable(file.platform.messages.shown.value(0).text));
    QCOMPARE(file.platform.window.ccLoginShown, 0);
    QCOMPARE(file.Bytes(), before);
}

void tst_CandCUserPaths::untouchedNumberBoxes_data() {
    AddSheetFileRows({0, 1, 4, 4}, false);
}

// With every number box switched on by its own switch (which leaves the box's text alone), each
// box entered and left untouched shows nothing and keeps its text; Cancel stores nothing.
void tst_CandCUserPaths::untouchedNumberBoxes() {
    QFETCH(SheetFile, sheetFile);
    QFETCH(QString, pc);
    const std::unique_ptr<OpenedUnitFile> opened = Open(sheetFile, pc);
    OpenedUnitFile& file = *opened;
    QVERIFY(file.opened);
    const QByteArray before = file.Bytes();

    Sheet sheet(m_rules);
    QVERIFY(QTest::qWaitForWindowActive(&sheet.window, kScreenWait));
    sheet.window.Tabs()->setCurrentIndex(1);
    for (const char* name : {"chkDeliveryTimeout", "chkPulop", "chkRemdisp"}) {
        auto* tick = sheet.window.findChild<QCheckBox*>(QLatin1String(name));
        if (!tick->isChecked()) tick->click();
    }
    for (const QString& name : kNumberBoxes) {
        QVERIFY2(sheet.Box(name)->isEnabled(), qPrintable(name));
        QString why;
        QVERIFY2(VisitUntouched(sheet, name, file, &why), qPrintable(why));
    }
    QTest::mouseClick(sheet.Button("cmdCancel"), Qt::LeftButton);
    QVERIFY(!sheet.window.isVisible());
    QCOMPARE(file.Bytes(), before);
}

void tst_CandCUserPaths::refusedEntry_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("source");  // the display source as stored
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("backtab");     // left with Shift+Tab
    QTest::addColumn<QString>("left");     // the box after the refusal
    QTest::addColumn<QString>("message");  // "code N" or "range LOW HIGH"
    QTest::addColumn<bool>("held");        // the box keeps the refused entry
    QTest::addColumn<QString>("corrected");

    QTest::newRow("pre-flow") << "txtPreFlow" << 1 << "1000000" << false << "1500"
                              << "range 0 999999" << false << "25";
    QTest::newRow("post-flow") << "txtPostFlow" << 1 << "1000000" << false << "30"
                               << "range 0 999999" << false << "25";
    QTest::newRow("pulses above") << "txtSetpulvol" << 1 << "1234567" << false << "1234567"
                                  << "range -9999{p}9 999999" << true << "25";
    QTest::newRow("pulses above, Shift+Tab")
        << "txtSetpulvol" << 1 << "1234567" << true << "1234567"
        << "range -9999{p}9 999999" << true << "25";
    QTest::newRow("address 33") << "txtAddr" << 1 << "33" << false << "33"
                                << "range 1 32" << true << "25";
    QTest::newRow("address 33, Shift+Tab") << "txtAddr" << 1 << "33" << true << "33"
                                           << "range 1 32" << true << "25";
    QTest::newRow("address 0") << "txtAddr" << 1 << "0" << false << "0"
                               << "range 1 32" << true << "25";
    QTest::newRow("address 3, source 0") << "txtAddr" << 0 << "3" << false << "3"
                                         << "code 10" << true << "2";
    QTest::newRow("address 3, source 0, Shift+Tab") << "txtAddr" << 0 << "3" << true << "3"
                                                    << "code 10" << true << "2";
    QTest::newRow("address 0, source 0") << "txtAddr" << 0 << "0" << false << "0"
                                         << "code 10" << true << "2";
}

// Out of range, left with Tab or Shift+Tab: one message, the focus back in the box (no hop to
// OK), the box as its rule leaves it. While it keeps the refused entry, Enter and a click on OK
// show the message again and store nothing; corrected, a click whose press and release come
// back to back closes the sheet and stores the new value.
void tst_CandCUserPaths::refusedEntry() {
    RefusedEntry(false);
}

// The same with the program's own message boxes, which take the activation from the sheet and
// give it back: still one message each time.
void tst_CandCUserPaths::refusedEntryRealMessageBoxes() {
    if (RealMessageBoxes::NoRealScreen()) QSKIP("needs a real screen (tools/screen-run)");
    RefusedEntry(true);
}

void tst_CandCUserPaths::RefusedEntry(bool realMessageBoxes) {
    QFETCH(QString, box);
    QFETCH(int, source);
    QFETCH(QString, typed);
    QFETCH(bool, backtab);
    QFETCH(QString, left);
    QFETCH(QString, message);
    QFETCH(bool, held);
    QFETCH(QString, corrected);
    OpenedUnitFile file;
    QVERIFY(file.opened);
    SwitchOn(1500, 30, 12.5f, source, 1);
    file.Refresh();
    QVERIFY(LogIn(file));
    const QByteArray before = file.Bytes();
    message.replace(QLatin1String("{p}"), GetLocaleDecimalSymbol());
    const QString expected =
        message.startsWith(QLatin1String("code "))
            ? m_rules.GetValidationMessage(message.mid(5).toInt())
            : m_rules.GetValidationMessage(3) + u' ' + message.section(u' ', 1, 1) + u' ' +
                  m_rules.GetValidationMessage(4) + u' ' + message.section(u' ', 2, 2);
    const RowMessages shown(realMessageBoxes, file.platform.messages, Settle);

    Sheet sheet(m_rules);
    QVERIFY(QTest::qWaitForWindowActive(&sheet.window, kScreenWait));
    QLineEdit* edit = sheet.Box(box);
    QPushButton* ok = sheet.Button("cmdOK");
    sheet.window.Tabs()->setCurrentIndex(1);
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), typed);
    if (backtab)
        QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::keyClick(edit, Qt::Key_Tab);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(edit),
                              kScreenWait);
    shown.Settle();
    QCOMPARE(shown.Texts().size(), 1);
    QCOMPARE(shown.Texts()[0], expected);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
    QCOMPARE(edit->text(), left);
    QCOMPARE(sheet.window.Tabs()->currentIndex(), 1);
    QCOMPARE(m_rules.IsRefused(box), held);

    if (held) {
        QTest::keyClick(edit, Qt::Key_Return);
        shown.Settle();
        QVERIFY(sheet.window.isVisible());
        QCOMPARE(shown.Texts().size(), 2);
        QCOMPARE(shown.Texts()[1], expected);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
        QCOMPARE(edit->text(), left);

        sheet.window.Tabs()->setCurrentIndex(3);
        QTest::mouseClick(ok, Qt::LeftButton);
        shown.Settle();
        QVERIFY(sheet.window.isVisible());
        QCOMPARE(shown.Texts().size(), 3);
        QCOMPARE(shown.Texts()[2], expected);
        QCOMPARE(sheet.window.Tabs()->currentIndex(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(edit),
                                  kScreenWait);
        QCOMPARE(edit->text(), left);
    }
    QCOMPARE(file.Bytes(), before);

    edit->selectAll();
    QTest::keyClicks(edit, corrected);
    const int messages = static_cast<int>(shown.Texts().size());
    QTest::mousePress(ok, Qt::LeftButton);
    QTest::mouseRelease(ok, Qt::LeftButton);
    QVERIFY(!sheet.window.isVisible());
    QCOMPARE(sheet.window.result(), int(QDialog::Accepted));
    QCOMPARE(shown.Texts().size(), messages);
    QCOMPARE(shown.Inactive(), 0);
    // Each message came up over the refused box.
    if (shown.Real()) QCOMPARE(*shown.Behind(), QStringList(messages, box));
    const KeyedCollection d = gobjDeliveryOptions->GetDeliveryOptions();
    const KeyedCollection io = gobjConfigureIO->GetConfigureIOValues();
    const QVariant stored = box == "txtPreFlow"     ? d.Item(QStringLiteral("PreFlow"))
                            : box == "txtPostFlow"  ? d.Item(QStringLiteral("PostFlow"))
                            : box == "txtSetpulvol" ? io.Item(QStringLiteral("SetPulseVolume"))
                                                    : io.Item(QStringLiteral("Address"));
    QCOMPARE(stored.toDouble(), corrected.toDouble());
}

// A text the sheet puts into a box is shown whole; the limit stops typing only.
void tst_CandCUserPaths::programTextShownWhole() {
    OpenedUnitFile file;
    QVERIFY(file.opened);
    SetSymbols(0, 1);
    SwitchOn(1500, 30, 123456.5f, 1, 12);
    file.Refresh();
    Sheet sheet(m_rules);
    QVERIFY(QTest::qWaitForWindowActive(&sheet.window, kScreenWait));
    QLineEdit* pulses = sheet.Box(QStringLiteral("txtSetpulvol"));
    QCOMPARE(pulses->text(), QStringLiteral("123,456.5"));
    sheet.window.Tabs()->setCurrentIndex(1);
    pulses->setFocus(Qt::MouseFocusReason);
    QCOMPARE(pulses->text(), QStringLiteral("123456.5"));
    pulses->end(false);
    QTest::keyClick(pulses, Qt::Key_1);
    QCOMPARE(pulses->text(), QStringLiteral("123456.5"));
    QTest::keyClick(pulses, Qt::Key_Backspace);
    QTest::keyClick(pulses, Qt::Key_1);
    QCOMPARE(pulses->text(), QStringLiteral("123456.1"));
    QVERIFY(pulses->maxLength() > 100);
}

namespace {

// A point of `area` where a click meets the area itself (no control, caption or frame inside
// it) and that the sheet shows, or an invalid point.
QPoint BlankPointOf(QWidget* area) {
    QWidget* sheet = area->window();
    const QWidget* pane = sheet->findChild<QScrollArea*>(QStringLiteral("VScroll1"))->viewport();
    for (int y = 2; y < area->height() - 2; y += 4) {
        for (int x = 2; x < area->width() - 2; x += 4) {
            const QPoint inPane = area->mapTo(pane, QPoint(x, y));
            if (pane->rect().contains(inPane) &&
                sheet->childAt(area->mapTo(sheet, QPoint(x, y))) == area)
                return QPoint(x, y);
        }
    }
    return QPoint(-1, -1);
}

}  // namespace

// A click on a blank part of the sheet (the page, a frame, a caption, the pane around the tabs
// and buttons) leaves the focus in the control being edited: a refused box shows no message
// again, a box that holds a valid entry keeps taking keys.
void tst_CandCUserPaths::blankAreaClicks_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("typed");  // empty: a list
    QTest::addColumn<bool>("refused");   // the typed value was refused on leaving
    QTest::newRow("tab 0, a label box")
        << CandCConfigurationRules::LabelBox(0) << 0 << "AB" << false;
    QTest::newRow("tab 1, pre-flow") << "txtPreFlow" << 1 << "25" << false;
    QTest::newRow("tab 1, pulses refused") << "txtSetpulvol" << 1 << "1234567" << true;
    QTest::newRow("tab 2, decimal symbol") << "cboDecimal" << 2 << "" << false;
    QTest::newRow("tab 3, tank ID") << "txtTankID" << 3 << "AB" << false;
}

void tst_CandCUserPaths::blankAreaClicks() {
    QFETCH(QString, box);
    QFETCH(int, tab);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    if (RealMessageBoxes::NoRealScreen()) QSKIP("needs a real screen (tools/screen-run)");
    OpenedUnitFile file;
    QVERIFY(file.opened);
    SwitchOn(1500, 30, 12.5f, 1, 1);
    SetDelivery(QStringLiteral("TankIDPINCtrlEnable"), 1);  // the tank ID box on
    file.Refresh();
    RealMessageBoxes real;
    Sheet sheet(m_rules);
    QVERIFY(QTest::qWaitForWindowActive(&sheet.window, kScreenWait));
    sheet.window.Tabs()->setCurrentIndex(tab);
    QWidget* control = sheet.window.ControlWidget(box);
    QVERIFY(control && control->isEnabled());
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (edit) {
        TypeInto(edit, typed);
    } else {
        QTest::mouseClick(control, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget(), kScreenWait);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);  // the list closed
    }
    if (refused) {
        QTest::keyClick(edit, Qt::Key_Tab);
        RealMessageBoxes::Settle();
        QCOMPARE(real.texts.size(), 1);
    }
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), control, kScreenWait);
    const QStringList messages = real.texts;

    QWidget* page = sheet.window.Tabs()->currentWidget();
    QList<QPair<QWidget*, QPoint>> clicks;
    QList<QWidget*> areas{page, sheet.window.findChild<QWidget*>(QStringLiteral("Frame1"))};
    for (QGroupBox* frame : page->findChildren<QGroupBox*>())
        if (frame->isVisible()) areas << frame;
    for (QWidget* area : areas) {
        const QPoint point = BlankPointOf(area);
        QVERIFY2(point.x() >= 0, qPrintable(area->objectName()));
        clicks.append({area, point});
    }
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->isVisible()) clicks.append({label, label->rect().center()});
    QStringList moved;
    for (const auto& [area, point] : std::as_const(clicks)) {
        QTest::mouseClick(area, Qt::LeftButton, {}, point);
        Settle();
        if (QApplication::focusWidget() != control)
            moved << (area == page ? QStringLiteral("the page") : area->objectName());
    }
    RealMessageBoxes::Settle();
    QVERIFY2(moved.isEmpty(), qPrintable(QStringLiteral("took the focus: ") + moved.join(", ")));
    QCOMPARE(real.texts, messages);
    QCOMPARE(QApplication::focusWidget(), control);
    if (edit && !refused) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
        QCOMPARE(edit->text(), typed + u'7');
    }
    QCOMPARE(real.inactive, 0);
}

// A refused pre-flow left by Tab and by a click on the post-flow box, which holds an entry its
// own check refuses: one message each time, over the refused box.
void tst_CandCUserPaths::leaveRefusedEntry() {
    if (RealMessageBoxes::NoRealScreen()) QSKIP("needs a real screen (tools/screen-run)");
    OpenedUnitFile file;
    QVERIFY(file.opened);
    SwitchOn(1500, 30, 12.5f, 1, 1);
    file.Refresh();
    QVERIFY(LogIn(file));
    Sheet sheet(m_rules);
    QVERIFY(QTest::qWaitForWindowActive(&sheet.window, kScreenWait));
    sheet.window.Tabs()->setCurrentIndex(1);
    const QString range = m_rules.GetValidationMessage(3) + QStringLiteral(" 0 ") +
                          m_rules.GetValidationMessage(4) + QStringLiteral(" 999999");
    LeaveRefusedEntry({sheet.Box("txtPreFlow"), "1000000", range, sheet.Box("txtAddr"), "33"});
}

// After a press on Cancel released beside it (no check on leaving), a pre-flow refused by OK
// while another tab is in front: its tab comes back, the focus is in the box behind the message.
void tst_CandCUserPaths::okRefusesEntryLeftUnchecked() {
    if (RealMessageBoxes::NoRealScreen()) QSKIP("needs a real screen (tools/screen-run)");
    OpenedUnitFile file;
    QVERIFY(file.opened);
    SwitchOn(1500, 30, 12.5f, 1, 1);
    file.Refresh();
    QVERIFY(LogIn(file));
    Sheet sheet(m_rules);
    QVERIFY(QTest::qWaitForWindowActive(&sheet.window, kScreenWait));
    PressReleasedBeside(sheet.Button("cmdCancel"));
    QTabBar* strip = sheet.window.Tabs()->tabBar();
    strip->setCurrentIndex(1);
    const QString range = m_rules.GetValidationMessage(3) + QStringLiteral(" 0 ") +
                          m_rules.GetValidationMessage(4) + QStringLiteral(" 999999");
    ButtonRefusesEntry(
        {sheet.Box("txtPreFlow"), "1000000", range,
         [strip] { QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(0).center()); },
         [&sheet] { ClickSlowly(sheet.Button("cmdOK")); }});
    QCOMPARE(sheet.window.Tabs()->currentIndex(), 1);
}

QTEST_MAIN(tst_CandCUserPaths)
#include "tst_candcuserpaths.moc"
