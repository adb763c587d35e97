#include "app/PasscodeBox.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

#include "core/EntryFilters.h"
#include "core/EntryState.h"

namespace {

constexpr int kPasscodeTypingLimit = 6;

// Digits only; a paste holding anything else is refused whole.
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

// The typing limit, for typed keys and pastes: an edit may shorten a longer text but not
// lengthen it. A text the program puts into the box (setText) is shown whole.
class TypingLimit : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box || event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        QString added;
        if (key->matches(QKeySequence::Paste))
            added = QGuiApplication::clipboard()->text();
        else if (key->text().size() == 1 && key->text().at(0).isPrint() &&
                 !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            added = key->text();
        if (added.isEmpty()) return false;
        QString after = box->text();
        const int at = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        after.remove(at, box->selectedText().size()).insert(at, added);
        return !WithinTypingLimit(box->text(), after, kPasscodeTypingLimit);
    }
};

}  // namespace

QLineEdit* NewPasscodeBox(const char* objectName, QObject* validatorParent) {
    auto* box = new QLineEdit;
    box->setObjectName(QLatin1String(objectName));
    box->setEchoMode(QLineEdit::Password);
    box->setValidator(new DigitsValidator(validatorParent));
    box->installEventFilter(new TypingLimit(box));
    // Only typed keys and the paste key reach the box.
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
    return box;
}

bool LeavesBoxInsideWindow(const QEvent* event) {
    if (event->type() != QEvent::FocusOut) return false;
    return IsUserFocusMove(static_cast<const QFocusEvent*>(event)->reason());
}
