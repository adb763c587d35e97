/*
 * Checks clsDeliveryOptions, which keeps 35 keyed delivery settings and serialises them into
 * numbered download parts whose text filling depends on the unit family ("F0A", "F09" or "F08").
 * It also parses a three-part upload: a 212-byte reply, a one-byte E1 and an E2 that is empty for
 * F08. Collections are built from a fresh object's own defaults with selected changes, pushed
 * through SetDeliveryOptions, and checked byte by byte in FormatDownloadString and
 * LogFormatDownloadString or read back through GetDeliveryOptions. The setter is all-or-nothing,
 * and any failure shows exactly one message through the fake platform.
 */
#include <QtTest>

#include "TestSupport.h"
#include "model/clsDeliveryOptions.h"

namespace {

// A complete collection: the new object's values with the given changes.
KeyedCollection With(const QList<QPair<QString, QVariant>>& changes) {
    // Starting from a fresh object's getter gives every key, so the setter sees a complete
    // collection; Add then replaces the value of each key that is already present.
    KeyedCollection values = clsDeliveryOptions().GetDeliveryOptions();
    for (const auto& change : changes) values.Add(change.first, change.second);
    return values;
}

// Truncates to width, then pads with fill up to width. For example, Text("AB", 13, ' ') is "AB"
// and eleven blanks, and an empty text becomes width fill bytes.
QByteArray Text(const QByteArray& text, int width, char fill) {
    return text.left(width) + QByteArray(qMax(0, width - static_cast<int>(text.size())), fill);
}

}  // namespace

class TestDeliveryOptions : public QObject {
    Q_OBJECT
  private slots:
    void keys();
    void modeParts_data();
    void modeParts();
    void fillingByFamily_data();
    void fillingByFamily();
    void part1Layout();
    void logText();
    void parse_data();
    void parse();
    void parseTexts_data();
    void parseTexts();
    void setterFailure();
    void setterTakesFileTexts();
};

// The getter's key order must match KeyNames exactly; the first, eighth and last names anchor that
// order.
void TestDeliveryOptions::keys() {
    const QStringList keys = clsDeliveryOptions().GetDeliveryOptions().Keys();
    QCOMPARE(keys.size(), 35);
    QCOMPARE(keys, clsDeliveryOptions::KeyNames());
    QCOMPARE(keys.first(), QStringLiteral("DeliveryTimeout"));
    QCOMPARE(keys.at(7), QStringLiteral("CustomField1Enable"));
    QCOMPARE(keys.last(), QStringLiteral("AuthorizationRequired"));
}

// Mode 1 sets 0x1C in the first byte of part 1; mode 2 sets nothing there and makes part 3 the
// single byte 1. Modes 0 and 3 produce neither.
void TestDeliveryOptions::modeParts_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("priceChange");
    QTest::addColumn<bool>("timeout");
    QTest::addColumn<quint8>("flags");
    QTest::addColumn<quint8>("part3");
    QTest::newRow("mode 1") << 1 << false << false << quint8(0x1C) << quint8(0);
    QTest::newRow("mode 2") << 2 << false << false << quint8(0x00) << quint8(1);
    QTest::newRow("mode 0") << 0 << false << false << quint8(0x00) << quint8(0);
    QTest::newRow("mode 3") << 3 << false << false << quint8(0x00) << quint8(0);
    // Price change and time-out together add 0x03 to mode 1's 0x1C.
    QTest::newRow("mode 1, price change, time-out")
        << 1 << true << true << quint8(0x1F) << quint8(0);
}

void TestDeliveryOptions::modeParts() {
    QFETCH(int, mode);
    QFETCH(bool, priceChange);
    QFETCH(bool, timeout);
    QFETCH(quint8, flags);
    QFETCH(quint8, part3);
    FakePlatform platform;
    clsDeliveryOptions options;
    QVERIFY(options.SetDeliveryOptions(With({{"TankIDPINCtrlEnable", mode},
                                             {"PriceChange", priceChange},
                                             {"DeliveryTimeout", timeout}})));
    // The mode bytes and part 3 do not depend on the family.
    for (const QString family : {"F0A", "F09", "F08"}) {
        QCOMPARE(quint8(options.FormatDownloadString(1, family).at(0)), flags);
        QCOMPARE(options.FormatDownloadString(3, family), QByteArray(1, char(part3)));
        QCOMPARE(options.LogFormatDownloadString(3, family),
                 part3 ? QStringLiteral("$01") : QStringLiteral("$00"));
    }
}

