#pragma once
// The rules of the manual calibration table editor and of its point editor, without widgets.
// The four tables are held by value: 4 x 8 optional points, an empty slot holds none.

#include <QString>
#include <array>
#include <optional>

#include "core/EntryState.h"
#include "model/ProductTypes.h"

namespace manual_calibration {

constexpr quint32 kWhite = 0xFFFFFF;
constexpr quint32 kGrey = 0xC0C0C0;

using CalibPoints = std::array<std::array<std::optional<clsFlowEncoderData>, 8>, 4>;

// In each table the run of used slots from slot 0 up to the first empty slot ascends by flow
// rate, equal flow rates by encoder counts; points behind a gap keep their slots.
void SortCalibTable(CalibPoints& points, int table);
// The band rule of a new or altered point `point` for slot `slot`.
bool IsValidNewPoint(int table, int slot, const clsFlowEncoderData& point,
                     const CalibPoints& points);
// The neighbour rule of a deletion.
bool CanDeletePoint(int table, int slot, const CalibPoints& points);
// Empties the slot and closes the gap with the last point of the table.
void DeleteCalibPoint(int table, int slot, CalibPoints& points);
// A single's text: at most 7 significant digits, the PC's number form.
QString PointText(float value);
// True when both sets hold the same points in the same slots.
bool SamePoints(const CalibPoints& a, const CalibPoints& b);

struct Row {
    QString flowRate;
    QString encoderCounts;
    quint32 backColor = kGrey;
    bool buttonEnabled = false;
};

enum class OkResult { Close, StayOpen };

class clsManualCalibrationRules {
  public:
    // Reads the four tables of the global calibration model: points with encoder counts of 0 or
    // below are left out and each table is sorted. The result is kept as the tables as loaded.
    void Load();
    void SelectTable(int table);
    int Table() const { return m_table; }
    // The rows of the table shown.
    std::array<Row, 8> Rows() const;
    // What an accepted point edit hands back: the whole set, sorted again.
    void UpdateFlowEncoderValues(const CalibPoints& points);
    // True when the working tables differ from the tables as loaded (both sorted and cleaned,
    // so a model that merely holds its points out of order or with empty slots is no change).
    bool IsChanged() const;
    // Unchanged: nothing is written and nothing is asked, the model keeps its tables exactly as
    // read. Changed: after the C and C login, all 32 slots are written (0 / 0 for an empty one).
    OkResult OK();

    CalibPoints objCalibPoints{};

  private:
    int m_table = 0;
    CalibPoints m_loaded{};
};

// What the point editor's OK or Delete leads to.
enum class PointResult { Close, Changed, StayOpen };

class clsFlowRateInputRules {
  public:
    // FlowRateEncoderCount: keeps the table and slot and its own copy of the tables.
    void Prepare(int table, int slot, const CalibPoints& points);

    // The digits, "." and Backspace pass.
    static bool AcceptsKey(QChar key);
    // A paste passes when it holds only the characters a key may bring.
    static bool AcceptsPaste(const QString& text);

    // A change of a box's text from `before` to `after` passes when what it brings holds only
    // the characters a key may bring; a text the program put into the box is not judged.
    static bool AcceptsEdit(const QString& before, const QString& after);

    // OK with the two texts. A box still holding the text it was prepared with stands for the
    // point's own value; both untouched close without a change. Changed: the new tables are in
    // Points(). StayOpen: the message was shown and `focusEncoderCounts` says which box takes
    // the focus.
    PointResult OK(const QString& flowRate, const QString& encoderCounts);
    PointResult Delete();

    const CalibPoints& Points() const { return m_points; }
    QString PreviousFlowRate() const { return m_prevFlow; }
    QString PreviousEncoderCounts() const { return m_prevCounts; }
    QString FlowRateText() const;
    QString EncoderCountsText() const;
    bool DeleteEnabled() const { return m_deleteEnabled; }
    bool focusEncoderCounts = false;
    int Slot() const { return m_slot; }

  private:
    int m_table = 0;
    int m_slot = 0;
    CalibPoints m_points{};
    QString m_prevFlow, m_prevCounts;
    // The two boxes (txtFlowRate, txtEncoderCounter) as prepared.
    EntryStates m_entries;
    bool m_deleteEnabled = true;
};

}  // namespace manual_calibration
