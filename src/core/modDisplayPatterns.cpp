#include "core/modDisplayPatterns.h"

#include <QMetaType>

#include "core/modDecimalThousand.h"

// Each pattern stays empty until SetDisplayPatterns writes it, and gstrTotalizerPattern stays
// empty after that too.
QString gstrPresetVolPattern;
QString gstrPresetCurPattern;
QString gstrPresetPricePattern;
QString gstrRegisterVolPattern;
QString gstrRegisterCurPattern;
QString gstrRegisterRatePattern;
QString gstrRegisterPricePattern;
QString gstrTotalizerPattern;

namespace {

// The point of patterns and of internal number texts, whatever the unit's or the locale's symbol.
const QChar kPoint = QLatin1Char('.');

bool IsBlank(QChar ch) {
    return ch == QLatin1Char(' ') || ch == QLatin1Char('\t') || ch == QLatin1Char('\n') ||
           ch == QLatin1Char('\r');
}

// A leading number split into its parts, digits exactly as typed.
struct LeadingNumber {
    bool negative = false;
    QString integerDigits;
    QString decimalDigits;
};

// A sign counts only as the first non-blank character, and a "+" leaves the number positive. A
// second point, or any character other than a digit, blank or the given point, ends the reading.
// With ",", "-1,5x" gives negative, "1" and "5"; with ".", "1.2.3" gives "1" and "2". Leading
// zeros are kept as typed.
LeadingNumber SplitLeadingNumber(const QString& text, QChar decimalPoint) {
    LeadingNumber number;
    bool signAllowed = true;
    bool inDecimals = false;
    for (const QChar ch : text) {
        if (IsBlank(ch)) continue;
        if (signAllowed && (ch == QLatin1Char('-') || ch == QLatin1Char('+'))) {
            number.negative = ch == QLatin1Char('-');
            signAllowed = false;
            continue;
        }
        signAllowed = false;
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            (inDecimals ? number.decimalDigits : number.integerDigits).append(ch);
        } else if (ch == decimalPoint && !inDecimals) {
            inDecimals = true;
        } else {
            break;
        }
    }
    return number;
}

// A general form with "." written out without its exponent: "1E-05" becomes "0.00001" and
// "1.5E+07" is written with all its digits, so that a leading-number reading of the text (which
// stops at the "E") gives the value itself and the display never shows 0.00001 as 1.
QString WithoutExponent(const QString& text) {
    const int e = text.indexOf(QLatin1Char('E'));
    if (e < 0) return text;
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QString mantissa = text.mid(negative ? 1 : 0, e - (negative ? 1 : 0));
    const int exponent = text.mid(e + 1).toInt();
    const int point = mantissa.indexOf(kPoint);
    const QString digits = point < 0 ? mantissa : mantissa.left(point) + mantissa.mid(point + 1);
    // integerLength is the number of digits before the point once the exponent is applied. For
    // "1E-05" it is 1 - 5 = -4, so four zeros follow "0.". For "1.5E+07" it is 1 + 7 = 8, so six
    // zeros pad "15".
    const int integerLength = (point < 0 ? static_cast<int>(mantissa.size()) : point) + exponent;
    QString plain;
    if (integerLength <= 0) {
        plain = QStringLiteral("0.") + QString(-integerLength, QLatin1Char('0')) + digits;
    } else if (integerLength >= digits.size()) {
        plain = digits + QString(integerLength - digits.size(), QLatin1Char('0'));
    } else {
        plain = digits.left(integerLength) + kPoint + digits.mid(integerLength);
    }
    return negative ? QLatin1Char('-') + plain : plain;
}

// General form of a number with "." as its decimal point, without an exponent.
QString GeneralFormWithPoint(double value) {
    QString text = DoubleToText(value);
    // DoubleToText writes the locale's symbol; swapping it for "." lets ReadLeadingNumber with
    // kPoint read the text whatever the PC locale.
    const QString locale = GetLocaleDecimalSymbol();
    if (!locale.isEmpty() && locale != QStringLiteral("."))
        text.replace(locale, QStringLiteral("."));
    return WithoutExponent(text);
}

// Same path as the double form, from SingleToText's seven significant digits, so 0.7f gives "0.7".
QString GeneralFormWithPoint(float value) {
    QString text = SingleToText(value);
    const QString locale = GetLocaleDecimalSymbol();
    if (!locale.isEmpty() && locale != QStringLiteral("."))
        text.replace(locale, QStringLiteral("."));
    return WithoutExponent(text);
}

