/*
 * Qt Test suite that drives PricingTaxDiscountRules against the tables a PricingFixture seeds,
 * together with a decimal symbol and a platform that records messages and login dialogs. Each slot
 * builds a fresh fixture and Rules and calls Load before anything else. It then makes choices
 * (price code, code, line, item type), leaves boxes, feeds keys or calls Ok. Afterwards it checks
 * sheet cells, working records, stored tables, messages and login counts. Each *_data slot
 * declares columns and rows that its namesake reads back with QFETCH in the same order.
 */
#include <QtTest>

#include "PricingFixture.h"
#include "editors/pricing_reports/PricingTaxDiscountRules.h"

using Rules = PricingTaxDiscountRules;
using Box = PricingTaxDiscountRules::BoxResult;

namespace {

// Numbers of the entries the assignment list offers right now, in list order, so a row can compare
// the offer with a literal such as {0, 1}.
QList<int> EntryNumbers(const Rules& rules) {
    QList<int> numbers;
    for (const auto& e : rules.AssignEntries()) numbers << e.number;
    return numbers;
}
// Like EntryNumbers but keeps only entries marked selected; an empty offer gives an empty list.
QList<int> SelectedNumbers(const Rules& rules) {
    QList<int> numbers;
    for (const auto& e : rules.AssignEntries())
        if (e.selected) numbers << e.number;
    return numbers;
}
// Copies the six Assign flags of working line index into ints so QCOMPARE can match them against
// QList<int>({1, 0, 1, 0, 0, 0}) and similar literals.
QList<int> Flags(const Rules& rules, int index) {
    QList<int> flags;
    for (quint8 f : rules.WorkingLine(index).Assign) flags << f;
    return flags;
}

}  // namespace

// QTEST_MAIN runs each private slot as a test; a slot with a *_data partner runs once per row that
// the partner adds.
class TestPricingRules : public QObject {
    Q_OBJECT
  private slots:
    void firstFill();
    void storedValuesWithoutEntry();
    void itemTypes_data();
    void itemTypes();
    void assignList();
    void boxes_data();
    void boxes();
    void keyFilters_data();
    void keyFilters();
    void untouchedBoxes();
    void shownAsHeld_data();
    void shownAsHeld();
    void rights_data();
    void rights();
};

// Checks the sheet and boxes straight after Load with the fixture's default tables. Tax rows
// follow row = line + 1, and each code spans three columns starting at column 1 + 3 * (code - 1):
// caption, value, flags.
void TestPricingRules::firstFill() {
    PricingFixture f;
    Rules r;
    r.Load();
    QCOMPARE(r.TaxCell(0, 0), GetLabelText("03080214") + "->");
    QCOMPARE(r.TaxCell(0, 2), GetLabelText("03080215") + "1");
    QCOMPARE(r.TaxCell(0, 44), GetLabelText("03080215") + "15");
    QCOMPARE(r.TaxCell(7, 0), GetLabelText("03080213") + "6");
    QCOMPARE(r.TaxCell(1, 1), GetLabelText("03080204"));
    // Code 1: line 2 type 6, line 3 type 0 with flags 0 and 2, line 4 type 1 at 2.5.
    QCOMPARE(r.TaxCell(3, 1), GetLabelText("03080219"));
    QCOMPARE(r.TaxCell(4, 1), GetLabelText("03080207"));
    QCOMPARE(r.TaxCell(4, 2), QStringLiteral("5"));
    QCOMPARE(r.TaxCell(4, 3), QStringLiteral("0,2"));
    QCOMPARE(r.TaxCell(5, 2), QStringLiteral("2.50"));
    QCOMPARE(r.TaxCell(2, 1), GetLabelText("03080218"));
    // Price sheet: row 0 is the header; row n holds price code n with its number, price and
    // tax/discount code in columns 0 to 2.
    QCOMPARE(r.PriceCell(0, 1), GetLabelText("02080103"));
    QCOMPARE(r.PriceCell(1, 0), QStringLiteral("1"));
    QCOMPARE(r.PriceCell(1, 1), QStringLiteral("1.50"));
    QCOMPARE(r.PriceCell(2, 2), QStringLiteral("1"));
    QCOMPARE(r.PriceCell(1, 2), QStringLiteral("0"));
    // Price code 1 shown, its tax/discount code the empty entry.
    QCOMPARE(r.PriceCodePosition(), 0);
    QCOMPARE(r.PriceBoxText(), QStringLiteral("1.50"));
    QCOMPARE(r.TaxDiscountCodePosition(), 0);
    // Code 1, line 1, type none: "0" in a disabled box, no list.
    QCOMPARE(r.ItemPosition(), 7);
    QCOMPARE(r.ValueBoxText(), QStringLiteral("0"));
    QVERIFY(!r.ValueBoxEnabled());
    QVERIFY(!r.AssignListEnabled());
    // Nothing changed: OK asks nothing, stores nothing, closes.
    PricingFixture::Secure(false, false);
    QVERIFY(r.Ok());
    QCOMPARE(f.platform.window.setupLoginShown, 0);
    QVERIFY(f.platform.messages.shown.isEmpty());
}

