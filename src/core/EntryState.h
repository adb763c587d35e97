#pragma once
// What a sheet knows about each of its entry boxes: the value and text it showed for the record,
// the text the box held when the user entered it, and whether the last check refused the text.
// "Untouched" always compares with what the sheet showed last for the record as it is now, so a
// change the sheet makes itself (a type change, a list reload, an accepted entry) moves the
// reference with it, and a text typed back to the shown one counts as untouched.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <Qt>

// True when a focus change with this reason is the user's own move between the controls of a
// window (Tab, Shift+Tab, a click, a shortcut, the program placing the focus); false when a
// message box, another window, a popup or the menu bar takes the activation or gives it back.
bool IsUserFocusMove(Qt::FocusReason reason);

class EntryState {
  public:
    // The sheet puts `text` into the box for what the record holds now (`value`, if the sheet
    // keeps it): at load, after a change of its own, after storing an accepted entry. Forgets a
    // refusal; the focus-in text follows.
    void Show(const QString& text, const QVariant& value = {});
    // The user entered the box while it held `text`.
    void FocusIn(const QString& text);
    // The last check refused `text` (with the message it showed), or passed.
    void Refuse(const QString& text, const QString& message = {});
    void Pass();

    // True when `text` is not the text the sheet showed last: the user changed the box.
    bool Changed(const QString& text) const { return text != m_shownText; }
    // True when `text` is not what the box held when the user entered it.
    bool EditedSinceFocusIn(const QString& text) const { return text != m_focusText; }
    // True while the last check refused the box's text.
    bool IsRefused() const { return m_refused; }
    // True when the box holds exactly the text its last check refused.
    bool StillRefused(const QString& text) const { return m_refused && text == m_refusedText; }

    const QString& ShownText() const { return m_shownText; }
    const QVariant& ShownValue() const { return m_shownValue; }
    const QString& FocusText() const { return m_focusText; }
    const QString& RefusedText() const { return m_refusedText; }
    const QString& Message() const { return m_message; }

  private:
    QString m_shownText;
    QVariant m_shownValue;
    QString m_focusText;
    bool m_refused = false;
    QString m_refusedText;
    QString m_message;
};

// The entry states of a sheet's boxes, by the boxes' object names.
class EntryStates {
  public:
    // The state of `box`, made empty on first use.
    EntryState& operator[](const QString& box) { return m_states[box]; }
    // The state of `box`, or null when the sheet never showed it.
    const EntryState* Find(const QString& box) const;
    // True when the sheet showed `box` and `text` differs from what it showed.
    bool Changed(const QString& box, const QString& text) const;
    // The boxes whose last check refused their text, sorted by name.
    QStringList Refused() const;
    void Clear() { m_states.clear(); }

  private:
    QHash<QString, EntryState> m_states;
};
