/*
 * Runs an entry box's check with its OK-only messages held back, then on refusal gives the focus
 * back to the box, at once or after the current focus change, and shows the held messages only
 * afterwards. MessageHold swaps itself in as the message-box service for the check's span and
 * restores the previous one; m_checking and m_back make Busy true meanwhile.
 */
#include "core/widgets/FocusTakeBack.h"

#include <QList>

#include "core/EntryState.h"
#include "core/Platform.h"
#include "core/widgets/PendingChecks.h"

namespace {

struct Message {
    QString text;
    MsgIcon icon = MsgIcon::None;
    QString title;
};

// While it lives, the messages shown through MessageBoxes() wait in it. A question does not
// wait: its answer is needed at once.
class MessageHold : public IMessageBoxes {
  public:
    MessageHold() : m_boxes(&MessageBoxes()) { SetMessageBoxes(this); }
    ~MessageHold() override { SetMessageBoxes(m_boxes); }
    MessageHold(const MessageHold&) = delete;
    MessageHold& operator=(const MessageHold&) = delete;

    MsgResult Show(const QString& text, MsgButtons buttons, MsgIcon icon,
                   const QString& title) override {
        // Any box asking for an answer is passed straight on; only OK-only ones wait.
        if (buttons != MsgButtons::OK) return m_boxes->Show(text, buttons, icon, title);
        held.append({text, icon, title});
        return MsgResult::OK;
    }

    QList<Message> held;

  private:
    IMessageBoxes* m_boxes;
};

void ShowMessages(const QList<Message>& messages) {
    for (const Message& m : messages) MessageBoxes().Show(m.text, MsgButtons::OK, m.icon, m.title);
}

}  // namespace

bool FocusTakeBack::Leaves(Qt::FocusReason reason) const {
    return IsUserFocusMove(reason) && !Busy();
}

bool FocusTakeBack::Check(QWidget* box, const std::function<bool()>& check) {
    return Run([&] { return check() ? nullptr : box; }, false);
}

bool FocusTakeBack::CheckLeaving(QWidget* box, const std::function<bool()>& check) {
    return Run([&] { return check() ? nullptr : box; }, true);
}

bool FocusTakeBack::CheckEntries(const std::function<QWidget*()>& check) {
    return Run(check, false);
}

bool FocusTakeBack::Run(const std::function<QWidget*()>& check, bool leaving) {
    QList<Message> messages;
    QWidget* refused = nullptr;
    m_checking = true;
    {
        // Scoped so the previous message service is back before the held messages are shown
        // through it.
        MessageHold hold;
        refused = check();
        messages = hold.held;
    }
    if (refused) m_back.GiveTo(refused);
    m_checking = false;
    if (!refused) {
        ShowMessages(messages);
        return true;
    }
    // Copies the messages and holds the box by QPointer, since it may run after Run returns and
    // the box may be gone by then.
    const auto giveBack = [this, to = QPointer<QWidget>(refused), messages] {
        if (to) to->setFocus(Qt::OtherFocusReason);
        m_back.Forget();
        ShowMessages(messages);
    };
    if (leaving)
        AfterFocusChange(m_sheet, giveBack);
    else
        giveBack();
    return false;
}
