/*
 * Holds a report-format designer's working state: an available list built from the checked
 * item-list lines, the report list of the shown printer format, and one working copy for each of
 * the two formats. Load fills all three from the item list and the open file's format objects.
 * Add, Remove and SetNewReport change the report list and write it back into the shown format's
 * copy. SelectFormat saves the shown list before it swaps in the other copy, and Ok writes both
 * copies into the format objects slot by slot. The policy given at construction supplies every
 * number and text in which delivery and shift designers differ.
 */
#include "editors/pricing_reports/ReportFormatDesigner.h"

#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "model/clsCCLoginInfo.h"
#include "model/clsDeliveryReportFormat.h"
#include "model/clsPrinterLabels.h"
#include "model/clsShiftReportFormat.h"
#include "model/clsTemperature.h"

// Built once on the first call and returned by reference, so a designer's m_policy reference stays
// valid. The values follow the struct's field order: for example, 63 available rows, a list full
// at 76 rows, and zeros written through slot 74.
const ReportDesignerPolicy& ReportDesignerPolicy::Delivery() {
    static const ReportDesignerPolicy policy{ReportKind::Delivery,
                                             63,
                                             QStringLiteral("{End Of Report}"),
                                             QStringLiteral("{End of Report}"),
                                             {1, 2, 43},
                                             {9, 10, 11, 12},
                                             24,
                                             {0, 1, 49},
                                             76,
                                             QStringLiteral("00000029"),
                                             74,
                                             true,
                                             false,
                                             true,
                                             QStringLiteral("22150100"),
                                             QStringLiteral("22150102"),
                                             QStringLiteral("22150106"),
                                             QStringLiteral("fraNewDeliveryTicket"),
                                             {"00001021", "00001022", "00001023", "00001024",
                                              "00001025", "00001028", "00001111", "00001112"}};
    return policy;
}

// Shift has no temperature-compensated item (0), so Load never reads the TempComp setting. A
// format switch unticks a new report, Remove on the end row sets the modified mark, and a new
// report's copy ends with the loaded end text.
const ReportDesignerPolicy& ReportDesignerPolicy::Shift() {
    static const ReportDesignerPolicy policy{ReportKind::Shift,
                                             51,
                                             QStringLiteral("END OF REPORT"),
                                             QStringLiteral("END OF REPORT"),
                                             {1, 2},
                                             {3, 4, 5, 6},
                                             0,
                                             {0, 1},
                                             41,
                                             QStringLiteral("00000052"),
                                             49,
                                             false,
                                             true,
                                             false,
                                             QStringLiteral("22160100"),
                                             QStringLiteral("22160102"),
                                             QStringLiteral("22160106"),
                                             QStringLiteral("fraNewShiftTicket"),
                                             {"00001013", "00001014", "00001015", "00001016",
                                              "00001017", "00001020", "00001111", "00001110"}};
    return policy;
}

// Falls back to the number as text when the printer-label object is absent or the number lies
// outside 0 to 99, so a file line with a bad label still shows something.
QString ReportFormatDesigner::PrinterLabel(int number) const {
    if (!gobjPrinterLabels || number < 0 || number > 99) return QString::number(number);
    return gobjPrinterLabels->GetPrinterLabel(number);
}

int ReportFormatDesigner::LineLabel(int line) const {
    if (line < 1 || line > m_lines.size()) return -1;
    return m_lines.at(line - 1).label;
}

