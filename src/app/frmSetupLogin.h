#pragma once
// The modal setup login: one of the setup users logs in with a passcode. It opens with the first
// user selected and the focus in the passcode box. Its rules live in SetupLoginRules; closing it
// any way but a successful OK counts as Cancel.

#include <QDialog>

#include "app/SetupLoginRules.h"
#include "core/widgets/FocusTakeBack.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSetupLogin : public QDialog {
    Q_OBJECT
  public:
    explicit frmSetupLogin(QWidget* parent = nullptr);

    QLabel* lblPrompt = nullptr;
    QLabel* lblUser = nullptr;      // lblLabels(0)
    QLabel* lblPassCode = nullptr;  // lblLabels(1)
    QComboBox* cboUser = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void done(int result) override;

  private:
    void LoadCurrentLabels();
    SetupLoginRules m_rules;
    bool m_closed = false;
    FocusTakeBack m_takeBack{this};  // the passcode box taking the focus after a refusal
};

// Shows the setup login modally; True when a setup user is logged in afterwards.
bool RunSetupLogin(QWidget* parent);
