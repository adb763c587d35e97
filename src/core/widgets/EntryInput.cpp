#include "core/widgets/EntryInput.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <optional>

#include "core/EntryFilters.h"

namespace {

constexpr Qt::KeyboardModifiers kShortcutModifiers =
    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// True when QLineEdit would insert the key's text: a printable first character (or a format,
// private-use or surrogate-pair one) and no Ctrl or Ctrl+Shift alone, which make a shortcut.
// Ctrl+Alt (AltGr on some keyboards), Alt and Meta keys are text to it.
bool IsTextKey(const QKeyEvent& key) {
    const QString text = key.text();
    if (text.isEmpty()) return false;
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format) return true;
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

class EntryInput : public QObject {
  public:
    EntryInput(QLineEdit* box, EntryInputRoutes routes)
        : QObject(box), m_box(box), m_routes(std::move(routes)) {}

  protected:
    // The box is looked at for the events handled here only: others reach it while it is being
    // destroyed (the focus-out ~QWidget sends once the line edit's part of it is gone), and none
    // of these is sent then.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                return Ours(watched) && Key(static_cast<QKeyEvent*>(event));
            case QEvent::InputMethod:
                return Ours(watched) && InputMethod(static_cast<QInputMethodEvent*>(event));
            case QEvent::MouseButtonRelease:
                return Ours(watched) && MiddleClick(static_cast<QMouseEvent*>(event));
            case QEvent::Drop:
                return Ours(watched) && Drop(static_cast<QDropEvent*>(event));
            case QEvent::ContextMenu:
                return Ours(watched) && ContextMenu(static_cast<QContextMenuEvent*>(event));
            default:
                return false;
        }
    }

  private:
    // An event of the box for the routes: not a key press of ours on its way, not read-only.
    bool Ours(const QObject* watched) const {
        return watched == m_box && !m_dispatching && !m_box->isReadOnly();
    }

    bool Key(QKeyEvent* key) {
        if (key->matches(QKeySequence::Paste)) {
            // Ctrl+Shift+Insert pastes the selection, as QLineEdit does on X11.
            const bool selection = key->key() == Qt::Key_Insert &&
                                   key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
            Paste(QGuiApplication::clipboard()->text(selection ? QClipboard::Selection
                                                               : QClipboard::Clipboard));
            return true;
        }
        if (!IsTextKey(*key)) return false;
        const QString text = key->text();
        const bool plain = text.size() == 1 && !IsControlChar(text.at(0)) &&
                           !(key->modifiers() & kShortcutModifiers);
        if (plain && !m_routes.type) return false;
        Type(text, key->key(), key->modifiers() & ~kShortcutModifiers);
        return true;
    }

    bool InputMethod(QInputMethodEvent* event) {
        if (event->commitString().isEmpty()) return false;
        // A commit of several characters may be two values with a TAB or a line break between
        // them, as a paste may: it meets the paste's rule (PastedText), and when refused the box
        // keeps its text, selection and caret. A one-character commit is a typed key.
        std::optional<QString> commit = event->commitString();
        if (commit->size() > 1) commit = PastedText(*commit);
        if (commit) {
            if (event->replacementLength() > 0)
                m_box->setSelection(m_box->cursorPosition() + event->replacementStart(),
                                    event->replacementLength());
            Type(*commit, Qt::Key_unknown, Qt::NoModifier);
        }
        // The composition the event carries goes on as the box's own.
        QInputMethodEvent rest(event->preeditString(), event->attributes());
        QCoreApplication::sendEvent(m_box, &rest);
        return true;
    }

    bool MiddleClick(QMouseEvent* event) {
        if (event->button() != Qt::MiddleButton ||
            !QGuiApplication::clipboard()->supportsSelection())
            return false;
        Paste(QGuiApplication::clipboard()->text(QClipboard::Selection),
              [this] { m_box->deselect(); });
        return true;
    }

    bool Drop(QDropEvent* event) {
        const QString text = event->mimeData() ? event->mimeData()->text() : QString();
        const auto place = [this, event] {
            event->acceptProposedAction();
            m_box->deselect();
            m_box->setCursorPosition(m_box->cursorPositionAt(event->position().toPoint()));
        };
        if (!m_box->acceptDrops() || text.isNull() || !Paste(text, place)) event->ignore();
        return true;
    }

    bool ContextMenu(QContextMenuEvent* event) {
        if (m_box->contextMenuPolicy() != Qt::DefaultContextMenu) return false;
        QMenu* menu = m_box->createStandardContextMenu();
        // The line edit's own Paste, known by its text (the actions have no names), in the
        // language Qt shows it in.
        const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction* action : menu->actions()) {
            if (!action->text().startsWith(paste)) continue;
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this,
                    [this] { Paste(QGuiApplication::clipboard()->text()); });
        }
        menu->exec(event->globalPos());
        delete menu;
        return true;
    }

    // Each character (a surrogate pair stays whole) goes the typed way on its own, as a key would.
    void Type(const QString& typed, int key, Qt::KeyboardModifiers modifiers) {
        const QString text = WithoutControlChars(typed);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString character = text.mid(i, length);
            i += length - 1;
            if (m_routes.type) {
                m_routes.type(character);
                continue;
            }
            // A plain key press, through every key filter of the box and its sheet.
            QKeyEvent press(QEvent::KeyPress, text.size() == 1 ? key : int(Qt::Key_unknown),
                            modifiers, character);
            m_dispatching = true;
            QCoreApplication::sendEvent(m_box, &press);
            m_dispatching = false;
        }
    }

    // A paste or a drop: the control characters at its ends dropped (PastedText), then `place`
    // readies the box (a middle-click or a drop moves the caret) and the text goes in. False when
    // refused (a control character inside): the box keeps its text, selection and caret.
    // A paste by the keys or the menu that the box's rule refuses keeps them too, whichever way
    // the box refuses it (not taken at all, or taken and set back by its sheet).
    bool Paste(const QString& pasted, const std::function<void()>& place = nullptr) {
        const std::optional<QString> text = PastedText(pasted);
        if (!text) return false;
        if (place) place();
        const EditState before = EditState::Of(m_box);
        if (m_routes.paste)
            m_routes.paste(*text);
        else if (!text->isEmpty() || m_box->hasSelectedText())
            m_box->insert(*text);
        // Refused: the text is what it was, though the paste would have changed it.
        if (!place && m_box->text() == before.text && before.With(*text) != before.text)
            before.Restore(m_box);
        return true;
    }

    // A box's text, selection and caret.
    struct EditState {
        QString text;
        int start = 0;   // of the selection, or the caret without one
        int length = 0;  // of the selection
        int caret = 0;

        static EditState Of(const QLineEdit* box) {
            const bool selected = box->hasSelectedText();
            return {box->text(), selected ? box->selectionStart() : box->cursorPosition(),
                    selected ? box->selectionLength() : 0, box->cursorPosition()};
        }
        // The text with `inserted` in place of the selection.
        QString With(const QString& inserted) const {
            return text.left(start) + inserted + text.mid(start + length);
        }
        void Restore(QLineEdit* box) const {
            if (length == 0)
                box->setCursorPosition(caret);
            else if (caret == start)  // selected from its end back to its start
                box->setSelection(start + length, -length);
            else
                box->setSelection(start, length);
        }
    };

    QLineEdit* m_box;
    EntryInputRoutes m_routes;
    bool m_dispatching = false;  // a plain key press of ours is on its way to the box
};

}  // namespace

void RouteEntryInput(QLineEdit* box, EntryInputRoutes routes) {
    box->installEventFilter(new EntryInput(box, std::move(routes)));
}

bool TypeIntoLineEdit(QLineEdit* box, const QString& inserted, const BoxKeyFilter& filter,
                      int maxLength) {
    const QString before = box->text();
    const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const int length = box->hasSelectedText() ? box->selectionLength() : 0;
    const QString after = TypeIntoBox(before, start, length, inserted, filter, maxLength);
    if (after.isNull()) return false;
    box->insert(after.mid(start, after.size() - (before.size() - length)));
    return true;
}

EntryInputRoutes KeyFilterRoutes(QLineEdit* box, BoxKeyFilter filter, int maxLength) {
    const auto take = [box, filter = std::move(filter), maxLength](const QString& text) {
        TypeIntoLineEdit(box, text, filter, maxLength);
    };
    return {take, take};
}
