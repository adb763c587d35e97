// The transfer object's state check and the full upload, through the real link against the
// simulated unit.

#include <QtTest>

#include "TransferBench.h"
#include "UnitFingerprint.h"
#include "transfer/TransferGuard.h"
#include "transfer/UploadOptions.h"

// Drives the transfer object's Upload through the test bench, where the real link talks to a
// simulated unit whose replies and faults each test sets up. Each test builds a TransferBench from
// a unit state, may inject a fault at one request, calls Upload, and then inspects the requests
// the unit received, the message boxes, the window's panels and progress, the two log files and
// the uploaded objects. Upload first runs a state check and goes on only when the unit state code
// is 3. Global unit objects are fingerprinted before and after, so the upload must fill only its
// own upload set. Registering SimFault as a metatype lets it serve as a data-driven column.
Q_DECLARE_METATYPE(SimFault)

namespace {

// Looks up a label's display text by its id string, converted from Latin-1.
QString Label(const char* id) {
    return GetLabelText(QString::fromLatin1(id));
}

// Counts how many times `part` occurs in `text`, narrowed to int so it compares with plain integer
// expectations.
int CountOf(const QString& text, const QString& part) {
    return static_cast<int>(text.count(part));
}

// The heading lines WriteLogHeader writes for `text`, in the main log and the command log.
QString MainHeading(const QString& text) {
    // Sixty-three '=' characters, CRLF, the text, CRLF, then sixty-three '=' again, with no
    // trailing line break.
    return QString(63, QLatin1Char('=')) + "\r\n" + text + "\r\n" + QString(63, QLatin1Char('='));
}
QString CommandHeading(const QString& text) {
    // The command log's heading form is ":*" before the text, then a second line of ':' followed
    // by sixty-two '*'.
    return ":*" + text + "\r\n:" + QString(62, QLatin1Char('*'));
}

}  // namespace

// Each private slot is one Qt test; a slot ending in _data supplies the rows for the slot of the
// same name.
class TestUpload : public QObject {
    Q_OBJECT
  private slots:
    void maskAndPercent_data();
    void maskAndPercent();
    void stateCheck_data();
    void stateCheck();
    void fullUpload_data();
    void fullUpload();
    void failures_data();
    void failures();
    void refusedTableIsClearedAndUploadGoesOn();
    void refusedStateShowsOnlyTheGate_data();
    void refusedStateShowsOnlyTheGate();
    void oneOperationAtATime();
};

// Each row pairs a label group number and a language index with the exact two-byte mask expected
// for them.
void TestUpload::maskAndPercent_data() {
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("language");
    QTest::addColumn<QByteArray>("mask");
    QTest::newRow("label 1") << 1 << 0 << QByteArray("\x02\x00", 2);
    QTest::newRow("label 8") << 8 << 0 << QByteArray("\x00\x01", 2);
    QTest::newRow("label 15") << 15 << 0 << QByteArray("\x00\x80", 2);
    QTest::newRow("French: bit 0 stays clear") << 3 << 1 << QByteArray("\x08\x00", 2);
}

void TestUpload::maskAndPercent() {
    QFETCH(int, g);
    QFETCH(int, language);
    QFETCH(QByteArray, mask);
    // Comparing whole QByteArrays checks both bytes and the length of two.
    QCOMPARE(FormatLabelGroupMask(quint8(g), qint16(language)), mask);
    // Percentages round halves to even; a complete upload is 172 steps and ends at 100 %.
    QCOMPARE(UploadStepCount(), 172);
    QCOMPARE(ProgressPercent(1, 172), 1);
    QCOMPARE(ProgressPercent(86, 172), 50);
    // 171/172 is about 99.4, so it rounds down, and 100 appears only on the final step.
    QCOMPARE(ProgressPercent(171, 172), 99);
    QCOMPARE(ProgressPercent(172, 172), 100);
    // 1/8 is 12.5 and rounds to the even 12, 3/8 (37.5) rounds up to 38, and 5/8 (62.5) rounds
    // down to 62.
    QCOMPARE(ProgressPercent(1, 8), 12);
    QCOMPARE(ProgressPercent(3, 8), 38);
    QCOMPARE(ProgressPercent(5, 8), 62);
}

