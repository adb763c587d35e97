#pragma once
// Labels whose text is their ID in brackets, two private sets of new objects, and a block run
// collected as (row, column, text, shaded) cells, so a block's golden pins every label it uses.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtTest>

#include "compare/CompareTable.h"
#include "core/KeyedCollection.h"
#include "core/ValueTexts.h"
#include "model/UnitObjectSet.h"

namespace compare_fixture {

// A label lookup whose text of every ID is "[ID]".
inline LabelLookup BracketLabelLookup() {
    return [](const QStringList& ids) {
        KeyedCollection texts;
        for (const QString& id : ids) texts.Add(id, u'[' + id + u']');
        return texts;
    };
}

// The text the bracket lookup gives an ID: Label("06120107") is "[06120107]".
inline QString Label(const QString& id) {
    return u'[' + id + u']';
}

// The grid's caption set under the bracket lookup.
inline LabelSet BracketCaptions() {
    return LabelSet(BracketLabelLookup(), CompareCaptionIds());
}

struct CompareCell {
    int row = 0;
    int column = 0;
    QString text;
    bool shaded = false;

    bool operator==(const CompareCell& other) const {
        return row == other.row && column == other.column && text == other.text &&
               shaded == other.shaded;
    }
};

// "row|column|text|S" for a shaded row, "row|column|text|-" otherwise.
inline QString CellLine(const CompareCell& cell) {
    return QStringLiteral("%1|%2|%3|%4")
        .arg(cell.row)
        .arg(cell.column)
        .arg(cell.text, cell.shaded ? QStringLiteral("S") : QStringLiteral("-"));
}

// The cells holding a text in rows `first` to `last` (-1: the last row), row by row, left to
// right, each with its row's shade.
inline QList<CompareCell> CollectCells(const CompareTable& table, int first = 1, int last = -1) {
    QList<CompareCell> cells;
    if (last < 0 || last >= table.RowCount()) last = table.RowCount() - 1;
    for (int row = qMax(first, 0); row <= last; ++row)
        for (int column = 0; column < CompareTable::kColumns; ++column) {
            const QString text = table.Text(row, column);
            if (!text.isEmpty()) cells.append({row, column, text, table.Shaded(row)});
        }
    return cells;
}

// The same cells as lines (see CellLine), for goldens and readable failure messages.
inline QStringList CellLines(const CompareTable& table, int first = 1, int last = -1) {
    QStringList lines;
    for (const CompareCell& cell : CollectCells(table, first, last)) lines << CellLine(cell);
    return lines;
}

// The shaded rows among `first` to `last` (-1: the last row).
inline QList<int> ShadedRows(const CompareTable& table, int first = 1, int last = -1) {
    QList<int> rows;
    if (last < 0 || last >= table.RowCount()) last = table.RowCount() - 1;
    for (int row = qMax(first, 0); row <= last; ++row)
        if (table.Shaded(row)) rows << row;
    return rows;
}

// Two private sets of new objects: this unit's and the other side's.
struct ComparePair {
    OwnedUnitObjects thisUnit;
    OwnedUnitObjects otherSide;
    const UnitObjectSet& This() const { return thisUnit.Set(); }
    const UnitObjectSet& Other() const { return otherSide.Set(); }
};

// One block run as the grid runs it: a cleared table of `rowCount` rows, the block from
// `cursor`, then the difference pass over at least cursor + 2 rows.
struct BlockRun {
    CompareTable table;
    int cursor = 0;    // the cursor the block answered
    int rowCount = 0;  // the row count the block left, before the pass's spare row
};

inline BlockRun RunBlock(CompareBlock block, int cursor, int rowCount,
                         const UnitObjectSet& thisUnit, const UnitObjectSet& otherSide,
                         const LabelSet& captions = BracketCaptions()) {
    BlockRun run;
    run.table.Clear();
    run.table.SetRowCount(rowCount);
    run.cursor = block(run.table, cursor, captions, thisUnit, otherSide);
    run.rowCount = run.table.RowCount();
    if (run.table.RowCount() < run.cursor + 2) run.table.SetRowCount(run.cursor + 2);
    run.table.MarkDifferences();
    return run;
}

inline BlockRun RunBlock(CompareBlock block, int cursor, int rowCount, const ComparePair& pair,
                         const LabelSet& captions = BracketCaptions()) {
    return RunBlock(block, cursor, rowCount, pair.This(), pair.Other(), captions);
}

}  // namespace compare_fixture
