/*
 * Builds fixtures by writing straight into the object set's areas through their setters.
 * FillFullFixture runs the Setup, display and product, and options fillers in that order.
 * FillFullCandC calls MakeMinimal itself, so product slots it doesn't fill stay unused.
 * MatchesGolden then checks an output text against its stored file, or rewrites the file.
 */
#pragma once
// Unit-file fixtures for the printout, review and comparison tests: a set of new objects is the
// minimal fixture; FillFullFixture gives every area the values whose texts the outputs choose
// by code, including codes outside their ranges.

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "model/UnitObjectSet.h"
#include "model/clsCalibration.h"
#include "model/clsConfigureIO.h"
#include "model/clsDateFormat.h"
#include "model/clsDefaults.h"
#include "model/clsDeliveryOptions.h"
#include "model/clsDeliveryReportFormat.h"
#include "model/clsDisplaySyntax.h"
#include "model/clsLanguageLabels.h"
#include "model/clsOEMMessage.h"
#include "model/clsPricing.h"
#include "model/clsPrinterLabels.h"
#include "model/clsPrinterOptions.h"
#include "model/clsProductSetUp.h"
#include "model/clsSecurityEnable.h"
#include "model/clsShiftReportFormat.h"
#include "model/clsSystemAddress.h"
#include "model/clsSystemOptions.h"
#include "model/clsTaxDiscount.h"
#include "model/clsTemperature.h"
#include "model/clsTimeDelays.h"
#include "model/clsUser1.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"
#include "model/clsVersionNumber.h"

// The Setup areas of the full fixture, with the unit's "," decimal and "." thousands symbols.
inline void FillFullSetup(const UnitObjectSet& s) {
    // Starts from the object's own collection, so the keys not named here go back unchanged in
    // SetDisplaySyntax; each keyed area below follows the same read, add and write-back order.
    KeyedCollection syntax = s.DisplaySyntax->GetDisplaySyntax();
    syntax.Add(QStringLiteral("DecimalSymbol"), 1);
    syntax.Add(QStringLiteral("ThousandsSymbol"), 0);
    s.DisplaySyntax->SetDisplaySyntax(syntax);

    // Only the first four price codes get a price and the other eleven stay 0. TDCode cycles 0, 1,
    // 2, so code 4 (i=3) has 0 and code 15 (i=14) has 2.
    const float prices[] = {1234.5f, 12345.75f, 123456.5f, 1234567.0f};
    for (quint8 i = 0; i < 15; ++i) {
        PriceCodeRecord rec;
        rec.Code = static_cast<quint8>(i + 1);
        rec.Price = i < 4 ? prices[i] : 0.0f;
        rec.TDCode = static_cast<quint8>(i % 3);
        s.Pricing->SetPriceCodeRecord(rec, i);
    }
    const quint8 items[] = {255, 0, 6, 9, 3, 5};
    for (quint8 i = 0; i < 90; ++i) {
        TaxDiscountLineRecord rec;
        rec.TDCode = static_cast<quint8>(i / 6 + 1);
        rec.Line = static_cast<quint8>(i % 6 + 1);
        rec.Item = items[i % 6];
        // Only line i=0 gets value 0 and the first assignment pattern; all 89 others share the
        // second pattern, which holds a 2.
        rec.Value = i == 0 ? 0.0f : 2.5f * static_cast<float>(i);
        rec.Assign = i == 0 ? std::array<quint8, 6>{1, 0, 1, 0, 0, 1}
                            : std::array<quint8, 6>{0, 1, 0, 2, 1, 0};
        s.TaxDiscount->SetTaxDiscountLine(rec, i);
    }
    s.Defaults->SetDefaultsValues({2, 3});
    KeyedCollection volume = s.Defaults->GetVolPresetsValues();
    volume.Add(QStringLiteral("Enable"), true);
    // fromValue<float> keeps the stored type float; a bare 10.5 would be stored as a double.
    volume.Add(QStringLiteral("Preset1"), QVariant::fromValue<float>(10.5f));
    volume.Add(QStringLiteral("TankLoad"), QVariant::fromValue<float>(2500.0f));
    volume.Add(QStringLiteral("Product8"), QVariant::fromValue<float>(8.25f));
    s.Defaults->SetVolPresetsValues(volume);
    KeyedCollection currency = s.Defaults->GetCurrPresetsValues();
    currency.Add(QStringLiteral("Enable"), true);
    currency.Add(QStringLiteral("Preset3"), QVariant::fromValue<float>(99.99f));
    s.Defaults->SetCurrPresetsValues(currency);
    s.SystemOptions->SetSystemOptions(true, false);

    // User2 gets 1 in every slot, while User3 gets a mix of 1, 2 and -1 in slots 0, 1, 2 and 12,
    // with 0 elsewhere.
    clsSetupUser::Assignments all{};
    all.fill(1);
    s.User2->ChangeAssignments(all);
    clsSetupUser::Assignments some{};
    some[0] = 1;
    some[12] = 1;
    some[1] = 2;
    some[2] = -1;
    s.User3->ChangeAssignments(some);
    s.User1->ChangePasscode(QStringLiteral("135791"));
    s.User2->ChangePasscode(QStringLiteral("246802"));
    s.User3->ChangePasscode(QStringLiteral("975310"));

    KeyedCollection printer = s.PrinterOptions->GetPrinterOptions();
    printer.Add(QStringLiteral("Enable"), true);
    printer.Add(QStringLiteral("PrinterType"), 3);
    printer.Add(QStringLiteral("Advance"), 127);
    printer.Add(QStringLiteral("PrinterFont"), 2);
    s.PrinterOptions->SetPrinterOptions(printer);
    s.DateFormat->SetDateFormat({3, 3, 3, 3});
    s.TimeDelays->SetTimeDelays({999, 999, 999});
    KeyedCollection versions;
    versions.Add(QStringLiteral("HeadNo"), QStringLiteral("F09.12"));
    versions.Add(QStringLiteral("HeadBootNo"), QStringLiteral("B1.0"));
    versions.Add(QStringLiteral("IBNo"), QStringLiteral("I2.3"));
    versions.Add(QStringLiteral("IBBootNo"), QStringLiteral("IB0.9"));
    s.VersionNumber->SetVersionNumber(versions);
    s.SystemAddress->SetSystemAddress({7, 255, 255});
    s.SecurityEnable->SetSecurityProperties(true, true);
}

