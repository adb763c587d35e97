// The print preview: its controls, its report, and printing through the printer dialog.

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPageRanges>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "FakePrintDialog.h"
#include "LaidOutPages.h"
#include "PaperPages.h"
#include "PdfText.h"
#include "TestSupport.h"
#include "model/UnitObjectSet.h"
#include "printout/PrintDialog.h"
#include "printout/frmPrint.h"

namespace {

// Counts a PDF's pages by their page objects. The pattern requires a character other than "s"
// after "/Page", so the "/Type /Pages" tree nodes are not counted. Latin-1 decoding keeps each
// byte as one character, so the binary streams cannot break the search. It returns -1 when the
// file cannot be opened, which never equals a real page count.
int PdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QString pdf = QString::fromLatin1(file.readAll());
    return static_cast<int>(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// The paper the rows print on unless they choose another: A4 with four different margins.
QPageLayout Paper(QPageLayout::Orientation orientation = QPageLayout::Portrait) {
    // The margins are left 15, top 20, right 10 and bottom 25 millimetres. Since no two are equal,
    // a margin applied to the wrong side moves the lines on the page.
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(15, 20, 10, 25),
                       QPageLayout::Millimeter);
}

// The text each page of a printout of `text` should show, as the print's layout paginates it on
// the PDF printer that Print uses, on `paper` unless it is not valid (the printer's drawing plays
// no part).
QStringList ExpectedPages(const QString& text, const QPageLayout& paper) {
    const QTemporaryDir folder;  // never shared with another copy of the test
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("layout-only.pdf")));
    // An invalid layout, such as a default-constructed QPageLayout, leaves the PDF printer's own
    // default paper in place. realDialogPrintsChosenPages relies on this.
    if (paper.isValid()) printer.setPageLayout(paper);
    return LaidOutPages(*PrintLayout(text, printer));
}

// Strips blanks from each page's text, so that page lists compare by their visible characters
// only. The list is taken by value and returned changed.
QStringList WithoutBlanks(QStringList pages) {
    for (QString& page : pages) page = PdfText::WithoutBlanks(page);
    return pages;
}

}  // namespace

// Drives frmPrint through its Print button, with either a FakePrintDialog or Qt's own dialog. It
// checks the PDF written against the pages that the print layout gives for the same text, and
// checks the messages the platform shows.
class FrmPrintTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void controlsAndCaptions();
    void printChoices_data();
    void printChoices();
    void qtDialogOffersPageRange_data();
    void qtDialogOffersPageRange();
    void pagesToPrint_data();
    void pagesToPrint();
    void realDialogPrintsChosenPages();
    void rangePastTheLastPage_data();
    void rangePastTheLastPage();
    void cancelPrintsNothing();
    void unwritablePathIsReported();

  private:
    // Both are created afresh in init and destroyed in cleanup, so each test function gets its own
    // platform and its own unit objects.
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<OwnedUnitObjects> m_objects;
    // Each call builds a new form on the owned object set, with "." as its folder argument and
    // labels from IdLabelLookup. The returned pointer owns the form.
    std::unique_ptr<frmPrint> Open() {
        return std::make_unique<frmPrint>(m_objects->Set(), QStringLiteral("."), IdLabelLookup());
    }
};

void FrmPrintTest::init() {
    m_platform = std::make_unique<FakePlatform>();
    m_objects = std::make_unique<OwnedUnitObjects>();
}

void FrmPrintTest::cleanup() {
    m_objects.reset();
    // The platform goes last, the reverse of the order of creation in init.
    m_platform.reset();
}

