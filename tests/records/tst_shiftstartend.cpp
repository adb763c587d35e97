/*
 * Tests clsShiftStartEnd, which reads one fixed-length upload reply into shift start and end times
 * plus eight product slot records, and writes start and end payloads back. Each test builds a
 * reply with Reply, stores it with StoreUploadString, then checks GetTimeOdometerData, the slot
 * records or the bytes of FormatDownloadString. init gives every test a fresh FakePlatform with
 * English labels, so the message counts start at zero. transferCalls uses RecordingTransfer
 * instead of a unit, recording the transfer calls in the order they are made.
 */
#include <QtTest>

#include "RecordReplyBuilder.h"
#include "RecordTestSupport.h"
#include "records/clsShiftStartEnd.h"

namespace O = ShiftStartEndOffsets;

namespace {

// A running shift from 07:05 to 17:30; every slot's volumes distinct.
ReplyBuilder Reply(quint8 mask) {
    // The start loads are all 999 while products() expects records with a load of 0, so a wrong
    // load in a record shows up at once.
    ReplyBuilder b(O::Length);
    b.Byte(O::StartHour, 7).Byte(O::StartMinute, 5).Byte(O::EndHour, 17).Byte(O::EndMinute, 30);
    b.Byte(O::Mask, mask);
    // Volumes of 100 + i and 200 + i make each slot's start and end values unique, so a record
    // read from the wrong offset fails its comparison.
    for (int i = 0; i < 8; ++i) {
        b.Single(O::StartLoad(i), 999.0f);
        b.Double(O::StartVolume(i), 100.0 + i);
        b.Double(O::EndVolume(i), 200.0 + i);
    }
    return b;
}

// Start and End read the formatted times back through the same collection that SetTimeOdometerData
// accepts.
QString Start(const clsShiftStartEnd& s) {
    return s.GetTimeOdometerData().Item("ShiftStartTime").toString();
}
QString End(const clsShiftStartEnd& s) {
    return s.GetTimeOdometerData().Item("ShiftEndTime").toString();
}

KeyedCollection Times(const QString& start, const QString& end) {
    KeyedCollection times;
    times.Add("ShiftStartTime", start);
    times.Add("ShiftEndTime", end);
    return times;
}

}  // namespace

class TestShiftStartEnd : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void times_data();
    void times();
    void products();
    void maskZero();
    void shortReply();
    void startPayload();
    void endPayload();
    void payloadTimes_data();
    void payloadTimes();
    void transferCalls();

  private:
    std::unique_ptr<FakePlatform> m_platform;
};

void TestShiftStartEnd::init() {
    m_platform.reset();  // the old guard restores the defaults as it goes
    m_platform = std::make_unique<FakePlatform>();
    QVERIFY(LoadEnglishLabels(*m_platform));
}

void TestShiftStartEnd::times_data() {
    QTest::addColumn<QList<quint8>>("bytes");  // start hour, start minute, end hour, end minute
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("noShift");
    // A start hour of 100 marks no running shift: the start shows as the bare "100", while the end
    // is still formatted. Values of 101 and above are printed whole and do not count as no shift.
    QTest::newRow("07 05") << QList<quint8>{7, 5, 17, 30} << "07: 05"
                           << "17: 30" << false;
    QTest::newRow("midnight to 23:59") << QList<quint8>{0, 0, 23, 59} << "00: 00"
                                       << "23: 59" << false;
    QTest::newRow("no shift, end still read") << QList<quint8>{100, 44, 6, 7} << "100"
                                              << "06: 07" << true;
    QTest::newRow("three digits") << QList<quint8>{101, 200, 0, 255} << "101: 200"
                                  << "00: 255" << false;
}

void TestShiftStartEnd::times() {
    QFETCH(QList<quint8>, bytes);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, noShift);
    clsShiftStartEnd s;
    // Bytes writes the four listed values in order from StartHour, replacing the start and end
    // hour and minute of the built reply.
    QVERIFY(s.StoreUploadString({Reply(1).Bytes(O::StartHour, bytes)}));
    QCOMPARE(Start(s), start);
    QCOMPARE(End(s), end);
    QCOMPARE(s.GetShiftStatus(), noShift);
    // The collection holds exactly these two keys, in this order.
    QCOMPARE(s.GetTimeOdometerData().Keys(), QStringList({"ShiftStartTime", "ShiftEndTime"}));
}

