// The grids' blocks, with label texts equal to their IDs: goldens of a minimal and a full
// fixture, the row map, and the cells whose text a code or an option chooses.

#include <QtTest>

#include <QRegularExpression>

#include "TestSupport.h"
#include "UnitFixtures.h"
#include "core/clsAllLabels.h"
#include "review/GridWriter.h"
#include "review/ValueGrids.h"

namespace {

// The grid as text: its row count, then one line per row that holds a text.
QString Dump(const RecordingCellSink& grid) {
    // The row count goes first, so the golden also catches rows added or removed that hold no
    // text.
    QString text = QStringLiteral("rows %1\n").arg(grid.RowCount());
    for (int row = 0; row < grid.RowCount(); ++row) {
        QStringList cells;
        bool any = false;
        for (int column = 0; column < 4; ++column) {
            cells << grid.Text(row, column);
            any = any || !cells.last().isEmpty();
        }
        // Rows whose four cells are all empty are left out; the row number at the start of each
        // line keeps the positions.
        if (any) text += QString::number(row) + '|' + cells.join('|') + '\n';
    }
    return text;
}

// Fills both sinks through FillValueGrids with IdLabelLookup, so each label cell holds its ID and
// the tests can find rows by ID.
struct Grids {
    RecordingCellSink setup;
    RecordingCellSink candc;
    explicit Grids(const UnitObjectSet& set) { FillValueGrids(IdLabelLookup(), set, setup, candc); }
};

}  // namespace

class GridBlocksTest : public QObject {
    Q_OBJECT
  private slots:
    // A fresh FakePlatform for every test; shippedLanguageFiles copies its language files into it.
    void init() { m_platform = std::make_unique<FakePlatform>(); }
    void cleanup() { m_platform.reset(); }
    void goldens_data();
    void goldens();
    void setupRowMap_data();
    void setupRowMap();
    void setupCellsChosenByCodes();
    void passcodesAreNeverShown();
    void candcRowMap();
    void displayCases_data();
    void displayCases();
    void meterRows_data();
    void meterRows();
    void productAndTemperatureCells_data();
    void productAndTemperatureCells();
    void gridCuts_data();
    void gridCuts();
    void optionCases_data();
    void optionCases();
    void oemDeliveryAndLayoutCells();
    void shippedLanguageFiles_data();
    void shippedLanguageFiles();

  private:
    std::unique_ptr<FakePlatform> m_platform;
};

void GridBlocksTest::goldens_data() {
    QTest::addColumn<bool>("full");
    QTest::newRow("minimal") << false;
    QTest::newRow("full") << true;
}

void GridBlocksTest::goldens() {
    QFETCH(bool, full);
    OwnedUnitObjects objects;
    // A full or a minimal fixture, chosen by the data row.
    full ? FillFullFixture(objects.Set()) : MakeMinimal(objects.Set());
    const Grids grids(objects.Set());
    // Both grids go into one text, each after its heading line.
    const QString dump = "Setup\n" + Dump(grids.setup) + "C and C\n" + Dump(grids.candc);
    QString expected;
    // MatchesGolden checks the dump against review/full.txt or review/minimal.txt and returns the
    // expected text.
    const bool same = MatchesGolden("review", full ? "full.txt" : "minimal.txt", dump, &expected);
    // On a mismatch, the line-by-line QCOMPARE names the first line that differs; QVERIFY still
    // fails when the lines compare equal.
    if (!same) QCOMPARE(dump.split('\n'), expected.split('\n'));
    QVERIFY(same);
}

void GridBlocksTest::setupRowMap_data() {
    QTest::addColumn<bool>("full");
    QTest::addColumn<int>("user3Row");
    QTest::addColumn<int>("rowCount");
    // All assignments for user 2 move user 3's heading down by 13 (528 to 541), and the two users
    // together add 26 rows (557 to 583), 13 for each.
    QTest::newRow("minimal") << false << 528 << 557;
    QTest::newRow("all rights") << true << 541 << 583;
}

