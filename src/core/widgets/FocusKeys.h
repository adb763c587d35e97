#pragma once
// Keyboard rules the sheets share.

#include <Qt>

class QEvent;
class QObject;
class QWidget;

// For an event filter installed on a sheet's buttons: Enter on the watched push button presses
// it, and the answer is True; any other event or object gives False.
bool PressButtonOnEnter(QObject* watched, QEvent* event);

// A sheet's own focus route after Tab: after `waitMs`, `target` takes the focus with `reason`,
// but only when the focus is still where it is now. A user who moved on in the meantime (a
// click, another key), or a refused box that took the focus back, keeps it there.
void MoveFocusLater(QWidget* target, int waitMs, Qt::FocusReason reason);
