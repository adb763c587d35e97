/*
 * Sizes and places a window before its first showing. The frame of the window it belongs to is
 * measured and passed to the geometry function. That function shrinks the inner size to what fits
 * the screen's available area, centres the window and clamps it inside that area.
 */
#include "core/widgets/WindowPlacement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

QRect FittedWindowGeometry(const QRect& available, const QMargins& frame, const QRect& over,
                           const QSize& designSize) {
    // Design width, capped by the room left after both side frames and never below 1; e.g. design
    // 1000, area 800 wide, frame 5 and 5 gives 790.
    const int width =
        std::max(1, std::min(designSize.width(), available.width() - frame.left() - frame.right()));
    const int height = std::max(
        1, std::min(designSize.height(), available.height() - frame.top() - frame.bottom()));
    QRect outer(0, 0, width + frame.left() + frame.right(), height + frame.top() + frame.bottom());
    outer.moveCenter(over.isValid() ? over.center() : available.center());
    // QRect::right() is left + width - 1, hence the +1. The outer max is applied last, so the left
    // edge stays in the area even when the window is wider than it.
    outer.moveLeft(
        std::max(available.left(), std::min(outer.left(), available.right() + 1 - outer.width())));
    outer.moveTop(
        std::max(available.top(), std::min(outer.top(), available.bottom() + 1 - outer.height())));
    return outer.marginsRemoved(frame);
}

QMargins WindowFrameMargins(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

void PlaceWindowFirstTime(QWidget& window, const QWidget* over, const QSize& designSize) {
    // A hidden owner counts as none, so the window centres on its own screen with no frame.
    if (over && !over->isVisible()) over = nullptr;
    QScreen* screen = over ? over->screen() : window.screen();
    if (!screen) return;
    // The window manager's frame is known only once a window is shown; the frame of the window
    // it belongs to is the same kind.
    const QMargins frame = over ? WindowFrameMargins(*over) : QMargins();
    window.setGeometry(FittedWindowGeometry(screen->availableGeometry(), frame,
                                            over ? over->frameGeometry() : QRect(), designSize));
}
