#pragma once
// The program's own message boxes for window tests on a real screen (tools/screen-run): every
// QMessageBox that comes up is counted with its text and closed with Enter once it holds the
// activation, as a user reading it would. The tests that use it link qdt_app.

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QtTest>

#include "app/QtMessageBoxes.h"
#include "core/Platform.h"

class RealMessageBoxes {
  public:
    RealMessageBoxes() {
        SetMessageBoxes(&m_boxes);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Watch(); });
        m_timer.start(20);
    }
    ~RealMessageBoxes() {
        m_timer.stop();
        SetMessageBoxes(nullptr);
    }
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

    // True where windows get no real activation (offscreen): the tests that need it skip.
    static bool NoRealScreen() {
        return QGuiApplication::platformName() == QLatin1String("offscreen");
    }

    // The texts of the boxes shown since the last call.
    QStringList Take() {
        const QStringList shown = m_texts;
        m_texts.clear();
        return shown;
    }

  private:
    void Watch() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        if (box != m_current) {
            m_current = box;
            m_ticks = 0;
            m_texts << box->text();
        }
        // Closed once it holds the activation, or after a second without it.
        if (QApplication::activeWindow() != box && ++m_ticks < 50) return;
        m_current = nullptr;
        QTest::keyClick(box, Qt::Key_Return);
    }

    clsQtMessageBoxes m_boxes;
    QTimer m_timer;
    QPointer<QMessageBox> m_current;
    int m_ticks = 0;
    QStringList m_texts;
};
