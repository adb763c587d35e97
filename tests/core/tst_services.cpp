/*
 * Checks the program services. Help topics are read from the compiled help file only when its
 * SHA-256 digest matches the one recorded beside it, and the test also covers the digest-file
 * parser, the contents sitemap parser and the system-record lookup of the contents file name.
 * Value lookups are read from Settings.ini. The Default.xml loader and WaitMilliseconds, which
 * keeps events flowing, are checked too. init installs a RecordingHelpViewer, and cleanup removes
 * it and resets the label store and default XML globals, so each test starts without them.
 */
#include <QtTest>

#include "TestSupport.h"
#include "core/HelpDigest.h"
#include "core/clsAllLabels.h"
#include "core/modServices.h"
#include "core/modWait.h"

namespace {

// Stands in for the help viewer: each ShowTopic call is stored with its file, topic and HTML, so
// tests can check what would have been shown.
class RecordingHelpViewer : public IHelpViewer {
  public:
    void ShowTopic(const QString& helpFile, const QString& topic, const QByteArray& html) override {
        shown.append({helpFile, topic, html});
    }
    struct Shown {
        QString file, topic;
        QByteArray html;
    };
    QList<Shown> shown;
};

// A language file of 835 lines whose messages the services show.
void LoadLabels(const QString& folder) {
    // The first two lines carry the IDs whose texts the services show. The filler starts at i = 2
    // so the file has the 835 lines the loader accepts; for example, i = 2 gives "20000002 x".
    QByteArray content;
    content += "00000015 Default file cannot be read\r\n";
    content += "00000102 Help file missing\r\n";
    for (int i = 2; i < 835; ++i)
        content += "2000" + QByteArray::number(i).rightJustified(4, '0') + " x\r\n";
    QFile file(QDir(folder).filePath(QStringLiteral("English.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QVERIFY(LoadLabelStore(0));
}

void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

}  // namespace

class TestServices : public QObject {
    Q_OBJECT
  private slots:
    // The viewer is a member, so it outlives every test, and cleanup clears its records along with
    // the globals.
    void init() { SetHelpViewer(&viewer); }
    void cleanup() {
        SetHelpViewer(nullptr);
        viewer.shown.clear();
        gobjAllLabels.reset();
        gobjDefaultXml.reset();
    }
    void helpTopicFromCompiledFile();
    void helpFileMissingOrDamaged_data();
    void helpFileMissingOrDamaged();
    void helpDigest_data();
    void helpDigest();
    void helpContents_data();
    void helpContents();
    void helpContentsFileName_data();
    void helpContentsFileName();
    void registryAndSpreadsheet();
    void defaultFile_data();
    void defaultFile();
    void waitKeepsEventsFlowing();
    void waitOfNothingProcessesNothing();

  private:
    RecordingHelpViewer viewer;
};

// The built help file copied into the folder is expected to pass the digest check, show its topic
// and raise no message.
void TestServices::helpTopicFromCompiledFile() {
    FakePlatform platform;
    const QString chm = ProgramFile(QStringLiteral("Tarvo.chm"));
    QVERIFY(CopyBuiltHelpFile(platform.folder()));
    ShowHelpTopic(chm, QStringLiteral("Overview.htm"));
    QCOMPARE(viewer.shown.size(), 1);
    QCOMPARE(viewer.shown[0].file, chm);
    QCOMPARE(viewer.shown[0].topic, QStringLiteral("Overview.htm"));
    QVERIFY(viewer.shown[0].html.contains("<h1>QDT4 Tarvo Program</h1>"));
    QVERIFY(platform.messages.shown.isEmpty());
    bool ok = true;
    // ok starts true, so false can only come from ReadHelpObject reporting the missing topic.
    ReadHelpObject(chm, QStringLiteral("No_such_topic.htm"), &ok);
    QVERIFY(!ok);
    // A topic the sound file lacks: a page naming it, no message.
    ShowHelpTopic(chm, QStringLiteral("No_such_topic.htm"));
    QCOMPARE(viewer.shown.size(), 2);
    QCOMPARE(viewer.shown[1].topic, QStringLiteral("No_such_topic.htm"));
    // A topic the file lacks still reaches the viewer, as a minimal page whose body is the topic
    // name.
    QCOMPARE(viewer.shown[1].html,
             QByteArray("<html><body><p>No_such_topic.htm</p></body></html>"));
    QVERIFY(platform.messages.shown.isEmpty());
}

void TestServices::helpFileMissingOrDamaged_data() {
    QTest::addColumn<QByteArray>("content");  // "built": the built help file
    QTest::addColumn<QByteArray>("digest");   // the digest file's text; null: none
    // The digest file the build wrote beside the built help file, read here to derive the damaged
    // digests.
    QFile built(QStringLiteral(QDT_BIN_DIR "/Tarvo.chm.sha256"));
    QVERIFY(built.open(QIODevice::ReadOnly));
    const QByteArray builtDigest = built.readAll();
    QCOMPARE(builtDigest.size(), 64 + 2 + 9 + 1);  // digits, two blanks, "Tarvo.chm", line end
    const QByteArray plain("<html>plain text</html>");
    // Empty content means no help file is written, and a null digest means no digest file is
    // written.
    QTest::newRow("missing") << QByteArray() << QByteArray();
    QTest::newRow("not a help file, its digest recorded")
        << plain << QCryptographicHash::hash(plain, QCryptographicHash::Sha256).toHex();
    QTest::newRow("not a help file, no digest") << plain << QByteArray();
    QTest::newRow("no digest file") << QByteArray("built") << QByteArray();
    // QByteArray("") is not null, so this row writes an empty digest file, unlike the rows above
    // that write none.
    QTest::newRow("empty digest file") << QByteArray("built") << QByteArray("");
    QTest::newRow("digest of another file")
        << QByteArray("built")
        << QCryptographicHash::hash(plain, QCryptographicHash::Sha256).toHex();
    // The sixth digit becomes 'g', so the text keeps its length but is no longer hex.
    QByteArray notHex = builtDigest;
    notHex[5] = 'g';
    QTest::newRow("digest with a letter not hex") << QByteArray("built") << notHex;
    QTest::newRow("digest cut to 63 digits") << QByteArray("built") << builtDigest.left(63);
}

// Without a help file that has the digest the build recorded, nothing is read from it: F1 shows
// message 00000102, no object and no contents are read.
void TestServices::helpFileMissingOrDamaged() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, digest);
    FakePlatform platform;
    LoadLabels(platform.folder());
    const QString chm = ProgramFile(QStringLiteral("Tarvo.chm"));
    // "built" copies the real help file; other non-empty content is written as the help file
    // itself, and empty content leaves it missing.
    if (content == "built")
        QVERIFY(CopyBuiltHelpFile(platform.folder()));
    else if (!content.isEmpty())
        WriteFile(chm, content);
    // Any digest file already there is removed first, so only the row's digest, if any, is
    // present.
    QFile::remove(chm + ".sha256");
    if (!digest.isNull()) WriteFile(chm + ".sha256", digest);
    ShowHelpTopic(chm, QStringLiteral("Overview.htm"));
    QVERIFY(viewer.shown.isEmpty());
    // The single message is label 00000102's text from LoadLabels, with an OK button and no icon.
    QCOMPARE(platform.messages.shown.size(), 1);
    QCOMPARE(platform.messages.shown[0].text, QStringLiteral("Help file missing"));
    QCOMPARE(platform.messages.shown[0].buttons, MsgButtons::OK);
    QCOMPARE(platform.messages.shown[0].icon, MsgIcon::None);
    bool ok = true;
    // Direct reads are refused too: no topic, ok set false and no contents.
    QVERIFY(ReadHelpObject(chm, QStringLiteral("Overview.htm"), &ok).isEmpty());
    QVERIFY(!ok);
    QVERIFY(ReadHelpContents(chm).isEmpty());
}

void TestServices::helpDigest_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("digest");  // hex; empty: none recorded
    // 16 + 47 + 1 = 64 hex digits, the length of a SHA-256 digest in hex.
    const QByteArray hex = "0123456789abcdef" + QByteArray(47, '5') + "f";
    // The digest ends at a blank, a tab or a line end. Upper case and CR LF are accepted.
    QTest::newRow("as sha256sum writes it") << hex + "  Tarvo.chm\n" << hex;
    QTest::newRow("digits alone") << hex << hex;
    QTest::newRow("upper case, tab, CR LF") << hex.toUpper() + "\tTarvo.chm\r\n" << hex;
    QTest::newRow("line end at once") << hex + "\n" << hex;
    // A wrong digit count, a non-hex letter, a leading blank, a name joined to the digits or empty
    // text all give no digest.
    QTest::newRow("63 digits") << hex.left(63) + "  Tarvo.chm\n" << QByteArray();
    QTest::newRow("65 digits") << hex + "0  Tarvo.chm\n" << QByteArray();
    QTest::newRow("a letter not hex") << "g" + hex.mid(1) << QByteArray();
    QTest::newRow("a blank first") << " " + hex << QByteArray();
    QTest::newRow("a name run on") << hex + "Tarvo.chm" << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

// The digest a digest file records.
void TestServices::helpDigest() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, digest);
    // The expected hex is turned into bytes, so case does not matter, and an empty expectation
    // means ParseHelpDigest answers empty.
    QCOMPARE(ParseHelpDigest(text), QByteArray::fromHex(digest));
}

