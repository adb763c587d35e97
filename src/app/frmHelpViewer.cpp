#include "app/frmHelpViewer.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QScreen>
#include <QShortcut>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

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

QRect HelpViewerStartGeometry(const QRect& available, const QMargins& frame, const QRect& over,
                              const QSize& designSize) {
    const int width =
        std::max(1, std::min(designSize.width(), available.width() - frame.left() - frame.right()));
    const int height = std::max(
        1, std::min(designSize.height(), available.height() - frame.top() - frame.bottom()));
    QRect outer(0, 0, width + frame.left() + frame.right(), height + frame.top() + frame.bottom());
    outer.moveCenter(over.isValid() ? over.center() : available.center());
    outer.moveLeft(
        std::max(available.left(), std::min(outer.left(), available.right() + 1 - outer.width())));
    outer.moveTop(
        std::max(available.top(), std::min(outer.top(), available.bottom() + 1 - outer.height())));
    return outer.marginsRemoved(frame);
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
    QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The window manager's frame is known only once the window is shown; the frame of the
    // window it helps with is the same kind.
    QMargins frame;
    QRect overFrame;
    if (over) {
        overFrame = over->frameGeometry();
        const QRect inner = over->geometry();
        frame = QMargins(inner.left() - overFrame.left(), inner.top() - overFrame.top(),
                         overFrame.right() - inner.right(), overFrame.bottom() - inner.bottom());
    }
    setGeometry(HelpViewerStartGeometry(screen->availableGeometry(), frame, overFrame));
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
