#include "editors/product/EntryLineEdit.h"

#include <QKeyEvent>

#include "core/EntryState.h"
#include "core/widgets/EntryInput.h"
#include "core/widgets/FocusTakeBack.h"

EntryLineEdit::EntryLineEdit(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(false);
    // Every typed character meets the key filter, every paste (keys, menu, middle-click) the
    // paste filter, whatever the modifiers.
    RouteEntryInput(this, {[this](const QString& typed) { TypeText(typed); },
                           [this](const QString& pasted) { PasteText(pasted); }});
}

void EntryLineEdit::CheckOnFocusOut(FocusTakeBack& takeBack, std::function<bool()> check) {
    onFocusOut = [this, &takeBack, check = std::move(check)] {
        if (takeBack.Leaves(m_focusOutReason)) takeBack.CheckLeaving(this, check);
    };
}

void EntryLineEdit::PasteText(const QString& text) {
    if (isReadOnly()) return;
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = hasSelectedText() ? int(selectedText().size()) : 0;
    QString result = pasteFilter
                         ? pasteFilter(this->text(), start, length, text)
                         : this->text().left(start) + text + this->text().mid(start + length);
    if (result.isNull()) return;
    const int caret = start + int(result.size() - (this->text().size() - length));
    setText(result);
    setCursorPosition(caret);
    emit textEdited(result);
}

void EntryLineEdit::TypeText(const QString& typed) {
    QString taken = typed;
    if (keyFilter) {
        // A surrogate pair passes when the filter takes both its halves.
        const int length = hasSelectedText() ? selectionLength() : 0;
        for (QChar& c : taken) {
            c = keyFilter(text(), length, c);
            if (c.isNull()) return;
        }
    }
    insert(taken);
}

void EntryLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (onEnter && onEnter()) {
            event->accept();
            return;
        }
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void EntryLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // The window coming back (after a message box, a menu or another window) is no new entry
    // into the box: it keeps the text it holds, a refused entry included.
    if (!IsUserFocusMove(event->reason())) return;
    if (onFocusIn) onFocusIn();
}

void EntryLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    m_focusOutReason = event->reason();
    if (!IsUserFocusMove(event->reason())) return;
    if (onFocusOut) onFocusOut();
}
