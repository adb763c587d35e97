// The comparison rows from the meter and products to the printer labels, block by block: every
// cell a block writes and every row it shades, from two small sets with planted differences.

#include <QtTest>
#include <functional>

#include "../support/TestSupport.h"
#include "CompareLabelFixture.h"
#include "compare/CompareCandCRows.h"
#include "core/modDecimalThousand.h"
#include "model/clsCalibration.h"
#include "model/clsConfigureIO.h"
#include "model/clsDeliveryOptions.h"
#include "model/clsDeliveryReportFormat.h"
#include "model/clsOEMMessage.h"
#include "model/clsPrinterLabels.h"
#include "model/clsProductSetUp.h"
#include "model/clsSecurityEnable.h"
#include "model/clsShiftReportFormat.h"
#include "model/clsSystemOptions.h"
#include "model/clsTemperature.h"

using namespace compare_fixture;

// Plants the differences of one case: this unit's set, then the other side's.
using Plant = std::function<void(const UnitObjectSet&, const UnitObjectSet&)>;
// Registering Plant lets it serve as a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(Plant)

namespace {

// Each block runs from table row 10, and the data rows give every row relative to it, so relative
// row r means table row 10 + r.
constexpr int kCursor = 10;  // every block starts after row 10

// Stores `changes` over the items that `get` answers, through `set`.
template <class Get, class Set>
void Change(Get get, Set set, std::initializer_list<std::pair<const char*, QVariant>> changes) {
    // Reads the current collection, adds each change to it, then writes the whole collection back.
    // A failed QVERIFY on a rejected set returns from this helper only, and the test goes on.
    KeyedCollection values = get();
    for (const auto& [key, item] : changes) values.Add(QLatin1String(key), item);
    QVERIFY(set(values));
}

// IO, Delivery and Temperature bind Change to one object's getter and setter each. Repeated calls
// on one set add their changes in turn, as the IO(a, …) pairs in the data rows do.
void IO(const UnitObjectSet& s, std::initializer_list<std::pair<const char*, QVariant>> changes) {
    Change([&] { return s.ConfigureIO->GetConfigureIOValues(); },
           [&](const KeyedCollection& v) { return s.ConfigureIO->SetConfigureIOValues(v); },
           changes);
}

void Delivery(const UnitObjectSet& s,
              std::initializer_list<std::pair<const char*, QVariant>> changes) {
    Change([&] { return s.DeliveryOptions->GetDeliveryOptions(); },
           [&](const KeyedCollection& v) { return s.DeliveryOptions->SetDeliveryOptions(v); },
           changes);
}

void Temperature(const UnitObjectSet& s,
                 std::initializer_list<std::pair<const char*, QVariant>> changes) {
    Change([&] { return s.Temperature->GetTemperatureValues(); },
           [&](const KeyedCollection& v) { return s.Temperature->SetTemperatureValues(v); },
           changes);
}

void NoSlots(const UnitObjectSet& s) {
    // Slots are numbered from 1 but stored from index 0. Every slot becomes unused with one
    // default temperature entry, so only the products a row plants are shown.
    for (quint8 n = 1; n <= kProductSlotCount; ++n) {
        ProductRecord rec;
        rec.Type = kProductTypeUnused;
        rec.TempTable = {TemperatureTableEntry()};
        s.ProductSetUp->SetProductRecord(rec, quint8(n - 1));
    }
}

ProductRecord Product(quint8 type, const QString& name, bool tc, quint8 cal, quint8 format) {
    // Every record gets the same single temperature entry. Its three numbers appear as 15.5, 0.84
    // and 0.00125 on relative rows 11 to 13 of a compensated slot, in that order.
    ProductRecord rec;
    rec.Type = type;
    rec.ProductName = name;
    rec.TC = tc;
    rec.TempTable = {TemperatureTableEntry{0.84f, 0.00125f, 15.5f}};
    rec.CalNumber = cal;
    rec.PFormat = format;
    return rec;
}

void List(clsDeliveryReportFormat* format, const QList<quint8>& items) {
    // Fills every position, writing 0 after the given items, so {1, 2, 3} becomes 1, 2, 3, 0, 0,
    // …. Items beyond kPositions are dropped.
    for (int i = 0; i < clsDeliveryReportFormat::kPositions; ++i)
        format->SetDeliveryReport(i < items.size() ? items[i] : 0, quint8(i));
}

void List(clsShiftReportFormat* format, const QList<quint8>& items) {
    for (int i = 0; i < clsShiftReportFormat::kPositions; ++i)
        format->SetShiftReport(i < items.size() ? items[i] : 0, quint8(i));
}

// The same three items and their 0 in every layout of a set.
void ShortLists(const UnitObjectSet& s) {
    // Equal lists on both sides, so each layout shows as items 1, 2, 3 and the terminating 0, with
    // no shading.
    List(s.DeliveryReportFormat1, {1, 2, 3});
    List(s.DeliveryReportFormat2, {1, 2, 3});
    List(s.ShiftReportFormat1, {1, 2, 3});
    List(s.ShiftReportFormat2, {1, 2, 3});
}

QList<quint8> Run(int count, quint8 first) {
    // Consecutive items from first, e.g. Run(76, 1) gives 1 to 76. A quint8 wraps past 255, which
    // the rows here never reach.
    QList<quint8> items;
    for (int i = 0; i < count; ++i) items << quint8(first + i);
    return items;
}

// Lines of the rows `first` to `last` relative to the cursor (see CellLine).
QStringList Lines(const BlockRun& run, int first, int last) {
    // Only cells of rows kCursor + first to kCursor + last are collected and rebased to relative
    // rows. The expected strings read row|column|text|mark, with S on the rows the data lists as
    // shaded.
    QStringList lines;
    for (CompareCell cell : CollectCells(run.table, kCursor + first, kCursor + last)) {
        cell.row -= kCursor;
        lines << CellLine(cell);
    }
    return lines;
}

QString L(const char* id) {
    // Shorthand for the fixture's label text of a label id.
    return Label(QLatin1String(id));
}

}  // namespace

class TestCompareCandCRows : public QObject {
    Q_OBJECT
  private slots:
    void meterTexts_data();
    void meterTexts();
    void productRows_data();
    void productRows();
    void configureIORows_data();
    void configureIORows();
    void optionAndMessageRows_data();
    void optionAndMessageRows();
    void deliveryOptionRows_data();
    void deliveryOptionRows();
    void reportFormatRows_data();
    void reportFormatRows();
    void reportCaptionsWithoutAccessKey();
    void temperatureRows_data();
    void temperatureRows();
    void roundedTemperatures_data();
    void roundedTemperatures();
    void calibrationRows_data();
    void calibrationRows();
    void securityAndPrinterLabelRows_data();
    void securityAndPrinterLabelRows();
};

// The table of a block run: what is planted, the rows looked at (relative to the cursor), their
// lines, every shaded row of the table (relative), the cursor and row count answered (relative).
static void AddColumns() {
    // Column order matters only for the names that CheckBlock fetches. temperatureRows_data adds a
    // symbol column after these.
    QTest::addColumn<Plant>("plant");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("shaded");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("rows");
}

