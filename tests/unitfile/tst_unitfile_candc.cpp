// The C and C sections and the whole file: a rich set comes back value for value and byte for
// byte under both decimal symbols; the delivery options upgrade; the edges of each section; the
// steps only the open file has; the shipped default file.

#include <QtTest>

#include "TestSupport.h"
#include "UnitFileTestHelpers.h"
#include "model/FileState.h"

using namespace unitfile_test;

// Data-driven QtTest suite for the CandC part of the unit file. Each `_data` slot adds named rows
// that its test slot fetches with `QFETCH`. Several slots set process-wide globals (the
// controller, the unit-file path, the temperature flag), so `cleanup` must put them back.
class TestUnitFileCandC : public QObject {
    Q_OBJECT

  private slots:
    // QtTest calls this after each test run. It kills the objects of the global controller and of
    // a fresh controller, drops the global controller, clears the unit-file path and resets the
    // temperature flag. Without it, a later test would see the objects and globals left by
    // `olderDeliveryOptShowsItsVersion`, `openFileSteps` or `defaultFile`.
    void cleanup();
    void richRoundTrip_data();
    void richRoundTrip();
    void deliveryOptUpgrade_data();
    void deliveryOptUpgrade();
    void olderDeliveryOptShowsItsVersion();
    void sectionEdges_data();
    void sectionEdges();
    void reportLists_data();
    void reportLists();
    void openFileSteps_data();
    void openFileSteps();
    void defaultFile();
};

namespace {

// Builds a full set in owned objects with `FillSetup` then `FillCandC` and returns its written
// bytes. This is the starting file that the edge tests mutate. `meterIdLength` goes straight to
// `FillCandC`; 20 is used unless a test asks for 15.
QByteArray RichFile(int meterIdLength = 20) {
    OwnedUnitObjects owned;
    FillSetup(owned.Set());
    FillCandC(owned.Set(), meterIdLength);
    return UnitFileBytes(owned.Set());
}

// The reference values of the shipped default file, put into the open file's objects.
void FillReferenceDefaults() {
    // The objects are created through a local controller and then reached through
    // `GlobalUnitObjects`. Because of that, the values set below are the ones `defaultFile` writes
    // as its reference.
    clsObjectController controller;
    controller.CreateObjects();
    const UnitObjectSet s = GlobalUnitObjects();
    // Language 0 is selected before its labels are fetched, so the label texts below are stored
    // for that language.
    s.LanguageLabels->SetLanguage(0);
    KeyedCollection labels = s.LanguageLabels->GetLanguageLabels();
    // `ids[i]` is read for every `i` below `kLabelCount`, so `kLabelCount` must not exceed the 15
    // entries listed here.
    const int ids[] = {15130106, 15130107, 15130108, 15130109, 15130110,
                       15130113, 15130114, 15130115, 15130116, 15130119,
                       15130120, 15130121, 15130122, 15130123, 15130124};
    for (int i = 0; i < clsLanguageLabels::kLabelCount; ++i) {
        labels.Add(clsLanguageLabels::LabelKey(i), GetLabelText(QString::number(ids[i])));
    }
    s.LanguageLabels->SetLanguageLabels(labels);
    LoadDefaultPrinterLabels();
    KeyedCollection delivery = s.DeliveryOptions->GetDeliveryOptions();
    delivery.Add(QStringLiteral("TankID"), GetLabelText(QStringLiteral("21130213")));
    delivery.Add(QStringLiteral("TankDefault"), GetLabelText(QStringLiteral("21130214")));
    for (int n = 1; n <= clsDeliveryOptions::kCustomFields; ++n) {
        // Each custom field takes four label numbers and uses the first two. For n = 1,
        // `CustomField1` gets label 30000004 and `CF1` gets 30000005. For n = 2 they get 30000008
        // and 30000009.
        const int label = 30000004 + 4 * (n - 1);
        delivery.Add(QStringLiteral("CustomField%1").arg(n), GetLabelText(QString::number(label)));
        delivery.Add(QStringLiteral("CF%1").arg(n), GetLabelText(QString::number(label + 1)));
    }
    delivery.Add(QStringLiteral("TankLoad"), GetLabelText(QStringLiteral("30000030")));
    s.DeliveryOptions->SetDeliveryOptions(delivery);
    // Every product slot from 0 to `kProductSlotCount - 1` is marked unused and given a single
    // default temperature-table entry.
    for (int i = 0; i < kProductSlotCount; ++i) {
        ProductRecord rec;
        rec.Type = kProductTypeUnused;
        rec.TempTable << TemperatureTableEntry{};
        s.ProductSetUp->SetProductRecord(rec, quint8(i));
    }
    s.SystemAddress->SetSystemAddress({1, 1, 0});
    // User 1 gets an empty passcode while users 2 and 3 get `kNoPasscode`. `defaultFile` checks
    // that the written default holds no `<User1>` element.
    s.User1->ChangePasscode(QString());
    s.User2->ChangePasscode(kNoPasscode);
    s.User3->ChangePasscode(kNoPasscode);
    // The I/O address a new object holds (0) is below the lowest the unit takes.
    KeyedCollection io = s.ConfigureIO->GetConfigureIOValues();
    // The value 1 replaces the object's initial 0, which is the lowest address the unit takes.
    io.Add(QStringLiteral("Address"), 1);
    s.ConfigureIO->SetConfigureIOValues(io);
}

}  // namespace

