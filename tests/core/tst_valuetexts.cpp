// Value texts shared by printout, review and comparison, and the rounding and cutting of a
// single as the user sees it.

#include <QtTest>

#include "TestSupport.h"
#include "core/ValueTexts.h"
#include "core/modDecimalThousand.h"

// Checks LabelSet lookups, code-to-label mapping, the display masks, menu caption text, and the
// rounding and cutting of a single to one decimal.
class ValueTextsTest : public QObject {
    Q_OBJECT
  private slots:
    void labelSetReadsByIdAndPosition_data();
    void labelSetReadsByIdAndPosition();
    void labelSetMakesOneLookup();
    void codeLookup_data();
    void codeLookup();
    void masks_data();
    void masks();
    void menuCaptions_data();
    void menuCaptions();
    void roundAndCut_data();
    void roundAndCut();
};

// Position -1 means a lookup by id. Positions count from 1, so 1 to 3 give the texts. Position 0
// and position 4, which lie outside the set, and an id outside the set all come back as the number
// itself, as text.
void ValueTextsTest::labelSetReadsByIdAndPosition_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");
    QTest::newRow("by id") << "00000002" << -1 << "text 00000002";
    QTest::newRow("id outside the set") << "12345678" << -1 << "12345678";
    QTest::newRow("position 1") << QString() << 1 << "text 00000001";
    QTest::newRow("position n") << QString() << 3 << "text 00000003";
    QTest::newRow("position 0") << QString() << 0 << "0";
    QTest::newRow("position n+1") << QString() << 4 << "4";
}

void ValueTextsTest::labelSetReadsByIdAndPosition() {
    QFETCH(QString, id);
    QFETCH(int, position);
    QFETCH(QString, expected);
    FakePlatform platform;
    // Answers each requested id with "text " plus that id, so the expected texts follow from the
    // ids.
    const LabelLookup lookup = [](const QStringList& ids) {
        KeyedCollection texts;
        for (const QString& i : ids) texts.Add(i, QStringLiteral("text ") + i);
        return texts;
    };
    const LabelSet set(lookup, {"00000001", "00000002", "00000003"});
    QCOMPARE(set.Count(), 3);
    // The row's position chooses the call: below zero it uses Text(id), otherwise At(position).
    QCOMPARE(position < 0 ? set.Text(id) : set.At(position), expected);
}

void ValueTextsTest::labelSetMakesOneLookup() {
    int calls = 0;
    // Counts its own calls, so the test can check that the whole range is fetched in a single
    // lookup rather than once per id.
    const LabelLookup lookup = [&](const QStringList& ids) {
        ++calls;
        KeyedCollection texts;
        for (const QString& i : ids) texts.Add(i, i);
        return texts;
    };
    // The range includes both ends, giving three ids, each zero-padded to 8 digits.
    const LabelSet set(lookup, LabelIdRange(7070208, 7070210));
    QCOMPARE(calls, 1);
    QCOMPARE(set.Ids(), QStringList({"07070208", "07070209", "07070210"}));
}

// Codes 0 to 2 map to the base id plus the code. Code 3 is above the maximum and -1 is below the
// minimum, so both give an empty id, and their text is the code written as a number.
void ValueTextsTest::codeLookup_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("first") << 0 << "07070208"
                           << "07070208";
    QTest::newRow("inside") << 2 << "07070210"
                            << "07070210";
    QTest::newRow("beyond") << 3 << ""
                            << "3";
    QTest::newRow("far beyond") << 255 << ""
                                << "255";
    QTest::newRow("below") << -1 << ""
                           << "-1";
}

void ValueTextsTest::codeLookup() {
    QFETCH(int, code);
    QFETCH(QString, id);
    QFETCH(QString, text);
    // The set runs up to 7070211, so code 3's id is in the set. Code 3 still gives "3", which
    // shows that the limit comes from the bounds 0 and 2, not from the set.
    const LabelSet labels(IdLabelLookup(), LabelIdRange(7070208, 7070211));
    QCOMPARE(CodeLabelId(7070208, code, 0, 2), id);
    QCOMPARE(CodeLabelText(labels, 7070208, code, 0, 2), text);
}

// Each resolution mask has six 8s with the point placed code digits from the right; for example,
// code 2 gives "8888.88". A totalizer mask has eight 8s and exists only for codes 0 to 2. Any
// other code gives an empty text.
void ValueTextsTest::masks_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("resolution");
    QTest::addColumn<QString>("totalizer");
    QTest::newRow("0") << 0 << "888888"
                       << "88888888";
    QTest::newRow("1") << 1 << "88888.8"
                       << "8888888.8";
    QTest::newRow("2") << 2 << "8888.88"
                       << "888888.88";
    QTest::newRow("3") << 3 << "888.888"
                       << "";
    QTest::newRow("4") << 4 << "88.8888"
                       << "";
    QTest::newRow("5") << 5 << "8.88888"
                       << "";
    QTest::newRow("6") << 6 << ""
                       << "";
    QTest::newRow("255") << 255 << ""
                         << "";
}

void ValueTextsTest::masks() {
    QFETCH(int, code);
    QFETCH(QString, resolution);
    QFETCH(QString, totalizer);
    QCOMPARE(ResolutionMask(code), resolution);
    QCOMPARE(TotalizerMask(code), totalizer);
}

// A single & is removed, a doubled && becomes one &, and a text with no & is left as it is.
void ValueTextsTest::menuCaptions_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("leading") << "&Setup"
                             << "Setup";
    QTest::newRow("inner") << "C&onfiguration"
                           << "Configuration";
    QTest::newRow("doubled") << "A&&B"
                             << "A&B";
    QTest::newRow("none") << "C and C"
                          << "C and C";
}

void ValueTextsTest::menuCaptions() {
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QCOMPARE(MenuCaptionText(caption), text);
}

// Every row runs under both decimal symbols with the same expected texts, so both functions must
// write a point whatever the locale.
void ValueTextsTest::roundAndCut_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("rounded");
    QTest::addColumn<QString>("cut");
    for (const char* locale : {".", ","}) {
        // Names each row "<locale> <name>" and puts the locale in the first column.
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::addRow("%s %s", locale, name) << QString::fromLatin1(locale);
        };
        row("21.75") << 21.75f << "21.8"
                     << "21.7";
        row("-21.75") << -21.75f << "-21.8"
                      << "-21.7";
        row("60") << 60.0f << "60"
                  << "60";
        row("15.56") << 15.56f << "15.6"
                     << "15.5";
        // 21.25 gives 21.2 while 21.75 gives 21.8: a tie goes to the even digit.
        row("21.25") << 21.25f << "21.2"
                     << "21.2";
        row("0.35") << 0.35f << "0.4"
                    << "0.3";
        row("0.7") << 0.7f << "0.7"
                   << "0.7";
        // The carry reaches the whole number, and the trailing zero is dropped, giving "10".
        // Cutting simply drops the second decimal, giving 9.9.
        row("9.96 carries") << 9.96f << "10"
                            << "9.9";
        // Both results are "0", never "-0".
        row("-0.04") << -0.04f << "0"
                     << "0";
    }
}

void ValueTextsTest::roundAndCut() {
    QFETCH(QString, locale);
    QFETCH(float, value);
    QFETCH(QString, rounded);
    QFETCH(QString, cut);
    // FakePlatform is given the row's decimal symbol for the length of the row.
    FakePlatform platform(locale);
    QCOMPARE(RoundSingleText(value, 1), rounded);
    QCOMPARE(CutSingleText(value, 1), cut);
}

QTEST_GUILESS_MAIN(ValueTextsTest)
#include "tst_valuetexts.moc"
