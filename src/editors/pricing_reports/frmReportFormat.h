#pragma once
// The report format designers: C and C > Report Formats > Delivery Report Format and Shift
// Report Format. The rules live in ReportFormatDesigner; the two sheets differ only by its
// policy.

#include <QDialog>
#include <QSize>

#include "editors/pricing_reports/ReportFormatDesigner.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTextEdit;

class frmReportFormat : public QDialog {
    Q_OBJECT
  public:
    frmReportFormat(const ReportDesignerPolicy& policy, const QList<ReportItemLine>& lines,
                    QWidget* parent = nullptr);

    const ReportFormatDesigner& Designer() const { return m_designer; }

    // The window's size where the screen has room for it.
    static constexpr QSize kDesignSize{1100, 620};

    // The first showing places the window over the one it belongs to, fitted into the screen's
    // available area.
    void setVisible(bool visible) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void BuildControls();
    void LoadCurrentLabels();
    void Refresh();
    void SetColumnWidths();
    int SelectedRow(QTableWidget* grid) const;  // 1-based, 0 when none

    ReportFormatDesigner m_designer;
    bool m_placed = false;

    QTableWidget* flxLeft = nullptr;
    QTableWidget* flxRight = nullptr;
    QGroupBox* fraPrinterFormat = nullptr;
    QComboBox* cboPrinterFormat = nullptr;
    QGroupBox* fraNewTicket = nullptr;
    QCheckBox* chkNewReport = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdRemove = nullptr;
    QPushButton* cmdPreview = nullptr;
    QTextEdit* rbtPreview = nullptr;
    QLabel* lblAvailableFields = nullptr;
    QLabel* lblFieldsInReport = nullptr;
    QLabel* lblPreview = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

class frmDeliveryTicketFormat : public frmReportFormat {
    Q_OBJECT
  public:
    explicit frmDeliveryTicketFormat(const QList<ReportItemLine>& lines, QWidget* parent = nullptr);
};

class frmShiftReportFormat : public frmReportFormat {
    Q_OBJECT
  public:
    explicit frmShiftReportFormat(const QList<ReportItemLine>& lines, QWidget* parent = nullptr);
};