void TestUnitFileCandC::cleanup() {
    if (gobjObjectController) gobjObjectController->KillAllObjects();
    clsObjectController().KillAllObjects();
    gobjObjectController.reset();
    gstrUnitFilePath.clear();
    gblnTemperatureUnits = false;
}

// Four rows cover writing and reading under each decimal symbol, in matching and crossed pairs.
// The meter ID length alternates between 15 and 20 so that both lengths survive a round trip.
void TestUnitFileCandC::richRoundTrip_data() {
    QTest::addColumn<QString>("writeSymbol");
    QTest::addColumn<QString>("readSymbol");
    QTest::addColumn<int>("meterIdLength");
    QTest::newRow(". to ., F08 meter") << "."
                                       << "." << 15;
    QTest::newRow(", to ,") << ","
                            << "," << 20;
    QTest::newRow(". to ,") << "."
                            << "," << 20;
    QTest::newRow(", to .") << ","
                            << "." << 15;
}

// Writes the rich set under `writeSymbol`, reads it back under `readSymbol`, and compares the two
// sets object by object. It then writes the read set again and compares the result with the first
// bytes.
void TestUnitFileCandC::richRoundTrip() {
    QFETCH(QString, writeSymbol);
    QFETCH(QString, readSymbol);
    QFETCH(int, meterIdLength);
    UnitFilePlatform platform(writeSymbol);
    OwnedUnitObjects original;
    FillSetup(original.Set());
    FillCandC(original.Set(), meterIdLength);
    const QByteArray bytes = UnitFileBytes(original.Set());
    // The writer uses the current decimal symbol. A pulse volume of 0.5 comes out as `0.5` under
    // `.` and as `0,5` under `,`.
    QVERIFY(bytes.contains(writeSymbol == "." ? "<PulseVolume>0.5<" : "<PulseVolume>0,5<"));

    // Only the platform symbol changes before the read. The read must still succeed, report
    // version `V3_4` and show no message, even when the file's symbol differs.
    platform.decimal.symbol = readSymbol;
    OwnedUnitObjects read;
    const UnitReadResult result = ReadInto(bytes, read.Set());
    QVERIFY2(result.ok, qPrintable(result.error.Describe()));
    QCOMPARE(result.version, UnitFileVersion::V3_4);
    QVERIFY(platform.messages.shown.isEmpty());

    platform.decimal.symbol = writeSymbol;
    for (int i = 1; i <= kProductSlotCount; ++i) {
        QCOMPARE(read.Set().ProductSetUp->GetProductRecord(quint8(i)),
                 original.Set().ProductSetUp->GetProductRecord(quint8(i)));
    }
    for (int t = 0; t < kCalibTableCount; ++t) {
        QCOMPARE(read.Set().Calibration->GetCalibTable(quint8(t)),
                 original.Set().Calibration->GetCalibTable(quint8(t)));
        QCOMPARE(read.Set().ManualCalibration->GetManualCalibRecord(quint8(t)),
                 original.Set().ManualCalibration->GetManualCalibRecord(quint8(t)));
    }
    // (Shift format 1 holds 5, 0, 7, which the file closes up to 5, 7: see reportLists.)
    QCOMPARE(read.Set().ShiftReportFormat2->GetShiftReport(),
             original.Set().ShiftReportFormat2->GetShiftReport());
    QCOMPARE(read.Set().DeliveryReportFormat1->GetDeliveryReport(),
             original.Set().DeliveryReportFormat1->GetDeliveryReport());
    // Printer label 1 must come back exactly as `kEdgeBlanks`, so leading and trailing blanks in a
    // label survive the file.
    QCOMPARE(read.Set().PrinterLabels->GetPrinterLabel(1), kEdgeBlanks);
    // The meter ID keeps its length through write and read, 15 or 20 depending on the row.
    QCOMPARE(read.Set().ProductSetUp->GetMeterinfo().Item("MeterID").toString().size(),
             meterIdLength);
    // Written again, the whole file is the same, the clock apart (never read back).
    auto withoutClock = [](QByteArray b) {
        const qsizetype from = b.indexOf("<TimeDate>");
        return b.remove(from, b.indexOf("</TimeDate>") - from);
    };
    QCOMPARE(withoutClock(UnitFileBytes(read.Set())), withoutClock(bytes));
}