// Each row gives the expected unit state code, how many message boxes appear, and how many
// requests reach the unit.
void TestUpload::stateCheck_data() {
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<QByteArray>("version");  // the firmware id the unit reports
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QByteArray>("mode");  // the mode reply; empty: the unit refuses the request
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<int>("requests");
    // With the port closed, nothing is sent and a single box reports state 0.
    QTest::newRow("port closed") << false << QByteArray("F0A") << false << QByteArray("\x80") << 0
                                 << 1 << 0;
    // A silent unit gives state 102 with two boxes, even though three requests were sent.
    QTest::newRow("silent unit") << true << QByteArray("F0A") << true << QByteArray("\x80") << 102
                                 << 2 << 3;
    // Firmware F07 is refused after one request, and panel 2 then shows the reported version
    // (checked below).
    QTest::newRow("firmware refused")
        << true << QByteArray("F07") << false << QByteArray("\x80") << 103 << 2 << 1;
    // F0A with mode reply 80 and F09 with FF both reach state 3, while F08 with 7F gives 104, the
    // same as a refused mode request.
    QTest::newRow("mode 80") << true << QByteArray("F0A") << false << QByteArray("\x80") << 3 << 0
                             << 2;
    QTest::newRow("mode FF") << true << QByteArray("F09") << false << QByteArray("\xFF") << 3 << 0
                             << 2;
    QTest::newRow("mode 7F") << true << QByteArray("F08") << false << QByteArray("\x7F") << 104 << 2
                             << 2;
    QTest::newRow("mode refused") << true << QByteArray("F0A") << false << QByteArray() << 104 << 2
                                  << 2;
}

void TestUpload::stateCheck() {
    QFETCH(bool, portOpen);
    QFETCH(QByteArray, version);
    QFETCH(bool, silent);
    QFETCH(QByteArray, mode);
    QFETCH(int, state);
    QFETCH(int, boxes);
    QFETCH(int, requests);
    SimUnitState unit = MakeF0AUnit();
    // Starts from an F0A unit and replaces only the firmware id at the end of its head version
    // text.
    unit.headVersion = "QDT4 01.23 " + version;
    // The mode reply is stored only when the row gives one; otherwise the image lacks it, and the
    // fault set below makes the unit answer that request with an ack instead.
    if (!mode.isEmpty()) unit.image.insert("T\x01", mode);
    TransferBench bench(unit);
    QVERIFY(bench.started);
    QVERIFY(IsCommPortOpen());
    // The port is closed only after the bench has started, so the closed case is met by Upload
    // itself.
    if (!portOpen) CloseCommPort();
    if (silent) {
        bench.ExpectSilence();
        bench.server.Unit().SetFault(SimFault::NoAnswer);
    }
    if (mode.isEmpty()) bench.server.Unit().SetFaultAt("T\x01", SimFault::AckInsteadOfData);

    // The gate of an upload: the state, its boxes, and nothing sent beyond the check.
    QCOMPARE(bench.proxy->Upload(), state == 3 ? true : false);
    QCOMPARE(bench.proxy->UnitStateCode(), quint8(state));
    if (state == 3) return;  // a ready unit goes on with the upload (fullUpload)
    QCOMPARE(bench.platform.messages.shown.size(), boxes);
    // Only the last box's text is checked against the state's connection text; every box must
    // carry the critical icon.
    QCOMPARE(bench.platform.messages.shown.last().text, GetConnectionStatusText(quint8(state)));
    for (const ShownMessage& box : bench.platform.messages.shown)
        QCOMPARE(box.icon, MsgIcon::Critical);
    QCOMPARE(bench.Commands().size(), requests);
    if (state == 103) QCOMPARE(bench.window.panels.value(2), QStringLiteral("QDT4 Version: F07"));
    // The global mode byte is left holding the same state code.
    QCOMPARE(bytQDTMode, quint8(state));
    QVERIFY(!bench.window.progressShown);
}

