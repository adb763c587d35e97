// The product setup sheet's entry rules and OK, without widgets.

#include <QtTest>

#include "ProductSheetFixture.h"

// Drives clsProductSetupRules through a ProductSheetFixture with no widgets. Each `_data` slot
// fills rows that QtTest hands, by column name, to the test slot of the same name. The remaining
// slots run once, each opening its own fixture and rules so no state passes between tests.
class tst_ProductSetupEntry : public QObject {
    Q_OBJECT
  private slots:
    void valueKeys_data();
    void valueKeys();
    void textKeys_data();
    void textKeys();
    void pastes_data();
    void pastes();
    void leaveChecks_data();
    void leaveChecks();
    void enterChecks_data();
    void enterChecks();
    void noRowRemembered();
    void focusShowsKeptText();
    void help();
    void ok_data();
    void ok();
    void okLoginCancelledAsksAgain();
    void okChecksTheEditedBox();
};

namespace {

// Maps the one-letter box column: "T" gives temperature, "D" density, and every other string
// coefficient, so a "C" row and any unknown letter both land on the coefficient box. pastes sends
// "N" and "M" elsewhere before it ever calls this.
Box BoxNamed(const QString& name) {
    if (name == QLatin1String("T")) return Box::Temperature;
    if (name == QLatin1String("D")) return Box::Density;
    return Box::Coefficient;
}

}  // namespace

// Each row names the box, the unit's decimal symbol, the text already in the box and the typed
// key. `accepted` says whether FilterValueKey must hand the key back or a null QChar, which means
// refused.
void tst_ProductSetupEntry::valueKeys_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("accepted");
    // A digit goes into an empty-looking coefficient box whatever its current "0" holds.
    QTest::newRow("digit") << "C"
                           << "."
                           << "0"
                           << "7" << true;
    QTest::newRow("the unit's symbol") << "D"
                                       << "."
                                       << "7"
                                       << "." << true;
    // Only the unit's own decimal symbol is a decimal key: "," under a "." unit is refused, and
    // ".", under a "," unit, likewise at 378.
    QTest::newRow(", under a . unit") << "D"
                                      << "."
                                      << "7"
                                      << "," << false;
    QTest::newRow(", under a , unit") << "D"
                                      << ","
                                      << "7"
                                      << "," << true;
    QTest::newRow(". under a , unit") << "C"
                                      << ","
                                      << "7"
                                      << "." << false;
    // A value holds at most one decimal symbol, so "7.5" refuses another ".".
    QTest::newRow("a second .") << "T"
                                << "."
                                << "7.5"
                                << "." << false;
    // The minus key is allowed only in the temperature box, and only once. Compare the refused
    // second "-" at 390 and the refusals in density and coefficient at 394 and 398.
    QTest::newRow("- in the temperature") << "T"
                                          << "."
                                          << "75"
                                          << "-" << true;
    QTest::newRow("a second -") << "T"
                                << "."
                                << "-7"
                                << "-" << false;
    QTest::newRow("- in the density") << "D"
                                      << "."
                                      << ""
                                      << "-" << false;
    QTest::newRow("- in the coefficient") << "C"
                                          << "."
                                          << ""
                                          << "-" << false;
    QTest::newRow("a letter") << "T"
                              << "."
                              << ""
                              << "e" << false;
    // "-12.3456" is already eight characters, so the ninth, "7", is refused. Eight is the longest
    // value these rows accept.
    QTest::newRow("a ninth character") << "T"
                                       << "."
                                       << "-12.3456"
                                       << "7" << false;
}

// The fixture is built with the row's decimal symbol as its third argument. Only the first
// character of `key` is offered to the filter.
void tst_ProductSetupEntry::valueKeys() {
    QFETCH(QString, box);
    QFETCH(QString, unit);
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(bool, accepted);
    ProductSheetFixture f(true, false, unit);
    clsProductSetupRules rules;
    f.Open(rules);
    // A refused key must come back as a default-constructed QChar, not as some other replacement
    // character.
    QCOMPARE(rules.FilterValueKey(BoxNamed(box), text, 0, key[0]), accepted ? key[0] : QChar());
}

