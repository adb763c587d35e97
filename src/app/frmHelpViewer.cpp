#include "app/frmHelpViewer.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QShortcut>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWindow>

#include "core/modServices.h"
#include "core/widgets/WindowPlacement.h"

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
    resize(kDesignSize);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // A sheet opened or closed while the viewer is open: follow the sheet that is now modal.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
        if (isVisible()) FollowModalSheet();
    });
}

void frmHelpViewer::FollowModalSheet() {
    QWidget* sheet = QApplication::activeModalWidget();
    QWindow* owner = sheet && sheet != this ? sheet->windowHandle() : nullptr;
    if (!windowHandle()) createWinId();
    if (windowHandle()->transientParent() != owner) windowHandle()->setTransientParent(owner);
}

void frmHelpViewer::PlaceFirstTime() {
    QWidget* over = QApplication::activeModalWidget();
    if (!over || over == this) over = QApplication::activeWindow();
    if (over == this) over = nullptr;
    PlaceWindowFirstTime(*this, over, kDesignSize);
    m_placed = true;
}

void frmHelpViewer::ShowTopic(const QString& helpFile, const QString& topic,
                              const QByteArray& html) {
    m_topic = topic;
    m_browser->helpFile = helpFile;
    m_browser->setHtml(QString::fromUtf8(html));
    const QString title = m_browser->documentTitle();
    setWindowTitle(QFileInfo(helpFile).fileName() + QStringLiteral(" - ") +
                   (title.isEmpty() ? topic : title));
    FollowModalSheet();
    if (!m_placed) PlaceFirstTime();
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
    m_browser->setFocus();
}
