#include "core/widgets/FocusKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

bool PressButtonOnEnter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    button->click();
    return true;
}