// `verdict` is the version the read must report, taken as an int, with 0 meaning the read fails.
// Files with 7 children use a `Tank` node whose text must be True, False, 1 or 0; "maybe" fails.
// For the other counts, 28 and 30 read as 30, 34 as 32, and 35 and 36 as 34. Any count listed in
// the loop fails.
void TestUnitFileCandC::deliveryOptUpgrade_data() {
    QTest::addColumn<int>("children");
    QTest::addColumn<QString>("layout");  // "", "tank", "auth at 4"
    QTest::addColumn<QString>("tank");    // the "Tank" text
    QTest::addColumn<int>("verdict");     // 0: the read fails
    QTest::addColumn<int>("fromFile");    // positions 0 .. fromFile-1 come from the file
    QTest::addColumn<int>("pinControl");
    QTest::newRow("7, tank True") << 7 << "tank"
                                  << "True" << 20 << 7 << 1;
    QTest::newRow("7, tank False") << 7 << "tank"
                                   << "False" << 20 << 7 << 0;
    QTest::newRow("7, tank 1") << 7 << "tank"
                               << "1" << 20 << 7 << 1;
    QTest::newRow("7, tank 0") << 7 << "tank"
                               << "0" << 20 << 7 << 0;
    QTest::newRow("7, tank maybe") << 7 << "tank"
                                   << "maybe" << 0 << 0 << 0;
    QTest::newRow("28") << 28 << ""
                        << "" << 30 << 28 << 2;
    QTest::newRow("30") << 30 << ""
                        << "" << 30 << 30 << 2;
    QTest::newRow("34") << 34 << ""
                        << "" << 32 << 34 << 2;
    QTest::newRow("35") << 35 << ""
                        << "" << 34 << 35 << 2;
    QTest::newRow("35, authorization at 4") << 35 << "auth at 4"
                                            << "" << 34 << 35 << 2;
    QTest::newRow("36") << 36 << ""
                        << "" << 34 << 35 << 2;
    // Each bad child count gets a row named after it, and every one of these rows expects the read
    // to fail.
    for (const int bad : {0, 3, 4, 6, 8, 20, 27, 29, 31, 32, 33}) {
        QTest::addRow("%d fails", bad) << bad << ""
                                       << "" << 0 << 0 << 0;
    }
}

// Builds a default document in which every text option is "D" and every other option is 0, and
// passes it to `ReadInto` as the defaults. It then checks key by key which values came from the
// file and which from those defaults.
void TestUnitFileCandC::deliveryOptUpgrade() {
    QFETCH(int, children);
    QFETCH(QString, layout);
    QFETCH(QString, tank);
    QFETCH(int, verdict);
    QFETCH(int, fromFile);
    QFETCH(int, pinControl);
    UnitFilePlatform platform;
    // The default file's options: all off, texts "D".
    OwnedUnitObjects defaults;
    KeyedCollection d;
    // First every key gets "D". Then each key whose value in a fresh object is not a `QString` is
    // added again with 0, so booleans and numbers default to off.
    for (const QString& key : clsDeliveryOptions::KeyNames()) d.Add(key, QStringLiteral("D"));
    for (const QString& key : clsDeliveryOptions::KeyNames()) {
        if (defaults.Set().DeliveryOptions->GetDeliveryOptions().Item(key).metaType().id() !=
            QMetaType::QString) {
            d.Add(key, 0);
        }
    }
    QVERIFY(defaults.Set().DeliveryOptions->SetDeliveryOptions(d));
    pugi::xml_document defaultDoc;
    ParseUnitFileText(UnitFileBytes(defaults.Set()), defaultDoc);

    // The rich file's DeliveryOpt section is cut or padded to `children` nodes before any layout
    // change is made.
    QByteArray bytes = WithChildCount(RichFile(), "CandC/DeliveryOpt", children);
    if (layout == "tank") {
        // The node at position 4 is renamed `Tank` and takes the row's text. The key check below
        // skips index 4 for this reason.
        bytes = Mutate(bytes, "CandC/DeliveryOpt/#4", [&](pugi::xml_node n) {
            n.set_name("Tank");
            n.text().set(tank.toUtf8().constData());
        });
    } else if (layout == "auth at 4") {
        // `AuthorizationRequired` is set to False and moved in front of `TankIDPINCtrlEnable`, so
        // the section keeps its node count but changes its order.
        bytes = Mutate(bytes, "CandC/DeliveryOpt", [](pugi::xml_node n) {
            pugi::xml_node auth = n.child("AuthorizationRequired");
            auth.text().set("False");
            n.insert_move_before(auth, n.child("TankIDPINCtrlEnable"));
        });
    }
    OwnedUnitObjects read;
    const UnitReadResult result = ReadInto(bytes, read.Set(), &defaultDoc);
    // A failure must name the DeliveryOpt section in its error. A success must report `verdict` as
    // its version.
    QCOMPARE(result.ok, verdict != 0);
    if (!result.ok) {
        QVERIFY(result.error.section.contains("DeliveryOpt"));
        return;
    }
    QCOMPARE(int(result.version), verdict);
    OwnedUnitObjects rich;
    // `FillCandC` rebuilds the values `RichFile` wrote, so `fileValues` holds what each
    // DeliveryOpt node in the file carries.
    FillCandC(rich.Set());
    const KeyedCollection fileValues = rich.Set().DeliveryOptions->GetDeliveryOptions();
    const KeyedCollection defaultValues = defaults.Set().DeliveryOptions->GetDeliveryOptions();
    const KeyedCollection got = read.Set().DeliveryOptions->GetDeliveryOptions();
    const QStringList keys = clsDeliveryOptions::KeyNames();
    for (int i = 0; i < keys.size(); ++i) {
        if (i == 4) continue;
        // With the "auth at 4" layout, every index except 34 comes from the file. Otherwise the
        // indexes below `fromFile` come from the file, and all of them do once `fromFile` is 35 or
        // more. For example, 28 children give indexes 0 to 27 from the file and the rest from the
        // defaults, while 36 children give `fromFile` 35, so every index comes from the file.
        const bool fromTheFile =
            layout == "auth at 4" ? i != 34 : (i < fromFile || (fromFile >= 35));
        const QVariant expected =
            fromTheFile ? fileValues.Item(keys[i]) : defaultValues.Item(keys[i]);
        QCOMPARE(got.Item(keys[i]), expected);
    }
    // `TankIDPINCtrlEnable` becomes 1 for a Tank text of True or 1, and 0 for False or 0. The rows
    // without a Tank node expect 2.
    QCOMPARE(got.Item("TankIDPINCtrlEnable").toInt(), pinControl);
    if (layout == "auth at 4") QCOMPARE(got.Item("AuthorizationRequired").toBool(), false);
}

