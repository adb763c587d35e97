/*
 * Prints plain report text on a printer chosen through a replaceable dialog. PrintDialog returns
 * the instance set by SetPrintDialog, or else a Qt dialog set up by ConfigurePrintDialog.
 * PrintReportText checks the printer and lays the text out with PrintLayout, in a fixed-pitch font
 * with tabs expanded. PrintDocumentPages then paints the pages that PagesToPrint picks, one sheet
 * each. A failure returns False with a short reason.
 */
#include "printout/PrintDialog.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageRanges>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextDocument>
#include <QTextOption>

namespace {

// The default dialog applies ConfigurePrintDialog first and reports True only when the user
// accepts.
class QtPrintDialog : public IPrintDialog {
  public:
    bool Exec(QPrinter& printer, QAbstractPrintDialog::PrintDialogOptions choices,
              QWidget* parent) override {
        QPrintDialog dialog(&printer, parent);
        ConfigurePrintDialog(dialog, printer, choices);
        return dialog.exec() == QDialog::Accepted;
    }
};

// Not owned; whoever sets it must keep it alive until it is set back to null.
IPrintDialog* g_printDialog = nullptr;

// The report's tab stops fall every eight character columns.
constexpr int kReportTabColumns = 8;

// The text with every TAB turned into the blanks that reach the next of the report's tab stops.
QString ExpandReportTabs(const QString& text) {
    QString expanded;
    expanded.reserve(text.size());
    qsizetype column = 0;
    for (const QChar c : text) {
        if (c == u'\t') {
            // This is the next multiple of eight past the column: at column 2 a tab adds 6 blanks,
            // and at column 8 it adds a full 8.
            const qsizetype stop = (column / kReportTabColumns + 1) * kReportTabColumns;
            expanded += QString(stop - column, u' ');
            column = stop;
        } else {
            expanded += c;
            // A line break restarts the count, so tabs line up per line.
            column = c == u'\n' || c == u'\r' ? 0 : column + 1;
        }
    }
    return expanded;
}

}  // namespace

QAbstractPrintDialog::PrintDialogOptions PrintDialogChoices(bool offerSelection) {
    QAbstractPrintDialog::PrintDialogOptions choices =
        QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies |
        QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintPageRange;
    if (offerSelection) choices |= QAbstractPrintDialog::PrintSelection;
    return choices;
}

void ConfigurePrintDialog(QPrintDialog& dialog, QPrinter& printer,
                          QAbstractPrintDialog::PrintDialogOptions choices) {
    choices &= ~QAbstractPrintDialog::PrintCurrentPage;
    dialog.setOptions(choices);
    printer.setPrintRange(choices.testFlag(QAbstractPrintDialog::PrintSelection)
                              ? QPrinter::Selection
                              : QPrinter::AllPages);
    // Resets the from and to pages to 0, so an earlier range is not carried over.
    printer.setFromTo(0, 0);
}

IPrintDialog& PrintDialog() {
    static QtPrintDialog qtDialog;
    return g_printDialog ? *g_printDialog : qtDialog;
}

void SetPrintDialog(IPrintDialog* instance) {
    g_printDialog = instance;
}