// The minimal fixture: new objects with every product slot unused and every report layout
// starting with 0.
inline void MakeMinimal(const UnitObjectSet& s) {
    // Writes only position 0 of each delivery layout and leaves the shift layouts untouched.
    s.DeliveryReportFormat1->SetDeliveryReport(0, 0);
    s.DeliveryReportFormat2->SetDeliveryReport(0, 0);
    // Marks every slot as unused, so a later SetProductRecord for one slot leaves the others
    // unused.
    for (quint8 slot = 0; slot < kProductSlotCount; ++slot) {
        ProductRecord unused;
        unused.Type = kProductTypeUnused;
        s.ProductSetUp->SetProductRecord(unused, slot);
    }
}

// Display labels and syntax, products, temperature and calibration of the full fixture.
inline void FillFullCandC(const UnitObjectSet& s) {
    s.LanguageLabels->SetLanguage(2);
    KeyedCollection labels = s.LanguageLabels->GetLanguageLabels();
    // One label with accented letters and one empty, so outputs meet both kinds of text.
    labels.Add(QStringLiteral("PriceDollars"), QStringLiteral("PRIX \u00c9T\u00c9"));
    labels.Add(QStringLiteral("DollarPrice"), QString());
    labels.Add(QStringLiteral("Gallons"), QStringLiteral("LITRES"));
    s.LanguageLabels->SetLanguageLabels(labels);
    KeyedCollection syntax = s.DisplaySyntax->GetDisplaySyntax();
    syntax.Add(QStringLiteral("PresetVol"), 5);
    syntax.Add(QStringLiteral("PresetCur"), 6);
    syntax.Add(QStringLiteral("RegisterVol"), 2);
    syntax.Add(QStringLiteral("Totalizer"), 2);
    s.DisplaySyntax->SetDisplaySyntax(syntax);

    // Runs before the products are set, so only slots 0, 2 and 3 become products; slot 1 and every
    // later slot stay unused.
    MakeMinimal(s);
    ProductRecord first;
    first.ProductName = QStringLiteral("DIESEL");
    first.Type = 2;
    first.TC = true;
    // Twelve rows. The first value is 0.8325 + 0.001·row, the second is fixed at 0.00085 and the
    // third is 15 + 5·row, so row 11 holds 0.8435, 0.00085 and 70.
    for (int row = 0; row < 12; ++row)
        first.TempTable << TemperatureTableEntry{0.8325f + 0.001f * static_cast<float>(row),
                                                 0.00085f, 15.0f + 5.0f * static_cast<float>(row)};
    first.CalNumber = 2;
    first.PFormat = 0;
    s.ProductSetUp->SetProductRecord(first, 0);
    ProductRecord third;
    // The name holds an embedded NUL character between GAS and OIL. TC is left at the record's
    // default.
    third.ProductName = QStringLiteral("GAS") + QChar(0) + QStringLiteral("OIL");
    third.Type = 3;
    third.CalNumber = 2;
    third.PFormat = 1;
    s.ProductSetUp->SetProductRecord(third, 2);
    ProductRecord fourth;
    fourth.ProductName = QStringLiteral("KEROSENE");
    fourth.Type = 5;
    fourth.TC = true;
    // A single table row with a negative third value.
    fourth.TempTable << TemperatureTableEntry{1234.5f, 0.5f, -21.75f};
    fourth.CalNumber = 0;
    fourth.PFormat = 1;
    s.ProductSetUp->SetProductRecord(fourth, 3);

    KeyedCollection temperature = s.Temperature->GetTemperatureValues();
    temperature.Add(QStringLiteral("Units"), true);
    temperature.Add(QStringLiteral("TempComp"), true);
    temperature.Add(QStringLiteral("RefTemp"), QVariant::fromValue<float>(-21.75f));
    temperature.Add(QStringLiteral("CalbTemp"), QVariant::fromValue<float>(15.56f));
    temperature.Add(QStringLiteral("ProbeTemp"), QVariant::fromValue<float>(21.75f));
    s.Temperature->SetTemperatureValues(temperature);

    // Four tables of eight points each. CalbRate is 10·(t·8+p+1), running from 10 to 320, and
    // KFactor is 1000.25 + t·100 + p, so table 3, point 7 gives 320 and 1307.25.
    for (quint8 t = 0; t < 4; ++t) {
        CalibTable table;
        for (int p = 0; p < 8; ++p) {
            table.CalbRate[static_cast<size_t>(p)] = 10.0f * static_cast<float>(t * 8 + p + 1);
            table.KFactor[static_cast<size_t>(p)] = 1000.25f + static_cast<float>(t * 100 + p);
        }
        s.Calibration->SetCalibTable(table, t);
    }
}

