/*
 * Decides what an unsigned-decimal edit box accepts, either one key at a time or as a whole text.
 * Only ASCII digits and a decimal symbol of exactly one character count.
 */
#include "core/KeyFilters.h"

namespace {
bool IsAsciiDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}
}  // namespace

bool AcceptUnsignedDecimalKey(QChar key, const QString& boxText, const QString& decimalSymbol) {
    if (key.unicode() == 8 || IsAsciiDigit(key)) return true;
    // A decimal symbol longer than one character is never accepted, so with such a symbol only
    // digits and backspace pass.
    return decimalSymbol.size() == 1 && key == decimalSymbol.at(0) && !boxText.contains(key);
}

bool IsUnsignedDecimalText(const QString& text, const QString& decimalSymbol) {
    int digits = 0;
    int symbols = 0;
    for (const QChar c : text) {
        if (IsAsciiDigit(c))
            ++digits;
        else if (decimalSymbol.size() == 1 && c == decimalSymbol.at(0))
            ++symbols;
        else
            return false;
    }
    // "12,5" counts 3 digits and 1 symbol and passes; "," counts no digit and fails, as does empty
    // text.
    return digits > 0 && symbols <= 1;
}