using Contents = QList<HelpContentsEntry>;

void TestServices::helpContents_data() {
    QTest::addColumn<QByteArray>("sitemap");
    QTest::addColumn<Contents>("entries");
    // Builds one sitemap entry: a list item holding a text/sitemap object with a Name parameter
    // and, if given, a Local parameter.
    const auto item = [](const char* name, const char* local = nullptr) {
        QByteArray text = R"(<LI> <OBJECT type="text/sitemap"><param name="Name" value=")" +
                          QByteArray(name) + "\">";
        if (local) text += R"(<param name="Local" value=")" + QByteArray(local) + "\">";
        return text + "</OBJECT>\n";
    };
    // The level is how many lists deep an entry sits, counting from 0 in the outer list. A heading
    // without Local gets an empty topic. Objects of other types, such as the site properties
    // object, are not entries.
    QTest::newRow("nested lists, a heading without a topic")
        << "<HTML><BODY><OBJECT type=\"text/site properties\"><param name=\"ImageType\" "
           "value=\"Folder\"></OBJECT><UL>" +
               item("Overview", "Overview.htm") + item("Setup") + "<UL>" + item("Tax", "Tax.htm") +
               "<UL>" + item("Deep", "Deep.htm") + "</UL>" + item("Security", "Security.htm") +
               "</UL>" + item("Shifts", "Shift.htm") + "</UL></BODY></HTML>"
        << Contents{{"Overview", "Overview.htm", 0}, {"Setup", "", 0},
                    {"Tax", "Tax.htm", 1},           {"Deep", "Deep.htm", 2},
                    {"Security", "Security.htm", 1}, {"Shifts", "Shift.htm", 0}};
    // Tag, attribute and parameter names ignore case. Values may be in single, double or no
    // quotes, and entities such as &amp;, &#x41; and &#66; are decoded. An entry with only Local
    // takes it as its name too.
    QTest::newRow("lower case, quotes of either kind, unquoted, references, spaces in a name")
        << QByteArray(
               "<ul><li><object type='TEXT/SITEMAP'>"
               "<param name=name value='Tax &amp; discount &#x41;&#66;'>"
               "<param NAME=\"local\" VALUE=\"CandC Configuration.htm\"></object>"
               "<li><object type=text/sitemap><param name=Local value=Print.htm>"
               "</object></ul>")
        << Contents{{"Tax & discount AB", "CandC Configuration.htm", 0},
                    {"Print.htm", "Print.htm", 0}};
    // Two opening tags in a row still put B only one level down, and extra closing tags bring C
    // back to 0, never below.
    QTest::newRow("a list opened twice goes one level down only")
        << "<ul>" + item("A", "A.htm") + "<ul><ul>" + item("B", "B.htm") + "</ul></ul></ul></ul>" +
               item("C", "C.htm")
        << Contents{{"A", "A.htm", 0}, {"B", "B.htm", 1}, {"C", "C.htm", 0}};
    // An object of another type and a sitemap object without parameters are both skipped.
    QTest::newRow("no entries: other objects, an empty entry, no site map")
        << QByteArray(
               "<ul><li><object type=\"text/html\"><param name=\"Name\" value=\"x\">"
               "</object><li><object type=\"text/sitemap\"></object></ul>")
        << Contents{};
    // Arbitrary bytes with broken tags and references give no entries.
    QTest::newRow("not a contents file") << QByteArray("\x00\xff<<>>&#;", 9) << Contents{};
}

