/*
 * Tests the record export on a fixed three-record grid. The grid is written as a text file and
 * compared byte for byte with a golden file, and written as an xlsx sheet that ReadSheet parses
 * back to check cell types, styles, column widths and numbers written with ".". Further cases
 * cover how a chosen name and dialog filter complete to a path and export kind, how SaveGridExport
 * drives the dialog, the replace question and its messages, and how failed writes leave an older
 * file in place. Each test gets a fresh FakePlatform from init(), and its folder must end up
 * holding only English.txt plus the files a test expects.
 */
#include <QtTest>

#include "RecordTestSupport.h"
#include "XlsxSheet.h"
#include "core/modDecimalThousand.h"
#include "records/RecordExport.h"

namespace {

// Titles for grid rows 1 to 23, taken by index r - 1. The last four are empty, so rows 20 to 23
// have no title. "Ticket Numbr" is the widest at 12 characters.
const QStringList kRowTitles{
    "Sale#",   "Ticket Numbr", "Start",   "End",   "Truck",   "Gross",   "Net",     "Gross Vol",
    "Net Vol", "Temp",         "Price",   "Total", "Field A", "Field B", "Field C", "Field D",
    "Field E", "Field F",      "Field G", "",      "",        "",        ""};

// Three records in a grid of 24 rows: row titles of 5 and 12 characters, rows 20 to 23 empty,
// formula-like texts in text rows and in a number row, and numbers beside the texts showing them.
ExportGrid ThreeRecordGrid() {
    // Keyed by (grid row, record column 1..3); these texts replace the generated ones. "=1+1" sits
    // both in the Truck row (5) and in the Gross Vol row (8), so the sheet test sees formula-like
    // text in a text row and in a number row.
    const QMap<QPair<int, int>, QString> fixed{{{1, 1}, "101"},
                                               {{1, 2}, "102"},
                                               {{1, 3}, "103"},
                                               {{3, 1}, "03-11-2024 14:05:09"},
                                               {{5, 1}, "=1+1"},
                                               {{5, 2}, "TRUCK 7"},
                                               {{6, 1}, "1,234.50"},
                                               {{7, 1}, "-12.50"},
                                               {{7, 2}, ".50"},
                                               {{8, 3}, "=1+1"},
                                               {{13, 2}, QString::fromUtf8("Café")},
                                               {{14, 1}, "@x"},
                                               {{14, 3}, "+5"}};
    ExportGrid grid;
    grid.cells << QStringList{"Description", "Record 1", "Record 2", "Record 3"};
    // Row 0 is the header, so grid row r holds title kRowTitles[r - 1] followed by three record
    // cells.
    for (int r = 1; r <= 23; ++r) {
        QStringList row{kRowTitles[r - 1]};
        for (int c = 1; c <= 3; ++c) {
            QString text = fixed.value({r, c});
            // Only rows up to 19, except row 2, get generated text such as "r4c2" for row 4,
            // column 2. Row 2 and rows 20 to 23 therefore keep empty cells.
            if (text.isEmpty() && r <= 19 && r != 2) text = QStringLiteral("r%1c%2").arg(r).arg(c);
            row << text;
        }
        grid.cells << row;
    }
    // Same (row, column) keys as the cells, so 1234.5 sits beside "1,234.50" and 0.5 beside ".50".
    // Texts with no entry here have no number.
    const QMap<QPair<int, int>, double> numbers{{{1, 1}, 101},    {{1, 2}, 102},   {{1, 3}, 103},
                                                {{6, 1}, 1234.5}, {{7, 1}, -12.5}, {{7, 2}, 0.5}};
    // Builds grid.numbers parallel to grid.cells, header row included, with the same size per row
    // and nullopt wherever no number is given.
    for (int r = 0; r < grid.RowCount(); ++r) {
        QList<std::optional<double>> row(grid.cells[r].size());
        for (int c = 0; c < row.size(); ++c)
            if (numbers.contains({r, c})) row[c] = numbers.value({r, c});
        grid.numbers << row;
    }
    return grid;
}

// A file that cannot be opened gives the "<missing>" marker rather than empty bytes, so it cannot
// match any real contents.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Succeeds only when the whole array was written.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

class TestRecordExport : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void textExportMatchesFixture();
    void spreadsheetCells();
    void numberCells_data();
    void numberCells();
    void completedNames_data();
    void completedNames();
    void save_data();
    void save();
    void failedWritesKeepTheOldFile_data();
    void failedWritesKeepTheOldFile();

