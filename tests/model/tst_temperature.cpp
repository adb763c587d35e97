/*
 * Checks clsTemperature: Celsius–Fahrenheit conversion, the settings payload and its log line,
 * parsing of uploaded replies, the keyed values and their texts from a unit file, and the
 * conversion of product tables when the global units change. Floats are compared through Hex, so
 * results must match bit for bit, including the sign of zero. A conversion result is cut toward
 * zero at one decimal. Only the global gobjTemperature, and only on a real change of units,
 * rewrites product tables, rebuilds type defaults and sets gblnTemperatureUnits; neither a parse
 * nor another instance does so.
 */
#include <QtTest>

#include "ProductTestHelpers.h"
#include "TestSupport.h"

class TestTemperature : public QObject {
    Q_OBJECT
  private slots:
    void conversions_data();
    void conversions();
    void celsiusSurvivesFahrenheit();
    void payloadAndLog_data();
    void payloadAndLog();
    void parse_data();
    void parse();
    void valuesAndUnitsProperty();
    void valuesFromFileTexts_data();
    void valuesFromFileTexts();
    void unitChangeConvertsProductTablesOnce();
    void unitChangeOnlyOnGlobalAndOnRealChange();
};

void TestTemperature::conversions_data() {
    QTest::addColumn<bool>("toFahrenheit");
    QTest::addColumn<float>("input");
    QTest::addColumn<float>("expected");
    QTest::newRow("15.5 C") << true << 15.5f << 59.9f;
    QTest::newRow("20 C") << true << 20.0f << 68.0f;
    QTest::newRow("-40 C") << true << -40.0f << -40.0f;
    // -30.1 x 9/5 + 32 is -22.18, which is cut toward zero to -22.1 rather than rounded.
    QTest::newRow("-30.1 C cut towards zero") << true << -30.1f << -22.1f;
    QTest::newRow("0 C") << true << 0.0f << 32.0f;
    QTest::newRow("59.9 F") << false << 59.9f << 15.5f;
    QTest::newRow("32 F") << false << 32.0f << 0.0f;
    QTest::newRow("-40 F") << false << -40.0f << -40.0f;
    // (0 - 32) x 5/9 is -17.77..., which cuts to -17.7.
    QTest::newRow("0 F cut towards zero") << false << 0.0f << -17.7f;
    QTest::newRow("59 F") << false << 59.0f << 15.0f;
    QTest::newRow("68 F") << false << 68.0f << 20.0f;
    // The input as the user sees it: 33.8 is exactly 1 degree Celsius, though the single
    // nearest to 33.8 lies below it; so a Celsius value survives a trip through Fahrenheit.
    QTest::newRow("33.8 F") << false << 33.8f << 1.0f;
    QTest::newRow("1 C") << true << 1.0f << 33.8f;
    QTest::newRow("-19.5 C") << true << -19.5f << -3.1f;
    QTest::newRow("-3.1 F") << false << -3.1f << -19.5f;
    // (31.95 - 32) x 5/9 is about -0.028; the row requires +0.0, and the Hex comparison would tell
    // -0.0 apart.
    QTest::newRow("31.95 F cuts to a positive zero") << false << 31.95f << 0.0f;
    // (-15 - 32) x 5/9 is -26.11..., which cuts to -26.1.
    QTest::newRow("-15 F") << false << -15.0f << -26.1f;
}

void TestTemperature::conversions() {
    QFETCH(bool, toFahrenheit);
    QFETCH(float, input);
    QFETCH(float, expected);
    const float actual =
        toFahrenheit ? clsTemperature::ToFarhrenheit(input) : clsTemperature::ToCelcius(input);
    QCOMPARE(Hex(actual), Hex(expected));
}

