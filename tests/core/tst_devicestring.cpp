/*
 * Checks the byte conversions and fixed-width text helpers from DeviceString, plus the case rules
 * of KeyedCollection. The writer rows pair a conversion's bytes with the expected bytes. writers
 * compares them as spaced hex, so a failure shows which byte differs. Readers take a 1-based
 * position into the byte string.
 */
#include <QtTest>

#include "core/DeviceString.h"
#include "core/KeyedCollection.h"

class TestDeviceString : public QObject {
    Q_OBJECT
private slots:
    void writers_data();
    void writers();
    void readers();
    void padding_data();
    void padding();
    void ansiRoundTrip();
    void keyedCollectionIgnoresCase();
};

void TestDeviceString::writers_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("single 1.0") << SingleToBytes(1.0f) << QByteArray::fromHex("0000803F");
    QTest::newRow("integer -2") << IntegerToBytes(-2) << QByteArray::fromHex("FEFF");
    // 300 is 0x012C and comes out as 2C 01 00 00, so the writers put the low byte first.
    QTest::newRow("long 300") << LongToBytes(300) << QByteArray::fromHex("2C010000");
    QTest::newRow("double 1.0") << DoubleToBytes(1.0) << QByteArray::fromHex("000000000000F03F");
}

void TestDeviceString::writers() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expected);
    QCOMPARE(bytes.toHex(' '), expected.toHex(' '));
}

void TestDeviceString::readers() {
    QCOMPARE(BytesToSingle(QByteArray::fromHex("0000803F"), 1), 1.0f);
    // Position 1 reads from the first byte. FF 7F read low byte first is 0x7FFF, the largest
    // qint16, and 00 80 is the smallest.
    QCOMPARE(BytesToInteger(QByteArray::fromHex("FF7F"), 1), qint16(32767));
    QCOMPARE(BytesToInteger(QByteArray::fromHex("0080"), 1), qint16(-32768));
    QCOMPARE(BytesToLong(QByteArray::fromHex("2C010000"), 1), 300);
    // A double at position 3 of a 10-byte string reads bytes 3 to 10.
    QCOMPARE(BytesToDouble(QByteArray::fromHex("AAAA") + DoubleToBytes(-12.5), 3), -12.5);
    // Bytes past the end read as zero instead of out of bounds.
    QCOMPARE(BytesToLong(QByteArray::fromHex("2C01"), 1), 300);
    // An empty string read at position 5 still yields 0.
    QCOMPARE(BytesToByte(QByteArray(), 5), quint8(0));
}

void TestDeviceString::padding_data() {
    QTest::addColumn<QByteArray>("actual");
    QTest::addColumn<QByteArray>("expected");
    // PadWithNulls fills up to the width with NUL bytes. The explicit length of 5 keeps the
    // trailing NULs in the expected array.
    QTest::newRow("nulls fill") << PadWithNulls("ABC", 5) << QByteArray("ABC\0\0", 5);
    // A text longer than the width is cut to exactly the width, here 15 letters down to 13.
    QTest::newRow("spaces cut") << PadWithSpaces("ABCDEFGHIJKLMNO", 13) << QByteArray("ABCDEFGHIJKLM");
    QTest::newRow("exact") << PadWithSpaces("ABC", 3) << QByteArray("ABC");
    QTest::newRow("width 0") << PadWithNulls("ABC", 0) << QByteArray();
    // TextBeforeNul drops the first NUL and everything after it.
    QTest::newRow("before nul") << TextBeforeNul(QByteArray("HELLO\0XY", 8)) << QByteArray("HELLO");
}

void TestDeviceString::padding() {
    QFETCH(QByteArray, actual);
    QFETCH(QByteArray, expected);
    QCOMPARE(actual, expected);
}

void TestDeviceString::ansiRoundTrip() {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    // Every byte value from 0 to 255 survives the trip to a QString and back unchanged.
    QCOMPARE(StringToAnsi(AnsiToString(all)), all);
    QCOMPARE(StringToAnsi(QStringLiteral("é€")), QByteArray::fromHex("E980"));
    // A character with no single-byte code becomes a question mark.
    QCOMPARE(StringToAnsi(QStringLiteral("\u4E00")), QByteArray("?"));
}

void TestDeviceString::keyedCollectionIgnoresCase() {
    KeyedCollection c;
    c.Add(QStringLiteral("SlowFlow"), 1.5);
    // Adding a key that differs only in case replaces the value but keeps the first spelling, as
    // Keys shows below.
    c.Add(QStringLiteral("slowflow"), 2.5);
    QCOMPARE(c.Count(), 1);
    QCOMPARE(c.Item(QStringLiteral("SLOWFLOW")).toDouble(), 2.5);
    QCOMPARE(c.Keys(), QStringList{QStringLiteral("SlowFlow")});
    QVERIFY(!c.Item(QStringLiteral("Other")).isValid());
}

QTEST_GUILESS_MAIN(TestDeviceString)
#include "tst_devicestring.moc"
