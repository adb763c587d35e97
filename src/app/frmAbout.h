#pragma once
// The About box: product name, version texts and pictures.

#include <QDialog>

class QLabel;
class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT
  public:
    explicit frmAbout(QWidget* parent = nullptr);

  private:
    void ShowVersionInfo();
    QLabel* lblName;
    QLabel* lblVersion;
    QLabel* lblQDT4Firmware;
    QPushButton* cmdOK;
};
