/*
 * A fixture that builds fresh global objects for product sheet tests. These are temperature,
 * product setup, calibration, system options and the login holder. It also loads the English
 * labels, sets the unit's decimal symbol, fills calibration tables 0 and 1, sets the meter info
 * and stores eight known products in slots 0 to 7. The destructor resets those globals, and
 * copying is deleted because every instance shares them. Helpers open a sheet without the
 * slot-switch pause, hold a C and C login, and read the recorded messages.
 */
#pragma once
// The open file's objects a product sheet reads, with a known set of eight products, the
// language file loaded and the recording fakes installed.

#include <QFile>
#include <QTest>

#include "../../model/ProductTestHelpers.h"
#include "TestSupport.h"
#include "core/clsAllLabels.h"
#include "core/modDecimalThousand.h"
#include "editors/product/ProductSetupRules.h"
#include "model/clsCCLoginInfo.h"
#include "model/clsCalibration.h"
#include "model/clsProductSetUp.h"
#include "model/clsSystemOptions.h"
#include "model/clsTemperature.h"
#include "model/clsVersionNumber.h"

using namespace product_setup;

// Row i has density base + i, coefficient base + i / 10000 and temperature 5i. For example, bases
// 500 and 0.001 give row 2 = 502, 0.0012, 10.
inline QList<TemperatureTableEntry> TwelveRows(float densityBase, float coeffBase) {
    QList<TemperatureTableEntry> rows;
    for (int i = 0; i < 12; ++i)
        rows.append({densityBase + float(i), coeffBase + float(i) / 10000.0f, float(i * 5)});
    return rows;
}

// The calibration number and format default to 0.
inline ProductRecord Product(const QString& name, quint8 type, bool tc,
                             QList<TemperatureTableEntry> table, quint8 cal = 0,
                             quint8 format = 0) {
    ProductRecord r;
    r.ProductName = name;
    r.Type = type;
    r.TC = tc;
    r.TempTable = std::move(table);
    r.CalNumber = cal;
    r.PFormat = format;
    return r;
}

struct ProductSheetFixture {
    // `unitSymbol` is the unit's decimal symbol, `pcSymbol` the PC's.
    explicit ProductSheetFixture(bool option = true, bool densities = false,
                                 const QString& unitSymbol = QStringLiteral("."),
                                 const QString& pcSymbol = QStringLiteral("."))
        : platform(pcSymbol) {
        // qFatal aborts the whole test run if the label file cannot be copied, because
        // LoadFromLabelFile needs it.
        if (!platform.CopyDataFile(QStringLiteral("English.txt"))) qFatal("no English.txt");
        GetAllLabelsObject()->LoadFromLabelFile(0);
        gstrDecimalSymbol = unitSymbol;
        gobjTemperature = std::make_unique<clsTemperature>();
        gobjProductSetUp = std::make_unique<clsProductSetUp>();
        gobjCalibration = std::make_unique<clsCalibration>();
        gobjSystemOptions = std::make_unique<clsSystemOptions>();
        gobjCCLoginInfo = std::make_unique<clsCCLoginInfo>();
        gblnTemperatureUnits = false;
        gobjTemperature->SetTemperatureValues(
            TemperatureValues(false, densities, 15.0f, 15.0f, 15.0f));
        gobjSystemOptions->SetSystemOptions(option, false);
        // Tables 0 and 1 have valid points.
        gobjCalibration->SetSingleCalbValue(0, 0, clsFlowEncoderData{10.0f, 1000.0f});
        gobjCalibration->SetSingleCalbValue(1, 0, clsFlowEncoderData{20.0f, 1000.0f});
        KeyedCollection meter;
        meter.Add(QStringLiteral("MeterID"), QStringLiteral("METER 7"));
        meter.Add(QStringLiteral("InputType"), 0);
        meter.Add(QStringLiteral("Direction"), true);
        gobjProductSetUp->SetMeterInfo(meter);
        // List order is slot order. PROPANE, in slot 1, is the only product given calibration 1
        // and format 1.
        SetProducts({
            Product("GASOLINE 95", 0, true, {{740.5f, 0.00095f, 15.0f}}),
            Product("PROPANE", 2, true, TwelveRows(500.0f, 0.001f), 1, 1),
            Product("SPARE", 9, false, {{0.0f, 0.0f, 0.0f}}),
            Product("DIESEL", 1, false, {{850.0f, 0.00045f, 15.0f}}),
            Product("CUSTOM", 8, true, TwelveRows(800.0f, 0.002f)),
            Product("KEROSENE", 3, true, {{800.0f, 0.0005f, 15.0f}}),
            Product("HEATING OIL", 4, false, {{700.0f, 0.0007f, 15.0f}}),
            Product("JET", 5, true, {{900.0f, 0.0004f, 15.0f}}),
        });
    }
    // gobjVersionNumber is reset too, although the constructor does not create it, so one set by a
    // test is dropped.
    ~ProductSheetFixture() {
        gobjTemperature.reset();
        gobjProductSetUp.reset();
        gobjCalibration.reset();
        gobjSystemOptions.reset();
        gobjCCLoginInfo.reset();
        gobjVersionNumber.reset();
        gstrDecimalSymbol.clear();
        // A cancelled login left by one test does not carry into the next.
        gblnLoginCancel = false;
    }
    // A copy's destructor would reset the shared globals while the original still uses them.
    ProductSheetFixture(const ProductSheetFixture&) = delete;
    ProductSheetFixture& operator=(const ProductSheetFixture&) = delete;

    void SetProducts(const QList<ProductRecord>& products) {
        for (int i = 0; i < products.size(); ++i)
            gobjProductSetUp->SetProductRecord(products[i], quint8(i));
    }
    void SetProduct(int slot, const ProductRecord& record) {
        gobjProductSetUp->SetProductRecord(record, quint8(slot));
    }
    // GetProductRecord is asked for slot + 1. SetProduct and SetProducts, by contrast, pass the
    // slot unchanged to SetProductRecord.
    ProductRecord Stored(int slot) const {
        return gobjProductSetUp->GetProductRecord(quint8(slot + 1));
    }

    // A sheet opened on the objects; the slot switch does not pause.
    void Open(clsProductSetupRules& rules) {
        // The pause is zeroed before Load so the sheet loads with no slot-switch wait.
        rules.switchPauseMs = 0;
        rules.Load();
    }
    // A C and C login held, as after a passcode check that matched.
    void HoldLogin() {
        // Writes "123456" to Passcode.txt in the platform folder, then loads it and checks that
        // passcode. qFatal stops the run if either step fails.
        QFile file(platform.folder() + QStringLiteral("/Passcode.txt"));
        if (!file.open(QIODevice::WriteOnly)) qFatal("no passcode file");
        file.write("123456\r\n");
        file.close();
        if (!gobjCCLoginInfo->LoadPasscodeFile() || !gobjCCLoginInfo->CheckPasscode("123456"))
            qFatal("no login");
    }
    QStringList Messages() const {
        QStringList texts;
        for (const ShownMessage& m : platform.messages.shown) texts << m.text;
        return texts;
    }
    void ClearMessages() { platform.messages.shown.clear(); }

    // Built with the PC's decimal symbol. Messages reads the texts it records, and ClearMessages
    // empties them.
    FakePlatform platform;
};
