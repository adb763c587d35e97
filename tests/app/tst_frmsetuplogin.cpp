// The setup login: the users it offers, the passcode compared as typed, every closing but a
// successful OK counting as Cancel, and the main window's hook as the link's send gate uses it.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "LeaveRefusedEntry.h"
#include "ModalAnswer.h"
#include "ScreenWait.h"
#include "SimPtyServer.h"
#include "TestSupport.h"
#include "app/SetupLoginRules.h"
#include "app/frmMain.h"
#include "app/frmSetupLogin.h"
#include "core/clsAllLabels.h"
#include "core/modLog.h"
#include "editors/device/DeviceSheet.h"
#include "link/CommandTables.h"
#include "link/clsCommunicationOBC.h"
#include "link/modCommunications.h"
#include "model/FileState.h"
#include "model/clsSecurityEnable.h"
#include "model/clsSetUpLoginInfo.h"
#include "model/clsUser1.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"

namespace {

// Users 1 and 3 get passcodes and user 2 gets kNoPasscode, so the login offers two users by
// default. Both the global cancel flag and the device sheet's copy start false, because the tests
// check that they change together.
struct LoginFixture {
    LoginFixture() {
        platform.CopyDataFile(QStringLiteral("English.txt"));
        gobjAllLabels = std::make_unique<clsAllLabels>();
        gobjAllLabels->LoadFromLabelFile(0);
        gobjUser1 = std::make_unique<clsUser1>();
        gobjUser2 = std::make_unique<clsUser2>();
        gobjUser3 = std::make_unique<clsUser3>();
        gobjUser1->ChangePasscode(QStringLiteral("111111"));
        gobjUser2->ChangePasscode(kNoPasscode);
        gobjUser3->ChangePasscode(QStringLiteral("333333"));
        gobjSetUpLoginInfo = std::make_unique<clsSetUpLoginInfo>();
        gblnLoginCancel = false;
        DeviceSpecificsSheet().blnLoginCancel = false;
    }
    // Also drops gobjSecurityEnable, which only the link test creates, so no later test runs with
    // it set.
    ~LoginFixture() {
        gobjUser1.reset();
        gobjUser2.reset();
        gobjUser3.reset();
        gobjSetUpLoginInfo.reset();
        gobjSecurityEnable.reset();
        gblnLoginCancel = false;
        DeviceSpecificsSheet().blnLoginCancel = false;
    }
    FakePlatform platform;
};

}  // namespace

class tst_FrmSetupLogin : public QObject {
    Q_OBJECT
  private slots:
    void offeredUsers();
    void passcodeComparedAsTyped_data();
    void passcodeComparedAsTyped();
    void dialogLogsInTheSecondEntry();
    void wrongPasscodeStaysOpen();
    void closingWithoutLoginIsCancel_data();
    void closingWithoutLoginIsCancel();
    void linkRequestShowsTheLoginAndCancelDisconnects();
    void okRefusesPasscodeFromAnotherControl();
    void passcodeTypedAtOnce();
};

// Only users with a passcode are offered, in user-number order. Clearing user 3's passcode removes
// that user, and giving user 2 one adds that user. An entry's text is label 01230104 followed by
// the user's digit.
void tst_FrmSetupLogin::offeredUsers() {
    LoginFixture fixture;
    QCOMPARE(SetupLoginRules::OfferedUsers(), (QList<quint8>{1, 3}));
    gobjUser3->ChangePasscode(kNoPasscode);
    QCOMPARE(SetupLoginRules::OfferedUsers(), (QList<quint8>{1}));
    gobjUser2->ChangePasscode(QStringLiteral("222222"));
    QCOMPARE(SetupLoginRules::OfferedUsers(), (QList<quint8>{1, 2}));
    QCOMPARE(SetupLoginRules::EntryText(2), GetLabelText(QStringLiteral("01230104")) + u'2');
}