  private:
    // Recreated by init() before every test function.
    std::unique_ptr<FakePlatform> m_platform;
};

void TestRecordExport::init() {
    // Resetting first destroys the previous platform before the new one is built, so two fake
    // platforms never exist at once.
    m_platform.reset();
    m_platform = std::make_unique<FakePlatform>();
    QVERIFY(LoadEnglishLabels(*m_platform));
}

void TestRecordExport::textExportMatchesFixture() {
    const ExportGrid grid = ThreeRecordGrid();
    // 12 comes from "Ticket Numbr", the longest row title.
    QCOMPARE(MaxRowTitleWidth(grid), 12);
    const QString path = QDir(m_platform->folder()).filePath(QStringLiteral("records.txt"));
    QString error;
    QVERIFY2(WriteTextExport(grid, path, &error), qPrintable(error));
    // QDT_SOURCE_DIR is pasted in front of the literal, so the fixture is read from the source
    // tree rather than the build folder.
    const QByteArray expected =
        ReadAll(QStringLiteral(QDT_SOURCE_DIR "/tests/records/golden/export3.txt"));
    QCOMPARE(ReadAll(path), expected);
    // 3 blocks of 23 lines and two empty lines each.
    QCOMPARE(expected.count("\r\n"), 3 * 25);
}

