// A walk over the main window's menu table in each application state: every item that can be
// chosen has a command, every other one is greyed, and the items the state enables are the
// ones it should. Choosing each enabled item (its dialogs closed as they come, its messages
// answered by the fakes) opens a window or shows a message.

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "TestSupport.h"
#include "app/AppMenuCommands.h"
#include "app/ApplicationStates.h"
#include "app/MainMenuTable.h"
#include "app/frmCCLogin.h"
#include "app/frmChangePasscode.h"
#include "app/frmMain.h"
#include "app/frmSystemOptions.h"
#include "core/MenuCommands.h"
#include "core/MenuSheets.h"
#include "core/clsAllLabels.h"
#include "core/modLog.h"
#include "link/modCommunications.h"
#include "model/FileState.h"
#include "model/UnitObjectSet.h"
#include "model/clsCCLoginInfo.h"
#include "model/clsSecurityEnable.h"
#include "model/clsSetUpLoginInfo.h"
#include "model/clsSystemOptions.h"

namespace {

enum class State { NoFile, FileOpenOptionsOff, FileOpen, Connected };

// The leaf items each state enables (before the rule that an item without a command is greyed).
QSet<QString> Wanted(State state) {
    const QStringList always{"mnuExit", "mnuContents", "mnuAbout"};
    if (state == State::NoFile)
        return QSet<QString>{"mnuNew", "mnuOpen"} + QSet<QString>(always.begin(), always.end());
    QStringList open = always;
    open << "mnuClose"
         << "mnuSave"
         << "mnuSaveAs"
         << "mnuCompare"
         << "mnuprint"
         << "mnuDeviceSpecifics"
         << "mnuBasicSetup"
         << "mnuProductSetup"
         << "mnuprinterlables"
         << "mnuDelivery"
         << "mnuShift"
         << "mnuMCalibration"
         << "mnuSystemOptions";
    if (state != State::FileOpenOptionsOff)
        open << "mnuPricingTaxDiscount"
             << "mnuTemperatureCalibration"
             << "mnuSecurity";
    if (state == State::Connected)
        open << "mnuDisconnect"
             << "mnuUpload"
             << "mnuDownload"
             << "mnuShiftOperating"
             << "mnuRetrieveShift"
             << "mnuRestart"
             << "mnuTransRetrieval"
             << "mnuRestoreRecords"
             << "mnuACalibration";
    else
        open << "mnuConnect";
    return QSet<QString>(open.begin(), open.end());
}

// The items whose commands change the application state or end the program: the file and
// connection tests choose them.
const QStringList kStateCommands{"mnuNew",  "mnuOpen",    "mnuClose",      "mnuSave",  "mnuSaveAs",
                                 "mnuExit", "mnuConnect", "mnuDisconnect", "mnuUpload"};

bool EffectivelyEnabled(const frmMain& main, const MainMenuItem& item) {
    for (QString name = item.name; !name.isEmpty();) {
        const QAction* action = main.MenuAction(name);
        if (!action || !action->isEnabled()) return false;
        QString parent;
        for (const MainMenuItem& i : MainMenuItems())
            if (i.name == name) parent = i.parent;
        name = parent;
    }
    return true;
}

struct WalkFixture {
    WalkFixture() {
        for (const char* file : {"English.txt", "Passcode.txt", "Settings.ini",
                                 "DeliveryReportLabels.txt", "ShiftReportLabels.txt"})
            platform.CopyDataFile(QString::fromLatin1(file));
        LoadLabelStore(0);
        RegisterAppMenuCommands();
        main = std::make_unique<frmMain>();
        SetMainWindow(main.get());
        main->Load();
        for (const QString& name : NoFileDisabledMenus()) main->SetMenuEnabled(name, false);
    }
    ~WalkFixture() {
        SetMainWindow(&platform.window);
        main.reset();
        if (IsLogging()) EndLogging();
        ReleaseGlobalUnitObjects();
        gobjCCLoginInfo.reset();
        gobjSetUpLoginInfo.reset();
        gstrUnitFilePath.clear();
        bytQDTMode = 0;
    }
    void Enter(State state) {
        if (state == State::NoFile) return;
        CreateGlobalUnitObjects();
        gstrUnitFilePath = QDir(platform.folder()).filePath(QStringLiteral("Unit.xml"));
        GetCCLoginInfoObject()->LoadPasscodeFile();
        SetApplicationState(*main, AppState::FileOpen);
        const bool options = state != State::FileOpenOptionsOff;
        gobjSystemOptions->SetSystemOptions(options, options);
        gobjSecurityEnable->SetSecurityProperties(options, false);
        if (state == State::Connected) SetConnectedMenus();
    }
    FakePlatform platform;
    std::unique_ptr<frmMain> main;
};

}  // namespace

Q_DECLARE_METATYPE(State)

class tst_MenuWalk : public QObject {
    Q_OBJECT
  private slots:
    void walk_data();
    void walk();
    void passcodeChangeWithoutAUnit();
};

void tst_MenuWalk::walk_data() {
    QTest::addColumn<State>("state");
    QTest::newRow("no file") << State::NoFile;
    QTest::newRow("file open, options off") << State::FileOpenOptionsOff;
    QTest::newRow("file open") << State::FileOpen;
    QTest::newRow("connected") << State::Connected;
}