void FrmPrintTest::controlsAndCaptions() {
    const auto first = Open();
    QCOMPARE(first->windowTitle(), QStringLiteral("27060100"));
    auto* print = first->findChild<QPushButton*>("cmdPrint");
    auto* cancel = first->findChild<QPushButton*>("cmdCancel");
    auto* preview = first->findChild<QPlainTextEdit*>("rtbPrintPreview");
    QVERIFY(print && cancel && preview);
    QCOMPARE(print->text(), QStringLiteral("27060101"));
    QCOMPARE(print->toolTip(), QStringLiteral("00001101"));
    QCOMPARE(cancel->text(), QStringLiteral("00000002"));
    QVERIFY(preview->isReadOnly());
    // The report's columns line up: narrow and wide characters advance alike in the font.
    const QFontMetrics metrics(preview->font());
    for (const QString character : {"i", "0", " ", ".", ":", "M"})
        QVERIFY2(metrics.horizontalAdvance(character) == metrics.horizontalAdvance("W"),
                 qPrintable(QFontInfo(preview->font()).family() + " '" + character + "'"));
    // The preview opens with its cursor at the report's first character.
    QCOMPARE(preview->textCursor().position(), 0);

    // A second opening builds the same report again.
    const QString text = preview->toPlainText();
    const auto second = Open();
    QCOMPARE(second->findChild<QPlainTextEdit*>("rtbPrintPreview")->toPlainText(), text);
    QCOMPARE(second->ReportText(), first->ReportText());
}

// Each row sets how many preview lines are selected, whether the dialog chooses to print the
// selection, and the page range it returns. For example, "pages past the end skipped" asks for
// pages 2 to 999, and the printout must hold page 2 through the last page.
void FrmPrintTest::printChoices_data() {
    QTest::addColumn<int>("selectedLines");  // 0: nothing selected in the preview
    QTest::addColumn<bool>("chooseSelection");
    QTest::addColumn<int>("fromPage");  // 0: no page range chosen
    QTest::addColumn<int>("toPage");
    QTest::newRow("whole report") << 0 << false << 0 << 0;
    QTest::newRow("three lines selected and printed") << 3 << true << 0 << 0;
    QTest::newRow("selection made, whole report chosen") << 3 << false << 0 << 0;
    QTest::newRow("a selection across a page break") << 90 << true << 0 << 0;
    QTest::newRow("page 2 only") << 0 << false << 2 << 2;
    QTest::newRow("pages 2 to 3 with a selection made") << 3 << false << 2 << 3;
    QTest::newRow("pages past the end skipped") << 0 << false << 2 << 999;
}

void FrmPrintTest::printChoices() {
    QFETCH(int, selectedLines);
    QFETCH(bool, chooseSelection);
    QFETCH(int, fromPage);
    QFETCH(int, toPage);
    FakePrintDialog dialog;
    dialog.selection = chooseSelection;
    dialog.fromPage = fromPage;
    dialog.toPage = toPage;
    dialog.pdfPath = QDir(m_platform->folder()).filePath("report.pdf");
    dialog.paper = Paper();
    const auto form = Open();
    auto* preview = form->findChild<QPlainTextEdit*>("rtbPrintPreview");
    QString expected = preview->toPlainText();
    // The selection starts at the second line and runs down selectedLines lines, so it holds that
    // many line ends. QTextCursor reports these as paragraph separators, hence the replace before
    // counting. The 90-line row reaches past the first page.
    if (selectedLines > 0) {
        QTextCursor cursor(preview->document());
        cursor.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, 1);
        cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, selectedLines);
        preview->setTextCursor(cursor);
        QString selected = cursor.selectedText();
        selected.replace(QChar::ParagraphSeparator, '\n');
        QCOMPARE(selected.count('\n'), selectedLines);
        // The expected text becomes the selected lines only when the dialog chooses the selection.
        // Otherwise the whole report is expected, even with lines selected.
        if (chooseSelection) expected = selected;
    }
    form->findChild<QPushButton*>("cmdPrint")->click();
    QCOMPARE(dialog.shown, 1);
    QVERIFY(m_platform->messages.shown.isEmpty());

    // The dialog offers the whole report, a page range, the selection when there is one, and
    // not the current page.
    QVERIFY(dialog.offered.testFlag(QAbstractPrintDialog::PrintPageRange));
    QVERIFY(!dialog.offered.testFlag(QAbstractPrintDialog::PrintCurrentPage));
    // The selection choice is offered exactly when lines are selected.
    QCOMPARE(dialog.selectionOffered, selectedLines > 0);

    // The printed pages hold the lines of the printed text that the layout puts on them: all
    // pages, or the pages chosen.
    const QStringList all = ExpectedPages(expected, dialog.paper);
    // The expected pages, joined and stripped of blanks, equal the printed text, so the layout
    // neither drops nor repeats text.
    QCOMPARE(PdfText::WithoutBlanks(all.join(QString())), PdfText::WithoutBlanks(expected));
    // A whole report spans more than three pages, so the rows' ranges (2, and 2 to 3) lie inside
    // it.
    if (selectedLines == 0 || !chooseSelection) QVERIFY(all.size() > 3);
    // A range keeps pages fromPage through toPage, counted from 1. QList::mid clips at the end, so
    // 2 to 999 on six pages keeps pages 2 to 6.
    const QStringList chosen = fromPage > 0 ? all.mid(fromPage - 1, toPage - fromPage + 1) : all;
    QVERIFY(!chosen.isEmpty());
    QCOMPARE(PdfPageCount(dialog.pdfPath), chosen.size());
    QCOMPARE(WithoutBlanks(PdfText::Pages(dialog.pdfPath)), WithoutBlanks(chosen));

    // On paper: every line inside the printable area; a whole text on full pages, line for line.
    const QString fault =
        PaperPages::Fault(dialog.pdfPath, dialog.paper, fromPage > 0 ? QString() : expected);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void FrmPrintTest::qtDialogOffersPageRange_data() {
    QTest::addColumn<bool>("offerSelection");
    QTest::newRow("whole text or pages") << false;
    QTest::newRow("whole text, pages or selection") << true;
}

