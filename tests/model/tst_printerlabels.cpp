/*
 * Tests clsPrinterLabels, which holds texts for labels 0 to 99: the reply for each label, the
 * per-label payload, loading a list of texts, and LoadDefaultPrinterLabels. A reply that is
 * exactly UNUSED or INUTILISE stores an empty text, while a loaded list is taken unchanged. The
 * defaults tests write language files, load them into gobjAllLabels and check which label takes
 * which file text. A file missing any needed ID makes the load fail, change nothing and show one
 * message.
 */
#include <QtTest>

#include "TestSupport.h"
#include "core/clsAllLabels.h"
#include "model/clsLanguageLabels.h"
#include "model/clsPrinterLabels.h"

namespace {

// A reply is the label number in one byte, then the text NUL-padded to 25 bytes.
QByteArray Reply(int number, const QByteArray& text) {
    return QByteArray(1, static_cast<char>(number)) + PadWithNulls(text, 25);
}

// A language file of 835 lines: the IDs the printer-label defaults read, each with a text that
// names the ID and the language, and filler lines.
void WriteLanguageFile(const QString& folder, const QString& name, const QByteArray& tag,
                       const QString& omitted = QString()) {
    // The 69 IDs 22160113 to 22160181 and nine more give 78 ID lines.
    QStringList ids;
    for (int id = 22160113; id <= 22160181; ++id) ids << QString::number(id);
    ids << "30000004"
        << "30000008"
        << "30000012"
        << "30000016"
        << "30000020"
        << "30000024"
        << "30000028"
        << "03080219"
        << "30000030";
    ids.removeAll(omitted);
    QByteArray body;
    // Each line is the ID, a space, then the tag joined to the ID, as in 22160113 EN22160113, so a
    // check can see which ID and language a label came from.
    for (const QString& id : ids) body += id.toLatin1() + ' ' + tag + id.toLatin1() + "\r\n";
    // Filler starts at the count of IDs, so the file stays at 835 lines when one ID is omitted.
    for (int i = static_cast<int>(ids.size()); i < 835; ++i)
        body += QByteArray::number(99000000 + i) + " filler\r\n";
    QFile file(QDir(folder).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(body);
}

}  // namespace

class TestPrinterLabels : public QObject {
    Q_OBJECT
  private slots:
    void parse_data();
    void parse();
    void uploadReplacesEveryLabel();
    void setAndPayload();
    void loadFromFile();
    void defaults_data();
    void defaults();
    void defaultsNeedEveryId_data();
    void defaultsNeedEveryId();
};

void TestPrinterLabels::parse_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("stored");
    // Only the exact upper-case words UNUSED and INUTILISE mean an empty label; lower case or
    // extra text is stored as sent.
    QTest::newRow("UNUSED") << QByteArray("UNUSED") << QString();
    QTest::newRow("INUTILISE") << QByteArray("INUTILISE") << QString();
    QTest::newRow("small letters kept") << QByteArray("unused") << QStringLiteral("unused");
    QTest::newRow("UNUSED with more") << QByteArray("UNUSED 2") << QStringLiteral("UNUSED 2");
    QTest::newRow("all NUL") << QByteArray() << QString();
    QTest::newRow("24 characters") << QByteArray(24, 'W') << QString(24, QLatin1Char('W'));
    QTest::newRow("Windows-1252") << QByteArray("TAXE \xC0 PAYER")
                                  << QStringLiteral("TAXE \u00C0 PAYER");
}

void TestPrinterLabels::parse() {
    QFETCH(QByteArray, text);
    QFETCH(QString, stored);
    clsPrinterLabels labels;
    // Label 5 starts as BEFORE so an empty result shows that the parse cleared it.
    labels.SetPrinterLabel(5, QStringLiteral("BEFORE"));
    UploadStrings upload(100);
    upload[5] = Reply(5, text);
    labels.StoreUploadString(upload);
    QCOMPARE(labels.GetPrinterLabel(5), stored);
}

