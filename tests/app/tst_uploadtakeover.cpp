// Taking an upload over into the open file, headless: what each area becomes, the merge of the
// defaults, the calibration tables, the kept areas, the type defaults' temperature units, and
// the road after the values (labels, display patterns, save, option menus).

#include <QtTest>

#include "../transfer/UnitFingerprint.h"
#include "AppFixtures.h"
#include "FakeUnitFiles.h"
#include "UnitFixtures.h"
#include "app/UploadTakeover.h"
#include "core/modDecimalThousand.h"
#include "model/FileState.h"

namespace {

// A main window that counts caption refreshes.
class CaptionWindow : public FakeMainWindow {
  public:
    void RefreshMenuCaptions() override { ++refreshed; }
    int refreshed = 0;
};

// Enable plus Preset1 to Preset3 at base + i; a volume set adds TankLoad at base + 100,
// BatchEnable, and Product1 to Product8 at base + 10i. With base 1, Preset2 is 3 and Product8 is
// 81.
KeyedCollection Presets(bool volume, bool enable, float base) {
    KeyedCollection c;
    c.Add(QStringLiteral("Enable"), enable);
    for (int i = 1; i <= 3; ++i)
        c.Add(QStringLiteral("Preset%1").arg(i), QVariant::fromValue<float>(base + float(i)));
    if (!volume) return c;
    c.Add(QStringLiteral("TankLoad"), QVariant::fromValue<float>(base + 100.0f));
    c.Add(QStringLiteral("BatchEnable"), true);
    for (int i = 1; i <= 8; ++i)
        c.Add(QStringLiteral("Product%1").arg(i), QVariant::fromValue<float>(base + 10.0f * i));
    return c;
}

// QVERIFY in a helper records the failure but returns only from the helper, so the calling test
// goes on running.
void SetDefaults(clsDefaults& d, QList<quint8> modes, bool volOn, bool curOn, float base) {
    d.SetDefaultsValues(modes);
    QVERIFY(d.SetVolPresetsValues(Presets(true, volOn, base)));
    QVERIFY(d.SetCurrPresetsValues(Presets(false, curOn, base + 0.5f)));
}

KeyedCollection WithEnable(KeyedCollection c, bool enable) {
    c.Add(QStringLiteral("Enable"), enable);
    return c;
}

// Changes only Units, keeping the other temperature values, and checks the object accepted them.
void SetUnits(clsTemperature& t, bool fahrenheit) {
    KeyedCollection values = t.GetTemperatureValues();
    values.Add(QStringLiteral("Units"), fahrenheit);
    QVERIFY(t.SetTemperatureValues(values));
}

// The open file's objects, different from the unit's in every area.
struct OpenFile {
    // Fills every area of the global objects and sets one manual calibration table, so each area
    // differs from an uploaded unit; the units flag follows the file.
    OpenFile() {
        CreateGlobalUnitObjects();
        const UnitObjectSet g = GlobalUnitObjects();
        FillFullSetup(g);
        FillFullCandC(g);
        FillFullOptions(g);
        FillLayouts(g, false);
        g.ManualCalibration->SetManualCalibRecord(CalibTable{{1.5f}, {2.5f}}, 1);
        gblnTemperatureUnits = g.Temperature->Units();
    }
    ~OpenFile() {
        ReleaseGlobalUnitObjects();
        gblnTemperatureUnits = false;
        gstrUnitFilePath.clear();
    }
};

}  // namespace

class TestUploadTakeover : public QObject {
    Q_OBJECT
  private slots:
    void everyAreaTakenOrKept();
    void defaultsMerge_data();
    void defaultsMerge();
    void typeDefaultsInUnitUnits_data();
    void typeDefaultsInUnitUnits();
    void afterTheValues_data();
    void afterTheValues();
};