// The entries of a contents file with the depth of each.
void TestServices::helpContents() {
    QFETCH(QByteArray, sitemap);
    QFETCH(Contents, entries);
    // Sizes are compared first, so a missing or extra entry fails before the field-by-field
    // comparison.
    const Contents parsed = ParseHelpContents(sitemap);
    QCOMPARE(parsed.size(), entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QCOMPARE(parsed[i].name, entries[i].name);
        QCOMPARE(parsed[i].topic, entries[i].topic);
        QCOMPARE(parsed[i].level, entries[i].level);
    }
}

void TestServices::helpContentsFileName_data() {
    QTest::addColumn<QByteArray>("system");
    QTest::addColumn<QString>("name");
    // Version 3, a 4-byte record of code 10, the title (code 3), then the contents file (0).
    const QByteArray head = QByteArray("\x03\x00\x00\x00", 4) +
                            QByteArray("\x0a\x00\x04\x00\x01\x02\x03\x04", 8) +
                            QByteArray("\x03\x00\x02\x00T\x00", 6);
    // Records are a two-byte code and a two-byte length, both little-endian, followed by the data.
    // Here code 0 has length 10: "Tarvo.hhc" is 9 bytes plus its ending zero, 14 bytes with the
    // header.
    QTest::newRow("declared") << head + QByteArray("\x00\x00\x0a\x00Tarvo.hhc\x00", 14)
                              << QStringLiteral("Tarvo.hhc");
    // Only a code 2 record follows the head, so no contents file is named.
    QTest::newRow("none declared") << head + QByteArray("\x02\x00\x02\x00X\x00", 6) << QString();
    // The record claims 10 bytes but only 5 follow, so nothing is returned.
    QTest::newRow("cut short") << head + QByteArray("\x00\x00\x0a\x00Tarvo", 9) << QString();
    QTest::newRow("empty") << QByteArray() << QString();
}

