#include "editors/product/EntryLineEdit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include "core/EntryState.h"
#include "core/widgets/FocusTakeBack.h"

EntryLineEdit::EntryLineEdit(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(false);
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

void EntryLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (onEnter && onEnter()) {
            event->accept();
            return;
        }
        event->ignore();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        PasteText(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (keyFilter && typed.size() == 1 && typed[0].isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const int length = hasSelectedText() ? int(selectedText().size()) : 0;
        const QChar key = keyFilter(text(), length, typed[0]);
        if (key.isNull()) {
            event->accept();
            return;
        }
        insert(QString(key));
        emit textEdited(text());
        event->accept();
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

void EntryLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this,
                    [this] { PasteText(QGuiApplication::clipboard()->text()); });
        }
    }
    menu->exec(event->globalPos());
    delete menu;
}