QFont FixedPitchFont(double pointSize, const QString& preferredFamily) {
    const auto sized = [pointSize](QFont font) {
        font.setPointSizeF(pointSize);
        return font;
    };
    // The preferred family is used only if it is installed and its matched font is fixed pitch;
    // QFontInfo reports the matched font, not the request.
    if (!preferredFamily.isEmpty() && QFontDatabase::families().contains(preferredFamily)) {
        QFont preferred = sized(QFont(preferredFamily));
        preferred.setStyleHint(QFont::Monospace);
        if (QFontInfo(preferred).fixedPitch()) return preferred;
    }
    // The system's fixed font is a name that fontconfig resolves for the PC's language: where no
    // fixed-pitch font covers that language, the answer is a proportional font.
    const QFont system = sized(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    if (QFontInfo(system).fixedPitch()) return system;
    // The printouts' texts are in the unit's language, written in Latin letters.
    for (const QString& family : QFontDatabase::families(QFontDatabase::Latin)) {
        if (!QFontDatabase::isFixedPitch(family)) continue;
        QFont font = sized(QFont(family));
        font.setStyleHint(QFont::Monospace);
        if (QFontInfo(font).fixedPitch()) return font;
    }
    return system;  // no fixed-pitch font is installed: print all the same
}

QFont ReportFont() {
    return FixedPitchFont(8.5);
}

QString PrinterNameOrFile(const QPrinter& printer) {
    const QString name = printer.printerName();
    return name.isEmpty() ? printer.outputFileName() : name;
}

QString RangePastTheEndReason(int pageCount) {
    return QStringLiteral("the printout ends at page %1, before the chosen range").arg(pageCount);
}

double ReportTabDistance(const QFont& font, const QPaintDevice* device) {
    const QFontMetricsF metrics(font, device);
    // This is the width of eight blanks on the given device, so tab stops match the columns of
    // ExpandReportTabs.
    return kReportTabColumns * metrics.horizontalAdvance(QLatin1Char(' '));
}

double TabStopDistanceForInches(double inches) {
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi)) return inches * 96;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Uses 96 pixels per inch under AA_Use96Dpi, else the primary screen's rounded logical DPI, or
    // 100 with no screen; 0.5 inch at 96 gives 48.
    return inches * (screen ? qRound(screen->logicalDotsPerInchY()) : 100);
}

void SetPrintPageSize(QTextDocument& document, const QSizeF& size) {
    document.setPageSize(size);
    document.pageCount();  // finishes the layout in steps
    // Marks all text dirty so that it is laid out again for the new page size.
    document.markContentsDirty(0, document.characterCount());
}

std::unique_ptr<QTextDocument> PrintLayout(const QString& text, QPrinter& printer) {
    auto document = std::make_unique<QTextDocument>();
    // The printer is set as the paint device before the font and text, so measurements use the
    // printer's metrics.
    document->documentLayout()->setPaintDevice(&printer);
    document->setDefaultFont(ReportFont());
    QTextOption option = document->defaultTextOption();
    // Lines with no blank can still break, so no line runs past the right edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    document->setPlainText(ExpandReportTabs(plain));
    // Each page is the printable area in printer pixels, which PrintDocumentPages uses as the
    // height of each slice.
    SetPrintPageSize(*document, printer.pageRect(QPrinter::DevicePixel).size());
    return document;
}

QList<int> PagesToPrint(const QPrinter& printer, int pageCount) {
    const QPageRanges chosen = printer.pageRanges();
    // With a chosen range, only the pages it contains are kept: range 3-5 on a 4-page printout
    // gives 3 and 4, and range 6-8 gives none.
    const bool range = printer.printRange() == QPrinter::PageRange && !chosen.isEmpty();
    QList<int> pages;
    for (int page = 1; page <= pageCount; ++page)
        if (!range || chosen.contains(page)) pages << page;
    return pages;
}

bool PrintDocumentPages(QTextDocument& document, QPrinter& printer, QString* reason) {
    const QList<int> pages = PagesToPrint(printer, document.pageCount());
    if (pages.isEmpty()) {
        if (reason) *reason = RangePastTheEndReason(document.pageCount());
        return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (reason) *reason = QStringLiteral("printing could not begin");
        return false;
    }
    const QSizeF size = document.pageSize();
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // Every page after the first needs its own sheet; if one cannot be started, printing stops
        // and end() still runs.
        if (i > 0 && !printer.newPage()) break;
        // Page n starts n - 1 page heights down, so page 3 of height h draws the slice from 2h.
        const qreal top = size.height() * (pages[i] - 1);
        painter.save();
        painter.translate(0, -top);
        document.drawContents(&painter, QRectF(QPointF(0, top), size));
        painter.restore();
    }
    const bool ended = painter.end();
    if (!ended || printer.printerState() == QPrinter::Error) {
        if (reason) *reason = QStringLiteral("the printer reported an error");
        return false;
    }
    return true;
}

bool PrintReportText(const QString& text, QPrinter& printer, QString* reason) {
    if (!printer.isValid()) {
        if (reason) *reason = QStringLiteral("the printer is not available");
        return false;
    }
    return PrintDocumentPages(*PrintLayout(text, printer), printer, reason);
}
