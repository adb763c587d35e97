// The print preview: its controls, its report, and printing through the printer dialog.

#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include "FakePrintDialog.h"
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
    void printsWholeReportAndSelection();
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

void FrmPrintTest::printsWholeReportAndSelection() {
    FakePrintDialog dialog;
    const auto form = Open();
    auto* preview = form->findChild<QPlainTextEdit*>("rtbPrintPreview");

    dialog.pdfPath = QDir(m_platform->folder()).filePath("whole.pdf");
    form->findChild<QPushButton*>("cmdPrint")->click();
    QCOMPARE(dialog.shown, 1);
    QVERIFY(!dialog.selectionOffered);
    QCOMPARE(PdfPageCount(dialog.pdfPath), LayoutPageCount(preview->toPlainText()));
    QVERIFY(m_platform->messages.shown.isEmpty());

    // Three lines selected: the dialog offers the selection, and only it is printed.
    QTextCursor cursor(preview->document());
    cursor.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, 1);
    cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 3);
    preview->setTextCursor(cursor);
    QString selected = cursor.selectedText();
    selected.replace(QChar::ParagraphSeparator, '\n');
    QCOMPARE(selected.count('\n'), 3);
    dialog.selection = true;
    dialog.pdfPath = QDir(m_platform->folder()).filePath("selection.pdf");
    form->findChild<QPushButton*>("cmdPrint")->click();
    QVERIFY(dialog.selectionOffered);
    QCOMPARE(PdfPageCount(dialog.pdfPath), LayoutPageCount(selected));
    QVERIFY(QFileInfo(dialog.pdfPath).size() <
            QFileInfo(QDir(m_platform->folder()).filePath("whole.pdf")).size());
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
