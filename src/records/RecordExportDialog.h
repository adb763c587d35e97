#pragma once
// The widget side of a records sheet's Save: the Qt save dialog, and the texts a table widget
// shows taken as an export grid.

#include "records/RecordExport.h"

class QTableWidget;
class QWidget;

// The save dialog: the filters as given, the first one chosen, no question about replacing a
// file (the save asks that itself, once the name is settled).
class QtExportFileDialog : public IExportFileDialog {
  public:
    explicit QtExportFileDialog(QWidget* parent) : m_parent(parent) {}
    QString GetSaveFileName(const QString& folder, const QStringList& filters,
                            QString* selectedFilter) override;

  private:
    QWidget* m_parent;
};

// Every cell text of the table, row 0 included; an empty cell reads as an empty text.
ExportGrid ExportGridOfTable(const QTableWidget& table);
