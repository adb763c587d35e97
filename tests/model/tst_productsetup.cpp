/*
 * Tests clsProductSetUp: the meter ID and product-record payloads it builds for a unit, the
 * replies it parses back, and its per-type default tables. Some tests use a standalone object.
 * Others use the globals set up by GlobalProductObjects, whose flags pick Fahrenheit or Celsius
 * and densities or coefficients. Downloads read the global temperature settings and calibration
 * tables. Uploads take the temperature object passed to StoreUploadStringProductInfo. Floats are
 * compared through Hex, so their bit patterns must match exactly, not merely compare equal.
 */
#include <QtTest>

#include "ProductTestHelpers.h"
#include "TestSupport.h"

// Registers TemperatureTableEntry as a metatype so it can serve as a QTest column type and be read
// back with QFETCH; addColumn<TemperatureTableEntry> needs it.
Q_DECLARE_METATYPE(TemperatureTableEntry)

class TestProductSetUp : public QObject {
    Q_OBJECT
  private slots:
    void meterIdPayload_data();
    void meterIdPayload();
    void meterIdParse_data();
    void meterIdParse();
    void meterInfoFromFileTexts_data();
    void meterInfoFromFileTexts();
    void productPayload_data();
    void productPayload();
    void productWithoutCalibrationCannotBeSent_data();
    void productWithoutCalibrationCannotBeSent();
    void productParse_data();
    void productParse();
    void productParseRefusesUnknownSlot();
    void productParseReadsTheUploadsTemperatureSettings();
    void recordsAreCopies();
    void typeDefaults_data();
    void typeDefaults();
};

namespace {

// Builds the three keys SetMeterInfo takes. InputType is given as 7 so that tests can check it is
// not kept: meterIdPayload expects 0 back.
KeyedCollection MeterInfo(const QString& id, bool direction) {
    KeyedCollection col;
    col.Add("MeterID", id);
    col.Add("InputType", 7);
    col.Add("Direction", direction);
    return col;
}

QByteArray Nuls(int count) {
    return QByteArray(count, '\0');
}

}  // namespace

// The meter ID payload is an ID field of 20 bytes (newVersion) or 15 bytes, followed by one
// direction byte, for 21 or 16 bytes in all. Shorter IDs are padded with NULs, longer ones are
// cut, and an empty ID becomes spaces ending in a NUL.
void TestProductSetUp::meterIdPayload_data() {
    QTest::addColumn<QString>("meterId");
    QTest::addColumn<bool>("direction");
    QTest::addColumn<bool>("newVersion");
    QTest::addColumn<QByteArray>("expected");
    // "AB" fills 2 of the 20 ID bytes and 18 NULs pad the rest; the last byte is 0x00 because
    // direction is false: 2 + 18 + 1 = 21.
    QTest::newRow("two characters, F09") << "AB" << false << true << "AB" + Nuls(18) + '\x00';
    QTest::newRow("two characters, F08") << "AB" << true << false << "AB" + Nuls(13) + '\x01';
    // An empty ID is not sent as NULs: 19 spaces and one NUL fill the field, and the direction
    // byte 1 follows.
    QTest::newRow("empty, F09") << "" << true << true << QByteArray(19, ' ') + Nuls(1) + '\x01';
    QTest::newRow("empty, F08") << "" << false << false << QByteArray(14, ' ') + Nuls(1) + '\x00';
    // The 26 letters are cut to the first 20. The explicit length 21 keeps the trailing 0x00, the
    // direction byte for false, which a C string would end at.
    QTest::newRow("too long, F09") << "ABCDEFGHIJKLMNOPQRSTUVWXYZ" << false << true
                                   << QByteArray("ABCDEFGHIJKLMNOPQRST\x00", 21);
    QTest::newRow("too long, F08")
        << "ABCDEFGHIJKLMNOPQRSTUVWXYZ" << false << false << QByteArray("ABCDEFGHIJKLMNO\x00", 16);
}

