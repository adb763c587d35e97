/*
 * Checks each set-up area class byte for byte: the payload it sends, its log text, how it parses
 * the unit's replies, and which inputs it refuses. The usual path is Set or StoreUploadString into
 * the object, then FormatDownloadString and LogFormatDownloadString out of it, or Get to read
 * values back. Each test builds a FakePlatform first; locale rows run once per decimal symbol in
 * kLocales, and FakePlatform also supplies the clock read by clsTimeDate and records the message
 * boxes a failed upload shows.
 */
#include <QtTest>

#include "TestSupport.h"
#include "model/clsDateFormat.h"
#include "model/clsDefaults.h"
#include "model/clsDisplaySyntax.h"
#include "model/clsPricing.h"
#include "model/clsPrinterOptions.h"
#include "model/clsRelay.h"
#include "model/clsTaxDiscount.h"
#include "model/clsTimeDate.h"
#include "model/clsTimeDelays.h"

// Payloads, replies and log texts of the set-up areas, byte for byte. Log texts are written
// here with "." and compared under a "." and a "," PC locale.
namespace {

// Tests that loop over these run the same expectations once with "." and once with "," as the PC
// decimal symbol.
const QStringList kLocales = {QStringLiteral("."), QStringLiteral(",")};

// Payloads are written as hex digit pairs, e.g. "0302" gives the two bytes 0x03 and 0x02.
QByteArray Hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text));
}

// A log text with "." as the decimal symbol of its numbers, given the locale's symbol. Only
// the numbers change: "$" items hold no ".".
QString LogWith(QString text, const QString& symbol) {
    // Every "." in the text is replaced, so expected texts must hold dots only inside numbers.
    return text.replace(u'.', symbol);
}

// Fifteen copies of one reply, the count the pricing and tax/discount uploads read; a list one
// shorter fails in shortRepliesStoreNothing.
UploadStrings Fifteen(const QByteArray& element) {
    return UploadStrings(15, element);
}

// Takes QVariants so a test can hand over an empty value to make the Set fail.
KeyedCollection Relay(const QVariant& slowFlow, const QVariant& advanceStop) {
    KeyedCollection c;
    c.Add(QStringLiteral("SlowFlow"), slowFlow);
    c.Add(QStringLiteral("AdvanceStop"), advanceStop);
    return c;
}

// Values run up from first: Preset1 to Preset3 are first to first + 2, TankLoad first + 3,
// Product1 to Product8 first + 4 to first + 11; with 1.0 that is 1 to 12.
KeyedCollection VolumePresets(bool enable, bool batch, float first) {
    KeyedCollection c;
    c.Add(QStringLiteral("Enable"), enable);
    for (int i = 1; i <= 3; ++i) c.Add(QStringLiteral("Preset%1").arg(i), first + i - 1);
    c.Add(QStringLiteral("TankLoad"), first + 3);
    c.Add(QStringLiteral("BatchEnable"), batch);
    for (int i = 1; i <= 8; ++i) c.Add(QStringLiteral("Product%1").arg(i), first + 3 + i);
    return c;
}

// Preset1 to Preset3 are first, first + 1, first + 2; with -1.5 that is -1.5, -0.5 and 0.5.
KeyedCollection CurrencyPresets(bool enable, float first) {
    KeyedCollection c;
    c.Add(QStringLiteral("Enable"), enable);
    for (int i = 1; i <= 3; ++i) c.Add(QStringLiteral("Preset%1").arg(i), first + i - 1);
    return c;
}

// Keys are added in the order GetPrinterOptions is expected to return them in
// printerOptionsUpload.
KeyedCollection Printer(bool enable, int type, int advance, bool test, int font) {
    KeyedCollection c;
    c.Add(QStringLiteral("Enable"), enable);
    c.Add(QStringLiteral("PrinterType"), type);
    c.Add(QStringLiteral("Advance"), advance);
    c.Add(QStringLiteral("TestPrint"), test);
    c.Add(QStringLiteral("PrinterFont"), font);
    return c;
}

}  // namespace

class TestSetupAreas : public QObject {
    Q_OBJECT
  private slots:
    void pricePayload_data();
    void pricePayload();
    void priceUploadAndRanges();
    void taxDiscountPayloadAndLog();
    void taxDiscountCodeByte();
    void taxDiscountItemsAndMasks();
    void taxDiscountRefusals();
    void defaultsHeader_data();
    void defaultsHeader();
    void defaultsPayloadAndLog();
    void defaultsUpload_data();
    void defaultsUpload();
    void defaultsUnparsableReply();
    void defaultsSetNeedsEveryKey();
    void relay();
    void timeDelaysUpload_data();
    void timeDelaysUpload();
    void timeDelaysPayload();
    void dateFormat_data();
    void dateFormat();
    void timeAndDate();
    void printerOptionsDownload_data();
    void printerOptionsDownload();
    void printerOptionsUpload_data();
    void printerOptionsUpload();
    void displaySyntax();
    void shortRepliesStoreNothing();
};

// ---- Price codes ----

void TestSetupAreas::pricePayload_data() {
    QTest::addColumn<int>("tdCode");
    QTest::addColumn<float>("price");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("log");
    // Payload: the code number, the tax/discount code byte, then the price as a little-endian
    // float (1.25 is 0x3FA00000, sent as 00 00 A0 3F).
    QTest::newRow("own code") << 2 << 1.25f << Hex("03020000A03F") << "$03,$02,1.25";
    // A tax/discount code of 0 goes out as 0x0F when the price is above zero and stays 0x00 for a
    // zero or negative price, as the next two rows show.
    QTest::newRow("priced without code") << 0 << 2.5f << Hex("030F00002040") << "$03,$0F,2.5";
    QTest::newRow("free without code") << 0 << 0.0f << Hex("030000000000") << "$03,$00,0.0";
    QTest::newRow("negative without code") << 0 << -1.0f << Hex("0300000080BF") << "$03,$00,-1.0";
    // The price is logged rounded to four decimals while the payload keeps the full float bytes.
    QTest::newRow("code 15 kept") << 15 << 0.12345f << (Hex("030F") + SingleToBytes(0.12345f))
                                  << "$03,$0F,0.1235";
}

