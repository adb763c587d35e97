/*
 * Tests the three setup users and the security-enable area. It covers each user's download payload
 * and its masked log form, parsing of user replies, passcode verification, masking of raw records
 * for the log, and the security area's two-byte payload and one-byte reply. It also covers the
 * reset that the global security object applies to the global users. MakeUser builds users and
 * sets rights only on users 2 and 3. The default passcode comes from a Settings.ini copied into
 * the fake platform, and GlobalUsers installs the globals the reset acts on.
 */
#include <QtTest>

#include "TestSupport.h"
#include "model/clsSecurityEnable.h"
#include "model/clsUser1.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"

namespace {
using Assignments = clsSetupUser::Assignments;

// value lets a row store something other than 1, as the 'only exactly 1 grants' row does.
Assignments Granted(std::initializer_list<int> indexes, qint16 value = 1) {
    Assignments a{};
    for (int i : indexes) a[i] = value;
    return a;
}

// a is not value-initialised, so fill must cover every entry.
Assignments All(qint16 value) {
    Assignments a;
    a.fill(value);
    return a;
}

// User 1 takes no rights here, so assignments passed for it are dropped. The passcode is set last,
// for every user.
std::unique_ptr<clsSetupUser> MakeUser(int user, const QString& passcode,
                                       const Assignments& assignments) {
    std::unique_ptr<clsSetupUser> result;
    if (user == 1) {
        result = std::make_unique<clsUser1>();
    } else if (user == 2) {
        auto u = std::make_unique<clsUser2>();
        u->ChangeAssignments(assignments);
        result = std::move(u);
    } else {
        auto u = std::make_unique<clsUser3>();
        u->ChangeAssignments(assignments);
        result = std::move(u);
    }
    result->ChangePasscode(passcode);
    return result;
}

// Reads rights through the concrete type. User 1 yields an all-zero array, which is what its rows
// expect.
Assignments AssignmentsOf(const clsSetupUser& user) {
    if (auto* u2 = dynamic_cast<const clsUser2*>(&user)) return u2->GetAssignments();
    if (auto* u3 = dynamic_cast<const clsUser3*>(&user)) return u3->GetAssignments();
    return Assignments{};
}

// Each test leaves the globals empty.
struct GlobalUsers {
    GlobalUsers() {
        gobjUser1 = std::make_unique<clsUser1>();
        gobjUser2 = std::make_unique<clsUser2>();
        gobjUser3 = std::make_unique<clsUser3>();
        gobjSecurityEnable = std::make_unique<clsSecurityEnable>();
        gobjUser1->ChangePasscode("111111");
        gobjUser2->ChangePasscode("222222");
        gobjUser3->ChangePasscode("333333");
        gobjUser2->ChangeAssignments(Granted({0, 5}));
        gobjUser3->ChangeAssignments(Granted({12}));
    }
    ~GlobalUsers() {
        gobjUser1.reset();
        gobjUser2.reset();
        gobjUser3.reset();
        gobjSecurityEnable.reset();
    }
};

// Must equal the DefaultSetupPasscode in the copied Settings.ini. It is what a -1 passcode is sent
// as, and what the reset gives user 1.
const QString kSettingsDefault = QStringLiteral("862417");
}  // namespace

// Lets the assignments array be used as a QTest column type.
Q_DECLARE_METATYPE(Assignments)

class TestSetupUsers : public QObject {
    Q_OBJECT
  private slots:
    void payload_data();
    void payload();
    void missingDefaultPasscode_data();
    void missingDefaultPasscode();
    void parse_data();
    void parse();
    void verify_data();
    void verify();
    void maskForLog_data();
    void maskForLog();
    void securityEnablePayload_data();
    void securityEnablePayload();
    void securityEnableReply_data();
    void securityEnableReply();
    void resetOnOpenFileObject();
    void resetWithoutDefaultPasscode();
    void otherInstanceOnlyStores();
};