void GridBlocksTest::setupRowMap() {
    QFETCH(bool, full);
    QFETCH(int, user3Row);
    QFETCH(int, rowCount);
    OwnedUnitObjects objects;
    if (full) {
        // An Assignments array with every entry set to 1 is given to both user 2 and user 3.
        clsSetupUser::Assignments all{};
        all.fill(1);
        objects.Set().User2->ChangeAssignments(all);
        objects.Set().User3->ChangeAssignments(all);
    }
    const Grids grids(objects.Set());
    const RecordingCellSink& g = grids.setup;
    // These rows come before the user blocks, so rights do not move them.
    QCOMPARE(g.Text(1, 0), QStringLiteral("06120107"));
    QCOMPARE(g.Text(4, 1), QStringLiteral("020801020"));
    QCOMPARE(g.Text(45, 2), QStringLiteral("02080103"));
    QCOMPARE(g.Text(46, 0), QStringLiteral("06120108"));
    QCOMPARE(g.Text(46, 1), QStringLiteral("020801040"));
    QCOMPARE(g.Text(495, 2), QStringLiteral("03080206"));
    QCOMPARE(g.Text(496, 0), QStringLiteral("06120109"));
    QCOMPARE(g.Text(518, 2), QStringLiteral("040703043"));
    QCOMPARE(g.Text(519, 0), QStringLiteral("05070401"));
    QCOMPARE(g.Text(523, 0), QStringLiteral("06120100"));
    QCOMPARE(g.Text(user3Row, 1), QStringLiteral("061201063"));
    // In the full case the row above user 3's heading has an empty column 2; in the minimal case
    // that cell holds text.
    QCOMPARE(g.Text(user3Row - 1, 2).isEmpty(), full);
    // Counted from the bottom, so the last block keeps the same offsets in both cases.
    QCOMPARE(g.Text(rowCount - 6, 0), QStringLiteral("14070102"));
    QCOMPARE(g.Text(rowCount - 2, 3), QStringLiteral("1"));
    QCOMPARE(g.RowCount(), rowCount);
    // The last row of the grid holds no text.
    for (int column = 0; column < 4; ++column) QVERIFY(g.Text(rowCount - 1, column).isEmpty());
    if (full) {
        // Row 556, the last and empty row of the minimal grid, is also empty here, while row 555
        // holds text.
        for (int column = 0; column < 4; ++column) QVERIFY(g.Text(556, column).isEmpty());
        QCOMPARE(g.Text(555, 3), QStringLiteral("06120114"));
    }
}

void GridBlocksTest::setupCellsChosenByCodes() {
    OwnedUnitObjects minimal;
    // These objects are used as OwnedUnitObjects creates them, with no fixture applied.
    const Grids off(minimal.Set());
    // Security off: users listed, passcodes masked, security rows False.
    QCOMPARE(off.setup.Text(525, 3), kPasscodeMask);

    OwnedUnitObjects objects;
    FillFullFixture(objects.Set());
    const Grids g(objects.Set());
    QCOMPARE(g.setup.Text(3, 3), QStringLiteral("1.234,5"));
    QCOMPARE(g.setup.Text(12, 3), QStringLiteral("1234.567"));
    // Lines 1 to 4 of code 1: items 255, 0, 6 and 9; a flag of 2 is no assignment.
    QCOMPARE(g.setup.Text(48, 3), QStringLiteral("03080218"));
    // A list joined with commas, with no spaces.
    QCOMPARE(g.setup.Text(50, 3), QStringLiteral("0,2,5"));
    QCOMPARE(g.setup.Text(53, 3), QStringLiteral("03080207"));
    QCOMPARE(g.setup.Text(55, 3), QStringLiteral("1,4"));
    QCOMPARE(g.setup.Text(58, 3), QStringLiteral("03080219"));
    QCOMPARE(g.setup.Text(63, 3), QStringLiteral("9"));
    QCOMPARE(g.setup.Text(497, 3), QStringLiteral("04070506"));
    // Row 498 is empty for the full fixture.
    QCOMPARE(g.setup.Text(498, 3), QString());
    QCOMPARE(g.setup.Text(515, 3), QStringLiteral("False"));  // currency option off
}

void GridBlocksTest::passcodesAreNeverShown() {
    OwnedUnitObjects objects;
    FillFullFixture(objects.Set());
    const Grids grids(objects.Set());
    const QString dump = Dump(grids.setup) + Dump(grids.candc);
    // None of the full fixture's three passcodes appears in any cell of either grid, and the mask
    // appears exactly three times.
    for (const char* passcode : {"135791", "246802", "975310"}) QVERIFY(!dump.contains(passcode));
    QCOMPARE(dump.count(kPasscodeMask), 3);
}

