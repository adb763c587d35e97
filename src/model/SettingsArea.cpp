#include "model/SettingsArea.h"

#include "core/modDecimalThousand.h"

QString LogSingle(float value) { return FormatPattern(value, QStringLiteral("#0.00##")); }
QString LogPrice(float value) { return FormatPattern(value, QStringLiteral("0.0###")); }
