/*
 * Asks the X server over Qt's own XCB connection which window holds the input focus, and waits for
 * Qt's activation in two halves of kScreenWait.
 */
#include "ScreenWait.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <cstdlib>

bool ScreenFocusIn(const QWidget* window) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11) return true;
    if (!window) return false;
    xcb_connection_t* connection = x11->connection();
    xcb_get_input_focus_reply_t* focus =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (!focus) return false;
    const bool in = focus->focus == xcb_window_t(window->winId());
    // The reply comes from malloc inside XCB, so it must go to std::free, after the window ID has
    // been compared.
    std::free(focus);
    return in;
}

bool WaitUntilActive(QWidget* window) {
    if (QTest::qWaitForWindowActive(window, kScreenWait / 2)) return true;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, kScreenWait / 2);
}