// Expected payloads hold a leading byte (0, 3 or 6 for users 1, 2 and 3), the passcode as text,
// then two rights bytes. Right index i sits in bit i % 8 of byte i / 8: index 8 sets bit 0 of the
// second byte, index 12 gives 0x10, and all thirteen rights give FF 1F.
void TestSetupUsers::payload_data() {
    QTest::addColumn<int>("user");
    QTest::addColumn<QString>("passcode");
    QTest::addColumn<Assignments>("assignments");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("log");
    QTest::newRow("user 2 without passcode sends the default") << 2 << "-1" << Granted({0, 8})
                                                               << QByteArray(
                                                                      "\x03"
                                                                      "862417"
                                                                      "\x01\x01")
                                                               << "$03,'******',$01,$01";
    // User 1 sends two zero bytes whatever its rights. The explicit length 9 keeps the embedded
    // zero bytes that the C-string constructor would stop at.
    QTest::newRow("user 1 sends no mask") << 1 << "123456" << All(1)
                                          << QByteArray(
                                                 "\x00"
                                                 "123456"
                                                 "\x00\x00",
                                                 9)
                                          << "$00,'******',$00,$00";
    QTest::newRow("user 3 rights 0 and 12") << 3 << "654321" << Granted({0, 12})
                                            << QByteArray(
                                                   "\x06"
                                                   "654321"
                                                   "\x01\x10")
                                            << "$06,'******',$01,$10";
    QTest::newRow("user 3 all rights, no passcode") << 3 << "-1" << All(1)
                                                    << QByteArray(
                                                           "\x06"
                                                           "862417"
                                                           "\xff\x1f")
                                                    << "$06,'******',$FF,$1F";
    // A stored value of 2 does not count as granted.
    QTest::newRow("only exactly 1 grants") << 2 << "000000" << Granted({1, 9}, 2)
                                           << QByteArray(
                                                  "\x03"
                                                  "000000"
                                                  "\x00\x00",
                                                  9)
                                           << "$03,'******',$00,$00";
    // An eight-digit passcode is sent as it is, making the record 11 bytes long; the log still
    // shows six stars.
    QTest::newRow("other length sent unchanged") << 2 << "12345678" << Granted({7})
                                                 << QByteArray(
                                                        "\x03"
                                                        "12345678"
                                                        "\x80\x00",
                                                        11)
                                                 << "$03,'******',$80,$00";
    // Only users 2 and 3 substitute the default for -1.
    QTest::newRow("user 1 '-1' sent unchanged") << 1 << "-1" << Assignments{}
                                                << QByteArray(
                                                       "\x00"
                                                       "-1"
                                                       "\x00\x00",
                                                       5)
                                                << "$00,'******',$00,$00";
}

void TestSetupUsers::payload() {
    QFETCH(int, user);
    QFETCH(QString, passcode);
    QFETCH(Assignments, assignments);
    FakePlatform platform;
    // Settings.ini supplies the default passcode for the -1 rows.
    QVERIFY(platform.CopyDataFile("Settings.ini"));
    const auto object = MakeUser(user, passcode, assignments);
    QTEST(object->FormatDownloadString(), "payload");
    // The log form shows bytes as $hex and replaces the passcode with six stars.
    QTEST(object->LogFormatDownloadString(), "log");
    QVERIFY(platform.messages.shown.isEmpty());
}

// Three ways the default can be missing: no file, no key, or a value that is not six digits.
void TestSetupUsers::missingDefaultPasscode_data() {
    QTest::addColumn<QByteArray>("settingsIni");
    QTest::newRow("no Settings.ini") << QByteArray();
    QTest::newRow("key missing") << QByteArray("[Security]\r\nSystemOptionsCode=1\r\n");
    QTest::newRow("not six digits") << QByteArray("[Security]\r\nDefaultSetupPasscode=12a456\r\n");
}

