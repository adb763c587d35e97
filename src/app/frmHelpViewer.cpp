/*
 * Shows help topics from a compiled help file in a text browser, beside a table-of-contents tree.
 * ShowTopic records the file, rebuilds the tree only when the file changes, and hands the already
 * read page to clsHelpBrowser::ShowPage, which holds it just while the browser loads it so
 * loadResource can answer with it; links and pictures are read from the file through
 * ReadHelpObject. The browser's sourceChanged drives TopicShown, which titles the window and marks
 * the matching tree entry, and choosing an entry drives OpenEntry back into the browser.
 * FollowModalSheet makes the current modal widget the transient parent on each shown topic and on
 * each focus-window change.
 */
#include "app/frmHelpViewer.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextDocument>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <QWindow>

#include "core/modServices.h"
#include "core/widgets/WindowPlacement.h"

namespace {

// Whether two topic addresses name the same page; the help file's names ignore letter case.
bool SamePage(const QUrl& a, const QUrl& b) {
    // Only the paths are compared, so query and fragment are ignored: "a.htm#x" and "A.HTM" count
    // as the same page.
    return a.path().compare(b.path(), Qt::CaseInsensitive) == 0;
}

}  // namespace

void clsHelpBrowser::ShowPage(const QString& topic, const QByteArray& html) {
    m_pageTopic = topic;
    m_pageHtml = html;
    const QUrl url(topic);
    // A topic already on show is reloaded so the handed html replaces it; any other topic is
    // loaded through setSource.
    if (source() == url)
        reload();
    else
        setSource(url, QTextDocument::HtmlResource);
    // The page is held only while setSource or reload loads it; any later request, even for the
    // same topic, is read from the help file.
    m_pageTopic.clear();
    m_pageHtml.clear();
}

QVariant clsHelpBrowser::loadResource(int type, const QUrl& name) {
    // Pictures are never answered from the handed page, even when their name matches the topic.
    if (!m_pageTopic.isEmpty() && type != QTextDocument::ImageResource &&
        SamePage(name, QUrl(m_pageTopic)))
        return QString::fromUtf8(m_pageHtml);
    // Without a help file, or for an address with a scheme, QTextBrowser's own loading applies.
    if (helpFile.isEmpty() || !name.isRelative()) return QTextBrowser::loadResource(type, name);
    QString path = name.path();
    // Objects in the help file are named from its root, so "pics/a.png" becomes "/pics/a.png".
    if (!path.startsWith(QLatin1Char('/'))) path.prepend(QLatin1Char('/'));
    bool ok = false;
    const QByteArray data = ReadHelpObject(helpFile, path, &ok);
    // A failed read answers an empty QVariant, so the browser gets nothing for that resource.
    if (!ok) return QVariant();
    if (type == QTextDocument::ImageResource) return QImage::fromData(data);
    return QString::fromUtf8(data);
}

frmHelpViewer::frmHelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmHelpViewer"));
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splHelp"));
    m_contents = new QTreeWidget(m_splitter);
    m_contents->setObjectName(QStringLiteral("tvwContents"));
    m_contents->setHeaderHidden(true);
    m_contents->setColumnCount(1);
    // Hidden until FillContents finds at least one entry.
    m_contents->setHidden(true);
    m_browser = new clsHelpBrowser(m_splitter);
    m_browser->setObjectName(QStringLiteral("txtHelp"));
    m_browser->setOpenExternalLinks(false);
    // The browser pane cannot be collapsed and takes all extra width when the window grows.
    m_splitter->setCollapsible(1, false);
    m_splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);
    resize(kDesignSize);

    connect(m_browser, &QTextBrowser::sourceChanged, this, &frmHelpViewer::TopicShown);
    connect(m_contents, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { OpenEntry(current); });
    connect(m_contents, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { OpenEntry(item); });

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // A sheet opened or closed while the viewer is open: follow the sheet that is now modal.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
        if (isVisible()) FollowModalSheet();
    });
}

