#pragma once
// The checks that the number boxes of the product setup sheet and the temperature dialog share.
// A failed check on leaving a box gives the focus back to it, and its next focus-in is then no
// new entry (the box keeps the text being corrected); the same check can also run while the box
// keeps the focus (OK or Enter with the focus in the box).

#include "core/FocusBack.h"

template <typename Box>
class EntryBoxChecks {
  public:
    virtual ~EntryBoxChecks() = default;

    // The box's check while it keeps the focus: the focus never left, so none comes back.
    bool CheckBoxInPlace(Box box) {
        const bool ok = CheckEntry(box);
        m_focusBack.Forget();
        return ok;
    }

  protected:
    // The check of the box's text as OK and Enter run it. False: its message was shown.
    virtual bool CheckEntry(Box box) = 0;

    // After a failed check on leaving: `box` gets the focus back.
    void GiveFocusBack(Box box) { m_focusBack.GiveTo(box); }
    // True, once, when `box` is the box given the focus back after a failed check.
    bool TakeFocusBack(Box box) { return m_focusBack.Arrived(box); }
    void ForgetFocusBack() { m_focusBack.Forget(); }

  private:
    FocusBack<Box> m_focusBack;
};
