/*
 * Lays the PC shift ticket text into a QTextDocument with a fixed-pitch font and half-inch tab
 * stops, then prints it. The document is laid out against the printer's paint device and page
 * size, so its page count is the printer's, and the page range is checked against that count
 * before anything prints.
 */
#include "records/ShiftTicketPrint.h"

#include <QAbstractTextDocumentLayout>
#include <QPrinter>
#include <QTextDocument>
#include <QTextOption>

#include "printout/PrintDialog.h"

QFont ShiftTicketFont() {
    return FixedPitchFont(9.75, QStringLiteral("Courier New"));
}

void LayOutShiftTicket(QTextDocument& document, const QString& text) {
    document.setDefaultFont(ShiftTicketFont());
    QTextOption option = document.defaultTextOption();
    option.setTabStopDistance(TabStopDistanceForInches(0.5));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    QString plain = text;
    // The ticket's CR LF pairs become single LF breaks, so no CR is left in the document's lines.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    document.setPlainText(plain);
}

std::unique_ptr<QTextDocument> ShiftTicketLayout(const QString& text, QPrinter& printer) {
    auto document = std::make_unique<QTextDocument>();
    // The layout uses the printer's resolution, so font metrics and page breaks follow the paper,
    // not the screen.
    document->documentLayout()->setPaintDevice(&printer);
    LayOutShiftTicket(*document, text);
    SetPrintPageSize(*document, printer.pageRect(QPrinter::DevicePixel).size());
    return document;
}

bool PrintShiftTicket(const QString& text, QPrinter& printer, QString* rangeReason) {
    if (!printer.isValid()) return false;
    const std::unique_ptr<QTextDocument> document = ShiftTicketLayout(text, printer);
    if (PagesToPrint(printer, document->pageCount()).isEmpty()) {
        if (rangeReason) *rangeReason = RangePastTheEndReason(document->pageCount());
        return false;
    }
    return PrintDocumentPages(*document, printer, nullptr);
}
