#pragma once
// The one module of number rules. Two decimal symbols meet here: the unit's (gstrDecimalSymbol,
// "." or ",", from its display syntax), with which every number is shown and typed, and the
// PC locale's (gstrLocaleDecimalSymbol, from DecimalSource()), with which unit files and logs
// write numbers.

#include <QString>
#include <QtGlobal>

extern QString gstrDecimalSymbol;        // the unit's symbol; empty until a unit file is open
extern QString gstrLocaleDecimalSymbol;  // refreshed before every conversion

QString GetLocaleDecimalSymbol();

// --- Numbers as the user sees them (the unit's decimal symbol) ---
// Text typed with the unit's symbol to a number. `ok` (optional) is False for an empty text,
// one that is not a number, or (single) a value beyond the range of a single.
double ConvertToDouble(const QString& text, bool* ok = nullptr);
float ConvertToSingle(const QString& text, bool* ok = nullptr);
// General form (15 significant digits for a double, 7 for a single) with the unit's symbol.
QString FormatDouble(double value);
QString FormatSingle(float value);
// Cuts to the step 1/factor: Int(value * factor) / factor, on the value's decimal text (15
// significant digits for a double, 7 for a single), so 0.7f stays 0.7 and -2.35 becomes -2.4.
// A factor that is not a positive finite number, or a result that is not finite, leaves the
// value unchanged.
double TruncateDouble(double value, double factor);
float TruncateSingle(float value, float factor);

// --- Numbers as unit files and logs hold them (the PC locale's decimal symbol) ---
// Reading accepts "." and "," alike (file numbers carry no thousands separators).
// Integers and bytes round halves to even and fail outside their range.
bool TextToDouble(const QString& text, double* value);
bool TextToSingle(const QString& text, float* value);
bool TextToLong(const QString& text, qint32* value);
bool TextToInteger(const QString& text, qint16* value);
bool TextToByte(const QString& text, quint8* value);
// "True"/"False" (any letter case), or a number: 0 is False, anything else True.
bool TextToBoolean(const QString& text, bool* value);
QString BooleanToText(bool value);  // "True" / "False"
// General forms with the locale's symbol: 7 significant digits for a single, 15 for a double;
// exponent form "1E-05" below 1E-4 and from the significant-digit count up.
QString SingleToText(float value);
QString DoubleToText(double value);
// A single as the user sees it: the double nearest to its 7-significant-digit text (SingleToText),
// so 12.3f gives 12.3 and not the 12.300000190734863 of its binary value; like that text, a
// value that is not a finite number gives 0.
double SingleToDouble(float value);
// Pattern forms with the locale's symbol, rounded halves away from zero:
// "#0.00##" (two to four decimals: 1 -> "1.00", 1.23456 -> "1.2346", -0.5 -> "-0.50") and
// "0.0###" (one to four decimals: 0 -> "0.0"). Any pattern of the form [#]0.0...#... is accepted.
// A double rounds from its 15-significant-digit text, a single from its 7-digit text, so the
// single nearest to 2.675 shows "2.68" with "0.00" and not the "2.67" of its binary value.
QString FormatPattern(double value, const QString& pattern);
QString FormatPattern(float value, const QString& pattern);

// --- Rounding and cutting a single as the user sees it ---
// Both work on the value's 7-significant-digit text with "." (written out without an
// exponent), whatever the PC locale, and answer a text with "." and no trailing zeros.
// Rounds to `decimals` decimals, a half to the even neighbour: 0.35 -> "0.4", 21.25 -> "21.2".
QString RoundSingleText(float value, int decimals);
// Cuts to `decimals` decimals toward zero: 21.75 -> "21.7", -21.75 -> "-21.7".
QString CutSingleText(float value, int decimals);
