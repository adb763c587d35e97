#include "app/MainStatusBar.h"

#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QResizeEvent>
#include <QTimer>

#include "core/Platform.h"

clsMainStatusBar::clsMainStatusBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sbarMain"));
    for (int i = 0; i < kStatusPanelCount; ++i) {
        auto* panel = new QLabel(clsStatusBarLayout::DesignText(i + 1), this);
        panel->setObjectName(QStringLiteral("sbarMainPanel%1").arg(i + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setIndent(4);
        panel->setTextFormat(Qt::PlainText);
        panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_panels[i] = panel;
    }
    m_panels[4]->setAlignment(Qt::AlignCenter);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pbarMain"));
    m_progress->setTextVisible(false);
    m_progress->hide();

    auto makeIndicator = [this](const char* name) {
        auto* indicator = new QLabel(this);
        indicator->setObjectName(QLatin1String(name));
        indicator->setFrameStyle(QFrame::Box | QFrame::Plain);
        indicator->setAutoFillBackground(true);
        SetIndicatorColour(indicator, QColor(255, 0, 0));
        return indicator;
    };
    m_communication = makeIndicator("picCommunication");
    m_status = makeIndicator("picStatus");

    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &clsMainStatusBar::UpdateClock);
    m_clock->start();
    UpdateClock();

    setFixedHeight(CurrentLayout().BarHeight());
}

clsStatusBarLayout clsMainStatusBar::CurrentLayout() const {
    return clsStatusBarLayout(logicalDpiX(), logicalDpiY());
}

void clsMainStatusBar::SetPanelText(int panel, const QString& text) {
    if (QLabel* label = Panel(panel)) label->setText(text);
}

QString clsMainStatusBar::PanelText(int panel) const {
    const QLabel* label = Panel(panel);
    return label ? label->text() : QString();
}

QLabel* clsMainStatusBar::Panel(int panel) const {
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
    m_panels[4]->setText(QLocale::system().toString(Clock().Now().time(), QLocale::ShortFormat));
}

void clsMainStatusBar::Relayout() {
    const clsStatusBarLayout layout = CurrentLayout();
    setFixedHeight(layout.BarHeight());
    const StatusBarGeometry g = layout.Layout(width());
    for (int i = 0; i < kStatusPanelCount; ++i) m_panels[i]->setGeometry(g.panels[i]);
    m_progress->setGeometry(g.progress);
    m_communication->setGeometry(g.communication);
    m_status->setGeometry(g.status);
    m_progress->raise();
    m_communication->raise();
    m_status->raise();
}

void clsMainStatusBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
}
