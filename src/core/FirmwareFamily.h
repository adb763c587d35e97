#pragma once
// Firmware families: "F0A", "F09", "F08", "---" after an unsupported version, empty before any.
// The tests take a version text or a family id.

#include <QString>

// Case-insensitive regular-expression test.
bool MatchesPattern(const QString& pattern, const QString& text);

// True for families F0A, F09 and F08.
bool IsSupportedFirmware(const QString& version);
// True for families F0A and F09.
bool IsVersionF09OrF0A(const QString& version);
// The family id a version text selects: "F0A", "F09", "F08", or "---" when unsupported.
QString FirmwareFamilyOf(const QString& version);
