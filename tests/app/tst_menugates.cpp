// The gates of the menu commands against a fake main window and fake sheets: the rights test,
// the uploaded mark, the menus while a shift sheet loads and after it, Security's login first,
// the calibration sheets' readiness, and which commands are registered around which sheets.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "TestSupport.h"
#include "app/AccessMenuCommands.h"
#include "app/MenuGates.h"
#include "app/frmMain.h"
#include "app/frmSetupLogin.h"
#include "core/MenuCommands.h"
#include "core/MenuSheets.h"
#include "core/clsAllLabels.h"
#include "link/modCommunications.h"
#include "model/UnitObjectSet.h"
#include "model/clsCCLoginInfo.h"
#include "model/clsSecurityEnable.h"
#include "model/clsSetUpLoginInfo.h"
#include "model/clsUser1.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"
#include "model/clsVersionNumber.h"

namespace {

// What a fake sheet saw: how often it was prepared and shown, and the menus while it loaded.
struct SheetLog {
    // Prepare returns this value; false stands for a sheet whose load fails, after which the gate
    // must not call ShowModal.
    bool answer = true;  // what Prepare answers
    int prepared = 0;
    int shown = 0;
    // Filled inside Prepare, so it holds the menu states the gate had set while the sheet loaded,
    // before the gate restores them.
    QMap<QString, bool> menusAtPrepare;
};

// Writes into a SheetLog and reads a window that the test owns and holds by reference, so both
// must outlive every sheet the registered factory makes.
class FakeSheet : public IMenuSheet {
  public:
    FakeSheet(SheetLog& log, FakeMainWindow& window) : m_log(log), m_window(window) {}
    bool Prepare() override {
        ++m_log.prepared;
        // A copy, not a reference: the gate changes the menus again after Prepare returns, and the
        // tests need the state at this moment.
        m_log.menusAtPrepare = m_window.menus;
        return m_log.answer;
    }
    void ShowModal() override { ++m_log.shown; }