void TestPricingRules::storedValuesWithoutEntry() {
    PricingFixture f;
    gobjPricing->SetPriceCodeRecord({2, 4.0f, 40}, 1);
    PricingFixture::SetLine(6, 99, 3.25f, {1, 0, 0, 0, 0, 0});  // code 2, line 1
    Rules r;
    r.Load();
    r.ChoosePriceCode(1);
    // The combo finds no entry for 40, so its position is -1, yet the price cell still shows the
    // stored number.
    QCOMPARE(r.TaxDiscountCodePosition(), -1);
    QCOMPARE(r.PriceCell(2, 2), QStringLiteral("40"));
    r.ChooseCode(1);
    QCOMPARE(r.ItemPosition(), -1);
    QCOMPARE(r.TaxCell(2, 4), QStringLiteral("99"));
    QVERIFY(!r.ValueBoxEnabled());
    QVERIFY(!r.AssignListEnabled());
    // Value and flags stay in the working line even though no box or list can show them.
    QCOMPARE(r.WorkingLine(6).Value, 3.25f);
    QCOMPARE(Flags(r, 6), QList<int>({1, 0, 0, 0, 0, 0}));
    // Showing them rewrote nothing: OK stores nothing.
    QVERIFY(r.Ok());
    QCOMPARE(gobjPricing->GetPriceCodeRecord(1).TDCode, quint8(40));
    // A choice replaces them.
    r.ChooseTaxDiscountCode(3);
    r.ChooseItemType(0);
    QCOMPARE(r.WorkingPrice(1).TDCode, quint8(3));
    QCOMPARE(r.WorkingLine(6).Value, 0.0f);
    QVERIFY(r.AssignListEnabled());
    QVERIFY(r.Ok());
    QCOMPARE(gobjPricing->GetPriceCodeRecord(1).TDCode, quint8(3));
    QCOMPARE(gobjTaxDiscount->GetTaxDiscountLine(6).Item, quint8(0));
}

