#include "app/frmHelpViewer.h"

#include <QFileInfo>
#include <QImage>
#include <QTextDocument>
#include <QVBoxLayout>

#include "core/modServices.h"

QVariant clsHelpBrowser::loadResource(int type, const QUrl& name) {
    if (helpFile.isEmpty() || !name.isRelative()) return QTextBrowser::loadResource(type, name);
    QString path = name.path();
    if (!path.startsWith(QLatin1Char('/'))) path.prepend(QLatin1Char('/'));
    bool ok = false;
    const QByteArray data = ReadHelpObject(helpFile, path, &ok);
    if (!ok) return QVariant();
    if (type == QTextDocument::ImageResource) return QImage::fromData(data);
    return QString::fromUtf8(data);
}

frmHelpViewer::frmHelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmHelpViewer"));
    m_browser = new clsHelpBrowser(this);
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
    m_browser->helpFile = helpFile;
    m_browser->setHtml(QString::fromUtf8(html));
    const QString title = m_browser->documentTitle();
    setWindowTitle(QFileInfo(helpFile).fileName() + QStringLiteral(" - ") +
                   (title.isEmpty() ? topic : title));
    show();
    raise();
    activateWindow();
}
