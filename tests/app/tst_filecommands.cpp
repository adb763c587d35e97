// The file commands through the real main window, with the unit-file layer and the file dialog
// faked: the states they move the menus through, the title and status text, the refusals and
// failed writes, and the New dialog's name rules. The names the commands write and Open accepts
// go through the real unit-file layer and the real file dialog.

#include <sys/resource.h>
#include <unistd.h>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../transfer/UnitFingerprint.h"
#include "AppFixtures.h"
#include "FakeUnitFiles.h"
#include "LeaveRefusedEntry.h"
#include "ModalAnswer.h"
#include "ScreenWait.h"
#include "SimPtyServer.h"
#include "TestSupport.h"
#include "app/ApplicationStates.h"
#include "app/FileCommands.h"
#include "app/MainMenuTable.h"
#include "app/NewFileRules.h"
#include "app/UnitFileDialog.h"
#include "app/UnitFileStore.h"
#include "app/frmBrowse.h"
#include "app/frmMain.h"
#include "app/frmNew.h"
#include "core/MenuCommands.h"
#include "core/clsAllLabels.h"
#include "link/modCommunications.h"
#include "model/FileState.h"
#include "model/clsCCLoginInfo.h"
#include "model/clsPricing.h"
#include "model/clsSetUpLoginInfo.h"
#include "model/clsVersionNumber.h"
#include "transfer/clsCommunicationProxy.h"
#include "unitfile/UnitFileSave.h"
#include "unitfile/UploadSave.h"
#include "unitfile/clsObjectController.h"

// Each test runs on a fresh fake platform folder, main window, fake unit-file store and fake file
// dialog built by init(). The window keeps pointers to m_store and m_dialog. cleanup() resets
// m_main first, so the window is gone before those members are destroyed with the test object.
class tst_FileCommands : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void newSaveAsCloseOpenClose();
    void frenchFileSwitchesCaptions();
    void reservedNames_data();
    void reservedNames();
    void reservedRefusedEverywhere();
    void openRefusals_data();
    void openRefusals();
    void unitFileNamesOpenAgain_data();
    void unitFileNamesOpenAgain();
    void unitFileDialogFilter_data();
    void unitFileDialogFilter();
    void newRefusals_data();
    void newRefusals();
    void failedReadLeavesNoFile();
    void failedWriteKeepsFileOpen_data();
    void failedWriteKeepsFileOpen();
    void reviewCancelClosesFile();
    void closeClearsPerFileState();
    void exitWithFileOpen();
    void newDialogNameRules_data();
    void newDialogNameRules();
    void newDialogThroughWidgets();
    void newDialogOkRefusesEmptyName();
    void realUnitFilesRoundTrip();
    void closeShutsAnOpenPort();

  private:
    // Joins a bare name onto the fake platform's folder, so "Default.xml" becomes
    // "<folder>/Default.xml". Tests use it for files that the program looks for beside itself.
    QString PathIn(const QString& name) const { return QDir(m_platform->folder()).filePath(name); }
    // Checks every menu of the state table against one of its two columns, and checks the
    // open-file flag and that Exit is enabled.
    void CheckState(bool fileOpen);
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<frmMain> m_main;
    // Reassigned in init() so that answers and recorded calls from the previous test never leak
    // into the next.
    FakeUnitFileStore m_store;
    FakeUnitFileDialog m_dialog;
};

// The platform comes first because its folder receives the English and French label files and the
// passcode file. The label store is loaded before the window is built and loaded.
void tst_FileCommands::init() {
    m_platform = std::make_unique<FakePlatform>();
    QVERIFY(AppFixtures::WriteEnglish(m_platform->folder()));
    QVERIFY(AppFixtures::WriteFrench(m_platform->folder()));
    QVERIFY(m_platform->CopyDataFile(QStringLiteral("Passcode.txt")));
    QVERIFY(LoadLabelStore(0));
    // Fresh fakes are assigned before the window gets their addresses in the lines below.
    m_store = FakeUnitFileStore();
    m_dialog = FakeUnitFileDialog();
    m_main = std::make_unique<frmMain>();
    SetMainWindow(m_main.get());
    m_main->Load();
    m_main->SetUnitFileStore(&m_store);
    m_main->SetUnitFileDialog(&m_dialog);
    // A zero wait keeps Close from pausing, and an empty review hook keeps New and Open from
    // showing the value review. Tests that need either one set it again.
    m_main->FileCommandsObject().closeWaitMs = 0;
    m_main->FileCommandsObject().showValueReview = nullptr;
    // Every test starts from the no-file state, whatever Load left the menus in.
    SetApplicationState(*m_main, AppState::NoFile);
}