void TestPricingRules::itemTypes_data() {
    QTest::addColumn<int>("line");  // 1-based, code 1
    QTest::addColumn<int>("type");
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("valueEnabled");
    QTest::addColumn<QList<int>>("offered");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("assignCell");
    // Line 3 holds type 0, 5 %, flags 0 and 2; line 2 is of type 6.
    QTest::newRow("line 3 type 0 to 3")
        << 3 << 3 << 0.0f << true << QList<int>{0, 1} << QList<int>{0} << "0";
    QTest::newRow("line 3 type 0 to 6")
        << 3 << 6 << 0.0f << false << QList<int>{0, 1} << QList<int>{0} << "0";
    QTest::newRow("line 3 type 0 to 2")
        << 3 << 2 << 0.0f << true << QList<int>{} << QList<int>{} << "";
    QTest::newRow("line 3 type 0 to none")
        << 3 << 7 << 0.0f << true << QList<int>{} << QList<int>{} << "";
    QTest::newRow("line 3 type 0 kept")
        << 3 << 0 << 5.0f << true << QList<int>{0, 1} << QList<int>{0} << "0";
    // Offered numbers run from 0 up to line - 1 but leave out 2, the type-6 line; nothing is
    // selected because a type-1 line holds no shown flags.
    QTest::newRow("line 4 type 1 to 3")
        << 4 << 3 << 0.0f << true << QList<int>{0, 1, 3} << QList<int>{} << "";
    // Types 1, 2, 5 and none offer no list at all, so the flags are cleared.
    QTest::newRow("line 4 type 1 to 5")
        << 4 << 5 << 0.0f << true << QList<int>{} << QList<int>{} << "";
    QTest::newRow("line 4 type 1 kept")
        << 4 << 1 << 2.5f << true << QList<int>{} << QList<int>{} << "";
    QTest::newRow("line 1 none to 0")
        << 1 << 0 << 0.0f << true << QList<int>{0} << QList<int>{} << "";
    QTest::newRow("line 1 none to 6")
        << 1 << 6 << 0.0f << false << QList<int>{0} << QList<int>{} << "";
    QTest::newRow("line 6 none to 6")
        << 6 << 6 << 0.0f << false << QList<int>{0, 1, 3, 4, 5} << QList<int>{} << "";
    QTest::newRow("line 6 none to none")
        << 6 << 7 << 0.0f << true << QList<int>{} << QList<int>{} << "";
}

void TestPricingRules::itemTypes() {
    QFETCH(int, line);
    QFETCH(int, type);
    QFETCH(float, value);
    QFETCH(bool, valueEnabled);
    QFETCH(QList<int>, offered);
    QFETCH(QList<int>, selected);
    QFETCH(QString, assignCell);
    PricingFixture f;
    Rules r;
    r.Load();
    // Rows give 1-based lines; ChooseLine and WorkingLine take 0-based indexes.
    r.ChooseLine(line - 1);
    const float before = r.WorkingLine(line - 1).Value;
    r.ChooseItemType(type);
    const int index = line - 1;
    QCOMPARE(r.WorkingLine(index).Item, quint8(type));
    QCOMPARE(r.WorkingLine(index).Value, value);
    QCOMPARE(r.ValueBoxEnabled(), valueEnabled);
    QCOMPARE(r.AssignListEnabled(), !offered.isEmpty());
    QCOMPARE(EntryNumbers(r), offered);
    QCOMPARE(SelectedNumbers(r), selected);
    QCOMPARE(r.TaxCell(line + 1, 3), assignCell);
    QCOMPARE(r.TaxCell(line + 1, 1), Rules::ItemCaption(type));
    // When the type change really altered the value, the box and the cell both read "0", except
    // for a change to none.
    if (before != value && type != 7) {
        QCOMPARE(r.ValueBoxText(), QStringLiteral("0"));
        QCOMPARE(r.TaxCell(line + 1, 2), QStringLiteral("0"));
    }
    // A type without a list must leave all six flags cleared, not merely hidden.
    if (offered.isEmpty()) QCOMPARE(Flags(r, index), QList<int>({0, 0, 0, 0, 0, 0}));
    // Showing the line again offers every earlier line.
    if (!offered.isEmpty()) {
        // Moving to another line and back rebuilds the list; index 1 is used as the other line
        // when the tested line is index 0. After that every number 0 to line - 1 is offered,
        // including the type-6 line left out at first.
        r.ChooseLine(line == 1 ? 1 : 0);
        r.ChooseLine(line - 1);
        QList<int> all;
        for (int k = 0; k < line; ++k) all << k;
        QCOMPARE(EntryNumbers(r), all);
    }
}

