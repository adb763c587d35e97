/*
 * Keeps the comparison grid as a vector of five-text rows and fills it from the settings of two
 * unit object sets. BuildComparison fetches every caption in one lookup, shrinks the table to its
 * header row, then calls each block of CompareBlocks in order, passing the cursor each returns to
 * the next. Blocks grow the table before writing, since SetText drops and counts writes outside
 * it. Only after all blocks have written does MarkDifferences compare columns 3 and 4 and set each
 * row's shade.
 */
#include "compare/CompareTable.h"

#include "core/DeviceString.h"
#include "core/modLog.h"

// The table starts with kInitialRows rows; BuildComparison cuts it to one before filling.
CompareTable::CompareTable() : m_rows(kInitialRows) {}

void CompareTable::Clear() {
    for (CompareRow& row : m_rows) row = CompareRow();
}

// Never fewer than one row, so header row 0 always exists; resizing keeps existing rows and adds
// empty ones, and SetRowCount(0) leaves one row.
void CompareTable::SetRowCount(int rows) {
    m_rows.resize(static_cast<size_t>(qMax(rows, 1)));
}

void CompareTable::SetText(int row, int column, const QString& text) {
    if (row < 0 || row >= RowCount() || column < 0 || column >= kColumns) {
        ++m_outOfRange;
        return;
    }
    m_rows[size_t(row)].cells[size_t(column)] = text;
}

QString CompareTable::Text(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= kColumns) return QString();
    return m_rows[size_t(row)].cells[size_t(column)];
}

bool CompareTable::Shaded(int row) const {
    return row >= 0 && row < RowCount() && m_rows[size_t(row)].shaded;
}

void CompareTable::MarkDifferences() {
    // Row 0, the header, and the last row are skipped: with 10 rows, rows 1 to 8 are compared;
    // with fewer than 3 rows none are. Only columns 3 and 4 count, so a caption-only row with both
    // value cells empty is left unshaded.
    for (int row = 1; row <= RowCount() - 2; ++row) {
        CompareRow& r = m_rows[size_t(row)];
        r.shaded = TrimBlanks(r.cells[3]) != TrimBlanks(r.cells[4]);
    }
}

// Built once on the first call; BuildComparison reads only the block field.
const std::vector<CompareBlockRow>& CompareBlocks() {
    static const std::vector<CompareBlockRow> blocks = {
        {1, "06120107", PriceCodeCompareRows},
        {2, "06120108", TaxDiscountCompareRows},
        {3, "06120109", DefaultsCompareRows},
        {4, "05070401", RelayCompareRows},
        {5, "06120100", UserCompareRows},
        {6, "07070201", PrinterOptionCompareRows},
        {7, "11070701", DateFormatCompareRows},
        {8, "13070601", TimeDelayCompareRows},
        {9, "14070109", VersionCompareRows},
        {10, "14070102", SystemAddressCompareRows},
        {11, "15130101", LanguageCompareRows},
        {12, "16130302", DisplaySyntaxCompareRows},
        {13, "17140100", ProductCompareRows},
        {14, "19130216", ConfigureIOCompareRows},
        {15, "00130202", SystemOptionCompareRows},
        {16, "20130215", OEMMessageCompareRows},
        {17, "21130208", DeliveryOptionCompareRows},
        {18, "27010123", ReportFormatCompareRows},
        {19, "23170100", TemperatureCompareRows},
        {20, "24190103", CalibrationCompareRows},
        {21, "26130205", SecurityCompareRows},
        {22, "22240101", PrinterLabelCompareRows},
    };
    return blocks;
}

QStringList CompareCaptionIds() {
    QStringList ids;
    const auto range = [&](int first, int last) { ids += LabelIdRange(first, last); };
    const auto one = [&](int id) { ids += LabelIdText(id); };
    range(2080102, 2080104);
    range(3080202, 3080212);
    one(3080219);
    range(4070501, 4070510);
    for (int id : {4070301, 4070304, 4070305, 4070311, 4070312}) one(id);
    range(7070215, 7070223);
    range(5070401, 5070406);
    range(6120100, 6120118);
    range(7070201, 7070211);
    range(11070701, 11070706);
    range(12070708, 12070717);
    range(12070730, 12070735);
    range(13070601, 13070606);
    range(14070102, 14070106);
    range(14070109, 14070115);
    for (int id : {15130101, 15130103, 15130104}) one(id);
    range(15130106, 15130124);
    range(16130302, 16130312);
    range(17140100, 17140141);
    range(17140201, 17140204);
    range(19130216, 19130231);
    range(21130208, 21130218);
    range(30000001, 30000039);
    range(130202, 130204);
    for (int id : {27010123, 22160111, 22160112, 27010125, 27010126}) one(id);
    range(23170100, 23170107);
    range(24190103, 24190105);
    for (int id : {18180214, 18180205}) one(id);
    range(26130205, 26130207);
    for (int id : {22240101, 23170108, 20130215, 20130216}) one(id);
    return ids;
}

QStringList CompareHeaderIds() {
    return {QStringLiteral("27050104"), QStringLiteral("27050105"), QStringLiteral("27050106")};
}

void BuildComparison(CompareTable& table, const LabelLookup& lookup, const UnitObjectSet& thisUnit,
                     const UnitObjectSet& otherSide) {
    // All captions for every block come from this one lookup, made before the table is cleared.
    const LabelSet captions(lookup, CompareCaptionIds());
    table.Clear();
    table.SetRowCount(1);
    const LabelSet headers(lookup, CompareHeaderIds());
    // Row 0 takes the header texts in columns 0, 3 and 4.
    table.SetText(0, 0, headers.At(1));
    table.SetText(0, 3, headers.At(2));
    table.SetText(0, 4, headers.At(3));
    // With the cursor at 0 the first block writes from row 1.
    int cursor = 0;
    for (const CompareBlockRow& row : CompareBlocks())
        cursor = row.block(table, cursor, captions, thisUnit, otherSide);
    // At least one spare row after the last written one, so the pass covers every written row.
    if (table.RowCount() < cursor + 2) table.SetRowCount(cursor + 2);
    table.MarkDifferences();
}
