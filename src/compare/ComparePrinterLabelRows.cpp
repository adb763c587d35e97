// Comparison rows of the hundred printer labels. Label n stands on block row n, so label 0
// takes the row the security block left unwritten; the cursor does not move.

#include "compare/CompareTable.h"
#include "model/clsPrinterLabels.h"

int PrinterLabelCompareRows(CompareTable& table, int r, const LabelSet& captions,
                            const UnitObjectSet& thisUnit, const UnitObjectSet& otherSide) {
    table.AddRows(1);
    table.SetText(r + 1, 0, captions.Text(QStringLiteral("22240101")));
    for (int n = 0; n < clsPrinterLabels::kLabelCount; ++n) {
        table.AddRows(1);
        table.SetText(r + n, 3, thisUnit.PrinterLabels->GetPrinterLabel(n));
        table.SetText(r + n, 4, otherSide.PrinterLabels->GetPrinterLabel(n));
    }
    return r;
}
