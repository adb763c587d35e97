/*
 * Tests the shift report from the unit's replies through to the screen, the files, the unit's
 * printer and a PC printout. A fake transfer (ReportTransfer) fills the global shift store from a
 * table of replies keyed by shift and product, and the Fixture sets the other globals the report
 * reads. Tests call ShiftReportRules in the order the dialog uses: Load, then SelectShift, then a
 * check, a save or a print. The grid has one title column plus one column per product number up to
 * the highest with data. Its row numbers recur below: row 6 is the product name, rows 16 to 21
 * hold volumes and row 29 holds Value26. pcPrint drives frmShiftReport with a fake print dialog
 * and compares the PDF it writes with the ticket's own page layout.
 */
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

#include "FakePrintDialog.h"
#include "LaidOutPages.h"
#include "PaperPages.h"
#include "PdfText.h"
#include "RecordReplyBuilder.h"
#include "RecordTestSupport.h"
#include "XlsxSheet.h"
#include "core/modDecimalThousand.h"
#include "model/DisplayPatternBuilder.h"
#include "model/UnitObjectSet.h"
#include "model/clsPrinterLabels.h"
#include "model/clsPrinterOptions.h"
#include "model/clsProductSetUp.h"
#include "model/clsSecurityEnable.h"
#include "model/clsSetUpLoginInfo.h"
#include "model/clsShiftReportFormat.h"
#include "model/clsUser3.h"
#include "records/ShiftReportRules.h"
#include "records/ShiftTicketPrint.h"
#include "records/frmShiftReport.h"

namespace O = ShiftReportOffsets;

namespace {

// The reply of one product of one shift; value58 and value62 tell products apart.
QByteArray ProductReply(quint8 shift, quint8 product, double value58 = 100.25,
                        double value62 = 0.25) {
    // Only these fields are set. The two seven-byte runs give the first and second date-time, and
    // Value58 minus Value62 appears in grid row 18: with the defaults, 100.25 - 0.25 gives 100.
    return ReplyBuilder(O::Length)
        .Byte(O::Shift, shift)
        .Byte(O::Product, product)
        .Bytes(O::FirstDateTime, {5, 4, 3, 0, 14, 12, 26})
        .Bytes(O::SecondDateTime, {6, 5, 4, 0, 14, 12, 26})
        .Double(O::Value50, 1234.5)
        .Int16(O::Value57, 57)
        .Double(O::Value58, value58)
        .Double(O::Value62, value62)
        .Double(O::Value26, 26.5);
}

// A full-length reply with no field set; stored for a shift, it leaves that shift without data,
// which is why the report shows kNoData for a shift that has no table entries.
QByteArray NoShiftReply() {
    return ReplyBuilder(O::Length);
}

// Answers the shift report reads from a table (shift 1..4, product 1..8) of replies: a missing
// entry of a shift with data is a product without data; a shift without entries has none.
class ReportTransfer : public RecordingTransfer {
  public:
    // Calls the base first, so the call is recorded as "upload shifts" even when answer is false.
    // Then all 32 replies are stored with 0-based shift and product indices, the request arguments
    // StoreUploadString takes.
    bool UploadShiftReport() override {
        RecordingTransfer::UploadShiftReport();
        if (!answer) return false;
        for (quint8 s = 1; s <= 4; ++s)
            for (quint8 p = 1; p <= 8; ++p) {
                QByteArray reply = replies.value({s, p});
                // A reply that names only the shift carries no product, so the shift counts as
                // having data while this product stays empty.
                if (reply.isEmpty())
                    reply = shiftsWithData.contains(s)
                                ? QByteArray(ReplyBuilder(O::Length).Byte(O::Shift, s))
                                : NoShiftReply();
                gobjShiftReportInSetUp->StoreUploadString({reply}, s - 1, p - 1);
            }
        return true;
    }
    // Replaces the Enable entry of the given options with printerEnabled, so a test decides
    // whether the unit's printer reads as enabled. The call is recorded as "printer options"
    // before the options are changed.
    bool UploadPrinterOptions(clsPrinterOptions& target) override {
        calls << QStringLiteral("printer options");
        KeyedCollection options = target.GetPrinterOptions();
        options.Remove(QStringLiteral("Enable"));
        options.Add(QStringLiteral("Enable"), printerEnabled);
        return target.SetPrinterOptions(options);
    }
    // Marks the shift as having data and sets one product's reply; a second Add for the same pair
    // replaces the earlier reply.
    void Add(quint8 shift, quint8 product, const QByteArray& reply) {
        shiftsWithData << shift;
        replies[{shift, product}] = reply;
    }
    QMap<QPair<quint8, quint8>, QByteArray> replies;
    QSet<quint8> shiftsWithData;
    // Read by UploadPrinterOptions; unitPrint's rows set it to false to reach the disabled-printer
    // message.
    bool printerEnabled = true;
};

// The report works on global objects, so each test builds a Fixture first and lets it tear the
// globals down again when the test returns.
struct Fixture {
    Fixture() {
        LoadEnglishLabels(platform);
        CreateGlobalUnitObjects();
        SetGlobalDateFormat(0, 0, 0, 0);
        // Printer label n reads "LABEL n", so a title cell tells which label number the grid put
        // on that row.
        for (int n = 0; n <= 99; ++n)
            gobjPrinterLabels->SetPrinterLabel(n, QStringLiteral("LABEL %1").arg(n));
        // Products 1 to 8 all exist with names "PRODUCT 1" to "PRODUCT 8". Whether a product has
        // temperature compensation decides which of rows 16 to 21 hold its numbers.
        for (int slot = 0; slot < 8; ++slot) {
            ProductRecord product;
            product.ProductName = QStringLiteral("PRODUCT %1").arg(slot + 1);
            product.Type = 1;
            product.TC = slot != 2;  // product 3 without temperature compensation
            gobjProductSetUp->SetProductRecord(product, static_cast<quint8>(slot));
        }
    }
    // The shift store is reset before the other unit objects are released. The decimal symbol a
    // test set through the display symbols is cleared, so the next test starts from the defaults.
    ~Fixture() {
        gobjShiftReportInSetUp.reset();
        ReleaseGlobalUnitObjects();
        gstrDecimalSymbol.clear();
    }
    // The texts of every message shown so far, in order, so a test can compare them with one
    // QCOMPARE.
    QStringList Messages() const {
        QStringList texts;
        for (const ShownMessage& m : platform.messages.shown) texts << m.text;
        return texts;
    }
    FakePlatform platform;
    ReportTransfer transfer;
};

// Expected when the chosen shift has no data at all; kNoProduct is expected when it has data but
// no product.
const QString kNoData = QStringLiteral("The unit holds no data for the chosen shift.");
const QString kNoProduct = QStringLiteral("The chosen shift has no product data.");

// One grid column top to bottom, so whole columns can be compared or joined to test for emptiness.
QStringList Column(const ShiftGrid& grid, int column) {
    QStringList cells;
    for (int r = 0; r < grid.RowCount(); ++r) cells << grid.Cell(r, column);
    return cells;
}

}  // namespace

