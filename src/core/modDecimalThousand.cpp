/*
 * Converts between numbers and texts for the unit display and for files, and truncates and rounds
 * values on their decimal digits rather than their binary ones. Each value first becomes a
 * DecimalText, rounded to 15 significant digits for a double or 7 for a float; formatting builds
 * the text from those digits, and truncation and pattern rounding cut them with ScaleTo. Texts are
 * read by reducing them to a canonical "-12.5e3" form that std::from_chars parses in full. Unit
 * texts swap gstrDecimalSymbol with the locale symbol, which every converting call refreshes into
 * gstrLocaleDecimalSymbol first. CutSingleText and RoundSingleText work on the digits of a float's
 * display text.
 */
#include "core/modDecimalThousand.h"

#include <QRegularExpression>
#include <QVariant>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/Platform.h"
#include "core/modDisplayPatterns.h"

// The unit's decimal symbol, only read by these functions. When it is empty or equal to the locale
// symbol, texts pass between unit and locale unchanged.
QString gstrDecimalSymbol;
// Holds the symbol fetched by the latest converting or formatting call, which overwrites it before
// use.
QString gstrLocaleDecimalSymbol;

namespace {

// Keeps at least one digit: "007" gives "7", "000" gives "0".
QString StripLeadingZerosOf(const QString& digits) {
    qsizetype k = 0;
    while (k < digits.size() - 1 && digits[k] == u'0') ++k;
    return digits.mid(k);
}

// A number as decimal digits: value = (negative ? -1 : 1) * 0.d1d2d3... * 10^(exponent + 1),
// that is the first digit stands at the position 10^exponent. `digits` carries no trailing
// zeros; zero is the digits "0" with exponent 0.
struct DecimalText {
    bool negative = false;
    QString digits = QStringLiteral("0");
    int exponent = 0;
    bool IsZero() const { return digits == QLatin1String("0"); }
};

// The value rounded to `significant` digits (to nearest, from its exact binary value).
template <typename T>
DecimalText ToDecimalText(T value, int significant) {
    DecimalText d;
    if (value == 0 || !std::isfinite(value)) return d;
    char buffer[64];
    // With significant 7 the value 123456 gives "1.234560e+05": one digit before the point and six
    // after, rounded to nearest from the exact binary value.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::scientific, significant - 1);
    const QString text = QString::fromLatin1(buffer, int(result.ptr - buffer));
    // "-1.234560e+05"
    int pos = 0;
    if (text.startsWith(u'-')) {
        d.negative = true;
        pos = 1;
    }
    const qsizetype e = text.indexOf(u'e');
    QString mantissa = text.mid(pos, e - pos);
    mantissa.remove(u'.');
    d.exponent = text.mid(e + 1).toInt();
    while (mantissa.size() > 1 && mantissa.endsWith(u'0')) mantissa.chop(1);
    d.digits = mantissa;
    if (d.IsZero()) d = DecimalText();
    return d;
}

// The exponent digits ([+|-]digits, any length) as a number held within +-10^15: far beyond
// any exponent a double can use, and far enough from the limits of qint64 that adding the
// position of a digit of the text can never overflow.
qint64 SaturatedExponent(const QString& text) {
    // Later digits are ignored once the magnitude reaches this bound, so an exponent text of any
    // length never overflows.
    constexpr qint64 kLimit = 1'000'000'000'000'000;
    qsizetype i = 0;
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+')) i = 1;
    qint64 magnitude = 0;
    for (; i < text.size() && magnitude < kLimit; ++i)
        magnitude = magnitude * 10 + text[i].digitValue();
    magnitude = qMin(magnitude, kLimit);
    return negative ? -magnitude : magnitude;
}

// True when the canonical number text's magnitude is below 1 (the decimal exponent of its first
// significant digit is negative).
bool IsBelowOne(const QString& canonical) {
    QString text = canonical;
    if (text.startsWith(u'-')) text.remove(0, 1);
    qint64 exponent = 0;
    const qsizetype e = text.indexOf(u'e');
    if (e >= 0) {
        exponent = SaturatedExponent(text.mid(e + 1));
        text.truncate(e);
    }
    const qsizetype point = text.indexOf(u'.');
    const QString whole = StripLeadingZerosOf(point < 0 ? text : text.left(point));
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    qint64 first = 0;
    // Example "12.5e3": whole "12" puts the first digit at 10^1, plus 3 gives 4, not below one.
    // "0.00012e-400": three leading fraction zeros put it at 10^-4, plus -400 gives -404, below
    // one.
    if (whole != QLatin1String("0")) {
        first = whole.size() - 1;
    } else {
        qsizetype k = 0;
        while (k < fraction.size() && fraction[k] == u'0') ++k;
        if (k == fraction.size()) return true;  // zero
        first = -(k + 1);
    }
    return first + exponent < 0;
}

// Reads a canonical number text ("-12.5e3") into the nearest value of the type. A value beyond
// the type's range fails; one too small for it reads as zero.
template <typename T>
bool ParseCanonical(const QString& canonical, T* out) {
    const QByteArray latin = canonical.toLatin1();
    const char* first = latin.constData();
    const char* last = first + latin.size();
    T value{};
    const auto result = std::from_chars(first, last, value);
    // Any text left unread fails, so "1.5x" is not read as 1.5.
    if (result.ptr != last) return false;
    // from_chars gives out of range both for overflow and underflow; IsBelowOne tells them apart
    // so "1e-400" reads as 0 while "1e400" fails.
    if (result.ec == std::errc::result_out_of_range) {
        if (!IsBelowOne(canonical)) return false;
        value = T(0);
    } else if (result.ec != std::errc()) {
        return false;
    }
    if (!std::isfinite(value)) return false;
    *out = value;
    return true;
}

// Reads [+|-]digits[sep digits][E[+|-]digits] where sep is any of `separators`, with blanks
// allowed around it. Answers a canonical text for from_chars ("-12.5e3") or an empty string.
QString CanonicalNumber(const QString& input, const QString& separators) {
    const QString text = input.trimmed();
    qsizetype i = 0;
    const qsizetype n = text.size();
    QString out;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        // A plus is dropped because std::from_chars does not accept a leading plus on the number;
        // the exponent keeps its sign.
        if (text[i] == u'-') out += u'-';
        ++i;
    }
    QString whole, fraction;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) whole += text[i++];
    if (i < n && separators.contains(text[i])) {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) fraction += text[i++];
    }
    // ".5" gives "0.5" and "5." gives "5", but "." or "-" alone has no digits and fails.
    if (whole.isEmpty() && fraction.isEmpty()) return QString();
    out += whole.isEmpty() ? QStringLiteral("0") : whole;
    if (!fraction.isEmpty()) out += u'.' + fraction;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        QString exponent;
        if (i < n && (text[i] == u'-' || text[i] == u'+')) exponent += text[i++];
        QString expDigits;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) expDigits += text[i++];
        // "1e" or "1e+" fails rather than reading as 1.
        if (expDigits.isEmpty()) return QString();
        out += u'e' + exponent + expDigits;
    }
    // Any character left, such as a second separator or a blank inside the number, fails the whole
    // text.
    if (i != n) return QString();
    return out;
}