// The passcode is compared as typed. A leading or trailing blank fails here, unlike the C and C
// login, where a blank with five digits could match. A user with no passcode can't be logged into
// with the text in this row.
void tst_FrmSetupLogin::passcodeComparedAsTyped_data() {
    QTest::addColumn<int>("user");
    QTest::addColumn<QString>("passcode");
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("user 3") << 3 << "333333" << true;
    QTest::newRow("wrong") << 3 << "333334" << false;
    QTest::newRow("blank padded") << 3 << " 33333" << false;
    QTest::newRow("trailing blank") << 1 << "111111 " << false;
    QTest::newRow("empty") << 1 << "" << false;
    QTest::newRow("user without passcode") << 2 << "-1" << false;
}

// Login returns whether it succeeded and sets the current user only then, otherwise leaving 0.
// Closed() then sets both cancel flags exactly when no login succeeded.
void tst_FrmSetupLogin::passcodeComparedAsTyped() {
    QFETCH(int, user);
    QFETCH(QString, passcode);
    QFETCH(bool, loggedIn);
    LoginFixture fixture;
    SetupLoginRules rules;
    QCOMPARE(rules.Login(static_cast<quint8>(user), passcode), loggedIn);
    QCOMPARE(gobjSetUpLoginInfo->GetCurrentUser(), quint8(loggedIn ? user : 0));
    rules.Closed();
    QCOMPARE(gblnLoginCancel, !loggedIn);
    QCOMPARE(DeviceSpecificsSheet().blnLoginCancel, !loggedIn);
}

// Only users 1 and 3 are offered, so index 1 is user 3 and not user 2: the combo index is not the
// user number. A right passcode accepts the dialog with no message.
void tst_FrmSetupLogin::dialogLogsInTheSecondEntry() {
    LoginFixture fixture;
    frmSetupLogin dialog;
    QCOMPARE(dialog.windowTitle(), GetLabelText(QStringLiteral("01230100")));
    QCOMPARE(dialog.cboUser->count(), 2);
    QCOMPARE(dialog.cboUser->itemText(1), GetLabelText(QStringLiteral("01230104")) + u'3');
    QCOMPARE(dialog.txtPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(dialog.txtPassword->maxLength(), 6);
    dialog.cboUser->setCurrentIndex(1);
    dialog.txtPassword->setText(QStringLiteral("333333"));
    dialog.cmdOK->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(gobjSetUpLoginInfo->GetCurrentUser(), quint8(3));
    QVERIFY(!gblnLoginCancel);
    QVERIFY(fixture.platform.messages.shown.isEmpty());
}

// Index 0, user 1, is selected. A five-digit entry gets 00000045, the same message as a wrong
// passcode, and not a separate message for a short one. The box is emptied, no user is set, and
// the flag stays false while the dialog is open.
void tst_FrmSetupLogin::wrongPasscodeStaysOpen() {
    LoginFixture fixture;
    frmSetupLogin dialog;
    dialog.show();
    dialog.txtPassword->setText(QStringLiteral("11111"));
    dialog.cmdOK->click();
    QVERIFY(dialog.isVisible());
    QCOMPARE(fixture.platform.messages.shown.size(), 1);
    QCOMPARE(fixture.platform.messages.shown[0].text, GetLabelText(QStringLiteral("00000045")));
    QVERIFY(!fixture.platform.messages.shown[0].text.contains(QStringLiteral("11111")));
    QVERIFY(dialog.txtPassword->text().isEmpty());
    QCOMPARE(gobjSetUpLoginInfo->GetCurrentUser(), quint8(0));
    QVERIFY(!gblnLoginCancel);
}

void tst_FrmSetupLogin::closingWithoutLoginIsCancel_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("title bar") << "close";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("title bar after a failed attempt") << "failed";
}

// Every closing without a login sets both flags and leaves no current user. In the "failed" row,
// OK is clicked with the box still empty before the title-bar close.
void tst_FrmSetupLogin::closingWithoutLoginIsCancel() {
    QFETCH(QString, how);
    LoginFixture fixture;
    frmSetupLogin dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, kScreenWait));
    if (how == "cancel") {
        dialog.cmdCancel->click();
    } else if (how == "escape") {
        QTest::keyClick(&dialog, Qt::Key_Escape);
    } else {
        if (how == "failed") dialog.cmdOK->click();
        dialog.close();
    }
    QVERIFY(!dialog.isVisible());
    QVERIFY(gblnLoginCancel);
    QVERIFY(DeviceSpecificsSheet().blnLoginCancel);
    QCOMPARE(gobjSetUpLoginInfo->GetCurrentUser(), quint8(0));
}

