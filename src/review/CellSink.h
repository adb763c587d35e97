#pragma once
// Where the value grids are written: a row count and the text of each cell (row, column).
// Rows are numbered from 0, row 0 being the grids' empty header row; columns 0 to 3.

#include <QList>
#include <QString>
#include <array>
#include <vector>

class ICellSink {
  public:
    static constexpr int kColumns = 4;
    virtual ~ICellSink() = default;
    virtual void SetRowCount(int rows) = 0;
    virtual int RowCount() const = 0;
    // A cell outside the rows or columns is not written.
    virtual void SetText(int row, int column, const QString& text) = 0;
    virtual QString Text(int row, int column) const = 0;
};

// Holds the cells in memory and records every change of the row count.
class RecordingCellSink : public ICellSink {
  public:
    void SetRowCount(int rows) override;
    int RowCount() const override { return static_cast<int>(m_rows.size()); }
    void SetText(int row, int column, const QString& text) override;
    QString Text(int row, int column) const override;

    struct RowCountChange {
        int rows;
        int textsWrittenBefore;  // cells written before the change
    };
    QList<RowCountChange> rowCountChanges;
    int textsWritten = 0;

  private:
    std::vector<std::array<QString, kColumns>> m_rows;
};
