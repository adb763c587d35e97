/*
 * Converts collection items into the settings fields. Texts go to the unit-file number parsers,
 * and other items are read through their double value. The three whole-number types share one
 * template that rounds halves to even and checks the type's range. The Read functions apply the
 * same conversions to the item under a key. Each function writes *value only when it answers True.
 */
#include "model/ItemConversion.h"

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

// Float, Double and Bool are left out, so ItemToText gives floats their decimals and Booleans
// their words.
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

// A number item as a double; False for an item that is neither a number nor a Boolean.
bool ItemNumber(const QVariant& item, double* value) {
    if (!item.isValid() || item.isNull()) return false;
    bool ok = false;
    const double number = item.toDouble(&ok);
    if (!ok || !std::isfinite(number)) return false;
    *value = number;
    return true;
}

// Whole numbers round halves to even, as the number rules do.
template <typename T>
bool ItemToWhole(const QVariant& item, T* value, bool (*fromText)(const QString&, T*)) {
    if (IsText(item)) return fromText(item.toString(), value);
    double number = 0;
    if (item.metaType().id() == QMetaType::Bool) {
        // True becomes -1 here, so ItemToInteger and ItemToLong give -1, while ItemToByte refuses
        // True because -1 is below zero.
        number = item.toBool() ? -1 : 0;
    } else if (!ItemNumber(item, &number)) {
        return false;
    }
    const double rounded = std::nearbyint(number);
    // Example for quint8: 254.5 rounds to 254 and passes, while 255.5 rounds to 256 and is
    // refused.
    if (rounded < std::numeric_limits<T>::min() || rounded > std::numeric_limits<T>::max()) {
        return false;
    }
    *value = static_cast<T>(rounded);
    return true;
}

}  // namespace

bool ItemToSingle(const QVariant& item, float* value) {
    if (IsText(item)) return TextToSingle(item.toString(), value);
    double number = 0;
    if (!ItemNumber(item, &number)) return false;
    // Finite values beyond the float range are refused rather than cast.
    if (std::fabs(number) > std::numeric_limits<float>::max()) return false;
    *value = static_cast<float>(number);
    return true;
}

bool ItemToBoolean(const QVariant& item, bool* value) {
    if (IsText(item)) return TextToBoolean(item.toString(), value);
    if (item.metaType().id() == QMetaType::Bool) {
        *value = item.toBool();
        return true;
    }
    double number = 0;
    if (!ItemNumber(item, &number)) return false;
    *value = number != 0.0;
    return true;
}

bool ItemToByte(const QVariant& item, quint8* value) {
    return ItemToWhole<quint8>(item, value, &TextToByte);
}

bool ItemToInteger(const QVariant& item, qint16* value) {
    return ItemToWhole<qint16>(item, value, &TextToInteger);
}

bool ItemToLong(const QVariant& item, qint32* value) {
    return ItemToWhole<qint32>(item, value, &TextToLong);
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
    if (IsWholeNumberType(item)) {
        *value = QString::number(item.toLongLong());  // a byte is a number, not a character
        return true;
    }
    if (!item.canConvert<QString>()) return false;
    *value = item.toString();
    return true;
}

bool ReadSingle(const KeyedCollection& collection, const QString& key, float* value) {
    // Contains is tested first, so a missing key answers False without calling Item.
    return collection.Contains(key) && ItemToSingle(collection.Item(key), value);
}

bool ReadBoolean(const KeyedCollection& collection, const QString& key, bool* value) {
    return collection.Contains(key) && ItemToBoolean(collection.Item(key), value);
}

bool ReadByte(const KeyedCollection& collection, const QString& key, quint8* value) {
    return collection.Contains(key) && ItemToByte(collection.Item(key), value);
}