// Name and meter ID boxes share one table. `name` picks which filter runs, and an empty `result`
// means the key is refused.
void tst_ProductSetupEntry::textKeys_data() {
    QTest::addColumn<bool>("name");  // else the meter ID
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("result");  // empty: refused
    // Names turn lower case into capitals. They refuse "!" and "@" (432, 435), accept a blank
    // (438) and refuse any character above code 127 (441).
    QTest::newRow("name: lower case becomes a capital") << true << ""
                                                        << "g"
                                                        << "G";
    QTest::newRow("name: !") << true << ""
                             << "!"
                             << "";
    QTest::newRow("name: @") << true << ""
                             << "@"
                             << "";
    QTest::newRow("name: blank") << true << "A"
                                 << " "
                                 << " ";
    QTest::newRow("name: beyond code 127") << true << "" << QString(QChar(0xE9)) << "";
    // Fifteen characters is the name's limit, so a sixteenth "B" after 15 "A"s is refused.
    QTest::newRow("name: a sixteenth character") << true << QString(15, u'A') << "B"
                                                 << "";
    // The meter ID also capitalises, but it accepts "!" (447). Its limit is twenty characters
    // (450).
    QTest::newRow("meter ID: lower case") << false << ""
                                          << "x"
                                          << "X";
    QTest::newRow("meter ID: !") << false << ""
                                 << "!"
                                 << "!";
    QTest::newRow("meter ID: a twenty-first character") << false << QString(20, u'A') << "B"
                                                        << "";
}

// The same empty starting text and position argument 0 go to either filter. Only the key and the
// chosen box change the outcome.
void tst_ProductSetupEntry::textKeys() {
    QFETCH(bool, name);
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QString, result);
    ProductSheetFixture f;
    clsProductSetupRules rules;
    f.Open(rules);
    const QChar got =
        name ? rules.FilterNameKey(text, 0, key[0]) : rules.FilterMeterIdKey(text, 0, key[0]);
    // `result[0]` is read only when `result` is non-empty, so refused rows never index an empty
    // string.
    QCOMPARE(got, result.isEmpty() ? QChar() : result[0]);
}

// A null `result` (QString()) means the whole paste is refused. That differs from an empty but
// non-null string, and the test checks the difference.
void tst_ProductSetupEntry::pastes_data() {
    QTest::addColumn<QString>("box");  // T, D, C, N (name), M (meter ID)
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("result");  // null: refused
    // A pasted number with the unit's symbol goes through as it stands, but "745,5" under a "."
    // unit is refused whole (478).
    QTest::newRow("a number") << "D"
                              << "."
                              << ""
                              << "745.5"
                              << "745.5";
    QTest::newRow("a number with the other symbol") << "D"
                                                    << "."
                                                    << ""
                                                    << "745,5" << QString();
    QTest::newRow("under a , unit") << "D"
                                    << ","
                                    << ""
                                    << "745,5"
                                    << "745,5";
    // "0.1" already holds the symbol, so pasting ".5" would make a second one and the paste is
    // refused entirely. Value boxes do not drop the offending character.
    QTest::newRow("a second symbol") << "C"
                                     << "."
                                     << "0.1"
                                     << ".5" << QString();
    QTest::newRow("a negative temperature") << "T"
                                            << "."
                                            << ""
                                            << "-12.5"
                                            << "-12.5";
    // The paste obeys the same minus rule as typing: "-12.5" is accepted only in the temperature
    // box (491).
    QTest::newRow("a negative density") << "D"
                                        << "."
                                        << ""
                                        << "-12.5" << QString();
    QTest::newRow("text") << "T"
                          << "."
                          << ""
                          << "abc" << QString();
    // "123456789" is nine characters, one more than a value box holds, so the paste is refused
    // rather than cut.
    QTest::newRow("too long") << "T"
                              << "."
                              << ""
                              << "123456789" << QString();
    // Name pastes are cleaned, not refused. "super! (95)" is capitalised, and "!", "(" and ")" are
    // dropped while the blank stays, which gives "SUPER 95".
    QTest::newRow("name: capitals, refused characters dropped") << "N"
                                                                << "."
                                                                << ""
                                                                << "super! (95)"
                                                                << "SUPER 95";
    // Name pastes are cut at fifteen characters. Ten "ABCDEFGHIJ" plus "klmnopq" capitalised
    // leaves room for five, so the result is "ABCDEFGHIJKLMNO".
    QTest::newRow("name: cut at 15") << "N"
                                     << "."
                                     << "ABCDEFGHIJ"
                                     << "klmnopq"
                                     << "ABCDEFGHIJKLMNO";
    // The meter ID keeps "-" and "!" and only capitalises: "ab-9!" becomes "AB-9!".
    QTest::newRow("meter ID: capitals") << "M"
                                        << "."
                                        << ""
                                        << "ab-9!"
                                        << "AB-9!";
}

