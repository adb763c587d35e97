// Where the words of a printout stand on paper, and in which font: the configuration report and
// the PC shift ticket printed to PDF at printer resolutions above the screen's, read back with
// their positions.
// Where each word should stand comes from the printed text alone: a report value starts in the
// character column its line gives it with tab stops every eight columns (as the preview shows
// it), a ticket's tab stops fall every half inch. The font is fixed-pitch also on a PC whose
// language no fixed-pitch font writes (Hebrew).

#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QtTest>

#include "FakePrintDialog.h"
#include "OpenedUnitFile.h"
#include "PdfText.h"
#include "printout/frmPrint.h"
#include "records/ShiftReportRules.h"
#include "records/ShiftTicketPrint.h"

namespace {

enum class Printout { DefaultReportEnglish, RichReportFrench, Ticket };

// A word of a text line and how far from the line's start it begins, in character widths.
struct PlacedWord {
    QString text;
    double at = 0;
};

// The words of every line of a fixed-pitch text that holds any, with where each begins when a
// TAB moves on to the next multiple of `tabWidth` character widths.
QList<QList<PlacedWord>> PlacedWords(const QString& text, double tabWidth) {
    QList<QList<PlacedWord>> lines;
    for (const QString& line : text.split(u'\n')) {
        QList<PlacedWord> words;
        double x = 0;
        bool inWord = false;
        for (const QChar c : line) {
            if (c == u'\t') {
                x = (std::floor(x / tabWidth + 1e-9) + 1) * tabWidth;
                inWord = false;
                continue;
            }
            if (c.isSpace()) {
                inWord = false;
            } else if (inWord) {
                words.last().text += c;
            } else {
                words << PlacedWord{QString(c), x};
                inWord = true;
            }
            x += 1;
        }
        if (!words.isEmpty()) lines << words;
    }
    return lines;
}

QString Joined(const QList<PlacedWord>& words) {
    QStringList texts;
    for (const PlacedWord& word : words) texts << word.text;
    return texts.join(u' ');
}

// Compares the printed lines with the text's: line for line (so no line wrapped or went
// missing), the same words, each starting where the text places it. The character width and the
// left margin are measured on the paper: the widest word's width over its length, and the
// leftmost word's left edge. Returns what differs first; empty when nothing does.
QString CompareWithText(const QList<PdfText::Line>& printed, const QString& text,
                        double tabPoints) {
    double pitch = 0;
    double margin = 1e9;
    for (const PdfText::Line& line : printed) {
        margin = qMin(margin, line.words.first().left);
        for (const PdfText::Word& word : line.words)
            pitch = qMax(pitch, (word.right - word.left) / double(word.text.size()));
    }
    // A report's tab stops fall every eight columns (tabPoints 0), a ticket's every tabPoints.
    const double tabWidth = tabPoints > 0 ? tabPoints / pitch : 8;
    const QList<QList<PlacedWord>> expected = PlacedWords(text, tabWidth);
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (i >= printed.size())
            return QStringLiteral("line %1 \"%2\" is not printed").arg(i).arg(Joined(expected[i]));
        const PdfText::Line& line = printed[i];
        const QString where = QStringLiteral("page %1, line %2 \"%3\"")
                                  .arg(line.page)
                                  .arg(i)
                                  .arg(Joined(expected[i]));
        if (line.Text() != Joined(expected[i]))
            return where + QStringLiteral(" is printed as \"%1\"").arg(line.Text());
        for (qsizetype w = 0; w < line.words.size(); ++w) {
            const double at = (line.words[w].left - margin) / pitch;
            if (qAbs(at - expected[i][w].at) > 0.1)
                return where + QStringLiteral(": \"%1\" starts at %2 character widths, not %3")
                                   .arg(line.words[w].text)
                                   .arg(at, 0, 'f', 2)
                                   .arg(expected[i][w].at, 0, 'f', 2);
        }
    }
    if (printed.size() > expected.size())
        return QStringLiteral("a line too many is printed: \"%1\"")
            .arg(printed[expected.size()].Text());
    return {};
}

