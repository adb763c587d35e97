// The grid frame of the review sheet: its label table, row scheme and column widths.

#include <QtTest>

#include "LanguageFileIds.h"
#include "TestSupport.h"
#include "model/UnitObjectSet.h"
#include "review/GridWriter.h"
#include "review/ValueGrids.h"

class ValueGridsTest : public QObject {
    Q_OBJECT
  private slots:
    void labelTable();
    void frameWithEmptyBlocks();
    void columnWidths_data();
    void columnWidths();
};

void ValueGridsTest::labelTable() {
    const QStringList& ids = ReviewLabelIds();
    // The set has the same size as the list, so the table holds no duplicate ids.
    QCOMPARE(ids.size(), 292);
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 292);
    QCOMPARE(ids.first(), QStringLiteral("02080102"));
    // Each index-plus-one comparison checks that the two ids sit next to each other in the table,
    // with nothing between them.
    QCOMPARE(ids.indexOf("03080212") + 1, ids.indexOf("03080219"));
    QCOMPARE(ids.indexOf("12070717") + 1, ids.indexOf("12070730"));
    QCOMPARE(ids.indexOf("17140141") + 1, ids.indexOf("17140201"));
    QCOMPARE(ids.last(), QStringLiteral("22150112"));
    // Every table id must appear in both shipped language files. The failure message names the
    // file and the missing id.
    for (const char* file : {"English.txt", "French.txt"}) {
        const QSet<QString> shipped = LanguageFileIds(QLatin1String(file));
        for (const QString& id : ids)
            QVERIFY2(shipped.contains(id), qPrintable(QLatin1String(file) + " lacks " + id));
    }
}

void ValueGridsTest::frameWithEmptyBlocks() {
    FakePlatform platform;
    OwnedUnitObjects objects;
    int lookups = 0;
    // Wrapping `IdLabelLookup` in a counter shows that `FillValueGridsWith` fetches all labels in
    // a single batch call.
    const LabelLookup counting = [&](const QStringList& ids) {
        ++lookups;
        return IdLabelLookup()(ids);
    };
    RecordingCellSink setup;
    RecordingCellSink candc;
    FillValueGridsWith(counting, objects.Set(), setup, candc, {}, {});
    QCOMPARE(lookups, 1);
    // The setup grid's row count is set exactly once, to 750, before any cell text is written.
    QCOMPARE(setup.rowCountChanges.size(), 1);
    QCOMPARE(setup.rowCountChanges.first().rows, 750);
    QCOMPARE(setup.rowCountChanges.first().textsWrittenBefore, 0);
    QCOMPARE(SetupGridBlocks().size(), size_t(10));
    QCOMPARE(CandCGridBlocks().size(), size_t(12));

    // The whole fill leaves the header row empty on both grids.
    RecordingCellSink fullSetup;
    RecordingCellSink fullCandC;
    FillValueGrids(IdLabelLookup(), objects.Set(), fullSetup, fullCandC);
    QCOMPARE(fullSetup.rowCountChanges.first().rows, 750);
    QCOMPARE(fullSetup.rowCountChanges.first().textsWrittenBefore, 0);
    // Only the first four columns of row 0 are checked on each grid.
    for (int column = 0; column < 4; ++column) {
        QVERIFY(fullSetup.Text(0, column).isEmpty());
        QVERIFY(fullCandC.Text(0, column).isEmpty());
    }
}

void ValueGridsTest::columnWidths_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("narrow");
    QTest::addColumn<int>("wide");
    // In every row, wide is narrow plus 1860. The last two rows check the results just around the
    // setup grid's width.
    QTest::newRow("Setup grid") << 10575 << 2044 << 3904;
    QTest::newRow("C and C grid") << 10695 << 2074 << 3934;
    QTest::newRow("halves to even") << 10570 << 2042 << 3902;
    QTest::newRow("above the half") << 10574 << 2044 << 3904;
}

void ValueGridsTest::columnWidths() {
    QFETCH(int, width);
    QFETCH(int, narrow);
    QFETCH(int, wide);
    const std::array<int, 4> widths = ReviewColumnWidths(width);
    // The first three columns take the narrow width and the fourth takes the wide one.
    QCOMPARE(widths, (std::array<int, 4>{narrow, narrow, narrow, wide}));
}

QTEST_GUILESS_MAIN(ValueGridsTest)
#include "tst_valuegrids.moc"
