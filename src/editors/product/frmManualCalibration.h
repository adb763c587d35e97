#pragma once
// C and C > Calibration > Manual Meter Calibration: the four multi-point calibration tables,
// typed in by hand point by point, and the point editor it opens.

#include <QDialog>
#include <array>
#include <functional>

#include "core/widgets/FocusTakeBack.h"
#include "editors/product/ManualCalibrationRules.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmFlowRateInput : public QDialog {
    Q_OBJECT
  public:
    explicit frmFlowRateInput(QWidget* parent = nullptr);
    // FlowRateEncoderCount.
    void Prepare(int table, int slot, const manual_calibration::CalibPoints& points);
    // The tables handed back by an accepted OK or Delete (QDialog::Accepted).
    const manual_calibration::CalibPoints& Points() const { return m_rules.Points(); }

    QLabel* lblFlowRate = nullptr;
    QLabel* lblEncoderCounter = nullptr;
    QLineEdit* txtFlowRate = nullptr;
    QLineEdit* txtEncoderCounter = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdDelete = nullptr;

  private:
    void OnOK();
    void OnDelete();
    manual_calibration::clsFlowRateInputRules m_rules;
    FocusTakeBack m_takeBack{this};  // the box to correct taking the focus after a refusal
};

class frmManualCalibration : public QDialog {
    Q_OBJECT
  public:
    explicit frmManualCalibration(QWidget* parent = nullptr);
    void LoadSheet();
    manual_calibration::clsManualCalibrationRules& Rules() { return m_rules; }
    // Opens the point editor of a slot (what a point button does); `run` shows it modally and
    // answers its result, so tests can answer it themselves.
    std::function<int(frmFlowRateInput&)> runPointEditor;

    QComboBox* cboCalibrationNum = nullptr;
    std::array<QPushButton*, 8> cmdCalibrationRates{};
    std::array<QLabel*, 8> lblFlowRate{};
    std::array<QLabel*, 8> lblEncoderCount{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void OpenPoint(int slot);

  private:
    void ShowTable();
    manual_calibration::clsManualCalibrationRules m_rules;
};

void ShowManualCalibration();
