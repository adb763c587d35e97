// The unit-file frame: the registry and its menus, opening with upgrade (verdict, completion,
// ".BAK", message), hostile files, and saving that either replaces the file whole or fails
// cleanly.

#include <sys/resource.h>
#include <QtTest>
#include <csignal>

#include "TestSupport.h"
#include "UnitFileTestHelpers.h"
#include "core/clsAllLabels.h"
#include "model/FileState.h"
#include "model/clsLanguageLabels.h"
#include "model/clsSecurityEnable.h"
#include "model/clsSystemOptions.h"
#include "transfer/clsCommunicationProxy.h"

using namespace unitfile_test;

// Qt Test runs each private slot as one test case; a slot ending in _data only fills rows with
// addColumn and newRow, and the slot of the same name without the suffix runs once per row, taking
// the row's values with QFETCH.
class TestUnitFileFrame : public QObject {
    Q_OBJECT

  private slots:
    void registryOrderAndHooks();
    void createReplacesKillReleases();
    void menusFollowTheFile_data();
    void menusFollowTheFile();
    void openOlderFiles_data();
    void openOlderFiles();
    void openWithoutDefaultFile();
    void backupThatCannotBeWritten();
    void hostileFiles_data();
    void hostileFiles();
    void corpusReplay();
    void saveWritesAndReplaces();
    void saveFailures_data();
    void saveFailures();
};

namespace {

// Test set-up of one case. The platform member is built before the constructor body runs, so the
// global controller and its objects are created with the platform already in place. The destructor
// body runs before the platform member is destroyed, so the objects are killed while it still
// exists. The destructor also clears the unit file path and the temperature flag, so the next case
// starts from an empty state.
struct Fixture {
    explicit Fixture(const QString& symbol = QStringLiteral(".")) : platform(symbol) {
        gobjObjectController = std::make_unique<clsObjectController>();
        gobjObjectController->CreateObjects();
    }
    ~Fixture() {
        gobjObjectController->KillAllObjects();
        gobjObjectController.reset();
        gstrUnitFilePath.clear();
        gblnTemperatureUnits = false;
    }
    QString Path(const QString& name) const { return QDir(platform.folder()).filePath(name); }
    // QVERIFY returns from this void function when the open fails, so nothing is written and the
    // case is marked failed. WriteOnly truncates any earlier content.
    static void Write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened reads as an empty array, so a missing file compares equal to
    // empty bytes rather than failing here.
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Collects the texts the platform showed, in the order they were shown, so a case can compare
    // the whole sequence at once.
    QStringList Messages() const {
        QStringList texts;
        for (const ShownMessage& m : platform.messages.shown) texts << m.text;
        return texts;
    }
    UnitFilePlatform platform;
};

// The bytes of a set with every value filled. The owned set is destroyed on return, so the bytes
// never depend on the global objects.
QByteArray RichFile() {
    OwnedUnitObjects owned;
    FillAll(owned.Set());
    return UnitFileBytes(owned.Set());
}

}  // namespace