void tst_FileCommands::cleanup() {
    // The unit-file path is a global and outlives the window, so it is cleared here or the next
    // test would start with a file path set.
    gstrUnitFilePath.clear();
    // The window goes before the platform, so its teardown still sees the fake platform and its
    // folder.
    m_main.reset();
    m_platform.reset();
    gobjLanguageLabels.reset();
}

void tst_FileCommands::CheckState(bool fileOpen) {
    // A menu is expected to be enabled only when it is runnable and the state's column allows it.
    // For example, an item marked usable with no file but with no command registered must still be
    // greyed.
    for (const AppStateMenu& menu : AppStateMenus()) {
        // Items whose window is not part of the program yet stay greyed.
        const bool runnable = IsSubmenu(menu.name) || HasMenuCommand(menu.name);
        QVERIFY2(m_main->IsMenuEnabled(menu.name) ==
                     (runnable && (fileOpen ? menu.fileOpen : menu.noFile)),
                 qPrintable(menu.name));
    }
    QCOMPARE(IsUnitFileOpen(), fileOpen);
    QCOMPARE(m_main->IsMenuEnabled(QStringLiteral("mnuExit")), true);
}

void tst_FileCommands::newSaveAsCloseOpenClose() {
    // New through the dialog's rules, in a folder of the test's own.
    QTemporaryDir work;
    // The leading and trailing blanks of "  unit one " are dropped and ".xml" is added, giving
    // "unit one.xml" inside the test's own folder.
    QCOMPARE(m_main->FileCommandsObject().CreateNewFile(QStringLiteral("  unit one "), work.path()),
             NewFileResult::Created);
    const QString created = QDir(work.path()).filePath(QStringLiteral("unit one.xml"));
    QCOMPARE(gstrUnitFilePath, created);
    QCOMPARE(m_main->windowTitle(), created);
    QVERIFY(!QFile::exists(created));  // nothing is written before a save
    QVERIFY(gobjCCLoginInfo && gobjSetUpLoginInfo);
    CheckState(true);

    // Save As under a name without extension: ".xml" is added.
    m_dialog.answers = {QDir(work.path()).filePath(QStringLiteral("second"))};
    RunMenuCommand(QStringLiteral("mnuSaveAs"));
    const QString second = QDir(work.path()).filePath(QStringLiteral("second.xml"));
    QVERIFY(QFile::exists(second));
    QCOMPARE(gstrUnitFilePath, second);
    QCOMPARE(m_main->windowTitle(), second);
    QCOMPARE(m_main->StatusPanelText(1), second + QStringLiteral(" saved"));
    // The dialog was opened on the program's folder, not on the folder that holds the open file.
    QCOMPARE(m_dialog.folders.constLast(), m_platform->folder());

    // Close, answering No: nothing more is written.
    m_platform->messages.answers = {MsgResult::No};
    // Returns true because the file was closed; the title goes back to the program's own caption.
    QVERIFY(m_main->mnuClose_Click());
    QCOMPARE(m_main->windowTitle(), QStringLiteral("QDT4 Tarvo Program"));
    QCOMPARE(m_main->StatusPanelText(1), QString());
    QVERIFY(!gobjCCLoginInfo && !gobjSetUpLoginInfo);
    CheckState(false);

    // Open it again, then Close.
    m_dialog.answers = {second};
    RunMenuCommand(QStringLiteral("mnuOpen"));
    QCOMPARE(gstrUnitFilePath, second);
    QCOMPARE(m_main->windowTitle(), second);
    CheckState(true);
    m_platform->messages.answers = {MsgResult::No};
    RunMenuCommand(QStringLiteral("mnuClose"));
    CheckState(false);
    // One release per Close: the first after Save As, the second after the reopen.
    QCOMPARE(m_store.calls.filter(QStringLiteral("release")).size(), 2);
}

void tst_FileCommands::frenchFileSwitchesCaptions() {
    // The fake store reports the file as French, so creating it switches the menu captions to the
    // French labels.
    m_store.french = true;
    QCOMPARE(m_main->FileCommandsObject().CreateNewFile(QStringLiteral("f"), m_platform->folder()),
             NewFileResult::Created);
    QCOMPARE(m_main->MenuAction(QStringLiteral("mnuNew"))->text(),
             AppFixtures::FrenchText(QStringLiteral("&New")));
}