// Reads a 7-child DeliveryOpt file through the upgrade path of a global controller, with the
// shipped default copied into the program folder. Exactly one message must appear: label 00000134,
// then " 2", a line break, and label 00000135. A `.BAK` copy of the unit file must also be left
// beside it.
void TestUnitFileCandC::olderDeliveryOptShowsItsVersion() {
    UnitFilePlatform platform;
    gobjObjectController = std::make_unique<clsObjectController>();
    gobjObjectController->CreateObjects();
    // `QFile::copy` does not overwrite an existing target, so any older copy is removed first.
    QFile::remove(ProgramFile("Default.xml"));
    QVERIFY(QFile::copy(QStringLiteral(QDT_DATA_DIR "/Default.xml"), ProgramFile("Default.xml")));
    gstrUnitFilePath = ProgramFile("Unit.xml");
    const QByteArray bytes = WithChildCount(RichFile(), "CandC/DeliveryOpt", 7);
    QFile file(gstrUnitFilePath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    pugi::xml_document doc;
    ParseUnitFileText(bytes, doc);
    QVERIFY(gobjObjectController->StoreXMLdataInObjectsWithUpgrade(doc));
    QCOMPARE(platform.messages.shown.size(), 1);
    QCOMPARE(platform.messages.shown[0].text,
             GetLabelText("00000134") + " 2\r\n" + GetLabelText("00000135"));
    QVERIFY(QFile::exists(gstrUnitFilePath + ".BAK"));
}

// `keep` is a null `QString`, while rows that pass "" give an empty non-null one. That is how
// `isNull` in the test tells "keep the text" apart from "set the text to empty".
void TestUnitFileCandC::sectionEdges_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("children");  // -1: keep the count
    QTest::addColumn<QString>("text");  // null: keep the text
    QTest::addColumn<bool>("reads");
    QTest::addColumn<QString>("section");  // written back, must hold `written`
    QTest::addColumn<QByteArray>("written");
    const QString keep;
    // The expected bytes include the writer's CRLF line ends and tab indents, so a change in
    // layout breaks this row.
    QTest::newRow("I/O written")
        << "CandC/ConfigureIO" << -1 << keep << true << "ConfigureIO"
        << QByteArray(
               "<EStop>True</EStop>\r\n\t\t<RStop>False</RStop>\r\n\t\t<InterlockEn>True"
               "</InterlockEn>\r\n\t\t<Type>2</Type>\r\n\t\t<PulseOutput>True</PulseOutput>"
               "\r\n\t\t<PulseVolume>0.5</PulseVolume>\r\n\t\t<RDisplay>True</RDisplay>\r\n"
               "\t\t<DispSource>1</DispSource>\r\n\t\t<Addr>3</Addr>");
    // The test also sets `Addr` to 5 for this row. With the remote display off, that address is
    // written back as 1.
    QTest::newRow("no remote display, address 5")
        << "CandC/ConfigureIO/RDisplay" << -1 << "False" << true << "ConfigureIO"
        << QByteArray("<Addr>1</Addr>");
    QTest::newRow("no remote display, address x")
        << "CandC/ConfigureIO/Addr" << -1 << "x" << false << "" << QByteArray();
    // With the remote display on, any address that converts to a byte is kept, 0 included.
    QTest::newRow("remote display, address 0")
        << "CandC/ConfigureIO/Addr" << -1 << "0" << true << "ConfigureIO"
        << QByteArray(
               "<RDisplay>True</RDisplay>\r\n\t\t<DispSource>1</DispSource>\r\n\t\t"
               "<Addr>0</Addr>");
    // With the remote display on, 0.5 is read and written back as 0. The rows for 256 and -1 make
    // the read fail.
    QTest::newRow("remote display, address 0.5") << "CandC/ConfigureIO/Addr" << -1 << "0.5" << true
                                                 << "ConfigureIO" << QByteArray("<Addr>0</Addr>");
    QTest::newRow("remote display, address 255") << "CandC/ConfigureIO/Addr" << -1 << "255" << true
                                                 << "ConfigureIO" << QByteArray("<Addr>255</Addr>");
    QTest::newRow("remote display, address 256")
        << "CandC/ConfigureIO/Addr" << -1 << "256" << false << "" << QByteArray();
    QTest::newRow("remote display, address -1")
        << "CandC/ConfigureIO/Addr" << -1 << "-1" << false << "" << QByteArray();
    // For `EnableSecurity`, the texts true, TRUE and -1 read as True and 0 reads as False. They
    // are written back in the form `True` or `False`, while "yes" fails the read.
    QTest::newRow("security true") << "CandC/Security/EnableSecurity" << -1 << "true" << true
                                   << "CandC/Security" << QByteArray("<EnableSecurity>True<");
    QTest::newRow("security TRUE") << "CandC/Security/EnableSecurity" << -1 << "TRUE" << true
                                   << "CandC/Security" << QByteArray("<EnableSecurity>True<");
    QTest::newRow("security -1") << "CandC/Security/EnableSecurity" << -1 << "-1" << true
                                 << "CandC/Security" << QByteArray("<EnableSecurity>True<");
    QTest::newRow("security 0") << "CandC/Security/EnableSecurity" << -1 << "0" << true
                                << "CandC/Security" << QByteArray("<EnableSecurity>False<");
    QTest::newRow("security yes") << "CandC/Security/EnableSecurity" << -1 << "yes" << false << ""
                                  << QByteArray();
    // A file with 50 labels reads, and the written section still runs on past `Label50` with empty
    // `Label51`. Label 49's text comes back with its markup characters escaped. A file with 101
    // labels or none fails.
    QTest::newRow("50 labels") << "CandC/PrinterLabels" << 50 << keep << true << "PrinterLabels"
                               << QByteArray(
                                      "<Label49>Libell\xc3\xa9 49 &lt;&amp;&gt;</Label49>"
                                      "\r\n\t\t<Label50/>\r\n\t\t<Label51/>");
    QTest::newRow("101 labels") << "CandC/PrinterLabels" << 101 << keep << false << ""
                                << QByteArray();
    QTest::newRow("no labels") << "CandC/PrinterLabels" << 0 << keep << false << "" << QByteArray();
    QTest::newRow("GallonPreset") << "CandC/Language" << -1 << keep << true << "Language"
                                  << QByteArray("<GallonPreset>");
    QTest::newRow("Lang x") << "CandC/Language/Lang" << -1 << "x" << false << "" << QByteArray();
    QTest::newRow("Lang 7") << "CandC/Language/Lang" << -1 << "7" << true << "Language"
                            << QByteArray("<Lang>7</Lang>");
    // A `Currency` node with 10 children fails the read, while one with 12 reads and the written
    // Language section holds `Price`.
    QTest::newRow("Currency of 10")
        << "CandC/Language/Currency" << 10 << keep << false << "" << QByteArray();
    QTest::newRow("Currency of 12")
        << "CandC/Language/Currency" << 12 << keep << true << "Language" << QByteArray("<Price>");
    QTest::newRow("PVol 256") << "CandC/DispSyntax/PVol" << -1 << "256" << false << ""
                              << QByteArray();
    QTest::newRow("Units 1") << "CandC/Temperature/Units" << -1 << "1" << true << "Temperature"
                             << QByteArray("<Units>True</Units>");
    QTest::newRow("Units yes") << "CandC/Temperature/Units" << -1 << "yes" << false << ""
                               << QByteArray();
    QTest::newRow("Temperature of 4")
        << "CandC/Temperature" << 4 << keep << false << "" << QByteArray();
    // A product type of -1 is written back as 9 and 10 is kept, while 256 fails. Type 2 on this
    // product also fails, as the row name says.
    QTest::newRow("type -1") << "CandC/Products/ProdDscrpt2/Type" << -1 << "-1" << true
                             << "Products"
                             << QByteArray(
                                    "<ProdDscrpt2>\r\n\t\t\t<ProductName>Produit \xc3\xa9 2"
                                    "</ProductName>\r\n\t\t\t<Type>9</Type>");
    QTest::newRow("type 10 kept") << "CandC/Products/ProdDscrpt2/Type" << -1 << "10" << true
                                  << "Products" << QByteArray("<Type>10</Type>");
    QTest::newRow("type 256") << "CandC/Products/ProdDscrpt2/Type" << -1 << "256" << false << ""
                              << QByteArray();
    QTest::newRow("type 0 to 2 without rows")
        << "CandC/Products/ProdDscrpt2/Type" << -1 << "2" << false << "" << QByteArray();
    QTest::newRow("CalNumber 5 kept") << "CandC/Products/ProdDscrpt2/CalNumber" << -1 << "5" << true
                                      << "Products" << QByteArray("<CalNumber>5<");
    QTest::newRow("PFormat 3 kept") << "CandC/Products/ProdDscrpt2/PFormat" << -1 << "3" << true
                                    << "Products" << QByteArray("<PFormat>3<");
    // An unreadable `IPType` does not fail the read and is written back as 0.
    QTest::newRow("IPType abc") << "CandC/Products/IPType" << -1 << "abc" << true << "Products"
                                << QByteArray("<IPType>0</IPType>");
    // `ProdCal2` with 15 children fails. With 17 children it reads, and the written section holds
    // `KFactor8`.
    QTest::newRow("Calibration of 15")
        << "CandC/Calibration/ProdCal2" << 15 << keep << false << "" << QByteArray();
    QTest::newRow("Calibration of 17") << "CandC/Calibration/ProdCal2" << 17 << keep << true
                                       << "Calibration" << QByteArray("<KFactor8>");
    // An empty `Flowrate5`, an empty OEM `Enable` and a non-numeric `PreFlow` each fail the read.
    QTest::newRow("Flowrate5 empty")
        << "CandC/ManualCal/ProdCal0/Flowrate5" << -1 << "" << false << "" << QByteArray();
    QTest::newRow("OEM Enable empty")
        << "CandC/OEM/Enable" << -1 << "" << false << "" << QByteArray();
    QTest::newRow("PreFlow x") << "CandC/DeliveryOpt/PreFlow" << -1 << "x" << false << ""
                               << QByteArray();
}

