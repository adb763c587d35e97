// The single, record and shift operations through the real link against the simulated unit:
// the bytes the unit saw, where the replies landed, and what the user is told.

#include <QtTest>

#include "TransferBench.h"
#include "core/DeviceString.h"
#include "model/clsCCLoginInfo.h"
#include "records/RecordTransfer.h"
#include "records/clsRetrieveRecords.h"
#include "records/clsShiftReportInSetUp.h"
#include "records/clsShiftStartEnd.h"
#include "transfer/TransferGuard.h"

namespace {

QString Label(const char* id) {
    return GetLabelText(QString::fromLatin1(id));
}

// One byte from an int, for building expected request bytes.
QByteArray B(int value) {
    return QByteArray(1, static_cast<char>(value));
}

// Keeps what the record transfer reports through IRecordProgress. value starts at -1 so a missing
// SetValue call shows.
class RecordingProgress : public IRecordProgress {
  public:
    void SetRange(int minimum, int maximum) override { range = {minimum, maximum}; }
    void SetValue(int v) override { value = v; }
    void SetVisible(bool v) override { visible = v; }
    // Captions are appended in order, so the first and the last can be checked.
    void SetCaption(const QString& text) override { captions.append(text); }
    QPair<int, int> range;
    int value = -1;
    bool visible = false;
    QStringList captions;
};

// The global record objects, new, for the lifetime of the guard.
struct RecordGlobals {
    // Fresh objects replace any left in the globals.
    RecordGlobals() {
        gobjRetrieveRecords = std::make_unique<clsRetrieveRecords>();
        gobjShiftReportInSetUp = std::make_unique<clsShiftReportInSetUp>();
        gobjShiftStartEnd = std::make_unique<clsShiftStartEnd>();
    }
    // Resets the globals so no record object outlives the test.
    ~RecordGlobals() {
        gobjRetrieveRecords.reset();
        gobjShiftReportInSetUp.reset();
        gobjShiftStartEnd.reset();
    }
};

// Logs in to C and C with the shipped passcode.
bool LogInCandC(const FakePlatform& platform) {
    // The three steps short-circuit: if the file copy fails, no login is tried.
    return platform.CopyDataFile(QStringLiteral("Passcode.txt")) &&
           GetCCLoginInfoObject()->LoadPasscodeFile() &&
           GetCCLoginInfoObject()->CheckPasscode(QStringLiteral("357159"));
}

// Logging out is done by resetting the global login object.
void LogOutCandC() {
    gobjCCLoginInfo.reset();
}

// Gives the shift object start/end records and times, so that it has payloads to send.
void PrepareShift(TransferBench& bench) {
    // The upload gives the shift object its start/end records; the times then complete what it
    // sends.
    QVERIFY(bench.proxy->UploadShiftStartEndData());
    KeyedCollection times;
    times.Add(QStringLiteral("ShiftStartTime"), QStringLiteral("07:30"));
    times.Add(QStringLiteral("ShiftEndTime"), QStringLiteral("15:45"));
    QVERIFY(gobjShiftStartEnd->SetTimeOdometerData(times));
    // Cleared, so the test sees only the requests of the operation under test.
    bench.server.Unit().ClearRequests();
}

using Operation = std::function<bool(TransferBench&)>;

}  // namespace

// Lets operations travel in QTest data columns.
Q_DECLARE_METATYPE(Operation)

class TestUnitOperations : public QObject {
    Q_OBJECT
  private slots:
    void bytesOnTheLine_data();
    void bytesOnTheLine();
    void transactionRecords_data();
    void transactionRecords();
    void shiftReports();
    void shiftReportsFailing();
    void printerErrorText_data();
    void printerErrorText();
    void printerNotReady();
    void refusedSets_data();
    void refusedSets();
    void restartWithoutReply();
    void gateRefuses_data();
    void gateRefuses();
    void systemOptions();
    void systemOptionsNeedLoginAndCode();
    void recordObjectsReachTheUnit();
};