void TestPrinterLabels::uploadReplacesEveryLabel() {
    clsPrinterLabels labels;
    QStringList before;
    for (int n = 0; n < 100; ++n) before << QStringLiteral("OLD%1").arg(n);
    labels.LoadPrinterLabels(before);
    UploadStrings upload(100);
    // Labels 84 to 90 get no reply and still end up empty, so an upload replaces every label, not
    // only the ones it carries.
    for (int n = 0; n <= 83; ++n) upload[n] = Reply(n, "L" + QByteArray::number(n));
    for (int n = 91; n <= 99; ++n) upload[n] = Reply(n, "L" + QByteArray::number(n));
    labels.StoreUploadString(upload);
    QCOMPARE(labels.GetPrinterLabel(0), QStringLiteral("L0"));
    QCOMPARE(labels.GetPrinterLabel(83), QStringLiteral("L83"));
    for (int n = 84; n <= 90; ++n) QCOMPARE(labels.GetPrinterLabel(n), QString());
    QCOMPARE(labels.GetPrinterLabel(99), QStringLiteral("L99"));
}

void TestPrinterLabels::setAndPayload() {
    clsPrinterLabels labels;
    // SetPrinterLabel accepts only 1 to 99: 0, 100, 255 and -1 are refused, and reading 100 or -1
    // gives an empty text.
    labels.SetPrinterLabel(0, QStringLiteral("ZERO"));
    labels.SetPrinterLabel(100, QStringLiteral("HUNDRED"));
    labels.SetPrinterLabel(255, QStringLiteral("X"));
    labels.SetPrinterLabel(-1, QStringLiteral("X"));
    QCOMPARE(labels.GetPrinterLabel(0), QString());
    QCOMPARE(labels.GetPrinterLabel(100), QString());
    QCOMPARE(labels.GetPrinterLabel(-1), QString());
    // An empty label still sends its number and a NUL: label 12 gives 0x0C 0x00.
    QCOMPARE(labels.FormatDownloadString(12), QByteArray("\x0C\x00", 2));
    labels.SetPrinterLabel(99, QStringLiteral("TOTAL"));
    // 99 is 0x63, then TOTAL and a NUL; a number past 99 gives an empty payload.
    QCOMPARE(labels.FormatDownloadString(99), QByteArray("\x63TOTAL\x00", 7));
    QCOMPARE(labels.FormatDownloadString(100), QByteArray());
}

void TestPrinterLabels::loadFromFile() {
    clsPrinterLabels labels;
    QStringList file(100);
    // The list position is the label number, and unlike SetPrinterLabel, loading does set label 0.
    file[0] = QStringLiteral("END");
    file[5] = QStringLiteral("UNUSED");  // a file's text is taken unchanged
    file[87] = QStringLiteral("EIGHTY-SEVEN");
    labels.LoadPrinterLabels(file);
    QCOMPARE(labels.GetPrinterLabel(0), QStringLiteral("END"));
    QCOMPARE(labels.GetPrinterLabel(5), QStringLiteral("UNUSED"));
    QCOMPARE(labels.GetPrinterLabel(87), QStringLiteral("EIGHTY-SEVEN"));
    // Of 120 entries only the first 100 are used, so label 99 takes X.
    labels.LoadPrinterLabels(QStringList(120, QStringLiteral("X")));  // beyond 99: ignored
    QCOMPARE(labels.GetPrinterLabel(99), QStringLiteral("X"));
}

void TestPrinterLabels::defaults_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("currency");
    QTest::newRow("English") << 0 << QStringLiteral("EN") << QStringLiteral("$");
    // The language files hold no currency line, so label 79's symbol, $ or QChar(213), comes from
    // outside them.
    QTest::newRow("French") << 1 << QStringLiteral("FR") << QString(QChar(213));
}

