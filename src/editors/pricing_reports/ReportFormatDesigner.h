#pragma once
// The rules of the report format designers, without widgets: the available items of the item
// list file, the working copies of both printer formats, and what Add, Remove, a new report, a
// format switch, Preview and OK do. One class serves the delivery ticket and the shift report;
// where the two differ, its policy says how.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "editors/pricing_reports/ReportItemList.h"

struct ReportDesignerPolicy {
    ReportKind kind;
    int leftRows;                    // rows of the available list, heading included
    QString leftEndText;             // the end row of the available list
    QString loadedEndText;           // the end entry of a loaded format
    QList<int> greyRows;             // rows of the available list shown grey
    std::array<int, 4> customItems;  // items of custom fields 1 to 4 (labels 71 to 74)
    int tempCompItem;                // the item named by its neighbour's label under TC; 0 = none
    QList<int> refusedItems;         // items Add refuses
    int fullRows;                    // the report list is full at this many rows, heading included
    QString fullMessage;             // label ID
    int lastZeroSlot;                // OK writes 0 up to this slot
    bool switchClearsNewReport;
    bool removeOnEndRowMarks;    // Remove on the end row sets the modified mark
    bool newReportEndIsLabel85;  // the new report's end entry text in the working copy
    // Captions and tool tips that differ (label IDs).
    QString windowCaption, frameCaption, previewCaption, frameName;
    QStringList toolTips;  // frame, printer format, left, add, remove, preview, preview box, right

    static const ReportDesignerPolicy& Delivery();
    static const ReportDesignerPolicy& Shift();
};

class ReportFormatDesigner {
  public:
    struct Entry {
        quint8 item = 0;
        QString text;
        bool operator==(const Entry&) const = default;
    };

    explicit ReportFormatDesigner(const ReportDesignerPolicy& policy) : m_policy(policy) {}
    const ReportDesignerPolicy& Policy() const { return m_policy; }

    // Fills the available list from the checked item list and both working copies from the
    // open file's formats; format 1 shown, not modified, insertion row 1.
    void Load(const QList<ReportItemLine>& lines);

    // The available list: row 1 the end row, row k + 1 line k. Rows past the file are empty.
    const QList<Entry>& LeftRows() const { return m_left; }
    // The report list of the shown format: row r (from 1) is entry r - 1; the last is the end.
    const QList<Entry>& RightRows() const { return m_right; }
    QList<Entry> WorkingCopy(int format) const { return m_copies[format - 1]; }
    int ShownFormat() const { return m_shown; }
    bool Modified() const { return m_modified; }
    bool NewReport() const { return m_newReport; }
    int InsertionRow() const { return m_insertionRow; }
    QString PreviewText() const { return m_preview; }

    // The report list was clicked, or lost the focus with this row selected.
    void SetInsertionRow(int row) { m_insertionRow = row; }
    void SelectFormat(int format);
    // leftRow: the selected available row; currentRow: the current report-list row.
    void Add(int leftRow, int currentRow);
    void Remove(int currentRow);
    void SetNewReport(bool ticked);
    void Preview();
    // Stores both formats after the C and C login; answers whether the sheet closes.
    bool Ok();

    // The text of item n as the lists show it (leftList: the available list's rule for the
    // temperature-compensated item).
    QString ItemText(int n, bool leftList) const;

  private:
    QString PrinterLabel(int number) const;
    int LineLabel(int line) const;  // the label number of line `line` (from 1); -1 when none
    void StoreRightIntoCopy();

    const ReportDesignerPolicy& m_policy;
    QList<ReportItemLine> m_lines;
    bool m_tempComp = false;
    QList<Entry> m_left;
    QList<Entry> m_right;
    std::array<QList<Entry>, 2> m_copies;
    int m_shown = 1;
    bool m_modified = false;
    bool m_newReport = false;
    int m_insertionRow = 1;
    QString m_preview;
};