void TestPricingRules::assignList() {
    PricingFixture f;
    Rules r;
    r.Load();
    r.ChooseLine(5);  // line 6, none
    r.ChooseItemType(0);
    // Each listed number sets the flag at that index: {0, 2, 5} gives {1, 0, 1, 0, 0, 1}, and the
    // cell of row 7 lists them in order.
    r.LeaveAssignList({0, 2, 5});
    QCOMPARE(Flags(r, 5), QList<int>({1, 0, 1, 0, 0, 1}));
    QCOMPARE(r.TaxCell(7, 3), QStringLiteral("0,2,5"));
    // Leaving the list with nothing selected clears every flag and empties the cell.
    r.LeaveAssignList({});
    QCOMPARE(Flags(r, 5), QList<int>({0, 0, 0, 0, 0, 0}));
    QCOMPARE(r.TaxCell(7, 3), QString());
    // Type 2 on a line with flags clears them; type 0 again offers them unselected.
    r.ChooseLine(2);
    r.ChooseItemType(2);
    QCOMPARE(Flags(r, 2), QList<int>({0, 0, 0, 0, 0, 0}));
    r.ChooseItemType(0);
    QCOMPARE(SelectedNumbers(r), QList<int>());
    // A code choice keeps the line.
    r.ChooseCode(4);
    QCOMPARE(r.LinePosition(), 2);
    QCOMPARE(r.CodePosition(), 4);
}

void TestPricingRules::boxes_data() {
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("box");  // 0 price box (code 1), else the value box of code 1 line n
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");  // label of the message, empty for none
    QTest::addColumn<int>("page");         // page the window turns to, -1 none
    QTest::addColumn<float>("stored");     // the working value afterwards
    QTest::addColumn<QString>("shown");    // the box afterwards
    // An empty message label marks a row whose text is stored.
    const QString r = QString();
    QTest::newRow(". price 12.5") << "." << 0 << "12.5" << r << -1 << 12.5f << "12.5";
    QTest::newRow(", price 12,5") << "," << 0 << "12,5" << r << -1 << 12.5f << "12,5";
    // With "," as the symbol, "12.5" is refused, not read as 12.5.
    QTest::newRow(", price 12.5") << "," << 0 << "12.5"
                                  << "00000080" << 0 << 1.5f << "12.5";
    // An empty or unreadable entry gives message 00000026 and resets the box to "0", while a
    // malformed number keeps the typed text.
    QTest::newRow(". price empty") << "." << 0 << ""
                                   << "00000026" << 0 << 1.5f << "0";
    QTest::newRow(". price lone symbol") << "." << 0 << "."
                                         << "00000080" << 0 << 1.5f << ".";
    QTest::newRow(". price pasted") << "." << 0 << "12abc"
                                    << "00000080" << 0 << 1.5f << "12abc";
    QTest::newRow(". price 3 decimals") << "." << 0 << "1.234"
                                        << "00000080" << 0 << 1.5f << "1.234";
    QTest::newRow(". price too big") << "." << 0 << "10000"
                                     << "00000080" << 0 << 1.5f << "10000";
    QTest::newRow(". percent 99.9999") << "." << 3 << "99.9999" << r << -1 << 99.9999f << "99.9999";
    QTest::newRow(", percent 12,5") << "," << 3 << "12,5" << r << -1 << 12.5f << "12,5";
    // A percentage past the range gives 00000018 and turns no page, unlike the other refusals,
    // which turn to page 0 for the price box and page 1 for line boxes.
    QTest::newRow(". percent 99.99995") << "." << 3 << "99.99995"
                                        << "00000018" << -1 << 5.0f << "99.99995";
    QTest::newRow(". percent 100") << "." << 3 << "100"
                                   << "00000018" << -1 << 5.0f << "100";
    QTest::newRow(". percent lone symbol") << "." << 3 << "."
                                           << "00000026" << 1 << 5.0f << "0";
    QTest::newRow(". percent pasted") << "." << 3 << "5x"
                                      << "00000026" << 1 << 5.0f << "0";
    QTest::newRow(". percent empty") << "." << 3 << ""
                                     << "00000026" << 1 << 5.0f << "0";
    QTest::newRow(". amount 3.25") << "." << 4 << "3.25" << r << -1 << 3.25f << "3.25";
    QTest::newRow(". amount 3 decimals") << "." << 4 << "3.255"
                                         << "00000080" << 1 << 2.5f << "3.255";
    QTest::newRow(". amount minus") << "." << 4 << "-3"
                                    << "00000026" << 1 << 2.5f << "0";
}

