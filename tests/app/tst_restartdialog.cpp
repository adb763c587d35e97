// The restart dialog offscreen, against the simulated unit, with the fake main window's C and C
// login hook and scripted answers to its message boxes.

#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "../transfer/TransferBench.h"
#include "app/frmRestart.h"
#include "model/clsCCLoginInfo.h"

// Each slot runs the restart dialog offscreen: restart for every data row, then Cancel and Escape,
// then the layout with the English labels.
class TestRestartDialog : public QObject {
    Q_OBJECT
  private slots:
    void restart_data();
    void restart();
    void cancelAndEscape();
    void layoutAtScreenSize();
};

void TestRestartDialog::restart_data() {
    QTest::addColumn<bool>("loggedIn");    // C and C login held before
    QTest::addColumn<bool>("loginGiven");  // the login dialog logs in
    QTest::addColumn<MsgResult>("confirm");
    QTest::addColumn<bool>("preserve");
    QTest::addColumn<int>("ack");          // the unit's acknowledgement of the restart; -1 silence
    QTest::addColumn<QByteArray>("sent");  // the restart request; empty: none
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("restarted");
    // The one message id every row that reaches the confirmation expects; rows that go further
    // list more ids after it.
    const QStringList confirm = {"00000042"};
    // The default choice sends the request ending in byte 1; a held login means the login hook is
    // never shown.
    QTest::newRow("login held, default") << true << false << MsgResult::Yes << false << 0
                                         << QByteArray("D\x1B\x01") << confirm << true;
    QTest::newRow("login through the dialog") << false << true << MsgResult::Yes << false << 0
                                              << QByteArray("D\x1B\x01") << confirm << true;
    // With no login held and the login dialog not logging in, nothing is sent, no message appears
    // and the unit is not restarted.
    QTest::newRow("login cancelled")
        << false << false << MsgResult::Yes << false << 0 << QByteArray() << QStringList() << false;
    QTest::newRow("No") << true << false << MsgResult::No << false << 0 << QByteArray() << confirm
                        << false;
    // The explicit length 3 is needed because the literal ends in a NUL byte, at which the const
    // char* constructor would stop and give two bytes.
    QTest::newRow("preserve") << true << false << MsgResult::Yes << true << 0
                              << QByteArray("D\x1B\x00", 3) << confirm << true;
    // An acknowledgement of 1 refuses the restart: the request is still sent, two more messages
    // follow the confirmation, and the link stays open.
    QTest::newRow("refused") << true << false << MsgResult::Yes << false << 1
                             << QByteArray("D\x1B\x01")
                             << QStringList{"00000042", "00000105", "00000043"} << false;
    // An acknowledgement of -1 means silence, handled by the fault set-up below rather than by
    // SetAckCode.
    QTest::newRow("no reply") << true << false << MsgResult::Yes << false << -1
                              << QByteArray("D\x1B\x01") << QStringList{"00000042", "00000043"}
                              << false;
}

