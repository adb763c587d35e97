#pragma once
// The program's help viewer: one window beside the program that shows a help topic's HTML.

#include <QWidget>

#include "core/Platform.h"

class QTextBrowser;

class frmHelpViewer : public QWidget, public IHelpViewer {
    Q_OBJECT
public:
    explicit frmHelpViewer(QWidget* parent = nullptr);
    void ShowTopic(const QString& helpFile, const QString& topic, const QByteArray& html) override;
    QString CurrentTopic() const { return m_topic; }

private:
    QTextBrowser* m_browser;
    QString m_topic;
};