void TestUnitFileFrame::registryOrderAndHooks() {
    const QList<RegistryEntry>& rows = ObjectRegistry();
    QCOMPARE(rows.size(), 33);
    QCOMPARE(rows[0].globalName, QStringLiteral("gobjLanguageLabels"));
    QCOMPARE(rows[9].globalName, QStringLiteral("gobjDeliveryReportFormat1"));
    QCOMPARE(rows[26].globalName, QStringLiteral("gobjRelay"));
    QCOMPARE(rows[27].globalName, QStringLiteral("gobjShiftStartEnd"));
    QCOMPARE(rows[28].globalName, QStringLiteral("gobjShiftReportInSetUp"));
    QCOMPARE(rows[29].globalName, QStringLiteral("gobjSystemAddress"));
    QCOMPARE(rows[30].globalName, QStringLiteral("gobjRetrieveRecords"));
    QCOMPARE(rows[31].globalName, QStringLiteral("gobjVersionNumber"));
    QCOMPARE(rows[32].className, QStringLiteral("clsCommunicationProxy"));
    // Installing a hook on gobjPricing must be refused.
    QVERIFY(!InstallRegistryHook(QStringLiteral("gobjPricing"), {}));

    // The rows of later libraries run their hooks in table order, between their neighbours.
    QStringList calls;
    const QStringList hooked{"gobjShiftStartEnd", "gobjShiftReportInSetUp", "gobjRetrieveRecords",
                             "gobjCommunicationProxy"};
    QMap<QString, bool> alive;
    for (const QString& name : hooked) {
        // Each hook is three callables: create logs "+name" and marks the row alive, kill logs
        // "-name" and marks it dead, and the third reports the alive flag. The name is captured by
        // value, so each row logs its own name. The log and the map are captured by reference, so
        // the hooks must be removed before this method returns.
        QVERIFY(InstallRegistryHook(name, {[&, name] {
                                               calls << "+" + name;
                                               alive[name] = true;
                                           },
                                           [&, name] {
                                               calls << "-" + name;
                                               alive[name] = false;
                                           },
                                           [&, name] { return alive.value(name); }}));
    }
    {
        UnitFilePlatform platform;
        clsObjectController controller;
        controller.KillAllObjects();  // never filled: nothing happens
        // The check expects four logged calls from the kill, the first of them the kill of
        // gobjShiftStartEnd. The log is then cleared, so only the create calls are compared next.
        QVERIFY(calls.size() == 4 && calls[0] == "-gobjShiftStartEnd");
        calls.clear();
        controller.CreateObjects();
        // The create hooks run in table order, for example gobjShiftReportInSetUp after
        // gobjShiftStartEnd because its row follows, rather than in the order they were installed.
        QCOMPARE(calls, (QStringList{"+gobjShiftStartEnd", "+gobjShiftReportInSetUp",
                                     "+gobjRetrieveRecords", "+gobjCommunicationProxy"}));
        // For the hooked rows this existence check answers from the alive map, so it also confirms
        // that each create hook ran.
        for (const RegistryEntry& row : rows) QVERIFY(RegistryObjectExists(row.globalName));
        controller.KillAllObjects();
        for (const RegistryEntry& row : rows) QVERIFY(!RegistryObjectExists(row.globalName));
    }
    // An empty hook removes the custom one, so no later case calls lambdas that hold references to
    // this method's locals.
    for (const QString& name : hooked) InstallRegistryHook(name, {});
}

void TestUnitFileFrame::createReplacesKillReleases() {
    UnitFilePlatform platform;
    clsObjectController controller;
    controller.CreateObjects();
    QVERIFY(GlobalUnitObjects().IsComplete());
    QVERIFY(gobjCommunicationProxy);  // the transfer object lives while a file is open
    // Gives price record 0 a price of 9.5, so that the next CreateObjects can be seen to discard
    // it.
    gobjPricing->SetPriceCodeRecord({1, 9.5f, 2}, 0);
    clsPricing* old = gobjPricing.get();
    controller.CreateObjects();
    // A second CreateObjects may either replace the pricing object or reset the one it has. Both
    // pass, as long as record 0's price is back to 0.
    QVERIFY(gobjPricing.get() != old || gobjPricing->GetPriceCodeRecord(0).Price == 0.0f);
    QCOMPARE(gobjPricing->GetPriceCodeRecord(0).Price, 0.0f);
    controller.KillAllObjects();
    QVERIFY(!gobjPricing && !gobjSystemAddress && !gobjVersionNumber && !gobjLanguageLabels);
    QVERIFY(!gobjCommunicationProxy);
    // Killing again when nothing is left must be harmless.
    controller.KillAllObjects();
}

void TestUnitFileFrame::menusFollowTheFile_data() {
    QTest::addColumn<bool>("temperature");
    QTest::addColumn<bool>("currency");
    QTest::addColumn<bool>("security");
    QTest::newRow("currency only") << false << true << false;
    QTest::newRow("temperature and security") << true << false << true;
}

