// The whole comparison grid: where every block starts and how many rows it leaves, through the
// file road with one setting changed in each settings group, after an upload from the
// simulated unit, and the dialog after a full comparison.

#include <QPushButton>
#include <QtTest>

#include "CompareLabelFixture.h"
#include "CompareTestHelpers.h"
#include "TransferBench.h"
#include "compare/frmFileCompare.h"

using namespace compare_fixture;
using namespace compare_test;

namespace {

void SlotsInUse(const UnitObjectSet& s, bool inUse) {
    for (quint8 slot = 0; slot < kProductSlotCount; ++slot) {
        ProductRecord rec;
        rec.Type = inUse ? 1 : kProductTypeUnused;
        rec.ProductName = QStringLiteral("P%1").arg(slot + 1);
        rec.TC = true;
        rec.TempTable = {TemperatureTableEntry{0.8f, 0.001f, 15.0f}};
        s.ProductSetUp->SetProductRecord(rec, slot);
    }
}

// Every report list of `count` items (1, 2, ...) and its 0, or full when `count` reaches its
// positions.
void Lists(const UnitObjectSet& s, int count) {
    for (int i = 0; i < clsDeliveryReportFormat::kPositions; ++i) {
        const quint8 item = i < count ? quint8(i + 1) : 0;
        s.DeliveryReportFormat1->SetDeliveryReport(item, quint8(i));
        s.DeliveryReportFormat2->SetDeliveryReport(item, quint8(i));
    }
    for (int i = 0; i < clsShiftReportFormat::kPositions; ++i) {
        const quint8 item = i < count ? quint8(i + 1) : 0;
        s.ShiftReportFormat1->SetShiftReport(item, quint8(i));
        s.ShiftReportFormat2->SetShiftReport(item, quint8(i));
    }
}

void PrinterLabels(const UnitObjectSet& s) {
    QStringList labels;
    for (int n = 0; n < clsPrinterLabels::kLabelCount; ++n) labels << QStringLiteral("PL%1").arg(n);
    s.PrinterLabels->LoadPrinterLabels(labels);
}

// The first row whose column `column` holds `text`, or -1.
int RowOf(const CompareTable& table, int column, const QString& text) {
    for (int row = 1; row < table.RowCount(); ++row)
        if (table.Text(row, column) == text) return row;
    return -1;
}

// The first row of each block, found by its group caption in column 0.
QList<int> BlockStarts(const CompareTable& table, const LabelSet& captions) {
    QList<int> starts;
    for (const CompareBlockRow& block : CompareBlocks())
        starts << RowOf(table, 0, MenuCaptionText(captions.Text(QLatin1String(block.caption))));
    return starts;
}

// The last row holding a text.
int LastWrittenRow(const CompareTable& table) {
    int last = 0;
    for (int row = 0; row < table.RowCount(); ++row)
        for (int column = 0; column < CompareTable::kColumns; ++column)
            if (!table.Text(row, column).isEmpty()) last = row;
    return last;
}

// The unit file of the open file's objects, which reads back equal: its one layout with a gap
// closed as a file holds it, and board versions without the NUL and CR that the XML editing
// of these tests would drop.
QByteArray OpenFileBytes() {
    for (int i = 0; i < clsShiftReportFormat::kPositions; ++i)
        gobjShiftReportFormat1->SetShiftReport(i == 0 ? 5 : (i == 1 ? 7 : 0), quint8(i));
    KeyedCollection version = gobjVersionNumber->GetVersionNumber();
    version.Add(QStringLiteral("IBNo"), QStringLiteral("IB 2.1"));
    version.Add(QStringLiteral("IBBootNo"), QStringLiteral("IB boot 1.0"));
    gobjVersionNumber->SetVersionNumber(version);
    return UnitFileBytes(GlobalUnitObjects());
}

// `text` as the new text of the element at `path`; "!" turns its first digit 0 to 1 or 1 to 0.
QByteArray Changed(const QByteArray& bytes, const QString& path, const QString& text) {
    if (text != u"!") return WithText(bytes, path, text);
    return Mutate(bytes, path, [](pugi::xml_node n) {
        std::string digits = n.text().as_string();
        if (!digits.empty()) digits[0] = digits[0] == '1' ? '0' : '1';
        n.text().set(digits.c_str());
    });
}

// The comparison of the open file against `bytes` through the file road.
bool CompareWithFile(OpenFile& open, const QByteArray& bytes, CompareTable& table) {
    FakeCompareEnvironment env;
    env.files << open.Write(QStringLiteral("other.xml"), bytes);
    FileCompareLogic logic(env, StoreLabelLookup());
    if (!logic.OK(false)) return false;
    logic.ShowComparison(table, GlobalUnitObjects());
    return true;
}

// The upload road against the unit on the line.
struct SimCompareEnvironment : ICompareEnvironment {
    explicit SimCompareEnvironment(clsCommunicationProxy& proxy) : proxy(proxy) {}
    QString GetOpenFileName(const QString&, const QString&) override { return QString(); }
    bool Upload() override { return proxy.Upload(); }
    UnitObjectSet UploadSet() const override { return proxy.UploadSet(); }
    clsSystemAddress* SystemAddress() const override { return GlobalUnitObjects().SystemAddress; }
    void SaveUploadAsUnitFile() override { ++saves; }
    void SetControlsEnabled(bool) override {}
    clsCommunicationProxy& proxy;
    int saves = 0;
};

}  // namespace

