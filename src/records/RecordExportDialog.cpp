/*
 * Wraps QFileDialog as the IExportFileDialog that SaveGridExport calls, and reads a QTableWidget's
 * cell texts into an ExportGrid. That grid carries no numbers, so a spreadsheet made from it holds
 * strings only.
 */
#include "records/RecordExportDialog.h"

#include <QFileDialog>
#include <QTableWidget>

QString QtExportFileDialog::GetSaveFileName(const QString& folder, const QStringList& filters,
                                            QString* selectedFilter) {
    QFileDialog dialog(m_parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The overwrite question is left to SaveGridExport, which asks it after the name has been
    // completed, so it is asked about the file that will actually be written.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDirectory(folder);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty()) dialog.selectNameFilter(filters.first());
    // On cancel, or with no file chosen, the answer is empty and *selectedFilter is left
    // untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    if (selectedFilter) *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().first();
}

ExportGrid ExportGridOfTable(const QTableWidget& table) {
    ExportGrid grid;
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < table.columnCount(); ++c) {
            const QTableWidgetItem* item = table.item(r, c);
            // A cell with no item reads as an empty text.
            row << (item ? item->text() : QString());
        }
        grid.cells << row;
    }
    return grid;
}
