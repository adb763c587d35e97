// The review sheet's window: captions, closing through File > Close, keys, tab order, mouse.

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "ScreenWait.h"
#include "TestSupport.h"
#include "model/FileState.h"
#include "model/UnitObjectSet.h"
#include "review/frmValueDisplay.h"

namespace {

// File > Close as the shell runs it: the save question, a refused reserved name, the objects
// released and the path emptied.
struct FileCloseStandIn {
    // calls counts every invocation, including the ones that return early, so a test can check
    // that the sheet ran File > Close exactly once whatever the answer was.
    int calls = 0;
    void operator()() {
        ++calls;
        // With no file open there is nothing to ask about or release, so the call counts and does
        // nothing more.
        if (gstrUnitFilePath.isEmpty()) return;
        // In these tests the answer comes from m_platform->messages.answers, and the text shown is
        // recorded in m_platform->messages.shown.
        const MsgResult answer = MessageBoxes().Show(QStringLiteral("00000037"),
                                                     MsgButtons::YesNoCancel, MsgIcon::Question);
        // Cancel keeps the objects and the path, so the sheet stays open (the cases with closed =
        // false).
        if (answer == MsgResult::Cancel) return;
        // Yes is refused for a file named Default.xml in any letter case: "DEFAULT.XML" matches,
        // so that case shows a second message and keeps the path.
        if (answer == MsgResult::Yes &&
            QFileInfo(gstrUnitFilePath).fileName().compare("Default.xml", Qt::CaseInsensitive) ==
                0) {
            MessageBoxes().Show(QStringLiteral("00000063"), MsgButtons::OK, MsgIcon::Exclamation);
            return;
        }
        // Reached on No, or on Yes for any other name; the tests read an empty path as "the file
        // was closed".
        ReleaseGlobalUnitObjects();
        gstrUnitFilePath.clear();
    }
};

// Reads the cells row by row across the four columns that captionsAndGrids requires, so two
// snapshots can be compared cell for cell.
QStringList AllCells(const ReviewGrid* grid) {
    QStringList cells;
    for (int row = 0; row < grid->GridRowCount(); ++row)
        for (int column = 0; column < 4; ++column) cells << grid->CellText(row, column);
    return cells;
}

// The next control that Tab reaches from `from`: focusable by Tab, shown, not inside `from`.
QWidget* NextTabStop(QWidget* from) {
    // Goes once round the focus chain from `from` and stops on returning to it, so the result is
    // nullptr when no other control qualifies.
    for (QWidget* next = from->nextInFocusChain(); next != from; next = next->nextInFocusChain()) {
        // Widgets inside `from`, such as a grid's own viewport, come next in the chain and would
        // otherwise be taken as the next stop.
        if (from->isAncestorOf(next)) continue;
        // isVisibleTo the window is false for the grid on the tab page that is not shown, so that
        // grid is passed over.
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() &&
            next->isVisibleTo(from->window()))
            return next;
    }
    return nullptr;
}

}  // namespace

class FrmValueDisplayTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void captionsAndGrids();
    void okKeepsTheFile();
    void closingRunsFileClose_data();
    void closingRunsFileClose();
    void escapeDoesNothingAndEnterIsOK();
    void tabOrderFollowsTheTab();
    void keyboardReachesEveryButton_data();
    void keyboardReachesEveryButton();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void dragKeepsThePressRow();
    void cellsOutliveTheModel();

  private:
    // std::ref hands over m_close as a reference, so calls made through the sheet are counted on
    // the fixture's m_close.
    std::unique_ptr<frmValueDisplay> Open() {
        auto sheet = std::make_unique<frmValueDisplay>(GlobalUnitObjects(), IdLabelLookup(),
                                                       std::ref(m_close));
        // The sheet is shown so that the later isVisible checks tell whether it closed.
        sheet->show();
        return sheet;
    }
    // The sheet shown as the active window, so that keys go where the focus is.
    std::unique_ptr<frmValueDisplay> OpenActive() {
        auto sheet = Open();
        // A window that does not become active within kScreenWait gives nullptr, and callers
        // QVERIFY that before they send any keys.
        QApplication::setActiveWindow(sheet.get());
        if (!QTest::qWaitForWindowActive(sheet.get(), kScreenWait)) return nullptr;
        return sheet;
    }
    // Created fresh in init and destroyed in cleanup, so no test sees another's messages or
    // answers.
    std::unique_ptr<FakePlatform> m_platform;
    FileCloseStandIn m_close;
};

