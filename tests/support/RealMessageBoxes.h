#pragma once
// The program's own message boxes (QMessageBox through clsQtMessageBoxes) in place of the
// recording fake, for the rows that run on a virtual screen with a window manager: each box
// that opens takes the activation as on a desktop, is recorded, and is closed with Enter once it
// is the active window, as a user would. Link qdt_app.

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include "app/QtMessageBoxes.h"
#include "core/Platform.h"

class RealMessageBoxes {
  public:
    RealMessageBoxes() : m_previous(&MessageBoxes()) {
        SetMessageBoxes(&m_boxes);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Poll(); });
        m_poll.start(20);
    }
    ~RealMessageBoxes() {
        m_poll.stop();
        SetMessageBoxes(m_previous);
    }
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

    // The texts of the boxes shown so far, in order, and the object name of the control that had
    // the focus in the window behind each as it came up.
    QStringList texts;
    QStringList focusBehind;
    // The most boxes that were open at one time (2 or more: a message opened inside another).
    int mostOpen = 0;

  private:
    void Poll() {
        int open = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible()) continue;
            ++open;
            if (!m_seen.contains(box)) {
                m_seen.append(box);
                m_since.append(0);
                texts << box->text();
                const QWidget* behind = box->parentWidget();
                const QWidget* focus = behind ? behind->focusWidget() : nullptr;
                focusBehind << (focus ? focus->objectName() : QString());
            }
            const auto at = m_seen.indexOf(box);
            m_since[at] += 20;
            // Closed once the window manager has made it active, or after a second without.
            if ((box->isActiveWindow() && m_since[at] >= 100) || m_since[at] >= 1000)
                QTest::keyClick(box, Qt::Key_Return);
        }
        mostOpen = std::max(mostOpen, open);
        for (qsizetype i = m_seen.size() - 1; i >= 0; --i) {
            if (!m_seen[i] || !m_seen[i]->isVisible()) {
                m_seen.removeAt(i);
                m_since.removeAt(i);
            }
        }
    }

    IMessageBoxes* m_previous;
    clsQtMessageBoxes m_boxes;
    QTimer m_poll;
    QList<QPointer<QMessageBox>> m_seen;
    QList<int> m_since;
};

// Waits until the messages of the last action are through, and a little beyond, so that a
// message that would follow them comes up too.
inline void SettleMessages() {
    QTest::qWait(300);
    QTRY_VERIFY(!qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
    QTest::qWait(200);
}

// The rows of these tests need real window activation; offscreen has none.
#define QDT_SKIP_WITHOUT_WINDOW_MANAGER()                        \
    if (QGuiApplication::platformName() != QLatin1String("xcb")) \
    QSKIP("needs a virtual screen with a window manager (tools/screen-run)")
