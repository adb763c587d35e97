#pragma once
// What the comparison's row blocks share: the standard text form of a value, label texts
// chosen by code with the digits of an out-of-range code, the value-text tables that single
// blocks fetch, and writing one setting row on both sides.

#include <QString>
#include <QStringList>
#include <QVariant>

#include "compare/CompareTable.h"
#include "core/ValueTexts.h"

// The standard text form of a collection item: a single or a double in its general form with
// the PC's decimal symbol, a Boolean "True" or "False", a whole number its decimal digits, a
// text unchanged; an item that is not there gives an empty text.
QString StandardText(const QVariant& item);
QString StandardText(float value);
inline QString StandardText(qint64 value) {
    return QString::number(value);
}

// The text of label `id` in `table`, or the code's decimal digits when `id` is empty (the code
// lies outside its table).
QString CodeText(const LabelSet& table, const QString& id, int code);

// The value-text tables: tax/discount item types, printer types and printer fonts (the rights
// names are the shared RightLabelIds()). The fonts table also holds the font row's caption,
// 07070212, ahead of the two font names.
const QStringList& TaxItemTypeIds();
const QStringList& PrinterTypeIds();
const QStringList& PrinterFontIds();

// Writes a setting row: the caption in `column`, this unit's value in column 3 and the other
// side's in column 4.
inline void SetSettingRow(CompareTable& table, int row, int column, const QString& caption,
                          const QString& mine, const QString& theirs) {
    table.SetText(row, column, caption);
    table.SetText(row, 3, mine);
    table.SetText(row, 4, theirs);
}