// The printer starts with a range of page 2 only. After ConfigurePrintDialog, the range becomes
// the selection when it is offered and all pages otherwise, and the from page becomes 0, so the
// dialog does not open on the earlier range.
void FrmPrintTest::qtDialogOffersPageRange() {
    QFETCH(bool, offerSelection);
    QPrinter printer;
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    QPrintDialog dialog(&printer);
    QVERIFY(dialog.testOption(QAbstractPrintDialog::PrintPageRange));  // Qt's default
    ConfigurePrintDialog(dialog, printer, PrintDialogChoices(offerSelection));
    QVERIFY(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
    QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintCurrentPage));
    QCOMPARE(dialog.testOption(QAbstractPrintDialog::PrintSelection), offerSelection);
    QCOMPARE(printer.printRange(), offerSelection ? QPrinter::Selection : QPrinter::AllPages);
    QCOMPARE(printer.fromPage(), 0);
}

// The typed ranges count only under PageRange. The "ranges left with the whole" row shows this:
// "2" with AllPages prints all three pages.
void FrmPrintTest::pagesToPrint_data() {
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("ranges");  // as a user types them: "1-2,5"
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<QList<int>>("pages");
    const int all = QPrinter::AllPages, chosen = QPrinter::PageRange;
    QTest::newRow("whole") << all << "" << 3 << QList<int>{1, 2, 3};
    QTest::newRow("selection: all of its pages")
        << int(QPrinter::Selection) << "" << 2 << QList<int>{1, 2};
    QTest::newRow("page 2") << chosen << "2" << 3 << QList<int>{2};
    QTest::newRow("ranges left with the whole") << all << "2" << 3 << QList<int>{1, 2, 3};
    QTest::newRow("two ranges") << chosen << "1,3-4" << 5 << QList<int>{1, 3, 4};
    // Pages beyond pageCount are dropped. Of three pages, 2-9 gives pages 2 and 3, and 4-9 gives
    // none.
    QTest::newRow("past the end skipped") << chosen << "2-9" << 3 << QList<int>{2, 3};
    QTest::newRow("wholly past the end") << chosen << "4-9" << 3 << QList<int>{};
    // A page range with no pages typed prints every page.
    QTest::newRow("page range without pages") << chosen << "" << 2 << QList<int>{1, 2};
}

void FrmPrintTest::pagesToPrint() {
    QFETCH(int, range);
    QFETCH(QString, ranges);
    QFETCH(int, pageCount);
    QFETCH(QList<int>, pages);
    QPrinter printer;
    printer.setPageRanges(QPageRanges::fromString(ranges));
    printer.setPrintRange(QPrinter::PrintRange(range));
    // PagesToPrint returns 1-based page numbers in ascending order.
    QCOMPARE(PagesToPrint(printer, pageCount), pages);
}

