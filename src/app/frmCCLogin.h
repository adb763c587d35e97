#pragma once
// The modal C and C login: the C and C passcode is checked by the login state, whose status the
// operation that showed the dialog reads afterwards. Cancel (or Esc) sets gblnLoginCancel, every
// OK clears it first, and closing through the title bar leaves it as it was. Change Passcode
// opens frmChangePasscode. The rules live in CCLoginRules.

#include <QDialog>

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

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void LoadCurrentLabels();
};

// Shows the C and C login modally; True when the C and C login holds afterwards.
bool RunCCLogin(QWidget* parent);

// Shows the help topic of both passcode dialogs (message 00000102 when it cannot be shown).
void ShowCCLoginHelp();