void TestShiftStartEnd::products() {
    clsShiftStartEnd s;
    QCOMPARE(s.GetNumOfProducts(), quint8(0));
    // Mask 0x05 sets bits 0 and 2. Every slot still takes its volumes from the reply, and only
    // slot 2 shows its product number, because slot 0 reads 0 whether it is in use or not.
    QVERIFY(s.StoreUploadString({Reply(0x05)}));
    QVERIFY(!s.GetProductStatus());
    QCOMPARE(s.GetNumOfProducts(), quint8(7));
    QVERIFY(m_platform->messages.shown.isEmpty());
    for (int i = 0; i < 8; ++i) {
        const quint8 productNo = i == 2 ? 2 : 0;  // slot 0 reads 0 in use or not
        QCOMPARE(s.GetStartShiftRecord(i), (ShiftProductRecord{productNo, 0.0f, 100.0 + i}));
        QCOMPARE(s.GetEndShiftRecord(i), (ShiftProductRecord{productNo, 0.0f, 200.0 + i}));
    }
    // Slot 3: start volume from bytes 45 to 52, end volume from 125 to 132.
    QVERIFY(s.StoreUploadString({Reply(0xFF).Double(45, -3.5).Double(125, 3.5)}));
    QCOMPARE(s.GetStartShiftRecord(3), (ShiftProductRecord{3, 0.0f, -3.5}));
    QCOMPARE(s.GetEndShiftRecord(3), (ShiftProductRecord{3, 0.0f, 3.5}));
    // Index 8 lies past the eight slots, so the getter gives a default record and both setters
    // refuse 8 and -1.
    QCOMPARE(s.GetStartShiftRecord(8), ShiftProductRecord());
    QVERIFY(!s.SetStartShiftRecord({}, 8));
    QVERIFY(!s.SetEndShiftRecord({}, -1));
}

void TestShiftStartEnd::maskZero() {
    clsShiftStartEnd s;
    // Before any records exist: the message, no records.
    QVERIFY(s.StoreUploadString({Reply(0)}));
    QVERIFY(s.GetProductStatus());
    QCOMPARE(s.GetNumOfProducts(), quint8(0));
    // With no records stored, there is no start payload to build.
    QVERIFY(s.FormatDownloadString(true).isEmpty());
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(m_platform->messages.shown[0].text, GetLabelText("00000094"));
    QCOMPARE(m_platform->messages.shown[0].buttons, MsgButtons::OK);

    // After records exist, a reply with mask 0 leaves them, but its times are taken.
    QVERIFY(s.StoreUploadString({Reply(0x01)}));
    QVERIFY(!s.GetProductStatus());
    // Slot 1's start volume stays at 101 instead of the 5 in this reply. The hour of 100 is still
    // taken, so the shift status turns true, and the mask-0 message appears a second time.
    QVERIFY(s.StoreUploadString({Reply(0).Byte(O::StartHour, 100).Double(O::StartVolume(1), 5)}));
    QVERIFY(s.GetProductStatus());
    QVERIFY(s.GetShiftStatus());
    QCOMPARE(s.GetStartShiftRecord(1).RemainingVolume, 101.0);
    QCOMPARE(m_platform->messages.shown.size(), 2);
}

void TestShiftStartEnd::shortReply() {
    clsShiftStartEnd s;
    QVERIFY(s.StoreUploadString({Reply(0x01)}));
    // A reply one byte short, and an empty list, are both refused. The state from the earlier 0x01
    // reply stays: start time 07:05, no shift flag, slot 1 product number 0.
    QVERIFY(!s.StoreUploadString({Reply(0x02).Byte(O::StartHour, 100).data().left(O::Length - 1)}));
    QVERIFY(!s.StoreUploadString({}));
    QCOMPARE(Start(s), QStringLiteral("07: 05"));
    QVERIFY(!s.GetShiftStatus());
    QCOMPARE(s.GetStartShiftRecord(1).ProductNo, quint8(0));
}

void TestShiftStartEnd::startPayload() {
    clsShiftStartEnd s;
    QVERIFY(s.FormatDownloadString(true).isEmpty());  // no records yet
    QVERIFY(s.StoreUploadString({Reply(0x01)}));
    QVERIFY(s.SetStartShiftRecord({0, 1500.5f, -20.25}, 0));
    QVERIFY(s.SetStartShiftRecord({7, 2.0f, 8.0}, 7));
    QVERIFY(s.SetTimeOdometerData(Times("07:30", "18:00")));
    const QByteArray payload = s.FormatDownloadString(true);
    // 103 bytes = a 7-byte header + 8 slots × 12 (a 4-byte float load followed by an 8-byte double
    // volume).
    QCOMPARE(payload.size(), 103);
    // The header starts with the hour and minute of the set start time 07:30, matching the
    // payloadTimes row for it.
    QCOMPARE(payload.left(7).toHex(' '), QByteArray("07 1e 00 00 00 00 ff"));
    QCOMPARE(payload.mid(7, 4).toHex(' '), QByteArray("00 90 bb 44"));
    QCOMPARE(payload.mid(11, 8).toHex(' '), QByteArray("00 00 00 00 00 40 34 c0"));
    // Slot 1 as uploaded: load 0, volume 101; slot 7 last.
    QCOMPARE(payload.mid(19, 12), SingleToBytes(0.0f) + DoubleToBytes(101.0));
    // Slot 7 is the last 12 bytes and carries the values set on it.
    QCOMPARE(payload.right(12), SingleToBytes(2.0f) + DoubleToBytes(8.0));
}

