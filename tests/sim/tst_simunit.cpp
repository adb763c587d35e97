// The simulated unit's protocol, without a terminal: what it answers and what it stores.

#include <QtTest>

#include "SimUnit.h"
#include "core/DeviceString.h"
#include "link/OBCFrame.h"

// Lets SimFault be the type of a QTest data column, which calibrationSteps_data uses.
Q_DECLARE_METATYPE(SimFault)

namespace {
// Address 1 is the default head address in SimUnitState, so the factory units answer it unless a
// test says otherwise.
QByteArray Request(const QByteArray& command, quint8 address = 1) {
    return PacketizeOBCFrame(address, command);
}
// The unit gives each reply as pieces meant to be written with pauses between them; joining them
// gives the whole reply for parsing.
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
    void calibrationSteps_data();
    void calibrationSteps();
};

void TestSimUnit::answersEveryReadRow_data() {
    QTest::addColumn<QString>("family");
    QTest::newRow("F0A") << "F0A";
    QTest::newRow("F09") << "F09";
    QTest::newRow("F08") << "F08";
}

// Sends every read row of the family's table, for each variant that has a sub-code, and checks
// that each gets exactly one reply whose data length is the row's RspLen.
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
            // The user read carries one parameter byte; 1 is sent.
            const QByteArray params = r == ReadUserCmd ? QByteArray(1, '\x01') : QByteArray();
            const auto replies = unit.Feed(Request(row.ReqCode + row.ReqSub[v] + params));
            QCOMPARE(replies.size(), 1);
            QCOMPARE(DataOf(Joined(replies.first()), row.RspCode + row.RspSub[v]).size(),
                     qsizetype(row.RspLen[v]));
        }
    }
}

// Address 1 reaches the head and 0x81 (bit 7 set) reaches the interface board. Both answer the
// version request "V 00" with echo "U 00".
void TestSimUnit::versionAndMode() {
    SimUnit unit(MakeF08Unit());
    QByteArray head = DataOf(Joined(unit.Feed(Request(QByteArray("V\x00", 2), 1)).first()),
                             QByteArray("U\x00", 2));
    QCOMPARE(head.size(), 18);
    // The 14-character head version ends in the family id, so offsets 11 to 13 of the reply data
    // give "F08".
    QCOMPARE(head.mid(11, 3), QByteArray("F08"));
    QByteArray board = DataOf(Joined(unit.Feed(Request(QByteArray("V\x00", 2), 0x81)).first()),
                              QByteArray("U\x00", 2));
    QCOMPARE(board.left(14), unit.State().ibVersion);
    // candcMode is true by default, so the mode byte has bit 7 set (0x80). Clearing it makes the
    // byte 0.
    QCOMPARE(DataOf(Joined(unit.Feed(Request("T\x01")).first()), "M\x01"), QByteArray("\x80"));
    unit.Modify([](SimUnitState& s) { s.candcMode = false; });
    QCOMPARE(DataOf(Joined(unit.Feed(Request("T\x01")).first()), "M\x01"), QByteArray(1, '\x00'));
    // Another head address gets no answer.
    QVERIFY(unit.Feed(Request("T\x01", 2)).isEmpty());
}

// A set is acknowledged with echo "A" and one code byte, and is both stored in the image and
// appended to the received list.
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
    // From here on, acknowledgements carry code 2 whatever the command.
    unit.SetAckCode(2);
    QCOMPARE(DataOf(Joined(unit.Feed(Request(QByteArray("D\x0E") + delays)).first()), "A"),
             QByteArray(1, '\x02'));
    // F08 does not understand the printer-type command of F09.
    SimUnit old(MakeF08Unit());
    // An F08 unit answers this F09 set command with code 1 rather than storing it.
    QCOMPARE(DataOf(Joined(old.Feed(Request("D\x1D\x01")).first()), "A"), QByteArray(1, '\x01'));
}

