// The security sheet: what each logged-in setup user sees and may edit, the passcode check of a
// box that loses the focus, the switch between the assignment lists, and what OK writes to the
// open file's user objects; a few widget tests with the real confirmation dialog.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include <pugixml.hpp>

#include "LeaveRefusedEntry.h"
#include "ModalAnswer.h"
#include "TestSupport.h"
#include "UnitFixtures.h"
#include "app/PasscodeBox.h"
#include "app/SecurityRules.h"
#include "app/frmPasscodeConfirm.h"
#include "app/frmSecurity.h"
#include "core/clsAllLabels.h"
#include "core/modLog.h"
#include "core/modServices.h"
#include "model/UnitObjectSet.h"
#include "model/clsSetUpLoginInfo.h"
#include "model/clsUser1.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"
#include "unitfile/UnitFileSave.h"
#include "unitfile/clsObjectController.h"

// Passcodes are compared without ever being printed, also when a comparison fails.
#define VERIFY_SAME_PASSCODE(actual, expected) \
    QVERIFY2((actual) == (expected), "passcode differs (not shown)")

namespace {

using Assignments = clsSetupUser::Assignments;
using Boxes = std::array<QString, 3>;

// The users' passcodes; user 3 has none unless a row gives one.
struct SecurityFixture {
    // Sets up the shared label store, the global unit objects and the users, and then logs in user
    // loggedIn. A loggedIn of 0 logs no one in. User 1's passcode is 111111 and user 2's is
    // 222222. User 3's comes from third, and "-1" gives it none. In the assignment lists, user 2
    // has entry 0 ticked and user 3 has entry 7.
    explicit SecurityFixture(int loggedIn, const QString& third = QStringLiteral("-1")) {
        platform.CopyDataFile(QStringLiteral("English.txt"));
        LoadLabelStore(0);
        CreateGlobalUnitObjects();
        gobjUser1->ChangePasscode(QStringLiteral("111111"));
        gobjUser2->ChangePasscode(QStringLiteral("222222"));
        gobjUser3->ChangePasscode(third);
        Assignments two{}, three{};
        two[0] = 1;
        three[7] = 1;
        gobjUser2->ChangeAssignments(two);
        gobjUser3->ChangeAssignments(three);
        // Any login left over from an earlier test is dropped before logging in.
        gobjSetUpLoginInfo.reset();
        if (loggedIn > 0) {
            // User 3 logs in with the third argument itself rather than with what its object
            // returns.
            const QString passcode = loggedIn == 3 ? third : gobjSetupUser(loggedIn)->GetPasscode();
            GetSetUpLoginInfoObject()->VerifyUserAndUpdateLogin(quint8(loggedIn), passcode);
        }
    }
    // Releases the globals and the login, so each row and each test starts from nothing.
    ~SecurityFixture() {
        ReleaseGlobalUnitObjects();
        gobjSetUpLoginInfo.reset();
    }
    // Users 1 and 2 map to their own objects; any other number, 3 included, gives user 3.
    static clsSetupUser* gobjSetupUser(int user) {
        if (user == 1) return gobjUser1.get();
        if (user == 2) return gobjUser2.get();
        return gobjUser3.get();
    }
    // Gives every user object a value OK would overwrite, to see what it wrote.
    static void MarkObjects() {
        // "marker" for every passcode, and -7 in every list entry, so the tests can tell a written
        // value (1 or a passcode) from one left alone.
        for (int user = 1; user <= 3; ++user) gobjSetupUser(user)->ChangePasscode("marker");
        Assignments marker{};
        marker.fill(-7);
        gobjUser2->ChangeAssignments(marker);
        gobjUser3->ChangeAssignments(marker);
    }
    // Keeps the order the messages were shown in, but only for these four ids; any other message
    // is dropped, so comparisons see only these.
    QStringList MessageIds() const {
        QStringList ids;
        for (const ShownMessage& m : platform.messages.shown) {
            for (const char* id : {"00000044", "00000045", "00000056", "00000057"})
                if (m.text == GetLabelText(QLatin1String(id))) ids << QLatin1String(id);
        }
        return ids;
    }
    // As a member, it is built before the constructor body runs, which is what lets that body copy
    // data files into it.
    FakePlatform platform;
};

// A confirmation answer: "-" asks nothing of it (it must not be asked), "left" is the dialog
// left without OK, anything else is the text given with OK.
SecurityRules::Confirmation Answer(const QString& answer, int* asked) {
    // Every call counts in *asked, which must outlive the returned function. "left" and "-" both
    // return no text; they differ only in what the test then expects of the count.
    return [answer, asked]() -> std::optional<QString> {
        ++*asked;
        if (answer == "left" || answer == "-") return std::nullopt;
        return answer;
    };
}

}  // namespace

class tst_Security : public QObject {
    Q_OBJECT
  private slots:
    void opening_data();
    void opening();
    void passcodeLeft_data();
    void passcodeLeft();
    void ok_data();
    void ok();
    void assignmentListsFollowTheUserSwitch();
    void sheetPerLoggedInUser_data();
    void sheetPerLoggedInUser();
    void usersTwoAndThreeSeeEitherList_data();
    void usersTwoAndThreeSeeEitherList();
    void untouchedStoredValuesPass_data();
    void untouchedStoredValuesPass();
    void untouchedOkChangesNothing_data();
    void untouchedOkChangesNothing();
    void newPasscodeThroughTheConfirmationDialog();
    void confirmationClosedByTitleBar();
    void passcodeBoxTyping_data();
    void passcodeBoxTyping();
    void pastedBackspaceIsNoPasscode_data();
    void pastedBackspaceIsNoPasscode();
    void leaveRefusedEntry();
    void okRunsTheWaitingCheck();
    void newPasscodeAfterCancelPress_data();
    void newPasscodeAfterCancelPress();
};

