/*
 * Tests the text-and-number conversions of modDecimalThousand: general and pattern formatting,
 * truncation, reading file numbers, whole numbers and booleans, and the unit's own decimal symbol.
 * Each row runs under a FakePlatform whose locale symbol is "." or ","; the platform is built per
 * row and lives for the whole test body. Most tables are written once with "." and then expanded
 * for both locales, so each row name begins with the symbol, for example ", zero". Tests that set
 * gstrDecimalSymbol, the unit's symbol, clear it at the end, because an empty unit symbol means
 * the locale's symbol is used.
 */
#include <QtTest>

#include "TestSupport.h"
#include "core/modDecimalThousand.h"

// Every table runs once under a "." and once under a "," locale; expected texts are written
// with "." and take the locale's symbol before they are compared.
namespace {
const QStringList kLocales = {QStringLiteral("."), QStringLiteral(",")};
// Every "." in the text becomes the symbol, so "1.2346" with "," becomes "1,2346"; exponent forms
// such as "1E-05" have no point and stay as they are.
QString WithSymbol(QString text, const QString& symbol) {
    return text.replace(u'.', symbol);
}
}  // namespace

class TestDecimalThousand : public QObject {
    Q_OBJECT
  private slots:
    void generalForms_data();
    void generalForms();
    void patterns_data();
    void patterns();
    void truncation_data();
    void truncation();
    void fileNumbers_data();
    void fileNumbers();
    void wholeNumbers_data();
    void wholeNumbers();
    void booleans_data();
    void booleans();
    void unitSymbol_data();
    void unitSymbol();
    void unitSymbolFailures();
};

void TestDecimalThousand::generalForms_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("single");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    struct Row {
        const char* name;
        bool single;
        double value;
        const char* expected;
    };
    // Doubles show up to 15 significant digits and singles up to 7, switching to an exponent of at
    // least two digits outside that range: 1e15 gives "1E+15", 12345678 as a single gives
    // "1.234568E+07", and 0.1 + 0.2 rounds to "0.3". A single that is not finite gives "0".
    const Row rows[] = {
        {"1E-05", false, 0.00001, "1E-05"},
        {"0.0001", false, 0.0001, "0.0001"},
        {"0.5", false, 0.5, "0.5"},
        {"negative", false, -12.5, "-12.5"},
        {"zero", false, 0.0, "0"},
        {"15 digits positional", false, 123456789012345.0, "123456789012345"},
        {"1E+15", false, 1e15, "1E+15"},
        {"binary noise", false, 0.1 + 0.2, "0.3"},
        {"small mantissa", false, -1.5e-7, "-1.5E-07"},
        {"three-digit exponent", false, 1e100, "1E+100"},
        {"single 0.7", true, double(0.7f), "0.7"},
        {"single 2.3", true, double(2.3f), "2.3"},
        {"single 7 digits", true, 1234567.0, "1234567"},
        {"single exponent", true, 12345678.0, "1.234568E+07"},
        {"single max", true, double(std::numeric_limits<float>::max()), "3.402823E+38"},
        {"single 1E-05", true, double(0.00001f), "1E-05"},
        {"single not finite", true, std::numeric_limits<double>::infinity(), "0"},
    };
    for (const QString& locale : kLocales)
        for (const Row& r : rows)
            QTest::addRow("%s %s", qPrintable(locale), r.name)
                << locale << r.single << r.value << WithSymbol(r.expected, locale);
}

void TestDecimalThousand::generalForms() {
    QFETCH(QString, locale);
    QFETCH(bool, single);
    QFETCH(double, value);
    QFETCH(QString, expected);
    FakePlatform platform(locale);
    // DoubleToText and SingleToText follow the locale's symbol.
    QCOMPARE(single ? SingleToText(float(value)) : DoubleToText(value), expected);
    // A single as a double is the number its text stands for.
    if (single)
        QCOMPARE(SingleToDouble(float(value)), QString(expected).replace(locale, ".").toDouble());
    // The unit's symbol replaces the locale's in the user's form.
    gstrDecimalSymbol = QStringLiteral(",");
    // Once a unit symbol is set, FormatDouble and FormatSingle use it instead of the locale's,
    // whichever locale is active.
    QCOMPARE(single ? FormatSingle(float(value)) : FormatDouble(value),
             QString(expected).replace(locale, QStringLiteral(",")));
    gstrDecimalSymbol = QStringLiteral(".");
    QCOMPARE(single ? FormatSingle(float(value)) : FormatDouble(value),
             QString(expected).replace(locale, QStringLiteral(".")));
    gstrDecimalSymbol.clear();
}

