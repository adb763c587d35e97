#pragma once
// The program's own message boxes for window tests on a real screen (tools/screen-run): every
// QMessageBox that comes up is counted with its text and closed with Enter once it holds the
// activation, as a user reading it would. The tests that use it link qdt_app. Also the user's
// steps over a refused entry, as real events.

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QtTest>
#include <functional>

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

    // Waits for what a step set off: a moment for a message to come up, then until no message
    // box is open and a window of the program is active again, and once more for a second
    // message, were one queued. A busy machine only makes it wait longer.
    static void Settle() {
        QTest::qWait(300);
        for (int round = 0; round < 2; ++round) {
            QTRY_VERIFY_WITH_TIMEOUT(!MessageOpen() && QApplication::activeWindow(), 15000);
            if (round == 0) QTest::qWait(200);
        }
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
            m_ticks = 0;
            m_texts << box->text();
            texts << box->text();
        }
        // Closed once it holds the activation, or after five seconds without it.
        if (QApplication::activeWindow() != box && ++m_ticks < 250) return;
        if (QApplication::activeWindow() != box) ++inactive;
        m_current = nullptr;
        QTest::keyClick(box, Qt::Key_Return);
    }

    IMessageBoxes* m_previous;
    clsQtMessageBoxes m_boxes;
    QTimer m_timer;
    QPointer<QMessageBox> m_current;
    int m_ticks = 0;
    QStringList m_texts;
};

// A click into the box, Ctrl+A and the text typed, as real events.
inline void TypeInto(QLineEdit* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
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
        QVERIFY2(QApplication::focusWidget() == box, step);
        QVERIFY2(box->text() == refused, step);
        QVERIFY2(box->window()->isVisible(), step);
        QVERIFY2(!stored(), step);
    }
    QCOMPARE(boxes.inactive, 0);
}
