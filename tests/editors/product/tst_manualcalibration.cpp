// The manual calibration table editor and its point editor: the band and neighbour rules, the
// sorted display, OK and Cancel, an untouched OK on the tables of a unit file, and one path
// through the windows.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <pugixml.hpp>
#include <sstream>

#include "LeaveRefusedEntry.h"
#include "ProductSheetFixture.h"
#include "ScreenWait.h"
#include "UnitFixtures.h"
#include "core/modServices.h"
#include "editors/product/ManualCalibrationRules.h"
#include "editors/product/frmManualCalibration.h"
#include "unitfile/UnitFileSave.h"
#include "unitfile/clsObjectController.h"

using namespace manual_calibration;

// Each slot with a _data twin runs once per row that twin adds, and the others run once. Every
// slot builds its own fixture, editor and points, so a slot does not depend on the order the slots
// run in.
class tst_ManualCalibration : public QObject {
    Q_OBJECT
  private slots:
    void display_data();
    void display();
    void bandRule_data();
    void bandRule();
    void deleteRule_data();
    void deleteRule();
    void pointEditorEntries_data();
    void pointEditorEntries();
    void deleteFillsTheGap();
    void okWritesAllSlots();
    void okAsksLoginWhenChanged();
    void untouchedOkStoresNothing_data();
    void untouchedOkStoresNothing();
    void pointEditorKeepsUntouchedBoxes_data();
    void pointEditorKeepsUntouchedBoxes();
    void editorPath();
    void layoutFits();
    void pointEditorOkRefusesEntry();
};

namespace {

using Pt = std::pair<float, float>;  // flow rate, encoder counts; 0 counts = empty slot

// Only table 0 is filled: entry s goes to slot s, and an entry with counts of 0 or less leaves its
// slot empty. For example, {{10, 1000}, {0, 0}, {5, 999}} fills slots 0 and 2 and leaves slot 1
// empty; the other tables stay value-initialised.
CalibPoints Table0(const QList<Pt>& entries) {
    CalibPoints points{};
    for (int s = 0; s < entries.size(); ++s)
        if (entries[s].second > 0)
            points[0][s] = clsFlowEncoderData{entries[s].first, entries[s].second};
    return points;
}

// All 8 slots of the global table are written, and slots past the list get 0 / 0. A list of 3
// points therefore writes slots 0 to 2 and clears slots 3 to 7, whatever they held before.
void StoreTable(int table, const QList<Pt>& entries) {
    for (int s = 0; s < 8; ++s) {
        const Pt p = s < entries.size() ? entries[s] : Pt{0.0f, 0.0f};
        gobjCalibration->SetSingleCalbValue(quint8(table), quint8(s),
                                            clsFlowEncoderData{p.first, p.second});
    }
}

}  // namespace

// "pc" is the decimal symbol the fixture's PC uses. "buttons" lists, as digits in slot order, the
// slots whose button is expected to be enabled.
void tst_ManualCalibration::display_data() {
    QTest::addColumn<QString>("pc");
    QTest::addColumn<int>("table");
    QTest::addColumn<QList<Pt>>("stored");
    QTest::addColumn<QStringList>("flows");  // per slot, "" for an empty one
    QTest::addColumn<QString>("buttons");    // enabled buttons
    // The gap splits the table: only 10 and 20 keep their place, and 5 stays in slot 3 after the
    // empty slot 2. The expected buttons are 0, 1, 2 and 4, so slot 3 is disabled although it
    // holds a point.
    QTest::newRow("a gap at slot 2")
        << "." << 1 << QList<Pt>{{10, 1000}, {20, 1001}, {0, 0}, {5, 999}}
        << QStringList{"10", "20", "", "5", "", "", "", ""} << "0124";
    // The three points are sorted by flow, and 30.5 is shown with the "," of this PC.
    QTest::newRow("out of order, on a , PC")
        << "," << 3 << QList<Pt>{{30.5f, 1003}, {10, 1000}, {20, 1001}}
        << QStringList{"10", "20", "30,5", "", "", "", "", ""} << "0123";
    QTest::newRow("equal flows by counts")
        << "." << 0 << QList<Pt>{{10, 1002}, {10, 1000}}
        << QStringList{"10", "10", "", "", "", "", "", ""} << "012";
    QTest::newRow("empty table") << "." << 2 << QList<Pt>{} << QStringList(8, QString()) << "0";
    QTest::newRow("full table") << "." << 0 << QList<Pt>{{1, 100}, {2, 200}, {3, 300}, {4, 400},
                                                         {5, 500}, {6, 600}, {7, 700}, {8, 800}}
                                << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}
                                << "01234567";
}

