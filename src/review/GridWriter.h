#pragma once
// The row blocks of the value grids and what they share: the label table, the grid being
// written and the display notation of numbers.

#include <QString>
#include <QVariant>
#include <vector>

#include "core/ValueTexts.h"
#include "core/modDisplayPatterns.h"
#include "model/UnitObjectSet.h"
#include "review/CellSink.h"

class GridWriter {
  public:
    GridWriter(const LabelLookup& lookup, const UnitObjectSet& objects);

    const LabelLookup& Lookup() const { return m_lookup; }
    const UnitObjectSet& Objects() const { return m_objects; }
    ICellSink& Grid() const { return *m_grid; }
    void SetGrid(ICellSink& grid) { m_grid = &grid; }

    QString L(const char* id) const { return m_labels.Text(QLatin1String(id)); }
    QString L(const QString& id) const { return m_labels.Text(id); }
    QString L(int id) const { return m_labels.Text(LabelIdText(id)); }
    const LabelSet& Labels() const { return m_labels; }
    QString Number(const QVariant& value) const { return FormatWithSymbols(m_display, value); }
    void Set(int row, int column, const QString& text) const { m_grid->SetText(row, column, text); }

  private:
    LabelLookup m_lookup;
    const UnitObjectSet& m_objects;
    DisplaySettings m_display;
    LabelSet m_labels;
    ICellSink* m_grid = nullptr;
};

// A block takes the row counter R as the block before left it and answers the new R.
using GridBlock = int (*)(GridWriter&, int);

// Setup grid, in order.
int PriceCodeRows(GridWriter& g, int r);
int TaxDiscountRows(GridWriter& g, int r);
int StartModeAndPresetRows(GridWriter& g, int r);
int RelayRows(GridWriter& g, int r);
int SetupUserRows(GridWriter& g, int r);
int PrinterOptionRows(GridWriter& g, int r);
int DateFormatRows(GridWriter& g, int r);
int TimeDelayRows(GridWriter& g, int r);
int VersionNumberRows(GridWriter& g, int r);
int SystemAddressRows(GridWriter& g, int r);
// C and C grid, in order.
int DisplayLabelRows(GridWriter& g, int r);
int DisplaySyntaxRows(GridWriter& g, int r);
int ProductSetupRows(GridWriter& g, int r);
int ConfigureIORows(GridWriter& g, int r);
int SystemOptionRows(GridWriter& g, int r);
int OEMMessageRows(GridWriter& g, int r);
int DeliveryOptionRows(GridWriter& g, int r);
int ReportFormatRows(GridWriter& g, int r);
int TemperatureRows(GridWriter& g, int r);
int CalibrationRows(GridWriter& g, int r);
int SecurityRows(GridWriter& g, int r);
int PrinterLabelRows(GridWriter& g, int r);

// The four meter rows of the product block, from its meter information.
void MeterRows(GridWriter& g, int r, const KeyedCollection& meter);

const std::vector<GridBlock>& SetupGridBlocks();
const std::vector<GridBlock>& CandCGridBlocks();
// The frame with the given blocks: the label table fetched once, R from 0, the Setup grid
// given 750 rows before its first block.
void FillValueGridsWith(const LabelLookup& lookup, const UnitObjectSet& objects, ICellSink& setup,
                        ICellSink& candc, const std::vector<GridBlock>& setupBlocks,
                        const std::vector<GridBlock>& candcBlocks);