class tst_ShiftReport : public QObject {
    Q_OBJECT
  private slots:
    void loadShowsShiftOneOnly();
    void productColumnsAndRows();
    void switchClearsThePreviousShift();
    void loadRefusals_data();
    void loadRefusals();
    void checksBeforePrinting_data();
    void checksBeforePrinting();
    void unitPrint_data();
    void unitPrint();
    void save_data();
    void save();
    void exportNumbers_data();
    void exportNumbers();
    void saveUnderEverySymbolPair_data();
    void saveUnderEverySymbolPair();
    void ticket();
    void pcPrint_data();
    void pcPrint();
};

void tst_ShiftReport::loadShowsShiftOneOnly() {
    // Shift 1 without data, shift 3 with: titles only, no message; Shift 3 shows its products.
    Fixture f;
    f.transfer.Add(3, 1, ProductReply(3, 1));
    f.transfer.Add(3, 2, ProductReply(3, 2));
    ShiftReportRules rules;
    QVERIFY(rules.Load());
    QVERIFY(f.Messages().isEmpty());
    const ShiftGrid& grid = rules.Grid();
    // Shift 1 has no data, so the grid keeps its initial columns, with titles in column 0 and
    // every other cell empty.
    QCOMPARE(grid.ColumnCount(), shift_report::kInitialColumns);
    QCOMPARE(grid.Cell(1, 0), QStringLiteral("LABEL 45"));
    QCOMPARE(grid.Cell(14, 0), QStringLiteral("LABEL 57"));
    QCOMPARE(grid.Cell(29, 0), QStringLiteral("LABEL 26"));
    for (int c = 1; c < grid.ColumnCount(); ++c) QVERIFY(Column(grid, c).join("").isEmpty());
    // Index 2 is shift 3, which holds products 1 and 2, so the grid has the title column plus two
    // product columns.
    rules.SelectShift(2);
    QCOMPARE(rules.CurrentShift(), 3);
    QCOMPARE(grid.ColumnCount(), 3);
    QCOMPARE(grid.Cell(0, 2), QStringLiteral("PRODUCT 2"));
    QCOMPARE(grid.Cell(6, 2), QStringLiteral("PRODUCT 2"));
    // Going back to shift 1 shows kNoData once, keeps the titles and empties the product columns
    // left by shift 3.
    rules.SelectShift(0);
    QCOMPARE(f.Messages(), QStringList{kNoData});
    QCOMPARE(grid.Cell(1, 0), QStringLiteral("LABEL 45"));
    QVERIFY(grid.Cell(0, 1).isEmpty());
}

