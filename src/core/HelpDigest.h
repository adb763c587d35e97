#pragma once
// The help file's digest: the build writes the SHA-256 of the compiled help file beside it
// ("Tarvo.chm.sha256", in the form `sha256sum` writes and checks: 64 hex digits, two blanks and
// the file's name). The help file is opened only when its bytes still have that digest, so the
// help file library never reads a file that was damaged or cut short after the build.

#include <QByteArray>
#include <QString>

// The digest file of `helpFile`: the same path with ".sha256" added.
QString HelpDigestFile(const QString& helpFile);

// The 32-byte digest a digest file's text records; empty when the text does not open with
// exactly 64 hex digits (either case) followed by its end or a blank, tab or line end.
QByteArray ParseHelpDigest(const QByteArray& text);

// The longest digest file read; anything past it is not looked at.
inline constexpr qint64 kHelpDigestFileMax = 4096;

// Whether `helpFile` exists and its SHA-256 is the one its digest file records. False when
// either file is missing or unreadable, or the digest file records no digest.
bool HelpFileMatchesDigest(const QString& helpFile);
