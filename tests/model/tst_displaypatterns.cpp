/*
 * Tests the display-format helpers that work from the open file's display syntax: patterns such as
 * "8888.88" built from each quantity's resolution, range checks on typed values, and number
 * formatting with the unit's decimal and thousands symbols. InstallSyntax sets the global
 * gobjDisplaySyntax and runs BuildDisplayPatterns, which fills gstrDecimalSymbol and the pattern
 * globals that the formatting functions read. Some tests set those globals directly instead.
 * cleanup resets the syntax and decimal symbol after each test function. Each table is repeated
 * under both PC locales, and the results must not change.
 */
#include <QtTest>

#include "TestSupport.h"
#include "core/modDecimalThousand.h"
#include "core/modDisplayPatterns.h"
#include "model/DisplayPatternBuilder.h"
#include "model/clsDisplaySyntax.h"

// Every formatting table runs under a "." and a "," PC locale: the display forms follow the
// unit's symbols only, so the expected texts are the same under both.
namespace {

// The FakePlatform locale symbol for each pass: point first, then comma.
const QStringList kLocales = {QStringLiteral("."), QStringLiteral(",")};

// Installs a display syntax as the open file's: decimal and thousands settings, then the
// resolutions in quantity order (preset vol, cur, price, register vol, cur, rate, price,
// totalizer).
void InstallSyntax(quint8 decimal, quint8 thousands, const QList<int>& resolutions) {
    // Keeps the quantity order given by DisplayQuantityKeys; missing resolutions default to 0
    // through value(q, 0).
    KeyedCollection values;
    values.Add(QStringLiteral("DecimalSymbol"), decimal);
    values.Add(QStringLiteral("ThousandsSymbol"), thousands);
    for (int q = 0; q < kDisplayQuantityCount; ++q) {
        values.Add(DisplayQuantityKeys()[q], resolutions.value(q, 0));
    }
    // Replaces any earlier syntax, so tests can install several in turn.
    gobjDisplaySyntax = std::make_unique<clsDisplaySyntax>();
    // QVERIFY here returns only from this helper; the failure is still recorded for the calling
    // test.
    QVERIFY(gobjDisplaySyntax->SetDisplaySyntax(values));
    BuildDisplayPatterns();
}

}  // namespace

class TestDisplayPatterns : public QObject {
    Q_OBJECT
  private slots:
    void cleanup();
    void patternOfResolution_data();
    void patternOfResolution();
    void buildSetsSymbolAndPatterns();
    void rangeCheck_data();
    void rangeCheck();
    void displayNumber_data();
    void displayNumber();
    void toPattern_data();
    void toPattern();
    void toPatternKeepDecimals_data();
    void toPatternKeepDecimals();
};

// Only the syntax and decimal symbol are reset; the pattern globals keep the last values built or
// assigned.
void TestDisplayPatterns::cleanup() {
    gobjDisplaySyntax.reset();
    gstrDecimalSymbol.clear();
}

// Six digits in every pattern; resolution r puts the point before the last r digits, and the
// maximum is the same pattern filled with nines.
void TestDisplayPatterns::patternOfResolution_data() {
    QTest::addColumn<int>("resolution");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("maximum");
    QTest::newRow("0") << 0 << "888888" << 999999.0;
    QTest::newRow("1") << 1 << "88888.8" << 99999.9;
    QTest::newRow("2") << 2 << "8888.88" << 9999.99;
    QTest::newRow("3") << 3 << "888.888" << 999.999;
    QTest::newRow("4") << 4 << "88.8888" << 99.9999;
    QTest::newRow("5") << 5 << "8.88888" << 9.99999;
}

void TestDisplayPatterns::patternOfResolution() {
    QFETCH(int, resolution);
    QFETCH(QString, pattern);
    QFETCH(double, maximum);
    QCOMPARE(DisplayPattern(resolution), pattern);
    QCOMPARE(PatternMaximum(pattern), maximum);
}