void FrmPrintTest::realDialogPrintsChosenPages() {
    // Qt's own printer dialog, set as a user sets it: a PDF file, pages from 2 to 2. Its controls
    // are found by their object names, so the dialog's language does not matter.
    SetPrintDialog(nullptr);
    const QString pdf = QDir(m_platform->folder()).filePath("chosen.pdf");
    const auto form = Open();
    form->show();
    // failure starts with the message for a dialog that never appears. It is cleared only just
    // before OK is clicked, so any path that rejects the dialog or times out leaves a reason
    // behind.
    QString failure = QStringLiteral("the printer dialog never showed");
    QTimer driver;
    QElapsedTimer waited;
    waited.start();
    // The modal dialog blocks the click below, so a timer polls every 50 ms for it as the active
    // modal widget and fills it in. After 20 seconds without a dialog, the timer stops polling.
    connect(&driver, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (waited.elapsed() > 20000) driver.stop();
            return;
        }
        driver.stop();
        auto* printers = dialog->findChild<QComboBox*>("printers");
        auto* file = dialog->findChild<QLineEdit*>("filename");
        auto* range = dialog->findChild<QRadioButton*>("printRange");
        auto* from = dialog->findChild<QSpinBox*>("from");
        auto* to = dialog->findChild<QSpinBox*>("to");
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        if (!printers || !file || !range || !from || !to || !buttons) {
            failure = QStringLiteral("a control of the printer dialog is missing");
            dialog->reject();
            return;
        }
        printers->setCurrentIndex(printers->count() - 1);  // the PDF file comes last
        file->setText(pdf);
        // A disabled page-range button means the range cannot be chosen, so the dialog is rejected
        // with a reason rather than printing the whole report.
        if (!range->isEnabled()) {
            failure = QStringLiteral("the dialog offers no page range");
            dialog->reject();
            return;
        }
        range->setChecked(true);
        from->setValue(2);
        to->setValue(2);
        failure.clear();
        buttons->button(QDialogButtonBox::Ok)->click();
    });
    driver.start(50);
    // click returns only once the dialog has closed, after the timer callback has accepted or
    // rejected it.
    form->findChild<QPushButton*>("cmdPrint")->click();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(m_platform->messages.shown.isEmpty());

    // No paper was chosen in the dialog, so the expected pages are laid out on the PDF printer's
    // default paper.
    const QStringList all = ExpectedPages(
        form->findChild<QPlainTextEdit*>("rtbPrintPreview")->toPlainText(), QPageLayout());
    QVERIFY(all.size() > 2);
    QCOMPARE(PdfPageCount(pdf), 1);
    // Page 2 alone is index 1 of the expected pages.
    QCOMPARE(WithoutBlanks(PdfText::Pages(pdf)), WithoutBlanks(all.mid(1, 1)));
}

void FrmPrintTest::rangePastTheLastPage_data() {
    // The report's pages are counted by printing it whole on one paper; then a range is chosen,
    // in page numbers or counted from that last page, and printed on the same or another paper.
    QTest::addColumn<QPageLayout::Orientation>("countedOn");
    QTest::addColumn<QPageLayout::Orientation>("printedOn");
    QTest::addColumn<bool>("afterLast");  // from and to count on from the last page counted
    QTest::addColumn<int>("fromPage");
    QTest::addColumn<int>("toPage");
    QTest::addColumn<int>("printedPages");  // 0: nothing printed, the failure message
    const auto portrait = QPageLayout::Portrait, landscape = QPageLayout::Landscape;
    // Rows with afterLast add the counted page count to both ends. With six pages, 1 to 1 becomes
    // 7 to 7, one past the end, and nothing prints. 0 to 5 becomes 6 to 11, which starts on the
    // last page and prints that one page.
    QTest::newRow("pages 99 to 99") << portrait << portrait << false << 99 << 99 << 0;
    QTest::newRow("the page after the last") << portrait << portrait << true << 1 << 1 << 0;
    QTest::newRow("from the last page on") << portrait << portrait << true << 0 << 5 << 1;
    // Landscape paper gives the report more pages than portrait, so the page after the portrait
    // count exists there and prints.
    QTest::newRow("the page after the last on portrait paper, printed on landscape")
        << portrait << landscape << true << 1 << 1 << 1;
}

