#pragma once
// A printer dialog that answers as scripted: it cancels, or chooses a PDF printer writing to a
// file, with the whole text, the pages from `fromPage` to `toPage` or the selection as its range
// (each when offered), at `resolution` dots per inch when one is given, on the paper `paper`
// (size, orientation and margins) when one is given. It records what it was offered.

#include <QPageLayout>
#include <QPrinter>
#include <QString>

#include "printout/PrintDialog.h"

class FakePrintDialog : public IPrintDialog {
  public:
    FakePrintDialog() { SetPrintDialog(this); }
    ~FakePrintDialog() override { SetPrintDialog(nullptr); }
    FakePrintDialog(const FakePrintDialog&) = delete;
    FakePrintDialog& operator=(const FakePrintDialog&) = delete;

    bool Exec(QPrinter& printer, QAbstractPrintDialog::PrintDialogOptions choices,
              QWidget*) override {
        ++shown;
        offered = choices;
        selectionOffered = choices.testFlag(QAbstractPrintDialog::PrintSelection);
        if (cancel) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        if (resolution > 0) printer.setResolution(resolution);
        if (paper.isValid()) printer.setPageLayout(paper);
        printer.setPrintRange(selection && selectionOffered ? QPrinter::Selection
                                                            : QPrinter::AllPages);
        if (fromPage > 0 && choices.testFlag(QAbstractPrintDialog::PrintPageRange)) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(fromPage, toPage);
        }
        return true;
    }

    bool cancel = false;
    bool selection = false;
    int fromPage = 0;  // 0: no page range chosen
    int toPage = 0;
    int resolution = 0;  // 0: the printer's own
    QPageLayout paper;   // not valid: the printer's own
    QString pdfPath;
    int shown = 0;
    bool selectionOffered = false;
    QAbstractPrintDialog::PrintDialogOptions offered;
};