// The rows are read after Load and SelectTable. A slot whose flow text is empty must be grey and
// every other slot white; the enabled slots are collected into a digit string to compare with
// "buttons".
void tst_ManualCalibration::display() {
    QFETCH(QString, pc);
    QFETCH(int, table);
    QFETCH(QList<Pt>, stored);
    QFETCH(QStringList, flows);
    QFETCH(QString, buttons);
    // The row's decimal symbol is passed as the fourth argument; the "30,5" expected on a "," PC
    // relies on it.
    ProductSheetFixture f(true, false, QStringLiteral("."), pc);
    StoreTable(table, stored);
    clsManualCalibrationRules rules;
    // Load must follow StoreTable, because the rows come from what Load takes from the global
    // calibration object.
    rules.Load();
    rules.SelectTable(table);
    const std::array<Row, 8> rows = rules.Rows();
    QString enabled;
    for (int s = 0; s < 8; ++s) {
        QCOMPARE(rows[s].flowRate, flows[s]);
        QCOMPARE(rows[s].backColor,
                 flows[s].isEmpty() ? manual_calibration::kGrey : manual_calibration::kWhite);
        if (rows[s].buttonEnabled) enabled += QString::number(s);
    }
    QCOMPARE(enabled, buttons);
    // Only the "equal flows by counts" row uses table 0 with two stored points.
    if (table == 0 && stored.size() == 2) QCOMPARE(rows[0].encoderCounts, QStringLiteral("1000"));
}

// Slot 0 holds 10 / 1000; the new point goes to slot `slot`.
void tst_ManualCalibration::bandRule_data() {
    QTest::addColumn<QList<Pt>>("table");
    QTest::addColumn<int>("slot");
    QTest::addColumn<Pt>("point");
    QTest::addColumn<bool>("accepted");
    const QList<Pt> one{{10, 1000}};
    // From 10 / 1000, flow and counts both go up here and both go down in the next row; both are
    // accepted.
    QTest::newRow("20 / 1002") << one << 1 << Pt{20, 1002} << true;
    QTest::newRow("5 / 998") << one << 1 << Pt{5, 998} << true;
    // Here the flow goes up while the counts go down, so the point is refused although it is only
    // 1 count away.
    QTest::newRow("20 / 999: in band, other side") << one << 1 << Pt{20, 999} << false;
    // Together with the first row, this places the limit between a counts difference of 2
    // (accepted) and 3 (refused).
    QTest::newRow("20 / 1003: outside every band") << one << 1 << Pt{20, 1003} << false;
    QTest::newRow("first point of an empty table") << QList<Pt>{} << 0 << Pt{3, 7} << true;
    // Slot 0 is replaced, and no other point is left to compare against, so even 50 / 5000 is
    // accepted.
    QTest::newRow("altering the only point") << one << 0 << Pt{50, 5000} << true;
    // Slot 1's old 20 / 1002 is left out of the check. So 30 / 1004 is judged against 10 / 1000
    // alone, 4 counts away, and is refused.
    QTest::newRow("altering ignores the point's own old values")
        << QList<Pt>{{10, 1000}, {20, 1002}} << 1 << Pt{30, 1004} << false;
    // 11 / 1001 lies in both bands: 10 / 1000 accepts it, 10.5 / 1002 refuses it.
    QTest::newRow("the higher slot decides")
        << QList<Pt>{{10, 1000}, {10.5f, 1002}} << 2 << Pt{11, 1001} << false;
    // The slots are swapped, so slot 1 is now 10 / 1000, which accepts 11 / 1001.
    QTest::newRow("the higher slot decides, accepting")
        << QList<Pt>{{10.5f, 1002}, {10, 1000}} << 2 << Pt{11, 1001} << true;
}

// The table index passed is always 0, matching Table0; slot, point and table come from the row.
void tst_ManualCalibration::bandRule() {
    QFETCH(QList<Pt>, table);
    QFETCH(int, slot);
    QFETCH(Pt, point);
    QFETCH(bool, accepted);
    QCOMPARE(IsValidNewPoint(0, slot, clsFlowEncoderData{point.first, point.second}, Table0(table)),
             accepted);
}