void tst_FileCommands::reservedNames_data() {
    QTest::addColumn<QString>("spelling");
    QTest::addColumn<bool>("reserved");
    // "<dir>" stands for the program's folder and is replaced in the test. The reserved rows show
    // that letter case, a "." segment, a relative path and a symbolic link onto Default.xml all
    // still count as the reserved file.
    QTest::newRow("as named") << "<dir>/Default.xml" << true;
    QTest::newRow("upper case") << "<dir>/DEFAULT.XML" << true;
    QTest::newRow("template") << "<dir>/template.Xml" << true;
    QTest::newRow("dot folder") << "<dir>/./Default.xml" << true;
    QTest::newRow("relative") << "./Default.xml" << true;
    QTest::newRow("link") << "<dir>/sub/link.xml" << true;
    // The same name in a subfolder, or a longer name in the program's folder, is not reserved.
    QTest::newRow("other folder") << "<dir>/sub/Default.xml" << false;
    QTest::newRow("other name") << "<dir>/Defaults.xml" << false;
}

void tst_FileCommands::reservedNames() {
    QFETCH(QString, spelling);
    QFETCH(bool, reserved);
    QVERIFY(QDir(m_platform->folder()).mkdir(QStringLiteral("sub")));
    // The file must exist so that the symbolic link below has a target to resolve to.
    QVERIFY(AppFixtures::WriteLanguageFile(PathIn(QStringLiteral("Default.xml")), {}));
    QVERIFY(
        QFile::link(PathIn(QStringLiteral("Default.xml")), PathIn(QStringLiteral("sub/link.xml"))));
    const QString cwd = QDir::currentPath();
    // The relative spelling "./Default.xml" is resolved against the current directory, so it is
    // moved into the program's folder for the call.
    QDir::setCurrent(m_platform->folder());
    const bool answer =
        IsReservedUnitFilePath(spelling.replace(QStringLiteral("<dir>"), m_platform->folder()));
    // The directory is restored before the compare because a failing QCOMPARE returns at once and
    // would leave it changed for later tests.
    QDir::setCurrent(cwd);
    QCOMPARE(answer, reserved);
}

void tst_FileCommands::reservedRefusedEverywhere() {
    // The reserved file spelled in capitals, used as Save As's target.
    const QString reserved = PathIn(QStringLiteral("DEFAULT.XML"));
    QFile original(PathIn(QStringLiteral("Default.xml")));
    QVERIFY(original.open(QIODevice::WriteOnly));
    // Known content that must survive every command below untouched.
    original.write("<QDT4>original</QDT4>");
    original.close();
    const QString refusal = QStringLiteral("Message 00000063");

    // New in the program's folder under the reserved name.
    QCOMPARE(
        m_main->FileCommandsObject().CreateNewFile(QStringLiteral("default"), m_platform->folder()),
        NewFileResult::Refused);
    QCOMPARE(m_platform->messages.shown.constLast().text, refusal);
    CheckState(false);

    // Open the default file itself (allowed), then Save, Save As onto it and Close+Yes.
    m_dialog.answers = {PathIn(QStringLiteral("Default.xml"))};
    RunMenuCommand(QStringLiteral("mnuOpen"));
    CheckState(true);
    m_platform->messages.shown.clear();
    RunMenuCommand(QStringLiteral("mnuSave"));
    m_dialog.answers = {reserved};
    RunMenuCommand(QStringLiteral("mnuSaveAs"));
    m_platform->messages.answers = {MsgResult::Yes};
    // Yes asks Close to save, the save is refused, and Close returns false with the file still
    // open.
    QVERIFY(!m_main->mnuClose_Click());
    // Save gives [0] and Save As gives [1]. [2] is left unchecked; it is Close's question, which
    // Yes answers. Close's refused save gives [3].
    QCOMPARE(m_platform->messages.shown.size(), 4);
    QCOMPARE(m_platform->messages.shown[0].text, refusal);
    QCOMPARE(m_platform->messages.shown[1].text, refusal);
    QCOMPARE(m_platform->messages.shown[3].text, refusal);
    QCOMPARE(AppFixtures::ReadFile(PathIn(QStringLiteral("Default.xml"))),
             QByteArray("<QDT4>original</QDT4>"));
    // The store never received a save call, matching the unchanged bytes on disk.
    QVERIFY(m_store.calls.filter(QStringLiteral("save")).isEmpty());
    CheckState(true);
}

void tst_FileCommands::openRefusals_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    // The missing row has empty content, so no file is written for it. The "txt" row holds XML but
    // is refused for its name alone.
    QTest::newRow("missing") << "absent.xml" << QByteArray() << "Message 00000062";
    QTest::newRow("not xml") << "plain.xml" << QByteArray("just text") << "Message 00000015";
    QTest::newRow("txt") << "x.txt" << QByteArray("<QDT4/>") << "Message 00000015";
}

