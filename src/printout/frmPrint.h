#pragma once
// The print preview of the configuration report: the whole report, read only, in a fixed-pitch
// font; Print sends it, or the selected part of it, to a printer chosen in the printer dialog.

#include <QDialog>
#include <QString>

#include "core/ValueTexts.h"
#include "model/UnitObjectSet.h"

class QPlainTextEdit;
class QPushButton;

class frmPrint : public QDialog {
    Q_OBJECT
  public:
    // Builds the report over `objects` while it loads.
    frmPrint(const UnitObjectSet& objects, const QString& decimalSymbol, const LabelLookup& lookup,
             QWidget* parent = nullptr);
    // The open file's objects, the unit's decimal symbol and the shared label store.
    explicit frmPrint(QWidget* parent = nullptr);

    // The report as built.
    const QString& ReportText() const { return m_report; }

  public slots:
    void cmdPrint_Click();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void LoadCurrentLabels(const LabelLookup& lookup);

    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPlainTextEdit* rtbPrintPreview = nullptr;
    QString m_report;
};

// File > Print: opens the preview for the open unit file, modally, with the wait cursor shown
// while the report is built. Nothing happens while no file is open.
void ShowPrintout(QWidget* parent = nullptr);
// Registers the command of the Print menu item ("mnuprint").
void RegisterPrintoutMenuCommands();
