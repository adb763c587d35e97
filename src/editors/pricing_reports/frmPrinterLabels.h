#pragma once
// C and C > Printer Labels: the printer labels in a grid, each with where it is used; the
// unprotected ones are retyped in the edit box and stored on OK after the C and C login. The
// rules live in PrinterLabelEditor.

#include <QDialog>

#include "editors/pricing_reports/PrinterLabelEditor.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmPrinterLabels : public QDialog {
    Q_OBJECT
  public:
    // familyId: the link's current firmware family id.
    explicit frmPrinterLabels(const QString& familyId, QWidget* parent = nullptr);

    const PrinterLabelEditor& Editor() const { return m_editor; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void RefreshRow(int label);
    void SetColumnWidths();
    void OpenRow(bool byEnterKey);

    PrinterLabelEditor m_editor;
    QTableWidget* flxPrinterLabel = nullptr;
    QLabel* lblEditLabel = nullptr;
    QLineEdit* txtEdit = nullptr;
    QPushButton* cmdEnter = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

// The link's current firmware family id; empty while no unit file (and so no transfer object)
// is open.
QString CurrentFirmwareFamily();
