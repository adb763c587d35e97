/*
 * Checks the system-address holder and the version-number parser. A version reply is 19 bytes: a
 * board byte, 14 version characters, a filler, 2 boot characters and a filler. Board 0 writes the
 * head-board pair, and any other value writes the interface-board pair, leaving the other pair as
 * seeded. A reply shorter than 19 bytes stores nothing, embedded NULs survive, and parsing the
 * same reply twice gives the same result. SetVersionNumber needs all four keys, matched without
 * regard to case, and IsQDTConnected reports the global gblnQDTConnected.
 */
#include <QtTest>

#include "model/clsSystemAddress.h"
#include "model/clsVersionNumber.h"

namespace {
// [board][14 version chars][1 byte][2 boot chars][1 byte]
QByteArray VersionReply(char board, const QByteArray& version, const QByteArray& boot) {
    // The filler bytes 'x' and 'y' appear in no expected value, so a parse that read either into a
    // field would fail its row.
    return QByteArray(1, board) + version + QByteArray(1, 'x') + boot + QByteArray(1, 'y');
}
}  // namespace

class TestSystemVersion : public QObject {
    Q_OBJECT
  private slots:
    void address();
    void versionReply_data();
    void versionReply();
    void setVersionNumber();
    void connectedFlag();
};

void TestSystemVersion::address() {
    clsSystemAddress address;
    // A new address is all zeros; SetSystemAddress then round-trips its three parts.
    QCOMPARE(address.GetSystemAddress(), (clsSystemAddress::Address{0, 0, 0}));
    address.SetSystemAddress({5, 2, 1});
    QCOMPARE(address.GetSystemAddress(), (clsSystemAddress::Address{5, 2, 1}));
}

void TestSystemVersion::versionReply_data() {
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("headNo");
    QTest::addColumn<QString>("headBootNo");
    QTest::addColumn<QString>("ibNo");
    QTest::addColumn<QString>("ibBootNo");
    const QString keepHead = QStringLiteral("OLDHEAD");
    const QString keepIB = QStringLiteral("OLDIB");
    QTest::newRow("head board") << VersionReply(0, "QDT4-V01.02F09", "B1") << true
                                << "QDT4-V01.02F09"
                                << "B1" << keepIB << "OB";
    QTest::newRow("interface board")
        << VersionReply(1, "IB-VER-0.1-F08", "C2") << true << keepHead << "HB"
        << "IB-VER-0.1-F08"
        << "C2";
    QTest::newRow("any other board byte")
        << VersionReply(7, "IB-VER-0.1-F0A", "C3") << true << keepHead << "HB"
        << "IB-VER-0.1-F0A"
        << "C3";
    // The byte arrays carry explicit lengths so they are not cut at the first zero, and fromLatin1
    // with a length builds expected strings that keep the NULs too.
    QTest::newRow("NULs kept") << VersionReply(0, QByteArray("V1.0F09\0\0\0\0\0\0\0", 14),
                                               QByteArray("\0Z", 2))
                               << true << QString::fromLatin1("V1.0F09\0\0\0\0\0\0\0", 14)
                               << QString::fromLatin1("\0Z", 2) << keepIB << "OB";
    // left(18) drops the final filler, one byte under the 19-byte layout, so both pairs keep their
    // seeds.
    QTest::newRow("short reply stores nothing") << VersionReply(0, "QDT4-V01.02F09", "B1").left(18)
                                                << false << keepHead << "HB" << keepIB << "OB";
}

void TestSystemVersion::versionReply() {
    QFETCH(QByteArray, element);
    QFETCH(bool, stored);
    clsVersionNumber version;
    KeyedCollection start;
    start.Add("HeadNo", "OLDHEAD");
    start.Add("HeadBootNo", "HB");
    start.Add("IBNo", "OLDIB");
    start.Add("IBBootNo", "OB");
    // Seeding all four fields lets each row show which pair a reply overwrote and which it left
    // alone.
    QVERIFY(version.SetVersionNumber(start));

    QCOMPARE(version.StoreUploadString({element}), stored);
    QCOMPARE(version.StoreUploadString({element}), stored);  // a second parse changes nothing
    const KeyedCollection col = version.GetVersionNumber();
    // The keys come back in this fixed order whatever the reply.
    QCOMPARE(col.Keys(), QStringList({"HeadNo", "HeadBootNo", "IBNo", "IBBootNo"}));
    QTEST(col.Item("HeadNo").toString(), "headNo");
    QTEST(col.Item("HeadBootNo").toString(), "headBootNo");
    QTEST(col.Item("IBNo").toString(), "ibNo");
    QTEST(col.Item("IBBootNo").toString(), "ibBootNo");
}

void TestSystemVersion::setVersionNumber() {
    clsVersionNumber version;
    KeyedCollection col;
    col.Add("headno", "A");  // keys are compared without regard to letter case
    col.Add("HeadBootNo", "B");
    col.Add("IBNo", "C");
    // With IBBootNo missing, the whole set is refused and nothing is stored, so HeadNo stays
    // empty.
    QVERIFY(!version.SetVersionNumber(col));
    QCOMPARE(version.GetVersionNumber().Item("HeadNo").toString(), QString());
    col.Add("IBBootNo", "D");
    QVERIFY(version.SetVersionNumber(col));
    QCOMPARE(version.GetVersionNumber().Item("HeadNo").toString(), QStringLiteral("A"));
    QCOMPARE(version.GetVersionNumber().Item("IBBootNo").toString(), QStringLiteral("D"));
}

void TestSystemVersion::connectedFlag() {
    clsVersionNumber version;
    gblnQDTConnected = false;
    QVERIFY(!version.IsQDTConnected());
    gblnQDTConnected = true;
    QVERIFY(version.IsQDTConnected());
    // The global is reset so later tests start disconnected.
    gblnQDTConnected = false;
}

QTEST_GUILESS_MAIN(TestSystemVersion)
#include "tst_systemversion.moc"
