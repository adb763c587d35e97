// The system options dialog: its login gate on OK over a fake main window, and Upload and
// Download against the simulated unit, checked from the unit's side, with the guard code kept
// out of both logs.

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QtTest>

#include "../transfer/TransferBench.h"
#include "ScreenWait.h"
#include "app/SystemOptionsRules.h"
#include "app/frmSystemOptions.h"
#include "model/clsCCLoginInfo.h"

namespace {

// The C and C passcode that Passcode.txt is checked against: CheckPasscode with it is how these
// tests put a login in place before a dialog runs, and the download test requires that it appears
// in neither log.
const QString kCandCPasscode = QStringLiteral("357159");

// Gathers the text of every message the fake platform recorded, in the order shown, so a whole
// sequence of messages can be compared in one QCOMPARE.
QStringList Texts(const FakePlatform& platform) {
    QStringList texts;
    for (const ShownMessage& m : platform.messages.shown) texts << m.text;
    return texts;
}

// Turns label IDs into their texts from the loaded label store, giving the expected side that
// Texts is compared with; the label store must be loaded before this is called.
QStringList Labels(const QStringList& ids) {
    QStringList texts;
    for (const QString& id : ids) texts << GetLabelText(id);
    return texts;
}

// The C and C login the fake main window shows: "given" logs in; "cancelled" and "closed" end
// without a login, both setting the cancel flag as the real dialog does.
void AnswerCandCLogin(FakeMainWindow& window, const QString& answer) {
    // The answer is captured by value because the lambda runs later, each time the fake window
    // shows the login. Any answer but "given" ends without a login, including the empty answer of
    // the download rows where a login is already held and the lambda is never reached.
    window.ccLoginAnswer = [answer] {
        if (answer == "given") return GetCCLoginInfoObject()->CheckPasscode(kCandCPasscode);
        gblnLoginCancel = true;
        return false;
    };
}

// Drops the login object, and with it any login it held, before copying Passcode.txt into the fake
// data folder and loading it. The && skips the load when the copy fails, so the caller's QVERIFY
// sees false either way.
bool LoadCandCPasscode(const FakePlatform& platform) {
    gobjCCLoginInfo.reset();
    return platform.CopyDataFile(QStringLiteral("Passcode.txt")) &&
           GetCCLoginInfoObject()->LoadPasscodeFile();
}

// Builds the two-byte option word the unit stores: bit 0 of the first byte is currency, bit 1 is
// temperature compensation, and the second byte is zero. Example: OptionWord(false, true) gives
// 0x01 0x00, and OptionWord(true, true) gives 0x03 0x00.
QByteArray OptionWord(bool temperatureCompensation, bool currency) {
    return QByteArray(1, char((currency ? 1 : 0) | (temperatureCompensation ? 2 : 0))) +
           QByteArray(1, '\0');
}

}  // namespace

class tst_SystemOptions : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();
    void okGate_data();
    void okGate();
    void dialogWithThePortClosed();
    void uploadShowsAndStoresTheUnitsOptions();
    void download_data();
    void download();
    void enterStartsDownload();
};

// Runs after every test function, once per data row, so each row starts with no communication
// proxy, no login held and no pending cancel left by the row before.
void tst_SystemOptions::cleanup() {
    gobjCommunicationProxy.reset();
    gobjCCLoginInfo.reset();
    gblnLoginCancel = false;
}

