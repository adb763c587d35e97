#pragma once
// Display patterns: how the unit's display writes each quantity, derived from its display
// syntax (the decimals of each quantity and its decimal and thousands symbols). Typed values are
// checked against them, and values are formatted the way the unit shows them.
//
// A pattern is a string of "8" digits with at most one "." (always ".", whatever the unit's
// symbol): for d decimals, (6 - d) "8" digits, then "." and d "8" digits when d is above 0.
// Its maximum is the pattern read with every "8" turned into "9".
//
// The functions here take the display settings as an argument; the ones that read the open
// file's display syntax live with the settings model (model/DisplayPatternBuilder.h).

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <array>

// Quantity numbers, as callers pass them.
enum DisplayQuantity : quint8 {
    kPresetVol = 0,
    kPresetCur = 1,
    kPresetPrice = 2,
    kRegisterVol = 3,
    kRegisterCur = 4,
    kRegisterRate = 5,
    kRegisterPrice = 6,
    kTotalizer = 7,
};
constexpr int kDisplayQuantityCount = 8;

// The display syntax's resolution key of each quantity, in quantity order.
const QStringList& DisplayQuantityKeys();

// The patterns of quantities 0 to 7; the totalizer pattern is always empty.
extern QString gstrPresetVolPattern;
extern QString gstrPresetCurPattern;
extern QString gstrPresetPricePattern;
extern QString gstrRegisterVolPattern;
extern QString gstrRegisterCurPattern;
extern QString gstrRegisterRatePattern;
extern QString gstrRegisterPricePattern;
extern QString gstrTotalizerPattern;

// The parts of a display syntax that the display rules read.
struct DisplaySettings {
    quint8 decimalSymbol = 0;                                 // 0 ".", any other value ","
    quint8 thousandsSymbol = 0;                               // 0 ".", 1 ",", any other value none
    std::array<quint8, kDisplayQuantityCount> resolutions{};  // in quantity order
};

QChar DecimalSymbolOf(quint8 decimalSetting);        // "." for 0, else ","
QString ThousandsSymbolOf(quint8 thousandsSetting);  // ".", "," or empty

QString DisplayPattern(int resolution);
double PatternMaximum(const QString& pattern);
// The pattern global of a quantity (0 to 7), or nullptr outside that range.
QString* DisplayPatternGlobal(int quantity);

// Sets gstrDecimalSymbol and the eight pattern globals from the settings.
void SetDisplayPatterns(const DisplaySettings& settings);

// The leading number of a text: blanks are skipped, then an optional sign, digits, an optional
// decimal point and digits are taken; reading stops at the first other character. A text
// without digits reads as 0.
double ReadLeadingNumber(const QString& text, QChar decimalPoint);

// The text of a value: a text unchanged; a number in its general form with "." (seven
// significant digits for a single, fifteen for any other number), written out without an
// exponent (0.00001, not 1E-05).
QString DisplayValueText(const QVariant& value);

// True when the typed text may be taken for the quantity: it is not a lone symbol, fits the
// display's width, has no more decimals than the quantity's resolution and, but for the
// totalizer, does not exceed the pattern's maximum, unless the stored value already did.
bool IsValueInDisplayRange(const DisplaySettings& settings, quint8 quantity, const QString& typed,
                           const QVariant& stored);

// The value as the unit displays it, with its decimal symbol and one thousands symbol before
// the last three digits of the integer part.
QString FormatWithSymbols(const DisplaySettings& settings, const QVariant& value);

// Formatting of stored values for the edit boxes, with gstrDecimalSymbol as the decimal symbol.
QString FormatToPattern(const QString& value, const QString& pattern);
QString FormatToPatternKeepDecimals(const QString& value, const QString& pattern);