void TestShiftStartEnd::endPayload() {
    clsShiftStartEnd s;
    QVERIFY(s.StoreUploadString({Reply(0x80)}));
    // Only slot 0's end volume changes, so slots 1 to 7 keep the uploaded 200 + i.
    QVERIFY(s.SetEndShiftRecord({0, 0.0f, -20.25}, 0));
    const QByteArray payload = s.FormatDownloadString(false);
    // 71 bytes = the 7-byte header + 8 end volumes of 8 bytes each.
    QCOMPARE(payload.size(), 71);
    // The uploaded end time "17: 30".
    QCOMPARE(payload.left(7).toHex(' '), QByteArray("11 1e 00 00 00 00 ff"));
    QCOMPARE(payload.mid(7, 8).toHex(' '), QByteArray("00 00 00 00 00 40 34 c0"));
    QByteArray rest;
    for (int i = 1; i < 8; ++i) rest += DoubleToBytes(200.0 + i);
    QCOMPARE(payload.mid(15), rest);
}

void TestShiftStartEnd::payloadTimes_data() {
    QTest::addColumn<QString>("time");
    QTest::addColumn<QByteArray>("bytes");  // empty: no payload
    QTest::newRow("07:30") << "07:30" << QByteArray("\x07\x1e");
    QTest::newRow("07: 30") << "07: 30" << QByteArray("\x07\x1e");
    QTest::newRow("00:00") << "00:00" << QByteArray("\x00\x00", 2);
    QTest::newRow("23:59") << "23:59" << QByteArray("\x17\x3b");
    // The accepted rows are two ASCII digits, a colon, an optional space and two digits, plus the
    // bare no-shift "100". Every other row gives an empty payload for both start and end.
    QTest::newRow("no shift 100") << "100" << QByteArray("\x0a\x00", 2);
    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("one character") << "7" << QByteArray();
    QTest::newRow("7:30") << "7:30" << QByteArray();
    QTest::newRow("07:3") << "07:3" << QByteArray();
    QTest::newRow("minus") << "-1:30" << QByteArray();
    QTest::newRow("letters") << "ab:cd" << QByteArray();
    QTest::newRow("other digits") << QString::fromUtf8("\u0661\u0662:30") << QByteArray();
}

void TestShiftStartEnd::payloadTimes() {
    QFETCH(QString, time);
    QFETCH(QByteArray, bytes);
    clsShiftStartEnd s;
    QVERIFY(s.StoreUploadString({Reply(0x01)}));
    // One text serves as both times, so each row checks the start and the end payload alike.
    QVERIFY(s.SetTimeOdometerData(Times(time, time)));
    for (bool start : {true, false}) {
        const QByteArray payload = s.FormatDownloadString(start);
        if (bytes.isEmpty())
            QVERIFY(payload.isEmpty());
        else
            QCOMPARE(payload.left(2), bytes);
    }
}

void TestShiftStartEnd::transferCalls() {
    RecordingTransfer transfer;
    clsShiftStartEnd s;
    // With the default answer each call succeeds. Only the end send shows a message, the label
    // checked below.
    QVERIFY(s.GetStartEndShiftData());
    QVERIFY(s.SetStartShiftData());
    QVERIFY(m_platform->messages.shown.isEmpty());
    QVERIFY(s.SetEndShiftData());
    QCOMPARE(transfer.calls, QStringList({"upload start/end", "send start", "send end"}));
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(m_platform->messages.shown[0].text, GetLabelText("00000126"));

    // A failed end shows nothing; a collection without both keys changes nothing.
    transfer.answer = false;
    QVERIFY(!s.SetEndShiftData());
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QVERIFY(s.SetTimeOdometerData(Times("08:00", "09:00")));
    KeyedCollection startOnly;
    startOnly.Add("ShiftStartTime", "10:00");
    // A collection without ShiftEndTime is refused, so the start time stays at the 08:00 set just
    // before.
    QVERIFY(!s.SetTimeOdometerData(startOnly));
    QCOMPARE(Start(s), QStringLiteral("08:00"));
}

QTEST_GUILESS_MAIN(TestShiftStartEnd)
#include "tst_shiftstartend.moc"