// Each row gives a family, an operation on the bench and the exact last request it must cause;
// some operations also check where the reply landed.
void TestUnitOperations::bytesOnTheLine_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QByteArray>("request");  // the last request the unit saw
    QTest::newRow("restart, preserve")
        << "F0A" << Operation([](TransferBench& b) { return b.proxy->SendRestartCommand(true); })
        << QByteArray("D\x1B\x00", 3);
    QTest::newRow("restart, initialize")
        << "F09" << Operation([](TransferBench& b) { return b.proxy->SendRestartCommand(false); })
        << QByteArray("D\x1B\x01");
    // Point 3 of table 2 lands at index 2 of the table arrays, so stored points count from 0.
    QTest::newRow("calibration point 3 of table 2") << "F0A" << Operation([](TransferBench& b) {
        gobjCalibration->SetNTCVolume(2, 3, 100.0f);
        return b.proxy->UploadCalbValues(3, 2) &&
               gobjCalibration->GetCalibTable(2).CalbRate[2] == 32.0f &&
               gobjCalibration->GetCalibTable(2).KFactor[2] == 1205.0f;
    }) << QByteArray("E\x13\x02\x03");
    // Point 9 reads the probe temperature rather than a table point, and the value is stored
    // converted by ToCelcius.
    QTest::newRow("probe temperature") << "F08" << Operation([](TransferBench& b) {
        return b.proxy->UploadCalbValues(9, 0) &&
               gobjTemperature->GetTemperatureValues().Item("ProbeTemp").toFloat() ==
                   clsTemperature::ToCelcius(68.5f);
    }) << QByteArray("Gt");
    // The request ends with the volume's single-precision bytes, set just before.
    QTest::newRow("calibration step") << "F09" << Operation([](TransferBench& b) {
        gobjCalibration->SetNTCVolume(1, 4, 25.0f);
        return b.proxy->DownloadCalibration(1);
    }) << QByteArray("D\x13\x01\x01\x04") + SingleToBytes(25.0f);
    // The expected bytes come from a fresh clsTemperature, so the global temperature object must
    // still hold its defaults here.
    QTest::newRow("temperature settings")
        << "F0A" << Operation([](TransferBench& b) { return b.proxy->DownloadCalibration(2); })
        << QByteArray("D\x1A") + clsTemperature().FormatDownloadString();
    // Report 3 goes out as byte 04.
    QTest::newRow("print shift report 3")
        << "F0A" << Operation([](TransferBench& b) { return b.proxy->PrintReport(3); })
        << QByteArray("D\x0C\x04");
    // Record 5 goes out as byte 05, unlike the report number.
    QTest::newRow("print record 5")
        << "F09" << Operation([](TransferBench& b) { return b.proxy->RetrieveRecord(5); })
        << QByteArray("D\x1F\x05");
    QTest::newRow("restore records")
        << "F08" << Operation([](TransferBench& b) { return b.proxy->RestoreTransRecords(); })
        << QByteArray("D\x1E");
    // The shift rows prepare the shift object first; bytesOnTheLine checks their payload apart
    // from this prefix.
    QTest::newRow("start a shift") << "F0A" << Operation([](TransferBench& b) {
        PrepareShift(b);
        return b.proxy->DownloadShift(true);
    }) << QByteArray("D\x0A");
    QTest::newRow("end a shift") << "F0A" << Operation([](TransferBench& b) {
        PrepareShift(b);
        return b.proxy->DownloadShift(false);
    }) << QByteArray("D\x0B");
    QTest::newRow("printer options") << "F09" << Operation([](TransferBench& b) {
        return b.proxy->UploadPrinterOptions() &&
               gobjPrinterOptions->GetPrinterOptions().Item("Advance").toInt() == 42;
    }) << QByteArray("E\x09");
    // The count comes back as an optional, and the simulated unit answers 3.
    QTest::newRow("number of transactions") << "F0A" << Operation([](TransferBench& b) {
        return b.proxy->UploadNumberOfTransactions() == std::optional<quint8>(3);
    }) << QByteArray("J\x00", 2);
}

