/*
 * Converts collection items to a 32-bit integer or a text. Texts go to the unit-file parsers,
 * while numbers are read as doubles, rounded halves to even and checked against the range. The
 * text conversion keeps whole numbers as digits.
 */
#include "model/LongAndTextItems.h"

#include <QMetaType>
#include <cmath>
#include <limits>

#include "core/DeviceString.h"
#include "core/modDecimalThousand.h"

namespace {

bool IsText(const QVariant& item) {
    const int type = item.metaType().id();
    return type == QMetaType::QString || type == QMetaType::QByteArray || type == QMetaType::QChar;
}

bool IsWholeNumberType(const QVariant& item) {
    switch (item.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long:
        case QMetaType::ULong:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool ItemToLong(const QVariant& item, qint32* value) {
    if (IsText(item)) return TextToLong(item.toString(), value);
    if (!item.isValid() || item.isNull()) return false;
    double number = 0;
    if (item.metaType().id() == QMetaType::Bool) {
        // True becomes -1 and False becomes 0.
        number = item.toBool() ? -1 : 0;
    } else {
        bool ok = false;
        number = item.toDouble(&ok);
        // ok is false for items with no numeric value, and NaN and infinities are refused too.
        if (!ok || !std::isfinite(number)) return false;
    }
    const double rounded = std::nearbyint(number);  // halves to even
    // Example: 2147483647.5 rounds to 2147483648 and is refused, while 2.5 gives 2.
    if (rounded < std::numeric_limits<qint32>::min() ||
        rounded > std::numeric_limits<qint32>::max())
        return false;
    *value = static_cast<qint32>(rounded);
    return true;
}

bool ItemToText(const QVariant& item, QString* value) {
    if (!item.isValid()) return false;
    const int type = item.metaType().id();
    if (type == QMetaType::QByteArray) {
        *value = AnsiToString(item.toByteArray());
        return true;
    }
    if (type == QMetaType::Bool) {
        *value = BooleanToText(item.toBool());
        return true;
    }
    // Double and Float are not whole-number types here, so they go on to toString and keep their
    // fractional digits.
    if (IsWholeNumberType(item)) {
        *value = QString::number(item.toLongLong());  // a byte is a number, not a character
        return true;
    }
    if (!item.canConvert<QString>()) return false;
    *value = item.toString();
    return true;
}
