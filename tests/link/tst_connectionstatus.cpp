// The connection status on the main window, the two menu states and the port dialog's rules.

#include <QtTest>

#include "TestSupport.h"
#include "link/modCommunications.h"

// Each slot with a matching _data slot runs once per row of that table, and QtTest calls init
// before every row, so each row starts from the same globals.
class TestConnectionStatus : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void showStatus_data();
    void showStatus();
    void statusText_data();
    void statusText();
    void menuStates();
    void disconnectedMenusDoNotRepeatTheBox();
    void portChoice_data();
    void portChoice();
    void receivePath_data();
    void receivePath();
};

// Resets the shared link globals before each row so a mode or port left by one row cannot change
// the next; the port name begins with a space because the expected panel 3 text puts it straight
// after a fixed text and a dash.
void TestConnectionStatus::init() {
    bytQDTMode = 0;
    gbytCommPort = 0;
    gstrCommPortName = QStringLiteral(" COM3 (/dev/ttyS2)");
}

// Codes 0, 3, 102, 103 and 104 each write a fixed prefix, ": " and their own text to panel 4. Only
// 102 to 104 also raise a critical box. Only 0 rewrites panel 3 and clears panel 1. Codes 1 and 2
// leave every panel at "before".
void TestConnectionStatus::showStatus_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("panel4");
    QTest::addColumn<QString>("panel3");
    QTest::addColumn<bool>("panel1Cleared");
    QTest::addColumn<int>("indicator");
    QTest::addColumn<bool>("criticalBox");
    const QString port = QStringLiteral("00000086- COM3 (/dev/ttyS2)");
    QTest::newRow("0 port closed") << 0 << "00000082: 00000088"
                                   << "00000087" << true << -1 << false;
    QTest::newRow("3 ready") << 3 << "00000082: 00000085" << port << false << 3 << false;
    QTest::newRow("102 no answer") << 102 << "00000082: 00000083" << port << false << 102 << true;
    QTest::newRow("103 not supported")
        << 103 << "00000082: 00000133" << port << false << 103 << true;
    QTest::newRow("104 not C and C") << 104 << "00000082: 00000084" << port << false << 104 << true;
    QTest::newRow("1 shows nothing") << 1 << "before"
                                     << "before" << false << -1 << false;
    QTest::newRow("2 shows nothing") << 2 << "before"
                                     << "before" << false << -1 << false;
}

void TestConnectionStatus::showStatus() {
    QFETCH(int, code);
    QFETCH(QString, panel4);
    QFETCH(QString, panel3);
    QFETCH(bool, panel1Cleared);
    QFETCH(int, indicator);
    QFETCH(bool, criticalBox);
    FakePlatform platform;
    // Seeds panels 1 to 4 so that a panel the call left alone can be told from one it wrote.
    for (int p = 1; p <= 4; ++p) platform.window.panels[p] = QStringLiteral("before");
    ShowConnectionStatus(quint8(code));
    QCOMPARE(platform.window.panels.value(4), panel4);
    QCOMPARE(platform.window.panels.value(3), panel3);
    QCOMPARE(platform.window.panels.value(1).isEmpty(), panel1Cleared);
    // Codes 0, 1 and 2 expect the indicator at -1, while the other codes expect the indicator set
    // to the code itself.
    QCOMPARE(platform.window.statusState, indicator);
    // The count must be exactly one or zero, so showing the box twice for one call also fails.
    QCOMPARE(platform.messages.shown.size(), criticalBox ? 1 : 0);
    if (criticalBox) {
        // The box repeats panel 4's text word for word, prefix included.
        QCOMPARE(platform.messages.shown.first().text, panel4);
        QCOMPARE(platform.messages.shown.first().icon, MsgIcon::Critical);
    }
    // Every code is stored in bytQDTMode, even 1 and 2, which change no panel.
    QCOMPARE(int(bytQDTMode), code);
}

