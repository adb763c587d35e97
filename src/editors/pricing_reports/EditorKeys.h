#pragma once
// Keyboard rules the layout editors share: Enter presses the button that has the focus (their
// buttons are no default buttons, so Enter elsewhere keeps its own meaning).

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

// For an event filter installed on the buttons: presses the watched button on Enter and
// answers True when it did.
inline bool PressButtonOnEnter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    button->click();
    return true;
}