// Runs `block` from row 10 in a table of `spare` rows beyond the cursor and checks the row.
static void CheckBlock(CompareBlock block, int spare, const QString& symbol = QStringLiteral(".")) {
    // Must run inside a data-driven test function so QFETCH finds the seven columns.
    QFETCH(Plant, plant);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, shaded);
    QFETCH(int, cursor);
    QFETCH(int, rows);
    // The fake platform supplies the decimal symbol; temperatureRows passes "," to check comma
    // output.
    FakePlatform platform(symbol);
    ComparePair pair;
    // The plant gets this unit's set first and the other side's second. Values from the first land
    // in column 3, from the second in column 4.
    plant(pair.This(), pair.Other());
    // The table starts with kCursor + 1 + spare rows. The run reports the cursor and row count the
    // block answers, both checked relative to row 10.
    const BlockRun run = RunBlock(block, kCursor, kCursor + 1 + spare, pair);
    // Rows first to last must match exactly, with no extra or missing cell; cells outside that
    // range are not looked at.
    QCOMPARE(Lines(run, first, last), lines);
    QList<int> relative;
    // Shading is checked over the whole table, not only the looked-at rows, so a stray shaded row
    // anywhere fails the row.
    for (int row : ShadedRows(run.table)) relative << row - kCursor;
    QCOMPARE(relative, shaded);
    QCOMPARE(run.cursor - kCursor, cursor);
    QCOMPARE(run.rowCount - kCursor, rows);
    // Any write outside the table's rows fails the check, including growth the block did not make
    // room for.
    QCOMPARE(run.table.OutOfRangeWrites(), 0);
}

void TestCompareCandCRows::meterTexts_data() {
    QTest::addColumn<int>("inputType");
    QTest::addColumn<bool>("direction");
    QTest::addColumn<QString>("inputText");
    QTest::addColumn<QString>("directionText");
    // Direction false and true pick two different labels. Type 5 gives an empty direction text,
    // and types with no label (6, 255) show their digits.
    QTest::newRow("type 0, forward") << 0 << false << L("17140120") << L("17140126");
    QTest::newRow("type 0, reverse") << 0 << true << L("17140120") << L("17140127");
    QTest::newRow("type 4") << 4 << true << L("17140124") << L("17140127");
    QTest::newRow("type 5 counts no direction") << 5 << true << L("17140125") << QString();
    QTest::newRow("type 6 shows its digits") << 6 << false << "6" << L("17140126");
    QTest::newRow("type 255") << 255 << false << "255" << L("17140126");
}

void TestCompareCandCRows::meterTexts() {
    QFETCH(int, inputType);
    QFETCH(bool, direction);
    QFETCH(QString, inputText);
    QFETCH(QString, directionText);
    KeyedCollection meter;
    // The meter ID keeps its edge blanks in the text; no trimming happens here.
    meter.Add("MeterID", QStringLiteral(" M 7 "));
    meter.Add("InputType", inputType);
    meter.Add("Direction", direction);
    const MeterCompareTexts texts = MeterRowTexts(BracketCaptions(), meter);
    QCOMPARE(texts.meterId, QStringLiteral(" M 7 "));
    QCOMPARE(texts.inputType, inputText);
    QCOMPARE(texts.direction, directionText);
}