void TestPrinterLabels::defaults() {
    QFETCH(int, language);
    QFETCH(QString, tag);
    QFETCH(QString, currency);
    FakePlatform platform;
    WriteLanguageFile(platform.folder(), QStringLiteral("English.txt"), "EN");
    WriteLanguageFile(platform.folder(), QStringLiteral("French.txt"), "FR");
    gobjAllLabels = std::make_unique<clsAllLabels>();
    QVERIFY(gobjAllLabels->LoadFromLabelFile(static_cast<qint16>(language)));
    gobjLanguageLabels = std::make_unique<clsLanguageLabels>();
    gobjLanguageLabels->SetLanguage(static_cast<qint16>(language));
    gobjPrinterLabels = std::make_unique<clsPrinterLabels>();
    // Every label starts as EDITED so that the labels the defaults skip, 0 and 84 to 90, show they
    // are left alone.
    QStringList before(100, QStringLiteral("EDITED"));
    gobjPrinterLabels->LoadPrinterLabels(before);

    QVERIFY(LoadDefaultPrinterLabels());

    const auto text = [&](int id) { return tag + QString::number(id); };
    QStringList expected = before;
    // Label n from 1 to 36 reads ID 22160112 + n, so 1 reads 22160113 and 36 reads 22160148.
    for (int n = 1; n <= 36; ++n) expected[n] = text(22160112 + n);
    for (int n = 37; n <= 42; ++n) expected[n] = text(22160149);
    for (int n = 43; n <= 64; ++n) expected[n] = text(22160150 + n - 43);
    // Labels 65 to 70 share ID 22160172 with a space and 1 to 6 appended; label 65 is EN22160172
    // 1.
    for (int n = 65; n <= 70; ++n) expected[n] = text(22160172) + " " + QString::number(n - 64);
    expected[71] = text(22160173);
    expected[72] = text(22160174);
    // Labels 73, 74, 77 and 78 are set empty rather than left EDITED.
    expected[73] = expected[74] = QString();
    expected[75] = text(22160175);
    expected[76] = text(22160176);
    expected[77] = expected[78] = QString();
    expected[79] = currency;
    for (int n = 80; n <= 83; ++n) expected[n] = text(22160178 + n - 80);
    const int custom[7] = {30000004, 30000008, 30000012, 30000016, 30000020, 30000024, 30000028};
    for (int k = 0; k < 7; ++k) expected[91 + k] = text(custom[k]);
    // Built from the string because QString::number(3080219) would drop the leading zero of
    // 03080219.
    expected[98] = tag + QStringLiteral("03080219");
    expected[99] = text(30000030);
    // Comparing all 100 labels also confirms that label 0 and labels 84 to 90 keep EDITED.
    for (int n = 0; n < 100; ++n) QCOMPARE(gobjPrinterLabels->GetPrinterLabel(n), expected[n]);

    // Resets the globals so later test functions start without them.
    gobjPrinterLabels.reset();
    gobjLanguageLabels.reset();
    gobjAllLabels.reset();
}

void TestPrinterLabels::defaultsNeedEveryId_data() {
    QTest::addColumn<QString>("omitted");
    QTest::newRow("first") << QStringLiteral("22160113");
    QTest::newRow("numbered text") << QStringLiteral("22160172");
    QTest::newRow("last") << QStringLiteral("30000030");
}

void TestPrinterLabels::defaultsNeedEveryId() {
    QFETCH(QString, omitted);
    FakePlatform platform;
    WriteLanguageFile(platform.folder(), QStringLiteral("English.txt"), "EN", omitted);
    gobjAllLabels = std::make_unique<clsAllLabels>();
    QVERIFY(gobjAllLabels->LoadFromLabelFile(0));
    gobjPrinterLabels = std::make_unique<clsPrinterLabels>();
    const QStringList before(100, QStringLiteral("EDITED"));
    gobjPrinterLabels->LoadPrinterLabels(before);

    // With one ID missing the load fails and no label changes, not even those whose IDs are
    // present.
    QVERIFY(!LoadDefaultPrinterLabels());
    for (int n = 0; n < 100; ++n) QCOMPARE(gobjPrinterLabels->GetPrinterLabel(n), before[n]);
    QCOMPARE(platform.messages.shown.size(), 1);
    // The single message names the missing ID.
    QVERIFY(platform.messages.shown[0].text.contains(omitted));

    gobjPrinterLabels.reset();
    gobjAllLabels.reset();
}

QTEST_GUILESS_MAIN(TestPrinterLabels)
#include "tst_printerlabels.moc"