  private:
    SheetLog& m_log;
    FakeMainWindow& m_window;
};

// Indexed by user number minus one; LogIn and the real-login test both rely on this order.
const QString kPasscodes[] = {QStringLiteral("111111"), QStringLiteral("222222"),
                              QStringLiteral("333333")};

struct GateFixture {
    // The menu code reads globals, so each test builds one fixture to set the state every row
    // starts from and lets the destructor undo it. The labels are loaded here because every
    // message check compares against GetLabelText.
    GateFixture() {
        platform.CopyDataFile(QStringLiteral("English.txt"));
        gobjAllLabels = std::make_unique<clsAllLabels>();
        gobjAllLabels->LoadFromLabelFile(0);
        CreateGlobalUnitObjects();
        gobjUser1->ChangePasscode(kPasscodes[0]);
        gobjUser2->ChangePasscode(kPasscodes[1]);
        gobjUser3->ChangePasscode(kPasscodes[2]);
        // User 2 may restore records, user 3 may run shifts.
        clsSetupUser::Assignments two{}, three{};
        two[kRightRestoreRecords] = 1;
        three[kRightShift] = 1;
        gobjUser2->ChangeAssignments(two);
        gobjUser3->ChangeAssignments(three);
        // Dropped so that no login carries over from an earlier test.
        gobjSetUpLoginInfo.reset();
        gblnLoginCancel = false;
        // The tests use gblnQDTConnected as the uploaded mark and set it per row; true is the
        // default, uploaded case.
        gblnQDTConnected = true;
        bytQDTMode = 3;
        // Sheet registrations from an earlier test would otherwise still be there for this one.
        ClearMenuSheets();
    }
    // Sheets are cleared first because their registered factories hold references to SheetLogs on
    // the test's stack.
    ~GateFixture() {
        ClearMenuSheets();
        ReleaseGlobalUnitObjects();
        gobjSetUpLoginInfo.reset();
        gobjAllLabels.reset();
        gblnLoginCancel = false;
        gblnQDTConnected = false;
        bytQDTMode = 0;
    }
    // Builds a fresh gate on each call. The flags name the fixture's own fields, and the tests
    // read those fields afterwards to see what the gate set.
    clsMenuGates Gates() {
        clsMenuGates gates(MenuGateFlags{meterCalibration, shiftReportUpload, shiftStartEnd});
        // Stands in for the unit: counts each restore request and returns restoreAnswer as the
        // unit's reply.
        gates.restoreRecords = [this] {
            ++restoreSent;
            return restoreAnswer;
        };
        gates.isPortOpen = [this] { return portOpen; };
        gates.showSecurity = [this] { ++securityShown; };
        return gates;
    }
    // Switches security on or off; the second argument is always false here.
    void Secure(bool on) { gobjSecurityEnable->SetSecurityProperties(on, false); }
    // User 0 means nobody, so nothing is done. A failing QVERIFY inside this helper returns only
    // from the helper, so the caller must not rely on the login having happened.
    void LogIn(int user) {
        if (user > 0)
            QVERIFY(GetSetUpLoginInfoObject()->VerifyUserAndUpdateLogin(quint8(user),
                                                                        kPasscodes[user - 1]));
    }
    // The setup login the fake window shows: logs `user` in, or, for 0, ends without a login
    // as the real dialog's Cancel and title bar do.
    void LoginAnswers(int user) {
        // Stands in for the setup-login dialog. Answering 0 sets gblnLoginCancel as the real
        // Cancel does, and the tests later check that the gate has cleared it again.
        platform.window.setupLoginAnswer = [this, user] {
            if (user == 0) {
                gblnLoginCancel = true;
                return false;
            }
            LogIn(user);
            return true;
        };
    }
    // Each call of the factory makes a new FakeSheet over the same log, so counts add up across
    // runs; the calibration test relies on prepared reaching 2.
    void RegisterSheet(const QString& name, SheetLog& log) {
        RegisterMenuSheet(
            name, [&log, this] { return std::make_unique<FakeSheet>(log, platform.window); });
    }
    // The texts in the order they were shown; the comparisons with Labels depend on that order.
    QStringList Messages() const {
        QStringList texts;
        for (const ShownMessage& m : platform.messages.shown) texts << m.text;
        return texts;
    }
    // Maps label ids to their text in the loaded label file, so expectations follow the language
    // file rather than fixed strings.
    static QStringList Labels(const QStringList& ids) {
        QStringList texts;
        for (const QString& id : ids) texts << GetLabelText(id);
        return texts;
    }
    // Every menu as the connected state has it, the four top menus enabled.
    void ConnectedMenus() {
        // The top menus are forced on afterwards, so that a test can see whether a gate turned
        // them off.
        SetConnectedMenus();
        for (const QString& name : clsMenuGates::TopMenus()) platform.window.menus[name] = true;
    }

    FakePlatform platform;
    // The three flags start false, and only the gate under test sets them.
    bool meterCalibration = false;
    bool shiftReportUpload = false;
    bool shiftStartEnd = false;
    // Defaults for the plain case: port open and the unit accepting the restore.
    bool portOpen = true;
    bool restoreAnswer = true;
    int restoreSent = 0;
    int securityShown = 0;
};

}  // namespace

class tst_MenuGates : public QObject {
    Q_OBJECT
  private slots:
    void rightsTest_data();
    void rightsTest();
    void restoreRecords_data();
    void restoreRecords();
    void retrieveShift_data();
    void retrieveShift();
    void shiftOperating_data();
    void shiftOperating();
    void security_data();
    void security();
    void calibration_data();
    void calibration();
    void registeredAroundSheets();
    void throughTheRealSetupLogin_data();
    void throughTheRealSetupLogin();
};

