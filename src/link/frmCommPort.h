#pragma once
// The modal port dialog: a list of the ports found, OK and Cancel. Its rules live in
// CommPortChoice; closing it any way but OK counts as Cancel.

#include <QDialog>

#include "link/modCommunications.h"

class QComboBox;
class QPushButton;

class frmCommPort : public QDialog {
    Q_OBJECT
  public:
    explicit frmCommPort(CommPortChoice& choice, QWidget* parent = nullptr);

    QComboBox* cboCommPort = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Every way of closing ends here: OK accepts the selected port, anything else rejects.
    void done(int result) override;

  private:
    CommPortChoice& m_choice;
};

// Shows frmCommPort for `choice` modally.
void RunCommPortDialog(CommPortChoice& choice);
