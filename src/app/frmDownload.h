#pragma once
// Communication > Download: the user picks all settings areas or some of them and sends them to
// the unit. The rules are DownloadDialogRules' (src/transfer); the window only shows them.

#include <QDialog>

#include "transfer/DownloadDialogRules.h"

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class frmDownload : public QDialog {
    Q_OBJECT
  public:
    explicit frmDownload(QWidget* parent = nullptr);
    void LoadCurrentLabels();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  public slots:
    void reject() override;

  private:
    void optSelectiveDnload_Click();
    void optDownloadAll_Click();
    void cmdDownload_Click();
    void ShowSelection();

    QLabel* lblSelectCat;
    QRadioButton* optDownloadAll;
    QRadioButton* optSelectiveDnload;
    QListWidget* lstDownLoad;
    QPushButton* cmdDownload;
    QPushButton* cmdCancel;
    DownloadDialogRules m_rules;
};
