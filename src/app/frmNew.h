#pragma once
// File > New: a file name and a folder; OK creates the unit file from the factory defaults (in
// memory only, until it is saved) and opens it.

#include <QDialog>

#include "core/widgets/FocusTakeBack.h"

class QLabel;
class QLineEdit;
class QPushButton;
class clsFileCommands;

class frmNew : public QDialog {
    Q_OBJECT
  public:
    explicit frmNew(clsFileCommands& commands, QWidget* parent = nullptr);

    void cmdOK_Click();
    void cmdBrowse_Click();

    QLabel* lblUnitFile;
    QLineEdit* txtFileName;
    QLabel* lblLocation;
    QLineEdit* txtLocation;
    QPushButton* cmdBrowse;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // Shows the folder dialog; replaceable in tests. Answers the chosen folder, empty on Cancel.
    std::function<QString(const QString&)> browse;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

  private:
    void LoadFormLabels();
    clsFileCommands& m_commands;
    bool blnFileCreated = false;
    FocusTakeBack m_takeBack{this};  // the name box taking the focus after a refusal
};
