/*
 * Checks a help file against the SHA-256 recorded beside it. The digest file's first bytes are
 * parsed into 32 raw bytes, the help file is hashed in full, and the two are compared byte for
 * byte. Any missing file, unreadable file or bad digest text answers false.
 */
#include "core/HelpDigest.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

// The length of a SHA-256 digest written in hex: 32 bytes at two digits each.
constexpr qsizetype kHexDigits = 64;

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

QString HelpDigestFile(const QString& helpFile) {
    return helpFile + QStringLiteral(".sha256");
}

QByteArray ParseHelpDigest(const QByteArray& text) {
    if (text.size() < kHexDigits) return {};
    for (qsizetype i = 0; i < kHexDigits; ++i)
        if (!IsHexDigit(text.at(i))) return {};
    // Only a separator may follow the digits, so a 65th hex digit or a letter there refuses the
    // whole text instead of being cut off; 64 digits followed by "  Tarvo.chm" pass.
    if (text.size() > kHexDigits) {
        const char next = text.at(kHexDigits);
        if (next != ' ' && next != '\t' && next != '\r' && next != '\n') return {};
    }
    return QByteArray::fromHex(text.left(kHexDigits));
}

bool HelpFileMatchesDigest(const QString& helpFile) {
    QFile digestFile(HelpDigestFile(helpFile));
    if (!digestFile.open(QIODevice::ReadOnly)) return false;
    // Reading at most kHelpDigestFileMax bytes keeps a large or wrong file from being read whole.
    const QByteArray recorded = ParseHelpDigest(digestFile.read(kHelpDigestFileMax));
    if (recorded.isEmpty()) return false;
    QFile file(helpFile);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A read that fails partway answers false, so a file cut short while it is read never matches.
    if (!hash.addData(&file)) return false;
    return hash.result() == recorded;
}