void TestSetupAreas::pricePayload() {
    QFETCH(int, tdCode);
    QFETCH(float, price);
    QFETCH(QByteArray, payload);
    QFETCH(QString, log);
    for (const QString& locale : kLocales) {
        FakePlatform platform(locale);
        clsPricing pricing;
        // Set takes a 0-based index (2 here) while FormatDownloadString takes the code number (3),
        // so index 2 is code 3.
        QVERIFY(pricing.SetPriceCodeRecord({3, price, static_cast<quint8>(tdCode)}, 2));
        QCOMPARE(pricing.FormatDownloadString(3).toHex(' '), payload.toHex(' '));
        QCOMPARE(pricing.LogFormatDownloadString(3), LogWith(log, locale));
    }
}

void TestSetupAreas::priceUploadAndRanges() {
    FakePlatform platform;
    clsPricing pricing;
    UploadStrings replies;
    for (int code = 1; code <= 15; ++code) {
        // Each reply is the code number, its tax/discount byte (code % 3, except 15 for code 4)
        // and code * 0.5 as a float; code 4 gives {4, 2.0, 15}, code 15 gives {15, 7.5, 0}.
        replies << (QByteArray(1, char(code)) + QByteArray(1, char(code == 4 ? 15 : code % 3)) +
                    SingleToBytes(code * 0.5f));
    }
    QVERIFY(pricing.StoreUploadString(replies));
    const PriceCodeRecord fourth = pricing.GetPriceCodeRecord(3);
    QCOMPARE(fourth, (PriceCodeRecord{4, 2.0f, 15}));  // a received 15 stays 15
    // The stored record rebuilds the received reply unchanged, including the 15 kept for code 4.
    QCOMPARE(pricing.FormatDownloadString(4), replies[3]);
    QCOMPARE(pricing.GetPriceCodeRecord(14), (PriceCodeRecord{15, 7.5f, 0}));

    // Indexes outside their ranges change nothing.
    bool ok = true;
    // Get and Set take indexes 0 to 14, FormatDownloadString code numbers 1 to 15; out of range,
    // Get reports false through ok and the others return false or an empty result.
    pricing.GetPriceCodeRecord(15, &ok);
    QVERIFY(!ok);
    QVERIFY(!pricing.SetPriceCodeRecord({1, 9.0f, 1}, 15));
    QVERIFY(pricing.FormatDownloadString(0).isEmpty());
    QVERIFY(pricing.FormatDownloadString(16).isEmpty());
    QVERIFY(pricing.LogFormatDownloadString(16).isEmpty());

    // Changed marks: set once, stay set; never part of a payload.
    QVERIFY(!pricing.IsPriceChanged(5));
    // PriceChanged returns true for any valid index, also when the mark is already set.
    QVERIFY(pricing.PriceChanged(5));
    QVERIFY(pricing.PriceChanged(5));
    QVERIFY(pricing.IsPriceChanged(5));
    // Index 15 is out of range, so no mark is set and false is returned.
    QVERIFY(!pricing.PriceChanged(15));
    QCOMPARE(pricing.FormatDownloadString(5), replies[4]);
}

// ---- Tax/discount codes ----

void TestSetupAreas::taxDiscountPayloadAndLog() {
    for (const QString& locale : kLocales) {
        FakePlatform platform(locale);
        clsTaxDiscount td;
        for (int k = 0; k < 6; ++k) {
            TaxDiscountLineRecord line;
            line.TDCode = 4;
            line.Line = static_cast<quint8>(k + 1);
            line.Item = 7;  // no item
            // Lines are 0-based indexes 0 to 89, six per code; indexes 18 to 23 are the six lines
            // of the fourth code.
            QVERIFY(td.SetTaxDiscountLine(line, static_cast<quint8>(18 + k)));
        }
        QByteArray expected("\x04", 1);
        // Each line is six bytes: item, assignment mask, then the value as a float; the item 7
        // handed over is stored and sent as 0xFF.
        for (int k = 0; k < 6; ++k) expected += Hex("FF0000000000");
        QCOMPARE(td.FormatDownloadString(18).toHex(' '), expected.toHex(' '));
        QString log = QStringLiteral("$04");
        // Per line the log holds the item and mask as "$" bytes and the value with two decimals.
        for (int k = 0; k < 6; ++k) log += QStringLiteral(",$FF,$00,0.00");
        QCOMPARE(td.LogFormatDownloadString(18), LogWith(log, locale));

        // Values and masks in their places: line index 2 with item 3, mask 0x05 and -0.5.
        TaxDiscountLineRecord line = td.GetTaxDiscountLine(20);
        line.Item = 3;
        line.Value = -0.5f;
        // Assign entries 0 and 2 set give mask bits 0 and 2, so 0x05.
        line.Assign = {1, 0, 1, 0, 0, 0};
        QVERIFY(td.SetTaxDiscountLine(line, 20));
        const QByteArray payload = td.FormatDownloadString(18);
        QCOMPARE(payload.size(), 37);
        // The third line starts after the code byte and two six-byte lines: 1 + 2 * 6 = 13.
        QCOMPARE(payload.mid(13, 6).toHex(' '), (Hex("0305") + SingleToBytes(-0.5f)).toHex(' '));
        // Splitting on ",$" leaves "$04" then, per line, the item and "mask,value"; items[5] and
        // items[6] are the third line's.
        const QStringList items = td.LogFormatDownloadString(18).split(QStringLiteral(",$"));
        QCOMPARE(items.size(), 13);  // code byte and 6 x (item, mask + value)
        QCOMPARE(items[6], LogWith(QStringLiteral("05,-0.50"), locale));
    }
}