void TestPricingRules::boxes() {
    QFETCH(QString, symbol);
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(int, page);
    QFETCH(float, stored);
    QFETCH(QString, shown);
    // The fixture is built with the row's decimal symbol, which both parsing and display follow.
    PricingFixture f(symbol);
    Rules r;
    r.Load();
    Box result;
    float after;
    if (box == 0) {
        result = r.LeavePriceBox(text, false);
        after = r.WorkingPrice(0).Price;
        QCOMPARE(r.PriceBoxText(), shown);
        // The sheet cell changes only on a stored entry, so it is checked only then.
        if (message.isEmpty()) QCOMPARE(r.PriceCell(1, 1), shown);
    } else {
        r.ChooseLine(box - 1);
        result = r.LeaveValueBox(text, false, false);
        after = r.WorkingLine(box - 1).Value;
        QCOMPARE(r.ValueBoxText(), shown);
        if (message.isEmpty()) QCOMPARE(r.TaxCell(box + 1, 2), shown);
    }
    QCOMPARE(after, stored);
    QCOMPARE(result, message.isEmpty() ? Box::Stored : Box::Refused);
    QCOMPARE(r.TakePageRequest(), page);
    if (message.isEmpty()) {
        QVERIFY(f.platform.messages.shown.isEmpty());
    } else {
        QCOMPARE(f.platform.messages.shown.size(), 1);
        QVERIFY(f.platform.messages.shown[0].text.startsWith(GetLabelText(message)));
        // The range message is label 00000018, then the lower bound "0", label 00000019, then the
        // upper bound "99.9999".
        if (message == "00000018")
            QCOMPARE(f.platform.messages.shown[0].text,
                     GetLabelText("00000018") + "0" + GetLabelText("00000019") + "99.9999");
    }
    // Left for Cancel: no check at all.
    QCOMPARE(r.LeavePriceBox(QString(), true), Box::Skipped);
}

// Every case runs under both symbols; tags get the symbol as prefix so rows stay unique.
void TestPricingRules::keyFilters_data() {
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<bool>("accepted");
    for (const QString& s : {QStringLiteral("."), QStringLiteral(",")}) {
        const QChar own = s.at(0);
        const QChar other = own == '.' ? QChar(',') : QChar('.');
        const QByteArray tag = s.toLatin1() + " ";
        QTest::newRow(tag + "digit") << s << "12" << QChar('7') << true;
        // QChar(8) is Backspace.
        QTest::newRow(tag + "backspace") << s << "12" << QChar(8) << true;
        QTest::newRow(tag + "own symbol") << s << "12" << own << true;
        // A second decimal symbol is refused even when it is the fixture's own.
        QTest::newRow(tag + "second symbol") << s << QString("1") + own << own << false;
        QTest::newRow(tag + "other symbol") << s << "12" << other << false;
        QTest::newRow(tag + "minus") << s << "" << QChar('-') << false;
        QTest::newRow(tag + "letter") << s << "" << QChar('a') << false;
        QTest::newRow(tag + "blank") << s << "" << QChar(' ') << false;
        // The typing limit: a ninth character is refused, Backspace still passes.
        QTest::newRow(tag + "ninth digit") << s << "12345678" << QChar('9') << false;
        QTest::newRow(tag + "backspace at the limit") << s << "12345678" << QChar(8) << true;
    }
}