// Every paste goes in at the end of the existing text, since `at` is the text length.
void tst_ProductSetupEntry::pastes() {
    QFETCH(QString, box);
    QFETCH(QString, unit);
    QFETCH(QString, text);
    QFETCH(QString, pasted);
    QFETCH(QString, result);
    ProductSheetFixture f(true, false, unit);
    clsProductSetupRules rules;
    f.Open(rules);
    const int at = int(text.size());
    QString got;
    // "N" and "M" go to their own paste methods. Every other box letter reaches PasteValue through
    // BoxNamed.
    if (box == QLatin1String("N"))
        got = rules.PasteName(text, at, 0, pasted);
    else if (box == QLatin1String("M"))
        got = rules.PasteMeterId(text, at, 0, pasted);
    else
        got = rules.PasteValue(BoxNamed(box), text, at, 0, pasted);
    // QString's equality treats null and empty alike. This check is what tells a refused paste
    // (null) from an accepted empty one.
    QCOMPARE(got.isNull(), result.isNull());
    QCOMPARE(got, result);
}

// Leaving a box of product 2 (slot 1, a type 2 table) or, with `type` set, of that type, with
// grid row 3 remembered.
void tst_ProductSetupEntry::leaveChecks_data() {
    // Besides the message, each row checks four outcomes: the text shown in the box, the rules'
    // kept text, the grid cell of row 3 and, for table types, the working table row's field.
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("pc");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::addColumn<QString>("shown");    // the box after the check
    QTest::addColumn<QString>("kept");     // the kept text after the check
    QTest::addColumn<QString>("cell");     // the grid cell of row 3
    QTest::addColumn<float>("field");      // the working row's field
    // The message for a box with no usable number, shared by the lone-symbol, empty-box and
    // lone-minus rows.
    const QString empty = QStringLiteral("Enter a number in this box.");
    // Row 3 (table row 2) holds temperature 10, density 502 and coefficient 0.0012.
    QTest::newRow("coefficient cut to 5 decimals") << "C" << 2 << "."
                                                   << "."
                                                   << "0.000127"
                                                   << ""
                                                   << "0.00012"
                                                   << "0.00012"
                                                   << "0.00012" << 0.00012f;
    // An out-of-range value stays in the box. The kept text, cell and field keep row 3's previous
    // 0.0012.
    QTest::newRow("coefficient 10 out of range") << "C" << 2 << "."
                                                 << "."
                                                 << "10"
                                                 << "Enter a value from 0 to 9.99999"
                                                 << "10"
                                                 << "0.0012"
                                                 << "0.0012" << 0.0012f;
    // With "," as unit symbol and as PC symbol, all three texts carry ",".
    QTest::newRow("coefficient under , unit and , PC") << "C" << 2 << ","
                                                       << ","
                                                       << "0,00015"
                                                       << ""
                                                       << "0,00015"
                                                       << "0,00015"
                                                       << "0,00015" << 0.00015f;
    // With a "," unit but a "." PC symbol, the box and cell keep "0,7" while the kept text is
    // "0.7". The kept text follows the PC's symbol.
    QTest::newRow("coefficient under , unit and . PC") << "C" << 2 << ","
                                                       << "."
                                                       << "0,7"
                                                       << ""
                                                       << "0,7"
                                                       << "0.7"
                                                       << "0,7" << 0.7f;
    QTest::newRow("a lone symbol") << "C" << 2 << "."
                                   << "."
                                   << "." << empty << "."
                                   << "0.0012"
                                   << "0.0012" << 0.0012f;
    // An empty box is refused with the number message, yet the box and kept text become "0". The
    // cell and field still hold 0.0012.
    QTest::newRow("empty box") << "C" << 2 << "."
                               << "."
                               << "" << empty << "0"
                               << "0"
                               << "0.0012" << 0.0012f;
    QTest::newRow("-60 for type 2") << "T" << 2 << "."
                                    << "."
                                    << "-60"
                                    << ""
                                    << "-60"
                                    << "-60"
                                    << "-60" << -60.0f;
    // Temperatures keep one decimal by rounding down. 12.37 gives 12.3, and -12.37 goes down to
    // -12.4 (613), not toward zero.
    QTest::newRow("12.37 cut") << "T" << 2 << "."
                               << "."
                               << "12.37"
                               << ""
                               << "12.3"
                               << "12.3"
                               << "12.3" << 12.3f;
    QTest::newRow("-12.37 cut") << "T" << 2 << "."
                                << "."
                                << "-12.37"
                                << ""
                                << "-12.4"
                                << "-12.4"
                                << "-12.4" << -12.4f;
    // Type 2 temperatures run from -60 to 160, so 160.05 is refused and row 3 keeps 10.
    QTest::newRow("160.05 out of range") << "T" << 2 << "."
                                         << "."
                                         << "160.05"
                                         << "Enter a value from -60 to 160"
                                         << "160.05"
                                         << "10"
                                         << "10" << 10.0f;
    // Type 3 has no table and a range of 0 to 160, so -60 is refused. The kept text stays at the
    // product's 15, and the coefficient grid has no row 3 text.
    QTest::newRow("-60 for type 3") << "T" << 3 << "."
                                    << "."
                                    << "-60"
                                    << "Enter a value from 0 to 160"
                                    << "-60"
                                    << "15"
                                    << "" << 0.0f;
    QTest::newRow("a lone -") << "T" << 2 << "."
                              << "."
                              << "-" << empty << "-"
                              << "10"
                              << "10" << 10.0f;
    // Density keeps one decimal, so 555.55 gives 555.5, within type 2's 450 to 650.
    QTest::newRow("density within type 2's limits") << "D" << 2 << "."
                                                    << "."
                                                    << "555.55"
                                                    << ""
                                                    << "555.5"
                                                    << "555.5"
                                                    << "555.5" << 555.5f;
    QTest::newRow("density beyond type 2's limits") << "D" << 2 << "."
                                                    << "."
                                                    << "700"
                                                    << "Enter a value from 450 to 650"
                                                    << "700"
                                                    << "502"
                                                    << "502" << 502.0f;
    // Type 1's density range is shown in the unit's form, "838,6", and its single-row product
    // leaves the grid cell empty.
    QTest::newRow("density of type 1: the limits of type 1") << "D" << 1 << ","
                                                             << ","
                                                             << "800"
                                                             << "Enter a value from 838,6 to 1200"
                                                             << "800"
                                                             << "850"
                                                             << "" << 0.0f;
}

