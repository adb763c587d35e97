// The real link, through QSerialPort, against the simulated unit on a pseudo-terminal.

#include <QElapsedTimer>
#include <QSerialPort>
#include <QtTest>

#include "ReplyDeadlines.h"
#include "ScreenWait.h"
#include "SimPtyServer.h"
#include "TestSupport.h"
#include "core/modLog.h"
#include "link/clsCommunicationOBC.h"
#include "link/modCommunications.h"
#include "model/clsSecurityEnable.h"
#include "model/clsSetUpLoginInfo.h"
#include "model/clsUser1.h"

// Registers SimFault with the meta-type system so that it can serve as a column in the data-driven
// rows below.
Q_DECLARE_METATYPE(SimFault)

namespace {

// The deadline of the rows whose unit is silent on purpose, and of the row that times the link.
constexpr int kShortTimeoutMs = 400;

// Returns an empty string when the file cannot be opened, so a `contains` check on a missing log
// simply fails. Callers call EndLogging before reading.
QString ReadLog(const QString& folder, const char* name) {
    QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// One simulated unit on its terminal, the link's port list pointing at it, the platform
// fakes, both logs, and the reply deadline of a unit that answers.
struct Bench {
    // The server starts first because its device path is needed for the port list, and the port
    // list must be set before any Connect. `started` only records the result; each test checks it.
    // The mode and port number are reset to 0 so that no test sees the previous test's connection
    // state.
    explicit Bench(SimUnitState state = MakeF09Unit()) : server(std::move(state)) {
        started = server.Start();
        qputenv("QDT4_SERIAL_PORTS", server.DevicePath().toLocal8Bit());
        SetCommReplyTimeout(kTestReplyTimeoutMs);
        StartLogging();
        bytQDTMode = 0;
        gbytCommPort = 0;
    }
    // Closes the port before logging ends, so that the close can still be logged. It then stops
    // the unit, and clears the port list, the deadline, the dialog runner and the login gate so
    // that the next Bench starts from defaults. After this body, the members are destroyed in
    // reverse order: link, then server, then platform.
    ~Bench() {
        ShutdownCommPort();
        EndLogging();
        server.Stop();
        qunsetenv("QDT4_SERIAL_PORTS");
        SetCommReplyTimeout(0);
        SetCommPortDialogRunner({});
        SetLinkLoginGate({});
    }
    // Success is judged only by IsCommPortOpen after OpenCommPort.
    bool Connect() {
        OpenCommPort();
        return IsCommPortOpen();
    }
    // From here on the link gives up after kShortTimeoutMs (each attempt).
    static void ExpectSilence() { SetCommReplyTimeout(kShortTimeoutMs); }
    // Declared first, so the platform fakes exist before the server and link are built and outlive
    // both.
    FakePlatform platform;
    SimPtyServer server;
    bool started = false;
    // The open port and the busy state are global, so this object and any other
    // clsCommunicationOBC share one line.
    clsCommunicationOBC link;
};

}  // namespace

// Every slot builds its own Bench, so no test shares a unit, a port or logs with another.
class TestLinkPort : public QObject {
    Q_OBJECT
  private slots:
    void openAndRead();
    void readFaults_data();
    void readFaults();
    void threeTimeoutsDisconnect();
    void setCommands_data();
    void setCommands();
    void escapingBothWays();
    void familiesOnTheLine_data();
    void familiesOnTheLine();
    void boardSelectorOnTheLine();
    void busyGuardRefusesSecondRequest();
    void loginGate();
    void setupLoginBeforeRequests();
    void lostLineIsClosedAndReported_data();
    void lostLineIsClosedAndReported();
    void portChoice();
    void noPortFound();
};

void TestLinkPort::openAndRead() {
    Bench bench;
    QVERIFY(bench.started);
    QVERIFY(bench.Connect());
    // The first entry of the port list is numbered 1.
    QCOMPARE(gbytCommPort, quint8(1));
    const QString port = QStringLiteral(" COM1 (") + bench.server.DevicePath() + ")";
    QCOMPARE(gstrCommPortName, port);
    // Status panel 3 carries a fixed text prefix followed by the same port name, including its
    // leading space.
    QCOMPARE(bench.platform.window.panels.value(3), QStringLiteral("00000086-") + port);
    QCOMPARE(bench.platform.window.communicationState, 1);

    QString error;
    // A version reply is 18 bytes, with the family code at offsets 11 to 13. That code is handed
    // to SetCurrentVersion, which chooses the command tables for the family.
    const QByteArray version =
        bench.link.FormatUploadCmdAndGetData(ReadHeadVersionCmd, 0, {}, error);
    QCOMPARE(error, QString());
    QCOMPARE(version.size(), 18);
    QCOMPARE(version.mid(11, 3), QByteArray("F09"));
    QVERIFY(bench.link.SetCurrentVersion(QString::fromLatin1(version.mid(11, 3))));

    // The user read takes a one-byte user number as its parameter. The 9-byte reply is that
    // number, the six-digit code and two more bytes.
    const QByteArray user =
        bench.link.FormatUploadCmdAndGetData(ReadUserCmd, 0, QByteArray(1, '\x01'), error);
    QCOMPARE(user, QByteArray("\x01"
                              "271828"
                              "\x01\x01",
                              9));
    // The unit keeps every request it decoded, in order. The version read went out as 'V' with a
    // zero byte. The user read went out as 'E', 0x1C and the parameter.
    const QList<SimRequest> seen = bench.server.Unit().Requests();
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen.at(0).command, QByteArray("V\x00", 2));
    QCOMPARE(seen.at(1).command, QByteArray("E\x1C\x01", 3));
    QCOMPARE(seen.at(1).address, quint8(1));