// Only F08 pads labels and tank texts with blanks; F0A and F09 pad with NULs.
void TestDeliveryOptions::fillingByFamily_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<char>("fill");
    QTest::newRow("F0A") << "F0A" << '\0';
    QTest::newRow("F09") << "F09" << '\0';
    QTest::newRow("F08") << "F08" << ' ';
}

void TestDeliveryOptions::fillingByFamily() {
    QFETCH(QString, family);
    QFETCH(char, fill);
    FakePlatform platform;
    clsDeliveryOptions options;
    QVERIFY(options.SetDeliveryOptions(With({{"CustomField1", "AB"},
                                             {"CF1", "AB"},
                                             {"TankID", QString(30, QLatin1Char('T'))},
                                             {"TankDefault", "D"},
                                             {"CustomField3", "C3"},
                                             {"CF3", "123456789"},
                                             {"CustomField4", "L4"},
                                             {"CF4", "V4"},
                                             {"CustomField7", "L7"},
                                             {"CF7", "V7"},
                                             {"AuthorizationRequired", true}})));
    // Part 1 is 128 bytes. Each text occupies its width followed by one NUL, starting with TankID
    // at offset 9 and TankDefault at 34.
    const QByteArray part1 = options.FormatDownloadString(1, family);
    QCOMPARE(part1.size(), 128);
    // The 30-character TankID is cut to 24 characters.
    QCOMPARE(part1.mid(9, 25), QByteArray(24, 'T') + '\0');
    QCOMPARE(part1.mid(34, 11), Text("D", 10, fill) + '\0');
    QCOMPARE(part1.mid(49, 14), Text("AB", 13, fill) + '\0');
    // Values such as CF1 are padded with NULs whatever the family; only labels follow the family's
    // fill.
    QCOMPARE(part1.mid(63, 14), Text("AB", 13, '\0') + '\0');
    QCOMPARE(part1.mid(77, 14), Text("", 13, fill) + '\0');
    QCOMPARE(part1.mid(105, 14), Text("C3", 13, fill) + '\0');
    // CF3 has 8 characters, so "123456789" loses its last digit.
    QCOMPARE(part1.mid(119, 9), QByteArray("12345678") + '\0');

    // Part 2 is 84 bytes, made of four 21-byte blocks: a 13-byte label plus NUL and a 6-byte value
    // plus NUL. Custom field 4 is at 0, 5 at 21, 6 at 42 and 7 at 63.
    const QByteArray part2 = options.FormatDownloadString(2, family);
    QCOMPARE(part2.size(), 84);
    QCOMPARE(part2.mid(0, 21), Text("L4", 13, fill) + '\0' + Text("V4", 6, '\0') + '\0');
    QCOMPARE(part2.mid(21, 21), Text("", 13, fill) + '\0' + Text("", 6, '\0') + '\0');
    QCOMPARE(part2.mid(63, 21), Text("L7", 13, fill) + '\0' + Text("V7", 6, '\0') + '\0');

    // Part 5 carries only the authorization flag; parts 4 and 0 give empty payloads and an empty
    // log.
    QCOMPARE(options.FormatDownloadString(5, family), QByteArray(1, '\x01'));
    QCOMPARE(options.FormatDownloadString(4, family), QByteArray());
    QCOMPARE(options.FormatDownloadString(0, family), QByteArray());
    QCOMPARE(options.LogFormatDownloadString(4, family), QString());
}