// Type 2 gets a twelve-row table and is the only type whose row 3 is copied. Other types keep one
// entry, so their product record must come out unchanged.
void tst_ProductSetupEntry::leaveChecks() {
    QFETCH(QString, box);
    QFETCH(int, type);
    QFETCH(QString, unit);
    QFETCH(QString, pc);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QFETCH(QString, kept);
    QFETCH(QString, cell);
    QFETCH(float, field);
    const Box b = BoxNamed(box);
    // The fixture's second argument is set only for density rows. The PC symbol is passed as the
    // fourth.
    ProductSheetFixture f(true, b == Box::Density, unit, pc);
    const bool table = type == 2;
    f.SetProduct(1, Product("P", quint8(type), true,
                            table ? TwelveRows(500.0f, 0.001f)
                                  : QList<TemperatureTableEntry>{{850.0f, 0.00045f, 15.0f}}));
    clsProductSetupRules rules;
    f.Open(rules);
    rules.SelectProduct(1);
    // Remembers grid row 3. Temperature rows use the coefficient grid, since the temperature
    // column is read from there at 698.
    if (table) rules.CopyGridRow(b == Box::Density ? Grid::Density : Grid::Coefficient, 3);
    // Clears messages left from opening and selecting, so only the leave check's message is
    // compared.
    f.ClearMessages();
    rules.SetBoxText(b, typed);
    const bool ok = rules.BoxLostFocus(b);
    QCOMPARE(ok, message.isEmpty());
    QCOMPARE(f.Messages(), message.isEmpty() ? QStringList() : QStringList{message});
    const Controls& c = rules.View();
    const TextBox& edit = b == Box::Temperature ? c.txtTemperature
                          : b == Box::Density   ? c.txtDensity
                                                : c.txtCoefficient;
    QCOMPARE(edit.text, shown);
    const QString& keptText = b == Box::Temperature ? rules.strTemperature
                              : b == Box::Density   ? rules.strDensity
                                                    : rules.strCoefficient;
    QCOMPARE(keptText, kept);
    const GridData& grid = b == Box::Density ? c.flxDensity : c.flxCoefficient;
    // Column 0 holds the temperature and column 1 the density or coefficient of the chosen grid.
    QCOMPARE(grid.cells[3][b == Box::Temperature ? 0 : 1], cell);
    if (table) {
        // Grid row 3 matches table row 2, so this is the working field the leave check wrote into.
        const TemperatureTableEntry row = rules.typProducts[1].TempTable[2];
        QCOMPARE(b == Box::Temperature ? row.Temp
                 : b == Box::Density   ? row.Density
                                       : row.Coeff,
                 field);
    } else {
        QCOMPARE(rules.typProducts[1], rules.typOriginalProducts[1]);
    }
    // bytTemperatureType is set to the product's type only when the temperature box is left.
    // Leaving the other boxes leaves it at 0.
    QCOMPARE(rules.bytTemperatureType, quint8(b == Box::Temperature ? type : 0));
}