void tst_FileCommands::openRefusals() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    // Empty content means the file is meant not to exist, so nothing is created.
    if (!content.isEmpty()) {
        QFile file(PathIn(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    m_dialog.answers = {PathIn(name)};
    RunMenuCommand(QStringLiteral("mnuOpen"));
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(m_platform->messages.shown[0].text, message);
    // Each refusal happens before the store is asked to read anything.
    QVERIFY(m_store.calls.filter(QStringLiteral("read")).isEmpty());
    CheckState(false);
}

namespace {

// Answers the next unit-file dialog as a user does: the name typed into its name box, then Enter
// (a second Enter when the first only closed the completion list).
void TypeIntoFileDialog(const QString& name) {
    // The callback runs on the next QFileDialog shown. Without the name box the dialog is
    // rejected, so the waiting command sees a cancel instead of hanging.
    AnswerDialog<QFileDialog>([name](QFileDialog* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!edit) {
            dialog->reject();
            return;
        }
        // Selecting all first means the typed name replaces any name the dialog suggests.
        edit->selectAll();
        QTest::keyClicks(edit, name);
        // Up to three Returns, stopping as soon as the dialog closes. A dialog still open after
        // that is rejected.
        for (int i = 0; i < 3 && dialog->isVisible(); ++i) QTest::keyClick(edit, Qt::Key_Return);
        if (dialog->isVisible()) dialog->reject();
    });
}

}  // namespace

void tst_FileCommands::unitFileNamesOpenAgain_data() {
    QTest::addColumn<QString>("command");  // what writes the file; "open": the test puts it there
    QTest::addColumn<QString>("typed");    // the name typed in the command's dialog
    QTest::addColumn<QString>("file");     // the one file written, then given to Open
    QTest::addColumn<QString>("refusal");  // Open's message, or "" when the file opens
    // The three writing commands are crossed with four spellings. The file expected on disk is the
    // typed name when it has a dot, otherwise "Site.xml". For example, "Site" becomes "Site.xml"
    // and "Site.XML" is kept as typed.
    for (const char* command : {"new", "save as", "upload"}) {
        for (const char* typed : {"Site.xml", "Site.XML", "Site.Xml", "Site"}) {
            const QString file = QString::fromLatin1(typed).contains('.')
                                     ? QString::fromLatin1(typed)
                                     : QStringLiteral("Site.xml");
            QTest::addRow("%s %s", command, typed) << command << typed << file << "";
        }
    }
    // For the "open" rows the test writes the file itself with the shipped Default.xml content, so
    // only the name decides.
    QTest::newRow("open capital extension") << "open"
                                            << "Site.XML"
                                            << "Site.XML"
                                            << "";
    QTest::newRow("open mixed case") << "open"
                                     << "Site.Xml"
                                     << "Site.Xml"
                                     << "";
    // "Site" holds valid unit-file content but is refused for having no ".xml".
    QTest::newRow("open no extension") << "open"
                                       << "Site"
                                       << "Site"
                                       << "Message 00000015";
    // "open text" writes "just text" under a good name, so the refusal comes from the content.
    QTest::newRow("open capital extension, not XML") << "open text"
                                                     << "Site.XML"
                                                     << "Site.XML"
                                                     << "Message 00000015";
}

// New, Save As and the saving of an upload write a name typed with ".xml" in any letter case as
// typed, and add ".xml" to a name without it; File > Open takes every file they wrote, through
// the real file dialog and the real unit-file layer. Open still refuses a name without ".xml"
// and a file that is not XML.
void tst_FileCommands::unitFileNamesOpenAgain() {
    QFETCH(QString, command);
    QFETCH(QString, typed);
    QFETCH(QString, file);
    QFETCH(QString, refusal);
    // The real unit-file layer needs these shipped files in the program's folder.
    for (const char* name :
         {"Default.xml", "Settings.ini", "ShiftReportLabels.txt", "DeliveryReportLabels.txt"})
        QVERIFY(m_platform->CopyDataFile(QString::fromLatin1(name)));
    // Null hands the window back to the real store and the real file dialog.
    m_main->SetUnitFileStore(nullptr);
    m_main->SetUnitFileDialog(nullptr);
    clsFileCommands& commands = m_main->FileCommandsObject();
    commands.closeWaitMs = 0;
    commands.showValueReview = nullptr;
    const QString folder = m_platform->folder();

    if (command == "new") {
        frmNew dialog(commands, m_main.get());
        dialog.show();
        // Typed through the dialog's own name box, so the box's filtering applies before OK.
        QTest::keyClicks(dialog.txtFileName, typed);
        dialog.cmdOK->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(gstrUnitFilePath, PathIn(file));
        // New writes nothing by itself, so Save puts the file on disk for the folder check below.
        RunMenuCommand(QStringLiteral("mnuSave"));
    } else if (command == "save as" || command == "upload") {
        // A file named "Open" is opened first so that Save As and the upload have an open file to
        // replace. It is never saved, so it cannot match "Site*".
        QCOMPARE(commands.CreateNewFile(QStringLiteral("Open"), folder), NewFileResult::Created);
        // Queued before the command so that the answer is waiting when the dialog appears.
        TypeIntoFileDialog(typed);
        if (command == "save as") {
            RunMenuCommand(QStringLiteral("mnuSaveAs"));
        } else {
            const UnitObjectSet upload = gobjCommunicationProxy->UploadSet();
            // The upload set is filled from a simulated unit image, giving the save real content.
            FillFromImage(upload, MakeF09Unit(), true);
            upload.LanguageLabels->SetLanguage(0);
            // No answers the question about the open "Open" file, which closes unsaved before the
            // upload is saved.
            m_platform->messages.answers = {MsgResult::No};  // the open file closed unsaved
            QVERIFY(SaveUploadAsUnitFile(FileCommandUploadSaveHooks(commands, commands.Dialog())));
            QCOMPARE(gstrUnitFilePath, PathIn(file));  // reopened in its place
            CheckState(true);
        }
    } else {
        QFile put(PathIn(file));
        QVERIFY(put.open(QIODevice::WriteOnly));
        put.write(command == "open"
                      ? AppFixtures::ReadFile(QStringLiteral(QDT_DATA_DIR "/Default.xml"))
                      : QByteArray("just text"));
    }
    // Exactly one "Site*" file exists and it carries the expected spelling, so no extension was
    // doubled or changed.
    QCOMPARE(QDir(folder).entryList({QStringLiteral("Site*")}, QDir::Files), QStringList{file});
    // Open is tried with no file open, so its state check below is not masked by the earlier file.
    if (IsUnitFileOpen()) {
        m_platform->messages.answers = {MsgResult::No};
        QVERIFY(m_main->mnuClose_Click());
    }

    // Cleared so that only Open's messages are compared.
    m_platform->messages.shown.clear();
    TypeIntoFileDialog(file);
    RunMenuCommand(QStringLiteral("mnuOpen"));
    QStringList shown;
    for (const ShownMessage& m : m_platform->messages.shown) shown << m.text;
    QCOMPARE(shown, refusal.isEmpty() ? QStringList() : QStringList{refusal});
    // A refused Open leaves the no-file state; an accepted one leaves a file open.
    CheckState(refusal.isEmpty());
    if (refusal.isEmpty()) {
        QCOMPARE(gstrUnitFilePath, PathIn(file));
        QCOMPARE(m_main->windowTitle(), PathIn(file));
        m_platform->messages.answers = {MsgResult::No};
        QVERIFY(m_main->mnuClose_Click());
    }
}

void tst_FileCommands::unitFileDialogFilter_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

// The main window's own file dialog shows the one unit-file filter and lists the unit files of
// its folder, also those whose extension is written in capitals.
void tst_FileCommands::unitFileDialogFilter() {
    QFETCH(bool, save);
    QTemporaryDir folder;
    // "a.xml" and "B.XML" match the filter. "c.txt" and "d.xml.bak" must stay hidden.
    for (const char* name : {"a.xml", "B.XML", "c.txt", "d.xml.bak"}) {
        QFile file(QDir(folder.path()).filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QStringList filters;
    QString shownFilter;
    QStringList listed;
    // The callback collects the filters, the shown filter and the folder listing, then rejects, so
    // both calls return an empty name.
    AnswerDialog<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        if (auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            shownFilter = combo->currentText();
        auto* model = dialog->findChild<QFileSystemModel*>();
        const QModelIndex root = model ? model->index(folder.path()) : QModelIndex();
        // QFileSystemModel fills its rows asynchronously, so the callback waits until both unit
        // files appear before reading the rows.
        if (model && QTest::qWaitFor([&] { return model->rowCount(root) >= 2; }, kScreenWait)) {
            for (int row = 0; row < model->rowCount(root); ++row)
                listed << model->index(row, 0, root).data().toString();
            // The default sort is case-sensitive, so capitals come first: "B.XML" sorts before
            // "a.xml".
            listed.sort();
        }
        dialog->reject();
    });
    clsUnitFileDialog dialog(m_main.get());
    const QString chosen =
        save ? dialog.GetSaveFileName(folder.path()) : dialog.GetOpenFileName(folder.path());
    QCOMPARE(chosen, QString());
    QCOMPARE(filters, QStringList{QStringLiteral("QDT Unit Files(*.xml)")});
    QCOMPARE(shownFilter, QStringLiteral("QDT Unit Files(*.xml)"));
    QCOMPARE(listed, (QStringList{QStringLiteral("B.XML"), QStringLiteral("a.xml")}));
}

void tst_FileCommands::newRefusals_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("result");
    // An empty or blank name asks for focus on the name box.
    QTest::newRow("empty") << ""
                           << "Message 00000023" << int(NewFileResult::FocusName);
    QTest::newRow("blanks") << "   "
                            << "Message 00000023" << int(NewFileResult::FocusName);
    // An existing name answered No is refused, whether typed as "there" or "there.xml". The second
    // form shows that ".xml" is not added twice.
    QTest::newRow("existing, No") << "there"
                                  << "Message 00000065" << int(NewFileResult::Refused);
    QTest::newRow("existing typed with .xml, No")
        << "there.xml"
        << "Message 00000065" << int(NewFileResult::Refused);
}

void tst_FileCommands::newRefusals() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(int, result);
    // The file the "existing" rows collide with.
    QVERIFY(AppFixtures::WriteLanguageFile(PathIn(QStringLiteral("there.xml")), {}));
    m_platform->messages.answers = {MsgResult::No};
    QCOMPARE(int(m_main->FileCommandsObject().CreateNewFile(name, m_platform->folder())), result);
    QCOMPARE(m_platform->messages.shown.size(), 1);
    // Only the last eight characters are compared. For "Message 00000065" that is "00000065", so
    // the shown text may carry more in front.
    QVERIFY(m_platform->messages.shown[0].text.endsWith(message.right(8)));
    // No refused case ever asks the store for the default file.
    QVERIFY(m_store.calls.filter(QStringLiteral("default")).isEmpty());
    CheckState(false);
    QVERIFY(gstrUnitFilePath.isEmpty());
}