void TestUpload::fullUpload_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("headAddress");
    QTest::addColumn<bool>("board");
    QTest::newRow("F0A, address 1, board") << "F0A" << 1 << true;
    QTest::newRow("F0A, address 1, no board") << "F0A" << 1 << false;
    QTest::newRow("F0A, address 2") << "F0A" << 2 << true;
    QTest::newRow("F09, address 1, board") << "F09" << 1 << true;
    QTest::newRow("F08, address 1, board") << "F08" << 1 << true;
    QTest::newRow("F08, address 2, no board") << "F08" << 2 << false;
}

void TestUpload::fullUpload() {
    QFETCH(QString, family);
    QFETCH(int, headAddress);
    QFETCH(bool, board);
    // The family picks the simulated unit, and the board flag decides whether its interface board
    // answers.
    SimUnitState unit = MakeUnit(family);
    unit.hasInterfaceBoard = board;
    TransferBench bench(unit, quint8(headAddress));
    QVERIFY(bench.started);
    // A missing board leaves the one read of its version unanswered: a short wait for it.
    if (!board) clsCommunicationOBC::SetSingleReadTimeout(kSilentReplyTimeoutMs);
    // Taken before the upload so that the comparison further down proves the open file's objects
    // were not written.
    const auto globalsBefore = Fingerprint(GlobalUnitObjects());

    QVERIFY(bench.proxy->Upload());
    QVERIFY(bench.platform.messages.shown.isEmpty());

    // The requests: the state check, then 172, the board's version with head address 1 and the
    // authorization with F09 and F0A.
    const QList<QByteArray> seen = bench.Commands();
    const bool newFamily = family != "F08";
    // For F0A at address 1 this is 2 + 172 + 1 + 1 = 176 requests; for F08 at address 2 it is 2 +
    // 172 = 174.
    QCOMPARE(seen.size(), 2 + 172 + (headAddress == 1 ? 1 : 0) + (newFamily ? 1 : 0));
    // Requests with a zero byte are built with an explicit length, because a C string literal
    // would stop at that byte.
    QCOMPARE(seen.at(0), QByteArray("V\x00", 2));
    QCOMPARE(seen.at(1), QByteArray("T\x01"));
    QCOMPARE(seen.at(2), QByteArray("E\x00\x01", 3));
    QCOMPARE(seen.at(17), QByteArray("E\x01\x01"));
    const QList<SimRequest> requests = bench.server.Unit().Requests();
    int boardRequests = 0;
    // Requests whose address has bit 0x80 set go to the board; exactly one such request is
    // expected, and only with head address 1.
    for (const SimRequest& r : requests) boardRequests += (r.address & 0x80) ? 1 : 0;
    QCOMPARE(boardRequests, headAddress == 1 ? 1 : 0);
    // The last request goes to the head address, not to the board.
    QCOMPARE(requests.last().address, quint8(headAddress));
    QVERIFY(seen.indexOf(QByteArray("E\x0F\x02\x00", 4)) > 0);
    QVERIFY(seen.indexOf(QByteArray("E\x0F\x00\x80", 4)) >
            seen.indexOf(QByteArray("E\x0F\x02\x00", 4)));
    QVERIFY(seen.indexOf("E\x1A") < seen.indexOf(QByteArray("E\x11\x00", 3)));
    QCOMPARE(seen.indexOf("E\x19\x5B"), seen.indexOf("E\x19\x53") + 1);  // 83, then 91
    // This request appears only for F09 and F0A.
    QCOMPARE(seen.contains("T\x05"), newFamily);
    QCOMPARE(seen.last(), QByteArray("E\x20"));

    // Every area holds the unit's values, which no new object holds.
    OwnedUnitObjects reference;
    // The expected objects come from the simulated unit's own state, with board values included
    // only when address 1 has a board.
    FillFromImage(reference.Set(), bench.server.Unit().State(), headAddress == 1 && board);
    const auto uploaded = Fingerprint(bench.proxy->UploadSet());
    const auto expected = Fingerprint(reference.Set());
    OwnedUnitObjects fresh;
    const auto empty = Fingerprint(fresh.Set());
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        QCOMPARE(uploaded.value(it.key()), it.value());
        // With a head address other than 1 the board version is never read, so VersionNumber alone
        // may still equal a new object's value.
        if (it.key() != "VersionNumber" || headAddress == 1)
            QVERIFY2(it.value() != empty.value(it.key()), qPrintable(it.key()));
    }
    // The proxy's named upload members must be the very objects in UploadSet.
    QCOMPARE(bench.proxy->objUplPricing, bench.proxy->UploadSet().Pricing);
    QCOMPARE(bench.proxy->objUplUser3, bench.proxy->UploadSet().User3);
    // The open file's objects are untouched.
    QCOMPARE(Fingerprint(GlobalUnitObjects()), globalsBefore);

    // Progress: one text per step up to 100 %, then the success text; the bar is hidden.
    const QStringList& texts = bench.window.panelOneTexts;
    QCOMPARE(bench.window.progressMax, 172);
    QVERIFY(texts.contains(Label("00000113")));
    // The text right after the first plain starting label is the 1 % text, carrying the name of
    // option 0.
    QCOMPARE(texts.at(texts.indexOf(Label("00000113")) + 1),
             Label("00000113") + " (1%) " + Label("06120107"));
    // The 100 % text carries option 28's name; after it comes only the closing text.
    QCOMPARE(texts.at(texts.size() - 2), Label("00000113") + " (100%) " + Label("17140101"));
    QCOMPARE(texts.last(), Label("00000104"));
    QCOMPARE(bench.window.progressValues.last(), 172);
    QVERIFY(!bench.window.progressVisible);
    // The device version selector is back at 0 after the upload.
    QCOMPARE(bench.proxy->objOBC.VersionDevice(), quint8(0));

    // Headings: the command log opens with "UPLOAD"; each option read has one in each log; both
    // end with "End of Upload", the main log first.
    const QString mainLog = bench.Log("QDT4Log.log");
    const QString commandLog = bench.Log("QDT4Cmds.txt");
    // Only the command log gets the "UPLOAD" heading.
    QVERIFY(!mainLog.contains("UPLOAD\r\n"));
    QCOMPARE(CountOf(commandLog, CommandHeading("UPLOAD")), 1);
    QVERIFY(mainLog.contains(MainHeading("UPLD OPT: 0 " + Label("06120107"))));
    QVERIFY(commandLog.contains(CommandHeading("0 " + Label("06120107"))));
    QVERIFY(mainLog.contains(MainHeading("UPLD OPT: 14 " + Label("14070114"))));
    QVERIFY(commandLog.contains(CommandHeading("28 " + Label("17140101"))));
    // Twenty-three option headings reach the main log, and option 7 writes none there; command-log
    // headings carry the number without the "UPLD OPT:" prefix.
    QCOMPARE(CountOf(mainLog, "UPLD OPT: "), 23);
    QVERIFY(!mainLog.contains("UPLD OPT: 7 "));
    QVERIFY(mainLog.contains(MainHeading("End of Upload")));
    // The command log's end heading follows the heading of option 28, the last option.
    QVERIFY(commandLog.indexOf(CommandHeading("End of Upload")) >
            commandLog.indexOf(CommandHeading("28 " + Label("17140101"))));
}

