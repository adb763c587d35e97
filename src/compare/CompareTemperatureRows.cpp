// Comparison rows of the temperature settings, the four calibration tables and the security
// switches.

#include "compare/CompareRowText.h"
#include "compare/CompareTable.h"
#include "core/modDecimalThousand.h"
#include "model/clsCalibration.h"
#include "model/clsSecurityEnable.h"
#include "model/clsTemperature.h"

namespace {

// A single rounded to one decimal as the user sees it (halves to even), back to a single, in
// the standard text form.
QString RoundedTemperatureText(const QVariant& item) {
    // The value is rounded to one decimal as text and parsed back; if that text does not parse,
    // the unrounded value is shown, so the cell never stays blank. For example, 21.26 gives "21.3"
    // and then 21.3.
    float rounded = 0.0f;
    if (!TextToSingle(RoundSingleText(item.toFloat(), 1), &rounded)) rounded = item.toFloat();
    return StandardText(rounded);
}

// The five value texts of one side, in the order the rows are written at r+2 to r+6.
struct TemperatureTexts {
    QString units, compensation, reference, calibration, probe;
};

// Builds one side's texts from its keyed values. Units and TempComp are booleans that choose
// between two captions. RefTemp is shown as stored, while CalbTemp and ProbeTemp are rounded to
// one decimal first.
TemperatureTexts Temperature(const LabelSet& captions, const LabelSet& compensationTexts,
                             const KeyedCollection& values) {
    TemperatureTexts texts;
    texts.units =
        captions.Text(values.Item(QStringLiteral("Units")).toBool() ? QStringLiteral("23170107")
                                                                    : QStringLiteral("23170105"));
    texts.compensation = compensationTexts.Text(values.Item(QStringLiteral("TempComp")).toBool()
                                                    ? QStringLiteral("23170113")
                                                    : QStringLiteral("23170112"));
    texts.reference = StandardText(values.Item(QStringLiteral("RefTemp")).toFloat());
    texts.calibration = RoundedTemperatureText(values.Item(QStringLiteral("CalbTemp")));
    texts.probe = RoundedTemperatureText(values.Item(QStringLiteral("ProbeTemp")));
    return texts;
}

}  // namespace

// Adds six rows: the heading at r+1 in column 0, and five setting captions at r+2 to r+6 in column
// 2. This unit's values go in column 3 and the other side's in column 4. It returns r+6, the last
// row written, so the next block begins at its own r+1. With r = 10, the rows are 11 to 16 and it
// returns 16.
int TemperatureCompareRows(CompareTable& table, int r, const LabelSet& captions,
                           const UnitObjectSet& thisUnit, const UnitObjectSet& otherSide) {
    const KeyedCollection mine = thisUnit.Temperature->GetTemperatureValues();
    const KeyedCollection theirs = otherSide.Temperature->GetTemperatureValues();
    // Both compensation captions are fetched once and shared by the two calls to Temperature.
    const LabelSet compensationTexts =
        captions.Fetch({QStringLiteral("23170112"), QStringLiteral("23170113")});
    table.AddRows(6);
    table.SetText(r + 1, 0, captions.Text(QStringLiteral("23170100")));
    // The order of these ids must match the fields written at r+2 to r+6 in the loop below.
    static const char* const kSettingIds[] = {"23170101", "23170102", "23170103", "23170104",
                                              "23170106"};
    for (int k = 0; k < 5; ++k)
        table.SetText(r + 2 + k, 2, captions.Text(QLatin1String(kSettingIds[k])));
    // Pointers keep both collections uncopied. Each pair names the column its side fills.
    for (const auto& [values, column] : {std::pair{&mine, 3}, std::pair{&theirs, 4}}) {
        const TemperatureTexts texts = Temperature(captions, compensationTexts, *values);
        table.SetText(r + 2, column, texts.units);
        table.SetText(r + 3, column, texts.compensation);
        table.SetText(r + 4, column, texts.reference);
        table.SetText(r + 5, column, texts.calibration);
        table.SetText(r + 6, column, texts.probe);
    }
    return r + 6;
}