// With security off, every row passes without a login. With security on, a logged-in user is
// tested at once; with nobody logged in the login is shown once and the user it yields is tested.
// For example, "on, nobody, login user 2 without 7" shows the login, then refuses with 00000034.
void tst_MenuGates::rightsTest_data() {
    QTest::addColumn<bool>("security");
    QTest::addColumn<int>("before");  // the user logged in before
    QTest::addColumn<int>("login");   // the user the setup login gives; 0: cancelled or closed
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("loginShown");
    QTest::addColumn<bool>("refusedMessage");  // 00000034
    QTest::newRow("off, nobody") << false << 0 << 0 << 6 << true << false << false;
    QTest::newRow("off, user 2 without right 7") << false << 2 << 0 << 7 << true << false << false;
    // User 1 is given no assignment in the fixture, yet these rows expect it to pass both rights 6
    // and 7.
    QTest::newRow("on, user 1, right 6") << true << 1 << 0 << 6 << true << false << false;
    QTest::newRow("on, user 1, right 7") << true << 1 << 0 << 7 << true << false << false;
    QTest::newRow("on, user 2 with right 6") << true << 2 << 0 << 6 << true << false << false;
    QTest::newRow("on, user 2 without right 7") << true << 2 << 0 << 7 << false << false << true;
    QTest::newRow("on, user 3 without right 6") << true << 3 << 0 << 6 << false << false << true;
    QTest::newRow("on, user 3 with right 7") << true << 3 << 0 << 7 << true << false << false;
    // A cancelled login refuses with no message: the refusal text appears only when a user was
    // tested and lacked the right.
    QTest::newRow("on, nobody, login cancelled, 6")
        << true << 0 << 0 << 6 << false << true << false;
    QTest::newRow("on, nobody, login cancelled, 7")
        << true << 0 << 0 << 7 << false << true << false;
    QTest::newRow("on, nobody, login user 1") << true << 0 << 1 << 7 << true << true << false;
    QTest::newRow("on, nobody, login user 2 with 6")
        << true << 0 << 2 << 6 << true << true << false;
    QTest::newRow("on, nobody, login user 2 without 7")
        << true << 0 << 2 << 7 << false << true << true;
    QTest::newRow("on, nobody, login user 3 without 6")
        << true << 0 << 3 << 6 << false << true << true;
    QTest::newRow("on, nobody, login user 3 with 7")
        << true << 0 << 3 << 7 << true << true << false;
}

void tst_MenuGates::rightsTest() {
    QFETCH(bool, security);
    QFETCH(int, before);
    QFETCH(int, login);
    QFETCH(int, right);
    QFETCH(bool, allowed);
    QFETCH(bool, loginShown);
    QFETCH(bool, refusedMessage);
    GateFixture f;
    f.Secure(security);
    f.LogIn(before);
    f.LoginAnswers(login);
    // Gates() builds a new gate, so no state from an earlier call can affect this result.
    QCOMPARE(f.Gates().PassRightsTest(quint8(right)), allowed);
    QCOMPARE(f.platform.window.setupLoginShown, loginShown ? 1 : 0);
    QCOMPARE(f.Messages(), refusedMessage ? GateFixture::Labels({"00000034"}) : QStringList());
    if (refusedMessage) {
        // Only one message exists in these rows, so index 0 is the refusal.
        QCOMPARE(f.platform.messages.shown[0].buttons, MsgButtons::OK);
        QCOMPARE(f.platform.messages.shown[0].icon, MsgIcon::None);
    }
    // The login's answer has been read: no later sheet sees its cancel.
    QVERIFY(!gblnLoginCancel);
}