// Checks Enter in the box, not leaving it. Refused rows clear the box, and accepted rows put the
// typed text into the cell uncut.
void tst_ProductSetupEntry::enterChecks_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("cell");
    // Unlike leaving, Enter puts 0.001237 into the cell with all its digits, and the box keeps
    // them too.
    QTest::newRow("coefficient 0.00123 reaches the cell uncut") << "C" << 2 << "0.001237"
                                                                << ""
                                                                << "0.001237"
                                                                << "0.001237";
    // Enter refuses with the same range as leaving: the box is emptied and the cell keeps 0.0012.
    QTest::newRow("coefficient 10: the range of leaving") << "C" << 2 << "10"
                                                          << "Enter a value from 0 to 9.99999"
                                                          << ""
                                                          << "0.0012";
    QTest::newRow("temperature 500") << "T" << 2 << "500"
                                     << "Enter a value from -60 to 160"
                                     << ""
                                     << "10";
    QTest::newRow("not a number") << "T" << 2 << "-"
                                  << "Enter a number in this box."
                                  << ""
                                  << "10";
    // A single-value type has no remembered row. Enter gives no message, keeps "5" in the box and
    // leaves the cell empty.
    QTest::newRow("coefficient of a single-value type: Enter refused") << "C" << 0 << "5"
                                                                       << ""
                                                                       << "5"
                                                                       << "";
}

void tst_ProductSetupEntry::enterChecks() {
    QFETCH(QString, box);
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QFETCH(QString, cell);
    const Box b = BoxNamed(box);
    ProductSheetFixture f;
    f.SetProduct(1, Product("P", quint8(type), true,
                            type == 2 ? TwelveRows(500.0f, 0.001f)
                                      : QList<TemperatureTableEntry>{{850.0f, 0.00045f, 15.0f}}));
    clsProductSetupRules rules;
    f.Open(rules);
    rules.SelectProduct(1);
    // Only type 2 has a row 3 to remember. For type 0 nothing is copied, which is what makes Enter
    // a no-op on the grid.
    if (type == 2) rules.CopyGridRow(Grid::Coefficient, 3);
    f.ClearMessages();
    rules.SetBoxText(b, typed);
    rules.BoxEnter(b);
    QCOMPARE(f.Messages(), message.isEmpty() ? QStringList() : QStringList{message});
    const Controls& c = rules.View();
    QCOMPARE(b == Box::Temperature ? c.txtTemperature.text : c.txtCoefficient.text, shown);
    QCOMPARE(c.flxCoefficient.cells[3][b == Box::Temperature ? 0 : 1], cell);
    // Enter writes no record.
    QCOMPARE(rules.typProducts[1].TempTable, rules.typOriginalProducts[1].TempTable);
}