void TestRecordExport::spreadsheetCells() {
    ExportGrid grid = ThreeRecordGrid();
    // Titles up to column M show that only A1 to L1 are centred.
    for (int k = 4; k <= 12; ++k) grid.cells[0] << QStringLiteral("Record %1").arg(k);
    const QString path = QDir(m_platform->folder()).filePath(QStringLiteral("records.xlsx"));
    QString error;
    QVERIFY2(WriteSpreadsheetExport(grid, path, &error), qPrintable(error));
    const Sheet sheet = ReadSheet(path);
    QVERIFY2(!sheet.cells.isEmpty(), "unzip found no sheet");

    // Returns the value only for a shared-string cell ("s"); a number or missing cell yields a
    // marker, so it fails any text comparison.
    auto text = [&](const char* ref) {
        const SheetCell cell = sheet.cells.value(QString::fromLatin1(ref));
        return cell.type == u"s" ? cell.value : QStringLiteral("<not a string>");
    };
    // A missing cell defaults to type "none"; only a cell with empty type, which is how ReadSheet
    // shows a number, gives a double. Anything else gives NaN, which never equals an expected
    // number.
    auto number = [&](const char* ref) {
        const SheetCell cell = sheet.cells.value(QString::fromLatin1(ref), {"none", "", 0});
        return cell.type.isEmpty() ? cell.value.toDouble() : qQNaN();
    };
    // Row 1 the titles, row 2 empty, grid row r in row r + 2.
    QCOMPARE(text("A1"), QStringLiteral("Description"));
    QCOMPARE(text("D1"), QStringLiteral("Record 3"));
    QCOMPARE(text("M1"), QStringLiteral("Record 12"));
    // The regex accepts only refs ending in row 2 right after the letters, so B12 does not match
    // while B2 does; no cell of row 2 may exist.
    for (const QString& ref : sheet.cells.keys())
        QVERIFY2(!QRegularExpression(QStringLiteral("^[A-Z]+2$")).match(ref).hasMatch(),
                 qPrintable(ref));
    // Grid row 1 appears in sheet row 3.
    QCOMPARE(text("A3"), QStringLiteral("Sale#"));
    QCOMPARE(number("B3"), 101.0);
    // A21 is grid row 19, the last with a title.
    QCOMPARE(text("A21"), QStringLiteral("Field G"));
    // Grid row 20 holds only empty texts, and no cell is written for them.
    QVERIFY(!sheet.cells.contains(QStringLiteral("A22")));
    // C15 is grid row 13, record 2, checking that non-ASCII text survives.
    QCOMPARE(text("C15"), QString::fromUtf8("Café"));
    // Cells with a number hold it.
    QCOMPARE(number("B8"), 1234.5);
    QCOMPARE(number("B9"), -12.5);
    QCOMPARE(number("C9"), 0.5);
    // Formula-like texts stay strings, in text rows and numeric rows alike.
    QCOMPARE(text("B7"), QStringLiteral("=1+1"));
    QCOMPARE(text("D10"), QStringLiteral("=1+1"));
    QCOMPARE(text("B16"), QStringLiteral("@x"));
    QCOMPARE(text("D16"), QStringLiteral("+5"));
    // The date text has no number beside it, so it stays a string.
    QCOMPARE(text("B5"), QStringLiteral("03-11-2024 14:05:09"));
    // No cell of the sheet may carry a formula.
    QCOMPARE(sheet.formulas, 0);
    // Columns 1 to 60 are 25 wide; A1:L1 centred, everything else left.
    QVERIFY2(sheet.columns.startsWith(QStringLiteral("1-60:25.")), qPrintable(sheet.columns));
    // L1 is the twelfth column, the last one expected to be centred.
    for (const char* ref : {"A1", "D1", "L1"})
        QVERIFY2(sheet.centredStyles.contains(QString::number(sheet.cells.value(ref).style)), ref);
    // M1 lies just past L, and the rest are body cells.
    for (const char* ref : {"M1", "A3", "B3", "B7", "D21"})
        QVERIFY2(sheet.leftStyles.contains(QString::number(sheet.cells.value(ref).style)), ref);
    // No temporary file is left beside the target.
    QCOMPARE(QDir(m_platform->folder()).entryList(QDir::Files | QDir::Hidden).filter(".xlsx"),
             QStringList{QStringLiteral("records.xlsx")});
}

void TestRecordExport::numberCells_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hasNumber");
    QTest::addColumn<double>("number");
    // With type "", the sheet must hold no cell at all.
    QTest::addColumn<QString>("type");   // of the cell: "n" a number, "s" a string, "" none
    QTest::addColumn<QString>("value");  // as the sheet holds it
    const double nan = qQNaN(), inf = qInf();
    // The written value follows the number beside the text, not how the text reads: "1.500" with
    // 1500 gives 1500.
    QTest::newRow("thousands like the decimal symbol") << "1.500" << true << 1500.0 << "n"
                                                       << "1500";
    QTest::newRow("decimal like a thousands symbol") << "1,500" << true << 1.5 << "n"
                                                     << "1.5";
    QTest::newRow("both symbols the same") << "1.234.50" << true << 1234.5 << "n"
                                           << "1234.5";
    // The number is a float widened to double, yet the sheet is expected to hold "12.3" rather
    // than the float's extra digits.
    QTest::newRow("a single's 7 digits") << "12.30" << true << SingleToDouble(12.3f) << "n"
                                         << "12.3";
    QTest::newRow("negative") << "-1.234,5" << true << -1234.5 << "n"
                              << "-1234.5";
    QTest::newRow("zero") << "0" << true << 0.0 << "n"
                          << "0";
    QTest::newRow("a fraction, with column widths and margins") << "0,5" << true << 0.5 << "n"
                                                                << "0.5";
    // An empty text with a number beside it still gives a number cell.
    QTest::newRow("a number the display cannot show") << "" << true << 123456789.0 << "n"
                                                      << "123456789";
    // NaN and infinity are not finite, so the text is written as a string.
    QTest::newRow("not a number") << "0" << true << nan << "s"
                                  << "0";
    QTest::newRow("infinite") << "x" << true << inf << "s"
                              << "x";
    // Without a number, even numeric-looking or formula-like text stays a string.
    QTest::newRow("text that reads as a number") << "1234" << false << 0.0 << "s"
                                                 << "1234";
    QTest::newRow("formula text") << "=1+1" << false << 0.0 << "s"
                                  << "=1+1";
    // Empty text and no number: no cell is written.
    QTest::newRow("nothing") << "" << false << 0.0 << ""
                             << "";
}

