// The C and C login and the passcode change: the rules over the login state, what each way of
// closing the login does to gblnLoginCancel, the change through the login dialog, and that no
// typed passcode reaches a message or a log.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "AppFixtures.h"
#include "LeaveRefusedEntry.h"
#include "ModalAnswer.h"
#include "ScreenWait.h"
#include "TestSupport.h"
#include "app/CCLoginRules.h"
#include "app/frmCCLogin.h"
#include "app/frmChangePasscode.h"
#include "app/frmMain.h"
#include "core/clsAllLabels.h"
#include "core/modLog.h"
#include "model/clsCCLoginInfo.h"

namespace {

// Each test builds its own fixture. It loads the English label file first, because every message
// id the tests compare is resolved through GetLabelText. It then writes Passcode.txt before
// clsCCLoginInfo is made, so LoadPasscodeFile reads this test's line. `loaded` keeps that load's
// result for the tests that check it.
struct CCFixture {
    // Tests that pass nothing get the stored passcode 123456, which most of the dialog tests below
    // type.
    explicit CCFixture(const QByteArray& passcodeLine = QByteArrayLiteral("123456")) {
        platform.CopyDataFile(QStringLiteral("English.txt"));
        gobjAllLabels = std::make_unique<clsAllLabels>();
        gobjAllLabels->LoadFromLabelFile(0);
        WritePasscode(passcodeLine);
        gobjCCLoginInfo = std::make_unique<clsCCLoginInfo>();
        loaded = gobjCCLoginInfo->LoadPasscodeFile();
        // The login cancel flag is a global shared by all tests, so it starts false here whatever
        // an earlier test left.
        gblnLoginCancel = false;
    }
    // Dropping the global login info and resetting the flag keeps one test's login status from
    // reaching the next test.
    ~CCFixture() {
        gobjCCLoginInfo.reset();
        gblnLoginCancel = false;
    }
    QString Path() const {
        return QDir(platform.folder()).filePath(QStringLiteral("Passcode.txt"));
    }
    // Truncates the file, then writes the line with CRLF and makes it read-only for everyone.
    // FileReadOnly can then show that a passcode change leaves the file read-only. If the open
    // fails, nothing is written and the permissions are not touched.
    void WritePasscode(const QByteArray& line) const {
        QFile file(Path());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
        file.write(line + "\r\n");
        file.close();
        QFile::setPermissions(Path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    QByteArray FileContent() const { return AppFixtures::ReadFile(Path()); }
    // True only when none of the owner, group or other write bits is set.
    bool FileReadOnly() const {
        return !(QFile::permissions(Path()) &
                 (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    }
    // Turns the shown message texts back into ids by comparing each text with the label text of
    // every id in the fixed list. The result follows the order in which the messages were shown. A
    // message whose text matches none of these ids adds nothing, so tests that compare against a
    // list also prove that no other listed message appeared.
    QStringList MessageIds() const {
        QStringList ids;
        for (const ShownMessage& m : platform.messages.shown) {
            for (const char* id : {"00000021", "00000022", "00000026", "00000057", "00000071",
                                   "00000099", "00000102", "00000127", "00000128"}) {
                if (m.text == GetLabelText(QLatin1String(id))) ids << QLatin1String(id);
            }
        }
        return ids;
    }
    FakePlatform platform;
    bool loaded = false;
};

}  // namespace

// QtTest runs these slots in declaration order. Each slot, and each data row, builds a fresh
// fixture.
class tst_FrmCCLogin : public QObject {
    Q_OBJECT
  private slots:
    void loginRules_data();
    void loginRules();
    void changeRules_data();
    void changeRules();
    void newPasscodeLeft();
    void loginDialogSettings();
    void closingTheLogin_data();
    void closingTheLogin();
    void wrongPasscodeStaysOpen();
    void changeThroughTheLoginLeavesNoPasscodeInLogs();
    void newPasscodeBoxLosingFocus();
    void okRunsTheWaitingCheck();
    void okRefusesPasscodeFromAnotherControl_data();
    void okRefusesPasscodeFromAnotherControl();
    void leaveRefusedNewPasscode();
    void passcodeTypedAtOnce_data();
    void passcodeTypedAtOnce();
};

// Each row gives the stored line, whether a login was made first, the typed text, and the expected
// message id (empty for none), close flag and status. Two rows show the order of the checks. In
// "five digits keep an earlier login", 12345 is refused with 00000057 and the earlier status stays
// true. In "wrong ends an earlier login", a full-length wrong passcode makes it false.
void tst_FrmCCLogin::loginRules_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("before");  // the login status before OK
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("close");
    QTest::addColumn<bool>("status");
    QTest::newRow("right") << QByteArray("123456") << false << "123456"
                           << "" << true << true;
    QTest::newRow("wrong") << QByteArray("123456") << false << "654321"
                           << "00000021" << false << false;
    QTest::newRow("wrong ends an earlier login") << QByteArray("123456") << true << "654321"
                                                 << "00000021" << false << false;
    QTest::newRow("letters") << QByteArray("123456") << false << "abcdef"
                             << "00000021" << false << false;
    QTest::newRow("five digits") << QByteArray("123456") << false << "12345"
                                 << "00000057" << false << false;
    QTest::newRow("five digits keep an earlier login") << QByteArray("123456") << true << "12345"
                                                       << "00000057" << false << true;
    QTest::newRow("empty") << QByteArray("123456") << false << ""
                           << "00000057" << false << false;
    // With a five-digit stored line, a six-character entry that adds a blank on either side logs
    // in. Against a six-digit stored line, a blank in place of a digit is refused as a wrong
    // passcode and not as a short one.
    QTest::newRow("blank and five digits") << QByteArray("12345") << false << " 12345"
                                           << "" << true << true;
    QTest::newRow("five digits and a blank") << QByteArray("12345") << false << "12345 "
                                             << "" << true << true;
    QTest::newRow("blank is not a digit") << QByteArray("123456") << false << " 23456"
                                          << "00000021" << false << false;
}

void tst_FrmCCLogin::loginRules() {
    QFETCH(QByteArray, stored);
    QFETCH(bool, before);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, close);
    QFETCH(bool, status);
    CCFixture fixture(stored);
    QVERIFY(fixture.loaded);
    // Logs in with the stored passcode, so the rows with `before` set start from a true status.
    if (before) QVERIFY(gobjCCLoginInfo->CheckPasscode(QString::fromLatin1(stored)));
    gblnLoginCancel = true;
    const PasscodeOutcome outcome = CCLoginRules::Ok(typed);
    QVERIFY(!gblnLoginCancel);
    QCOMPARE(outcome.messageId, message);
    QCOMPARE(outcome.close, close);
    QCOMPARE(outcome.clearBox, message == "00000021");
    QCOMPARE(gobjCCLoginInfo->GetCCLoginStatus(), status);
    QVERIFY(fixture.platform.messages.shown.isEmpty());
}

// The "wrong old" row returns no id in the outcome, and 00000127 appears among the shown messages
// instead. The "too short" and "confirmation empty" rows expect 00000057 rather than 00000127 or
// 00000128, so the length check comes before both the old-passcode comparison and the match of the
// new passcode with its confirmation.
void tst_FrmCCLogin::changeRules_data() {
    QTest::addColumn<QString>("oldPasscode");
    QTest::addColumn<QString>("newPasscode");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message");  // the dialog's own message
    QTest::addColumn<QString>("shown");    // shown by the login state
    QTest::addColumn<bool>("changed");
    QTest::newRow("changed") << "123456"
                             << "777777"
                             << "777777"
                             << "00000022"
                             << "" << true;
    QTest::newRow("wrong old") << "123457"
                               << "777777"
                               << "777777"
                               << ""
                               << "00000127" << false;
    QTest::newRow("mismatch") << "123456"
                              << "777777"
                              << "777778"
                              << "00000128"
                              << "" << false;
    QTest::newRow("old too short") << "12345"
                                   << "777777"
                                   << "777777"
                                   << "00000057"
                                   << "" << false;
    QTest::newRow("new too short") << "123456"
                                   << "77777"
                                   << "77777"
                                   << "00000057"
                                   << "" << false;
    QTest::newRow("confirmation empty") << "123456"
                                        << "777777"
                                        << ""
                                        << "00000057"
                                        << "" << false;
}

void tst_FrmCCLogin::changeRules() {
    QFETCH(QString, oldPasscode);
    QFETCH(QString, newPasscode);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QFETCH(bool, changed);
    CCFixture fixture;
    QVERIFY(gobjCCLoginInfo->CheckPasscode(QStringLiteral("123456")));
    const QByteArray before = fixture.FileContent();

    const PasscodeOutcome outcome = ChangePasscodeRules::Ok(oldPasscode, newPasscode, confirmation);
    QCOMPARE(outcome.messageId, message);
    QCOMPARE(outcome.close, changed);
    QCOMPARE(fixture.MessageIds(), shown.isEmpty() ? QStringList() : QStringList{shown});
    QVERIFY(fixture.FileReadOnly());
    // A change is not a login and ends none.
    QVERIFY(gobjCCLoginInfo->GetCCLoginStatus());
    if (!changed) {
        QCOMPARE(fixture.FileContent(), before);
        QVERIFY(gobjCCLoginInfo->CheckPasscode(QStringLiteral("123456")));
        return;
    }
    // A changed file holds one CRLF-ended line in the Argon2id encoded form ("$argon2id$..."),
    // never the new passcode itself. The old passcode then fails and the new one passes.
    const QByteArray content = fixture.FileContent();
    QVERIFY(content.startsWith("$argon2id$"));
    QVERIFY(content.endsWith("\r\n"));
    QCOMPARE(content.count('\n'), 1);
    QVERIFY(!content.contains("777777"));
    QVERIFY(!gobjCCLoginInfo->CheckPasscode(QStringLiteral("123456")));
    QVERIFY(gobjCCLoginInfo->CheckPasscode(QStringLiteral("777777")));
    // The stored file is what the next start reads.
    clsCCLoginInfo reloaded;
    QVERIFY(reloaded.LoadPasscodeFile());
    QVERIFY(reloaded.CheckPasscode(QStringLiteral("777777")));
}

// An empty new passcode box gives 00000026 unless the second argument is true. A filled box, here
// six digits with a leading zero, gives no message.
void tst_FrmCCLogin::newPasscodeLeft() {
    QCOMPARE(ChangePasscodeRules::NewPasscodeLeft(QString(), false), QStringLiteral("00000026"));
    QCOMPARE(ChangePasscodeRules::NewPasscodeLeft(QString(), true), QString());
    QCOMPARE(ChangePasscodeRules::NewPasscodeLeft(QStringLiteral("012345"), false), QString());
}

// Checks the title, the label texts, the masked six-character box, and OK as the default button,
// so Enter presses OK. Forgot shows only 00000071.
void tst_FrmCCLogin::loginDialogSettings() {
    CCFixture fixture;
    frmCCLogin dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("C and C Login"));
    QCOMPARE(dialog.lblHeading->text(), GetLabelText(QStringLiteral("14210101")));
    QCOMPARE(dialog.cmdChange->text(), GetLabelText(QStringLiteral("14210104")));
    QCOMPARE(dialog.txtPasscode->toolTip(), GetLabelText(QStringLiteral("00001122")));
    QCOMPARE(dialog.txtPasscode->echoMode(), QLineEdit::Password);
    QCOMPARE(dialog.txtPasscode->maxLength(), 6);
    QVERIFY(dialog.cmdOK->isDefault());
    dialog.cmdForgot->click();
    QCOMPARE(fixture.MessageIds(), QStringList{QStringLiteral("00000071")});

