#pragma once
// The program's help viewer: one window beside the program that shows a help topic. Links and
// pictures inside a topic are read from the same compiled help file.

#include <QTextBrowser>
#include <QWidget>

#include "core/Platform.h"

class clsHelpBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    explicit clsHelpBrowser(QWidget* parent = nullptr) : QTextBrowser(parent) {}
    QString helpFile;

  protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

class frmHelpViewer : public QWidget, public IHelpViewer {
    Q_OBJECT
  public:
    explicit frmHelpViewer(QWidget* parent = nullptr);
    void ShowTopic(const QString& helpFile, const QString& topic, const QByteArray& html) override;
    QString CurrentTopic() const { return m_topic; }

  private:
    clsHelpBrowser* m_browser;
    QString m_topic;
};
