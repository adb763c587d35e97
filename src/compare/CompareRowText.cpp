/*
 * Turns setting values into the texts the comparison grid shows and holds the label-ID lists that
 * single blocks fetch as value-text tables.
 */
#include "compare/CompareRowText.h"

#include "core/modDecimalThousand.h"

QString StandardText(const QVariant& item) {
    if (!item.isValid()) return QString();
    switch (item.metaType().id()) {
        case QMetaType::Float:
            return SingleToText(item.toFloat());
        case QMetaType::Double:
            return DoubleToText(item.toDouble());
        case QMetaType::Bool:
            return BooleanToText(item.toBool());
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
            // Signed and narrow whole numbers go through toLongLong; unsigned 64-bit values take
            // their own branch so values above the signed range do not turn negative.
            return QString::number(item.toLongLong());
        case QMetaType::ULongLong:
            return QString::number(item.toULongLong());
        default:
            return item.toString();
    }
}

QString StandardText(float value) {
    return SingleToText(value);
}

QString CodeText(const LabelSet& table, const QString& id, int code) {
    return id.isEmpty() ? QString::number(code) : table.Text(id);
}

// The static lists are built on the first call and live for the program, so the returned
// references stay valid.
const QStringList& TaxItemTypeIds() {
    static const QStringList ids = {"03080207", "03080208", "03080209", "03080210", "03080211",
                                    "03080212", "06120108", "03080219", "03080218"};
    return ids;
}

const QStringList& PrinterTypeIds() {
    static const QStringList ids = LabelIdRange(7070208, 7070210);
    return ids;
}

const QStringList& PrinterFontIds() {
    static const QStringList ids = LabelIdRange(7070212, 7070214);
    return ids;
}