// Layouts of delivery format 1 holding the items 1 to 11 then 0, the others with no 0, or
// starting with 0 (shift format 1).
inline void FillLayouts(const UnitObjectSet& s, bool firstShiftEmpty) {
    // Format 1 gets items 1 to 11 at positions 0 to 10 and 0 at position 11; later positions are
    // not written here.
    for (quint8 i = 0; i < 11; ++i) s.DeliveryReportFormat1->SetDeliveryReport(i + 1, i);
    s.DeliveryReportFormat1->SetDeliveryReport(0, 11);
    // Format 2 gets 7 in positions 0 to 75, with no 0. Each shift layout gets 51 positions: format
    // 1 all 0 or all 5 depending on firstShiftEmpty, format 2 all 3.
    for (quint8 i = 0; i < 76; ++i) s.DeliveryReportFormat2->SetDeliveryReport(7, i);
    for (quint8 i = 0; i < 51; ++i) {
        s.ShiftReportFormat1->SetShiftReport(firstShiftEmpty ? 0 : 5, i);
        s.ShiftReportFormat2->SetShiftReport(3, i);
    }
}

// I/O, options, OEM message, delivery options, layouts and printer labels of the full fixture.
inline void FillFullOptions(const UnitObjectSet& s) {
    KeyedCollection io = s.ConfigureIO->GetConfigureIOValues();
    io.Add(QStringLiteral("EmergencyStop"), true);
    io.Add(QStringLiteral("InterlockEnable"), true);
    io.Add(QStringLiteral("LockType"), 2);
    io.Add(QStringLiteral("SetPulseVolume"), QVariant::fromValue<float>(1000.5f));
    io.Add(QStringLiteral("RemoteDisplay"), true);
    io.Add(QStringLiteral("DisplaySource"), 1);
    io.Add(QStringLiteral("Address"), 12);
    s.ConfigureIO->SetConfigureIOValues(io);
    s.OEMMessage->SetMessage(QStringLiteral("WELCOME"));
    s.OEMMessage->SetOEMEnable(true);
    KeyedCollection delivery = s.DeliveryOptions->GetDeliveryOptions();
    delivery.Add(QStringLiteral("PreFlow"), 1234);
    delivery.Add(QStringLiteral("PostFlow"), 5);
    delivery.Add(QStringLiteral("TankIDPINCtrlEnable"), 2);
    delivery.Add(QStringLiteral("TankID"), QStringLiteral("T1"));
    delivery.Add(QStringLiteral("CustomField1Enable"), false);
    delivery.Add(QStringLiteral("CustomField1"), QStringLiteral("DRIVER"));
    delivery.Add(QStringLiteral("CF1"), QStringLiteral("NONE"));
    delivery.Add(QStringLiteral("CustomField2"), QString());
    delivery.Add(QStringLiteral("CF2"), QString());
    delivery.Add(QStringLiteral("TankLoad"), QStringLiteral("4321"));
    delivery.Add(QStringLiteral("MultipleDeliveryEnable"), true);
    delivery.Add(QStringLiteral("AuthorizationRequired"), true);
    s.DeliveryOptions->SetDeliveryOptions(delivery);
    FillLayouts(s, true);
    // A 100-entry list where only entries 0, 1 and 99 are set; the other 97 stay empty strings.
    QStringList printerLabels(100);
    printerLabels[0] = QStringLiteral("END");
    printerLabels[1] = QStringLiteral("TICKET");
    printerLabels[99] = QStringLiteral("LAST");
    s.PrinterLabels->LoadPrinterLabels(printerLabels);
}