void TestTemperature::celsiusSurvivesFahrenheit() {
    // Every half degree Celsius that a user keys in comes back unchanged from the unit.
    for (int tenths = -600; tenths <= 1200; tenths += 5) {
        // Steps of 5 tenths from -600 to 1200 cover -60.0 to 120.0 C, 361 values. Each is made by
        // one division from an integer, so no rounding builds up between steps.
        const float celsius = tenths / 10.0f;
        const float back = clsTemperature::ToCelcius(clsTemperature::ToFarhrenheit(celsius));
        QVERIFY2(Hex(back) == Hex(celsius), qPrintable(QString::number(celsius)));
    }
}

void TestTemperature::payloadAndLog_data() {
    QTest::addColumn<bool>("fahrenheit");
    QTest::addColumn<bool>("densities");
    QTest::addColumn<float>("ref");
    QTest::addColumn<float>("calb");
    QTest::addColumn<QString>("localeSymbol");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("log");
    // The payload is a units byte (00 Celsius, 01 Fahrenheit), a densities byte, then ref and calb
    // as a Pair. A Celsius object sends them converted, so 15.5 and 20 C go out as 59.9 and 68.0
    // F.
    QTest::newRow("Celsius converts")
        << false << true << 15.5f << 20.0f << "." << QByteArray("\x00\x01", 2) + Pair(59.9f, 68.0f)
        << "$00,$01,59.90,68.00";
    // The log prints each byte as $ and two hex digits and each float with two decimals in the
    // locale's decimal symbol, so a comma locale gives 59,90 while the separators stay commas.
    QTest::newRow("Celsius, comma locale")
        << false << true << 15.5f << 20.0f << "," << QByteArray("\x00\x01", 2) + Pair(59.9f, 68.0f)
        << "$00,$01,59,90,68,00";
    // A Fahrenheit object sends 59.93 unchanged, without cutting it to one decimal.
    QTest::newRow("Fahrenheit sent as held")
        << true << false << 59.93f << 68.0f << "."
        << QByteArray("\x01\x00", 2) + Pair(59.93f, 68.0f) << "$01,$00,59.93,68.00";
    QTest::newRow("new object: 0 C is 32 F")
        << false << false << 0.0f << 0.0f << "." << QByteArray("\x00\x00", 2) + Pair(32.0f, 32.0f)
        << "$00,$00,32.00,32.00";
}

void TestTemperature::payloadAndLog() {
    QFETCH(bool, fahrenheit);
    QFETCH(bool, densities);
    QFETCH(float, ref);
    QFETCH(float, calb);
    QFETCH(QString, localeSymbol);
    QFETCH(QByteArray, payload);
    QFETCH(QString, log);
    FakePlatform platform(localeSymbol);
    clsTemperature temperature;
    temperature.SetTemperatureValues(TemperatureValues(fahrenheit, densities, ref, calb, 1.0f));
    QCOMPARE(Hex(temperature.FormatDownloadString()), Hex(payload));
    QCOMPARE(temperature.LogFormatDownloadString(), log);
}

void TestTemperature::parse_data() {
    QTest::addColumn<bool>("startFahrenheit");
    QTest::addColumn<QByteArray>("upload");
    QTest::addColumn<bool>("units");
    QTest::addColumn<bool>("tempComp");
    QTest::addColumn<float>("ref");
    QTest::addColumn<float>("calb");
    QTest::addColumn<float>("probe");
    // Start values: ref 1, calb 2, probe 3.
    QTest::newRow("settings, Celsius") << true << QByteArray("\x00\x00\x01", 3) + Pair(59.9f, 68.0f)
                                       << false << true << 15.5f << 20.0f << 3.0f;
    // Marker 0 carries units (any non-zero byte means Fahrenheit), temperature compensation, then
    // ref and calb in Fahrenheit. The Celsius row above stores 59.9 and 68 F as 15.5 and 20 C,
    // while here 59.93 is kept; the probe keeps its start value.
    QTest::newRow("settings, Fahrenheit: any non-zero byte")
        << false << QByteArray("\x00\x05\x00", 3) + Pair(59.93f, 68.0f) << true << false << 59.93f
        << 68.0f << 3.0f;
    // Any marker other than 0 carries only a probe float. A Celsius object stores it converted (68
    // F to 20 C), and a Fahrenheit object stores it as sent; units and settings keep their start
    // values.
    QTest::newRow("probe into Celsius object")
        << false << QByteArray("\x01", 1) + SingleToBytes(68.0f) << false << false << 1.0f << 2.0f
        << 20.0f;
    QTest::newRow("probe into Fahrenheit object")
        << true << QByteArray("\x01", 1) + SingleToBytes(68.0f) << true << false << 1.0f << 2.0f
        << 68.0f;
    QTest::newRow("any other marker reads the probe")
        << true << QByteArray("\x07", 1) + SingleToBytes(70.5f) << true << false << 1.0f << 2.0f
        << 70.5f;
}

