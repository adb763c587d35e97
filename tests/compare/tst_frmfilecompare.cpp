// The comparison dialog: its controls, captions and widths, the upload choice, Esc, F1, no
// closing while an upload runs, and a file road through to a shaded-free comparison.

#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QtTest>

#include "CompareTestHelpers.h"
#include "ScreenWait.h"
#include "compare/frmFileCompare.h"
#include "core/MenuCommands.h"
#include "core/Twips.h"
#include "core/clsAllLabels.h"

using namespace compare_test;

// Tests frmFileCompare by building it over a fake compare environment and the label store, then
// finding its widgets by object name and checking captions, tooltips, enablement, geometry and the
// grid model. Each test keeps an OpenFile alive for its whole body and passes a third constructor
// argument that decides whether the upload choice is enabled. Results are read from counters and
// lists on the environment, from messages recorded by the fake platform, and from the dialog's
// comparison table. The help test installs a recording viewer with SetHelpViewer and removes it
// again before asserting, and the upload test hooks into Upload so it can act while the upload
// runs.
class TestFrmFileCompare : public QObject {
    Q_OBJECT

  private slots:
    void layoutAndCaptions();
    void columnWidths();
    void nothingClippedOrOverlapping_data();
    void nothingClippedOrOverlapping();
    void uploadChoiceFollowsPort_data();
    void uploadChoiceFollowsPort();
    void escapeCloses();
    void helpKeys_data();
    void helpKeys();
    void noClosingWhileUploading();
    void fileRoadThenShowComparison();
    void menuCommand();
};

namespace {

// An environment whose upload can look at the dialog while it runs.
struct ProbeEnvironment : FakeCompareEnvironment {
    // Run, when set, before the base upload does its work, so the hook sees the dialog in its
    // uploading state.
    std::function<void()> duringUpload;
    bool Upload() override {
        if (duringUpload) duringUpload();
        return FakeCompareEnvironment::Upload();
    }
};

// Finds a descendant by object name; findChild gives null when no child of that name and type
// exists, which the tests check before using the pointer.
template <typename T>
T* Child(QWidget& parent, const char* name) {
    return parent.findChild<T*>(QString::fromLatin1(name));
}

// The help viewer the program would show, recording what it was asked to show.
struct RecordingHelpViewer : IHelpViewer {
    // Joins file and topic with "|" so each call becomes one string the test can compare whole;
    // the third argument is ignored.
    void ShowTopic(const QString& helpFile, const QString& topic, const QByteArray&) override {
        calls << helpFile + QStringLiteral("|") + topic;
    }
    QStringList calls;
};

}  // namespace

void TestFrmFileCompare::layoutAndCaptions() {
    OpenFile open;
    FakeCompareEnvironment env;
    // The third argument is true, so the upload choice starts enabled.
    frmFileCompare dialog(&env, StoreLabelLookup(), true);
    QCOMPARE(dialog.objectName(), QString("frmFileCompare"));
    QCOMPARE(dialog.windowTitle(), GetLabelText("27050101"));
    auto* fra = Child<QGroupBox>(dialog, "fraCompare");
    auto* up = Child<QRadioButton>(dialog, "optUpload");
    auto* cmp = Child<QRadioButton>(dialog, "optCompare");
    auto* grid = Child<QTableView>(dialog, "flxCompare");
    auto* ok = Child<QPushButton>(dialog, "cmdOK");
    auto* diff = Child<QPushButton>(dialog, "cmdShowDiff");
    auto* cancel = Child<QPushButton>(dialog, "cmdCancel");
    // All seven widgets must exist before any of them is dereferenced below.
    QVERIFY(fra && up && cmp && grid && ok && diff && cancel);
    QCOMPARE(fra->title(), GetLabelText("27050101"));
    QCOMPARE(up->text(), GetLabelText("27050102"));
    QCOMPARE(cmp->text(), GetLabelText("27050103"));
    QCOMPARE(diff->text(), GetLabelText("27050107"));
    QCOMPARE(ok->text(), GetLabelText("00000001"));
    QCOMPARE(cancel->text(), GetLabelText("27010104"));
    QCOMPARE(up->toolTip(), GetLabelText("00001097"));
    QCOMPARE(cmp->toolTip(), GetLabelText("00001098"));
    QCOMPARE(ok->toolTip(), GetLabelText("00001099"));
    QCOMPARE(diff->toolTip(), GetLabelText("00001100"));
    // Cancel alone carries no tooltip.
    QVERIFY(cancel->toolTip().isEmpty());
    // Neither choice is preselected, and Show difference stays off until a comparison has run.
    QVERIFY(!up->isChecked() && !cmp->isChecked());
    QVERIFY(!diff->isEnabled());
    QVERIFY(ok->isDefault());
    const QAbstractItemModel* model = grid->model();
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), GetLabelText("27050104"));
    // Column 1 has an empty caption; column 2 is not checked here.
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString());
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), GetLabelText("27050105"));
    QCOMPARE(model->headerData(4, Qt::Horizontal).toString(), GetLabelText("27050106"));
    // The grid has a fixed size of 1499 rows by 5 columns before any comparison.
    QCOMPARE(model->rowCount(), 1499);
    QCOMPARE(model->columnCount(), 5);
}