    // The main window's hook shows the login and answers with the status it leaves.
    frmMain main;
    SetMainWindow(&main);
    // The answer types the right passcode and presses OK. It closes the login only if OK left it
    // open, so the modal login ends either way.
    AnswerDialog<frmCCLogin>([](frmCCLogin* login) {
        QTest::keyClicks(login->txtPasscode, QStringLiteral("123456"));
        login->cmdOK->click();
        if (login->isVisible()) login->close();
    });
    QVERIFY(MainWindow().ShowCCLogin());
    QVERIFY(!gblnLoginCancel);
    AnswerDialog<frmCCLogin>([](frmCCLogin* login) { login->cmdCancel->click(); });
    // The result of this empty-passcode check is ignored. ShowCCLogin answers with the status it
    // leaves, so the cancelled login below must not return the true status left by the login
    // above.
    gobjCCLoginInfo->CheckPasscode(QString());
    QVERIFY(!MainWindow().ShowCCLogin());
    QVERIFY(gblnLoginCancel);
    SetMainWindow(&fixture.platform.window);
}

// Every way of closing except a successful OK leaves the flag true, even after a failed OK has
// cleared it. OK clears a flag that was already set.
void tst_FrmCCLogin::closingTheLogin_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    QTest::newRow("Cancel") << "cancel" << false << true;
    QTest::newRow("Esc") << "escape" << false << true;
    QTest::newRow("Cancel when it was set") << "cancel" << true << true;
    QTest::newRow("title bar is Cancel") << "close" << false << true;
    QTest::newRow("title bar when it was set") << "close" << true << true;
    QTest::newRow("title bar after a failed OK") << "failed" << false << true;
    QTest::newRow("Esc after a wrong passcode") << "wrong" << false << true;
    QTest::newRow("OK clears it") << "ok" << true << false;
}