void tst_FileCommands::failedReadLeavesNoFile() {
    // The fake store fails every read, so Open must leave no file and keep the plain caption.
    m_store.readOk = false;
    QFile file(PathIn(QStringLiteral("bad.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<QDT4/>");
    file.close();
    m_dialog.answers = {file.fileName()};
    RunMenuCommand(QStringLiteral("mnuOpen"));
    CheckState(false);
    QCOMPARE(m_main->windowTitle(), QStringLiteral("QDT4 Tarvo Program"));

    // The default file also fails to load, so New is refused without opening anything.
    m_store.defaultOk = false;
    QCOMPARE(m_main->FileCommandsObject().CreateNewFile(QStringLiteral("n"), m_platform->folder()),
             NewFileResult::Refused);
    CheckState(false);
    QCOMPARE(m_main->windowTitle(), QStringLiteral("QDT4 Tarvo Program"));
}

void tst_FileCommands::failedWriteKeepsFileOpen_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("save") << "mnuSave";
    QTest::newRow("close yes") << "mnuClose";
}

void tst_FileCommands::failedWriteKeepsFileOpen() {
    QFETCH(QString, command);
    // The open file's folder is replaced by a plain file: no write can succeed there.
    QTemporaryDir work;
    const QString folder = QDir(work.path()).filePath(QStringLiteral("gone"));
    // New writes nothing, so the folder can be swapped out after the file is created.
    QVERIFY(QDir().mkdir(folder));
    QCOMPARE(m_main->FileCommandsObject().CreateNewFile(QStringLiteral("u"), folder),
             NewFileResult::Created);
    // The folder is removed and a plain file takes its path, so any write into it fails.
    QVERIFY(QDir(folder).removeRecursively());
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Yes answers Close's question. For Save it goes unused.
    m_platform->messages.answers = {MsgResult::Yes};
    RunMenuCommand(command);
    // No "saved" status appears, and the file stays open under its old path.
    QCOMPARE(m_main->StatusPanelText(1), QString());
    CheckState(true);
    QVERIFY(gstrUnitFilePath.endsWith(QStringLiteral("u.xml")));
}

void tst_FileCommands::reviewCancelClosesFile() {
    int reviews = 0;
    // The review is refused once: Close asks, the user cancels, the review shows again and is
    // refused again; Close then answered No closes the file.
    m_main->FileCommandsObject().showValueReview = [&] {
        ++reviews;
        return false;
    };
    m_platform->messages.answers = {MsgResult::Cancel, MsgResult::No};
    QCOMPARE(m_main->FileCommandsObject().CreateNewFile(QStringLiteral("r"), m_platform->folder()),
             NewFileResult::Created);
    // The review showed twice, once before each Close question.
    QCOMPARE(reviews, 2);
    CheckState(false);

    // An accepted review leaves the new file open.
    m_main->FileCommandsObject().showValueReview = [&] { return true; };
    QCOMPARE(m_main->FileCommandsObject().CreateNewFile(QStringLiteral("r"), m_platform->folder()),
             NewFileResult::Created);
    CheckState(true);
}

void tst_FileCommands::closeClearsPerFileState() {
    QCOMPARE(m_main->FileCommandsObject().CreateNewFile(QStringLiteral("c"), m_platform->folder()),
             NewFileResult::Created);
    // Per-file flags are set by hand so that Close can be seen clearing them.
    gblnDeviceSpecificsConfirmed = true;
    gblnCandCTab1Visited = true;
    gblnQDTConnected = true;
    m_platform->messages.answers = {MsgResult::No};
    QVERIFY(m_main->mnuClose_Click());
    QVERIFY(!gblnDeviceSpecificsConfirmed && !gblnCandCTab1Visited && !gblnQDTConnected);
    // Save and Save As with no file do nothing.
    m_store.calls.clear();
    RunMenuCommand(QStringLiteral("mnuSave"));
    // Called through its slot directly, not through the menu, so the no-file check inside Save As
    // itself is what gets tested.
    m_main->mnuSaveAs_Click();
    QVERIFY(m_store.calls.isEmpty());
    // No folder recorded means the dialog was never opened.
    QVERIFY(m_dialog.folders.isEmpty());
}

void tst_FileCommands::exitWithFileOpen() {
    QCOMPARE(m_main->FileCommandsObject().CreateNewFile(QStringLiteral("e"), m_platform->folder()),
             NewFileResult::Created);
    // Shown so that close() goes through the window's close handling.
    m_main->show();
    // Cancel on the save question keeps the window and the file open.
    m_platform->messages.answers = {MsgResult::Cancel};
    QVERIFY(!m_main->close());
    QVERIFY(!m_main->IsShutDown());
    CheckState(true);
    // No closes the file without saving and lets the window shut down.
    m_platform->messages.answers = {MsgResult::No};
    QVERIFY(m_main->close());
    QVERIFY(m_main->IsShutDown());
    // Shutdown writes the end marker into the log in the program's folder.
    QVERIFY(AppFixtures::ReadFile(PathIn(QStringLiteral("QDT4Log.log"))).contains("End Logging"));
}

void tst_FileCommands::newDialogNameRules_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("plain") << "unit 7"
                           << "unit 7";
    // Each refused character is dropped, and the letters between them are kept in order.
    QTest::newRow("every refused") << "a\\b/c:d*e?f\"g<h>i|j"
                                   << "abcdefghij";
    // Sixty characters are cut to the first fifty.
    QTest::newRow("too long") << QString(60, QLatin1Char('x')) << QString(50, QLatin1Char('x'));
}