    EndLogging();
    const QString commands = ReadLog(bench.platform.folder(), "QDT4Cmds.txt");
    // The command log writes each request as the quoted letter, its bytes as $-hex, a semicolon
    // and CRLF.
    QVERIFY(commands.contains(QStringLiteral("'V',$00;\r\n'E',$1C,$01;\r\n")));
    const QString mainLog = ReadLog(bench.platform.folder(), "QDT4Log.log");
    // In the main log, each of the six code digits of the reply is written as $2A, and the digits'
    // own hex values never appear.
    QVERIFY(mainLog.contains(QStringLiteral("RSP: \r\n$01,$2A,$2A,$2A,$2A,$2A,$2A,$01,$01\r\n")));
    QVERIFY(!mainLog.contains(QStringLiteral("$32,$37,$31,$38,$32,$38")));

    // Connect again with the port still open: it is closed first, found again and reopened.
    QVERIFY(bench.Connect());
    QCOMPARE(gbytCommPort, quint8(1));
    QCOMPARE(bench.link.FormatUploadCmdAndGetData(ReadCandCModeCmd, 0, {}, error),
             QByteArray("\x80"));
}

// `count` is how many replies the fault spoils, and `requests` is how many requests the unit must
// have seen in total. `none` is a null string: rows without a message expect the link to clear
// `err`, even when the read fails.
void TestLinkPort::readFaults_data() {
    QTest::addColumn<SimFault>("fault");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("requests");
    const QString none;
    QTest::newRow("clean") << SimFault::None << 0 << true << none << 1;
    // Each unanswered attempt is followed by a new one. Two silent replies still end in success on
    // the third attempt.
    QTest::newRow("no answer, retry answered") << SimFault::NoAnswer << 1 << true << none << 2;
    QTest::newRow("no answer twice") << SimFault::NoAnswer << 2 << true << none << 3;
    QTest::newRow("split with pauses") << SimFault::SplitWithPauses << 1 << true << none << 1;
    QTest::newRow("every data byte escaped") << SimFault::EscapeAll << 1 << true << none << 1;
    QTest::newRow("junk before frame") << SimFault::JunkBeforeFrame << 1 << true << none << 1;
    // A cut reply times out; the next attempt starts outside any frame and succeeds.
    QTest::newRow("reply stops half-way") << SimFault::StopHalfway << 1 << true << none << 2;
    // A bad reply is reported, never sent again.
    QTest::newRow("wrong checksum") << SimFault::WrongChecksum << 1 << false << none << 1;
    // The reply's echo of the command does not match what was sent. Like a bad checksum, this
    // fails at once without a retry and with no message text.
    QTest::newRow("wrong echo") << SimFault::WrongEcho << 1 << false << none << 1;
    QTest::newRow("escaped echo") << SimFault::EscapedEcho << 1 << false << none << 1;
    QTest::newRow("acknowledgement instead of data")
        << SimFault::AckInsteadOfData << 1 << false << " (OBC NACK)" << 1;
    // The expected length 7 is the length of `expected` in readFaults, and the unit sends one byte
    // fewer.
    QTest::newRow("one data byte short")
        << SimFault::ShortData << 1 << false << " (OBC Bad Length) Exp: 7 - Rcv: 6)" << 1;
}