// Copying grid row 0 remembers no table row. Enter and an accepted leave then change neither the
// grid nor the table, though the kept text still becomes "0.5".
void tst_ProductSetupEntry::noRowRemembered() {
    ProductSheetFixture f;
    clsProductSetupRules rules;
    f.Open(rules);
    rules.SelectProduct(1);
    rules.CopyGridRow(Grid::Coefficient, 0);
    const Controls before = rules.View();
    rules.SetBoxText(Box::Coefficient, QStringLiteral("0.5"));
    rules.BoxEnter(Box::Coefficient);
    rules.SetBoxText(Box::Coefficient, QStringLiteral("0.5"));
    QVERIFY(rules.BoxLostFocus(Box::Coefficient));
    QCOMPARE(rules.View().flxCoefficient.cells, before.flxCoefficient.cells);
    QCOMPARE(rules.typProducts[1].TempTable, rules.typOriginalProducts[1].TempTable);
    QCOMPARE(rules.strCoefficient, QStringLiteral("0.5"));
}

void tst_ProductSetupEntry::focusShowsKeptText() {
    // The unit symbol is ",", so kept values, which use ".", are shown with "," on focus.
    ProductSheetFixture f(true, false, QStringLiteral(","));
    clsProductSetupRules rules;
    f.Open(rules);
    // The box shows the kept value in the unit's form when it gets the focus.
    rules.SetBoxText(Box::Coefficient, QStringLiteral("junk"));
    // Getting the focus replaces the box's "junk" with the kept coefficient, 0.00095, in the
    // unit's form.
    rules.BoxGotFocus(Box::Coefficient);
    QCOMPARE(rules.View().txtCoefficient.text, QStringLiteral("0,00095"));
    // A refused entry keeps its text when the box gets the focus back.
    rules.SetBoxText(Box::Coefficient, QStringLiteral("12"));
    QVERIFY(!rules.BoxLostFocus(Box::Coefficient));
    rules.BoxGotFocus(Box::Coefficient);
    // After a refused "12" the box keeps what the user typed on focus, while the kept text stays
    // at the last accepted value.
    QCOMPARE(rules.View().txtCoefficient.text, QStringLiteral("12"));
    QCOMPARE(rules.strCoefficient, QStringLiteral("0.00095"));
    // After a type change the temperature box keeps its text when it gets the focus.
    rules.SetBoxText(Box::Temperature, QStringLiteral("15"));
    QVERIFY(rules.BoxLostFocus(Box::Temperature));
    // Leaving the temperature box records the product's type, 0 here.
    QCOMPARE(rules.bytTemperatureType, quint8(0));
    rules.SelectProductType(3);
    rules.SetTC(true);
    // Selecting type 3 with TC on gives a new kept temperature, 15.5, in place of the accepted 15.
    QCOMPARE(rules.strTemperature, QStringLiteral("15.5"));
    rules.SetBoxText(Box::Temperature, QStringLiteral("20"));
    rules.BoxGotFocus(Box::Temperature);
    // Focus shows the kept value only on the type the temperature box was last left on. On type 3
    // the typed "20" stays.
    QCOMPARE(rules.View().txtTemperature.text, QStringLiteral("20"));
    // Back on the type last left, it shows the kept value.
    rules.SelectProductType(0);
    rules.SetTC(true);
    rules.SetBoxText(Box::Temperature, QStringLiteral("20"));
    rules.BoxGotFocus(Box::Temperature);
    // Back on type 0, focus shows the kept 15.5 in the unit's form, "15,5".
    QCOMPARE(rules.View().txtTemperature.text, QStringLiteral("15,5"));
}

void tst_ProductSetupEntry::help() {
    ProductSheetFixture f;
    clsProductSetupRules rules;
    f.Open(rules);
    // ShowHelp must show exactly this one message under the fixture.
    rules.ShowHelp();
    QCOMPARE(f.Messages(),
             QStringList{QStringLiteral("The help file (Tarvo.chm) is missing from the program "
                                        "folder.")});
}

