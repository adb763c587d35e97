#pragma once
// C and C > Restart: restarts the unit keeping or initializing its stored data. The rules are
// RestartRules' (src/transfer); the window only shows them.

#include <QDialog>
#include <optional>

#include "transfer/RestartRules.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

class frmRestart : public QDialog {
    Q_OBJECT
  public:
    explicit frmRestart(QWidget* parent = nullptr);
    // The outcome of the last Restart click, for the caller and tests.
    std::optional<RestartRules::Outcome> LastOutcome() const { return m_outcome; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  public slots:
    void reject() override;

  private:
    void LoadCurrentLabels();
    void cmdRestart_Click();

    QGroupBox* fraSelectRestartmode;
    QRadioButton* optPreserveNvram;
    QRadioButton* optInitializeNvram;
    QPushButton* cmdRestart;
    QPushButton* cmdCancel;
    RestartRules m_rules;
    std::optional<RestartRules::Outcome> m_outcome;
};

// Registers "mnuRestart" to show the dialog modally.
void RegisterRestartMenuCommand();