void GridBlocksTest::candcRowMap() {
    OwnedUnitObjects minimal;
    MakeMinimal(minimal.Set());
    const Grids m(minimal.Set());
    // The C and C grid is first sized to 750 rows before any text is written; gridCuts expects a
    // second change that cuts it to its final count.
    QCOMPARE(m.candc.rowCountChanges.first().rows, 750);
    QCOMPARE(m.candc.rowCountChanges.first().textsWrittenBefore, 0);
    QCOMPARE(m.candc.Text(1, 0), QStringLiteral("15130101"));
    QCOMPARE(m.candc.Text(15, 1), QStringLiteral("15130111"));
    QCOMPARE(m.candc.Text(19, 2), QStringLiteral("15130116"));
    QCOMPARE(m.candc.Text(20, 0), QStringLiteral("16130302"));
    // Rows 23, 27 and 32 are wholly empty.
    for (const int empty : {23, 27, 32})
        for (int column = 0; column < 4; ++column) QVERIFY(m.candc.Text(empty, column).isEmpty());
    QCOMPARE(m.candc.Text(33, 2), QStringLiteral("16130308"));
    QCOMPARE(m.candc.Text(34, 0), QStringLiteral("17140100"));
    QCOMPARE(m.candc.Text(37, 2), QStringLiteral("17140202"));
    // The minimal fixture has no product heading on row 38.
    QCOMPARE(m.candc.Text(38, 1), QString());

    // Products 1, 3 and 4: +10 for compensated product 1, +6 for product 3, +10 for product 4.
    OwnedUnitObjects objects;
    FillFullFixture(objects.Set());
    const Grids g(objects.Set());
    // Heading rows for the full fixture's products: 38, 48 and 54, as the counts above add up.
    QCOMPARE(g.candc.Text(38, 1), QStringLiteral("171401061"));
    QCOMPARE(g.candc.Text(46, 2), QStringLiteral("17140117"));
    QCOMPARE(g.candc.Text(48, 1), QStringLiteral("171401063"));
    QCOMPARE(g.candc.Text(54, 1), QStringLiteral("171401064"));
    QCOMPARE(g.candc.Text(62, 2), QStringLiteral("17140117"));

    // Slots 1 and 2 unused: product 3's heading on row 38.
    OwnedUnitObjects third;
    MakeMinimal(third.Set());
    ProductRecord product;
    product.Type = 3;
    // Index 2 is the third slot; product 3's heading still lands on row 38 with slots 1 and 2
    // unused.
    third.Set().ProductSetUp->SetProductRecord(product, 2);
    const Grids t(third.Set());
    QCOMPARE(t.candc.Text(38, 1), QStringLiteral("171401063"));
}

void GridBlocksTest::displayCases_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("decimal");
    QTest::addColumn<int>("thousands");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("totalizer");
    QTest::addColumn<QStringList>("texts");
    // Each row gives language, decimal, thousands, resolution and totalizer codes; texts are
    // column 3 of rows 2, 21, 22, 30 and 33.
    QTest::newRow("0") << 0 << 0 << 0 << 0 << 0
                       << QStringList{"15130117", ".", ".", "888888", "88888888"};
    QTest::newRow("1") << 1 << 1 << 1 << 1 << 1
                       << QStringList{"15130118", ",", ",", "88888.8", "8888888.8"};
    // Languages 1 and 2 give the same text, and decimal codes 1 and 255 both give a comma.
    QTest::newRow("2") << 2 << 255 << 2 << 2 << 2
                       << QStringList{"15130118", ",", "NIL", "8888.88", "888888.88"};
    // Resolution moves the point one place per step, so 5 gives 8.88888; thousands 3 and totalizer
    // 3 give an empty cell.
    QTest::newRow("3") << 0 << 0 << 3 << 5 << 3 << QStringList{"15130117", ".", "", "8.88888", ""};
    // Resolution 6 gives an empty cell.
    QTest::newRow("6") << 0 << 0 << 0 << 6 << 0
                       << QStringList{"15130117", ".", ".", "", "88888888"};
}