void TestUnitOperations::bytesOnTheLine() {
    QFETCH(QString, family);
    QFETCH(Operation, operation);
    QFETCH(QByteArray, request);
    TransferBench bench(MakeUnit(family));
    RecordGlobals records;
    QVERIFY(bench.started);
    QVERIFY(operation(bench));
    const QList<QByteArray> seen = bench.Commands();
    QVERIFY(!seen.isEmpty());
    // Shift requests carry a payload from the shift object, so the data fixes only the prefix.
    if (request == "D\x0A" || request == "D\x0B") {
        // The payload is the shift object's own.
        QCOMPARE(seen.last(),
                 request + gobjShiftStartEnd->FormatDownloadString(request == "D\x0A"));
        // Start payloads are 103 bytes and end payloads 71, so a change in either format fails
        // here.
        QCOMPARE(gobjShiftStartEnd->FormatDownloadString(request == "D\x0A").size(),
                 request == "D\x0A" ? 103 : 71);
    } else {
        QCOMPARE(seen.last(), request);
    }
    // A successful operation shows no message.
    QVERIFY(bench.platform.messages.shown.isEmpty());
}

// Counts up to 255, the most an 8-bit count can hold.
void TestUnitOperations::transactionRecords_data() {
    QTest::addColumn<int>("count");
    QTest::newRow("1") << 1;
    QTest::newRow("3") << 3;
    QTest::newRow("60") << 60;
    QTest::newRow("255") << 255;
}

void TestUnitOperations::transactionRecords() {
    QFETCH(int, count);
    SimUnitState unit = MakeF0AUnit();
    unit.transactionCount = quint8(count);
    TransferBench bench(unit);
    RecordGlobals records;
    RecordingProgress progress;
    // Installed only around the call and removed before any check, so a failing QVERIFY cannot
    // return with the local object still installed.
    SetRecordProgress(&progress);
    const bool ok = bench.proxy->UploadTransactionRecords(quint8(count));
    SetRecordProgress(nullptr);
    QVERIFY(ok);
    const QList<QByteArray> seen = bench.Commands();
    QCOMPARE(seen.size(), 2 + count);
    for (int i = 0; i < count; ++i)
        QCOMPARE(seen.at(2 + i), QByteArray("J\x01", 2) + B(i & 0xFF) + B(i >> 8));
    QCOMPARE(progress.captions.size(), count);
    QCOMPARE(progress.captions.first(), QStringLiteral("Reading record: 1"));
    QCOMPARE(progress.captions.last(), "Reading record: " + QString::number(count));
    // Range 0 to count and a final value of count: one step per record.
    QCOMPARE(progress.range, qMakePair(0, count));
    QCOMPARE(progress.value, count);
    QVERIFY(progress.visible);
    QCOMPARE(gobjRetrieveRecords->GetNumRecords(), qint16(count));
    // Each record holds its own reply.
    const QByteArray last = bench.server.Unit().State().image.value(seen.last());
    bool ok0 = false, okLast = false;
    const TransactionRecord first = gobjRetrieveRecords->GetTransactionRecord(0, &ok0);
    // count - 1 is the last index; with count 1 it is the first record again, hence the guard
    // below.
    const TransactionRecord final = gobjRetrieveRecords->GetTransactionRecord(count - 1, &okLast);
    QVERIFY(ok0 && okLast);
    if (count > 1) QVERIFY(!(first == final));
    Q_UNUSED(last);

    // An empty reply for the second record: the count becomes -1.
    bench.server.Unit().SetFaultAt(QByteArray("J\x01\x01\x00", 4), SimFault::AckInsteadOfData);
    QVERIFY(!bench.proxy->UploadTransactionRecords(3));
    // A failed read leaves -1, not the number of records read before the failure.
    QCOMPARE(gobjRetrieveRecords->GetNumRecords(), qint16(-1));
}

