/*
 * Checks the language label store reached through GetAllLabelsObject and the global gobjAllLabels.
 * Language 0 loads English.txt and any other language loads French.txt; each file must hold
 * exactly 835 CR LF lines, each an eight-character ID followed by its text. A damaged file gives
 * one of three messages and, at start-up with no texts loaded, throws ProgramEnded. Later failures
 * only answer false and keep the loaded texts. FakePlatform supplies the folder and records every
 * message shown, and init/cleanup reset the start-up state and drop the store around each test.
 */
#include <QtTest>

#include "TestSupport.h"
#include "core/clsAllLabels.h"
#include "core/modLog.h"

namespace {

// The three damaged-file messages, compared as whole texts including their CR LF separators.
const QString kEmptyLabel = QStringLiteral(
    "Resource File Corrupted (Empty Label). Cannot Load Application\r\n\r\n"
    "Dossier De Ressource Corrompu (Label Vide).  Ne peut pas Charger L'Application");
const QString kWrongLength = QStringLiteral(
    "Resource File Corrupted (Wrong Label Length). Cannot Load Application\r\n\r\n"
    "Dossier De Ressource Corrompu (Erreur Longueur d'Label).  Ne peut pas Charger "
    "L'Application");
const QString kWrongCount = QStringLiteral(
    "Resource File Corrupted (Wrong Line Count) . Cannot Load Application\r\n\r\n"
    "Dossier De Ressource Corrompu (Erreur Comptent d'Lignes).  Ne peut pas Charger "
    "L'Application");

// `count` lines "1000nnnn Text nnnn"; `special` replaces the first lines.
QList<QByteArray> Lines(int count, const QList<QByteArray>& special = {}) {
    QList<QByteArray> lines;
    // Each generated line is "1000", the index padded to four digits, then " Text " and the index;
    // for example, i = 12 gives "10000012 Text 12" and i = 834 gives "10000834 Text 834". Lines
    // whose index is below special.size() are replaced by the special line instead.
    for (int i = 0; i < count; ++i)
        lines.append(i < special.size()
                         ? special[i]
                         : QByteArray("1000") + QByteArray::number(i).rightJustified(4, '0') +
                               " Text " + QByteArray::number(i));
    return lines;
}

// Lines are joined with CR LF and tail is added after the last one. The default tail ends the last
// line, an empty tail leaves it open, and "\r\n\r\n" adds an empty last line. A failed QVERIFY
// here returns only from this helper.
void WriteFile(const QString& folder, const QString& name, const QList<QByteArray>& lines,
               const QByteArray& tail = "\r\n") {
    QFile file(QDir(folder).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines.join("\r\n") + tail);
}

// Reads the main log as Latin-1 and splits it on CR LF; with no log file it answers an empty list.
QStringList ReadLog(const QString& folder) {
    QFile file(QDir(folder).filePath(QStringLiteral("QDT4Log.log")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
}

}  // namespace

class TestLabels : public QObject {
    Q_OBJECT
  private slots:
    // Each test starts as a fresh program start, and cleanup drops the store so no texts carry
    // over from one test to the next.
    void init() { ResetLabelStartUp(); }
    void cleanup() { gobjAllLabels.reset(); }
    void loadsTextsAsWritten();
    void refusesDamagedFile_data();
    void refusesDamagedFile();
    void missingFile();
    void missingIdAnswersItself();
    void sharedStore();
};

// The rows show the parse rules. The ID is the first eight characters as they stand, even with a
// blank inside ("0000 004"). The ninth character is dropped whether it is a blank, a tab or a
// letter, and the rest is kept, trailing blanks included. An ID alone, or an ID plus one blank,
// gives empty text. Bytes decode as Windows-1252, so 0xE7 becomes ç and 0x80 becomes the euro
// sign.
void TestLabels::loadsTextsAsWritten() {
    FakePlatform platform;
    const QList<QByteArray> special = {
        "00000001 Trailing blanks  ",
        "00000002",
        "00000003 ",
        "0000 004|space inside",
        "00000005\tTab",
        "00000006Xno blank",
        "00000007 Fran\xe7"
        "ais",
        "00000008 a\x80"
        "b",
    };
    // 835 lines with the first eight replaced, so the generated IDs still run up to 10000834.
    WriteFile(platform.folder(), QStringLiteral("English.txt"), Lines(835, special));
    QVERIFY(GetAllLabelsObject()->LoadFromLabelFile(0));
    QVERIFY(platform.messages.shown.isEmpty());
    QCOMPARE(GetLabelText(QStringLiteral("00000001")), QStringLiteral("Trailing blanks  "));
    QCOMPARE(GetLabelText(QStringLiteral("00000002")), QString());
    QCOMPARE(GetLabelText(QStringLiteral("00000003")), QString());
    QCOMPARE(GetLabelText(QStringLiteral("0000 004")), QStringLiteral("space inside"));
    QCOMPARE(GetLabelText(QStringLiteral("00000005")), QStringLiteral("Tab"));
    QCOMPARE(GetLabelText(QStringLiteral("00000006")), QStringLiteral("no blank"));
    QCOMPARE(GetLabelText(QStringLiteral("00000007")), QStringLiteral("Fran\u00e7ais"));
    QCOMPARE(GetLabelText(QStringLiteral("00000008")), QStringLiteral("a\u20acb"));
    QCOMPARE(GetLabelText(QStringLiteral("10000834")), QStringLiteral("Text 834"));

    // French is any language but 0; a file without a final line end loads the same.
    WriteFile(platform.folder(), QStringLiteral("French.txt"), Lines(835), QByteArray());
    // Loading French replaces the English texts rather than merging with them, so 00000001, which
    // only the English file had, now answers its own ID.
    QVERIFY(GetAllLabelsObject()->LoadFromLabelFile(2));
    QCOMPARE(GetLabelText(QStringLiteral("10000834")), QStringLiteral("Text 834"));
    QCOMPARE(GetLabelText(QStringLiteral("00000001")), QStringLiteral("00000001"));
}

void TestLabels::refusesDamagedFile_data() {
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<QString>("message");
    // One line too few or too many gives the line-count message, so the count must be exactly 835.
    QTest::newRow("834 lines") << Lines(834) << QByteArray("\r\n") << kWrongCount;
    QTest::newRow("836 lines") << Lines(836) << QByteArray("\r\n") << kWrongCount;
    // A file with no lines at all counts as a wrong line count, not as an empty label.
    QTest::newRow("empty file") << QList<QByteArray>() << QByteArray() << kWrongCount;
    QList<QByteArray> emptyInside = Lines(835);
    emptyInside[400] = QByteArray();
    QTest::newRow("empty line inside") << emptyInside << QByteArray("\r\n") << kEmptyLabel;
    // The doubled tail adds an empty 836th line; the empty-label message wins over the wrong
    // count.
    QTest::newRow("empty last line") << Lines(835) << QByteArray("\r\n\r\n") << kEmptyLabel;
    // The empty line is met before the line count is known.
    QList<QByteArray> emptyShort = Lines(10);
    emptyShort[3] = QByteArray();
    QTest::newRow("empty line in a short file") << emptyShort << QByteArray("\r\n") << kEmptyLabel;
    // A blank at either end of the eight ID characters counts against the length, while a blank
    // inside the ID passes (see "0000 004" above). A seven-character line is also too short.
    QTest::newRow("leading blank")
        << Lines(835, {" 0000001 text"}) << QByteArray("\r\n") << kWrongLength;
    QTest::newRow("trailing blank in ID")
        << Lines(835, {"0000001  text"}) << QByteArray("\r\n") << kWrongLength;
    QTest::newRow("short line") << Lines(835, {"1234567"}) << QByteArray("\r\n") << kWrongLength;
}

void TestLabels::refusesDamagedFile() {
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QByteArray, tail);
    QFETCH(QString, message);
    FakePlatform platform;
    WriteFile(platform.folder(), QStringLiteral("English.txt"), lines, tail);

    // At start-up, with no texts anywhere, a damaged file ends the program after its message.
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, GetAllLabelsObject()->LoadFromLabelFile(0));
    // Exactly one message is shown, with the exclamation icon, an OK button and no title.
    QCOMPARE(platform.messages.shown.size(), 1);
    QCOMPARE(platform.messages.shown[0].text, message);
    QCOMPARE(platform.messages.shown[0].icon, MsgIcon::Exclamation);
    QCOMPARE(platform.messages.shown[0].buttons, MsgButtons::OK);
    QVERIFY(platform.messages.shown[0].title.isEmpty());