void TestUploadTakeover::everyAreaTakenOrKept() {
    FakePlatform platform;
    OpenFile file;
    OwnedUnitObjects upload;
    // The upload set is filled from an F0A unit's image, giving every area the unit's values.
    FillFromImage(upload.Set(), MakeF0AUnit(), true);
    const UnitObjectSet open = GlobalUnitObjects();
    const auto before = Fingerprint(open);
    const auto unit = Fingerprint(upload.Set());
    // The open file's system address, which the takeover must leave unchanged.
    const auto address = open.SystemAddress->GetSystemAddress();

    TakeOverValues(upload.Set(), open);

    const auto after = Fingerprint(open);
    for (auto it = after.begin(); it != after.end(); ++it) {
        const QString& area = it.key();
        if (area == "Defaults") continue;  // merged: below
        // Areas listed as kept must match the open file before the takeover; every other area must
        // match the unit.
        const auto& expected = KeptTakeoverAreas().contains(area) ? before : unit;
        QVERIFY2(it.value() == expected.value(area), qPrintable(area));
    }
    // Makes sure the manual calibration really differs, so the match above proves a copy.
    QVERIFY(before.value("ManualCalibration") != unit.value("ManualCalibration"));
    QCOMPARE(open.SystemAddress->GetSystemAddress(), address);
    // Every calibration table is taken from the uploaded manual calibration record with the same
    // index.
    for (quint8 t = 0; t < kCalibTableCount; ++t)
        QCOMPARE(open.Calibration->GetCalibTable(t),
                 upload.Set().ManualCalibration->GetManualCalibRecord(t));

    // Copied, not shared: a renewed upload set leaves the open file as it is.
    upload.Renew();
    QCOMPARE(Fingerprint(GlobalUnitObjects()), after);
    QVERIFY(GlobalUnitObjects().IsGlobal());
}

void TestUploadTakeover::defaultsMerge_data() {
    QTest::addColumn<bool>("volumeOnUnit");
    QTest::addColumn<bool>("currencyOnUnit");
    QTest::newRow("both enabled") << true << true;
    QTest::newRow("volume only") << true << false;
    QTest::newRow("currency only") << false << true;
    QTest::newRow("neither") << false << false;
}

void TestUploadTakeover::defaultsMerge() {
    QFETCH(bool, volumeOnUnit);
    QFETCH(bool, currencyOnUnit);
    clsDefaults open, unit;
    // File modes {0, 1} with both preset sets enabled around base 1; unit modes {2, 2} around base
    // 500.
    SetDefaults(open, {0, 1}, true, true, 1.0f);
    SetDefaults(unit, {2, 2}, volumeOnUnit, currencyOnUnit, 500.0f);
    // A copy of the file's side before the merge, needed for the expected presets.
    const clsDefaults file = open;

    MergeDefaults(open, unit);

    // The modes always come from the unit. Each preset set is the unit's when enabled on the unit,
    // otherwise the file's own with Enable turned off.
    QCOMPARE(open.GetDefaultsValues(), QList<quint8>({2, 2}));
    const KeyedCollection volume = open.GetVolPresetsValues();
    const KeyedCollection currency = open.GetCurrPresetsValues();
    QCOMPARE(CollectionText(volume),
             CollectionText(volumeOnUnit ? unit.GetVolPresetsValues()
                                         : WithEnable(file.GetVolPresetsValues(), false)));
    QCOMPARE(CollectionText(currency),
             CollectionText(currencyOnUnit ? unit.GetCurrPresetsValues()
                                           : WithEnable(file.GetCurrPresetsValues(), false)));
}

void TestUploadTakeover::typeDefaultsInUnitUnits_data() {
    QTest::addColumn<bool>("fileFahrenheit");
    QTest::addColumn<bool>("unitFahrenheit");
    QTest::newRow("file C, unit F") << false << true;
    QTest::newRow("file F, unit C") << true << false;
    QTest::newRow("both F") << true << true;
}

void TestUploadTakeover::typeDefaultsInUnitUnits() {
    QFETCH(bool, fileFahrenheit);
    QFETCH(bool, unitFahrenheit);
    FakePlatform platform;
    OpenFile file;
    SetUnits(*gobjTemperature, fileFahrenheit);
    // Type defaults are built in the file's units before the takeover, so the check shows them
    // rebuilt in the unit's units.
    gobjProductSetUp->InitializeDefaults();
    OwnedUnitObjects upload;
    SetUnits(*upload.Set().Temperature, unitFahrenheit);

    TakeOverValues(upload.Set(), GlobalUnitObjects());

    QCOMPARE(gblnTemperatureUnits, unitFahrenheit);
    QCOMPARE(gobjTemperature->Units(), unitFahrenheit);
    // Type 1 holds one row at the reference temperature of the units: 59 F or 15.5 C.
    const ProductTypeDefaults defaults = gobjProductSetUp->GetProductTypeDefaults(1);
    QCOMPARE(defaults.DefaultTable.size(), 1);
    QCOMPARE(defaults.DefaultTable.at(0).Temp, unitFahrenheit ? 59.0f : 15.5f);
}