// The contents file a help file's system record names.
void TestServices::helpContentsFileName() {
    QFETCH(QByteArray, system);
    QFETCH(QString, name);
    QCOMPARE(HelpContentsFileName(system), name);
}

// Under FakePlatform the spreadsheet check answers true. QueryRegistryValue reads Settings.ini in
// the program folder. An absent value gives the fallback if one is passed, otherwise an invalid
// value.
void TestServices::registryAndSpreadsheet() {
    FakePlatform platform;
    QVERIFY(IsExcelInstalled());
    const QString key = QStringLiteral("Excel.Sheet\\CurVer");
    QCOMPARE(QueryRegistryValue(key, QString(), QStringLiteral("none")).toString(),
             QStringLiteral("none"));
    QVERIFY(!QueryRegistryValue(key, QString()).isValid());
    {
        // The inner block destroys the settings object, which writes it to disk before the queries
        // below read the file.
        QSettings settings(ProgramFile(QStringLiteral("Settings.ini")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Excel.Sheet/CurVer/Default"), QStringLiteral("E.12"));
        settings.setValue(QStringLiteral("Excel.Sheet/CurVer/Named"), 7);
    }
    // The backslash in the key maps to a settings group, and an empty value name reads the entry
    // named Default.
    QCOMPARE(QueryRegistryValue(key, QString()).toString(), QStringLiteral("E.12"));
    QCOMPARE(QueryRegistryValue(key, QStringLiteral("Named")).toInt(), 7);
}

void TestServices::defaultFile_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("loads");
    // Only the well-formed file loads. A missing file, broken nesting and a declaration without a
    // root element each fail with label 00000015's message.
    QTest::newRow("well-formed")
        << QByteArray("<?xml version=\"1.0\"?><QDT4><Setup><A>1</A></Setup><CandC/></QDT4>")
        << true;
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("malformed") << QByteArray("<QDT4><Setup></QDT4>") << false;
    QTest::newRow("no element") << QByteArray("<?xml version=\"1.0\"?>") << false;
}

void TestServices::defaultFile() {
    QFETCH(QByteArray, content);
    QFETCH(bool, loads);
    FakePlatform platform;
    LoadLabels(platform.folder());
    if (!content.isEmpty()) WriteFile(ProgramFile(QStringLiteral("Default.xml")), content);
    QCOMPARE(LoadDefaultFile(), loads);
    // The global document exists even after a failed load; it is then empty and has no document
    // element.
    QVERIFY(gobjDefaultXml);
    if (loads) {
        QVERIFY(platform.messages.shown.isEmpty());
        QCOMPARE(QString::fromUtf8(gobjDefaultXml->document_element().name()),
                 QStringLiteral("QDT4"));
        QCOMPARE(gobjDefaultXml->child("QDT4").child("Setup").child("A").text().as_int(), 1);
    } else {
        QCOMPARE(platform.messages.shown.size(), 1);
        QCOMPARE(platform.messages.shown[0].text, QStringLiteral("Default file cannot be read"));
        QCOMPARE(platform.messages.shown[0].buttons, MsgButtons::OK);
        QVERIFY(!gobjDefaultXml->document_element());
    }
}

// The timer fires at about 10 ms, inside the 30.5 ms outer wait, and starts an 80 ms wait of its
// own, so it ends at 90 ms or later. The outer wait cannot return until that nested wait returns.
void TestServices::waitKeepsEventsFlowing() {
    // A handler that runs inside the wait starts a wait of its own, which ends first.
    QElapsedTimer clock;
    clock.start();
    qint64 innerEnded = -1;
    QTimer::singleShot(10, this, [&] {
        WaitMilliseconds(80.0f);
        innerEnded = clock.elapsed();
    });
    WaitMilliseconds(30.5f);
    const qint64 outerEnded = clock.elapsed();
    QVERIFY2(innerEnded >= 90, qPrintable(QString::number(innerEnded)));
    QVERIFY(outerEnded >= innerEnded);

    // Never shorter than asked for.
    for (float ms : {1.0f, 25.0f, 120.0f}) {
        clock.restart();
        WaitMilliseconds(ms);
        // The elapsed whole milliseconds must reach the requested time cut to a whole number, for
        // example 25 for 25.0.
        QVERIFY2(clock.elapsed() >= qint64(ms), qPrintable(QString::number(clock.elapsed())));
    }
}

// A zero or negative wait returns without processing events, so the queued call stays pending
// until the 1 ms wait runs it.
void TestServices::waitOfNothingProcessesNothing() {
    bool ran = false;
    QMetaObject::invokeMethod(
        this, [&] { ran = true; }, Qt::QueuedConnection);
    WaitMilliseconds(0.0f);
    WaitMilliseconds(-5.0f);
    QVERIFY(!ran);
    WaitMilliseconds(1.0f);
    QVERIFY(ran);
}

QTEST_GUILESS_MAIN(TestServices)
#include "tst_services.moc"
