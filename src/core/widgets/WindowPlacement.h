#pragma once
// Where a window first appears on its screen: at its design size where that fits, smaller where
// the window with its frame would not fit the screen's available area (a small screen, a panel).

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// The window's inner geometry: `designSize`, made smaller where the window with its `frame` would
// not fit `available`, centred over `over` (the window it belongs to, frame included; an invalid
// rectangle centres it on the area) and moved wholly inside the area.
QRect FittedWindowGeometry(const QRect& available, const QMargins& frame, const QRect& over,
                           const QSize& designSize);

// The frame the window manager put around `window`: none until the window is shown.
QMargins WindowFrameMargins(const QWidget& window);

// Places the top-level `window` for its first showing by FittedWindowGeometry: over the window
// `over` belongs to when it is shown (its frame standing for the one `window` will get), else
// centred on `window`'s screen.
void PlaceWindowFirstTime(QWidget& window, const QWidget* over, const QSize& designSize);