// Boxes left with the text the sheet put into them: no check, no message, nothing stored,
// also for stored values the boxes' checks would refuse; showing a line of a type without the
// assignment list keeps its stored flags. OK then stores nothing.
void TestPricingRules::untouchedBoxes() {
    PricingFixture f;
    // Each record is {number, price, tax/discount code}; these prices break the box checks but
    // must survive untouched.
    gobjPricing->SetPriceCodeRecord({1, 1.2345f, 0}, 0);    // more decimals than the pattern
    gobjPricing->SetPriceCodeRecord({2, 123456.0f, 1}, 1);  // above the pattern's maximum
    PricingFixture::SetLine(0, kNoTaxDiscountItem, 4.5f, {1, 0, 0, 0, 0, 0});
    PricingFixture::SetLine(2, 0, 150.0f, {1, 0, 1, 0, 0, 0});  // a percentage above 99.9999
    PricingFixture::SetLine(3, 1, 2.125f, {0, 1, 0, 0, 0, 0});
    Rules r;
    r.Load();
    for (int code = 0; code < 2; ++code) {
        r.ChoosePriceCode(code);
        // Leaving with exactly the text the sheet wrote counts as untouched: Stored, with no check
        // and no change.
        QCOMPARE(r.LeavePriceBox(r.PriceBoxText(), false), Box::Stored);
    }
    for (int line = 0; line < 4; ++line) {
        r.ChooseLine(line);
        if (r.ValueBoxEnabled()) {
            const Box left = r.LeaveValueBox(r.ValueBoxText(), false, true);
            // Tab goes on to OK from an amount, to the list from a percentage.
            QCOMPARE(left, line == 2 ? Box::Stored : Box::StoredTabToOK);
        }
    }
    QVERIFY(f.platform.messages.shown.isEmpty());
    // The full stored values survive, not the rounded texts shown in the boxes.
    QCOMPARE(r.WorkingPrice(0).Price, 1.2345f);
    QCOMPARE(r.WorkingPrice(1).Price, 123456.0f);
    QCOMPARE(r.WorkingLine(0).Value, 4.5f);
    QCOMPARE(Flags(r, 0), QList<int>({1, 0, 0, 0, 0, 0}));
    QCOMPARE(r.WorkingLine(2).Value, 150.0f);
    QCOMPARE(Flags(r, 3), QList<int>({0, 1, 0, 0, 0, 0}));
    QCOMPARE(r.WorkingLine(3).Value, 2.125f);
    gobjSecurityEnable->SetSecurityProperties(true, false);  // a change would ask for a login
    QVERIFY(r.Ok());
    QCOMPARE(f.platform.window.setupLoginShown, 0);
    // A refused entry is checked again however often the box is left; the text the sheet put
    // there passes again.
    r.ChoosePriceCode(0);
    // The refusal repeats on every leave; no refused text is remembered as accepted.
    QCOMPARE(r.LeavePriceBox(QStringLiteral("1.234"), false), Box::Refused);
    QCOMPARE(r.LeavePriceBox(QStringLiteral("1.234"), false), Box::Refused);
    // 1.2345 is shown as "1.23", so leaving with "1.23" still counts as untouched and keeps
    // 1.2345.
    QCOMPARE(r.LeavePriceBox(QStringLiteral("1.23"), false), Box::Stored);
    QCOMPARE(r.WorkingPrice(0).Price, 1.2345f);
    // A text longer than the typing limit that the sheet put there is edited in place, never
    // made longer.
    QVERIFY(r.AcceptPriceKey(QChar('5'), QStringLiteral("123456.00"), 2, 1));
    QVERIFY(!r.AcceptValueKey(QChar('5'), QStringLiteral("123456.00"), 9, 0));
}