// What OK does after the edit named by the row. The login dialog, when asked, answers with a
// login.
void tst_ProductSetupEntry::ok_data() {
    // `edit` picks the change, `loginHeld` whether a login is already held, and `changed` whether
    // OK must store the working products rather than the originals.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("loginHeld");
    QTest::addColumn<bool>("changed");
    QTest::newRow("nothing changed") << "" << false << false;
    QTest::newRow("name changed, no login held") << "name" << false << true;
    QTest::newRow("name changed, login held") << "name" << true << true;
    QTest::newRow("meter ID with a trailing blank") << "meter" << false << true;
    // Selecting the direction the product already has is no change.
    QTest::newRow("direction kept at 1") << "direction1" << false << false;
    QTest::newRow("direction 0") << "direction0" << false << true;
    QTest::newRow("row 11 of a type 2 product, coefficient mode") << "row11" << false << true;
    QTest::newRow("row 11 of a type 2 product, density mode") << "row11density" << false << true;
    // A density edit on a one-row type counts as a change only in density mode (840).
    QTest::newRow("one-row density in coefficient mode") << "row0density" << false << false;
    QTest::newRow("one-row density in density mode") << "row0densityD" << false << true;
    QTest::newRow("product 5 renamed while 1 is shown") << "name5" << false << true;
    // Slot 1 holds density 740.5; the density box then shows the new type's default.
    QTest::newRow("type changed and back, density retyped") << "typeBackD" << false << true;
    QTest::newRow("type changed, density typed") << "typeD" << false << true;
}

void tst_ProductSetupEntry::ok() {
    QFETCH(QString, edit);
    QFETCH(bool, loginHeld);
    QFETCH(bool, changed);
    // Density mode is on for edits ending in a capital "D" and for "row11density". "row0density"
    // ends in "y", so it runs in coefficient mode.
    const bool densities = edit.endsWith(u'D') || edit == QLatin1String("row11density");
    ProductSheetFixture f(true, densities);
    // With a login held, OK must not show the login dialog (882).
    if (loginHeld) f.HoldLogin();
    clsProductSetupRules rules;
    f.Open(rules);
    if (edit == QLatin1String("name")) {
        rules.SetProductName(QStringLiteral("NEW NAME"));
    } else if (edit == QLatin1String("meter")) {
        rules.SetMeterID(QStringLiteral("METER 7 "));
    } else if (edit == QLatin1String("direction1")) {
        rules.SelectDirection(1);
    } else if (edit.startsWith(QLatin1String("direction"))) {
        rules.SelectDirection(0);
    } else if (edit.startsWith(QLatin1String("row11"))) {
        rules.typProducts[1].TempTable[11].Density += 1.0f;
    } else if (edit.startsWith(QLatin1String("row0density"))) {
        // Index 3 is slot 4, the one-row type the comment names.
        rules.typProducts[3].TempTable[0].Density += 1.0f;  // slot 4 holds a one-row type
    } else if (edit == QLatin1String("name5")) {
        // Renames product 5 and returns to product 1. OK must store the rename although the
        // product shown is another one.
        rules.SelectProduct(4);
        rules.SetProductName(QStringLiteral("RENAMED"));
        rules.SelectProduct(0);
    } else if (edit.startsWith(QLatin1String("type"))) {
        // "typeBackD" leaves type 0 for 3 and comes back. "typeD" moves to 4. Both then type
        // density 740.5 through focus and leave.
        if (edit == QLatin1String("typeBackD")) rules.SelectProductType(3);
        rules.SelectProductType(edit == QLatin1String("typeBackD") ? 0 : 4);
        rules.SetTC(true);
        rules.BoxGotFocus(Box::Density);
        rules.SetBoxText(Box::Density, QStringLiteral("740.5"));
        QVERIFY(rules.BoxLostFocus(Box::Density));
    }
    // The login dialog answers with a login only from here, after the edits.
    f.platform.window.ccLoginAnswer = [] { return true; };
    QCOMPARE(rules.OK(), OkResult::Close);
    // The dialog appears once when something changed and no login was held, and not at all
    // otherwise.
    QCOMPARE(f.platform.window.ccLoginShown, changed && !loginHeld ? 1 : 0);
    const KeyedCollection meter = gobjProductSetUp->GetMeterinfo();
    // Every row expects "METER 7", so the meter row's trailing blank is dropped before storing.
    QCOMPARE(meter.Item("MeterID").toString(), QStringLiteral("METER 7"));
    QCOMPARE(meter.Item("Direction").toBool(), edit != QLatin1String("direction0"));
    // All eight slots are compared: changed rows store the working copies, and unchanged rows
    // leave the originals.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(f.Stored(i), changed ? rules.typProducts[i] : rules.typOriginalProducts[i]);
    if (edit == QLatin1String("name5"))
        QCOMPARE(f.Stored(4).ProductName, QStringLiteral("RENAMED"));
    // Both type rows must store the typed density in slot 0's first table row.
    if (edit.startsWith(QLatin1String("type"))) QCOMPARE(f.Stored(0).TempTable[0].Density, 740.5f);
}

