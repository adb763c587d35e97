// Data check of the two shipped language files: they load through the label store, hold the same
// label IDs, hold every label ID the sources name, and keep the shapes that code relies on.

#include <QRegularExpression>
#include <QtTest>

#include "SourceTexts.h"
#include "TestSupport.h"
#include "core/DeviceString.h"
#include "core/clsAllLabels.h"

namespace {

const QStringList kFiles = {QStringLiteral("English.txt"), QStringLiteral("French.txt")};

// Quoted 8-digit texts in the sources that are not label IDs.
const QStringList kNotLabels = {QStringLiteral("88888888")};  // display mask

QByteArray ReadData(const QString& name) {
    QFile file(QStringLiteral(QDT_DATA_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's lines (without CR LF) and its texts by ID, decoded as Windows-1252.
struct LanguageFile {
    QList<QByteArray> lines;
    QMap<QString, QString> texts;
};

LanguageFile Parse(const QByteArray& data) {
    LanguageFile file;
    QByteArray body = data;
    if (body.endsWith("\r\n")) body.chop(2);
    file.lines = body.split('\n');
    for (QByteArray& line : file.lines) {
        if (line.endsWith('\r')) line.chop(1);
        file.texts.insert(QString::fromLatin1(line.left(8)), AnsiToString(line.mid(9)));
    }
    return file;
}

// Every distinct quoted 8-digit text in the .cpp and .h files under src, with where it is.
QMap<QString, QString> SourceLabelIds() {
    QMap<QString, QString> ids = SourceTexts(QRegularExpression(QStringLiteral("\"(\\d{8})\"")));
    for (const QString& id : kNotLabels) ids.remove(id);
    return ids;
}

}  // namespace

class TestLanguageFiles : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { gobjAllLabels.reset(); }
    void fileShape_data();
    void fileShape();
    void loadsWithoutMessage_data();
    void loadsWithoutMessage();
    void bothFilesHoldTheSameIds();
    void sourceIdsArePresent_data();
    void sourceIdsArePresent();
    void textsKeepTheirForm_data();
    void textsKeepTheirForm();
};

void TestLanguageFiles::fileShape_data() {
    QTest::addColumn<QString>("name");
    for (const QString& name : kFiles) QTest::newRow(qPrintable(name)) << name;
}

// The form the label store and the unit expect: 835 lines ended by CR LF, no byte-order mark,
// no empty line, an 8-digit ID and a separator on each line, and Windows-1252, not UTF-8.
void TestLanguageFiles::fileShape() {
    QFETCH(QString, name);
    const QByteArray data = ReadData(name);
    QVERIFY2(!data.isEmpty(), qPrintable(name + " is missing or empty"));
    QVERIFY2(!data.startsWith("\xEF\xBB\xBF"), "byte-order mark");
    QVERIFY2(data.endsWith("\r\n"), "last line without CR LF");
    QCOMPARE(data.count("\r\n"), data.count('\n'));
    QCOMPARE(data.count("\r\n"), data.count('\r'));
    const LanguageFile file = Parse(data);
    QCOMPARE(file.lines.size(), 835);
    static const QRegularExpression idAndSeparator(QStringLiteral("^\\d{8}[ \\t]"));
    for (int i = 0; i < file.lines.size(); ++i)
        QVERIFY2(
            idAndSeparator.match(QString::fromLatin1(file.lines[i])).hasMatch(),
            qPrintable(
                QStringLiteral("line %1: %2").arg(i + 1).arg(QString::fromLatin1(file.lines[i]))));
    QCOMPARE(file.texts.size(), 835);  // each ID once
    // Accented letters are single bytes: a UTF-8 lead byte followed by a continuation byte
    // (as in "Ã©") means the file was written in the wrong encoding.
    static const QRegularExpression utf8Pair(QStringLiteral("[\\x{C2}-\\x{C3}][\\x{80}-\\x{BF}]"));
    QVERIFY2(!utf8Pair.match(QString::fromLatin1(data)).hasMatch(), "UTF-8 text");
}

void TestLanguageFiles::loadsWithoutMessage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("English") << 0 << kFiles[0];
    QTest::newRow("French") << 1 << kFiles[1];
}

void TestLanguageFiles::loadsWithoutMessage() {
    QFETCH(int, language);
    QFETCH(QString, name);
    FakePlatform platform;
    QVERIFY(platform.CopyDataFile(name));
    clsAllLabels* store = GetAllLabelsObject();
    bool loaded = false;
    try {
        loaded = store->LoadFromLabelFile(qint16(language));
    } catch (const ProgramEnded&) {
        QFAIL("the label store ended the program");
    }
    QVERIFY(loaded);
    QVERIFY2(platform.messages.shown.isEmpty(), qPrintable(platform.messages.shown.value(0).text));
    // Every line of the file answers with its own text.
    const LanguageFile file = Parse(ReadData(name));
    for (auto it = file.texts.cbegin(); it != file.texts.cend(); ++it)
        QVERIFY2(store->Text(it.key()) == it.value(), qPrintable(it.key()));
}

void TestLanguageFiles::bothFilesHoldTheSameIds() {
    const QStringList english = Parse(ReadData(kFiles[0])).texts.keys();
    const QStringList french = Parse(ReadData(kFiles[1])).texts.keys();
    for (const QString& id : english)
        QVERIFY2(french.contains(id), qPrintable(id + " is in English.txt, not in French.txt"));
    for (const QString& id : french)
        QVERIFY2(english.contains(id), qPrintable(id + " is in French.txt, not in English.txt"));
}

void TestLanguageFiles::sourceIdsArePresent_data() {
    QTest::addColumn<QString>("name");
    for (const QString& name : kFiles) QTest::newRow(qPrintable(name)) << name;
}

void TestLanguageFiles::sourceIdsArePresent() {
    QFETCH(QString, name);
    const QMap<QString, QString> used = SourceLabelIds();
    const LanguageFile file = Parse(ReadData(name));
    QStringList missing;
    for (auto it = used.cbegin(); it != used.cend(); ++it)
        if (!file.texts.contains(it.key())) missing << it.key() + " (" + it.value() + ")";
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("%1 lacks label ID(s): %2").arg(name, missing.join(", "))));
}

