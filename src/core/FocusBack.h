#pragma once
// The entry box a failed check gives the focus back to. Until the focus is in it again, the focus
// moves are the sheet's own: the control that loses the focus to it was not left by the user (it
// is not checked for that), and the focus coming into the box is no new entry (the box keeps the
// text being corrected).

template <typename Box>
class FocusBack {
  public:
    // The check of `box` failed on leaving it: the focus goes back to it.
    void GiveTo(const Box& box) {
        m_box = box;
        m_pending = true;
    }
    // Nothing is on its way back any more (the sheet loads anew, or the check ran in place).
    void Forget() { m_pending = false; }
    // True while the focus is on its way back to a box.
    bool Pending() const { return m_pending; }
    // The focus came into `box`: True, once, when it is the box the focus was given back to.
    bool Arrived(const Box& box) {
        if (!m_pending || !(m_box == box)) return false;
        m_pending = false;
        return true;
    }

  private:
    Box m_box{};
    bool m_pending = false;
};