void TestDeliveryOptions::part1Layout() {
    FakePlatform platform;
    clsDeliveryOptions options;
    QVERIFY(options.SetDeliveryOptions(With({{"PreFlow", 300},
                                             {"PostFlow", -1},
                                             {"CustomField1Enable", true},
                                             {"CustomField2Enable", true},
                                             {"CustomField4Enable", true},
                                             {"CustomField5Enable", true},
                                             {"CustomField7Enable", true},
                                             {"TankLoadEnable", true},
                                             {"GrossPresetEnable", false},
                                             {"GrossViewEnable", true},
                                             {"MultiCalibarateDifferenceEnable", true},
                                             {"MultipleDeliveryEnable", true}})));
    const QByteArray part1 = options.FormatDownloadString(1, "F0A");
    // PreFlow 300 (0x12C) is written as four bytes, least significant first.
    QCOMPARE(part1.mid(1, 4), QByteArray("\x2C\x01\x00\x00", 4));
    // PostFlow -1 is written as four 0xFF bytes.
    QCOMPARE(part1.mid(5, 4), QByteArray(4, '\xFF'));
    // The enable flags set above land in the four bytes from offset 45; the test pins them as a
    // whole.
    QCOMPARE(part1.mid(45, 4), QByteArray("\x09\x08\x01\xE9", 4));
}

// The log is the payload as a comma-separated hex list, one item for each byte.
void TestDeliveryOptions::logText() {
    FakePlatform platform;
    clsDeliveryOptions options;
    const QStringList f08 = options.LogFormatDownloadString(1, "F08").split(',');
    QCOMPARE(f08.size(), 128);
    // A fresh object's flags, PreFlow and PostFlow, bytes 0 to 8, are all zero.
    QCOMPARE(f08.mid(0, 9), QStringList(9, "$00"));
    // Byte 9, the first TankID byte of an empty TankID, is blank ($20) on F08 and NUL on F0A.
    QCOMPARE(f08.at(9), QStringLiteral("$20"));
    QCOMPARE(options.LogFormatDownloadString(1, "F0A").split(',').at(9), QStringLiteral("$00"));
    QCOMPARE(options.LogFormatDownloadString(2, "F09").split(',').size(), 84);
    QCOMPARE(options.LogFormatDownloadString(1, "F09"),
             FormatHexList(options.FormatDownloadString(1, "F09")));
}

// E1 decides mode 2; otherwise the flags byte decides between modes 1 and 0. E2 carries the
// authorization flag, and an empty E2 (F08) keeps the old value, which is True.
void TestDeliveryOptions::parse_data() {
    QTest::addColumn<quint8>("flags");
    QTest::addColumn<QByteArray>("e1");
    QTest::addColumn<QByteArray>("e2");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("authorization");  // the object held True before
    QTest::newRow("0x1C, E1 0: mode 1")
        << quint8(0x1C) << QByteArray(1, '\0') << QByteArray(1, '\0') << 1 << false;
    // 0x18 lacks the 0x04 bit that 0x1C and 0x04 share, and gives mode 0.
    QTest::newRow("0x18: mode 0") << quint8(0x18) << QByteArray(1, '\0') << QByteArray(1, '\1') << 0
                                  << true;
    QTest::newRow("E1 1: mode 2 whatever the flags")
        << quint8(0x1C) << QByteArray(1, '\1') << QByteArray(1, '\0') << 2 << false;
    QTest::newRow("F08: E2 empty keeps the authorization")
        << quint8(0x04) << QByteArray(1, '\0') << QByteArray() << 1 << true;
}

void TestDeliveryOptions::parse() {
    QFETCH(quint8, flags);
    QFETCH(QByteArray, e1);
    QFETCH(QByteArray, e2);
    QFETCH(int, mode);
    QFETCH(bool, authorization);
    FakePlatform platform;
    clsDeliveryOptions options;
    QVERIFY(
        options.SetDeliveryOptions(With({{"AuthorizationRequired", true}, {"TankLoad", "kept"}})));
    // All-zero apart from the flags, so every text field parses empty.
    QByteArray reply(212, '\0');
    reply[0] = char(flags);
    options.StoreUploadString({reply, e1, e2});
    const KeyedCollection got = options.GetDeliveryOptions();
    QCOMPARE(got.Item("TankIDPINCtrlEnable").toInt(), mode);
    QCOMPARE(got.Item("AuthorizationRequired").toBool(), authorization);
    // TankLoad is not taken from the reply, so the value set beforehand survives the parse.
    QCOMPARE(got.Item("TankLoad").toString(), QStringLiteral("kept"));
}

