/*
 * Tests the setup login state that clsSetUpLoginInfo keeps against three global users and the
 * global security-enable area. The OpenFile fixture installs users with known passcodes and rights
 * and clears the global login object. GetSetUpLoginInfoObject creates that object on its first
 * call and returns the same one afterwards. The tests cover passcode checks and user switching,
 * per-user right lookups, and IsActionAllowed. Its login dialog is simulated through
 * FakePlatform's setupLoginAnswer hook, which can log a user in through the global object.
 */
#include <QtTest>

#include "TestSupport.h"
#include "model/clsSecurityEnable.h"
#include "model/clsSetUpLoginInfo.h"
#include "model/clsUser1.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"

namespace {
// Entries not listed stay 0, because the array is value-initialised with {}.
clsSetupUser::Assignments Granted(std::initializer_list<int> indexes) {
    clsSetupUser::Assignments a{};
    for (int i : indexes) a[i] = 1;
    return a;
}

// The open file's users and security area, and a fresh login state.
struct OpenFile {
    // checkAssignments relies on these rights: user 2 holds right 11 only, and user 3 holds rights
    // 0 to 7. The security area is set with its reset flag false, and the global login object is
    // cleared last so each test starts with nobody logged in.
    explicit OpenFile(bool securityEnabled) {
        gobjUser1 = std::make_unique<clsUser1>();
        gobjUser2 = std::make_unique<clsUser2>();
        gobjUser3 = std::make_unique<clsUser3>();
        gobjSecurityEnable = std::make_unique<clsSecurityEnable>();
        gobjSecurityEnable->SetSecurityProperties(securityEnabled, false);
        gobjUser1->ChangePasscode("111111");
        gobjUser2->ChangePasscode("222222");
        gobjUser3->ChangePasscode("333333");
        gobjUser2->ChangeAssignments(Granted({11}));
        gobjUser3->ChangeAssignments(Granted({0, 1, 2, 3, 4, 5, 6, 7}));
        gobjSetUpLoginInfo.reset();
    }
    // Clears every global so later tests start with no users and no login.
    ~OpenFile() {
        gobjUser1.reset();
        gobjUser2.reset();
        gobjUser3.reset();
        gobjSecurityEnable.reset();
        gobjSetUpLoginInfo.reset();
    }
};
}  // namespace

class TestSetupLogin : public QObject {
    Q_OBJECT
  private slots:
    void getterCreatesOnce();
    void login_data();
    void login();
    void checkAssignments();
    void rightsRule_data();
    void rightsRule();
    void rightsChangeNeedsNoNewLogin();
};

void TestSetupLogin::getterCreatesOnce() {
    OpenFile file(true);
    clsSetUpLoginInfo* login = GetSetUpLoginInfoObject();
    QVERIFY(login);
    // A fresh login object has current user 0, meaning nobody.
    QCOMPARE(login->GetCurrentUser(), quint8(0));
    QVERIFY(login->VerifyUserAndUpdateLogin(2, "222222"));
    QCOMPARE(GetSetUpLoginInfoObject(), login);  // reused, user kept
    QCOMPARE(GetSetUpLoginInfoObject()->GetCurrentUser(), quint8(2));
}

void TestSetupLogin::login_data() {
    QTest::addColumn<int>("loggedIn");  // who is logged in before the attempt (0 = nobody)
    QTest::addColumn<int>("user");
    QTest::addColumn<QString>("passcode");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("current");
    QTest::newRow("user 1") << 0 << 1 << "111111" << true << 1;
    QTest::newRow("user 3") << 0 << 3 << "333333" << true << 3;
    QTest::newRow("wrong passcode") << 0 << 1 << "222222" << false << 0;
    QTest::newRow("wrong user 3 keeps user 2") << 2 << 3 << "222222" << false << 2;
    QTest::newRow("switch user 2 to 1") << 2 << 1 << "111111" << true << 1;
    // User numbers outside 1..3 are refused. A refused attempt leaves the current login unchanged,
    // as in the user 4 row, where user 1 stays logged in.
    QTest::newRow("user 0") << 0 << 0 << "111111" << false << 0;
    QTest::newRow("user 4") << 1 << 4 << "111111" << false << 1;
    // The entry is compared exactly as typed, so a trailing blank fails.
    QTest::newRow("trimmed entry refused") << 0 << 1 << "111111 " << false << 0;
}

void TestSetupLogin::login() {
    QFETCH(int, loggedIn);
    QFETCH(int, user);
    QFETCH(QString, passcode);
    OpenFile file(true);
    clsSetUpLoginInfo login;
    const QString passcodes[] = {QString(), "111111", "222222", "333333"};
    // passcodes is indexed by user number; index 0 is unused, matching 'nobody'.
    if (loggedIn) QVERIFY(login.VerifyUserAndUpdateLogin(loggedIn, passcodes[loggedIn]));
    QTEST(login.VerifyUserAndUpdateLogin(quint8(user), passcode), "result");
    QTEST(int(login.GetCurrentUser()), "current");
}

