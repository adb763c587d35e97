#pragma once
// The checks of the entry boxes a user left, for sheets that check a box when it loses the
// focus. A check runs once the focus change that left the box is over, so a press on a button
// that switches the checks off is seen first and no message box opens inside a focus change;
// OK runs what is still waiting at once, before it decides.
//
// AfterFocusChange is the one wait for a focus change to be over, for every step that must not
// run inside it (a check, the focus given back to a refused box).

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

// Runs `step` once the current event, and the focus change it set off, is over; not when
// `context` is gone by then.
void AfterFocusChange(QObject* context, std::function<void()> step);

class PendingChecks {
  public:
    // Runs the check of `box`, left by a move of `reason`; `forOk` when OK runs it. Answers
    // False when the check failed.
    using Check = std::function<bool(QWidget* box, Qt::FocusReason reason, bool forOk)>;

    // `sheet` owns the boxes; waiting checks run only while it is shown.
    PendingChecks(QWidget* sheet, Check check) : m_sheet(sheet), m_check(std::move(check)) {}

    // The user left `box` by a move of `reason`: its check runs after the current event.
    void Queue(QWidget* box, Qt::FocusReason reason);
    // Runs the waiting checks, oldest first; False when one failed (the box has the focus back,
    // and what else was waiting is dropped).
    bool RunPendingChecks(bool forOk);

  private:
    struct Left {
        QPointer<QWidget> box;
        Qt::FocusReason reason = Qt::OtherFocusReason;
    };
    QWidget* m_sheet;
    Check m_check;
    QList<Left> m_left;
};