void TestLinkPort::readFaults() {
    QFETCH(SimFault, fault);
    QFETCH(int, count);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    QFETCH(int, requests);
    Bench bench;
    QVERIFY(bench.Connect());
    // Data with a flag and an escape byte in it, so that every fault's framing is checked.
    const QByteArray expected("\x07\x7E\x00\x7D\x01\xF4\x03", 7);
    // The unit answers the command bytes E, 0x0E from its image, and the ReadTimeDelaysCmd read
    // below expects exactly this payload.
    bench.server.Unit().Modify(
        [&](SimUnitState& state) { state.image.insert(QByteArrayLiteral("E\x0E"), expected); });
    // Only faults that leave the link waiting need the short deadline. The others answer within
    // the normal one.
    if (fault == SimFault::NoAnswer || fault == SimFault::StopHalfway) bench.ExpectSilence();
    bench.server.Unit().SetFault(fault, count);
    // The preset text proves that the link writes `err` on every path, including writing an empty
    // string on success.
    QString err = QStringLiteral("untouched");
    const QByteArray data = bench.link.FormatUploadCmdAndGetData(ReadTimeDelaysCmd, 0, {}, err);
    QCOMPARE(data.isEmpty(), !ok);
    if (ok) QCOMPARE(data, expected);
    QCOMPARE(err, error);
    // The request count shows exactly how many retries happened.
    QCOMPARE(bench.server.Unit().Requests().size(), requests);
    // None of these faults closes the port.
    QVERIFY(IsCommPortOpen());
    // The next request is unaffected.
    QCOMPARE(bench.link.FormatUploadCmdAndGetData(ReadTimeDelaysCmd, 0, {}, err), expected);
}