// Each row deletes `slot` and expects whether the points on both sides of it may become
// neighbours.
void tst_ManualCalibration::deleteRule_data() {
    QTest::addColumn<QList<Pt>>("table");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("between 1000 and 1002")
        << QList<Pt>{{10, 1000}, {15, 1001}, {20, 1002}} << 1 << true;
    // From 1000 to 1003 is 3 counts, past the limit seen in bandRule, so the delete is refused.
    QTest::newRow("between 1000 and 1003")
        << QList<Pt>{{10, 1000}, {15, 1001}, {20, 1003}} << 1 << false;
    // The counts fall from 1003 to 1000 while the flow rises, so the delete is refused.
    QTest::newRow("between 1003 and 1000")
        << QList<Pt>{{10, 1003}, {15, 1001}, {20, 1000}} << 1 << false;
    // Slot 1 has no point after it, so it may be deleted even though 5000 is far from 1000.
    QTest::newRow("the last point of a run") << QList<Pt>{{10, 1000}, {15, 5000}} << 1 << true;
    // Slot 7 is the last slot, so it has no following neighbour to check.
    QTest::newRow("slot 7") << QList<Pt>{{1, 100}, {2, 200}, {3, 300}, {4, 400},
                                         {5, 500}, {6, 600}, {7, 700}, {8, 800}}
                            << 7 << true;
}

void tst_ManualCalibration::deleteRule() {
    QFETCH(QList<Pt>, table);
    QFETCH(int, slot);
    QFETCH(bool, allowed);
    QCOMPARE(CanDeletePoint(0, slot, Table0(table)), allowed);
    // Through the point editor: a refusal shows its message and disables Delete.
    FakePlatform platform;
    clsFlowRateInputRules editor;
    editor.Prepare(0, slot, Table0(table));
    // An allowed delete gives Changed. A refused one gives StayOpen, disables Delete and shows
    // exactly one message.
    QCOMPARE(editor.Delete(), allowed ? PointResult::Changed : PointResult::StayOpen);
    QCOMPARE(editor.DeleteEnabled(), allowed);
    QCOMPARE(platform.messages.shown.size(), allowed ? 0 : 1);
    if (!allowed)
        QCOMPARE(platform.messages.shown[0].text,
                 QStringLiteral("Can not delete these calibration values"));
}

void tst_ManualCalibration::pointEditorEntries_data() {
    QTest::addColumn<QString>("pc");
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("counts");
    QTest::addColumn<PointResult>("result");
    // "focusCounts" tells whether the encoder-counts box should hold the focus after a refusal.
    QTest::addColumn<bool>("focusCounts");
    QTest::newRow("accepted") << "."
                              << "20.5"
                              << "1002" << PointResult::Changed << false;
    // A "." is read as the decimal point even on a "," PC.
    QTest::newRow("accepted with . on a , PC") << ","
                                               << "20.5"
                                               << "1002" << PointResult::Changed << false;
    // The flow text cannot be read, and the focus stays with the flow box.
    QTest::newRow("1.2.3") << "."
                           << "1.2.3"
                           << "1002" << PointResult::StayOpen << false;
    // When both texts are bad, the counts box takes the focus, not the flow box.
    QTest::newRow("both bad: the counts take the focus") << "."
                                                         << "1.2.3"
                                                         << "." << PointResult::StayOpen << true;
    // 20 / 1003 is compared with slot 0's 10 / 1000, 3 counts away, so it is refused.
    QTest::newRow("out of band") << "."
                                 << "20"
                                 << "1003" << PointResult::StayOpen << true;
    QTest::newRow("counts of 0") << "."
                                 << "20"
                                 << "0" << PointResult::StayOpen << true;
    // An empty box closes the editor without a message and without writing slot 1.
    QTest::newRow("one box empty: closes, nothing changed") << "."
                                                            << "20"
                                                            << "" << PointResult::Close << false;
}

// The editor is prepared for the empty slot 1 of a table that holds only 10 / 1000. Its previous
// flow is therefore slot 0's "10", and its flow box starts empty.
void tst_ManualCalibration::pointEditorEntries() {
    QFETCH(QString, pc);
    QFETCH(QString, flow);
    QFETCH(QString, counts);
    QFETCH(PointResult, result);
    QFETCH(bool, focusCounts);
    FakePlatform platform(pc);
    const CalibPoints before = Table0({{10, 1000}});
    clsFlowRateInputRules editor;
    editor.Prepare(0, 1, before);
    QCOMPARE(editor.PreviousFlowRate(), QStringLiteral("10"));
    QVERIFY(editor.FlowRateText().isEmpty());
    QCOMPARE(editor.OK(flow, counts), result);
    // Only Changed writes into the editor's copy of the points. Close and StayOpen leave slot 1
    // empty.
    if (result == PointResult::Changed) {
        QCOMPARE(editor.Points()[0][1]->FlowRate, 20.5f);
        QCOMPARE(editor.Points()[0][1]->EncoderCounts, 1002.0f);
    } else {
        QVERIFY(!editor.Points()[0][1].has_value());
    }
    // Every StayOpen shows exactly one message with the same text, whatever was wrong.
    if (result == PointResult::StayOpen) {
        QCOMPARE(platform.messages.shown.size(), 1);
        QCOMPARE(platform.messages.shown[0].text,
                 QStringLiteral("Can not add/alter these calibration values"));
        QCOMPARE(editor.focusEncoderCounts, focusCounts);
    }
    // AcceptsPaste is static, so these checks do not depend on the row or the prepared editor.
    QVERIFY(clsFlowRateInputRules::AcceptsPaste(QStringLiteral("12.5")));
    QVERIFY(!clsFlowRateInputRules::AcceptsPaste(QStringLiteral("-12,5")));
}