// Applies the row's child count and then its text to the rich file and reads the result. On
// failure it only requires a non-empty error description. On success the named section, written
// back, must contain `written`.
void TestUnitFileCandC::sectionEdges() {
    QFETCH(QString, path);
    QFETCH(int, children);
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(QString, section);
    QFETCH(QByteArray, written);
    UnitFilePlatform platform;
    QByteArray bytes = RichFile();
    if (children >= 0) bytes = WithChildCount(bytes, path, children);
    if (!text.isNull()) bytes = WithText(bytes, path, text);
    // The RDisplay row also sets the address to 5. That way, writing back 1 proves the address was
    // replaced, not merely kept.
    if (path.endsWith("RDisplay")) bytes = WithText(bytes, "CandC/ConfigureIO/Addr", "5");
    OwnedUnitObjects read;
    const UnitReadResult result = ReadInto(bytes, read.Set());
    QCOMPARE(result.ok, reads);
    if (!reads) {
        QVERIFY(!result.error.Describe().isEmpty());
        return;
    }
    const QByteArray back = SectionBytes(read.Set(), section.toLatin1().constData());
    QVERIFY2(back.contains(written), back.constData());
}

// `items` lists the leading slots. The test adds zeros up to the last slot, which is index 74 for
// delivery formats and 49 for shift formats.
void TestUnitFileCandC::reportLists_data() {
    QTest::addColumn<QString>("format");  // "Delivery/Format1" ...
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<QString>("items");  // the first slots, then zeros to the last slot
    QTest::newRow("01 02 14") << "Delivery/Format2"
                              << "01 02 14" << true << "1,2,14";
    QTest::newRow("closing blank") << "Delivery/Format2"
                                   << "01 02 14 " << true << "1,2,14";
    QTest::newRow("05 07") << "Shift/Format1"
                           << "05 07" << true << "5,7";
    QTest::newRow("empty") << "Shift/Format2"
                           << "" << true << "";
    QTest::newRow("blanks around") << "Shift/Format2"
                                   << " 3 12" << true << "3,12";
    QTest::newRow("not a number") << "Shift/Format2"
                                  << "01 x2" << false << "";
    QTest::newRow("negative") << "Delivery/Format1"
                              << "-1" << false << "";
    // `many` repeats "01 " 77 times. Trimmed, it gives 77 delivery items, more than the 75 slots.
    // The first 52 × 3 − 1 = 155 characters give 52 shift items with no closing blank, more than
    // the 50 slots. Both rows must fail.
    QString many;
    for (int i = 0; i < 77; ++i) many += QStringLiteral("01 ");
    QTest::newRow("77 delivery items") << "Delivery/Format1" << many.trimmed() << false << "";
    QTest::newRow("52 shift items") << "Shift/Format1" << many.left(52 * 3 - 1) << false << "";
}