void tst_FrmCCLogin::closingTheLogin() {
    QFETCH(QString, how);
    QFETCH(bool, before);
    QFETCH(bool, after);
    CCFixture fixture;
    gblnLoginCancel = before;
    frmCCLogin dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, kScreenWait));
    dialog.txtPasscode->setText(QStringLiteral("123456"));
    if (how == "cancel") {
        dialog.cmdCancel->click();
    } else if (how == "ok") {
        dialog.cmdOK->click();
    } else if (how == "escape" || how == "wrong") {
        // A wrong OK keeps the dialog open and clears the flag, as Ok does on every outcome. The
        // Esc that follows must set it again.
        if (how == "wrong") {
            dialog.txtPasscode->setText(QStringLiteral("654321"));
            dialog.cmdOK->click();
            QVERIFY(!gblnLoginCancel);
            QVERIFY(dialog.isVisible());
        }
        QTest::keyClick(dialog.txtPasscode, Qt::Key_Escape);
    } else {
        // A five-digit OK also clears the flag before the title-bar close, so the close itself
        // must set it back.
        if (how == "failed") {
            dialog.txtPasscode->setText(QStringLiteral("12345"));
            dialog.cmdOK->click();
            QVERIFY(!gblnLoginCancel);
        }
        dialog.close();
    }
    QVERIFY(!dialog.isVisible());
    QCOMPARE(gblnLoginCancel, after);
    QCOMPARE(gobjCCLoginInfo->GetCCLoginStatus(), how == "ok");
}