void TestDisplayPatterns::buildSetsSymbolAndPatterns() {
    FakePlatform platform;
    // The decimal setting is 1, and the resolutions map in order to the eight quantities, with
    // totalizer last.
    InstallSyntax(1, 0, {2, 1, 3, 0, 2, 4, 5, 2});
    QCOMPARE(gstrDecimalSymbol, QStringLiteral(","));
    QCOMPARE(gstrPresetVolPattern, QStringLiteral("8888.88"));
    QCOMPARE(gstrPresetCurPattern, QStringLiteral("88888.8"));
    QCOMPARE(gstrPresetPricePattern, QStringLiteral("888.888"));
    QCOMPARE(gstrRegisterVolPattern, QStringLiteral("888888"));
    QCOMPARE(gstrRegisterCurPattern, QStringLiteral("8888.88"));
    QCOMPARE(gstrRegisterRatePattern, QStringLiteral("88.8888"));
    QCOMPARE(gstrRegisterPricePattern, QStringLiteral("8.88888"));
    // The totalizer pattern stays empty even though its resolution here is 2.
    QVERIFY(gstrTotalizerPattern.isEmpty());

    // Any non-zero decimal setting is a comma; 0 is a point.
    InstallSyntax(2, 0, {});
    QCOMPARE(gstrDecimalSymbol, QStringLiteral(","));
    InstallSyntax(0, 0, {});
    QCOMPARE(gstrDecimalSymbol, QStringLiteral("."));
}

void TestDisplayPatterns::rangeCheck_data() {
    QTest::addColumn<int>("decimal");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("expected");
    // "12.5" lies inside every range tested with a point symbol, so rows using it test the typed
    // value alone.
    const QVariant inRange = QVariant(QStringLiteral("12.5"));
    // Preset volume, two decimals: maximum 9999.99.
    QTest::newRow("at maximum") << 0 << 0 << 2 << "9999.99" << inRange << true;
    QTest::newRow("above maximum") << 0 << 0 << 2 << "10000" << inRange << false;
    QTest::newRow("three decimals") << 0 << 0 << 2 << "12.345" << inRange << false;
    // Seven digits do not fit a six-digit display even before the range check.
    QTest::newRow("seven digits") << 0 << 0 << 2 << "1234567" << inRange << false;
    QTest::newRow("eight with point") << 0 << 0 << 3 << "1234.567" << inRange << false;
    // A lone symbol, even with blanks around it, is refused; a negative value or an empty text
    // passes.
    QTest::newRow("lone point") << 0 << 0 << 2 << " . " << inRange << false;
    QTest::newRow("lone comma") << 0 << 0 << 2 << "," << inRange << false;
    QTest::newRow("negative") << 0 << 0 << 2 << "-5.5" << inRange << true;
    QTest::newRow("empty") << 0 << 0 << 2 << "" << inRange << true;
    // A stored value beyond the range lets any value that fits the display through.
    QTest::newRow("stored beyond")
        << 0 << 0 << 2 << "20000" << QVariant(QStringLiteral("50000")) << true;
    // A stored value above the maximum, whether text, double or large single, loosens the check to
    // display width only.
    QTest::newRow("stored number beyond") << 0 << 0 << 2 << "20000" << QVariant(50000.0) << true;
    // 9999.99f is not beyond the maximum, so 10000 is still refused.
    QTest::newRow("stored single at max") << 0 << 0 << 2 << "10000" << QVariant(9999.99f) << false;
    QTest::newRow("stored single far beyond")
        << 0 << 0 << 2 << "20000" << QVariant(15000000.0f) << true;
    // Even with a stored value beyond the range, seven digits do not fit.
    QTest::newRow("stored beyond, too wide")
        << 0 << 0 << 2 << "1000000" << QVariant(QStringLiteral("50000")) << false;
    // Totalizer: decimals only.
    QTest::newRow("totalizer fits") << 0 << 7 << 1 << "99999.9" << inRange << true;
    QTest::newRow("totalizer decimals") << 0 << 7 << 1 << "1.25" << inRange << false;
    QTest::newRow("totalizer above million") << 0 << 7 << 0 << "999999" << inRange << true;
    // Unit decimal symbol ",": decimals are counted after the comma.
    QTest::newRow("comma at maximum") << 1 << 0 << 2 << "9999,99" << inRange << true;
    QTest::newRow("comma three decimals") << 1 << 3 << 2 << "12,345" << inRange << false;
    // Register price with resolution 5 has maximum 9.99999; the stored "1,5" is in range, so 10,5
    // is refused, while the stored "12,5" lets it through.
    QTest::newRow("comma above") << 1 << 6 << 5 << "10,5" << QVariant(QStringLiteral("1,5"))
                                 << false;
    QTest::newRow("comma stored beyond")
        << 1 << 6 << 5 << "10,5" << QVariant(QStringLiteral("12,5")) << true;
    // A resolution of 0 allows no decimals.
    QTest::newRow("whole number resolution") << 0 << 5 << 0 << "12.5" << inRange << false;
}