// Writes the row's text into the chosen report list, reads the file, and compares every slot of
// the matching list with the expected items padded by zeros. For example, "05 07" in shift format
// 1 must give 5 and 7, then 48 zeros, across 50 slots.
void TestUnitFileCandC::reportLists() {
    QFETCH(QString, format);
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(QString, items);
    UnitFilePlatform platform;
    const QByteArray bytes = WithText(RichFile(), "CandC/Reports/" + format, text);
    OwnedUnitObjects read;
    const UnitReadResult result = ReadInto(bytes, read.Set());
    QCOMPARE(result.ok, reads);
    if (!reads) return;
    const UnitObjectSet s = read.Set();
    const QList<quint8> list =
        format == "Delivery/Format1"   ? s.DeliveryReportFormat1->GetDeliveryReport()
        : format == "Delivery/Format2" ? s.DeliveryReportFormat2->GetDeliveryReport()
        : format == "Shift/Format1"    ? s.ShiftReportFormat1->GetShiftReport()
                                       : s.ShiftReportFormat2->GetShiftReport();
    const int last = format.startsWith("Delivery") ? 74 : 49;
    QStringList expected = items.isEmpty() ? QStringList() : items.split(',');
    while (expected.size() <= last) expected << "0";
    QStringList got;
    // `list[slot]` is read up to `last`, so the read list must hold at least 75 entries for
    // delivery formats and 50 for shift formats.
    for (int slot = 0; slot <= last; ++slot) got << QString::number(list[slot]);
    QCOMPARE(got, expected);
}