// Deleting slot 2 of five points moves the last point into the gap. Slot 2 then holds 50 and slot
// 4 is empty; after sorting, the table shows 10, 20, 40, 50.
void tst_ManualCalibration::deleteFillsTheGap() {
    FakePlatform platform;
    clsManualCalibrationRules table;
    table.objCalibPoints = Table0({{10, 1000}, {20, 1001}, {30, 1002}, {40, 1003}, {50, 1004}});
    clsFlowRateInputRules editor;
    editor.Prepare(0, 2, table.objCalibPoints);
    QCOMPARE(editor.Delete(), PointResult::Changed);
    QCOMPARE(editor.Points()[0][2]->FlowRate, 50.0f);
    QVERIFY(!editor.Points()[0][4].has_value());
    // The editor's points are handed back to the table, and Rows then shows them sorted.
    table.UpdateFlowEncoderValues(editor.Points());
    QStringList flows;
    for (const Row& row : table.Rows()) flows << row.flowRate;
    QCOMPARE(flows, (QStringList{"10", "20", "40", "50", "", "", "", ""}));
    // Slot 0 can never be deleted.
    editor.Prepare(0, 0, table.objCalibPoints);
    QVERIFY(!editor.DeleteEnabled());
}

// Table 2 gets an unsorted run, a point with 0 counts in slot 3, and 5 / 7 after it in slot 4.
void tst_ManualCalibration::okWritesAllSlots() {
    ProductSheetFixture f;
    StoreTable(2, {{30, 1003}, {10, 1000}, {20, 1001}, {25, 0}, {5, 7}});
    const CalibTable before = gobjCalibration->GetCalibTable(2);
    clsManualCalibrationRules rules;
    rules.Load();
    // Cancel: nothing written.
    rules.objCalibPoints[2][0].reset();
    QCOMPARE(gobjCalibration->GetCalibTable(2), before);
    // A second Load throws away the reset slot and starts again from the global table.
    rules.Load();
    // With the login held, the changed OK below closes without a login window being counted.
    f.HoldLogin();
    // Sorted and cleaned on loading, yet untouched: OK writes nothing.
    QVERIFY(!rules.IsChanged());
    QCOMPARE(rules.OK(), manual_calibration::OkResult::Close);
    QCOMPARE(gobjCalibration->GetCalibTable(2), before);
    // One point changed in another table: all four tables are written, sorted and cleaned.
    rules.objCalibPoints[0][1] = clsFlowEncoderData{20.0f, 1001.0f};
    QVERIFY(rules.IsChanged());
    QCOMPARE(rules.OK(), manual_calibration::OkResult::Close);
    QCOMPARE(gobjCalibration->GetSingleCalbValue(0, 1).EncoderCounts, 1001.0f);
    const CalibTable after = gobjCalibration->GetCalibTable(2);
    // In the expected table 2, the run is sorted to 10, 20, 30 in slots 0 to 2, the 25 / 0 point
    // is cleared to 0 / 0, and 5 / 7 stays in slot 4 behind the gap.
    const std::array<float, 8> flows{10, 20, 30, 0, 5, 0, 0, 0};
    const std::array<float, 8> counts{1000, 1001, 1003, 0, 7, 0, 0, 0};
    QCOMPARE(after.CalbRate, flows);
    QCOMPARE(after.KFactor, counts);
    // Both OKs ran under HoldLogin, so no login window is counted.
    QCOMPARE(f.platform.window.ccLoginShown, 0);
}

void tst_ManualCalibration::okAsksLoginWhenChanged() {
    ProductSheetFixture f;
    const CalibTable before = gobjCalibration->GetCalibTable(0);
    clsManualCalibrationRules rules;
    rules.Load();
    // Unchanged: no login asked.
    QCOMPARE(rules.OK(), manual_calibration::OkResult::Close);
    QCOMPARE(f.platform.window.ccLoginShown, 0);
    rules.objCalibPoints[0][1] = clsFlowEncoderData{20.0f, 1001.0f};
    // This answer sets gblnLoginCancel and refuses. OK must then stay open, write nothing and
    // leave the flag false again.
    f.platform.window.ccLoginAnswer = [] {
        gblnLoginCancel = true;
        return false;
    };
    QCOMPARE(rules.OK(), manual_calibration::OkResult::StayOpen);
    QVERIFY(!gblnLoginCancel);
    QCOMPARE(gobjCalibration->GetCalibTable(0), before);
    // A login that succeeds lets the same changed points be written and the editor close.
    f.platform.window.ccLoginAnswer = [] { return true; };
    QCOMPARE(rules.OK(), manual_calibration::OkResult::Close);
    QCOMPARE(gobjCalibration->GetSingleCalbValue(0, 1).EncoderCounts, 1001.0f);
    // One login is counted for each changed OK; the unchanged first OK asked for none.
    QCOMPARE(f.platform.window.ccLoginShown, 2);
}

