#pragma once
// The modal C and C login: the C and C passcode is checked by the login state, whose status the
// operation that showed the dialog reads afterwards. Every OK clears gblnLoginCancel first;
// closing the dialog any way but a successful OK (Cancel, Esc, the title bar) is Cancel and sets
// it, so the caller keeps its window open with its edits. Change Passcode opens
// frmChangePasscode. The focus is in the passcode box when the login opens and again when Change
// Passcode or the message of Forgot Passcode? closes. The rules live in CCLoginRules.

#include <QDialog>

#include "core/widgets/FocusTakeBack.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmCCLogin : public QDialog {
    Q_OBJECT
  public:
    explicit frmCCLogin(QWidget* parent = nullptr);

    QLabel* lblHeading = nullptr;
    QLabel* lblPasscode = nullptr;
    QLineEdit* txtPasscode = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdChange = nullptr;
    QPushButton* cmdForgot = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdChange_Click();
    void cmdForgot_Click();
    void done(int result) override;

  private:
    void LoadCurrentLabels();
    bool m_loggedIn = false;         // this showing ended with a successful OK
    FocusTakeBack m_takeBack{this};  // the passcode box taking the focus after a refusal
};

// Shows the C and C login modally; True when the C and C login holds afterwards.
bool RunCCLogin(QWidget* parent);

// Shows the help topic of both passcode dialogs (message 00000102 when it cannot be shown).
void ShowCCLoginHelp();
