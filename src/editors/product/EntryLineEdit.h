#pragma once
// A line edit whose typed keys and pastes pass the sheet's entry rules, however they come
// (RouteEntryInput), and which reports Enter, getting the focus from and losing it to another
// control of its window (a message box, menu or other window taking the focus and giving it back is
// neither).

#include <QLineEdit>
#include <functional>

class FocusTakeBack;

class EntryLineEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit EntryLineEdit(QWidget* parent = nullptr);

    // A typed character: the character to insert, or a null QChar to refuse it.
    std::function<QChar(const QString& text, int selectionLength, QChar key)> keyFilter;
    // A paste: the new text, or a null QString to refuse it.
    std::function<QString(const QString& text, int selectionStart, int selectionLength,
                          const QString& pasted)>
        pasteFilter;
    // Enter: True when taken.
    std::function<bool()> onEnter;
    std::function<void()> onFocusIn;
    // Leaving for another control of the window (not a window switch or a message box).
    std::function<void()> onFocusOut;

    // Sets onFocusOut to run `check` (True: the text passed) through the sheet's `takeBack`:
    // after a failed check the box takes the focus back once the focus change under way has
    // ended, then its message comes up; no other leaving is checked meanwhile.
    void CheckOnFocusOut(FocusTakeBack& takeBack, std::function<bool()> check);

    // How the focus left the box the last time (Tab, a click, ...).
    Qt::FocusReason FocusOutReason() const { return m_focusOutReason; }

    // Pastes `text` through the paste filter (what the paste keys, the context menu and a
    // middle-click do).
    void PasteText(const QString& text);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // A typed character through the key filter.
    void TypeText(const QString& typed);

    Qt::FocusReason m_focusOutReason = Qt::OtherFocusReason;
};