// 12345 is refused as short and kept in the box. Typing 9 after it makes 123459: six digits, but
// wrong. That second refusal empties the box. Neither message text holds the typed digits, and no
// login is made.
void tst_FrmCCLogin::wrongPasscodeStaysOpen() {
    CCFixture fixture;
    frmCCLogin dialog;
    dialog.show();
    QTest::keyClicks(dialog.txtPasscode, QStringLiteral("12345"));
    dialog.cmdOK->click();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.txtPasscode->text(), QStringLiteral("12345"));
    QTest::keyClicks(dialog.txtPasscode, QStringLiteral("9"));
    dialog.cmdOK->click();
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.txtPasscode->text().isEmpty());
    QCOMPARE(fixture.MessageIds(), (QStringList{"00000057", "00000021"}));
    for (const ShownMessage& m : fixture.platform.messages.shown) {
        QVERIFY(!m.text.contains(QStringLiteral("12345")));
    }
    QVERIFY(!gobjCCLoginInfo->GetCCLoginStatus());
}

// Logging starts before the dialogs open, so both log files cover the whole change and both
// logins. The change dialog drops letters, so 12a34x56 reaches the box as 123456. A change
// succeeds with 00000022 and a read-only hashed file, while the login stays open and its status
// stays false.
void tst_FrmCCLogin::changeThroughTheLoginLeavesNoPasscodeInLogs() {
    CCFixture fixture;
    StartLogging();
    frmCCLogin dialog;
    dialog.show();
    QString title, tip, typedOld;
    AnswerDialog<frmChangePasscode>([&](frmChangePasscode* change) {
        title = change->windowTitle();
        tip = change->txtNewPasscode->toolTip();
        // Letters are dropped.
        QTest::keyClicks(change->txtOldPasscode, QStringLiteral("12a34x56"));
        typedOld = change->txtOldPasscode->text();
        QTest::keyClicks(change->txtNewPasscode, QStringLiteral("246801"));
        QTest::keyClicks(change->txtConfirmPasscode, QStringLiteral("246801"));
        change->cmdOK->click();
        // Rejects only if OK left the change dialog open, so the modal call from cmdChange returns
        // either way.
        if (change->isVisible()) change->reject();
    });
    dialog.cmdChange->click();
    QVERIFY(dialog.isVisible());
    QCOMPARE(title, QStringLiteral("Change C and C Passcode"));
    QCOMPARE(tip, GetLabelText(QStringLiteral("00001125")));
    QCOMPARE(typedOld, QStringLiteral("123456"));
    QCOMPARE(fixture.MessageIds(), QStringList{QStringLiteral("00000022")});
    QVERIFY(fixture.FileContent().startsWith("$argon2id$"));
    QVERIFY(fixture.FileReadOnly());
    QVERIFY(!gobjCCLoginInfo->GetCCLoginStatus());

    // The old passcode is now wrong. That refusal empties the box, so the new passcode typed next
    // starts from empty and is not appended to 123456.
    QTest::keyClicks(dialog.txtPasscode, QStringLiteral("123456"));
    dialog.cmdOK->click();
    QVERIFY(dialog.isVisible());
    QTest::keyClicks(dialog.txtPasscode, QStringLiteral("246801"));
    dialog.cmdOK->click();
    QVERIFY(!dialog.isVisible());
    QVERIFY(gobjCCLoginInfo->GetCCLoginStatus());
    EndLogging();

    QStringList texts;
    for (const ShownMessage& m : fixture.platform.messages.shown) texts << m.text;
    // Both log files in the platform folder are read as Latin-1 and checked together with the
    // message texts for either passcode.
    for (const QString& log : {QStringLiteral("QDT4Log.log"), QStringLiteral("QDT4Cmds.txt")}) {
        QFile file(QDir(fixture.platform.folder()).filePath(log));
        QVERIFY(file.open(QIODevice::ReadOnly));
        texts << QString::fromLatin1(file.readAll());
    }
    for (const QString& text : texts) {
        QVERIFY(!text.contains(QStringLiteral("123456")));
        QVERIFY(!text.contains(QStringLiteral("246801")));
    }
}