void TestLinkPort::threeTimeoutsDisconnect() {
    Bench bench;
    QVERIFY(bench.Connect());
    // Mode 3 and the connected menus are set so that the disconnect can be seen resetting them.
    bytQDTMode = 3;
    SetConnectedMenus();
    bench.ExpectSilence();
    bench.server.Unit().SetFault(SimFault::NoAnswer);
    QString err;
    QElapsedTimer clock;
    clock.start();
    // With a unit that stays silent, three attempts each wait out the short deadline, and then the
    // read returns empty with " (nil)".
    QVERIFY(bench.link.FormatUploadCmdAndGetData(ReadDateFormatCmd, 0, {}, err).isEmpty());
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(err, QStringLiteral(" (nil)"));
    QCOMPARE(bench.server.Unit().Requests().size(), 3);
    // The lower bound proves that each of the three attempts waited a full deadline. The 1500 ms
    // margin allows for scheduling delays.
    QVERIFY2(elapsed >= 3 * kShortTimeoutMs && elapsed < 3 * kShortTimeoutMs + 1500,
             qPrintable(QString::number(elapsed)));
    QVERIFY(!IsCommPortOpen());
    QCOMPARE(bytQDTMode, quint8(0));
    // Panels 3 and 4 must show fixed text codes, and no message box appears, unlike when the line
    // itself is lost.
    QCOMPARE(bench.platform.window.panels.value(4), QStringLiteral("00000082: 00000088"));
    QCOMPARE(bench.platform.window.panels.value(3), QStringLiteral("00000087"));
    QVERIFY(bench.platform.window.menus.value(QStringLiteral("mnuConnect")));
    QVERIFY(!bench.platform.window.menus.value(QStringLiteral("mnuUpload")));
    QVERIFY(bench.platform.messages.shown.isEmpty());
    // With the port closed nothing is sent and nothing changes.
    bench.server.Unit().ClearRequests();
    // Preset to -1 so that the check proves TransmitSelected writes 0 when the port is closed.
    int length = -1;
    QVERIFY(!bench.link.TransmitSelected("E\x0D", length));
    QCOMPARE(length, 0);
    QCOMPARE(bench.server.Unit().Requests().size(), 0);
}

// For ack 0 the error is expected to stay at the preset "before". For failures, a non-empty label
// is prefixed with " - ". The message for ack 1 starts with a space, so that row has two spaces
// after the dash, and ack 5 has an empty message.
void TestLinkPort::setCommands_data() {
    QTest::addColumn<int>("ack");
    QTest::addColumn<SimFault>("fault");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    QTest::newRow("ack 0") << 0 << SimFault::None << "" << true << "before";
    QTest::newRow("ack 1") << 1 << SimFault::None << "" << false << " NACK - CMD NOT UNDERSTOOD";
    QTest::newRow("ack 1 with label")
        << 1 << SimFault::None << "Relay" << false << "Relay -  NACK - CMD NOT UNDERSTOOD";
    QTest::newRow("ack 2 with label")
        << 2 << SimFault::None << "Relay" << false << "Relay - NACK - ACTION CAN'T BE PERFORMED";
    QTest::newRow("ack 4") << 4 << SimFault::None << "" << false << " NO RESPONSE";
    QTest::newRow("ack 5 with label") << 5 << SimFault::None << "X" << false << "X - ";
    QTest::newRow("ack 9") << 9 << SimFault::None << "" << false << "NACK - UNKNOWN";
    // A bad checksum is reported like ack 9, and a silent unit like ack 4.
    QTest::newRow("bad checksum") << 0 << SimFault::WrongChecksum << "" << false
                                  << "NACK - UNKNOWN";
    QTest::newRow("no answer") << 0 << SimFault::NoAnswer << "" << false << " NO RESPONSE";
}

void TestLinkPort::setCommands() {
    QFETCH(int, ack);
    QFETCH(SimFault, fault);
    QFETCH(QString, extra);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    Bench bench;
    QVERIFY(bench.Connect());
    // The unit answers the set command with this acknowledgement code.
    bench.server.Unit().SetAckCode(quint8(ack));
    if (fault == SimFault::NoAnswer) bench.ExpectSilence();
    bench.server.Unit().SetFault(fault);
    QString err = QStringLiteral("before");
    // An 8-byte relay payload for SetRelayCmd.
    const QByteArray relay("\x10\x27\x00\x00\xE8\x03\x00\x00", 8);
    QCOMPARE(bench.link.FormatAndTransmitSetCmd(SetRelayCmd, 0, extra, relay, err), ok);
    QCOMPARE(err, error);
    if (ok) {
        // On success, the unit stored the payload as the first value under the command bytes D,
        // 0x07, and a read of the relay returns it unchanged.
        QCOMPARE(bench.server.Unit().State().received.value("D\x07").value(0), relay);
        QCOMPARE(bench.link.FormatUploadCmdAndGetData(ReadRelayCmd, 0, {}, err), relay);
    }
}

