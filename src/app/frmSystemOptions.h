#pragma once
// The modal System Options dialog: temperature compensation and currency of the open file,
// stored by OK (behind the C and C login when they changed), read from the unit by Upload and
// sent to it by Download. Its rules live in SystemOptionsRules. It has no help key.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;

class frmSystemOptions : public QDialog {
    Q_OBJECT
  public:
    explicit frmSystemOptions(QWidget* parent = nullptr);

    // The opening: texts, values, message 00001129, and Upload and Download enabled while the
    // port is open. Runs before the dialog is shown.
    void Load();

    QGroupBox* fraSysOptions = nullptr;
    QCheckBox* chkTC = nullptr;
    QCheckBox* chkCurrency = nullptr;
    QPushButton* cmdUpload = nullptr;
    QPushButton* cmdDownload = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdUpload_Click();
    void cmdDownload_Click();

  private:
    void LoadCurrentLabels();
    void LoadCurrentValues();
};

// Loads and shows the dialog modally.
void ShowSystemOptions(QWidget* parent);
