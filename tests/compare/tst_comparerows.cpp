// The comparison grid's blocks from price codes to display syntax: goldens of each block on two
// sets with planted differences, the rows each difference shades, the row map, codes outside
// their tables, the standard text form under both decimal symbols, and a run on the shipped
// English labels.

#include <QtTest>

#include <QRegularExpression>

#include "CompareLabelFixture.h"
#include "LanguageFileIds.h"
#include "TestSupport.h"
#include "UnitFixtures.h"
#include "compare/CompareRowText.h"
#include "core/clsAllLabels.h"
#include "core/modDecimalThousand.h"
#include "core/modLog.h"
#include "model/clsRelay.h"

using namespace compare_fixture;

namespace {

// Four distinct passcodes, two per side. englishLabels searches every cell and the main log for
// each of them.
const QString kPasscodes[] = {QStringLiteral("135791"), QStringLiteral("246802"),
                              QStringLiteral("975310"), QStringLiteral("864200")};

// Adds each key and value to `values` and returns it. A setter can then take the getter's
// collection with a few keys applied.
KeyedCollection With(KeyedCollection values,
                     std::initializer_list<std::pair<const char*, QVariant>> items) {
    for (const auto& [key, item] : items) values.Add(QLatin1String(key), item);
    return values;
}

// fromValue<float> makes the variant hold a float.
QVariant Single(float value) {
    return QVariant::fromValue<float>(value);
}

// Values shared by both sides.
void FillCommon(const UnitObjectSet& s) {
    // Fifteen price codes: Code i+1, TDCode cycling 0, 1, 2, and Price stepping by 0.5, so code 5
    // (i = 4) has price 2.0 before either side changes it.
    for (quint8 i = 0; i < 15; ++i) {
        PriceCodeRecord rec;
        rec.Code = static_cast<quint8>(i + 1);
        rec.TDCode = static_cast<quint8>(i % 3);
        rec.Price = 0.5f * static_cast<float>(i);
        s.Pricing->SetPriceCodeRecord(rec, i);
    }
    for (quint8 i = 0; i < 90; ++i) {
        TaxDiscountLineRecord rec;
        rec.TDCode = static_cast<quint8>(i / 6 + 1);
        rec.Line = static_cast<quint8>(i % 6 + 1);
        rec.Item = static_cast<quint8>(i % 7);
        rec.Value = 2.5f * static_cast<float>(i);
        s.TaxDiscount->SetTaxDiscountLine(rec, i);
    }
    s.Defaults->SetVolPresetsValues(
        With(s.Defaults->GetVolPresetsValues(), {{"Preset2", Single(0.0f)},
                                                 {"Preset3", Single(999999.0f)},
                                                 {"TankLoad", Single(2500.0f)},
                                                 {"BatchEnable", true},
                                                 {"Product8", Single(8.25f)}}));
    s.Defaults->SetCurrPresetsValues(
        With(s.Defaults->GetCurrPresetsValues(), {{"Enable", true}, {"Preset3", Single(99.99f)}}));
    s.Relay->SetRelayValues(With(s.Relay->GetRelayValues(), {{"SlowFlow", Single(1.5f)}}));
    // User 2 gets every assignment flag set to 1 on both sides.
    clsSetupUser::Assignments all{};
    all.fill(1);
    s.User2->ChangeAssignments(all);
    s.PrinterOptions->SetPrinterOptions(
        With(s.PrinterOptions->GetPrinterOptions(),
             {{"Enable", true}, {"PrinterType", 2}, {"Advance", 127}, {"PrinterFont", 1}}));
    s.SystemAddress->SetSystemAddress({7, 255, 0});
}

// This unit: the common values and its own.
void FillThis(const UnitObjectSet& s) {
    FillCommon(s);
    // Code 5 costs 1.25 here and 1.5 on the other side. It is the only priced row block 1 shades.
    PriceCodeRecord code5 = s.Pricing->GetPriceCodeRecord(4);
    code5.Price = 1.25f;
    s.Pricing->SetPriceCodeRecord(code5, 4);
    TaxDiscountLineRecord line = s.TaxDiscount->GetTaxDiscountLine(0);
    line.Item = 255;
    s.TaxDiscount->SetTaxDiscountLine(line, 0);
    line = s.TaxDiscount->GetTaxDiscountLine(1);
    line.Item = 99;
    s.TaxDiscount->SetTaxDiscountLine(line, 1);
    line = s.TaxDiscount->GetTaxDiscountLine(2);
    line.Assign = {1, 0, 1, 0, 0, 1};
    s.TaxDiscount->SetTaxDiscountLine(line, 2);
    s.Defaults->SetDefaultsValues({0, 2});
    s.Defaults->SetVolPresetsValues(
        With(s.Defaults->GetVolPresetsValues(), {{"Enable", true}, {"Preset1", Single(12.5f)}}));
    s.Relay->SetRelayValues(With(s.Relay->GetRelayValues(), {{"AdvanceStop", Single(0.1f)}}));
    // The passcodes differ between the sides, yet block 5 must never shade a passcode row.
    s.User1->ChangePasscode(kPasscodes[0]);
    s.User2->ChangePasscode(kPasscodes[1]);
    // User 3 differs from the other side only at flag 5, the one user-3 right block 5 shades.
    clsSetupUser::Assignments some{};
    some[0] = 1;
    some[1] = 2;
    some[2] = -1;
    some[12] = 1;
    s.User3->ChangeAssignments(some);
    s.PrinterOptions->SetPrinterOptions(
        With(s.PrinterOptions->GetPrinterOptions(), {{"TestPrint", true}}));
    s.DateFormat->SetDateFormat({1, 0, 2, 0});
    // Only the third delay differs: 999 here and 998 there.
    s.TimeDelays->SetTimeDelays({0, 10, 999});
    // Only this side sets the four version strings, so all four version rows of block 9 differ.
    s.VersionNumber->SetVersionNumber(
        With(s.VersionNumber->GetVersionNumber(), {{"HeadNo", QStringLiteral("F09.12")},
                                                   {"HeadBootNo", QStringLiteral("B1.0")},
                                                   {"IBNo", QStringLiteral("I2.3")},
                                                   {"IBBootNo", QStringLiteral("IB0.9")}}));
    s.LanguageLabels->SetLanguage(0);
    // "  PRICE " against "PRICE" differs only in edge blanks and must not shade. "LITRES" against
    // "LITERS" must shade.
    s.LanguageLabels->SetLanguageLabels(With(
        s.LanguageLabels->GetLanguageLabels(),
        {{"PriceDollars", QStringLiteral("  PRICE ")}, {"Gallons", QStringLiteral("LITRES")}}));
    // Decimal symbol 1 against 0, and totalizer 1 against 2, are the two display-syntax
    // differences. The other four codes match.
    s.DisplaySyntax->SetDisplaySyntax(
        With(s.DisplaySyntax->GetDisplaySyntax(), {{"DecimalSymbol", 1},
                                                   {"ThousandsSymbol", 2},
                                                   {"PresetVol", 3},
                                                   {"PresetCur", 5},
                                                   {"RegisterRate", 1},
                                                   {"Totalizer", 1}}));
}

// The other side: the common values with differences planted, and values that differ but
// show alike.
void FillOther(const UnitObjectSet& s) {
    FillCommon(s);
    PriceCodeRecord code1 = s.Pricing->GetPriceCodeRecord(0);
    code1.Code = 9;  // the captions show this unit's code numbers
    s.Pricing->SetPriceCodeRecord(code1, 0);
    PriceCodeRecord code5 = s.Pricing->GetPriceCodeRecord(4);
    code5.Price = 1.5f;
    s.Pricing->SetPriceCodeRecord(code5, 4);
    TaxDiscountLineRecord line = s.TaxDiscount->GetTaxDiscountLine(0);
    line.Item = 255;
    line.Assign = {1, 0, 0, 0, 0, 0};
    s.TaxDiscount->SetTaxDiscountLine(line, 0);
    line = s.TaxDiscount->GetTaxDiscountLine(1);
    line.Item = 99;
    s.TaxDiscount->SetTaxDiscountLine(line, 1);
    line = s.TaxDiscount->GetTaxDiscountLine(2);
    line.Assign = {1, 2, 1, 0, 255, 1};  // only the value 1 counts
    s.TaxDiscount->SetTaxDiscountLine(line, 2);
    line = s.TaxDiscount->GetTaxDiscountLine(3);
    line.TDCode = 12;
    s.TaxDiscount->SetTaxDiscountLine(line, 3);
    line = s.TaxDiscount->GetTaxDiscountLine(4);
    line.Value = 10.5f;
    s.TaxDiscount->SetTaxDiscountLine(line, 4);
    // The defaults and the preset enable differ, and preset 1 is 12.51 against 12.5. Block 3
    // expects rows 2, 3, 5 and 6 shaded.
    s.Defaults->SetDefaultsValues({5, 1});
    s.Defaults->SetVolPresetsValues(
        With(s.Defaults->GetVolPresetsValues(), {{"Enable", false}, {"Preset1", Single(12.51f)}}));
    s.Relay->SetRelayValues(With(s.Relay->GetRelayValues(), {{"AdvanceStop", Single(0.25f)}}));
    s.User1->ChangePasscode(kPasscodes[2]);
    s.User2->ChangePasscode(kPasscodes[3]);
    clsSetupUser::Assignments some{};
    some[0] = 1;
    some[1] = 2;
    some[2] = -1;
    some[5] = 1;
    some[12] = 1;
    s.User3->ChangeAssignments(some);
    s.PrinterOptions->SetPrinterOptions(
        With(s.PrinterOptions->GetPrinterOptions(), {{"PrinterFont", 0}}));
    // Every date-format field differs, yet block 7 expects only rows 3 and 5, month and separator,
    // to shade.
    s.DateFormat->SetDateFormat({5, 3, 7, 1});
    s.TimeDelays->SetTimeDelays({0, 10, 998});
    // Only the last address field differs from this side's: 1 against 0.
    s.SystemAddress->SetSystemAddress({7, 255, 1});
    s.LanguageLabels->SetLanguage(1);
    s.LanguageLabels->SetLanguageLabels(
        With(s.LanguageLabels->GetLanguageLabels(),
             {{"PriceDollars", QStringLiteral("PRICE")}, {"Gallons", QStringLiteral("LITERS")}}));
    s.DisplaySyntax->SetDisplaySyntax(
        With(s.DisplaySyntax->GetDisplaySyntax(), {{"DecimalSymbol", 0},
                                                   {"ThousandsSymbol", 2},
                                                   {"PresetVol", 3},
                                                   {"PresetCur", 5},
                                                   {"RegisterRate", 1},
                                                   {"Totalizer", 2}}));
}

// A ComparePair whose two sets are filled at construction. Every test that builds one starts from
// the same planted differences.
struct Sides : ComparePair {
    Sides() {
        FillThis(This());
        FillOther(Other());
    }
};

// Block numbers are one-based: block 1 is the first entry of CompareBlocks.
CompareBlock Block(int number) {
    return CompareBlocks().at(size_t(number - 1)).block;
}

// Returns an empty string if the log cannot be opened, so a log check on a missing file sees no
// text.
QString MainLogText(const FakePlatform& platform) {
    QFile file(QDir(platform.folder()).filePath(QStringLiteral("QDT4Log.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// A lookup of bracketed texts that records the ID lists it is asked for.
struct RecordingLookup {
    QList<QStringList> calls;
    LabelLookup Lookup() {
        return [this](const QStringList& ids) {
            calls << ids;
            return BracketLabelLookup()(ids);
        };
    }
};

}  // namespace

class TestCompareRows : public QObject {
    Q_OBJECT

  private slots:
    // Every test gets a new platform and the decimal symbol ",". cleanup clears both, so no test
    // inherits another's state.
    void init() {
        m_platform = std::make_unique<FakePlatform>();
        gstrDecimalSymbol = QStringLiteral(",");
    }
    void cleanup() {
        gstrDecimalSymbol.clear();
        m_platform.reset();
    }
    void goldens_data();
    void goldens();
    void shadedRows_data();
    void shadedRows();
    void rowMap();
    void outOfRangeCodes_data();
    void outOfRangeCodes();
    void standardTextForm_data();
    void standardTextForm();
    void thisUnitDecimalSymbol_data();
    void thisUnitDecimalSymbol();
    void englishLabels();
    void valueTextIds();

  private:
    std::unique_ptr<FakePlatform> m_platform;
};

void TestCompareRows::goldens_data() {
    QTest::addColumn<int>("block");
    // One row per block, 1 to 12, each checked against its own golden file.
    for (int block = 1; block <= 12; ++block)
        QTest::newRow(qPrintable(QStringLiteral("block %1").arg(block))) << block;
}

void TestCompareRows::goldens() {
    QFETCH(int, block);
    const Sides sides;
    // Run as if two rows of an earlier block stood above, with one spare row left.
    const BlockRun run = RunBlock(Block(block), 2, 4, sides);
    QCOMPARE(run.table.OutOfRangeWrites(), 0);
    const QString dump = QStringLiteral("cursor %1 rows %2\n").arg(run.cursor).arg(run.rowCount) +
                         CellLines(run.table).join(u'\n') + u'\n';
    QString expected;
    // Golden names are zero-padded to two digits: block01.txt to block12.txt.
    const bool same = MatchesGolden(
        "compare", QStringLiteral("block%1.txt").arg(block, 2, 10, QChar(u'0')), dump, &expected);
    // Comparing split lines reports the first differing line. QVERIFY(same) still fails if the
    // lines compare equal but MatchesGolden found a difference.
    if (!same) QCOMPARE(dump.split(u'\n'), expected.split(u'\n'));
    QVERIFY(same);
}

void TestCompareRows::shadedRows_data() {
    QTest::addColumn<int>("block");
    // Rows are block rows, counted from the cursor, so a difference in a block's first row would
    // be 1.
    QTest::addColumn<QList<int>>("rows");  // block rows
    QTest::newRow("price of code 5 only") << 1 << QList<int>{15};
    QTest::newRow("no flag against 0; value of line 5") << 2 << QList<int>{5, 24};
    QTest::newRow("start modes, enable, preset 12.5 against 12.51") << 3 << QList<int>{2, 3, 5, 6};
    QTest::newRow("advance stop") << 4 << QList<int>{4};
    QTest::newRow("one user-3 right; passcodes never") << 5 << QList<int>{28};
    QTest::newRow("test print and font") << 6 << QList<int>{5, 6};
    QTest::newRow("month and separator, not year or sequence") << 7 << QList<int>{3, 5};
    QTest::newRow("volume display delay") << 8 << QList<int>{4};
    QTest::newRow("versions empty on one side") << 9 << QList<int>{2, 3, 4, 5};
    QTest::newRow("port 1 against 2") << 10 << QList<int>{5};
    QTest::newRow("language and one label, not edge blanks") << 11 << QList<int>{2, 16};
    QTest::newRow("decimal symbol and totalizer") << 12 << QList<int>{2, 14};
}

void TestCompareRows::shadedRows() {
    QFETCH(int, block);
    QFETCH(QList<int>, rows);
    const Sides sides;
    // Cursor 10 with room for one more row. Subtracting the cursor turns table rows back into
    // block rows.
    const int cursor = 10;
    const BlockRun run = RunBlock(Block(block), cursor, cursor + 1, sides);
    QList<int> shaded = ShadedRows(run.table);
    for (int& row : shaded) row -= cursor;
    QCOMPARE(shaded, rows);

    // The same sides on both columns: nothing differs.
    const BlockRun same = RunBlock(Block(block), cursor, cursor + 1, sides.This(), sides.This());
    QCOMPARE(ShadedRows(same.table), QList<int>());
}

void TestCompareRows::rowMap() {
    const Sides sides;
    RecordingLookup lookup;
    const LabelSet captions(lookup.Lookup(), CompareCaptionIds());
    CompareTable table;
    table.Clear();
    table.SetRowCount(1);
    QList<int> firstRows;
    int cursor = 0;
    // Runs the blocks numbered up to 12 in order, threading the cursor through them, just as the
    // full comparison would.
    for (const CompareBlockRow& row : CompareBlocks()) {
        if (row.number > 12) break;
        // The table starts with one row, and each block grows it as it writes. Each block's
        // caption must sit in column 0 of its first row.
        firstRows << cursor + 1;
        cursor = row.block(table, cursor, captions, sides.This(), sides.Other());
        QCOMPARE(table.Text(firstRows.last(), 0), Label(row.caption));
    }
    // The gaps give each block's size: 45, 450, 23, 4, 35, 6, 5, 4, 5, 5 and 19 rows. Display
    // syntax runs from 602 to the final cursor 615, 13 rows.
    QCOMPARE(firstRows, (QList<int>{1, 46, 496, 519, 523, 558, 564, 569, 573, 578, 583, 602}));
    QCOMPARE(cursor, 615);
    QCOMPARE(table.RowCount(), 619);
    QCOMPARE(table.OutOfRangeWrites(), 0);
    // Block rows 4, 8 and 13 of the display syntax, and the rows after it, stay empty.
    for (int row : {605, 609, 614, 616, 617, 618})
        for (int column = 0; column < CompareTable::kColumns; ++column)
            QVERIFY2(table.Text(row, column).isEmpty(), qPrintable(QString::number(row)));
    // The value-text tables, one lookup each, after the captions.
    QCOMPARE(lookup.calls.size(), 5);
    QCOMPARE(lookup.calls.at(1), TaxItemTypeIds());
    QCOMPARE(lookup.calls.at(2), RightLabelIds());
    QCOMPARE(lookup.calls.at(3), LabelIdRange(7070208, 7070210));
    QCOMPARE(lookup.calls.at(4), LabelIdRange(7070212, 7070214));
}

void TestCompareRows::outOfRangeCodes_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("mine");
    QTest::addColumn<int>("theirs");
    QTest::addColumn<QString>("mineText");
    QTest::addColumn<QString>("theirsText");
    QTest::addColumn<bool>("shaded");
    QTest::newRow("item 99 both") << "item" << 99 << 99 << "99"
                                  << "99" << false;
    QTest::newRow("item 8 against 254") << "item" << 8 << 254 << "8"
                                        << "254" << true;
    QTest::newRow("item 6 against 9") << "item" << 6 << 9 << Label("03080219") << "9" << true;
    QTest::newRow("printer type 3 both") << "type" << 3 << 3 << "3"
                                         << "3" << false;
    QTest::newRow("printer type 0 against 200")
        << "type" << 0 << 200 << Label("07070208") << "200" << true;
    QTest::newRow("font 2 both") << "font" << 2 << 2 << "2"
                                 << "2" << false;
    QTest::newRow("font 5 against 1") << "font" << 5 << 1 << "5" << Label("07070214") << true;
    QTest::newRow("thousands 3 both") << "thousands" << 3 << 3 << "3"
                                      << "3" << false;
    QTest::newRow("thousands 2 against 9") << "thousands" << 2 << 9 << "NIL"
                                           << "9" << true;
    QTest::newRow("resolution 6 both") << "resolution" << 6 << 6 << "6"
                                       << "6" << false;
    QTest::newRow("resolution 255 against 5") << "resolution" << 255 << 5 << "255"
                                              << "8.88888" << true;
    QTest::newRow("totalizer 3 against 0") << "totalizer" << 3 << 0 << "3"
                                           << "88888888" << true;
    QTest::newRow("totalizer 2 against 4") << "totalizer" << 2 << 4 << "888888.88"
                                           << "4" << true;
}

void TestCompareRows::outOfRangeCodes() {
    QFETCH(QString, code);
    QFETCH(int, mine);
    QFETCH(int, theirs);
    QFETCH(QString, mineText);
    QFETCH(QString, theirsText);
    QFETCH(bool, shaded);
    // Where a code shows: the block, the row within it, and a setter that writes the value into
    // one side.
    struct Place {
        int block;
        int blockRow;
        std::function<void(const UnitObjectSet&, int)> set;
    };
    // The setters QVERIFY their Set call. A QVERIFY failing inside a lambda returns only from that
    // lambda, so currentTestFailed is checked after both sides are set.
    const auto syntax = [](const char* key) {
        return [key](const UnitObjectSet& s, int value) {
            QVERIFY(s.DisplaySyntax->SetDisplaySyntax(
                With(s.DisplaySyntax->GetDisplaySyntax(), {{key, value}})));
        };
    };
    const auto printer = [](const char* key) {
        return [key](const UnitObjectSet& s, int value) {
            QVERIFY(s.PrinterOptions->SetPrinterOptions(
                With(s.PrinterOptions->GetPrinterOptions(), {{key, value}})));
        };
    };
    const QMap<QString, Place> places = {
        {"item",
         {2, 3,
          [](const UnitObjectSet& s, int value) {
              TaxDiscountLineRecord line = s.TaxDiscount->GetTaxDiscountLine(0);
              line.Item = static_cast<quint8>(value);
              s.TaxDiscount->SetTaxDiscountLine(line, 0);
          }}},
        {"type", {6, 3, printer("PrinterType")}},
        {"font", {6, 6, printer("PrinterFont")}},
        {"thousands", {12, 3, syntax("ThousandsSymbol")}},
        {"resolution", {12, 11, syntax("RegisterRate")}},
        {"totalizer", {12, 14, syntax("Totalizer")}},
    };
    const Place place = places.value(code);
    ComparePair pair;
    place.set(pair.This(), mine);
    place.set(pair.Other(), theirs);
    QVERIFY(!QTest::currentTestFailed());

    // Logging spans the block run, so a label-set miss during it lands in the main log checked
    // below.
    StartLogging();
    const int cursor = 3;
    const BlockRun run = RunBlock(Block(place.block), cursor, cursor + 1, pair);
    EndLogging();
    const int row = cursor + place.blockRow;
    // Column 3 holds this unit's text and column 4 the other side's. A code inside its table shows
    // its label or pattern, and a code outside shows the plain number. Equal out-of-range codes do
    // not shade.
    QCOMPARE(run.table.Text(row, 3), mineText);
    QCOMPARE(run.table.Text(row, 4), theirsText);
    QCOMPARE(run.table.Shaded(row), shaded);
    QCOMPARE(run.table.OutOfRangeWrites(), 0);
    // Every text came from inside its list: the label sets logged no miss.
    QVERIFY2(!MainLogText(*m_platform).contains(QStringLiteral("not in the fetched label set")),
             qPrintable(MainLogText(*m_platform)));
}

void TestCompareRows::standardTextForm_data() {
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    const struct {
        const char* name;
        float value;
        const char* point;
    } cases[] = {
        {"0", 0.0f, "0"},
        {"-3", -3.0f, "-3"},
        {"1.5", 1.5f, "1.5"},
        {"0.1", 0.1f, "0.1"},
        {"1234567", 1234567.0f, "1234567"},
        {"12345678", 12345678.0f, "1.234568E+07"},
        {"0.00001", 0.00001f, "1E-05"},
        {"3.4E+38", 3.4E+38f, "3.4E+38"},
    };
    // Each expected text is written with a full stop, then the stop is replaced by the row's
    // symbol. For example, "1.234568E+07" under "," becomes "1,234568E+07".
    for (const QString& symbol : {QStringLiteral("."), QStringLiteral(",")})
        for (const auto& c : cases)
            QTest::newRow(qPrintable(symbol + ' ' + c.name))
                << symbol << c.value << QString::fromLatin1(c.point).replace('.', symbol);
}

void TestCompareRows::standardTextForm() {
    QFETCH(QString, symbol);
    QFETCH(float, value);
    QFETCH(QString, text);
    // The old platform is destroyed before a new one is built with the row's symbol.
    m_platform.reset();
    m_platform = std::make_unique<FakePlatform>(symbol);
    ComparePair pair;
    // Both sides get the same price and slow-flow value, so neither row may shade. Only the
    // number's text form is under test.
    for (const UnitObjectSet* s : {&pair.This(), &pair.Other()}) {
        PriceCodeRecord rec;
        rec.Code = 1;
        rec.Price = value;
        s->Pricing->SetPriceCodeRecord(rec, 0);
        QVERIFY(s->Relay->SetRelayValues(
            With(s->Relay->GetRelayValues(), {{"SlowFlow", Single(value)}})));
    }
    const BlockRun prices = RunBlock(Block(1), 0, 1, pair);
    const BlockRun relay = RunBlock(Block(4), 0, 1, pair);
    // At cursor 0, the price of code 1 shows on row 3 of block 1 and slow flow on row 2 of block
    // 4.
    for (const auto& [run, row] : {std::pair{&prices, 3}, std::pair{&relay, 2}}) {
        QCOMPARE(run->table.Text(row, 3), text);
        QCOMPARE(run->table.Text(row, 4), text);
        QVERIFY(!run->table.Shaded(row));
    }
}

void TestCompareRows::thisUnitDecimalSymbol_data() {
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("otherCode");
    QTest::addColumn<QString>("otherText");
    QTest::addColumn<bool>("shaded");
    // The other side's code 1 shows a comma, code 7 a comma, and code 0 a full stop. The row
    // shades only when that text differs from the current symbol.
    QTest::newRow("comma against 1") << "," << 1 << "," << false;
    QTest::newRow("comma against 0") << "," << 0 << "." << true;
    QTest::newRow("point against 7") << "." << 7 << "," << true;
    QTest::newRow("point against 0") << "." << 0 << "." << false;
}

void TestCompareRows::thisUnitDecimalSymbol() {
    QFETCH(QString, current);
    QFETCH(int, otherCode);
    QFETCH(QString, otherText);
    QFETCH(bool, shaded);
    ComparePair pair;
    // This unit's own code does not count: the program's current symbol is shown.
    QVERIFY(pair.This().DisplaySyntax->SetDisplaySyntax(
        With(pair.This().DisplaySyntax->GetDisplaySyntax(), {{"DecimalSymbol", 9}})));
    QVERIFY(pair.Other().DisplaySyntax->SetDisplaySyntax(
        With(pair.Other().DisplaySyntax->GetDisplaySyntax(), {{"DecimalSymbol", otherCode}})));
    gstrDecimalSymbol = current;
    const BlockRun run = RunBlock(Block(12), 0, 1, pair);
    QCOMPARE(run.table.Text(2, 3), current);
    QCOMPARE(run.table.Text(2, 4), otherText);
    QCOMPARE(run.table.Shaded(2), shaded);
    // Patterns keep their full stop under either symbol.
    QCOMPARE(run.table.Text(5, 3), QStringLiteral("888888"));
}

// Builds the whole comparison on the English store, with French copied alongside.
void TestCompareRows::englishLabels() {
    QVERIFY(m_platform->CopyDataFile("English.txt"));
    QVERIFY(m_platform->CopyDataFile("French.txt"));
    QVERIFY(LoadLabelStore(0));
    const Sides sides;
    StartLogging();
    CompareTable table;
    BuildComparison(table, StoreLabelLookup(), sides.This(), sides.Other());
    EndLogging();
    QCOMPARE(table.OutOfRangeWrites(), 0);
    // An eight-digit run with no digit on either side is taken as a label ID left unresolved. No
    // cell in rows 1 to 615 may hold one.
    const QRegularExpression labelId(QStringLiteral("(^|[^0-9])[0-9]{8}([^0-9]|$)"));
    for (int row = 1; row <= 615; ++row)
        for (int column = 0; column < CompareTable::kColumns; ++column) {
            const QString text = table.Text(row, column);
            QVERIFY2(!labelId.match(text).hasMatch(), qPrintable(text));
            for (const QString& passcode : kPasscodes)
                QVERIFY2(!text.contains(passcode), "a passcode reached a cell");
        }
    QCOMPARE(table.Text(1, 0), GetLabelText("06120107"));
    QCOMPARE(table.Text(48, 3), GetLabelText("03080218"));
    QCOMPARE(table.Text(560, 3), GetLabelText("07070210"));
    // The passcode row shows the mask instead of the passcode.
    QCOMPARE(table.Text(525, 3), kPasscodeMask);
    const QString log = MainLogText(*m_platform);
    // The log must hold text, or the passcode and miss checks below would pass on nothing.
    QVERIFY(!log.isEmpty());
    for (const QString& passcode : kPasscodes)
        QVERIFY2(!log.contains(passcode), "a passcode reached the main log");
    QVERIFY(!log.contains(QStringLiteral("not in the fetched label set")));
}

// Checks the four value-text ID tables. The first holds 9 IDs and the second 13.
void TestCompareRows::valueTextIds() {
    const QList<QStringList> tables = {TaxItemTypeIds(), RightLabelIds(), PrinterTypeIds(),
                                       PrinterFontIds()};
    QCOMPARE(tables.at(0).size(), 9);
    QCOMPARE(tables.at(1).size(), 13);
    for (const char* file : {"English.txt", "French.txt"}) {
        const QSet<QString> present = LanguageFileIds(QString::fromLatin1(file));
        for (const QStringList& ids : tables) {
            // No table may list an ID twice, and every ID must be present in both the English and
            // the French files.
            QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
            for (const QString& id : ids)
                QVERIFY2(present.contains(id), qPrintable(file + (" " + id)));
        }
    }
}

// Runs without a GUI application. The moc include follows because the class is declared in this
// file.
QTEST_GUILESS_MAIN(TestCompareRows)
#include "tst_comparerows.moc"
