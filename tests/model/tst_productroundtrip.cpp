// Payload -> the reply a unit of each firmware family would send -> parse gives back the values
// that travel: temperature settings, meter ID, the eight product records, the manual
// calibration tables.

#include <QtTest>

#include "ProductTestHelpers.h"
#include "TestSupport.h"
#include "core/FirmwareFamily.h"

class TestProductRoundTrip : public QObject {
    Q_OBJECT
  private slots:
    void roundTrip_data();
    void roundTrip();
};

namespace {

// What a unit answers for what it was sent. F09 and F0A answer the meter ID with one byte more
// than they take (byte 21, not read). F08 takes the compensation byte of a product the other
// way round but answers it as every family does (1 = compensated).
QByteArray MeterReply(const QByteArray& payload, bool newVersion) {
    if (!newVersion) return payload;
    return payload.left(20) + '\x00' + payload.right(1);
}
QByteArray ProductReply(QByteArray payload, bool newVersion) {
    if (!newVersion) payload[17] = char(payload.at(17) == 0 ? 1 : 0);
    return payload;
}

// Coefficients and Celsius temperatures chosen so that the conversions at the wire, cut to one
// decimal in Fahrenheit, lead back to the same singles.
constexpr float kCoefficients[] = {0.00126f, 0.00288f, 0.0031f, 0.00257f, 0.0005f, 0.002f};

ProductRecord Product(int slot, quint8 type, bool tc) {
    ProductRecord rec;
    rec.ProductName = QStringLiteral("PRODUCT %1").arg(slot + 1);
    rec.Type = type;
    rec.TC = tc;
    rec.CalNumber = quint8(slot % 4);
    rec.PFormat = quint8(slot % 2);
    for (int r = 0; r < TableRowsForType(type); ++r) {
        rec.TempTable.append({450.0f + 10.5f * r, kCoefficients[(slot + r) % 6],
                              -20.0f + 5.0f * r + (slot % 2 ? 0.5f : 0.0f)});
    }
    return rec;
}

}  // namespace

void TestProductRoundTrip::roundTrip_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("fahrenheit");
    QTest::addColumn<bool>("densities");
    for (const char* family : {"F0A", "F09", "F08"}) {
        for (int settings = 0; settings < 4; ++settings) {
            const bool fahrenheit = settings & 1;
            const bool densities = settings & 2;
            QTest::addRow("%s, %s %s", family, fahrenheit ? "Fahrenheit" : "Celsius",
                          densities ? "densities" : "coefficients")
                << QString::fromLatin1(family) << fahrenheit << densities;
        }
    }
}

void TestProductRoundTrip::roundTrip() {
    QFETCH(QString, family);
    QFETCH(bool, fahrenheit);
    QFETCH(bool, densities);
    const bool newVersion = IsVersionF09OrF0A(family);
    QCOMPARE(IsSupportedFirmware(family), true);
    GlobalProductObjects globals(fahrenheit, densities);

    // The open file's values.
    gobjTemperature->SetTemperatureValues(TemperatureValues(
        fahrenheit, densities, fahrenheit ? 59.9f : 15.5f, fahrenheit ? 68.0f : 20.0f, 0.0f));
    KeyedCollection meter;
    meter.Add("MeterID", QStringLiteral("MTR-0042/") + family);
    meter.Add("InputType", 0);
    meter.Add("Direction", family != "F09");
    gobjProductSetUp->SetMeterInfo(meter);
    const quint8 types[8] = {0, 2, 8, 1, 3, 4, 7, kProductTypeUnused};
    for (int slot = 0; slot < 8; ++slot)
        gobjProductSetUp->SetProductRecord(Product(slot, types[slot], slot != 6), quint8(slot));
    for (quint8 t = 0; t < 4; ++t) {
        CalibTable table;
        for (int i = 0; i < 8; ++i) {
            table.CalbRate[i] = 12.25f * (i + 1) + t;
            table.KFactor[i] = 1000.125f + 3 * i - t;
        }
        gobjCalibration->SetCalibTable(table, t);
    }

    // Download, then the unit's answers parsed into an upload set.
    clsTemperature uplTemperature;
    QVERIFY(uplTemperature.StoreUploadString(
        {QByteArray(1, '\0') + gobjTemperature->FormatDownloadString()}));
    clsProductSetUp uplProducts;
    const QByteArray meterPayload = gobjProductSetUp->FormatDownloadString(true, 0, newVersion);
    QCOMPARE(meterPayload.size(), newVersion ? 21 : 16);
    QVERIFY(uplProducts.StoreUploadStringMeterId({MeterReply(meterPayload, newVersion)}));
    for (quint8 slot = 0; slot < 8; ++slot) {
        const QByteArray payload = gobjProductSetUp->FormatDownloadString(false, slot, newVersion);
        QCOMPARE(payload.size(), kProductRecordSize);
        QVERIFY(uplProducts.StoreUploadStringProductInfo({ProductReply(payload, newVersion)},
                                                         uplTemperature));
    }
    clsManualCalibration uplManual;
    for (quint8 t = 0; t < 4; ++t) {
        const QByteArray payload = gobjManualCalibration->FormatDownloadString(t);
        QCOMPARE(payload.size(), kManualCalibRecordSize);
        QVERIFY(uplManual.StoreUploadString({payload}));
    }

    // The same values come back.
    const KeyedCollection sent = gobjTemperature->GetTemperatureValues();
    const KeyedCollection back = uplTemperature.GetTemperatureValues();
    for (const char* key : {"Units", "TempComp"}) QCOMPARE(back.Item(key), sent.Item(key));
    for (const char* key : {"RefTemp", "CalbTemp"})
        QCOMPARE(Hex(back.Item(key).toFloat()), Hex(sent.Item(key).toFloat()));
    QCOMPARE(uplProducts.GetMeterinfo().Item("MeterID"),
             gobjProductSetUp->GetMeterinfo().Item("MeterID"));
    QCOMPARE(uplProducts.GetMeterinfo().Item("Direction"),
             gobjProductSetUp->GetMeterinfo().Item("Direction"));

    for (quint8 n = 1; n <= 8; ++n) {
        const ProductRecord expected = gobjProductSetUp->GetProductRecord(n);
        const ProductRecord actual = uplProducts.GetProductRecord(n);
        QCOMPARE(actual.ProductName, expected.ProductName);
        QCOMPARE(actual.Type, expected.Type);
        QCOMPARE(actual.TC, expected.TC);
        QCOMPARE(actual.CalNumber, expected.CalNumber);
        QCOMPARE(actual.PFormat, expected.PFormat);
        QCOMPARE(actual.TempTable.size(), expected.TempTable.size());
        // A table travels only for a used, compensated product, and only the field the unit
        // compensates with.
        if (expected.Type == kProductTypeUnused || !expected.TC) continue;
        for (int r = 0; r < expected.TempTable.size(); ++r) {
            const TemperatureTableEntry& e = expected.TempTable.at(r);
            const TemperatureTableEntry& a = actual.TempTable.at(r);
            QCOMPARE(Hex(a.Temp), Hex(e.Temp));
            if (densities)
                QCOMPARE(Hex(a.Density), Hex(e.Density));
            else
                QCOMPARE(Hex(a.Coeff), Hex(e.Coeff));
        }
    }
    for (quint8 t = 0; t < 4; ++t)
        QCOMPARE(uplManual.GetManualCalibRecord(t), gobjCalibration->GetCalibTable(t));
}

QTEST_GUILESS_MAIN(TestProductRoundTrip)
#include "tst_productroundtrip.moc"