// The general form: positional, or exponent form ("1E-05", "1.234568E+07") when the exponent
// is below -4 or not below the significant-digit count.
QString GeneralForm(const DecimalText& d, int significant, const QString& symbol) {
    if (d.IsZero()) return QStringLiteral("0");
    QString out = d.negative ? QStringLiteral("-") : QString();
    const QString& digits = d.digits;
    // With 7 digits, 12345678 is digits "1234568" at exponent 7, which is not below 7, giving
    // "1.234568E+07"; 0.00001 is exponent -5, giving "1E-05". The exponent has at least two
    // digits.
    if (d.exponent < -4 || d.exponent >= significant) {
        out += digits.left(1);
        if (digits.size() > 1) out += symbol + digits.mid(1);
        out += u'E';
        out += d.exponent < 0 ? u'-' : u'+';
        out += QString::number(std::abs(d.exponent)).rightJustified(2, u'0');
        return out;
    }
    // Examples with ".": 0.00123 (exponent -3) gives "0.00123", 1200 (digits "12", exponent 3)
    // gives "1200", 12.5 (digits "125", exponent 1) gives "12.5".
    if (d.exponent < 0) {
        out += u'0' + symbol + QString(-d.exponent - 1, u'0') + digits;
    } else if (digits.size() <= d.exponent + 1) {
        out += digits + QString(d.exponent + 1 - digits.size(), u'0');
    } else {
        out += digits.left(d.exponent + 1) + symbol + digits.mid(d.exponent + 1);
    }
    return out;
}

