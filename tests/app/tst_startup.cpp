// Start-up and shut-down of the program: one instance, the English language file, the main
// window in the no-file state, the welcome text, and both logs closed with their end heading.

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "AppFixtures.h"
#include "FakeUnitFiles.h"
#include "model/FileState.h"
#include "TestSupport.h"
#include "app/SingleInstance.h"
#include "app/StartUp.h"
#include "app/frmMain.h"
#include "app/MainMenuTable.h"
#include "core/MenuCommands.h"
#include "app/frmSplash.h"
#include "app/frmStart.h"
#include "core/clsAllLabels.h"
#include "core/modLog.h"
#include "model/clsCCLoginInfo.h"
#include "model/clsSetUpLoginInfo.h"

// Qt Test checks of clsStartUp::Run and of closing the main window, each run inside a FakePlatform
// folder that receives the language files, the lock file and the two logs. Most tests build a
// clsSingleInstance on run.lock in that folder, hand it to clsStartUp and start through
// RunStartUp, whose timer answers the welcome dialog while Run is still running. Results are read
// from the message boxes recorded by platform.messages, the forms exposed by startUp, globals such
// as gobjAllLabels and the logging state, and the log files' text. cleanup runs after every test
// so logging and labels from one test do not reach the next.
class tst_StartUp : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();
    void secondInstanceRefused();
    void missingEnglishEndsProgram();
    void startsInNoFileState_data();
    void startsInNoFileState();
    void splashShowsVersionsAndKeyClosesIt();
    void welcomeTextShown();
    void missingWelcomeTextStillOpens();
    void shutDownEndsBothLogs();
    void shutDownKeptWhileFileStaysOpen();

  private:
    // Runs start-up with a short pause; the welcome dialog is closed by the test.
    bool RunStartUp(clsStartUp& startUp, int& exitCode, QString* welcomeText = nullptr);
};

void tst_StartUp::cleanup() {
    // EndLogging is only called while logging is still active; a refused start never opened the
    // logs, and a completed shut-down has already closed them.
    if (IsLogging()) EndLogging();
    gobjAllLabels.reset();
}

bool tst_StartUp::RunStartUp(clsStartUp& startUp, int& exitCode, QString* welcomeText) {
    // A 20 ms splash pause keeps each start short; splashPauseMs must be set before Run, which
    // reads it during start-up.
    startUp.splashPauseMs = 20;
    bool welcomeSeen = false;
    // The timer is started before Run and polls every 10 ms, so it fires during Run and can answer
    // the modal welcome dialog that Run waits on.
    QTimer answer;
    answer.setInterval(10);
    connect(&answer, &QTimer::timeout, this, [&] {
        // The cast yields null when no modal widget is active or when it is some other dialog, so
        // ticks before the welcome dialog appears do nothing.
        auto* dialog = qobject_cast<frmStart*>(QApplication::activeModalWidget());
        if (!dialog) return;
        welcomeSeen = true;
        if (welcomeText) {
            *welcomeText = dialog->findChild<QTextEdit*>(QStringLiteral("rtbStart"))->toPlainText();
        }
        // Clicking cmdClose goes through the dialog's own close button, unlike
        // splashShowsVersionsAndKeyClosesIt, which rejects the dialog directly.
        dialog->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    });
    answer.start();
    // Run fills exitCode and returns whether start-up reached the main window.
    const bool started = startUp.Run(exitCode);
    // A start that reached the main window must have shown the welcome dialog.
    if (started && !welcomeSeen) return false;
    return started;
}