void TestProductSetUp::meterIdPayload() {
    QFETCH(QString, meterId);
    QFETCH(bool, direction);
    QFETCH(bool, newVersion);
    QFETCH(QByteArray, expected);
    clsProductSetUp products;
    products.SetMeterInfo(MeterInfo(meterId, direction));
    // InputType is stored as 0 whatever the collection held.
    QCOMPARE(products.GetMeterinfo().Item("InputType").toInt(), 0);
    QCOMPARE(Hex(products.FormatDownloadStringMeterId(newVersion)), Hex(expected));
    // With the meter flag set, FormatDownloadString gives the meter ID bytes and ignores the slot
    // argument, here 5.
    QCOMPARE(Hex(products.FormatDownloadString(true, 5, newVersion)), Hex(expected));
}

// An F09 reply is 22 bytes: 20 ID bytes, an unread byte 21, and the direction flag. An F08 reply
// is 16 bytes: 15 ID bytes and the flag. Any other length fails.
void TestProductSetUp::meterIdParse_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("meterId");
    QTest::addColumn<bool>("direction");
    // Reading the ID stops at the first NUL, so "XYZ" and the later "Z" are dropped. Flag 3 reads
    // as direction true, while flag 2 in the next row reads as false, so the flag is not a plain
    // nonzero test.
    QTest::newRow("F09, NUL at byte 5, flag 3")
        << QByteArray("ABCD\x00XYZ", 8) + Nuls(12) + "Z" + '\x03' << true << "ABCD" << true;
    QTest::newRow("F09, full width, byte 21 not read")
        << QByteArray("ABCDEFGHIJKLMNOPQRSTZ\x02") << true << "ABCDEFGHIJKLMNOPQRST" << false;
    // The six characters M, line feed, 1, ~, 2 and } give "M12}": the line feed and ~ are dropped
    // while } (0x7D) is kept.
    QTest::newRow("F08, odd characters skipped") << QByteArray(
                                                        "M\x0A"
                                                        "1~2\x7D") +
                                                        Nuls(9) + '\x01'
                                                 << true << "M12}" << true;
    // An 11-byte reply matches neither length. Parsing returns false and clears the meter info to
    // an empty ID and direction false, rather than keeping "OLD".
    QTest::newRow("other length clears") << QByteArray("ABCDEFGHIJ\x01") << false << "" << false;
}

void TestProductSetUp::meterIdParse() {
    QFETCH(QByteArray, reply);
    QFETCH(bool, ok);
    QFETCH(QString, meterId);
    QFETCH(bool, direction);
    clsProductSetUp products;
    // Seeded with "OLD" so each row shows whether the parse overwrote or cleared the earlier
    // values.
    products.SetMeterInfo(MeterInfo("OLD", true));
    QCOMPARE(products.StoreUploadStringMeterId({reply}), ok);
    const KeyedCollection info = products.GetMeterinfo();
    // The keys keep this order after every parse, failed ones included.
    QCOMPARE(info.Keys(), QStringList({"MeterID", "InputType", "Direction"}));
    QCOMPARE(info.Item("MeterID").toString(), meterId);
    QCOMPARE(info.Item("InputType").toInt(), 0);
    QCOMPARE(info.Item("Direction").toBool(), direction);
}

void TestProductSetUp::meterInfoFromFileTexts_data() {
    // The unit-file reader hands the texts over unconverted; InputType is never read.
    QTest::addColumn<QString>("direction");
    // "True" and "-1" store true, and "False" and "0" store false. Any other text, or a missing
    // key, fails the whole call and leaves both the old ID and the old direction in place.
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("meterId");
    QTest::addColumn<bool>("stored");
    QTest::newRow("True") << "True" << true << "M-17" << true;
    QTest::newRow("False") << "False" << true << "M-17" << false;
    QTest::newRow("-1") << "-1" << true << "M-17" << true;
    QTest::newRow("0") << "0" << true << "M-17" << false;
    QTest::newRow("not a Boolean") << "abc" << false << "OLD" << true;
    QTest::newRow("missing") << QString() << false << "OLD" << true;
}