void TestFrmFileCompare::columnWidths() {
    // The five widths add up to the total: 1639 + 2139 + 2139 + 2389 + 2389 = 10695 twips.
    QCOMPARE(CompareColumnWidths(10695), (QList<int>{1639, 2139, 2139, 2389, 2389}));
    OpenFile open;
    FakeCompareEnvironment env;
    frmFileCompare dialog(&env, StoreLabelLookup(), false);
    auto* grid = Child<QTableView>(dialog, "flxCompare");
    const double dpi = dialog.logicalDpiX();
    // Grid widths are the twips widths converted at the dialog's logical horizontal DPI, so the
    // test holds on any screen.
    QCOMPARE(grid->columnWidth(0), TwipsToPixels(1639, dpi));
    QCOMPARE(grid->columnWidth(4), TwipsToPixels(2389, dpi));
}

void TestFrmFileCompare::nothingClippedOrOverlapping_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 0;
    QTest::newRow("French") << 1;
}

void TestFrmFileCompare::nothingClippedOrOverlapping() {
    QFETCH(int, language);
    OpenFile open;
    // French.txt must be in the data folder before LoadLabelStore can load language 1; the English
    // row copies it too, so both rows start the same way.
    QVERIFY(open.platform.CopyDataFile(QStringLiteral("French.txt")));
    QVERIFY(LoadLabelStore(qint16(language)));
    FakeCompareEnvironment env;
    frmFileCompare dialog(&env, StoreLabelLookup(), true);
    dialog.show();
    // Waiting for exposure lets the layout settle, so the geometries read below are final.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, kScreenWait));
    auto* fra = Child<QGroupBox>(dialog, "fraCompare");
    auto* up = Child<QRadioButton>(dialog, "optUpload");
    auto* cmp = Child<QRadioButton>(dialog, "optCompare");

    // The choices sit inside their frame, below its caption and border, one under the other.
    QStyleOptionGroupBox box;
    // The option is filled in the way the group box draws itself, so the style reports the same
    // caption and frame rectangles that appear on screen.
    box.initFrom(fra);
    box.text = fra->title();
    box.lineWidth = 1;
    box.textAlignment = fra->alignment();
    box.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect caption =
        fra->style()->subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxLabel, fra);
    const QRect border =
        fra->style()->subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxFrame, fra);
    // Choice geometry is in its parent's coordinates and is compared with the frame's own
    // rectangles, so these checks rely on the choices being children of the frame.
    for (QRadioButton* choice : {up, cmp}) {
        const QRect r = choice->geometry();
        QVERIFY2(fra->contentsRect().contains(r), qPrintable(choice->objectName()));
        QVERIFY2(!r.intersects(caption), qPrintable(choice->objectName()));
        QVERIFY2(r.top() > border.top() && r.bottom() < border.bottom(),
                 qPrintable(choice->objectName()));
        QVERIFY2(r.width() >= choice->sizeHint().width(), qPrintable(choice->text()));
        QVERIFY2(r.height() >= choice->sizeHint().height(), qPrintable(choice->text()));
    }
    // The upload choice lies wholly above the compare choice.
    QVERIFY(up->geometry().bottom() < cmp->geometry().top());

    // The dialog's own controls show their captions whole, inside the dialog, none on another.
    QList<QWidget*> controls{fra, Child<QTableView>(dialog, "flxCompare")};
    for (const char* name : {"cmdShowDiff", "cmdOK", "cmdCancel"}) {
        auto* button = Child<QPushButton>(dialog, name);
        // The caption whole: the button is as wide as its size hint, or, where the hint is the
        // style's minimum width, as the caption with the style's margin on each side.
        const int text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        // With a size hint of 75 and a caption of 40 plus two margins of 6, the button must be at
        // least 52 wide.
        QVERIFY2(button->width() >= std::min(button->sizeHint().width(), text + 2 * margin), name);
        controls << button;
    }
    // Each pair is checked once, because j starts after i.
    for (int i = 0; i < controls.size(); ++i) {
        QVERIFY2(dialog.rect().contains(controls[i]->geometry()),
                 qPrintable(controls[i]->objectName()));
        for (int j = i + 1; j < controls.size(); ++j)
            QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                     qPrintable(controls[i]->objectName() + " " + controls[j]->objectName()));
    }
}