void TestSetupAreas::taxDiscountCodeByte() {
    FakePlatform platform;
    clsTaxDiscount td;
    // A new object's lines have code 0, so its code byte is 0x00.
    QCOMPARE(td.FormatDownloadString(0).left(1), Hex("00"));  // a new object
    TaxDiscountLineRecord third;
    third.TDCode = 7;
    // Index 84 + 2 is the third line of the code whose first line is 84; FormatDownloadString
    // takes only that first index.
    QVERIFY(td.SetTaxDiscountLine(third, 84 + 2));
    QCOMPARE(td.FormatDownloadString(84).left(1), Hex("07"));
    QVERIFY(td.LogFormatDownloadString(84).startsWith(QStringLiteral("$07,")));
    // The last line with a code gives the code byte.
    TaxDiscountLineRecord fifth;
    fifth.TDCode = 9;
    QVERIFY(td.SetTaxDiscountLine(fifth, 84 + 4));
    QCOMPARE(td.FormatDownloadString(84).left(1), Hex("09"));
}

void TestSetupAreas::taxDiscountItemsAndMasks() {
    FakePlatform platform;
    clsTaxDiscount td;
    // Item 6 is sent as 7; the first line's mask carries Assign(0) and Assign(3).
    TaxDiscountLineRecord first;
    first.TDCode = 1;
    first.Item = 6;
    first.Assign = {1, 0, 0, 1, 0, 0};
    QVERIFY(td.SetTaxDiscountLine(first, 0));
    // Mask 0x09 is bits 0 and 3, from Assign entries 0 and 3.
    QCOMPARE(td.FormatDownloadString(0).mid(1, 2), Hex("0709"));
    // Item 7 handed over means no item.
    TaxDiscountLineRecord none;
    none.Item = 7;
    QVERIFY(td.SetTaxDiscountLine(none, 1));
    // Item 7 on a Set is stored as 255, the same no-item value the upload gives for 0xFF.
    QCOMPARE(td.GetTaxDiscountLine(1).Item, quint8(255));

    // Upload: line 0 reads bit 0 only, line 5 all six bits; items 7 and 6 both give 6.
    clsTaxDiscount up;
    for (int index = 0; index < 90; ++index) {
        TaxDiscountLineRecord preset;
        preset.Line = 99;
        preset.Assign = {1, 1, 1, 1, 1, 1};
        QVERIFY(up.SetTaxDiscountLine(preset, static_cast<quint8>(index)));
    }
    QByteArray reply("\x02", 1);
    const char* lines[6] = {"070900000000", "060000000000", "FF0000000000",
                            "000000000000", "050000000000", "042A0000C03F"};
    for (const char* line : lines) reply += Hex(line);
    // The code byte 2 lands on the lines read back at indexes 6 to 11; their Line fields are
    // renumbered 1 to 6 from position, replacing the preset 99.
    QVERIFY(up.StoreUploadString(Fifteen(reply)));
    const TaxDiscountLineRecord r0 = up.GetTaxDiscountLine(6);
    QCOMPARE(r0.TDCode, quint8(2));
    QCOMPARE(r0.Line, quint8(1));
    QCOMPARE(r0.Item, quint8(6));
    QCOMPARE(r0.Assign, (std::array<quint8, 6>{1, 1, 1, 1, 1, 1}));  // bit 0 set, rest kept
    const TaxDiscountLineRecord r1 = up.GetTaxDiscountLine(7);
    QCOMPARE(r1.Item, quint8(6));
    QCOMPARE(r1.Assign, (std::array<quint8, 6>{0, 0, 1, 1, 1, 1}));
    QCOMPARE(up.GetTaxDiscountLine(8).Item, quint8(255));
    const TaxDiscountLineRecord r5 = up.GetTaxDiscountLine(11);
    QCOMPARE(r5.Line, quint8(6));
    QCOMPARE(r5.Assign, (std::array<quint8, 6>{0, 1, 0, 1, 0, 1}));
    QCOMPARE(r5.Value, 1.5f);
    // Parsing the same replies again changes nothing.
    QVERIFY(up.StoreUploadString(Fifteen(reply)));
    QCOMPARE(up.GetTaxDiscountLine(11), r5);
}

void TestSetupAreas::taxDiscountRefusals() {
    FakePlatform platform;
    clsTaxDiscount td;
    // Only the first line of a code (a multiple of 6) starts a payload; 3 is the middle of code 1.
    QVERIFY(td.FormatDownloadString(3).isEmpty());  // not a code's first line
    QVERIFY(td.FormatDownloadString(90).isEmpty());
    QVERIFY(td.LogFormatDownloadString(90).isEmpty());
    // 90 is one past the last of the 90 line indexes, so Set, Get and both formats refuse it.
    QVERIFY(!td.SetTaxDiscountLine(TaxDiscountLineRecord(), 90));
    bool ok = true;
    td.GetTaxDiscountLine(90, &ok);
    QVERIFY(!ok);
}

// ---- Defaults ----

