// The help file's digest file ("Tarvo.chm.sha256"): any bytes as the digest file beside a short
// help file, both laid in the program folder. The help file is read only when the digest file
// records exactly its SHA-256.
#include <QCryptographicHash>

#include "FuzzTarget.h"
#include "core/HelpDigest.h"
#include "core/modServices.h"

QDT_FUZZ_TARGET(help_digest) {
    FuzzInput in(data, size);
    const QByteArray help = in.Piece();
    const QByteArray text = in.Rest();
    FuzzWriteProgramFile(QStringLiteral("Tarvo.chm"), help);
    FuzzWriteProgramFile(QStringLiteral("Tarvo.chm.sha256"), text);
    const QString helpFile = FuzzProgramFolder() + QStringLiteral("/Tarvo.chm");

    const QByteArray recorded = ParseHelpDigest(text);
    FUZZ_CHECK(recorded.isEmpty() || recorded.size() == 32);
    if (!recorded.isEmpty()) FUZZ_CHECK(recorded.toHex() == text.left(64).toLower());
    const bool matches = HelpFileMatchesDigest(helpFile);
    FUZZ_CHECK(matches == (!recorded.isEmpty() &&
                           recorded == QCryptographicHash::hash(help, QCryptographicHash::Sha256)));
    bool ok = true;
    const QByteArray page = ReadHelpObject(helpFile, QStringLiteral("Overview.htm"), &ok);
    if (!matches) FUZZ_CHECK(!ok && page.isEmpty() && ReadHelpContents(helpFile).isEmpty());
    return 0;
}