namespace {

// Where each text of the 212-byte reply lies: offset and width.
struct ReplyField {
    // Byte offset of the field within the 212-byte reply.
    int offset;
    int width;
};
// Keys without a text field get a value-initialised ReplyField, whose width 0 lets parseTexts skip
// them.
ReplyField FieldOf(const QString& key) {
    static const QHash<QString, ReplyField> fields = {
        {"TankID", {9, 24}},         {"TankDefault", {34, 10}},
        {"CustomField1", {49, 13}},  {"CF1", {63, 13}},
        {"CustomField2", {77, 13}},  {"CF2", {91, 13}},
        {"CustomField3", {105, 13}}, {"CF3", {119, 8}},
        {"CustomField4", {128, 13}}, {"CF4", {142, 6}},
        {"CustomField5", {149, 13}}, {"CF5", {163, 6}},
        {"CustomField6", {170, 13}}, {"CF6", {184, 6}},
        {"CustomField7", {191, 13}}, {"CF7", {205, 6}}};
    return fields.value(key);
}

}  // namespace

void TestDeliveryOptions::parseTexts_data() {
    QTest::addColumn<QString>("family");  // F08: no authorization reply
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("field");  // the field's bytes in the reply, its width long
    QTest::addColumn<QString>("text");
    // Row names combine family, key and trimmed text, so rows differing only in trailing blanks
    // still get readable names.
    const auto row = [](const char* family, const QString& key, const QByteArray& field,
                        const QString& text) {
        QTest::addRow("%s %s %s", family, qPrintable(key), qPrintable(text.trimmed()))
            << QString::fromLatin1(family) << key << field << text;
    };
    // "AB" and eleven blanks read as "AB" and eleven blanks, whatever the family.
    for (const char* family : {"F0A", "F09", "F08"})
        row(family, "CustomField1", Text("AB", 13, ' '), "AB           ");
    // An F08 unit fills every label and the two tank texts with blanks: they stay.
    row("F08", "TankID", Text("T 42", 24, ' '), "T 42" + QString(20, ' '));
    row("F08", "TankDefault", Text("D", 10, ' '), "D" + QString(9, ' '));
    // Starts at 2 because CustomField1 is covered above for every family.
    for (int n = 2; n <= clsDeliveryOptions::kCustomFields; ++n)
        row("F08", QStringLiteral("CustomField%1").arg(n), Text("A B", 13, ' '),
            "A B" + QString(10, ' '));
    // F0A and F09 fill with NULs: the text ends before the first.
    row("F0A", "TankID", Text("T 42", 24, '\0'), "T 42");
    row("F09", "TankDefault", Text("D", 10, '\0'), "D");
    row("F09", "CustomField7", Text("AB", 13, '\0'), "AB");
    // An empty field; a full one.
    row("F08", "CustomField5", QByteArray(13, '\0'), QString());
    row("F0A", "CustomField5", QByteArray(13, '\0'), QString());
    // A field that fills its whole width, with no terminator inside it, is read in full.
    row("F08", "CustomField4", "ABCDEFGHIJKLM", "ABCDEFGHIJKLM");
    row("F0A", "TankID", QByteArray(24, 'T'), QString(24, 'T'));
    // Default values are NUL-filled by every family and read as they are, blanks included.
    row("F08", "CF5", "VAL  5", "VAL  5");
    row("F08", "CF3", Text("V ", 8, '\0'), "V ");
}