// Adds one to a string of decimal digits.
QString IncrementDigits(QString digits) {
    qsizetype i = digits.size() - 1;
    while (i >= 0) {
        if (digits[i] == u'9') {
            digits[i] = u'0';
            --i;
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
    }
    // Every digit was 9 and is now 0, so a new leading 1 is added: "999" gives "1000".
    return u'1' + digits;
}

// |value| * 10^decimals as whole-number digits, together with whether anything non-zero was
// dropped and the first dropped digit.
struct Scaled {
    QString digits;
    bool droppedNonZero = false;
    int firstDropped = 0;
};

Scaled ScaleTo(const DecimalText& d, int decimals) {
    Scaled s;
    // Example 12.345 (digits "12345", exponent 1) with 2 decimals: keep is 4, giving "1234" with
    // first dropped digit 5. For 12 (digits "12") keep 4 pads to "1200" and drops nothing.
    const qsizetype keep = qsizetype(d.exponent) + 1 + decimals;  // digits before the cut
    if (d.IsZero()) {
        s.digits = QStringLiteral("0");
        return s;
    }
    // The whole value lies below the last kept place: 0.004 with 2 decimals has keep 0, giving "0"
    // with first dropped digit 4; with 1 decimal keep is -1 and the first dropped place holds a
    // leading 0.
    if (keep <= 0) {
        s.digits = QStringLiteral("0");
        s.droppedNonZero = true;
        s.firstDropped = keep == 0 ? d.digits[0].digitValue() : 0;
        return s;
    }
    if (keep >= d.digits.size()) {
        s.digits = d.digits + QString(keep - d.digits.size(), u'0');
    } else {
        s.digits = d.digits.left(keep);
        s.droppedNonZero = true;  // digits carry no trailing zeros
        s.firstDropped = d.digits[keep].digitValue();
    }
    s.digits = StripLeadingZerosOf(s.digits);
    return s;
}

// The number of decimals of a factor 10^n, or -1.
int PowerOfTenDecimals(double factor) {
    double p = 1;
    // Repeated multiplication by 10 stays exact up to 10^22 in double, so only an exact power of
    // ten from 1 to 10^22 is matched.
    for (int n = 0; n <= 22; ++n, p *= 10) {
        if (factor == p) return n;
    }
    return -1;
}

// Int(value * factor) / factor on the decimal text of the value.
template <typename T>
T TruncateDecimal(T value, T factor, int significant) {
    if (!std::isfinite(value) || !std::isfinite(factor) || factor <= 0) return value;
    const DecimalText d = ToDecimalText(value, significant);
    const int decimals = PowerOfTenDecimals(double(factor));
    if (decimals >= 0) {
        const Scaled s = ScaleTo(d, decimals);
        QString whole = s.digits;
        // Int() moves a negative value down, away from zero.
        if (d.negative && s.droppedNonZero) whole = IncrementDigits(whole);
        QString canonical = (d.negative ? QStringLiteral("-") : QString()) + whole;
        if (decimals > 0) canonical += QStringLiteral("e-") + QString::number(decimals);
        T result{};
        // A result beyond the type's range keeps the original value.
        if (!ParseCanonical(canonical, &result)) return value;
        // Turns a zero result into positive zero.
        return result == 0 ? T(0) : result;
    }
    // Any other factor: the product in double precision, freed of the binary noise beyond
    // 15 significant digits before Int() is taken.
    double decimalValue = 0;
    ParseCanonical(GeneralForm(d, 99, QStringLiteral(".")), &decimalValue);
    const double product = decimalValue * double(factor);
    if (!std::isfinite(product)) return value;
    double cleaned = product;
    // Rounding the product to 15 digits lets a product such as 2.9999999999999996 read as 3, so
    // floor gives 3 instead of 2.
    ParseCanonical(GeneralForm(ToDecimalText(product, 15), 99, QStringLiteral(".")), &cleaned);
    const double quotient = std::floor(cleaned) / double(factor);
    if (!std::isfinite(quotient)) return value;
    return T(quotient);
}

QString ReplaceSymbol(QString text, const QString& from, const QString& to) {
    // An empty or identical symbol leaves the text as it is.
    if (from.isEmpty() || to.isEmpty() || from == to) return text;
    return text.replace(from, to);
}

// Reads a text written with the unit's symbol by the locale's rules.
template <typename T>
bool ConvertUnitText(const QString& text, T* value) {
    gstrLocaleDecimalSymbol = GetLocaleDecimalSymbol();
    const QString localeText = ReplaceSymbol(text, gstrDecimalSymbol, gstrLocaleDecimalSymbol);
    // A one-character locale symbol is the only separator accepted; a longer one is first replaced
    // by "." everywhere, and "." becomes the separator.
    QString separators =
        gstrLocaleDecimalSymbol.size() == 1 ? gstrLocaleDecimalSymbol : QStringLiteral(".");
    const QString canonical = CanonicalNumber(
        gstrLocaleDecimalSymbol.size() == 1
            ? localeText
            : QString(localeText).replace(gstrLocaleDecimalSymbol, QStringLiteral(".")),
        separators);
    if (canonical.isEmpty()) return false;
    return ParseCanonical(canonical, value);
}

template <typename T>
bool FileTextToNumber(const QString& text, T* value) {
    // File texts accept either "." or "," as the separator, whatever the locale or unit symbol.
    const QString canonical = CanonicalNumber(text, QStringLiteral(".,"));
    return !canonical.isEmpty() && ParseCanonical(canonical, value);
}

// Whole numbers: halves to even, then the range of the type.
bool TextToWhole(const QString& text, double minimum, double maximum, double* whole) {
    double value = 0;
    if (!FileTextToNumber(text, &value)) return false;
    // "2.5" gives 2, "3.5" gives 4. The range test comes after rounding: for a byte "254.5" gives
    // 254 and passes, "255.5" gives 256 and fails.
    const double rounded = std::nearbyint(value);  // the default rounding: halves to even
    if (rounded < minimum || rounded > maximum) return false;
    *whole = rounded == 0 ? 0 : rounded;
    return true;
}

QString PatternForm(const DecimalText& d, const QString& pattern, const QString& symbol) {
    const qsizetype point = pattern.indexOf(u'.');
    const QString wholePart = point < 0 ? pattern : pattern.left(point);
    const QString decimalPart = point < 0 ? QString() : pattern.mid(point + 1);
    // Any character in the decimal part counts towards the maximum decimals; only zeros count
    // towards the minimum, in both parts.
    const int minWhole = int(wholePart.count(u'0'));
    const int minDecimals = int(decimalPart.count(u'0'));
    const int maxDecimals = int(decimalPart.size());

    const Scaled s = ScaleTo(d, maxDecimals);
    QString digits = s.digits;
    // Example 2.345 with "0.00": its 15-digit text "2345" is cut to "234" with 5 dropped, so it
    // becomes "235" and then "2.35".
    if (s.firstDropped >= 5) digits = IncrementDigits(digits);  // halves away from zero
    // Pads so at least one whole digit stands before the fraction digits: "50" with 2 decimals
    // becomes "050".
    if (digits.size() <= maxDecimals)
        digits = QString(maxDecimals + 1 - digits.size(), u'0') + digits;
    QString whole = digits.left(digits.size() - maxDecimals);
    QString fraction = digits.right(maxDecimals);
    while (fraction.size() > minDecimals && fraction.endsWith(u'0')) fraction.chop(1);
    whole = StripLeadingZerosOf(whole);
    // With no zero in the whole part, 0.5 and "#.##" give ".5".
    if (whole == QLatin1String("0") && minWhole == 0) whole.clear();
    if (whole.size() < minWhole) whole = QString(minWhole - whole.size(), u'0') + whole;

    // -0.004 with "0.00" rounds to "0.00" with no minus, since every shown digit is zero.
    bool allZero = true;
    for (const QChar c : whole + fraction) allZero = allZero && c == u'0';
    QString out = (d.negative && !allZero) ? QStringLiteral("-") : QString();
    out += whole;
    if (!fraction.isEmpty()) out += symbol + fraction;
    return out;
}

}  // namespace

