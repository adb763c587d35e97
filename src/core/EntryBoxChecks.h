#pragma once
// The checks of a sheet's entry boxes before whatever stores or sends what the boxes show (OK,
// Enter, Download, a button or a choice that takes the boxes' values): every box edited since its
// last check is checked then, also where its check on leaving did not run (a press on Cancel
// keeps a box left for Cancel from being checked). An edit a box shows is stored or sent, or
// refused with its message; it is never lost.

#include <QList>
#include <optional>

#include "core/FocusBack.h"

// The rules of a sheet whose boxes are checked that way.
template <typename Box>
class EditedBoxChecks {
  public:
    virtual ~EditedBoxChecks() = default;

    // Before the boxes' values are stored or sent: every box edited since its last check is
    // checked now. `focused` is the box that has the focus, or null. Answers the first box
    // refused (its message was shown), or none; a refused box without the focus is to get it,
    // its text kept for correction.
    std::optional<Box> CheckEditedBoxes(const Box* focused) {
        return CheckEditedBoxes(focused, EntryBoxes());
    }
    // The same for `boxes` only (those whose texts a choice is about to replace), in order, up
    // to the first one refused.
    std::optional<Box> CheckEditedBoxes(const Box* focused, const QList<Box>& boxes) {
        for (const Box& box : boxes) {
            if (!EditedSinceCheck(box)) continue;
            if (!(focused && *focused == box ? CheckBoxInPlace(box) : CheckEntry(box))) return box;
        }
        return std::nullopt;
    }
    // The box's check while it keeps the focus.
    virtual bool CheckBoxInPlace(Box box) { return CheckEntry(box); }

  protected:
    // The check of the box's text as OK and Enter run it. False: its message was shown.
    virtual bool CheckEntry(Box box) = 0;
    // The sheet's entry boxes, in the order OK checks them.
    virtual QList<Box> EntryBoxes() const = 0;
    // True when the box shows an edit its check has not passed yet.
    virtual bool EditedSinceCheck(Box box) = 0;
};

// The number boxes of the product setup sheet, the temperature dialog and the meter calibration
// sheet. A failed check on leaving a box gives the focus back to it, and its next focus-in is
// then no new entry (the box keeps the text being corrected); the same check can also run while
// the box keeps the focus (OK or Enter with the focus in the box).
//
// A press on Cancel turns the checks on leaving a box off until the sheet loads again, so the box
// that loses the focus to Cancel is not checked for it; what stores or sends the boxes' values
// still checks them (CheckEditedBoxes).
template <typename Box>
class EntryBoxChecks : public EditedBoxChecks<Box> {
  public:
    void CancelMouseDown() { blnCancelPressed = true; }
    bool blnCancelPressed = false;  // set by a press on Cancel, cleared by the sheet's load

    // The focus never left, so none comes back.
    bool CheckBoxInPlace(Box box) override {
        const bool ok = this->CheckEntry(box);
        m_focusBack.Forget();
        return ok;
    }

  protected:
    // The check on leaving the box: none after a press on Cancel.
    bool CheckOnLeaving(Box box) { return blnCancelPressed || this->CheckEntry(box); }

    // After a failed check on leaving: `box` gets the focus back.
    void GiveFocusBack(Box box) { m_focusBack.GiveTo(box); }
    // True, once, when `box` is the box given the focus back after a failed check.
    bool TakeFocusBack(Box box) { return m_focusBack.Arrived(box); }
    void ForgetFocusBack() { m_focusBack.Forget(); }

  private:
    FocusBack<Box> m_focusBack;
};
