#pragma once
// Printing of a plain-text report: the printer dialog behind a small interface (so tests can
// answer it without a printer) and the page layout of the printed text.

#include <QFont>
#include <QString>
#include <memory>

class QPrinter;
class QTextDocument;
class QWidget;

class IPrintDialog {
  public:
    virtual ~IPrintDialog() = default;
    // Shows the printer dialog for `printer`; with `offerSelection` the dialog opens with
    // Selection chosen. False when the user cancelled.
    virtual bool Exec(QPrinter& printer, bool offerSelection, QWidget* parent) = 0;
};

// The current printer dialog: the Qt print dialog unless a test has installed another.
IPrintDialog& PrintDialog();
void SetPrintDialog(IPrintDialog* instance);  // nullptr restores the Qt print dialog

// The report's font: the system's fixed-pitch font at 8.5 points.
QFont ReportFont();
// The distance of the tab stops for a font on a paint device: eight character widths.
double ReportTabDistance(const QFont& font, const QPaintDevice* device);

// The text laid out for the printer's page, with the report's font and tab stops.
std::unique_ptr<QTextDocument> PrintLayout(const QString& text, QPrinter& printer);
int PrintPageCount(const QString& text, QPrinter& printer);

// Prints the text on the printer. False with a reason when the printer is in error or painting
// cannot begin (an unwritable PDF path, for one).
bool PrintReportText(const QString& text, QPrinter& printer, QString* reason);