void TestUnitOperations::shiftReports() {
    TransferBench bench(MakeF09Unit());
    RecordGlobals records;
    QVERIFY(bench.proxy->UploadShiftReport());
    const QList<QByteArray> seen = bench.Commands();
    // 4 shifts times 8 products gives 32 reads, keyed by shift then product, both counted from 1.
    QCOMPARE(seen.size(), 2 + 32);
    for (int s = 0; s < 4; ++s)
        for (int p = 0; p < 8; ++p)
            QCOMPARE(seen.at(2 + s * 8 + p), QByteArray("E\x0C", 2) + B(s + 1) + B(p + 1));
    QCOMPARE(bench.window.progressMax, 32);
    // The last value is 31, one below the maximum of 32, and the bar is hidden at the end.
    QCOMPARE(bench.window.progressValues.last(), 31);
    QVERIFY(bench.window.progressShown);
    QVERIFY(!bench.window.progressVisible);
    QCOMPARE(bench.window.panels.value(1), Label("00000124") + " 4");
    // Shift numbers are 1-based and product indexes 0-based here: index 7 holds product number 8.
    QCOMPARE(gobjShiftReportInSetUp->GetShiftReportRecord(4, 7).ProductNumber, quint8(8));
}

void TestUnitOperations::shiftReportsFailing() {
    TransferBench bench(MakeF09Unit());
    RecordGlobals records;
    // Refusing shift 2, product 5 makes it the 13th read. 8 + 4 replies were stored before it, and
    // nothing after it is sent.
    bench.server.Unit().SetFaultAt(QByteArray("E\x0C\x02\x05"), SimFault::AckInsteadOfData);
    QVERIFY(!bench.proxy->UploadShiftReport());
    QCOMPARE(bench.Commands().size(), 2 + 13);
    // 12 replies stored: shift 1 whole, shift 2 products 1 to 4.
    QCOMPARE(gobjShiftReportInSetUp->GetShiftReportRecord(1, 7).ProductNumber, quint8(8));
    QCOMPARE(gobjShiftReportInSetUp->GetShiftReportRecord(2, 3).ProductNumber, quint8(4));
    // The refused slot stays a default-constructed record.
    QCOMPARE(gobjShiftReportInSetUp->GetShiftReportRecord(2, 4), ShiftReportRecord{});
    QVERIFY(!bench.window.progressVisible);
    // The failure shows no message.
    QVERIFY(bench.platform.messages.shown.isEmpty());
}

void TestUnitOperations::printerErrorText_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    // Bit 1 gives Insert Invoice, 2 Remove Paper, 4 Printer Busy and 8 Printer Error, joined in
    // that order. 15 has all four, 5 gives bits 1 and 4, and 16 and 0 give an empty text.
    QTest::newRow("15") << 15
                        << "(15) = Insert Invoice.Remove Paper (Slip Printer Only).Printer Busy."
                           "Printer Error.";
    QTest::newRow("5") << 5 << "(5) = Insert Invoice.Printer Busy.";
    QTest::newRow("2") << 2 << "(2) = Remove Paper (Slip Printer Only).";
    QTest::newRow("16") << 16 << "";
    QTest::newRow("0") << 0 << "";
}

void TestUnitOperations::printerErrorText() {
    QFETCH(int, status);
    QFETCH(QString, text);
    QCOMPARE(clsCommunicationProxy::ShowPrinterError(quint8(status)), text);
}

// A printer status of 2 stops both print operations at the printer check, which stays the last
// request sent.
void TestUnitOperations::printerNotReady() {
    SimUnitState unit = MakeF0AUnit();
    unit.printerStatus = 2;
    TransferBench bench(unit);
    QVERIFY(!bench.proxy->RetrieveRecord(0));
    QCOMPARE(bench.platform.messages.shown.size(), 1);
    QCOMPARE(bench.platform.messages.shown.first().text,
             QStringLiteral("The unit's printer reports an error (2) = Remove Paper (Slip Printer "
                            "Only)."));
    // The record path shows the printer text without an icon, while the report path below shows a
    // label instead.
    QCOMPARE(bench.platform.messages.shown.first().icon, MsgIcon::None);
    QCOMPARE(bench.Commands().last(), QByteArray("T\x02"));
    QVERIFY(!bench.proxy->PrintReport(1));
    QCOMPARE(bench.platform.messages.shown.last().text, Label("00000016"));
    QCOMPARE(bench.Commands().last(), QByteArray("T\x02"));

    // A printer that does not answer is not ready either.
    bench.ExpectSilence();
    // Modify changes the running unit's state without rebuilding the bench.
    bench.server.Unit().Modify([](SimUnitState& s) { s.printerSilent = true; });
    bench.server.Unit().ClearRequests();
    QVERIFY(!bench.proxy->RetrieveRecord(0));
    QCOMPARE(bench.platform.messages.shown.last().text, Label("00000050"));
    QVERIFY(!bench.proxy->PrintReport(2));
    QCOMPARE(bench.platform.messages.shown.last().text, Label("00000016"));
    // No print request is sent: none of the requests the unit saw starts with 'D'.
    for (const QByteArray& command : bench.Commands()) QVERIFY(!command.startsWith('D'));
}

