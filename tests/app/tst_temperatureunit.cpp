// The temperature dialog and the manual calibration tables against the simulated unit, through
// the application's unit operations and the real link: the bytes the unit receives, the probe
// it reports, and what the user is told when the unit cannot be reached.

#include <QtTest>

#include "../transfer/TransferBench.h"
#include "app/AppUnitOperations.h"
#include "editors/product/ManualCalibrationRules.h"
#include "editors/product/TemperatureRules.h"
#include "link/modCommunications.h"
#include "model/clsCCLoginInfo.h"
#include "transfer/DownloadAreas.h"

using namespace temperature_dialog;

namespace {

// The open file's transfer object on the simulated unit, with the dialog's operations on it.
struct UnitDialogBench {
    // Installs the application's unit operations so the dialog rules can reach the unit, then
    // hands the bench's proxy to the global that the rules go through.
    explicit UnitDialogBench(SimUnitState unit) : bench(std::move(unit)) {
        InstallAppUnitOperations();
        gobjCommunicationProxy = std::move(bench.proxy);
    }
    // Undoes the constructor and clears a cancel flag a login may have set, so the next row starts
    // with no proxy, no operations and no pending cancel.
    ~UnitDialogBench() {
        gobjCommunicationProxy.reset();
        SetTemperatureUnitOperations(nullptr);
        gblnLoginCancel = false;
    }
    QStringList Messages() const {
        QStringList texts;
        for (const ShownMessage& m : bench.platform.messages.shown) texts << m.text;
        return texts;
    }
    // Returns the payload of every command that starts with the given code and sub-code, with
    // those two bytes cut off; Sets("D\x1A") yields each payload sent after 'D' 0x1A.
    QList<QByteArray> Sets(const QByteArray& codeAndSub) {
        QList<QByteArray> found;
        for (const QByteArray& command : bench.Commands())
            if (command.startsWith(codeAndSub)) found << command.mid(2);
        return found;
    }
    TransferBench bench;
};

// Sets the temperature object with compensation on, the given units and reference and calibration
// temperatures, and a zero probe; the global units flag is set to match so the rules and the file
// agree.
void SetTemperature(bool fahrenheit, float ref, float calb) {
    KeyedCollection values;
    values.Add(QStringLiteral("Units"), fahrenheit);
    values.Add(QStringLiteral("TempComp"), true);
    values.Add(QStringLiteral("RefTemp"), ref);
    values.Add(QStringLiteral("CalbTemp"), calb);
    values.Add(QStringLiteral("ProbeTemp"), 0.0f);
    gobjTemperature->SetTemperatureValues(values);
    gblnTemperatureUnits = fahrenheit;
}

QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}

}  // namespace

class TestTemperatureUnit : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { gblnTemperatureUnits = false; }
    void downloadPayload_data();
    void downloadPayload();
    void probeShown_data();
    void probeShown();
    void cancelledLoginSendsNothing();
    void unitInWrongState_data();
    void unitInWrongState();
    void manualTablesReadBackEqual();
};

void TestTemperatureUnit::downloadPayload_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("fahrenheit");
    QTest::addColumn<float>("ref");
    QTest::addColumn<float>("calb");
    QTest::addColumn<QByteArray>("payload");
    // The two rows differ only in the first payload byte, although one file holds Celsius values
    // and the other Fahrenheit ones.
    QTest::newRow("Celsius file") << "F0A" << false << 15.5f << 20.0f
                                  << Hex("00019A996F4200008842");
    QTest::newRow("Fahrenheit file, F08")
        << "F08" << true << 59.9f << 68.0f << Hex("01019A996F4200008842");
}

void TestTemperatureUnit::downloadPayload() {
    QFETCH(QString, family);
    QFETCH(bool, fahrenheit);
    QFETCH(float, ref);
    QFETCH(float, calb);
    QFETCH(QByteArray, payload);
    UnitDialogBench b(MakeUnit(family));
    SetTemperature(fahrenheit, ref, calb);
    clsTemperatureRules rules;
    rules.Load();
    // Buttons that reach the unit are enabled by Load only because a proxy is installed.
    QVERIFY(rules.unitButtonsEnabled);
    rules.Download();
    QCOMPARE(b.Messages(), QStringList());
    QCOMPARE(b.Sets("D\x1A"), QList<QByteArray>{payload});
    // With the units unchanged, this Download asks for no login, while one after SelectUnits does.
    QCOMPARE(b.bench.window.ccLoginShown, 0);
}

void TestTemperatureUnit::probeShown_data() {
    QTest::addColumn<bool>("fahrenheit");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Celsius file") << false << "25.2";
    QTest::newRow("Fahrenheit file") << true << "77.5";
}

void TestTemperatureUnit::probeShown() {
    QFETCH(bool, fahrenheit);
    QFETCH(QString, shown);
    SimUnitState unit = MakeF09Unit();
    // The unit reports 77.5; the Celsius file shows 25.2 and the Fahrenheit file 77.5, so the
    // probe is shown in the file's units.
    SetProbeTemperature(unit, 77.5f);
    UnitDialogBench b(unit);
    SetTemperature(fahrenheit, 15.5f, 20.0f);
    clsTemperatureRules rules;
    rules.Load();
    rules.Upload();
    QCOMPARE(b.Messages(), QStringList());
    // Upload ends with the probe read, the two-character command "Gt".
    QCOMPARE(b.bench.Commands().last(), QByteArray("Gt"));
    QCOMPARE(rules.txtProbeTemp, shown);
    // The units box index follows the file: 0 for Celsius, 1 for Fahrenheit.
    QCOMPARE(rules.cboUnits, fahrenheit ? 1 : 0);
}