void tst_ShiftReport::productColumnsAndRows() {
    // Products 1 and 3 of shift 1: column 2 has no header at load, "PRODUCT 2" after a switch.
    Fixture f;
    f.transfer.Add(1, 1, ProductReply(1, 1, 100.25, 0.25));
    f.transfer.Add(1, 3, ProductReply(1, 3, 50.5, 10.0));
    KeyedCollection meter;
    meter.Add(QStringLiteral("MeterID"), QStringLiteral("M-42"));
    meter.Add(QStringLiteral("Direction"), QStringLiteral("False"));
    // The meter id set here appears in row 7 of every product column.
    QVERIFY(gobjProductSetUp->SetMeterInfo(meter));
    ShiftReportRules rules;
    QVERIFY(rules.Load());
    const ShiftGrid& grid = rules.Grid();
    // Title column plus products 1 to 3: product 2 gets a column, though it has no data, because
    // product 3 is the highest product number.
    QCOMPARE(grid.ColumnCount(), 4);
    QCOMPARE(grid.Cell(0, 0), QString());
    QCOMPARE(grid.Cell(0, 1), QStringLiteral("PRODUCT 1"));
    QVERIFY(Column(grid, 2).join("").isEmpty());
    QCOMPARE(grid.Cell(0, 3), QStringLiteral("PRODUCT 3"));
    // The store takes the shift number (1) and a 0-based product index (0 for product 1).
    const ShiftReportRecord first = gobjShiftReportInSetUp->GetShiftReportRecord(1, 0);
    QVERIFY(!first.FirstDateTime.isEmpty());
    // Product 1 with temperature compensation: rows 16, 18, 20; product 3 without: 17, 19, 21.
    const QStringList one = Column(grid, 1);
    // Rows 1 to 7 hold the two date-times, two zeros, an empty cell, the product name and the
    // meter id.
    QCOMPARE(one.mid(1, 7), QStringList({first.FirstDateTime, first.SecondDateTime, "0", "0", "",
                                         "PRODUCT 1", "M-42"}));
    QCOMPARE(one.at(8), FormatDisplayNumber(1234.5));
    QCOMPARE(one.at(8), QStringLiteral("1.234.5"));  // "." both as thousands and decimal symbol
    QCOMPARE(one.at(14), QStringLiteral("57"));
    // Product 1 has temperature compensation, so its numbers sit in the even rows: Value58 100.25,
    // then 100.25 - 0.25 = 100, then Value62 0.25.
    QCOMPARE(one.mid(16, 6), QStringList({"100.25", "", "100", "", "0.25", ""}));
    QCOMPARE(one.at(29), QStringLiteral("26.5"));
    // Product 3 has no temperature compensation, so it uses the odd rows: 50.5, then 50.5 - 10 =
    // 40.5, then 10.
    QCOMPARE(Column(grid, 3).mid(16, 6), QStringList({"", "50.5", "", "40.5", "", "10"}));
    // Selecting shift 1 again fills product 2's header, which Load left empty, and shows no
    // message because the shift has products.
    rules.SelectShift(0);
    QCOMPARE(grid.Cell(0, 2), QStringLiteral("PRODUCT 2"));
    QCOMPARE(Column(grid, 2).mid(1).join(""), QString());
    QVERIFY(f.Messages().isEmpty());
}

void tst_ShiftReport::switchClearsThePreviousShift() {
    Fixture f;
    for (quint8 p = 1; p <= 3; ++p) f.transfer.Add(1, p, ProductReply(1, p));
    f.transfer.Add(2, 1, ProductReply(2, 1, 7.0, 1.0));
    // Shift 4 has data but no product record.
    f.transfer.shiftsWithData << 4;
    ShiftReportRules rules;
    QVERIFY(rules.Load());
    // Shift 2 holds product 1 only, so the grid shrinks to two columns; row 16 shows its Value58
    // of 7.
    rules.SelectShift(1);
    QCOMPARE(rules.Grid().ColumnCount(), 2);
    QCOMPARE(rules.Grid().Cell(16, 1), QStringLiteral("7"));
    // Shift 4 has data but no product, so kNoProduct is shown. The columns stay at two, but shift
    // 2's values are cleared from them.
    rules.SelectShift(3);
    QCOMPARE(f.Messages(), QStringList{kNoProduct});
    QCOMPARE(rules.Grid().ColumnCount(), 2);
    QCOMPARE(Column(rules.Grid(), 1).join(""), QString());
}