// Order matters: MakeMinimal, called from FillFullCandC, resets delivery position 0 and the
// product slots. FillFullOptions then writes the delivery layouts over position 0, so running it
// earlier would leave 0 there.
inline void FillFullFixture(const UnitObjectSet& s) {
    FillFullSetup(s);
    FillFullCandC(s);
    FillFullOptions(s);
}

// Compares a text with a stored golden file under tests/<folder>/golden; with QDT_UPDATE_GOLDEN
// set, writes the file instead.
inline bool MatchesGolden(const QString& folder, const QString& name, const QString& actual,
                          QString* expected) {
    // The golden file lives in the source tree, not in the build folder.
    const QString path =
        QDir(QStringLiteral(QDT_SOURCE_DIR)).filePath("tests/" + folder + "/golden/" + name);
    // Only the variable's presence counts, not its value.
    if (QProcessEnvironment::systemEnvironment().contains(QStringLiteral("QDT_UPDATE_GOLDEN"))) {
        // Creates the golden folder when it is missing, so a new file can be written on the first
        // update run.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        // A failed open returns false and leaves *expected unchanged.
        if (!out.open(QIODevice::WriteOnly)) return false;
        out.write(actual.toUtf8());
        *expected = actual;
        return true;
    }
    // A missing or unreadable golden file returns false with *expected unchanged.
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return false;
    *expected = QString::fromUtf8(in.readAll());
    // Exact comparison after UTF-8 decoding, with no normalising of line endings or trailing
    // space.
    return *expected == actual;
}
