#pragma once
// Keyboard rules the sheets share.

class QEvent;
class QObject;

// For an event filter installed on a sheet's buttons: Enter on the watched push button presses
// it, and the answer is True; any other event or object gives False.
bool PressButtonOnEnter(QObject* watched, QEvent* event);