void TestProductSetUp::meterInfoFromFileTexts() {
    QFETCH(QString, direction);
    QFETCH(bool, ok);
    QFETCH(QString, meterId);
    QFETCH(bool, stored);
    clsProductSetUp products;
    QVERIFY(products.SetMeterInfo(MeterInfo("OLD", true)));
    KeyedCollection col;
    col.Add("MeterID", QStringLiteral("M-17"));
    // InputType is not numeric, yet the rows with a valid direction still succeed, because it is
    // not read.
    col.Add("InputType", QStringLiteral("abc"));
    if (!direction.isNull()) col.Add("Direction", direction);
    QCOMPARE(products.SetMeterInfo(col), ok);
    const KeyedCollection info = products.GetMeterinfo();
    QCOMPARE(info.Item("MeterID").toString(), meterId);
    QCOMPARE(info.Item("Direction").toBool(), stored);
    QCOMPARE(info.Item("InputType").toString(), QStringLiteral("0"));  // digits, as a file holds
}

// The expected product payload is a slot byte, a type byte, a 15-byte name, the TC byte, a 96-byte
// table and then CalNumber and PFormat bytes: 1+1+15+1+96+2 bytes. The table holds 12 pairs, each
// a density or coefficient followed by a temperature. F09/F0A send TC as 1 for compensated; F08
// sends it reversed.
void TestProductSetUp::productPayload_data() {
    QTest::addColumn<bool>("fahrenheit");
    QTest::addColumn<bool>("densities");
    QTest::addColumn<quint8>("type");
    QTest::addColumn<bool>("tc");
    QTest::addColumn<bool>("newVersion");
    QTest::addColumn<QByteArray>("tcByte");
    QTest::addColumn<QByteArray>("table");

    // Coefficient 0.00126 per degree Celsius is 0.0007 per degree Fahrenheit, formed in double
    // precision: the bytes 35 80 37 3A, one step above the single nearest to 0.0007.
    const QByteArray typeZero = QByteArray::fromHex("3580373a") + SingleToBytes(59.9f) + Nuls(88);
    // Type 0 sends one pair, and 88 NULs fill the other 11. The 15.5 °C temperature goes out as
    // 59.9, since 15.5 × 9/5 + 32 = 59.9.
    QTest::newRow("type 0, Celsius coefficients, F09")
        << false << false << quint8(0) << true << true << QByteArray(1, 1) << typeZero;
    QTest::newRow("type 0, Celsius coefficients, F08")
        << false << false << quint8(0) << true << false << QByteArray(1, 0) << typeZero;
    // With TC off the whole table is sent as zeros, and the TC byte is 0 for F09 but 1 for F08.
    QTest::newRow("TC off, F09") << false << false << quint8(0) << false << true << QByteArray(1, 0)
                                 << Nuls(96);
    QTest::newRow("TC off, F08") << false << false << quint8(0) << false << false
                                 << QByteArray(1, 1) << Nuls(96);
    // An unused slot sends a zero table and TC byte 1 even though TC is set.
    QTest::newRow("unused slot") << false << false << kProductTypeUnused << true << true
                                 << QByteArray(1, 1) << Nuls(96);

    // The wire always carries Fahrenheit temperatures. densityF holds Fahrenheit values sent as
    // held. densityC passes Celsius temperatures through ToFarhrenheit. coeffF keeps Fahrenheit
    // coefficients unchanged.
    QByteArray densityF;
    QByteArray densityC;
    QByteArray coeffF;
    for (int r = 0; r < 12; ++r) {
        densityF += Pair(500.0f + r, -15.0f + 10 * r);
        densityC += Pair(500.0f + r, clsTemperature::ToFarhrenheit(-15.0f + 10 * r));
        coeffF += Pair(0.00126f, -15.0f + 10 * r);
    }
    QTest::newRow("type 2, Fahrenheit densities, F0A")
        << true << true << quint8(2) << true << true << QByteArray(1, 1) << densityF;
    QTest::newRow("type 8, Celsius densities, F08")
        << false << true << quint8(8) << true << false << QByteArray(1, 0) << densityC;
    QTest::newRow("type 2, Fahrenheit coefficients as held")
        << true << false << quint8(2) << true << true << QByteArray(1, 1) << coeffF;
}

