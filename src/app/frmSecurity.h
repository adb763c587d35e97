#pragma once
// The modal Security sheet: the passcodes of the three setup users and the assignments of
// users 2 and 3, as far as the logged-in setup user may change them. Every new passcode is
// typed a second time in frmPasscodeConfirm. Its rules live in SecurityRules; OK writes to the
// open file's user objects only.

#include <QDialog>
#include <array>

#include "app/SecurityRules.h"
#include "core/widgets/FocusTakeBack.h"
#include "core/widgets/PendingChecks.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSecurity : public QDialog {
    Q_OBJECT
  public:
    explicit frmSecurity(QWidget* parent = nullptr);

    // The opening: marks, texts and values.
    void Load();
    // True when anything editable differs from what was loaded.
    bool IsSecurityModified() const;

    QGroupBox* fraSetPasscode = nullptr;
    std::array<QLabel*, 3> lblUser{};     // lblUser1 .. lblUser3
    std::array<QLineEdit*, 3> txtUser{};  // txtUser1 .. txtUser3
    QGroupBox* fraSetAssign = nullptr;
    QLabel* lblUserList = nullptr;  // lblUser
    QComboBox* cboUser = nullptr;
    std::array<QCheckBox*, clsSetupUser::kAssignmentCount> chkPricing{};  // chkPricing(0..12)
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Asks for the confirmation of a new passcode; the default shows frmPasscodeConfirm.
    SecurityRules::Confirmation confirm;

    void cmdOK_Click();
    const SecurityRules& Rules() const { return m_rules; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void LoadCurrentLabels();
    void LoadSecurityValues();
    void cboUser_Click(int index);
    bool CheckPasscodeLeft(QWidget* left);
    SecurityRules::Assignments CheckBoxValues() const;
    void ShowList(const SecurityRules::Assignments& list);
    std::array<QString, 3> BoxTexts() const;

    SecurityRules m_rules;
    FocusTakeBack m_takeBack{this};  // a refused passcode box getting the focus back
    PendingChecks m_pendingChecks{this, [this](QWidget* box, Qt::FocusReason, bool) {
                                      return CheckPasscodeLeft(box);
                                  }};  // passcode boxes left, not checked yet
    bool m_loading = false;
};

// Loads and shows the security sheet modally.
void ShowSecuritySheet(QWidget* parent);