void TestDeliveryOptions::parseTexts() {
    QFETCH(QString, family);
    QFETCH(QString, key);
    QFETCH(QByteArray, field);
    QFETCH(QString, text);
    const ReplyField where = FieldOf(key);
    // Guards the row itself: the field bytes must exactly fill the slot FieldOf gives.
    QCOMPARE(field.size(), where.width);
    QByteArray reply(212, '\0');
    reply.replace(where.offset, where.width, field);
    clsDeliveryOptions options;
    const bool f08 = family == QStringLiteral("F08");
    // The parser only learns the family from whether the third part is empty.
    options.StoreUploadString(
        {reply, QByteArray(1, '\0'), f08 ? QByteArray() : QByteArray(1, '\0')});
    const KeyedCollection got = options.GetDeliveryOptions();
    // The key under test must read the expected text, and every other text key must stay empty,
    // which shows that offsets and widths do not overlap.
    QCOMPARE(got.Item(key).toString(), text);
    // No other text picks up a byte of the field.
    for (const QString& other : clsDeliveryOptions::KeyNames())
        if (other != key && FieldOf(other).width > 0)
            QCOMPARE(got.Item(other).toString(), QString());
}

// A collection without AuthorizationRequired fails and shows the file-format message once with no
// icon.
void TestDeliveryOptions::setterFailure() {
    FakePlatform platform;
    clsDeliveryOptions options;
    KeyedCollection values =
        With({{"DeliveryTimeout", true}, {"PriceChange", true}, {"TankID", "NEW"}, {"PreFlow", 7}});
    values.Remove("AuthorizationRequired");
    QVERIFY(!options.SetDeliveryOptions(values));
    QCOMPARE(platform.messages.shown.size(), 1);
    QCOMPARE(platform.messages.shown.first().text,
             QStringLiteral("Error: Incorrect XML File Version. Values were not retrieved"));
    QCOMPARE(platform.messages.shown.first().title, QStringLiteral("Error File Format"));
    QCOMPARE(platform.messages.shown.first().icon, MsgIcon::None);
    // Nothing is stored, not even the keys before the missing one.
    const KeyedCollection got = options.GetDeliveryOptions();
    // Earlier keys such as DeliveryTimeout and PreFlow keep their defaults, so validation ends
    // before anything is stored.
    QCOMPARE(got.Item("DeliveryTimeout").toBool(), false);
    QCOMPARE(got.Item("PriceChange").toBool(), false);
    QCOMPARE(got.Item("TankID").toString(), QString());
    QCOMPARE(got.Item("PreFlow").toInt(), 0);

    // An item that cannot become its field's type fails the same way.
    platform.messages.shown.clear();
    // A non-numeric PreFlow and a mode of 256, which does not fit a byte, each fail and each show
    // one message.
    QVERIFY(!options.SetDeliveryOptions(With({{"PreFlow", "abc"}})));
    QVERIFY(!options.SetDeliveryOptions(With({{"TankIDPINCtrlEnable", 256}})));
    QCOMPARE(platform.messages.shown.size(), 2);
}

void TestDeliveryOptions::setterTakesFileTexts() {
    // The platform is built with a "," symbol, which the display tests use as the PC locale
    // symbol, so the texts are parsed under that locale.
    FakePlatform platform(QStringLiteral(","));
    clsDeliveryOptions typed;
    QVERIFY(typed.SetDeliveryOptions(With({{"DeliveryTimeout", true},
                                           {"PreFlow", 120},
                                           {"PostFlow", -5},
                                           {"TankIDPINCtrlEnable", 1},
                                           {"CustomField6", "LABEL"},
                                           {"MultipleDeliveryEnable", true}})));
    KeyedCollection texts;
    const KeyedCollection values = typed.GetDeliveryOptions();
    for (const QString& key : values.Keys()) {
        const QVariant item = values.Item(key);
        // Bools become "True"/"False" and everything else becomes its text, the same form as the
        // file-text items in the configure-IO setter test.
        texts.Add(key, item.typeId() == QMetaType::Bool ? (item.toBool() ? "True" : "False")
                                                        : item.toString());
    }
    clsDeliveryOptions fromFile;
    QVERIFY(fromFile.SetDeliveryOptions(texts));
    // Compared as texts, so typed and file-read values must agree field by field.
    for (const QString& key : values.Keys())
        QCOMPARE(fromFile.GetDeliveryOptions().Item(key).toString(), values.Item(key).toString());
}

QTEST_GUILESS_MAIN(TestDeliveryOptions)
#include "tst_deliveryoptions.moc"