class TestCompareGrid : public QObject {
    Q_OBJECT
  private slots:
    void wholeGrid_data();
    void wholeGrid();
    void fileRoadShadesChangedSettings_data();
    void fileRoadShadesChangedSettings();
    void uploadFromSimulatedUnit();
    void dialogAfterFullComparison();
};

void TestCompareGrid::wholeGrid_data() {
    QTest::addColumn<bool>("slotsInUse");
    QTest::addColumn<int>("items");          // items of every report list before its 0
    QTest::addColumn<QList<int>>("starts");  // blocks 14 to 21
    QTest::addColumn<int>("label0");
    QTest::addColumn<int>("rowCount");
    QTest::newRow("no slot, lists of three")
        << false << 3 << QList<int>{620, 629, 632, 635, 670, 690, 696, 773} << 776 << 996;
    QTest::newRow("all slots, lists of three")
        << true << 3 << QList<int>{700, 709, 712, 715, 750, 770, 776, 853} << 856 << 996;
    QTest::newRow("no slot, full lists")
        << false << 76 << QList<int>{620, 629, 632, 635, 670, 928, 934, 1011} << 1014 << 1230;
}

void TestCompareGrid::wholeGrid() {
    QFETCH(bool, slotsInUse);
    QFETCH(int, items);
    QFETCH(QList<int>, starts);
    QFETCH(int, label0);
    QFETCH(int, rowCount);
    FakePlatform platform;
    const QString symbol = gstrDecimalSymbol;
    gstrDecimalSymbol = QStringLiteral(".");  // this unit's, as an open file sets it
    const auto restore = qScopeGuard([&] { gstrDecimalSymbol = symbol; });
    ComparePair pair;
    for (const UnitObjectSet& s : {pair.This(), pair.Other()}) {
        SlotsInUse(s, slotsInUse);
        Lists(s, items);
        PrinterLabels(s);
    }
    CompareTable table;
    BuildComparison(table, BracketLabelLookup(), pair.This(), pair.Other());
    const QList<int> found = BlockStarts(table, BracketCaptions());
    QCOMPARE(found.mid(13, 8), starts);
    for (int b = 1; b < found.size(); ++b)
        QVERIFY2(found[b] > found[b - 1], qPrintable(QString::number(b + 1)));
    QCOMPARE(RowOf(table, 3, QStringLiteral("PL0")), label0);
    QCOMPARE(RowOf(table, 4, QStringLiteral("PL99")), label0 + 99);
    QCOMPARE(table.Text(label0 + 1, 0), Label(QStringLiteral("22240101")));
    QCOMPARE(table.RowCount(), rowCount);
    QCOMPARE(table.OutOfRangeWrites(), 0);
    QVERIFY(LastWrittenRow(table) <= table.RowCount() - 2);  // inside the difference pass
    QCOMPARE(ShadedRows(table), QList<int>{});

    const QStringList first = CellLines(table, 0);
    BuildComparison(table, BracketLabelLookup(), pair.This(), pair.Other());
    QCOMPARE(CellLines(table, 0), first);
    QCOMPARE(table.RowCount(), rowCount);
}

void TestCompareGrid::fileRoadShadesChangedSettings_data() {
    // Each changed element of the file, and the setting caption of the one row it shades.
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("shaded");
    const QStringList paths = {
        "Setup/Pricing/Price1",
        "Setup/TaxDiscount/#0/#0/Value",
        "Setup/Defaults/Pre",
        "Setup/Relay/Slow",
        "Setup/Security/User2/Assign",
        "Setup/PrinterOpt/Advance",
        "Setup/DateFormat/Year",
        "Setup/TDelay/BackLight",
        "Setup/Version/HeadNum",
        "Setup/SystemAdd/HeadAdd",
        "CandC/Language/#1/PriceDollars",
        "CandC/DispSyntax/Totalizer",
        "CandC/Products/ProdDscrpt1/ProductName",
        "CandC/ConfigureIO/Addr",
        "CandC/System/Currency",
        "CandC/OEM/Message",
        "CandC/DeliveryOpt/PreFlow",
        "CandC/Reports/Delivery/Format2",
        "CandC/Temperature/Ref",
        "CandC/Calibration/ProdCal2/KFactor3",
        "CandC/Security/ClearSecurity",
        "CandC/PrinterLabels/Label5",
    };
    const QStringList texts = {
        "9.25", "123.25", "0", "2.5",   "!",     "3",  "0",   "77",    "OTHER", "6",    "OTHER",
        "1",    "OTHER",  "4", "False", "OTHER", "13", "04 ", "16.75", "4321",  "True", "OTHER"};
    for (int k = 0; k < paths.size(); ++k)
        QTest::newRow(qPrintable(QStringLiteral("group %1").arg(k + 1)))
            << QStringList{paths[k]} << QStringList{texts[k]} << 1;
    QTest::newRow("all groups at once") << paths << texts << int(paths.size());
}