void TestTemperature::parse() {
    QFETCH(bool, startFahrenheit);
    QFETCH(QByteArray, upload);
    QFETCH(bool, units);
    QFETCH(bool, tempComp);
    QFETCH(float, ref);
    QFETCH(float, calb);
    QFETCH(float, probe);
    // Setting the global to true first lets the later check show that no row, the Celsius ones
    // included, changed it.
    gblnTemperatureUnits = true;
    clsTemperature temperature;
    temperature.SetTemperatureValues(TemperatureValues(startFahrenheit, false, 1.0f, 2.0f, 3.0f));
    QVERIFY(temperature.StoreUploadString({upload}));
    QVERIFY(temperature.StoreUploadString({upload}));  // twice is as once
    const KeyedCollection values = temperature.GetTemperatureValues();
    QCOMPARE(values.Item("Units").toBool(), units);
    QCOMPARE(values.Item("TempComp").toBool(), tempComp);
    QCOMPARE(Hex(values.Item("RefTemp").toFloat()), Hex(ref));
    QCOMPARE(Hex(values.Item("CalbTemp").toFloat()), Hex(calb));
    QCOMPARE(Hex(values.Item("ProbeTemp").toFloat()), Hex(probe));
    QCOMPARE(gblnTemperatureUnits, true);  // a parse never touches the global units
    gblnTemperatureUnits = false;

    // An empty list and a list holding one empty array are both refused.
    QVERIFY(!temperature.StoreUploadString({}));
    QVERIFY(!temperature.StoreUploadString({QByteArray()}));
}

void TestTemperature::valuesAndUnitsProperty() {
    clsTemperature temperature;
    // A new object reports TemperatureUnits 1; once it holds Fahrenheit values it reports 0.
    QCOMPARE(temperature.TemperatureUnits(), 1);
    const KeyedCollection values = temperature.GetTemperatureValues();
    QCOMPARE(values.Keys(), QStringList({"Units", "TempComp", "RefTemp", "CalbTemp", "ProbeTemp"}));
    temperature.SetTemperatureValues(TemperatureValues(true, true, 59.0f, 60.0f, 61.0f));
    QCOMPARE(temperature.TemperatureUnits(), 0);
    // Item lookup ignores letter case, as probetemp finds ProbeTemp.
    QCOMPARE(temperature.GetTemperatureValues().Item("probetemp").toFloat(), 61.0f);
}

void TestTemperature::valuesFromFileTexts_data() {
    // The unit-file reader hands the texts of the file over unconverted.
    QTest::addColumn<QStringList>("texts");  // Units, TempComp, RefTemp, CalbTemp, ProbeTemp
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("units");
    QTest::addColumn<float>("ref");
    QTest::addColumn<float>("probe");
    // Both point and comma decimals are accepted, though the locale here uses a comma.
    QTest::newRow("point") << QStringList{"False", "True", "15.5", "20", "-3.5"} << true << false
                           << 15.5f << -3.5f;
    QTest::newRow("comma") << QStringList{"True", "False", "59,9", "68", "61,25"} << true << true
                           << 59.9f << 61.25f;
    // Numeric Booleans are accepted, and -1 reads as true for Units.
    QTest::newRow("numbers for Booleans")
        << QStringList{"-1", "0", "60", "68", "1"} << true << true << 60.0f << 1.0f;
    // Each failing row (a bad or empty text, or a missing key) returns false and leaves every
    // checked value at the start set: Fahrenheit, ref 1, probe 3.
    QTest::newRow("Units not a Boolean")
        << QStringList{"yes", "True", "15.5", "20", "1"} << false << true << 1.0f << 3.0f;
    QTest::newRow("RefTemp not a number")
        << QStringList{"False", "True", "abc", "20", "1"} << false << true << 1.0f << 3.0f;
    QTest::newRow("ProbeTemp empty")
        << QStringList{"False", "True", "15.5", "20", ""} << false << true << 1.0f << 3.0f;
    QTest::newRow("key missing") << QStringList{"False", "True", "15.5", "20"} << false << true
                                 << 1.0f << 3.0f;
}

