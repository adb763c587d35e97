#include "printout/PrintDialog.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QTextOption>

namespace {

class QtPrintDialog : public IPrintDialog {
  public:
    bool Exec(QPrinter& printer, QAbstractPrintDialog::PrintDialogOptions choices,
              QWidget* parent) override {
        QPrintDialog dialog(&printer, parent);
        ConfigurePrintDialog(dialog, printer, choices);
        return dialog.exec() == QDialog::Accepted;
    }
};

IPrintDialog* g_printDialog = nullptr;

}  // namespace

QAbstractPrintDialog::PrintDialogOptions PrintDialogChoices(bool offerSelection) {
    QAbstractPrintDialog::PrintDialogOptions choices = QAbstractPrintDialog::PrintToFile |
                                                       QAbstractPrintDialog::PrintCollateCopies |
                                                       QAbstractPrintDialog::PrintShowPageSize;
    if (offerSelection) choices |= QAbstractPrintDialog::PrintSelection;
    return choices;
}

void ConfigurePrintDialog(QPrintDialog& dialog, QPrinter& printer,
                          QAbstractPrintDialog::PrintDialogOptions choices) {
    choices &= ~(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCurrentPage);
    dialog.setOptions(choices);
    printer.setPrintRange(choices.testFlag(QAbstractPrintDialog::PrintSelection)
                              ? QPrinter::Selection
                              : QPrinter::AllPages);
    printer.setFromTo(0, 0);
}

IPrintDialog& PrintDialog() {
    static QtPrintDialog qtDialog;
    return g_printDialog ? *g_printDialog : qtDialog;
}

void SetPrintDialog(IPrintDialog* instance) {
    g_printDialog = instance;
}

QFont ReportFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(8.5);
    return font;
}

double ReportTabDistance(const QFont& font, const QPaintDevice* device) {
    const QFontMetricsF metrics(font, device);
    return 8.0 * metrics.horizontalAdvance(QLatin1Char(' '));
}

std::unique_ptr<QTextDocument> PrintLayout(const QString& text, QPrinter& printer) {
    auto document = std::make_unique<QTextDocument>();
    document->documentLayout()->setPaintDevice(&printer);
    const QFont font = ReportFont();
    document->setDefaultFont(font);
    QTextOption option = document->defaultTextOption();
    option.setTabStopDistance(ReportTabDistance(font, &printer));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    document->setPlainText(plain);
    document->setPageSize(printer.pageRect(QPrinter::DevicePixel).size());
    return document;
}

int PrintPageCount(const QString& text, QPrinter& printer) {
    return PrintLayout(text, printer)->pageCount();
}

bool PrintReportText(const QString& text, QPrinter& printer, QString* reason) {
    if (!printer.isValid()) {
        if (reason) *reason = QStringLiteral("the printer is not available");
        return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (reason) *reason = QStringLiteral("printing could not begin");
        return false;
    }
    const std::unique_ptr<QTextDocument> document = PrintLayout(text, printer);
    const QSizeF page = document->pageSize();
    const int pages = document->pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !printer.newPage()) break;
        painter.save();
        painter.translate(0, -page.height() * i);
        document->drawContents(&painter, QRectF(QPointF(0, page.height() * i), page));
        painter.restore();
    }
    const bool ended = painter.end();
    if (!ended || printer.printerState() == QPrinter::Error) {
        if (reason) *reason = QStringLiteral("the printer reported an error");
        return false;
    }
    return true;
}