// Focus only leaves a box in an active window, so the test waits for activation first. Moving
// focus from the empty new-passcode box to the confirmation box starts the check. QTRY is used
// because the message and the return of focus to the new box both come after the setFocus calls
// return.
void tst_FrmCCLogin::newPasscodeBoxLosingFocus() {
    CCFixture fixture;
    frmChangePasscode change;
    change.show();
    QApplication::setActiveWindow(&change);
    QVERIFY(QTest::qWaitForWindowActive(&change, kScreenWait));
    change.txtNewPasscode->setFocus();
    change.txtConfirmPasscode->setFocus();
    QTRY_COMPARE_WITH_TIMEOUT(fixture.MessageIds(), QStringList{QStringLiteral("00000026")},
                              kScreenWait);
    QTRY_VERIFY_WITH_TIMEOUT(change.txtNewPasscode->hasFocus(), kScreenWait);

    // A press on Cancel skips the check, for the rest of this showing.
    QTest::mousePress(change.cmdCancel, Qt::LeftButton);
    QVERIFY(change.CancelPressed());
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(fixture.platform.messages.shown.size(), 1);
    QTest::mouseRelease(change.cmdCancel, Qt::LeftButton);
    QVERIFY(!change.isVisible());
    QCOMPARE(fixture.FileContent(), QByteArray("123456\r\n"));
}

