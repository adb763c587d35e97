#include "model/clsCCLoginInfo.h"

#include <sodium.h>

#include <QFile>
#include <QList>
#include <QSaveFile>

#include "core/DeviceString.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modDecimalThousand.h"

std::unique_ptr<clsCCLoginInfo> gobjCCLoginInfo;
bool gblnLoginCancel = false;

clsCCLoginInfo* GetCCLoginInfoObject() {
    if (!gobjCCLoginInfo) gobjCCLoginInfo = std::make_unique<clsCCLoginInfo>();
    return gobjCCLoginInfo.get();
}

namespace {
const QString kPasscodeFile = QStringLiteral("Passcode.txt");
const QByteArray kHashPrefix = QByteArrayLiteral("$argon2");

void ShowLabelMessage(const char* labelId) {
    MessageBoxes().Show(GetLabelText(QString::fromLatin1(labelId)), MsgButtons::OK);
}

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The hashed form this program writes, with exactly the cost it writes: a line that names
// another memory or time cost (a file edited by hand could ask for gigabytes and hours at every
// login) is not taken.
bool IsHashedForm(const QByteArray& line) {
    if (!line.startsWith(kHashPrefix) || line.size() >= int(crypto_pwhash_STRBYTES)) return false;
    if (!SodiumReady()) return false;
    const QByteArray text = line;  // NUL-terminated
    return crypto_pwhash_str_needs_rehash(text.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0;
}

bool IsNumericLine(const QByteArray& line) {
    double value = 0;
    const QString text = QString::fromLatin1(line).trimmed();
    return !text.isEmpty() && TextToDouble(text, &value);
}

// The lines of the file's text, ended by CR LF (a bare LF is taken as a line end too); text
// after the last line end is a line of its own.
QList<QByteArray> SplitLines(const QByteArray& content) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype end = content.indexOf('\n', start);
        if (end < 0) end = content.size();
        QByteArray line = content.mid(start, end - start);
        if (line.endsWith('\r')) line.chop(1);
        lines.append(line);
        start = end + 1;
    }
    return lines;
}

constexpr QFile::Permissions kReadOnly =
    QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions kWritable = kReadOnly | QFile::WriteOwner | QFile::WriteUser;
}  // namespace

bool clsCCLoginInfo::Verify(const QString& entered) const {
    if (m_storedPasscode.isEmpty()) return false;
    const QByteArray bytes = StringToAnsi(entered);
    if (IsHashedForm(m_storedPasscode)) {
        if (!SodiumReady()) return false;
        return crypto_pwhash_str_verify(m_storedPasscode.constData(), bytes.constData(),
                                        static_cast<unsigned long long>(bytes.size())) == 0;
    }
    return bytes == m_storedPasscode;
}

bool clsCCLoginInfo::CheckPasscode(const QString& entered) {
    m_loginStatus = Verify(entered);
    return m_loginStatus;
}

bool clsCCLoginInfo::LoadPasscodeFile() {
    QFile file(ProgramFile(kPasscodeFile));
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        ShowLabelMessage("00000073");
        return false;
    }
    const QByteArray content = file.readAll();
    const bool readFailed = file.error() != QFileDevice::NoError;
    file.close();
    const QList<QByteArray> lines = SplitLines(content);
    if (readFailed || lines.isEmpty()) {
        ShowLabelMessage("00000073");
        return false;
    }
    const QByteArray last = lines.last().trimmed();
    if (IsHashedForm(last) || IsNumericLine(last)) {
        m_storedPasscode = last;
        return true;
    }
    ShowLabelMessage("00000073");
    return false;
}

bool clsCCLoginInfo::SavePasscodeFile(const QString& newPasscode, const QString& oldPasscode) {
    if (!Verify(oldPasscode)) {
        ShowLabelMessage("00000127");
        return false;
    }

    const QString path = ProgramFile(kPasscodeFile);
    char hashed[crypto_pwhash_STRBYTES];
    const QByteArray newBytes = StringToAnsi(newPasscode);
    const bool hashedOk =
        SodiumReady() && crypto_pwhash_str_alg(hashed, newBytes.constData(),
                                               static_cast<unsigned long long>(newBytes.size()),
                                               crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                               crypto_pwhash_MEMLIMIT_INTERACTIVE,
                                               crypto_pwhash_ALG_ARGON2ID13) == 0;
    if (!hashedOk || !QFile::exists(path)) {
        ShowLabelMessage("00000099");
        return false;
    }
    const QByteArray line(hashed);
    sodium_memzero(hashed, sizeof hashed);

    // The owner, group and other bits only: the "user" bits describe the running user's access
    // (everything, for the superuser) and would be written back as owner bits.
    const QFile::Permissions oldPermissions =
        QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    QFile::setPermissions(path, kWritable);
    QSaveFile out(path);
    bool written = out.open(QIODevice::WriteOnly);
    if (written) {
        // A write error can surface only at the flush (a full disk, a size limit); commit()
        // alone does not always report it, so the flush is checked before the file is replaced.
        written = out.write(line + QByteArrayLiteral("\r\n")) == line.size() + 2 && out.flush();
        if (!written) out.cancelWriting();
        written = out.commit() && written;
    }
    if (!written) {
        // The old file is whole; it gets its attributes back.
        QFile::setPermissions(path, oldPermissions);
        ShowLabelMessage("00000099");
        return false;
    }
    m_storedPasscode = line;
    QFile::setPermissions(path, kReadOnly);
    return true;
}
