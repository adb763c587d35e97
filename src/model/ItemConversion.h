#pragma once
// Conversion of keyed-collection items to the field types of the settings areas. An item may
// hold a number, a Boolean or a text (as the unit-file reader passes it); texts follow the
// number rules of the unit files (either decimal symbol, "True"/"False"). Each answers False,
// leaving *value untouched, when the item is missing or does not convert.

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include "core/KeyedCollection.h"

bool ItemToSingle(const QVariant& item, float* value);
bool ItemToBoolean(const QVariant& item, bool* value);
bool ItemToByte(const QVariant& item, quint8* value);
bool ItemToInteger(const QVariant& item, qint16* value);
// A whole number (halves to even) within the 32-bit range; texts by the unit-file number rules.
bool ItemToLong(const QVariant& item, qint32* value);
// A text; numbers give their digits, Booleans "True"/"False", byte arrays Windows-1252 text.
bool ItemToText(const QVariant& item, QString* value);

// Items that Get operations add: a byte travels as an int, so that item.toString() gives its
// digits (a variant of an 8-bit type would turn into a character).
inline QVariant ByteItem(quint8 value) {
    return QVariant(static_cast<int>(value));
}
inline QVariant IntegerItem(qint16 value) {
    return QVariant(static_cast<int>(value));
}
inline QVariant SingleItem(float value) {
    return QVariant::fromValue<float>(value);
}

// The same for the item under `key` of a collection; False when the key is missing.
bool ReadSingle(const KeyedCollection& collection, const QString& key, float* value);
bool ReadBoolean(const KeyedCollection& collection, const QString& key, bool* value);
bool ReadByte(const KeyedCollection& collection, const QString& key, quint8* value);
