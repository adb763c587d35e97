#pragma once
// What every settings area shares: replies arrive as a list of device strings (one per reply,
// the bytes after the reply's code and sub-code, without the checksum), payloads leave as one
// device string, and log texts render a payload field by field as items joined by ",".

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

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
