/*
 * Checks how clsConfigureIO turns nine keyed settings into a six-byte download and a log line, and
 * how it reads the same six-byte layout back from an upload. The layout is one options byte, the
 * pulse volume as a single, and an address byte that carries the address less one. Each test
 * builds collections with the helpers below and pushes them through SetConfigureIOValues, or feeds
 * replies to StoreUploadString. It then compares FormatDownloadString, LogFormatDownloadString or
 * GetConfigureIOValues with the expected values. Several tests first install a known state and
 * then check which fields a later call keeps, changes or refuses.
 */
#include <QtTest>

#include "TestSupport.h"
#include "model/clsConfigureIO.h"

namespace {

// Key order matters: Values and Collection pair values with keys by index, and parse compares the
// getter's keys against this list.
const QStringList kKeys = {"EmergencyStop", "RemoteStartStop", "InterlockEnable",
                           "LockType",      "PulseOutput",     "SetPulseVolume",
                           "RemoteDisplay", "DisplaySource",   "Address"};

// The nine values in key order.
QVariantList Values(bool emergency, bool remoteStartStop, bool interlock, int lockType, bool pulse,
                    float pulseVolume, bool remoteDisplay, int source, int address) {
    // Element 5 is the pulse volume and stays a float; the other elements are bools or ints.
    return {emergency,   remoteStartStop, interlock, lockType, pulse,
            pulseVolume, remoteDisplay,   source,    address};
}

// Expects at least nine values, because it reads one value for each key by position.
KeyedCollection Collection(const QVariantList& values) {
    KeyedCollection collection;
    for (int i = 0; i < kKeys.size(); ++i) collection.Add(kKeys.at(i), values.at(i));
    return collection;
}

// Builds the six-byte layout that FormatDownloadString must produce and StoreUploadString reads,
// so one helper covers both directions.
QByteArray Reply(quint8 options, float pulseVolume, quint8 addressByte) {
    return QByteArray(1, static_cast<char>(options)) + SingleToBytes(pulseVolume) +
           QByteArray(1, static_cast<char>(addressByte));
}

}  // namespace

class TestConfigureIO : public QObject {
    Q_OBJECT
  private slots:
    void payloadAndLog_data();
    void payloadAndLog();
    void parse_data();
    void parse();
    void setter();
    void address_data();
    void address();
    void addressZeroIsNotSent();
};

// The rows pin the options bits: emergency stop 0x01, remote start/stop 0x02, and interlock with
// lock type 0, 1 or 2 gives 0x04, 0x08 or 0x80. Pulse output is 0x10, remote display 0x20, and
// source 0 adds 0x40 on top of it.
void TestConfigureIO::payloadAndLog_data() {
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<quint8>("options");
    QTest::addColumn<quint8>("addressByte");
    QTest::addColumn<QString>("log");
    // Remote display is off, so the given address 9 is replaced by 1 and goes out as byte 0.
    QTest::newRow("emergency, pulse 12.5")
        << Values(true, false, false, 0, true, 12.5f, false, 0, 9) << quint8(0x11) << quint8(0)
        << QStringLiteral("$11,12.50,$00");
    QTest::newRow("interlock type 0") << Values(false, true, true, 0, false, 0, false, 0, 1)
                                      << quint8(0x06) << quint8(0) << "$06,0.00,$00";
    // The log keeps the volume's digits, so 1.23456 reads "1.2346", while 12.5 reads "12.50".
    QTest::newRow("interlock type 1") << Values(false, false, true, 1, false, 1.23456f, false, 0, 1)
                                      << quint8(0x08) << quint8(0) << "$08,1.2346,$00";
    QTest::newRow("interlock type 2") << Values(false, false, true, 2, false, -0.5f, false, 0, 1)
                                      << quint8(0x80) << quint8(0) << "$80,-0.50,$00";
    // Lock type 2 adds no bit when interlock is off.
    QTest::newRow("interlock off, type 2") << Values(false, false, false, 2, false, 0, false, 0, 1)
                                           << quint8(0x00) << quint8(0) << "$00,0.00,$00";
    QTest::newRow("remote display, source 0")
        << Values(false, false, false, 0, false, 0, true, 0, 2) << quint8(0x60) << quint8(1)
        << "$60,0.00,$01";
    // Source 1 leaves 0x40 clear, giving 0x20, and address 32 goes out as byte 31 ($1F).
    QTest::newRow("remote display, source 1, address 32")
        << Values(false, false, false, 0, false, 0, true, 1, 32) << quint8(0x20) << quint8(31)
        << "$20,0.00,$1F";
    QTest::newRow("source 1 with lock type 2")
        << Values(false, false, true, 2, false, 0, true, 1, 3) << quint8(0xA0) << quint8(2)
        << "$A0,0.00,$02";
    // 0x01 + 0x02 + 0x08 + 0x10 + 0x20 + 0x40 = 0x7B; address 255 goes out as 254.
    QTest::newRow("everything") << Values(true, true, true, 1, true, 999999.0f, true, 0, 255)
                                << quint8(0x7B) << quint8(254) << "$7B,999999.00,$FE";
}

