// The C and C passcode file: any bytes as "Passcode.txt", then a check of an entered passcode.
// A hashed line is checked by libsodium at the full cost of a login, far too slow to run per
// input, so inputs whose last line looks hashed are loaded but not checked.
#include <QList>

#include "FuzzTarget.h"
#include "core/DeviceString.h"
#include "model/clsCCLoginInfo.h"

QDT_FUZZ_TARGET(passcode_file) {
    FuzzInput in(data, size);
    const QString entered = QString::fromLatin1(in.Piece());
    const QByteArray file = in.Rest();
    FuzzWriteProgramFile(QStringLiteral("Passcode.txt"), file);
    clsCCLoginInfo login;
    const bool loaded = login.LoadPasscodeFile();
    const QList<QByteArray> lines = file.split('\n');
    const QByteArray last = lines.size() > 1 && lines.last().isEmpty()
                                ? lines.at(lines.size() - 2).trimmed()
                                : lines.last().trimmed();
    if (!last.startsWith("$argon2")) {
        FUZZ_CHECK(login.CheckPasscode(entered) == (loaded && StringToAnsi(entered) == last));
    }
    if (!loaded) FUZZ_CHECK(!login.CheckPasscode(QString::fromLatin1(last)));
    return 0;
}