void tst_MenuWalk::walk() {
    QFETCH(State, state);
    WalkFixture f;
    f.Enter(state);
    // The commands of access control are registered in every state.
    for (const char* name : {"mnuSecurity", "mnuSystemOptions", "mnuRestoreRecords"})
        QVERIFY(HasMenuCommand(QLatin1String(name)));
    // A gated item has its command as soon as its sheet is registered.
    for (const char* name : {"mnuShiftOperating", "mnuRetrieveShift", "mnuACalibration"})
        QCOMPARE(HasMenuCommand(QLatin1String(name)), HasMenuSheet(QLatin1String(name)));

    const QSet<QString> wanted = Wanted(state);
    QStringList enabled;
    for (const MainMenuItem& item : MainMenuItems()) {
        if (item.parent.isEmpty() || item.IsSeparator() || IsSubmenu(item.name)) continue;
        const bool on = EffectivelyEnabled(*f.main, item);
        if (on) enabled << item.name;
        // Every item that can be chosen has a command; every other one is greyed.
        if (on) QVERIFY2(HasMenuCommand(item.name), qPrintable(item.name));
        if (!HasMenuCommand(item.name))
            QVERIFY2(!f.main->MenuAction(item.name)->isEnabled(), qPrintable(item.name));
        QCOMPARE(on, wanted.contains(item.name) && HasMenuCommand(item.name));
    }

    // Choosing each enabled item opens a window or shows a message; windows are closed as they
    // come, nested ones first.
    QStringList opened;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened << modal->objectName();
            modal->close();
        }
    });
    closer.start();
    for (const QString& name : enabled) {
        if (kStateCommands.contains(name)) continue;
        opened.clear();
        f.platform.messages.shown.clear();
        f.main->MenuAction(name)->trigger();
        QVERIFY2(!opened.isEmpty() || !f.platform.messages.shown.isEmpty(), qPrintable(name));
        QVERIFY2(!QApplication::activeModalWidget(), qPrintable(name));
        // Nothing closed the file.
        QCOMPARE(IsUnitFileOpen(), state != State::NoFile);
    }
    closer.stop();
}

// The road the README gives to the first change of the C and C passcode.
void tst_MenuWalk::passcodeChangeWithoutAUnit() {
    WalkFixture f;
    f.Enter(State::FileOpen);
    const std::array<bool, 2> options = gobjSystemOptions->GetSystemOptions();
    QStringList steps;
    bool pending = false;
    QTimer script;
    script.setInterval(5);
    // Each answer runs from a timer of its own, so the script keeps running inside the nested
    // dialogs the answer opens.
    auto answer = [&pending](std::function<void()> action) {
        pending = true;
        QTimer::singleShot(0, [&pending, action] {
            pending = false;
            action();
        });
    };
    QObject::connect(&script, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || pending) return;
        const int step = int(steps.size());
        if (auto* dialog = qobject_cast<frmSystemOptions*>(modal)) {
            steps << dialog->objectName();
            answer([dialog, step] {
                if (step == 0) {
                    dialog->chkTC->toggle();
                    dialog->cmdOK->click();
                } else {
                    dialog->cmdCancel->click();
                }
            });
        } else if (auto* login = qobject_cast<frmCCLogin*>(modal)) {
            steps << login->objectName();
            answer([login, step] {
                if (step == 1)
                    login->cmdChange->click();
                else
                    login->cmdCancel->click();
            });
        } else if (auto* change = qobject_cast<frmChangePasscode*>(modal)) {
            steps << change->objectName();
            answer([change] {
                change->txtOldPasscode->setText(QStringLiteral("357159"));
                change->txtNewPasscode->setText(QStringLiteral("246810"));
                change->txtConfirmPasscode->setText(QStringLiteral("246810"));
                change->cmdOK->click();
            });
        }
    });
    script.start();
    f.main->MenuAction(QStringLiteral("mnuSystemOptions"))->trigger();
    script.stop();
    QCOMPARE(steps, (QStringList{"frmSystemOptions", "frmCCLogin", "frmChangePasscode",
                                 "frmCCLogin", "frmSystemOptions"}));
    QCOMPARE(gobjSystemOptions->GetSystemOptions(), options);
    QVERIFY(!gblnLoginCancel);
    clsCCLoginInfo stored;
    QVERIFY(stored.LoadPasscodeFile());
    QVERIFY(stored.CheckPasscode(QStringLiteral("246810")));
    // Neither log nor any message holds a typed passcode.
    EndLogging();
    QStringList texts;
    for (const ShownMessage& m : f.platform.messages.shown) texts << m.text;
    for (const char* log : {"QDT4Log.log", "QDT4Cmds.txt"}) {
        QFile file(QDir(f.platform.folder()).filePath(QLatin1String(log)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        texts << QString::fromLatin1(file.readAll());
    }
    for (const QString& text : texts) {
        QVERIFY(!text.contains(QStringLiteral("357159")));
        QVERIFY(!text.contains(QStringLiteral("246810")));
    }
}

QTEST_MAIN(tst_MenuWalk)
#include "tst_menuwalk.moc"