// Each row names the request that fails, the fault injected there, the label id of the failing
// option's name, and the detail text expected after that name.
void TestUpload::failures_data() {
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<SimFault>("fault");
    QTest::addColumn<QString>("option");  // the label of the failing option's name
    QTest::addColumn<QString>("detail");
    QTest::newRow("NACK at printer label 57")
        << QByteArray("E\x19\x39") << SimFault::AckInsteadOfData << "22240101"
        << "24-57 (OBC NACK)";
    QTest::newRow("NACK at user 1")
        << QByteArray("E\x1C\x01") << SimFault::AckInsteadOfData << "06120100"
        << "4-1 (OBC NACK)";
    QTest::newRow("wrong echo at display syntax")
        << QByteArray("E\x10") << SimFault::WrongEcho << "16130302"
        << "16";
    QTest::newRow("bad length at time delays")
        << QByteArray("E\x0E") << SimFault::ShortData << "13070601"
        << "12 (OBC Bad Length) Exp: 7 - Rcv: 6)";
    QTest::newRow("NACK on row 35")
        << QByteArray("E\x22") << SimFault::AckInsteadOfData << "21130208"
        << "22(35) (OBC NACK)";
    QTest::newRow("NACK at product 3")
        << QByteArray("E\x11\x03") << SimFault::AckInsteadOfData << "27040105"
        << "25 (OBC NACK)";
    QTest::newRow("NACK at meter ID")
        << QByteArray("E\x20") << SimFault::AckInsteadOfData << "17140101"
        << "28 (OBC NACK)";
    // This row injects no fault; failures() corrupts a product reply and fills in the request
    // itself.
    QTest::newRow("refused product") << QByteArray() << SimFault::None << "27040105"
                                     << "25 (Bad Data)";
}

