// The grids' blocks, with label texts equal to their IDs: goldens of a minimal and a full
// fixture, the row map, and the cells whose text a code or an option chooses.

#include <QtTest>

#include "TestSupport.h"
#include "UnitFixtures.h"
#include "review/ValueGrids.h"

namespace {

// The grid as text: its row count, then one line per row that holds a text.
QString Dump(const RecordingCellSink& grid) {
    QString text = QStringLiteral("rows %1\n").arg(grid.RowCount());
    for (int row = 0; row < grid.RowCount(); ++row) {
        QStringList cells;
        bool any = false;
        for (int column = 0; column < 4; ++column) {
            cells << grid.Text(row, column);
            any = any || !cells.last().isEmpty();
        }
        if (any) text += QString::number(row) + '|' + cells.join('|') + '\n';
    }
    return text;
}

struct Grids {
    RecordingCellSink setup;
    RecordingCellSink candc;
    explicit Grids(const UnitObjectSet& set) { FillValueGrids(IdLabelLookup(), set, setup, candc); }
};

}  // namespace

class GridBlocksTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { m_platform = std::make_unique<FakePlatform>(); }
    void cleanup() { m_platform.reset(); }
    void goldens_data();
    void goldens();
    void setupRowMap_data();
    void setupRowMap();
    void setupCellsChosenByCodes();
    void passcodesAreNeverShown();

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
    if (full) FillFullFixture(objects.Set());
    const Grids grids(objects.Set());
    const QString dump = "Setup\n" + Dump(grids.setup) + "C and C\n" + Dump(grids.candc);
    QString expected;
    const bool same = MatchesGolden("review", full ? "full.txt" : "minimal.txt", dump, &expected);
    if (!same) QCOMPARE(dump.split('\n'), expected.split('\n'));
    QVERIFY(same);
}

void GridBlocksTest::setupRowMap_data() {
    QTest::addColumn<bool>("full");
    QTest::addColumn<int>("user3Row");
    QTest::addColumn<int>("rowCount");
    QTest::newRow("minimal") << false << 528 << 557;
    QTest::newRow("all rights") << true << 541 << 583;
}

void GridBlocksTest::setupRowMap() {
    QFETCH(bool, full);
    QFETCH(int, user3Row);
    QFETCH(int, rowCount);
    OwnedUnitObjects objects;
    if (full) {
        clsSetupUser::Assignments all{};
        all.fill(1);
        objects.Set().User2->ChangeAssignments(all);
        objects.Set().User3->ChangeAssignments(all);
    }
    const Grids grids(objects.Set());
    const RecordingCellSink& g = grids.setup;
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
    QCOMPARE(g.Text(user3Row - 1, 2).isEmpty(), full);
    QCOMPARE(g.Text(rowCount - 6, 0), QStringLiteral("14070102"));
    QCOMPARE(g.Text(rowCount - 2, 3), QStringLiteral("1"));
    QCOMPARE(g.RowCount(), rowCount);
    for (int column = 0; column < 4; ++column) QVERIFY(g.Text(rowCount - 1, column).isEmpty());
    if (full) {
        for (int column = 0; column < 4; ++column) QVERIFY(g.Text(556, column).isEmpty());
        QCOMPARE(g.Text(555, 3), QStringLiteral("06120114"));
    }
}

void GridBlocksTest::setupCellsChosenByCodes() {
    OwnedUnitObjects minimal;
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
    QCOMPARE(g.setup.Text(50, 3), QStringLiteral("0,2,5"));
    QCOMPARE(g.setup.Text(53, 3), QStringLiteral("03080207"));
    QCOMPARE(g.setup.Text(55, 3), QStringLiteral("1,4"));
    QCOMPARE(g.setup.Text(58, 3), QStringLiteral("03080219"));
    QCOMPARE(g.setup.Text(63, 3), QStringLiteral("9"));
    QCOMPARE(g.setup.Text(497, 3), QStringLiteral("04070506"));
    QCOMPARE(g.setup.Text(498, 3), QString());
    QCOMPARE(g.setup.Text(515, 3), QStringLiteral("False"));  // currency option off
}

void GridBlocksTest::passcodesAreNeverShown() {
    OwnedUnitObjects objects;
    FillFullFixture(objects.Set());
    const Grids grids(objects.Set());
    const QString dump = Dump(grids.setup) + Dump(grids.candc);
    for (const char* passcode : {"135791", "246802", "975310"}) QVERIFY(!dump.contains(passcode));
    QCOMPARE(dump.count(kPasscodeMask), 3);
}

QTEST_GUILESS_MAIN(GridBlocksTest)
#include "tst_gridblocks.moc"