void tst_ShiftReport::loadRefusals_data() {
    QTest::addColumn<bool>("readFails");
    QTest::addColumn<bool>("rightRefused");
    QTest::addColumn<QString>("message");
    // The failed read shows no message from the report, and Load returns false.
    QTest::newRow("read fails") << true << false << "";
    QTest::newRow("every shift empty") << false << false << kNoData;
    QTest::newRow("right 7 missing") << false << true
                                     << "You do not have the right to use this command. Ask a "
                                        "user who has this right to log in.";
}

void tst_ShiftReport::loadRefusals() {
    QFETCH(bool, readFails);
    QFETCH(bool, rightRefused);
    QFETCH(QString, message);
    Fixture f;
    f.transfer.answer = !readFails;
    // With security on, user 3 logs in through its passcode. The refused row expects this user to
    // lack right 7.
    if (rightRefused) {
        gobjSecurityEnable->SetSecurityProperties(true, false);
        gobjUser3->ChangePasscode(QStringLiteral("333333"));
        gobjSetUpLoginInfo = std::make_unique<clsSetUpLoginInfo>();
        QVERIFY(gobjSetUpLoginInfo->VerifyUserAndUpdateLogin(3, QStringLiteral("333333")));
    }
    ShiftReportRules rules;
    // Load fails in every row; the message, if any, tells the rows apart.
    QVERIFY(!rules.Load());
    QCOMPARE(f.Messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // The right is checked before any transfer, so only the refused row leaves the call list
    // empty.
    QCOMPARE(f.transfer.calls.isEmpty(), rightRefused);
    // The login object is global, so it is reset here; otherwise it would carry into the next
    // test.
    gobjSetUpLoginInfo.reset();
}

void tst_ShiftReport::checksBeforePrinting_data() {
    QTest::addColumn<int>("shiftIndex");
    QTest::addColumn<QString>("message");
    // Index 0 is shift 1 with product 2, index 1 is shift 2 with no entry at all, and index 2 is
    // shift 3 with data but no product.
    QTest::newRow("shift with products") << 0 << "";
    QTest::newRow("shift without data") << 1 << kNoData;
    QTest::newRow("shift without products") << 2 << kNoProduct;
}

void tst_ShiftReport::checksBeforePrinting() {
    QFETCH(int, shiftIndex);
    QFETCH(QString, message);
    Fixture f;
    f.transfer.Add(1, 2, ProductReply(1, 2));
    f.transfer.shiftsWithData << 3;
    ShiftReportRules rules;
    QVERIFY(rules.Load());
    rules.SelectShift(shiftIndex);
    // SelectShift may already show a message, so messages are dropped here and only those
    // ShiftHasProducts shows itself are compared.
    f.platform.messages.shown.clear();
    QCOMPARE(rules.ShiftHasProducts(), message.isEmpty());
    QCOMPARE(f.Messages(), message.isEmpty() ? QStringList() : QStringList{message});
}

void tst_ShiftReport::unitPrint_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("printer enabled")
        << true << QStringList{"printer options", "print shift 3"} << QStringList();
    QTest::newRow("printer disabled")
        << false << QStringList{"printer options"}
        << QStringList{
               "The unit's printer is not enabled. Enable it on the Device Specifics "
               "Sheet and download the printer options."};
}

void tst_ShiftReport::unitPrint() {
    QFETCH(bool, enabled);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, messages);
    Fixture f;
    f.transfer.Add(3, 1, ProductReply(3, 1));
    // printerEnabled is the Enable value the unit reports for its printer when its options are
    // read back.
    f.transfer.printerEnabled = enabled;
    const KeyedCollection before = gobjPrinterOptions->GetPrinterOptions();
    ShiftReportRules rules;
    QVERIFY(rules.Load());
    rules.SelectShift(2);
    // The calls made by Load are dropped, so only the printing calls are compared.
    f.transfer.calls.clear();
    // The unit's printer options are read first; "print shift 3" follows only when they report the
    // printer enabled, otherwise the message is shown instead.
    rules.PrintOnUnit();
    QCOMPARE(f.transfer.calls, calls);
    QCOMPARE(f.Messages(), messages);
    // The open file's printer options stay as they were.
    QCOMPARE(gobjPrinterOptions->GetPrinterOptions().Item(QStringLiteral("Enable")),
             before.Item(QStringLiteral("Enable")));
}

void tst_ShiftReport::save_data() {
    QTest::addColumn<int>("shiftIndex");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("text") << 0 << "shift.txt"
                          << "";
    QTest::newRow("spreadsheet") << 0 << "shift.xlsx"
                                 << "";
    QTest::newRow("shift without data") << 1 << "shift.txt" << kNoData;
    QTest::newRow("shift without products") << 2 << "shift.txt" << kNoProduct;
}

