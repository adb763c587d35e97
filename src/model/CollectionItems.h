#pragma once
// Conversion of keyed-collection items to the field types of the settings areas. An item may be
// a typed value (the editors) or a text (the unit-file reader, in the forms the writer wrote).
// Get operations hand out 8-bit fields as int items, so that their text is their number.
// Each conversion answers False, leaving *value alone, when the item cannot become the type.

#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace items {

bool ToBoolean(const QVariant& item, bool* value);
bool ToLong(const QVariant& item, qint32* value);
bool ToByte(const QVariant& item, quint8* value);
bool ToInteger(const QVariant& item, qint16* value);
bool ToSingle(const QVariant& item, float* value);
bool ToText(const QVariant& item, QString* value);

}  // namespace items