// For each logged-in user: which of the three boxes are enabled ('1' per box), the text each box
// shows, whether the list can be ticked, and whose list shows first.
void tst_Security::opening_data() {
    QTest::addColumn<int>("loggedIn");
    QTest::addColumn<QString>("third");
    QTest::addColumn<QString>("enabled");  // per box, 1 enabled
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("assignments");
    QTest::addColumn<int>("shown");
    // User 1 sees and may edit all three boxes and tick the list; user 3 has no passcode here, so
    // its box is empty.
    QTest::newRow("user 1") << 1 << "-1"
                            << "111" << QStringList{"111111", "222222", ""} << true << 2;
    // Users 2 and 3 see only their own passcode, and the list shown first belongs to user 2 unless
    // user 3 is logged in.
    QTest::newRow("user 2") << 2 << "333333"
                            << "010" << QStringList{"", "222222", ""} << false << 2;
    QTest::newRow("user 3") << 3 << "333333"
                            << "001" << QStringList{"", "", "333333"} << false << 3;
}

void tst_Security::opening() {
    QFETCH(int, loggedIn);
    QFETCH(QString, third);
    QFETCH(QString, enabled);
    QFETCH(QStringList, texts);
    QFETCH(bool, assignments);
    QFETCH(int, shown);
    SecurityFixture f(loggedIn, third);
    SecurityRules rules;
    // Load reads the login and the user objects; every query below depends on it.
    rules.Load();
    QCOMPARE(int(rules.LoggedInUser()), loggedIn);
    for (int user = 1; user <= 3; ++user) {
        QCOMPARE(rules.BoxEnabled(user), enabled.at(user - 1) == '1');
        VERIFY_SAME_PASSCODE(rules.BoxText(user), texts.at(user - 1));
    }
    QCOMPARE(rules.AssignmentsEnabled(), assignments);
    QCOMPARE(rules.InitialShownUser(), shown);
    // Before any switch, the working list of user 3 is exactly what is stored.
    QCOMPARE(rules.WorkingList(3), gobjUser3->GetAssignments());
    // Nothing changed yet, the hidden boxes included.
    QVERIFY(!rules.IsSecurityModified({texts[0], texts[1], texts[2]}));
}