// The rows pin down when OK asks for a login and when it stores. A change with no login held asks;
// the ticks are stored only if the login is given. An unchanged tick with no login closes without
// storing. A login held before skips the dialog and always stores.
void tst_SystemOptions::okGate_data() {
    QTest::addColumn<bool>("storedCurrency");
    QTest::addColumn<bool>("tickCurrency");
    QTest::addColumn<bool>("loggedIn");  // C and C login held before
    QTest::addColumn<QString>("login");  // the login dialog's answer
    QTest::addColumn<bool>("loginShown");
    QTest::addColumn<bool>("stored");  // SetSystemOptions ran (the menus follow)
    QTest::addColumn<bool>("closes");
    // Currency ticked over a stored "off", no login yet: the login is shown and given, so the
    // options are stored and the dialog closes.
    QTest::newRow("changed, login given")
        << false << true << false << "given" << true << true << true;
    // The same change with the login cancelled: nothing is stored and the dialog stays open with
    // the user's tick kept.
    QTest::newRow("changed, login cancelled")
        << false << true << false << "cancelled" << true << false << false;
    QTest::newRow("changed, login closed")
        << false << true << false << "closed" << true << false << false;
    QTest::newRow("cleared, login given")
        << true << false << false << "given" << true << true << true;
    // Nothing changed and nobody logged in: no login is asked and nothing is stored, yet OK still
    // closes the dialog.
    QTest::newRow("unchanged, nobody logged in")
        << true << true << false << "given" << false << false << true;
    QTest::newRow("unchanged, logged in before")
        << true << true << true << "given" << false << true << true;
    // The "cancelled" answer is never used here, because a login held before means the login
    // dialog is not shown.
    QTest::newRow("changed, logged in before")
        << false << true << true << "cancelled" << false << true << true;
}

void tst_SystemOptions::okGate() {
    QFETCH(bool, storedCurrency);
    QFETCH(bool, tickCurrency);
    QFETCH(bool, loggedIn);
    QFETCH(QString, login);
    QFETCH(bool, loginShown);
    QFETCH(bool, stored);
    QFETCH(bool, closes);
    FakePlatform platform;
    // English.txt must be in the label store so the texts from GetLabelText match what the dialog
    // shows.
    platform.CopyDataFile(QStringLiteral("English.txt"));
    LoadLabelStore(0);
    // Declared after the platform, so its objects are destroyed before the platform that they may
    // use.
    GlobalObjects globals;
    QVERIFY(LoadCandCPasscode(platform));
    if (loggedIn) QVERIFY(GetCCLoginInfoObject()->CheckPasscode(kCandCPasscode));
    // Stored options: temperature compensation on and currency as the row gives; the menus are
    // cleared afterwards so only what OK itself sets is seen later.
    gobjSystemOptions->SetSystemOptions(true, storedCurrency);
    platform.window.menus.clear();
    // The login answer must be in place before OK is clicked, since the fake window consults it at
    // that moment.
    AnswerCandCLogin(platform.window, login);

    // A cancel left by another window does not keep this dialog open.
    gblnLoginCancel = true;
    frmSystemOptions dialog;
    dialog.Load();
    // With no communication proxy installed by this test, Load shows exactly one message, and Load
    // also clears the cancel flag set above.
    QCOMPARE(Texts(platform), Labels({"00001129"}));
    QVERIFY(!gblnLoginCancel);
    dialog.show();
    QVERIFY(dialog.chkTC->isChecked());
    QCOMPARE(dialog.chkCurrency->isChecked(), storedCurrency);
    // The row's tick is set before OK, so whether the gate sees a change depends on storedCurrency
    // against tickCurrency.
    dialog.chkCurrency->setChecked(tickCurrency);
    dialog.cmdOK->click();

    // The login dialog is shown exactly once or never; the gate never asks twice.
    QCOMPARE(platform.window.ccLoginShown, loginShown ? 1 : 0);
    QCOMPARE(dialog.isVisible(), !closes);
    // Even when OK stays open after a cancelled login, the user's tick is not reset to the stored
    // value.
    QCOMPARE(dialog.chkCurrency->isChecked(), tickCurrency);
    QVERIFY(!gblnLoginCancel);
    // Index 1 of the stored options is currency (index 0 is temperature compensation, as
    // SetSystemOptions(true, ...) and chkTC show): it takes the tick only when storing happened.
    QCOMPARE(gobjSystemOptions->GetSystemOptions()[1], stored ? tickCurrency : storedCurrency);
    // The menus were cleared before OK, so an entry for the currency menu exists only if
    // SetSystemOptions ran, and then it follows the tick.
    QCOMPARE(platform.window.menus.contains("mnuPricingTaxDiscount"), stored);
    if (stored) QCOMPARE(platform.window.menus.value("mnuPricingTaxDiscount"), tickCurrency);
    // Still only Load's message: the gate shows none of its own, even when the login is cancelled.
    QCOMPARE(platform.messages.shown.size(), 1);
}