QString GetLocaleDecimalSymbol() {
    return DecimalSource().LocaleDecimalSymbol();
}

double ConvertToDouble(const QString& text, bool* ok) {
    double value = 0;
    const bool success = ConvertUnitText(text, &value);
    if (ok) *ok = success;
    // A failed read returns 0 and reports False through ok when it is given.
    return success ? value : 0.0;
}

float ConvertToSingle(const QString& text, bool* ok) {
    float value = 0;
    const bool success = ConvertUnitText(text, &value);
    if (ok) *ok = success;
    return success ? value : 0.0f;
}

QString FormatDouble(double value) {
    gstrLocaleDecimalSymbol = GetLocaleDecimalSymbol();
    const QString text = DoubleToText(value);
    // Example 12.5 with locale "," and unit ".": "12,5" becomes "12.5".
    return ReplaceSymbol(text, gstrLocaleDecimalSymbol, gstrDecimalSymbol);
}

QString FormatSingle(float value) {
    gstrLocaleDecimalSymbol = GetLocaleDecimalSymbol();
    const QString text = SingleToText(value);
    return ReplaceSymbol(text, gstrLocaleDecimalSymbol, gstrDecimalSymbol);
}

double TruncateDouble(double value, double factor) {
    return TruncateDecimal(value, factor, 15);
}

