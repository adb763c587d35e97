/*
 * Turns the twips design of the status bar into pixel rectangles. PanelWidths picks the five
 * widths from the bar width and the panels' needs. Layout lines the panels up left to right from x
 * 0, then places both indicators and the progress bar relative to the left edges of panels 2 to 4.
 */
#include "app/StatusBarLayout.h"

#include <QtMath>
#include <algorithm>

// The height never goes below 0 on a very low screen.
QRect MainWindowStartFrame(const QRect& screenGeometry, double logicalDpiY) {
    const int height = std::max(0, screenGeometry.height() - TwipsToPixels(400, logicalDpiY));
    return QRect(screenGeometry.left(), screenGeometry.top(), screenGeometry.width(), height);
}

// A DPI of zero or less falls back to 96, so every conversion has a usable scale.
clsStatusBarLayout::clsStatusBarLayout(double logicalDpiX, double logicalDpiY)
    : m_dpiX(logicalDpiX > 0 ? logicalDpiX : 96.0), m_dpiY(logicalDpiY > 0 ? logicalDpiY : 96.0) {}

int clsStatusBarLayout::TwipsToPixelsX(int twips) const {
    return TwipsToPixels(twips, m_dpiX);
}
int clsStatusBarLayout::TwipsToPixelsY(int twips) const {
    return TwipsToPixels(twips, m_dpiY);
}

int clsStatusBarLayout::DesignWidth() const {
    int total = 0;
    for (int twips : kPanelTwips) total += TwipsToPixelsX(twips);
    return total;
}

StatusPanelWidths clsStatusBarLayout::PanelWidths(int barWidth,
                                                  const StatusPanelWidths& needs) const {
    StatusPanelWidths design{};
    StatusPanelWidths need{};
    for (int i = 0; i < kStatusPanelCount; ++i) {
        design[i] = TwipsToPixelsX(kPanelTwips[i]);
        // Needs are clamped to 0 up to the design width, so no panel grows past its design and a
        // negative need counts as none.
        need[i] = std::clamp(needs[i], 0, design[i]);
    }
    StatusPanelWidths widths = design;
    // The deficit is how much wider the design is than the bar. Slack is the room panels 2 to 5
    // hold beyond their needs. For example, with slack 100 and deficit 40, a panel of design 300
    // and need 250 gives up 40*50/100 = 20 and ends at 280.
    const int deficit = DesignWidth() - barWidth;
    int slack = 0;
    int needed = 0;
    for (int i = 1; i < kStatusPanelCount; ++i) {
        slack += design[i] - need[i];
        needed += need[i];
    }
    if (deficit <= 0) {
        // At the design width or wider: the design widths, panel 1 takes the rest.
    } else if (deficit <= slack) {
        // Panels 2 to 5 give up part of their room beyond their needs, each in proportion to it.
        for (int i = 1; i < kStatusPanelCount; ++i)
            widths[i] =
                design[i] - static_cast<int>(qint64(deficit) * (design[i] - need[i]) / slack);
    } else {
        // Panels 2 to 5 at their needs; where that leaves panel 1 less than its own need, they
        // share what panel 1 leaves in proportion to their needs.
        const int room = std::max(0, barWidth - need[0]);
        // Sharing happens only when panel 1 has a need. For example, bar 500 and need[0] 300 leave
        // room 200. Needs 100, 100, 50, 50 total 300, above 200, so they become 66, 66, 33, 33,
        // and panel 1 gets 302.
        const bool share = need[0] > 0 && needed > room;
        for (int i = 1; i < kStatusPanelCount; ++i)
            widths[i] = share ? static_cast<int>(qint64(room) * need[i] / needed) : need[i];
    }
    // Panel 1 takes whatever the others leave, rounding remainders included, never below 0.
    int others = 0;
    for (int i = 1; i < kStatusPanelCount; ++i) others += widths[i];
    widths[0] = std::max(0, barWidth - others);
    return widths;
}

// With needs equal to the design widths there is no slack, and need[0] is 0, so panels 2 to 5 keep
// their design widths and only panel 1 shrinks, down to 0.
StatusBarGeometry clsStatusBarLayout::Layout(int barWidth) const {
    StatusPanelWidths design{};
    for (int i = 1; i < kStatusPanelCount; ++i) design[i] = TwipsToPixelsX(kPanelTwips[i]);
    return Layout(barWidth, design);
}

StatusBarGeometry clsStatusBarLayout::Layout(int barWidth, const StatusPanelWidths& needs) const {
    StatusBarGeometry g;
    const int height = BarHeight();
    const StatusPanelWidths widths = PanelWidths(barWidth, needs);
    int left = 0;
    for (int i = 0; i < kStatusPanelCount; ++i) {
        g.panels[i] = QRect(left, 0, widths[i], height);
        left += widths[i];
    }

    const int indicatorWidth = TwipsToPixelsX(kIndicatorWidthTwips);
    // The indicator is capped at the bar height and centred vertically in it.
    const int indicatorHeight = std::min(height, TwipsToPixelsY(kIndicatorHeightTwips));
    const int indicatorTop = (height - indicatorHeight) / 2;
    const int offset = TwipsToPixelsX(kIndicatorOffsetTwips);
    // Moving the indicator left of panel 3's left edge puts it inside the right end of panel 2.
    g.communication =
        QRect(g.panels[2].left() - offset, indicatorTop, indicatorWidth, indicatorHeight);
    g.status = QRect(g.panels[3].left() - offset, indicatorTop, indicatorWidth, indicatorHeight);

    // The progress bar fills panel 2 up to a small gap before the port indicator.
    const int progressTop = TwipsToPixelsY(kProgressTopTwips);
    const int progressLeft = g.panels[1].left() + TwipsToPixelsX(kProgressLeftTwips);
    // The progress bar stops the same 50-twip gap before the port indicator; its width is never
    // negative and its height at least 1.
    const int progressRight = g.communication.left() - TwipsToPixelsX(kProgressLeftTwips);
    g.progress = QRect(progressLeft, progressTop, std::max(0, progressRight - progressLeft),
                       std::max(1, height - 2 * progressTop));
    return g;
}

QStringList clsStatusBarLayout::OperationTextIds() {
    return {QStringLiteral("00000104"), QStringLiteral("27030101"), QStringLiteral("00000114")};
}

QString clsStatusBarLayout::DesignText(int panel) {
    switch (panel) {
        case 2:
            return QStringLiteral("QDT4 Version: ---");
        case 3:
            return QStringLiteral("Communication : Offline");
        case 4:
            return QStringLiteral("QDT Status: Disconnected");
        // Panels 1 and 5, and any other number, get an empty text.
        default:
            return QString();
    }
}