    // Later the same file is reported, answers False and keeps the texts in place, whether
    // the store is reloaded or a new store is loaded; a fresh empty store is not ended either.
    WriteFile(platform.folder(), QStringLiteral("French.txt"), Lines(835));
    // A good French file (language 1) fills the store, so the damaged English file that follows no
    // longer ends the program.
    QVERIFY(GetAllLabelsObject()->LoadFromLabelFile(1));
    // This reload reports the same damage but answers false and leaves the French texts in place.
    QVERIFY(!GetAllLabelsObject()->LoadFromLabelFile(0));
    QCOMPARE(platform.messages.shown.size(), 2);
    QCOMPARE(platform.messages.shown[1].text, message);
    QCOMPARE(GetLabelText(QStringLiteral("10000005")), QStringLiteral("Text 5"));
    // LoadLabelStore keeps the same store object on failure instead of replacing it.
    clsAllLabels* before = gobjAllLabels.get();
    QVERIFY(!LoadLabelStore(0));
    QCOMPARE(gobjAllLabels.get(), before);
    QCOMPARE(GetLabelText(QStringLiteral("10000005")), QStringLiteral("Text 5"));
    // A new empty store failing its load answers false rather than throwing. The message count of
    // 4 is one message each from the loads at 467, 472 and 476, added to the start-up message.
    gobjAllLabels = std::make_unique<clsAllLabels>();
    QVERIFY(!gobjAllLabels->LoadFromLabelFile(0));
    QCOMPARE(platform.messages.shown.size(), 4);
}