void TestPricingRules::shownAsHeld_data() {
    QTest::addColumn<int>("line");  // 1-based, code 1, shown after the opening (1: at opening)
    QTest::addColumn<int>("type");
    QTest::addColumn<float>("value");
    QTest::addColumn<QList<int>>("flags");
    QTest::addColumn<QString>("box");   // the value box
    QTest::addColumn<QString>("cell");  // the line's assignment cell
    // A none line still shows a held value with two decimals, "4.50".
    QTest::newRow("opening: none holding 4.5")
        << 1 << 7 << 4.5f << QList<int>{0, 0, 0, 0, 0, 0} << "4.50"
        << "";
    QTest::newRow("opening: none with flag 0")
        << 1 << 7 << 0.0f << QList<int>{1, 0, 0, 0, 0, 0} << "0"
        << "0";
    QTest::newRow("shown: type 1 with flags 0 and 1")
        << 4 << 1 << 2.5f << QList<int>{1, 1, 0, 0, 0, 0} << "2.50"
        << "0,1";
    QTest::newRow("shown: type 0 with flag 2 of a type-6 line")
        << 3 << 0 << 5.0f << QList<int>{1, 0, 1, 0, 0, 0} << "5"
        << "0,2";
}

// A line is shown with the value and flags it holds, which an untouched OK keeps and sends.
void TestPricingRules::shownAsHeld() {
    QFETCH(int, line);
    QFETCH(int, type);
    QFETCH(float, value);
    QFETCH(QList<int>, flags);
    QFETCH(QString, box);
    QFETCH(QString, cell);
    PricingFixture f;
    // Zero-initialised, then filled from the row's six flags.
    std::array<quint8, 6> assign{};
    for (int k = 0; k < 6; ++k) assign[k] = static_cast<quint8>(flags[k]);
    PricingFixture::SetLine(line - 1, static_cast<quint8>(type), value, assign);
    Rules r;
    r.Load();
    if (line != 1) r.ChooseLine(line - 1);
    QCOMPARE(r.ValueBoxText(), box);
    QCOMPARE(r.TaxCell(line + 1, 3), cell);
    QCOMPARE(r.WorkingLine(line - 1).Value, value);
    QCOMPARE(Flags(r, line - 1), flags);
}

void TestPricingRules::keyFilters() {
    QFETCH(QString, symbol);
    QFETCH(QString, box);
    QFETCH(QChar, key);
    QFETCH(bool, accepted);
    PricingFixture f(symbol);
    Rules r;
    r.Load();
    // The price and value filters must agree on every key; these two-argument calls give no edit
    // position.
    QCOMPARE(r.AcceptPriceKey(key, box), accepted);
    QCOMPARE(r.AcceptValueKey(key, box), accepted);
}

// User 1 stores both tables even with both rights false. A changed table without its right gives
// one message 00000024 and stays unstored, while the other table is still stored. With nobody
// logged in, a cancelled login leaves the sheet open and stores nothing.
void TestPricingRules::rights_data() {
    QTest::addColumn<bool>("security");
    QTest::addColumn<int>("user");           // logged in before OK
    QTest::addColumn<bool>("pricingRight");  // of users 2 and 3
    QTest::addColumn<bool>("taxRight");
    // Number of the user the login dialog logs in; 0 means the dialog is cancelled.
    QTest::addColumn<int>("loginGives");  // user the login dialog logs in; 0 = cancelled
    QTest::addColumn<bool>("prices");     // which tables changed
    QTest::addColumn<bool>("lines");
    QTest::addColumn<bool>("pricesStored");
    QTest::addColumn<bool>("linesStored");
    QTest::addColumn<int>("noRightMessages");
    QTest::addColumn<int>("logins");
    QTest::addColumn<bool>("closes");
    QTest::newRow("off, both") << false << 0 << false << false << 0 << true << true << true << true
                               << 0 << 0 << true;
    QTest::newRow("on, nothing changed")
        << true << 0 << false << false << 0 << false << false << false << false << 0 << 0 << true;
    QTest::newRow("on, user 1") << true << 1 << false << false << 0 << true << true << true << true
                                << 0 << 0 << true;
    QTest::newRow("on, user 2 both rights")
        << true << 2 << true << true << 0 << true << true << true << true << 0 << 0 << true;
    QTest::newRow("on, user 2 tax only")
        << true << 2 << false << true << 0 << true << true << false << true << 1 << 0 << true;
    QTest::newRow("on, user 3 pricing only")
        << true << 3 << true << false << 0 << true << true << true << false << 1 << 0 << true;
    QTest::newRow("on, user 3 no rights")
        << true << 3 << false << false << 0 << true << true << false << false << 2 << 0 << true;
    QTest::newRow("on, user 2 prices only, no right")
        << true << 2 << false << true << 0 << true << false << false << false << 1 << 0 << true;
    QTest::newRow("on, nobody, login as 1")
        << true << 0 << false << false << 1 << true << true << true << true << 0 << 1 << true;
    QTest::newRow("on, nobody, login as 2 tax")
        << true << 0 << false << true << 2 << true << true << false << true << 1 << 1 << true;
    QTest::newRow("on, nobody, cancelled, prices")
        << true << 0 << true << true << 0 << true << false << false << false << 0 << 1 << false;
    // With both tables changed and the login cancelled, the dialog is shown twice, once per
    // changed table.
    QTest::newRow("on, nobody, cancelled, both")
        << true << 0 << true << true << 0 << true << true << false << false << 0 << 2 << false;
    // Only lines changed: the prices keep 1.5 because nothing is stored for an unchanged table.
    QTest::newRow("on, nobody, lines only, login 1")
        << true << 0 << false << false << 1 << false << true << false << true << 0 << 1 << true;
}

