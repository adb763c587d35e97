/*
 * Keyboard helpers for sheets: a filter step clicking a push button on Return or Enter, and a
 * delayed focus move.
 */
#include "core/widgets/FocusKeys.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

bool PressButtonOnEnter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    button->click();
    return true;
}

void MoveFocusLater(QWidget* target, int waitMs, Qt::FocusReason reason) {
    if (!target) return;
    const QPointer<QWidget> to(target);
    // QPointer survives deletion of either widget; the move is skipped unless the focus holder
    // then is the one captured here.
    const QPointer<QWidget> from(QApplication::focusWidget());
    QTimer::singleShot(waitMs, target, [to, from, reason] {
        if (to && to->isVisible() && QApplication::focusWidget() == from) to->setFocus(reason);
    });
}