void TestCompareCandCRows::productRows_data() {
    AddColumns();
    // Meter info plus NoSlots, so the meter rows and only the planted products are shown.
    const auto meter = [](const UnitObjectSet& s, const char* id, bool direction) {
        KeyedCollection m;
        m.Add("MeterID", QString::fromLatin1(id));
        m.Add("Direction", direction);
        QVERIFY(s.ProductSetUp->SetMeterInfo(m));
        NoSlots(s);
    };
    // Relative rows 1 to 4 of the meter part, unshaded because both sides plant the same meter.
    const QStringList meterRows = {"1|0|" + L("17140100") + "|-",
                                   "2|2|" + L("17140102") + "|-",
                                   "2|3|M1|-",
                                   "2|4|M1|-",
                                   "3|2|" + L("17140104") + "|-",
                                   "3|3|" + L("17140120") + "|-",
                                   "3|4|" + L("17140120") + "|-",
                                   "4|2|" + L("17140202") + "|-",
                                   "4|3|" + L("17140126") + "|-",
                                   "4|4|" + L("17140126") + "|-"};
    // The nine rows of a shown slot from row `p` + 5, values in column `c` only (shaded rows).
    const auto oneSided = [](int p, int number, int c, const QStringList& values) {
        // Caption on row p + 5 with the slot number appended. Rows p + 6 to p + 13 carry captions,
        // marked S only where a value is given in column c. With p = 0 and five values, rows 6 to
        // 10 are shaded and 11 to 13 plain.
        QStringList rows = {
            QStringLiteral("%1|1|%2%3|-").arg(p + 5).arg(L("17140105")).arg(number)};
        const char* ids[] = {"17140107", "17140141", "17140110", "17140108",
                             "17140109", "17140113", "17140115", "17140117"};
        for (int k = 0; k < 8; ++k) {
            const bool hasValue = k < values.size();
            const QString mark = hasValue ? "S" : "-";
            rows << QStringLiteral("%1|2|%2|%3").arg(p + 6 + k).arg(L(ids[k]), mark);
            if (hasValue) rows << QStringLiteral("%1|%2|%3|S").arg(p + 6 + k).arg(c).arg(values[k]);
        }
        return rows;
    };
    // 6 + 8 × 14 = 118, so every product row expects the table to end at relative row 119,
    // whichever slots are shown.
    const int all = 6 + 8 * 14;

    // No slot in use: the block answers cursor 4, right after the meter rows, and shades nothing.
    QTest::newRow("no slot in use")
        << Plant([=](auto& a, auto& b) { meter(a, "M1", false), meter(b, "M1", false); }) << 1 << 20
        << meterRows << QList<int>{} << 4 << all + 1;
    // Meter IDs differ only in letter case and are still shaded (row 2). Direction true against
    // false shades row 4, and the unchanged row 3 stays plain.
    QTest::newRow("direction and meter ID")
        << Plant([=](auto& a, auto& b) { meter(a, "M1", true), meter(b, "m1", false); }) << 2 << 4
        << QStringList{"2|2|" + L("17140102") + "|S",
                       "2|3|M1|S",
                       "2|4|m1|S",
                       "3|2|" + L("17140104") + "|-",
                       "3|3|" + L("17140120") + "|-",
                       "3|4|" + L("17140120") + "|-",
                       "4|2|" + L("17140202") + "|S",
                       "4|3|" + L("17140127") + "|S",
                       "4|4|" + L("17140126") + "|S"}
        << QList<int>{2, 4} << 4 << all + 1;
    // Index 2 is slot 3. Only this unit has it, so values sit in column 3. A slot takes rows 5 to
    // 13, and the cursor answers 14.
    QTest::newRow("product 3 on this unit only")
        << Plant([=](auto& a, auto& b) {
               meter(a, "M1", false), meter(b, "M1", false);
               a.ProductSetUp->SetProductRecord(Product(1, "DIESEL", false, 0, 1), 2);
           })
        << 1 << 30
        << meterRows +
               oneSided(0, 3, 3,
                        {L("17140129"), "DIESEL", "False", L("17140138") + "1", L("22160112")})
        << QList<int>{6, 7, 8, 9, 10} << 14 << all + 1;
    // CalNumber 3 shows as the label plus 4, and 0 as plus 1, so the shown number is one above the
    // stored one. Compensation adds the three temperature rows, 11 to 13.
    QTest::newRow("product 8 on the other side, compensated")
        << Plant([=](auto& a, auto& b) {
               meter(a, "M1", false), meter(b, "M1", false);
               b.ProductSetUp->SetProductRecord(Product(8, "LPG", true, 3, 0), 7);
           })
        << 5 << 30
        << oneSided(0, 8, 4,
                    {L("17140136"), "LPG", "True", L("17140138") + "4", L("22160111"), "15.5",
                     "0.84", "0.00125"})
        << QList<int>{6, 7, 8, 9, 10, 11, 12, 13} << 14 << all + 1;
    // Slots 1 and 8 are packed one after the other: slot 1 from p = 0 in column 3, slot 8 from p =
    // 10 in column 4. The unused slots between take no rows, and the cursor answers 24.
    QTest::newRow("products 1 and 8 on different sides")
        << Plant([=](auto& a, auto& b) {
               meter(a, "M1", false), meter(b, "M1", false);
               a.ProductSetUp->SetProductRecord(Product(0, "A", false, 0, 0), 0);
               b.ProductSetUp->SetProductRecord(Product(0, "B", false, 0, 0), 7);
           })
        << 5 << 40
        << oneSided(0, 1, 3, {L("17140128"), "A", "False", L("17140138") + "1", L("22160111")}) +
               oneSided(10, 8, 4, {L("17140128"), "B", "False", L("17140138") + "1", L("22160111")})
        << QList<int>{6, 7, 8, 9, 10, 16, 17, 18, 19, 20} << 24 << all + 1;
    // Same slot on both sides: only differing rows shade, so the equal names on row 7 stay plain.
    // Type 12 and format 2 have no label and show as digits. Compensation on one side puts
    // temperature values in column 3 only, shaded.
    QTest::newRow("compensation on one side, codes out of range")
        << Plant([=](auto& a, auto& b) {
               meter(a, "M1", false), meter(b, "M1", false);
               a.ProductSetUp->SetProductRecord(Product(2, "GAS", true, 0, 0), 0);
               b.ProductSetUp->SetProductRecord(Product(12, "GAS", false, 1, 2), 0);
           })
        << 5 << 15
        << QStringList{"5|1|" + L("17140105") + "1|-",
                       "6|2|" + L("17140107") + "|S",
                       "6|3|" + L("17140130") + "|S",
                       "6|4|12|S",
                       "7|2|" + L("17140141") + "|-",
                       "7|3|GAS|-",
                       "7|4|GAS|-",
                       "8|2|" + L("17140110") + "|S",
                       "8|3|True|S",
                       "8|4|False|S",
                       "9|2|" + L("17140108") + "|S",
                       "9|3|" + L("17140138") + "1|S",
                       "9|4|" + L("17140138") + "2|S",
                       "10|2|" + L("17140109") + "|S",
                       "10|3|" + L("22160111") + "|S",
                       "10|4|2|S",
                       "11|2|" + L("17140113") + "|S",
                       "11|3|15.5|S",
                       "12|2|" + L("17140115") + "|S",
                       "12|3|0.84|S",
                       "13|2|" + L("17140117") + "|S",
                       "13|3|0.00125|S"}
        << QList<int>{6, 8, 9, 10, 11, 12, 13} << 14 << all + 1;
    // Compensated on both sides but with an empty temperature table: rows 11 to 13 keep only their
    // captions, with no values and no shading.
    QTest::newRow("compensated without a table row") << Plant([=](auto& a, auto& b) {
        meter(a, "M1", false), meter(b, "M1", false);
        ProductRecord rec = Product(1, "X", true, 0, 0);
        rec.TempTable.clear();
        a.ProductSetUp->SetProductRecord(rec, 0);
        b.ProductSetUp->SetProductRecord(rec, 0);
    }) << 11 << 13
                                                     << QStringList{"11|2|" + L("17140113") + "|-",
                                                                    "12|2|" + L("17140115") + "|-",
                                                                    "13|2|" + L("17140117") + "|-"}
                                                     << QList<int>{} << 14 << all + 1;
}

void TestCompareCandCRows::productRows() {
    CheckBlock(ProductCompareRows, 0);
}

