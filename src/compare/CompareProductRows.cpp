// Comparison rows of the meter and the eight product slots. A slot takes rows only when one
// side has it in use; a side that does not leaves its value cells empty.

#include "compare/CompareCandCRows.h"
#include "compare/CompareRowText.h"
#include "compare/CompareTable.h"
#include "core/modDecimalThousand.h"
#include "model/clsProductSetUp.h"

namespace {

// Codes that select a label: out of range they show their digits.
constexpr int kLastInputType = 5;
constexpr int kLastProductType = 8;
constexpr int kLastPrinterFormat = 1;
// The input type that counts no direction.
constexpr int kInputTypeWithoutDirection = 5;

// Writes a slot's captions: the product caption with its number at p + 5 in column 1 and the eight
// setting captions at p + 6 to p + 13 in column 2, in the order SlotValues fills them. It runs
// once per side in use, so with both sides in use the same texts are written twice.
void SlotCaptions(CompareTable& table, int p, int productNumber, const LabelSet& captions) {
    table.SetText(p + 5, 1,
                  captions.Text(QStringLiteral("17140105")) + QString::number(productNumber));
    static const char* const kSettingIds[] = {"17140107", "17140141", "17140110", "17140108",
                                              "17140109", "17140113", "17140115", "17140117"};
    int row = p + 6;
    for (const char* id : kSettingIds) table.SetText(row++, 2, captions.Text(QLatin1String(id)));
}

// Fills one side's column for a slot: type at p + 6, name, compensation flag, calibration number,
// printer format at p + 10, then temperature, density and coefficient of the first
// temperature-table entry at p + 11 to p + 13. The calibration number is shown from one, so a
// stored 0 reads as the caption followed by 1.
void SlotValues(CompareTable& table, int p, int column, const ProductRecord& product,
                const LabelSet& captions) {
    table.SetText(p + 6, column,
                  CodeLabelText(captions, 17140128, product.Type, 0, kLastProductType));
    table.SetText(p + 7, column, product.ProductName);
    table.SetText(p + 8, column, BooleanToText(product.TC));
    table.SetText(
        p + 9, column,
        captions.Text(QStringLiteral("17140138")) + QString::number(product.CalNumber + 1));
    table.SetText(p + 10, column,
                  CodeLabelText(captions, 22160111, product.PFormat, 0, kLastPrinterFormat));
    // A compensated product without a table row has nothing to show there.
    if (!product.TC || product.TempTable.isEmpty()) return;
    const TemperatureTableEntry& first = product.TempTable.first();
    table.SetText(p + 11, column, StandardText(first.Temp));
    table.SetText(p + 12, column, StandardText(first.Density));
    table.SetText(p + 13, column, StandardText(first.Coeff));
}

}  // namespace

// For input type 5 the direction text stays empty, so two such meters show no direction and their
// row matches.
MeterCompareTexts MeterRowTexts(const LabelSet& captions, const KeyedCollection& meter) {
    const int inputType = meter.Item(QStringLiteral("InputType")).toInt();
    MeterCompareTexts texts;
    texts.meterId = StandardText(meter.Item(QStringLiteral("MeterID")));
    texts.inputType = CodeLabelText(captions, 17140120, inputType, 0, kLastInputType);
    if (inputType != kInputTypeWithoutDirection)
        texts.direction = captions.Text(DirectionLabelId(meter.Item("Direction").toBool()));
    return texts;
}

int ProductCompareRows(CompareTable& table, int r, const LabelSet& captions,
                       const UnitObjectSet& thisUnit, const UnitObjectSet& otherSide) {
    const KeyedCollection thisMeter = thisUnit.ProductSetUp->GetMeterinfo();
    const KeyedCollection otherMeter = otherSide.ProductSetUp->GetMeterinfo();
    std::array<ProductRecord, kProductSlotCount> thisProducts;
    std::array<ProductRecord, kProductSlotCount> otherProducts;
    // Slots are numbered from 1 in GetProductRecord and stored from index 0.
    for (quint8 n = 1; n <= kProductSlotCount; ++n) {
        thisProducts[n - 1] = thisUnit.ProductSetUp->GetProductRecord(n);
        otherProducts[n - 1] = otherSide.ProductSetUp->GetProductRecord(n);
    }

    table.AddRows(6);
    const MeterCompareTexts mine = MeterRowTexts(captions, thisMeter);
    const MeterCompareTexts theirs = MeterRowTexts(captions, otherMeter);
    table.SetText(r + 1, 0, captions.Text(QStringLiteral("17140100")));
    table.SetText(r + 2, 2, captions.Text(QStringLiteral("17140102")));
    table.SetText(r + 2, 3, mine.meterId);
    table.SetText(r + 2, 4, theirs.meterId);
    table.SetText(r + 3, 2, captions.Text(QStringLiteral("17140104")));
    table.SetText(r + 3, 3, mine.inputType);
    table.SetText(r + 3, 4, theirs.inputType);
    table.SetText(r + 4, 2, captions.Text(QStringLiteral("17140202")));
    table.SetText(r + 4, 3, mine.direction);
    table.SetText(r + 4, 4, theirs.direction);

    // Each slot written starts at r + 5 and takes nine rows, and r moves on by 10, so one empty
    // row separates slots; a slot neither side uses writes nothing and leaves r unchanged.
    for (int slot = 0; slot < kProductSlotCount; ++slot) {
        table.AddRows(14);
        bool shown = false;
        for (const auto& [products, column] :
             {std::pair{&thisProducts, 3}, std::pair{&otherProducts, 4}}) {
            const ProductRecord& product = (*products)[static_cast<size_t>(slot)];
            if (product.Type == kProductTypeUnused) continue;
            SlotCaptions(table, r, slot + 1, captions);
            SlotValues(table, r, column, product, captions);
            shown = true;
        }
        if (shown) r += 10;
    }
    // Example from r = 100: meter rows 101 to 104, a first shown slot at 105 to 113 with r
    // becoming 110, a second at 115 to 123 with r 120, and 124 is returned; with no slot shown 104
    // is returned.
    return r + 4;
}