void TestDisplayPatterns::rangeCheck() {
    QFETCH(int, decimal);
    QFETCH(int, quantity);
    QFETCH(int, resolution);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(bool, expected);
    for (const QString& locale : kLocales) {
        FakePlatform platform(locale);
        // Only the quantity under test gets a resolution; all others stay 0.
        QList<int> resolutions(kDisplayQuantityCount, 0);
        resolutions[quantity] = resolution;
        InstallSyntax(static_cast<quint8>(decimal), 0, resolutions);
        QCOMPARE(IsValueInDisplayRange(static_cast<quint8>(quantity), typed, stored), expected);
    }
}

void TestDisplayPatterns::displayNumber_data() {
    QTest::addColumn<int>("decimal");
    QTest::addColumn<int>("thousands");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    // Thousands setting 1 groups with "," under decimal setting 0; decimal setting 1 with
    // thousands 0 swaps to "." grouping and "," decimals.
    QTest::newRow("grouped decimals") << 0 << 1 << QVariant(1234.5) << "1,234.5";
    QTest::newRow("grouped negative") << 0 << 1 << QVariant(-1234.0) << "-1,234";
    QTest::newRow("negative decimals") << 0 << 1 << QVariant(-1234.5) << "-1,234.5";
    QTest::newRow("three digits") << 0 << 1 << QVariant(999.0) << "999";
    // Above six integer digits only the last group is separated: "12345,678" and "1234,567.5".
    QTest::newRow("eight digits") << 0 << 1 << QVariant(12345678.0) << "12345,678";
    // Nine integer digits are too many, and the result is an empty text; 1e20 is handled the same
    // way.
    QTest::newRow("nine digits") << 0 << 1 << QVariant(123456789.0) << "";
    QTest::newRow("seven-digit integer part") << 0 << 1 << QVariant(1234567.5) << "1234,567.5";
    QTest::newRow("half") << 0 << 1 << QVariant(0.5) << "0.5";
    QTest::newRow("negative half") << 0 << 1 << QVariant(-0.5) << "-0.5";
    // With three decimals the value comes back ungrouped.
    QTest::newRow("three decimals unchanged") << 0 << 1 << QVariant(1234.567) << "1234.567";
    // A single is shown with its own short digits, not the noise of widening to double.
    QTest::newRow("single") << 0 << 1 << QVariant(1234.56f) << "1,234.56";
    QTest::newRow("comma decimal") << 1 << 0 << QVariant(1234.5) << "1.234,5";
    QTest::newRow("comma text") << 1 << 0 << QVariant(QStringLiteral("1234,5")) << "1.234,5";
    // Texts lose leading zeros but keep trailing ones.
    QTest::newRow("text leading zeros") << 0 << 1 << QVariant(QStringLiteral("0012.50")) << "12.50";
    QTest::newRow("text whole") << 0 << 1 << QVariant(QStringLiteral("001234")) << "1,234";
    // Thousands settings 2 and 7 give no grouping.
    QTest::newRow("no thousands") << 0 << 2 << QVariant(1234.5) << "1234.5";
    QTest::newRow("no thousands, other value") << 0 << 7 << QVariant(12345.0) << "12345";
    // Values whose general form carries an exponent show their digits, never the mantissa.
    QTest::newRow("five decimals") << 0 << 1 << QVariant(0.00001) << "0.00001";
    QTest::newRow("five decimals, single") << 0 << 1 << QVariant(-0.00005f) << "-0.00005";
    // The single 12345678 is shown with seven significant digits, so it reads 12345680 and is
    // grouped as "12345,680".
    QTest::newRow("eight-digit single") << 0 << 1 << QVariant(12345678.0f) << "12345,680";
    QTest::newRow("far too wide") << 0 << 1 << QVariant(1e20) << "";
}

void TestDisplayPatterns::displayNumber() {
    QFETCH(int, decimal);
    QFETCH(int, thousands);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    for (const QString& locale : kLocales) {
        FakePlatform platform(locale);
        InstallSyntax(static_cast<quint8>(decimal), static_cast<quint8>(thousands), {});
        QCOMPARE(FormatDisplayNumber(value), expected);
        // FormatWithSeparators must give the same text under its "SYMBOL" item.
        QCOMPARE(FormatWithSeparators(value).Item(QStringLiteral("SYMBOL")).toString(), expected);
    }
}

