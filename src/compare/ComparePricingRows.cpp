// Price codes and tax/discount codes: the first two blocks of the comparison grid.

#include "compare/CompareRowText.h"
#include "model/clsPricing.h"
#include "model/clsTaxDiscount.h"

namespace {

// Shows the tax/discount item as its label from `itemTypes`; when TaxItemLabelId yields an empty
// ID for the code, CodeText falls back to the code's digits.
QString ItemTypeText(const LabelSet& itemTypes, quint8 item) {
    return CodeText(itemTypes, TaxItemLabelId(item), item);
}

// Fills one side's column with the four value rows under a line's code caption: line number at
// cursor + 2, item type at + 3, value at + 4 and assignment at + 5, in the order of the captions
// TaxDiscountCompareRows puts in column 2.
void WriteLineValues(CompareTable& table, int cursor, int column, const LabelSet& itemTypes,
                     const TaxDiscountLineRecord& line) {
    table.SetText(cursor + 2, column, StandardText(qint64(line.Line)));
    table.SetText(cursor + 3, column, ItemTypeText(itemTypes, line.Item));
    table.SetText(cursor + 4, column, StandardText(line.Value));
    table.SetText(cursor + 5, column, AssignmentText(line.Assign));
}

}  // namespace

// Each price code takes three rows, code caption then TD code and price, so the cursor moves by 3
// per code; from cursor 0 the first code fills rows 1 to 3 and the second rows 4 to 6.
int PriceCodeCompareRows(CompareTable& table, int cursor, const LabelSet& captions,
                         const UnitObjectSet& thisUnit, const UnitObjectSet& otherSide) {
    const QString codeCaption = captions.Text(QStringLiteral("02080102"));
    const QString tdCaption = captions.Text(QStringLiteral("02080104"));
    const QString priceCaption = captions.Text(QStringLiteral("02080103"));
    for (quint8 i = 0; i < clsPricing::kCodeCount; ++i) {
        // The rows are added before writing because SetText drops and counts any write at or
        // beyond the row count.
        table.AddRows(3);
        const PriceCodeRecord mine = thisUnit.Pricing->GetPriceCodeRecord(i);
        const PriceCodeRecord theirs = otherSide.Pricing->GetPriceCodeRecord(i);
        // The group caption stands beside the first code's caption.
        if (i == 0) table.SetText(cursor + 1, 0, captions.Text(QStringLiteral("06120107")));
        // The code number in the caption comes from this unit's record only.
        table.SetText(cursor + 1, 1, codeCaption + QString::number(mine.Code));
        SetSettingRow(table, cursor + 2, 2, tdCaption, StandardText(qint64(mine.TDCode)),
                      StandardText(qint64(theirs.TDCode)));
        SetSettingRow(table, cursor + 3, 2, priceCaption, StandardText(mine.Price),
                      StandardText(theirs.Price));
        cursor += 3;
    }
    return cursor;
}

int TaxDiscountCompareRows(CompareTable& table, int cursor, const LabelSet& captions,
                           const UnitObjectSet& thisUnit, const UnitObjectSet& otherSide) {
    const LabelSet itemTypes = captions.Fetch(TaxItemTypeIds());
    table.AddRows(1);
    // The cursor does not move for the group caption, so it shares row cursor + 1 with the first
    // line's code caption.
    table.SetText(cursor + 1, 0, captions.Text(QStringLiteral("06120108")));
    const QString codeCaption = captions.Text(QStringLiteral("02080104"));
    const QString lineCaptions[4] = {
        captions.Text(QStringLiteral("03080203")), captions.Text(QStringLiteral("03080204")),
        captions.Text(QStringLiteral("03080205")), captions.Text(QStringLiteral("03080206"))};
    for (quint8 i = 0; i < clsTaxDiscount::kLineCount; ++i) {
        table.AddRows(5);
        const TaxDiscountLineRecord mine = thisUnit.TaxDiscount->GetTaxDiscountLine(i);
        const TaxDiscountLineRecord theirs = otherSide.TaxDiscount->GetTaxDiscountLine(i);
        table.SetText(cursor + 1, 1, codeCaption + QString::number(mine.TDCode));
        for (int k = 0; k < 4; ++k) table.SetText(cursor + 2 + k, 2, lineCaptions[k]);
        WriteLineValues(table, cursor, 3, itemTypes, mine);
        WriteLineValues(table, cursor, 4, itemTypes, theirs);
        cursor += 5;
    }
    return cursor;
}
