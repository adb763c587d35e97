#pragma once
// The main window's status bar `sbarMain`: five panels (panel 5 a clock), the progress bar
// `pbarMain` over panel 2 and the indicators `picCommunication` and `picStatus` left of panels
// 3 and 4. It lays them out with clsStatusBarLayout whenever its width or a panel's text
// changes; a panel whose text does not fit shows it whole in its tool tip.

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <array>

#include "app/StatusBarLayout.h"

class QLabel;
class QProgressBar;
class QTimer;

class clsMainStatusBar : public QWidget {
    Q_OBJECT
  public:
    explicit clsMainStatusBar(QWidget* parent = nullptr);

    void SetPanelText(int panel, const QString& text);
    QString PanelText(int panel) const;
    QLabel* Panel(int panel) const;
    QProgressBar* ProgressBar() const { return m_progress; }
    QLabel* CommunicationIndicator() const { return m_communication; }
    QLabel* StatusIndicator() const { return m_status; }
    // The operation messages panel 1 must show whole (in the current language).
    void SetOperationTexts(const QStringList& texts);
    // The widths the panels need for their current texts (panel 1: the operation messages).
    StatusPanelWidths PanelNeeds() const;
    // The width a panel needs to show the text whole.
    int TextNeed(int panel, const QString& text) const;
    void SetIndicatorColour(QLabel* indicator, const QColor& colour);
    QColor IndicatorColour(const QLabel* indicator) const;
    // Re-reads the logical DPI (after the window moved to its screen) and lays out again.
    void Relayout();
    // Shows the current time in the clock panel.
    void UpdateClock();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    clsStatusBarLayout CurrentLayout() const;
    void UpdateToolTips();
    QStringList m_operationTexts;
    std::array<QLabel*, kStatusPanelCount> m_panels{};
    QProgressBar* m_progress;
    QLabel* m_communication;
    QLabel* m_status;
    QTimer* m_clock;
};