void TestUpload::failures() {
    QFETCH(QByteArray, request);
    QFETCH(SimFault, fault);
    QFETCH(QString, option);
    QFETCH(QString, detail);
    SimUnitState unit = MakeF0AUnit();
    if (request.isEmpty()) {
        // A product reply for a slot that does not exist: its parser refuses it.
        QByteArray product = unit.image.value("E\x11\x02");
        product[0] = '\x09';
        unit.image.insert("E\x11\x02", product);
        // The request is set to the corrupted product read so that the check on the last request
        // sent still holds.
        request = "E\x11\x02";
    }
    TransferBench bench(unit);
    QVERIFY(bench.started);
    if (fault != SimFault::None) bench.server.Unit().SetFaultAt(request, fault);
    const auto globalsBefore = Fingerprint(GlobalUnitObjects());

    QVERIFY(!bench.proxy->Upload());
    // For the "NACK at user 1" row this is the 00000131 label, ": ", user 1's option name, a
    // space, then "4-1 (OBC NACK)".
    const QString message = Label("00000131") + ": " + GetLabelText(option) + " " + detail;
    QCOMPARE(bench.platform.messages.shown.size(), 1);
    QCOMPARE(bench.platform.messages.shown.first().text, message);
    QCOMPARE(bench.platform.messages.shown.first().icon, MsgIcon::Critical);
    // Panel 1 shows the same text as the message box.
    QCOMPARE(bench.window.panels.value(1), message);
    QVERIFY(!bench.window.progressVisible);
    // Nothing is asked after the failing request.
    QCOMPARE(bench.Commands().last(), request);
    QCOMPARE(Fingerprint(GlobalUnitObjects()), globalsBefore);
    const QString mainLog = bench.Log("QDT4Log.log");
    const QString commandLog = bench.Log("QDT4Cmds.txt");
    // Either form is accepted: the main log may end with the end heading or only contain it.
    QVERIFY(mainLog.trimmed().endsWith(MainHeading("End of Upload").trimmed()) ||
            mainLog.contains(MainHeading("End of Upload")));
    QVERIFY(commandLog.lastIndexOf(CommandHeading("End of Upload")) >
            commandLog.lastIndexOf("UPLD"));

    const QStringList& texts = bench.window.panelOneTexts;
    if (option == "22240101") {
        // The labels are parsed only when all arrived.
        QCOMPARE(bench.proxy->objUplPrinterLabels->GetPrinterLabel(1), QString());
        QCOMPARE(bench.proxy->objUplDeliveryReportFormatTwo->GetDeliveryReport().at(0),
                 quint8(6));  // the report formats before them were read
    } else if (option == "06120100") {
        // User 1 holds the unit's passcode, while user 2 still equals a new clsUser2's passcode.
        QCOMPARE(bench.proxy->objUplUser1->GetPasscode(), QStringLiteral("314159"));
        QCOMPARE(bench.proxy->objUplUser2->GetPasscode(), clsUser2().GetPasscode());
    } else if (option == "17140101") {
        // After 171 steps: 99 % with the name of option 26.
        QCOMPARE(texts.at(texts.size() - 2), Label("00000113") + " (99%) " + Label("26130205"));
    }
}

