/*
 * Formats log numbers with fixed patterns, pads fixed-width text according to the firmware family,
 * and reads a trimmed [Security] setting, treating an empty value as absent.
 */
#include "model/SettingsArea.h"

#include "core/FirmwareFamily.h"
#include "core/Platform.h"
#include "core/modDecimalThousand.h"
#include "core/modServices.h"

QString LogSingle(float value) { return FormatPattern(value, QStringLiteral("#0.00##")); }
QString LogPrice(float value) { return FormatPattern(value, QStringLiteral("0.0###")); }

QByteArray PadForFamily(const QByteArray& text, int width, const QString& familyId) {
    // The F09 and F0A families get NUL padding; every other family id gets blanks.
    return IsVersionF09OrF0A(familyId) ? PadWithNulls(text, width) : PadWithSpaces(text, width);
}

std::optional<QString> ReadSecuritySetting(const QString& key) {
    const QString value = QueryRegistryValue(QStringLiteral("Security"), key).toString().trimmed();
    if (value.isEmpty()) return std::nullopt;
    return value;
}
