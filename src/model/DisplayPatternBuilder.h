#pragma once
// The display rules on the open file's display syntax (gobjDisplaySyntax; a file without one
// reads as a new display syntax, all zeros).

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include "core/KeyedCollection.h"
#include "core/modDisplayPatterns.h"

class clsDisplaySyntax;

// The display settings that a display syntax holds.
DisplaySettings DisplaySettingsOf(const clsDisplaySyntax& syntax);
DisplaySettings CurrentDisplaySettings();

// Sets gstrDecimalSymbol and the eight pattern globals from gobjDisplaySyntax.
void BuildDisplayPatterns();

// quantity 0 to 7 (DisplayQuantity); stored is the value before the edit, a text or a number.
bool IsValueInDisplayRange(quint8 quantity, const QString& typed, const QVariant& stored);

// The value (a number or a text) as the unit displays it, under the item "symbol".
KeyedCollection FormatWithSeparators(const QVariant& value);
QString FormatDisplayNumber(const QVariant& value);