// Rules are tried in order: item 0 is the end row; a custom-field item shows printer label 71 to
// 74 between stars (delivery item 11, the third custom item, shows "* " + label 73 + "*"); the
// temperature-compensated item under TC borrows a neighbour's label; any other item uses its own
// line's label.
QString ReportFormatDesigner::ItemText(int n, bool leftList) const {
    if (n == 0) return leftList ? m_policy.leftEndText : m_policy.loadedEndText;
    for (int i = 0; i < 4; ++i)
        if (m_policy.customItems[i] == n)
            return QStringLiteral("* ") + PrinterLabel(71 + i) + QStringLiteral("*");
    if (n == m_policy.tempCompItem && m_tempComp) {
        const int label = leftList ? LineLabel(n) + 1 : LineLabel(n + 1) - 1;
        // The neighbour's label is borrowed only when the lines it needs exist; otherwise the item
        // falls through to its own line's label.
        if (LineLabel(n) >= 0 && (leftList || LineLabel(n + 1) >= 0)) return PrinterLabel(label);
    }
    const int label = LineLabel(n);
    // An item the file does not describe shows its number.
    return label >= 0 ? PrinterLabel(label) : QString::number(n);
}

void ReportFormatDesigner::Load(const QList<ReportItemLine>& lines) {
    m_lines = lines;
    // TC is read only when the policy has a TC item; without the temperature object it stays off.
    m_tempComp = m_policy.tempCompItem != 0 && gobjTemperature &&
                 gobjTemperature->GetTemperatureValues().Item(QStringLiteral("TempComp")).toBool();
    m_left.clear();
    // Row 1 of the available list is always the end row, with item 0.
    m_left << Entry{0, m_policy.leftEndText};
    // The loop stops at leftRows - 1 entries. With delivery's 63 rows that is 62 entries, the end
    // row plus at most 61 lines, which matches the item list's maximum line count.
    for (int k = 1; k <= lines.size() && m_left.size() < m_policy.leftRows - 1; ++k)
        m_left << Entry{lines.at(k - 1).item, ItemText(lines.at(k - 1).item, true)};

    // A stored format ends at its first zero item. Each copy then gets its own end entry with item
    // 0, so even an empty format keeps one row.
    for (int format = 1; format <= 2; ++format) {
        QList<quint8> items;
        if (m_policy.kind == ReportKind::Delivery) {
            const auto& object =
                format == 1 ? gobjDeliveryReportFormat1 : gobjDeliveryReportFormat2;
            if (object) items = object->GetDeliveryReport();
        } else {
            const auto& object = format == 1 ? gobjShiftReportFormat1 : gobjShiftReportFormat2;
            if (object) items = object->GetShiftReport();
        }
        QList<Entry>& copy = m_copies[format - 1];
        copy.clear();
        for (quint8 item : items) {
            if (item == 0) break;
            copy << Entry{item, ItemText(item, false)};
        }
        copy << Entry{0, m_policy.loadedEndText};
    }
    // Format 1 is shown first. An insertion row of 1 makes a first Add land right after row 1.
    m_right = m_copies[0];
    m_shown = 1;
    m_newReport = false;
    m_preview.clear();
    m_modified = false;
    m_insertionRow = 1;
}

// Runs after every change to m_right, because SelectFormat and Ok read m_copies, not m_right.
void ReportFormatDesigner::StoreRightIntoCopy() {
    m_copies[m_shown - 1] = m_right;
}

void ReportFormatDesigner::SelectFormat(int format) {
    if (format < 1 || format > 2) return;
    // For shift, a ticked new report is unticked first. That sets the modified mark and leaves the
    // new two-row list in the copy being left.
    if (m_policy.switchClearsNewReport && m_newReport) SetNewReport(false);
    m_preview.clear();
    // Insertion row 0 makes the next Add start again at row 1 (see Add).
    m_insertionRow = 0;
    // The shown list is stored only when leaving it; picking the shown format again reloads
    // m_right from its copy.
    if (format != m_shown) StoreRightIntoCopy();
    m_shown = format;
    m_right = m_copies[format - 1];
}