// Each family listed here gets the probe read and the manual table set and read.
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
    // 77.5 °F comes back as the little-endian single 0x429B0000.
    QCOMPARE(DataOf(Joined(unit.Feed(Request("Gt")).first()), "Ft"),
             QByteArray("\x00\x00\x9B\x42", 4));
    // A table set is the table number followed by 64 bytes, 8 per point. Setting table 2 must
    // leave table 1 reading as it did before.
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
    // A count of 1 covers only the next reply, so the same request is answered again at once.
    QCOMPARE(unit.Feed(Request("E\x0D")).size(), 1);  // the fault was used up

    unit.SetFault(SimFault::SplitWithPauses, 1);
    const auto split = unit.Feed(Request("E\x0E")).first();
    // More than two pieces shows the reply was split, yet the pieces still join into a frame with
    // all 7 data bytes.
    QVERIFY(split.size() > 2);
    QCOMPARE(DataOf(Joined(split), "C\x0E").size(), 7);

    const QByteArray plain = Joined(unit.Feed(Request("E\x0E")).first());
    unit.SetFault(SimFault::EscapeAll, 1);
    const QByteArray escaped = Joined(unit.Feed(Request("E\x0E")).first());
    QVERIFY(escaped.count('\x7D') >= 7);
    // Each escape byte lengthens the frame by exactly one, and the data reads the same once it is
    // unescaped.
    QCOMPARE(escaped.size(), plain.size() + escaped.count('\x7D'));
    QCOMPARE(DataOf(escaped, "C\x0E"), DataOf(plain, "C\x0E"));

    unit.SetFault(SimFault::StopHalfway, 1);
    // Without its closing flag the frame is cut off before its end.
    QVERIFY(!Joined(unit.Feed(Request("E\x0E")).first()).endsWith('\x7E'));
    unit.SetFault(SimFault::WrongChecksum, 1);
    QCOMPARE(DataOf(Joined(unit.Feed(Request("E\x0E")).first()), "C\x0E"), QByteArray("<none>"));
    // A request with a bad checksum is recorded but not answered.
    QByteArray bad = Request("E\x0E");
    // The byte before the closing flag is the checksum; raising it by one makes the request's
    // checksum wrong.
    bad[bad.size() - 2] = char(bad.at(bad.size() - 2) + 1);
    // Clears the list first, so the bad request is the only one recorded.
    unit.ClearRequests();
    QVERIFY(unit.Feed(bad).isEmpty());
    QCOMPARE(unit.Requests().size(), 1);
    QVERIFY(!unit.Requests().first().checksumOk);
}

void TestSimUnit::requestsAcrossChunks() {
    SimUnit unit(MakeF09Unit());
    const QByteArray frame = Request(QByteArray("E\x1C\x02", 3));
    // Three bytes are not a whole frame, so the unit keeps them pending and answers once the rest
    // arrives. It records the command unescaped and without its checksum.
    QVERIFY(unit.Feed(frame.left(3)).isEmpty());
    QCOMPARE(unit.Feed(frame.mid(3)).size(), 1);
    QCOMPARE(unit.Requests().first().command, QByteArray("E\x1C\x02", 3));
}

// A fault aimed at a command fires on the first exact match only. A fault aimed at a position
// counts the requests seen after it is set.
void TestSimUnit::faultAimedAtOneRequest() {
    SimUnit unit(MakeF09Unit());
    unit.Feed(Request("E\x0E"));  // seen before the aim is taken: positions count from here
    unit.SetFaultAt(QByteArray("E\x19\x39"), SimFault::NoAnswer);
    unit.SetFaultAtPosition(1, SimFault::NoAnswer);
    QCOMPARE(unit.Feed(Request("E\x0E")).size(), 1);                  // position 0
    QVERIFY(unit.Feed(Request("E\x0D")).isEmpty());                   // position 1
    // The parameter byte is part of the match, so 0x38 does not take the fault aimed at 0x39.
    QCOMPARE(unit.Feed(Request(QByteArray("E\x19\x38"))).size(), 1);  // another label
    QVERIFY(unit.Feed(Request(QByteArray("E\x19\x39"))).isEmpty());
    QCOMPARE(unit.Feed(Request(QByteArray("E\x19\x39"))).size(), 1);  // once only
    // A unit without an interface board is silent to the board bit.
    unit.Modify([](SimUnitState& s) { s.hasInterfaceBoard = false; });
    // Without a board, requests with bit 7 set in the address go unanswered, while the same
    // request to head address 1 is still answered.
    QVERIFY(unit.Feed(Request(QByteArray("V\x00", 2), 0x81)).isEmpty());
    QCOMPARE(unit.Feed(Request(QByteArray("V\x00", 2), 0x01)).size(), 1);
}

namespace {
QByteArray B(int value) {
    return QByteArray(1, char(value));
}
// A point read: table and point, flow rate and K-factor; "<none>" without an answer.
QByteArray ReadPoint(SimUnit& unit, int table, int point) {
    const auto replies = unit.Feed(Request(QByteArray("E\x13") + B(table) + B(point)));
    return replies.isEmpty() ? QByteArray("<none>") : DataOf(Joined(replies.first()), "C\x13");
}
// Same layout as a point read's reply data: table, point, then rate and K-factor as 4-byte
// singles.
QByteArray Point(int table, int point, float rate, float kFactor) {
    return B(table) + B(point) + SingleToBytes(rate) + SingleToBytes(kFactor);
}
}  // namespace