// The first message is always the question 00000038; this column lists only what follows it.
void tst_MenuGates::restoreRecords_data() {
    QTest::addColumn<MsgResult>("answer");
    QTest::addColumn<bool>("security");
    QTest::addColumn<int>("login");  // the setup login's user; 0: cancelled
    QTest::addColumn<bool>("unitAnswer");
    QTest::addColumn<int>("sent");
    QTest::addColumn<QStringList>("messages");  // after the question
    // Answering No ends the command before anything is sent, and nothing more is shown.
    QTest::newRow("No") << MsgResult::No << false << 0 << true << 0 << QStringList();
    QTest::newRow("done") << MsgResult::Yes << false << 0 << true << 1 << QStringList{"00000090"};
    QTest::newRow("failed") << MsgResult::Yes << false << 0 << false << 1
                            << QStringList{"00000091"};
    // The question still appears even though the login is cancelled, so the question is asked
    // before the rights test.
    QTest::newRow("nobody, login cancelled")
        << MsgResult::Yes << true << 0 << true << 0 << QStringList();
    QTest::newRow("login without the right")
        << MsgResult::Yes << true << 3 << true << 0 << QStringList{"00000034"};
    QTest::newRow("login with the right")
        << MsgResult::Yes << true << 2 << true << 1 << QStringList{"00000090"};
}

void tst_MenuGates::restoreRecords() {
    QFETCH(MsgResult, answer);
    QFETCH(bool, security);
    QFETCH(int, login);
    QFETCH(bool, unitAnswer);
    QFETCH(int, sent);
    QFETCH(QStringList, messages);
    GateFixture f;
    f.Secure(security);
    f.LoginAnswers(login);
    f.restoreAnswer = unitAnswer;
    // The fake message box takes its answers from this queue; only the question needs one.
    f.platform.messages.answers = {answer};
    f.ConnectedMenus();
    // Restore Records must leave every menu as it found it.
    const QMap<QString, bool> menus = f.platform.window.menus;
    f.Gates().mnuRestoreRecords_Click();
    QCOMPARE(f.restoreSent, sent);
    QCOMPARE(f.Messages(), GateFixture::Labels(QStringList{"00000038"} + messages));
    // shown[0] exists in every row because the question is always shown.
    QCOMPARE(f.platform.messages.shown[0].buttons, MsgButtons::YesNo);
    for (const ShownMessage& m : f.platform.messages.shown) QCOMPARE(m.icon, MsgIcon::None);
    QCOMPARE(f.platform.window.menus, menus);
}

// "state" names the menus afterwards: connected turns on every unit-operation menu except
// mnuConnect, disconnected turns on only mnuConnect, and "as before" means the gate stopped before
// touching them.
void tst_MenuGates::retrieveShift_data() {
    QTest::addColumn<bool>("uploaded");
    QTest::addColumn<int>("user");  // logged in, security on; 0: security off
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<int>("mode");  // bytQDTMode after the load
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("state");  // the menus afterwards: connected, disconnected, as before
    QTest::newRow("loaded") << true << 0 << true << 3 << "" << 1 << "connected";
    // With security on, user 1 goes on without a login or a message.
    QTest::newRow("user 1 goes straight on") << true << 1 << true << 3 << "" << 1 << "connected";
    QTest::newRow("failed, link up") << true << 0 << false << 3 << "" << 0 << "connected";
    QTest::newRow("failed, link closed") << true << 0 << false << 0 << "" << 0 << "disconnected";
    // With gblnQDTConnected false the gate refuses with 00000122 and never prepares the sheet.
    QTest::newRow("not uploaded") << false << 0 << true << 3 << "00000122" << 0 << "as before";
    QTest::newRow("user 2 without right 7")
        << true << 2 << true << 3 << "00000034" << 0 << "as before";
}

