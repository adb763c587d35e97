#pragma once
// The rules of the C and C login dialog and of the passcode change dialog, without widgets.
// The login dialog only asks: the C and C login state (gobjCCLoginInfo) keeps the answer, and
// the operation that showed the dialog reads GetCCLoginStatus afterwards. Typed passcodes go
// only to the login state: no rule here logs or shows them.

#include <QString>

// What one button of either dialog leads to.
struct PasscodeOutcome {
    QString messageId;      // the label of the message to show (OK button only); empty: none
    bool close = false;     // the dialog closes
    bool clearBox = false;  // login only: the passcode box is emptied
};

class CCLoginRules {
  public:
    // OK with the box's text as typed: clears gblnLoginCancel first; a text of exactly six
    // characters (blanks count) is checked without its outer blanks, a wrong one ending any
    // earlier login.
    static PasscodeOutcome Ok(const QString& typed);
    // Cancel, and any closing of the login without a successful OK: sets gblnLoginCancel.
    static void Cancel();
    // Forgot Passcode: the message to show.
    static QString ForgotMessage() { return QStringLiteral("00000071"); }
};

class ChangePasscodeRules {
  public:
    // OK with the three boxes as typed. On a failed change the login state has already shown its
    // own message (old passcode wrong, file not writable); the boxes stay as typed.
    static PasscodeOutcome Ok(const QString& oldPasscode, const QString& newPasscode,
                              const QString& confirmation);
    // The new passcode box loses the focus: the message to show (the box is then emptied and
    // keeps the focus), or an empty text. Skipped once Cancel has been pressed.
    static QString NewPasscodeLeft(const QString& text, bool cancelPressed);
};
