#pragma once
// The passcode text box of the passcode dialogs: "*" for each character, digits only (a typed
// letter is discarded, a paste holding one is refused whole). At most six characters can be
// typed or pasted, by any key, modifiers included, or an input method; a longer passcode the
// program puts into the box is shown whole and may be shortened.

class FocusTakeBack;
class QEvent;
class QLineEdit;

QLineEdit* NewPasscodeBox(const char* objectName);

// True when `event` takes the focus from a box to another control of the same window
// (IsUserFocusMove) while the window's `takeBack` moves no focus itself; the window losing the
// focus, a popup or the menu bar does not count. A press on Cancel reaches the button after the
// focus has left the box, so a check run on this waits for the next turn, and goes through
// `takeBack`.
bool LeavesBoxInsideWindow(const QEvent* event, const FocusTakeBack& takeBack);
