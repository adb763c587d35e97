#pragma once
// The two value grids of the review sheet, filled without widgets: the Setup areas and the
// C and C areas, four columns each (area heading, group heading, setting label, value).

#include <QStringList>
#include <array>

#include "core/ValueTexts.h"
#include "model/UnitObjectSet.h"
#include "review/CellSink.h"

// The grids' label table, in lookup order.
const QStringList& ReviewLabelIds();

// Fills both grids from `objects` (every pointer set); each grid ends with its row count set
// to its used rows plus one empty row.
void FillValueGrids(const LabelLookup& lookup, const UnitObjectSet& objects, ICellSink& setup,
                    ICellSink& candc);

// The widths of columns 0 to 3, in twips, for a grid `gridWidth` twips wide: three of
// W/4 - 600 and one of W/4 + 1260, each rounded to the nearest twip, a half to even.
std::array<int, 4> ReviewColumnWidths(int gridWidth);
