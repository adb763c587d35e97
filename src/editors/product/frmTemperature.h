#pragma once
// C and C > Calibration > At-Site Temperature Calibration: the temperature units, compensation,
// reference and calibration temperatures, with Download and Upload of the unit's values.

#include <QDialog>

#include "core/widgets/FocusTakeBack.h"
#include "editors/product/TemperatureRules.h"

class EntryLineEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmTemperature : public QDialog {
    Q_OBJECT
  public:
    explicit frmTemperature(QWidget* parent = nullptr);
    void LoadSheet();
    temperature_dialog::clsTemperatureRules& Rules() { return m_rules; }

    QComboBox* cboUnits = nullptr;
    QComboBox* cboTemperature = nullptr;
    EntryLineEdit* txtRefTemp = nullptr;
    EntryLineEdit* txtCalbTemp = nullptr;
    QLineEdit* txtProbeTemp = nullptr;
    QLabel* lblRefDegree = nullptr;
    QLabel* lblCalibDegree = nullptr;
    QLabel* lblProbeDegree = nullptr;
    QPushButton* cmdUpload = nullptr;
    QPushButton* cmdDownload = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void reject() override;

  private:
    void Refresh();
    // OK and Download: the boxes edited since their last check are checked; False when one was
    // refused (it has the focus).
    bool CheckEditedBoxes();
    void SetupBox(EntryLineEdit* edit, temperature_dialog::Box box);
    temperature_dialog::clsTemperatureRules m_rules;
    FocusTakeBack m_takeBack{this};  // a refused box getting the focus back
};

void ShowTemperatureSettings();