void tst_MenuGates::retrieveShift() {
    QFETCH(bool, uploaded);
    QFETCH(int, user);
    QFETCH(bool, loaded);
    QFETCH(int, mode);
    QFETCH(QString, message);
    QFETCH(int, shown);
    QFETCH(QString, state);
    GateFixture f;
    // A row's user 0 also means security off.
    f.Secure(user != 0);
    f.LogIn(user);
    gblnQDTConnected = uploaded;
    SheetLog log;
    log.answer = loaded;
    f.RegisterSheet(QStringLiteral("mnuRetrieveShift"), log);
    f.ConnectedMenus();
    const QMap<QString, bool> before = f.platform.window.menus;
    // Panel 1 gets text so the test can see that the gate clears it around the load.
    f.platform.window.panels[1] = QStringLiteral("Reading shift reports");
    // The load may close the link meanwhile.
    bytQDTMode = quint8(mode);
    f.Gates().mnuRetrieveShift_Click();
    QCOMPARE(f.Messages(), message.isEmpty() ? QStringList() : GateFixture::Labels({message}));
    QCOMPARE(log.shown, shown);
    // shiftReportUpload must be set exactly when the sheet was shown.
    QCOMPARE(f.shiftReportUpload, shown == 1);
    QMap<QString, bool> expected = before;
    if (state == "as before") {
        QCOMPARE(log.prepared, 0);
        QCOMPARE(f.platform.window.menus, expected);
        return;
    }
    // While the sheet loaded, nothing could start another operation.
    QCOMPARE(log.prepared, 1);
    // A menu missing from the snapshot defaults to true, so it fails the check rather than passing
    // unseen.
    for (const QString& name : clsMenuGates::UnitOperationMenus() + clsMenuGates::TopMenus())
        QVERIFY2(!log.menusAtPrepare.value(name, true), qPrintable(name));
    QVERIFY(f.platform.window.panels.value(1).isEmpty());
    for (const QString& name : clsMenuGates::UnitOperationMenus())
        expected[name] = state == "connected" ? name != "mnuConnect" : name == "mnuConnect";
    QCOMPARE(f.platform.window.menus, expected);
    // When a failed load leaves the link up, the status state and bytQDTMode are both expected to
    // be 3.
    if (!loaded && mode != 0) {
        QCOMPARE(f.platform.window.statusState, 3);
        QCOMPARE(bytQDTMode, quint8(3));
    }
}

// The same shape as retrieveShift, but the open port is read through isPortOpen, and the refusal
// for data not uploaded is 00000046.
void tst_MenuGates::shiftOperating_data() {
    QTest::addColumn<bool>("uploaded");
    QTest::addColumn<int>("user");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("state");
    QTest::newRow("loaded") << true << 0 << true << true << ""
                            << "connected";
    // Compared with the next two rows, the port decides the menus only when the load fails: a
    // loaded sheet leaves them connected even with the port closed.
    QTest::newRow("loaded, port closed meanwhile") << true << 0 << true << false << ""
                                                   << "connected";
    QTest::newRow("failed, port open") << true << 0 << false << true << ""
                                       << "connected";
    QTest::newRow("failed, port closed") << true << 0 << false << false << ""
                                         << "disconnected";
    QTest::newRow("not uploaded") << false << 0 << true << true << "00000046"
                                  << "as before";
    QTest::newRow("user 3 with right 7") << true << 3 << true << true << ""
                                         << "connected";
    QTest::newRow("user 2 without right 7") << true << 2 << true << true << "00000034"
                                            << "as before";
}

void tst_MenuGates::shiftOperating() {
    QFETCH(bool, uploaded);
    QFETCH(int, user);
    QFETCH(bool, loaded);
    QFETCH(bool, portOpen);
    QFETCH(QString, message);
    QFETCH(QString, state);
    GateFixture f;
    f.Secure(user != 0);
    f.LogIn(user);
    gblnQDTConnected = uploaded;
    f.portOpen = portOpen;
    SheetLog log;
    log.answer = loaded;
    f.RegisterSheet(QStringLiteral("mnuShiftOperating"), log);
    f.ConnectedMenus();
    QMap<QString, bool> expected = f.platform.window.menus;
    f.Gates().mnuShiftOperating_Click();
    QCOMPARE(f.Messages(), message.isEmpty() ? QStringList() : GateFixture::Labels({message}));
    // Set only when the sheet loaded and the gate let the command through.
    QCOMPARE(f.shiftStartEnd, loaded && state != "as before");
    if (state == "as before") {
        QCOMPARE(log.prepared, 0);
        QCOMPARE(f.platform.window.menus, expected);
        return;
    }
    // ShowModal follows only a Prepare that answered true.
    QCOMPARE(log.shown, loaded ? 1 : 0);
    for (const QString& name : clsMenuGates::UnitOperationMenus())
        QVERIFY2(!log.menusAtPrepare.value(name, true), qPrintable(name));
    // The four top menus stay as they were.
    for (const QString& name : clsMenuGates::TopMenus()) QVERIFY(log.menusAtPrepare.value(name));
    for (const QString& name : clsMenuGates::UnitOperationMenus())
        expected[name] = state == "connected" ? name != "mnuConnect" : name == "mnuConnect";
    QCOMPARE(f.platform.window.menus, expected);
}