void TestProductSetUp::productPayload() {
    QFETCH(bool, fahrenheit);
    QFETCH(bool, densities);
    QFETCH(quint8, type);
    QFETCH(bool, tc);
    QFETCH(bool, newVersion);
    QFETCH(QByteArray, tcByte);
    QFETCH(QByteArray, table);
    GlobalProductObjects globals(fahrenheit, densities);
    // The record names calibration table 3; without a usable table the payload would be empty (see
    // productWithoutCalibrationCannotBeSent).
    globals.MakeTableUsable(3);

    ProductRecord rec;
    rec.ProductName = QStringLiteral("UNLEADED PREMIUM 98");  // cut to 15
    rec.Type = type;
    rec.TC = tc;
    rec.CalNumber = 3;
    rec.PFormat = 1;
    for (int r = 0; r < TableRowsForType(type); ++r) {
        // Type 0 uses 15.5 so that the Celsius case converts to the 59.9 written into typeZero.
        const float temp = type == 0 ? 15.5f : -15.0f + 10 * r;
        rec.TempTable.append({500.0f + r, 0.00126f, temp});
    }
    // SetProductRecord takes a zero-based slot, and that slot, 6, is the payload's first byte.
    gobjProductSetUp->SetProductRecord(rec, 6);

    const QByteArray expected =
        QByteArray("\x06", 1) + char(type) + "UNLEADED PREMIU" + tcByte + table + "\x03\x01";
    QCOMPARE(expected.size(), kProductRecordSize);
    // Both download routes must give the same bytes.
    QCOMPARE(Hex(gobjProductSetUp->FormatDownloadStringProductInfo(6, newVersion)), Hex(expected));
    QCOMPARE(Hex(gobjProductSetUp->FormatDownloadString(false, 6, newVersion)), Hex(expected));
}

// A used product can be sent only when its CalNumber names a usable calibration table. An unused
// slot is sent regardless. CalNumber 4 names no table and is refused.
void TestProductSetUp::productWithoutCalibrationCannotBeSent_data() {
    QTest::addColumn<quint8>("type");
    QTest::addColumn<quint8>("calNumber");
    QTest::addColumn<bool>("sendable");
    QTest::newRow("used product on an empty table") << quint8(0) << quint8(2) << false;
    QTest::newRow("table type on an empty table") << quint8(2) << quint8(2) << false;
    QTest::newRow("used product on a usable table") << quint8(0) << quint8(1) << true;
    QTest::newRow("unused slot on an empty table") << kProductTypeUnused << quint8(2) << true;
    QTest::newRow("no such table") << quint8(0) << quint8(4) << false;
}

void TestProductSetUp::productWithoutCalibrationCannotBeSent() {
    QFETCH(quint8, type);
    QFETCH(quint8, calNumber);
    QFETCH(bool, sendable);
    GlobalProductObjects globals;
    globals.MakeTableUsable(1);
    // Table 2: K-factors without flow rates are no valid points.
    for (quint8 i = 0; i < 8; ++i)
        gobjCalibration->SetSingleCalbValue(2, i, clsFlowEncoderData{0.0f, 1000.0f});
    ProductRecord rec;
    rec.Type = type;
    rec.CalNumber = calNumber;
    // The table is sized to the type's row count with default entries, so only the calibration
    // state decides the outcome.
    rec.TempTable = QList<TemperatureTableEntry>(TableRowsForType(type));
    gobjProductSetUp->SetProductRecord(rec, 0);
    const QByteArray payload = gobjProductSetUp->FormatDownloadStringProductInfo(0, true);
    // A refused product gives an empty payload rather than a partial one.
    QCOMPARE(payload.size(), sendable ? kProductRecordSize : 0);
    // Slot 8 is beyond the eight slots 0 to 7 and gives an empty payload.
    QVERIFY(gobjProductSetUp->FormatDownloadStringProductInfo(8, true).isEmpty());
}

