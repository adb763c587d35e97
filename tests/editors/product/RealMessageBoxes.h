#pragma once
// The program's own message boxes for the tests that run on the virtual screen, where a message
// box takes the activation from the sheet as on a desktop, and the user's steps over a refused
// entry.

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/QtMessageBoxes.h"

// Installed for one test: a timer closes each box once it has taken the activation (or after two
// seconds), counting the boxes and keeping their texts.
class RealMessageBoxes : public QObject {
  public:
    RealMessageBoxes() : m_previous(&MessageBoxes()) {
        SetMessageBoxes(&m_boxes);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            if (!box->isActiveWindow() && ++m_waited < 20) return;
            if (!box->isActiveWindow()) ++inactive;
            m_waited = 0;
            texts << box->text();
            box->done(QMessageBox::Ok);
        });
        m_timer.start(100);
    }
    ~RealMessageBoxes() override { SetMessageBoxes(m_previous); }
    QStringList texts;
    int inactive = 0;  // boxes that never took the activation

  private:
    IMessageBoxes* m_previous;
    clsQtMessageBoxes m_boxes;
    QTimer m_timer;
    int m_waited = 0;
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
        QTest::qWait(500);
        ++shown;
        QVERIFY2(boxes.texts == QStringList(shown, message), step);
        QVERIFY2(QApplication::focusWidget() == box, step);
        QVERIFY2(box->text() == refused, step);
        QVERIFY2(box->window()->isVisible(), step);
        QVERIFY2(!stored(), step);
    }
    QCOMPARE(boxes.inactive, 0);
}
