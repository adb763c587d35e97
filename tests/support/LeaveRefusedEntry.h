#pragma once
// For the rows with the program's own message boxes on a real screen (RealMessageBoxes.h): a
// refused entry left the two ways a user leaves a box for another control, Tab and a click on
// the other control. Each way shows exactly one message, with the refused box focused behind it;
// the focus stays in the refused box after it; and the box that lost the focus to it is not
// checked for that: where it is an entry box, it holds a text its own check refuses, typed into
// it while it had no focus (so never checked), which a check would answer with a second message
// (on sheets whose check of a box just entered sees that text as the user's edit). And an entry
// a button refuses (OK, Enter, View, Print, Download) while the focus is in another control.

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

#include "FocusBehindMessages.h"
#include "RealMessageBoxes.h"

struct RefusedLeave {
    QLineEdit* box = nullptr;  // the box the refused text is typed into
    QString refused;           // the text typed
    QString message;           // the one message its check shows
    QWidget* other = nullptr;  // the control clicked to leave it; Tab leads to it where it can
    QString otherRefused;      // a text the other box's own check refuses, if it is a box
};

// Types `text` into `box` with key events while another control keeps the focus.
inline void TypeWithoutFocus(QLineEdit* box, const QString& text) {
    QVERIFY(box && QApplication::focusWidget() != box);
    box->selectAll();
    QTest::keyClicks(box, text);
}

inline void LeaveRefusedEntry(const RefusedLeave& row) {
    QWidget* sheet = row.box->window();
    RealMessageBoxes boxes;
    FocusBehindMessages behind;
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Tab", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
        {"click on the other control", [&row] { QTest::mouseClick(row.other, Qt::LeftButton); }},
    };
    for (const auto& [way, leave] : ways) {
        TypeInto(row.box, row.refused);
        if (!row.otherRefused.isEmpty())
            TypeWithoutFocus(qobject_cast<QLineEdit*>(row.other), row.otherRefused);
        if (QTest::currentTestFailed()) return;
        const int shownBefore = int(boxes.texts.size());
        leave();
        RealMessageBoxes::Settle();
        if (QTest::currentTestFailed()) return;
        QVERIFY2(boxes.texts.mid(shownBefore) == QStringList{row.message},
                 qPrintable(QStringLiteral("%1: %2").arg(
                     way, boxes.texts.mid(shownBefore).join(QStringLiteral(" | ")))));
        QVERIFY2(behind.names.mid(shownBefore) == QStringList{row.box->objectName()},
                 qPrintable(QStringLiteral("%1: behind the message: %2")
                                .arg(way, behind.names.mid(shownBefore).join(u' '))));
        QTRY_VERIFY2_WITH_TIMEOUT(QApplication::activeWindow() == sheet, way, kScreenWait);
        QTRY_VERIFY2_WITH_TIMEOUT(QApplication::focusWidget() == row.box, way, kScreenWait);
        QTest::qWait(200);  // and it stays there
        QVERIFY2(QApplication::focusWidget() == row.box, way);
        QVERIFY2(int(boxes.texts.size()) == shownBefore + 1, way);
    }
    QCOMPARE(boxes.inactive, 0);
}

// A press on `button` released beside it: the button does not fire.
inline void PressReleasedBeside(QAbstractButton* button) {
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-20, button->height() / 2));
}

struct RefusedByButton {
    QLineEdit* box = nullptr;     // the box the refused text is typed into
    QString refused;              // the text typed
    QString message;              // the one message the button shows
    std::function<void()> leave;  // takes the focus out of the box without its check running
    std::function<void()> press;  // the button pressed: a click, or Enter where the focus is
};

// `refused` typed into the box and left unchecked, then the button: exactly one message, with
// the refused box focused behind it (its tab in front), and the focus stays in the box after it.
inline void ButtonRefusesEntry(const RefusedByButton& row) {
    QWidget* sheet = row.box->window();
    RealMessageBoxes boxes;
    FocusBehindMessages behind;
    TypeInto(row.box, row.refused);
    row.leave();
    RealMessageBoxes::Settle();
    if (QTest::currentTestFailed()) return;
    QVERIFY2(boxes.texts.isEmpty(),
             qPrintable(QStringLiteral("on leaving: ") + boxes.texts.join(QStringLiteral(" | "))));
    QVERIFY(QApplication::focusWidget() != row.box);
    row.press();
    RealMessageBoxes::Settle();
    if (QTest::currentTestFailed()) return;
    QVERIFY2(boxes.texts == QStringList{row.message}, qPrintable(boxes.texts.join(" | ")));
    QVERIFY2(behind.names == QStringList{row.box->objectName()},
             qPrintable(QStringLiteral("behind the message: ") + behind.names.join(u' ')));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), sheet, kScreenWait);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget*>(row.box),
                              kScreenWait);
    QTest::qWait(200);  // and it stays there
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(row.box));
    QCOMPARE(boxes.texts.size(), 1);
    QCOMPARE(boxes.inactive, 0);
}
