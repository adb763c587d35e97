// The C and C grid's display, product, temperature and calibration blocks.

#include "core/modDecimalThousand.h"
#include "model/clsCalibration.h"
#include "model/clsDisplaySyntax.h"
#include "model/clsLanguageLabels.h"
#include "model/clsProductSetUp.h"
#include "model/clsTemperature.h"
#include "review/GridWriter.h"

// Writes at fixed rows that do not depend on r, and returns r unchanged, so the caller's position
// does not move. The grid is resized to 750 rows before any cell is written.
int DisplayLabelRows(GridWriter& g, int r) {
    const KeyedCollection labels = g.Objects().LanguageLabels->GetLanguageLabels();
    const int language = g.Objects().LanguageLabels->GetLanguage();
    g.Grid().SetRowCount(750);
    g.Set(1, 0, g.L("15130101"));
    g.Set(2, 2, g.L("15130103"));
    g.Set(2, 3, g.L(LanguageLabelId(language)));
    g.Set(3, 1, g.L("15130104"));
    int row = 4;
    // Currency labels take one row each from row 4; volume labels start at row 16.
    for (const DisplayLabelRow& label : CurrencyDisplayLabels()) {
        g.Set(row, 2, g.L(label.labelId));
        // The value is looked up by the entry's key in the language labels collection; row
        // advances only after the value is written.
        g.Set(row++, 3, labels.Item(QLatin1String(label.key)).toString());
    }
    g.Set(15, 1, g.L("15130111"));
    row = 16;
    for (const DisplayLabelRow& label : VolumeDisplayLabels()) {
        g.Set(row, 2, g.L(label.labelId));
        g.Set(row++, 3, labels.Item(QLatin1String(label.key)).toString());
    }
    return r;
}

// Ignores the row it is given and works from base 19. It writes rows 20 to 33: heading 20, decimal
// symbol 21, thousands symbol 22, masks at 24–26 and 28–31, totalizer 33. It returns 33.
int DisplaySyntaxRows(GridWriter& g, int) {
    const KeyedCollection syntax = g.Objects().DisplaySyntax->GetDisplaySyntax();
    const auto code = [&](const char* key) { return syntax.Item(QLatin1String(key)).toInt(); };
    struct Row {
        int offset;
        const char* labelId;
        const char* key;
    };
    static constexpr Row kMasks[] = {
        {5, "16130305", "PresetVol"},      {6, "16130306", "PresetCur"},
        {7, "16130307", "PresetPrice"},    {9, "16130309", "RegisterVol"},
        {10, "16130310", "RegisterCur"},   {11, "16130311", "RegisterRate"},
        {12, "16130312", "RegisterPrice"},
    };
    const int b = 19;
    g.Set(b + 1, 0, g.L("16130302"));
    g.Set(b + 2, 2, g.L("16130303"));
    // A code of 0 shows "."; any other code shows ",".
    g.Set(b + 2, 3, code("DecimalSymbol") == 0 ? QStringLiteral(".") : QStringLiteral(","));
    g.Set(b + 3, 2, g.L("16130304"));
    g.Set(b + 3, 3, ThousandsText(code("ThousandsSymbol")));
    for (const Row& mask : kMasks) {
        g.Set(b + mask.offset, 2, g.L(mask.labelId));
        g.Set(b + mask.offset, 3, ResolutionMask(code(mask.key)));
    }
    g.Set(b + 14, 2, g.L("16130308"));
    g.Set(b + 14, 3, TotalizerMask(code("Totalizer")));
    return b + 14;
}

// Takes four rows after r and returns nothing, so callers count those rows themselves. When
// CodeLabelId gives no id, the raw input type number is shown.
void MeterRows(GridWriter& g, int r, const KeyedCollection& meter) {
    const int inputType = meter.Item("InputType").toInt();
    const QString inputId = CodeLabelId(17140120, inputType, 0, 5);
    g.Set(r + 1, 0, g.L("17140100"));
    g.Set(r + 2, 2, g.L("17140102"));
    g.Set(r + 2, 3, meter.Item("MeterID").toString());
    g.Set(r + 3, 2, g.L("17140104"));
    g.Set(r + 3, 3, inputId.isEmpty() ? QString::number(inputType) : g.L(inputId));
    g.Set(r + 4, 2, g.L("17140202"));
    // For input type 5 the direction value stays blank.
    if (inputType != 5) g.Set(r + 4, 3, g.L(DirectionLabelId(meter.Item("Direction").toBool())));
}

