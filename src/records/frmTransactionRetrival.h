#pragma once
// The transaction retrieval sheet: reads the unit's stored transaction records into a grid, one
// column per record, prints one of them on the unit's printer and saves what the grid shows.
// Its rules live in TransactionRetrievalRules; the window only shows them.

#include <memory>

#include "core/widgets/FocusTakeBack.h"
#include "records/RecordSheet.h"
#include "records/TransactionRetrievalRules.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QtExportFileDialog;

class frmTransactionRetrival : public RecordSheet {
    Q_OBJECT
  public:
    // Reads the unit's record count (the opening) before the window is shown.
    explicit frmTransactionRetrival(QWidget* parent = nullptr);
    ~frmTransactionRetrival() override;

    // The save dialog (tests put a fake here); nullptr restores the Qt dialog.
    void SetExportDialog(IExportFileDialog* dialog);
    const TransactionRetrievalRules& Rules() const { return m_rules; }

    QGroupBox* fraRecords = nullptr;
    QTableWidget* flxRecords = nullptr;
    QGroupBox* fraTransactionData = nullptr;
    QLabel* lblNumOfRecds = nullptr;
    QLineEdit* txtNumRecords = nullptr;
    QLabel* lblPrintRecNo = nullptr;
    QLineEdit* txtPrintRecord = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblRetrieve = nullptr;
    QProgressBar* pbarRetrieve = nullptr;

  public slots:
    void cmdView_Click();
    void cmdSave_Click();
    void cmdPrint_Click();

  protected:
    bool IsBusy() const override { return m_rules.Busy(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class Progress;
    void LoadCurrentLabels();
    void ShowButtons();
    void ShowGrid();
    bool Apply(QLineEdit* box, const NumberBoxOutcome& outcome);
    void BoxLeft(QLineEdit* box);

    TransactionRetrievalRules m_rules;
    std::unique_ptr<Progress> m_progress;
    std::unique_ptr<QtExportFileDialog> m_qtDialog;
    IExportFileDialog* m_dialog = nullptr;
    FocusTakeBack m_takeBack{this};  // a refused box getting the focus back
};