// With no files at all, each language reports its own missing-file message. The language 1 message
// uses the critical icon, and the store stays empty.
void TestLabels::missingFile() {
    FakePlatform platform;
    QVERIFY(!GetAllLabelsObject()->LoadFromLabelFile(0));
    QVERIFY(!GetAllLabelsObject()->LoadFromLabelFile(1));
    QCOMPARE(platform.messages.shown.size(), 2);
    QCOMPARE(platform.messages.shown[0].text,
             QStringLiteral("English Language file does not exist\r\n\r\n"
                            "Le dossier d'Anglais n'existe pas"));
    QCOMPARE(platform.messages.shown[1].text,
             QStringLiteral("French Language file doesnot exist\r\n\r\n"
                            "Le dossier d'Fran\u00e7ais n'existe pas"));
    QCOMPARE(platform.messages.shown[1].icon, MsgIcon::Critical);
    QVERIFY(GetAllLabelsObject()->IsEmpty());

    // A store with texts keeps them when the other language's file is missing.
    WriteFile(platform.folder(), QStringLiteral("English.txt"), Lines(835));
    // Once English is loaded, a failed French load keeps the English texts.
    QVERIFY(LoadLabelStore(0));
    QVERIFY(!GetAllLabelsObject()->LoadFromLabelFile(1));
    QCOMPARE(GetLabelText(QStringLiteral("10000000")), QStringLiteral("Text 0"));
}

// GetLanguageString answers the asked IDs in the asked order. An unknown ID answers itself and is
// written to the log once, and no message is shown.
void TestLabels::missingIdAnswersItself() {
    FakePlatform platform;
    WriteFile(platform.folder(), QStringLiteral("English.txt"), Lines(835));
    QVERIFY(LoadLabelStore(0));
    StartLogging();
    const KeyedCollection texts = gobjAllLabels->GetLanguageString(
        {QStringLiteral("10000001"), QStringLiteral("99999999"), QStringLiteral("10000002")});
    EndLogging();
    QCOMPARE(texts.Keys(), QStringList({QStringLiteral("10000001"), QStringLiteral("99999999"),
                                        QStringLiteral("10000002")}));
    QCOMPARE(texts.Item(QStringLiteral("99999999")).toString(), QStringLiteral("99999999"));
    QCOMPARE(texts.Item(QStringLiteral("10000002")).toString(), QStringLiteral("Text 2"));
    const QStringList log = ReadLog(platform.folder());
    QCOMPARE(log.filter(QStringLiteral("99999999")).size(), 1);
    // "1000000" matches both known IDs, so zero hits means lookups that succeed write nothing to
    // the log.
    QCOMPARE(log.filter(QStringLiteral("1000000")).size(), 0);
    QVERIFY(platform.messages.shown.isEmpty());
}

// The store is created on first request and the same pointer is returned afterwards. After reset,
// a new empty store takes its place.
void TestLabels::sharedStore() {
    FakePlatform platform;
    clsAllLabels* first = GetAllLabelsObject();
    QCOMPARE(GetAllLabelsObject(), first);
    QVERIFY(first->IsEmpty());
    gobjAllLabels.reset();
    QVERIFY(GetAllLabelsObject()->IsEmpty());
    // Without a loaded file, lookups answer the ID itself and never end the program.
    QCOMPARE(GetLabelText(QStringLiteral("00000102")), QStringLiteral("00000102"));
}

QTEST_GUILESS_MAIN(TestLabels)
#include "tst_labels.moc"
