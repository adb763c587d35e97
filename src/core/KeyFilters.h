#pragma once
// Entry rules of the edit boxes that take an unsigned decimal number typed with the unit's
// decimal symbol ("." or ","). The key filter decides one typed character; the text test decides
// a whole box's text, pasted text included.

#include <QChar>
#include <QString>

// Backspace (8) and the digits are accepted; the decimal symbol only while `boxText` does not
// hold it yet. Every other character, the other symbol and the minus sign included, is refused.
bool AcceptUnsignedDecimalKey(QChar key, const QString& boxText, const QString& decimalSymbol);

// True when the whole text is digits with at most one decimal symbol and at least one digit
// ("12", "12,5", ",5", "12,"); a lone symbol, blanks, signs and letters are not.
bool IsUnsignedDecimalText(const QString& text, const QString& decimalSymbol);