// Reads every table of both sides first, then writes a heading row. Each table gets a title row,
// its CalbRate points, a K factor caption row, then its KFactor points. With n = kCalibPointCount
// and r = 10, the heading is row 11, the first title is row 12 and its rates start at row 13. Each
// table takes 2n+3 rows, one of which this function leaves empty before the next title.
int CalibrationCompareRows(CompareTable& table, int r, const LabelSet& captions,
                           const UnitObjectSet& thisUnit, const UnitObjectSet& otherSide) {
    std::array<CalibTable, kCalibTableCount> mine;
    std::array<CalibTable, kCalibTableCount> theirs;
    // The quint8 counter needs kCalibTableCount below 256, or the loop would not end.
    for (quint8 t = 0; t < kCalibTableCount; ++t) {
        mine[t] = thisUnit.Calibration->GetCalibTable(t);
        theirs[t] = otherSide.Calibration->GetCalibTable(t);
    }
    const QString point = captions.Text(QStringLiteral("18180205")) + QLatin1Char(' ');
    // One point's row at block row `offset`, the cursor moved on by one.
    const auto pointRow = [&](int offset, int p, float thisValue, float otherValue) {
        table.AddRows(1);
        table.SetText(r + offset, 2, point + QString::number(p + 1));
        table.SetText(r + offset, 3, StandardText(thisValue));
        table.SetText(r + offset, 4, StandardText(otherValue));
        // Moving r here keeps the offsets 3 and 4 fixed while the points move down one row each.
        ++r;
    };

    table.AddRows(1);
    table.SetText(r + 1, 0, captions.Text(QStringLiteral("24190103")));
    for (size_t t = 0; t < kCalibTableCount; ++t) {
        table.AddRows(2);
        table.SetText(r + 2, 1, captions.Text(QStringLiteral("17140108")) + QString::number(t + 1));
        table.SetText(r + 2, 2, captions.Text(QStringLiteral("24190104")));
        for (int p = 0; p < kCalibPointCount; ++p)
            pointRow(3, p, mine[t].CalbRate[size_t(p)], theirs[t].CalbRate[size_t(p)]);
        table.AddRows(1);
        // The n rate rows have already moved r on by n, so r+3 is the row just under the last
        // rate.
        table.SetText(r + 3, 2, captions.Text(QStringLiteral("24190105")));
        for (int p = 0; p < kCalibPointCount; ++p)
            pointRow(4, p, mine[t].KFactor[size_t(p)], theirs[t].KFactor[size_t(p)]);
        // The 2n point steps plus these 3 leave r on the last K factor's row. The next title at
        // r+2 then leaves one row between tables.
        r += 3;
    }
    // Returns the row after the last table's last K factor.
    return r + 1;
}

int SecurityCompareRows(CompareTable& table, int r, const LabelSet& captions,
                        const UnitObjectSet& thisUnit, const UnitObjectSet& otherSide) {
    // Element 0 pairs with caption 26130206 at r+2, and element 1 with 26130207 at r+3.
    const std::array<bool, 2> mine = thisUnit.SecurityEnable->GetSecurityStatus();
    const std::array<bool, 2> theirs = otherSide.SecurityEnable->GetSecurityStatus();
    // Block row 4 is added but left to the printer labels, whose label 0 stands there.
    table.AddRows(4);
    table.SetText(r + 1, 0, captions.Text(QStringLiteral("26130205")));
    table.SetText(r + 2, 2, captions.Text(QStringLiteral("26130206")));
    table.SetText(r + 3, 2, captions.Text(QStringLiteral("26130207")));
    for (int k = 0; k < 2; ++k) {
        table.SetText(r + 2 + k, 3, BooleanToText(mine[size_t(k)]));
        table.SetText(r + 2 + k, 4, BooleanToText(theirs[size_t(k)]));
    }
    return r + 4;
}