void TestTemperature::valuesFromFileTexts() {
    QFETCH(QStringList, texts);
    QFETCH(bool, ok);
    QFETCH(bool, units);
    QFETCH(float, ref);
    QFETCH(float, probe);
    FakePlatform platform(",");
    clsTemperature temperature;
    QVERIFY(temperature.SetTemperatureValues(TemperatureValues(true, true, 1.0f, 2.0f, 3.0f)));
    const QStringList keys = {"Units", "TempComp", "RefTemp", "CalbTemp", "ProbeTemp"};
    KeyedCollection col;
    // Only as many keys as there are texts are added, which is how the last row leaves out
    // ProbeTemp.
    for (int i = 0; i < texts.size(); ++i) col.Add(keys.at(i), texts.at(i));
    QCOMPARE(temperature.SetTemperatureValues(col), ok);
    const KeyedCollection values = temperature.GetTemperatureValues();
    QCOMPARE(values.Item("Units").toBool(), units);
    QCOMPARE(Hex(values.Item("RefTemp").toFloat()), Hex(ref));
    QCOMPARE(Hex(values.Item("ProbeTemp").toFloat()), Hex(probe));
}

namespace {

// Builds TableRowsForType(type) rows with densities 500, 501 and so on, each carrying the same
// coeff and temp, so every row is expected to convert the same way.
ProductRecord MakeProduct(quint8 type, float coeff, float temp) {
    ProductRecord rec;
    rec.ProductName = QStringLiteral("P%1").arg(type);
    rec.Type = type;
    rec.TC = false;  // the compensation switch plays no part in the conversion
    for (int r = 0; r < TableRowsForType(type); ++r)
        rec.TempTable.append({500.0f + r, coeff, temp});
    return rec;
}

}  // namespace