void TestLinkPort::escapingBothWays() {
    Bench bench;
    QVERIFY(bench.Connect());
    // Every value that needs escaping, in first, middle and last position.
    const QByteArray delays("\x7E\x7D\x00\x7E\x01\x7D\x7E", 7);
    QString err;
    QVERIFY(bench.link.FormatAndTransmitSetCmd(SetTimeDelaysCmd, 0, {}, delays, err));
    // The unit sees the unescaped bytes and a matching checksum, so the link escaped the payload
    // on sending and computed its checksum over the raw data.
    QCOMPARE(bench.server.Unit().Requests().last().command, QByteArray("D\x0E") + delays);
    QVERIFY(bench.server.Unit().Requests().last().checksumOk);
    QCOMPARE(bench.link.FormatUploadCmdAndGetData(ReadTimeDelaysCmd, 0, {}, err), delays);
    // With every data byte escaped by the unit, the link still decodes the same seven bytes.
    bench.server.Unit().SetFault(SimFault::EscapeAll, 1);
    QCOMPARE(bench.link.FormatUploadCmdAndGetData(ReadTimeDelaysCmd, 0, {}, err), delays);
}

void TestLinkPort::familiesOnTheLine_data() {
    QTest::addColumn<QString>("family");
    // `meterIdLength` is the length of a meter id reply in that family. `hasAuthorization` says
    // whether the family has an authorization read and uses the SetSystemOptionsCmd row.
    QTest::addColumn<int>("meterIdLength");
    QTest::addColumn<bool>("hasAuthorization");
    QTest::newRow("F0A") << "F0A" << 22 << true;
    QTest::newRow("F09") << "F09" << 22 << true;
    QTest::newRow("F08") << "F08" << 16 << false;
}

void TestLinkPort::familiesOnTheLine() {
    QFETCH(QString, family);
    QFETCH(int, meterIdLength);
    QFETCH(bool, hasAuthorization);
    Bench bench(MakeUnit(family));
    QVERIFY(bench.Connect());
    QString err;
    const QByteArray version = bench.link.FormatUploadCmdAndGetData(ReadHeadVersionCmd, 0, {}, err);
    // Choosing the family from the unit's own version reply switches the link's tables, which the
    // length checks below rely on.
    QVERIFY(bench.link.SetCurrentVersion(QString::fromLatin1(version.mid(11, 3))));
    QCOMPARE(bench.link.GetCurrentVersionID(), family);
    QCOMPARE(bench.link.FormatUploadCmdAndGetData(ReadMeterIdCmd, 0, {}, err).size(),
             meterIdLength);
    const QByteArray auth =
        bench.link.FormatUploadCmdAndGetData(ReadAuthorizationRequiredCmd, 0, {}, err);
    QCOMPARE(auth.size(), hasAuthorization ? 1 : 0);
    if (!hasAuthorization) QCOMPARE(err, QStringLiteral(" (nil)"));  // no row, nothing sent
    const QByteArray options("\x01\x02", 2);
    const quint8 systemOptionsRow =
        hasAuthorization ? quint8(SetSystemOptionsCmd) : SetSystemOptionsCmdF08;
    QVERIFY(bench.link.FormatAndTransmitSetCmd(systemOptionsRow, 0, {}, options, err));
    QCOMPARE(bench.server.Unit().Requests().last().command, QByteArray("Z\x01") + options);
    // Every read row of the family is answered with its length.
    const OBCUploadTable table = BuildUploadTable(family);
    for (int r = 0; r < table.size(); ++r) {
        // Rows with a zero first reply length are skipped, and ReadSystemDataCmd is left out of
        // the sweep.
        if (table.at(r).RspLen[0] == 0 || r == ReadSystemDataCmd) continue;
        // The user read needs its one-byte user number, here 0.
        const QByteArray params = r == ReadUserCmd ? QByteArray(1, '\x00') : QByteArray();
        QCOMPARE(bench.link.FormatUploadCmdAndGetData(quint8(r), 0, params, err).size(),
                 qsizetype(table.at(r).RspLen[0]));
    }
}