void TestUnitOperations::refusedSets_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("message");  // empty: none
    const QList<QPair<const char*, Operation>> ops = {
        {"restart", [](TransferBench& b) { return b.proxy->SendRestartCommand(true); }},
        {"calibration", [](TransferBench& b) { return b.proxy->DownloadCalibration(0); }},
        {"print record", [](TransferBench& b) { return b.proxy->RetrieveRecord(1); }},
        {"print report", [](TransferBench& b) { return b.proxy->PrintReport(4); }},
        {"shift",
         [](TransferBench& b) {
             PrepareShift(b);
             return b.proxy->DownloadShift(true);
         }},
        {"restore", [](TransferBench& b) { return b.proxy->RestoreTransRecords(); }},
        {"system options", [](TransferBench& b) { return b.proxy->DownloadSystemOptions(); }},
    };
    // One label per operation in ops order; restore shows none. Each data tag ends in its NACK
    // code, which refusedSets reads back.
    const QStringList messages = {"00000105", "00000098", "00000050", "00000016",
                                  "00000106", "",         "00000132"};
    // Each operation runs with NACK 1 and with NACK 2, 14 rows in all.
    for (int code : {1, 2}) {
        for (int i = 0; i < ops.size(); ++i) {
            QTest::addRow("%s, NACK %d", ops.at(i).first, code)
                << ops.at(i).second << messages.at(i);
        }
    }
}

void TestUnitOperations::refusedSets() {
    QFETCH(Operation, operation);
    QFETCH(QString, message);
    TransferBench bench(MakeF0AUnit());
    RecordGlobals records;
    QVERIFY(LogInCandC(bench.platform));
    bench.platform.CopyDataFile(QStringLiteral("Settings.ini"));
    // The code comes from the tag's last character, set by "NACK %d".
    const int code = QString::fromLatin1(QTest::currentDataTag()).endsWith('1') ? 1 : 2;
    // Only set commands are acknowledged; reads answer as before.
    bench.server.Unit().SetAckCode(quint8(code));
    const bool ok = operation(bench);
    // Logged out before any check, so a failing QVERIFY cannot leave the login set for the next
    // row.
    LogOutCandC();
    QVERIFY(!ok);
    // The refused set is the last request: a 'D' command, or 'Z' for the system options.
    QVERIFY(bench.Commands().last().startsWith(QByteArray("D")) ||
            bench.Commands().last().startsWith(QByteArray("Z")));
    if (message.isEmpty()) {
        QVERIFY(bench.platform.messages.shown.isEmpty());
    } else {
        QCOMPARE(bench.platform.messages.shown.size(), 1);
        QCOMPARE(bench.platform.messages.shown.first().text, GetLabelText(message));
        QCOMPARE(bench.platform.messages.shown.first().icon, MsgIcon::None);
    }
}

void TestUnitOperations::restartWithoutReply() {
    TransferBench bench(MakeF0AUnit());
    // The state check is answered, the restart's three attempts are not.
    bench.ExpectSilence();
    // Positions count from 0 and the state check takes 0 and 1, so 5 requests reach the unit in
    // all.
    for (int position : {2, 3, 4})
        bench.server.Unit().SetFaultAtPosition(position, SimFault::NoAnswer);
    QVERIFY(!bench.proxy->SendRestartCommand(false));
    // A restart that gets no reply shows no message.
    QVERIFY(bench.platform.messages.shown.isEmpty());
    QCOMPARE(bench.Commands().size(), 5);
    QVERIFY(!IsCommPortOpen());  // the link gave up and disconnected
}