void tst_FileCommands::newDialogNameRules() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(FilterNewFileName(typed), kept);
}

void tst_FileCommands::newDialogThroughWidgets() {
    frmNew dialog(m_main->FileCommandsObject(), m_main.get());
    // The location starts at the program's folder and cannot be edited by hand.
    QCOMPARE(dialog.txtLocation->text(), m_platform->folder());
    QVERIFY(!dialog.txtLocation->isEnabled());
    // A pasted name loses its refused characters too.
    dialog.txtFileName->setFocus();
    // insert() alone is a programmatic change, so textEdited is emitted here by hand to run the
    // dialog's filter as a paste would.
    dialog.txtFileName->insert(QStringLiteral("pa:st*ed"));
    emit dialog.txtFileName->textEdited(dialog.txtFileName->text());
    QCOMPARE(dialog.txtFileName->text(), QStringLiteral("pasted"));
    // Browse answered with another folder.
    QTemporaryDir other;
    // The browse hook is replaced so that no folder window opens and the temporary folder is
    // returned.
    dialog.browse = [&](const QString&) { return other.path(); };
    dialog.cmdBrowse->click();
    QCOMPARE(dialog.txtLocation->text(), other.path());
    dialog.show();
    // Pictures for a look at the layout when QDT_SCREENSHOT_DIR names a folder.
    const QString shots = qEnvironmentVariable("QDT_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        dialog.grab().save(QDir(shots).filePath(QStringLiteral("frmNew.png")));
        frmBrowse browse(other.path(), &dialog);
        browse.show();
        browse.grab().save(QDir(shots).filePath(QStringLiteral("frmBrowse.png")));
    }
    // OK creates "pasted.xml" in the browsed folder, not in the program's folder.
    dialog.cmdOK->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(gstrUnitFilePath, QDir(other.path()).filePath(QStringLiteral("pasted.xml")));
    CheckState(true);
}

