#include "app/StatusBarLayout.h"

#include <QtMath>
#include <algorithm>

QRect MainWindowStartFrame(const QRect& screenGeometry, double logicalDpiY) {
    const int height = std::max(0, screenGeometry.height() - TwipsToPixels(400, logicalDpiY));
    return QRect(screenGeometry.left(), screenGeometry.top(), screenGeometry.width(), height);
}

clsStatusBarLayout::clsStatusBarLayout(double logicalDpiX, double logicalDpiY)
    : m_dpiX(logicalDpiX > 0 ? logicalDpiX : 96.0), m_dpiY(logicalDpiY > 0 ? logicalDpiY : 96.0) {}

int clsStatusBarLayout::TwipsToPixelsX(int twips) const {
    return TwipsToPixels(twips, m_dpiX);
}
int clsStatusBarLayout::TwipsToPixelsY(int twips) const {
    return TwipsToPixels(twips, m_dpiY);
}

StatusBarGeometry clsStatusBarLayout::Layout(int barWidth) const {
    StatusBarGeometry g;
    const int height = BarHeight();
    int fixed = 0;
    for (int i = 1; i < kStatusPanelCount; ++i) fixed += TwipsToPixelsX(kPanelTwips[i]);
    int left = 0;
    for (int i = 0; i < kStatusPanelCount; ++i) {
        const int width = i == 0 ? std::max(0, barWidth - fixed) : TwipsToPixelsX(kPanelTwips[i]);
        g.panels[i] = QRect(left, 0, width, height);
        left += width;
    }

    const int indicatorWidth = TwipsToPixelsX(kIndicatorWidthTwips);
    const int indicatorHeight = std::min(height, TwipsToPixelsY(kIndicatorHeightTwips));
    const int indicatorTop = (height - indicatorHeight) / 2;
    const int offset = TwipsToPixelsX(kIndicatorOffsetTwips);
    g.communication =
        QRect(g.panels[2].left() - offset, indicatorTop, indicatorWidth, indicatorHeight);
    g.status = QRect(g.panels[3].left() - offset, indicatorTop, indicatorWidth, indicatorHeight);

    // The progress bar fills panel 2 up to a small gap before the port indicator.
    const int progressTop = TwipsToPixelsY(kProgressTopTwips);
    const int progressLeft = g.panels[1].left() + TwipsToPixelsX(kProgressLeftTwips);
    const int progressRight = g.communication.left() - TwipsToPixelsX(kProgressLeftTwips);
    g.progress = QRect(progressLeft, progressTop, std::max(0, progressRight - progressLeft),
                       std::max(1, height - 2 * progressTop));
    return g;
}

QString clsStatusBarLayout::DesignText(int panel) {
    switch (panel) {
        case 2:
            return QStringLiteral("QDT4 Version: ---");
        case 3:
            return QStringLiteral("Communication : Offline");
        case 4:
            return QStringLiteral("QDT Status: Disconnected");
        default:
            return QString();
    }
}