// A cancelled login and a refused login both keep the sheet open and store nothing. A later login
// stores the change.
void tst_ProductSetupEntry::okLoginCancelledAsksAgain() {
    ProductSheetFixture f;
    clsProductSetupRules rules;
    f.Open(rules);
    rules.SetProductName(QStringLiteral("CHANGED"));
    // Cancelled, then closed some other way: both leave the sheet open and store nothing.
    f.platform.window.ccLoginAnswer = [] {
        gblnLoginCancel = true;
        return false;
    };
    // OK clears gblnLoginCancel after a cancel, so the next attempt starts without a stale flag.
    QCOMPARE(rules.OK(), OkResult::StayOpen);
    QVERIFY(!gblnLoginCancel);
    f.platform.window.ccLoginAnswer = [] { return false; };
    QCOMPARE(rules.OK(), OkResult::StayOpen);
    // Each OK asks again; two refused attempts mean two dialogs.
    QCOMPARE(f.platform.window.ccLoginShown, 2);
    QCOMPARE(f.Stored(0).ProductName, QStringLiteral("GASOLINE 95"));
    // The edited name stays in the box after the refusals, so the user's change is not lost.
    QCOMPARE(rules.View().txtProductName.text, QStringLiteral("CHANGED"));
    // A stale cancel flag does not keep the sheet open once the login is given.
    gblnLoginCancel = true;
    f.platform.window.ccLoginAnswer = [] { return true; };
    QCOMPARE(rules.OK(), OkResult::Close);
    QVERIFY(!gblnLoginCancel);
    QCOMPARE(f.Stored(0).ProductName, QStringLiteral("CHANGED"));
}

// Passing the edited box to OK makes it run that box's leave check before storing anything.
void tst_ProductSetupEntry::okChecksTheEditedBox() {
    ProductSheetFixture f;
    clsProductSetupRules rules;
    f.Open(rules);
    f.platform.window.ccLoginAnswer = [] { return true; };
    // A refused value stops OK with its message; the model is untouched.
    rules.SetBoxText(Box::Coefficient, QStringLiteral("12"));
    const Box box = Box::Coefficient;
    // The refused "12" stops OK before the login: no dialog, and the range message is shown.
    QCOMPARE(rules.OK(&box), OkResult::StayOpen);
    QCOMPARE(f.Messages(), QStringList{QStringLiteral("Enter a value from 0 to 9.99999")});
    QCOMPARE(f.platform.window.ccLoginShown, 0);
    // An accepted one is cut and stored.
    rules.SetBoxText(Box::Coefficient, QStringLiteral("0.001239"));
    QCOMPARE(rules.OK(&box), OkResult::Close);
    // 0.001239 is cut to five decimals, 0.00123, and stored with slot 0's density 740.5 and
    // temperature 15.
    QCOMPARE(f.Stored(0).TempTable, (QList<TemperatureTableEntry>{{740.5f, 0.00123f, 15.0f}}));
}

// Runs without a GUI application object, since these rules never create widgets.
QTEST_GUILESS_MAIN(tst_ProductSetupEntry)
#include "tst_productsetupentry.moc"