void frmHelpViewer::FollowModalSheet() {
    QWidget* sheet = QApplication::activeModalWidget();
    // The viewer is never its own transient parent; with no modal sheet the parent is cleared to
    // null.
    QWindow* owner = sheet && sheet != this ? sheet->windowHandle() : nullptr;
    // Creates the native window so windowHandle() is not null before the first show.
    if (!windowHandle()) createWinId();
    if (windowHandle()->transientParent() != owner) windowHandle()->setTransientParent(owner);
}

void frmHelpViewer::PlaceFirstTime() {
    QWidget* over = QApplication::activeModalWidget();
    // Without another modal sheet the active window is the reference; if that is the viewer too,
    // it is placed with no reference window.
    if (!over || over == this) over = QApplication::activeWindow();
    if (over == this) over = nullptr;
    PlaceWindowFirstTime(*this, over, kDesignSize);
    m_placed = true;
}

void frmHelpViewer::FillContents(const QString& helpFile) {
    m_contentsFile = helpFile;
    m_contents->clear();
    QList<QTreeWidgetItem*> parents;  // the last entry of each level above the next
    for (const HelpContentsEntry& entry : ReadHelpContents(helpFile)) {
        // parents keeps the last item of each level; cutting it to entry.level leaves only the
        // ancestors. Example: levels 0, 1, 1, 0 give a top item, two children of it, then a new
        // top item.
        parents.resize(entry.level);
        auto* item = parents.isEmpty() ? new QTreeWidgetItem(m_contents)
                                       : new QTreeWidgetItem(parents.last());
        item->setText(0, entry.name);
        item->setToolTip(0, entry.name);
        item->setData(0, Qt::UserRole, entry.topic);
        parents.append(item);
    }
    m_contents->expandAll();
    m_contents->setHidden(m_contents->topLevelItemCount() == 0);
    // As wide as its longest entry, up to two fifths of the window.
    m_contents->resizeColumnToContents(0);
    const int wanted = m_contents->columnWidth(0) + 2 * m_contents->frameWidth() +
                       m_contents->verticalScrollBar()->sizeHint().width();
    // At least the design width, since the window may not have its final size yet. Example: 720
    // wide caps the tree at 288, so a wanted 350 gives 288 and the browser 432.
    const int total = qMax(width(), kDesignSize.width());
    const int side = qMin(wanted, total * 2 / 5);
    m_splitter->setSizes({side, total - side});
}

void frmHelpViewer::TopicShown(const QUrl& source) {
    m_topic = source.path();
    const QString title = m_browser->documentTitle();
    setWindowTitle(QFileInfo(m_helpFile).fileName() + QStringLiteral(" - ") +
                   (title.isEmpty() ? m_topic : title));
    QTreeWidgetItem* shown = nullptr;
    // Stops at the first entry whose topic names the page on show.
    for (QTreeWidgetItemIterator it(m_contents); *it && !shown; ++it) {
        const QString topic = (*it)->data(0, Qt::UserRole).toString();
        if (!topic.isEmpty() && SamePage(QUrl(topic), source)) shown = *it;
    }
    // Marking the entry of the topic on show opens nothing (OpenEntry finds it shown).
    m_contents->setCurrentItem(shown);
    if (shown) m_contents->scrollToItem(shown);
}

void frmHelpViewer::OpenEntry(QTreeWidgetItem* item) {
    const QString topic = item ? item->data(0, Qt::UserRole).toString() : QString();
    if (topic.isEmpty()) return;
    const QUrl url(topic);
    // The same page with the same fragment opens nothing; a different fragment still moves within
    // the page.
    if (SamePage(url, m_browser->source()) && url.fragment() == m_browser->source().fragment())
        return;
    m_browser->setSource(url, QTextDocument::HtmlResource);
}

void frmHelpViewer::ShowTopic(const QString& helpFile, const QString& topic,
                              const QByteArray& html) {
    m_helpFile = helpFile;
    m_browser->helpFile = helpFile;
    // The tree is rebuilt only when the help file changes, so the entries keep their expansion and
    // scroll state between topics of one file.
    if (helpFile != m_contentsFile) FillContents(helpFile);
    m_browser->ShowPage(topic, html);
    FollowModalSheet();
    // Placed only once; later topics leave the window where the user put it.
    if (!m_placed) PlaceFirstTime();
    // A minimized viewer is restored before it is shown and raised.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
    m_browser->setFocus();
}