void GridBlocksTest::displayCases() {
    QFETCH(int, language);
    QFETCH(int, decimal);
    QFETCH(int, thousands);
    QFETCH(int, resolution);
    QFETCH(int, totalizer);
    QFETCH(QStringList, texts);
    OwnedUnitObjects objects;
    MakeMinimal(objects.Set());
    objects.Set().LanguageLabels->SetLanguage(static_cast<qint16>(language));
    // The collection is read, changed and written back, so other display keys keep their fixture
    // values.
    KeyedCollection syntax = objects.Set().DisplaySyntax->GetDisplaySyntax();
    syntax.Add("DecimalSymbol", decimal);
    syntax.Add("ThousandsSymbol", thousands);
    syntax.Add("RegisterRate", resolution);
    syntax.Add("Totalizer", totalizer);
    objects.Set().DisplaySyntax->SetDisplaySyntax(syntax);
    const Grids g(objects.Set());
    QCOMPARE((QStringList{g.candc.Text(2, 3), g.candc.Text(21, 3), g.candc.Text(22, 3),
                          g.candc.Text(30, 3), g.candc.Text(33, 3)}),
             texts);
}

void GridBlocksTest::meterRows_data() {
    QTest::addColumn<int>("inputType");
    QTest::addColumn<QString>("inputText");
    QTest::addColumn<QString>("direction");
    QTest::newRow("0") << 0 << "17140120"
                       << "17140127";
    QTest::newRow("5") << 5 << "17140125"
                       << "";
    // Input type 6 is written as its number; type 5 leaves the direction cell empty although
    // Direction is true.
    QTest::newRow("6") << 6 << "6"
                       << "17140127";
}

void GridBlocksTest::meterRows() {
    QFETCH(int, inputType);
    QFETCH(QString, inputText);
    QFETCH(QString, direction);
    OwnedUnitObjects objects;
    KeyedCollection meter;
    meter.Add("MeterID", "M1");
    meter.Add("InputType", inputType);
    meter.Add("Direction", true);
    RecordingCellSink grid;
    // MeterRows writes to the sink directly rather than through FillValueGrids, so the rows are
    // sized by hand.
    grid.SetRowCount(50);
    GridWriter g(IdLabelLookup(), objects.Set());
    g.SetGrid(grid);
    // With 33 as the start row, the meter ID lands on 35, the input type on 36 and the direction
    // on 37.
    MeterRows(g, 33, meter);
    QCOMPARE(grid.Text(35, 3), QStringLiteral("M1"));
    QCOMPARE(grid.Text(36, 3), inputText);
    QCOMPARE(grid.Text(37, 2), QStringLiteral("17140202"));
    QCOMPARE(grid.Text(37, 3), direction);
}

void GridBlocksTest::productAndTemperatureCells_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("fahrenheit");
    QTest::addColumn<bool>("compensation");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("type 3, format 0, Celsius")
        << 3 << 0 << false << false << QStringList{"17140131", "22150111", "23170105", "23170112"};
    // Type 10 is written as its number, and in the next case format 2 is written as "2".
    QTest::newRow("type 10, format 1, Fahrenheit")
        << 10 << 1 << true << true << QStringList{"10", "22150112", "23170107", "23170113"};
    QTest::newRow("type 8, format 2")
        << 8 << 2 << false << true << QStringList{"17140136", "2", "23170105", "23170113"};
}

