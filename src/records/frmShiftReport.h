#pragma once
// Setup > Retrieve Shift Reports: shows the unit's last four shift reports one shift at a time,
// prints the shift shown on the unit's printer or on the PC's, and saves it. The rules are
// ShiftReportRules'; the window only shows them.

#include "records/RecordSheet.h"
#include "records/ShiftReportRules.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTextEdit;

class frmShiftReport : public RecordSheet {
    Q_OBJECT
  public:
    explicit frmShiftReport(QWidget* parent = nullptr);
    ~frmShiftReport() override;
    // The load: reads the shift reports from the unit; True when the sheet may be shown.
    bool prepare();
    const ShiftReportRules& Rules() const { return m_rules; }

  public slots:
    void done(int result) override;

  protected:
    // The print on the unit is running.
    bool IsBusy() const override;

  private:
    void LoadCurrentLabels();
    void ShowGrid();
    void cmdPrint_Click();
    void cmdSave_Click();

    QTableWidget* flxShift;
    QGroupBox* fraSelectShift;
    QRadioButton* optShift[4];
    QGroupBox* fraPrint;
    QRadioButton* optPCPrinter;
    QRadioButton* optQDTPrinter;
    QPushButton* cmdPrint;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QTextEdit* rtbPrint;
    ShiftReportRules m_rules;
};