void TestUploadTakeover::afterTheValues_data() {
    QTest::addColumn<QString>("fileName");      // the open file, in the program folder
    QTest::addColumn<int>("unitLanguage");      // of the uploaded display labels
    QTest::addColumn<bool>("frenchFile");       // French.txt beside the program
    QTest::addColumn<QStringList>("messages");  // label IDs or texts shown, in order
    QTest::addColumn<bool>("saved");
    QTest::newRow("saved in English") << "Unit.xml" << 0 << true << QStringList() << true;
    QTest::newRow("saved in French") << "Unit.xml" << 1 << true << QStringList() << true;
    // The reserved name shows one message; its full text is given because only 8-character entries
    // are turned into label texts.
    QTest::newRow("reserved name")
        << "DEFAULT.xml" << 0 << true << QStringList{"Message 00000063"} << false;
    // The folder is missing, so the save fails without any message.
    QTest::newRow("unwritable") << "missing/Unit.xml" << 0 << true << QStringList() << false;
    // The missing French file shows a message starting with the text given, then label 00000905;
    // the file is still saved.
    QTest::newRow("French file missing")
        << "Unit.xml" << 1 << false << QStringList{"French Language file doesnot exist", "00000905"}
        << true;
}

void TestUploadTakeover::afterTheValues() {
    QFETCH(QString, fileName);
    QFETCH(int, unitLanguage);
    QFETCH(bool, frenchFile);
    QFETCH(QStringList, messages);
    QFETCH(bool, saved);
    FakePlatform platform;
    CaptionWindow window;
    // Captions are counted on this window; the platform's window is put back at the end, before
    // this local window is destroyed.
    SetMainWindow(&window);
    QVERIFY(AppFixtures::WriteEnglish(platform.folder()));
    if (frenchFile) QVERIFY(AppFixtures::WriteFrench(platform.folder()));
    QVERIFY(LoadLabelStore(0));
    OpenFile file;
    // Messages from setting up are dropped so only the takeover's are compared.
    platform.messages.shown.clear();
    gstrUnitFilePath = ProgramFile(fileName);
    OwnedUnitObjects upload;
    upload.Set().LanguageLabels->SetLanguage(qint16(unitLanguage));
    KeyedCollection syntax = upload.Set().DisplaySyntax->GetDisplaySyntax();
    // The uploaded DecimalSymbol 0 has to end as "." in the global symbol after the takeover.
    syntax.Add(QStringLiteral("DecimalSymbol"), 0);  // the open file has ","
    upload.Set().DisplaySyntax->SetDisplaySyntax(syntax);
    upload.Set().SystemOptions->SetSystemOptions(false, true);
    FakeUnitFileStore store;

    QCOMPARE(TakeOverUpload(upload.Set(), store), saved);

    QStringList shown;
    for (const ShownMessage& m : platform.messages.shown) {
        // Only the opening words of the missing-file message are compared.
        const bool missing = m.text.startsWith("French Language file doesnot exist");
        shown << (missing ? QStringLiteral("French Language file doesnot exist") : m.text);
    }
    for (QString& id : messages)
        if (id.size() == 8) id = GetLabelText(id);
    QCOMPARE(shown, messages);
    // Labels turn French only when the unit's language is 1 and French.txt is present; otherwise
    // the English texts stay.
    const bool french = unitLanguage == 1 && frenchFile;
    QCOMPARE(GetLabelText("00000039"), french ? AppFixtures::FrenchText("Message 00000039")
                                              : QStringLiteral("Message 00000039"));
    QCOMPARE(window.refreshed, 1);
    QCOMPARE(gstrDecimalSymbol, QStringLiteral("."));
    // The option menus follow the taken-over options whether or not the file was written.
    QCOMPARE(store.calls.constLast(), QStringLiteral("menus"));
    const bool written = store.calls.contains("save " + QFileInfo(gstrUnitFilePath).fileName());
    // The save is attempted for every name but the reserved one, even where the write then fails.
    QCOMPARE(written, fileName != "DEFAULT.xml");
    // Panel 1 shows the path followed by " saved" only when the file was written.
    QCOMPARE(window.panels.value(1), saved ? gstrUnitFilePath + " saved" : QString());
    QCOMPARE(gobjSystemOptions->GetSystemOptions()[1], true);
    SetMainWindow(&platform.window);
}

QTEST_GUILESS_MAIN(TestUploadTakeover)
#include "tst_uploadtakeover.moc"