void TestSetupLogin::checkAssignments() {
    OpenFile file(true);
    clsSetUpLoginInfo login;
    // Walks right indexes 0..12. Index 13 is checked after the loop and is refused even for user
    // 2.
    for (quint8 i = 0; i < 13; ++i) {
        QVERIFY(!login.CheckAssignments(login.GetCurrentUser(), i));  // nobody
        QVERIFY(!login.CheckAssignments(1, i));                       // user 1 has none
        QCOMPARE(login.CheckAssignments(2, i), i == 11);
        QCOMPARE(login.CheckAssignments(3, i), i <= 7);
    }
    QVERIFY(!login.CheckAssignments(2, 13));
}

void TestSetupLogin::rightsRule_data() {
    QTest::addColumn<bool>("security");
    QTest::addColumn<int>("loggedIn");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("showLogin");
    QTest::addColumn<int>("dialogLogsIn");  // the user the dialog logs in, 0 = cancelled
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<int>("dialogShown");
    // With security off, everything is allowed and no dialog is shown. With nobody logged in and
    // showLogin false, the action is refused without a dialog. User 1 is allowed whatever its
    // rights.
    QTest::newRow("security off, nobody")
        << false << 0 << int(kRightPricing) << true << 0 << true << 0;
    QTest::newRow("nobody, menu item refuses")
        << true << 0 << int(kRightShift) << false << 1 << false << 0;
    QTest::newRow("nobody, dialog cancelled")
        << true << 0 << int(kRightPricing) << true << 0 << false << 1;
    QTest::newRow("nobody, dialog logs in user 1")
        << true << 0 << int(kRightDateFormat) << true << 1 << true << 1;
    QTest::newRow("nobody, dialog logs in user 2 without right")
        << true << 0 << int(kRightDateFormat) << true << 2 << false << 1;
    QTest::newRow("user 1 may do everything")
        << true << 1 << int(kRightDeliveryPrice) << true << 0 << true << 0;
    QTest::newRow("user 2 time delays")
        << true << 2 << int(kRightTimeDelays) << true << 0 << true << 0;
    QTest::newRow("user 2 date format refused")
        << true << 2 << int(kRightDateFormat) << true << 0 << false << 0;
    QTest::newRow("user 3 restore records")
        << true << 3 << int(kRightRestoreRecords) << false << 0 << true << 0;
    QTest::newRow("user 3 time date refused")
        << true << 3 << int(kRightTimeDate) << false << 0 << false << 0;
}

void TestSetupLogin::rightsRule() {
    QFETCH(bool, security);
    QFETCH(int, loggedIn);
    QFETCH(int, index);
    QFETCH(bool, showLogin);
    QFETCH(int, dialogLogsIn);
    FakePlatform platform;
    OpenFile file(security);
    clsSetUpLoginInfo* login = GetSetUpLoginInfoObject();
    const QString passcodes[] = {QString(), "111111", "222222", "333333"};
    if (loggedIn) QVERIFY(login->VerifyUserAndUpdateLogin(loggedIn, passcodes[loggedIn]));
    // The dialog hook runs a real login through the global object, so an accepted dialog changes
    // the current user before the right is checked. Logging in user 2 for date format therefore
    // still ends in a refusal.
    platform.window.setupLoginAnswer = [&] {
        return dialogLogsIn != 0 &&
               gobjSetUpLoginInfo->VerifyUserAndUpdateLogin(dialogLogsIn, passcodes[dialogLogsIn]);
    };
    QTEST(login->IsActionAllowed(quint8(index), showLogin), "allowed");
    QTEST(platform.window.setupLoginShown, "dialogShown");
    QVERIFY(platform.messages.shown.isEmpty());
}

// Rights are read from the user object at each check. Adding index 8 to the logged-in user 2
// therefore allows date format at once, with no dialog shown.
void TestSetupLogin::rightsChangeNeedsNoNewLogin() {
    FakePlatform platform;
    OpenFile file(true);
    clsSetUpLoginInfo* login = GetSetUpLoginInfoObject();
    QVERIFY(login->VerifyUserAndUpdateLogin(2, "222222"));
    QVERIFY(!login->IsActionAllowed(kRightDateFormat, true));
    gobjUser2->ChangeAssignments(Granted({8, 11}));
    QVERIFY(login->IsActionAllowed(kRightDateFormat, true));
    QVERIFY(login->IsSetupLoginSatisfied(true));
    QCOMPARE(platform.window.setupLoginShown, 0);
}

QTEST_GUILESS_MAIN(TestSetupLogin)
#include "tst_setuplogin.moc"
