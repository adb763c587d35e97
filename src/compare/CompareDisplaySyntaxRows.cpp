// The display syntax: decimal and thousands symbols and the display patterns.

#include "compare/CompareRowText.h"
#include "core/modDecimalThousand.h"
#include "model/clsDisplaySyntax.h"

namespace {

// The value rows of the block, in grid order, with their captions.
struct SyntaxRow {
    int blockRow;
    const char* captionId;
};
constexpr SyntaxRow kRows[10] = {
    {2, "16130303"}, {3, "16130304"},  {5, "16130305"},  {6, "16130306"},  {7, "16130307"},
    {9, "16130309"}, {10, "16130310"}, {11, "16130311"}, {12, "16130312"}, {14, "16130308"}};
const char* const kResolutionKeys[7] = {"PresetVol",    "PresetCur",   "PresetPrice",
                                        "RegisterVol",  "RegisterCur", "RegisterRate",
                                        "RegisterPrice"};

int Code(const KeyedCollection& syntax, const char* key) {
    return syntax.Item(QLatin1String(key)).toInt();
}

// A text chosen by code, or the code's digits where the choice has none.
QString OrDigits(const QString& text, int code) {
    return text.isEmpty() ? QString::number(code) : text;
}

// The nine holders after the decimal symbol, from one side's codes.
void SetPatternHolders(std::array<QString, 10>& holders, const KeyedCollection& syntax) {
    const int thousands = Code(syntax, "ThousandsSymbol");
    holders[1] = OrDigits(ThousandsText(thousands), thousands);
    for (int k = 0; k < 7; ++k) {
        const int code = Code(syntax, kResolutionKeys[k]);
        holders[size_t(k) + 2] = OrDigits(ResolutionMask(code), code);
    }
    const int totalizer = Code(syntax, "Totalizer");
    holders[9] = OrDigits(TotalizerMask(totalizer), totalizer);
}

void WriteHolders(CompareTable& table, int cursor, int column,
                  const std::array<QString, 10>& holders) {
    for (size_t k = 0; k < holders.size(); ++k)
        table.SetText(cursor + kRows[k].blockRow, column, holders[k]);
}

}  // namespace

int DisplaySyntaxCompareRows(CompareTable& table, int cursor, const LabelSet& captions,
                             const UnitObjectSet& thisUnit, const UnitObjectSet& otherSide) {
    const KeyedCollection mine = thisUnit.DisplaySyntax->GetDisplaySyntax();
    const KeyedCollection theirs = otherSide.DisplaySyntax->GetDisplaySyntax();
    table.AddRows(14);
    table.SetText(cursor + 1, 0, captions.Text(QStringLiteral("16130302")));
    for (const SyntaxRow& row : kRows)
        table.SetText(cursor + row.blockRow, 2, captions.Text(QLatin1String(row.captionId)));

    // The holders start empty for each side, so no text of one side stands in the other's cell.
    std::array<QString, 10> holders;
    holders[0] = gstrDecimalSymbol;
    SetPatternHolders(holders, mine);
    WriteHolders(table, cursor, 3, holders);

    holders = {};
    holders[0] = Code(theirs, "DecimalSymbol") == 0 ? QStringLiteral(".") : QStringLiteral(",");
    SetPatternHolders(holders, theirs);
    WriteHolders(table, cursor, 4, holders);
    return cursor + 14;
}
