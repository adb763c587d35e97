#include "core/FirmwareFamily.h"

#include <QRegularExpression>

namespace {
const QString kF0A = QStringLiteral("^[F].+[A]$");
const QString kF09 = QStringLiteral("^[F].+[9]$");
const QString kF08 = QStringLiteral("^[F].+[8]$");
}  // namespace

bool MatchesPattern(const QString& pattern, const QString& text) {
    // "." never matches a line feed, and a closing "$" means the very end of the text: without
    // the rewrite the engine would also accept a text that ends in one more line feed.
    QString anchored = pattern;
    if (anchored.endsWith(QLatin1Char('$')) && !anchored.endsWith(QStringLiteral("\\$")))
        anchored = anchored.chopped(1) + QStringLiteral("\\z");
    const QRegularExpression re(anchored, QRegularExpression::CaseInsensitiveOption);
    return re.isValid() && re.match(text).hasMatch();
}

bool IsSupportedFirmware(const QString& version) {
    const bool a = MatchesPattern(kF0A, version);
    const bool b = MatchesPattern(kF09, version);
    const bool c = MatchesPattern(kF08, version);
    return a || b || c;
}

bool IsVersionF09OrF0A(const QString& version) {
    return MatchesPattern(kF0A, version) || MatchesPattern(kF09, version);
}

QString FirmwareFamilyOf(const QString& version) {
    if (MatchesPattern(kF0A, version)) return QStringLiteral("F0A");
    if (MatchesPattern(kF09, version)) return QStringLiteral("F09");
    if (MatchesPattern(kF08, version)) return QStringLiteral("F08");
    return QStringLiteral("---");
}
