#pragma once
// The start-up window: product name, version texts and pictures, shown during the pause
// before the main window opens. A key press closes it early.

#include <QWidget>

class QLabel;

class frmSplash : public QWidget {
    Q_OBJECT
  public:
    explicit frmSplash(QWidget* parent = nullptr);
    void SetVersionLabels();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QLabel* lblProductName;
    QLabel* lblVersion;
    QLabel* lblInternalVersion;
    QLabel* lblQDT4Firmware;
};
