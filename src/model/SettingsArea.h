#pragma once
// What every settings area shares: replies arrive as a list of device strings (one per reply,
// the bytes after the reply's code and sub-code, without the checksum), payloads leave as one
// device string, and log texts render a payload field by field as items joined by ",".

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/DeviceString.h"
#include "core/KeyedCollection.h"
#include "core/modLog.h"

using UploadStrings = QList<QByteArray>;

// A single in a log text: "#0.00##" with the PC's decimal symbol (1 -> 1.00, 1.23456 -> 1.2346).
QString LogSingle(float value);
// A price in a log text: "0.0###".
QString LogPrice(float value);
// A Boolean or flag byte in a log text: $00 / $01.
inline QString LogBoolean(bool value) { return FormatHexByte(value ? 1 : 0); }
// Joins log items with "," and no blanks.
inline QString JoinLogItems(const QStringList& items) { return items.join(QLatin1Char(',')); }

// A 16- or 32-bit integer in a log text: its decimal digits, no blanks (30 -> "30").
inline QString LogInteger(qint32 value) {
    return QString::number(value);
}
// A text or any run of bytes in a log text, one "$XX" item per byte.
inline QString LogBytes(const QByteArray& data) {
    return FormatHexList(data);
}

// Fills a fixed-width text field the way the connected unit's firmware family expects: NULs for
// the F0A and F09 families, blanks for F08 (and for any other family id). Cuts longer texts.
QByteArray PadForFamily(const QByteArray& text, int width, const QString& familyId);

// A value of the [Security] group of "Settings.ini" in the program's folder, with blanks around
// it removed; nullopt when the file, the group or the key is missing or the value is empty.
// Callers refuse the operation that needs a missing value; there is no built-in fallback.
std::optional<QString> ReadSecuritySetting(const QString& key);
