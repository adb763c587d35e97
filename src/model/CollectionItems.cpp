/*
 * Converts a collection item, which is either a typed value or a text, into a bool, a 32-bit,
 * 16-bit or 8-bit integer, a float or a text. Texts go to the Text* parsers of the number rules.
 * Typed values are first sorted by their metatype, and the three whole-number conversions share
 * one helper that rounds and checks the range. Each conversion writes *value only when it answers
 * True.
 */
#include "model/CollectionItems.h"

#include <cmath>
#include <limits>

#include "core/DeviceString.h"
#include "core/modDecimalThousand.h"

namespace items {
namespace {

// QChar and byte arrays count as text too, so they take the text parsers rather than the numeric
// path.
bool IsText(const QVariant& item) {
    const int type = item.metaType().id();
    return type == QMetaType::QString || type == QMetaType::QByteArray || type == QMetaType::QChar;
}

// Bool counts as a number here, so ToSingle takes True as 1.0; the other conversions check for
// Bool before calling this.
bool IsNumber(const QVariant& item) {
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
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Bool:
            return true;
        default:
            return false;
    }
}

// A typed number rounded to a whole number (halves to even) within [low, high].
bool ToWhole(const QVariant& item, double low, double high, qint64* value) {
    if (!IsNumber(item)) return false;
    const int type = item.metaType().id();
    // True becomes 1, which every range used here admits, including the byte range 0..255.
    if (type == QMetaType::Bool) {
        *value = item.toBool() ? 1 : 0;
        return true;
    }
    if (type == QMetaType::Double || type == QMetaType::Float) {
        const double d = item.toDouble();
        if (!std::isfinite(d)) return false;
        const double r = std::nearbyint(d);  // the default rounding mode: halves to even
        // Example: 2.5 rounds to 2 and 3.5 to 4; for a byte, 255.5 rounds to 256 and is refused,
        // while -0.4 rounds to zero and is kept.
        if (r < low || r > high) return false;
        *value = static_cast<qint64>(r);
        return true;
    }
    // Unsigned 64-bit values are compared as unsigned, so a value beyond the signed 64-bit range
    // is refused instead of wrapping negative; low needs no test because every caller's low is
    // zero or less.
    if (type == QMetaType::ULongLong || type == QMetaType::ULong) {
        const qulonglong u = item.toULongLong();
        if (u > static_cast<qulonglong>(high)) return false;
        *value = static_cast<qint64>(u);
        return true;
    }
    const qlonglong l = item.toLongLong();
    if (l < low || l > high) return false;
    *value = l;
    return true;
}

}  // namespace

bool ToBoolean(const QVariant& item, bool* value) {
    if (IsText(item)) return TextToBoolean(item.toString(), value);
    if (item.metaType().id() == QMetaType::Bool) {
        *value = item.toBool();
        return true;
    }
    if (!IsNumber(item)) return false;
    *value = item.toDouble() != 0.0;
    return true;
}

bool ToLong(const QVariant& item, qint32* value) {
    if (IsText(item)) return TextToLong(item.toString(), value);
    qint64 whole = 0;
    if (!ToWhole(item, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(),
                 &whole))
        return false;
    *value = static_cast<qint32>(whole);
    return true;
}

bool ToInteger(const QVariant& item, qint16* value) {
    if (IsText(item)) return TextToInteger(item.toString(), value);
    qint64 whole = 0;
    if (!ToWhole(item, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(),
                 &whole))
        return false;
    *value = static_cast<qint16>(whole);
    return true;
}

bool ToByte(const QVariant& item, quint8* value) {
    if (IsText(item)) return TextToByte(item.toString(), value);
    qint64 whole = 0;
    if (!ToWhole(item, 0, 255, &whole)) return false;
    *value = static_cast<quint8>(whole);
    return true;
}

bool ToSingle(const QVariant& item, float* value) {
    if (IsText(item)) return TextToSingle(item.toString(), value);
    if (!IsNumber(item)) return false;
    const double d = item.toDouble();
    // A value beyond the float range is refused instead of becoming infinity; NaN and infinities
    // are refused outright.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    *value = static_cast<float>(d);
    return true;
}

bool ToText(const QVariant& item, QString* value) {
    if (!item.isValid()) return false;
    if (item.metaType().id() == QMetaType::QByteArray) {
        *value = AnsiToString(item.toByteArray());
        return true;
    }
    if (item.metaType().id() == QMetaType::Bool) {
        *value = BooleanToText(item.toBool());
        return true;
    }
    // Double and Float fall through to toString, so they keep their fractional digits instead of
    // being cut to a whole number.
    if (IsNumber(item) && item.metaType().id() != QMetaType::Double &&
        item.metaType().id() != QMetaType::Float) {
        *value = QString::number(item.toLongLong());  // a byte is a number, not a character
        return true;
    }
    if (!item.canConvert<QString>()) return false;
    *value = item.toString();
    return true;
}

}  // namespace items