void TestCompareCandCRows::configureIORows_data() {
    AddColumns();
    const auto base = [](const UnitObjectSet& s) {
        // A baseline that every row plants on both sides before its changes. Lock type 1 and
        // display source 1 both have labels.
        IO(s, {{"EmergencyStop", true},
               {"RemoteStartStop", false},
               {"InterlockEnable", true},
               {"LockType", 1},
               {"PulseOutput", true},
               {"SetPulseVolume", 2.5f},
               {"RemoteDisplay", true},
               {"DisplaySource", 1},
               {"Address", 7}});
    };
    // Nine rows of caption and two values. 2.5f shows as 2.5, and the block answers cursor 9 with
    // row count 10.
    QTest::newRow("equal") << Plant([=](auto& a, auto& b) { base(a), base(b); }) << 1 << 9
                           << QStringList{"1|0|" + L("19130216") + "|-",
                                          "2|2|" + L("19130217") + "|-",
                                          "2|3|True|-",
                                          "2|4|True|-",
                                          "3|2|" + L("19130218") + "|-",
                                          "3|3|False|-",
                                          "3|4|False|-",
                                          "4|2|" + L("19130220") + "|-",
                                          "4|3|" + L("19130222") + "|-",
                                          "4|4|" + L("19130222") + "|-",
                                          "5|2|" + L("19130224") + "|-",
                                          "5|3|True|-",
                                          "5|4|True|-",
                                          "6|2|" + L("19130225") + "|-",
                                          "6|3|2.5|-",
                                          "6|4|2.5|-",
                                          "7|2|" + L("19130226") + "|-",
                                          "7|3|True|-",
                                          "7|4|True|-",
                                          "8|2|" + L("19130227") + "|-",
                                          "8|3|" + L("19130230") + "|-",
                                          "8|4|" + L("19130230") + "|-",
                                          "9|2|" + L("19130228") + "|-",
                                          "9|3|7|-",
                                          "9|4|7|-"}
                           << QList<int>{} << 9 << 10;
    // With interlock off on both sides, the lock-type row shows one fixed label whatever the lock
    // type, so 0 against 2 is not shaded.
    QTest::newRow("interlock off on both sides, other lock types")
        << Plant([=](auto& a, auto& b) {
               base(a), base(b);
               IO(a, {{"InterlockEnable", false}, {"LockType", 0}});
               IO(b, {{"InterlockEnable", false}, {"LockType", 2}});
           })
        << 4 << 4
        << QStringList{"4|2|" + L("19130220") + "|-", "4|3|" + L("19130231") + "|-",
                       "4|4|" + L("19130231") + "|-"}
        << QList<int>{} << 9 << 10;
    // Interlock on with lock type 3, which has no label, shows the digit 3. It is shaded against
    // the other side's interlock-off label.
    QTest::newRow("interlock on one side, lock type 3 as digits")
        << Plant([=](auto& a, auto& b) {
               base(a), base(b);
               IO(a, {{"LockType", 3}});
               IO(b, {{"InterlockEnable", false}});
           })
        << 4 << 4
        << QStringList{"4|2|" + L("19130220") + "|S", "4|3|3|S", "4|4|" + L("19130231") + "|S"}
        << QList<int>{4} << 9 << 10;
    // Remote display off on both sides still shows the display source, so 0 against 1 shades row
    // 8. Lock type is handled differently when interlock is off.
    QTest::newRow("remote display off with other sources")
        << Plant([=](auto& a, auto& b) {
               base(a), base(b);
               IO(a, {{"DisplaySource", 0}});
               IO(a, {{"RemoteDisplay", false}});
               IO(b, {{"RemoteDisplay", false}});
           })
        << 7 << 9
        << QStringList{"7|2|" + L("19130226") + "|-",
                       "7|3|False|-",
                       "7|4|False|-",
                       "8|2|" + L("19130227") + "|S",
                       "8|3|" + L("19130229") + "|S",
                       "8|4|" + L("19130230") + "|S",
                       "9|2|" + L("19130228") + "|-",
                       "9|3|1|-",
                       "9|4|1|-"}
        << QList<int>{8} << 9 << 10;
    // Display source 2 has no label and shows as the digit 2. Pulse volume 0.1f shows as 0.1.
    QTest::newRow("source 2 as digits, other pulses")
        << Plant([=](auto& a, auto& b) {
               base(a), base(b);
               IO(a, {{"DisplaySource", 2}, {"SetPulseVolume", 0.1f}});
           })
        << 6 << 8
        << QStringList{"6|2|" + L("19130225") + "|S", "6|3|0.1|S",  "6|4|2.5|S",
                       "7|2|" + L("19130226") + "|-", "7|3|True|-", "7|4|True|-",
                       "8|2|" + L("19130227") + "|S", "8|3|2|S",    "8|4|" + L("19130230") + "|S"}
        << QList<int>{6, 8} << 9 << 10;
    // Addresses are plain numbers at both ends of a byte: 0 and 255.
    QTest::newRow("address 0 and 255 as digits") << Plant([=](auto& a, auto& b) {
        base(a), base(b);
        IO(a, {{"Address", 0}});
        IO(b, {{"Address", 255}});
    }) << 9 << 9 << QStringList{"9|2|" + L("19130228") + "|S", "9|3|0|S", "9|4|255|S"}
                                                 << QList<int>{9} << 9 << 10;
}

void TestCompareCandCRows::configureIORows() {
    CheckBlock(ConfigureIOCompareRows, 0);
}

void TestCompareCandCRows::optionAndMessageRows_data() {
    // Block 15 from row 10, then block 16 from the cursor it answers.
    AddColumns();
    const auto base = [](const UnitObjectSet& s) {
        // The second argument drives row 3, the row the first data row makes differ.
        s.SystemOptions->SetSystemOptions(true, true);
        s.OEMMessage->SetMessage(QStringLiteral("HELLO"));
        s.OEMMessage->SetOEMEnable(true);
    };
    const QStringList options = {"1|0|" + L("00130202") + "|-", "2|2|" + L("00130203") + "|-",
                                 "2|3|True|-", "2|4|True|-", "3|2|" + L("00130204") + "|S"};
    QTest::newRow("only the currency differs")
        << Plant([=](auto& a, auto& b) {
               base(a), base(b);
               b.SystemOptions->SetSystemOptions(true, false);
           })
        << 1 << 6
        << options + QStringList{"3|3|True|S",  "3|4|False|S", "4|0|" + L("20130215") + "|-",
                                 "5|3|HELLO|-", "5|4|HELLO|-", "6|2|" + L("07070203") + "|-",
                                 "6|3|True|-",  "6|4|True|-"}
        << QList<int>{3} << 6 << 7;
    // An empty message on both sides writes no cell on row 5, though the message caption on row 4
    // and the enable row 6 stay.
    QTest::newRow("message empty on both sides") << Plant([=](auto& a, auto& b) {
        base(a), base(b);
        a.OEMMessage->SetMessage(QString());
        b.OEMMessage->SetMessage(QString());
    }) << 4 << 6
                                                 << QStringList{"4|0|" + L("20130215") + "|-",
                                                                "6|2|" + L("07070203") + "|-",
                                                                "6|3|True|-", "6|4|True|-"}
                                                 << QList<int>{} << 6 << 7;
    // A message on one side fills only column 4 and shades row 5. Enable true against false shades
    // row 6.
    QTest::newRow("message on one side, enabled on the other")
        << Plant([=](auto& a, auto& b) {
               base(a), base(b);
               a.OEMMessage->SetMessage(QString());
               b.OEMMessage->SetOEMEnable(false);
           })
        << 5 << 6
        << QStringList{"5|4|HELLO|S", "6|2|" + L("07070203") + "|S", "6|3|True|S", "6|4|False|S"}
        << QList<int>{5, 6} << 6 << 7;
    // Edge blanks are shown as stored, but the comparison ignores them, so row 5 stays plain.
    // Letter case is not ignored, as the meter ID and printer label rows show.
    QTest::newRow("message with edge blanks") << Plant([=](auto& a, auto& b) {
        base(a), base(b);
        a.OEMMessage->SetMessage(QStringLiteral("  HELLO "));
    }) << 5 << 5 << QStringList{"5|3|  HELLO |-", "5|4|HELLO|-"}
                                              << QList<int>{} << 6 << 7;
}

void TestCompareCandCRows::optionAndMessageRows() {
    CheckBlock(
        [](CompareTable& table, int cursor, const LabelSet& captions, const UnitObjectSet& mine,
           const UnitObjectSet& theirs) {
            // The cursor that the system-options block answers is where the message block starts.
            // Together they answer cursor 6 and row count 7.
            cursor = SystemOptionCompareRows(table, cursor, captions, mine, theirs);
            return OEMMessageCompareRows(table, cursor, captions, mine, theirs);
        },
        0);
}

