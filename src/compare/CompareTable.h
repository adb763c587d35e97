#pragma once
// The comparison grid without widgets: rows of five texts (group, sub-group, setting, this
// unit, the other side) and a shaded flag; row 0 is the header. Blocks raise the row count
// before they write; a write at or beyond the row count is not stored but counted, so tests can
// assert that none happened.

#include <QList>
#include <QString>
#include <array>
#include <vector>

#include "core/ValueTexts.h"
#include "model/UnitObjectSet.h"

struct CompareRow {
    std::array<QString, 5> cells;
    bool shaded = false;
};

class CompareTable {
  public:
    static constexpr int kColumns = 5;
    static constexpr int kInitialRows = 1500;

    CompareTable();

    // Empties every cell and every shade; the row count stays.
    void Clear();
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    void SetRowCount(int rows);
    void AddRows(int rows) { SetRowCount(RowCount() + rows); }

    void SetText(int row, int column, const QString& text);
    QString Text(int row, int column) const;
    bool Shaded(int row) const;
    // Writes that fell outside the table.
    int OutOfRangeWrites() const { return m_outOfRange; }

    // Shades rows 1 to count - 2 whose value cells differ once blanks at either end are cut;
    // every other row of that range is cleared of its shade.
    void MarkDifferences();

  private:
    std::vector<CompareRow> m_rows;
    int m_outOfRange = 0;
};

// One block of rows: writes from row cursor + 1 and answers the new cursor.
using CompareBlock = int (*)(CompareTable& table, int cursor, const LabelSet& captions,
                             const UnitObjectSet& thisUnit, const UnitObjectSet& otherSide);

struct CompareBlockRow {
    int number;           // 1 to 22
    const char* caption;  // the group caption's label ID
    CompareBlock block;
};

// The 22 blocks in grid order.
const std::vector<CompareBlockRow>& CompareBlocks();

// The 288 caption IDs fetched once per fill.
QStringList CompareCaptionIds();

// The header texts of row 0 (group, this unit, the other side).
QStringList CompareHeaderIds();

// Rebuilds `table`: captions in one lookup, the table cleared to its header row, headers, the
// blocks in order, then the difference pass.
void BuildComparison(CompareTable& table, const LabelLookup& lookup, const UnitObjectSet& thisUnit,
                     const UnitObjectSet& otherSide);

// The blocks (their rows come with each settings group).
int PriceCodeCompareRows(CompareTable&, int, const LabelSet&, const UnitObjectSet&,
                         const UnitObjectSet&);
int TaxDiscountCompareRows(CompareTable&, int, const LabelSet&, const UnitObjectSet&,
                           const UnitObjectSet&);
int DefaultsCompareRows(CompareTable&, int, const LabelSet&, const UnitObjectSet&,
                        const UnitObjectSet&);
int RelayCompareRows(CompareTable&, int, const LabelSet&, const UnitObjectSet&,
                     const UnitObjectSet&);
int UserCompareRows(CompareTable&, int, const LabelSet&, const UnitObjectSet&,
                    const UnitObjectSet&);
int PrinterOptionCompareRows(CompareTable&, int, const LabelSet&, const UnitObjectSet&,
                             const UnitObjectSet&);
int DateFormatCompareRows(CompareTable&, int, const LabelSet&, const UnitObjectSet&,
                          const UnitObjectSet&);
int TimeDelayCompareRows(CompareTable&, int, const LabelSet&, const UnitObjectSet&,
                         const UnitObjectSet&);
int VersionCompareRows(CompareTable&, int, const LabelSet&, const UnitObjectSet&,
                       const UnitObjectSet&);
int SystemAddressCompareRows(CompareTable&, int, const LabelSet&, const UnitObjectSet&,
                             const UnitObjectSet&);
int LanguageCompareRows(CompareTable&, int, const LabelSet&, const UnitObjectSet&,
                        const UnitObjectSet&);
int DisplaySyntaxCompareRows(CompareTable&, int, const LabelSet&, const UnitObjectSet&,
                             const UnitObjectSet&);
int ProductCompareRows(CompareTable&, int, const LabelSet&, const UnitObjectSet&,
                       const UnitObjectSet&);
int ConfigureIOCompareRows(CompareTable&, int, const LabelSet&, const UnitObjectSet&,
                           const UnitObjectSet&);
int SystemOptionCompareRows(CompareTable&, int, const LabelSet&, const UnitObjectSet&,
                            const UnitObjectSet&);
int OEMMessageCompareRows(CompareTable&, int, const LabelSet&, const UnitObjectSet&,
                          const UnitObjectSet&);
int DeliveryOptionCompareRows(CompareTable&, int, const LabelSet&, const UnitObjectSet&,
                              const UnitObjectSet&);
int ReportFormatCompareRows(CompareTable&, int, const LabelSet&, const UnitObjectSet&,
                            const UnitObjectSet&);
int TemperatureCompareRows(CompareTable&, int, const LabelSet&, const UnitObjectSet&,
                           const UnitObjectSet&);
int CalibrationCompareRows(CompareTable&, int, const LabelSet&, const UnitObjectSet&,
                           const UnitObjectSet&);
int SecurityCompareRows(CompareTable&, int, const LabelSet&, const UnitObjectSet&,
                        const UnitObjectSet&);
int PrinterLabelCompareRows(CompareTable&, int, const LabelSet&, const UnitObjectSet&,
                            const UnitObjectSet&);