// Every gated operation is tried with the port closed (state 0); three rows add states 102, 103
// and 104, whose texts come from GetConnectionStatusText.
void TestUnitOperations::gateRefuses_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("state");
    const QList<QPair<const char*, Operation>> gated = {
        {"restart", [](TransferBench& b) { return b.proxy->SendRestartCommand(true); }},
        {"calibration", [](TransferBench& b) { return b.proxy->DownloadCalibration(2); }},
        {"calibration values", [](TransferBench& b) { return b.proxy->UploadCalbValues(9, 0); }},
        {"records", [](TransferBench& b) { return b.proxy->UploadTransactionRecords(2); }},
        {"print record", [](TransferBench& b) { return b.proxy->RetrieveRecord(0); }},
        {"shift", [](TransferBench& b) { return b.proxy->DownloadShift(true); }},
        {"shift data", [](TransferBench& b) { return b.proxy->UploadShiftStartEndData(); }},
        {"shift reports", [](TransferBench& b) { return b.proxy->UploadShiftReport(); }},
        {"restore", [](TransferBench& b) { return b.proxy->RestoreTransRecords(); }},
        {"system options", [](TransferBench& b) { return b.proxy->DownloadSystemOptions(); }},
    };
    for (const auto& op : gated) QTest::addRow("%s, port closed", op.first) << op.second << 0;
    QTest::newRow("restart, silent") << gated.at(0).second << 102;
    QTest::newRow("records, firmware refused") << gated.at(3).second << 103;
    QTest::newRow("shift reports, not in C and C mode") << gated.at(7).second << 104;
}

void TestUnitOperations::gateRefuses() {
    QFETCH(Operation, operation);
    QFETCH(int, state);
    SimUnitState unit = MakeF09Unit();
    // This head version is what makes the firmware check refuse in state 103.
    if (state == 103) unit.headVersion = "QDT4 01.23 F07";
    unit.candcMode = state != 104;
    TransferBench bench(unit);
    RecordGlobals records;
    QVERIFY(LogInCandC(bench.platform));
    // The port is closed after the login, so the gate fails before any request.
    if (state == 0) CloseCommPort();
    if (state == 102) {
        bench.ExpectSilence();
        bench.server.Unit().SetFault(SimFault::NoAnswer);
    }
    const bool ok = operation(bench);
    LogOutCandC();
    QVERIFY(!ok);
    // A closed port gives one message; each other state gives two.
    QCOMPARE(bench.platform.messages.shown.size(), state == 0 ? 1 : 2);
    QCOMPARE(bench.platform.messages.shown.last().text, GetConnectionStatusText(quint8(state)));
    // Only state-check requests may appear; nothing of the operation itself is sent.
    for (const QByteArray& command : bench.Commands())
        QVERIFY(command == QByteArray("V\x00", 2) || command == QByteArray("T\x01"));
}

