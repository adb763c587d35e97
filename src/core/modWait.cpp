/*
 * Waits by running a nested event loop that a single-shot precise timer quits, so window events go
 * on; without an application object it sleeps the thread.
 */
#include "core/modWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <cmath>

void WaitMilliseconds(float milliseconds) {
    if (!(milliseconds > 0)) return;
    QElapsedTimer clock;
    clock.start();
    // Rounded up: 0.2 waits 1 ms.
    const qint64 duration = qint64(std::ceil(double(milliseconds)));
    if (!QCoreApplication::instance()) {
        QThread::msleep(quint64(duration));
        return;
    }
    // The timer may fire a little early; wait again for what is left.
    for (qint64 left = duration; left > 0; left = duration - clock.elapsed()) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        // A round lasts at most a day, within int milliseconds.
        timer.start(int(qMin<qint64>(left, 24LL * 3600 * 1000)));
        loop.exec();
    }
}