void TestCompareCandCRows::deliveryOptionRows_data() {
    AddColumns();
    const auto base = [](const UnitObjectSet& s) {
        // A baseline with tank ID/PIN control 1 and only custom field 2 enabled and filled. The
        // other custom fields keep empty text.
        Delivery(s, {{"DeliveryTimeout", true},
                     {"PreFlow", 10},
                     {"PostFlow", 20},
                     {"PriceChange", false},
                     {"TankIDPINCtrlEnable", 1},
                     {"TankID", "T1"},
                     {"TankDefault", "D1"},
                     {"CustomField2Enable", true},
                     {"CustomField2", "FIELD"},
                     {"CF2", "V2"},
                     {"TankLoadEnable", true},
                     {"TankLoad", "LOAD"},
                     {"AuthorizationRequired", true}});
    };
    // The header label sits in both column 0 and column 1 of row 1. Row 6 shows the tank ID/PIN
    // control as a label on both sides.
    QStringList all = {"1|0|" + L("21130208") + "|-",
                       "1|1|" + L("21130208") + "|-",
                       "2|2|" + L("21130209") + "|-",
                       "2|3|True|-",
                       "2|4|True|-",
                       "3|2|" + L("21130215") + "|-",
                       "3|3|10|-",
                       "3|4|10|-",
                       "4|2|" + L("21130216") + "|-",
                       "4|3|20|-",
                       "4|4|20|-",
                       "5|2|" + L("21130210") + "|-",
                       "5|3|False|-",
                       "5|4|False|-",
                       "6|1|" + L("21130211") + "|-",
                       "6|2|" + L("21130211") + "|-",
                       "6|3|" + L("21130212") + "|-",
                       "6|4|" + L("21130212") + "|-",
                       "7|2|" + L("21130213") + "|-",
                       "7|3|T1|-",
                       "7|4|T1|-",
                       "8|2|" + L("21130214") + "|-",
                       "8|3|D1|-",
                       "8|4|D1|-"};
    // Custom fields 1 to 7: the captions of the field, its enable, its label and its default.
    const int fields[7][4] = {
        {30000001, 30000002, 30000004, 30000005}, {30000006, 30000007, 30000008, 30000009},
        {30000010, 30000011, 30000012, 30000013}, {30000014, 30000015, 30000016, 30000017},
        {30000018, 30000019, 30000020, 30000021}, {30000022, 30000023, 30000024, 30000025},
        {30000026, 30000027, 30000028, 30000029}};
    const auto line = [](int row, int column, const QString& text) {
        return QStringLiteral("%1|%2|%3|-").arg(row).arg(column).arg(text);
    };
    // Custom field n + 1 takes three rows from 9 + 3n: a caption and enable row, a label row and a
    // default row. Fields 1 to 7 fill rows 9 to 29. Text cells are written only when non-empty, so
    // only field 2 gets them.
    for (int n = 0; n < 7; ++n) {
        const int row = 9 + 3 * n;
        const QString enable = n == 1 ? "True" : "False";
        const QString name = n == 1 ? "FIELD" : "";
        const QString value = n == 1 ? "V2" : "";
        all << line(row, 1, Label(LabelIdText(fields[n][0])))
            << line(row, 2, Label(LabelIdText(fields[n][1]))) << line(row, 3, enable)
            << line(row, 4, enable) << line(row + 1, 2, Label(LabelIdText(fields[n][2])));
        if (!name.isEmpty()) all << line(row + 1, 3, name) << line(row + 1, 4, name);
        all << line(row + 2, 2, Label(LabelIdText(fields[n][3])));
        if (!value.isEmpty()) all << line(row + 2, 3, value) << line(row + 2, 4, value);
    }
    const char* switches[6][3] = {
        {"30000030", "30000031", "True"},  {"30000032", "30000033", "False"},
        {"30000034", "30000035", "False"}, {"30000036", "30000037", "False"},
        {"30000038", "30000039", "False"}, {nullptr, "21130218", "True"}};
    for (int k = 0; k < 6; ++k) {
        // Rows 30 to 35: five switch rows with a column-1 caption, then the last row with a
        // column-2 caption only.
        if (switches[k][0]) all << line(30 + k, 1, L(switches[k][0]));
        all << line(30 + k, 2, L(switches[k][1])) << line(30 + k, 3, switches[k][2])
            << line(30 + k, 4, switches[k][2]);
    }
    // The delivery block answers cursor 35 and row count 36. Its spare of 2 gives a start table of
    // 13 rows.
    QTest::newRow("equal") << Plant([=](auto& a, auto& b) { base(a), base(b); }) << 1 << 36 << all
                           << QList<int>{} << 35 << 36;
    // Control 2 and control 0 show different labels, so rows 3 and 6 shade, with row 6 shaded
    // across columns 1 to 4.
    QTest::newRow("tank ID/PIN 2 against 0, pre-flow 0 against 10")
        << Plant([=](auto& a, auto& b) {
               base(a), base(b);
               Delivery(a, {{"TankIDPINCtrlEnable", 2}, {"PreFlow", 0}});
               Delivery(b, {{"TankIDPINCtrlEnable", 0}});
           })
        << 3 << 6
        << QStringList{"3|2|" + L("21130215") + "|S",
                       "3|3|0|S",
                       "3|4|10|S",
                       "4|2|" + L("21130216") + "|-",
                       "4|3|20|-",
                       "4|4|20|-",
                       "5|2|" + L("21130210") + "|-",
                       "5|3|False|-",
                       "5|4|False|-",
                       "6|1|" + L("21130211") + "|S",
                       "6|2|" + L("21130211") + "|S",
                       "6|3|" + L("21130217") + "|S",
                       "6|4|" + L("19130231") + "|S"}
        << QList<int>{3, 6} << 35 << 36;
    // Control 3 against 1 shades row 6, and authorization on one side shades row 35; only row 35's
    // cells are looked at.
    QTest::newRow("tank ID/PIN 3, authorization on one side") << Plant([=](auto& a, auto& b) {
        base(a), base(b);
        Delivery(a, {{"TankIDPINCtrlEnable", 3}});
        Delivery(b, {{"AuthorizationRequired", false}});
    }) << 35 << 35 << QStringList{"35|2|" + L("21130218") + "|S", "35|3|True|S", "35|4|False|S"}
                                                              << QList<int>{6, 35} << 35 << 36;
    // Field 1 is disabled on both sides, yet its labels differing in case still shade row 10. The
    // default " D " against D is not shaded.
    QTest::newRow("a disabled custom field with another label")
        << Plant([=](auto& a, auto& b) {
               base(a), base(b);
               Delivery(a, {{"CustomField1", "ONE"}, {"CF1", " D "}});
               Delivery(b, {{"CustomField1", "one"}, {"CF1", "D"}});
           })
        << 9 << 11
        << QStringList{"9|1|" + L("30000001") + "|-",
                       "9|2|" + L("30000002") + "|-",
                       "9|3|False|-",
                       "9|4|False|-",
                       "10|2|" + L("30000004") + "|S",
                       "10|3|ONE|S",
                       "10|4|one|S",
                       "11|2|" + L("30000005") + "|-",
                       "11|3| D |-",
                       "11|4|D|-"}
        << QList<int>{10} << 35 << 36;
    // The tank load text differs, yet no row anywhere in the table is shaded, and row 30 shows
    // only captions and enables.
    QTest::newRow("tank load text differing") << Plant([=](auto& a, auto& b) {
        base(a), base(b);
        Delivery(b, {{"TankLoad", "OTHER"}});
    }) << 30 << 30
                                              << QStringList{"30|1|" + L("30000030") + "|-",
                                                             "30|2|" + L("30000031") + "|-",
                                                             "30|3|True|-", "30|4|True|-"}
                                              << QList<int>{} << 35 << 36;
}