void tst_StartUp::secondInstanceRefused() {
    FakePlatform platform;
    QVERIFY(AppFixtures::WriteEnglish(platform.folder()));
    const QString lockPath = QDir(platform.folder()).filePath(QStringLiteral("run.lock"));
    clsSingleInstance running(lockPath);
    // This first instance holds the lock for the whole test, so the second clsSingleInstance on
    // the same path must be refused.
    QVERIFY(running.TryAcquire());

    clsSingleInstance second(lockPath);
    clsStartUp startUp(second);
    int exitCode = -1;
    QVERIFY(!RunStartUp(startUp, exitCode));
    // A refused second start exits with 0, while a missing English file exits with 1.
    QCOMPARE(exitCode, 0);
    QCOMPARE(platform.messages.shown.size(), 1);
    const ShownMessage& box = platform.messages.shown.first();
    // The message gives English and French text separated by a blank CRLF line, with no title.
    QCOMPARE(box.text, QString::fromUtf8("Application is already open\r\n\r\n"
                                         "L'application est d\xc3\xa9j\xc3\xa0 ouverte"));
    QCOMPARE(box.icon, MsgIcon::Information);
    QCOMPARE(box.buttons, MsgButtons::OK);
    QVERIFY(box.title.isEmpty());
    // Nothing of the program was started, and the first instance keeps its lock.
    QVERIFY(!startUp.MainForm());
    QVERIFY(!startUp.SplashForm());
    // The refusal happens before the labels are loaded and before either log file is created.
    QVERIFY(!gobjAllLabels);
    QVERIFY(!QFileInfo::exists(ProgramFile(QStringLiteral("QDT4Log.log"))));
    QVERIFY(!QFileInfo::exists(ProgramFile(QStringLiteral("QDT4Cmds.txt"))));
    QVERIFY(running.IsHeld());
}

void tst_StartUp::missingEnglishEndsProgram() {
    FakePlatform platform;
    // A French file alone does not do: start-up always uses English.
    QVERIFY(AppFixtures::WriteFrench(platform.folder()));
    clsSingleInstance instance(QDir(platform.folder()).filePath(QStringLiteral("run.lock")));
    clsStartUp startUp(instance);
    int exitCode = -1;
    QVERIFY(!RunStartUp(startUp, exitCode));
    QCOMPARE(exitCode, 1);
    QCOMPARE(platform.messages.shown.size(), 1);
    const ShownMessage& box = platform.messages.shown.first();
    QCOMPARE(box.text, QStringLiteral("English Language file does not exist\r\n\r\n"
                                      "Le dossier d'Anglais n'existe pas"));
    QCOMPARE(box.icon, MsgIcon::Critical);
    QVERIFY(!startUp.MainForm());
    // The splash form exists here but is hidden, so the splash was created before the language
    // check and hidden when start-up stopped.
    QVERIFY(!startUp.SplashForm()->isVisible());
    QVERIFY(!QFileInfo::exists(ProgramFile(QStringLiteral("QDT4Log.log"))));
    QVERIFY(!QFileInfo::exists(ProgramFile(QStringLiteral("QDT4Cmds.txt"))));
}

void tst_StartUp::startsInNoFileState_data() {
    // Each row names one menu item and whether the no-file state allows it; the first list is
    // allowed, the second is greyed.
    QTest::addColumn<QString>("menu");
    QTest::addColumn<bool>("enabled");
    for (const char* name : {"mnuFile", "mnuNew", "mnuOpen", "mnuExit", "mnuHelp", "mnuContents",
                             "mnuAbout", "mnuConnect"}) {
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    }
    for (const char* name : {"mnuClose", "mnuSave", "mnuSaveAs", "mnuCommunication", "mnuCompare",
                             "mnuprint", "mnuFileSheets", "mnuCandC", "mnuDisconnect", "mnuUpload",
                             "mnuDownload", "mnuShiftOperating", "mnuRetrieveShift", "mnuRestart",
                             "mnuTransRetrieval", "mnuRestoreRecords", "mnuACalibration"}) {
        QTest::newRow(name) << QString::fromLatin1(name) << false;
    }
}

void tst_StartUp::startsInNoFileState() {
    QFETCH(QString, menu);
    QFETCH(bool, enabled);
    FakePlatform platform;
    QVERIFY(AppFixtures::WriteEnglish(platform.folder()));
    clsSingleInstance instance(QDir(platform.folder()).filePath(QStringLiteral("run.lock")));
    clsStartUp startUp(instance);
    int exitCode = -1;
    QVERIFY(RunStartUp(startUp, exitCode));
    frmMain* main = startUp.MainForm();
    QVERIFY(main && main->isVisible());
    QVERIFY(!startUp.SplashForm()->isVisible());
    // The global MainWindow() accessor must return the very frmMain that start-up showed.
    QCOMPARE(&MainWindow(), static_cast<IMainWindow*>(main));
    // An item whose window has not registered its command stays greyed in every state.
    QCOMPARE(main->IsMenuEnabled(menu), enabled && (IsSubmenu(menu) || HasMenuCommand(menu)));
    QVERIFY(platform.messages.shown.isEmpty());
}