void TestSetupAreas::defaultsHeader_data() {
    QTest::addColumn<bool>("volume");
    QTest::addColumn<bool>("currency");
    QTest::addColumn<bool>("batch");
    QTest::addColumn<int>("preDispense");
    QTest::addColumn<int>("dispense");
    QTest::addColumn<int>("header");
    // In these rows volume gives 0x10, currency 0x20 and batch 0x40 only with volume on; the low
    // nibble is preDispense * 3 + dispense + 1, e.g. (1, 2) gives 6, so 0x10 + 0x40 + 0x06 is
    // 0x56.
    QTest::newRow("volume, batch, modes 1 2") << true << false << true << 1 << 2 << 0x56;
    QTest::newRow("batch without volume") << false << true << true << 0 << 0 << 0x21;
    QTest::newRow("all off") << false << false << false << 0 << 0 << 0x01;
    // A mode above 2 makes the low nibble 0, so only the currency and volume bits remain: 0x30.
    QTest::newRow("mode out of range") << true << true << false << 3 << 0 << 0x30;
    QTest::newRow("dispense out of range") << false << false << false << 0 << 3 << 0x00;
    QTest::newRow("everything") << true << true << true << 2 << 2 << 0x79;
    QTest::newRow("volume and batch") << true << false << true << 0 << 0 << 0x51;
}

void TestSetupAreas::defaultsHeader() {
    QFETCH(bool, volume);
    QFETCH(bool, currency);
    QFETCH(bool, batch);
    QFETCH(int, preDispense);
    QFETCH(int, dispense);
    QFETCH(int, header);
    FakePlatform platform;
    clsDefaults defaults;
    QVERIFY(defaults.SetVolPresetsValues(VolumePresets(volume, batch, 1.0f)));
    QVERIFY(defaults.SetCurrPresetsValues(CurrencyPresets(currency, 1.0f)));
    QVERIFY(defaults.SetDefaultsValues({quint8(preDispense), quint8(dispense)}));
    // The header is the payload's first byte and also the first "$" item of the log.
    QCOMPARE(int(quint8(defaults.FormatDownloadString().at(0))), header);
    QCOMPARE(defaults.LogFormatDownloadString().left(3),
             QStringLiteral("$%1").arg(header, 2, 16, QLatin1Char('0')).toUpper());
}

void TestSetupAreas::defaultsPayloadAndLog() {
    for (const QString& locale : kLocales) {
        FakePlatform platform(locale);
        clsDefaults defaults;
        // Volume presets 1..3, tank load 4, products 5..12; currency presets -1.5, -0.5, 0.5.
        QVERIFY(defaults.SetVolPresetsValues(VolumePresets(true, true, 1.0f)));
        QVERIFY(defaults.SetCurrPresetsValues(CurrencyPresets(false, -1.5f)));
        QVERIFY(defaults.SetDefaultsValues({1, 2}));
        const QByteArray payload = defaults.FormatDownloadString();
        // One header byte and fifteen four-byte floats: 1 + 15 * 4 = 61.
        QCOMPARE(payload.size(), 61);
        QCOMPARE(payload.left(1), Hex("56"));
        // The header is at offset 0, so BytesToSingle's position here is the float's byte offset
        // plus one.
        QCOMPARE(BytesToSingle(payload, 2), 1.0f);    // volume preset 1 at offset 1
        QCOMPARE(BytesToSingle(payload, 10), 3.0f);   // volume preset 3
        QCOMPARE(BytesToSingle(payload, 14), -1.5f);  // currency preset 1 at offset 13
        QCOMPARE(BytesToSingle(payload, 22), 0.5f);   // currency preset 3
        QCOMPARE(BytesToSingle(payload, 26), 4.0f);   // tank load at offset 25
        QCOMPARE(BytesToSingle(payload, 30), 5.0f);   // product 1 at offset 29
        QCOMPARE(BytesToSingle(payload, 58), 12.0f);  // product 8 at offset 57
        // The header, then all fifteen values with two decimals in payload order: volume presets,
        // currency presets, tank load, products.
        QCOMPARE(defaults.LogFormatDownloadString(),
                 LogWith(QStringLiteral("$56;1.00;2.00;3.00;-1.50;-0.50;0.50;4.00;5.00;6.00;7.00;"
                                        "8.00;9.00;10.00;11.00;12.00"),
                         locale)
                     .replace(u';', u','));
    }
}

void TestSetupAreas::defaultsUpload_data() {
    QTest::addColumn<int>("header");
    QTest::addColumn<bool>("volume");
    QTest::addColumn<bool>("currency");
    QTest::addColumn<bool>("batch");
    QTest::addColumn<int>("preDispense");
    QTest::addColumn<int>("dispense");
    // The object holds modes (1, 1) and every enable True before the reply.
    QTest::newRow("0x79") << 0x79 << true << true << true << 2 << 2;
    QTest::newRow("0x56") << 0x56 << true << false << true << 1 << 2;
    // A low nibble of 0 names no mode pair, so the modes (1, 1) set before are kept while the
    // enable bits are still read.
    QTest::newRow("0x50 keeps modes") << 0x50 << true << false << true << 1 << 1;
    QTest::newRow("0x00 keeps modes") << 0x00 << false << false << false << 1 << 1;
    QTest::newRow("0x21") << 0x21 << false << true << false << 0 << 0;
    // Low nibble 0xA would decode to a mode above 2, so the modes are kept; 0x30 gives volume and
    // currency on, batch off.
    QTest::newRow("0x3A keeps modes") << 0x3A << true << true << false << 1 << 1;
}