namespace {

// A unit file whose table `table` holds `points` in slots 0 up (0 / 0 behind them), as a unit
// may have sent them: out of order, or with a point of encoder counts 0.
QByteArray WithCalibTable(const QByteArray& file, int table, const QList<Pt>& points) {
    // If the text does not parse or the table node is missing, an empty QByteArray is returned.
    pugi::xml_document doc;
    if (!ParseUnitFileText(file, doc)) return {};
    // Table nodes are named from 1, so table 0 is ProdCal1, and their slots are CalRate1 to 8 and
    // KFactor1 to 8.
    pugi::xml_node t =
        doc.child("QDT4")
            .child("CandC")
            .child("Calibration")
            .child(QStringLiteral("ProdCal%1").arg(table + 1).toLatin1().constData());
    if (!t) return {};
    for (int s = 0; s < 8; ++s) {
        const Pt p = s < points.size() ? points[s] : Pt{0.0f, 0.0f};
        const QByteArray rate = QStringLiteral("CalRate%1").arg(s + 1).toLatin1();
        const QByteArray factor = QStringLiteral("KFactor%1").arg(s + 1).toLatin1();
        // The 'g' format with 9 significant digits writes any single-precision float so that it
        // reads back as the same value, for example 1001.5001f.
        t.child(rate.constData()).text().set(QByteArray::number(p.first, 'g', 9).constData());
        t.child(factor.constData()).text().set(QByteArray::number(p.second, 'g', 9).constData());
    }
    std::ostringstream out;
    // The document is saved raw, with no declaration, as UTF-8.
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return QByteArray::fromStdString(out.str());
}

// The file is read from the QDT_DATA_DIR folder, and an empty array comes back if it cannot be
// opened.
QByteArray ReadDataFile(const char* name) {
    QFile file(QStringLiteral(QDT_DATA_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The open file's objects: the shipped default file read as File > New reads it, or the rich
// fixture (whose odd values no file reader takes) put into the objects directly; then one table
// as a unit may hold it.
struct OpenUnitFile {
    // The label and settings files are copied and the label store is loaded before the global unit
    // objects are created; both paths below then fill those objects.
    OpenUnitFile(const QString& pc, bool rich, int table, const QList<Pt>& points) : platform(pc) {
        for (const char* name : {"English.txt", "ShiftReportLabels.txt", "Settings.ini"})
            platform.CopyDataFile(QLatin1String(name));
        LoadLabelStore(0);
        CreateGlobalUnitObjects();
        if (rich) {
            FillFullFixture(GlobalUnitObjects());
            read = true;
            // The empty-list check is inside the loop. An empty `points` therefore leaves the
            // fixture's own table as it is, and "read" is true without any file being parsed.
            for (int s = 0; s < 8; ++s) {
                const Pt p = s < points.size() ? points[s] : Pt{0.0f, 0.0f};
                if (!points.isEmpty())
                    gobjCalibration->SetSingleCalbValue(quint8(table), quint8(s),
                                                        clsFlowEncoderData{p.first, p.second});
            }
            return;
        }
        QByteArray file = ReadDataFile("Default.xml");
        // With no points given, the default file is kept unchanged.
        if (!points.isEmpty()) file = WithCalibTable(file, table, points);
        pugi::xml_document doc;
        // The object controller exists only for the single StoreXMLdataInObjects call and is reset
        // straight after it.
        gobjObjectController = std::make_unique<clsObjectController>();
        read = ParseUnitFileText(file, doc) && gobjObjectController->StoreXMLdataInObjects(doc);
        gobjObjectController.reset();
    }
    // The destructor releases the globals and resets the login info and the cancel flag, so the
    // next row starts without them.
    ~OpenUnitFile() {
        ReleaseGlobalUnitObjects();
        gobjCCLoginInfo.reset();
        gblnLoginCancel = false;
    }
    // Copying is deleted so that a second destructor never releases the same globals again.
    OpenUnitFile(const OpenUnitFile&) = delete;
    OpenUnitFile& operator=(const OpenUnitFile&) = delete;
    FakePlatform platform;
    bool read = false;
};

}  // namespace

// The shipped default file and the rich fixture, each with one table as a unit may hold it, on
// a "." and a "," PC: the editor shows the table sorted without its empty points, every point
// opened and left with an untouched OK changes nothing, and the editor's untouched OK asks no
// login, shows nothing and stores nothing: the file saved afterwards has the same bytes.
void tst_ManualCalibration::untouchedOkStoresNothing_data() {
    // An empty "flows" list, as in the "as stored" rows, skips both the label check and the
    // run-length check.
    QTest::addColumn<QString>("pc");
    QTest::addColumn<bool>("rich");
    QTest::addColumn<int>("table");
    QTest::addColumn<QList<Pt>>("stored");
    QTest::addColumn<QStringList>("flows");  // per slot as shown, "." for the PC's symbol
    // The loops give 2 files × 2 PCs × 4 tables, 16 rows in all.
    for (const bool rich : {false, true}) {
        const char* name = rich ? "rich" : "Default.xml";
        for (const char* pc : {".", ","}) {
            QTest::addRow("%s, %s PC, as stored", name, pc)
                << pc << rich << 0 << QList<Pt>{} << QStringList();
            QTest::addRow("%s, %s PC, 30 10 20", name, pc)
                << pc << rich << 2 << QList<Pt>{{30.5f, 1003}, {10, 1000}, {20, 1001}}
                << QStringList{"10", "20", "30.5", "", "", "", "", ""};
            // The 0-count point in slot 2 shows empty and ends the run, and 5 stays unsorted after
            // it. 1001.5001f checks that a value with more digits than are shown survives.
            QTest::addRow("%s, %s PC, a zero-count point", name, pc)
                << pc << rich << 3 << QList<Pt>{{10, 1000}, {20, 1001.5001f}, {25, 0}, {5, 999}}
                << QStringList{"10", "20", "", "5", "", "", "", ""};
            // 20 and 10 are sorted to 10, 20, and the trailing 0-count point shows empty.
            QTest::addRow("%s, %s PC, zero counts last", name, pc)
                << pc << rich << 1 << QList<Pt>{{20, 1001}, {10, 1000}, {25, 0}}
                << QStringList{"10", "20", "", "", "", "", "", ""};
        }
    }
}

void tst_ManualCalibration::untouchedOkStoresNothing() {
    QFETCH(QString, pc);
    QFETCH(bool, rich);
    QFETCH(int, table);
    QFETCH(QList<Pt>, stored);
    QFETCH(QStringList, flows);
    OpenUnitFile open(pc, rich, table, stored);
    QVERIFY(open.read);
    // Before the editor opens, the objects must hold the points exactly as given: unsorted, with
    // the 0-count point kept.
    for (int s = 0; s < stored.size(); ++s) {
        const clsFlowEncoderData point =
            gobjCalibration->GetSingleCalbValue(quint8(table), quint8(s));
        QCOMPARE(point.FlowRate, stored[s].first);
        QCOMPARE(point.EncoderCounts, stored[s].second);
    }
    // These bytes are the baseline that the final save must match exactly.
    const QByteArray saved = UnitFileBytes(GlobalUnitObjects());

    frmManualCalibration editor;
    editor.LoadSheet();
    editor.show();
    // Each Down key moves the table box one index, so `table` presses reach the wanted table.
    for (int i = 0; i < table; ++i) QTest::keyClick(editor.cboCalibrationNum, Qt::Key_Down);
    QCOMPARE(editor.cboCalibrationNum->currentIndex(), table);
    for (int s = 0; s < flows.size(); ++s)
        QCOMPARE(editor.lblFlowRate[s]->text(), QString(flows[s]).replace(u'.', pc.at(0)));
    // Every point of the run from slot 0 opened and confirmed as it is.
    int opened = 0;
    // Instead of running the point dialog, the hook clicks its OK untouched and returns the result
    // of that click.
    editor.runPointEditor = [&](frmFlowRateInput& point) -> int {
        ++opened;
        point.cmdOK->click();
        return point.result();
    };
    int run = 0;
    // Slot buttons are clicked in order until the first empty label or slot 8, and each click must
    // open exactly one point editor.
    while (run < 8 && !editor.lblFlowRate[run]->text().isEmpty())
        editor.cmdCalibrationRates[run++]->click();
    QCOMPARE(opened, run);
    // The run must end at the first empty flow text of the row.
    if (!flows.isEmpty()) QCOMPARE(run, int(flows.indexOf(QString())));
    // Confirming every point untouched must leave the rules unchanged.
    QVERIFY(!editor.Rules().IsChanged());

    editor.cmdOK->click();
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QVERIFY(!editor.isVisible());
    QCOMPARE(open.platform.messages.shown.size(), 0);
    QCOMPARE(open.platform.window.ccLoginShown, 0);
    // The bytes are compared because a change on loading, such as sorting or cleaning, would show
    // up only in the saved file.
    QVERIFY2(UnitFileBytes(GlobalUnitObjects()) == saved, "the saved file changed");
}

// A point of table 0 opened in slot 1 (10 / 1000 before it): a box still holding the text it
// was given stands for the point's own value, also on a "," PC and where that text has fewer
// digits than the stored single; an edit of a text shown with "," is read with it.
void tst_ManualCalibration::pointEditorKeepsUntouchedBoxes_data() {
    // "#" in "text" stands for the PC's decimal symbol and is replaced before the comparison.
    QTest::addColumn<QString>("pc");
    QTest::addColumn<int>("backspaces");  // in the flow-rate box, before `typed` and a ","
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");  // the box's text then, "#" for the PC's symbol
    QTest::addColumn<int>("result");
    QTest::addColumn<float>("flow");  // the flow rate handed back
    for (const char* pc : {".", ","}) {
        // With no keys pressed, the untouched boxes give Rejected; "flow" is then not checked.
        QTest::addRow("%s PC, untouched", pc) << pc << 0 << ""
                                              << "20#5" << int(QDialog::Rejected) << 0.0f;
        // One backspace removes the trailing "5", and "7" gives 20.7, read with the PC's own
        // symbol.
        QTest::addRow("%s PC, flow rate edited", pc) << pc << 1 << "7"
                                                     << "20#7" << int(QDialog::Accepted) << 20.7f;
        // Four backspaces clear "20#5", and "21.5" typed with "." is accepted on both PCs.
        QTest::addRow("%s PC, flow rate retyped with .", pc)
            << pc << 4 << "21.5"
            << "21.5" << int(QDialog::Accepted) << 21.5f;
        // Text typed back to exactly what was shown counts as untouched and gives Rejected.
        QTest::addRow("%s PC, flow rate typed back as shown", pc)
            << pc << 1 << "5"
            << "20#5" << int(QDialog::Rejected) << 0.0f;
    }
}

void tst_ManualCalibration::pointEditorKeepsUntouchedBoxes() {
    QFETCH(QString, pc);
    QFETCH(int, backspaces);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(float, flow);
    ProductSheetFixture f(true, false, QStringLiteral("."), pc);
    const float counts = 1001.5001f;  // shown as "1001.5"
    CalibPoints points = Table0({{10, 1000}, {20.5f, counts}});
    frmFlowRateInput editor;
    editor.Prepare(0, 1, points);
    editor.show();
    // Both boxes show the stored values with the PC's decimal symbol.
    QCOMPARE(editor.txtFlowRate->text(), QStringLiteral("20") + pc + QStringLiteral("5"));
    QCOMPARE(editor.txtEncoderCounter->text(), QStringLiteral("1001") + pc + QStringLiteral("5"));
    // The cursor moves to the end without selecting, so each backspace removes the last character.
    editor.txtFlowRate->end(false);
    for (int i = 0; i < backspaces; ++i) QTest::keyClick(editor.txtFlowRate, Qt::Key_Backspace);
    QTest::keyClicks(editor.txtFlowRate, typed + QStringLiteral(","));  // "," is refused
    QCOMPARE(editor.txtFlowRate->text(), text.replace(u'#', pc.at(0)));
    editor.cmdOK->click();
    QCOMPARE(f.Messages(), QStringList());
    QCOMPARE(editor.result(), result);
    if (result == QDialog::Accepted) {
        QCOMPARE(editor.Points()[0][1]->FlowRate, flow);
        // The untouched counts box hands back the stored single 1001.5001f, not the 1001.5 it
        // showed.
        QCOMPARE(editor.Points()[0][1]->EncoderCounts, counts);
    }
}

// The default table 0 holds 10 / 1000 in slot 0 only, so slot 1 is enabled and slot 2 is not.
void tst_ManualCalibration::editorPath() {
    ProductSheetFixture f;
    f.HoldLogin();
    frmManualCalibration editor;
    editor.LoadSheet();
    QCOMPARE(editor.lblFlowRate[0]->text(), QStringLiteral("10"));
    QVERIFY(editor.cmdCalibrationRates[1]->isEnabled());
    QVERIFY(!editor.cmdCalibrationRates[2]->isEnabled());
    // Add a point at slot 1 through the point editor.
    QString previous;
    bool deleteEnabled = false;
    editor.runPointEditor = [&](frmFlowRateInput& point) -> int {
        previous = point.lblFlowRate->text();
        deleteEnabled = point.cmdDelete->isEnabled();
        // Since "x" is refused, the flow box ends up holding "5.5".
        QTest::keyClicks(point.txtFlowRate, QStringLiteral("5x.5"));  // "x" refused
        // 5.5 / 999 goes down in both flow and counts from 10 / 1000, so it is accepted.
        QTest::keyClicks(point.txtEncoderCounter, QStringLiteral("999"));
        point.cmdOK->click();
        return point.result();
    };
    editor.cmdCalibrationRates[1]->click();
    QCOMPARE(previous, QStringLiteral("10"));
    QVERIFY(deleteEnabled);
    // Sorted: the new point comes first.
    QCOMPARE(editor.lblFlowRate[0]->text(), QStringLiteral("5.5"));
    QCOMPARE(editor.lblEncoderCount[1]->text(), QStringLiteral("1000"));
    QVERIFY(editor.cmdCalibrationRates[2]->isEnabled());
    QTest::keyClick(editor.cboCalibrationNum, Qt::Key_Down);
    // Table 1 shows a different stored point, "20", in slot 0.
    QCOMPARE(editor.lblFlowRate[0]->text(), QStringLiteral("20"));
    // Cancel writes nothing; a second editor then writes the same edit with OK.
    const CalibTable before = gobjCalibration->GetCalibTable(0);
    editor.cmdCancel->click();
    QCOMPARE(editor.result(), int(QDialog::Rejected));
    QCOMPARE(gobjCalibration->GetCalibTable(0), before);
    // LoadSheet reloads from the global objects, and the checks below show it starts again at
    // table 0. The hook is still set, so clicking slot 1 repeats the same entry.
    editor.LoadSheet();
    editor.cmdCalibrationRates[1]->click();
    editor.cmdOK->click();
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    // OK writes the sorted table: 5.5 in slot 0 and 10 in slot 1.
    QCOMPARE(gobjCalibration->GetSingleCalbValue(0, 0).FlowRate, 5.5f);
    QCOMPARE(gobjCalibration->GetSingleCalbValue(0, 1).FlowRate, 10.0f);
}

// Both windows at 1280 x 800: they fit and no caption is cut. With QDT_SCREENSHOT_DIR set they
// are saved there as pictures.
void tst_ManualCalibration::layoutFits() {
    ProductSheetFixture f;
    // The 20.5 / 1001.5 point gives the labels texts with decimals to fit.
    StoreTable(0, {{10, 1000}, {20.5f, 1001.5f}, {30, 1002}});
    frmManualCalibration editor;
    editor.LoadSheet();
    frmFlowRateInput point;
    // The point editor is prepared from the table editor's own copy of the points.
    point.Prepare(0, 1, editor.Rules().objCalibPoints);
    const QString folder = qEnvironmentVariable("QDT_SCREENSHOT_DIR");
    for (QDialog* dialog : {static_cast<QDialog*>(&editor), static_cast<QDialog*>(&point)}) {
        // Each dialog is sized to its size hint before it is shown, so the sizes checked are the
        // ones the layout asks for.
        dialog->resize(dialog->sizeHint());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog, kScreenWait));
        QVERIFY(dialog->width() <= 1280 && dialog->height() <= 800);
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            // Word-wrapped labels are skipped, because they may be narrower than their hint while
            // wrapping.
            if (label->wordWrap()) continue;
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
        }
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            QVERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(button->objectName()));
        // Each picture is named after the dialog's objectName.
        if (!folder.isEmpty())
            QVERIFY(dialog->grab().save(folder + u'/' + dialog->objectName() + ".png"));
    }
}

// A point's encoder counts of 0, left for OK with Tab and refused by a click on OK: the focus
// is in the counts box behind the message.
void tst_ManualCalibration::pointEditorOkRefusesEntry() {
    if (RealMessageBoxes::NoRealScreen()) QSKIP("needs a real screen (tools/screen-run)");
    ProductSheetFixture f;
    CalibPoints points = Table0({{10, 1000}, {20.5f, 1001.5f}});
    frmFlowRateInput editor;
    editor.Prepare(0, 1, points);
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor, kScreenWait));
    // The box, the text "0", the expected message, a step that leaves the box with Tab, and a step
    // that clicks OK slowly are handed to ButtonRefusesEntry together.
    ButtonRefusesEntry({editor.txtEncoderCounter, "0",
                        QStringLiteral("Can not add/alter these calibration values"),
                        [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); },
                        [&editor] { ClickSlowly(editor.cmdOK); }});
    // The refused entry leaves slot 1's stored counts of 1001.5 in the editor's points.
    QCOMPARE(editor.Points()[0][1]->EncoderCounts, 1001.5f);
}

// QTEST_MAIN creates the application object and runs every private slot of the class.
QTEST_MAIN(tst_ManualCalibration)
#include "tst_manualcalibration.moc"
