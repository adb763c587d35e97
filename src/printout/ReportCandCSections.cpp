// The report's display, product, temperature and calibration sections.

#include "core/modDecimalThousand.h"
#include "model/clsCalibration.h"
#include "model/clsDisplaySyntax.h"
#include "model/clsLanguageLabels.h"
#include "model/clsProductSetUp.h"
#include "model/clsTemperature.h"
#include "printout/ReportWriter.h"

// Writes the language line, then two groups of display labels. Each group opens with a subheading
// set between line breaks, so a blank line comes before it. Each row's value is the entry in the
// unit's label collection under that row's key.
void WriteDisplayLabels(ReportWriter& w) {
    const KeyedCollection labels = w.Objects().LanguageLabels->GetLanguageLabels();
    const int language = w.Objects().LanguageLabels->GetLanguage();
    w.Heading(w.L("15130101"));
    w.ValueLine(w.L("15130103"), w.L(LanguageLabelId(language)));
    w.Append(kCrLf + w.L("15130104") + kCrLf);
    for (const DisplayLabelRow& row : CurrencyDisplayLabels())
        w.ValueLine(w.L(row.labelId), labels.Item(QLatin1String(row.key)).toString());
    w.Append(kCrLf + w.L("15130111") + kCrLf);
    for (const DisplayLabelRow& row : VolumeDisplayLabels())
        w.ValueLine(w.L(row.labelId), labels.Item(QLatin1String(row.key)).toString());
    w.EmptyLine();
}

// Every setting here is an integer code in the unit's syntax collection, turned into text by
// ThousandsText, ResolutionMask or TotalizerMask. The decimal symbol line instead shows the symbol
// the report was built with.
void WriteDisplaySyntax(ReportWriter& w) {
    const KeyedCollection syntax = w.Objects().DisplaySyntax->GetDisplaySyntax();
    const auto code = [&](const char* key) { return syntax.Item(QLatin1String(key)).toInt(); };
    struct Mask {
        const char* labelId;
        const char* key;
    };
    // These are the seven resolution masks in print order. The totalizer line (16130308) is
    // written after all of them, even though its ID falls between theirs.
    static constexpr Mask kMasks[] = {
        {"16130305", "PresetVol"},     {"16130306", "PresetCur"},   {"16130307", "PresetPrice"},
        {"16130309", "RegisterVol"},   {"16130310", "RegisterCur"}, {"16130311", "RegisterRate"},
        {"16130312", "RegisterPrice"},
    };
    w.Heading(w.L("16130302"));
    w.ValueLine(w.L("16130303"), w.DecimalSymbol());
    w.ValueLine(w.L("16130304"), ThousandsText(code("ThousandsSymbol")));
    for (const Mask& mask : kMasks) w.ValueLine(w.L(mask.labelId), ResolutionMask(code(mask.key)));
    w.ValueLine(w.L("16130308"), TotalizerMask(code("Totalizer")));
    w.EmptyLine();
}

// Writes the meter ID, the input type and the direction. Input types 0 to 5 print the name at
// position type + 1 of the six-name set, so type 2 prints At(3). Any other code prints as its
// number.
void WriteMeterLines(ReportWriter& w, const KeyedCollection& meter) {
    const LabelSet inputNames(w.Lookup(), LabelIdRange(17140120, 17140125));
    const int inputType = meter.Item("InputType").toInt();
    w.ValueLine(w.L("17140101"), meter.Item("MeterID").toString());
    w.ValueLine(w.L("17140104"), inputType >= 0 && inputType <= 5 ? inputNames.At(inputType + 1)
                                                                  : QString::number(inputType));
    // Below type 5, the direction label gets its value. From 5 up, the padded label is written
    // alone, with neither tab nor value.
    if (inputType < 5) {
        w.ValueLine(w.L("17140202"), w.L(DirectionLabelId(meter.Item("Direction").toBool())));
    } else {
        QString label = w.L("17140202");
        w.Append(FormatString(label) + kCrLf);
    }
}