void TestLinkPort::boardSelectorOnTheLine() {
    Bench bench;
    QVERIFY(bench.Connect());
    QString err;
    // With version device 1, the request goes to address 0x81, and the reply starts with the
    // unit's board version. The device is set back to 0 at once so that later requests go to the
    // head again.
    bench.link.SetVersionDevice(1);
    const QByteArray board = bench.link.FormatUploadCmdAndGetData(ReadIBVersionCmd, 0, {}, err);
    bench.link.SetVersionDevice(0);
    QCOMPARE(board.left(14), bench.server.Unit().State().ibVersion);
    QCOMPARE(bench.server.Unit().Requests().last().address, quint8(0x81));
    // A unit at another head address answers only once the address is loaded.
    bench.server.Unit().Modify([](SimUnitState& s) { s.headAddress = 7; });
    SetLinkAddressSource([] { return QByteArray("\x07\x01\x00", 3); });
    bench.link.LoadCurrentAddresses();
    SetLinkAddressSource({});
    QCOMPARE(bench.link.FormatUploadCmdAndGetData(ReadCandCModeCmd, 0, {}, err),
             QByteArray("\x80"));
    QCOMPARE(bench.server.Unit().Requests().last().address, quint8(7));
}

void TestLinkPort::busyGuardRefusesSecondRequest() {
    Bench bench;
    QVERIFY(bench.Connect());
    // The long deadline keeps the paused, split reply from timing out. Its 60 ms pauses keep the
    // first request in progress when the 30 ms timer fires.
    SetCommReplyTimeout(2000);
    bench.server.Unit().SetPauseMs(60);
    bench.server.Unit().SetFault(SimFault::SplitWithPauses, 1);
    bool innerResult = true;
    bool innerRan = false;
    bool busySeen = false;
    // A second link object still sees the shared busy state and is refused.
    clsCommunicationOBC other;
    // The timer can fire only because the first request runs the event loop while it waits for the
    // reply.
    QTimer::singleShot(30, [&] {
        innerRan = true;
        busySeen = IsCommBusy();
        int length = 0;
        innerResult = other.TransmitSelected("E\x0D", length);
    });
    QString err;
    QCOMPARE(bench.link.FormatUploadCmdAndGetData(ReadTimeDelaysCmd, 0, {}, err).size(), 7);
    QVERIFY(innerRan);
    QVERIFY(busySeen);
    QVERIFY(!innerResult);
    // The refused request never reached the unit, and busy is cleared once the first request ends.
    QCOMPARE(bench.server.Unit().Requests().size(), 1);
    QVERIFY(!IsCommBusy());
    QVERIFY(IsCommPortOpen());
}

void TestLinkPort::loginGate() {
    Bench bench;
    QVERIFY(bench.Connect());
    int asked = 0;
    // The gate is asked once for each request before anything is sent, and `true` lets the request
    // through.
    SetLinkLoginGate([&] {
        ++asked;
        return true;
    });
    QString err;
    QCOMPARE(bench.link.FormatUploadCmdAndGetData(ReadDateFormatCmd, 0, {}, err).size(), 1);
    QCOMPARE(asked, 1);
    SetLinkLoginGate([&] {
        ++asked;
        return false;
    });
    // With the gate refusing, nothing more is sent. The port is closed, and mode 3 falls back to
    // 0.
    bytQDTMode = 3;
    QVERIFY(bench.link.FormatUploadCmdAndGetData(ReadDateFormatCmd, 0, {}, err).isEmpty());
    QCOMPARE(asked, 2);
    QCOMPARE(bench.server.Unit().Requests().size(), 1);
    QVERIFY(!IsCommPortOpen());
    QCOMPARE(bytQDTMode, quint8(0));
    QVERIFY(bench.platform.window.menus.value(QStringLiteral("mnuConnect")));
}