void TestSetupAreas::defaultsUpload() {
    QFETCH(int, header);
    QFETCH(bool, volume);
    QFETCH(bool, currency);
    QFETCH(bool, batch);
    QFETCH(int, preDispense);
    QFETCH(int, dispense);
    FakePlatform platform;
    clsDefaults defaults;
    QVERIFY(defaults.SetVolPresetsValues(VolumePresets(true, true, 0.0f)));
    QVERIFY(defaults.SetCurrPresetsValues(CurrencyPresets(true, 0.0f)));
    QVERIFY(defaults.SetDefaultsValues({1, 1}));
    QByteArray reply(1, char(header));
    // Float i is -1.5 * (i + 1): volume preset 1 is i = 0 (-1.5), currency preset 1 i = 3 (-6.0),
    // tank load i = 6 (-10.5), product 8 i = 14 (-22.5).
    for (int i = 0; i < 15; ++i) reply += SingleToBytes(-1.5f * (i + 1));
    QVERIFY(defaults.StoreUploadString(QStringLiteral("F09"), {reply}));
    const KeyedCollection vol = defaults.GetVolPresetsValues();
    const KeyedCollection cur = defaults.GetCurrPresetsValues();
    QCOMPARE(vol.Item(QStringLiteral("Enable")).toBool(), volume);
    QCOMPARE(cur.Item(QStringLiteral("Enable")).toBool(), currency);
    QCOMPARE(vol.Item(QStringLiteral("BatchEnable")).toBool(), batch);
    QCOMPARE(defaults.GetDefaultsValues(), (QList<quint8>{quint8(preDispense), quint8(dispense)}));
    // Values are stored whatever the header says.
    QCOMPARE(vol.Item(QStringLiteral("Preset1")).toFloat(), -1.5f);
    QCOMPARE(cur.Item(QStringLiteral("Preset1")).toFloat(), -6.0f);
    QCOMPARE(vol.Item(QStringLiteral("TankLoad")).toFloat(), -10.5f);
    QCOMPARE(vol.Item(QStringLiteral("Product8")).toFloat(), -22.5f);
    // A parsed reply shows no message box.
    QVERIFY(platform.messages.shown.isEmpty());
}

void TestSetupAreas::defaultsUnparsableReply() {
    FakePlatform platform;
    clsDefaults defaults;
    QVERIFY(defaults.SetDefaultsValues({2, 1}));
    const QByteArray before = defaults.FormatDownloadString();
    // A short reply fails with the message and leaves the values; the program goes on.
    QVERIFY(!defaults.StoreUploadString(QString(), {Hex("79") + QByteArray(59, '\1')}));
    QVERIFY(!defaults.StoreUploadString(QString(), {}));
    QCOMPARE(defaults.FormatDownloadString(), before);
    // Each of the two failed uploads shows the same critical message once.
    QCOMPARE(platform.messages.shown.size(), 2);
    const ShownMessage& shown = platform.messages.shown.first();
    QCOMPARE(shown.icon, MsgIcon::Critical);
    QCOMPARE(shown.title, QStringLiteral("Error: Incorrect QDT4 Firmware Version"));
    QCOMPARE(
        shown.text,
        QStringLiteral(
            "Error: The Current QDT4 Firmware version is not compatible with the Tarvo Tool."));
}

void TestSetupAreas::defaultsSetNeedsEveryKey() {
    FakePlatform platform;
    clsDefaults defaults;
    KeyedCollection partial = VolumePresets(true, true, 2.0f);
    partial.Remove(QStringLiteral("BatchEnable"));
    // Without BatchEnable the Set fails as a whole.
    QVERIFY(!defaults.SetVolPresetsValues(partial));
    // Nothing is stored, not even the keys before the missing one.
    const KeyedCollection vol = defaults.GetVolPresetsValues();
    QCOMPARE(vol.Item(QStringLiteral("TankLoad")).toFloat(), 0.0f);
    QCOMPARE(vol.Item(QStringLiteral("Product1")).toFloat(), 0.0f);
    QVERIFY(!defaults.SetDefaultsValues({1}));
    QCOMPARE(defaults.GetDefaultsValues().at(0), quint8(0));
    // Texts from a unit file convert with either decimal symbol; keys ignore letter case.
    KeyedCollection texts;
    texts.Add(QStringLiteral("enable"), QStringLiteral("True"));
    // The key is matched regardless of letter case and the text converts with "," as its decimal
    // symbol, giving 2.5.
    texts.Add(QStringLiteral("PRESET1"), QStringLiteral("2,5"));
    texts.Add(QStringLiteral("Preset2"), QStringLiteral("3.25"));
    texts.Add(QStringLiteral("Preset3"), QStringLiteral("-1"));
    QVERIFY(defaults.SetCurrPresetsValues(texts));
    QCOMPARE(defaults.GetCurrPresetsValues().Item(QStringLiteral("Preset1")).toFloat(), 2.5f);
    // Stored keys take the canonical spelling and order, not the case the caller used.
    QCOMPARE(defaults.GetCurrPresetsValues().Keys(),
             (QStringList{"Enable", "Preset1", "Preset2", "Preset3"}));
    KeyedCollection bad = CurrencyPresets(true, 1.0f);
    // A text that is no number makes the Set fail.
    bad.Add(QStringLiteral("Preset2"), QStringLiteral("abc"));
    QVERIFY(!defaults.SetCurrPresetsValues(bad));
}

// ---- Relay, time delays, date format ----