void FrmValueDisplayTest::init() {
    m_platform = std::make_unique<FakePlatform>();
    m_close = FileCloseStandIn();
    CreateGlobalUnitObjects();
    // A non-empty path that is not a reserved name, so File > Close asks the save question and, on
    // No, releases and clears.
    gstrUnitFilePath = QDir(m_platform->folder()).filePath("unit.xml");
}

void FrmValueDisplayTest::cleanup() {
    // Runs whatever the test already released or cleared, so the globals never carry into the next
    // test; the platform goes last, after the path that points into its folder is cleared.
    ReleaseGlobalUnitObjects();
    gstrUnitFilePath.clear();
    m_platform.reset();
}

void FrmValueDisplayTest::captionsAndGrids() {
    const auto sheet = Open();
    // IdLabelLookup supplies the captions, so they are compared as label IDs.
    QCOMPARE(sheet->windowTitle(), QStringLiteral("00000005"));
    auto* tabs = sheet->findChild<QTabWidget*>("tabMain");
    QVERIFY(tabs);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabText(0), QStringLiteral("27010137"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("27010201"));
    QCOMPARE(sheet->findChild<QPushButton*>("cmdOK")->text(), QStringLiteral("00000001"));
    QCOMPARE(sheet->findChild<QPushButton*>("cmdCancel")->text(), QStringLiteral("27010104"));
    // Because OK is the default button, Return on a grid accepts the sheet
    // (escapeDoesNothingAndEnterIsOK).
    QVERIFY(sheet->findChild<QPushButton*>("cmdOK")->isDefault());
    // Both grids must have four columns, refuse editing and hide the row header.
    for (const char* name : {"flxSetup", "flxCandC"}) {
        auto* grid = sheet->findChild<ReviewGrid*>(name);
        QVERIFY(grid);
        QCOMPARE(grid->columnCount(), 4);
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!grid->verticalHeader()->isVisible());
    }
}

void FrmValueDisplayTest::okKeepsTheFile() {
    const QString path = gstrUnitFilePath;
    const auto sheet = Open();
    // OK closes and accepts without File > Close: no calls, no messages, same path.
    sheet->findChild<QPushButton*>("cmdOK")->click();
    QVERIFY(!sheet->isVisible());
    QVERIFY(sheet->Accepted());
    QCOMPARE(sheet->result(), int(QDialog::Accepted));
    QCOMPARE(m_close.calls, 0);
    QVERIFY(m_platform->messages.shown.isEmpty());
    QCOMPARE(gstrUnitFilePath, path);
}

void FrmValueDisplayTest::closingRunsFileClose_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QStringList>("messages");
    // Every case shows the save question once; Yes on the reserved name adds the refusal.
    const QStringList question = {"00000037"};
    // Three answers times the two ways of closing make six rows.
    for (const bool closeBox : {false, true}) {
        const char* via = closeBox ? "close box" : "Cancel";
        QTest::addRow("%s, No", via)
            << closeBox << "unit.xml" << int(MsgResult::No) << true << question;
        QTest::addRow("%s, Cancel", via)
            << closeBox << "unit.xml" << int(MsgResult::Cancel) << false << question;
        QTest::addRow("%s, Yes on a reserved name", via)
            << closeBox << "DEFAULT.XML" << int(MsgResult::Yes) << false
            << QStringList{"00000037", "00000063"};
    }
}

void FrmValueDisplayTest::closingRunsFileClose() {
    QFETCH(bool, closeBox);
    QFETCH(QString, fileName);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QStringList, messages);
    gstrUnitFilePath = QDir(m_platform->folder()).filePath(fileName);
    // One queued answer, for the save question.
    m_platform->messages.answers = {static_cast<MsgResult>(answer)};
    const auto sheet = Open();
    // close() goes through the sheet's close handling as the title-bar box does; the other branch
    // clicks the Cancel button. Each must run File > Close exactly once.
    if (closeBox)
        sheet->close();
    else
        sheet->findChild<QPushButton*>("cmdCancel")->click();

    QCOMPARE(m_close.calls, 1);
    QStringList shown;
    for (const ShownMessage& message : m_platform->messages.shown) shown << message.text;
    QCOMPARE(shown, messages);
    // The sheet is still shown exactly when File > Close kept the path.
    QCOMPARE(sheet->isVisible(), !closed);
    QCOMPARE(gstrUnitFilePath.isEmpty(), closed);
    // Neither way of closing counts as accepted, even when the sheet closes.
    QVERIFY(!sheet->Accepted());
}

