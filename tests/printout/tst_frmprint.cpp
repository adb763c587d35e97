// The print preview: its controls, its report, and printing through the printer dialog.

#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include "FakePrintDialog.h"
#include "PdfText.h"
#include "TestSupport.h"
#include "model/UnitObjectSet.h"
#include "printout/PrintDialog.h"
#include "printout/frmPrint.h"

namespace {

int PdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QString pdf = QString::fromLatin1(file.readAll());
    return static_cast<int>(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

int LayoutPageCount(const QString& text) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir::temp().filePath(QStringLiteral("layout-only.pdf")));
    return PrintPageCount(text, printer);
}

}  // namespace

class FrmPrintTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void controlsAndCaptions();
    void printChoices_data();
    void printChoices();
    void qtDialogOffersNoPageRange_data();
    void qtDialogOffersNoPageRange();
    void cancelPrintsNothing();
    void unwritablePathIsReported();

  private:
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<OwnedUnitObjects> m_objects;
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
    QVERIFY(preview->font().fixedPitch() || QFontInfo(preview->font()).fixedPitch());
    QCOMPARE(preview->textCursor().position(), 0);

    // A second opening builds the same report again.
    const QString text = preview->toPlainText();
    const auto second = Open();
    QCOMPARE(second->findChild<QPlainTextEdit*>("rtbPrintPreview")->toPlainText(), text);
    QCOMPARE(second->ReportText(), first->ReportText());
}

void FrmPrintTest::printChoices_data() {
    QTest::addColumn<int>("selectedLines");  // 0: nothing selected in the preview
    QTest::addColumn<bool>("chooseSelection");
    QTest::newRow("whole report") << 0 << false;
    QTest::newRow("three lines selected and printed") << 3 << true;
    QTest::newRow("selection made, whole report chosen") << 3 << false;
    QTest::newRow("a selection across a page break") << 90 << true;
}

void FrmPrintTest::printChoices() {
    QFETCH(int, selectedLines);
    QFETCH(bool, chooseSelection);
    FakePrintDialog dialog;
    dialog.selection = chooseSelection;
    dialog.pdfPath = QDir(m_platform->folder()).filePath("report.pdf");
    const auto form = Open();
    auto* preview = form->findChild<QPlainTextEdit*>("rtbPrintPreview");
    QString expected = preview->toPlainText();
    if (selectedLines > 0) {
        QTextCursor cursor(preview->document());
        cursor.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, 1);
        cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, selectedLines);
        preview->setTextCursor(cursor);
        QString selected = cursor.selectedText();
        selected.replace(QChar::ParagraphSeparator, '\n');
        QCOMPARE(selected.count('\n'), selectedLines);
        if (chooseSelection) expected = selected;
    }
    form->findChild<QPushButton*>("cmdPrint")->click();
    QCOMPARE(dialog.shown, 1);
    QVERIFY(m_platform->messages.shown.isEmpty());

    // The dialog offers the whole report, the selection when there is one, and no pages.
    QVERIFY(!dialog.offered.testFlag(QAbstractPrintDialog::PrintPageRange));
    QVERIFY(!dialog.offered.testFlag(QAbstractPrintDialog::PrintCurrentPage));
    QCOMPARE(dialog.selectionOffered, selectedLines > 0);

    // Every page of the printed text's layout is drawn, and only that text.
    const QStringList pages = PdfText::Pages(dialog.pdfPath);
    QCOMPARE(PdfPageCount(dialog.pdfPath), LayoutPageCount(expected));
    QCOMPARE(pages.size(), LayoutPageCount(expected));
    if (selectedLines == 0 || !chooseSelection) QVERIFY(pages.size() > 1);
    QCOMPARE(PdfText::WithoutBlanks(pages.join(QString())), PdfText::WithoutBlanks(expected));
}

void FrmPrintTest::qtDialogOffersNoPageRange_data() {
    QTest::addColumn<bool>("offerSelection");
    QTest::newRow("whole text only") << false;
    QTest::newRow("whole text or selection") << true;
}

void FrmPrintTest::qtDialogOffersNoPageRange() {
    QFETCH(bool, offerSelection);
    QPrinter printer;
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    QPrintDialog dialog(&printer);
    QVERIFY(dialog.testOption(QAbstractPrintDialog::PrintPageRange));  // Qt's default
    ConfigurePrintDialog(dialog, printer, PrintDialogChoices(offerSelection));
    QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintPageRange));
    QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintCurrentPage));
    QCOMPARE(dialog.testOption(QAbstractPrintDialog::PrintSelection), offerSelection);
    QCOMPARE(printer.printRange(), offerSelection ? QPrinter::Selection : QPrinter::AllPages);
    QCOMPARE(printer.fromPage(), 0);
}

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