void TestSetupAreas::relay() {
    for (const QString& locale : kLocales) {
        FakePlatform platform(locale);
        clsRelay relay;
        QVERIFY(relay.SetRelayValues(Relay(12.5f, 3)));
        // Two little-endian floats, slow flow then advance stop: 12.5 is 00 00 48 41, 3.0 is 00 00
        // 40 40.
        QCOMPARE(relay.FormatDownloadString().toHex(' '), Hex("0000484100004040").toHex(' '));
        QCOMPARE(relay.LogFormatDownloadString(), LogWith(QStringLiteral("12.50,3.00"), locale));
        clsRelay up;
        QVERIFY(up.StoreUploadString({Hex("0000484100004040")}));
        QCOMPARE(up.GetRelayValues().Item(QStringLiteral("SlowFlow")).toFloat(), 12.5f);
        QCOMPARE(up.GetRelayValues().Item(QStringLiteral("AdvanceStop")).toFloat(), 3.0f);
        QCOMPARE(up.GetRelayValues().Keys(), (QStringList{"SlowFlow", "AdvanceStop"}));
        // An empty AdvanceStop fails the Set and the earlier SlowFlow stays.
        QVERIFY(!up.SetRelayValues(Relay(1.0f, QVariant())));
        QCOMPARE(up.GetRelayValues().Item(QStringLiteral("SlowFlow")).toFloat(), 12.5f);
        // The log rounds to four decimals and keeps at least two, as for LogSingle.
        relay.SetRelayValues(Relay(1.23456f, -0.5f));
        QCOMPARE(relay.LogFormatDownloadString(), LogWith(QStringLiteral("1.2346,-0.50"), locale));
    }
}

void TestSetupAreas::timeDelaysUpload_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QList<qint16>>("expected");
    // The object holds 11, 22, 33 before the reply.
    QTest::newRow("worked example") << Hex("072C0114000A00") << QList<qint16>{300, 20, 10};
    // Mask 0x02 reads only the second delay; FFFF is -1, which comes back as 999, and the first
    // and third keep 11 and 33.
    QTest::newRow("second only, negative") << Hex("020500FFFF0600") << QList<qint16>{11, 999, 33};
    // 0x03E8 = 1000 comes back as 999, zero stays zero and 0x03E7 = 999 is kept; the reply's
    // eighth byte is ignored.
    QTest::newRow("above 999 and zero") << Hex("07E803000000E703") << QList<qint16>{999, 0, 999};
    // 0xF8 sets none of bits 0 to 2, so every delay keeps its value.
    QTest::newRow("upper mask bits ignored")
        << Hex("F80100020003") + Hex("00") << QList<qint16>{11, 22, 33};
    QTest::newRow("first and third") << Hex("050A00FFFF1400") << QList<qint16>{10, 22, 20};
}

void TestSetupAreas::timeDelaysUpload() {
    QFETCH(QByteArray, reply);
    QFETCH(QList<qint16>, expected);
    FakePlatform platform;
    clsTimeDelays delays;
    QVERIFY(delays.SetTimeDelays({11, 22, 33}));
    QVERIFY(delays.StoreUploadString({reply}));
    QCOMPARE(delays.GetTimeDelays(), expected);
}

void TestSetupAreas::timeDelaysPayload() {
    FakePlatform platform;
    clsTimeDelays delays;
    QVERIFY(delays.SetTimeDelays({30, 20, 10}));
    // The payload always carries mask 0x07 and all three delays: 30 = 0x001E, 20 = 0x0014, 10 =
    // 0x000A.
    QCOMPARE(delays.FormatDownloadString().toHex(' '), Hex("071E0014000A00").toHex(' '));
    QCOMPARE(delays.LogFormatDownloadString(), QStringLiteral("$07,30,20,10"));
    // A Set needs three delays; two fail and the stored ones stay.
    QVERIFY(!delays.SetTimeDelays({40, 50}));
    QCOMPARE(delays.GetTimeDelays(), (QList<qint16>{30, 20, 10}));
}

void TestSetupAreas::dateFormat_data() {
    QTest::addColumn<QList<quint8>>("choices");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QList<quint8>>("readBack");
    // 0x1B = 1 + 2 + 8 + 16: the first two choices in bits 0 and 1, the third's 2 in bits 2 and 3,
    // the fourth's 1 in bits 4 and 5.
    QTest::newRow("worked example")
        << QList<quint8>{1, 1, 2, 1} << 0x1B << QList<quint8>{1, 1, 2, 1};
    QTest::newRow("all zero") << QList<quint8>{0, 0, 0, 0} << 0x00 << QList<quint8>{0, 0, 0, 0};
    QTest::newRow("year 2, month 2")
        << QList<quint8>{2, 2, 1, 2} << 0x25 << QList<quint8>{1, 0, 1, 2};
    // Choices the byte cannot hold, 3 and 7 here, are sent as zero bits.
    QTest::newRow("out-of-range choices")
        << QList<quint8>{0, 0, 3, 7} << 0x00 << QList<quint8>{0, 0, 0, 0};
}