void TestConfigureIO::payloadAndLog() {
    QFETCH(QVariantList, values);
    QFETCH(quint8, options);
    QFETCH(quint8, addressByte);
    QFETCH(QString, log);
    FakePlatform platform;
    clsConfigureIO io;
    QVERIFY(io.SetConfigureIOValues(Collection(values)));
    // The float from the row is used as it is, so Reply encodes exactly the stored single.
    const float volume = values.at(5).toFloat();
    QCOMPARE(io.FormatDownloadString(), Reply(options, volume, addressByte));
    QCOMPARE(io.LogFormatDownloadString(), log);
}

// After the starting reply the state is lock type 1, source 1 and address 7; a reply's options
// byte may leave lock type or source alone.
void TestConfigureIO::parse_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QVariantList>("expected");
    // Each reply is parsed after one with options 0x33, source 1, lock type 1 and address 7.
    QTest::newRow("0x00 clears the flags, keeps lock type and source")
        << Reply(0x00, 0, 6) << Values(false, false, false, 1, false, 0, false, 1, 7);
    // Both 0x04 and 0x08 are set, and lock type 1 is chosen over 0.
    QTest::newRow("0x0C: the higher lock type wins")
        << Reply(0x0C, 0, 0) << Values(false, false, true, 1, false, 0, false, 1, 1);
    QTest::newRow("0x84: lock type 2")
        << Reply(0x84, 0, 0) << Values(false, false, true, 2, false, 0, false, 1, 1);
    QTest::newRow("0x04: lock type 0")
        << Reply(0x04, 0, 0) << Values(false, false, true, 0, false, 0, false, 1, 1);
    // Written byte by byte instead of through Reply, so the parser's float byte order is pinned
    // independently of SingleToBytes; address byte 4 reads as address 5.
    QTest::newRow("pulses 12.5, address 5")
        << QByteArray("\x00\x00\x00\x48\x41\x04", 6)
        << Values(false, false, false, 1, false, 12.5f, false, 1, 5);
    // Bit 6 (0x40) decides the source: set gives 0, clear gives 1.
    QTest::newRow("remote display, bit 6 set: source 0")
        << Reply(0x60, 0, 1) << Values(false, false, false, 1, false, 0, true, 0, 2);
    QTest::newRow("remote display, bit 6 clear: source 1")
        << Reply(0x20, 0, 1) << Values(false, false, false, 1, false, 0, true, 1, 2);
    // 255 cannot come from address less one within a byte range, so the parser keeps the previous
    // address 7.
    QTest::newRow("address byte 255 keeps the address")
        << Reply(0x20, 0, 255) << Values(false, false, false, 1, false, 0, true, 1, 7);
}

void TestConfigureIO::parse() {
    QFETCH(QByteArray, reply);
    QFETCH(QVariantList, expected);
    clsConfigureIO io;
    // 0x3B: emergency stop, remote start/stop, interlock type 1, pulse output, remote display
    // with source 1; address 7.
    io.StoreUploadString({Reply(0x3B, 3.0f, 6)});
    // The second reply overrides the state left by the first; the rows check what it overwrites
    // and what it keeps.
    io.StoreUploadString({reply});
    const KeyedCollection got = io.GetConfigureIOValues();
    QCOMPARE(got.Keys(), kKeys);
    for (int i = 0; i < kKeys.size(); ++i) {
        // The pulse volume is compared as a float; every other field is compared as an int, so
        // bools read as 0 or 1.
        if (i == 5)
            QCOMPARE(got.Item(kKeys.at(i)).toFloat(), expected.at(i).toFloat());
        else
            QCOMPARE(got.Item(kKeys.at(i)).toInt(), expected.at(i).toInt());
    }
}

// Starts from remote display on, source 1 and address 20, then checks the setter's special cases
// for display and address, file texts, and a refused collection.
void TestConfigureIO::setter() {
    FakePlatform platform;
    clsConfigureIO io;
    QVERIFY(
        io.SetConfigureIOValues(Collection(Values(false, false, false, 0, false, 0, true, 1, 20))));

    // Remote display off: the address becomes 1 and the source keeps its value, whatever the
    // collection says; the two keys need not be there.
    KeyedCollection off = Collection(Values(true, false, false, 0, false, 0, false, 0, 30));
    // Address 30 and source 0 are ignored because remote display is off, so the stored address
    // becomes 1 and the source stays 1.
    QVERIFY(io.SetConfigureIOValues(off));
    QCOMPARE(io.GetConfigureIOValues().Item("Address").toInt(), 1);
    QCOMPARE(io.GetConfigureIOValues().Item("DisplaySource").toInt(), 1);
    off.Remove("DisplaySource");
    off.Remove("Address");
    // With remote display off, the absence of DisplaySource and Address is not a failure.
    QVERIFY(io.SetConfigureIOValues(off));

    // Texts as the unit-file reader gives them.
    KeyedCollection texts;
    const QStringList items = {"True", "False", "True", "2", "True", "12.5", "True", "0", "2"};
    const QStringList keys = io.GetConfigureIOValues().Keys();
    for (int i = 0; i < keys.size(); ++i) texts.Add(keys.at(i), items.at(i));
    // Texts convert as typed values do: emergency 0x01 + interlock with lock 2 0x80 + pulse 0x10 +
    // remote display 0x20 + source 0 0x40 give 0xF1; address 2 goes out as byte 1.
    QVERIFY(io.SetConfigureIOValues(texts));
    QCOMPARE(io.FormatDownloadString(), Reply(0xF1, 12.5f, 1));

    // A missing key stores nothing: the fields before it keep their old values too.
    KeyedCollection missing = Collection(Values(false, false, false, 0, false, 0, false, 0, 1));
    missing.Remove("PulseOutput");
    // A missing key makes the call return false and store nothing, so the state from the texts
    // above survives unchanged.
    QVERIFY(!io.SetConfigureIOValues(missing));
    const KeyedCollection got = io.GetConfigureIOValues();
    QCOMPARE(got.Item("EmergencyStop").toBool(), true);
    QCOMPARE(got.Item("LockType").toInt(), 2);
    QCOMPARE(got.Item("PulseOutput").toBool(), true);
    QCOMPARE(got.Item("SetPulseVolume").toFloat(), 12.5f);
    QCOMPARE(io.FormatDownloadString(), Reply(0xF1, 12.5f, 1));
}

