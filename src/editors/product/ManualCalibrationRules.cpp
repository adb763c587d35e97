/*
 * Keeps the manual calibration editor's four tables of eight optional flow-rate and encoder-count
 * points, and the rules that change them. clsManualCalibrationRules::Load reads the global
 * calibration model into objCalibPoints and keeps a sorted copy as loaded. The point editor
 * clsFlowRateInputRules works on its own copy of the tables, taken in Prepare. Its accepted result
 * comes back through UpdateFlowEncoderValues, which sorts again. OK compares the working tables
 * with the loaded copy and writes every slot back only when they differ, after the login. The free
 * functions hold the sort, band, neighbour and deletion rules.
 */
#include "editors/product/ManualCalibrationRules.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "core/Platform.h"
#include "core/modDecimalThousand.h"
#include "model/clsCCLoginInfo.h"
#include "model/clsCalibration.h"

namespace manual_calibration {

namespace {

// True when `a` belongs after `b`: a higher flow rate, or an equal flow rate with higher counts.
// The sort swaps a pair when this holds, so the run ends ascending.
bool Before(const clsFlowEncoderData& a, const clsFlowEncoderData& b) {
    return a.FlowRate > b.FlowRate ||
           (a.FlowRate == b.FlowRate && a.EncoderCounts > b.EncoderCounts);
}

// The point a slot writes into the model: an empty slot writes 0 / 0.
clsFlowEncoderData Written(const std::optional<clsFlowEncoderData>& slot) {
    return slot ? *slot : clsFlowEncoderData{};
}

// A number typed with "." on any PC, or shown with the PC's own symbol: digits with at most one
// decimal symbol and at least one digit.
bool ReadPointNumber(QString text, float* value) {
    // The PC's symbol is turned into "." only when it is a single character other than "." and the
    // text holds no "." yet. So "1,5" on a comma PC reads as 1.5, while "1.5" is read as typed.
    const QString pc = GetLocaleDecimalSymbol();
    if (pc.size() == 1 && pc != QStringLiteral(".") && text.count(u'.') == 0)
        text.replace(pc.at(0), u'.');
    // Passes "12", "12.", "12.5" and ".5"; a sign, an exponent, spaces or a second "." fail.
    static const QRegularExpression plain(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!plain.match(text).hasMatch()) return false;
    bool ok = false;
    *value = text.toFloat(&ok);  // QString reads with the C locale's "."
    // The isfinite test keeps any infinite result out.
    return ok && std::isfinite(*value);
}

// The text a point editor's box was prepared with.
QString PreparedText(const EntryStates& boxes, const QString& box) {
    const EntryState* entry = boxes.Find(box);
    // A box that was never prepared gives a null QString.
    return entry ? entry->ShownText() : QString();
}

bool SamePoint(const std::optional<clsFlowEncoderData>& a,
               const std::optional<clsFlowEncoderData>& b) {
    // Two empty slots count as the same point; an empty slot and a used slot differ.
    if (!a || !b) return !a && !b;
    return a->FlowRate == b->FlowRate && a->EncoderCounts == b->EncoderCounts;
}

}  // namespace

// This is a bubble sort of the leading run. A pass stops at the first pair that holds an empty
// slot, so slots past a gap never move. Passes repeat until one makes no swap.
void SortCalibTable(CalibPoints& points, int table) {
    auto& t = points[table];
    bool swapped = true;
    while (swapped) {
        swapped = false;
        // i runs from 0 to 6, so t[i + 1] reaches slot 7.
        for (int i = 0; i < 7; ++i) {
            if (!t[i] || !t[i + 1]) break;
            if (Before(*t[i], *t[i + 1])) {
                std::swap(t[i], t[i + 1]);
                swapped = true;
            }
        }
    }
}

// Slot 0 with slot 1 empty always passes. Otherwise only the other points whose counts band, from
// counts / 1.0025 to counts * 1.0025 exclusive, holds the new counts take part. Each of them sets
// the verdict: true when the new point is on the same side of it in both flow and counts. The last
// one decides, and a point that lies in no band is refused. Example: q has 1000 counts, giving a
// band of about 997.51 to 1002.5. New counts of 1001 with a flow at or above q's pass, while
// counts of 1100 lie outside every band.
bool IsValidNewPoint(int table, int slot, const clsFlowEncoderData& point,
                     const CalibPoints& points) {
    const auto& t = points[table];
    if (slot == 0 && !t[1]) return true;
    bool verdict = false;
    for (int s = 0; s < 8; ++s) {
        if (s == slot) continue;
        // An empty slot ends the scan. If it is slot 0, no point came before and the new point
        // passes; otherwise the verdict so far stands.
        if (!t[s]) return s == 0 ? true : verdict;
        const clsFlowEncoderData& q = *t[s];
        const float low = q.EncoderCounts / 1.0025f;
        const float high = q.EncoderCounts * 1.0025f;
        if (point.EncoderCounts <= low || point.EncoderCounts >= high) continue;
        verdict = (point.FlowRate >= q.FlowRate && point.EncoderCounts >= q.EncoderCounts) ||
                  (point.FlowRate <= q.FlowRate && point.EncoderCounts <= q.EncoderCounts);
    }
    return verdict;
}

// Slots 0 and 7 and the last used slot always pass, and a slot whose previous slot is empty fails.
// Otherwise the two neighbours' counts must lie within 0.25% of their mean. Neighbours of 1000 and
// 1002 give 2 / 1001, about 0.002, which passes; 1000 and 1010 give about 0.00995, which fails.
bool CanDeletePoint(int table, int slot, const CalibPoints& points) {
    const auto& t = points[table];
    if (slot <= 0 || slot >= 7) return true;
    if (!t[slot + 1]) return true;
    if (!t[slot - 1]) return false;
    const float previous = t[slot - 1]->EncoderCounts;
    const float next = t[slot + 1]->EncoderCounts;
    // Counts may rise or fall toward the next point: the gap is taken either way.
    const float ratio = std::fabs(next - previous) / ((next + previous) / 2.0f);
    return ratio <= 0.0025f;
}

// When a used slot follows, the highest used slot's point moves into the emptied slot. Example:
// with slots 0 to 4 used, deleting slot 2 moves slot 4 into slot 2. Order is restored when
// UpdateFlowEncoderValues sorts the returned tables.
void DeleteCalibPoint(int table, int slot, CalibPoints& points) {
    auto& t = points[table];
    t[slot].reset();
    if (slot + 1 < 8 && t[slot + 1]) {
        for (int s = 7; s >= 0; --s) {
            if (t[s]) {
                t[slot] = t[s];
                t[s].reset();
                break;
            }
        }
    }
}

QString PointText(float value) {
    return SingleToText(value);
}

bool SamePoints(const CalibPoints& a, const CalibPoints& b) {
    for (int t = 0; t < 4; ++t)
        for (int s = 0; s < 8; ++s)
            if (!SamePoint(a[t][s], b[t][s])) return false;
    return true;
}

// --- The table editor ---

void clsManualCalibrationRules::Load() {
    // The tables are rebuilt from the model on each load. Slots with counts of 0 or below stay
    // empty, so the 0 / 0 points that OK writes read back as empty.
    objCalibPoints = {};
    m_table = 0;
    for (int t = 0; t < 4; ++t) {
        for (int s = 0; s < 8; ++s) {
            if (!gobjCalibration) continue;
            const clsFlowEncoderData point =
                gobjCalibration->GetSingleCalbValue(quint8(t), quint8(s));
            if (point.EncoderCounts > 0) objCalibPoints[t][s] = point;
        }
        SortCalibTable(objCalibPoints, t);
    }
    // The copy is kept after sorting, so IsChanged compares like with like.
    m_loaded = objCalibPoints;
}

void clsManualCalibrationRules::SelectTable(int table) {
    if (table >= 0 && table < 4) m_table = table;
}

// Row 0's button is always enabled, and each used slot enables the next row's button, so a point
// can be added only directly below a used slot. Used rows turn white; the rest keep the grey
// default.
std::array<Row, 8> clsManualCalibrationRules::Rows() const {
    std::array<Row, 8> rows;
    const auto& t = objCalibPoints[m_table];
    rows[0].buttonEnabled = true;
    for (int s = 0; s < 8; ++s) {
        if (t[s]) {
            rows[s].flowRate = PointText(t[s]->FlowRate);
            rows[s].encoderCounts = PointText(t[s]->EncoderCounts);
            rows[s].backColor = kWhite;
            if (s + 1 < 8) rows[s + 1].buttonEnabled = true;
        }
    }
    return rows;
}

void clsManualCalibrationRules::UpdateFlowEncoderValues(const CalibPoints& points) {
    objCalibPoints = points;
    for (int t = 0; t < 4; ++t) SortCalibTable(objCalibPoints, t);
}

bool clsManualCalibrationRules::IsChanged() const {
    return !SamePoints(objCalibPoints, m_loaded);
}

OkResult clsManualCalibrationRules::OK() {
    // With no model or no change, the editor closes without writing and without asking for the
    // login.
    if (!gobjCalibration || !IsChanged()) return OkResult::Close;
    if (!GetCCLoginInfoObject()->GetCCLoginStatus()) {
        const bool loggedIn = MainWindow().ShowCCLogin();
        // The cancel flag is reset whatever the dialog answered. A failed login keeps the editor
        // open with its edits.
        gblnLoginCancel = false;
        if (!loggedIn) return OkResult::StayOpen;
    }
    // Every slot is written, empty ones as 0 / 0, so a deleted point also clears its slot in the
    // model.
    for (int t = 0; t < 4; ++t)
        for (int s = 0; s < 8; ++s)
            gobjCalibration->SetSingleCalbValue(quint8(t), quint8(s),
                                                Written(objCalibPoints[t][s]));
    return OkResult::Close;
}

// --- The point editor ---

void clsFlowRateInputRules::Prepare(int table, int slot, const CalibPoints& points) {
    // An out-of-range table or slot is clamped, not refused: slot 9 edits slot 7.
    m_table = std::clamp(table, 0, 3);
    m_slot = std::clamp(slot, 0, 7);
    m_points = points;
    const auto& t = m_points[m_table];
    // The previous point is shown beside the boxes. Slot 0, or an empty previous slot, shows
    // "None" in both.
    if (m_slot > 0 && t[m_slot - 1]) {
        m_prevFlow = PointText(t[m_slot - 1]->FlowRate);
        m_prevCounts = PointText(t[m_slot - 1]->EncoderCounts);
    } else {
        m_prevFlow = m_prevCounts = QStringLiteral("None");
    }
    m_entries.Clear();
    m_entries[QStringLiteral("txtFlowRate")].Show(t[m_slot] ? PointText(t[m_slot]->FlowRate)
                                                            : QString());
    m_entries[QStringLiteral("txtEncoderCounter")].Show(
        t[m_slot] ? PointText(t[m_slot]->EncoderCounts) : QString());
    // Slot 0 can never be deleted from the editor.
    m_deleteEnabled = m_slot != 0;
    focusEncoderCounts = false;
}

QString clsFlowRateInputRules::FlowRateText() const {
    return PreparedText(m_entries, QStringLiteral("txtFlowRate"));
}

QString clsFlowRateInputRules::EncoderCountsText() const {
    return PreparedText(m_entries, QStringLiteral("txtEncoderCounter"));
}

bool clsFlowRateInputRules::AcceptsKey(QChar key) {
    // Codes 8 and 127, Backspace and Delete, pass along with the digits and ".".
    return (key >= u'0' && key <= u'9') || key == u'.' || key == QChar(8) || key == QChar(127);
}

bool clsFlowRateInputRules::AcceptsPaste(const QString& text) {
    for (const QChar c : text)
        if (!AcceptsKey(c)) return false;
    return true;
}

// The common prefix and suffix are trimmed, and only the middle of `after` is judged. "12" to
// "1a2" brings "a" and fails, while a pure deletion brings nothing and passes.
bool clsFlowRateInputRules::AcceptsEdit(const QString& before, const QString& after) {
    qsizetype start = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (start < shorter && before.at(start) == after.at(start)) ++start;
    qsizetype end = 0;
    while (end < shorter - start &&
           before.at(before.size() - 1 - end) == after.at(after.size() - 1 - end))
        ++end;
    return AcceptsPaste(after.mid(start, after.size() - start - end));
}

PointResult clsFlowRateInputRules::OK(const QString& flowRate, const QString& encoderCounts) {
    // If either box is empty, the editor closes without a change, even when the other box holds
    // text.
    if (flowRate.isEmpty() || encoderCounts.isEmpty()) return PointResult::Close;
    const std::optional<clsFlowEncoderData>& own = m_points[m_table][m_slot];
    // A box counts as kept only when the slot holds a point and the box still shows Prepare's
    // text. The point's exact float then stands in for its rounded text.
    const bool flowKept = own && !m_entries.Changed(QStringLiteral("txtFlowRate"), flowRate);
    const bool countsKept =
        own && !m_entries.Changed(QStringLiteral("txtEncoderCounter"), encoderCounts);
    if (flowKept && countsKept) return PointResult::Close;
    clsFlowEncoderData point;
    if (flowKept) point.FlowRate = own->FlowRate;
    if (countsKept) point.EncoderCounts = own->EncoderCounts;
    const bool flowOk = flowKept || ReadPointNumber(flowRate, &point.FlowRate);
    bool countsOk = countsKept || ReadPointNumber(encoderCounts, &point.EncoderCounts);
    // Counts of 0 would be dropped by the next reading of the tables.
    if (countsOk && point.EncoderCounts <= 0) countsOk = false;
    // A band failure is charged to the counts box, so that box takes the focus.
    if (flowOk && countsOk && !IsValidNewPoint(m_table, m_slot, point, m_points)) countsOk = false;
    if (flowOk && countsOk) {
        m_points[m_table][m_slot] = point;
        return PointResult::Changed;
    }
    // The counts box takes the focus when the counts failed; otherwise the flow rate box does.
    focusEncoderCounts = !countsOk;
    MessageBoxes().Show(QStringLiteral("Can not add/alter these calibration values"),
                        MsgButtons::OK, MsgIcon::None);
    return PointResult::StayOpen;
}

PointResult clsFlowRateInputRules::Delete() {
    // Delete is disabled for slot 0 and after a refused deletion, so a second press does nothing
    // until the next Prepare.
    if (!m_deleteEnabled) return PointResult::StayOpen;
    if (CanDeletePoint(m_table, m_slot, m_points)) {
        DeleteCalibPoint(m_table, m_slot, m_points);
        return PointResult::Changed;
    }
    MessageBoxes().Show(QStringLiteral("Can not delete these calibration values"), MsgButtons::OK,
                        MsgIcon::None);
    m_deleteEnabled = false;
    return PointResult::StayOpen;
}

}  // namespace manual_calibration
