/*
 * Builds the main status bar from numbered text panels, a hidden progress bar, two coloured
 * indicators and a clock that rewrites panel 5 every second. Callers address panels from 1;
 * storage runs from 0. Every text change calls Relayout, which asks clsStatusBarLayout for
 * geometry from the current width, DPI and each panel's text need, places every child, raises the
 * overlays and refreshes tool tips for texts that no longer fit. Panel 1 is sized by the set of
 * operation texts, not by what it shows.
 */
#include "app/MainStatusBar.h"

#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>

#include "core/Platform.h"

clsMainStatusBar::clsMainStatusBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sbarMain"));
    // Panel number i + 1 is stored at index i; the object names follow the numbering,
    // sbarMainPanel1 onward.
    for (int i = 0; i < kStatusPanelCount; ++i) {
        auto* panel = new QLabel(clsStatusBarLayout::DesignText(i + 1), this);
        panel->setObjectName(QStringLiteral("sbarMainPanel%1").arg(i + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setIndent(4);
        panel->setTextFormat(Qt::PlainText);
        panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_panels[i] = panel;
    }
    // Index 4 is panel 5, the clock.
    m_panels[4]->setAlignment(Qt::AlignCenter);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pbarMain"));
    m_progress->setTextVisible(false);
    // Starts hidden; its place is still set on every relayout.
    m_progress->hide();

    auto makeIndicator = [this](const char* name) {
        auto* indicator = new QLabel(this);
        indicator->setObjectName(QLatin1String(name));
        indicator->setFrameStyle(QFrame::Box | QFrame::Plain);
        indicator->setAutoFillBackground(true);
        // Both indicators start red.
        SetIndicatorColour(indicator, QColor(255, 0, 0));
        return indicator;
    };
    m_communication = makeIndicator("picCommunication");
    m_status = makeIndicator("picStatus");

    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &clsMainStatusBar::UpdateClock);
    m_clock->start();
    // Filled at once, so the clock shows before the first tick a second later.
    UpdateClock();

    setFixedHeight(CurrentLayout().BarHeight());
}

clsStatusBarLayout clsMainStatusBar::CurrentLayout() const {
    return clsStatusBarLayout(logicalDpiX(), logicalDpiY());
}

void clsMainStatusBar::SetPanelText(int panel, const QString& text) {
    QLabel* label = Panel(panel);
    if (!label) return;
    label->setText(text);
    Relayout();
}

void clsMainStatusBar::SetOperationTexts(const QStringList& texts) {
    m_operationTexts = texts;
    Relayout();
}

int clsMainStatusBar::TextNeed(int panel, const QString& text) const {
    const QLabel* label = Panel(panel);
    // An out-of-range panel needs no width.
    if (!label) return 0;
    // The frame on both sides, the indent before the text and as much after it.
    return label->fontMetrics().horizontalAdvance(text) + 2 * label->frameWidth() +
           2 * std::max(0, label->indent());
}

StatusPanelWidths clsMainStatusBar::PanelNeeds() const {
    const clsStatusBarLayout layout = CurrentLayout();
    StatusPanelWidths needs{};
    // Panel 1 takes the widest operation text so its width holds as the operation changes; with no
    // operation texts its need is 0.
    for (const QString& text : m_operationTexts) needs[0] = std::max(needs[0], TextNeed(1, text));
    for (int panel = 2; panel <= kStatusPanelCount; ++panel)
        needs[panel - 1] = TextNeed(panel, PanelText(panel));
    // Panels 2 and 3 hold the port and unit-state indicators at their right ends.
    const int indicator = layout.TwipsToPixelsX(clsStatusBarLayout::kIndicatorOffsetTwips);
    // Panels 2 and 3 need the indicator's room in addition to their text.
    needs[1] += indicator;
    needs[2] += indicator;
    return needs;
}

void clsMainStatusBar::UpdateToolTips() {
    for (int panel = 1; panel <= kStatusPanelCount; ++panel) {
        QLabel* label = Panel(panel);
        const QString text = label->text();
        int room = label->width();
        // The indicator's room is subtracted as in PanelNeeds, so the tip appears exactly when the
        // visible text space is short.
        if (panel == 2 || panel == 3)
            room -= CurrentLayout().TwipsToPixelsX(clsStatusBarLayout::kIndicatorOffsetTwips);
        // An empty panel never gets a tip.
        const bool cut = !text.isEmpty() && TextNeed(panel, text) > room;
        label->setToolTip(cut ? text : QString());
    }
}

QString clsMainStatusBar::PanelText(int panel) const {
    const QLabel* label = Panel(panel);
    return label ? label->text() : QString();
}

QLabel* clsMainStatusBar::Panel(int panel) const {
    // Numbers outside 1 to kStatusPanelCount answer null, which SetPanelText and PanelText then
    // ignore.
    if (panel < 1 || panel > kStatusPanelCount) return nullptr;
    return m_panels[panel - 1];
}

void clsMainStatusBar::SetIndicatorColour(QLabel* indicator, const QColor& colour) {
    QPalette palette = indicator->palette();
    palette.setColor(QPalette::Window, colour);
    indicator->setPalette(palette);
}

QColor clsMainStatusBar::IndicatorColour(const QLabel* indicator) const {
    return indicator->palette().color(QPalette::Window);
}

void clsMainStatusBar::UpdateClock() {
    // Time only, in the system locale's short format.
    SetPanelText(5, QLocale::system().toString(Clock().Now().time(), QLocale::ShortFormat));
}

void clsMainStatusBar::Relayout() {
    const clsStatusBarLayout layout = CurrentLayout();
    // Height and geometry come from the current DPI each time, not from values kept at
    // construction.
    setFixedHeight(layout.BarHeight());
    const StatusBarGeometry g = layout.Layout(width(), PanelNeeds());
    for (int i = 0; i < kStatusPanelCount; ++i) m_panels[i]->setGeometry(g.panels[i]);
    m_progress->setGeometry(g.progress);
    m_communication->setGeometry(g.communication);
    m_status->setGeometry(g.status);
    // Raised after placing, so the progress bar and indicators draw over any panel they overlap.
    m_progress->raise();
    m_communication->raise();
    m_status->raise();
    // Tool tips last, since they test the widths just set.
    UpdateToolTips();
}

void clsMainStatusBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The base handler runs first; the children are then placed for the new width.
    Relayout();
}
