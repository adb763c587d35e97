#pragma once
// Conversion of keyed-collection items to 32-bit integers and texts, by the rules of
// "model/ItemConversion.h": each answers False, leaving *value untouched, when the item is
// missing or does not convert.

#include <QString>
#include <QVariant>
#include <QtGlobal>

// A whole number (halves to even) within the 32-bit range; texts by the unit-file number rules.
bool ItemToLong(const QVariant& item, qint32* value);
// A text; numbers give their digits, Booleans "True"/"False", byte arrays Windows-1252 text.
bool ItemToText(const QVariant& item, QString* value);