void TestPricingRules::rights() {
    QFETCH(bool, security);
    QFETCH(int, user);
    QFETCH(bool, pricingRight);
    QFETCH(bool, taxRight);
    QFETCH(int, loginGives);
    QFETCH(bool, prices);
    QFETCH(bool, lines);
    QFETCH(bool, pricesStored);
    QFETCH(bool, linesStored);
    QFETCH(int, noRightMessages);
    QFETCH(int, logins);
    QFETCH(bool, closes);
    PricingFixture f;
    // Secure turns security on and gives users 2 and 3 the two rights; without it no rights are
    // checked.
    if (security) PricingFixture::Secure(pricingRight, taxRight);
    PricingFixture::LogIn(static_cast<quint8>(user));
    // Stands in for the login dialog: cancelling sets gblnLoginCancel and reports failure, while
    // any other answer logs that user in.
    f.platform.window.setupLoginAnswer = [loginGives] {
        if (loginGives == 0) {
            gblnLoginCancel = true;
            return false;
        }
        PricingFixture::LogIn(static_cast<quint8>(loginGives));
        return true;
    };
    Rules r;
    r.Load();
    // Changes price code 1 from the fixture's 1.5 to 7.25.
    if (prices) QCOMPARE(r.LeavePriceBox("7.25", false), Box::Stored);
    if (lines) {
        r.ChooseLine(3);
        QCOMPARE(r.LeaveValueBox("9.5", false, false), Box::Stored);
    }
    QCOMPARE(r.Ok(), closes);
    QCOMPARE(gobjPricing->GetPriceCodeRecord(0).Price, pricesStored ? 7.25f : 1.5f);
    QCOMPARE(gobjPricing->IsPriceChanged(0), pricesStored);
    QCOMPARE(gobjTaxDiscount->GetTaxDiscountLine(3).Value, linesStored ? 9.5f : 2.5f);
    QCOMPARE(f.platform.messages.shown.size(), noRightMessages);
    for (const auto& m : f.platform.messages.shown) QCOMPARE(m.text, GetLabelText("00000024"));
    QCOMPARE(f.platform.window.setupLoginShown, logins);
    // The cancel flag must be cleared again by the time Ok returns, whether or not the login was
    // cancelled.
    QVERIFY(!gblnLoginCancel);
}

// QTEST_MAIN builds main; the moc include is needed because the Q_OBJECT class is declared in this
// .cpp file.
QTEST_MAIN(TestPricingRules)
#include "tst_pricingrules.moc"