void TestUnitOperations::systemOptions() {
    // The same read and write run for each family, each on a fresh bench.
    for (const char* family : {"F08", "F09", "F0A"}) {
        SimUnitState unit = MakeUnit(QString::fromLatin1(family));
        // The code sent below, taken with Settings.ini copied, matches this one.
        unit.systemOptionsCode = "271828";
        TransferBench bench(unit);
        QVERIFY(bench.platform.CopyDataFile(QStringLiteral("Settings.ini")));
        QVERIFY(LogInCandC(bench.platform));
        // Reading: the global options take the unit's (both on in its image).
        QVERIFY(bench.proxy->UploadSystemOptions());
        QCOMPARE(gobjSystemOptions->GetSystemOptions(), (std::array<bool, 2>{true, true}));
        // Writing: the guard code and the option word; the unit reads back what it took.
        gobjSystemOptions->SetSystemOptions(false, true);
        QVERIFY(bench.proxy->DownloadSystemOptions());
        LogOutCandC();
        QCOMPARE(bench.Commands().last(),
                 QByteArray("Z\x01", 2) + "271828" + QByteArray("\x01\x00", 2));
        QCOMPARE(bench.server.Unit().State().image.value(QByteArray("Z\x00", 2)),
                 QByteArray("\x01\x00", 2));
        QCOMPARE(bench.window.panels.value(1), Label("27030101"));
        // The download log names row 27 on F08 and 28 on F09 and F0A, followed by a blank and no
        // area text.
        const QString row = QString::fromLatin1(family) == "F08" ? "27" : "28";
        const QString mainLog = bench.Log("QDT4Log.log");
        const QString commandLog = bench.Log("QDT4Cmds.txt");
        QVERIFY(mainLog.contains("UPLD OPT: 6 " + Label("00130202") + "\r\n"));
        QVERIFY(commandLog.contains(":*6 " + Label("00130202") + "\r\n"));
        QVERIFY(mainLog.contains("DWLD OPT: " + row + " \r\n"));
        QVERIFY(commandLog.contains(":*" + row + " \r\n"));
        // The guard code reaches neither log, as text or as bytes.
        for (const QString& log : {mainLog, commandLog}) {
            QVERIFY(!log.contains("271828"));
            QVERIFY(!log.contains("$32,$37,$31,$38,$32,$38"));
        }
    }
}

void TestUnitOperations::systemOptionsNeedLoginAndCode() {
    SimUnitState unit = MakeF0AUnit();
    unit.systemOptionsCode = "000000";
    TransferBench bench(unit);
    // Without the C and C login nothing is sent.
    LogOutCandC();
    QVERIFY(!bench.proxy->DownloadSystemOptions());
    QVERIFY(bench.Commands().isEmpty());
    QVERIFY(LogInCandC(bench.platform));
    // Without the code setting the user is told and nothing beyond the state check is sent.
    QVERIFY(!bench.proxy->DownloadSystemOptions());
    // Without the settings file only the state check's 2 requests go out, and the user gets one
    // message.
    QCOMPARE(bench.Commands().size(), 2);
    QCOMPARE(bench.platform.messages.shown.size(), 1);
    // A code the unit does not take: refused with NACK 2.
    QVERIFY(bench.platform.CopyDataFile(QStringLiteral("Settings.ini")));
    QVERIFY(!bench.proxy->DownloadSystemOptions());
    LogOutCandC();
    QCOMPARE(bench.platform.messages.shown.last().text, Label("00000132"));
    QVERIFY(bench.Commands().last().startsWith("Z\x01"));
    // A failed read names the area and the link's error.
    bench.server.Unit().SetFaultAt(QByteArray("Z\x00", 2), SimFault::AckInsteadOfData);
    QVERIFY(!bench.proxy->UploadSystemOptions());
    // The area's name, a blank, then the link's error text, which starts with its own blank.
    const QString failure = Label("00000131") + ": " + Label("00130202") + "  (OBC NACK)";
    QCOMPARE(bench.platform.messages.shown.last().text, failure);
    QCOMPARE(bench.platform.messages.shown.last().icon, MsgIcon::Critical);
    QCOMPARE(bench.window.panels.value(1), failure);
}

void TestUnitOperations::recordObjectsReachTheUnit() {
    // The record objects ask through the installed bridge; one operation at a time.
    TransferBench bench(MakeF0AUnit());
    RecordGlobals records;
    // RecordTransfer reaches the unit through the bench's proxy.
    QVERIFY(RecordTransfer().UploadShiftStartEndData());
    QCOMPARE(bench.Commands().last(), QByteArray("E\x0A"));
    {
        // While a TransferOperation exists, both the bridge and the proxy refuse and send nothing.
        TransferOperation running;
        bench.server.Unit().ClearRequests();
        QVERIFY(!RecordTransfer().PrintReport(1));
        QVERIFY(!bench.proxy->UploadPrinterOptions());
        QVERIFY(bench.Commands().isEmpty());
    }
    // Once the proxy is destroyed, the bridge's call fails.
    bench.proxy.reset();
    QVERIFY(!RecordTransfer().UploadShiftStartEndData());
}

QTEST_MAIN(TestUnitOperations)
#include "tst_unitoperations.moc"