void tst_ShiftReport::save() {
    QFETCH(int, shiftIndex);
    QFETCH(QString, name);
    QFETCH(QString, message);
    Fixture f;
    f.transfer.Add(1, 2, ProductReply(1, 2));
    f.transfer.shiftsWithData << 3;
    ShiftReportRules rules;
    QVERIFY(rules.Load());
    rules.SelectShift(shiftIndex);
    f.platform.messages.shown.clear();
    // Rows 3, 4 and 8 to 29 of a product with data carry its numbers, but for the rows of
    // products without temperature compensation (17, 19, 21); the others none.
    const ExportGrid grid = rules.ExportOfGrid();
    // Rows 0 to 2 and 5 to 7 carry text, and rows 17, 19 and 21 belong to products without
    // temperature compensation. Product 2 has compensation, so it has no numbers there.
    const QList<int> withoutNumber{0, 1, 2, 5, 6, 7, 17, 19, 21};
    // Only shift 1 holds product 2's reply; for the other shifts the export's numbers are not
    // checked.
    if (shiftIndex == 0)
        for (int r = 0; r < grid.RowCount(); ++r)
            QVERIFY2(grid.Number(r, 2).has_value() == !withoutNumber.contains(r),
                     qPrintable(QString::number(r)));
    FakeExportDialog dialog;
    dialog.path = QDir(f.platform.folder()).filePath(name);
    // Save refuses, with the same messages as the print check, when the shift has no data or no
    // product; only then is the dialog never shown.
    QCOMPARE(rules.Save(dialog), message.isEmpty());
    QCOMPARE(f.Messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(dialog.shown, message.isEmpty() ? 1 : 0);
    if (!message.isEmpty()) return;
    // The spreadsheet filter is offered before the text filter.
    QCOMPARE(dialog.shownFilters, QStringList({"Shift Report Files(*.xlsx)", "Text Files(*.txt)"}));
    QFile file(dialog.path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    if (name.endsWith(QStringLiteral(".xlsx"))) {
        // An xlsx file is a zip archive, which starts with "PK".
        QVERIFY(content.startsWith("PK"));
        // Grid row r goes to sheet row r + 2, and grid column 2 to sheet column C, so row 8's
        // Value50 lands in C10 as the number 1234.5.
        QCOMPARE(ReadSheet(dialog.path).Number("C10"), 1234.5);
        return;
    }
    // Column 2 (product 2) is the second block: 29 lines and two empty lines each.
    const QList<QByteArray> lines = content.split('\n');
    QVERIFY(lines.at(31 + 5).startsWith("LABEL 16"));
    QVERIFY(lines.at(31 + 5).endsWith("\t\tPRODUCT 2\r"));
}

void tst_ShiftReport::exportNumbers_data() {
    AddExportNumberRows();
}

void tst_ShiftReport::exportNumbers() {
    // The spreadsheet holds the shift report's numbers whatever symbols the grid shows them
    // with; the text export holds the grid's texts.
    QFETCH(int, decimalSetting);
    QFETCH(int, thousandsSetting);
    QFETCH(double, value);
    Fixture f;
    SetDisplaySymbols(decimalSetting, thousandsSetting);
    // Value54 is a 16-bit integer, so it gets the floor of the value: row 12 must show that whole
    // number.
    const qint16 whole = qint16(std::floor(value));
    // Value62 is the negated value, so row 18 (Value58 - Value62) reads 2 * value and row 20 reads
    // -value.
    f.transfer.Add(1, 1,
                   ReplyBuilder(ProductReply(1, 1, value, -value))
                       .Double(O::Value50, value)
                       .Single(O::Value51, float(value))  // a single: its 7-digit value goes in
                       .Int16(O::Value54, whole));
    ShiftReportRules rules;
    QVERIFY(rules.Load());
    const ExportGrid grid = rules.ExportOfGrid();
    // Writes both the spreadsheet and the text file from the same export grid, so each sheet cell
    // can be checked against the matching text cell.
    const WrittenExports written = WriteBothExports(grid, f.platform.folder());
    QVERIFY2(written.error.isEmpty(), qPrintable(written.error));
    // Grid row r is sheet row r + 2; product 1 is column B. Row 18 holds Value58 - Value62.
    const QList<std::pair<int, double>> cells{{8, value},  {9, value},      {12, whole},
                                              {16, value}, {18, 2 * value}, {20, -value}};
    for (const auto& [row, expected] : cells) {
        const QString reference = QStringLiteral("B%1").arg(row + 2);
        QVERIFY2(written.sheet.Number(reference) == expected, qPrintable(reference));
        // The text export holds each cell as the grid shows it, with the unit's display symbols
        // rather than the plain number.
        QCOMPARE(TextExportCell(written.text, grid.RowCount(), row, 1), rules.Grid().Cell(row, 1));
    }
    // Sheet row 8 is grid row 6, the product name, stored as text rather than as a number.
    QCOMPARE(written.sheet.cells.value("B8").value, QStringLiteral("PRODUCT 1"));
}

void tst_ShiftReport::saveUnderEverySymbolPair_data() {
    AddSymbolPairRows();
}

void tst_ShiftReport::saveUnderEverySymbolPair() {
    QFETCH(QString, pc);
    QFETCH(int, unitSetting);
    Fixture f;
    // The PC's decimal symbol and the unit's display symbols vary independently across the rows;
    // the sheet's numbers must not depend on either.
    f.platform.decimal.symbol = pc;
    SetDisplaySymbols(unitSetting, unitSetting);
    f.transfer.Add(1, 1, ProductReply(1, 1, 1500.0, 250.5));
    f.transfer.Add(2, 1,
                   ReplyBuilder(ProductReply(2, 1, 2500.25, 1000.0)).Single(O::Value51, 12.3f));
    ShiftReportRules rules;
    QVERIFY(rules.Load());
    // Shift 2 is chosen, so column B holds product 1 of shift 2 rather than of shift 1.
    rules.SelectShift(1);
    FakeExportDialog dialog;
    dialog.path = QDir(f.platform.folder()).filePath(QStringLiteral("shift.xlsx"));
    QVERIFY(rules.Save(dialog));
    QCOMPARE(f.Messages(), QStringList());
    const Sheet sheet = ReadSheet(dialog.path);
    QCOMPARE(sheet.Number("B10"), 1234.5);
    // Value51 is a single, yet the sheet holds 12.3 and not the float's wider binary expansion.
    QCOMPARE(sheet.Number("B11"), 12.3);
    QCOMPARE(sheet.Number("B18"), 2500.25);
    // Row 18 of the grid: 2500.25 - 1000 gives 1500.25.
    QCOMPARE(sheet.Number("B20"), 1500.25);
    QCOMPARE(sheet.Number("B22"), 1000.0);
    QCOMPARE(sheet.Number("B31"), 26.5);
}

void tst_ShiftReport::ticket() {
    FakePlatform platform;
    ShiftTicketSource source;
    const QHash<int, QString> labels{{14, "METER"},      {16, "PRODUCT"}, {50, "GROSS VOL."},
                                     {58, "NET"},        {59, "GROSS"},   {61, "UNCOMP DIFF"},
                                     {72, "CUSTOM TWO"}, {71, ""},        {45, "START"}};
    // Labels not in the table read as empty strings, as label 71 does explicitly.
    source.label = [&labels](int c) { return labels.value(c); };
    source.meterId = QStringLiteral("M-42");
    // The trailing NUL characters do not appear in the ticket, which shows just "DIESEL".
    source.productSlots[0].ProductName = QStringLiteral("DIESEL") + QString(3, QChar(0));
    source.productSlots[0].PFormat = 0;
    source.productSlots[2].ProductName = QStringLiteral("PETROL");
    source.productSlots[2].PFormat = 1;
    QList<quint8> first{50, 16, 50, 58, 61, 72, 71, 86, 14, 85, 45};
    QList<quint8> second{45, 50, 120, 58, 85};
    // Both id lists are padded with 85 to 51 entries.
    first.resize(51, 85);
    second.resize(51, 85);
    source.masterIds1 = first;
    source.masterIds2 = second;
    ShiftReportRecord diesel;
    diesel.FirstDateTime = QStringLiteral("14/12/26 03:04:05");
    diesel.ProductNumber = 1;
    diesel.Value50 = 1234.5;
    diesel.Value58 = 100.25;
    diesel.Value62 = 0.25;
    diesel.Value60 = 100.0;
    ShiftReportRecord empty;  // no data: adds no lines
    empty.ProductNumber = 2;
    ShiftReportRecord petrol = diesel;
    petrol.ProductNumber = 3;
    petrol.Value50 = 7.0;
    // The empty record sits between the two products; the ticket goes straight from DIESEL's lines
    // to the lines of product 3.
    source.records = {diesel, empty, petrol};
    source.numProducts = 3;
    const QString pad14(14, u' ');
    // Each label is padded to 24 columns before the tabs ("GROSS VOL." is 10 characters plus 14
    // spaces). Product 3, of format 1, gets one tab where product 1, of format 0, gets two.
    const QStringList expected{
        QString(),
        "PRODUCT" + QString(17, u' ') + "\t\tDIESEL",
        "GROSS VOL." + pad14 + "\t\t1234.5",
        "GROSS" + QString(19, u' ') + "\t\t100.25",
        "UNCOMP DIFF" + QString(13, u' ') + "\t\t100",
        "*" + QString(12, u' ') + "CUSTOM TWO" + QString(12, u' ') + "*",
        "*" + QString(35, u' ') + "*",
        QString(),
        " ",
        "METER" + QString(19, u' ') + "\t\tM-42",
        "GROSS VOL." + pad14 + "\t7",
        "NET" + QString(21, u' ') + "\t100.25",
    };
    const QString ticket = BuildShiftTicket(source);
    // Lines are joined with CR LF, so splitting on it gives exactly the expected lines.
    QCOMPARE(ticket.split(QStringLiteral("\r\n")), expected);
    // The framed lines are 36 characters: one star, 12 spaces, the 10-character label, 12 spaces
    // and one star.
    QCOMPARE(expected.at(5).size(), 36);
}

void tst_ShiftReport::pcPrint_data() {
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("badPath");
    QTest::addColumn<bool>("printed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("longTicket");  // eight products of 34 lines each: several pages
    QTest::addColumn<int>("onlyPage");     // the page range chosen: this page alone; 0: none
    QTest::newRow("printed") << false << false << true << QStringList() << false << 0;
    QTest::newRow("cancelled") << true << false << false << QStringList() << false << 0;
    // The error comes from a PDF path inside a folder that doesn't exist, so the file can't be
    // written.
    QTest::newRow("printer error") << false << true << false
                                   << QStringList{
                                          "Printing failed. Check the printer and try "
                                          "again."}
                                   << false << 0;
    QTest::newRow("printed on several pages")
        << false << false << true << QStringList() << true << 0;
    // Page 2 alone is printed; the long ticket must then have more than two pages.
    QTest::newRow("page 2 of several") << false << false << true << QStringList() << true << 2;
    // The message names the reason on a second line (below: the ticket's last page).
    QTest::newRow("page 99 of several")
        << false << false << false
        << QStringList{"Printing failed. Check the printer and try again.\n%1: the printout ends "
                       "at page %2, before the chosen range"}
        << true << 99;
}

void tst_ShiftReport::pcPrint() {
    QFETCH(bool, cancel);
    QFETCH(bool, badPath);
    QFETCH(bool, printed);
    QFETCH(QStringList, messages);
    QFETCH(bool, longTicket);
    QFETCH(int, onlyPage);
    Fixture f;
    // Two products give a one-page ticket; eight give the long one.
    for (quint8 product = 1; product <= (longTicket ? 8 : 2); ++product)
        f.transfer.Add(1, product, ProductReply(1, product));
    // The label file is copied into the test's data folder for the sheet to read when it composes
    // the ticket.
    QVERIFY(f.platform.CopyDataFile(QStringLiteral("ShiftReportLabels.txt")));
    // Items 1 (shift start, never printed at position 0), 7 (product) and 12 (a volume).
    for (const auto& [item, position] : {std::pair{1, 0}, {7, 1}, {12, 2}})
        QVERIFY(gobjShiftReportFormat1->SetShiftReport(quint8(item), quint8(position)));
    // The long ticket: items 8 to 11 and 13 to 40 as well.
    for (int item = 8, position = 3; longTicket && item <= 40; ++item)
        if (item != 12)
            QVERIFY(gobjShiftReportFormat1->SetShiftReport(quint8(item), quint8(position++)));
    // The fake dialog stands in for the print dialog: it can cancel, choose a page range and set
    // the paper, and it prints to pdfPath.
    FakePrintDialog dialog;
    dialog.cancel = cancel;
    // fromPage equals toPage, so at most one page is chosen; 0 leaves the whole ticket.
    dialog.fromPage = dialog.toPage = onlyPage;
    const QString folder = badPath ? QStringLiteral("/nonexistent-folder") : f.platform.folder();
    dialog.pdfPath = QDir(folder).filePath(QStringLiteral("ticket.pdf"));
    // Letter paper with uneven margins, so the printable-area check has something to catch.
    dialog.paper = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                               QMarginsF(0.75, 1, 0.5, 1.25), QPageLayout::Inch);
    frmShiftReport sheet;
    // prepare loads the shift report, so the shift store holds the transfer's replies.
    QVERIFY(sheet.prepare());
    sheet.findChild<QRadioButton*>(QStringLiteral("optPCPrinter"))->setChecked(true);
    // With the PC printer chosen, clicking Print composes the ticket into rtbPrint and shows the
    // dialog once.
    sheet.findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    QCOMPARE(dialog.shown, 1);
    // The page-99 message needs the ticket's real page count, laid out on the same paper the
    // dialog offered.
    if (onlyPage == 99) {
        QPrinter layoutPrinter;
        layoutPrinter.setOutputFormat(QPrinter::PdfFormat);
        layoutPrinter.setOutputFileName(QDir(f.platform.folder()).filePath("layout.pdf"));
        layoutPrinter.setPageLayout(dialog.paper);
        const QString composed =
            sheet.findChild<QTextEdit*>(QStringLiteral("rtbPrint"))->toPlainText();
        const qsizetype pageCount = LaidOutPages(*ShiftTicketLayout(composed, layoutPrinter)).size();
        // The count must lie between 2 and 98 for page 99 to fall past the end.
        QVERIFY(pageCount > 1 && pageCount < 99);
        messages[0] = messages[0].arg(dialog.pdfPath).arg(pageCount);
    }
    QCOMPARE(f.Messages(), messages);
    // The dialog offers the whole ticket or a page range: no current page, no selection.
    QVERIFY(dialog.offered.testFlag(QAbstractPrintDialog::PrintPageRange));
    QVERIFY(!dialog.offered.testFlag(QAbstractPrintDialog::PrintCurrentPage));
    QVERIFY(!dialog.selectionOffered);
    const QString composed = sheet.findChild<QTextEdit*>(QStringLiteral("rtbPrint"))->toPlainText();
    QFile pdf(dialog.pdfPath);
    QCOMPARE(pdf.exists(), printed);
    if (printed) {
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray content = pdf.readAll();
        QVERIFY(content.startsWith("%PDF"));
        // A page object is "/Type /Page" followed by a newline, CR or space; this skips the "/Type
        // /Pages" tree node, which continues with "s".
        const qsizetype pageCount = content.count("/Type /Page\n") +
                                    content.count("/Type /Page\r") + content.count("/Type /Page ");
        // The printed pages hold the ticket's lines that its layout on the sheet's printer puts
        // on them: all pages, or the page chosen.
        QPrinter layoutPrinter;
        layoutPrinter.setOutputFormat(QPrinter::PdfFormat);
        layoutPrinter.setOutputFileName(QDir(f.platform.folder()).filePath("layout.pdf"));
        layoutPrinter.setPageLayout(dialog.paper);
        // The ticket laid out on a printer with the same paper gives the expected text of each
        // page.
        QStringList expected = LaidOutPages(*ShiftTicketLayout(composed, layoutPrinter));
        // With blanks removed, the pages joined again equal the composed ticket: the layout drops
        // or repeats no text.
        QCOMPARE(PdfText::WithoutBlanks(expected.join(QString())),
                 PdfText::WithoutBlanks(composed));
        // The long ticket must run past the chosen page (at least page 2); the short ticket fits
        // on one page.
        QVERIFY(longTicket ? expected.size() > qMax(onlyPage, 1) : expected.size() == 1);
        // With a page chosen, only that page of the layout is expected in the PDF.
        if (onlyPage > 0) expected = expected.mid(onlyPage - 1, 1);
        QStringList pages = PdfText::Pages(dialog.pdfPath);
        QCOMPARE(pageCount, expected.size());
        QCOMPARE(pages.size(), expected.size());
        // Blanks are removed from both sides, since the PDF text and the layout differ in spacing.
        for (qsizetype page = 0; page < pages.size(); ++page) {
            pages[page] = PdfText::WithoutBlanks(pages[page]);
            expected[page] = PdfText::WithoutBlanks(expected[page]);
        }
        QCOMPARE(pages, expected);
        // On paper: every line inside the printable area; the whole ticket on full pages, line
        // for line.
        const QString fault =
            PaperPages::Fault(dialog.pdfPath, dialog.paper, onlyPage > 0 ? QString() : composed);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    // The ticket starts with an empty line. Item 1 at position 0 prints nothing, then item 7 gives
    // the product name and item 12 gives Value50, and the short ticket's next product follows at
    // once.
    const QStringList firstLines{"", "LABEL 16" + QString(16, u' ') + "\t\tPRODUCT 1",
                                 "LABEL 50" + QString(16, u' ') + "\t\t1234.5",
                                 "LABEL 16" + QString(16, u' ') + "\t\tPRODUCT 2"};
    if (longTicket) {
        // In the long ticket, product 1's other items come between, so only the first three lines
        // are fixed; all eight products must still appear.
        QCOMPARE(composed.split(u'\n').mid(0, 3), firstLines.mid(0, 3));
        QCOMPARE(composed.count(QStringLiteral("PRODUCT ")), 8);
    } else {
        QCOMPARE(composed.split(u'\n').mid(0, 4), firstLines);
    }
    // A screenshot is saved only when the variable names a folder and the ticket was printed.
    const QString shots = qEnvironmentVariable("QDT_SCREENSHOT_DIR");
    if (!shots.isEmpty() && printed) {
        sheet.show();
        sheet.grab().save(QDir(shots).filePath(QStringLiteral("frmShiftReport.png")));
    }
    // Closing the sheet releases the global shift store, which the next check relies on.
    sheet.reject();
    QVERIFY(!gobjShiftReportInSetUp);
}

QTEST_MAIN(tst_ShiftReport)
#include "tst_shiftreport.moc"