void TestCompareCandCRows::deliveryOptionRows() {
    // Spare rows give the block room beyond row 10 when the table starts.
    CheckBlock(DeliveryOptionCompareRows, 2);
}

void TestCompareCandCRows::reportFormatRows_data() {
    AddColumns();
    const auto line = [](int row, int column, const QString& text, bool shaded = false) {
        // The mark is S when shaded is set, else -, matching the CellLine format.
        return QStringLiteral("%1|%2|%3|%4").arg(row).arg(column).arg(text, shaded ? "S" : "-");
    };
    // Rows `first` on: this unit's and the other side's items.
    const auto items = [&](int first, const QList<int>& mine, const QList<int>& theirs) {
        // The rows follow this unit's list. Each row's two values are shaded when they differ, and
        // theirs must be at least as long as mine.
        QStringList lines;
        for (int i = 0; i < mine.size(); ++i) {
            const bool differs = mine[i] != theirs[i];
            lines << line(first + i, 3, QString::number(mine[i]), differs)
                  << line(first + i, 4, QString::number(theirs[i]), differs);
        }
        return lines;
    };
    const auto withCaption = [&](int row, int column, const QString& caption, QStringList rows,
                                 bool shaded = false) {
        // The layout caption shares the row of its first item, so it is shaded along with that
        // item.
        rows.insert(0, line(row, column, caption, shaded));
        return rows;
    };
    // Each layout's caption is the section label with its layout number, 1 or 2, appended.
    const QString delivery = L("27010125"), shift = L("27010126");
    // Three items plus a 0 per layout: delivery layouts on rows 3–6 and 7–10, a blank row 11, the
    // shift caption on 12, then shift layouts on rows 13–16 and 17–20.
    QStringList all = {line(1, 0, L("27010123")), line(2, 1, delivery)};
    all << withCaption(3, 2, delivery + "1", items(3, {1, 2, 3, 0}, {1, 2, 3, 0}))
        << withCaption(7, 2, delivery + "2", items(7, {1, 2, 3, 0}, {1, 2, 3, 0}))
        << line(12, 1, shift)
        << withCaption(13, 2, shift + "1", items(13, {1, 2, 3, 0}, {1, 2, 3, 0}))
        << withCaption(17, 2, shift + "2", items(17, {1, 2, 3, 0}, {1, 2, 3, 0}));
    QTest::newRow("three items everywhere")
        << Plant([](auto& a, auto& b) { ShortLists(a), ShortLists(b); }) << 1 << 30 << all
        << QList<int>{} << 20 << 25;
    // This unit's empty list still shows its single 0, against the other side's 1, and shades row
    // 3. Layout 2 starts at once on row 4.
    QTest::newRow("this unit's list empty")
        << Plant([](auto& a, auto& b) {
               ShortLists(a), ShortLists(b);
               List(a.DeliveryReportFormat1, {});
           })
        << 3 << 4
        << withCaption(3, 2, delivery + "1", items(3, {0}, {1}), true) +
               withCaption(4, 2, delivery + "2", items(4, {1}, {1}))
        << QList<int>{3} << 17 << 22;
    // The row count follows this unit's list up to its first 0: three rows, with 0 against 3
    // shaded on row 9. Shift moves up to row 11.
    QTest::newRow("this unit's list shorter")
        << Plant([](auto& a, auto& b) {
               ShortLists(a), ShortLists(b);
               List(a.DeliveryReportFormat2, {1, 2});
           })
        << 7 << 11
        << withCaption(7, 2, delivery + "2", items(7, {1, 2, 0}, {1, 2, 3})) +
               QStringList{line(11, 1, shift)}
        << QList<int>{9} << 19 << 24;
    // The other side's 0 inside the list does not stop the rows. This unit's 4 items plus its 0
    // give five rows, shading 15 and 16.
    QTest::newRow("this unit's list longer")
        << Plant([](auto& a, auto& b) {
               ShortLists(a), ShortLists(b);
               List(a.ShiftReportFormat1, {1, 2, 3, 4});
               List(b.ShiftReportFormat1, {1, 2, 0, 9});
           })
        << 13 << 18
        << withCaption(13, 2, shift + "1", items(13, {1, 2, 3, 4, 0}, {1, 2, 0, 9, 0})) +
               withCaption(18, 2, shift + "2", items(18, {1}, {1}))
        << QList<int>{15, 16} << 21 << 26;
    // A full list has no 0 to show. Its last item, 75, is on row 81, and rows 82 and 83 stay
    // empty, so the shift caption lands three rows later, as it does after a short list.
    QTest::newRow("full delivery list") << Plant([](auto& a, auto& b) {
        ShortLists(a), ShortLists(b);
        List(a.DeliveryReportFormat2, Run(76, 1));
        List(b.DeliveryReportFormat2, Run(76, 1));
    }) << 80 << 86 << QStringList{line(80, 3, "74"), line(80, 4, "74"),  line(81, 3, "75"),
                                  line(81, 4, "75"), line(84, 1, shift), line(85, 2, shift + "1"),
                                  line(85, 3, "1"),  line(85, 4, "1"),   line(86, 3, "2"),
                                  line(86, 4, "2")}
                                        << QList<int>{} << 92 << 96;
    // Every item of both full layouts differs from the other side's short lists from row 6 on:
    // rows 6 to 77 and 79 to 153 shade. Row 78 is the empty row after layout 1.
    QTest::newRow("both delivery lists full") << Plant([](auto& a, auto& b) {
        ShortLists(a), ShortLists(b);
        List(a.DeliveryReportFormat1, Run(76, 1));
        List(a.DeliveryReportFormat2, Run(76, 101));
    }) << 76 << 80
                                              << QStringList{line(76, 3, "74", true),
                                                             line(76, 4, "0", true),
                                                             line(77, 3, "75", true),
                                                             line(77, 4, "0", true),
                                                             line(79, 2, delivery + "2", true),
                                                             line(79, 3, "101", true),
                                                             line(79, 4, "1", true),
                                                             line(80, 3, "102", true),
                                                             line(80, 4, "2", true)}
                                              <<
        [] {
            QList<int> rows;
            for (int r = 6; r <= 77; ++r) rows << r;
            for (int r = 79; r <= 153; ++r) rows << r;
            return rows;
        }() << 164 << 167;
    // A full shift layout ends with item 50 on row 62. Row 63 stays empty, and layout 2's caption
    // follows on row 64.
    QTest::newRow("full shift list") << Plant([](auto& a, auto& b) {
        ShortLists(a), ShortLists(b);
        List(a.ShiftReportFormat1, Run(51, 1));
        List(b.ShiftReportFormat1, Run(51, 1));
    }) << 61 << 65 << QStringList{line(61, 3, "49"), line(61, 4, "49"),        line(62, 3, "50"),
                                  line(62, 4, "50"), line(64, 2, shift + "2"), line(64, 3, "1"),
                                  line(64, 4, "1"),  line(65, 3, "2"),         line(65, 4, "2")}
                                     << QList<int>{} << 67 << 71;
}