void TestSetupAreas::dateFormat() {
    QFETCH(QList<quint8>, choices);
    QFETCH(int, byte);
    QFETCH(QList<quint8>, readBack);
    FakePlatform platform;
    clsDateFormat format;
    QVERIFY(format.SetDateFormat(choices));
    QCOMPARE(format.FormatDownloadString(), QByteArray(1, char(byte)));
    QCOMPARE(format.LogFormatDownloadString(),
             QStringLiteral("$%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper());
    clsDateFormat up;
    QVERIFY(up.SetDateFormat({1, 1, 1, 1}));
    QVERIFY(up.StoreUploadString({QByteArray(1, char(byte))}));
    QCOMPARE(up.GetDateFormat(), readBack);

    // Both bits of a two-bit choice keep it; the other choices are read.
    QVERIFY(up.SetDateFormat({1, 1, 2, 1}));
    // 0x0C sets both bits 2 and 3; the choices in bits 0, 1, 4 and 5 read as 0.
    QVERIFY(up.StoreUploadString({Hex("0C")}));
    QCOMPARE(up.GetDateFormat(), (QList<quint8>{0, 0, 2, 0}));
    QVERIFY(up.StoreUploadString({Hex("D1")}));  // bits 6 and 7 are ignored
    QCOMPARE(up.GetDateFormat(), (QList<quint8>{1, 0, 0, 1}));
}

// ---- Time and date ----

void TestSetupAreas::timeAndDate() {
    FakePlatform platform;
    clsTimeDate td;
    const KeyedCollection zeros = td.GetTimeDate();
    QCOMPARE(zeros.Keys(), (QStringList{"Day", "Month", "Year", "Hour", "Minute", "Second"}));
    for (const QString& key : zeros.Keys()) QCOMPARE(zeros.Item(key).toInt(), 0);

    // One reading of the clock serves all four texts of a download.
    const QDateTime reading(QDate(2026, 12, 13), QTime(14, 5, 9));
    // True gives the time as hour, minute, second, each one binary byte, so 14 hours is 0x0E.
    QCOMPARE(td.LogFormatDownloadString(true, reading), QStringLiteral("$0E,$05,$09"));
    QCOMPARE(td.FormatDownloadString(true, reading).toHex(' '), Hex("0E0509").toHex(' '));
    // False gives the date as century, two-digit year, month and day, each one binary byte.
    QCOMPARE(td.LogFormatDownloadString(false, reading), QStringLiteral("$14,$1A,$0C,$0D"));
    QCOMPARE(td.FormatDownloadString(false, reading).toHex(' '), Hex("141A0C0D").toHex(' '));
    KeyedCollection values = td.GetTimeDate();
    QCOMPARE(values.Item(QStringLiteral("Day")).toString(), QStringLiteral("13"));
    QCOMPARE(values.Item(QStringLiteral("Year")).toInt(), 26);
    QCOMPARE(values.Item(QStringLiteral("Second")).toInt(), 9);

    // A unit file's values are dropped.
    KeyedCollection fromFile;
    fromFile.Add(QStringLiteral("Day"), 1);
    // SetTimeDate keeps the values of the last download's reading; the Day from the file does not
    // replace them.
    td.SetTimeDate(fromFile);
    QCOMPARE(td.GetTimeDate().Item(QStringLiteral("Day")).toInt(), 13);

    // Without a reading, the injected clock is read.
    platform.clock.now = QDateTime(QDate(2026, 1, 2), QTime(0, 0, 0));
    // Midnight gives three zero bytes.
    QCOMPARE(td.FormatDownloadString(true), Hex("000000"));
    QCOMPARE(td.FormatDownloadString(false), Hex("141A0102"));
    QCOMPARE(td.LogFormatDownloadString(false), QStringLiteral("$14,$1A,$01,$02"));
}

// ---- Printer options ----

void TestSetupAreas::printerOptionsDownload_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("part");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("log");
    const QByteArray record = Hex("0101020A01");
    const QString recordLog = QStringLiteral("$01,$01,$02,$0A,$01");
    // The F09 record is five bytes: enable, printer type, font, advance, test print, from
    // Printer(true, 1, 10, true, 2).
    QTest::newRow("F09 part 0") << "F09" << 0 << record << recordLog;
    // Parts 1 of F09 and F0A are the two bytes 00 01 instead of the record.
    QTest::newRow("F09 part 1") << "F09" << 1 << Hex("0001") << "$00,$01";
    QTest::newRow("F0A part 1") << "F0A" << 1 << Hex("0001") << "$00,$01";
    // F0A has no part 2: an empty payload and an empty log.
    QTest::newRow("F0A part 2") << "F0A" << 2 << QByteArray() << "";
    QTest::newRow("F08 part 0") << "F08" << 0 << record << recordLog;
    QTest::newRow("F08 part 1") << "F08" << 1 << record << recordLog;
    // F08, an unknown family and no family all send the whole record for any part.
    QTest::newRow("unsupported") << "---" << 1 << record << recordLog;
    QTest::newRow("no family") << "" << 1 << record << recordLog;
}

void TestSetupAreas::printerOptionsDownload() {
    QFETCH(QString, family);
    QFETCH(int, part);
    QFETCH(QByteArray, payload);
    QFETCH(QString, log);
    FakePlatform platform;
    clsPrinterOptions options;
    QVERIFY(options.SetPrinterOptions(Printer(true, 1, 10, true, 2)));
    QCOMPARE(options.FormatDownloadString(family, qint16(part)).toHex(' '), payload.toHex(' '));
    QCOMPARE(options.LogFormatDownloadString(family, qint16(part)), log);
}

void TestSetupAreas::printerOptionsUpload_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("advance");
    // Reply: enable, printer type, font, advance, four bytes in all.
    QTest::newRow("enabled") << Hex("0101020A") << true << 1 << 2 << 10;
    QTest::newRow("only 1 enables") << Hex("02000005") << false << 0 << 0 << 5;
    // 0xC8 = 200 comes back as 127.
    QTest::newRow("advance bounded") << Hex("010000C8") << true << 0 << 0 << 127;
    QTest::newRow("type and font as received") << Hex("0009FF7F") << false << 9 << 255 << 127;
}

void TestSetupAreas::printerOptionsUpload() {
    QFETCH(QByteArray, reply);
    QFETCH(bool, enable);
    QFETCH(int, type);
    QFETCH(int, font);
    QFETCH(int, advance);
    FakePlatform platform;
    clsPrinterOptions options;
    QVERIFY(options.SetPrinterOptions(Printer(!enable, 3, 3, true, 3)));
    QVERIFY(options.StoreUploadString(QStringLiteral("F09"), {reply}));
    const KeyedCollection values = options.GetPrinterOptions();
    QCOMPARE(values.Keys(),
             (QStringList{"Enable", "PrinterType", "Advance", "TestPrint", "PrinterFont"}));
    QCOMPARE(values.Item(QStringLiteral("Enable")).toBool(), enable);
    QCOMPARE(values.Item(QStringLiteral("PrinterType")).toInt(), type);
    QCOMPARE(values.Item(QStringLiteral("PrinterFont")).toInt(), font);
    QCOMPARE(values.Item(QStringLiteral("Advance")).toInt(), advance);
    QCOMPARE(values.Item(QStringLiteral("TestPrint")).toBool(), false);  // always cleared
}