void TestCompareGrid::fileRoadShadesChangedSettings() {
    QFETCH(QStringList, paths);
    QFETCH(QStringList, texts);
    QFETCH(int, shaded);
    OpenFile open;
    QByteArray bytes = OpenFileBytes();
    CompareTable same;
    QVERIFY(CompareWithFile(open, bytes, same));
    QCOMPARE(ShadedRows(same), QList<int>{});
    for (int k = 0; k < paths.size(); ++k) bytes = Changed(bytes, paths[k], texts[k]);
    CompareTable table;
    QVERIFY(CompareWithFile(open, bytes, table));
    const QList<int> rows = ShadedRows(table);
    QCOMPARE(rows.size(), shaded);
    // Each shaded row lies in the block of its group, one per group.
    const QList<int> starts = BlockStarts(table, LabelSet(StoreLabelLookup(), CompareCaptionIds()));
    QSet<int> groups;
    for (int row : rows) {
        int block = 0;
        while (block + 1 < starts.size() && starts[block + 1] <= row) ++block;
        groups.insert(block);
    }
    QCOMPARE(groups.size(), shaded);
    QCOMPARE(table.OutOfRangeWrites(), 0);
}

void TestCompareGrid::uploadFromSimulatedUnit() {
    TransferBench bench;
    QVERIFY(bench.started);
    SimCompareEnvironment env(*bench.proxy);
    FileCompareLogic logic(env, StoreLabelLookup());
    QVERIFY(logic.OK(true));
    QCOMPARE(env.saves, 1);
    CompareTable table;
    logic.ShowComparison(table, GlobalUnitObjects());
    QCOMPARE(table.OutOfRangeWrites(), 0);
    const LabelSet captions(StoreLabelLookup(), CompareCaptionIds());
    const QList<int> starts = BlockStarts(table, captions);
    // Block 20, column 4: the unit's four calibration tables.
    const UnitObjectSet upload = bench.proxy->UploadSet();
    bool anyValue = false;
    for (quint8 t = 0; t < 4; ++t) {
        const CalibTable unit = upload.ManualCalibration->GetManualCalibRecord(t);
        for (int p = 0; p < kCalibPointCount; ++p) {
            const int rate = starts[19] + 2 + 19 * t + p;
            const int counts = starts[19] + 11 + 19 * t + p;
            QCOMPARE(table.Text(rate, 4), SingleToText(unit.CalbRate[size_t(p)]));
            QCOMPARE(table.Text(counts, 4), SingleToText(unit.KFactor[size_t(p)]));
            anyValue = anyValue || unit.KFactor[size_t(p)] != 0.0f;
        }
    }
    QVERIFY(anyValue);
    // Block 10, the system address: the other side takes the open file's.
    QVERIFY(starts[9] > 0 && starts[10] > starts[9]);
    for (int row = starts[9]; row < starts[10]; ++row) QVERIFY(!table.Shaded(row));
}

void TestCompareGrid::dialogAfterFullComparison() {
    OpenFile open;
    FakeCompareEnvironment env;
    OwnedUnitObjects other;
    FillAll(other.Set());
    SlotsInUse(other.Set(), true);
    env.files << open.Write(QStringLiteral("other.xml"), UnitFileBytes(other.Set()));
    frmFileCompare dialog(&env, StoreLabelLookup(), false);
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdShowDiff")),
                      Qt::LeftButton);
    QVERIFY(!ShadedRows(dialog.Table()).isEmpty());
    // Every control inside the dialog, none over another.
    QList<QWidget*> controls;
    for (const char* name : {"fraCompare", "flxCompare", "cmdShowDiff", "cmdOK", "cmdCancel"})
        controls << dialog.findChild<QWidget*>(QLatin1String(name));
    for (QWidget* control : controls) {
        QVERIFY(control);
        QVERIFY2(dialog.rect().contains(control->geometry()), control->objectName().toLatin1());
        for (QWidget* another : controls)
            if (another != control)
                QVERIFY2(!control->geometry().intersects(another->geometry()),
                         qPrintable(control->objectName() + " " + another->objectName()));
    }
    QVERIFY(dialog.width() <= 1280 && dialog.height() <= 800);
    // No caption cut short.
    for (const char* name : {"optUpload", "optCompare"}) {
        const QWidget* choice = dialog.findChild<QWidget*>(QLatin1String(name));
        QVERIFY2(choice->width() >= choice->sizeHint().width(), name);
    }
    for (const char* name : {"cmdShowDiff", "cmdOK", "cmdCancel"}) {
        const auto* button = dialog.findChild<QPushButton*>(QLatin1String(name));
        const int text = button->fontMetrics().horizontalAdvance(MenuCaptionText(button->text()));
        QVERIFY2(button->width() >= text + 8, name);
    }
}

QTEST_MAIN(TestCompareGrid)
#include "tst_comparegrid.moc"