void TestCompareCandCRows::reportFormatRows() {
    CheckBlock(ReportFormatCompareRows, 1);
}

void TestCompareCandCRows::reportCaptionsWithoutAccessKey() {
    // The menu titles serve as captions with their access keys dropped.
    const LabelLookup menuTitles = [](const QStringList& ids) {
        // Each title carries an access-key & and an escaped &&. The expected texts drop the single
        // & and reduce && to one &.
        KeyedCollection texts;
        for (const QString& id : ids) texts.Add(id, QStringLiteral("&Re&&port ") + id);
        return texts;
    };
    ComparePair pair;
    const BlockRun run =
        RunBlock(ReportFormatCompareRows, 0, 1, pair, LabelSet(menuTitles, CompareCaptionIds()));
    // Starting at row 0 makes the relative and table rows the same.
    QCOMPARE(run.table.Text(1, 0), QStringLiteral("Re&port 27010123"));
    QCOMPARE(run.table.Text(2, 1), QStringLiteral("Re&port 27010125"));
    // The layout number is appended directly after the caption text, giving 270101251.
    QCOMPARE(run.table.Text(3, 2), QStringLiteral("Re&port 270101251"));
}

void TestCompareCandCRows::temperatureRows_data() {
    AddColumns();
    QTest::addColumn<QString>("symbol");
    const auto base = [](const UnitObjectSet& s) {
        // The reference, calibration and probe temperatures sit on rows 4, 5 and 6. Units and
        // compensation rows show labels.
        Temperature(s, {{"Units", false},
                        {"TempComp", false},
                        {"RefTemp", 15.5f},
                        {"CalbTemp", 15.5f},
                        {"ProbeTemp", 20.0f}});
    };
    // 15.5f shows as 15.5 and 20.0f as 20, so whole values drop their decimals.
    QTest::newRow("equal") << Plant([=](auto& a, auto& b) { base(a), base(b); }) << 1 << 7
                           << QStringList{"1|0|" + L("23170100") + "|-",
                                          "2|2|" + L("23170101") + "|-",
                                          "2|3|" + L("23170105") + "|-",
                                          "2|4|" + L("23170105") + "|-",
                                          "3|2|" + L("23170102") + "|-",
                                          "3|3|" + L("23170112") + "|-",
                                          "3|4|" + L("23170112") + "|-",
                                          "4|2|" + L("23170103") + "|-",
                                          "4|3|15.5|-",
                                          "4|4|15.5|-",
                                          "5|2|" + L("23170104") + "|-",
                                          "5|3|15.5|-",
                                          "5|4|15.5|-",
                                          "6|2|" + L("23170106") + "|-",
                                          "6|3|20|-",
                                          "6|4|20|-"}
                           << QList<int>{} << 6 << 7 << ".";
    // The reference shows unrounded (15.55 against 15.5, shaded). The calibration value rounds to
    // one decimal, so 15.54 shows 15.5, equals the other side and stays plain.
    QTest::newRow("reference unrounded, calibration rounded") << Plant([=](auto& a, auto& b) {
        base(a), base(b);
        Temperature(a, {{"RefTemp", 15.55f}, {"CalbTemp", 15.54f}});
    }) << 4 << 5 << QStringList{"4|2|" + L("23170103") + "|S", "4|3|15.55|S", "4|4|15.5|S",
                                "5|2|" + L("23170104") + "|-", "5|3|15.5|-",  "5|4|15.5|-"}
                                                              << QList<int>{4} << 6 << 7 << ".";
    // Every row differs and shades. 68.0f shows as 68.
    QTest::newRow("Celsius against Fahrenheit, compensation on one side")
        << Plant([=](auto& a, auto& b) {
               base(a), base(b);
               Temperature(b, {{"Units", true},
                               {"TempComp", true},
                               {"RefTemp", 59.9f},
                               {"CalbTemp", 59.9f},
                               {"ProbeTemp", 68.0f}});
           })
        << 2 << 6
        << QStringList{"2|2|" + L("23170101") + "|S",
                       "2|3|" + L("23170105") + "|S",
                       "2|4|" + L("23170107") + "|S",
                       "3|2|" + L("23170102") + "|S",
                       "3|3|" + L("23170112") + "|S",
                       "3|4|" + L("23170113") + "|S",
                       "4|2|" + L("23170103") + "|S",
                       "4|3|15.5|S",
                       "4|4|59.9|S",
                       "5|2|" + L("23170104") + "|S",
                       "5|3|15.5|S",
                       "5|4|59.9|S",
                       "6|2|" + L("23170106") + "|S",
                       "6|3|20|S",
                       "6|4|68|S"}
        << QList<int>{2, 3, 4, 5, 6} << 6 << 7 << ".";
    // With a comma symbol, the reference -0.25 shows as -0,25, while the calibration value rounds
    // to -0,2. Both rows shade against 15,5.
    QTest::newRow("comma as the decimal symbol") << Plant([=](auto& a, auto& b) {
        base(a), base(b);
        Temperature(b, {{"RefTemp", -0.25f}, {"CalbTemp", -0.25f}});
    }) << 4 << 5 << QStringList{"4|2|" + L("23170103") + "|S", "4|3|15,5|S", "4|4|-0,25|S",
                                "5|2|" + L("23170104") + "|S", "5|3|15,5|S", "5|4|-0,2|S"}
                                                 << QList<int>{4, 5} << 6 << 7 << ",";
}

void TestCompareCandCRows::temperatureRows() {
    QFETCH(QString, symbol);
    CheckBlock(TemperatureCompareRows, 0, symbol);
}

void TestCompareCandCRows::roundedTemperatures_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("comma");
    // A value ending in 5 is treated as a tie and rounded to the even last digit: 15.55 to 15.6,
    // 15.45 to 15.4, 15.85 to 15.8 and -0.25 to -0.2.
    QTest::newRow("15.54") << 15.54f << "15.5"
                           << "15,5";
    QTest::newRow("15.55 half up to even") << 15.55f << "15.6"
                                           << "15,6";
    QTest::newRow("15.45 half down to even") << 15.45f << "15.4"
                                             << "15,4";
    QTest::newRow("15.85 half down to even") << 15.85f << "15.8"
                                             << "15,8";
    QTest::newRow("-0.25") << -0.25f << "-0.2"
                           << "-0,2";
    QTest::newRow("whole") << 20.0f << "20"
                           << "20";
}

void TestCompareCandCRows::roundedTemperatures() {
    // The calibration and probe temperatures, under either decimal symbol.
    QFETCH(float, value);
    QFETCH(QString, point);
    QFETCH(QString, comma);
    // Each row runs under both decimal symbols. Only this unit's calibration and probe values on
    // rows 5 and 6 are checked, in column 3.
    for (const QString& symbol : {QStringLiteral("."), QStringLiteral(",")}) {
        FakePlatform platform(symbol);
        ComparePair pair;
        Temperature(pair.This(), {{"CalbTemp", value}, {"ProbeTemp", value}});
        const BlockRun run = RunBlock(TemperatureCompareRows, 0, 1, pair);
        const QString expected = symbol == "." ? point : comma;
        QCOMPARE(run.table.Text(5, 3), expected);
        QCOMPARE(run.table.Text(6, 3), expected);
    }
}

