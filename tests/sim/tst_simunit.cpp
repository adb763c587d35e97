// The simulated unit's protocol, without a terminal: what it answers and what it stores.

#include <QtTest>

#include "SimUnit.h"
#include "link/OBCFrame.h"

namespace {
QByteArray Request(const QByteArray& command, quint8 address = 1) {
    return PacketizeOBCFrame(address, command);
}
QByteArray Joined(const QList<QByteArray>& pieces) {
    QByteArray all;
    for (const QByteArray& p : pieces) all += p;
    return all;
}
QByteArray DataOf(const QByteArray& frame, const QByteArray& echo) {
    OBCRxBuffer buffer;
    if (!FindOBCFrame(frame, echo, buffer)) return QByteArrayLiteral("<none>");
    QByteArray data;
    for (int i = int(echo.size()) + 2; i <= buffer.length - 2; ++i)
        data.append(char(buffer.bytes[size_t(i)]));
    return data;
}
}  // namespace

class TestSimUnit : public QObject {
    Q_OBJECT
  private slots:
    void answersEveryReadRow_data();
    void answersEveryReadRow();
    void versionAndMode();
    void setIsStoredAndReadBack();
    void probeAndManualTables_data();
    void probeAndManualTables();
    void faults();
    void requestsAcrossChunks();
    void faultAimedAtOneRequest();
};

void TestSimUnit::answersEveryReadRow_data() {
    QTest::addColumn<QString>("family");
    QTest::newRow("F0A") << "F0A";
    QTest::newRow("F09") << "F09";
    QTest::newRow("F08") << "F08";
}

void TestSimUnit::answersEveryReadRow() {
    QFETCH(QString, family);
    SimUnit unit(MakeUnit(family));
    const OBCUploadTable table = BuildUploadTable(family);
    for (int r = 0; r < table.size(); ++r) {
        for (int v = 0; v < 2; ++v) {
            const OBCUploadCommand& row = table.at(r);
            if (row.ReqSub[v].isEmpty()) continue;
            // System data (row 29) shares its request with system options (row 6).
            if (r == ReadSystemDataCmd) continue;
            const QByteArray params = r == ReadUserCmd ? QByteArray(1, '\x01') : QByteArray();
            const auto replies = unit.Feed(Request(row.ReqCode + row.ReqSub[v] + params));
            QCOMPARE(replies.size(), 1);
            QCOMPARE(DataOf(Joined(replies.first()), row.RspCode + row.RspSub[v]).size(),
                     qsizetype(row.RspLen[v]));
        }
    }
}

void TestSimUnit::versionAndMode() {
    SimUnit unit(MakeF08Unit());
    QByteArray head = DataOf(Joined(unit.Feed(Request(QByteArray("V\x00", 2), 1)).first()),
                             QByteArray("U\x00", 2));
    QCOMPARE(head.size(), 18);
    QCOMPARE(head.mid(11, 3), QByteArray("F08"));
    QByteArray board = DataOf(Joined(unit.Feed(Request(QByteArray("V\x00", 2), 0x81)).first()),
                              QByteArray("U\x00", 2));
    QCOMPARE(board.left(14), unit.State().ibVersion);
    QCOMPARE(DataOf(Joined(unit.Feed(Request("T\x01")).first()), "M\x01"), QByteArray("\x80"));
    unit.Modify([](SimUnitState& s) { s.candcMode = false; });
    QCOMPARE(DataOf(Joined(unit.Feed(Request("T\x01")).first()), "M\x01"), QByteArray(1, '\x00'));
    // Another head address gets no answer.
    QVERIFY(unit.Feed(Request("T\x01", 2)).isEmpty());
}

void TestSimUnit::setIsStoredAndReadBack() {
    SimUnit unit(MakeF09Unit());
    const QByteArray delays("\x0A\x00\x14\x00\x1E\x00\x05", 7);
    QCOMPARE(DataOf(Joined(unit.Feed(Request(QByteArray("D\x0E") + delays)).first()), "A"),
             QByteArray(1, '\x00'));
    QCOMPARE(DataOf(Joined(unit.Feed(Request("E\x0E")).first()), "C\x0E"), delays);
    // A user record is sent as 3 and read back as 1.
    const QByteArray user(
        "\x03"
        "123456"
        "\x01\x01",
        9);
    unit.Feed(Request(QByteArray("D\x1C") + user));
    QCOMPARE(DataOf(Joined(unit.Feed(Request(QByteArray("E\x1C\x01", 3))).first()), "C\x1C"),
             QByteArray("\x01"
                        "123456"
                        "\x01\x01",
                        9));
    QCOMPARE(unit.State().received.value("D\x0E").size(), 1);
    unit.SetAckCode(2);
    QCOMPARE(DataOf(Joined(unit.Feed(Request(QByteArray("D\x0E") + delays)).first()), "A"),
             QByteArray(1, '\x02'));
    // F08 does not understand the printer-type command of F09.
    SimUnit old(MakeF08Unit());
    QCOMPARE(DataOf(Joined(old.Feed(Request("D\x1D\x01")).first()), "A"), QByteArray(1, '\x01'));
}

