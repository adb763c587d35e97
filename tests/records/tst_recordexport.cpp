#include <QProcess>
#include <QXmlStreamReader>
#include <QtTest>

#include "RecordTestSupport.h"
#include "records/RecordExport.h"

namespace {

const QStringList kRowTitles{
    "Sale#",   "Ticket Numbr", "Start",   "End",   "Truck",   "Gross",   "Net",     "Gross Vol",
    "Net Vol", "Temp",         "Price",   "Total", "Field A", "Field B", "Field C", "Field D",
    "Field E", "Field F",      "Field G", "",      "",        "",        ""};

// Three records in a grid of 24 rows: row titles of 5 and 12 characters, rows 20 to 23 empty,
// formula-like texts in text rows and in a numeric row, and numbers with the unit's symbols.
ExportGrid ThreeRecordGrid() {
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
    for (int r = 1; r <= 23; ++r) {
        QStringList row{kRowTitles[r - 1]};
        for (int c = 1; c <= 3; ++c) {
            QString text = fixed.value({r, c});
            if (text.isEmpty() && r <= 19 && r != 2) text = QStringLiteral("r%1c%2").arg(r).arg(c);
            row << text;
        }
        grid.cells << row;
    }
    grid.numericRows = {1, 6, 7, 8, 9, 10, 11, 12};
    return grid;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray Unzip(const QString& archive, const QString& member) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0) return QByteArray();
    return unzip.readAllStandardOutput();
}

struct SheetCell {
    QString type;   // the t attribute: "s" a shared string, empty a number
    QString value;  // the string itself, or the number's text
    int style = 0;
};

struct Sheet {
    QMap<QString, SheetCell> cells;  // by reference, "A1"
    QList<QString> centredStyles, leftStyles;
    int formulas = 0;
    QString columns;  // "min-max:width" of each <col>
};

Sheet ReadSheet(const QString& path) {
    Sheet sheet;
    QStringList strings;
    QXmlStreamReader shared(Unzip(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!shared.atEnd())
        if (shared.readNext() == QXmlStreamReader::StartElement && shared.name() == u"t")
            strings << shared.readElementText();

    QXmlStreamReader styles(Unzip(path, QStringLiteral("xl/styles.xml")));
    bool inCellXfs = false;
    int xf = -1;
    while (!styles.atEnd()) {
        const auto token = styles.readNext();
        if (token == QXmlStreamReader::StartElement && styles.name() == u"cellXfs")
            inCellXfs = true;
        if (token == QXmlStreamReader::EndElement && styles.name() == u"cellXfs") inCellXfs = false;
        if (!inCellXfs || token != QXmlStreamReader::StartElement) continue;
        if (styles.name() == u"xf") ++xf;
        if (styles.name() == u"alignment") {
            const QString h = styles.attributes().value(QLatin1String("horizontal")).toString();
            if (h == u"center") sheet.centredStyles << QString::number(xf);
            if (h == u"left") sheet.leftStyles << QString::number(xf);
        }
    }

    QXmlStreamReader xml(Unzip(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString reference;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"col") {
            sheet.columns += QStringLiteral("%1-%2:%3 ")
                                 .arg(a.value(QLatin1String("min")), a.value(QLatin1String("max")),
                                      a.value(QLatin1String("width")));
        } else if (xml.name() == u"c") {
            reference = a.value(QLatin1String("r")).toString();
            SheetCell cell;
            cell.type = a.value(QLatin1String("t")).toString();
            cell.style = a.value(QLatin1String("s")).toInt();
            sheet.cells[reference] = cell;
        } else if (xml.name() == u"f") {
            ++sheet.formulas;
        } else if (xml.name() == u"v") {
            SheetCell& cell = sheet.cells[reference];
            const QString v = xml.readElementText();
            cell.value = cell.type == u"s" ? strings.value(v.toInt()) : v;
        }
    }
    return sheet;
}

}  // namespace

class TestRecordExport : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void textExportMatchesFixture();
    void spreadsheetCells();
    void numbers_data();
    void numbers();
    void completedNames_data();
    void completedNames();
    void save_data();
    void save();
    void failedWritesKeepTheOldFile_data();
    void failedWritesKeepTheOldFile();

  private:
    std::unique_ptr<FakePlatform> m_platform;
};

void TestRecordExport::init() {
    m_platform.reset();
    m_platform = std::make_unique<FakePlatform>();
    QVERIFY(LoadEnglishLabels(*m_platform));
}

