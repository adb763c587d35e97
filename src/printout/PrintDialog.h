#pragma once
// Printing of a plain-text report: the printer dialog behind a small interface (so tests can
// answer it without a printer) and the page layout of the printed text.

#include <QAbstractPrintDialog>
#include <QFont>
#include <QList>
#include <QSizeF>
#include <QString>
#include <memory>

class QPrintDialog;
class QPrinter;
class QTextDocument;
class QWidget;

// What a printer dialog offers besides the printer itself: the whole text and a page range
// always, the selection only when `offerSelection` (the dialog then opens with it chosen), never
// the current page. The printout is what the dialog returns (PagesToPrint).
QAbstractPrintDialog::PrintDialogOptions PrintDialogChoices(bool offerSelection);

class IPrintDialog {
  public:
    virtual ~IPrintDialog() = default;
    // Shows the printer dialog for `printer`, offering `choices` (PrintDialogChoices).
    // False when the user cancelled.
    virtual bool Exec(QPrinter& printer, QAbstractPrintDialog::PrintDialogOptions choices,
                      QWidget* parent) = 0;
};

// Sets up a printer dialog to offer `choices` and nothing more, with the printer's range to
// match: the selection when it is offered, else the whole text.
void ConfigurePrintDialog(QPrintDialog& dialog, QPrinter& printer,
                          QAbstractPrintDialog::PrintDialogOptions choices);

// The current printer dialog: the Qt print dialog unless a test has installed another.
IPrintDialog& PrintDialog();
void SetPrintDialog(IPrintDialog* instance);  // nullptr restores the Qt print dialog

// A fixed-pitch font at `pointSize` points, on any PC: `preferredFamily` where it is installed
// and fixed-pitch, else the system's fixed font where it is fixed-pitch, else the first
// fixed-pitch family that writes Latin. Without any fixed-pitch font, the system's fixed font.
QFont FixedPitchFont(double pointSize, const QString& preferredFamily = {});
// The report's font: a fixed-pitch font at 8.5 points (FixedPitchFont).
QFont ReportFont();
// The distance of the report's tab stops in the preview, a widget on the screen: eight
// character widths of the font there.
double ReportTabDistance(const QFont& font, const QPaintDevice* device);

// The distance to give Qt's text layout for tab stops `inches` apart. The layout takes tab
// distances in pixels of the application's default resolution (the primary screen's) and
// scales them to the paint device it lays out for, so one distance holds on the screen and on
// any printer.
double TabStopDistanceForInches(double inches);

// Gives the document the page size `size` and lays it out whole for it. Qt lays a long document
// out in steps, and a step that resumes on a later page can leave a line running past that
// page's foot (printed cut on one page and again on the next); the layout is therefore redone in
// one pass once the steps are done.
void SetPrintPageSize(QTextDocument& document, const QSizeF& size);

// The text laid out for the printer's page, with the report's font; every TAB becomes the blanks
// up to the next tab stop of the preview, so a value starts in the character column the preview
// gives it whatever the printer's resolution.
std::unique_ptr<QTextDocument> PrintLayout(const QString& text, QPrinter& printer);

// The pages, numbered from 1 in printing order, of a laid-out text of `pageCount` pages that the
// printer's range asks for: every page, unless the dialog returned a page range; then only the
// pages in the printer's page ranges, those past the end skipped. A page range without any
// pages (from and to both 0) stands for every page.
QList<int> PagesToPrint(const QPrinter& printer, int pageCount);

// Prints the pages of the document (laid out for the printer) that PagesToPrint asks for, one
// printer page each. False with a reason, and nothing printed, when it asks for none (a page
// range past the last page); false with a reason when painting cannot begin or the printer
// reports an error.
bool PrintDocumentPages(QTextDocument& document, QPrinter& printer, QString* reason);
// The reason given when the chosen page range starts after the last of `pageCount` pages.
QString RangePastTheEndReason(int pageCount);
// The printer's name, or the file it prints to when it has none (a PDF).
QString PrinterNameOrFile(const QPrinter& printer);

// Prints the text on the printer. False with a reason when the printer is in error, the chosen
// page range holds no page of the text as laid out for the printer, or painting cannot begin (an
// unwritable PDF path, for one).
bool PrintReportText(const QString& text, QPrinter& printer, QString* reason);