void tst_FileCommands::realUnitFilesRoundTrip() {
    // The real unit-file layer: New from the shipped default file, Save As, Close, Open.
    QVERIFY(m_platform->CopyDataFile(QStringLiteral("Default.xml")));
    QVERIFY(m_platform->CopyDataFile(QStringLiteral("Settings.ini")));
    QVERIFY(m_platform->CopyDataFile(QStringLiteral("ShiftReportLabels.txt")));
    QVERIFY(m_platform->CopyDataFile(QStringLiteral("DeliveryReportLabels.txt")));
    // Only the store is real here. The fake dialog still answers Save As and Open.
    m_main->SetUnitFileStore(nullptr);
    m_main->FileCommandsObject().closeWaitMs = 0;
    m_main->FileCommandsObject().showValueReview = nullptr;
    QTemporaryDir work;
    const NewFileResult result =
        m_main->FileCommandsObject().CreateNewFile(QStringLiteral("real"), work.path());
    // On failure the text shows the first message shown and the end of the log.
    QVERIFY2(result == NewFileResult::Created,
             qPrintable(m_platform->messages.shown.value(0).text + ' ' +
                        AppFixtures::ReadFile(PathIn(QStringLiteral("QDT4Log.log"))).right(300)));
    QVERIFY(gobjObjectController);
    // The bytes of the new file as held in memory, before anything is written.
    const QByteArray created = UnitFileBytes(GlobalUnitObjects());
    m_dialog.answers = {QDir(work.path()).filePath(QStringLiteral("real.xml"))};
    RunMenuCommand(QStringLiteral("mnuSaveAs"));
    // Save As wrote exactly those bytes.
    QCOMPARE(AppFixtures::ReadFile(gstrUnitFilePath), created);
    m_platform->messages.answers = {MsgResult::No};
    QVERIFY(m_main->mnuClose_Click());
    // Close released the unit objects.
    QVERIFY(!gobjObjectController && !gobjPricing);
    m_dialog.answers = {QDir(work.path()).filePath(QStringLiteral("real.xml"))};
    RunMenuCommand(QStringLiteral("mnuOpen"));
    CheckState(true);
    // Reading the file back gives the same bytes, so the round trip loses nothing.
    QCOMPARE(UnitFileBytes(GlobalUnitObjects()), created);
    // One message in the whole test. The failure text prints the last one shown.
    QVERIFY2(m_platform->messages.shown.size() == 1,
             qPrintable(m_platform->messages.shown.constLast().text));
    m_platform->messages.answers = {MsgResult::No};
    QVERIFY(m_main->mnuClose_Click());
}