// A table request answered with an ack does not stop the upload: that table is reset to an empty
// CalibTable, the other three keep the unit's values, the next table is still requested, and the
// success text is shown.
void TestUpload::refusedTableIsClearedAndUploadGoesOn() {
    TransferBench bench(MakeF09Unit());
    QVERIFY(bench.started);
    bench.server.Unit().SetFaultAt("E\x12\x02", SimFault::AckInsteadOfData);
    QVERIFY(bench.proxy->Upload());
    const clsManualCalibration& tables = *bench.proxy->objUplManualCalibration;
    QCOMPARE(tables.GetManualCalibRecord(2), CalibTable{});
    for (quint8 t : {0, 1, 3}) QVERIFY(!(tables.GetManualCalibRecord(t) == CalibTable{}));
    const QList<QByteArray> seen = bench.Commands();
    QCOMPARE(seen.at(seen.indexOf("E\x12\x02") + 1), QByteArray("E\x12\x03"));
    QCOMPARE(bench.window.panels.value(1), Label("00000104"));
}

void TestUpload::refusedStateShowsOnlyTheGate_data() {
    QTest::addColumn<bool>("candc");
    QTest::newRow("103") << true;
    QTest::newRow("104") << false;
}

// Both refused states, 103 (C and C mode with an X09 firmware id) and 104 (mode off), end at the
// gate. Two boxes are shown, no progress appears, and neither log gets an upload heading.
void TestUpload::refusedStateShowsOnlyTheGate() {
    QFETCH(bool, candc);
    SimUnitState unit = MakeF09Unit();
    if (candc) unit.headVersion = "QDT4 01.23 X09";
    unit.candcMode = candc;
    TransferBench bench(unit);
    QVERIFY(!bench.proxy->Upload());
    QCOMPARE(bench.platform.messages.shown.size(), 2);
    QVERIFY(!bench.window.progressShown);
    QVERIFY(!bench.Log("QDT4Cmds.txt").contains("UPLOAD"));
    QVERIFY(!bench.Log("QDT4Log.log").contains("End of Upload"));
}

// While a TransferOperation is alive the transfer counts as busy, and Upload returns false without
// sending a request or showing a box. When the scope ends, the busy flag clears and Upload
// succeeds on the same bench.
void TestUpload::oneOperationAtATime() {
    TransferBench bench;
    QVERIFY(bench.started);
    {
        TransferOperation running;
        QVERIFY(running.Entered());
        QVERIFY(IsTransferBusy());
        QVERIFY(!bench.proxy->Upload());
        QVERIFY(bench.Commands().isEmpty());
        QVERIFY(bench.platform.messages.shown.isEmpty());
    }
    QVERIFY(!IsTransferBusy());
    QVERIFY(bench.proxy->Upload());
}

QTEST_MAIN(TestUpload)
#include "tst_upload.moc"
