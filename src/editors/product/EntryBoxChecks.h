#pragma once
// The checks that the number boxes of the product setup sheet, the temperature dialog and the
// meter calibration sheet share.
// A failed check on leaving a box gives the focus back to it, and its next focus-in is then no
// new entry (the box keeps the text being corrected); the same check can also run while the box
// keeps the focus (OK or Enter with the focus in the box).

// A press on Cancel turns the checks on leaving a box off until the sheet loads again, so the box
// that loses the focus to Cancel is not checked for it. Whatever stores or sends what the boxes
// show (OK, Enter, Download, Volume Dispensed, another product slot or table row) still checks
// every box edited since its last check: an edit the box shows is stored or sent, or refused
// with its message.

#include <QList>
#include <optional>

#include "core/FocusBack.h"

template <typename Box>
class EntryBoxChecks {
  public:
    virtual ~EntryBoxChecks() = default;

    void CancelMouseDown() { blnCancelPressed = true; }
    // Before the boxes' values are stored or sent: every box edited since its last check is
    // checked now, whatever the press on Cancel. `focused` is the box that has the focus, or null.
    // Answers the first box refused (its message was shown), or none; a refused box without the
    // focus is to get it back, its text kept for correction.
    std::optional<Box> CheckEditedBoxes(const Box* focused) {
        for (Box box : EntryBoxes()) {
            if (!EditedSinceCheck(box)) continue;
            if (focused && *focused == box ? CheckBoxInPlace(box) : CheckEntry(box)) continue;
            return box;
        }
        return std::nullopt;
    }
    bool blnCancelPressed = false;  // set by a press on Cancel, cleared by the sheet's load

    // The box's check while it keeps the focus: the focus never left, so none comes back.
    bool CheckBoxInPlace(Box box) {
        const bool ok = CheckEntry(box);
        m_focusBack.Forget();
        return ok;
    }

  protected:
    // The check of the box's text as OK and Enter run it. False: its message was shown.
    virtual bool CheckEntry(Box box) = 0;
    // The check on leaving the box: none after a press on Cancel.
    bool CheckOnLeaving(Box box) { return blnCancelPressed || CheckEntry(box); }
    // The sheet's entry boxes, in the order OK checks them.
    virtual QList<Box> EntryBoxes() const = 0;
    // True when the box's text was edited since the box got the focus or passed its check.
    virtual bool EditedSinceCheck(Box box) = 0;

    // After a failed check on leaving: `box` gets the focus back.
    void GiveFocusBack(Box box) { m_focusBack.GiveTo(box); }
    // True, once, when `box` is the box given the focus back after a failed check.
    bool TakeFocusBack(Box box) { return m_focusBack.Arrived(box); }
    void ForgetFocusBack() { m_focusBack.Forget(); }

  private:
    FocusBack<Box> m_focusBack;
};
