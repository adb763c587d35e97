#pragma once
// A printer dialog that answers as scripted: it cancels, or chooses a PDF printer writing to a
// file, with the whole text or (when offered) the selection as its range. It records what it
// was offered.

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
        printer.setPrintRange(selection && selectionOffered ? QPrinter::Selection
                                                            : QPrinter::AllPages);
        return true;
    }

    bool cancel = false;
    bool selection = false;
    QString pdfPath;
    int shown = 0;
    bool selectionOffered = false;
    QAbstractPrintDialog::PrintDialogOptions offered;
};