void TestFrmFileCompare::uploadChoiceFollowsPort_data() {
    QTest::addColumn<bool>("portOpen");
    QTest::newRow("port closed") << false;
    QTest::newRow("port open") << true;
}

void TestFrmFileCompare::uploadChoiceFollowsPort() {
    QFETCH(bool, portOpen);
    OpenFile open;
    FakeCompareEnvironment env;
    frmFileCompare dialog(&env, StoreLabelLookup(), portOpen);
    // The upload choice is enabled only when the constructor flag is true, while the compare
    // choice is enabled either way.
    QCOMPARE(Child<QRadioButton>(dialog, "optUpload")->isEnabled(), portOpen);
    QVERIFY(Child<QRadioButton>(dialog, "optCompare")->isEnabled());
}

void TestFrmFileCompare::escapeCloses() {
    OpenFile open;
    FakeCompareEnvironment env;
    frmFileCompare dialog(&env, StoreLabelLookup(), false);
    dialog.show();
    // Esc rejects the dialog and hides it.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

void TestFrmFileCompare::helpKeys_data() {
    QTest::addColumn<bool>("helpFile");  // the help file lies in the program's folder
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focus");  // the control holding the focus
    QTest::newRow("F1 on the grid") << true << int(Qt::NoModifier) << "flxCompare";
    QTest::newRow("Shift+F1 on the grid") << true << int(Qt::ShiftModifier) << "flxCompare";
    QTest::newRow("F1 on OK") << true << int(Qt::NoModifier) << "cmdOK";
    QTest::newRow("Shift+F1 on a choice") << true << int(Qt::ShiftModifier) << "optCompare";
    QTest::newRow("F1, no help file") << false << int(Qt::NoModifier) << "flxCompare";
    QTest::newRow("Shift+F1, no help file") << false << int(Qt::ShiftModifier) << "cmdOK";
}

void TestFrmFileCompare::helpKeys() {
    QFETCH(bool, helpFile);
    QFETCH(int, modifiers);
    QFETCH(QString, focus);
    OpenFile open;
    // The help file and its .sha256 companion are removed both before and after each row, so a row
    // never finds what an earlier row left behind.
    const QString chm = ProgramFile(QStringLiteral("Tarvo.chm"));
    QFile::remove(chm);
    QFile::remove(chm + ".sha256");
    // Only rows that want a help file copy the built one into the program folder.
    if (helpFile) QVERIFY(CopyBuiltHelpFile(ProgramFolder()));
    RecordingHelpViewer viewer;
    // The viewer is removed again straight after the key press, before any assertion that could
    // end the test early and leave it installed.
    SetHelpViewer(&viewer);
    FakeCompareEnvironment env;
    frmFileCompare dialog(&env, StoreLabelLookup(), false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog, kScreenWait));
    QWidget* target = dialog.findChild<QWidget*>(focus);
    QVERIFY(target);
    target->setFocus();
    // F1 and Shift+F1 lead to the same result whichever control has the focus.
    QTest::keyClick(target, Qt::Key_F1, Qt::KeyboardModifiers(modifiers));
    SetHelpViewer(nullptr);
    QFile::remove(chm);
    QFile::remove(chm + ".sha256");
    if (helpFile) {
        // With the file present, exactly one topic is requested and no message box appears.
        QCOMPARE(viewer.calls, QStringList{chm + "|File_Compare.htm"});
        QVERIFY(open.platform.messages.shown.isEmpty());
    } else {
        QVERIFY(viewer.calls.isEmpty());
        // Without the file, no topic is requested and a single OK box shows label 00000102.
        QCOMPARE(open.platform.messages.shown.size(), 1);
        QCOMPARE(open.platform.messages.shown.first().text, GetLabelText("00000102"));
        QCOMPARE(open.platform.messages.shown.first().buttons, MsgButtons::OK);
    }
    // The key changes nothing else: the dialog stays open, Show difference still off.
    QVERIFY(dialog.isVisible());
    QVERIFY(!Child<QPushButton>(dialog, "cmdShowDiff")->isEnabled());
    // No upload ran and no folder was opened.
    QCOMPARE(env.uploads + int(env.openFolders.size()), 0);
}