// All product records are read first, with slot n going into index n - 1. Each slot in use gets a
// numbered subheading, then its type (the code as a number when it has no label ID), name,
// compensation flag, and calibration and format numbers. With compensation on, the first row of
// its temperature table follows.
void WriteProductSetup(ReportWriter& w) {
    const KeyedCollection meter = w.Objects().ProductSetUp->GetMeterinfo();
    std::array<ProductRecord, kProductSlotCount> products;
    for (quint8 n = 1; n <= kProductSlotCount; ++n)
        products[n - 1] = w.Objects().ProductSetUp->GetProductRecord(n);

    w.Heading(w.L("17140100"));
    WriteMeterLines(w, meter);
    for (int slot = 0; slot < kProductSlotCount; ++slot) {
        const ProductRecord& product = products[static_cast<size_t>(slot)];
        if (product.Type == kProductTypeUnused) continue;
        w.Append(kCrLf + w.L("17140106") + QString::number(slot + 1) + kCrLf);
        const QString typeId = ProductTypeLabelId(product.Type, 8);
        w.ValueLine(w.L("17140107"),
                    typeId.isEmpty() ? QString::number(product.Type) : w.L(typeId));
        // The name is cut at its first NUL character, so "AB" followed by NULs prints as "AB". A
        // name without a NUL prints whole.
        const qsizetype nul = product.ProductName.indexOf(QChar(0));
        w.ValueLine(w.L("10100102"), nul < 0 ? product.ProductName : product.ProductName.left(nul));
        w.ValueLine(w.L("17140110"), BooleanToText(product.TC));
        // CalNumber counts from 0 but prints from 1, so table 0 shows as 1. PFormat 0 prints as 1
        // and any other value as 2.
        w.ValueLine(w.L("17140108"),
                    w.L("17140138") + QLatin1Char(' ') + QString::number(product.CalNumber + 1));
        w.ValueLine(
            w.L("17140109"),
            w.L("17140139") + (product.PFormat == 0 ? QStringLiteral("1") : QStringLiteral("2")));
        if (product.TC) {
            // With compensation on but an empty table, the three lines still print, with blank
            // values.
            const bool hasRow = !product.TempTable.isEmpty();
            const TemperatureTableEntry row =
                hasRow ? product.TempTable.first() : TemperatureTableEntry();
            const auto number = [&](float value) {
                return hasRow ? w.Number(QVariant::fromValue<float>(value)) : QString();
            };
            w.ValueLine(w.L("17140113"), number(row.Temp));
            w.ValueLine(w.L("17140115"), number(row.Density));
            w.ValueLine(w.L("17140117"), number(row.Coeff));
            w.EmptyLine();
        }
    }
}

// The reference and calibration temperatures go through CutSingleText with 1 before display
// notation. The probe temperature goes through SingleToText only.
void WriteTemperature(ReportWriter& w) {
    const KeyedCollection values = w.Objects().Temperature->GetTemperatureValues();
    const LabelSet compensation(w.Lookup(),
                                {QStringLiteral("23170112"), QStringLiteral("23170113")});
    const auto single = [&](const char* key) { return values.Item(QLatin1String(key)).toFloat(); };
    w.Heading(w.L("23170100"));
    w.ValueLine(w.L("23170101"), w.L(values.Item("Units").toBool() ? "23170107" : "23170105"));
    w.ValueLine(w.L("23170102"),
                compensation.Text(values.Item("TempComp").toBool() ? QStringLiteral("23170113")
                                                                   : QStringLiteral("23170112")));
    w.ValueLine(w.L("23170103"), w.Number(CutSingleText(single("RefTemp"), 1)));
    w.ValueLine(w.L("23170104"), w.Number(CutSingleText(single("CalbTemp"), 1)));
    w.ValueLine(w.L("23170106"), SingleToText(single("ProbeTemp")));
    w.EmptyLine();
}

// Prints only the tables that some product in use refers to, in order of first reference: products
// with CalNumber 2, 0, 2 print table 3, then table 1. Each table lists its kCalibPointCount rates,
// then as many K-factors, one per numbered point.
void WriteCalibration(ReportWriter& w) {
    std::array<CalibTable, kCalibTableCount> tables;
    for (quint8 t = 0; t < kCalibTableCount; ++t)
        tables[t] = w.Objects().Calibration->GetCalibTable(t);
    QList<int> inUse;
    for (quint8 n = 1; n <= kProductSlotCount; ++n) {
        const ProductRecord product = w.Objects().ProductSetUp->GetProductRecord(n);
        if (product.Type != kProductTypeUnused && !inUse.contains(product.CalNumber))
            inUse << product.CalNumber;
    }

    // No line break follows this text, because each table's subheading starts with one. With no
    // table in use, the section therefore ends without a line break.
    w.Append(w.L("24190103"));
    for (const int number : inUse) {
        if (number >= kCalibTableCount) continue;  // no such table
        const CalibTable& table = tables[static_cast<size_t>(number)];
        w.Append(kCrLf + w.L("17140108") + QString::number(number + 1) + kCrLf);
        w.LabelLine(w.L("24190104"));
        for (int p = 1; p <= kCalibPointCount; ++p)
            w.ValueLine(w.L("18180205") + QString::number(p),
                        w.Number(QVariant::fromValue<float>(table.CalbRate[p - 1])));
        w.LabelLine(w.L("24190105"));
        for (int p = 1; p <= kCalibPointCount; ++p)
            w.ValueLine(w.L("18180205") + QString::number(p),
                        w.Number(QVariant::fromValue<float>(table.KFactor[p - 1])));
    }
}