void TestTemperatureUnit::cancelledLoginSendsNothing() {
    UnitDialogBench b(MakeF0AUnit());
    SetTemperature(false, 15.5f, 20.0f);
    // Refuses the login without setting the cancel flag; the test still expects the flag clear
    // afterwards.
    b.bench.window.ccLoginAnswer = [] { return false; };
    clsTemperatureRules rules;
    rules.Load();
    // Index 1 picks Fahrenheit, a change of units that makes Download ask for the login.
    rules.SelectUnits(1);
    // Requests are cleared so the comparison below sees only what Download sends.
    b.bench.server.Unit().ClearRequests();
    rules.Download();
    QCOMPARE(b.bench.window.ccLoginShown, 1);
    QCOMPARE(b.bench.Commands(), QList<QByteArray>());
    QCOMPARE(b.Messages(), QStringList{GetLabelText(QStringLiteral("23170114"))});
    // After the refused login the stored units stay Celsius, despite the selection made in the
    // dialog.
    QCOMPARE(gobjTemperature->GetTemperatureValues().Item("Units").toBool(), false);
    QVERIFY(!gblnLoginCancel);
}

void TestTemperatureUnit::unitInWrongState_data() {
    QTest::addColumn<bool>("download");
    QTest::newRow("Download") << true;
    QTest::newRow("Upload") << false;
}

// A unit out of C and C mode: the transfer's own message, then the dialog's.
void TestTemperatureUnit::unitInWrongState() {
    QFETCH(bool, download);
    SimUnitState unit = MakeF09Unit();
    // Takes the unit out of C and C mode, so every transfer meets the wrong state.
    unit.candcMode = false;
    UnitDialogBench b(unit);
    SetTemperature(false, 15.5f, 20.0f);
    clsTemperatureRules rules;
    rules.Load();
    if (download)
        rules.Download();
    else
        rules.Upload();
    const QStringList messages = b.Messages();
    // Only the last two messages are fixed; what the transfer shows before them is not checked.
    QVERIFY(messages.size() >= 2);
    QCOMPARE(messages.mid(messages.size() - 2),
             (QStringList{GetConnectionStatusText(104), GetLabelText("00000011")}));
    QCOMPARE(b.Sets("D\x1A"), QList<QByteArray>());
    QVERIFY(!b.bench.Commands().contains(QByteArray("Gt")));
    // After the failure the unit buttons stay enabled and the dialog can still close.
    QVERIFY(rules.unitButtonsEnabled);
    QVERIFY(rules.CanClose());
}

// Tables the editor stored reach the unit on the manual calibration row, one request per table,
// and an upload reads them back equal.
void TestTemperatureUnit::manualTablesReadBackEqual() {
    using namespace manual_calibration;
    UnitDialogBench b(MakeF0AUnit());
    b.bench.window.ccLoginAnswer = [] { return true; };
    clsManualCalibrationRules editor;
    editor.Load();
    // Table t gets 8 - 2t set points (8, 6, 4 and 2); the rest stay empty. Example: t = 1, s = 0
    // gives rate 5.5 + 1 = 6.5 and counts 1000.25 + 0.5 = 1000.75.
    CalibPoints points{};
    for (int t = 0; t < 4; ++t)
        for (int s = 0; s < 8 - 2 * t; ++s)
            points[t][s] = clsFlowEncoderData{5.5f * float(s + 1) + float(t),
                                              1000.25f + float(s) + 0.5f * float(t)};
    editor.UpdateFlowEncoderValues(points);
    QVERIFY(editor.IsChanged());
    // OK stores the tables after one login, answered true above, and closes the editor.
    QCOMPARE(editor.OK(), OkResult::Close);
    QCOMPARE(b.bench.window.ccLoginShown, 1);
    DownloadSelection selection{};
    // Only entry 19 is selected, the manual calibration row, so no other area's requests mix in.
    selection[19] = 1;
    QVERIFY(gobjCommunicationProxy->Download(selection));
    const QList<QByteArray> sent = b.Sets("D\x12");
    QCOMPARE(sent.size(), 4);
    for (int t = 0; t < 4; ++t) {
        // Each table request carries 65 bytes after code and sub-code, led by the table index.
        QCOMPARE(sent.at(t).size(), 65);
        QCOMPARE(quint8(sent.at(t).at(0)), quint8(t));
    }
    QVERIFY(gobjCommunicationProxy->Upload());
    const clsManualCalibration& read = *gobjCommunicationProxy->objUplManualCalibration;
    for (quint8 t = 0; t < 4; ++t) {
        const CalibTable table = read.GetManualCalibRecord(t);
        // The tables read back equal the open file's calibration tables, which OK stored.
        QCOMPARE(table, gobjCalibration->GetCalibTable(t));
        for (int s = 0; s < 8; ++s) {
            // Empty set points are expected to read back as a default-constructed
            // clsFlowEncoderData.
            const clsFlowEncoderData written = points[t][s].value_or(clsFlowEncoderData{});
            QCOMPARE(table.CalbRate[s], written.FlowRate);
            QCOMPARE(table.KFactor[s], written.EncoderCounts);
        }
    }
}

QTEST_MAIN(TestTemperatureUnit)
#include "tst_temperatureunit.moc"
