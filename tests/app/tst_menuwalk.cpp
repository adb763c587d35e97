// A walk over the main window's menu table in each application state: every item that can be
// chosen has a command, every other one is greyed, and the items the state enables are the
// ones it should. Choosing each enabled item (its dialogs closed as they come, its messages
// answered by the fakes) opens a window or shows a message. On a real screen, each sheet and
// dialog an item opens shows its OK, Cancel and Close without scrolling.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include "RealMessageBoxes.h"
#include "ScreenWait.h"
#include "ShiftSheetSupport.h"
#include "TestSupport.h"
#include "app/AppMenuCommands.h"
#include "app/ApplicationStates.h"
#include "app/MainMenuTable.h"
#include "app/frmCCLogin.h"
#include "app/frmChangePasscode.h"
#include "app/frmMain.h"
#include "app/frmSetupLogin.h"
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
#include "model/clsUser1.h"
#include "model/clsVersionNumber.h"
#include "records/clsShiftReportInSetUp.h"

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

// Closes each modal window as it comes, nested ones first, and keeps their names. `look` sees
// each window first, once; it may answer the window itself (True) instead of having it closed.
class ModalCloser {
  public:
    explicit ModalCloser(std::function<bool(QWidget&)> look = {}) : m_look(std::move(look)) {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || m_looking) return;
            bool answered = false;
            if (!m_seen.contains(modal)) {
                m_seen << modal;
                opened << modal->objectName();
                m_looking = true;
                answered = m_look && m_look(*modal);
                m_looking = false;
            }
            if (!answered) modal->close();
        });
        m_timer.start();
    }
    QStringList opened;

  private:
    std::function<bool(QWidget&)> m_look;
    QList<QPointer<QWidget>> m_seen;
    bool m_looking = false;  // `look` waits for the window manager, with the events going on
    QTimer m_timer;
};

