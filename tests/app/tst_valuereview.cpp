// The value review at the end of New, through the real main window and its File > Close, with
// the unit-file layer faked: OK keeps the file, Cancel closes it after File > Close's question.

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../review/GlobalObjects.h"
#include "AppFixtures.h"
#include "FakeUnitFiles.h"
#include "TestSupport.h"
#include "app/AppMenuCommands.h"
#include "app/ApplicationStates.h"
#include "app/FileCommands.h"
#include "app/frmMain.h"
#include "core/clsAllLabels.h"
#include "review/frmValueDisplay.h"

namespace {

// A unit-file layer whose files hold every settings area.
struct CompleteUnitFileStore : FakeUnitFileStore {
    bool CreateFromDefault() override {
        const bool ok = FakeUnitFileStore::CreateFromDefault();
        if (ok) CreateGlobalObjects();
        return ok;
    }
    void ReleaseAll() override {
        FakeUnitFileStore::ReleaseAll();
        ReleaseGlobalObjects();
    }
};

// Clicks buttons of the review sheet once it shows, while it stays open; counts the sheets.
class SheetClicker : public QObject {
  public:
    // Polls every 5 ms because CreateNewFile shows the review sheet modally and does not return
    // until it closes, so the test can act only from a timer. The timer stops at the first sheet
    // it finds, so sheets can reach 1 at most, and comparing it with 1 checks that a sheet
    // appeared at all. Buttons are clicked in list order, each only while the sheet is still
    // visible: with {"cmdCancel", "cmdOK"}, OK is clicked only if Cancel left the sheet open.
    SheetClicker(const QStringList& buttons) : m_buttons(buttons) {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // No modal widget, or a modal widget of another type, gives null, and the timer keeps
            // polling.
            auto* sheet = qobject_cast<frmValueDisplay*>(QApplication::activeModalWidget());
            if (!sheet) return;
            m_timer.stop();
            ++sheets;
            for (const QString& button : m_buttons)
                if (sheet->isVisible()) sheet->findChild<QPushButton*>(button)->click();
        });
        m_timer.start(5);
    }
    int sheets = 0;

  private:
    QStringList m_buttons;
    QTimer m_timer;
};

}  // namespace

class tst_ValueReview : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void okKeepsTheFile();
    void cancelClosesTheFile_data();
    void cancelClosesTheFile();

  private:
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<frmMain> m_main;
    CompleteUnitFileStore m_store;
    FakeUnitFileDialog m_dialog;
};

// Builds a fresh platform folder holding both language files and Passcode.txt, loads language 0
// and wires the fakes into a real main window. It sets the close wait to 0 ms, installs the review
// hook that New runs at its end, and starts from the no-file state.
void tst_ValueReview::init() {
    m_platform = std::make_unique<FakePlatform>();
    QVERIFY(AppFixtures::WriteEnglish(m_platform->folder()));
    QVERIFY(AppFixtures::WriteFrench(m_platform->folder()));
    QVERIFY(m_platform->CopyDataFile(QStringLiteral("Passcode.txt")));
    QVERIFY(LoadLabelStore(0));
    m_main = std::make_unique<frmMain>();
    SetMainWindow(m_main.get());
    m_main->Load();
    m_main->SetUnitFileStore(&m_store);
    m_main->SetUnitFileDialog(&m_dialog);
    m_main->FileCommandsObject().closeWaitMs = 0;
    m_main->SetValueReview(ValueReviewHook(*m_main));
    SetApplicationState(*m_main, AppState::NoFile);
}

// The main window is unregistered before it is destroyed, and the global objects are released
// because the OK case leaves a file open.
void tst_ValueReview::cleanup() {
    gstrUnitFilePath.clear();
    SetMainWindow(nullptr);
    m_main.reset();
    ReleaseGlobalObjects();
    m_platform.reset();
}

// With OK there is one sheet and no message box, and the file stays open: the path is set, the
// global objects are complete and Close is enabled.
void tst_ValueReview::okKeepsTheFile() {
    SheetClicker clicker({"cmdOK"});
    QCOMPARE(m_main->FileCommandsObject().CreateNewFile("r", m_platform->folder()),
             NewFileResult::Created);
    QCOMPARE(clicker.sheets, 1);
    QVERIFY(m_platform->messages.shown.isEmpty());
    QVERIFY(!gstrUnitFilePath.isEmpty());
    QVERIFY(GlobalUnitObjects().IsComplete());
    QVERIFY(m_main->IsMenuEnabled("mnuClose"));
}

// answer is the reply queued for File > Close's question after Cancel. No closes the file. Cancel
// keeps it, so the sheet stays open and the clicker's OK then keeps the file.
void tst_ValueReview::cancelClosesTheFile_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("No") << int(MsgResult::No) << true;
    QTest::newRow("Cancel, then OK") << int(MsgResult::Cancel) << false;
}

void tst_ValueReview::cancelClosesTheFile() {
    QFETCH(int, answer);
    QFETCH(bool, closed);
    // One queued answer, for the one message box that the test expects.
    m_platform->messages.answers = {static_cast<MsgResult>(answer)};
    // When File > Close keeps the file, the sheet stays open and OK then keeps the file.
    SheetClicker clicker({"cmdCancel", "cmdOK"});
    QCOMPARE(m_main->FileCommandsObject().CreateNewFile("r", m_platform->folder()),
             NewFileResult::Created);
    QCOMPARE(clicker.sheets, 1);
    QCOMPARE(m_platform->messages.shown.size(), 1);
    // Each of the three state checks flips with closed: an empty path, incomplete global objects
    // and a disabled Close menu all mean the file was closed.
    QCOMPARE(gstrUnitFilePath.isEmpty(), closed);
    QCOMPARE(GlobalUnitObjects().IsComplete(), !closed);
    QCOMPARE(m_main->IsMenuEnabled("mnuClose"), !closed);
}

QTEST_MAIN(tst_ValueReview)
#include "tst_valuereview.moc"