void TestDecimalThousand::patterns_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("single");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    struct Row {
        const char* name;
        bool single;
        double value;
        const char* pattern;
        const char* expected;
    };
    // "#0.00##" keeps at least two decimals and shows up to four. Rounding goes half away from
    // zero, so 1.00005 gives "1.0001" and -1.00005 gives "-1.0001". A carry can reach the whole
    // part, as 99.99995 becomes "100.0", and a negative value that rounds to zero prints without a
    // sign.
    const Row rows[] = {
        {"two decimals kept", false, 1.0, "#0.00##", "1.00"},
        {"four decimals", false, 1.23456, "#0.00##", "1.2346"},
        {"negative", false, -0.5, "#0.00##", "-0.50"},
        {"zero", false, 0.0, "0.0###", "0.0"},
        {"half away from zero", false, 1.00005, "#0.00##", "1.0001"},
        {"negative half", false, -1.00005, "#0.00##", "-1.0001"},
        {"carry into whole", false, 99.99995, "0.0###", "100.0"},
        {"below the last decimal", false, -0.00001, "0.0###", "0.0"},
        {"large", false, 1234567.5, "0.0###", "1234567.5"},
        {"single from its decimal text", true, double(2.675f), "0.00", "2.68"},
        {"single 0.7", true, double(0.7f), "0.0###", "0.7"},
        {"single price", true, double(1.2345f), "0.0###", "1.2345"},
        {"single small", true, double(0.00015f), "#0.00##", "0.0002"},
    };
    for (const QString& locale : kLocales)
        for (const Row& r : rows)
            QTest::addRow("%s %s", qPrintable(locale), r.name)
                << locale << r.single << r.value << QString::fromLatin1(r.pattern)
                << WithSymbol(r.expected, locale);
}

void TestDecimalThousand::patterns() {
    QFETCH(QString, locale);
    QFETCH(bool, single);
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    FakePlatform platform(locale);
    // A single takes the float overload, and its rounding starts from the single's decimal text,
    // so 2.675f gives "2.68".
    QCOMPARE(single ? FormatPattern(float(value), pattern) : FormatPattern(value, pattern),
             expected);
}

void TestDecimalThousand::truncation_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("single");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("expected");
    struct Row {
        const char* name;
        bool single;
        double value, factor, expected;
    };
    // The value is cut toward minus infinity at steps of 1/factor: -2.35 with factor 10 gives
    // -2.4, and 1.3 with factor 4 gives floor(5.2)/4 = 1.25. A value on a step stays put even when
    // its binary product falls just below the step, as with 0.29 × 100. A factor of 0 returns the
    // value unchanged.
    const Row rows[] = {
        {"cut two decimals", false, 2.999, 100, 2.99},
        {"negative moves down", false, -2.35, 10, -2.4},
        {"negative on the step", false, -2.3, 10, -2.3},
        {"binary product below the step", false, 0.29, 100, 0.29},
        {"five decimals", false, 1.23456789, 100000, 1.23456},
        {"other factor", false, 1.3, 4, 1.25},
        {"factor 0 leaves the value", false, 5.5, 0, 5.5},
        {"single 0.7", true, double(0.7f), 10, double(0.7f)},
        {"single 2.3", true, double(2.3f), 10, double(2.3f)},
        {"single 15.3", true, double(15.3f), 10, double(15.3f)},
        {"single 0.00015", true, double(0.00015f), 100000, double(0.00015f)},
        {"single negative", true, double(-0.05f), 10, double(-0.1f)},
        {"single cut", true, double(9999.999f), 100, double(9999.99f)},
    };
    for (const QString& locale : kLocales)
        for (const Row& r : rows)
            QTest::addRow("%s %s", qPrintable(locale), r.name)
                << locale << r.single << r.value << r.factor << r.expected;
}

void TestDecimalThousand::truncation() {
    QFETCH(QString, locale);
    QFETCH(bool, single);
    QFETCH(double, value);
    QFETCH(double, factor);
    QFETCH(double, expected);
    FakePlatform platform(locale);
    if (single)
        QCOMPARE(TruncateSingle(float(value), float(factor)), float(expected));
    else
        QCOMPARE(TruncateDouble(value, factor), expected);
}