// The login is shown whenever security is off or nobody is logged in, even with user 1 already
// logged in. The Security sheet opens only if that login is not cancelled.
void tst_MenuGates::security_data() {
    QTest::addColumn<bool>("security");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("login");  // 0: cancelled or closed
    QTest::addColumn<bool>("loginShown");
    QTest::addColumn<bool>("sheetShown");
    QTest::newRow("logged in: no login") << true << 2 << 0 << false << true;
    QTest::newRow("nobody: login first") << true << 0 << 3 << true << true;
    QTest::newRow("nobody: login cancelled") << true << 0 << 0 << true << false;
    QTest::newRow("security off: login asked") << false << 1 << 1 << true << true;
    QTest::newRow("security off, login cancelled") << false << 0 << 0 << true << false;
}

void tst_MenuGates::security() {
    QFETCH(bool, security);
    QFETCH(int, before);
    QFETCH(int, login);
    QFETCH(bool, loginShown);
    QFETCH(bool, sheetShown);
    GateFixture f;
    f.Secure(security);
    f.LogIn(before);
    f.LoginAnswers(login);
    f.Gates().mnuSecurity_Click();
    QCOMPARE(f.platform.window.setupLoginShown, loginShown ? 1 : 0);
    QCOMPARE(f.securityShown, sheetShown ? 1 : 0);
    // No row shows any message, whether the login is cancelled or not.
    QVERIFY(f.platform.messages.shown.isEmpty());
    QVERIFY(!gblnLoginCancel);
}

void tst_MenuGates::calibration_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<bool>("ready");
    QTest::newRow("at-site, ready") << "mnuACalibration" << true;
    QTest::newRow("at-site, refused by its load") << "mnuACalibration" << false;
    QTest::newRow("manual") << "mnuMCalibration" << true;
}

// The registered sheet's Prepare decides readiness. Running the command twice checks that each run
// prepares the sheet again and leaves meterCalibration false afterwards.
void tst_MenuGates::calibration() {
    QFETCH(QString, menu);
    QFETCH(bool, ready);
    GateFixture f;
    SheetLog log;
    log.answer = ready;
    f.RegisterSheet(menu, log);
    clsMenuGates gates = f.Gates();
    for (int run = 1; run <= 2; ++run) {
        gates.CalibrationCommand(menu);
        QCOMPARE(log.prepared, run);
        QCOMPARE(log.shown, ready ? run : 0);
        // The readiness is consumed by every command.
        QVERIFY(!f.meterCalibration);
    }
    // No sheet registered: nothing opens.
    ClearMenuSheets();
    f.meterCalibration = true;
    gates.CalibrationCommand(menu);
    QVERIFY(!f.meterCalibration);
}

