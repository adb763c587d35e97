#pragma once
// The rules of the shift operating sheet, without widgets: the load from the unit, the product
// list and its slot map, the three entry boxes with their last accepted texts, and Start and End
// with their messages. The window shows what this class holds and hands every event over.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "core/EntryState.h"
#include "records/clsShiftStartEnd.h"

// True when security is on and the logged-in setup user 2 or 3 lacks the shift right (7).
bool ShiftRightRefused();

namespace shift_operations {

enum class Box { Load = 0, StartRemaining = 1, EndRemaining = 2 };
inline constexpr int kBoxCount = 3;

// Where the sheet stands; each situation enables its own buttons.
enum class Situation {
    LoadedRunning,
    LoadedNoShift,
    Sending,
    StartSucceeded,
    StartFailed,
    EndSucceeded,
    EndFailed,
};

struct Buttons {
    bool start = false;
    bool end = false;
    bool close = false;
    bool operator==(const Buttons&) const = default;
};

// The buttons of every situation.
Buttons ButtonsFor(Situation situation);

// The lowest and highest value a box takes, both included.
float LowerBound(Box box);
float UpperBound(Box box);

}  // namespace shift_operations

class ShiftOperationsRules {
  public:
    using Box = shift_operations::Box;
    using Situation = shift_operations::Situation;

    // The load: the right check, the unit's shift data and the products in use. True when the
    // sheet may be shown (what blnShiftStartEndSuccess reports); False after the message of
    // whoever refused.
    bool Load();

    // --- What the window shows ---
    QString StartTime() const { return m_startTime; }
    QString NewShiftStart() const { return m_newShiftStart; }
    QString CurrentShiftEnd() const { return m_currentShiftEnd; }
    QString BoxText(Box box) const { return m_boxText[Index(box)]; }
    QString AcceptedText(Box box) const;
    QStringList ProductNames() const { return m_productNames; }
    QList<quint8> SlotMap() const { return m_slotOfItem; }
    int CurrentItem() const { return m_currentItem; }
    quint8 CurrentSlot() const { return m_currentSlot; }
    Situation CurrentSituation() const { return m_situation; }
    shift_operations::Buttons Buttons() const { return shift_operations::ButtonsFor(m_situation); }
    bool IsSending() const { return m_situation == Situation::Sending; }
    ShiftProductRecord StartRecord(int slot) const { return m_start.at(slot); }
    ShiftProductRecord EndRecord(int slot) const { return m_end.at(slot); }

    // --- Events ---
    // A product chosen in the list. False, with nothing changed, while a box holds a refused
    // text.
    bool ChooseProduct(int item);
    // The box took the focus: it shows its last accepted text. Every text the sheet shows in a
    // box (filled in from the unit or accepted on leaving) is in the unit's notation.
    void BoxGotFocus(Box box);
    // A typed key: the character the box takes, or a null QChar.
    QChar FilterKey(Box box, QChar key, const QString& text) const;
    // The box's text as the user changed it.
    void SetBoxText(Box box, const QString& text);
    // The box was left: True when its text was accepted: a typed text is checked and cut to one
    // decimal, a text left as the box showed it stands as it is. Otherwise the message was
    // shown, the last accepted text is back in the box and the focus belongs there.
    bool BoxLostFocus(Box box);
    // Start and End. False when nothing was sent (refused box, No to the question).
    bool Start();
    bool End();

    // Told when the buttons change while a start or end is on its way.
    std::function<void()> onSituationChanged;

  private:
    static int Index(Box box) { return static_cast<int>(box); }
    // The box's object name, the key of its entry state.
    static QString BoxName(Box box);
    EntryState& State(Box box) { return m_boxes[BoxName(box)]; }
    // The sheet puts the texts into the boxes; they are the boxes' last accepted texts.
    void ShowBoxTexts(const std::array<QString, shift_operations::kBoxCount>& texts);
    // Every box that holds something other than its last accepted text is checked as if it
    // were left; False when one of them is refused.
    bool EntriesAccepted();
    void SaveProductEntries();
    void ShowProduct(int item);
    void StoreTimesAndRecords(bool withStart);
    void SetSituation(Situation situation);
    void FillProductList();

    std::array<ShiftProductRecord, clsShiftStartEnd::kSlots> m_start{};
    std::array<ShiftProductRecord, clsShiftStartEnd::kSlots> m_end{};
    QString m_startTime;
    QString m_newShiftStart;
    QString m_currentShiftEnd;
    std::array<QString, shift_operations::kBoxCount> m_boxText;
    // Each box's last accepted text (what the sheet showed last), and whether its last leaving
    // was refused: it stays so until it is left with a good text.
    EntryStates m_boxes;
    QStringList m_productNames;
    QList<quint8> m_slotOfItem;
    int m_currentItem = -1;
    quint8 m_currentSlot = 0;
    Situation m_situation = Situation::LoadedNoShift;
};
