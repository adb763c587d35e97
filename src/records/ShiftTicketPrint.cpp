#include "records/ShiftTicketPrint.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QPrinter>
#include <QTextDocument>
#include <QTextOption>

#include "printout/PrintDialog.h"

QFont ShiftTicketFont() {
    const QString courier = QStringLiteral("Courier New");
    QFont font = QFontDatabase::families().contains(courier)
                     ? QFont(courier)
                     : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(9.75);
    return font;
}

double ShiftTicketTabDistance(const QPaintDevice* device) {
    const int dpi = device ? device->logicalDpiX() : 96;
    return dpi * 0.5;
}

void LayOutShiftTicket(QTextDocument& document, const QString& text, const QPaintDevice* device) {
    document.setDefaultFont(ShiftTicketFont());
    QTextOption option = document.defaultTextOption();
    option.setTabStopDistance(ShiftTicketTabDistance(device));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    document.setPlainText(plain);
}

namespace {

// The ticket laid out on the printer's pages.
std::unique_ptr<QTextDocument> PrinterLayout(const QString& text, QPrinter& printer) {
    auto document = std::make_unique<QTextDocument>();
    document->documentLayout()->setPaintDevice(&printer);
    LayOutShiftTicket(*document, text, &printer);
    document->setPageSize(printer.pageRect(QPrinter::DevicePixel).size());
    return document;
}

}  // namespace

int ShiftTicketPageCount(const QString& text, QPrinter& printer) {
    return PrinterLayout(text, printer)->pageCount();
}

bool PrintShiftTicket(const QString& text, QPrinter& printer) {
    if (!printer.isValid()) return false;
    return PrintDocumentPages(*PrinterLayout(text, printer), printer, nullptr);
}
