#pragma once
// The modal change of the C and C passcode, opened from the C and C login: the old passcode,
// the new one and its confirmation, digits only. The rules live in ChangePasscodeRules.

#include <QDialog>

#include "core/widgets/FocusTakeBack.h"
#include "core/widgets/PendingChecks.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmChangePasscode : public QDialog {
    Q_OBJECT
  public:
    explicit frmChangePasscode(QWidget* parent = nullptr);

    QLabel* lblOldPasscode = nullptr;
    QLabel* lblNewPasscode = nullptr;
    QLabel* lblConfirmPasscode = nullptr;
    QLineEdit* txtOldPasscode = nullptr;
    QLineEdit* txtNewPasscode = nullptr;
    QLineEdit* txtConfirmPasscode = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();
    bool CancelPressed() const { return m_cancelPressed; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void LoadCurrentLabels();
    bool txtNewPasscode_LostFocus();
    bool m_cancelPressed = false;
    FocusTakeBack m_takeBack{this};  // the refused new passcode box getting the focus back
    PendingChecks m_pendingChecks{this, [this](QWidget*, Qt::FocusReason, bool) {
                                      return txtNewPasscode_LostFocus();
                                  }};  // the new passcode box left, not checked yet
};