void FrmValueDisplayTest::escapeDoesNothingAndEnterIsOK() {
    const auto sheet = Open();
    auto* grid = sheet->findChild<ReviewGrid*>("flxSetup");
    // Escape neither closes the sheet nor runs File > Close.
    QTest::keyClick(grid, Qt::Key_Escape);
    QVERIFY(sheet->isVisible());
    QCOMPARE(m_close.calls, 0);
    // Return on the grid reaches the default OK button.
    QTest::keyClick(grid, Qt::Key_Return);
    QVERIFY(!sheet->isVisible());
    QVERIFY(sheet->Accepted());
    QCOMPARE(m_close.calls, 0);
}

void FrmValueDisplayTest::tabOrderFollowsTheTab() {
    const auto sheet = Open();
    auto* ok = sheet->findChild<QPushButton*>("cmdOK");
    auto* cancel = sheet->findChild<QPushButton*>("cmdCancel");
    auto* tabs = sheet->findChild<QTabWidget*>("tabMain");
    // The order 0, 1, 0 also checks the way back to the first tab.
    for (const int tab : {0, 1, 0}) {
        tabs->setCurrentIndex(tab);
        QWidget* grid = sheet->findChild<ReviewGrid*>(tab == 0 ? "flxSetup" : "flxCandC");
        QCOMPARE(NextTabStop(grid), static_cast<QWidget*>(ok));
        QCOMPARE(NextTabStop(ok), static_cast<QWidget*>(cancel));
    }
}

namespace {

// A key pressed where the focus is, as the keyboard does it.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Sends the key to the widget that holds the focus, which needs an active window, so tests
    // that call Press open the sheet with OpenActive.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

}  // namespace

// The sheet opens with the Setup grid focused; after the C and C tab is chosen (with the mouse or
// from the tab strip with the keyboard) its grid comes first. In either grid, arrow and Page
// keys move inside it; Tab leaves it for OK, then Close, and Shift+Tab comes back.
void FrmValueDisplayTest::keyboardReachesEveryButton_data() {
    QTest::addColumn<QString>("choose");  // how the tab is chosen: "", "mouse", "keyboard"
    QTest::newRow("Setup tab, as opened") << "";
    QTest::newRow("C and C tab, clicked") << "mouse";
    QTest::newRow("C and C tab, from the tab strip") << "keyboard";
}

void FrmValueDisplayTest::keyboardReachesEveryButton() {
    QFETCH(QString, choose);
    const auto sheet = OpenActive();
    QVERIFY(sheet);
    auto* tabs = sheet->findChild<QTabWidget*>("tabMain");
    QWidget* ok = sheet->findChild<QPushButton*>("cmdOK");
    QWidget* close = sheet->findChild<QPushButton*>("cmdCancel");
    auto* grid = sheet->findChild<ReviewGrid*>("flxSetup");
    // The sheet opens with the Setup grid focused.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
    if (choose == "mouse") {
        QTabBar* bar = tabs->tabBar();
        // Clicks the centre of the second tab's rectangle in the tab bar.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    } else if (choose == "keyboard") {
        // Shift+Tab from the grid reaches the tab strip, Right shows the next tab.
        Press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tabs->tabBar()));
        Press(Qt::Key_Right);
        QCOMPARE(tabs->currentIndex(), 1);
        // Tab from the tab strip moves into the grid of the page now shown.
        Press(Qt::Key_Tab);
    }
    if (!choose.isEmpty()) {
        QCOMPARE(tabs->currentIndex(), 1);
        grid = sheet->findChild<ReviewGrid*>("flxCandC");
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
    }
    // More than 40 rows, so Page Down has room to move past row 1.
    QVERIFY(grid->rowCount() > 40);
    // Starts at (0, 0), so Down and then Right land on (1, 1).
    grid->setCurrentCell(0, 0);
    Press(Qt::Key_Down);
    Press(Qt::Key_Right);
    QCOMPARE(grid->currentRow(), 1);
    QCOMPARE(grid->currentColumn(), 1);
    Press(Qt::Key_PageDown);
    // Only checks that Page Down moves down and that the focus stays in the grid.
    QVERIFY(grid->currentRow() > 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
    Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ok);
    Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), close);
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), ok);
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
    QVERIFY(sheet->isVisible());
    QVERIFY(m_platform->messages.shown.isEmpty());
}