void tst_SystemOptions::dialogWithThePortClosed() {
    FakePlatform platform;
    platform.CopyDataFile(QStringLiteral("English.txt"));
    LoadLabelStore(0);
    GlobalObjects globals;
    // Temperature compensation off and currency on, so the check boxes can be seen to mirror the
    // stored options.
    gobjSystemOptions->SetSystemOptions(false, true);
    frmSystemOptions dialog;
    dialog.Load();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("System Options"));
    QCOMPARE(dialog.fraSysOptions->title(), GetLabelText("00130202"));
    QCOMPARE(dialog.chkTC->text(), GetLabelText("00130203"));
    QCOMPARE(dialog.cmdUpload->toolTip(), GetLabelText("00001128"));
    QCOMPARE(dialog.cmdDownload->toolTip(), GetLabelText("00001127"));
    QCOMPARE(platform.messages.shown.size(), 1);
    // The message Load shows without a port offers only an OK button.
    QCOMPARE(platform.messages.shown[0].buttons, MsgButtons::OK);
    // Without a proxy neither transfer button can be used.
    QVERIFY(!dialog.cmdUpload->isEnabled());
    QVERIFY(!dialog.cmdDownload->isEnabled());
    // Download is the default button, not OK, so Enter on a check box starts a download rather
    // than closing the dialog.
    QVERIFY(dialog.cmdDownload->isDefault());
    QVERIFY(!dialog.cmdOK->isDefault());
    QVERIFY(!dialog.chkTC->isChecked());
    QVERIFY(dialog.chkCurrency->isChecked());
    // Cancel drops the ticks.
    dialog.show();
    dialog.chkTC->setChecked(true);
    // Escape rejects the dialog; the hand-set tick never reaches the stored options, which stay
    // off and on as set before.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(gobjSystemOptions->GetSystemOptions(), (std::array<bool, 2>{false, true}));
}

void tst_SystemOptions::uploadShowsAndStoresTheUnitsOptions() {
    TransferBench bench;  // the unit has both options on
    QVERIFY(bench.started);
    // The dialog reaches the unit only through the global proxy, so it has to be installed before
    // Load; that is what enables Upload.
    gobjCommunicationProxy = std::move(bench.proxy);
    QVERIFY(LoadCandCPasscode(bench.platform));
    // Both stored options off, so taking over the unit's both-on options can be seen in the ticks,
    // the store and the menus.
    gobjSystemOptions->SetSystemOptions(false, false);
    // Menus cleared so the checks after Upload see only what Upload set.
    bench.window.menus.clear();
    frmSystemOptions dialog;
    dialog.Load();
    dialog.show();
    QVERIFY(dialog.cmdUpload->isEnabled());
    dialog.cmdUpload->click();
    // Upload leaves its button enabled again once the transfer ends.
    QVERIFY(dialog.cmdUpload->isEnabled());
    QVERIFY(dialog.chkTC->isChecked());
    QVERIFY(dialog.chkCurrency->isChecked());
    QCOMPARE(gobjSystemOptions->GetSystemOptions(), (std::array<bool, 2>{true, true}));
    // The menus follow the options read.
    QVERIFY(bench.window.menus.value("mnuTemperatureCalibration"));
    QVERIFY(bench.window.menus.value("mnuPricingTaxDiscount"));
    // Upload sends exactly one command: 'Z' followed by a zero byte, the read of the options area.
    QCOMPARE(bench.Commands(), QList<QByteArray>{QByteArray("Z\x00", 2)});
    // Already stored: OK asks for no login.
    dialog.cmdOK->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(bench.window.ccLoginShown, 0);

    // A failed read: the transfer object's message, then 00000011; the ticks stay.
    bench.server.Unit().SetFaultAt(QByteArray("Z\x00", 2), SimFault::AckInsteadOfData);
    // Stored currency on and temperature compensation off, then temperature compensation ticked by
    // hand: after the failed read both the tick and the stored pair must be unchanged.
    gobjSystemOptions->SetSystemOptions(false, true);
    bench.platform.messages.shown.clear();
    frmSystemOptions again;
    again.Load();
    again.chkTC->setChecked(true);
    again.cmdUpload->click();
    QCOMPARE(bench.platform.messages.shown.size(), 3);
    QCOMPARE(bench.platform.messages.shown.last().text, GetLabelText("00000011"));
    QVERIFY(again.chkTC->isChecked());
    QCOMPARE(gobjSystemOptions->GetSystemOptions(), (std::array<bool, 2>{false, true}));
}

