#pragma once
// The rules of the shift report sheet, without widgets: the load of the four shift reports from
// the unit, the grid of the shift shown (one product per column, one value per row, titled by
// printer labels), the shift switch, the checks before printing and saving, the unit print and
// the PC ticket.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "model/ProductTypes.h"
#include "records/RecordExport.h"
#include "records/clsShiftReportInSetUp.h"

namespace shift_report {

inline constexpr int kGridRows = 30;  // row 0 the column titles
inline constexpr int kInitialColumns = 9;
inline constexpr int kProductSlots = 8;

// The printer label that titles grid row 1 to 29; -1 for any other row.
int RowLabel(int row);

// A product name up to, not including, its first character below code 32.
QString ShortName(const QString& name);

}  // namespace shift_report

// The texts of a transposed grid: row 0 holds the column titles, column 0 the row titles. A cell
// that shows a number also keeps the value its text was formatted from.
class ShiftGrid {
  public:
    int RowCount() const { return shift_report::kGridRows; }
    int ColumnCount() const { return m_columns; }
    // A new column count; every cell keeps its text where it still exists.
    void SetColumnCount(int columns);
    // Clears every cell's text and number.
    void ClearTexts();
    QString Cell(int row, int column) const;
    std::optional<double> Number(int row, int column) const;
    void SetCell(int row, int column, const QString& text,
                 std::optional<double> number = std::nullopt);

  private:
    using Numbers = QList<std::optional<double>>;
    int m_columns = shift_report::kInitialColumns;
    QList<QStringList> m_cells =
        QList<QStringList>(shift_report::kGridRows, QStringList(shift_report::kInitialColumns));
    QList<Numbers> m_numbers =
        QList<Numbers>(shift_report::kGridRows, Numbers(shift_report::kInitialColumns));
};

// Everything the PC ticket is laid out from.
struct ShiftTicketSource {
    QList<ShiftReportRecord> records;  // the shift's array, product index order
    int numProducts = 0;               // GetNumOfProducts of the shift
    std::array<ProductRecord, shift_report::kProductSlots> productSlots{};
    QList<quint8> masterIds1;           // printer format 0
    QList<quint8> masterIds2;           // any other printer format
    std::function<QString(int)> label;  // printer label 0 to 99
    QString meterId;
};

// The ticket text: an empty first line, then one line per report item, CR LF between lines.
QString BuildShiftTicket(const ShiftTicketSource& source);

class ShiftReportRules {
  public:
    // The load: the right check, the unit's four shift reports into a fresh
    // gobjShiftReportInSetUp, the master IDs and the grid of shift 1. True when the sheet may be
    // shown (what blnShiftReportUpload reports).
    bool Load();
    // Option button 0 to 3: shows shift index + 1.
    void SelectShift(int index);

    const ShiftGrid& Grid() const { return m_grid; }
    int CurrentShift() const { return m_currentShift; }
    QList<quint8> MasterIds(int format) const { return format == 0 ? m_masterIds1 : m_masterIds2; }

    // Before printing or saving: False after message 00000110 (the shift has no data) or
    // 00000081 (it has no product).
    bool ShiftHasProducts() const;
    // The unit print of the shift shown: the printer options are read (into an object of the
    // sheet's own); a disabled printer shows 00000108, else the unit is asked to print.
    void PrintOnUnit();
    // The PC ticket of the shift shown; product productSlots and meter ID are read anew.
    QString PcTicket() const;
    // The grid for the record export: its texts and the numbers they show.
    ExportGrid ExportOfGrid() const;
    // Save: the checks of ShiftHasProducts, then the record export through the dialog. True
    // when a file was written.
    bool Save(IExportFileDialog& dialog) const;
    // The sheet closes: gobjShiftReportInSetUp is released.
    void Release();

  private:
    void LoadRowLabels();
    void FillShiftColumn(int shift, int productIndex);
    void ReadProductSlots(std::array<ProductRecord, shift_report::kProductSlots>& productSlots,
                          QString& meterId) const;

    ShiftGrid m_grid;
    QString m_meterId;
    std::array<ProductRecord, shift_report::kProductSlots> m_slots{};
    std::array<QList<ShiftReportRecord>, clsShiftReportInSetUp::kShifts> m_shifts;
    QList<quint8> m_masterIds1;
    QList<quint8> m_masterIds2;
    int m_currentShift = 1;
};
