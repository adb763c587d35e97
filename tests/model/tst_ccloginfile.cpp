/*
 * Tests clsCCLoginInfo against a passcode file in the fake platform's folder. The load rows write
 * a file and check that only its last line verifies. Other tests change the passcode and inspect
 * the rewritten file's text, permissions and folder. failedRewrite makes the rewrite fail in three
 * ways and checks that the old file and passcode survive. HashOf makes Argon2id lines with
 * libsodium, so hashed and plain lines can be mixed, and the shown-message list of FakePlatform
 * counts the errors each case raises.
 */
#include <sodium.h>
#include <sys/resource.h>

#include <QtTest>
#include <csignal>

#include "TestSupport.h"
#include "model/clsCCLoginInfo.h"

namespace {
// The name is turned into a full path by ProgramFile, so every helper below reaches the same file
// in the current platform folder.
const QString kFile = QStringLiteral("Passcode.txt");

QByteArray HashOf(const QByteArray& passcode) {
    // crypto_pwhash_str writes a NUL-terminated text with a fresh random salt, so two calls for
    // the same passcode give different lines.
    char out[crypto_pwhash_STRBYTES];
    // If sodium_init fails or hashing fails, an empty array comes back, and the row then holds no
    // hash line.
    if (sodium_init() < 0 ||
        crypto_pwhash_str(out, passcode.constData(), passcode.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE))
        return QByteArray();
    return QByteArray(out);
}

// QVERIFY and QCOMPARE here only return from this helper on failure, and QtTest still records the
// failure against the running test.
void WritePasscodeFile(const QByteArray& content, bool readOnly = true) {
    const QString path = ProgramFile(kFile);
    // The file is made writable first so that a read-only copy from an earlier call can be
    // truncated; the result is ignored because the file may not exist yet.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
    file.close();
    // By default the file is left read-only, the state a rewrite is later checked to restore.
    if (readOnly) QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
}

// A missing file and an empty file both give an empty array.
QByteArray FileContent() {
    QFile file(ProgramFile(kFile));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool IsReadOnly() {
    const QFile::Permissions p = QFile::permissions(ProgramFile(kFile));
    // The owner, group and other bits; the "user" bits say what the running user may do.
    return (p & QFile::ReadOwner) &&
           !(p & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}

// Gives the text of the newest shown message, or an empty text when none was shown.
QString LastMessage(const FakePlatform& platform) {
    return platform.messages.shown.isEmpty() ? QString() : platform.messages.shown.last().text;
}
}  // namespace

class TestCCLoginFile : public QObject {
    Q_OBJECT
  private slots:
    void load_data();
    void load();
    void badFileKeepsStoredPasscode_data();
    void badFileKeepsStoredPasscode();
    void shippedFile();
    void getterCreatesOnce();
    void checkPasscode();
    void change();
    void wrongOldPasscode();
    void failedRewrite_data();
    void failedRewrite();
};

// good must verify after loading and bad must not, so each row shows which line was taken and that
// the entry is not trimmed: for example " 123456" fails where the file had blanks around the
// digits.
void TestCCLoginFile::load_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("good");
    QTest::addColumn<QString>("bad");
    QTest::newRow("earlier lines ignored")
        << QByteArray("anything\r\n999999\r\n123456\r\n") << "123456"
        << "999999";
    QTest::newRow("blanks around the digits") << QByteArray("  123456 \r\n") << "123456"
                                              << " 123456";
    // "12345" failing shows that a prefix of the stored passcode does not verify.
    QTest::newRow("no final line end") << QByteArray("123456") << "123456"
                                       << "12345";
    // A plain line followed by a hashed one: the hash wins, so hashed last lines are read.
    QTest::newRow("hashed last line")
        << (QByteArray("111111\r\n") + HashOf("654321") + "\r\n") << "654321"
        << "111111";
    QTest::newRow("hashed after hashed")
        << (HashOf("222222") + "\r\n" + HashOf("333333") + "\r\n") << "333333"
        << "222222";
}

void TestCCLoginFile::load() {
    QFETCH(QByteArray, content);
    QFETCH(QString, good);
    QFETCH(QString, bad);
    FakePlatform platform;
    WritePasscodeFile(content);
    clsCCLoginInfo login;
    QVERIFY(login.LoadPasscodeFile());
    QVERIFY(platform.messages.shown.isEmpty());
    QVERIFY(!login.CheckPasscode(bad));
    QVERIFY(login.CheckPasscode(good));
}

void TestCCLoginFile::badFileKeepsStoredPasscode_data() {
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing") << false << QByteArray();
    QTest::newRow("empty") << true << QByteArray();
    QTest::newRow("last line is text") << true << QByteArray("123456\r\nhello\r\n");
    QTest::newRow("last line is empty") << true << QByteArray("123456\r\n\r\n");
    // A hash that asks for another cost than the one this program writes (here 4 GiB of
    // memory and a thousand passes at every check) is not taken.
    QTest::newRow("hash of another cost")
        << true
        << QByteArray(
               "$argon2id$v=19$m=4194304,t=1000,p=1$sGPRaPcDxmkrQDZExHJxGg$"
               "ibstV0RfS//Ew7jQ+sLsaMvSMuT3a+tiYh9WB363TDM\r\n");
}

// A good file holding 999999 is loaded first, then replaced or removed. The second load must fail
// with exactly one message, keep 999999 in memory and not create the file.
void TestCCLoginFile::badFileKeepsStoredPasscode() {
    QFETCH(bool, present);
    QFETCH(QByteArray, content);
    FakePlatform platform;
    WritePasscodeFile("999999\r\n");
    clsCCLoginInfo login;
    QVERIFY(login.LoadPasscodeFile());
    if (present) {
        WritePasscodeFile(content);
    } else {
        // Write permission is restored before removal, in the same way WritePasscodeFile does
        // before it writes.
        QFile::setPermissions(ProgramFile(kFile), QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(QFile::remove(ProgramFile(kFile)));
    }
    QVERIFY(!login.LoadPasscodeFile());
    QCOMPARE(platform.messages.shown.size(), 1);
    QVERIFY(LastMessage(platform).contains("00000073"));
    QVERIFY(login.CheckPasscode("999999"));
    QCOMPARE(QFile::exists(ProgramFile(kFile)), present);  // never created
}

// The shipped data file must be a single hashed line ending in CR LF.
void TestCCLoginFile::shippedFile() {
    FakePlatform platform;
    QVERIFY(platform.CopyDataFile(kFile));
    const QByteArray content = FileContent();
    QVERIFY(content.startsWith("$argon2id$"));
    QVERIFY(content.endsWith("\r\n"));
    QCOMPARE(content.count('\n'), 1);
    clsCCLoginInfo login;
    QVERIFY(login.LoadPasscodeFile());
    QVERIFY(login.CheckPasscode("357159"));  // the starting passcode the README names
}

void TestCCLoginFile::getterCreatesOnce() {
    // The global object is reset before and after, so the getter builds a fresh one here and no
    // later test sees it.
    gobjCCLoginInfo.reset();
    clsCCLoginInfo* login = GetCCLoginInfoObject();
    QVERIFY(login && !login->GetCCLoginStatus());
    QCOMPARE(GetCCLoginInfoObject(), login);
    // An empty passcode is refused even when no file has been loaded.
    QVERIFY(!login->CheckPasscode(QString()));  // nothing loaded: nothing verifies
    gobjCCLoginInfo.reset();
}

void TestCCLoginFile::checkPasscode() {
    FakePlatform platform;
    WritePasscodeFile("123456\r\n");
    clsCCLoginInfo login;
    QVERIFY(login.LoadPasscodeFile());
    QVERIFY(!login.GetCCLoginStatus());
    QVERIFY(login.CheckPasscode("123456"));
    QVERIFY(login.GetCCLoginStatus());
    QVERIFY(!login.CheckPasscode(" 12345"));  // a wrong passcode ends the login
    QVERIFY(!login.GetCCLoginStatus());
}

void TestCCLoginFile::change() {
    FakePlatform platform;
    WritePasscodeFile("anything\r\n123456\r\n");
    clsCCLoginInfo login;
    QVERIFY(login.LoadPasscodeFile());
    QVERIFY(login.CheckPasscode("123456"));

    // The new passcode comes first and the current one second. Both the file and the in-memory
    // passcode change, as the checks that follow show.
    QVERIFY(login.SavePasscodeFile("654321", "123456"));
    QVERIFY(platform.messages.shown.isEmpty());
    QVERIFY(login.GetCCLoginStatus());  // untouched by the change

    const QByteArray content = FileContent();
    QVERIFY(content.startsWith("$argon2id$"));
    QVERIFY(content.endsWith("\r\n"));
    QCOMPARE(content.count('\n'), 1);
    QVERIFY(!content.contains("654321"));
    QVERIFY(IsReadOnly());
    // Exactly one file in the folder: no temporary or backup copy is left behind by the rewrite.
    QVERIFY(QDir(platform.folder()).entryList(QDir::Files) == QStringList{kFile});

    QVERIFY(!login.CheckPasscode("123456"));
    QVERIFY(login.CheckPasscode("654321"));
    clsCCLoginInfo reloaded;
    QVERIFY(reloaded.LoadPasscodeFile());
    QVERIFY(!reloaded.CheckPasscode("123456"));
    QVERIFY(reloaded.CheckPasscode("654321"));

    // A second change salts afresh: the same passcode gives another line.
    QVERIFY(reloaded.SavePasscodeFile("654321", "654321"));
    QVERIFY(FileContent() != content);
}

void TestCCLoginFile::wrongOldPasscode() {
    FakePlatform platform;
    WritePasscodeFile("123456\r\n");
    const QByteArray before = FileContent();
    clsCCLoginInfo login;
    QVERIFY(login.LoadPasscodeFile());
    // A wrong current passcode gives one message and leaves the file's bytes, its read-only state
    // and both passcodes as they were.
    QVERIFY(!login.SavePasscodeFile("654321", "123457"));
    QCOMPARE(platform.messages.shown.size(), 1);
    QVERIFY(LastMessage(platform).contains("00000127"));
    QCOMPARE(FileContent(), before);
    QVERIFY(IsReadOnly());
    QVERIFY(login.CheckPasscode("123456"));
    QVERIFY(!login.CheckPasscode("654321"));
}

// Three ways the rewrite can fail: no new file can be made in the folder, writes stop at a size
// limit, or the file is gone.
void TestCCLoginFile::failedRewrite_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("read-only folder") << "folder";
    QTest::newRow("write fails (file size limit)") << "size";
    QTest::newRow("file removed") << "missing";
}

void TestCCLoginFile::failedRewrite() {
    QFETCH(QString, fault);
    FakePlatform platform;
    WritePasscodeFile("123456\r\n");
    const QByteArray before = FileContent();
    clsCCLoginInfo login;
    QVERIFY(login.LoadPasscodeFile());

    const QString folder = platform.folder();
    const QFile::Permissions folderPermissions = QFile::permissions(folder);
    struct rlimit oldLimit {};
    bool saved = false;
    if (fault == "folder") {
        // Read and search only, so no file can be created in the folder. The probe write detects a
        // user that permissions do not stop.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        QFile probe(QDir(folder).filePath("probe"));
        if (probe.open(QIODevice::WriteOnly)) {  // the superuser writes anyway
            probe.remove();
            QFile::setPermissions(folder, folderPermissions);
            QSKIP("the folder stays writable for this user");
        }
        saved = login.SavePasscodeFile("654321", "123456");
        QFile::setPermissions(folder, folderPermissions);
    } else if (fault == "size") {
        // SIGXFSZ is ignored so that writing past RLIMIT_FSIZE makes the write fail with an error
        // instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
        struct rlimit small = oldLimit;
        // 16 bytes is shorter than any Argon2id line, so the new line cannot be written whole. The
        // old limit is restored right after the call.
        small.rlim_cur = 16;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        saved = login.SavePasscodeFile("654321", "123456");
        setrlimit(RLIMIT_FSIZE, &oldLimit);
    } else {
        QFile::setPermissions(ProgramFile(kFile), QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(QFile::remove(ProgramFile(kFile)));
        saved = login.SavePasscodeFile("654321", "123456");
        QVERIFY(!QFile::exists(ProgramFile(kFile)));  // never created
    }

    // Every failure kind gives the same outcome: a false result, one message with the same code,
    // and the old passcode still active.
    QVERIFY(!saved);
    QCOMPARE(platform.messages.shown.size(), 1);
    QVERIFY(LastMessage(platform).contains("00000099"));
    QVERIFY(login.CheckPasscode("123456"));
    QVERIFY(!login.CheckPasscode("654321"));
    // The missing-file case has no old content or permissions left to compare.
    if (fault != "missing") {
        QCOMPARE(FileContent(), before);
        QVERIFY(IsReadOnly());
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{kFile});  // no leftovers
    }
}

QTEST_GUILESS_MAIN(TestCCLoginFile)
#include "tst_ccloginfile.moc"
