/*
 * Keeps the cells in memory and logs each row-count change with how many writes came before it, so
 * the order of writes can be checked.
 */
#include "review/CellSink.h"

#include <algorithm>

void RecordingCellSink::SetRowCount(int rows) {
    rowCountChanges.append({rows, textsWritten});
    // A negative count leaves zero rows.
    m_rows.resize(static_cast<size_t>(std::max(0, rows)));
}

void RecordingCellSink::SetText(int row, int column, const QString& text) {
    // Writes are counted even when they fall outside the grid and are dropped.
    ++textsWritten;
    if (row < 0 || row >= RowCount() || column < 0 || column >= kColumns) return;
    m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = text;
}

QString RecordingCellSink::Text(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= kColumns) return QString();
    return m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
}