// Nothing changes when the left row is out of range, the chosen item is refused (delivery's 0, 1
// and 49), or the current report row is the end row. Past those checks the modified mark is set
// even if the list then proves full.
void ReportFormatDesigner::Add(int leftRow, int currentRow) {
    if (leftRow < 1 || leftRow > m_left.size()) return;
    const Entry chosen = m_left.at(leftRow - 1);
    if (m_policy.refusedItems.contains(chosen.item)) return;
    if (currentRow >= 1 && currentRow <= m_right.size() && m_right.at(currentRow - 1).item == 0)
        return;
    if (m_insertionRow == 0) m_insertionRow = 1;
    m_modified = true;
    // With delivery's 76, a list of 75 entries gives 75 + 1 >= 76, so the message is shown and
    // nothing is inserted; the report list never grows past 75 entries.
    if (m_right.size() + 1 >= m_policy.fullRows) {
        MessageBoxes().Show(GetLabelText(m_policy.fullMessage));
        return;
    }
    // The new item follows the remembered row (never after the end row).
    const int at = qMin(m_insertionRow, static_cast<int>(m_right.size()) - 1);
    m_right.insert(at, chosen);
    StoreRightIntoCopy();
}

// Row 1 and the end row are never removed. On the end row only shift's policy sets the modified
// mark.
void ReportFormatDesigner::Remove(int currentRow) {
    if (currentRow < 1 || currentRow > m_right.size()) return;
    if (currentRow == 1) return;
    if (m_right.at(currentRow - 1).item == 0) {
        if (m_policy.removeOnEndRowMarks) m_modified = true;
        return;
    }
    m_modified = true;
    m_right.removeAt(currentRow - 1);
    StoreRightIntoCopy();
}

// Unticking only marks the sheet modified and resets the insertion row; the lists keep what they
// show. Ticking replaces the shown list with item 1 (label 88) and an end row (label 85).
void ReportFormatDesigner::SetNewReport(bool ticked) {
    m_modified = true;
    m_insertionRow = 0;
    m_newReport = ticked;
    if (!ticked) return;
    m_right = {Entry{1, PrinterLabel(88)}, Entry{0, PrinterLabel(85)}};
    m_copies[m_shown - 1] = {
        Entry{1, PrinterLabel(88)},
        Entry{0, m_policy.newReportEndIsLabel85 ? PrinterLabel(85) : m_policy.loadedEndText}};
    m_preview.clear();
}

// Row 1 is skipped and the preview stops at the first end row. Each text is preceded by a line
// break, so the preview starts with one.
void ReportFormatDesigner::Preview() {
    m_preview.clear();
    for (int r = 2; r <= m_right.size(); ++r) {
        if (m_right.at(r - 1).item == 0) break;
        m_preview += QLatin1Char('\n') + m_right.at(r - 1).text;
    }
}

// An unmodified sheet closes without a login or any write. Otherwise the C and C login window is
// offered once; if still not logged in, false keeps the sheet open. Both formats are written even
// if only one changed.
bool ReportFormatDesigner::Ok() {
    if (!m_modified) return true;
    if (!gobjCCLoginInfo || !gobjCCLoginInfo->GetCCLoginStatus()) {
        MainWindow().ShowCCLogin();
        if (!gobjCCLoginInfo || !gobjCCLoginInfo->GetCCLoginStatus()) return false;
    }
    for (int format = 1; format <= 2; ++format) {
        const QList<Entry>& copy = m_copies[format - 1];
        int slot = 0;
        const auto write = [&](quint8 item) {
            if (m_policy.kind == ReportKind::Delivery) {
                auto& object = format == 1 ? gobjDeliveryReportFormat1 : gobjDeliveryReportFormat2;
                if (object) object->SetDeliveryReport(item, static_cast<quint8>(slot));
            } else {
                auto& object = format == 1 ? gobjShiftReportFormat1 : gobjShiftReportFormat2;
                if (object) object->SetShiftReport(item, static_cast<quint8>(slot));
            }
        };
        for (const Entry& entry : copy) {
            // A copy longer than the slots allows is cut off after slot lastZeroSlot.
            if (entry.item == 0 || slot > m_policy.lastZeroSlot) break;
            write(entry.item);
            ++slot;
        }
        // Every slot after the list's end is cleared, so no item of a longer old list remains.
        for (; slot <= m_policy.lastZeroSlot; ++slot) write(0);
    }
    return true;
}
