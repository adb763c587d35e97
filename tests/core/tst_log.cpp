/*
 * Checks the log text helpers and the two log files, QDT4Log.log and QDT4Cmds.txt. FormatHexByte,
 * FormatHexList and FormatLogCommand build the text forms of bytes and commands. Lines and headers
 * reach the files only between StartLogging and EndLogging. StartLogging empties files an earlier
 * run left, and each file gets framed start and end headers stamped by LogDateTime from
 * FakePlatform's clock. A main log that cannot be opened ends the program after one critical
 * message.
 */
#include <QtTest>

#include "TestSupport.h"
#include "core/modLog.h"

namespace {
// A missing file reads as "<missing>", so it fails the comparison visibly instead of matching an
// empty expected text.
QByteArray ReadFile(const QString& folder, const QString& name) {
    QFile file(QDir(folder).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
}  // namespace

class TestLog : public QObject {
    Q_OBJECT
  private slots:
    void hexForms_data();
    void hexForms();
    void logFiles();
    void unopenableLogEndsProgram();
};

void TestLog::hexForms_data() {
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    // A byte is "$" followed by two upper-case hex digits, and a list joins them with commas and
    // no blanks.
    QTest::newRow("byte 0") << FormatHexByte(0) << "$00";
    QTest::newRow("byte 10") << FormatHexByte(10) << "$0A";
    QTest::newRow("byte 255") << FormatHexByte(255) << "$FF";
    QTest::newRow("list") << FormatHexList(QByteArray("A\0~", 3)) << "$41,$00,$7E";
    QTest::newRow("empty list") << FormatHexList(QByteArray()) << "";
    // FormatLogCommand prints the command and the code each as a quoted character when it is 122
    // ('z') or below, as with 'E', '@' and 'z'. Code 6 and any value of 123 or above are printed
    // in hex. With the hex flag, data follows as a hex list and the line ends in ";". Without it,
    // the data bytes are appended as characters, so 0xE9 shows as é.
    QTest::newRow("hex, no data") << FormatLogCommand('E', 6, {}, true) << "'E',$06;";
    QTest::newRow("plain, no data") << FormatLogCommand('D', 7, {}, false) << "'D',$07";
    QTest::newRow("code 122 quoted") << FormatLogCommand('A', 'z', {}, false) << "'A','z'";
    QTest::newRow("code 123 in hex") << FormatLogCommand('{', '@', {}, false) << "$7B,$40";
    QTest::newRow("code 200 in hex") << FormatLogCommand(char(200), 'Z', {}, true) << "$C8,'Z';";
    QTest::newRow("hex data") << FormatLogCommand('R', 1, QByteArray("\x01\xFF", 2), true)
                              << "'R',$01,$01,$FF;";
    QTest::newRow("plain data") << FormatLogCommand('S', 2, QByteArray("12,\xe9"), false)
                                << QStringLiteral("'S',$02,12,\u00e9");
}

void TestLog::hexForms() {
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestLog::logFiles() {
    FakePlatform platform;
    // The stamp is only checked for holding the fake clock's time, not for its full layout, so the
    // expected headers below reuse it as it is.
    const QString stamp = LogDateTime(platform.clock.now);
    QVERIFY(stamp.contains(QStringLiteral("05:14")));
    QVERIFY(stamp.contains(QStringLiteral("14")));

    // A start empties what an earlier run left.
    for (const char* name : {"QDT4Log.log", "QDT4Cmds.txt"}) {
        QFile old(QDir(platform.folder()).filePath(QString::fromLatin1(name)));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old run\r\n");
    }
    QVERIFY(!IsLogging());
    // Neither this line nor the one after EndLogging appears in the expected file: writes outside
    // logging are dropped.
    WriteLogLine(kMainLog, QStringLiteral("before start"));
    StartLogging();
    QVERIFY(IsLogging());
    WriteLogHeader(kMainLog, QStringLiteral("Upload Relay"));
    WriteLogHeader(kCommandLog, QStringLiteral("Upload Relay"));
    WriteLogLine(kMainLog, QStringLiteral("Reply \u00e9\u20ac"));
    WriteLogLine(kCommandLog, FormatLogCommand('E', 6, {}, true));
    // Log numbers other than kMainLog and kCommandLog write nowhere, and neither call throws nor
    // shows a message.
    WriteLogHeader(2, QStringLiteral("nowhere"));
    WriteLogLine(-1, QStringLiteral("nowhere"));
    EndLogging();
    QVERIFY(!IsLogging());
    WriteLogLine(kMainLog, QStringLiteral("after end"));

    // Each header is an empty line, a rule, the text, the rule again and another empty line. The
    // main log uses 63 '=' characters. The command log uses ":" plus 62 '*' and writes its header
    // texts after ":*", so they read as comments.
    const QByteArray eq(63, '=');
    const QByteArray stars = ":" + QByteArray(62, '*');
    const QByteArray time = stamp.toLatin1();
    auto frame = [](const QByteArray& rule, const QByteArray& text) {
        return "\r\n" + rule + "\r\n" + text + "\r\n" + rule + "\r\n\r\n";
    };
    QCOMPARE(ReadFile(platform.folder(), QStringLiteral("QDT4Log.log")),
             frame(eq, "Tarvo Tool - Start Logging: " + time) + frame(eq, "Upload Relay") +
                 "Reply \xe9\x80\r\n" + frame(eq, "End Logging: " + time));
    QCOMPARE(ReadFile(platform.folder(), QStringLiteral("QDT4Cmds.txt")),
             frame(stars, ":*Tarvo Tool - Start Logging: " + time) +
                 frame(stars, ":*Upload Relay") + "'E',$06;\r\n" +
                 frame(stars, ":*End Logging: " + time));
}

// A folder with the main log's name makes the open fail. StartLogging then shows one critical
// message naming the full path and throws ProgramEnded.
void TestLog::unopenableLogEndsProgram() {
    FakePlatform platform;
    // A folder in place of the main log cannot be opened as a file.
    QVERIFY(QDir(platform.folder()).mkdir(QStringLiteral("QDT4Log.log")));
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, StartLogging());
    QCOMPARE(platform.messages.shown.size(), 1);
    QCOMPARE(platform.messages.shown[0].text,
             QStringLiteral("Could not create the instance for: ") +
                 QDir(platform.folder()).filePath(QStringLiteral("QDT4Log.log")));
    QCOMPARE(platform.messages.shown[0].icon, MsgIcon::Critical);
}

QTEST_GUILESS_MAIN(TestLog)
#include "tst_log.moc"
