#pragma once
// Where the main window's status bar puts its five panels, the progress bar and the two
// indicators, for a given bar width. Design sizes are in twips (1/1440 inch) and are turned
// into pixels with the screen's logical DPI.
//
// A bar at least as wide as the five design widths together keeps panels 2 to 5 at their
// design widths and gives panel 1 the rest. A narrower bar first shrinks panels 2 to 5 toward
// the widths their own texts and indicators need, while panel 1 keeps its design width; past
// that, panel 1 gets what they leave, but never less than the width its operation messages need
// while the bar is that wide: panels 2 to 5 then share the rest in proportion to their needs.
// The progress bar sits 60 twips below the bar's top and 50 twips into panel 2; the port and
// unit-state indicators sit 385 twips left of the left edges of panels 3 and 4, at the right end
// of panels 2 and 3.

#include <QRect>
#include <QString>
#include <QStringList>
#include <array>

#include "core/Twips.h"

constexpr int kStatusPanelCount = 5;

// Widths in pixels, panel 1 at index 0.
using StatusPanelWidths = std::array<int, kStatusPanelCount>;

struct StatusBarGeometry {
    std::array<QRect, kStatusPanelCount> panels;  // panel 1 at index 0
    QRect progress;
    QRect communication;
    QRect status;
};

class clsStatusBarLayout {
  public:
    static constexpr std::array<int, kStatusPanelCount> kPanelTwips = {8819, 4410, 4410, 5292,
                                                                       2540};
    static constexpr int kBarHeightTwips = 375;
    static constexpr int kProgressTopTwips = 60;
    static constexpr int kProgressLeftTwips = 50;
    static constexpr int kIndicatorOffsetTwips = 385;
    static constexpr int kIndicatorWidthTwips = 285;
    static constexpr int kIndicatorHeightTwips = 225;

    clsStatusBarLayout(double logicalDpiX, double logicalDpiY);

    int TwipsToPixelsX(int twips) const;
    int TwipsToPixelsY(int twips) const;
    int BarHeight() const { return TwipsToPixelsY(kBarHeightTwips); }
    // The five design widths together.
    int DesignWidth() const;
    // The layout of a bar `barWidth` pixels wide (and BarHeight() high) whose panels need the
    // given widths (panel 1: its operation messages; panels 2 to 5: their texts, and the
    // indicator at the right end of panels 2 and 3). Without needs, panels 2 to 5 never shrink.
    StatusBarGeometry Layout(int barWidth) const;
    StatusBarGeometry Layout(int barWidth, const StatusPanelWidths& needs) const;
    // Panel widths alone, as Layout gives them.
    StatusPanelWidths PanelWidths(int barWidth, const StatusPanelWidths& needs) const;

    // The operation messages panel 1 must show whole: upload and download completed, and
    // downloading.
    static QStringList OperationTextIds();

    // The design texts of the panels (panel 5 is the clock and has none).
    static QString DesignText(int panel);

  private:
    double m_dpiX;
    double m_dpiY;
};

// The main window's frame at start-up: as wide as the screen, as high as the screen less 400
// twips, at the screen's top left corner.
QRect MainWindowStartFrame(const QRect& screenGeometry, double logicalDpiY);