void TestProductSetUp::productParse_data() {
    QTest::addColumn<bool>("fahrenheit");
    QTest::addColumn<bool>("densities");
    QTest::addColumn<quint8>("type");
    QTest::addColumn<quint8>("tcByte");
    QTest::addColumn<bool>("tc");
    QTest::addColumn<int>("rows");
    QTest::addColumn<TemperatureTableEntry>("row0");
    QTest::addColumn<TemperatureTableEntry>("row11");
    // The reply's pairs: (0.0007, 59.9) in row 0, (0.0016, 69.8) in rows 1 to 11.
    QTest::newRow("type 2, Celsius coefficients")
        << false << false << quint8(2) << quint8(1) << true << 12
        << TemperatureTableEntry{0.0f, float(double(0.0007f) * 9 / 5), 15.5f}
        << TemperatureTableEntry{0.0f, 0.00288f, 21.0f};
    QTest::newRow("type 8, Fahrenheit densities")
        << true << true << quint8(8) << quint8(0) << false << 12
        << TemperatureTableEntry{0.0007f, 0.0f, 59.9f}
        << TemperatureTableEntry{0.0016f, 0.0f, 69.8f};
    // Type 0 keeps only row 0 of the 12 pairs sent, so row11 is not checked.
    QTest::newRow("type 0 keeps row 0, TC byte 2 is off")
        << true << false << quint8(0) << quint8(2) << false << 1
        << TemperatureTableEntry{0.0f, 0.0007f, 59.9f} << TemperatureTableEntry{};
}

void TestProductSetUp::productParse() {
    QFETCH(bool, fahrenheit);
    QFETCH(bool, densities);
    QFETCH(quint8, type);
    QFETCH(quint8, tcByte);
    QFETCH(bool, tc);
    QFETCH(int, rows);
    QFETCH(TemperatureTableEntry, row0);
    QFETCH(TemperatureTableEntry, row11);
    GlobalProductObjects globals(fahrenheit, densities);

    // The name bytes parse to "KEROSENE": \x01 is dropped and reading stops at the NUL, so
    // "XYZW\x7F" is ignored. The explicit length 15 keeps the embedded NUL.
    QByteArray reply = QByteArray("\x03", 1) + char(type) +
                       QByteArray("KERO\x01SENE\x00XYZW\x7F", 15) + char(tcByte);
    reply += Pair(0.0007f, 59.9f);
    for (int j = 1; j < 12; ++j) reply += Pair(0.0016f, 69.8f);
    // CalNumber 2, then PFormat 1.
    reply += "\x02\x01";
    QCOMPARE(reply.size(), kProductRecordSize);

    clsProductSetUp upload;
    QVERIFY(upload.StoreUploadStringProductInfo({reply}, *gobjTemperature));
    QVERIFY(upload.StoreUploadStringProductInfo({reply}, *gobjTemperature));  // twice is as once
    // Slot byte 3 in the reply lands in record number 4: GetProductRecord counts from 1.
    const ProductRecord rec = upload.GetProductRecord(4);
    QCOMPARE(rec.ProductName, QStringLiteral("KEROSENE"));
    QCOMPARE(rec.Type, type);
    QCOMPARE(rec.TC, tc);
    QCOMPARE(rec.CalNumber, quint8(2));
    QCOMPARE(rec.PFormat, quint8(1));
    QCOMPARE(rec.TempTable.size(), rows);
    auto compareRow = [](const TemperatureTableEntry& actual,
                         const TemperatureTableEntry& expected) {
        QCOMPARE(Hex(actual.Density), Hex(expected.Density));
        QCOMPARE(Hex(actual.Coeff), Hex(expected.Coeff));
        QCOMPARE(Hex(actual.Temp), Hex(expected.Temp));
    };
    compareRow(rec.TempTable.at(0), row0);
    if (rows == 12) compareRow(rec.TempTable.at(11), row11);
    QCOMPARE(upload.GetProductRecord(1), ProductRecord{});  // other slots untouched
}