// Every row starts from address 20 with remote display on; rows that are refused must leave the
// address at 20.
void TestConfigureIO::address_data() {
    QTest::addColumn<bool>("remoteDisplay");
    QTest::addColumn<QVariant>("item");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("address");  // the address afterwards
    // Stored: any address that converts to a byte, 0 included.
    QTest::newRow("0") << true << QVariant(0) << true << 0;
    QTest::newRow("text 0") << true << QVariant("0") << true << 0;
    // A text with a fraction is rounded before the byte check: "0.5" becomes 0.
    QTest::newRow("text 0.5 rounds to 0") << true << QVariant("0.5") << true << 0;
    QTest::newRow("1") << true << QVariant(1) << true << 1;
    QTest::newRow("text 32") << true << QVariant("32") << true << 32;
    QTest::newRow("255") << true << QVariant(255) << true << 255;
    QTest::newRow("remote display off: 1 whatever is given") << false << QVariant(0) << true << 1;
    // Refused, nothing stored: what does not convert to a byte.
    QTest::newRow("256") << true << QVariant(256) << false << 20;
    QTest::newRow("300") << true << QVariant(300) << false << 20;
    QTest::newRow("-1") << true << QVariant(-1) << false << 20;
    QTest::newRow("text x") << true << QVariant("x") << false << 20;
    QTest::newRow("empty text") << true << QVariant("") << false << 20;
}

// The call either stores the whole collection or nothing. EmergencyStop, which is false before and
// true in the new collection, shows which of the two happened.
void TestConfigureIO::address() {
    QFETCH(bool, remoteDisplay);
    QFETCH(QVariant, item);
    QFETCH(bool, stored);
    QFETCH(int, address);
    FakePlatform platform;
    clsConfigureIO io;
    QVERIFY(
        io.SetConfigureIOValues(Collection(Values(false, false, false, 0, false, 0, true, 1, 20))));
    KeyedCollection values =
        Collection(Values(true, false, false, 0, false, 2.5f, remoteDisplay, 0, 0));
    // Add on the existing Address key replaces its value, so the row's item is what the setter
    // sees.
    values.Add(QStringLiteral("Address"), item);
    QCOMPARE(io.SetConfigureIOValues(values), stored);
    const KeyedCollection got = io.GetConfigureIOValues();
    QCOMPARE(got.Item("EmergencyStop").toBool(), stored);
    QCOMPARE(got.Item("Address").toInt(), address);
    // The unit's byte carries the address less one: address 0 gives no payload (the download
    // reports it as not sent); every other address goes out as itself less one.
    const QByteArray payload = io.FormatDownloadString();
    // Address 0 would need a byte of -1, so FormatDownloadString returns an empty array instead of
    // six bytes.
    if (address == 0) {
        QCOMPARE(payload, QByteArray());
    } else {
        QCOMPARE(payload.size(), 6);
        QCOMPARE(quint8(payload.at(5)), quint8(address - 1));
    }
}

// A fresh object cannot send until it holds a nonzero address, either from the setter or from an
// upload.
void TestConfigureIO::addressZeroIsNotSent() {
    // A new object holds address 0, which the byte (address less one) cannot carry.
    clsConfigureIO io;
    QCOMPARE(io.GetConfigureIOValues().Item("Address").toInt(), 0);
    QCOMPARE(io.FormatDownloadString(), QByteArray());
    // Address byte 0 parses as address 1, which the download then sends back as byte 0, so the
    // payload matches the reply.
    io.StoreUploadString({Reply(0x00, 1.0f, 0)});
    QCOMPARE(io.FormatDownloadString(), Reply(0x00, 1.0f, 0));
}

QTEST_GUILESS_MAIN(TestConfigureIO)
#include "tst_configureio.moc"