// Each row gives whether a login is held, the login answer, whether Settings.ini is present, the
// code the unit accepts, and the expected outcome. The unit takes the options only when the code
// sent matches its own.
void tst_SystemOptions::download_data() {
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("login");
    QTest::addColumn<bool>("settings");        // Settings.ini holds the code
    QTest::addColumn<QByteArray>("unitCode");  // the code the unit takes
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("taken");            // the unit stored the options
    QTest::addColumn<QStringList>("messages");  // after the opening message
    // The code the tests expect the download to send, as read from Settings.ini; rows whose unit
    // accepts this code store the options.
    const QByteArray code("271828");
    // The empty login answer is never consulted, because the login is held before the download.
    QTest::newRow("logged in") << true << "" << true << code << true << true << QStringList();
    QTest::newRow("login given") << false << "given" << true << code << true << true
                                 << QStringList();
    QTest::newRow("login cancelled: nothing sent")
        << false << "cancelled" << true << code << false << false << QStringList();
    QTest::newRow("login closed: nothing sent")
        << false << "closed" << true << code << false << false << QStringList();
    QTest::newRow("wrong code: the unit refuses")
        << true << "" << true << QByteArray("314159") << true << false
        << QStringList{"00000132", "00000011"};
    // "setting" is a marker handled in download(), not a label ID: the first message there must
    // name the missing setting.
    QTest::newRow("code setting missing")
        << true << "" << false << code << false << false << QStringList{"setting", "00000011"};
}

