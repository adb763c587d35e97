/*
 * Queues the boxes a user left and runs their checks on a zero-delay timer tied to the sheet. A
 * failed check empties the rest of the queue.
 */
#include "core/widgets/PendingChecks.h"

#include <QTimer>

void AfterFocusChange(QObject* context, std::function<void()> step) {
    // The timer is bound to `context`, so the step is dropped if `context` is destroyed before the
    // event loop reaches it.
    QTimer::singleShot(0, context, std::move(step));
}

void PendingChecks::Queue(QWidget* box, Qt::FocusReason reason) {
    m_left.append(Left{QPointer<QWidget>(box), reason});
    AfterFocusChange(m_sheet, [this] {
        if (m_sheet->isVisible()) RunPendingChecks(false);
    });
}

bool PendingChecks::RunPendingChecks(bool forOk) {
    while (!m_left.isEmpty()) {
        const Left left = m_left.takeFirst();
        // A box deleted while it waited reads as null through its QPointer and is skipped.
        if (!left.box) continue;
        if (!m_check(left.box, left.reason, forOk)) {
            m_left.clear();
            return false;
        }
    }
    return true;
}