void GridBlocksTest::productAndTemperatureCells() {
    QFETCH(int, type);
    QFETCH(int, format);
    QFETCH(bool, fahrenheit);
    QFETCH(bool, compensation);
    QFETCH(QStringList, texts);
    OwnedUnitObjects objects;
    MakeMinimal(objects.Set());
    ProductRecord product;
    product.Type = static_cast<quint8>(type);
    product.PFormat = static_cast<quint8>(format);
    objects.Set().ProductSetUp->SetProductRecord(product, 0);
    KeyedCollection temperature = objects.Set().Temperature->GetTemperatureValues();
    temperature.Add("Units", fahrenheit);
    temperature.Add("TempComp", compensation);
    temperature.Add("RefTemp", QVariant::fromValue<float>(15.56f));
    temperature.Add("CalbTemp", QVariant::fromValue<float>(15.56f));
    temperature.Add("ProbeTemp", QVariant::fromValue<float>(0.35f));
    objects.Set().Temperature->SetTemperatureValues(temperature);
    const Grids g(objects.Set());
    int temperatureRow = -1;
    // The temperature block moves with the products, so it is found by scanning from row 44 for
    // its heading ID.
    for (int row = 44; row < g.candc.RowCount() && temperatureRow < 0; ++row)
        if (g.candc.Text(row, 0) == QStringLiteral("23170100")) temperatureRow = row;
    QVERIFY(temperatureRow > 0);
    QCOMPARE(
        (QStringList{g.candc.Text(39, 3), g.candc.Text(43, 3), g.candc.Text(temperatureRow + 1, 3),
                     g.candc.Text(temperatureRow + 2, 3)}),
        texts);
    // Ref unrounded; Calb and Probe rounded to one decimal, halves to even.
    QCOMPARE(g.candc.Text(temperatureRow + 3, 3), QStringLiteral("15.56"));
    QCOMPARE(g.candc.Text(temperatureRow + 4, 3), QStringLiteral("15.6"));
    QCOMPARE(g.candc.Text(temperatureRow + 5, 3), QStringLiteral("0.4"));
    // The calibration tables: heading, then tables every 20 rows; 81 rows in all.
    const int calibration = temperatureRow + 7;
    QCOMPARE(g.candc.Text(calibration, 0), QStringLiteral("24190103"));
    // The four table headings fall on calibration + 1, 21, 41 and 61, numbered 1 to 4.
    for (int t = 0; t < 4; ++t)
        QCOMPARE(g.candc.Text(calibration + 1 + 20 * t, 1),
                 QStringLiteral("18180214 %1").arg(t + 1));
    QCOMPARE(g.candc.Text(calibration + 79, 2), QStringLiteral("18180205 8"));
}

void GridBlocksTest::gridCuts_data() {
    QTest::addColumn<bool>("maximal");
    QTest::addColumn<int>("setupRows");
    QTest::addColumn<int>("candcRows");
    QTest::newRow("minimal") << false << 557 << 291;
    QTest::newRow("maximal") << true << 583 << 617;
}

void GridBlocksTest::gridCuts() {
    QFETCH(bool, maximal);
    QFETCH(int, setupRows);
    QFETCH(int, candcRows);
    OwnedUnitObjects objects;
    MakeMinimal(objects.Set());
    if (maximal) {
        clsSetupUser::Assignments all{};
        all.fill(1);
        objects.Set().User2->ChangeAssignments(all);
        objects.Set().User3->ChangeAssignments(all);
        // Eight slots, each of type 1 with compensation and one table entry, give the longest C
        // and C grid.
        for (quint8 slot = 0; slot < 8; ++slot) {
            ProductRecord product;
            product.Type = 1;
            product.TC = true;
            product.TempTable << TemperatureTableEntry{};
            objects.Set().ProductSetUp->SetProductRecord(product, slot);
        }
        FillLayouts(objects.Set(), false);
        // Sets delivery report entries 0 to 75 to 4.
        for (quint8 i = 0; i < 76; ++i)
            objects.Set().DeliveryReportFormat1->SetDeliveryReport(4, i);
    }
    const Grids g(objects.Set());
    QCOMPARE(g.setup.RowCount(), setupRows);
    QCOMPARE(g.candc.RowCount(), candcRows);
    // Exactly two size changes: the first to 750, then the cut to the final count.
    QCOMPARE(g.candc.rowCountChanges.size(), 2);
    for (int column = 0; column < 4; ++column) {
        QVERIFY(g.setup.Text(setupRows - 1, column).isEmpty());
        QVERIFY(g.candc.Text(candcRows - 1, column).isEmpty());
    }
    // The printer labels take the last 102 rows: a heading, entries 0 to 99 on labels + 1 to
    // labels + 100, and one empty last row (291 - 102 = 189 for the minimal fixture).
    const int labels = candcRows - 102;  // the printer-label heading
    QCOMPARE(g.candc.Text(labels, 0), QStringLiteral("22240101"));
    QCOMPARE(g.candc.Text(labels + 1, 2), QStringLiteral("0"));
    QCOMPARE(g.candc.Text(labels + 1, 3), QStringLiteral("<End of Report>"));
    QCOMPARE(g.candc.Text(labels + 100, 2), QStringLiteral("99"));
    // Security, off in both, on the three rows before the printer labels.
    QCOMPARE(g.candc.Text(labels - 3, 0), QStringLiteral("26130205"));
    QCOMPARE(g.candc.Text(labels - 2, 3), QStringLiteral("False"));
    QCOMPARE(g.candc.Text(labels - 1, 3), QStringLiteral("False"));
    if (!maximal) {
        // For the minimal fixture, security starts on row 186 = 189 - 3.
        QCOMPARE(labels - 3, 186);
        // The calibration tables of the minimal fixture start 20 rows apart from row 106.
        for (const int row : {106, 126, 146, 166})
            QVERIFY(g.candc.Text(row, 1).startsWith("18180214 "));
    }
}