void tst_SystemOptions::download() {
    QFETCH(bool, loggedIn);
    QFETCH(QString, login);
    QFETCH(bool, settings);
    QFETCH(QByteArray, unitCode);
    QFETCH(bool, sent);
    QFETCH(bool, taken);
    QFETCH(QStringList, messages);
    // An F0A unit whose accepted code is replaced by the row's, so a mismatch makes the unit
    // refuse.
    SimUnitState unit = MakeF0AUnit();
    unit.systemOptionsCode = unitCode;
    TransferBench bench(unit);
    QVERIFY(bench.started);
    // Only rows with the setting present copy Settings.ini, where the download finds its code.
    if (settings) QVERIFY(bench.platform.CopyDataFile(QStringLiteral("Settings.ini")));
    gobjCommunicationProxy = std::move(bench.proxy);
    QVERIFY(LoadCandCPasscode(bench.platform));
    if (loggedIn) QVERIFY(GetCCLoginInfoObject()->CheckPasscode(kCandCPasscode));
    AnswerCandCLogin(bench.window, login);
    // Both options stored on; the tick cleared below then shows in index 0 whether storing
    // happened.
    gobjSystemOptions->SetSystemOptions(true, true);
    // The unit's options area before the download, expected again whenever the unit does not take
    // the options.
    const QByteArray imageBefore = bench.server.Unit().State().image.value(QByteArray("Z\x00", 2));

    frmSystemOptions dialog;
    dialog.Load();
    dialog.show();
    // Cleared after Load, so only the download's messages are compared.
    bench.platform.messages.shown.clear();
    dialog.chkTC->setChecked(false);
    dialog.cmdDownload->click();

    // Unlike OK, Download leaves the dialog open whatever the outcome.
    QVERIFY(dialog.isVisible());
    QVERIFY(!gblnLoginCancel);
    QCOMPARE(bench.window.ccLoginShown, loggedIn ? 0 : 1);
    // The login holds when held before or given now; in the wrong-code and missing-setting rows it
    // holds too, so the ticks are stored there even though the unit takes nothing.
    const bool loginHolds = loggedIn || login == "given";
    // The ticks are stored only behind the login.
    QCOMPARE(gobjSystemOptions->GetSystemOptions()[0], !loginHolds);
    const QList<QByteArray> commands = bench.Commands();
    // Checks every command, so a set sent anywhere, not just last, fails the row.
    if (!sent) {
        // Nothing but, with the login held, the state check.
        for (const QByteArray& command : commands) QVERIFY(!command.startsWith("Z"));
    } else {
        // The last command is 'Z', sub-code 1, the six-character code, then the option word:
        // temperature compensation off and currency on give 0x01 0x00.
        QCOMPARE(commands.last(), QByteArray("Z\x01", 2) + "271828" + OptionWord(false, true));
    }
    const QByteArray image = bench.server.Unit().State().image.value(QByteArray("Z\x00", 2));
    // The unit's options area changes only when the unit took the options, and then holds exactly
    // the word sent.
    QCOMPARE(image, taken ? OptionWord(false, true) : imageBefore);
    QStringList shown = Texts(bench.platform);
    // The missing-setting message is matched by the setting's name, not by a fixed label text.
    if (messages.value(0) == "setting") {
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown[0].contains("SystemOptionsCode"));
        QCOMPARE(shown[1], GetLabelText("00000011"));
    } else {
        QCOMPARE(shown, Labels(messages));
    }
    // The guard code reaches neither log, as text or as bytes.
    gobjCommunicationProxy.reset();
    for (const char* log : {"QDT4Log.log", "QDT4Cmds.txt"}) {
        const QString text = bench.Log(log);
        QVERIFY(!text.contains("271828"));
        QVERIFY(!text.contains("$32,$37,$31,$38,$32,$38"));
        // The login passcode must not appear either, since it was checked during the same run.
        QVERIFY(!text.contains(kCandCPasscode));
    }
}

void tst_SystemOptions::enterStartsDownload() {
    TransferBench bench;
    QVERIFY(bench.started);
    QVERIFY(bench.platform.CopyDataFile(QStringLiteral("Settings.ini")));
    gobjCommunicationProxy = std::move(bench.proxy);
    QVERIFY(LoadCandCPasscode(bench.platform));
    AnswerCandCLogin(bench.window, "given");
    frmSystemOptions dialog;
    dialog.Load();
    dialog.show();
    // Key events reach a widget only when its window is active, so the test waits up to
    // kScreenWait for that before pressing Return.
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog, kScreenWait));
    dialog.chkCurrency->setFocus();
    // Return on a check box presses the default button, Download: one login is asked and the last
    // command sent is a set, 'Z' with sub-code 1.
    QTest::keyClick(dialog.chkCurrency, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QCOMPARE(bench.window.ccLoginShown, 1);
    QVERIFY(bench.Commands().last().startsWith("Z\x01"));
    // Enter on a focused button presses that button: Cancel closes, storing nothing.
    dialog.chkTC->click();
    dialog.cmdCancel->setFocus();
    QTest::keyClick(dialog.cmdCancel, Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(bench.window.ccLoginShown, 1);
}

QTEST_MAIN(tst_SystemOptions)
#include "tst_systemoptions.moc"
