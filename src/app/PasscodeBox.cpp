#include "app/PasscodeBox.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QValidator>

#include "core/EntryFilters.h"

namespace {
class DigitsValidator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        for (const QChar c : input) {
            if (FilterKey(DigitsRule(), c, QString()).isNull()) return Invalid;
        }
        return Acceptable;
    }
};
}  // namespace

QLineEdit* NewPasscodeBox(const char* objectName, QObject* validatorParent) {
    auto* box = new QLineEdit;
    box->setObjectName(QLatin1String(objectName));
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(6);
    box->setValidator(new DigitsValidator(validatorParent));
    return box;
}

bool LeavesBoxInsideWindow(const QEvent* event) {
    if (event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}