// A simulated unit on a pseudo-terminal stands in for the serial port, which the environment
// variable names, and a short reply timeout keeps the test quick. The login is cancelled when the
// upload asks for it. The login must then have been shown once, the command must return nothing,
// no request may reach the unit, and the port must be closed.
void tst_FrmSetupLogin::linkRequestShowsTheLoginAndCancelDisconnects() {
    LoginFixture fixture;
    SimPtyServer server(MakeF09Unit());
    QVERIFY(server.Start());
    qputenv("QDT4_SERIAL_PORTS", server.DevicePath().toLocal8Bit());
    SetCommReplyTimeout(400);
    StartLogging();
    frmMain main;
    SetMainWindow(&main);
    OpenCommPort();
    QVERIFY(IsCommPortOpen());
    gobjSecurityEnable = std::make_unique<clsSecurityEnable>();
    gobjSecurityEnable->SetSecurityProperties(true, false);

    int shown = 0;
    AnswerDialog<frmSetupLogin>([&shown](frmSetupLogin* login) {
        ++shown;
        login->cmdCancel->click();
    });
    clsCommunicationOBC link;
    QString err;
    QVERIFY(link.FormatUploadCmdAndGetData(ReadDateFormatCmd, 0, {}, err).isEmpty());
    QCOMPARE(shown, 1);
    QVERIFY(gblnLoginCancel);
    QCOMPARE(server.Unit().Requests().size(), 0);
    QVERIFY(!IsCommPortOpen());

    // Clean-up runs in reverse order of set-up: the window hook is restored while `main` still
    // exists, then the port, logging, server, environment and timeout are reset.
    SetMainWindow(&fixture.platform.window);
    ShutdownCommPort();
    EndLogging();
    server.Stop();
    qunsetenv("QDT4_SERIAL_PORTS");
    SetCommReplyTimeout(0);
}

// A wrong passcode left for OK with Tab and refused by a click on OK: the focus is in the
// emptied box behind the message.
void tst_FrmSetupLogin::okRefusesPasscodeFromAnotherControl() {
    // 111112 is wrong for user 1, the user selected on opening, so after the refusal the box is
    // empty and no user is logged in.
    if (RealMessageBoxes::NoRealScreen()) QSKIP("needs a real screen (tools/screen-run)");
    LoginFixture fixture;
    frmSetupLogin dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog, kScreenWait));
    ButtonRefusesEntry({dialog.txtPassword, "111112", GetLabelText("00000045"),
                        [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); },
                        [&dialog] { ClickSlowly(dialog.cmdOK); }});
    QVERIFY(dialog.txtPassword->text().isEmpty());
    QCOMPARE(gobjSetUpLoginInfo->GetCurrentUser(), quint8(0));
}

// The passcode typed as soon as the login is active, and Enter, at the keyboard (the keys go to
// the window, which hands them to its focused control): the first user, selected on opening, is
// logged in without a message.
void tst_FrmSetupLogin::passcodeTypedAtOnce() {
    // The keys go to the window handle, so focus must be in the passcode box on opening, with user
    // 1 already selected. Return presses OK, which accepts with no message box and logs in user 1.
    if (RealMessageBoxes::NoRealScreen()) QSKIP("needs a real screen (tools/screen-run)");
    LoginFixture fixture;
    RealMessageBoxes boxes;
    frmSetupLogin dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog, kScreenWait));
    QCOMPARE(dialog.cboUser->currentIndex(), 0);
    for (const char key : QByteArray("111111")) QTest::keyClick(dialog.windowHandle(), key);
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
    QCOMPARE(boxes.texts, QStringList());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(gobjSetUpLoginInfo->GetCurrentUser(), quint8(1));
}

QTEST_MAIN(tst_FrmSetupLogin)
#include "tst_frmsetuplogin.moc"