void TestSetupUsers::missingDefaultPasscode() {
    QFETCH(QByteArray, settingsIni);
    FakePlatform platform;
    // An empty row means no file is written at all.
    if (!settingsIni.isEmpty()) {
        QFile file(ProgramFile("Settings.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(settingsIni);
    }
    clsUser2 user2;
    user2.ChangePasscode("-1");
    // With no usable default, a -1 user produces an empty payload and exactly one message that
    // names the setting.
    QVERIFY(user2.FormatDownloadString().isEmpty());
    QCOMPARE(platform.messages.shown.size(), 1);
    QVERIFY(platform.messages.shown[0].text.contains("DefaultSetupPasscode"));
    // A user with a passcode of its own does not need the setting.
    user2.ChangePasscode("222222");
    QCOMPARE(user2.FormatDownloadString(), QByteArray("\x03"
                                                      "222222"
                                                      "\x00\x00",
                                                      9));
}

// Each object starts with passcode 999999 and rights {2, 4}; a refused reply leaves both as they
// were. In these rows the reply's leading byte is 1 for user 2, 2 for user 3 and 0 for user 1, and
// a reply carrying another user's byte is ignored.
void TestSetupUsers::parse_data() {
    QTest::addColumn<int>("user");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("passcode");
    QTest::addColumn<Assignments>("assignments");
    const Assignments before = Granted({2, 4});
    QTest::newRow("user 2 all bits") << 2
                                     << QByteArray(
                                            "\x01"
                                            "246810"
                                            "\xff\xff")
                                     << true << "246810" << All(1);
    QTest::newRow("user 3 ignores user 2's reply") << 3
                                                   << QByteArray(
                                                          "\x01"
                                                          "246810"
                                                          "\xff\xff")
                                                   << false << "999999" << before;
    QTest::newRow("mask 0 clears every right") << 2
                                               << QByteArray(
                                                      "\x01"
                                                      "135790"
                                                      "\x00\x00",
                                                      9)
                                               << true << "135790" << Assignments{};
    QTest::newRow("user 3 bits 0 and 12") << 3
                                          << QByteArray(
                                                 "\x02"
                                                 "000001"
                                                 "\x01\x10")
                                          << true << "000001" << Granted({0, 12});
    // 0xE1 sets bits 0, 5, 6 and 7 of the second byte. Only bit 0, index 8, is kept, because the
    // higher bits would be indexes 13 to 15.
    QTest::newRow("bits 13 to 15 ignored") << 3
                                           << QByteArray(
                                                  "\x02"
                                                  "000002"
                                                  "\x00\xe1",
                                                  9)
                                           << true << "000002" << Granted({8});
    // User 1 takes the passcode but reads no rights from the mask.
    QTest::newRow("user 1 reads no mask") << 1
                                          << QByteArray(
                                                 "\x00"
                                                 "314159"
                                                 "\xff\xff",
                                                 9)
                                          << true << "314159" << Assignments{};
    QTest::newRow("user 1 ignores payload number 3") << 1
                                                     << QByteArray(
                                                            "\x03"
                                                            "314159"
                                                            "\x00\x00",
                                                            9)
                                                     << false << "999999" << Assignments{};
    // A single non-digit character refuses the whole record, so the old passcode and rights stay.
    QTest::newRow("non-digit passcode refused") << 2
                                                << QByteArray(
                                                       "\x01"
                                                       "12:456"
                                                       "\x01\x00",
                                                       9)
                                                << false << "999999" << before;
}

void TestSetupUsers::parse() {
    QFETCH(int, user);
    QFETCH(QByteArray, reply);
    const auto object = MakeUser(user, "999999", Granted({2, 4}));
    // The return value reports whether the record was stored.
    QTEST(object->StoreUploadString({reply}), "stored");
    object->StoreUploadString({reply});  // parsing twice is parsing once
    QTEST(object->GetPasscode(), "passcode");
    QTEST(AssignmentsOf(*object), "assignments");
}

// Passcodes are compared exactly. A stored -1 does not verify for users 2 and 3, even when -1 is
// entered.
void TestSetupUsers::verify_data() {
    QTest::addColumn<int>("user");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<bool>("verifies");
    QTest::newRow("same") << 1 << "123456"
                          << "123456" << true;
    QTest::newRow("blank in front") << 1 << "123456"
                                    << " 123456" << false;
    QTest::newRow("blank behind") << 2 << "123456"
                                  << "123456 " << false;
    QTest::newRow("other digits") << 3 << "123456"
                                  << "123457" << false;
    QTest::newRow("disabled user 2") << 2 << "-1"
                                     << "-1" << false;
    QTest::newRow("disabled user 3") << 3 << "-1"
                                     << "-1" << false;
}

void TestSetupUsers::verify() {
    QFETCH(int, user);
    QFETCH(QString, stored);
    QFETCH(QString, entered);
    const auto object = MakeUser(user, stored, {});
    QTEST(object->VerifyPasscode(entered), "verifies");
    // Verification leaves the stored passcode unchanged.
    QCOMPARE(object->GetPasscode(), stored);
}

// Rows cover full records with six and eight passcode characters, a record cut short after two
// characters (both are masked), and an empty record, which stays empty.
void TestSetupUsers::maskForLog_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QByteArray>("masked");
    QTest::newRow("reply") << QByteArray(
                                  "\x01"
                                  "246810"
                                  "\xff\x1f")
                           << QByteArray("\x01******\xff\x1f");
    QTest::newRow("payload") << QByteArray(
                                    "\x06"
                                    "862417"
                                    "\x01\x10")
                             << QByteArray("\x06******\x01\x10");
    QTest::newRow("eight-digit passcode") << QByteArray(
                                                 "\x03"
                                                 "12345678"
                                                 "\x00\x00",
                                                 11)
                                          << QByteArray("\x03********\x00\x00", 11);
    QTest::newRow("cut record") << QByteArray(
                                       "\x00"
                                       "12",
                                       3)
                                << QByteArray("\x00**", 3);
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestSetupUsers::maskForLog() {
    QFETCH(QByteArray, record);
    QTEST(MaskUserRecordForLog(record), "masked");
}

void TestSetupUsers::securityEnablePayload_data() {
    QTest::addColumn<bool>("enable");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QByteArray>("payload");
    // One byte per flag, enable then reset, each 0 or 1; a new object sends two zero bytes.
    QTest::newRow("enabled") << true << false << QByteArray("\x01\x00", 2);
    QTest::newRow("reset only") << false << true << QByteArray("\x00\x01", 2);
    QTest::newRow("both") << true << true << QByteArray("\x01\x01", 2);
    QTest::newRow("new object") << false << false << QByteArray(2, '\0');
}

void TestSetupUsers::securityEnablePayload() {
    QFETCH(bool, enable);
    QFETCH(bool, reset);
    clsSecurityEnable area;
    area.SetSecurityProperties(enable, reset);
    QTEST(area.FormatDownloadString(), "payload");
}

// Only reply bytes 0 and 1 change the enable flag; other values keep the previous state.
void TestSetupUsers::securityEnableReply_data() {
    QTest::addColumn<bool>("before");
    QTest::addColumn<char>("reply");
    QTest::addColumn<bool>("after");
    QTest::newRow("0 disables") << true << '\x00' << false;
    QTest::newRow("1 enables") << false << '\x01' << true;
    QTest::newRow("2 keeps enabled") << true << '\x02' << true;
    QTest::newRow("FF keeps disabled") << false << '\xff' << false;
}

void TestSetupUsers::securityEnableReply() {
    QFETCH(bool, before);
    QFETCH(char, reply);
    clsSecurityEnable area;
    // Reset is set true first, so the check after parsing shows the reply leaves it untouched.
    area.SetSecurityProperties(before, true);
    area.StoreUploadString({QByteArray(1, reply)});
    QTEST(area.GetSecurityStatus()[0], "after");
    QVERIFY(area.GetSecurityStatus()[1]);  // the reply does not carry the reset flag
}

// Setting the reset flag on the global object resets the users at once. User 1 takes the default
// from Settings.ini, users 2 and 3 take -1, and rights are kept. The value() default of true makes
// a missing menu entry fail the check.
void TestSetupUsers::resetOnOpenFileObject() {
    FakePlatform platform;
    QVERIFY(platform.CopyDataFile("Settings.ini"));
    GlobalUsers users;
    // Reset applies even with security disabled; the menu follows the enable flag.
    gobjSecurityEnable->SetSecurityProperties(false, true);
    QCOMPARE(platform.window.menus.value("mnuSecurity", true), false);
    QCOMPARE(gobjUser1->GetPasscode(), kSettingsDefault);
    QCOMPARE(gobjUser2->GetPasscode(), QStringLiteral("-1"));
    QCOMPARE(gobjUser3->GetPasscode(), QStringLiteral("-1"));
    QCOMPARE(gobjUser2->GetAssignments(), Granted({0, 5}));
    QCOMPARE(gobjUser3->GetAssignments(), Granted({12}));

    gobjUser1->ChangePasscode("111111");
    // Without the reset flag, enabling only updates the menu.
    gobjSecurityEnable->SetSecurityProperties(true, false);
    QCOMPARE(platform.window.menus.value("mnuSecurity"), true);
    QCOMPARE(gobjUser1->GetPasscode(), QStringLiteral("111111"));  // no reset without the flag
    QVERIFY(platform.messages.shown.isEmpty());
}

void TestSetupUsers::resetWithoutDefaultPasscode() {
    FakePlatform platform;  // no Settings.ini
    GlobalUsers users;
    // With no Settings.ini, the reset shows one message, but both flags are still stored and the
    // menu still follows enable.
    gobjSecurityEnable->SetSecurityProperties(true, true);
    QCOMPARE(platform.messages.shown.size(), 1);
    // Only user 1 needs the setting; users 2 and 3 lose their passcodes, keep their rights.
    QCOMPARE(gobjUser1->GetPasscode(), QStringLiteral("111111"));
    QCOMPARE(gobjUser2->GetPasscode(), QStringLiteral("-1"));
    QCOMPARE(gobjUser3->GetPasscode(), QStringLiteral("-1"));
    QCOMPARE(gobjUser2->GetAssignments(), Granted({0, 5}));
    QCOMPARE(gobjSecurityEnable->GetSecurityStatus(), (std::array<bool, 2>{true, true}));
    QCOMPARE(platform.window.menus.value("mnuSecurity"), true);
}

void TestSetupUsers::otherInstanceOnlyStores() {
    FakePlatform platform;
    QVERIFY(platform.CopyDataFile("Settings.ini"));
    GlobalUsers users;
    // An object other than the global one stores the flags but changes neither the menu nor any
    // user, even with reset set.
    clsSecurityEnable comparison;
    comparison.SetSecurityProperties(true, true);
    QCOMPARE(comparison.GetSecurityStatus(), (std::array<bool, 2>{true, true}));
    QVERIFY(!platform.window.menus.contains("mnuSecurity"));
    QCOMPARE(gobjUser1->GetPasscode(), QStringLiteral("111111"));
    QCOMPARE(gobjUser2->GetPasscode(), QStringLiteral("222222"));
    QCOMPARE(gobjUser3->GetPasscode(), QStringLiteral("333333"));
}

QTEST_GUILESS_MAIN(TestSetupUsers)
#include "tst_setupusers.moc"