void FrmPrintTest::rangePastTheLastPage() {
    QFETCH(QPageLayout::Orientation, countedOn);
    QFETCH(QPageLayout::Orientation, printedOn);
    QFETCH(bool, afterLast);
    QFETCH(int, fromPage);
    QFETCH(int, toPage);
    QFETCH(int, printedPages);
    const auto form = Open();
    auto* print = form->findChild<QPushButton*>("cmdPrint");
    FakePrintDialog dialog;
    dialog.paper = Paper(countedOn);
    dialog.pdfPath = QDir(m_platform->folder()).filePath("whole.pdf");
    print->click();
    // The whole print on the counting paper fixes pageCount. Its lines must sit correctly on the
    // paper before the count is trusted.
    const int pageCount = PdfPageCount(dialog.pdfPath);
    const QString fault = PaperPages::Fault(dialog.pdfPath, dialog.paper, form->ReportText());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(pageCount > 3);
    if (countedOn != printedOn) {  // the other paper holds fewer lines a page: more pages
        dialog.paper = Paper(printedOn);
        dialog.pdfPath = QDir(m_platform->folder()).filePath("other.pdf");
        print->click();
        QVERIFY(PdfPageCount(dialog.pdfPath) > pageCount);
    }
    QVERIFY(m_platform->messages.shown.isEmpty());

    dialog.paper = Paper(printedOn);
    // The range goes to the dialog on the printing paper, which can differ from the paper the
    // pages were counted on.
    dialog.fromPage = fromPage + (afterLast ? pageCount : 0);
    dialog.toPage = toPage + (afterLast ? pageCount : 0);
    dialog.pdfPath = QDir(m_platform->folder()).filePath("range.pdf");
    print->click();
    if (printedPages > 0) {
        QVERIFY(m_platform->messages.shown.isEmpty());
        QCOMPARE(PdfPageCount(dialog.pdfPath), printedPages);
        return;
    }
    // Nothing printed, and the message says so with the number of pages there are.
    QVERIFY(!QFile::exists(dialog.pdfPath));
    QCOMPARE(m_platform->messages.shown.size(), 1);
    const QString message = m_platform->messages.shown.first().text;
    QVERIFY2(message.startsWith("99990013"), qPrintable(message));
    QVERIFY2(message.contains(dialog.pdfPath), qPrintable(message));
    const QString reason = message.mid(message.indexOf(dialog.pdfPath) + dialog.pdfPath.size());
    QVERIFY2(reason.contains(QString::number(pageCount)), qPrintable(message));
}

// A cancelled dialog writes nothing, shows no message and leaves the preview's text unchanged.
void FrmPrintTest::cancelPrintsNothing() {
    FakePrintDialog dialog;
    dialog.cancel = true;
    dialog.pdfPath = QDir(m_platform->folder()).filePath("never.pdf");
    const auto form = Open();
    const QString before = form->findChild<QPlainTextEdit*>("rtbPrintPreview")->toPlainText();
    form->findChild<QPushButton*>("cmdPrint")->click();
    QCOMPARE(dialog.shown, 1);
    QVERIFY(!QFile::exists(dialog.pdfPath));
    QVERIFY(m_platform->messages.shown.isEmpty());
    QCOMPARE(form->findChild<QPlainTextEdit*>("rtbPrintPreview")->toPlainText(), before);
}

// A path inside a missing folder cannot be written. The form shows one message naming the path,
// starting with the same label as the empty-range failure, and no file appears.
void FrmPrintTest::unwritablePathIsReported() {
    FakePrintDialog dialog;
    dialog.pdfPath = QDir(m_platform->folder()).filePath("no-such-folder/report.pdf");
    const auto form = Open();
    form->findChild<QPushButton*>("cmdPrint")->click();
    QCOMPARE(m_platform->messages.shown.size(), 1);
    const QString message = m_platform->messages.shown.first().text;
    QVERIFY2(message.startsWith("99990013"), qPrintable(message));
    QVERIFY2(message.contains(dialog.pdfPath), qPrintable(message));
    QVERIFY(!QFile::exists(dialog.pdfPath));
}

QTEST_MAIN(FrmPrintTest)
#include "tst_frmprint.moc"