void TestFrmFileCompare::noClosingWhileUploading() {
    OpenFile open;
    ProbeEnvironment env;
    // The fake upload answers false.
    env.uploadAnswer = false;
    frmFileCompare dialog(&env, StoreLabelLookup(), true);
    env.uploadSet = UnitObjectSet();
    bool stillOpen = false, windowEnabled = false;
    // During the upload the hook tries both Esc's route (reject) and the close box, then records
    // whether the dialog is still visible and still enabled.
    env.duringUpload = [&] {
        dialog.reject();
        dialog.close();
        stillOpen = dialog.isVisible();
        windowEnabled = dialog.isEnabled();
    };
    // Esc and the close box are refused while the upload runs; the window itself stays enabled
    // so the upload's boxes and dialogs can be answered.
    dialog.show();
    // Checking upload and clicking OK starts the upload that triggers the hook.
    Child<QRadioButton>(dialog, "optUpload")->setChecked(true);
    QTest::mouseClick(Child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    QVERIFY(stillOpen);
    QVERIFY(windowEnabled);
    QVERIFY(dialog.isVisible());
    // With the upload answering false, Show difference stays off.
    QVERIFY(!Child<QPushButton>(dialog, "cmdShowDiff")->isEnabled());
    // The environment is asked to disable once and then re-enable once, in that order.
    QCOMPARE(env.enabledCalls, (QList<bool>{false, true}));
}

void TestFrmFileCompare::fileRoadThenShowComparison() {
    OpenFile open;
    FakeCompareEnvironment env;
    // The written file holds the bytes of the global unit objects and is queued as the file the
    // environment offers.
    env.files << open.Write("same.xml", UnitFileBytes(GlobalUnitObjects()));
    // With the port closed and no choice checked, clicking OK still runs the file comparison,
    // which enables Show difference without any message.
    frmFileCompare dialog(&env, StoreLabelLookup(), false);
    auto* diff = Child<QPushButton>(dialog, "cmdShowDiff");
    QTest::mouseClick(Child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
    QVERIFY(diff->isEnabled());
    QVERIFY(open.platform.messages.shown.isEmpty());
    QTest::mouseClick(diff, Qt::LeftButton);
    // Showing the comparison turns the button off again.
    QVERIFY(!diff->isEnabled());
    const CompareTable& table = dialog.Table();
    // The open file's shift layout 1 holds 5, 0, 7: a file keeps only the codes, so the saved
    // copy lists 5, 7 and the layout's terminating row is the one difference.
    QList<int> shaded;
    // Collects every shaded row; exactly one is expected.
    for (int r = 0; r < table.RowCount(); ++r)
        if (table.Shaded(r)) shaded << r;
    QCOMPARE(shaded.size(), 1);
    // In the shaded row, column 3 shows the open file's 0 and column 4 the saved copy's 7, while
    // the row above matches on 5.
    QCOMPARE(table.Text(shaded[0], 3), QStringLiteral("0"));
    QCOMPARE(table.Text(shaded[0], 4), QStringLiteral("7"));
    QCOMPARE(table.Text(shaded[0] - 1, 3), QStringLiteral("5"));
    // The comparison wrote nothing outside the table's bounds.
    QCOMPARE(table.OutOfRangeWrites(), 0);
    auto* grid = Child<QTableView>(dialog, "flxCompare");
    // Showing the comparison leaves the column 3 caption unchanged.
    QCOMPARE(grid->model()->headerData(3, Qt::Horizontal).toString(), GetLabelText("27050105"));
}

void TestFrmFileCompare::menuCommand() {
    // The registry is emptied first so only the compare commands are present, and emptied again at
    // the end so later tests start clean.
    ClearMenuCommands();
    RegisterCompareMenuCommands();
    QVERIFY(HasMenuCommand("mnuCompare"));
    // No file open: the command shows nothing.
    QVERIFY(RunMenuCommand("mnuCompare"));
    ClearMenuCommands();
}

// QTEST_MAIN creates the application object the widgets need.
QTEST_MAIN(TestFrmFileCompare)
#include "tst_frmfilecompare.moc"