void TestConnectionStatus::statusText_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "00000088";
    QTest::newRow("3") << 3 << "00000085";
    QTest::newRow("102") << 102 << "00000083";
    QTest::newRow("103") << 103 << "00000133";
    QTest::newRow("104") << 104 << "00000084";
    // Code 7 stands for any code without a text; it must give an empty string.
    QTest::newRow("other") << 7 << "";
}

void TestConnectionStatus::statusText() {
    QFETCH(int, code);
    QFETCH(QString, text);
    FakePlatform platform;
    QCOMPARE(GetConnectionStatusText(quint8(code)), text);
    // Asking for the text alone must never raise a box, unlike ShowConnectionStatus for 102 to
    // 104.
    QVERIFY(platform.messages.shown.isEmpty());
}

void TestConnectionStatus::menuStates() {
    FakePlatform platform;
    // These nine items must always switch opposite to mnuConnect.
    const QStringList unitItems = {"mnuDisconnect",     "mnuUpload",         "mnuDownload",
                                   "mnuShiftOperating", "mnuRetrieveShift",  "mnuRestart",
                                   "mnuTransRetrieval", "mnuRestoreRecords", "mnuACalibration"};
    platform.window.panels[4] = QStringLiteral("untouched");
    SetConnectedMenus();
    QVERIFY(!platform.window.menus.value(QStringLiteral("mnuConnect")));
    for (const QString& item : unitItems)
        QVERIFY2(platform.window.menus.value(item), qPrintable(item));
    // Exactly ten entries may be touched: mnuConnect plus the nine unit items.
    QCOMPARE(platform.window.menus.size(), 10);
    QCOMPARE(platform.window.panels.value(4), QStringLiteral("untouched"));

    // Set beforehand so the test can see that SetDisconnectedMenus clears it.
    gblnCommTimeout = true;
    SetDisconnectedMenus();
    QVERIFY(platform.window.menus.value(QStringLiteral("mnuConnect")));
    for (const QString& item : unitItems) QVERIFY(!platform.window.menus.value(item));
    QCOMPARE(platform.window.menus.size(), 10);
    // Panel 4 shows the code 0 text because init left bytQDTMode at 0, and SetDisconnectedMenus
    // re-shows the stored mode, as the next test checks with 104.
    QCOMPARE(platform.window.panels.value(4), QStringLiteral("00000082: 00000088"));
    QVERIFY(!gblnCommTimeout);
}

void TestConnectionStatus::disconnectedMenusDoNotRepeatTheBox() {
    FakePlatform platform;
    ShowConnectionStatus(104);  // found: the box is shown once
    QCOMPARE(platform.messages.shown.size(), 1);
    SetDisconnectedMenus();  // re-shows the stored state without a second box
    SetDisconnectedMenus();
    QCOMPARE(platform.messages.shown.size(), 1);
    // After two calls, panel 4, the indicator and the mode all still show 104, the stored state.
    QCOMPARE(platform.window.panels.value(4), QStringLiteral("00000082: 00000084"));
    QCOMPARE(platform.window.statusState, 104);
    QVERIFY(platform.window.menus.value(QStringLiteral("mnuConnect")));
    QCOMPARE(bytQDTMode, quint8(104));
}

void TestConnectionStatus::portChoice_data() {
    QTest::addColumn<QList<int>>("ports");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("chosen");
    // The selected index is where the last port sits in the list: 5 is at index 1. When the last
    // port is absent (9) or 0, index 0 is selected and OK takes the first port. Cancel writes 0
    // whatever was preselected.
    QTest::newRow("last port preselected") << QList<int>{2, 5, 7} << 5 << 1 << true << 5;
    QTest::newRow("last port gone") << QList<int>{2, 5, 7} << 9 << 0 << true << 2;
    QTest::newRow("none used yet") << QList<int>{3, 4} << 0 << 0 << true << 3;
    QTest::newRow("cancel") << QList<int>{2, 5, 7} << 5 << 1 << false << 0;
}