void TestRecordExport::textExportMatchesFixture() {
    const ExportGrid grid = ThreeRecordGrid();
    QCOMPARE(MaxRowTitleWidth(grid), 12);
    const QString path = QDir(m_platform->folder()).filePath(QStringLiteral("records.txt"));
    QString error;
    QVERIFY2(WriteTextExport(grid, path, &error), qPrintable(error));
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

    auto text = [&](const char* ref) {
        const SheetCell cell = sheet.cells.value(QString::fromLatin1(ref));
        return cell.type == u"s" ? cell.value : QStringLiteral("<not a string>");
    };
    auto number = [&](const char* ref) {
        const SheetCell cell = sheet.cells.value(QString::fromLatin1(ref), {"none", "", 0});
        return cell.type.isEmpty() ? cell.value.toDouble() : qQNaN();
    };
    // Row 1 the titles, row 2 empty, grid row r in row r + 2.
    QCOMPARE(text("A1"), QStringLiteral("Description"));
    QCOMPARE(text("D1"), QStringLiteral("Record 3"));
    QCOMPARE(text("M1"), QStringLiteral("Record 12"));
    for (const QString& ref : sheet.cells.keys())
        QVERIFY2(!QRegularExpression(QStringLiteral("^[A-Z]+2$")).match(ref).hasMatch(),
                 qPrintable(ref));
    QCOMPARE(text("A3"), QStringLiteral("Sale#"));
    QCOMPARE(number("B3"), 101.0);
    QCOMPARE(text("A21"), QStringLiteral("Field G"));
    QVERIFY(!sheet.cells.contains(QStringLiteral("A22")));
    QCOMPARE(text("C15"), QString::fromUtf8("Café"));
    // Numbers as numbers in the numeric rows, under the unit's symbols.
    QCOMPARE(number("B8"), 1234.5);
    QCOMPARE(number("B9"), -12.5);
    QCOMPARE(number("C9"), 0.5);
    // Formula-like texts stay strings, in text rows and numeric rows alike.
    QCOMPARE(text("B7"), QStringLiteral("=1+1"));
    QCOMPARE(text("D10"), QStringLiteral("=1+1"));
    QCOMPARE(text("B16"), QStringLiteral("@x"));
    QCOMPARE(text("D16"), QStringLiteral("+5"));
    QCOMPARE(text("B5"), QStringLiteral("03-11-2024 14:05:09"));
    QCOMPARE(sheet.formulas, 0);
    // Columns 1 to 60 are 25 wide; A1:L1 centred, everything else left.
    QVERIFY2(sheet.columns.startsWith(QStringLiteral("1-60:25.")), qPrintable(sheet.columns));
    for (const char* ref : {"A1", "D1", "L1"})
        QVERIFY2(sheet.centredStyles.contains(QString::number(sheet.cells.value(ref).style)), ref);
    for (const char* ref : {"M1", "A3", "B3", "B7", "D21"})
        QVERIFY2(sheet.leftStyles.contains(QString::number(sheet.cells.value(ref).style)), ref);
    // No temporary file is left beside the target.
    QCOMPARE(QDir(m_platform->folder()).entryList(QDir::Files | QDir::Hidden).filter(".xlsx"),
             QStringList{QStringLiteral("records.xlsx")});
}

void TestRecordExport::numbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("thousands");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");
    QTest::newRow("point, comma") << "1,234.50"
                                  << "."
                                  << "," << true << 1234.5;
    QTest::newRow("comma, point") << "1.234,50"
                                  << ","
                                  << "." << true << 1234.5;
    QTest::newRow("no leading digit") << ".50"
                                      << "."
                                      << "," << true << 0.5;
    QTest::newRow("negative") << "-12.50"
                              << "."
                              << "," << true << -12.5;
    QTest::newRow("one group of seven digits") << "1234,567"
                                               << "."
                                               << "," << true << 1234567.0;
    QTest::newRow("other decimal symbol") << "12,50"
                                          << "."
                                          << "," << false << 0.0;
    QTest::newRow("no thousands symbol") << "1,234"
                                         << "."
                                         << "" << false << 0.0;
    QTest::newRow("same symbols") << "1.234.50"
                                  << "."
                                  << "." << false << 0.0;
    QTest::newRow("formula") << "=1+1"
                             << "."
                             << "," << false << 0.0;
    QTest::newRow("plus") << "+5"
                          << "."
                          << "," << false << 0.0;
    QTest::newRow("sign alone") << "-"
                                << "."
                                << "," << false << 0.0;
    QTest::newRow("empty") << ""
                           << "."
                           << "," << false << 0.0;
    QTest::newRow("two points") << "1.2.3"
                                << "."
                                << "," << false << 0.0;
    QTest::newRow("blank inside") << "1 234"
                                  << "."
                                  << "," << false << 0.0;
}

