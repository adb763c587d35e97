#pragma once
// On a real screen (tools/screen-run) the window manager hands the activation around, frames
// and places windows in its own time, the longer the busier the machine. A row there waits for
// the state it checks (a window active or framed, a message closed, the focus in its box), never
// for a fixed time, and gives up only after kScreenWait.

class QWidget;

// The longest a row waits for a window or a state (ms), for the QTRY_*_WITH_TIMEOUT macros,
// QTest::qWaitFor and QTest::qWaitForWindowExposed/Active, on a screen or offscreen: a busy
// machine delays both. A passing row waits only as long as the state takes to come.
constexpr int kScreenWait = 20000;

// True when the screen's keyboard focus (the X server's input focus) is in `window`; always
// True where there is no X server (offscreen). Qt may count a window active before the window
// manager gave it the focus, or without it ever doing so.
bool ScreenFocusIn(const QWidget* window);

// Waits until `window` is active, up to kScreenWait. On a busy machine the window manager has
// been seen to leave a dialog that a test's click opened without the activation; when half the
// wait has passed, the window asks for it once.
bool WaitUntilActive(QWidget* window);