void tst_FileCommands::closeShutsAnOpenPort() {
    SimPtyServer server(MakeF09Unit());
    QVERIFY(server.Start());
    // The port list is pointed at the simulated port so that OpenCommPort finds it.
    qputenv("QDT4_SERIAL_PORTS", server.DevicePath().toLocal8Bit());
    QCOMPARE(m_main->FileCommandsObject().CreateNewFile(QStringLiteral("p"), m_platform->folder()),
             NewFileResult::Created);
    OpenCommPort();
    QVERIFY(IsCommPortOpen());
    SetConnectedMenus();
    // A Save chosen while Close waits for the port finds no file and writes nothing.
    m_main->FileCommandsObject().closeWaitMs = 200;
    QTimer::singleShot(50, [] { RunMenuCommand(QStringLiteral("mnuSave")); });
    m_platform->messages.answers = {MsgResult::No};
    QVERIFY(m_main->mnuClose_Click());
    // Close shut the port and reset the mode to zero.
    QVERIFY(!IsCommPortOpen());
    QCOMPARE(int(bytQDTMode), 0);
    // The Save run during the wait wrote nothing, and Upload ends disabled.
    QVERIFY(m_store.calls.filter(QStringLiteral("save")).isEmpty());
    QVERIFY(m_main->IsMenuEnabled(QStringLiteral("mnuUpload")) == false);
    CheckState(false);
    // The port and the variable are cleared so that later tests see neither.
    ShutdownCommPort();
    qunsetenv("QDT4_SERIAL_PORTS");
}

// The New dialog's OK with no name, pressed after Tab took the focus from the name box: the
// focus is in the name box behind the message.
void tst_FileCommands::newDialogOkRefusesEmptyName() {
    // Focus and a real modal message box need a real screen.
    if (RealMessageBoxes::NoRealScreen()) QSKIP("needs a real screen (tools/screen-run)");
    frmNew dialog(m_main->FileCommandsObject(), m_main.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog, kScreenWait));
    // The refused entry is an empty name box with the message label "00000023". The first step
    // moves the focus off the box with Tab, and the second clicks OK. The helper checks where the
    // focus lands behind the message.
    ButtonRefusesEntry({dialog.txtFileName, QString(), GetLabelText("00000023"),
                        [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); },
                        [&dialog] { ClickSlowly(dialog.cmdOK); }});
    // The refused OK left no file open.
    QVERIFY(!IsUnitFileOpen());
}

QTEST_MAIN(tst_FileCommands)
#include "tst_filecommands.moc"