void tst_StartUp::splashShowsVersionsAndKeyClosesIt() {
    FakePlatform platform;
    QVERIFY(AppFixtures::WriteEnglish(platform.folder()));
    clsSingleInstance instance(QDir(platform.folder()).filePath(QStringLiteral("run.lock")));
    clsStartUp startUp(instance);
    QStringList versions;
    bool closedAtOnce = false;
    // Starting at true means the check below passes only if the callback really ran and found no
    // main window yet.
    bool mainWindowDuringPause = true;
    // At 100 ms the single shot fires inside the 600 ms splash pause, before the main window
    // should exist.
    QTimer::singleShot(100, this, [&] {
        frmSplash* splash = startUp.SplashForm();
        for (const char* name : {"lblVersion", "lblInternalVersion", "lblQDT4Firmware"})
            versions << splash->findChild<QLabel*>(QLatin1String(name))->text();
        QTest::keyClick(splash, Qt::Key_Space);
        closedAtOnce = !splash->isVisible();
        mainWindowDuringPause = startUp.MainForm() != nullptr;
    });
    QElapsedTimer elapsed;
    elapsed.start();
    int exitCode = -1;
    bool welcomeSeen = false;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        if (auto* dialog = qobject_cast<frmStart*>(QApplication::activeModalWidget())) {
            welcomeSeen = true;
            // Rejecting the welcome dialog instead of pressing cmdClose still lets Run report a
            // full start.
            dialog->reject();
        }
    });
    answer.start(10);
    startUp.splashPauseMs = 600;
    QVERIFY(startUp.Run(exitCode));
    QVERIFY(welcomeSeen);
    QCOMPARE(versions,
             QStringList({QStringLiteral("Ver 3.4"), QStringLiteral("Internal Version...: 3.4029"),
                          QStringLiteral("For QDT4 Version..: FxA-F09-F08")}));
    QVERIFY(closedAtOnce);
    // The key press does not shorten the pause: the main window comes after it.
    QVERIFY(!mainWindowDuringPause);
    // The timer was started before Run, so elapsed time covers the whole pause even though the key
    // closed the splash at about 100 ms.
    QVERIFY(elapsed.elapsed() >= 600);
    QVERIFY(startUp.MainForm()->isVisible());
}

void tst_StartUp::welcomeTextShown() {
    FakePlatform platform;
    QVERIFY(AppFixtures::WriteEnglish(platform.folder()));
    // The welcome file is copied into the fake folder; without it the dialog text stays empty, as
    // the next test shows.
    QVERIFY(platform.CopyDataFile(QStringLiteral("Welcome.rtf")));
    clsSingleInstance instance(QDir(platform.folder()).filePath(QStringLiteral("run.lock")));
    clsStartUp startUp(instance);
    int exitCode = -1;
    QString text;
    QVERIFY(RunStartUp(startUp, exitCode, &text));
    QVERIFY2(text.startsWith(QStringLiteral("Welcome to the QDT4 Tarvo Program")),
             qPrintable(text));
    // No backslash in the plain text shows that the RTF control words were rendered rather than
    // displayed raw.
    QVERIFY(!text.contains(QLatin1Char('\\')));
}

void tst_StartUp::missingWelcomeTextStillOpens() {
    FakePlatform platform;
    QVERIFY(AppFixtures::WriteEnglish(platform.folder()));
    clsSingleInstance instance(QDir(platform.folder()).filePath(QStringLiteral("run.lock")));
    clsStartUp startUp(instance);
    int exitCode = -1;
    // The non-empty starting value proves the dialog was reached and its text written as empty.
    QString text = QStringLiteral("unset");
    QVERIFY(RunStartUp(startUp, exitCode, &text));
    QVERIFY(text.isEmpty());
    QVERIFY(startUp.MainForm()->isVisible());
    QVERIFY(platform.messages.shown.isEmpty());
}