void TestLinkPort::setupLoginBeforeRequests() {
    Bench bench;
    QVERIFY(bench.Connect());
    // Security is switched on, and user 1 gets a known passcode, so that the setup login has
    // something to verify.
    gobjSecurityEnable = std::make_unique<clsSecurityEnable>();
    gobjSecurityEnable->SetSecurityProperties(true, false);
    gobjUser1 = std::make_unique<clsUser1>();
    gobjUser1->ChangePasscode(QStringLiteral("123456"));
    // Login state lives in gobjSetUpLoginInfo. Resetting it makes the next request ask again.
    gobjSetUpLoginInfo.reset();
    bench.platform.window.setupLoginAnswer = [] {
        return GetSetUpLoginInfoObject()->VerifyUserAndUpdateLogin(1, QStringLiteral("123456"));
    };
    QString err;
    QCOMPARE(bench.link.FormatUploadCmdAndGetData(ReadDateFormatCmd, 0, {}, err).size(), 1);
    QCOMPARE(bench.link.FormatUploadCmdAndGetData(ReadDateFormatCmd, 0, {}, err).size(), 1);
    QCOMPARE(bench.platform.window.setupLoginShown, 1);  // once, before the first request

    // Nobody logs in: nothing is sent and the link disconnects.
    gobjSetUpLoginInfo.reset();
    bench.platform.window.setupLoginAnswer = [] { return false; };
    bench.server.Unit().ClearRequests();
    QVERIFY(bench.link.FormatUploadCmdAndGetData(ReadDateFormatCmd, 0, {}, err).isEmpty());
    QCOMPARE(bench.platform.window.setupLoginShown, 2);
    QCOMPARE(bench.server.Unit().Requests().size(), 0);
    QVERIFY(!IsCommPortOpen());
    // The globals set by this test are cleared so that other tests start without security.
    gobjSetUpLoginInfo.reset();
    gobjUser1.reset();
    gobjSecurityEnable.reset();
}

void TestLinkPort::lostLineIsClosedAndReported_data() {
    QTest::addColumn<bool>("waiting");
    QTest::newRow("while waiting for a reply") << true;
    QTest::newRow("while idle") << false;
}

// The unit's line goes away while connected: the port is closed, the program is disconnected,
// and one critical box shows the disconnected state text and the port; what the system
// reported goes to the main log only.
void TestLinkPort::lostLineIsClosedAndReported() {
    QFETCH(bool, waiting);
    Bench bench;
    QVERIFY(bench.Connect());
    if (waiting) {
        // The deadline is long and the unit never answers. The read must still end within 3 s
        // after the line is stopped at 100 ms, so a lost line ends the wait instead of running out
        // the deadlines.
        SetCommReplyTimeout(5000);
        bench.server.Unit().SetFault(SimFault::NoAnswer);
        QTimer::singleShot(100, [&] { bench.server.Stop(); });
        QString err;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(bench.link.FormatUploadCmdAndGetData(ReadDateFormatCmd, 0, {}, err).isEmpty());
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(err, QStringLiteral(" (nil)"));
    } else {
        // With no request pending, the loss is seen only through the event loop, which QTRY keeps
        // running until the box appears.
        bench.server.Stop();
        QTRY_VERIFY_WITH_TIMEOUT(!bench.platform.messages.shown.isEmpty(), kScreenWait);
    }
    QVERIFY(!IsCommPortOpen());
    // The underlying QSerialPort is closed too, not just the link's state.
    QVERIFY(!QDTComm().isOpen());
    QCOMPARE(bench.platform.messages.shown.size(), 1);
    const QString port = QStringLiteral("COM1 (") + bench.server.DevicePath() + u')';
    QCOMPARE(bench.platform.messages.shown.first().text,
             QStringLiteral("00000082: 00000088 (") + port + u')');
    QCOMPARE(bench.platform.messages.shown.first().icon, MsgIcon::Critical);
    QCOMPARE(bytQDTMode, quint8(0));
    QVERIFY(bench.platform.window.menus.value(QStringLiteral("mnuConnect")));
    QVERIFY(!bench.platform.window.menus.value(QStringLiteral("mnuDisconnect")));
    EndLogging();
    // The system's own error text follows this prefix in the log only. The message box text holds
    // just the state code and the port.
    QVERIFY(ReadLog(bench.platform.folder(), "QDT4Log.log")
                .contains(QStringLiteral("Port error: ") + port + QStringLiteral(": ")));
}