QString Where(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What keeps a user from seeing the buttons that close `window` (OK, Cancel, Close) without
// scrolling: a button outside the screen's available area, the window or the view of a scroll
// area around it. A window without any of them says so. A pane that scrolls the sheet's
// controls (a list or a grid scrolls its rows) should not need to either.
QStringList ClosingButtonsOutOfView(const QWidget& window) {
    QStringList faults;
    for (const QScrollArea* pane : window.findChildren<QScrollArea*>()) {
        const QScrollBar* across = pane->horizontalScrollBar();
        const QScrollBar* down = pane->verticalScrollBar();
        if (pane->isVisibleTo(&window) && (across->maximum() > 0 || down->maximum() > 0))
            faults << QStringLiteral("%1: %2 scrolls by %3x%4")
                          .arg(window.objectName(), pane->objectName())
                          .arg(across->maximum())
                          .arg(down->maximum());
    }
    const QRect available = window.screen()->availableGeometry();
    const QRect client(window.mapToGlobal(QPoint(0, 0)), window.size());
    int found = 0;
    for (const char* name : {"cmdOK", "cmdCancel", "cmdClose"}) {
        const auto* button = window.findChild<QPushButton*>(QLatin1String(name));
        if (!button || !button->isVisibleTo(&window)) continue;
        ++found;
        const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
        const QString what =
            QStringLiteral("%1 %2 at %3").arg(window.objectName(), name, Where(at));
        if (!available.contains(at))
            faults << what + QStringLiteral(": off the screen's area ") + Where(available);
        if (!client.contains(at))
            faults << what + QStringLiteral(": outside its window ") + Where(client);
        for (const QWidget* w = button->parentWidget(); w && w != &window; w = w->parentWidget()) {
            const auto* area = qobject_cast<const QAbstractScrollArea*>(w);
            if (!area) continue;
            const QRect view(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
            if (!view.contains(at))
                faults << what + QStringLiteral(": outside the view of ") + area->objectName() +
                              QLatin1Char(' ') + Where(view);
        }
    }
    if (found == 0) faults << window.objectName() + QStringLiteral(": no OK, Cancel or Close");
    return faults;
}

// Answers the shift sheets' loads as a unit would: the shift start/end data with product 2 in
// use, and a report of shift 1 for product 2.
class WalkShiftTransfer : public ShiftTransfer {
  public:
    WalkShiftTransfer() {
        reply = ShiftStartEndReply(7, 5, 15, 45, {{1}});
        UseProductSlots({1});
    }
    bool UploadShiftReport() override {
        RecordingTransfer::UploadShiftReport();
        for (quint8 s = 1; s <= 4; ++s)
            for (quint8 p = 1; p <= 8; ++p) {
                ReplyBuilder reply(ShiftReportOffsets::Length);
                if (s == 1) reply.Byte(ShiftReportOffsets::Shift, s);
                if (s == 1 && p == 2) reply.Byte(ShiftReportOffsets::Product, p);
                gobjShiftReportInSetUp->StoreUploadString({reply}, s - 1, p - 1);
            }
        return true;
    }
};

}  // namespace

Q_DECLARE_METATYPE(State)

class tst_MenuWalk : public QObject {
    Q_OBJECT
  private slots:
    void walk_data();
    void walk();
    void passcodeChangeWithoutAUnit();
    void closingButtonsInView_data();
    void closingButtonsInView();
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
    ModalCloser closer;
    for (const QString& name : enabled) {
        if (kStateCommands.contains(name)) continue;
        closer.opened.clear();
        f.platform.messages.shown.clear();
        f.main->MenuAction(name)->trigger();
        QVERIFY2(!closer.opened.isEmpty() || !f.platform.messages.shown.isEmpty(),
                 qPrintable(name));
        QVERIFY2(!QApplication::activeModalWidget(), qPrintable(name));
        // Nothing closed the file.
        QCOMPARE(IsUnitFileOpen(), state != State::NoFile);
    }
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

// Every item that opens a window, in the unit's two languages; the screen's size is the run's
// (tools/screen-run --size).
void tst_MenuWalk::closingButtonsInView_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("language");
    const QSet<QString> enabled = Wanted(State::Connected);
    for (int language : {0, 1})
        for (const MainMenuItem& item : MainMenuItems())
            if (enabled.contains(item.name) && !kStateCommands.contains(item.name))
                QTest::addRow("%s, %s", qPrintable(item.name), language == 0 ? "English" : "French")
                    << item.name << language;
}

// Each sheet and dialog the item opens, as the window manager shows it over the main window,
// shows its OK, Cancel and Close without scrolling. The setup login is answered, so the sheet
// behind it comes too.
void tst_MenuWalk::closingButtonsInView() {
    QFETCH(QString, item);
    QFETCH(int, language);
    if (RealMessageBoxes::NoRealScreen()) QSKIP("needs a real screen (tools/screen-run)");
    WalkFixture f;
    if (language == 1)
        QVERIFY(f.platform.CopyDataFile(QStringLiteral("French.txt")) && LoadLabelStore(1));
    f.Enter(State::Connected);
    gobjUser1->ChangePasscode(QStringLiteral("111111"));
    WalkShiftTransfer unit;
    gblnQDTConnected = true;
    auto disconnected = qScopeGuard([] {
        gblnQDTConnected = false;
        gobjShiftStartEnd.reset();
        gobjShiftReportInSetUp.reset();
    });
    f.main->show();
    QVERIFY(QTest::qWaitForWindowActive(f.main.get(), kScreenWait));

    QStringList faults;
    ModalCloser closer([&faults](QWidget& window) {
        // Placed by the window manager, which activates it.
        const bool shown = QTest::qWaitFor(
            [&window] {
                return window.isVisible() && window.windowHandle()->isExposed() &&
                       window.isActiveWindow();
            },
            kScreenWait);
        if (!shown) {
            faults << window.objectName() + QStringLiteral(": not shown and active");
            return false;
        }
        faults << ClosingButtonsOutOfView(window);
        if (auto* login = qobject_cast<frmSetupLogin*>(&window)) {
            login->txtPassword->setText(QStringLiteral("111111"));
            login->cmdOK->click();
            return true;
        }
        return false;
    });
    f.main->MenuAction(item)->trigger();
    if (closer.opened.isEmpty()) QSKIP("opens no sheet or dialog");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_MenuWalk)
#include "tst_menuwalk.moc"