// RegisterAccessMenuCommands registers Restore Records, Security and System Options, plus a gated
// command for each of the three sheet names that is registered at the time of the call.
void tst_MenuGates::registeredAroundSheets() {
    GateFixture f;
    ClearMenuCommands();
    SheetLog shift;
    f.RegisterSheet(QStringLiteral("mnuRetrieveShift"), shift);
    RegisterAccessMenuCommands();
    QStringList expected{"mnuRestoreRecords", "mnuRetrieveShift", "mnuSecurity",
                         "mnuSystemOptions"};
    // The names come back in sorted order, and only mnuRetrieveShift has its sheet yet.
    QCOMPARE(RegisteredMenuCommands(), expected);
    // Sheets that land later get their gated command at the next registration.
    SheetLog a, operating;
    f.RegisterSheet(QStringLiteral("mnuACalibration"), a);
    f.RegisterSheet(QStringLiteral("mnuShiftOperating"), operating);
    // A second registration adds the new sheets' commands, and each name still appears only once.
    RegisterAccessMenuCommands();
    expected << "mnuACalibration"
             << "mnuShiftOperating";
    expected.sort();
    QCOMPARE(RegisteredMenuCommands(), expected);
    // The registered command runs the gate: with security off and data uploaded it loads the
    // sheet and shows it.
    QVERIFY(RunMenuCommand(QStringLiteral("mnuRetrieveShift")));
    QCOMPARE(shift.prepared, 1);
    QCOMPARE(shift.shown, 1);
    QVERIFY(RunMenuCommand(QStringLiteral("mnuACalibration")));
    QCOMPARE(a.shown, 1);
    // Keeps these registrations from reaching later tests, since their sheets refer to this test's
    // logs.
    ClearMenuCommands();
}

void tst_MenuGates::throughTheRealSetupLogin_data() {
    QTest::addColumn<QString>("how");  // how the setup login ends
    QTest::addColumn<int>("user");
    QTest::addColumn<int>("sent");
    QTest::addColumn<QStringList>("messages");  // after the question
    QTest::newRow("title bar") << "close" << 2 << 0 << QStringList();
    QTest::newRow("Esc") << "escape" << 2 << 0 << QStringList();
    QTest::newRow("Cancel") << "cancel" << 2 << 0 << QStringList();
    QTest::newRow("user 2 with the right") << "ok" << 2 << 1 << QStringList{"00000090"};
    QTest::newRow("user 3 without it") << "ok" << 3 << 0 << QStringList{"00000034"};
}

// Restore Records with security on and nobody logged in, the main window's own setup login
// answered as a user would.
void tst_MenuGates::throughTheRealSetupLogin() {
    QFETCH(QString, how);
    QFETCH(int, user);
    QFETCH(int, sent);
    QFETCH(QStringList, messages);
    GateFixture f;
    f.Secure(true);
    frmMain main;
    SetMainWindow(&main);
    f.platform.messages.answers = {MsgResult::Yes};
    // The timer has no parent; it deletes itself once it has acted.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, how, user] {
        auto* login = qobject_cast<frmSetupLogin*>(QApplication::activeModalWidget());
        // Ticks that come before the dialog is up do nothing.
        if (!login) return;
        // Stopped before acting, so the dialog is answered only once.
        timer->stop();
        timer->deleteLater();
        if (how == "close") {
            login->close();
        } else if (how == "escape") {
            QTest::keyClick(login, Qt::Key_Escape);
        } else if (how == "cancel") {
            login->cmdCancel->click();
        } else {
            // Picks the entry whose item data equals the user number.
            login->cboUser->setCurrentIndex(login->cboUser->findData(user));
            login->txtPassword->setText(kPasscodes[user - 1]);
            login->cmdOK->click();
        }
    });
    timer->start();
    f.Gates().mnuRestoreRecords_Click();
    // The fake window is restored before main is destroyed at the end of the scope.
    SetMainWindow(&f.platform.window);
    // Every way of ending the login must have closed the dialog.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(f.restoreSent, sent);
    QCOMPARE(f.Messages(), GateFixture::Labels(QStringList{"00000038"} + messages));
    // Every cancel path leaves nobody logged in. After OK, the chosen user stays logged in even
    // when the right is then refused.
    QCOMPARE(int(GetSetUpLoginInfoObject()->GetCurrentUser()), how == "ok" ? user : 0);
    QVERIFY(!gblnLoginCancel);
}

// QTEST_MAIN creates the QApplication that the widgets in these tests need.
QTEST_MAIN(tst_MenuGates)
#include "tst_menugates.moc"
