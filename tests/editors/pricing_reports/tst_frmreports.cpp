/*
 * Drives the delivery and shift report designers and the printer label editor through their
 * widgets, over the globals that a ReportFixture sets up. Each test builds its own fixture, opens
 * a window and acts on it with clicks, keys or emitted signals. It then checks both the widgets
 * and the global format or label objects, and how many times the C and C login was asked for. Menu
 * commands are checked by registering them and rejecting each opened dialog from a zero-delay
 * timer that fires while the command's window is open. The layout tests compare window, label and
 * button sizes with the screen and can save pictures.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>
#include <memory>

#include "ReportFixture.h"
#include "ScreenWait.h"
#include "core/MenuCommands.h"
#include "editors/pricing_reports/PricingReportsMenu.h"
#include "editors/pricing_reports/frmPrinterLabels.h"
#include "editors/pricing_reports/frmReportFormat.h"

namespace {

// Aborts the whole run through qFatal, rather than failing one test, when no descendant has that
// object name.
template <typename T>
T* Child(QWidget& w, const char* name) {
    T* child = w.findChild<T*>(QString::fromLatin1(name));
    if (!child) qFatal("missing %s", name);
    return child;
}

// Starts at row 1, so the {End Of Report} row at the top of the left grid is never matched;
// compares column 0 with the item number and returns -1 when no row shows it.
int RowOfItem(QTableWidget* grid, int item) {
    for (int r = 1; r < grid->rowCount(); ++r)
        if (grid->item(r, 0) && grid->item(r, 0)->text() == QString::number(item)) return r;
    return -1;
}

}  // namespace

class TestFrmReports : public QObject {
    Q_OBJECT
  private slots:
    void deliveryDesigner();
    void shiftDesignerLoginRefused();
    void printerLabels();
    void enterWithNoRowOpened_data();
    void enterWithNoRowOpened();
    void keyboard();
    void menuCommands();
    void layoutFits();
    void fitsScreen_data();
    void fitsScreen();
};

void TestFrmReports::deliveryDesigner() {
    ReportFixture f;
    ReportFixture::SetFormat(1, {1, 5, 7});
    const auto lines = CheckReportItemList(ReportKind::Delivery);
    QVERIFY(lines);
    frmDeliveryTicketFormat sheet(*lines);
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet, kScreenWait));
    auto* left = Child<QTableWidget>(sheet, "flxLeft");
    auto* right = Child<QTableWidget>(sheet, "flxRight");
    // The left grid lists every item after its end-of-report row; the right grid holds the three
    // items set by SetFormat plus a closing {End of Report} row, which makes 4 rows.
    QCOMPARE(left->rowCount(), 62);
    QCOMPARE(left->item(0, 1)->text(), QStringLiteral("{End Of Report}"));
    QCOMPARE(right->rowCount(), 4);
    QCOMPARE(right->item(3, 1)->text(), QStringLiteral("{End of Report}"));
    QCOMPARE(right->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(right->selectionMode(), QAbstractItemView::SingleSelection);

    // Add item 8 after row 1 (clicked), then preview.
    left->setCurrentCell(RowOfItem(left, 8), 0);
    right->setCurrentCell(0, 0);
    emit right->cellClicked(0, 0);
    // With row 0 clicked in the right grid, Add inserts the chosen item at row 1, so the list
    // becomes 1, 8, 5, 7 and the grid grows to 5 rows.
    QTest::mouseClick(Child<QPushButton>(sheet, "cmdAdd"), Qt::LeftButton);
    QCOMPARE(right->rowCount(), 5);
    QCOMPARE(right->item(1, 0)->text(), QStringLiteral("8"));
    QTest::mouseClick(Child<QPushButton>(sheet, "cmdPreview"), Qt::LeftButton);
    // The preview is built from printer labels named L<n>, so the fixture's label names show which
    // label each line uses.
    QCOMPARE(Child<QTextEdit>(sheet, "rbtPreview")->toPlainText(),
             QStringLiteral("\nL14\nL11\nL13"));

    QTest::mouseClick(Child<QPushButton>(sheet, "cmdOK"), Qt::LeftButton);
    // OK asks for the C and C login once; the fixture gives the passcode, so the sheet is accepted
    // and the global format is stored as 1, 8, 5, 7 and then 0.
    QCOMPARE(f.platform.window.ccLoginShown, 1);
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    QCOMPARE(gobjDeliveryReportFormat1->GetDeliveryReport().mid(0, 5),
             QList<quint8>({1, 8, 5, 7, 0}));
}

void TestFrmReports::shiftDesignerLoginRefused() {
    ReportFixture f;
    // With no login given, the scripted answer sets the cancel flag and refuses.
    f.loginGiven = false;
    ReportFixture::SetFormat(3, {1, 5});
    const auto lines = CheckReportItemList(ReportKind::Shift);
    QVERIFY(lines);
    frmShiftReportFormat sheet(*lines);
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet, kScreenWait));
    QCOMPARE(Child<QTableWidget>(sheet, "flxLeft")->rowCount(), 50);
    auto* chk = Child<QCheckBox>(sheet, "chkNewReport");
    QVERIFY(sheet.findChild<QWidget*>("fraNewShiftTicket"));
    chk->click();
    QCOMPARE(Child<QTableWidget>(sheet, "flxRight")->rowCount(), 2);
    // With the login refused, OK neither closes the sheet nor writes the format: the grid shows
    // the new report while the global still holds 1, 5, 0.
    QTest::mouseClick(Child<QPushButton>(sheet, "cmdOK"), Qt::LeftButton);
    QVERIFY(sheet.isVisible());  // kept open with its edits
    QCOMPARE(Child<QTableWidget>(sheet, "flxRight")->item(0, 1)->text(), QStringLiteral("L88"));
    QCOMPARE(gobjShiftReportFormat1->GetShiftReport().mid(0, 3), QList<quint8>({1, 5, 0}));
    QTest::mouseClick(Child<QPushButton>(sheet, "cmdCancel"), Qt::LeftButton);
    QVERIFY(!sheet.isVisible());
}

void TestFrmReports::printerLabels() {
    ReportFixture f;
    frmPrinterLabels editor("F0A");
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor, kScreenWait));
    auto* grid = Child<QTableWidget>(editor, "flxPrinterLabel");
    auto* box = Child<QLineEdit>(editor, "txtEdit");
    QCOMPARE(grid->rowCount(), 99);
    // Row 16 shows "--" in column 2 with red text in column 1, which is how this editor marks the
    // row.
    QCOMPARE(grid->item(16, 2)->text(), QStringLiteral("--"));
    QCOMPARE(grid->item(16, 1)->foreground().color(), QColor(255, 0, 0));

    // A protected row refused by the Enter key: the box and Enter button are disabled.
    grid->setFocus();
    // Row 92 is taken as a protected row; Enter on it shows exactly one message and leaves editing
    // closed.
    grid->setCurrentCell(92, 0);
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(f.platform.messages.shown.size(), 1);
    QVERIFY(!box->isEnabled());
    QVERIFY(!Child<QPushButton>(editor, "cmdEnter")->isEnabled());

    // Label 12 opened by double-click, typed in small letters with refused characters.
    grid->setCurrentCell(11, 1);
    // Rows are zero-based from label 1, so row 11 opens label 12, whose fixture text is "L12".
    emit grid->cellDoubleClicked(11, 1);
    QVERIFY(box->isEnabled());
    QCOMPARE(box->text(), QStringLiteral("L12"));
    box->clear();
    QTest::keyClicks(box, QStringLiteral("net (vol)!"));
    // "net (vol)!" becomes "NET VOL": letters are upper-cased, the brackets and "!" are dropped,
    // and the space is kept.
    QCOMPARE(box->text(), QStringLiteral("NET VOL"));
    QTest::mouseClick(Child<QPushButton>(editor, "cmdEnter"), Qt::LeftButton);
    QCOMPARE(grid->item(11, 1)->text(), QStringLiteral("NET VOL"));

    QTest::mouseClick(Child<QPushButton>(editor, "cmdOK"), Qt::LeftButton);
    // Storing an edited label goes through the C and C login once before the global label 12
    // changes.
    QCOMPARE(f.platform.window.ccLoginShown, 1);
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QCOMPARE(gobjPrinterLabels->GetPrinterLabel(12), QStringLiteral("NET VOL"));
}

// Text typed into the edit box while no row is open for editing (the editor just opened, or
// after an entry), then the Enter button clicked, or pressed by the Enter key while it has the
// focus: nothing happens; the box keeps the typed text and no row changes.
void TestFrmReports::enterWithNoRowOpened_data() {
    QTest::addColumn<bool>("afterEntry");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("on opening, click") << false << false;
    QTest::newRow("on opening, Enter key") << false << true;
    QTest::newRow("after an entry, click") << true << false;
    QTest::newRow("after an entry, Enter key") << true << true;
}

void TestFrmReports::enterWithNoRowOpened() {
    QFETCH(bool, afterEntry);
    QFETCH(bool, byKey);
    ReportFixture f;
    frmPrinterLabels editor("F0A");
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor, kScreenWait));
    editor.activateWindow();
    auto* grid = Child<QTableWidget>(editor, "flxPrinterLabel");
    auto* box = Child<QLineEdit>(editor, "txtEdit");
    auto* enter = Child<QPushButton>(editor, "cmdEnter");
    // The optional earlier entry opens row 11, replaces its text with "NET" and stores it through
    // the Enter button, which leaves no row open.
    if (afterEntry) {
        grid->setCurrentCell(11, 1);
        emit grid->cellDoubleClicked(11, 1);
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("NET"));
        QTest::mouseClick(enter, Qt::LeftButton);
        QCOMPARE(grid->item(11, 1)->text(), QStringLiteral("NET"));
    }
    // Column 1 of every row is captured so that any change made by the later Enter shows up in the
    // comparison.
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r) texts << grid->item(r, 1)->text();

    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("gross"));
    QCOMPARE(box->text(), QStringLiteral("GROSS"));
    if (byKey) {
        enter->setFocus();
        QTest::keyClick(enter, Qt::Key_Return);
    } else {
        QTest::mouseClick(enter, Qt::LeftButton);
    }
    QCOMPARE(box->text(), QStringLiteral("GROSS"));
    QVERIFY(box->isEnabled());
    QStringList after;
    for (int r = 0; r < grid->rowCount(); ++r) after << grid->item(r, 1)->text();
    QCOMPARE(after, texts);
    // Changed and the mark on label 12 are true only when the earlier entry was made, so the
    // ignored Enter neither sets nor clears the change state.
    QCOMPARE(editor.Editor().Changed(), afterEntry);
    QCOMPARE(editor.Editor().ChangeMark(12), afterEntry);
}

// Tab leaves each grid; Enter presses the button that has the focus; a label longer than the
// typing limit shows whole in the edit box.
void TestFrmReports::keyboard() {
    ReportFixture f;
    const QString longLabel(30, u'W');
    // Label 5 is in row 4; its 30 characters must show whole in the edit box after Enter.
    gobjPrinterLabels->SetPrinterLabel(5, longLabel);
    frmPrinterLabels editor("F0A");
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor, kScreenWait));
    editor.activateWindow();
    auto* grid = Child<QTableWidget>(editor, "flxPrinterLabel");
    grid->setFocus();
    grid->setCurrentCell(4, 0);
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(Child<QLineEdit>(editor, "txtEdit")->text(), longLabel);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Tab);
    // Tab moves the focus out of the grid without moving the current row.
    QVERIFY(QApplication::focusWidget() != grid);
    QCOMPARE(grid->currentRow(), 4);
    auto* cancel = Child<QPushButton>(editor, "cmdCancel");
    cancel->setFocus();
    // Enter on the focused Cancel button rejects the editor, so nothing is stored.
    QTest::keyClick(cancel, Qt::Key_Return);
    QVERIFY(!editor.isVisible());
    QCOMPARE(editor.result(), int(QDialog::Rejected));

    const auto lines = CheckReportItemList(ReportKind::Delivery);
    QVERIFY(lines);
    frmDeliveryTicketFormat sheet(*lines);
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet, kScreenWait));
    sheet.activateWindow();
    for (const char* name : {"flxLeft", "flxRight"}) {
        auto* table = Child<QTableWidget>(sheet, name);
        table->setFocus();
        const int row = table->currentRow();
        QTest::keyClick(table, Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() != table, name);
        QCOMPARE(table->currentRow(), row);
    }
    auto* ok = Child<QPushButton>(sheet, "cmdOK");
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    // OK pressed by key with nothing edited accepts the sheet without asking for the login.
    QCOMPARE(f.platform.window.ccLoginShown, 0);
}

void TestFrmReports::menuCommands() {
    ReportFixture f;
    ClearMenuCommands();
    RegisterPricingReportsMenuCommands();
    const QStringList names{"mnuDelivery", "mnuShift", "mnuprinterlables"};
    for (const QString& name : names) QVERIFY(HasMenuCommand(name));
    // A refused item list opens nothing.
    QFile::remove(QDir(f.platform.folder()).filePath("ShiftReportLabels.txt"));
    QVERIFY(RunMenuCommand("mnuShift"));
    QCOMPARE(f.platform.messages.shown.size(), 1);
    QCOMPARE(f.platform.messages.shown[0].text, GetLabelText("00000077"));
    // The others open their window; closed at once here.
    for (const QString& name :
         {QStringLiteral("mnuDelivery"), QStringLiteral("mnuprinterlables")}) {
        bool seen = false;
        // The zero-delay timer runs while the command's window is open; it rejects every visible
        // top-level dialog and records that one was seen.
        QTimer::singleShot(0, [&seen] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && qobject_cast<QDialog*>(w)) {
                    seen = true;
                    QMetaObject::invokeMethod(w, "reject");
                }
        });
        QVERIFY(RunMenuCommand(name));
        QVERIFY2(seen, qPrintable(name));
    }
}

// The three windows at 1280 x 800: each fits and no caption or button is cut. With
// QDT_SCREENSHOT_DIR set they are saved there as pictures.
void TestFrmReports::layoutFits() {
    ReportFixture f;
    ReportFixture::SetFormat(1, {1, 5, 7});
    ReportFixture::SetFormat(3, {1, 5, 7});
    const auto delivery = CheckReportItemList(ReportKind::Delivery);
    const auto shift = CheckReportItemList(ReportKind::Shift);
    QVERIFY(delivery && shift);
    frmDeliveryTicketFormat deliverySheet(*delivery);
    frmShiftReportFormat shiftSheet(*shift);
    frmPrinterLabels labels("F0A");
    const QString folder = qEnvironmentVariable("QDT_SCREENSHOT_DIR");
    // The three windows are shown one at a time and hidden after their checks, so each one is
    // measured alone.
    for (QDialog* window : std::initializer_list<QDialog*>{&deliverySheet, &shiftSheet, &labels}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, kScreenWait));
        QVERIFY2(window->width() <= 1280 && window->height() <= 800,
                 qPrintable(window->objectName()));
        // A label or button narrower than its size hint counts as a cut caption; the failure names
        // its object.
        for (QLabel* label : window->findChildren<QLabel*>())
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
        for (QPushButton* button : window->findChildren<QPushButton*>())
            QVERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(button->objectName()));
        if (!folder.isEmpty())
            QVERIFY(window->grab().save(folder + QLatin1Char('/') + window->objectName() +
                                        QStringLiteral(".png")));
        window->hide();
    }
}

// Each designer opened over a window of the program, in either language: the window with
// its frame, each of its buttons and the preview lie within the screen's available area; where
// the screen has room, the window keeps its size of 1100 x 620. Run on 1024 x 768 and
// 1280 x 800 screens.
void TestFrmReports::fitsScreen_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("language");
    QTest::newRow("delivery, English") << int(ReportKind::Delivery) << 0;
    QTest::newRow("delivery, French") << int(ReportKind::Delivery) << 1;
    QTest::newRow("shift, English") << int(ReportKind::Shift) << 0;
    QTest::newRow("shift, French") << int(ReportKind::Shift) << 1;
}

void TestFrmReports::fitsScreen() {
    QFETCH(int, kind);
    QFETCH(int, language);
    ReportFixture f;
    // French is loaded by copying French.txt and reloading the label store as language 1 over the
    // English one.
    if (language == 1)
        QVERIFY(f.platform.CopyDataFile(QStringLiteral("French.txt")) && LoadLabelStore(1));
    const auto lines = CheckReportItemList(ReportKind(kind));
    QVERIFY(lines);
    // The owner window is shown first so that the designer opens over a window of the program, as
    // its parent.
    QWidget owner;
    owner.resize(800, 500);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner, kScreenWait));
    std::unique_ptr<frmReportFormat> sheet;
    if (ReportKind(kind) == ReportKind::Delivery)
        sheet = std::make_unique<frmDeliveryTicketFormat>(*lines, &owner);
    else
        sheet = std::make_unique<frmShiftReportFormat>(*lines, &owner);
    sheet->show();
    QVERIFY(QTest::qWaitForWindowExposed(sheet.get(), kScreenWait));
    // On a real screen, the window manager's frame around it.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QTRY_VERIFY_WITH_TIMEOUT(sheet->frameGeometry() != sheet->geometry(), kScreenWait);

    const QRect available = sheet->screen()->availableGeometry();
    const auto where = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QVERIFY2(available.contains(sheet->frameGeometry()), qPrintable(where(sheet->frameGeometry())));
    QList<QWidget*> parts{Child<QTextEdit>(*sheet, "rbtPreview")};
    for (QPushButton* button : sheet->findChildren<QPushButton*>()) parts << button;
    for (QWidget* part : parts) {
        // Each button and the preview are mapped to global coordinates and must be visible and lie
        // wholly inside the available area.
        const QRect onScreen(part->mapToGlobal(QPoint(0, 0)), part->size());
        QVERIFY2(part->isVisible() && available.contains(onScreen),
                 qPrintable(part->objectName() + QLatin1Char(' ') + where(onScreen)));
    }
    // The frame size is the frame geometry minus the client size. For example, a 2 x 30 frame
    // needs an available area of at least 1102 x 650 before the 1100 x 620 size is required;
    // otherwise only the fit checks apply.
    const QSize frame = sheet->frameGeometry().size() - sheet->size();
    if (available.width() >= 1100 + frame.width() && available.height() >= 620 + frame.height())
        QCOMPARE(sheet->size(), QSize(1100, 620));

    const QString folder = qEnvironmentVariable("QDT_SCREENSHOT_DIR");
    // The picture's name joins the object name, "fr" or "en", and the available size, for example
    // <name>-en-1280x770.png.
    if (!folder.isEmpty())
        QVERIFY(sheet->screen()->grabWindow(0).save(
            QStringLiteral("%1/%2-%3-%4x%5.png")
                .arg(folder, sheet->objectName(), language == 1 ? "fr" : "en")
                .arg(available.width())
                .arg(available.height())));
}

QTEST_MAIN(TestFrmReports)
#include "tst_frmreports.moc"
