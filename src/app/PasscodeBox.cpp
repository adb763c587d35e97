#include "app/PasscodeBox.h"

#include <QFocusEvent>
#include <QLineEdit>

#include "core/EntryFilters.h"
#include "core/widgets/EntryInput.h"
#include "core/widgets/FocusTakeBack.h"

namespace {

constexpr int kPasscodeTypingLimit = 6;

QChar PasscodeKey(const QString& text, QChar key) {
    return FilterKey(DigitsRule(), key, text);
}

}  // namespace

QLineEdit* NewPasscodeBox(const char* objectName) {
    auto* box = new QLineEdit;
    box->setObjectName(QLatin1String(objectName));
    box->setEchoMode(QLineEdit::Password);
    // Typed keys, pastes and input method commits alike pass the digit filter and the limit.
    RouteEntryInput(box, KeyFilterRoutes(box, PasscodeKey, kPasscodeTypingLimit));
    // No paste by menu, no drop.
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
    return box;
}

bool LeavesBoxInsideWindow(const QEvent* event, const FocusTakeBack& takeBack) {
    if (event->type() != QEvent::FocusOut) return false;
    return takeBack.Leaves(static_cast<const QFocusEvent*>(event)->reason());
}
