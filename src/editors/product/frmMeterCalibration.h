#pragma once
// C and C > Calibration > At-Site Meter: the measured volume of a delivery goes to the unit, and
// the K-factors the unit works out from it are read back, for one point or a whole table.

#include <QDialog>
#include <array>
#include <memory>

#include "core/widgets/FocusTakeBack.h"
#include "editors/product/MeterCalibrationRules.h"

class EntryLineEdit;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class frmMeterCalibration : public QDialog {
    Q_OBJECT
  public:
    // The rules live as long as the sheet's state should (one instance for the whole run).
    explicit frmMeterCalibration(meter_calibration::clsMeterCalibrationRules& rules,
                                 QWidget* parent = nullptr);
    ~frmMeterCalibration() override;
    // Form load: True when the sheet may be shown (else its message was shown).
    bool LoadSheet();
    meter_calibration::clsMeterCalibrationRules& Rules() { return m_rules; }

    QGroupBox* fraProduct = nullptr;
    QLabel* lblSelectProduct = nullptr;
    QComboBox* cboProduct = nullptr;
    QTabWidget* tabCalibrate = nullptr;
    QLabel* lblAutoVolume = nullptr;
    EntryLineEdit* txtAutoVolume = nullptr;
    QLabel* lblAutoCounts = nullptr;
    QLabel* lblKFactor = nullptr;
    QLineEdit* txtAutoCounts = nullptr;
    QLabel* lblAutoMessage = nullptr;
    std::array<QLabel*, 8> lblCalbRate{};
    QLabel* lblVolume = nullptr;
    QLabel* lblMultiFlowRate = nullptr;
    QLabel* lblCounts = nullptr;
    std::array<QLineEdit*, meter_calibration::kCalbBoxes> txtCalb{};
    QLabel* lblMultiMessage = nullptr;
    QPushButton* cmdVolDisp = nullptr;
    QPushButton* cmdKFactor = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblCommunication = nullptr;

    // The close box and Escape: refused while an exchange runs.
    void reject() override;

  private:
    void BuildControls();
    void LoadCurrentLabels();
    void SetupVolumeBox(EntryLineEdit* edit, int box);
    void Refresh();
    void CloseSheet();
    // Checks every volume box edited since its last check; False when one was refused (it has
    // the focus back).
    bool CheckEditedBoxes();

    meter_calibration::clsMeterCalibrationRules& m_rules;
    FocusTakeBack m_takeBack{this};  // a refused box getting the focus back
    bool m_refreshing = false;
};

class IMenuSheet;
// The sheet of the At-Site Meter menu item, on the sheet state kept for the whole run.
std::unique_ptr<IMenuSheet> CreateMeterCalibrationSheet();