void TestDecimalThousand::fileNumbers_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("singleOk");
    struct Row {
        const char* name;
        const char* text;
        bool ok;
        double value;
        bool singleOk;
    };
    // Either "." or "," is read as the decimal symbol in either locale, blanks around the number
    // are ignored, and a number that is too small underflows to zero and still succeeds. Two
    // different symbols, letters, "inf" and overflow all fail. An exponent beyond 64 bits fails
    // when positive and gives zero when negative, while a zero mantissa is zero with any exponent.
    const Row rows[] = {
        {"point", "12.5", true, 12.5, true},
        {"comma", "12,5", true, 12.5, true},
        {"exponent form", "1E-05", true, 0.00001, true},
        {"exponent with comma", "1,5E+07", true, 1.5e7, true},
        {"leading symbol", ",5", true, 0.5, true},
        {"blanks around", " -3 ", true, -3, true},
        {"beyond a single", "3.5E+39", true, 3.5e39, false},
        {"too small for a single", "1E-50", true, 1e-50, true},
        {"empty", "", false, 0, false},
        {"two symbols", "1,234.5", false, 0, false},
        {"letters", "12a", false, 0, false},
        {"infinity", "inf", false, 0, false},
        {"beyond a double", "1E+400", false, 0, false},
        {"largest 64-bit exponent", "12e9223372036854775807", false, 0, false},
        {"smallest 64-bit exponent", "0.01e-9223372036854775808", true, 0, true},
        {"exponent beyond 64 bits", "1E+99999999999999999999999", false, 0, false},
        {"negative exponent beyond 64 bits", "-1E-99999999999999999999999", true, 0, true},
        {"zero with a huge exponent", "0E+99999999999999999999999", true, 0, true},
    };
    for (const QString& locale : kLocales)
        for (const Row& r : rows)
            QTest::addRow("%s %s", qPrintable(locale), r.name)
                << locale << QString::fromLatin1(r.text) << r.ok << r.value << r.singleOk;
}

void TestDecimalThousand::fileNumbers() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    QFETCH(bool, singleOk);
    FakePlatform platform(locale);
    // The -99 sentinels show whether a failed read wrote to its target.
    double d = -99;
    QCOMPARE(TextToDouble(text, &d), ok);
    if (ok) QCOMPARE(d, value);
    float f = -99;
    QCOMPARE(TextToSingle(text, &f), singleOk);
    // A text that is valid as a double can still fail as a single, as "3.5E+39" does above the
    // single's range.
    if (singleOk) QCOMPARE(f, float(value));
    if (!singleOk) QCOMPARE(f, -99.0f);  // a failed read leaves the target alone
}

void TestDecimalThousand::wholeNumbers_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("value");
    struct Row {
        const char* kind;
        const char* text;
        bool ok;
        qint64 value;
    };
    // Fractions round half to even: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2 and "1,5" gives 2. The
    // range is checked after rounding, so 32767.5 rounds to 32768 and fails as an integer, while
    // -32768.5 rounds to -32768 and succeeds. For a byte, 255.5 rounds to 256 and fails, while
    // -0.5 rounds to 0 and succeeds.
    const Row rows[] = {
        {"integer", "2.5", true, 2},
        {"integer", "3.5", true, 4},
        {"integer", "-2.5", true, -2},
        {"integer", "1,5", true, 2},
        {"integer", "32767.4", true, 32767},
        {"integer", "32767.5", false, 0},
        {"integer", "-32768.5", true, -32768},
        {"integer", "1E2", true, 100},
        {"integer", "", false, 0},
        {"integer", "x", false, 0},
        {"byte", "254.5", true, 254},
        {"byte", "255.5", false, 0},
        {"byte", "-0.5", true, 0},
        {"byte", "-1", false, 0},
        {"long", "2147483647", true, 2147483647},
        {"long", "2147483648", false, 0},
        {"long", "-2147483648", true, -2147483648LL},
        {"long", "1e9223372036854775807", false, 0},
        {"long", "5e-9223372036854775808", true, 0},
        {"integer", "-7E+99999999999999999999", false, 0},
        {"byte", "2E-99999999999999999999", true, 0},
    };
    for (const QString& locale : kLocales)
        for (const Row& r : rows)
            QTest::addRow("%s %s %s", qPrintable(locale), r.kind, r.text)
                << locale << QString::fromLatin1(r.kind) << QString::fromLatin1(r.text) << r.ok
                << r.value;
}

void TestDecimalThousand::wholeNumbers() {
    QFETCH(QString, locale);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, value);
    FakePlatform platform(locale);
    qint64 got = 0;
    bool result = false;
    // Each kind reads into a target of its own width, and the value is widened to qint64 so one
    // comparison serves all three.
    if (kind == QLatin1String("integer")) {
        qint16 v = 0;
        result = TextToInteger(text, &v);
        got = v;
    } else if (kind == QLatin1String("byte")) {
        quint8 v = 0;
        result = TextToByte(text, &v);
        got = v;
    } else {
        qint32 v = 0;
        result = TextToLong(text, &v);
        got = v;
    }
    QCOMPARE(result, ok);
    if (ok) QCOMPARE(got, value);
}

