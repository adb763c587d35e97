#pragma once
// The program's help viewer: one window beside the program that shows a help topic. Beside the
// topic it lists the help file's table of contents; choosing an entry, or a link inside a topic,
// shows that topic. Links and pictures inside a topic are read from the same compiled help file.
//
// Every sheet is application-modal, and a modal window blocks every window that is not its own.
// The viewer therefore makes itself the window of the modal sheet that is open (the sheet
// becomes its transient parent) whenever it shows a topic and whenever another window takes the
// focus, so it can be read, scrolled and closed beside any sheet, and the sheet stays usable.
// It is never owned by a sheet: closing a sheet leaves the viewer as it was.

#include <QMargins>
#include <QRect>
#include <QTextBrowser>
#include <QWidget>

#include "core/Platform.h"

class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

class clsHelpBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    explicit clsHelpBrowser(QWidget* parent = nullptr) : QTextBrowser(parent) {}
    QString helpFile;
    // Shows `topic` with the page `html` already read for it, as if its link had been followed:
    // links in it lead on from it, and it is shown again from its top when it is the topic on
    // show.
    void ShowPage(const QString& topic, const QByteArray& html);

  protected:
    QVariant loadResource(int type, const QUrl& name) override;

  private:
    QString m_pageTopic;
    QByteArray m_pageHtml;
};

class frmHelpViewer : public QWidget, public IHelpViewer {
    Q_OBJECT
  public:
    static constexpr QSize kDesignSize{720, 560};

    explicit frmHelpViewer(QWidget* parent = nullptr);
    void ShowTopic(const QString& helpFile, const QString& topic, const QByteArray& html) override;
    QString CurrentTopic() const { return m_topic; }

  private:
    // Lists the table of contents of `helpFile`; the list is hidden when the file has none.
    void FillContents(const QString& helpFile);
    // The browser shows another topic: the title, and the contents entry of that topic marked.
    void TopicShown(const QUrl& source);
    // An entry chosen in the contents: its topic is shown.
    void OpenEntry(QTreeWidgetItem* item);
    // Makes the open modal sheet (none: no window) the viewer's transient parent.
    void FollowModalSheet();
    // The first placing: fitted into the available area of the screen of the window it helps.
    void PlaceFirstTime();

    QSplitter* m_splitter;
    QTreeWidget* m_contents;
    clsHelpBrowser* m_browser;
    QString m_helpFile;
    QString m_contentsFile;
    QString m_topic;
    bool m_placed = false;
};