// A ticket of two products, one in each printer format, with a label longer than the padding
// (its value goes to a later stop), a framed heading and a blank item.
QString TicketText() {
    ShiftTicketSource source;
    const QHash<int, QString> labels{{14, QStringLiteral("METER ID")},
                                     {16, QStringLiteral("PRODUCT")},
                                     {45, QStringLiteral("SHIFT START")},
                                     {46, QStringLiteral("SHIFT END")},
                                     {50, QStringLiteral("GROSS VOLUME OF THE WHOLE SHIFT")},
                                     {58, QStringLiteral("NET VOLUME")},
                                     {72, QStringLiteral("DRIVER")}};
    source.label = [labels](int number) { return labels.value(number); };
    source.meterId = QStringLiteral("M-42");
    source.productSlots[0].ProductName = QStringLiteral("DIESEL");
    source.productSlots[0].PFormat = 0;
    source.productSlots[0].TC = true;
    source.productSlots[1].ProductName = QStringLiteral("PETROL");
    source.productSlots[1].PFormat = 1;
    QList<quint8> first{0, 16, 45, 46, 50, 58, 72, 86, 14, 85};
    QList<quint8> second{0, 16, 50, 58, 14, 85};
    first.resize(51, 85);
    second.resize(51, 85);
    source.masterIds1 = first;
    source.masterIds2 = second;
    ShiftReportRecord diesel;
    diesel.FirstDateTime = QStringLiteral("14/12/26 03:04:05");
    diesel.SecondDateTime = QStringLiteral("15/12/26 03:04:05");
    diesel.ProductNumber = 1;
    diesel.Value50 = 1234.5;
    diesel.Value58 = 1200.25;
    ShiftReportRecord petrol = diesel;
    petrol.ProductNumber = 2;
    petrol.Value50 = 7.0;
    source.records = {diesel, petrol};
    source.numProducts = 2;
    return BuildShiftTicket(source);
}

// The PostScript names of the fixed-pitch fonts installed, as fontconfig lists them.
QStringList MonospaceFontNames(QString* error) {
    QProcess tool;
    tool.start(QStringLiteral("fc-list"),
               {QStringLiteral(":spacing=mono"), QStringLiteral("postscriptname")});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        *error = QStringLiteral("fc-list failed: ") + tool.errorString();
        return {};
    }
    QStringList names;
    for (const QString& line : QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QLatin1String(":postscriptname=")))
            names << line.section(u'=', 1).trimmed();
    return names;
}

}  // namespace

class tst_PrintedColumns : public QObject {
    Q_OBJECT
  private slots:
    void wordsStandWhereTheTextPutsThem_data();
    void wordsStandWhereTheTextPutsThem();
};

void tst_PrintedColumns::wordsStandWhereTheTextPutsThem_data() {
    QTest::addColumn<Printout>("printout");
    QTest::addColumn<int>("dpi");
    const std::pair<Printout, const char*> printouts[] = {
        {Printout::DefaultReportEnglish, "report of Default.xml, English"},
        {Printout::RichReportFrench, "report of a rich file, French"},
        {Printout::Ticket, "shift ticket"}};
    for (const auto& [printout, name] : printouts)
        for (int dpi : {300, 1200}) QTest::addRow("%s, %d dpi", name, dpi) << printout << dpi;
}

void tst_PrintedColumns::wordsStandWhereTheTextPutsThem() {
    QFETCH(Printout, printout);
    QFETCH(int, dpi);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("printout.pdf"));
    QString text;
    double tabPoints = 0;
    if (printout == Printout::Ticket) {
        FakePlatform platform;
        text = TicketText().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(dpi);
        QVERIFY(PrintShiftTicket(text, printer));
        tabPoints = 36;
    } else {
        OpenedUnitFile file(QStringLiteral("."), printout == Printout::RichReportFrench);
        QVERIFY(file.opened);
        if (printout == Printout::RichReportFrench) QVERIFY(LoadLabelStore(1));
        FakePrintDialog dialog;
        dialog.pdfPath = pdf;
        dialog.resolution = dpi;
        frmPrint form;
        form.findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
        QCOMPARE(dialog.shown, 1);
        QVERIFY(file.platform.messages.shown.isEmpty());
        text = form.ReportText();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    QString error;
    const QList<PdfText::Line> printed = PdfText::Lines(pdf, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(printed.size() > 10);
    // Whatever the PC's language, the printout's font is one fontconfig knows as fixed-pitch.
    const QStringList monospace = MonospaceFontNames(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!monospace.isEmpty());
    const QStringList fonts = PdfText::FontNames(pdf, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!fonts.isEmpty());
    for (const QString& font : fonts)
        QVERIFY2(monospace.contains(font),
                 qPrintable(font + QStringLiteral(" is not among the fixed-pitch fonts ") +
                            monospace.join(u' ')));
    const QString difference = CompareWithText(printed, text, tabPoints);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_MAIN(tst_PrintedColumns)
#include "tst_printedcolumns.moc"