void TestDecimalThousand::booleans_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("value");
    // True and False are read in any letter case. Numbers are read as well: zero, including "0,0",
    // is false, and any other value such as -1 or 0.5 is true. A number whose exponent overflows
    // fails, while one whose exponent underflows is zero and so false.
    QTest::newRow("True") << "True" << true << true;
    QTest::newRow("false lower") << "false" << true << false;
    QTest::newRow("TRUE upper") << "TRUE" << true << true;
    QTest::newRow("zero") << "0" << true << false;
    QTest::newRow("minus one") << "-1" << true << true;
    QTest::newRow("decimal zero, comma") << "0,0" << true << false;
    QTest::newRow("fraction") << "0.5" << true << true;
    QTest::newRow("word") << "yes" << false << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("huge exponent") << "1e9223372036854775807" << false << false;
    QTest::newRow("tiny exponent") << "3e-9223372036854775808" << true << false;
}

void TestDecimalThousand::booleans() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(bool, value);
    // The locales are looped here rather than in the data table, so each row name stays free of a
    // symbol.
    for (const QString& locale : kLocales) {
        FakePlatform platform(locale);
        bool b = false;
        QCOMPARE(TextToBoolean(text, &b), ok);
        if (ok) QCOMPARE(b, value);
    }
    // Writing always gives the capitalised words, whatever casing was read.
    QCOMPARE(BooleanToText(true), QStringLiteral("True"));
    QCOMPARE(BooleanToText(false), QStringLiteral("False"));
}

void TestDecimalThousand::unitSymbol_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // The text is written in the unit's symbol and must convert to the value and format back to
    // the same text.
    QTest::newRow("unit comma, locale point") << ","
                                              << "."
                                              << "12,5" << 12.5;
    QTest::newRow("unit point, locale comma") << "."
                                              << ","
                                              << "12.5" << 12.5;
    QTest::newRow("both comma") << ","
                                << ","
                                << "12,5" << 12.5;
    QTest::newRow("both point") << "."
                                << "."
                                << "-0.25" << -0.25;
    // No unit file opened yet: numbers keep the locale's symbol.
    QTest::newRow("no unit symbol, locale comma") << ""
                                                  << ","
                                                  << "12,5" << 12.5;
}

void TestDecimalThousand::unitSymbol() {
    QFETCH(QString, unit);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, value);
    FakePlatform platform(locale);
    gstrDecimalSymbol = unit;
    bool ok = false;
    // ConvertToDouble and ConvertToSingle read the unit's symbol when one is set and the locale's
    // when it is empty.
    QCOMPARE(ConvertToDouble(text, &ok), value);
    QVERIFY(ok);
    QCOMPARE(ConvertToSingle(text, &ok), float(value));
    QVERIFY(ok);
    QCOMPARE(FormatDouble(value), text);
    QCOMPARE(FormatSingle(float(value)), text);
    // gstrLocaleDecimalSymbol follows the fake platform's locale, untouched by the unit symbol.
    QCOMPARE(gstrLocaleDecimalSymbol, locale);
    gstrDecimalSymbol.clear();
}

void TestDecimalThousand::unitSymbolFailures() {
    for (const QString& locale : kLocales) {
        FakePlatform platform(locale);
        gstrDecimalSymbol = QStringLiteral(",");
        bool ok = true;
        // An empty text and a text with two symbols, such as "1,2,3", both fail.
        ConvertToDouble(QString(), &ok);
        QVERIFY(!ok);
        ConvertToDouble(QStringLiteral("1,2,3"), &ok);
        QVERIFY(!ok);
        // 4E+38 is above the single maximum of about 3.402823E+38, so it fails as a single but
        // reads as a double.
        ConvertToSingle(QStringLiteral("4E+38"), &ok);
        QVERIFY(!ok);
        QCOMPARE(ConvertToDouble(QStringLiteral("4E+38"), &ok), 4e38);
        QVERIFY(ok);
        // A change of the locale's symbol takes effect at the next conversion.
        platform.decimal.symbol =
            locale == QLatin1String(".") ? QStringLiteral(",") : QStringLiteral(".");
        // DoubleToText follows the locale and ignores the unit symbol: under the "," locale it now
        // gives "0.5" even though the unit symbol is ",".
        QCOMPARE(DoubleToText(0.5), QStringLiteral("0") + platform.decimal.symbol + u'5');
        gstrDecimalSymbol.clear();
    }
}

// These tests need no widgets, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestDecimalThousand)
#include "tst_decimalthousand.moc"
