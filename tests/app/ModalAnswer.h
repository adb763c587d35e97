#pragma once
// Answering a dialog that a test opens modally: the answer runs once the dialog is the active
// modal window.

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <functional>

// Answers the next modal dialog of type T, once it is the active modal window.
template <typename T>
void AnswerDialog(std::function<void(T*)> answer) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}