// ---- Display syntax ----

void TestSetupAreas::displaySyntax() {
    FakePlatform platform;
    clsDisplaySyntax fresh;
    // A new object sends ten zero bytes.
    QCOMPARE(fresh.FormatDownloadString(), QByteArray(10, '\0'));
    QCOMPARE(fresh.LogFormatDownloadString(),
             QStringLiteral("$00,$00,$00,$00,$00,$00,$00,$00,$00,$00"));

    // The register rate comes before the register currency on the line only.
    clsDisplaySyntax syntax;
    const QByteArray reply = Hex("00010203040506070809");
    QVERIFY(syntax.StoreUploadString({reply}));
    const KeyedCollection values = syntax.GetDisplaySyntax();
    QCOMPARE(values.Keys(), clsDisplaySyntax::Keys());
    QList<int> listed;
    for (const QString& key : values.Keys()) listed << values.Item(key).toInt();
    // Bytes 6 and 7 swap places in key order: the sixth key listed takes byte 7 and the seventh
    // byte 6.
    QCOMPARE(listed, (QList<int>{0, 1, 2, 3, 4, 5, 7, 6, 8, 9}));
    // Download writes the values back in byte order, so the reply comes out unchanged.
    QCOMPARE(syntax.FormatDownloadString(), reply);
    QCOMPARE(syntax.GetResolution().Keys(), (QStringList{"PresetVol", "PresetCur", "PresetPrice"}));
    QCOMPARE(syntax.GetDecimalThousandSymbol().Item(QStringLiteral("ThousandsSymbol")).toInt(), 1);

    clsDisplaySyntax logged;
    KeyedCollection set;
    const QList<int> fields = {0, 1, 2, 2, 3, 1, 2, 1, 3, 1};  // collection order
    for (int f = 0; f < 10; ++f) set.Add(clsDisplaySyntax::Keys()[f], fields[f]);
    QVERIFY(logged.SetDisplaySyntax(set));
    // Set takes values in key order, but the log is in byte order, so the 2 and 1 at positions 6
    // and 7 appear as $01,$02.
    QCOMPARE(logged.LogFormatDownloadString(),
             QStringLiteral("$00,$01,$02,$02,$03,$01,$01,$02,$03,$01"));

    // Any byte is stored and sent back.
    QVERIFY(logged.StoreUploadString({Hex("FF0000000000000000FF")}));
    QCOMPARE(logged.FormatDownloadString(), Hex("FF0000000000000000FF"));
    // A value that is not a byte fails the Set, and nothing is stored.
    set.Add(QStringLiteral("PresetCur"), 256);
    QVERIFY(!logged.SetDisplaySyntax(set));
    QCOMPARE(logged.FormatDownloadString(), Hex("FF0000000000000000FF"));
}

// ---- Replies shorter than their rows ----

void TestSetupAreas::shortRepliesStoreNothing() {
    FakePlatform platform;
    clsRelay relay;
    // A relay reply needs eight bytes; four fail, as does an empty list.
    QVERIFY(!relay.StoreUploadString({Hex("00004841")}));
    QVERIFY(!relay.StoreUploadString({}));
    QCOMPARE(relay.FormatDownloadString(), QByteArray(8, '\0'));
    clsTimeDelays delays;
    // Six bytes are one short of the mask byte and three 16-bit delays.
    QVERIFY(!delays.StoreUploadString({Hex("072C0114000A")}));
    QCOMPARE(delays.GetTimeDelays(), (QList<qint16>{0, 0, 0}));
    clsDateFormat format;
    // The date format reads one byte; an empty reply fails.
    QVERIFY(!format.StoreUploadString({QByteArray()}));
    clsPrinterOptions printer;
    // A printer options reply needs four bytes.
    QVERIFY(!printer.StoreUploadString(QString(), {Hex("010203")}));
    clsDisplaySyntax syntax;
    // Display syntax needs ten bytes; three fail and the zeros stay.
    QVERIFY(!syntax.StoreUploadString({Hex("010203")}));
    QCOMPARE(syntax.FormatDownloadString(), QByteArray(10, '\0'));
    clsPricing pricing;
    UploadStrings prices = Fifteen(Hex("01020000803F"));
    // All fifteen replies must hold six bytes; one short reply, even the last, stores none of the
    // fifteen.
    prices[14].chop(1);
    QVERIFY(!pricing.StoreUploadString(prices));
    // Fourteen replies also fail: all fifteen codes must be present.
    QVERIFY(!pricing.StoreUploadString(Fifteen(Hex("01020000803F")).mid(1)));
    QCOMPARE(pricing.GetPriceCodeRecord(0), PriceCodeRecord());  // nothing stored
    clsTaxDiscount td;
    UploadStrings codes = Fifteen(QByteArray(37, '\1'));
    // Each of the fifteen tax/discount replies must be 37 bytes; one byte short in the eighth
    // stores nothing.
    codes[7].chop(1);
    QVERIFY(!td.StoreUploadString(codes));
    QCOMPARE(td.GetTaxDiscountLine(0), TaxDiscountLineRecord());
}

QTEST_GUILESS_MAIN(TestSetupAreas)
#include "tst_setupareas.moc"