void TestUnitFileFrame::menusFollowTheFile() {
    QFETCH(bool, temperature);
    QFETCH(bool, currency);
    QFETCH(bool, security);
    Fixture f;
    // Sets the options before the menus map is cleared, so the values read afterwards come only
    // from ChangeMenuStatus. A menu that was never set reads as false through QMap::value. For
    // example, the "currency only" row expects only mnuPricingTaxDiscount to be true.
    gobjSystemOptions->SetSystemOptions(temperature, currency);
    gobjSecurityEnable->SetSecurityProperties(security, false);
    f.platform.window.menus.clear();
    gobjObjectController->ChangeMenuStatus();
    QCOMPARE(f.platform.window.menus.value("mnuTemperatureCalibration"), temperature);
    QCOMPARE(f.platform.window.menus.value("mnuPricingTaxDiscount"), currency);
    QCOMPARE(f.platform.window.menus.value("mnuSecurity"), security);
}

void TestUnitFileFrame::openOlderFiles_data() {
    QTest::addColumn<QString>("symbol");
    // WithChildCount keeps this many children of the element at the path. Five is the count in a
    // current PrinterOpt, and fewer makes the file an older layout.
    QTest::addColumn<QString>("path");  // the element cut short
    QTest::addColumn<int>("children");
    QTest::addColumn<QString>("version");  // empty: a current file
    QTest::newRow("current") << "."
                             << "Setup/PrinterOpt" << 5 << "";
    QTest::newRow("3.2") << "."
                         << "Setup/PrinterOpt" << 4 << "3.2/3.3";
    // The version in the message follows the platform's decimal symbol: "3,2/3,3" under a comma.
    QTest::newRow("3,2") << ","
                         << "Setup/PrinterOpt" << 4 << "3,2/3,3";
    QTest::newRow("3.0") << "."
                         << "Setup/Defaults/Presets/Volume" << 5 << "3";
}

void TestUnitFileFrame::openOlderFiles() {
    QFETCH(QString, symbol);
    QFETCH(QString, path);
    QFETCH(int, children);
    QFETCH(QString, version);
    Fixture f(symbol);
    // An unfilled set serves as the default file that supplies the values missing from an older
    // file.
    const OwnedUnitObjects defaults;
    Fixture::Write(f.Path("Default.xml"), UnitFileBytes(defaults.Set()));
    const QString file = f.Path("Unit.xml");
    const QByteArray bytes = WithChildCount(RichFile(), path, children);
    Fixture::Write(file, bytes);
    // A stale copy that only an upgrade may overwrite.
    Fixture::Write(file + ".BAK", "an old copy");
    gstrUnitFilePath = file;

    // Each pass starts from fresh objects. On the second pass the .BAK already holds the file, so
    // the check shows that the copy is replaced, not added to.
    for (int open = 0; open < 2; ++open) {  // the second open replaces the first copy
        f.platform.messages.shown.clear();
        gobjObjectController->CreateObjects();
        pugi::xml_document doc;
        ParseUnitFileText(Fixture::Read(file), doc);
        // Parsing the file is not checked separately; the upgrade read is what must succeed.
        QVERIFY(gobjObjectController->StoreXMLdataInObjectsWithUpgrade(doc));
        QCOMPARE(Fixture::Read(file), bytes);  // the file itself is not changed
        if (version.isEmpty()) {
            QVERIFY(f.Messages().isEmpty());
            QCOMPARE(Fixture::Read(file + ".BAK"), QByteArray("an old copy"));
        } else {
            // One message: the first label, a space, the version, CRLF, then the second label.
            QCOMPARE(f.Messages(), QStringList{GetLabelText("00000134") + ' ' + version + "\r\n" +
                                               GetLabelText("00000135")});
            QCOMPARE(Fixture::Read(file + ".BAK"), bytes);
        }
    }
    // Checks a relay value that came through the upgraded read.
    QCOMPARE(gobjRelay->GetRelayValues().Item("SlowFlow").toFloat(), 1.5f);
    // Default.xml, Unit.xml and Unit.xml.BAK, plus the three files the platform provides (the
    // other case lists them as English.txt, Settings.ini and ShiftReportLabels.txt), make six.
    QCOMPARE(QDir(f.platform.folder()).entryList(QDir::Files).size(), 6);  // no temporary left
}