float TruncateSingle(float value, float factor) {
    return TruncateDecimal(value, factor, 7);
}

bool TextToDouble(const QString& text, double* value) {
    double v = 0;
    if (!FileTextToNumber(text, &v)) return false;
    *value = v;
    return true;
}

bool TextToSingle(const QString& text, float* value) {
    float v = 0;
    if (!FileTextToNumber(text, &v)) return false;
    *value = v;
    return true;
}

bool TextToLong(const QString& text, qint32* value) {
    double whole = 0;
    // Rounded halves to even first, so "2147483647.4" passes and "2147483647.5" fails.
    if (!TextToWhole(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(),
                     &whole))
        return false;
    *value = qint32(whole);
    return true;
}

bool TextToInteger(const QString& text, qint16* value) {
    double whole = 0;
    if (!TextToWhole(text, -32768, 32767, &whole)) return false;
    *value = qint16(whole);
    return true;
}

bool TextToByte(const QString& text, quint8* value) {
    double whole = 0;
    if (!TextToWhole(text, 0, 255, &whole)) return false;
    *value = quint8(whole);
    return true;
}

bool TextToBoolean(const QString& text, bool* value) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        *value = true;
        return true;
    }
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        *value = false;
        return true;
    }
    double number = 0;
    // Any other text must be a number: zero gives False and any other value True, so "0.0" is
    // False and "-1" is True; a non-number leaves *value as it was.
    if (!FileTextToNumber(t, &number)) return false;
    *value = number != 0;
    return true;
}

QString BooleanToText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString SingleToText(float value) {
    gstrLocaleDecimalSymbol = GetLocaleDecimalSymbol();
    // Example 1/3 as a float gives "0.3333333" with the locale symbol.
    return GeneralForm(ToDecimalText(value, 7), 7, gstrLocaleDecimalSymbol);
}

QString DoubleToText(double value) {
    gstrLocaleDecimalSymbol = GetLocaleDecimalSymbol();
    return GeneralForm(ToDecimalText(value, 15), 15, gstrLocaleDecimalSymbol);
}

double SingleToDouble(float value) {
    double seen = 0.0;
    // The float 0.1f, whose exact value is 0.100000001490116..., gives the text "0.1" and so the
    // double 0.1.
    ParseCanonical(GeneralForm(ToDecimalText(value, 7), 7, QStringLiteral(".")), &seen);
    return seen;
}