void TestRecordExport::numberCells() {
    // The cell written is the number beside the text when there is a finite one, whatever the
    // text looks like; otherwise the text, as a string.
    QFETCH(QString, text);
    QFETCH(bool, hasNumber);
    QFETCH(double, number);
    QFETCH(QString, type);
    QFETCH(QString, value);
    ExportGrid grid;
    // A header row plus one row, so the cell under test lands at B3 (grid row 1, column 1).
    grid.cells = {{"", "Record 1"}, {"Total", text}};
    // The header row gets an empty numbers list, shorter than its cells row.
    grid.numbers = {{}, {std::nullopt, hasNumber ? std::optional(number) : std::nullopt}};
    const QString path = QDir(m_platform->folder()).filePath(QStringLiteral("cell.xlsx"));
    QString error;
    QVERIFY2(WriteSpreadsheetExport(grid, path, &error), qPrintable(error));
    const Sheet sheet = ReadSheet(path);
    // A3 ("Total") is always written, so its presence shows the sheet was read.
    QVERIFY2(sheet.cells.contains(QStringLiteral("A3")), "unzip found no sheet");
    const bool written = sheet.cells.contains(QStringLiteral("B3"));
    QCOMPARE(written, !type.isEmpty());
    if (!written) return;
    const SheetCell cell = sheet.cells.value(QStringLiteral("B3"));
    // ReadSheet gives number cells an empty type; mapping it to "n" lets one column describe both
    // kinds.
    QCOMPARE(cell.type.isEmpty() ? QStringLiteral("n") : cell.type, type);
    QCOMPARE(cell.value, value);
    if (type == u"n") QCOMPARE(sheet.Number(QStringLiteral("B3")), number);
    // Numbers, column widths and page margins are written with "." under any process locale.
    const QString xml = QString::fromUtf8(Unzip(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    QVERIFY2(xml.contains(QStringLiteral("<pageMargins")), qPrintable(xml));
    // Any digit-comma-digit in the sheet XML would be a number, width or margin written with a
    // comma.
    QVERIFY2(!xml.contains(QRegularExpression(QStringLiteral("\\d,\\d"))), qPrintable(xml));
    // The text export writes the text as it stands.
    QCOMPARE(TextExportCell(TextExportBytes(grid), grid.RowCount(), 1, 1), text);
}

void TestRecordExport::completedNames_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind");
    // Index 0 is the xlsx filter and index 1 the text filter; the kind column uses 0 for other, 1
    // for text and 2 for sheet.
    const QStringList filters = ExportFilters(QStringLiteral("Transaction Record Files"));
    QCOMPARE(filters, QStringList({"Transaction Record Files(*.xlsx)", "Text Files(*.txt)"}));
    // A name without an extension takes the chosen filter's extension.
    QTest::newRow("no extension, text") << "/d/rec" << filters[1] << "/d/rec.txt" << 1;
    QTest::newRow("no extension, sheet") << "/d/rec" << filters[0] << "/d/rec.xlsx" << 2;
    // A trailing dot gets the extension appended after it, without a second dot.
    QTest::newRow("trailing dot") << "/d/rec." << filters[1] << "/d/rec.txt" << 1;
    // An existing txt or xlsx extension wins over the filter, matched without regard to case and
    // kept as typed.
    QTest::newRow("upper case") << "/d/REPORT.TXT" << filters[0] << "/d/REPORT.TXT" << 1;
    QTest::newRow("mixed case sheet") << "/d/r.XlSx" << filters[1] << "/d/r.XlSx" << 2;
    // Other extensions, including xls, are left as typed and give kind 0.
    QTest::newRow("xls kept") << "/d/x.xls" << filters[0] << "/d/x.xls" << 0;
    QTest::newRow("other kept") << "/d/x.csv" << filters[1] << "/d/x.csv" << 0;
}

void TestRecordExport::completedNames() {
    QFETCH(QString, chosen);
    QFETCH(QString, filter);
    QFETCH(QString, path);
    QFETCH(int, kind);
    QCOMPARE(CompleteExportPath(chosen, filter), path);
    QCOMPARE(static_cast<int>(ExportKindOf(path)), kind);
}

void TestRecordExport::save_data() {
    QTest::addColumn<QString>("chosen");  // empty: cancelled
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("existing");      // a file of this name before the save
    QTest::addColumn<int>("answer");            // to the replace question
    QTest::addColumn<QString>("written");       // the file that must hold the export
    QTest::addColumn<QStringList>("messages");  // label IDs the shown texts start with
    const QStringList none;
    // Each row gives an answer, but only rows that ask the replace question use it.
    const int yes = int(MsgResult::Yes), no = int(MsgResult::No);
    // An empty path models a cancelled dialog: nothing is written and no message appears.
    QTest::newRow("cancelled") << "" << 0 << "" << yes << "" << none;
    QTest::newRow("upper-case text") << "REPORT.TXT" << 0 << "" << yes << "REPORT.TXT" << none;
    QTest::newRow("named by the filter") << "rec" << 0 << "" << yes << "rec.xlsx" << none;
    // The xls name already exists and must keep its old contents.
    QTest::newRow("xls refused, old file kept")
        << "x.xls" << 0 << "x.xls" << yes << "" << QStringList{"99990014"};
    QTest::newRow("replace refused")
        << "old.txt" << 1 << "old.txt" << no << "" << QStringList{"00000065"};
    QTest::newRow("replaced") << "old.txt" << 1 << "old.txt" << yes << "old.txt"
                              << QStringList{"00000065"};
    // "old" only clashes once it is completed to old.xlsx, so the replace question is asked for
    // the completed name.
    QTest::newRow("completed name replaced")
        << "old" << 0 << "old.xlsx" << yes << "old.xlsx" << QStringList{"00000065"};
    // The "plain" file written as existing makes the parent of plain/r.txt a regular file.
    QTest::newRow("parent is a file")
        << "plain/r.txt" << 1 << "plain" << yes << "" << QStringList{"99990015"};
}

void TestRecordExport::save() {
    QFETCH(QString, chosen);
    QFETCH(int, filterIndex);
    QFETCH(QString, existing);
    QFETCH(int, answer);
    QFETCH(QString, written);
    QFETCH(QStringList, messages);
    const QDir folder(m_platform->folder());
    const QByteArray old("old contents");
    // The existing file gets known contents so later checks can tell whether it was replaced.
    if (!existing.isEmpty()) QVERIFY(WriteBytes(folder.filePath(existing), old));
    // Queued answer for whatever question is shown.
    m_platform->messages.answers << MsgResult(answer);

    FakeExportDialog dialog;
    // An empty chosen name becomes a null path, the dialog's cancel.
    dialog.path = chosen.isEmpty() ? QString() : folder.filePath(chosen);
    dialog.filter = ExportFilters(QStringLiteral("Transaction Record Files"))[filterIndex];
    const ExportGrid grid = ThreeRecordGrid();
    QCOMPARE(SaveGridExport(grid, QStringLiteral("Transaction Record Files"), dialog),
             !written.isEmpty());
    // The dialog must open on the platform folder and offer both filters.
    QCOMPARE(dialog.shownFolder, m_platform->folder());
    QCOMPARE(dialog.shownFilters.size(), 2);

    QStringList shown;
    // Records, in shown order, which of the three labels each message starts with, so extra or
    // repeated messages also change the list.
    for (const ShownMessage& m : m_platform->messages.shown)
        for (const char* id : {"99990014", "99990015", "00000065"})
            if (m.text.startsWith(GetLabelText(QString::fromLatin1(id)))) shown << id;
    QCOMPARE(shown, messages);
    // The message for a parent that is a file must name the file being saved.
    if (messages.contains(QStringLiteral("99990015")))
        QVERIFY(m_platform->messages.shown.last().text.contains(QStringLiteral("r.txt")));

    // A text export must equal TextExportBytes exactly; for a sheet only A1 is checked to confirm
    // it is a readable export.
    if (!written.isEmpty()) {
        const QString path = folder.filePath(written);
        if (ExportKindOf(path) == ExportKind::Text)
            QCOMPARE(ReadAll(path), TextExportBytes(grid));
        else
            QCOMPARE(ReadSheet(path).cells.value(QStringLiteral("A1")).value,
                     QStringLiteral("Description"));
    } else if (!existing.isEmpty()) {
        QCOMPARE(ReadAll(folder.filePath(existing)), old);
    }
    // Only the expected files are in the folder: no temporary files, nothing for a refused name.
    QStringList expected{QStringLiteral("English.txt")};
    if (!existing.isEmpty()) expected << existing;
    // A replaced file is listed only once.
    if (!written.isEmpty() && written != existing) expected << written;
    expected.sort();
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

void TestRecordExport::failedWritesKeepTheOldFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("injected");  // the failure comes after the temporary file is written
    QTest::newRow("sheet, parent is a file") << "plain/r.xlsx" << false;
    QTest::newRow("text, parent is a file") << "plain/r.txt" << false;
    QTest::newRow("sheet, failure before the rename") << "r.xlsx" << true;
}

void TestRecordExport::failedWritesKeepTheOldFile() {
    QFETCH(QString, name);
    QFETCH(bool, injected);
    const QDir folder(m_platform->folder());
    // "plain" as a regular file makes any "plain/..." target impossible to create.
    QVERIFY(WriteBytes(folder.filePath(QStringLiteral("plain")), "a file"));
    const QString path = folder.filePath(name);
    const QByteArray old("old contents");
    // Only the injected case has an earlier target file to protect.
    if (injected) QVERIFY(WriteBytes(path, old));
    bool temporaryWritten = false;
    // Hook passed to WriteSpreadsheetExport. It checks that exactly one ".r.xlsx.*" temporary
    // exists and already opens as a zip holding xl/workbook.xml, then fails with "disk full".
    auto inject = [&](QString* reason) {
        const QStringList temporaries =
            folder.entryList({QStringLiteral(".r.xlsx.*")}, QDir::Files | QDir::Hidden);
        temporaryWritten = temporaries.size() == 1 &&
                           !Unzip(folder.filePath(temporaries[0]), "xl/workbook.xml").isEmpty();
        *reason = QStringLiteral("disk full");
        return false;
    };
    QString error;
    // The text export takes no hook, and the sheet export gets it only in the injected row.
    const bool ok =
        ExportKindOf(path) == ExportKind::Text
            ? WriteTextExport(ThreeRecordGrid(), path, &error)
            : WriteSpreadsheetExport(ThreeRecordGrid(), path, &error,
                                     injected ? std::function<bool(QString*)>(inject) : nullptr);
    QVERIFY(!ok);
    QVERIFY(!error.isEmpty());
    if (injected) {
        QVERIFY(temporaryWritten);
        // The hook's reason is passed through as the error unchanged.
        QCOMPARE(error, QStringLiteral("disk full"));
        QCOMPARE(ReadAll(path), old);
    }
    // The failed temporary must be removed, leaving only the files written before the call.
    QStringList expected{QStringLiteral("English.txt"), QStringLiteral("plain")};
    if (injected) expected << QStringLiteral("r.xlsx");
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

QTEST_GUILESS_MAIN(TestRecordExport)
#include "tst_recordexport.moc"