// The number of a stored value: a text read with the unit's symbol, a number as the user sees
// it (a single through its seven-digit text).
double StoredValueNumber(const QVariant& value, QChar decimalPoint) {
    // A float goes through its seven-digit text, so a stored 9999.99f compares as 9999.99 against
    // a pattern maximum of 9999.99 and not as its slightly larger binary value.
    const int type = value.metaType().id();
    if (type == QMetaType::QString || type == QMetaType::QByteArray) {
        return ReadLeadingNumber(value.toString(), decimalPoint);
    }
    if (type == QMetaType::Float)
        return ReadLeadingNumber(GeneralFormWithPoint(value.toFloat()), kPoint);
    return value.toDouble();
}

// Adds one to a string of decimal digits.
QString IncrementDigits(QString digits) {
    // Carries from the right: "129" becomes "130", and an all-nines string such as "99" grows to
    // "100", which is how rounding gains an integer digit.
    int i = digits.size() - 1;
    while (i >= 0) {
        if (digits[i] == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
            --i;
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
    }
    return QLatin1Char('1') + digits;
}

// Writes a number with exactly `decimals` decimals, rounded halves away from zero on its
// digits as written: no leading zeros, no grouping, an integer part of zero written as nothing
// (".50"), a minus sign kept for a value that does not round to zero. A whole-number form whose
// value rounds to zero is written "0" so that it never shows as an empty text.
QString WriteWithDecimals(const LeadingNumber& number, int decimals, QChar decimalSymbol) {
    // Padding to one digit past the kept ones yields the deciding digit even when the value has
    // fewer decimals, and only that digit is looked at. Example: integer "0", decimals "125", 2
    // decimals. Kept is "012", the third decimal 5 lifts it to "013", the leading zero is dropped,
    // and the result is ".13".
    const QString decimalsPadded =
        number.decimalDigits.leftJustified(decimals + 1, QLatin1Char('0'));
    QString kept = number.integerDigits + decimalsPadded.left(decimals);
    if (decimalsPadded[decimals] >= QLatin1Char('5')) kept = IncrementDigits(kept);
    QString integerPart = kept.left(kept.size() - decimals);
    const QString decimalPart = kept.right(decimals);
    while (!integerPart.isEmpty() && integerPart[0] == QLatin1Char('0')) integerPart.remove(0, 1);

    // isZero decides the minus sign: "-0.004" with 2 decimals keeps "000" and gives ".00" without
    // a sign.
    bool isZero = integerPart.isEmpty();
    for (const QChar ch : decimalPart) {
        if (ch != QLatin1Char('0')) isZero = false;
    }
    // With no decimals the sign stays whenever an integer digit remains, and an empty integer part
    // gives "0": "-0.4" gives "0", "0.6" rounds to "1".
    if (decimals == 0)
        return integerPart.isEmpty()
                   ? QStringLiteral("0")
                   : (number.negative ? QStringLiteral("-") : QString()) + integerPart;
    QString result = (number.negative && !isZero) ? QStringLiteral("-") : QString();
    result += integerPart;
    result += decimalSymbol;
    result += decimalPart;
    return result;
}

// Counts the characters after the point: "8888.88" gives 2, and a pattern without a point gives 0.
int PatternDecimals(const QString& pattern) {
    const int point = pattern.indexOf(kPoint);
    return point < 0 ? 0 : static_cast<int>(pattern.size()) - point - 1;
}

// Falls back to "." while gstrDecimalSymbol is empty; only its first character is used.
QChar UnitDecimalSymbol() {
    return gstrDecimalSymbol.isEmpty() ? kPoint : gstrDecimalSymbol[0];
}

}  // namespace

// Built once and kept in DisplayQuantity order, so entry q belongs to quantity q.
const QStringList& DisplayQuantityKeys() {
    static const QStringList keys = {
        QStringLiteral("PresetVol"),     QStringLiteral("PresetCur"),
        QStringLiteral("PresetPrice"),   QStringLiteral("RegisterVol"),
        QStringLiteral("RegisterCur"),   QStringLiteral("RegisterRate"),
        QStringLiteral("RegisterPrice"), QStringLiteral("Totalizer")};
    return keys;
}

QChar DecimalSymbolOf(quint8 decimalSetting) {
    return decimalSetting == 0 ? kPoint : QLatin1Char(',');
}