void GridBlocksTest::optionCases_data() {
    QTest::addColumn<bool>("interlock");
    QTest::addColumn<int>("lockType");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("tankControl");
    QTest::addColumn<QStringList>("texts");
    // The texts are column 3 of rows 41, 45 and 58.
    QTest::newRow("off, lock 2") << false << 2 << 1 << 0
                                 << QStringList{"19130231", "19130230", "19130231"};
    QTest::newRow("on, lock 0") << true << 0 << 2 << 1 << QStringList{"19130221", "2", "21130212"};
    QTest::newRow("on, lock 1") << true << 1 << 0 << 2
                                << QStringList{"19130222", "19130229", "21130217"};
    QTest::newRow("on, lock 2") << true << 2 << 0 << 3
                                << QStringList{"19130223", "19130229", "N/A"};
    // Lock type 3 is written as its number; tank control 3 in the previous row gives "N/A".
    QTest::newRow("on, lock 3") << true << 3 << 0 << 0 << QStringList{"3", "19130229", "19130231"};
}

void GridBlocksTest::optionCases() {
    QFETCH(bool, interlock);
    QFETCH(int, lockType);
    QFETCH(int, source);
    QFETCH(int, tankControl);
    QFETCH(QStringList, texts);
    OwnedUnitObjects objects;
    MakeMinimal(objects.Set());
    KeyedCollection io = objects.Set().ConfigureIO->GetConfigureIOValues();
    io.Add("InterlockEnable", interlock);
    io.Add("LockType", lockType);
    io.Add("RemoteDisplay", true);  // the source is stored while the remote display is on
    io.Add("DisplaySource", source);
    io.Add("Address", 1);
    QVERIFY(objects.Set().ConfigureIO->SetConfigureIOValues(io));
    // RemoteDisplay is turned off after the source has been stored; row 44 then reads False.
    io.Add("RemoteDisplay", false);
    QVERIFY(objects.Set().ConfigureIO->SetConfigureIOValues(io));
    KeyedCollection delivery = objects.Set().DeliveryOptions->GetDeliveryOptions();
    delivery.Add("TankIDPINCtrlEnable", tankControl);
    QVERIFY(objects.Set().DeliveryOptions->SetDeliveryOptions(delivery));
    const Grids g(objects.Set());
    // Minimal fixture: I/O on rows 38 to 46, delivery options from row 53.
    QCOMPARE(g.candc.Text(38, 0), QStringLiteral("19130216"));
    QCOMPARE(g.candc.Text(44, 3), QStringLiteral("False"));
    QCOMPARE((QStringList{g.candc.Text(41, 3), g.candc.Text(45, 3), g.candc.Text(58, 3)}), texts);
}

