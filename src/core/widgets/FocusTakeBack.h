#pragma once
// What follows a failed check of an entry box: the focus goes back to the box, the control that
// loses the focus to it is not checked for that, and the messages of the check come up once the
// focus is back in the box, over it. A check run from the box's focus-out gives the focus back
// once that focus change is over; a check run outside a focus change (OK, Enter, another button,
// a check that waited for the change to end) gives it back at once.

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

#include "core/FocusBack.h"

class FocusTakeBack {
  public:
    // `sheet` owns the boxes.
    explicit FocusTakeBack(QWidget* sheet) : m_sheet(sheet) {}

    // Runs `check` of `box` (True: the text passed) outside a focus change. The messages it
    // shows wait until it is over; refused, the focus goes back to `box` first.
    bool Check(QWidget* box, const std::function<bool()>& check);
    // The same from the focus-out of `box`: refused, the focus goes back to it once the focus
    // change under way is over.
    bool CheckLeaving(QWidget* box, const std::function<bool()>& check);
    // Runs `check` of boxes the focus need not be in (OK, Enter or another button), outside a
    // focus change: it answers the box it refused, nullptr when everything passed, and brings
    // that box's tab to the front itself. The messages it shows wait; refused, the focus goes
    // into the box first. True when everything passed.
    bool CheckEntries(const std::function<QWidget*()>& check);
    // CheckEntries for a sheet whose rules name its boxes by `Box`: `check` is told the box of
    // `boxes` that has the sheet's focus (null: none) and answers the box it refused, if any;
    // `shown` brings the sheet up to date after it. True when none was refused.
    template <typename Box>
    bool CheckBoxes(const QList<std::pair<Box, QWidget*>>& boxes,
                    const std::function<std::optional<Box>(const Box* focused)>& check,
                    const std::function<void()>& shown) {
        std::optional<Box> focused;
        for (const auto& [box, widget] : boxes)
            if (m_sheet->focusWidget() == widget) focused = box;
        return CheckEntries([&]() -> QWidget* {
            const std::optional<Box> refused = check(focused ? &*focused : nullptr);
            shown();
            for (const auto& [box, widget] : boxes)
                if (refused && *refused == box) return widget;
            return nullptr;
        });
    }

    // True from the start of a check until it passed or the focus is back in its box: the focus
    // moves meanwhile are the sheet's own, and the sheet's buttons do nothing.
    bool Busy() const { return m_checking || m_back.Pending(); }
    // True when a focus-out with `reason` is the user leaving a box, so its check runs: a move
    // between the window's controls (IsUserFocusMove) while the sheet moves no focus itself.
    bool Leaves(Qt::FocusReason reason) const;

  private:
    bool Run(const std::function<QWidget*()>& check, bool leaving);

    QWidget* m_sheet;
    bool m_checking = false;
    FocusBack<const QWidget*> m_back;
};
