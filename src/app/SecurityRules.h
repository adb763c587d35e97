#pragma once
// The rules of the security sheet, without widgets: which boxes the logged-in setup user may
// edit, the check of a passcode box when it loses the focus (with the confirmation asked
// through a callback), the switch between the assignment lists of users 2 and 3, the change
// test and what OK writes to the open file's user objects (gobjUser1..3). Nothing goes to the
// unit or the file from here.
//
// A passcode box the logged-in user may not edit stays empty: another user's passcode never
// reaches a widget, and such a box takes no part in the change test. Typed passcodes never
// reach a message or a log.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "core/EntryState.h"
#include "model/clsSetupUser.h"

// What a passcode check or OK leads to.
struct SecurityOutcome {
    QStringList messages;            // label IDs shown in order, OK button only
    std::optional<QString> boxText;  // the box's new text
    bool focusBack = false;          // the focus goes back into the box
    bool close = false;              // OK: the sheet closes
};

class SecurityRules {
  public:
    using Assignments = clsSetupUser::Assignments;
    // Asks for the confirmation of a new passcode: the typed text with blanks around it
    // removed, or nullopt when the confirmation dialog was left without OK.
    using Confirmation = std::function<std::optional<QString>()>;

    // The opening: reads the logged-in user, the passcodes and both assignment lists; clears
    // the Cancel-pressed and check-failed marks.
    void Load();

    quint8 LoggedInUser() const { return m_loggedIn; }
    // The logged-in user may edit this user's passcode (1 to 3).
    bool BoxEnabled(int user) const;
    // The text a passcode box opens with: the passcode, empty for "-1" or a box not enabled.
    QString BoxText(int user) const;
    bool AssignmentsEnabled() const { return m_loggedIn == 1; }
    // The user whose list the check boxes show at opening: 3 for a logged-in user 3, else 2.
    int InitialShownUser() const { return m_loggedIn == 3 ? 3 : 2; }
    int ShownUser() const { return m_shown; }
    const Assignments& WorkingList(int user) const { return m_working[Index(user)]; }

    // The check boxes' values go to the shown user's working list; a value whose tick the box
    // still shows as loaded keeps its stored form.
    void StoreShown(const Assignments& boxes);
    // Another user (2 or 3) chosen: the boxes' values are kept for the shown user; answers the
    // list to show.
    const Assignments& SwitchUser(int user, const Assignments& boxes);

    // A mouse button went down on Cancel: every passcode check is off for this showing.
    void CancelPressed() { m_cancelPressed = true; }
    // True while the last check of a passcode box refused its text.
    bool CheckFailed() const { return !m_boxes.Refused().isEmpty(); }

    // The passcode box of `user` lost the focus holding `text`: checked unless Cancel was
    // pressed.
    SecurityOutcome PasscodeLeft(int user, const QString& text, const Confirmation& confirm);
    // The check of that box, whatever the press on Cancel: a new passcode is confirmed.
    SecurityOutcome CheckPasscode(int user, const QString& text, const Confirmation& confirm);
    // The first box (user 1 to 3) whose text OK may not write before its check: a new passcode
    // neither confirmed nor refused yet, because a press on Cancel kept its check from running.
    std::optional<int> UncheckedPasscode(const std::array<QString, 3>& boxes) const;

    // True when a working list or an editable box differs from what was loaded.
    bool IsSecurityModified(const std::array<QString, 3>& boxes) const;

    // OK, with the check boxes and the three box texts: writes what the logged-in user may
    // change, or refuses with a message and writes nothing.
    SecurityOutcome Ok(const Assignments& checkBoxes, const std::array<QString, 3>& boxes);

  private:
    static int Index(int user) { return user == 3 ? 1 : 0; }
    static QString StoredPasscode(int user);
    static QString Shown(const QString& passcode);
    static QString BoxName(int user) { return QStringLiteral("txtUser%1").arg(user); }
    // The passcode box of `user` holds another text than it opened with.
    bool BoxChanged(int user, const QString& text) const;

    quint8 m_loggedIn = 0;
    std::array<QString, 3> m_loaded;    // as loaded, "-1" included
    std::array<QString, 3> m_accepted;  // the last accepted passcode
    std::array<Assignments, 2> m_loadedLists{};
    std::array<Assignments, 2> m_working{};
    int m_shown = 2;
    bool m_cancelPressed = false;
    EntryStates m_boxes;  // the passcode boxes, by their names
};