void TestLinkPort::portChoice() {
    Bench bench;
    // A second unit, of family F08, becomes port 3.
    SimPtyServer second(MakeF08Unit());
    QVERIFY(second.Start());
    // Port 2 stands for nothing; ports 1 and 3 are units.
    qputenv("QDT4_SERIAL_PORTS",
            (bench.server.DevicePath() + "::" + second.DevicePath()).toLocal8Bit());
    QList<int> offered;
    // Records the ports the dialog offers, checks that the first is preselected, and then picks
    // the second entry, port 3.
    SetCommPortDialogRunner([&](CommPortChoice& choice) {
        for (const auto& entry : choice.Entries()) offered.append(entry.port);
        QCOMPARE(choice.SelectedIndex(), 0);
        choice.Select(1);
        choice.Accept();
    });
    QVERIFY(bench.Connect());
    // The empty entry in the list is not offered, so port numbers follow list positions rather
    // than the dialog's rows.
    QCOMPARE(offered, (QList<int>{1, 3}));
    QCOMPARE(gbytCommPort, quint8(3));
    QString err;
    const QByteArray version = bench.link.FormatUploadCmdAndGetData(ReadHeadVersionCmd, 0, {}, err);
    QCOMPARE(version.mid(11, 3), QByteArray("F08"));
    // The version read reached the second unit, and it answered as F08.
    QCOMPARE(second.Unit().Requests().size(), 1);

    // Next time the port used last is preselected; Cancel closes without a port.
    SetCommPortDialogRunner([&](CommPortChoice& choice) {
        // The port used last, entry 1, is preselected.
        QCOMPARE(choice.SelectedIndex(), 1);
        choice.Reject();
    });
    // After Cancel, no port is open, the port number is 0, a message with a fixed text code is
    // shown, and Connect stays enabled.
    QVERIFY(!bench.Connect());
    QCOMPARE(gbytCommPort, quint8(0));
    QCOMPARE(bench.platform.messages.shown.last().text, QStringLiteral("00000092"));
    QVERIFY(bench.platform.window.menus.value(QStringLiteral("mnuConnect")));
    // Stopped here because `second` is not part of the Bench.
    second.Stop();
}

void TestLinkPort::noPortFound() {
    Bench bench;
    // Neither entry is a unit, so no dialog runs and one message box reports that no port was
    // found.
    qputenv("QDT4_SERIAL_PORTS", "/nonexistent/tty0:/dev/null");
    QVERIFY(!bench.Connect());
    QCOMPARE(bench.platform.messages.shown.size(), 1);
    QCOMPARE(bench.platform.messages.shown.first().text, QStringLiteral("00000092"));
    // Device paths come straight from the list, even for a path that does not exist. Numbers past
    // the end of the list give an empty string.
    QCOMPARE(CommPortDevicePath(1), QStringLiteral("/nonexistent/tty0"));
    QCOMPARE(CommPortDevicePath(3), QString());
    QCOMPARE(CommPortDevicePath(17), QString());
}

// Runs without a GUI application: the window and message boxes are the FakePlatform's records.
QTEST_GUILESS_MAIN(TestLinkPort)
#include "tst_linkport.moc"
