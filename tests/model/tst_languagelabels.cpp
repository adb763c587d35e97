/*
 * Checks clsLanguageLabels against the device's label reply, its download payload and its keyed
 * collection. A reply is a little-endian flag word, whose bit 0 is the language and whose bit i+1
 * selects label i, followed by a 24-byte text field. The payload puts the same word before the
 * text and one NUL. The key test pins the key order and shows that setting the collection needs
 * every key, matched without regard to case.
 */
#include <QtTest>

#include "TestSupport.h"
#include "model/clsLanguageLabels.h"

namespace {

// Builds a reply from the word's low byte, then its high byte, then the text NUL-padded to 24
// bytes; Reply(0x41, 0x00, "PRIX") carries the word 0x0041.
QByteArray Reply(quint8 low, quint8 high, const QByteArray& text) {
    QByteArray reply;
    reply.append(static_cast<char>(low)).append(static_cast<char>(high));
    reply.append(PadWithNulls(text, 24));
    return reply;
}

// Every label holds a text of its own, so a reply that touches the wrong label shows.
void FillAll(clsLanguageLabels& labels) {
    KeyedCollection all;
    for (int i = 0; i < clsLanguageLabels::kLabelCount; ++i)
        all.Add(clsLanguageLabels::LabelKey(i), QStringLiteral("OLD%1").arg(i));
    QVERIFY(labels.SetLanguageLabels(all));
}

}  // namespace

class TestLanguageLabels : public QObject {
    Q_OBJECT
  private slots:
    void parse_data();
    void parse();
    void payload_data();
    void payload();
    void collectionKeys();
};

void TestLanguageLabels::parse_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("changedIndex");  // -1: no text changes
    QTest::addColumn<QString>("text");
    // Word 0x0041: bit 0 sets French and bit 6 selects label 5, so only label 5 takes PRIX.
    QTest::newRow("0x41: French, Gallons")
        << Reply(0x41, 0x00, "PRIX") << 1 << 5 << QStringLiteral("PRIX");
    // 0x8000 leaves bit 0 clear, giving English, and bit 15 selects the last label, index 14.
    QTest::newRow("0x8000: English, Price")
        << Reply(0x00, 0x80, "LITRES") << 0 << 14 << QStringLiteral("LITRES");
    QTest::newRow("all NUL text") << Reply(0x02, 0x00, "") << 0 << 0 << QString();
    QTest::newRow("24 characters") << Reply(0x00, 0x08, "ABCDEFGHIJKLMNOPQRSTUVWX") << 0 << 10
                                   << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWX");
    // Byte 0xC9 must come out as É, so the text field is read as Windows-1252; word 0x1001 is
    // French with label 11.
    QTest::newRow("Windows-1252 text")
        << Reply(0x01, 0x10, "\xC9TAT") << 1 << 11 << QStringLiteral("\u00C9TAT");
    // With no label bit, or with two as in 0x0006, no text changes, yet the language bit is still
    // applied.
    QTest::newRow("language bit only") << Reply(0x01, 0x00, "XYZ") << 1 << -1 << QString();
    QTest::newRow("two label bits") << Reply(0x06, 0x00, "XYZ") << 0 << -1 << QString();
}

void TestLanguageLabels::parse() {
    QFETCH(QByteArray, reply);
    QFETCH(int, language);
    QFETCH(int, changedIndex);
    QFETCH(QString, text);
    clsLanguageLabels labels;
    // Starts in the other language so that the parse must change it.
    labels.SetLanguage(language == 1 ? 0 : 1);
    FillAll(labels);
    const auto checkAll = [&] {
        QCOMPARE(labels.GetLanguage(), qint16(language));
        for (int i = 0; i < clsLanguageLabels::kLabelCount; ++i) {
            const QString expected = i == changedIndex ? text : QStringLiteral("OLD%1").arg(i);
            QCOMPARE(labels.LabelText(i), expected);
        }
    };
    labels.StoreUploadString({reply});
    checkAll();
    labels.StoreUploadString({reply});  // a second parse changes nothing more
    checkAll();
}

void TestLanguageLabels::payload_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    // French is bit 0 and label 5 is bit 6, giving 0x0041 low byte first, then L and one NUL.
    QTest::newRow("French, Gallons L") << 1 << 5 << "L" << QByteArray("\x41\x00\x4C\x00", 4);
    // An empty text still sends its NUL, so the payload is the word 0x8000 and one zero byte.
    QTest::newRow("English, empty Price") << 0 << 14 << "" << QByteArray("\x00\x80\x00", 3);
    // Language 7 sets bit 0 as French does; with label 0 at bit 1 the word is 0x0003.
    QTest::newRow("language 7 counts as French") << 7 << 0 << "AB"
                                                 << QByteArray(
                                                        "\x03\x00"
                                                        "AB\x00",
                                                        5);
    // The text is not padded to 24 bytes: 11 characters plus the NUL after word 0x0400 make 14
    // bytes.
    QTest::newRow("text sent unpadded") << 0 << 9 << "ENTER PRICE"
                                        << QByteArray(
                                               "\x00\x04"
                                               "ENTER PRICE\x00",
                                               14);
}

void TestLanguageLabels::payload() {
    QFETCH(int, language);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    clsLanguageLabels labels;
    // Starts from the full collection so every key is present; a partial set is refused, as
    // collectionKeys shows.
    KeyedCollection all = labels.GetLanguageLabels();
    all.Add(clsLanguageLabels::LabelKey(index), text);
    QVERIFY(labels.SetLanguageLabels(all));
    labels.SetLanguage(static_cast<qint16>(language));
    QCOMPARE(labels.FormatDownloadString(static_cast<quint8>(index)), expected);
}

void TestLanguageLabels::collectionKeys() {
    clsLanguageLabels labels;
    const QStringList order = {"PriceDollars",  "DollarPrice",  "PresetDollars", "DollarRemain",
                               "DollarPreset",  "Gallons",      "PresetGallons", "GallonsPreset",
                               "GallonsMinute", "EnterPrice",   "ClearPrice",    "ChangePrice",
                               "PriceCode",     "NoPriceEntry", "Price"};
    QCOMPARE(labels.GetLanguageLabels().Keys(), order);

    KeyedCollection typed;
    // Upper-cased keys are accepted, and the mixed-case lookup below still finds CLearPrice at
    // position 10, so matching ignores case.
    for (int i = 0; i < order.size(); ++i) typed.Add(order.at(i).toUpper(), QString::number(i));
    QVERIFY(labels.SetLanguageLabels(typed));
    QCOMPARE(labels.GetLanguageLabels().Item(QStringLiteral("CLearPrice")).toString(),
             QStringLiteral("10"));

    // A missing key stores nothing: every text keeps its value.
    KeyedCollection partial;
    for (int i = 0; i < 3; ++i) partial.Add(order.at(i), QStringLiteral("NEW"));
    QVERIFY(!labels.SetLanguageLabels(partial));
    QCOMPARE(labels.LabelText(2), QStringLiteral("2"));
    QCOMPARE(labels.LabelText(3), QStringLiteral("3"));
    // Index 15 lies past the last label, 14, so the payload is empty.
    QCOMPARE(labels.FormatDownloadString(15), QByteArray());
}

QTEST_GUILESS_MAIN(TestLanguageLabels)
#include "tst_languagelabels.moc"
