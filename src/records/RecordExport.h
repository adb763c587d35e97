#pragma once
// Saving what a records grid shows: a grid whose row 0 holds the column titles and whose column
// 0 holds the row titles, each further column one record (or one product), written as a text
// file or as an .xlsx spreadsheet. The routines take the grid as data and know nothing of
// widgets; every write is atomic, so a failed save leaves an existing file whole.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct ExportGrid {
    // cells[r][c] is the text of grid cell (r, c); a row shorter than the widest one reads as
    // empty past its end.
    QList<QStringList> cells;
    // numbers[r][c] is the value a number cell's text was formatted from, as the record holds it
    // (a single as its 7-significant-digit value); nothing for a cell that shows no number. A
    // row shorter than its cells reads as nothing past its end.
    QList<QList<std::optional<double>>> numbers;

    int RowCount() const { return static_cast<int>(cells.size()); }
    int ColumnCount() const;
    QString Cell(int row, int column) const;
    std::optional<double> Number(int row, int column) const;
};

enum class ExportKind { None, Text, Spreadsheet };

// The kind of file a path asks for, by its extension without regard to case: ".txt" text,
// ".xlsx" a spreadsheet, anything else (".xls" too) none.
ExportKind ExportKindOf(const QString& path);

// The save dialog's filters: "<spreadsheetFiles>(*.xlsx)" and "Text Files(*.txt)".
QStringList ExportFilters(const QString& spreadsheetFiles);

// A chosen name without an extension gets the extension of the filter chosen in the dialog
// (the "*.ext" in brackets); any other name is answered unchanged.
QString CompleteExportPath(const QString& path, const QString& selectedFilter);

// The longest row title (cells (r, 0) for r from 1), in characters.
int MaxRowTitleWidth(const ExportGrid& grid);

// The text file: for each column c from 1 a block of one line per grid row r from 1 (the row
// title padded with blanks to the longest one, 16 blanks, two TABs, cell (r, c)), then two empty
// lines. Lines end with CR LF; characters are Windows-1252.
QByteArray TextExportBytes(const ExportGrid& grid);

// Writes the text file through QSaveFile. False with the reason in *error on failure.
bool WriteTextExport(const ExportGrid& grid, const QString& path, QString* error);

// Writes the spreadsheet: row 1 the grid's row 0, row 2 empty, grid rows 1 on from row 3;
// columns 1 to 60 25 wide, every written cell left aligned, A1:L1 centred. A cell with a finite
// number is that number, any other cell its text as a string; nothing is a formula. The
// workbook goes into a temporary file beside the target, which replaces the target only when
// complete. `beforeReplace` (tests) runs just before that; False from it fails the write.
bool WriteSpreadsheetExport(const ExportGrid& grid, const QString& path, QString* error,
                            const std::function<bool(QString*)>& beforeReplace = {});

// Writes the kind the path's extension asks for; a path of neither kind writes nothing and fails.
bool WriteGridExport(const ExportGrid& grid, const QString& path, QString* error);

// The save dialog of a records sheet.
class IExportFileDialog {
  public:
    virtual ~IExportFileDialog() = default;
    // Shows the dialog in `folder` with the filters (it does not ask about replacing a file);
    // answers the chosen path, empty when cancelled, and the filter chosen.
    virtual QString GetSaveFileName(const QString& folder, const QStringList& filters,
                                    QString* selectedFilter) = 0;
};

// A sheet's Save: the dialog in the program's folder, the name completed from the filter, a
// name of neither kind refused (99990014, nothing written, an existing file left alone), the
// replace question (00000065) for an existing file, then the write; a failed write names the
// file and the reason (99990015). True when a file was written.
bool SaveGridExport(const ExportGrid& grid, const QString& spreadsheetFiles,
                    IExportFileDialog& dialog);