void TestCompareCandCRows::calibrationRows_data() {
    AddColumns();
    // Table 1 caption on row 2, flow points on rows 3 to 10, a second section caption on row 11
    // and its points on rows 12 to 19. Table 2 starts on row 21.
    QStringList first = {"1|0|" + L("24190103") + "|-", "2|1|" + L("17140108") + "1|-",
                         "2|2|" + L("24190104") + "|-"};
    for (int p = 1; p <= 8; ++p)
        first << QStringLiteral("%1|2|%2 %3|-").arg(2 + p).arg(L("18180205")).arg(p)
              << QStringLiteral("%1|3|0|-").arg(2 + p) << QStringLiteral("%1|4|0|-").arg(2 + p);
    first << "11|2|" + L("24190105") + "|-";
    for (int p = 1; p <= 8; ++p)
        first << QStringLiteral("%1|2|%2 %3|-").arg(11 + p).arg(L("18180205")).arg(p)
              << QStringLiteral("%1|3|0|-").arg(11 + p) << QStringLiteral("%1|4|0|-").arg(11 + p);
    first << "21|1|" + L("17140108") + "2|-"
          << "21|2|" + L("24190104") + "|-";
    // Each table takes 19 rows, so table 4's last point is on row 76. The block answers cursor 77
    // and row count 78. Unset points show 0 on both sides.
    QTest::newRow("unset points") << Plant([](auto&, auto&) {}) << 1 << 21 << first << QList<int>{}
                                  << 77 << 78;
    // Table index 1 starts on row 21. Its third rate, 30.25 against 30, shades row 24, while
    // points 1 and 2 stay plain.
    QTest::newRow("one flow rate changed") << Plant([](auto& a, auto& b) {
        CalibTable table;
        table.CalbRate = {10, 20, 30, 40, 50, 60, 70, 80};
        table.KFactor = {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007.5f};
        for (quint8 t = 0; t < 4; ++t) {
            a.Calibration->SetCalibTable(table, t);
            b.Calibration->SetCalibTable(table, t);
        }
        table.CalbRate[2] = 30.25f;
        b.Calibration->SetCalibTable(table, 1);
    }) << 22 << 23 << QStringList{"22|2|" + L("18180205") + " 1|-", "22|3|10|-", "22|4|10|-",
                                  "23|2|" + L("18180205") + " 2|-", "23|3|20|-", "23|4|20|-"}
                                           << QList<int>{24} << 77 << 78;
    // Only this unit's table index 3 gets K factor 8, which lands on row 76 and shades it.
    QTest::newRow("last table's last point") << Plant([](auto& a, auto&) {
        CalibTable table;
        table.KFactor[7] = 1234.5f;
        a.Calibration->SetCalibTable(table, 3);
    }) << 75 << 77 << QStringList{"75|2|" + L("18180205") + " 7|-", "75|3|0|-",      "75|4|0|-",
                                  "76|2|" + L("18180205") + " 8|S", "76|3|1234.5|S", "76|4|0|S"}
                                             << QList<int>{76} << 77 << 78;
}

void TestCompareCandCRows::calibrationRows() {
    CheckBlock(CalibrationCompareRows, 0);
}

void TestCompareCandCRows::securityAndPrinterLabelRows_data() {
    // Block 21 from row 10, then block 22 from the cursor it answers: label n on row 4 + n.
    AddColumns();
    const auto base = [](const UnitObjectSet& s) {
        s.SecurityEnable->SetSecurityProperties(true, true);
        // Labels 0 and 1 on both sides. Label 0 sits on row 4, above the caption on row 5, which
        // shares its row with label 1.
        s.PrinterLabels->LoadPrinterLabels({QStringLiteral("L0"), QStringLiteral("L1")});
    };
    QTest::newRow("label 0 above the caption")
        << Plant([=](auto& a, auto& b) { base(a), base(b); }) << 1 << 6
        << QStringList{"1|0|" + L("26130205") + "|-",
                       "2|2|" + L("26130206") + "|-",
                       "2|3|True|-",
                       "2|4|True|-",
                       "3|2|" + L("26130207") + "|-",
                       "3|3|True|-",
                       "3|4|True|-",
                       "4|3|L0|-",
                       "4|4|L0|-",
                       "5|0|" + L("22240101") + "|-",
                       "5|3|L1|-",
                       "5|4|L1|-"}
        << QList<int>{} << 4 << 106;
    // Only the security enable differs, so only row 2 shades.
    QTest::newRow("security enable only") << Plant([=](auto& a, auto& b) {
        base(a), base(b);
        b.SecurityEnable->SetSecurityProperties(false, true);
    }) << 2 << 3 << QStringList{"2|2|" + L("26130206") + "|S", "2|3|True|S", "2|4|False|S",
                                "3|2|" + L("26130207") + "|-", "3|3|True|-", "3|4|True|-"}
                                          << QList<int>{2} << 4 << 106;
    QTest::newRow("labels empty on both, one-sided, edge blanks, letter case")
        << Plant([=](auto& a, auto& b) {
               base(a), base(b);
               // The expected lines keep L1 on row 5, so this load leaves label 1 as it was. Label
               // 0, empty on both sides, writes no cell on row 4.
               a.PrinterLabels->LoadPrinterLabels({QString()});
               b.PrinterLabels->LoadPrinterLabels({QString()});
               // Label 2 exists on this unit only: row 6 has a shaded column-3 cell and no
               // column-4 cell.
               a.PrinterLabels->SetPrinterLabel(2, QStringLiteral("X"));
               // Edge blanks are ignored, so " Y " against Y stays plain on row 7.
               a.PrinterLabels->SetPrinterLabel(3, QStringLiteral(" Y "));
               b.PrinterLabels->SetPrinterLabel(3, QStringLiteral("Y"));
               // Labels differing only in case still shade, here label 99 on row 103.
               a.PrinterLabels->SetPrinterLabel(99, QStringLiteral("z"));
               b.PrinterLabels->SetPrinterLabel(99, QStringLiteral("Z"));
           })
        << 4 << 110
        << QStringList{"5|0|" + L("22240101") + "|-",
                       "5|3|L1|-",
                       "5|4|L1|-",
                       "6|3|X|S",
                       "7|3| Y |-",
                       "7|4|Y|-",
                       "103|3|z|S",
                       "103|4|Z|S"}
        << QList<int>{6, 103} << 4 << 106;
}

void TestCompareCandCRows::securityAndPrinterLabelRows() {
    CheckBlock(
        [](CompareTable& table, int cursor, const LabelSet& captions, const UnitObjectSet& mine,
           const UnitObjectSet& theirs) {
            // The security block's answered cursor starts the printer-label block, which answers
            // cursor 4 and row count 106.
            cursor = SecurityCompareRows(table, cursor, captions, mine, theirs);
            return PrinterLabelCompareRows(table, cursor, captions, mine, theirs);
        },
        0);
}

QTEST_GUILESS_MAIN(TestCompareCandCRows)
#include "tst_comparecandcrows.moc"