void TestConnectionStatus::portChoice() {
    QFETCH(QList<int>, ports);
    QFETCH(int, last);
    QFETCH(int, selected);
    QFETCH(bool, ok);
    QFETCH(int, chosen);
    // Colon-separated device paths; port n takes the nth path, so the first entry's text is built
    // with 'a' + n - 1, giving COM2 (/dev/b).
    qputenv("QDT4_SERIAL_PORTS", "/dev/a:/dev/b:/dev/c:/dev/d:/dev/e:/dev/f:/dev/g");
    gbytCommPort = quint8(last);
    CommPortChoice choice;
    choice.FillCommPorts(ports);
    QCOMPARE(choice.Entries().size(), ports.size());
    QCOMPARE(
        choice.Entries().first().text,
        QStringLiteral("COM%1 (/dev/%2)").arg(ports.first()).arg(QChar(u'a' + ports.first() - 1)));
    QCOMPARE(choice.SelectedIndex(), selected);
    if (ok)
        choice.Accept();
    else
        choice.Reject();
    // Accept stores the port at the selected index; Reject stores 0.
    QCOMPARE(int(gbytCommPort), chosen);
    qunsetenv("QDT4_SERIAL_PORTS");
}

void TestConnectionStatus::receivePath_data() {
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<bool>("resetBetween");  // the receive path is reset before the last chunk
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<bool>("frame");
    // One complete reply, opening and closing with the 0x7E flag, reused in pieces by the rows
    // below.
    const QByteArray reply = QByteArray::fromHex("7EFF01410000BF7E");
    QTest::newRow("one chunk") << QList<QByteArray>{reply} << false << reply << true;
    QTest::newRow("several chunks")
        << QList<QByteArray>{reply.left(2), reply.mid(2, 3), reply.mid(5)} << false << reply
        << true;
    // Both the separate two-byte chunk and the 0x55 sent just before the flag must be dropped.
    QTest::newRow("bytes before the opening flag dropped")
        << QList<QByteArray>{QByteArray("\x00\x13", 2), QByteArray("\x55") + reply} << false
        << reply << true;
    // The buffer stops at the first closing flag, so the second copy of the reply is discarded.
    QTest::newRow("bytes after the closing flag dropped")
        << QList<QByteArray>{reply + reply} << false << reply << true;
    QTest::newRow("no closing flag yet")
        << QList<QByteArray>{reply.left(5)} << false << reply.left(5) << false;
    QByteArray big = QByteArray::fromHex("7EFF0143");
    big.append(QByteArray(600, '\x01'));
    big.append('\x7E');
    // The frame is 4 + 600 + 1 = 605 bytes and must arrive whole, although this is more than 256
    // bytes.
    QTest::newRow("chunk above 256 bytes") << QList<QByteArray>{big} << false << big << true;
    // A cut reply leaves the path inside a frame: without a reset, the next opening flag closes
    // it; the reset before each attempt lets the next reply through whole.
    QTest::newRow("cut reply without reset")
        << QList<QByteArray>{reply.left(4), reply} << false << reply.left(4) + "\x7E" << true;
    // With a reset before the last chunk, the four cut bytes are dropped and the buffer holds only
    // the full reply.
    QTest::newRow("cut reply with reset")
        << QList<QByteArray>{reply.left(4), reply} << true << reply << true;
}

void TestConnectionStatus::receivePath() {
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(bool, resetBetween);
    QFETCH(QByteArray, buffer);
    QFETCH(bool, frame);
    // Resetting first, and again after the checks, keeps a frame state from another row or test
    // out of this one.
    ResetReceivePath();
    for (int i = 0; i < chunks.size(); ++i) {
        // Resetting just before the last chunk mirrors a reset before each new attempt.
        if (resetBetween && i == chunks.size() - 1) ResetReceivePath();
        QDTComm_OnComm(chunks.at(i));
    }
    QCOMPARE(gstrRxBuffer.toHex(' '), buffer.toHex(' '));
    QCOMPARE(gblnFrameReceived, frame);
    ResetReceivePath();
}

QTEST_GUILESS_MAIN(TestConnectionStatus)
#include "tst_connectionstatus.moc"