// One leave of one box, optionally after an earlier confirmed passcode in the same box or after a
// Cancel press. The row gives the text left in the box and the answer to the confirmation. It also
// gives the expected message, the text the box is reset to ("=" keeps it), and whether the focus
// goes back. Last come whether the check counts as failed and whether the confirmation was asked.
void tst_Security::passcodeLeft_data() {
    QTest::addColumn<int>("loggedIn");
    QTest::addColumn<int>("user");       // the box left
    QTest::addColumn<QString>("first");  // a passcode confirmed earlier in this showing
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("answer");  // the confirmation
    QTest::addColumn<bool>("cancelPressed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("box");  // the box's new text; "=" unchanged
    QTest::addColumn<bool>("focusBack");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("asked");
    // An empty own box for user 1 gives 00000056, keeps the box, sends the focus back and marks
    // the check as failed.
    QTest::newRow("user 1 empty") << 1 << 1 << ""
                                  << ""
                                  << "-" << false << "00000056"
                                  << "=" << true << true << false;
    // Five digits give 00000057 and clear the box; the confirmation is never asked for a refused
    // length.
    QTest::newRow("user 1 five digits") << 1 << 1 << ""
                                        << "12345"
                                        << "-" << false << "00000057"
                                        << "" << true << true << false;
    // Leaving the stored passcode unchanged asks nothing and shows nothing.
    QTest::newRow("user 1 unchanged") << 1 << 1 << ""
                                      << "111111"
                                      << "-" << false << ""
                                      << "=" << false << false << false;
    QTest::newRow("user 1 confirmed") << 1 << 1 << ""
                                      << "444444"
                                      << "444444" << false << "00000044"
                                      << "=" << false << false << true;
    // A wrong confirmation gives 00000045 and restores the stored 111111 without sending the focus
    // back.
    QTest::newRow("user 1 differs") << 1 << 1 << ""
                                    << "444444"
                                    << "444445" << false << "00000045"
                                    << "111111" << false << false << true;
    QTest::newRow("user 1 left") << 1 << 1 << ""
                                 << "444444"
                                 << "left" << false << ""
                                 << "111111" << false << false << true;
    // For user 1, even after an earlier confirmation, a wrong one restores the stored passcode,
    // not the confirmed one.
    QTest::newRow("user 1 differs after a confirmed one") << 1 << 1 << "444444"
                                                          << "777777"
                                                          << "777778" << false << "00000045"
                                                          << "111111" << false << false << true;
    QTest::newRow("retyping the confirmed one asks nothing") << 1 << 1 << "444444"
                                                             << "444444"
                                                             << "-" << false << ""
                                                             << "=" << false << false << false;
    // User 1 may empty another user's box without any message.
    QTest::newRow("user 1 empties user 2") << 1 << 2 << ""
                                           << ""
                                           << "-" << false << ""
                                           << "=" << false << false << false;
    // Leaving the confirmation of user 3's new passcode without OK clears the box and sends the
    // focus back, without a failed check.
    QTest::newRow("user 1 gives user 3 one, left") << 1 << 3 << ""
                                                   << "666666"
                                                   << "left" << false << ""
                                                   << "" << true << false << true;
    // User 2 emptying its own box gets 00000057, unlike user 1's 00000056 for the same case, and
    // the check does not count as failed.
    QTest::newRow("user 2 empties its own") << 2 << 2 << ""
                                            << ""
                                            << "-" << false << "00000057"
                                            << "" << true << false << false;
    QTest::newRow("user 2 five digits") << 2 << 2 << ""
                                        << "22222"
                                        << "-" << false << "00000057"
                                        << "" << true << true << false;
    // For user 2, a wrong confirmation restores the passcode confirmed earlier (555555), and the
    // focus goes back.
    QTest::newRow("user 2 differs after a confirmed one") << 2 << 2 << "555555"
                                                          << "777777"
                                                          << "777778" << false << "00000045"
                                                          << "555555" << true << false << true;
    QTest::newRow("user 2 left") << 2 << 2 << "555555"
                                 << "777777"
                                 << "left" << false << ""
                                 << "222222" << true << false << true;
    // After a Cancel press the leave is not checked at all, even for an empty own box.
    QTest::newRow("Cancel pressed: no check") << 1 << 1 << ""
                                              << ""
                                              << "-" << true << ""
                                              << "=" << false << false << false;
}

void tst_Security::passcodeLeft() {
    QFETCH(int, loggedIn);
    QFETCH(int, user);
    QFETCH(QString, first);
    QFETCH(QString, text);
    QFETCH(QString, answer);
    QFETCH(bool, cancelPressed);
    QFETCH(QString, message);
    QFETCH(QString, box);
    QFETCH(bool, focusBack);
    QFETCH(bool, failed);
    QFETCH(bool, asked);
    SecurityFixture f(loggedIn, "333333");
    // User 3 has no passcode only in the rows that leave its box.
    gobjUser3->ChangePasscode(user == 3 ? "-1" : "333333");
    SecurityRules rules;
    rules.Load();
    int count = 0;
    if (!first.isEmpty()) {
        const SecurityOutcome confirmed = rules.PasscodeLeft(user, first, Answer(first, &count));
        // The earlier confirmation must succeed; the count is then reset so that only the leave
        // under test is counted.
        QCOMPARE(confirmed.messages, QStringList{"00000044"});
        count = 0;
    }
    if (cancelPressed) rules.CancelPressed();
    const SecurityOutcome outcome = rules.PasscodeLeft(user, text, Answer(answer, &count));
    QCOMPARE(outcome.messages, message.isEmpty() ? QStringList() : QStringList{message});
    if (box == "=")
        QVERIFY(!outcome.boxText);
    else
        VERIFY_SAME_PASSCODE(outcome.boxText, std::optional<QString>(box));
    QCOMPARE(outcome.focusBack, focusBack);
    QCOMPARE(rules.CheckFailed(), failed);
    QCOMPARE(count, asked ? 1 : 0);
}

// The boxes as they are when OK is pressed, after the objects were marked; "written" gives each
// user's passcode afterwards, with "-1" for an emptied one.
void tst_Security::ok_data() {
    QTest::addColumn<int>("loggedIn");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("failedCheck");  // a passcode check failed before OK
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("close");
    QTest::addColumn<QStringList>("written");  // the users' passcodes after OK; "marker": untouched
    QTest::addColumn<bool>("listsWritten");
    const QStringList untouched{"marker", "marker", "marker"};
    // With nothing changed, OK closes and writes nothing; every object keeps its marker.
    QTest::newRow("no change") << 1 << QStringList{"111111", "222222", ""} << false << "" << true
                               << untouched << false;
    // Once user 1 changes anything, all three passcodes and both lists are written, and the empty
    // boxes of users 2 and 3 become "-1".
    QTest::newRow("user 1 empties user 2") << 1 << QStringList{"111111", "", ""} << false << ""
                                           << true << QStringList{"111111", "-1", "-1"} << true;
    QTest::newRow("user 1 gives user 3 one")
        << 1 << QStringList{"111111", "222222", "333333"} << false << "" << true
        << QStringList{"111111", "222222", "333333"} << true;
    // A refusal keeps the sheet open and writes nothing.
    QTest::newRow("user 1 empty") << 1 << QStringList{"", "222222", ""} << false << "00000056"
                                  << false << untouched << false;
    QTest::newRow("user 1, five digits for user 3")
        << 1 << QStringList{"111111", "222222", "33333"} << false << "00000057" << false
        << untouched << false;
    // A failed check before OK keeps the sheet open with no new message and writes nothing, though
    // 444444 would otherwise pass.
    QTest::newRow("a failed check")
        << 1 << QStringList{"444444", "222222", ""} << true << "" << false << untouched << false;
    // Users 2 and 3 write only their own passcode and never the lists.
    QTest::newRow("user 2 changes its own")
        << 2 << QStringList{"", "444444", ""} << false << "" << true
        << QStringList{"marker", "444444", "marker"} << false;
    QTest::newRow("user 2 empty") << 2 << QStringList{"", "", ""} << false << "00000056" << false
                                  << untouched << false;
    QTest::newRow("user 2 no change")
        << 2 << QStringList{"", "222222", ""} << false << "" << true << untouched << false;
    QTest::newRow("user 3 changes its own")
        << 3 << QStringList{"", "", "555555"} << false << "" << true
        << QStringList{"marker", "marker", "555555"} << false;
    QTest::newRow("user 3, five digits")
        << 3 << QStringList{"", "", "55555"} << false << "00000057" << false << untouched << false;
}

void tst_Security::ok() {
    QFETCH(int, loggedIn);
    QFETCH(QStringList, boxes);
    QFETCH(bool, failedCheck);
    QFETCH(QString, message);
    QFETCH(bool, close);
    QFETCH(QStringList, written);
    QFETCH(bool, listsWritten);
    SecurityFixture f(loggedIn, loggedIn == 3 ? "333333" : "-1");
    SecurityRules rules;
    rules.Load();
    int asked = 0;
    // Leaving user 1's box with five digits marks the check as failed; the answer is "-" because a
    // refused length is never confirmed.
    if (failedCheck) rules.PasscodeLeft(1, "12345", Answer("-", &asked));
    // The shown list is taken before the marking, so the list handed to OK holds the loaded
    // values, not -7.
    const Assignments shown = rules.WorkingList(rules.InitialShownUser());
    // Marking after Load means any value other than "marker" or -7 was written by Ok.
    SecurityFixture::MarkObjects();
    const SecurityOutcome outcome = rules.Ok(shown, {boxes[0], boxes[1], boxes[2]});
    QCOMPARE(outcome.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(outcome.close, close);
    for (int user = 1; user <= 3; ++user)
        VERIFY_SAME_PASSCODE(SecurityFixture::gobjSetupUser(user)->GetPasscode(),
                             written[user - 1]);
    // The fixture ticked entry 0 for user 2 and entry 7 for user 3; these read 1 when the lists
    // were written and -7 when they were left alone.
    QCOMPARE(gobjUser2->GetAssignments()[0], qint16(listsWritten ? 1 : -7));
    QCOMPARE(gobjUser3->GetAssignments()[7], qint16(listsWritten ? 1 : -7));
}

void tst_Security::assignmentListsFollowTheUserSwitch() {
    SecurityFixture f(1, "333333");
    SecurityRules rules;
    rules.Load();
    // SwitchUser stores the list shown for the user being left and returns the one to show for the
    // user switched to.
    Assignments boxes = rules.WorkingList(2);
    boxes[3] = 1;
    // User 2's edit, entry 3, is kept while user 3's stored list comes back untouched.
    Assignments third = rules.SwitchUser(3, boxes);
    QCOMPARE(third, gobjUser3->GetAssignments());
    third[12] = 1;
    // Switching back returns exactly user 2's edited list, so each user's edits survive the
    // switches.
    QCOMPARE(rules.SwitchUser(2, third), boxes);
    QVERIFY(rules.IsSecurityModified({"111111", "222222", "333333"}));
    // OK writes both working lists: user 2's from the boxes passed in and user 3's as it was left
    // at the switch.
    QVERIFY(rules.Ok(boxes, {"111111", "222222", "333333"}).close);
    QCOMPARE(gobjUser2->GetAssignments(), boxes);
    QCOMPARE(gobjUser3->GetAssignments(), third);
}

void tst_Security::sheetPerLoggedInUser_data() {
    QTest::addColumn<int>("loggedIn");
    QTest::newRow("user 1") << 1;
    QTest::newRow("user 2") << 2;
    QTest::newRow("user 3") << 3;
}

void tst_Security::sheetPerLoggedInUser() {
    QFETCH(int, loggedIn);
    SecurityFixture f(loggedIn, "333333");
    frmSecurity sheet;
    sheet.Load();
    sheet.show();
    QCOMPARE(sheet.windowTitle(), GetLabelText("06120100"));
    QCOMPARE(sheet.chkPricing[6]->objectName(), QStringLiteral("chkPricing(6)"));
    QCOMPARE(sheet.chkPricing[6]->text(), GetLabelText("06120118"));
    // The second user entry is that label followed by "3"; index 1 is user 3 and index 0 is user
    // 2.
    QCOMPARE(sheet.cboUser->itemText(1), GetLabelText("06120106") + "3");
    QCOMPARE(sheet.cboUser->currentIndex(), loggedIn == 3 ? 1 : 0);
    // User 3's list shows for a logged-in user 3; user 2's otherwise.
    QCOMPARE(sheet.chkPricing[7]->isChecked(), loggedIn == 3);
    QCOMPARE(sheet.chkPricing[0]->isChecked(), loggedIn != 3);
    // Every logged-in user may switch the list; only user 1 may tick.
    QVERIFY(sheet.cboUser->isEnabled());
    for (QCheckBox* box : sheet.chkPricing) QCOMPARE(box->isEnabled(), loggedIn == 1);
    for (int user = 1; user <= 3; ++user) {
        const bool editable = loggedIn == 1 || loggedIn == user;
        QCOMPARE(sheet.txtUser[user - 1]->isEnabled(), editable);
        // Another user's passcode never reaches a box the logged-in user may not edit.
        if (!editable) QVERIFY(sheet.txtUser[user - 1]->text().isEmpty());
        QCOMPARE(sheet.txtUser[user - 1]->echoMode(), QLineEdit::Password);
    }
    QVERIFY(!sheet.cmdOK->isDefault());
    // Esc does nothing; OK without a change closes and writes nothing.
    QTest::keyClick(&sheet, Qt::Key_Escape);
    QVERIFY(sheet.isVisible());
    QVERIFY(!sheet.IsSecurityModified());
    // Marked after Load, so an unchanged passcode here proves that OK wrote nothing.
    SecurityFixture::MarkObjects();
    sheet.cmdOK->click();
    QVERIFY(!sheet.isVisible());
    VERIFY_SAME_PASSCODE(gobjUser1->GetPasscode(), QStringLiteral("marker"));
}

// Logged-in users 2 and 3 switch the list with the keyboard to the other user's rights and
// back: the ticks follow the list, no check box can be ticked, and OK writes nothing.
void tst_Security::usersTwoAndThreeSeeEitherList_data() {
    QTest::addColumn<int>("loggedIn");
    QTest::newRow("user 2") << 2;
    QTest::newRow("user 3") << 3;
}

void tst_Security::usersTwoAndThreeSeeEitherList() {
    QFETCH(int, loggedIn);
    SecurityFixture f(loggedIn, "333333");
    const Assignments two = gobjUser2->GetAssignments();
    const Assignments three = gobjUser3->GetAssignments();
    frmSecurity sheet;
    sheet.Load();
    sheet.show();
    // The sheet must be the active window for key clicks to reach the combo box.
    QApplication::setActiveWindow(&sheet);
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    // One character per check box, '1' when it is ticked.
    auto ticks = [&sheet] {
        QString shown;
        for (QCheckBox* box : sheet.chkPricing) shown += box->isChecked() ? '1' : '0';
        return shown;
    };
    auto expected = [](const Assignments& list) {
        QString shown;
        // Only a stored 1 shows as ticked; any other value shows as '0'.
        for (const qint16 value : list) shown += value == 1 ? '1' : '0';
        return shown;
    };
    QVERIFY(sheet.cboUser->isEnabled());
    QCOMPARE(ticks(), expected(loggedIn == 2 ? two : three));
    sheet.cboUser->setFocus();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(sheet.cboUser));
    // Index 0 is user 2 and index 1 is user 3, so Down moves from user 2 to user 3 and Up moves
    // back.
    const Qt::Key toOther = loggedIn == 2 ? Qt::Key_Down : Qt::Key_Up;
    const Qt::Key back = loggedIn == 2 ? Qt::Key_Up : Qt::Key_Down;
    QTest::keyClick(sheet.cboUser, toOther);
    QCOMPARE(sheet.cboUser->currentIndex(), loggedIn == 2 ? 1 : 0);
    QCOMPARE(ticks(), expected(loggedIn == 2 ? three : two));
    for (QCheckBox* box : sheet.chkPricing) {
        QVERIFY(!box->isEnabled());
        // Clicking a disabled box must not change its tick, which the comparison after the loop
        // confirms.
        QTest::mouseClick(box, Qt::LeftButton);
    }
    QCOMPARE(ticks(), expected(loggedIn == 2 ? three : two));
    QTest::keyClick(sheet.cboUser, back);
    QCOMPARE(ticks(), expected(loggedIn == 2 ? two : three));
    // Viewing the other list and coming back counts as no change.
    QVERIFY(!sheet.IsSecurityModified());
    sheet.cmdOK->click();
    QVERIFY(!sheet.isVisible());
    QVERIFY(f.platform.messages.shown.isEmpty());
    QCOMPARE(gobjUser2->GetAssignments(), two);
    QCOMPARE(gobjUser3->GetAssignments(), three);
}

// Stored values nobody touched pass as they are: a passcode box left as loaded shows no
// message whatever it holds, OK judges only changed boxes, and list values other than 0 and 1
// keep their form unless their box is ticked or cleared.
void tst_Security::untouchedStoredValuesPass_data() {
    QTest::addColumn<QStringList>("stored");  // passcodes of users 1 to 3
    QTest::addColumn<int>("tick");            // a box of user 3's list ticked before OK; -1 none
    QTest::addColumn<bool>("written");
    // The first three rows tick entry 5 of user 3's list, so the sheet does write; the odd
    // passcodes must come through unchanged.
    QTest::newRow("five digits for user 2, a tick")
        << QStringList{"111111", "22222", "-1"} << 5 << true;
    QTest::newRow("seven digits for user 3, a tick")
        << QStringList{"111111", "222222", "3333333"} << 5 << true;
    QTest::newRow("no passcode for user 1, a tick") << QStringList{"", "222222", "-1"} << 5 << true;
    // With nothing ticked the odd values count as no change.
    QTest::newRow("odd values, nothing ticked")
        << QStringList{"", "22222", "3333333"} << -1 << false;
}

void tst_Security::untouchedStoredValuesPass() {
    QFETCH(QStringList, stored);
    QFETCH(int, tick);
    QFETCH(bool, written);
    SecurityFixture f(1);
    for (int user = 1; user <= 3; ++user)
        SecurityFixture::gobjSetupUser(user)->ChangePasscode(stored[user - 1]);
    Assignments odd{};
    // Values other than 0 and 1, which a check box cannot show.
    odd[1] = 2;
    odd[2] = -1;
    odd[7] = 1;
    gobjUser3->ChangeAssignments(odd);
    SecurityRules rules;
    rules.Load();
    int asked = 0;
    // The boxes hold exactly what Load shows for each user.
    const Boxes boxes{rules.BoxText(1), rules.BoxText(2), rules.BoxText(3)};
    for (int user = 1; user <= 3; ++user) {
        // Leaving a box with its loaded text asks nothing and refuses nothing, whatever that text
        // is.
        const SecurityOutcome left = rules.PasscodeLeft(user, boxes[user - 1], Answer("-", &asked));
        QVERIFY(left.messages.isEmpty());
        QVERIFY(!left.focusBack);
        QVERIFY(!left.boxText);
        QVERIFY(!rules.CheckFailed());
    }
    QCOMPARE(asked, 0);
    // The list of user 3 shown and user 2's shown again, as the user switch does it.
    Assignments third = rules.SwitchUser(3, rules.WorkingList(2));
    for (qint16& value : third) value = value == 1 ? 1 : 0;  // what the check boxes hold
    if (tick >= 0) third[tick] = 1;
    // Switching back hands the 0/1 list to the rules as user 3's edits; untouched entries must
    // keep 2 and -1, and only entry 5 becomes 1.
    rules.SwitchUser(2, third);
    QCOMPARE(rules.IsSecurityModified(boxes), written);
    const SecurityOutcome ok = rules.Ok(rules.WorkingList(2), boxes);
    QVERIFY(ok.messages.isEmpty());
    QVERIFY(ok.close);
    for (int user = 1; user <= 3; ++user)
        VERIFY_SAME_PASSCODE(SecurityFixture::gobjSetupUser(user)->GetPasscode(), stored[user - 1]);
    Assignments expected = odd;
    if (tick >= 0) expected[tick] = 1;
    // For example, with tick 5 the stored list becomes entry 1 = 2, entry 2 = -1, entry 5 = 1 and
    // entry 7 = 1.
    QCOMPARE(gobjUser3->GetAssignments(), expected);
}

// The sheet on the shipped default file (after File > New) and on the rich fixture, for each
// logged-in user: every enabled passcode box entered and left untouched, the list switched to
// the other user and back, then OK: no message, no login, the sheet closes and the file saved
// afterwards has the same bytes.
void tst_Security::untouchedOkChangesNothing_data() {
    QTest::addColumn<bool>("rich");
    QTest::addColumn<int>("loggedIn");
    // A user number given a stored 7-digit passcode; 0 means none.
    QTest::addColumn<int>("sevenDigits");  // the user given a stored 7-digit passcode, 0 none
    for (const bool rich : {false, true})
        for (const int user : {1, 2, 3})
            QTest::addRow("%s, user %d", rich ? "rich" : "Default.xml", user) << rich << user << 0;
    QTest::newRow("Default.xml, user 1, seven digits for user 3") << false << 1 << 3;
}

void tst_Security::untouchedOkChangesNothing() {
    QFETCH(bool, rich);
    QFETCH(int, loggedIn);
    QFETCH(int, sevenDigits);
    FakePlatform platform;
    // The label files and the settings file must be present before the labels are loaded and the
    // file is saved.
    for (const char* name : {"English.txt", "ShiftReportLabels.txt", "Settings.ini"})
        QVERIFY(platform.CopyDataFile(QLatin1String(name)));
    LoadLabelStore(0);
    CreateGlobalUnitObjects();
    if (rich) {
        // The fixture's own passcodes are put back after the security clear it also sets.
        OwnedUnitObjects fixture;
        // The fixture is filled twice: once into a separate set kept for its passcodes, and once
        // into the globals the sheet uses.
        FillFullFixture(fixture.Set());
        FillFullFixture(GlobalUnitObjects());
        const std::array<const clsSetupUser*, 3> own{fixture.Set().User1, fixture.Set().User2,
                                                     fixture.Set().User3};
        for (int user = 1; user <= 3; ++user)
            SecurityFixture::gobjSetupUser(user)->ChangePasscode(own[user - 1]->GetPasscode());
    } else {
        QFile file(QStringLiteral(QDT_DATA_DIR "/Default.xml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        pugi::xml_document doc;
        QVERIFY(ParseUnitFileText(file.readAll(), doc));
        // The controller is needed only to load the parsed file into the globals, and it is
        // released right after.
        gobjObjectController = std::make_unique<clsObjectController>();
        QVERIFY(gobjObjectController->StoreXMLdataInObjects(doc));
        gobjObjectController.reset();
    }
    // Users 2 and 3 of the default file have no passcode; the one logged in needs one.
    clsSetupUser* user = SecurityFixture::gobjSetupUser(loggedIn);
    if (!rich && loggedIn > 1) user->ChangePasscode(QStringLiteral("975310"));
    if (sevenDigits) SecurityFixture::gobjSetupUser(sevenDigits)->ChangePasscode("7654321");
    gobjSetUpLoginInfo.reset();
    QVERIFY(
        GetSetUpLoginInfoObject()->VerifyUserAndUpdateLogin(quint8(loggedIn), user->GetPasscode()));
    // The file bytes before the sheet opens; after OK they must match exactly.
    const QByteArray saved = UnitFileBytes(GlobalUnitObjects());

    frmSecurity sheet;
    int asked = 0;
    // Counts each confirmation request and answers as if it were left without OK; no request is
    // expected in this test.
    sheet.confirm = [&asked] {
        ++asked;
        return std::optional<QString>();
    };
    sheet.Load();
    sheet.show();
    QApplication::setActiveWindow(&sheet);
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    // A stored passcode is shown whole, whatever its length.
    if (sevenDigits) QCOMPARE(sheet.txtUser[sevenDigits - 1]->text(), QStringLiteral("7654321"));
    for (QLineEdit* box : sheet.txtUser) {
        if (!box->isEnabled()) continue;
        box->setFocus();
        // Tab leaves the box; processEvents lets the check of that leave run before the asserts.
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QVERIFY(platform.messages.shown.isEmpty());
        QVERIFY(!sheet.Rules().CheckFailed());
    }
    QCOMPARE(asked, 0);
    sheet.cboUser->setFocus();
    // To the other user's list and straight back, ending on the list shown first.
    QTest::keyClick(sheet.cboUser, loggedIn == 3 ? Qt::Key_Up : Qt::Key_Down);
    QTest::keyClick(sheet.cboUser, loggedIn == 3 ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(sheet.cboUser->currentIndex(), loggedIn == 3 ? 1 : 0);
    QVERIFY(!sheet.IsSecurityModified());
    sheet.cmdOK->click();
    QVERIFY(!sheet.isVisible());
    QVERIFY(platform.messages.shown.isEmpty());
    // No setup or C and C login dialog may be shown along the way.
    QCOMPARE(platform.window.setupLoginShown + platform.window.ccLoginShown, 0);
    QVERIFY2(UnitFileBytes(GlobalUnitObjects()) == saved, "the saved file changed");
    ReleaseGlobalUnitObjects();
    gobjSetUpLoginInfo.reset();
}

void tst_Security::newPasscodeThroughTheConfirmationDialog() {
    SecurityFixture f(1);
    // Logging is on so the end of the test can check that the new passcode reached neither a
    // message nor the log.
    StartLogging();
    frmSecurity sheet;
    sheet.Load();
    sheet.show();
    QApplication::setActiveWindow(&sheet);
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    QString caption;
    // The real confirmation dialog is answered from inside its own event loop; its caption is
    // saved for the check below.
    AnswerDialog<frmPasscodeConfirm>([&caption](frmPasscodeConfirm* confirm) {
        caption = confirm->windowTitle();
        // Letters are dropped.
        QTest::keyClicks(confirm->txtPasscode, QStringLiteral("4a4b4444"));
        confirm->cmdOK->click();
    });
    sheet.txtUser[0]->setFocus();
    // Selecting the text first makes the typing replace 111111 rather than add to it.
    sheet.txtUser[0]->selectAll();
    QTest::keyClicks(sheet.txtUser[0], QStringLiteral("444444"));
    // Moving the focus to user 2's box leaves user 1's box and starts its check.
    sheet.txtUser[1]->setFocus();
    // Waited for, because the confirmation and its 00000044 message come after the focus change.
    QTRY_COMPARE_WITH_TIMEOUT(f.MessageIds(), QStringList{"00000044"}, kScreenWait);
    QCOMPARE(caption, GetLabelText("14220103"));
    QVERIFY(sheet.IsSecurityModified());
    // Index 11 is in the list shown first, user 2's, because user 1 is logged in.
    sheet.chkPricing[11]->setChecked(true);
    sheet.cmdOK->click();
    QVERIFY(!sheet.isVisible());
    VERIFY_SAME_PASSCODE(gobjUser1->GetPasscode(), QStringLiteral("444444"));
    QCOMPARE(gobjUser2->GetAssignments()[11], qint16(1));
    EndLogging();
    QStringList texts;
    for (const ShownMessage& m : f.platform.messages.shown) texts << m.text;
    QFile log(QDir(f.platform.folder()).filePath("QDT4Log.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    texts << QString::fromLatin1(log.readAll());
    // Neither the message texts nor the log file may contain the new passcode.
    for (const QString& text : texts) QVERIFY(!text.contains("444444"));
}

void tst_Security::confirmationClosedByTitleBar() {
    // User 2 is logged in and changes its own passcode in both runs.
    SecurityFixture f(2);
    frmSecurity sheet;
    sheet.Load();
    sheet.show();
    QApplication::setActiveWindow(&sheet);
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    for (int run = 0; run < 2; ++run) {
        // The first time OK is pressed with a wrong confirmation, the second time the title
        // bar closes the dialog: it counts as left without OK despite the earlier OK.
        AnswerDialog<frmPasscodeConfirm>([run](frmPasscodeConfirm* confirm) {
            QTest::keyClicks(confirm->txtPasscode, QStringLiteral("999999"));
            if (run == 0)
                confirm->cmdOK->click();
            else
                confirm->close();
        });
        // The sheet is made active again after the dialog from the previous run has closed.
        QApplication::setActiveWindow(&sheet);
        QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
        sheet.txtUser[1]->setFocus();
        sheet.txtUser[1]->selectAll();
        QTest::keyClicks(sheet.txtUser[1], QStringLiteral("555555"));
        // Moving the focus to OK leaves user 2's box, which starts its check.
        sheet.cmdOK->setFocus();
        // Both runs end with the stored 222222 back in the box and the focus returned to it.
        QTRY_VERIFY2_WITH_TIMEOUT(sheet.txtUser[1]->text() == QStringLiteral("222222"),
                                  "passcode differs", kScreenWait);
        QTRY_COMPARE_WITH_TIMEOUT(sheet.focusWidget(), static_cast<QWidget*>(sheet.txtUser[1]),
                                  kScreenWait);
    }
    // Only the wrong confirmation shows a message; closing by the title bar shows none.
    QCOMPARE(f.MessageIds(), QStringList{"00000045"});
    QVERIFY(!sheet.IsSecurityModified());
}

// The passcode box: the program's text is shown whole; typing keeps to six digits and may
// shorten a longer text but not lengthen it.
void tst_Security::passcodeBoxTyping_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");  // "<" is Backspace, "v" pastes seven digits, "V" six
    QTest::addColumn<QString>("after");
    // A seventh typed digit is dropped.
    QTest::newRow("seven typed") << ""
                                 << "1234567"
                                 << "123456";
    QTest::newRow("letters dropped") << ""
                                     << "12a3"
                                     << "123";
    // A longer text set by the program is shown in full.
    QTest::newRow("seven shown") << "7654321"
                                 << ""
                                 << "7654321";
    QTest::newRow("seven shown, one more") << "7654321"
                                           << "8"
                                           << "7654321";
    QTest::newRow("seven shown, shortened") << "7654321"
                                            << "<"
                                            << "765432";
    // A pasted text of seven digits is refused as a whole, leaving the box empty, while six digits
    // are taken.
    QTest::newRow("seven pasted") << ""
                                  << "v"
                                  << "";
    QTest::newRow("six pasted") << ""
                                << "V"
                                << "654321";
}

void tst_Security::passcodeBoxTyping() {
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QWidget window;
    // The box is tested on its own, with no sheet around it; the window only gives it a parent.
    QLineEdit* box = NewPasscodeBox("txtUser1");
    box->setParent(&window);
    box->setText(shown);
    // Moves the cursor to the end without selecting, so typing adds to the text instead of
    // replacing it.
    box->end(false);
    for (const QChar c : typed) {
        if (c == u'<') {
            QTest::keyClick(box, Qt::Key_Backspace);
        } else if (c.toLower() == u'v') {  // a paste of seven digits, or of six
            // Lowercase 'v' pastes the seven digits and uppercase 'V' the six.
            QGuiApplication::clipboard()->setText(c == u'v' ? "7654321" : "654321");
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(box, QString(c));
        }
    }
    QCOMPARE(box->text(), after);
}

// Five digits and a Backspace character, pasted or committed by an input method: the box takes
// the five digits only, so leaving it refuses them (00000057), no confirmation is asked for and
// OK writes no passcode.
void tst_Security::pastedBackspaceIsNoPasscode_data() {
    QTest::addColumn<int>("user");
    QTest::addColumn<bool>("inputMethod");  // else Ctrl+V
    for (int user : {1, 2}) {
        QTest::addRow("user %d, Ctrl+V", user) << user << false;
        QTest::addRow("user %d, input method", user) << user << true;
    }
}

void tst_Security::pastedBackspaceIsNoPasscode() {
    QFETCH(int, user);
    QFETCH(bool, inputMethod);
    // QChar(8) is the Backspace control character, appended to the five digits.
    const QString pasted = QStringLiteral("12345") + QChar(8);
    SecurityFixture f(1);
    frmSecurity sheet;
    int asked = 0;
    // Asked, the user would paste the same text again.
    sheet.confirm = [&asked, pasted]() -> std::optional<QString> {
        ++asked;
        return pasted;
    };
    sheet.Load();
    sheet.show();
    QApplication::setActiveWindow(&sheet);
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    QLineEdit* box = sheet.txtUser[size_t(user - 1)];
    box->setFocus();
    box->selectAll();
    if (inputMethod) {
        QInputMethodEvent commit;
        // A commit with no preedit text, as an input method delivers finished text.
        commit.setCommitString(pasted);
        QApplication::sendEvent(box, &commit);
    } else {
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    // Recorded before leaving the box but asserted last, so that the checks on what was written
    // still run if it fails.
    const bool fiveDigits = box->text() == QStringLiteral("12345");
    // user % 3 is the next user's box: user 1 moves to user 2's box and user 2 to user 3's.
    sheet.txtUser[size_t(user % 3)]->setFocus();
    QCoreApplication::processEvents();
    sheet.cmdOK->click();
    VERIFY_SAME_PASSCODE(gobjUser1->GetPasscode(), QStringLiteral("111111"));
    VERIFY_SAME_PASSCODE(gobjUser2->GetPasscode(), QStringLiteral("222222"));
    // Exactly one refusal, from the leave; the OK click adds none and writes no passcode.
    QCOMPARE(f.MessageIds(), QStringList{"00000057"});
    QCOMPARE(asked, 0);
    QVERIFY2(fiveDigits, "the box held more than the five digits");
}

// Five digits for user 1 left by Tab and by a click on user 2's box, which holds three digits
// its own check refuses: one message each time, over user 1's box.
void tst_Security::leaveRefusedEntry() {
    // This test needs real message boxes, so it is skipped when no real screen is available.
    if (RealMessageBoxes::NoRealScreen()) QSKIP("needs a real screen (tools/screen-run)");
    SecurityFixture f(1);
    frmSecurity sheet;
    int asked = 0;
    sheet.confirm = Answer(QStringLiteral("-"), &asked);
    sheet.Load();
    sheet.show();
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    // User 1's box gets "12345" and is expected to show 00000057; user 2's box is given "123".
    LeaveRefusedEntry(
        {sheet.txtUser[0], "12345", GetLabelText("00000057"), sheet.txtUser[1], "123"});
    QCOMPARE(asked, 0);
}

// OK pressed before the check of the box just left ran (the focus change not over yet): that
// check runs first and its one message ends OK, the focus back in the box.
void tst_Security::okRunsTheWaitingCheck() {
    SecurityFixture f(1);
    frmSecurity sheet;
    int asked = 0;
    sheet.confirm = Answer(QStringLiteral("-"), &asked);
    sheet.Load();
    sheet.show();
    QApplication::setActiveWindow(&sheet);
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    QLineEdit* box = sheet.txtUser[0];
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("12345"));
    // After Tab the focus has moved, but the check of user 1's box has not run yet.
    QTest::keyClick(box, Qt::Key_Tab);
    QVERIFY(!box->hasFocus());
    // The slot is called directly, so OK is handled before the pending check gets its turn.
    sheet.cmdOK_Click();
    QCOMPARE(f.MessageIds(), QStringList{"00000057"});
    // The pending check, when its turn comes, must not show the refusal a second time.
    QTest::qWait(50);
    QCOMPARE(f.MessageIds(), QStringList{"00000057"});
    QVERIFY(sheet.isVisible());
    // The refusal sends the focus back to user 1's box and the sheet stays open.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
    QCOMPARE(asked, 0);
    VERIFY_SAME_PASSCODE(gobjUser1->GetPasscode(), QStringLiteral("111111"));
}

// A passcode typed, then a press on Cancel released beside it (Cancel does not fire and the box
// is not checked on leaving), then OK: a new passcode is written only once confirmed; any other
// outcome of its check keeps the sheet open and writes nothing.
void tst_Security::newPasscodeAfterCancelPress_data() {
    QTest::addColumn<int>("loggedIn");
    QTest::addColumn<int>("user");  // whose box is typed into
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("answer");  // as Answer(); "same": the typed text
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("stored");  // the user's passcode afterwards
    const QStringList none;
    const QStringList confirmed{"00000044"};
    // A confirmed own passcode shows 00000044, closes the sheet and is stored.
    QTest::newRow("user 1, own, confirmed") << 1 << 1 << "444444"
                                            << "same" << confirmed << true << "444444";
    QTest::newRow("user 1, own, confirmation differs")
        << 1 << 1 << "444444"
        << "999999" << QStringList{"00000045"} << false << "111111";
    QTest::newRow("user 1, own, confirmation left") << 1 << 1 << "444444"
                                                    << "left" << none << false << "111111";
    QTest::newRow("user 1, own, five digits")
        << 1 << 1 << "12345"
        << "-" << QStringList{"00000057"} << false << "111111";
    QTest::newRow("user 1, user 3's, confirmed") << 1 << 3 << "333333"
                                                 << "same" << confirmed << true << "333333";
    // User 1 emptying user 2's box needs no confirmation and stores "-1".
    QTest::newRow("user 1, user 2's emptied") << 1 << 2 << ""
                                              << "-" << none << true << "-1";
    QTest::newRow("user 2, own, confirmed") << 2 << 2 << "555555"
                                            << "same" << confirmed << true << "555555";
    QTest::newRow("user 2, own, confirmation left") << 2 << 2 << "555555"
                                                    << "left" << none << false << "222222";
    // Retyping the stored passcode counts as no change: nothing is asked and the sheet closes.
    QTest::newRow("user 2, own, the stored one") << 2 << 2 << "222222"
                                                 << "-" << none << true << "222222";
}

void tst_Security::newPasscodeAfterCancelPress() {
    QFETCH(int, loggedIn);
    QFETCH(int, user);
    QFETCH(QString, typed);
    QFETCH(QString, answer);
    QFETCH(QStringList, messages);
    QFETCH(bool, closed);
    QFETCH(QString, stored);
    SecurityFixture f(loggedIn);
    frmSecurity sheet;
    int asked = 0;
    // "same" turns into the typed text, so that the confirmation matches.
    sheet.confirm = Answer(answer == "same" ? typed : answer, &asked);
    sheet.Load();
    sheet.show();
    QApplication::setActiveWindow(&sheet);
    QVERIFY(QTest::qWaitForWindowActive(&sheet, kScreenWait));
    QLineEdit* box = sheet.txtUser[size_t(user - 1)];
    box->setFocus();
    box->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, typed);
    // The press and release must not fire Cancel or close the sheet; the lines below check both.
    PressReleasedBeside(sheet.cmdCancel);
    QTest::qWait(50);
    QVERIFY(sheet.isVisible());
    QCOMPARE(asked, 0);  // no check for the press
    // OK has to run the check the Cancel press skipped, so the confirmation is asked at this
    // point.
    sheet.cmdOK->click();
    QTest::qWait(50);
    QCOMPARE(f.MessageIds(), messages);
    // Rows whose answer is "-" must never reach the confirmation.
    QCOMPARE(asked, answer == "-" ? 0 : 1);
    QCOMPARE(!sheet.isVisible(), closed);
    VERIFY_SAME_PASSCODE(SecurityFixture::gobjSetupUser(user)->GetPasscode(), stored);
    if (!closed)
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(box),
                                  kScreenWait);
}

QTEST_MAIN(tst_Security)
#include "tst_security.moc"