void TestUnitFileCandC::openFileSteps_data() {
    QTest::addColumn<bool>("global");
    QTest::addColumn<bool>("settings");  // Settings.ini holds the default passcode
    QTest::newRow("open file") << true << true;
    QTest::newRow("open file, no default passcode") << true << false;
    QTest::newRow("private set") << false << true;
}

// Reads a file with `ClearSecurity` set to True, the System `Temperature` set to False and user
// 2's passcode set to 222222. The file goes either into global objects through the controller or
// into a private set through `ReadUnitDocument`. Only the global read touches menus, the
// temperature flag and the passcodes.
void TestUnitFileCandC::openFileSteps() {
    QFETCH(bool, global);
    QFETCH(bool, settings);
    UnitFilePlatform platform;
    // Removing `Settings.ini` must succeed, so the file has to exist before this row runs.
    if (!settings) QVERIFY(QFile::remove(ProgramFile("Settings.ini")));
    QByteArray bytes = WithText(RichFile(), "CandC/Security/ClearSecurity", "True");
    bytes = WithText(bytes, "CandC/System/Temperature", "False");
    bytes = WithText(bytes, "Setup/Security/User2/Pass", "222222");
    pugi::xml_document doc;
    ParseUnitFileText(bytes, doc);
    OwnedUnitObjects owned;
    UnitObjectSet set = owned.Set();
    if (global) {
        gobjObjectController = std::make_unique<clsObjectController>();
        gobjObjectController->CreateObjects();
        QVERIFY(gobjObjectController->StoreXMLdataInObjects(doc));
        // `set` is pointed at the global objects so the checks below look at what the controller
        // filled.
        set = GlobalUnitObjects();
    } else {
        UnitReadContext context;
        context.set = set;
        QVERIFY(ReadUnitDocument(doc, context).ok);
    }
    // The private read leaves the menus and `gblnTemperatureUnits` alone. It keeps both passcodes
    // as read, 123456 for user 1 and 222222 for user 2.
    if (!global) {
        QVERIFY(platform.window.menus.isEmpty());
        QCOMPARE(set.User1->GetPasscode(), QStringLiteral("123456"));
        QCOMPARE(set.User2->GetPasscode(), QStringLiteral("222222"));
        QVERIFY(!gblnTemperatureUnits);
        return;
    }
    QCOMPARE(platform.window.menus.value("mnuSecurity"), true);
    QCOMPARE(platform.window.menus.value("mnuTemperatureCalibration"), false);
    QCOMPARE(platform.window.menus.value("mnuPricingTaxDiscount"), true);
    QVERIFY(gblnTemperatureUnits);  // the file's units, set before its products were read
    // User 1 gets 862417 when `Settings.ini` exists. Without that file, user 1 keeps 123456 and
    // exactly one message is shown. Users 2 and 3 end with `kNoPasscode` in both cases.
    QCOMPARE(set.User1->GetPasscode(),
             settings ? QStringLiteral("862417") : QStringLiteral("123456"));
    QCOMPARE(set.User2->GetPasscode(), kNoPasscode);
    QCOMPARE(set.User3->GetPasscode(), kNoPasscode);
    QCOMPARE(platform.messages.shown.size(), settings ? 0 : 1);
    // The product tables stayed as the file holds them (no conversion of units).
    OwnedUnitObjects rich;
    FillCandC(rich.Set());
    QCOMPARE(set.ProductSetUp->GetProductRecord(1), rich.Set().ProductSetUp->GetProductRecord(1));
}

