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

void LayOutShiftTicket(QTextDocument& document, const QString& text) {
    document.setDefaultFont(ShiftTicketFont());
    QTextOption option = document.defaultTextOption();
    option.setTabStopDistance(TabStopDistanceForInches(0.5));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    document.setPlainText(plain);
}

std::unique_ptr<QTextDocument> ShiftTicketLayout(const QString& text, QPrinter& printer) {
    auto document = std::make_unique<QTextDocument>();
    document->documentLayout()->setPaintDevice(&printer);
    LayOutShiftTicket(*document, text);
    SetPrintPageSize(*document, printer.pageRect(QPrinter::DevicePixel).size());
    return document;
}

bool PrintShiftTicket(const QString& text, QPrinter& printer) {
    if (!printer.isValid()) return false;
    return PrintDocumentPages(*ShiftTicketLayout(text, printer), printer, nullptr);
}