QString ThousandsSymbolOf(quint8 thousandsSetting) {
    switch (thousandsSetting) {
        case 0:
            return QStringLiteral(".");
        case 1:
            return QStringLiteral(",");
        default:
            return QString();
    }
}

// Six positions are shared between integer and decimal digits. Resolution 2 gives "8888.88" and 0
// gives "888888". From 6 up no integer digit remains (".888888"), and a negative resolution counts
// as 0.
QString DisplayPattern(int resolution) {
    const int decimals = qMax(0, resolution);
    QString pattern(qMax(0, 6 - decimals), QLatin1Char('8'));
    if (decimals > 0) pattern += kPoint + QString(decimals, QLatin1Char('8'));
    return pattern;
}

// Resolution 2's "8888.88" reads as 9999.99; an empty pattern reads as 0.
double PatternMaximum(const QString& pattern) {
    QString nines = pattern;
    nines.replace(QLatin1Char('8'), QLatin1Char('9'));
    return ReadLeadingNumber(nines, kPoint);
}

QString* DisplayPatternGlobal(int quantity) {
    switch (quantity) {
        case kPresetVol:
            return &gstrPresetVolPattern;
        case kPresetCur:
            return &gstrPresetCurPattern;
        case kPresetPrice:
            return &gstrPresetPricePattern;
        case kRegisterVol:
            return &gstrRegisterVolPattern;
        case kRegisterCur:
            return &gstrRegisterCurPattern;
        case kRegisterRate:
            return &gstrRegisterRatePattern;
        case kRegisterPrice:
            return &gstrRegisterPricePattern;
        case kTotalizer:
            return &gstrTotalizerPattern;
        default:
            return nullptr;
    }
}

void SetDisplayPatterns(const DisplaySettings& settings) {
    gstrDecimalSymbol = DecimalSymbolOf(settings.decimalSymbol);
    // Clearing all eight and filling only quantities 0 to 6 leaves the totalizer pattern empty
    // whatever its resolution.
    for (int q = 0; q < kDisplayQuantityCount; ++q) DisplayPatternGlobal(q)->clear();
    for (int q = kPresetVol; q <= kRegisterPrice; ++q) {
        *DisplayPatternGlobal(q) = DisplayPattern(settings.resolutions[q]);
    }
}

double ReadLeadingNumber(const QString& text, QChar decimalPoint) {
    const LeadingNumber number = SplitLeadingNumber(text, decimalPoint);
    // A text without digits, such as a lone sign or point, gives 0.0. A missing integer part
    // becomes "0", so ".5" reads 0.5.
    if (number.integerDigits.isEmpty() && number.decimalDigits.isEmpty()) return 0.0;
    QString plain = number.negative ? QStringLiteral("-") : QString();
    plain += number.integerDigits.isEmpty() ? QStringLiteral("0") : number.integerDigits;
    if (!number.decimalDigits.isEmpty()) plain += kPoint + number.decimalDigits;
    return plain.toDouble();
}

QString DisplayValueText(const QVariant& value) {
    const int type = value.metaType().id();
    if (type == QMetaType::QString || type == QMetaType::QByteArray) return value.toString();
    if (type == QMetaType::Float) return GeneralFormWithPoint(value.toFloat());
    return GeneralFormWithPoint(value.toDouble());
}

bool IsValueInDisplayRange(const DisplaySettings& settings, quint8 quantity, const QString& typed,
                           const QVariant& stored) {
    if (quantity >= kDisplayQuantityCount) return false;
    const QChar d = DecimalSymbolOf(settings.decimalSymbol);
    const int resolution = settings.resolutions[quantity];

    const QString trimmed = typed.trimmed();
    // A lone symbol would otherwise pass every later check as the value 0.
    if (trimmed == QStringLiteral(".") || trimmed == QStringLiteral(",")) return false;

    // Only the unit's symbol counts as a point. Without it at most six characters pass, with it at
    // most seven, signs and blanks included. With ",", "1.5" has no point, so it reads as 1 with
    // no decimals.
    const int point = typed.indexOf(d);
    if (point < 0 && typed.size() >= 7) return false;
    if (point >= 0 && typed.size() >= 8) return false;

    const double typedValue = ReadLeadingNumber(typed, d);
    if (typedValue > 999999.0) return false;

    // Every character after the symbol counts as a decimal, so "12,5x" has two.
    const int decimals = point < 0 ? 0 : static_cast<int>(typed.size()) - point - 1;
    if (decimals > resolution) return false;

    if (quantity == kTotalizer) return true;
    // Example for resolution 2: the maximum is 9999.99, so "12345,6" is refused unless the stored
    // value already exceeds 9999.99.
    const double maximum = PatternMaximum(DisplayPattern(resolution));
    // A value that already lay beyond the display range may be replaced by any value that
    // passed the checks above.
    if (StoredValueNumber(stored, d) > maximum) return true;
    return typedValue <= maximum;
}