// Rebuilds the reference default in the global objects and requires the shipped `Default.xml` to
// match it byte for byte. It then requires the file to survive a read and write unchanged. Last,
// it walks File > New, save and reopen, and checks that only user 1's passcode differs from the
// shipped bytes.
void TestUnitFileCandC::defaultFile() {
    UnitFilePlatform platform;
    const QString shipped = QStringLiteral(QDT_DATA_DIR "/Default.xml");
    FillReferenceDefaults();
    const QByteArray reference = UnitFileBytes(GlobalUnitObjects());
    if (qEnvironmentVariableIsSet("QDT_WRITE_DEFAULT_XML")) {
        // When `QDT_WRITE_DEFAULT_XML` is set, the shipped file is overwritten with the reference,
        // so the comparison that follows passes with the new bytes.
        QFile out(shipped);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(reference);
    }
    QFile file(shipped);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes, reference);
    QVERIFY(!bytes.contains("<User1>"));  // no passcode shipped
    // The global objects filled by `FillReferenceDefaults` are killed before the File > New steps
    // create them again.
    clsObjectController().KillAllObjects();

    // Read then written, it gives its own bytes.
    OwnedUnitObjects read;
    const UnitReadResult result = ReadInto(bytes, read.Set());
    QVERIFY2(result.ok, qPrintable(result.error.Describe()));
    QCOMPARE(UnitFileBytes(read.Set()), bytes);

    // File > New: no message; user 1 gets the default setup passcode. Save and reopen: the same.
    QVERIFY(QFile::copy(shipped, ProgramFile("Default.xml")));
    QVERIFY(LoadDefaultFile());
    gobjObjectController = std::make_unique<clsObjectController>();
    gobjObjectController->CreateObjects();
    // The default document loaded by `LoadDefaultFile` is stored into the fresh global objects,
    // and no message may appear.
    QVERIFY(gobjObjectController->StoreXMLdataInObjects(*gobjDefaultXml));
    QVERIFY(platform.messages.shown.isEmpty());
    QCOMPARE(gobjUser1->GetPasscode(), QStringLiteral("862417"));
    const QString path = ProgramFile("New.xml");
    QVERIFY(SaveUnitFile(path));
    const QByteArray saved = UnitFileBytes(GlobalUnitObjects());
    // After saving, the only difference from the shipped bytes is user 1's element, which holds
    // 862417 where the shipped file has `<User1/>`.
    QCOMPARE(QByteArray(saved).replace("<User1>862417</User1>", "<User1/>"), bytes);
    gstrUnitFilePath = path;
    // The objects are created again on the same controller before the saved file is reopened
    // through the upgrade path.
    gobjObjectController->CreateObjects();
    pugi::xml_document doc;
    QFile savedFile(path);
    QVERIFY(savedFile.open(QIODevice::ReadOnly));
    ParseUnitFileText(savedFile.readAll(), doc);
    // Reopening the saved file must show no message and must write back exactly the bytes that
    // were saved.
    QVERIFY(gobjObjectController->StoreXMLdataInObjectsWithUpgrade(doc));
    QVERIFY(platform.messages.shown.isEmpty());
    QCOMPARE(UnitFileBytes(GlobalUnitObjects()), saved);
}

// Generates `main` for the suite with a `QCoreApplication`, so no GUI application is created.
QTEST_GUILESS_MAIN(TestUnitFileCandC)
#include "tst_unitfile_candc.moc"