void TestRestartDialog::restart() {
    QFETCH(bool, loggedIn);
    QFETCH(bool, loginGiven);
    QFETCH(MsgResult, confirm);
    QFETCH(bool, preserve);
    QFETCH(int, ack);
    QFETCH(QByteArray, sent);
    QFETCH(QStringList, messages);
    QFETCH(bool, restarted);
    TransferBench bench;
    QVERIFY(bench.started);
    QVERIFY(bench.platform.CopyDataFile(QStringLiteral("Passcode.txt")));
    // The passcode file must be copied in before it is loaded, or CheckPasscode below could not
    // succeed.
    QVERIFY(GetCCLoginInfoObject()->LoadPasscodeFile());
    if (loggedIn) QVERIFY(GetCCLoginInfoObject()->CheckPasscode(QStringLiteral("357159")));
    // Called when the dialog asks for the C and C login; it logs in through the same passcode
    // check only on rows where loginGiven is true.
    bench.window.ccLoginAnswer = [loginGiven] {
        return loginGiven && GetCCLoginInfoObject()->CheckPasscode(QStringLiteral("357159"));
    };
    // The one scripted answer, given to the confirmation box.
    bench.platform.messages.answers = {confirm};
    if (ack >= 0) {
        bench.server.Unit().SetAckCode(quint8(ack));
    } else {  // the state check is answered, the restart's three attempts are not
        bench.ExpectSilence();
        // Exchanges 2 to 4 get no answer, which covers the restart's three attempts while the
        // state check still gets its reply.
        for (int position : {2, 3, 4})
            bench.server.Unit().SetFaultAtPosition(position, SimFault::NoAnswer);
    }
    // The dialog reaches the link only through this global, so the bench's proxy is moved into it
    // before the dialog is built.
    gobjCommunicationProxy = std::move(bench.proxy);
    gblnQDTConnected = true;

    frmRestart dialog;
    dialog.show();
    if (preserve) dialog.findChild<QRadioButton*>("optPreserveNvram")->click();
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdRestart"), Qt::LeftButton);
    // The click runs the whole restart before returning, so the proxy and the login can be
    // released here; this way the next row starts with neither.
    gobjCommunicationProxy.reset();
    gobjCCLoginInfo.reset();

    QVERIFY(!dialog.isVisible());  // every path closes it
    QCOMPARE(bench.window.ccLoginShown, loggedIn ? 0 : 1);
    QStringList shown;
    for (const ShownMessage& m : bench.platform.messages.shown) shown << m.text;
    QStringList expected;
    // Ids become label texts because the fake message boxes record the text shown, not the id.
    for (const QString& id : messages) expected << GetLabelText(id);
    QCOMPARE(shown, expected);
    const QList<QByteArray> seen = bench.Commands();
    // Only the last command is compared, because the state check comes before the restart request.
    if (sent.isEmpty())
        QVERIFY(seen.isEmpty());
    else
        QCOMPARE(seen.last(), sent);
    // Without a reply the link has given up and disconnected; the data still count as uploaded.
    QCOMPARE(IsCommPortOpen(), !restarted && ack >= 0);
    // The connected flag is cleared only by a restart; the refused and silent rows keep it set
    // even though the silent one closed the port.
    QCOMPARE(gblnQDTConnected, !restarted);
    if (restarted) {
        // After a restart the mode is back to 0, Connect is offered again and Restart is not.
        QCOMPARE(bytQDTMode, quint8(0));
        QVERIFY(bench.window.IsMenuEnabled("mnuConnect"));
        QVERIFY(!bench.window.IsMenuEnabled("mnuRestart"));
    }
    // The flag is global, so it is cleared for the next row and the next test.
    gblnQDTConnected = false;
}

void TestRestartDialog::cancelAndEscape() {
    TransferBench bench;
    // The proxy is installed even though neither close path should use it, so a stray request
    // would show up in Commands below.
    gobjCommunicationProxy = std::move(bench.proxy);
    for (bool escape : {false, true}) {
        frmRestart dialog;
        dialog.show();
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        // Escape and Cancel both end the dialog as Rejected.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    gobjCommunicationProxy.reset();
    QVERIFY(bench.Commands().isEmpty());
    QVERIFY(bench.platform.messages.shown.isEmpty());
}

void TestRestartDialog::layoutAtScreenSize() {
    FakePlatform platform;
    platform.CopyDataFile(QStringLiteral("English.txt"));
    // Labels are loaded from the copied English file so the titles and tooltips below have real
    // texts.
    LoadLabelStore(0);
    frmRestart dialog;
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Restart QDT4"));
    auto* preserve = dialog.findChild<QRadioButton*>("optPreserveNvram");
    auto* initialize = dialog.findChild<QRadioButton*>("optInitializeNvram");
    // Initialize is the default choice; preserve starts unchecked.
    QVERIFY(initialize->isChecked() && !preserve->isChecked());
    QCOMPARE(preserve->toolTip(), GetLabelText("00001103"));
    QCOMPARE(dialog.findChild<QPushButton*>("cmdRestart")->toolTip(), GetLabelText("00001105"));
    QCOMPARE(dialog.findChild<QGroupBox*>("fraSelectRestartmode")->title(),
             GetLabelText("25200101"));
    // Every control shows its whole text inside the dialog, which fits a 1280 x 800 screen.
    QVERIFY(dialog.width() <= 1280 && dialog.height() <= 800);
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        // Only named widgets are checked; the unnamed children Qt creates inside widgets are
        // skipped.
        if (w->objectName().isEmpty()) continue;
        // A width below the size hint would clip the control's text.
        QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(w->objectName()));
        // mapTo gives the widget's top-left corner in dialog coordinates, so the rectangle tested
        // is where the widget sits inside the dialog.
        QVERIFY2(dialog.rect().contains(QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size())),
                 qPrintable(w->objectName()));
    }
    QImage screen(1280, 800, QImage::Format_RGB32);
    screen.fill(Qt::darkGray);
    QPainter painter(&screen);
    // Centres the grab on the grey screen; for example, a 400 x 300 dialog is drawn at (440, 250).
    painter.drawPixmap(QPoint((1280 - dialog.width()) / 2, (800 - dialog.height()) / 2),
                       dialog.grab());
    painter.end();
    // The picture is saved beside the test executable; the test fails if it cannot be written
    // there.
    QVERIFY(screen.save(QDir(QCoreApplication::applicationDirPath()).filePath("frmRestart.png")));
}

QTEST_MAIN(TestRestartDialog)
#include "tst_restartdialog.moc"