QString FormatWithSymbols(const DisplaySettings& settings, const QVariant& value) {
    const QChar d = DecimalSymbolOf(settings.decimalSymbol);
    const QString s = ThousandsSymbolOf(settings.thousandsSymbol);

    // Numbers arrive with "." and are switched to ",". A text without the unit's symbol is reduced
    // to the general form of its leading number, so "12x" becomes "12".
    QString x = DisplayValueText(value);
    if (d == QLatin1Char(',')) x.replace(kPoint, QLatin1Char(','));
    if (!x.contains(d)) x = GeneralFormWithPoint(ReadLeadingNumber(x, d));

    // Such a value gets no thousands symbol: "1234.567" is returned as it is.
    if (x.size() >= 4 && x[x.size() - 4] == d) return x;  // exactly three decimals

    if (x.contains(d)) {
        // The sign is taken from the value, so "-0,00" reads as -0.0, is not below zero and loses
        // its minus.
        const bool negative = ReadLeadingNumber(x, d) < 0;
        if (negative) x = x.mid(x.indexOf(QLatin1Char('-')) + 1);
        const int point = x.indexOf(d);
        const QString decimalPart = x.mid(point + 1);
        // Rebuilding the integer part from its number drops leading zeros and blanks. Eight digits
        // or more give an empty text; from four digits one symbol goes before the last three, so
        // "12345" becomes "12.345" with ".".
        QString integerPart = GeneralFormWithPoint(ReadLeadingNumber(x.left(point), d));
        if (integerPart.size() >= 8) return QString();
        if (integerPart.size() >= 4) integerPart.insert(integerPart.size() - 3, s);
        QString result = integerPart + d + decimalPart;
        if (negative) result.prepend(QLatin1Char('-'));
        return result;
    }

    // Whole numbers of up to three digits stay as they are. Up to eight digits get one symbol
    // before the last three, so 1234567 with "." becomes "1234.567". Larger ones give an empty
    // text.
    const double n = ReadLeadingNumber(x, d);
    if (n >= -999.0 && n <= 999.0) return x;
    if ((n > 999.0 && n <= 99999999.0) || (n < -999.0 && n >= -99999999.0)) {
        x.insert(x.size() - 3, s);
        return x;
    }
    return QString();
}

QString FormatToPattern(const QString& value, const QString& pattern) {
    const QChar d = UnitDecimalSymbol();
    const double number = ReadLeadingNumber(value, d);
    // Zero in any form, and a text with no number, answers "0".
    if (number == 0.0) return QStringLiteral("0");
    // The limit is the maximum of gstrPresetVolPattern, which reads as 0 while that pattern is
    // empty, so any positive value is then returned unchanged; values without the symbol are also
    // returned unchanged.
    if (number > PatternMaximum(gstrPresetVolPattern) || !value.contains(d)) return value;
    const QString valueDecimals = value.mid(value.indexOf(d) + 1);
    const int decimals = PatternDecimals(pattern);
    // Example with pattern "8888.88" and ",": "12,3" becomes "12,30", "12,345" rounds to "12,35",
    // and "12,34" is returned as it is.
    if (valueDecimals.size() == decimals) return value;
    return WriteWithDecimals(SplitLeadingNumber(value, d), decimals, d);
}

QString FormatToPatternKeepDecimals(const QString& value, const QString& pattern) {
    const QChar d = UnitDecimalSymbol();
    // The limit is the pattern's own number, e.g. 8888.88 for "8888.88", not its nines maximum.
    if (ReadLeadingNumber(value, d) > ReadLeadingNumber(pattern, kPoint)) return value;
    const int decimals = PatternDecimals(pattern);
    LeadingNumber number = SplitLeadingNumber(value, d);
    // Cut, not rounded, to the pattern's decimals; a pattern without decimals rounds.
    if (pattern.contains(kPoint)) number.decimalDigits.truncate(decimals);
    // Unlike FormatToPattern, zero is not special here: "0" with two decimals writes ",00".
    return WriteWithDecimals(number, decimals, d);
}
