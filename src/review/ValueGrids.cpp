/*
 * Builds the grids' shared label table, lists each grid's block functions in fill order and runs
 * them through one GridWriter. FillValueGridsWith points the writer at the Setup sink and runs the
 * Setup blocks. It then points the writer at the C and C sink and runs those blocks. The row
 * counter R passes from each block to the next. It is not reset between the two grids, so the
 * first C and C block starts from whatever the last Setup block answered. FillValueGrids is the
 * same run with the standard block lists, and ReviewColumnWidths sizes the four columns from a
 * grid width.
 */
#include "review/ValueGrids.h"

#include <cmath>

#include "model/DisplayPatternBuilder.h"
#include "review/GridWriter.h"

const QStringList& ReviewLabelIds() {
    // The lambda runs once, on the first call, as a function-local static, and every later call
    // returns that same list. The order of entries is the lookup order that LabelSet receives.
    static const QStringList ids = [] {
        QStringList l;
        l << LabelIdRange(2080102, 2080104);
        l << LabelIdRange(3080202, 3080212) << QStringLiteral("03080219");
        l << LabelIdRange(4070501, 4070510);
        l << QStringLiteral("04070301") << QStringLiteral("04070304") << QStringLiteral("04070305")
          << QStringLiteral("04070311") << QStringLiteral("04070312");
        l << LabelIdRange(7070214, 7070223);
        l << LabelIdRange(5070401, 5070406);
        l << LabelIdRange(6120100, 6120118);
        l << LabelIdRange(7070201, 7070212);
        l << LabelIdRange(11070701, 11070706);
        l << LabelIdRange(12070708, 12070717);
        l << LabelIdRange(12070730, 12070735);
        l << LabelIdRange(13070601, 13070606);
        l << LabelIdRange(14070102, 14070106);
        l << LabelIdRange(14070109, 14070115);
        l << QStringLiteral("15130101") << QStringLiteral("15130103") << QStringLiteral("15130104");
        l << LabelIdRange(15130106, 15130124);
        l << LabelIdRange(16130302, 16130312);
        l << LabelIdRange(19130216, 19130231);
        l << LabelIdRange(21130208, 21130218);
        l << LabelIdRange(30000001, 30000039);
        l << LabelIdRange(17140100, 17140141);
        l << LabelIdRange(17140201, 17140204);
        l << QStringLiteral("18180205");
        l << LabelIdRange(130202, 130204);
        l << QStringLiteral("27010123") << QStringLiteral("22160111") << QStringLiteral("22160112")
          << QStringLiteral("27010125") << QStringLiteral("27010126");
        l << LabelIdRange(23170100, 23170107);
        l << LabelIdRange(24190103, 24190105);
        l << QStringLiteral("18180214");
        l << LabelIdRange(26130205, 26130207);
        l << QStringLiteral("22240101") << QStringLiteral("23170108") << QStringLiteral("20130215")
          << QStringLiteral("20130216") << QStringLiteral("22150111") << QStringLiteral("22150112");
        return l;
    }();
    return ids;
}

GridWriter::GridWriter(const LabelLookup& lookup, const UnitObjectSet& objects)
    : m_lookup(lookup),
      m_objects(objects),
      m_display(objects.DisplaySyntax ? DisplaySettingsOf(*objects.DisplaySyntax)
                                      : DisplaySettings()),
      m_labels(lookup, ReviewLabelIds()) {}

const std::vector<GridBlock>& SetupGridBlocks() {
    static const std::vector<GridBlock> blocks = {
        PriceCodeRows,     TaxDiscountRows,   StartModeAndPresetRows, RelayRows,
        SetupUserRows,     PrinterOptionRows, DateFormatRows,         TimeDelayRows,
        VersionNumberRows, SystemAddressRows,
    };
    return blocks;
}

const std::vector<GridBlock>& CandCGridBlocks() {
    static const std::vector<GridBlock> blocks = {
        DisplayLabelRows, DisplaySyntaxRows, ProductSetupRows,   ConfigureIORows,
        SystemOptionRows, OEMMessageRows,    DeliveryOptionRows, ReportFormatRows,
        TemperatureRows,  CalibrationRows,   SecurityRows,       PrinterLabelRows,
    };
    return blocks;
}

void FillValueGridsWith(const LabelLookup& lookup, const UnitObjectSet& objects, ICellSink& setup,
                        ICellSink& candc, const std::vector<GridBlock>& setupBlocks,
                        const std::vector<GridBlock>& candcBlocks) {
    GridWriter g(lookup, objects);
    int r = 0;
    g.SetGrid(setup);
    // The Setup sink gets 750 rows before any block writes to it. SystemAddressRows, the last
    // Setup block, later sets the final count.
    setup.SetRowCount(750);
    for (GridBlock block : setupBlocks) r = block(g, r);
    g.SetGrid(candc);
    // R is not set back to 0 here. The C and C blocks count on from the value SystemAddressRows
    // returned.
    for (GridBlock block : candcBlocks) r = block(g, r);
}

void FillValueGrids(const LabelLookup& lookup, const UnitObjectSet& objects, ICellSink& setup,
                    ICellSink& candc) {
    FillValueGridsWith(lookup, objects, setup, candc, SetupGridBlocks(), CandCGridBlocks());
}

std::array<int, 4> ReviewColumnWidths(int gridWidth) {
    // For example, a width of 10575 gives a quarter of 2643.75. Narrow is 2043.75, which rounds to
    // 2044, and wide is 3903.75, which rounds to 3904. The columns total 10036 twips.
    // std::nearbyint rounds in the current rounding mode, which by default is to nearest with ties
    // to even.
    const double quarter = gridWidth / 4.0;
    const int narrow = static_cast<int>(std::nearbyint(quarter - 600.0));
    const int wide = static_cast<int>(std::nearbyint(quarter + 1260.0));
    return {narrow, narrow, narrow, wide};
}
