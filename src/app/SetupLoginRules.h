#pragma once
// The rules of the setup login dialog, without widgets: which users it offers, the login itself
// and what any other way of closing it means. A login makes the chosen user the current setup
// user (gobjSetUpLoginInfo); the operation that asked for it applies its own rule afterwards.

#include <QList>
#include <QString>
#include <QtGlobal>

class SetupLoginRules {
  public:
    // The users offered, in order: user 1 always, users 2 and 3 unless they have no passcode.
    static QList<quint8> OfferedUsers();
    // The text of a user's entry: label 01230104 followed by the user's number.
    static QString EntryText(quint8 user);

    // OK: the passcode exactly as typed. True when the user is now logged in.
    bool Login(quint8 user, const QString& passcode);
    // The dialog has closed: unless a login succeeded this counts as Cancel, which sets the
    // global and the device sheet's login-cancel flags.
    void Closed();
    bool LoggedIn() const { return m_loggedIn; }

  private:
    bool m_loggedIn = false;
};