void TestSimUnit::calibrationSteps_data() {
    QTest::addColumn<QByteArray>("step");  // mode, table, point, volume
    QTest::addColumn<SimFault>("fault");
    QTest::addColumn<int>("ack");        // -1: no answer
    QTest::addColumn<int>("readTable");  // the point read afterwards
    QTest::addColumn<int>("readPoint");
    QTest::addColumn<QByteArray>("read");
    // A step is mode, table and point as single bytes, followed by the volume as a single.
    const auto step = [](int mode, int table, int point, float volume) {
        return B(mode) + B(table) + B(point) + SingleToBytes(volume);
    };
    // F09 tables: point p of table t has the flow rate 10 p + t and the K-factor
    // 1000 + 100 t + p + 1 (p counted from 0).
    QTest::newRow("mode 0 sets point 1 whatever point is sent")
        << step(0, 2, 5, 25.0f) << SimFault::None << 0 << 2 << 1 << Point(2, 1, 12, 80);
    QTest::newRow("mode 1 sets the point sent")
        << step(1, 3, 4, 8.0f) << SimFault::None << 0 << 3 << 4 << Point(3, 4, 43, 250);
    QTest::newRow("another point keeps its values")
        << step(1, 3, 4, 8.0f) << SimFault::None << 0 << 3 << 5 << Point(3, 5, 53, 1306);
    QTest::newRow("volume 0 refused")
        << step(1, 1, 2, 0.0f) << SimFault::None << 2 << 1 << 2 << Point(1, 2, 21, 1103);
    QTest::newRow("table 4 refused")
        << step(0, 4, 1, 5.0f) << SimFault::None << 2 << 0 << 1 << Point(0, 1, 10, 1002);
    QTest::newRow("negative acknowledgement stores nothing")
        << step(0, 0, 1, 5.0f) << SimFault::NegativeAck << 2 << 0 << 1 << Point(0, 1, 10, 1002);
    QTest::newRow("silence: the step is taken, its acknowledgement lost")
        << step(0, 0, 1, 5.0f) << SimFault::NoAnswer << -1 << 0 << 1 << Point(0, 1, 10, 400);
    QTest::newRow("a point outside 1 to 8 reads as zeros")
        << step(0, 0, 1, 5.0f) << SimFault::None << 0 << 0 << 9 << Point(0, 9, 0, 0);
}

void TestSimUnit::calibrationSteps() {
    QFETCH(QByteArray, step);
    QFETCH(SimFault, fault);
    QFETCH(int, ack);
    QFETCH(int, readTable);
    QFETCH(int, readPoint);
    QFETCH(QByteArray, read);
    SimUnit unit(MakeF09Unit());
    // Sets deliveryCounts to 2000, so every K-factor a step sets is 2000 divided by the step's
    // volume.
    unit.Modify([](SimUnitState& s) { s.deliveryCounts = 2000.0f; });
    unit.SetFault(fault, 1);
    const auto replies = unit.Feed(Request(QByteArray("D\x13") + step));
    // -1 stands for no reply; otherwise the first data byte of the acknowledgement is the code.
    QCOMPARE(replies.isEmpty() ? -1 : int(DataOf(Joined(replies.first()), "A").at(0)), ack);
    QCOMPARE(ReadPoint(unit, readTable, readPoint), read);
    // The tables are the manual calibration tables: the whole-table read agrees.
    if (readPoint <= 8) {
        const QByteArray table =
            DataOf(Joined(unit.Feed(Request(QByteArray("E\x12") + B(readTable))).first()), "C\x12");
        // After the table byte each point takes 8 bytes, so point 4 starts at offset 25.
        // read.mid(2) drops the table and point bytes of the point reply.
        QCOMPARE(table.mid(1 + 8 * (readPoint - 1), 8), read.mid(2));
    }
    // A misdirected reply names another point or table; the next read is right again.
    unit.SetFault(SimFault::OtherCalibPoint, 1);
    // Point 8 is the last, so the next point wraps to point 1 of the same table.
    QCOMPARE(ReadPoint(unit, 1, 8).left(2), B(1) + B(1));
    unit.SetFault(SimFault::OtherCalibTable, 1);
    // Table 3 is the last of the four, so the next table wraps to table 0 at the same point.
    QCOMPARE(ReadPoint(unit, 3, 2).left(2), B(0) + B(2));
    QCOMPARE(ReadPoint(unit, 3, 2).left(2), B(3) + B(2));
}

QTEST_GUILESS_MAIN(TestSimUnit)
#include "tst_simunit.moc"
