#include "app/frmHelpViewer.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

frmHelpViewer::frmHelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmHelpViewer"));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("txtHelp"));
    m_browser->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(720, 560);
}

void frmHelpViewer::ShowTopic(const QString& helpFile, const QString& topic,
                              const QByteArray& html) {
    m_topic = topic;
    m_browser->setHtml(QString::fromUtf8(html));
    const QString title = m_browser->documentTitle();
    setWindowTitle(QFileInfo(helpFile).fileName() + QStringLiteral(" - ") +
                   (title.isEmpty() ? topic : title));
    show();
    raise();
    activateWindow();
}