void TestUnitFileFrame::openWithoutDefaultFile() {
    Fixture f;
    gstrUnitFilePath = f.Path("Unit.xml");
    pugi::xml_document doc;
    ParseUnitFileText(RichFile(), doc);
    // Even a current file fails to open when Default.xml is missing. Two messages are shown, and
    // the unit file path is cleared.
    QVERIFY(!gobjObjectController->StoreXMLdataInObjectsWithUpgrade(doc));
    QCOMPARE(f.Messages(), (QStringList{GetLabelText("00000015"), kInstallationErrorText}));
    QVERIFY(gstrUnitFilePath.isEmpty());
}

void TestUnitFileFrame::backupThatCannotBeWritten() {
    Fixture f;
    Fixture::Write(f.Path("Default.xml"), RichFile());
    const QString file = f.Path("Unit.xml");
    Fixture::Write(file, WithChildCount(RichFile(), "Setup/PrinterOpt", 4));
    // A directory cannot be replaced by a file, so writing the copy fails.
    QVERIFY(QDir(f.platform.folder()).mkdir("Unit.xml.BAK"));  // a folder in the copy's place
    gstrUnitFilePath = file;
    pugi::xml_document doc;
    ParseUnitFileText(Fixture::Read(file), doc);
    QString where;
    // The out parameter names where the read stopped. Here it must name the .BAK, and the open
    // fails with one message.
    QVERIFY(!gobjObjectController->StoreXMLdataInObjectsWithUpgrade(doc, &where));
    QCOMPARE(f.Messages(), QStringList{GetLabelText("00000015")});
    QVERIFY(where.contains(".BAK"));
}

// Every row is a file that both readers must reject.
void TestUnitFileFrame::hostileFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = RichFile();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated") << good.left(good.size() / 2);
    QTest::newRow("not XML") << QByteArray("Price1=1.5\r\nTDCode1=0\r\n");
    QTest::newRow("10 MB of text") << QByteArray(10 * 1024 * 1024, 'x');
    // Replaces both the opening and the closing tag, so the file stays well formed but has no
    // Setup element.
    QTest::newRow("no Setup") << QByteArray(good).replace("Setup>", "Setu>");
    // This row and the next three put one node before the root element. The good file starts with
    // a tab and the QDT4 element.
    QTest::newRow("declaration first") << "<?xml version=\"1.0\"?>" + good;
    QTest::newRow("comment first") << "<!-- unit -->" + good;
    QTest::newRow("instruction first") << "<?x y?>" + good;
    QTest::newRow("doctype first") << "<!DOCTYPE QDT4>" + good;
    QByteArray nested;
    // 100,000 levels of nesting, which tests how the reader handles depth.
    for (int i = 0; i < 100000; ++i) nested += "<a>";
    for (int i = 0; i < 100000; ++i) nested += "</a>";
    QTest::newRow("100,000 nested elements") << nested;
    // Removes Price1's text and hangs a chain of 100,000 nested elements in its place. n moves
    // down to each new child as the chain grows.
    QTest::newRow("nested in place of a value")
        << Mutate(good, "Setup/Pricing/Price1", [](pugi::xml_node n) {
               n.remove_child(n.first_child());
               for (int i = 0; i < 100000; ++i) n = n.append_child("a");
           });
    // The largest float is about 3.4E+38, so this value does not fit.
    QTest::newRow("1E+39") << WithText(good, "Setup/Pricing/Price3", "1E+39");
    QTest::newRow("NaN") << WithText(good, "Setup/Relay/Advance", "NaN");
    // 99999999999 exceeds the 32-bit signed range, whose largest value is 2147483647.
    QTest::newRow("99999999999") << WithText(good, "Setup/DateFormat/Seq", "99999999999");
    // Every <Pre>2</Pre> gets a reference to an entity that is not declared.
    QTest::newRow("bad reference") << QByteArray(good).replace("<Pre>2</Pre>", "<Pre>&foo;</Pre>");
    QTest::newRow("reference beyond Unicode")
        << QByteArray(good).replace("<Pre>2</Pre>", "<Pre>&#x110000;</Pre>");
    QTest::newRow("no CandC") << QByteArray(good).replace("CandC>", "CandX>");
    QTest::newRow("NaN pulse volume") << WithText(good, "CandC/ConfigureIO/PulseVolume", "NaN");
    QTest::newRow("1E+39 K-factor") << WithText(good, "CandC/ManualCal/ProdCal3/ECounts8", "1E+39");
    QTest::newRow("99999999999 type")
        << WithText(good, "CandC/Products/ProdDscrpt4/Type", "99999999999");
    QTest::newRow("report of 10 MB")
        << WithText(good, "CandC/Reports/Shift/Format2", QString(10 * 1024 * 1024, u'1'));
    QTest::newRow("missing C and C section")
        << Mutate(good, "CandC", [](pugi::xml_node n) { n.remove_child(n.child("OEM")); });
    QTest::newRow("missing section")
        << Mutate(good, "Setup", [](pugi::xml_node n) { n.remove_child(n.child("Relay")); });
    QTest::newRow("missing group value") << Mutate(
        good, "Setup/Security/User2", [](pugi::xml_node n) { n.remove_child(n.child("Assign")); });
}