void TestTemperature::unitChangeConvertsProductTablesOnce() {
    // Slots set at indices 0 to 3 are read back as records 1 to 4.
    GlobalProductObjects globals(true);  // Fahrenheit file
    gobjProductSetUp->SetProductRecord(MakeProduct(2, 0.0016f, 59.0f), 0);
    gobjProductSetUp->SetProductRecord(MakeProduct(0, 0.0007f, 59.9f), 1);
    gobjProductSetUp->SetProductRecord(MakeProduct(kProductTypeUnused, 0.0016f, 59.0f), 2);
    gobjProductSetUp->SetProductRecord(MakeProduct(8, 0.0016f, 59.0f), 3);

    // Switching the global object to Celsius converts the product tables and rebuilds the type
    // defaults.
    gobjTemperature->SetTemperatureValues(TemperatureValues(false, false, 15.5f));
    QCOMPARE(gblnTemperatureUnits, false);
    // The defaults were rebuilt for Celsius.
    QCOMPARE(Hex(gobjProductSetUp->GetProductTypeDefaults(0).DefaultTable.at(0).Temp), Hex(15.5f));

    const ProductRecord table = gobjProductSetUp->GetProductRecord(1);
    // Record 1 is the type 2 product: all 12 rows go from 59 F to 15 C.
    QCOMPARE(table.TempTable.size(), 12);
    for (const TemperatureTableEntry& row : table.TempTable) {
        QCOMPARE(Hex(row.Temp), Hex(15.0f));
        QCOMPARE(Hex(row.Coeff), QByteArray("62 be 3c 3b"));  // 0.0016 x 9 / 5, not cut
    }
    QCOMPARE(table.TempTable.at(11).Density, 511.0f);  // densities stay
    // Record 2 is the type 0 product, with a single row whose 59.9 F becomes 15.5 C.
    const ProductRecord single = gobjProductSetUp->GetProductRecord(2);
    QCOMPARE(single.TempTable.size(), 1);
    QCOMPARE(Hex(single.TempTable.at(0).Temp), Hex(15.5f));
    QCOMPARE(Hex(single.TempTable.at(0).Coeff), QByteArray("95 26 a5 3a"));
    // An unused slot is left alone; type 8 converts like type 2.
    QCOMPARE(Hex(gobjProductSetUp->GetProductRecord(3).TempTable.at(0).Temp), Hex(59.0f));
    QCOMPARE(Hex(gobjProductSetUp->GetProductRecord(4).TempTable.at(5).Temp), Hex(15.0f));

    // Storing the same units again (the editor's OK, then its Download) converts nothing more.
    gobjTemperature->SetTemperatureValues(TemperatureValues(false, false, 15.5f));
    // Record 1 stays at 15 C and record 2 at 15.5 C, rather than being converted a second time.
    QCOMPARE(Hex(gobjProductSetUp->GetProductRecord(1).TempTable.at(3).Temp), Hex(15.0f));
    QCOMPARE(Hex(gobjProductSetUp->GetProductRecord(2).TempTable.at(0).Temp), Hex(15.5f));

    // Back to Fahrenheit: 59 degrees again, the coefficient up to single rounding.
    gobjTemperature->SetTemperatureValues(TemperatureValues(true, false, 59.9f));
    // Returning to Fahrenheit brings 15 C back to 59 F and rebuilds the type 2 defaults with
    // coefficient 0.0016 exactly.
    QCOMPARE(gblnTemperatureUnits, true);
    const ProductRecord back = gobjProductSetUp->GetProductRecord(1);
    QCOMPARE(Hex(back.TempTable.at(7).Temp), Hex(59.0f));
    QCOMPARE(Hex(back.TempTable.at(7).Coeff), QByteArray("18 b7 d1 3a"));
    QCOMPARE(Hex(gobjProductSetUp->GetProductTypeDefaults(2).DefaultTable.at(7).Coeff),
             Hex(0.0016f));
}

void TestTemperature::unitChangeOnlyOnGlobalAndOnRealChange() {
    GlobalProductObjects globals(true);
    gobjProductSetUp->SetProductRecord(MakeProduct(0, 0.0007f, 59.9f), 0);

    // Another instance (an upload, the comparison) converts nothing and keeps the global units.
    clsTemperature other;
    // A non-global instance switching to Celsius leaves gblnTemperatureUnits true, the product row
    // at 59.9 and the defaults unbuilt.
    other.SetTemperatureValues(TemperatureValues(false, false));
    QCOMPARE(gblnTemperatureUnits, true);
    QCOMPARE(gobjProductSetUp->GetProductRecord(1).TempTable.at(0).Temp, 59.9f);
    QVERIFY(gobjProductSetUp->GetProductTypeDefaults(0).DefaultTable.isEmpty());

    // The global instance with the units already held: no conversion, no rebuild.
    gobjTemperature->SetTemperatureValues(TemperatureValues(true, true, 60.0f));
    // The global instance, given the Fahrenheit it already holds, stores its new RefTemp of 60 but
    // converts nothing and rebuilds no defaults.
    QCOMPARE(gobjProductSetUp->GetProductRecord(1).TempTable.at(0).Temp, 59.9f);
    QVERIFY(gobjProductSetUp->GetProductTypeDefaults(0).DefaultTable.isEmpty());
    QCOMPARE(gobjTemperature->GetTemperatureValues().Item("RefTemp").toFloat(), 60.0f);
}

QTEST_GUILESS_MAIN(TestTemperature)
#include "tst_temperature.moc"
