/*
 * Builds the configuration report text once, when the dialog is constructed, and shows it in a
 * read-only, non-wrapping preview whose size and layout are given in twips and converted with the
 * window's logical DPI. m_report keeps the report's CR LF line ends, while the preview gets
 * LF-only text. Print takes its text from the preview, either the whole of it or the current
 * selection. ShowPrintout refuses an incomplete object set, builds the dialog under a wait cursor
 * and only then runs it modally, so the cursor is restored before the dialog waits for input.
 */
#include "printout/frmPrint.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <memory>

#include "core/MenuCommands.h"
#include "core/Platform.h"
#include "core/Twips.h"
#include "core/clsAllLabels.h"
#include "core/modDecimalThousand.h"
#include "core/modServices.h"
#include "printout/PrintDialog.h"
#include "printout/SettingsReport.h"

namespace {

// Shows the wait cursor from its construction to its end, whatever happens between.
class WaitCursorGuard {
  public:
    WaitCursorGuard() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursorGuard() { QApplication::restoreOverrideCursor(); }
    // Copying is deleted so that each override cursor that is set is restored exactly once.
    WaitCursorGuard(const WaitCursorGuard&) = delete;
    WaitCursorGuard& operator=(const WaitCursorGuard&) = delete;
};

}  // namespace

frmPrint::frmPrint(QWidget* parent)
    : frmPrint(GlobalUnitObjects(), gstrDecimalSymbol, StoreLabelLookup(), parent) {}

frmPrint::frmPrint(const UnitObjectSet& objects, const QString& decimalSymbol,
                   const LabelLookup& lookup, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmPrint"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // Widths and x positions go through dpiX, heights and y positions through dpiY, because the
    // two logical resolutions can differ.
    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    const auto px = [&](int twips) { return TwipsToPixels(twips, dpiX); };
    const auto py = [&](int twips) { return TwipsToPixels(twips, dpiY); };
    setFixedSize(px(10680), py(6615));

    cmdPrint = new QPushButton(this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setGeometry(px(8280), py(6120), px(1000), py(375));
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(px(9600), py(6120), px(1000), py(375));
    rtbPrintPreview = new QPlainTextEdit(this);
    rtbPrintPreview->setObjectName(QStringLiteral("rtbPrintPreview"));
    rtbPrintPreview->setGeometry(px(120), py(120), px(10455), py(5775));
    rtbPrintPreview->setReadOnly(true);
    rtbPrintPreview->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                             Qt::TextSelectableByKeyboard);
    // Without wrapping, each label and value line stays on one row of the preview.
    rtbPrintPreview->setLineWrapMode(QPlainTextEdit::NoWrap);
    const QFont font = ReportFont();
    rtbPrintPreview->setFont(font);
    // The tab distance is taken from the same font the preview shows, so the TAB between label and
    // value is measured in that font.
    rtbPrintPreview->setTabStopDistance(ReportTabDistance(font, rtbPrintPreview));
    setTabOrder(cmdPrint, cmdCancel);
    setTabOrder(cmdCancel, rtbPrintPreview);

    connect(cmdPrint, &QPushButton::clicked, this, &frmPrint::cmdPrint_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The captions come from the same lookup that the report is built from.
    LoadCurrentLabels(lookup);
    m_report = BuildSettingsReport(lookup, objects, decimalSymbol);
    // Only the displayed copy is converted to LF; m_report keeps CR LF for ReportText.
    QString shown = m_report;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    rtbPrintPreview->setPlainText(shown);
}

void frmPrint::LoadCurrentLabels(const LabelLookup& lookup) {
    const LabelSet captions(lookup, {QStringLiteral("27060101"), QStringLiteral("00000002"),
                                     QStringLiteral("27060100")});
    cmdPrint->setText(captions.Text(QStringLiteral("27060101")));
    cmdCancel->setText(captions.Text(QStringLiteral("00000002")));
    setWindowTitle(captions.Text(QStringLiteral("27060100")));
    const LabelSet tip(lookup, {QStringLiteral("00001101")});
    cmdPrint->setToolTip(tip.Text(QStringLiteral("00001101")));
}

void frmPrint::cmdPrint_Click() {
    // The selection is read before the print dialog opens, so the dialog can offer a selection
    // range only when one exists, and the same cursor supplies the selected text afterwards.
    const QTextCursor cursor = rtbPrintPreview->textCursor();
    const bool hasSelection = cursor.hasSelection();
    QPrinter printer(QPrinter::HighResolution);
    if (!PrintDialog().Exec(printer, PrintDialogChoices(hasSelection), this)) return;

    QString text = rtbPrintPreview->toPlainText();
    if (hasSelection && printer.printRange() == QPrinter::Selection) {
        // selectedText marks paragraph breaks with U+2029, which are turned back into LF for
        // printing.
        text = cursor.selectedText();
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }
    QString reason;
    // On failure the message joins label 99990013, a blank line, the printer name or output file,
    // and the reason.
    if (!PrintReportText(text, printer, &reason)) {
        MessageBoxes().Show(GetLabelText(QStringLiteral("99990013")) + QStringLiteral("\n\n") +
                                PrinterNameOrFile(printer) + QStringLiteral(": ") + reason,
                            MsgButtons::OK, MsgIcon::Exclamation);
    }
}

void frmPrint::keyPressEvent(QKeyEvent* event) {
    // F1 opens Print.htm in the program's help file; every other key goes to QDialog, so Esc still
    // cancels.
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(ProgramFile(QStringLiteral("Tarvo.chm")), QStringLiteral("Print.htm"));
        return;
    }
    QDialog::keyPressEvent(event);
}

void ShowPrintout(QWidget* parent) {
    const UnitObjectSet objects = GlobalUnitObjects();
    // With no complete object set there is nothing to report, and no dialog is built.
    if (!objects.IsComplete()) return;
    std::unique_ptr<frmPrint> dialog;
    {
        WaitCursorGuard wait;
        dialog = std::make_unique<frmPrint>(objects, gstrDecimalSymbol, StoreLabelLookup(),
                                            parent ? parent : QApplication::activeWindow());
    }
    dialog->exec();
}

void RegisterPrintoutMenuCommands() {
    // The menu command passes no parent, so the preview is parented to the active window.
    RegisterMenuCommand(QStringLiteral("mnuprint"), [] { ShowPrintout(); });
}