void TestLanguageFiles::textsKeepTheirForm_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("width");  // the unit field the text goes into; 0: no unit field
    // The assign-to-line entries read their number at position 5 (English) or 6 (French).
    QTest::newRow("line word") << QStringLiteral("03080213") << 0;
    // Default texts the unit shows and prints: upper case, within the field, and only
    // characters the unit's key filter lets through.
    const QList<int> displayLabels = {6, 7, 8, 9, 10, 13, 14, 15, 16, 19, 20, 21, 22, 23, 24};
    for (int n : displayLabels) {
        const QString id = QStringLiteral("151301%1").arg(n, 2, 10, QLatin1Char('0'));
        QTest::newRow(qPrintable(id)) << id << 24;
    }
    QTest::newRow("tank ID") << QStringLiteral("21130213") << 24;
    QTest::newRow("tank default") << QStringLiteral("21130214") << 10;
    QTest::newRow("tank load") << QStringLiteral("30000030") << 24;
    QTest::newRow("subtotal item") << QStringLiteral("03080219") << 24;
    const QList<int> valueWidths = {13, 13, 8, 6, 6, 6, 6};
    for (int k = 0; k < 7; ++k) {
        const QString label = QString::number(30000004 + 4 * k).rightJustified(8, '0');
        const QString value = QString::number(30000005 + 4 * k).rightJustified(8, '0');
        QTest::newRow(qPrintable(label)) << label << 13;
        QTest::newRow(qPrintable(value)) << value << valueWidths[k];
    }
    for (int n = 22160113; n <= 22160181; ++n) {
        const QString id = QString::number(n);
        QTest::newRow(qPrintable(id)) << id << 24;
    }
}

void TestLanguageFiles::textsKeepTheirForm() {
    QFETCH(QString, id);
    QFETCH(int, width);
    const QString english = Parse(ReadData(kFiles[0])).texts.value(id);
    const QString french = Parse(ReadData(kFiles[1])).texts.value(id);
    if (width == 0) {
        QCOMPARE(english.size(), 4);
        QCOMPARE(french.size(), 5);
        return;
    }
    static const QString refused = QStringLiteral("!(),.:;@[]{|}~");
    for (const QString& text : {english, french}) {
        QVERIFY2(!text.isEmpty() && text.size() <= width, qPrintable(id + ": " + text));
        QVERIFY2(text == text.toUpper(), qPrintable(id + ": " + text));
        for (QChar c : text)
            QVERIFY2(c.unicode() < 128 && !refused.contains(c), qPrintable(id + ": " + text));
    }
}

QTEST_GUILESS_MAIN(TestLanguageFiles)
#include "tst_languagefiles.moc"