void tst_StartUp::shutDownEndsBothLogs() {
    FakePlatform platform;
    QVERIFY(AppFixtures::WriteEnglish(platform.folder()));
    clsSingleInstance instance(QDir(platform.folder()).filePath(QStringLiteral("run.lock")));
    clsStartUp startUp(instance);
    int exitCode = -1;
    QVERIFY(RunStartUp(startUp, exitCode));
    frmMain* main = startUp.MainForm();
    QVERIFY(IsLogging());
    // Both login-info getters are called before closing, so the null checks after close cover
    // objects the session has asked for.
    GetCCLoginInfoObject();
    GetSetUpLoginInfoObject();

    QVERIFY(main->close());
    QVERIFY(main->IsShutDown());
    QVERIFY(!IsLogging());
    QVERIFY(!gobjAllLabels);
    QVERIFY(!gobjCCLoginInfo);
    QVERIFY(!gobjSetUpLoginInfo);
    // Closing with no file open asks nothing.
    QVERIFY(platform.messages.shown.isEmpty());

    // The same stamp is expected in the start and end headings, which holds because the fake clock
    // is not advanced between them.
    const QString when = LogDateTime(platform.clock.now);
    const QString mainLog =
        QString::fromLatin1(AppFixtures::ReadFile(ProgramFile(QStringLiteral("QDT4Log.log"))));
    const QString commandLog =
        QString::fromLatin1(AppFixtures::ReadFile(ProgramFile(QStringLiteral("QDT4Cmds.txt"))));
    QVERIFY(mainLog.contains(QStringLiteral("Tarvo Tool - Start Logging: ") + when));
    QVERIFY(commandLog.contains(QStringLiteral(":*Tarvo Tool - Start Logging: ") + when));
    // The main log frames its heading with 63 '=' signs. The command log begins each line with
    // ':', so its frame is ':' plus 62 '*', also 63 characters.
    const QString mainFrame(63, QLatin1Char('='));
    const QString commandFrame = QLatin1Char(':') + QString(62, QLatin1Char('*'));
    // On failure the last 200 characters of the log are printed to show how it actually ended.
    QVERIFY2(
        mainLog.endsWith(mainFrame + "\r\nEnd Logging: " + when + "\r\n" + mainFrame + "\r\n\r\n"),
        qPrintable(mainLog.right(200)));
    QVERIFY2(commandLog.endsWith(commandFrame + "\r\n:*End Logging: " + when + "\r\n" +
                                 commandFrame + "\r\n\r\n"),
             qPrintable(commandLog.right(200)));
}

void tst_StartUp::shutDownKeptWhileFileStaysOpen() {
    FakePlatform platform;
    QVERIFY(AppFixtures::WriteEnglish(platform.folder()));
    clsSingleInstance instance(QDir(platform.folder()).filePath(QStringLiteral("run.lock")));
    clsStartUp startUp(instance);
    int exitCode = -1;
    QVERIFY(RunStartUp(startUp, exitCode));
    frmMain* main = startUp.MainForm();
    FakeUnitFileStore store;
    // The fake store records its calls, so the test can see whether closing released or saved the
    // unit file.
    main->SetUnitFileStore(&store);
    // A non-empty unit file path is what makes the main window treat a file as open.
    gstrUnitFilePath = QDir(platform.folder()).filePath(QStringLiteral("unit.xml"));
    // The user cancels the save question: the file stays open.
    platform.messages.answers = {MsgResult::Cancel, MsgResult::No};
    // close returns false when the save question is cancelled, and none of shut-down's clean-up
    // may run.
    QVERIFY(!main->close());
    QCOMPARE(platform.messages.shown.size(), 1);
    QVERIFY(main->isVisible());
    QVERIFY(!main->IsShutDown());
    QVERIFY(IsLogging());
    QVERIFY(gobjAllLabels);
    QVERIFY(
        !AppFixtures::ReadFile(ProgramFile(QStringLiteral("QDT4Log.log"))).contains("End Logging"));

    QVERIFY(main->close());
    QCOMPARE(platform.messages.shown.size(), 2);
    // Declining the save closes the file, so its path is cleared and the store is asked to release
    // it without any save call.
    QVERIFY(gstrUnitFilePath.isEmpty());
    QVERIFY(store.calls.contains(QStringLiteral("release")));
    QVERIFY(!store.calls.join(' ').contains(QStringLiteral("save")));
    QVERIFY(main->IsShutDown());
    QVERIFY(
        AppFixtures::ReadFile(ProgramFile(QStringLiteral("QDT4Log.log"))).contains("End Logging"));
    // store is destroyed before startUp at the end of this function, so the main form must drop
    // its pointer to the store first.
    main->SetUnitFileStore(nullptr);
}

// QTEST_MAIN supplies the QApplication the forms need and runs each private slot, with cleanup
// after each one.
QTEST_MAIN(tst_StartUp)
#include "tst_startup.moc"
