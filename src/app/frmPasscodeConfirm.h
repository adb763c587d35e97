#pragma once
// The small modal dialog in which the security sheet has a new passcode typed a second time.
// OK hands back the typed text without the blanks around it; any other way of closing it (Cancel,
// Esc, the title bar) counts as left without OK. It has no help key.

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class frmPasscodeConfirm : public QDialog {
    Q_OBJECT
  public:
    explicit frmPasscodeConfirm(QWidget* parent = nullptr);

    QLabel* lblHeading = nullptr;
    QLineEdit* txtPasscode = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The confirmation: the text given with OK; nullopt when the dialog was left without OK.
    std::optional<QString> Confirmation() const { return m_confirmation; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void cmdOK_Click();
    std::optional<QString> m_confirmation;  // set by OK, cleared whenever the dialog is shown
};

// Shows the confirmation dialog modally and answers its confirmation.
std::optional<QString> AskPasscodeConfirmation(QWidget* parent);