// Enter presses the focused button, and OK wherever else the focus is.
void FrmValueDisplayTest::enterPressesTheFocusedButton_data() {
    QTest::addColumn<int>("tabs");  // Tab presses from the grid before Enter
    QTest::addColumn<bool>("accepted");
    QTest::newRow("grid: OK") << 0 << true;
    QTest::newRow("OK") << 1 << true;
    QTest::newRow("Close") << 2 << false;
}

void FrmValueDisplayTest::enterPressesTheFocusedButton() {
    QFETCH(int, tabs);
    QFETCH(bool, accepted);
    // The answer is read only when Close is pressed: with No, File > Close releases the objects
    // and clears the path.
    m_platform->messages.answers = {MsgResult::No};
    const auto sheet = OpenActive();
    QVERIFY(sheet);
    // 0 Tabs leave the focus on the grid, so Return goes to the default OK; 1 Tab reaches OK, 2
    // reach Close (cmdCancel).
    for (int i = 0; i < tabs; ++i) Press(Qt::Key_Tab);
    Press(Qt::Key_Return);
    QVERIFY(!sheet->isVisible());
    QCOMPARE(sheet->Accepted(), accepted);
    // Close runs File > Close once, and the No answer empties the path; OK runs it never.
    QCOMPARE(m_close.calls, accepted ? 0 : 1);
    QCOMPARE(gstrUnitFilePath.isEmpty(), !accepted);
}

void FrmValueDisplayTest::dragKeepsThePressRow() {
    const auto sheet = Open();
    auto* grid = sheet->findChild<ReviewGrid*>("flxSetup");
    // At least 7 rows, so table row 6 exists.
    QVERIFY(grid->rowCount() >= 7);
    // Grid rows 3 and 7 are table rows 2 and 6, below the empty header row.
    const QPoint press = grid->visualRect(grid->model()->index(2, 1)).center();
    const QPoint release = grid->visualRect(grid->model()->index(6, 2)).center();
    // While the button is held down, the grid's viewport stops repainting.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, press);
    QVERIFY(!grid->viewport()->updatesEnabled());
    // Stretches the selection over rows 2 to 6 and columns 1 to 2.
    grid->setRangeSelected(QTableWidgetSelectionRange(2, 1, 6, 2), true);  // as a drag extends it
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, release);
    // The release turns repainting back on and shrinks the selection to the row of the press, rows
    // 2 to 2, while keeping columns 1 to 2.
    QVERIFY(grid->viewport()->updatesEnabled());
    const QList<QTableWidgetSelectionRange> ranges = grid->selectedRanges();
    QCOMPARE(ranges.size(), 1);
    QCOMPARE(ranges.first().topRow(), 2);
    QCOMPARE(ranges.first().bottomRow(), 2);
    QCOMPARE(ranges.first().leftColumn(), 1);
    QCOMPARE(ranges.first().rightColumn(), 2);
}

void FrmValueDisplayTest::cellsOutliveTheModel() {
    const auto sheet = Open();
    auto* setup = sheet->findChild<ReviewGrid*>("flxSetup");
    auto* candc = sheet->findChild<ReviewGrid*>("flxCandC");
    // Snapshots of both grids are taken before the unit objects are released.
    const QStringList setupCells = AllCells(setup);
    const QStringList candcCells = AllCells(candc);
    // Releases the objects while the sheet is still open.
    ReleaseGlobalUnitObjects();
    for (const int tab : {0, 1}) {
        sheet->findChild<QTabWidget*>("tabMain")->setCurrentIndex(tab);
        // grab paints each tab page after the release; a non-null image means painting completed.
        QVERIFY(!sheet->grab().isNull());
    }
    // The texts are unchanged after the release, so the grids keep their own text.
    QCOMPARE(AllCells(setup), setupCells);
    QCOMPARE(AllCells(candc), candcCells);
}

QTEST_MAIN(FrmValueDisplayTest)
#include "tst_frmvaluedisplay.moc"