void TestSimUnit::probeAndManualTables_data() {
    QTest::addColumn<QString>("family");
    QTest::newRow("F0A") << "F0A";
    QTest::newRow("F08") << "F08";
}

// The probe reads what was set; a manual calibration table set is read back as that table
// alone.
void TestSimUnit::probeAndManualTables() {
    QFETCH(QString, family);
    SimUnitState state = MakeUnit(family);
    SetProbeTemperature(state, 77.5f);
    SimUnit unit(state);
    QCOMPARE(DataOf(Joined(unit.Feed(Request("Gt")).first()), "Ft"),
             QByteArray("\x00\x00\x9B\x42", 4));
    QByteArray table(1, '\x02');
    for (int i = 0; i < 64; ++i) table.append(char(i * 3 + 1));
    const QByteArray before = DataOf(Joined(unit.Feed(Request("E\x12\x01")).first()), "C\x12");
    QCOMPARE(DataOf(Joined(unit.Feed(Request(QByteArray("D\x12") + table)).first()), "A"),
             QByteArray(1, '\x00'));
    QCOMPARE(DataOf(Joined(unit.Feed(Request("E\x12\x02")).first()), "C\x12"), table);
    QCOMPARE(DataOf(Joined(unit.Feed(Request("E\x12\x01")).first()), "C\x12"), before);
}

void TestSimUnit::faults() {
    SimUnit unit(MakeF09Unit());
    unit.SetFault(SimFault::NoAnswer, 1);
    QVERIFY(unit.Feed(Request("E\x0D")).isEmpty());
    QCOMPARE(unit.Feed(Request("E\x0D")).size(), 1);  // the fault was used up

    unit.SetFault(SimFault::SplitWithPauses, 1);
    const auto split = unit.Feed(Request("E\x0E")).first();
    QVERIFY(split.size() > 2);
    QCOMPARE(DataOf(Joined(split), "C\x0E").size(), 7);

    const QByteArray plain = Joined(unit.Feed(Request("E\x0E")).first());
    unit.SetFault(SimFault::EscapeAll, 1);
    const QByteArray escaped = Joined(unit.Feed(Request("E\x0E")).first());
    QVERIFY(escaped.count('\x7D') >= 7);
    QCOMPARE(escaped.size(), plain.size() + escaped.count('\x7D'));
    QCOMPARE(DataOf(escaped, "C\x0E"), DataOf(plain, "C\x0E"));

    unit.SetFault(SimFault::StopHalfway, 1);
    QVERIFY(!Joined(unit.Feed(Request("E\x0E")).first()).endsWith('\x7E'));
    unit.SetFault(SimFault::WrongChecksum, 1);
    QCOMPARE(DataOf(Joined(unit.Feed(Request("E\x0E")).first()), "C\x0E"), QByteArray("<none>"));
    // A request with a bad checksum is recorded but not answered.
    QByteArray bad = Request("E\x0E");
    bad[bad.size() - 2] = char(bad.at(bad.size() - 2) + 1);
    unit.ClearRequests();
    QVERIFY(unit.Feed(bad).isEmpty());
    QCOMPARE(unit.Requests().size(), 1);
    QVERIFY(!unit.Requests().first().checksumOk);
}

void TestSimUnit::requestsAcrossChunks() {
    SimUnit unit(MakeF09Unit());
    const QByteArray frame = Request(QByteArray("E\x1C\x02", 3));
    QVERIFY(unit.Feed(frame.left(3)).isEmpty());
    QCOMPARE(unit.Feed(frame.mid(3)).size(), 1);
    QCOMPARE(unit.Requests().first().command, QByteArray("E\x1C\x02", 3));
}

void TestSimUnit::faultAimedAtOneRequest() {
    SimUnit unit(MakeF09Unit());
    unit.Feed(Request("E\x0E"));  // seen before the aim is taken: positions count from here
    unit.SetFaultAt(QByteArray("E\x19\x39"), SimFault::NoAnswer);
    unit.SetFaultAtPosition(1, SimFault::NoAnswer);
    QCOMPARE(unit.Feed(Request("E\x0E")).size(), 1);                  // position 0
    QVERIFY(unit.Feed(Request("E\x0D")).isEmpty());                   // position 1
    QCOMPARE(unit.Feed(Request(QByteArray("E\x19\x38"))).size(), 1);  // another label
    QVERIFY(unit.Feed(Request(QByteArray("E\x19\x39"))).isEmpty());
    QCOMPARE(unit.Feed(Request(QByteArray("E\x19\x39"))).size(), 1);  // once only
    // A unit without an interface board is silent to the board bit.
    unit.Modify([](SimUnitState& s) { s.hasInterfaceBoard = false; });
    QVERIFY(unit.Feed(Request(QByteArray("V\x00", 2), 0x81)).isEmpty());
    QCOMPARE(unit.Feed(Request(QByteArray("V\x00", 2), 0x01)).size(), 1);
}

QTEST_GUILESS_MAIN(TestSimUnit)
#include "tst_simunit.moc"
