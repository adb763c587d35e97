#pragma once
// The rules of the transaction retrieval sheet, without widgets: the two number boxes, View,
// Print, the button states and the record grid as data. Messages go through MessageBoxes(), the
// login through MainWindow(), the unit through RecordTransfer(), and the progress bar and its
// caption through RecordProgress(), which the window binds to its own controls.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "records/RecordExport.h"
#include "records/clsRetrieveRecords.h"

enum class CellShade { Normal, Grey, White };

struct RecordGridCell {
    QString text;
    CellShade shade = CellShade::Normal;
    // The record's value that a number text was formatted from (the export writes it).
    std::optional<double> number;
    bool operator==(const RecordGridCell&) const = default;
};

// The grid: 24 rows (row 0 the titles, rows 1 to 19 the fields, rows 20 to 23 empty), column 0
// the row titles, column k record k.
struct RecordGrid {
    static constexpr int kRows = 24;
    static constexpr int kFieldRows = 19;
    static constexpr int kTitleColumnTwips = 2400;
    static constexpr int kRecordColumnTwips = 2000;

    QList<QList<RecordGridCell>> cells;  // kRows rows of ColumnCount() cells

    // The grid as the sheet opens: 2 empty columns.
    RecordGrid() : RecordGrid(2) {}
    explicit RecordGrid(int columns);
    int ColumnCount() const { return cells.isEmpty() ? 0 : static_cast<int>(cells[0].size()); }
    const RecordGridCell& At(int row, int column) const { return cells[row][column]; }
    RecordGridCell& At(int row, int column) { return cells[row][column]; }
    // Keeps the first `columns` columns.
    void CutTo(int columns);
};

// A field value in number form: two decimals ("#.00": no digit before the point when the
// integer part is 0) through FormatWithSeparators.
QString RecordNumberText(double value);
// The temperature (Fahrenheit, as the unit sends it) in the open file's units.
float RecordTemperature(float fahrenheit);
// That temperature in its plain decimal form, through FormatWithSeparators.
QString RecordTemperatureText(float fahrenheit);

// The grid of the records: row titles from the open file's printer labels (the custom-field
// captions 91 to 97 fall back to the language file's defaults when empty), one column per record.
RecordGrid BuildRecordGrid(const QList<TransactionRecord>& records);

// The grid for the record export: its texts and the numbers they show.
ExportGrid ExportOfRecordGrid(const RecordGrid& grid);

struct RetrievalButtons {
    bool view = false;
    bool save = false;
    bool print = false;
    bool close = true;
    bool operator==(const RetrievalButtons&) const = default;
};

// What leaving a number box does to it. A refused number keeps the focus in its box, and its
// message is for the window to show once the focus is there.
struct NumberBoxOutcome {
    bool replaceText = false;
    QString text;  // the box's new text when replaceText
    bool refocus = false;
    QString message;  // the refusal's message, shown by the window
};

class TransactionRetrievalRules {
  public:
    static constexpr int kMostRecords = 99;      // the number box takes two digits
    static constexpr int kMostPrintNumber = 50;  // the print box's upper bound

    // Opening: reads the unit's record count (0 when it does not answer); the buttons take
    // their opening states and the progress bar is hidden.
    void Open();

    quint8 StoredRecords() const { return m_storedRecords; }
    const RetrievalButtons& Buttons() const { return m_buttons; }
    const RecordGrid& Grid() const { return m_grid; }
    int ShownRecords() const { return static_cast<int>(m_records.size()); }
    // True while View or Print waits for the unit: the sheet cannot be closed then.
    bool Busy() const { return m_busy; }
    // Called whenever the buttons change, also in the middle of View and Print.
    std::function<void()> onChanged;

    // The number box's text changed: a non-empty text enables View.
    void NumRecordsChanged(const QString& text);
    // A number box lost the focus; `leftForClose` when it went to Close, which skips the check.
    NumberBoxOutcome LeaveNumRecords(const QString& text, bool leftForClose);
    NumberBoxOutcome LeavePrintRecord(const QString& text, bool leftForClose);

    // View with the number box's text. The outcome is what the number box needs when the text
    // is refused before anything is read (the other refusals show their messages here).
    NumberBoxOutcome View(const QString& numRecordsText);
    // Print with both boxes' texts.
    NumberBoxOutcome Print(const QString& printRecordText, const QString& numRecordsText);

    // What the grid shows, for the export.
    ExportGrid ExportOfGrid() const;

  private:
    quint8 UpperBound() const;
    NumberBoxOutcome CheckNumRecords(const QString& text, bool* passed);
    NumberBoxOutcome CheckPrintRecord(const QString& text, bool* passed);
    void SetButtons(bool view, bool save, bool print, bool close);
    void EndRetrieval();

    quint8 m_storedRecords = 0;
    RetrievalButtons m_buttons;
    RecordGrid m_grid;
    QList<TransactionRecord> m_records;
    bool m_busy = false;
};