// All product records are read before anything is written. Each used slot starts five rows past r.
// A slot with TC moves r on by 10, and a slot without TC moves it on by 6. For r = 33, a TC
// product fills rows 38–46 (r becomes 43), and a product without TC then fills 48–53 (r becomes
// 49). The function returns 53.
int ProductSetupRows(GridWriter& g, int r) {
    const KeyedCollection meter = g.Objects().ProductSetUp->GetMeterinfo();
    std::array<ProductRecord, kProductSlotCount> products;
    for (quint8 n = 1; n <= kProductSlotCount; ++n)
        products[n - 1] = g.Objects().ProductSetUp->GetProductRecord(n);

    MeterRows(g, r, meter);
    for (int slot = 0; slot < kProductSlotCount; ++slot) {
        const ProductRecord& product = products[static_cast<size_t>(slot)];
        // Unused slots take no rows at all.
        if (product.Type == kProductTypeUnused) continue;
        const int p = r;
        const QString typeId = ProductTypeLabelId(product.Type, 9);
        const QString formatId = CodeLabelId(22150111, product.PFormat, 0, 1);
        g.Set(p + 5, 1, g.L("17140106") + QString::number(slot + 1));
        g.Set(p + 6, 2, g.L("17140107"));
        g.Set(p + 6, 3, typeId.isEmpty() ? QString::number(product.Type) : g.L(typeId));
        g.Set(p + 7, 2, g.L("17140141"));
        g.Set(p + 7, 3, product.ProductName);
        g.Set(p + 8, 2, g.L("17140110"));
        g.Set(p + 8, 3, BooleanToText(product.TC));
        g.Set(p + 9, 2, g.L("17140108"));
        g.Set(p + 9, 3, g.L("17140138") + QString::number(product.CalNumber + 1));
        g.Set(p + 10, 2, g.L("17140109"));
        g.Set(p + 10, 3, formatId.isEmpty() ? QString::number(product.PFormat) : g.L(formatId));
        if (product.TC) {
            // Only the first temperature table entry is shown; an empty table leaves the three
            // captions with blank values.
            const bool hasRow = !product.TempTable.isEmpty();
            const TemperatureTableEntry row =
                hasRow ? product.TempTable.first() : TemperatureTableEntry();
            const auto number = [&](float value) {
                return hasRow ? g.Number(QVariant::fromValue<float>(value)) : QString();
            };
            g.Set(p + 11, 2, g.L("17140113"));
            g.Set(p + 11, 3, number(row.Temp));
            g.Set(p + 12, 2, g.L("17140115"));
            g.Set(p + 12, 3, number(row.Density));
            g.Set(p + 13, 2, g.L("17140117"));
            g.Set(p + 13, 3, number(row.Coeff));
            r += 10;
        } else {
            r += 6;
        }
    }
    return r + 4;
}

// Writes rows r+1 to r+6 and returns r+7, one past the last row written.
int TemperatureRows(GridWriter& g, int r) {
    const LabelSet compensation(g.Lookup(),
                                {QStringLiteral("23170112"), QStringLiteral("23170113")});
    const KeyedCollection values = g.Objects().Temperature->GetTemperatureValues();
    const auto single = [&](const char* key) { return values.Item(QLatin1String(key)).toFloat(); };
    g.Set(r + 1, 0, g.L("23170100"));
    g.Set(r + 2, 2, g.L("23170101"));
    g.Set(r + 2, 3, g.L(values.Item("Units").toBool() ? "23170107" : "23170105"));
    g.Set(r + 3, 2, g.L("23170102"));
    g.Set(r + 3, 3,
          compensation.Text(values.Item("TempComp").toBool() ? QStringLiteral("23170113")
                                                             : QStringLiteral("23170112")));
    g.Set(r + 4, 2, g.L("23170103"));
    g.Set(r + 4, 3, g.Number(QVariant::fromValue<float>(single("RefTemp"))));
    g.Set(r + 5, 2, g.L("23170104"));
    // Calibration and probe temperatures go through RoundSingleText with 1 before formatting; the
    // reference temperature does not.
    g.Set(r + 5, 3, g.Number(RoundSingleText(single("CalbTemp"), 1)));
    g.Set(r + 6, 2, g.L("23170106"));
    g.Set(r + 6, 3, g.Number(RoundSingleText(single("ProbeTemp"), 1)));
    return r + 7;
}

// All tables are read first. Each table takes 20 rows from its top: title at top+2, rate points
// from top+3, the K-factor caption at top+12 and K-factor points from top+13. For r = 60 the first
// table's title is at row 62 and the second table's at row 82. The return value is one past the
// last table's rows.
int CalibrationRows(GridWriter& g, int r) {
    std::array<CalibTable, kCalibTableCount> tables;
    for (quint8 t = 0; t < kCalibTableCount; ++t)
        tables[t] = g.Objects().Calibration->GetCalibTable(t);
    g.Set(r + 1, 0, g.L("24190103"));
    for (int t = 0; t < kCalibTableCount; ++t) {
        const CalibTable& table = tables[static_cast<size_t>(t)];
        const int top = r;
        g.Set(top + 2, 1, g.L("18180214") + QLatin1Char(' ') + QString::number(t + 1));
        g.Set(top + 2, 2, g.L("24190104"));
        for (int p = 0; p < kCalibPointCount; ++p) {
            g.Set(top + 3 + p, 2, g.L("18180205") + QLatin1Char(' ') + QString::number(p + 1));
            g.Set(top + 3 + p, 3, g.Number(QVariant::fromValue<float>(table.CalbRate[p])));
        }
        g.Set(top + 12, 2, g.L("24190105"));
        for (int p = 0; p < kCalibPointCount; ++p) {
            g.Set(top + 13 + p, 2, g.L("18180205") + QLatin1Char(' ') + QString::number(p + 1));
            g.Set(top + 13 + p, 3, g.Number(QVariant::fromValue<float>(table.KFactor[p])));
        }
        r = top + 20;
    }
    return r + 1;
}