QString FormatPattern(double value, const QString& pattern) {
    gstrLocaleDecimalSymbol = GetLocaleDecimalSymbol();
    return PatternForm(ToDecimalText(value, 15), pattern, gstrLocaleDecimalSymbol);
}

QString FormatPattern(float value, const QString& pattern) {
    gstrLocaleDecimalSymbol = GetLocaleDecimalSymbol();
    return PatternForm(ToDecimalText(value, 7), pattern, gstrLocaleDecimalSymbol);
}

namespace {

// "-0012.300" style clean-up of a decimal text with ".": no trailing zeros after the point, no
// lone point, no leading zeros before the integer digits, no minus on zero.
QString TidyDecimalText(bool negative, QString integerDigits, QString decimalDigits) {
    while (decimalDigits.endsWith(QLatin1Char('0'))) decimalDigits.chop(1);
    while (integerDigits.size() > 1 && integerDigits.startsWith(QLatin1Char('0')))
        integerDigits.remove(0, 1);
    if (integerDigits.isEmpty()) integerDigits = QStringLiteral("0");
    QString text = integerDigits;
    if (!decimalDigits.isEmpty()) text += QLatin1Char('.') + decimalDigits;
    // ("0", "") counts as zero, so a negative zero shows as "0"; "-0012.300" tidies to "-12.3".
    const bool zero = integerDigits == QStringLiteral("0") && decimalDigits.isEmpty();
    if (negative && !zero) text.prepend(QLatin1Char('-'));
    return text;
}

struct DecimalParts {
    bool negative = false;
    QString integerDigits;
    QString decimalDigits;
};

DecimalParts SplitSingleText(float value) {
    // A leading minus is taken off first; the rest is split at its first "." into integer and
    // decimal digits.
    QString text = DisplayValueText(QVariant::fromValue<float>(value));
    DecimalParts parts;
    if (text.startsWith(QLatin1Char('-'))) {
        parts.negative = true;
        text.remove(0, 1);
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    parts.integerDigits = point < 0 ? text : text.left(point);
    parts.decimalDigits = point < 0 ? QString() : text.mid(point + 1);
    return parts;
}

}  // namespace

QString CutSingleText(float value, int decimals) {
    const DecimalParts parts = SplitSingleText(value);
    // The decimal digits are cut, never rounded: 1.2399 with 2 decimals gives "1.23". A negative
    // count keeps no decimals.
    const int kept = std::max(0, decimals);
    return TidyDecimalText(parts.negative, parts.integerDigits, parts.decimalDigits.left(kept));
}

QString RoundSingleText(float value, int decimals) {
    const DecimalParts parts = SplitSingleText(value);
    const int kept = std::max(0, decimals);
    // Nothing beyond the kept decimals, so only tidying is needed; rest below is therefore never
    // empty.
    if (parts.decimalDigits.size() <= kept)
        return TidyDecimalText(parts.negative, parts.integerDigits, parts.decimalDigits);

    QString digits = parts.integerDigits + parts.decimalDigits.left(kept);
    const QString rest = parts.decimalDigits.mid(kept);
    bool up = false;
    // Halves go to the even digit: 0.125 with 2 decimals keeps "012" and stays 0.12, 0.135 rounds
    // to 0.14, and 0.1251 rounds up because a non-zero digit follows the 5.
    if (rest[0] > QLatin1Char('5')) {
        up = true;
    } else if (rest[0] == QLatin1Char('5')) {
        const bool moreThanHalf = rest.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
        const int lastKept = digits.isEmpty() ? 0 : digits.back().digitValue();
        up = moreThanHalf || lastKept % 2 == 1;
    }
    if (up) {
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[i] == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        // The carry ran past every digit: 9.96 with 1 decimal turns "99" into "00", which becomes
        // "100".
        if (i < 0) digits.prepend(QLatin1Char('1'));
    }
    // The last `kept` digits are the decimals: "100" with 1 kept gives "10" and "0", which tidies
    // to "10".
    const qsizetype integerCount = digits.size() - kept;
    return TidyDecimalText(parts.negative, digits.left(integerCount), digits.mid(integerCount));
}