// OK pressed before the check of the new passcode box just left ran (the focus change not over
// yet): that check runs first and its one message ends OK.
void tst_FrmCCLogin::okRunsTheWaitingCheck() {
    // Tab leaves the new box empty, and cmdOK_Click is called directly, before the event loop can
    // run the check waiting on that focus change. The 50 ms wait shows the check does not run a
    // second time. The dialog stays open with focus back in the new box, and the file keeps its
    // plain line.
    CCFixture fixture;
    frmChangePasscode change;
    change.show();
    QApplication::setActiveWindow(&change);
    QVERIFY(QTest::qWaitForWindowActive(&change, kScreenWait));
    QTest::keyClicks(change.txtOldPasscode, QStringLiteral("123456"));
    change.txtNewPasscode->setFocus();
    QTest::keyClick(change.txtNewPasscode, Qt::Key_Tab);
    QVERIFY(!change.txtNewPasscode->hasFocus());
    change.cmdOK_Click();
    QCOMPARE(fixture.MessageIds(), QStringList{QStringLiteral("00000026")});
    QTest::qWait(50);
    QCOMPARE(fixture.MessageIds(), QStringList{QStringLiteral("00000026")});
    QVERIFY(change.isVisible());
    QVERIFY(change.txtNewPasscode->hasFocus());
    QCOMPARE(fixture.FileContent(), QByteArray("123456\r\n"));
}

// A passcode left for OK with Tab and refused by a click on OK: the focus is in the box behind
// the message.
void tst_FrmCCLogin::okRefusesPasscodeFromAnotherControl_data() {
    // Both a short entry and a full-length wrong one are covered, each with the message id the
    // login gives it.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("five digits") << "12345"
                                 << "00000057";
    QTest::newRow("wrong passcode") << "654321"
                                    << "00000021";
}

// The real message boxes need a screen, so the test is skipped without one. The helper gets the
// passcode box, the text to type, and the expected message text. It also gets a way to leave the
// box, a Tab from whichever widget has focus, and a slow click on OK. The login must stay without
// a status afterwards.
void tst_FrmCCLogin::okRefusesPasscodeFromAnotherControl() {
    if (RealMessageBoxes::NoRealScreen()) QSKIP("needs a real screen (tools/screen-run)");
    QFETCH(QString, typed);
    QFETCH(QString, message);
    CCFixture fixture;
    frmCCLogin dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog, kScreenWait));
    ButtonRefusesEntry({dialog.txtPasscode, typed, GetLabelText(message),
                        [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); },
                        [&dialog] { ClickSlowly(dialog.cmdOK); }});
    QVERIFY(!gobjCCLoginInfo->GetCCLoginStatus());
}