void TestProductSetUp::productParseRefusesUnknownSlot() {
    GlobalProductObjects globals;
    clsProductSetUp upload;
    ProductRecord rec;
    rec.ProductName = "DIESEL";
    rec.TempTable = QList<TemperatureTableEntry>(1);
    for (quint8 i = 0; i < 8; ++i) upload.SetProductRecord(rec, i);
    // The reply has full length, so only the slot byte 8 is wrong; 255 is tried next, then an
    // empty list.
    QByteArray reply = QByteArray("\x08\x00", 2) + "GAS" + Nuls(kProductRecordSize - 5);
    QVERIFY(!upload.StoreUploadStringProductInfo({reply}, *gobjTemperature));
    reply[0] = char(255);
    QVERIFY(!upload.StoreUploadStringProductInfo({reply}, *gobjTemperature));
    QVERIFY(!upload.StoreUploadStringProductInfo({}, *gobjTemperature));
    // None of the refused replies changed any of the eight stored records.
    for (quint8 n = 1; n <= 8; ++n) QCOMPARE(upload.GetProductRecord(n), rec);
}

void TestProductSetUp::productParseReadsTheUploadsTemperatureSettings() {
    GlobalProductObjects globals(true, true);  // the open file: Fahrenheit densities
    clsTemperature uploaded;                   // the unit: Celsius coefficients
    // This upload's settings are the ones the product parse must use, not the globals.
    uploaded.StoreUploadString({QByteArray(3, '\0') + Pair(59.9f, 59.9f)});
    // Slot 0, type 0, empty name, TC byte 1, and one pair (0.0016, 59.0), then the rest of the
    // table and the last two bytes as zeros.
    const QByteArray reply = QByteArray("\x00\x00", 2) + Nuls(15) + '\x01' + Pair(0.0016f, 59.0f) +
                             Nuls(88) + QByteArray(2, '\0');
    clsProductSetUp upload;
    QVERIFY(upload.StoreUploadStringProductInfo({reply}, uploaded));
    const TemperatureTableEntry row = upload.GetProductRecord(1).TempTable.at(0);
    // Density stays 0 even though the open file holds densities, because the uploaded settings say
    // coefficients; 59 °F comes back as 15 °C.
    QCOMPARE(row.Density, 0.0f);
    QCOMPARE(Hex(row.Coeff), QByteArray("62 be 3c 3b"));
    QCOMPARE(Hex(row.Temp), Hex(15.0f));
}

void TestProductSetUp::recordsAreCopies() {
    clsProductSetUp products;
    ProductRecord rec;
    rec.ProductName = "DIESEL";
    rec.Type = 2;
    rec.TempTable = QList<TemperatureTableEntry>(12, {820.0f, 0.0005f, 15.0f});
    products.SetProductRecord(rec, 0);
    // Slot 0 is read back as record number 1.
    QCOMPARE(products.GetProductRecord(1), rec);
    // Changing the local record after storing must not reach the stored copy, and neither must
    // changing a copy that was read out (the Density check at 497).
    rec.TempTable[0].Density = 1.0f;
    rec.ProductName = "OTHER";
    ProductRecord copy = products.GetProductRecord(1);
    QCOMPARE(copy.ProductName, QStringLiteral("DIESEL"));
    QCOMPARE(copy.TempTable.at(0).Density, 820.0f);
    copy.TempTable[0].Density = 2.0f;
    QCOMPARE(products.GetProductRecord(1).TempTable.at(0).Density, 820.0f);
    // Out-of-range slots and numbers store nothing and answer an empty record.
    products.SetProductRecord(rec, 8);
    // Number 0 is below the one-based range.
    QCOMPARE(products.GetProductRecord(0), ProductRecord{});
    QCOMPARE(products.GetProductRecord(9), ProductRecord{});
}

