#pragma once
// The program's own message boxes for window tests on a real screen (tools/screen-run): every
// QMessageBox that comes up is counted with its text and closed with Enter once it holds the
// activation, as a user reading it would. The tests that use it link qdt_app. Also the user's
// steps over a refused entry, as real events.

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "ScreenWait.h"
#include "app/QtMessageBoxes.h"
#include "core/Platform.h"

class RealMessageBoxes {
  public:
    RealMessageBoxes() : m_previous(&MessageBoxes()) {
        SetMessageBoxes(&m_boxes);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Watch(); });
        m_timer.start(20);
    }
    ~RealMessageBoxes() {
        m_timer.stop();
        SetMessageBoxes(m_previous);
    }
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

    // True where windows get no real activation (offscreen): the tests that need it skip.
    static bool NoRealScreen() {
        return QGuiApplication::platformName() == QLatin1String("offscreen");
    }

    // Waits for what a step set off: what it queued has run, no message box is open and a
    // window of the program holds the activation again; then the same once more, for a message
    // that the first one's end set off.
    static void Settle() {
        for (int round = 0; round < 2; ++round) {
            QVERIFY2(QueuedRun(), "the events queued before did not run");
            QTRY_VERIFY2_WITH_TIMEOUT(!MessageOpen() && WindowBack(),
                                      "a message box still open, or no window active again",
                                      kScreenWait);
        }
    }

    // Runs the events until those queued before the call (posted events, zero-time timers) have
    // run; True when they did within kScreenWait.
    static bool QueuedRun() {
        const auto ran = std::make_shared<bool>(false);
        QMetaObject::invokeMethod(
            qApp, [ran] { *ran = true; }, Qt::QueuedConnection);
        return QTest::qWaitFor([ran] { return *ran; }, kScreenWait);
    }

    // True when a window of the program other than a message box holds the activation (on the
    // screen too), or no window of the program is left to take it.
    static bool WindowBack() {
        const QWidget* active = QApplication::activeWindow();
        if (active)
            return active->isVisible() && !qobject_cast<const QMessageBox*>(active) &&
                   ScreenFocusIn(active);
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) return false;
        return true;
    }

    // True while a message box is open.
    static bool MessageOpen() {
        QWidget* modal = QApplication::activeModalWidget();
        return qobject_cast<QMessageBox*>(modal) && modal->isVisible();
    }

    // The texts of the boxes shown since the last call.
    QStringList Take() {
        const QStringList shown = m_texts;
        m_texts.clear();
        return shown;
    }

    QStringList texts;  // every box shown, in order
    int inactive = 0;   // boxes that never took the activation

  private:
    void Watch() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        if (box != m_current) {
            m_current = box;
            m_shown.start();
            m_texts << box->text();
            texts << box->text();
        }
        // Closed once it holds the activation, on the screen as well as for Qt (closed while
        // only Qt counts it active, no window would get the activation back), or after half of
        // kScreenWait without it, so that the row's own wait sees it closed.
        const bool active = QApplication::activeWindow() == box && ScreenFocusIn(box);
        if (!active && m_shown.elapsed() < kScreenWait / 2) return;
        if (!active) ++inactive;
        m_current = nullptr;
        QTest::keyClick(box, Qt::Key_Return);
    }

    IMessageBoxes* m_previous;
    clsQtMessageBoxes m_boxes;
    QTimer m_timer;
    QPointer<QMessageBox> m_current;
    QElapsedTimer m_shown;  // since m_current came up
    QStringList m_texts;
};

// A click into the box, Ctrl+A and the text typed, as real events.
inline void TypeInto(QLineEdit* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(box), kScreenWait);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), text);
}

// A press on the button and its release a moment later, with the events between handled.
inline void ClickSlowly(QAbstractButton* button) {
    QTest::mousePress(button, Qt::LeftButton);
    QTest::qWait(100);
    QTest::mouseRelease(button, Qt::LeftButton);
}

// `refused` typed into `box` and left by Tab, then Enter, then a click on `ok`: after each step
// exactly one more message `message`, the focus back in the box with its text, and nothing
// stored (`stored` false).
inline void RefusedEntrySteps(RealMessageBoxes& boxes, QLineEdit* box, QAbstractButton* ok,
                              const QString& refused, const QString& message,
                              const std::function<bool()>& stored) {
    TypeInto(box, refused);
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"Tab", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
        {"Enter", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
        {"OK", [ok] { ClickSlowly(ok); }},
    };
    int shown = 0;
    for (const auto& [step, act] : steps) {
        act();
        RealMessageBoxes::Settle();
        if (QTest::currentTestFailed()) return;
        ++shown;
        QVERIFY2(boxes.texts == QStringList(shown, message), step);
        QTRY_VERIFY2_WITH_TIMEOUT(QApplication::focusWidget() == box, step, kScreenWait);
        QVERIFY2(box->text() == refused, step);
        QVERIFY2(box->window()->isVisible(), step);
        QVERIFY2(!stored(), step);
    }
    QCOMPARE(boxes.inactive, 0);
}