// FormatToPattern rounds half up to the pattern's decimals and pads with zeros. A zero becomes
// "0", a value with no unit symbol comes back as it is, and a value below one drops its leading
// zero.
void TestDisplayPatterns::toPattern_data() {
    QTest::addColumn<QString>("unitSymbol");
    QTest::addColumn<QString>("presetVolPattern");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::newRow("padded") << "."
                            << "888888"
                            << "12.5"
                            << "8888.88"
                            << "12.50";
    QTest::newRow("same decimals") << "."
                                   << "888888"
                                   << "12.50"
                                   << "8888.88"
                                   << "12.50";
    QTest::newRow("zero") << "."
                          << "888888"
                          << "0.00"
                          << "8888.88"
                          << "0";
    QTest::newRow("no symbol") << "."
                               << "888888"
                               << "5"
                               << "8888.88"
                               << "5";
    QTest::newRow("below one") << "."
                               << "888888"
                               << "0.5"
                               << "8888.88"
                               << ".50";
    QTest::newRow("negative below one") << "."
                                        << "888888"
                                        << "-0.5"
                                        << "8888.88"
                                        << "-.50";
    QTest::newRow("rounded half up") << "."
                                     << "888888"
                                     << "12.345"
                                     << "8888.88"
                                     << "12.35";
    QTest::newRow("rounded carry") << "."
                                   << "888888"
                                   << "9.999"
                                   << "8888.88"
                                   << "10.00";
    QTest::newRow("to whole") << "."
                              << "888888"
                              << "12.5"
                              << "888888"
                              << "13";
    // 12345.5 exceeds the preset volume pattern's maximum 9999.99, so it is returned unchanged;
    // the other rows use "888888" to avoid this case.
    QTest::newRow("above preset maximum") << "."
                                          << "8888.88"
                                          << "12345.5"
                                          << "888.888"
                                          << "12345.5";
    QTest::newRow("comma padded") << ","
                                  << "888888"
                                  << "12,5"
                                  << "8888.88"
                                  << "12,50";
    QTest::newRow("comma below one") << ","
                                     << "888888"
                                     << "0,5"
                                     << "888.888"
                                     << ",500";
    // A point is not the unit's symbol when that symbol is ",", so the value is returned
    // unchanged.
    QTest::newRow("comma, point typed") << ","
                                        << "888888"
                                        << "12.5"
                                        << "8888.88"
                                        << "12.5";
}

// Sets the unit symbol and preset volume pattern directly, without installing a syntax.
void TestDisplayPatterns::toPattern() {
    QFETCH(QString, unitSymbol);
    QFETCH(QString, presetVolPattern);
    QFETCH(QString, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    for (const QString& locale : kLocales) {
        FakePlatform platform(locale);
        gstrDecimalSymbol = unitSymbol;
        gstrPresetVolPattern = presetVolPattern;
        QCOMPARE(FormatToPattern(value, pattern), expected);
    }
}

// Surplus decimals are cut rather than rounded, and short ones are padded. A whole-number pattern
// still rounds, so 12.5 gives 13 and 0.4 gives 0.
void TestDisplayPatterns::toPatternKeepDecimals_data() {
    QTest::addColumn<QString>("unitSymbol");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::newRow("cut, not rounded") << "."
                                      << "12.345"
                                      << "8888.88"
                                      << "12.34";
    // 9000 comes back as it is, without padding to two decimals.
    QTest::newRow("above the pattern") << "."
                                       << "9000"
                                       << "8888.88"
                                       << "9000";
    QTest::newRow("padded") << "."
                            << "12.3"
                            << "8888.88"
                            << "12.30";
    QTest::newRow("whole") << "."
                           << "12"
                           << "8888.88"
                           << "12.00";
    QTest::newRow("whole pattern rounds") << "."
                                          << "12.5"
                                          << "888888"
                                          << "13";
    QTest::newRow("whole pattern, small") << "."
                                          << "0.4"
                                          << "888888"
                                          << "0";
    QTest::newRow("comma cut") << ","
                               << "12,349"
                               << "8888.88"
                               << "12,34";
}

void TestDisplayPatterns::toPatternKeepDecimals() {
    QFETCH(QString, unitSymbol);
    QFETCH(QString, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    for (const QString& locale : kLocales) {
        FakePlatform platform(locale);
        gstrDecimalSymbol = unitSymbol;
        QCOMPARE(FormatToPatternKeepDecimals(value, pattern), expected);
    }
}

QTEST_GUILESS_MAIN(TestDisplayPatterns)
#include "tst_displaypatterns.moc"