void TestProductSetUp::typeDefaults_data() {
    QTest::addColumn<bool>("fahrenheit");
    QTest::addColumn<quint8>("type");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<TemperatureTableEntry>("entry");
    QTest::addColumn<float>("min");
    QTest::addColumn<float>("max");
    QTest::newRow("type 2 Celsius")
        << false << quint8(2) << 12 << 7 << TemperatureTableEntry{510.0f, 0.00288f, 15.0f} << 450.0f
        << 650.0f;
    QTest::newRow("type 2 Fahrenheit")
        << true << quint8(2) << 12 << 7 << TemperatureTableEntry{510.0f, 0.0016f, 59.0f} << 450.0f
        << 650.0f;
    QTest::newRow("type 2 Celsius row 0")
        << false << quint8(2) << 12 << 0 << TemperatureTableEntry{563.0f, 0.00257f, -26.1f}
        << 450.0f << 650.0f;
    QTest::newRow("type 2 Fahrenheit row 11")
        << true << quint8(2) << 12 << 11 << TemperatureTableEntry{469.0f, 0.00172f, 105.0f}
        << 450.0f << 650.0f;
    QTest::newRow("type 0 Fahrenheit: R is 59")
        << true << quint8(0) << 1 << 0 << TemperatureTableEntry{737.0f, 0.0007f, 59.0f} << 600.0f
        << 770.0f;
    QTest::newRow("type 0 Celsius")
        << false << quint8(0) << 1 << 0 << TemperatureTableEntry{737.0f, 0.0007f, 15.5f} << 600.0f
        << 770.0f;
    QTest::newRow("type 3") << false << quint8(3) << 1 << 0
                            << TemperatureTableEntry{820.0f, 0.0005f, 15.5f} << 787.6f << 838.5f;
    QTest::newRow("type 6") << true << quint8(6) << 1 << 0
                            << TemperatureTableEntry{940.0f, 0.00047f, 59.0f} << 610.5f << 1075.0f;
    QTest::newRow("type 7") << false << quint8(7) << 1 << 0
                            << TemperatureTableEntry{887.0f, 0.00047f, 15.5f} << 750.0f << 1164.0f;
    QTest::newRow("type 8 zeros") << false << quint8(8) << 12 << 11 << TemperatureTableEntry{}
                                  << 0.0f << 99999.9f;
}

void TestProductSetUp::typeDefaults() {
    QFETCH(bool, fahrenheit);
    QFETCH(quint8, type);
    QFETCH(int, rows);
    QFETCH(int, row);
    QFETCH(TemperatureTableEntry, entry);
    QFETCH(float, min);
    QFETCH(float, max);
    // Only the Fahrenheit flag is set; the defaults do not depend on densities.
    GlobalProductObjects globals(fahrenheit);
    // Any product object builds its defaults from the global settings.
    clsProductSetUp products;
    // Defaults are empty until InitializeDefaults runs, so callers must call it first.
    QVERIFY(products.GetProductTypeDefaults(type).DefaultTable.isEmpty());
    products.InitializeDefaults();
    ProductTypeDefaults defaults = products.GetProductTypeDefaults(type);
    QCOMPARE(defaults.TypeCode, type);
    QCOMPARE(defaults.DefaultTable.size(), rows);
    QCOMPARE(defaults.DefaultTable.at(row), entry);
    QCOMPARE(Hex(defaults.DensityMin), Hex(min));
    QCOMPARE(Hex(defaults.DensityMax), Hex(max));
    defaults.DefaultTable[row].Density = -1.0f;  // a copy
    QCOMPARE(products.GetProductTypeDefaults(type).DefaultTable.at(row), entry);
    // Type 9 has no defaults and gives an empty value.
    QCOMPARE(products.GetProductTypeDefaults(9), ProductTypeDefaults{});
}

QTEST_GUILESS_MAIN(TestProductSetUp)
#include "tst_productsetup.moc"
