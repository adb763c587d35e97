// The qdt4sim program: prints its terminal's path, serves the link, ends on SIGTERM.

#include <QProcess>
#include <QtTest>

#include <csignal>

#include "ReplyDeadlines.h"
#include "ScreenWait.h"
#include "TestSupport.h"
#include "link/clsCommunicationOBC.h"
#include "link/modCommunications.h"

class TestQdt4Sim : public QObject {
    Q_OBJECT
  private slots:
    void servesUntilStopped();
};

// Starts the qdt4sim program as an F08 unit at head address 4, talks to it over its terminal like
// the program's own link would, then stops it with SIGTERM and checks that it ended cleanly.
void TestQdt4Sim::servesUntilStopped() {
    FakePlatform platform;
    QProcess sim;
    sim.start(QStringLiteral(QDT_BIN_DIR "/qdt4sim"),
              {QStringLiteral("F08"), QStringLiteral("--address"), QStringLiteral("4")});
    QVERIFY(sim.waitForStarted(kScreenWait));
    QVERIFY(sim.waitForReadyRead(kScreenWait));
    // The simulator flushes the device path as its first line of output, so the first line that
    // can be read is the terminal to open.
    const QString path = QString::fromLocal8Bit(sim.readLine()).trimmed();
    QVERIFY2(path.startsWith(QStringLiteral("/dev/")), qPrintable(path));

    qputenv("QDT4_SERIAL_PORTS", path.toLocal8Bit());
    SetCommReplyTimeout(kTestReplyTimeoutMs);
    OpenCommPort();
    QVERIFY(IsCommPortOpen());
    clsCommunicationOBC link;
    // The address source gives head address 4 to match the --address the simulator was started
    // with. It is cleared once the link has loaded its addresses.
    SetLinkAddressSource([] { return QByteArray("\x04\x01\x00", 3); });
    link.LoadCurrentAddresses();
    SetLinkAddressSource({});
    QString error;
    const QByteArray version = link.FormatUploadCmdAndGetData(ReadHeadVersionCmd, 0, {}, error);
    QCOMPARE(error, QString());
    QVERIFY(link.SetCurrentVersion(QString::fromLatin1(version.mid(11, 3))));
    QCOMPARE(link.GetCurrentVersionID(), QStringLiteral("F08"));
    QCOMPARE(link.FormatUploadCmdAndGetData(ReadMeterIdCmd, 0, {}, error).size(), 16);
    ShutdownCommPort();
    qunsetenv("QDT4_SERIAL_PORTS");
    SetCommReplyTimeout(0);

    ::kill(pid_t(sim.processId()), SIGTERM);
    // The simulator waits for SIGTERM with sigwait, then stops its server and returns 0, so a
    // normal exit with code 0 shows that it ended on the signal.
    QVERIFY(sim.waitForFinished(kScreenWait));
    QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestQdt4Sim)
#include "tst_qdt4sim.moc"