void TestUnitFileFrame::hostileFiles() {
    QFETCH(QByteArray, bytes);
    // Each reader runs with its own fixture, so the first run leaves nothing behind for the
    // second.
    for (const bool upgrade : {false, true}) {
        Fixture f;
        // A valid default file is present, so any failure comes from the bytes under test.
        Fixture::Write(f.Path("Default.xml"), RichFile());
        gstrUnitFilePath = f.Path("Unit.xml");
        Fixture::Write(gstrUnitFilePath, bytes);
        pugi::xml_document doc;
        // The parse result is ignored. A document that failed to parse must still be rejected by
        // both readers.
        ParseUnitFileText(bytes, doc);
        QString where;
        const bool read = upgrade
                              ? gobjObjectController->StoreXMLdataInObjectsWithUpgrade(doc, &where)
                              : gobjObjectController->StoreXMLdataInObjects(doc, &where);
        QVERIFY(!read);
        QVERIFY(!where.isEmpty());
        QCOMPARE(f.Messages(), QStringList{GetLabelText("00000015")});
        // No backup copy is made of a file that fails.
        QVERIFY(!QFile::exists(gstrUnitFilePath + ".BAK"));
    }
}

// The reader's seed files: "bad-" files fail both readers, "good-" files (older layouts among
// them) open with upgrade from the shipped default file.
void TestUnitFileFrame::corpusReplay() {
    // No fixture and no global objects here: ReadInto fills owned sets directly, and the shipped
    // Default.xml serves as the completion source.
    UnitFilePlatform platform;
    pugi::xml_document defaults;
    QFile shipped(QStringLiteral(QDT_DATA_DIR "/Default.xml"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QVERIFY(ParseUnitFileText(shipped.readAll(), defaults));
    const QDir corpus(QStringLiteral(QDT_SOURCE_DIR "/tests/unitfile/corpus"));
    const QStringList names = corpus.entryList({"good-*", "bad-*"}, QDir::Files);
    // A lower bound, so an empty or wrong corpus folder fails instead of passing with no files.
    QVERIFY(names.size() >= 10);
    for (const QString& name : names) {
        QFile file(corpus.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        OwnedUnitObjects plain, upgraded;
        const bool good = name.startsWith("good-");
        QVERIFY2(ReadInto(bytes, upgraded.Set(), &defaults).ok == good, qPrintable(name));
        // Good files are not read without defaults, since some have older layouts that only the
        // upgrade reader completes.
        if (!good) QVERIFY2(!ReadInto(bytes, plain.Set()).ok, qPrintable(name));
    }
}

void TestUnitFileFrame::saveWritesAndReplaces() {
    Fixture f;
    FillAll(GlobalUnitObjects());
    const QString file = f.Path("Unit.xml");
    // Starts non-empty to prove that a successful save clears the reason.
    QString reason = "stale";
    QVERIFY(SaveUnitFile(file, &reason));
    QVERIFY(reason.isEmpty());
    QCOMPARE(Fixture::Read(file), UnitFileBytes(GlobalUnitObjects()));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // The saved file must give no permission to group or others, and its owner must be able to
    // write it.
    QCOMPARE(QFile::permissions(file) & others, QFile::Permissions());
    QVERIFY(QFile::permissions(file) & QFile::WriteOwner);
    // Save, reopen, save: the same bytes.
    pugi::xml_document doc;
    ParseUnitFileText(Fixture::Read(file), doc);
    gobjObjectController->CreateObjects();
    QVERIFY(gobjObjectController->StoreXMLdataInObjects(doc));
    QVERIFY(SaveUnitFile(file));
    // A freshly filled set gives the expected bytes. It is compared to the second save around the
    // TimeDate section, whose content is not read back and so may differ.
    const OwnedUnitObjects filled;
    FillAll(filled.Set());
    const QByteArray expected = UnitFileBytes(filled.Set());
    const qsizetype clock = expected.indexOf("<TimeDate>");
    const qsizetype afterClock = expected.indexOf("</TimeDate>");
    const QByteArray again = Fixture::Read(file);
    // The prefix length is taken from the expected bytes. This works because everything before the
    // clock must be identical.
    QCOMPARE(again.left(clock), expected.left(clock));
    // The closing clock tag is found separately in each array, since the clock content can differ
    // in length.
    QCOMPARE(again.mid(again.indexOf("</TimeDate>")), expected.mid(afterClock));
    // Only Unit.xml is added, so a save leaves no temporary or backup file behind.
    QCOMPARE(QDir(f.platform.folder()).entryList(QDir::Files),
             (QStringList{"English.txt", "Settings.ini", "ShiftReportLabels.txt", "Unit.xml"}));
}

void TestUnitFileFrame::saveFailures_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("read-only folder") << "folder";
    QTest::newRow("parent is a file") << "parent";
    QTest::newRow("disk full") << "size";
}

// A folder holds Unit.xml with old bytes. Every fault must leave those bytes untouched and add no
// file, hidden ones included, and must give a non-empty reason.
void TestUnitFileFrame::saveFailures() {
    QFETCH(QString, fault);
    Fixture f;
    FillAll(GlobalUnitObjects());
    const QString folder = f.Path("files");
    QVERIFY(QDir().mkdir(folder));
    QString file = QDir(folder).filePath("Unit.xml");
    const QByteArray old("the old file");
    Fixture::Write(file, old);

    bool saved = true;
    QString reason;
    if (fault == "folder") {
        const QFile::Permissions permissions = QFile::permissions(folder);
        // Owner read and execute only: files can be listed in the folder but not created.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        QFile probe(QDir(folder).filePath("probe"));
        // If the probe can be created anyway, the probe and the permissions are undone before
        // QSKIP, because QSKIP returns from the case at once.
        if (probe.open(QIODevice::WriteOnly)) {  // the superuser writes anyway
            probe.remove();
            QFile::setPermissions(folder, permissions);
            QSKIP("the folder stays writable for this user");
        }
        saved = SaveUnitFile(file, &reason);
        // Restores the permissions before any check, so the fixture can remove the folder even
        // when a check fails.
        QFile::setPermissions(folder, permissions);
    } else if (fault == "parent") {
        // The parent of Other.xml is the existing file Unit.xml, so the path cannot be created.
        saved = SaveUnitFile(QDir(file).filePath("Other.xml"), &reason);
    } else {
        // By default, writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process. With the
        // signal ignored, the write fails with an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit oldLimit {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
        struct rlimit small = oldLimit;
        // Lowers only the soft limit to 1024 bytes. The hard limit stays, so the old limit can be
        // restored.
        small.rlim_cur = 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        saved = SaveUnitFile(file, &reason);
        setrlimit(RLIMIT_FSIZE, &oldLimit);
    }
    QVERIFY(!saved);
    QVERIFY(!reason.isEmpty());
    QCOMPARE(Fixture::Read(file), old);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"Unit.xml"});
    // One message is shown: it starts with the label text and ends with the save's reason.
    ShowSaveFileError(file, reason);
    QCOMPARE(f.Messages().size(), 1);
    QVERIFY(f.Messages()[0].startsWith(GetLabelText("00000903")));
    QVERIFY(f.Messages()[0].endsWith(reason));
}

QTEST_GUILESS_MAIN(TestUnitFileFrame)
#include "tst_unitfile_frame.moc"