// The empty new passcode left by Tab and by a click on the confirmation box: one message each
// time, over the new passcode box.
void tst_FrmCCLogin::leaveRefusedNewPasscode() {
    // The helper gets the new-passcode box left empty, the text of 00000026, and the confirmation
    // box as the control the focus moves to.
    if (RealMessageBoxes::NoRealScreen()) QSKIP("needs a real screen (tools/screen-run)");
    CCFixture fixture;
    frmChangePasscode change;
    change.show();
    QVERIFY(QTest::qWaitForWindowActive(&change, kScreenWait));
    LeaveRefusedEntry({change.txtNewPasscode, QString(), GetLabelText("00000026"),
                       change.txtConfirmPasscode, QString()});
}

// The passcode typed as soon as the login is active, and Enter, at the keyboard (the keys go to
// the window, which hands them to its focused control): on opening, once Change Passcode,
// whatever its outcome, has closed and the login is active again, and once the message of Forgot
// Passcode? is closed with Enter. The login holds and closes.
void tst_FrmCCLogin::passcodeTypedAtOnce_data() {
    QTest::addColumn<QString>("change");        // what is done in Change Passcode, or "forgot"
    QTest::addColumn<QString>("passcode");      // the passcode then typed into the login
    QTest::addColumn<QStringList>("messages");  // the messages shown before the login holds
    QTest::newRow("on opening") << ""
                                << "123456" << QStringList();
    QTest::newRow("after Change Passcode cancelled") << "cancel"
                                                     << "123456" << QStringList();
    QTest::newRow("after a passcode change") << "change"
                                             << "246801" << QStringList{"00000022"};
    // The old passcode 111111 is wrong, so the change is refused with 00000127 and the login still
    // takes 123456.
    QTest::newRow("after a refused change") << "wrong old"
                                            << "123456" << QStringList{"00000127"};
    QTest::newRow("after Forgot Passcode?") << "forgot"
                                            << "123456" << QStringList{"00000071"};
}

void tst_FrmCCLogin::passcodeTypedAtOnce() {
    if (RealMessageBoxes::NoRealScreen()) QSKIP("needs a real screen (tools/screen-run)");
    QFETCH(QString, change);
    QFETCH(QString, passcode);
    QFETCH(QStringList, messages);
    CCFixture fixture;
    RealMessageBoxes boxes;
    frmCCLogin dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog, kScreenWait));
    if (change == QLatin1String("forgot")) {
        ClickSlowly(dialog.cmdForgot);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &dialog, kScreenWait);
    } else if (!change.isEmpty()) {
        bool answered = false;
        AnswerDialog<frmChangePasscode>([&](frmChangePasscode* box) {
            if (!WaitUntilActive(box)) return box->reject();
            if (change != QLatin1String("cancel")) {
                TypeInto(box->txtOldPasscode,
                         change == QLatin1String("change") ? "123456" : "111111");
                TypeInto(box->txtNewPasscode, "246801");
                TypeInto(box->txtConfirmPasscode, "246801");
                ClickSlowly(box->cmdOK);
            }
            // Cancel closes the dialog in the "cancel" row and after a refused OK. After a
            // successful change the dialog is already gone.
            if (box->isVisible()) ClickSlowly(box->cmdCancel);
            answered = true;
        });
        ClickSlowly(dialog.cmdChange);
        QVERIFY(answered);
        // Typing waits until the login is the active window again, so the keys are not lost to a
        // closing dialog.
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &dialog, kScreenWait);
    }
    // The init-statement keeps the Latin-1 bytes alive for the whole loop. Each byte is sent as
    // one key.
    for (const QByteArray key = passcode.toLatin1(); const char c : key)
        QTest::keyClick(dialog.windowHandle(), c);
    // Return reaches the default OK button, which must log in and close the login with the flag
    // clear.
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
    QStringList expected;
    for (const QString& id : messages) expected << GetLabelText(id);
    QCOMPARE(boxes.texts, expected);
    QVERIFY(!dialog.isVisible());
    QVERIFY(gobjCCLoginInfo->GetCCLoginStatus());
    QVERIFY(!gblnLoginCancel);
}

QTEST_MAIN(tst_FrmCCLogin)
#include "tst_frmcclogin.moc"