void TestRecordExport::numbers() {
    QFETCH(QString, text);
    QFETCH(QString, decimal);
    QFETCH(QString, thousands);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    const std::optional<double> read = ReadGridNumber(text, decimal.at(0), thousands);
    QCOMPARE(read.has_value(), isNumber);
    if (isNumber) QCOMPARE(*read, value);
}

void TestRecordExport::completedNames_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind");
    const QStringList filters = ExportFilters(QStringLiteral("Transaction Record Files"));
    QCOMPARE(filters, QStringList({"Transaction Record Files(*.xlsx)", "Text Files(*.txt)"}));
    QTest::newRow("no extension, text") << "/d/rec" << filters[1] << "/d/rec.txt" << 1;
    QTest::newRow("no extension, sheet") << "/d/rec" << filters[0] << "/d/rec.xlsx" << 2;
    QTest::newRow("trailing dot") << "/d/rec." << filters[1] << "/d/rec.txt" << 1;
    QTest::newRow("upper case") << "/d/REPORT.TXT" << filters[0] << "/d/REPORT.TXT" << 1;
    QTest::newRow("mixed case sheet") << "/d/r.XlSx" << filters[1] << "/d/r.XlSx" << 2;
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
    const int yes = int(MsgResult::Yes), no = int(MsgResult::No);
    QTest::newRow("cancelled") << "" << 0 << "" << yes << "" << none;
    QTest::newRow("upper-case text") << "REPORT.TXT" << 0 << "" << yes << "REPORT.TXT" << none;
    QTest::newRow("named by the filter") << "rec" << 0 << "" << yes << "rec.xlsx" << none;
    QTest::newRow("xls refused, old file kept")
        << "x.xls" << 0 << "x.xls" << yes << "" << QStringList{"99990014"};
    QTest::newRow("replace refused")
        << "old.txt" << 1 << "old.txt" << no << "" << QStringList{"00000065"};
    QTest::newRow("replaced") << "old.txt" << 1 << "old.txt" << yes << "old.txt"
                              << QStringList{"00000065"};
    QTest::newRow("completed name replaced")
        << "old" << 0 << "old.xlsx" << yes << "old.xlsx" << QStringList{"00000065"};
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
    if (!existing.isEmpty()) QVERIFY(WriteBytes(folder.filePath(existing), old));
    m_platform->messages.answers << MsgResult(answer);

    FakeExportDialog dialog;
    dialog.path = chosen.isEmpty() ? QString() : folder.filePath(chosen);
    dialog.filter = ExportFilters(QStringLiteral("Transaction Record Files"))[filterIndex];
    const ExportGrid grid = ThreeRecordGrid();
    QCOMPARE(SaveGridExport(grid, QStringLiteral("Transaction Record Files"), dialog),
             !written.isEmpty());
    QCOMPARE(dialog.shownFolder, m_platform->folder());
    QCOMPARE(dialog.shownFilters.size(), 2);

    QStringList shown;
    for (const ShownMessage& m : m_platform->messages.shown)
        for (const char* id : {"99990014", "99990015", "00000065"})
            if (m.text.startsWith(GetLabelText(QString::fromLatin1(id)))) shown << id;
    QCOMPARE(shown, messages);
    if (messages.contains(QStringLiteral("99990015")))
        QVERIFY(m_platform->messages.shown.last().text.contains(QStringLiteral("r.txt")));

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
    QVERIFY(WriteBytes(folder.filePath(QStringLiteral("plain")), "a file"));
    const QString path = folder.filePath(name);
    const QByteArray old("old contents");
    if (injected) QVERIFY(WriteBytes(path, old));
    bool temporaryWritten = false;
    auto inject = [&](QString* reason) {
        const QStringList temporaries =
            folder.entryList({QStringLiteral(".r.xlsx.*")}, QDir::Files | QDir::Hidden);
        temporaryWritten = temporaries.size() == 1 &&
                           !Unzip(folder.filePath(temporaries[0]), "xl/workbook.xml").isEmpty();
        *reason = QStringLiteral("disk full");
        return false;
    };
    QString error;
    const bool ok =
        ExportKindOf(path) == ExportKind::Text
            ? WriteTextExport(ThreeRecordGrid(), path, &error)
            : WriteSpreadsheetExport(ThreeRecordGrid(), path, &error,
                                     injected ? std::function<bool(QString*)>(inject) : nullptr);
    QVERIFY(!ok);
    QVERIFY(!error.isEmpty());
    if (injected) {
        QVERIFY(temporaryWritten);
        QCOMPARE(error, QStringLiteral("disk full"));
        QCOMPARE(ReadAll(path), old);
    }
    QStringList expected{QStringLiteral("English.txt"), QStringLiteral("plain")};
    if (injected) expected << QStringLiteral("r.xlsx");
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

QTEST_GUILESS_MAIN(TestRecordExport)
#include "tst_recordexport.moc"