void GridBlocksTest::oemDeliveryAndLayoutCells() {
    OwnedUnitObjects minimal;
    MakeMinimal(minimal.Set());
    const Grids m(minimal.Set());
    QCOMPARE(m.candc.Text(50, 0), QStringLiteral("20130215"));
    // In the minimal fixture, row 51 has nothing in columns 2 and 3.
    QCOMPARE(m.candc.Text(51, 2), QString());
    QCOMPARE(m.candc.Text(51, 3), QString());
    QCOMPARE(m.candc.Text(52, 2), QStringLiteral("20130216"));
    QCOMPARE(m.candc.Text(87, 2), QStringLiteral("21130218"));
    // Every layout starting with 0: one item row each; shift group shares its row.
    QCOMPARE(m.candc.Text(88, 0), QStringLiteral("27010123"));
    QCOMPARE(m.candc.Text(89, 1), QStringLiteral("27010125"));
    QCOMPARE(m.candc.Text(90, 2), QStringLiteral("22160111"));
    QCOMPARE(m.candc.Text(91, 3), QStringLiteral("0"));
    QCOMPARE(m.candc.Text(92, 2), QStringLiteral("22160112"));
    QCOMPARE(m.candc.Text(94, 1), QStringLiteral("27010126"));
    QCOMPARE(m.candc.Text(94, 2), QStringLiteral("22160111"));
    QCOMPARE(m.candc.Text(97, 3), QStringLiteral("0"));
    QCOMPARE(m.candc.Text(98, 0), QStringLiteral("23170100"));

    OwnedUnitObjects objects;
    FillFullFixture(objects.Set());
    const Grids g(objects.Set());
    // Full fixture: products end on row 63; I/O 64 to 72, options, OEM, delivery from 79.
    QCOMPARE(g.candc.Text(77, 3), QStringLiteral("WELCOME"));
    QCOMPARE(g.candc.Text(78, 3), QStringLiteral("True"));
    QCOMPARE(g.candc.Text(81, 3), QStringLiteral("1.234"));
    QCOMPARE(g.candc.Text(87, 1), QStringLiteral("30000001"));
    QCOMPARE(g.candc.Text(87, 3), QStringLiteral("False"));
    QCOMPARE(g.candc.Text(88, 3), QStringLiteral("DRIVER"));
    QCOMPARE(g.candc.Text(91, 3), QString());
    QCOMPARE(g.candc.Text(112, 2), QStringLiteral("30000039"));
    QCOMPARE(g.candc.Text(112, 3), QStringLiteral("True"));
    QCOMPARE(g.candc.Text(113, 3), QStringLiteral("True"));
    // Items 1 to 11 then 0: twelve rows, then the next label row directly.
    QCOMPARE(g.candc.Text(117, 3), QStringLiteral("1"));
    QCOMPARE(g.candc.Text(128, 3), QStringLiteral("0"));
    QCOMPARE(g.candc.Text(129, 2), QStringLiteral("22160112"));
    QCOMPARE(g.candc.Text(204, 3), QStringLiteral("7"));
    QCOMPARE(g.candc.Text(205, 1), QStringLiteral("27010126"));
    // The same 102-row printer-label block as in gridCuts, counted back from the end.
    const int labels = g.candc.RowCount() - 102;
    QCOMPARE(g.candc.Text(labels + 1, 3), QStringLiteral("<End of Report>"));
    QCOMPARE(g.candc.Text(labels + 2, 3), QStringLiteral("TICKET"));
    QCOMPARE(g.candc.Text(labels + 100, 3), QStringLiteral("LAST"));
    const QString dump = Dump(g.candc);
    QVERIFY(!dump.contains("4321"));
}

void GridBlocksTest::shippedLanguageFiles_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 0;
    QTest::newRow("French") << 1;
}

void GridBlocksTest::shippedLanguageFiles() {
    QFETCH(int, language);
    // Both language files are copied, so either language index can be loaded.
    QVERIFY(m_platform->CopyDataFile("English.txt"));
    QVERIFY(m_platform->CopyDataFile("French.txt"));
    // Loads the chosen language; StoreLabelLookup then supplies real texts in place of IDs.
    QVERIFY(LoadLabelStore(static_cast<qint16>(language)));
    OwnedUnitObjects objects;
    FillFullFixture(objects.Set());
    RecordingCellSink setup;
    RecordingCellSink candc;
    FillValueGrids(StoreLabelLookup(), objects.Set(), setup, candc);
    // Matches an unresolved label ID, exactly eight digits standing alone: "18180214 1" matches,
    // while the nine digits of "171401063" do not.
    const QRegularExpression labelId(QStringLiteral("(^|[^0-9])[0-9]{8}([^0-9]|$)"));
    for (const RecordingCellSink* grid : {&setup, &candc})
        for (int row = 0; row < grid->RowCount(); ++row)
            for (int column = 0; column < 4; ++column) {
                const QString text = grid->Text(row, column);
                QVERIFY2(!labelId.match(text).hasMatch(), qPrintable(text));
                // A & followed by another character is an accelerator marker that must not reach a
                // cell.
                QVERIFY2(!text.contains(QRegularExpression("&[^&]")), qPrintable(text));
            }
    // Resets the label store so the loaded language does not carry into the next test.
    ResetLabelStartUp();
}

QTEST_GUILESS_MAIN(GridBlocksTest)
#include "tst_gridblocks.moc"
