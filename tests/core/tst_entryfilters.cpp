/*
 * Tests the input filtering behind entry boxes. ApplyEntryRule judges an edit from the old and new
 * text under an EntryRule, and returns whether it is accepted, the text to keep and the cursor.
 * FilterKey judges a single key, and TypeIntoBox splices inserted text into a box through such a
 * key filter and a length limit. Separate tables cover control characters, the trimming of pasted
 * text, and the decimal symbol taken from the global gstrDecimalSymbol. A refused typed character
 * rejects the edit, while a device-text paste keeps whatever characters pass.
 */
#include <QtTest>

#include "core/EntryFilters.h"
#include "core/modDecimalThousand.h"

class TestEntryFilters : public QObject {
    Q_OBJECT
  private slots:
    void edits_data();
    void edits();
    void typingLimit_data();
    void typingLimit();
    void backspacePassesEveryFilter();
    void controlCharacters_data();
    void controlCharacters();
    void pastedText_data();
    void pastedText();
    void typeIntoBox_data();
    void typeIntoBox();
    void unitDecimalChar();
};

// Registers EntryKind with the meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(EntryKind)

namespace {
// Shared rules. As the minus rows below show, DecimalRule's second argument allows a minus sign
// and its third allows one only in front of a pasted number.
const EntryRule kDevice = DeviceTextRule();
const EntryRule kUpper = UpperCaseRule();
const EntryRule kDigits = DigitsRule();
const EntryRule kPoint = DecimalRule(u'.');
const EntryRule kComma = DecimalRule(u',');
const EntryRule kCommaMinus = DecimalRule(u',', true);
const EntryRule kPointMinus = DecimalRule(u'.', true);
const EntryRule kCommaPastedMinus = DecimalRule(u',', false, true);
}  // namespace

void TestEntryFilters::edits_data() {
    QTest::addColumn<EntryKind>("kind");
    QTest::addColumn<QChar>("symbol");
    QTest::addColumn<bool>("minus");
    QTest::addColumn<bool>("pastedMinus");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("cursor");

    // Each row stores the rule's four fields rather than the rule itself, and edits rebuilds the
    // rule from them.
    auto row = [](const char* name, const EntryRule& r, const QString& before, const QString& after,
                  bool accepted, const QString& kept, int cursor) {
        QTest::newRow(name) << r.kind << r.decimalSymbol << r.allowMinus << r.pastedMinus << before
                            << after << accepted << kept << cursor;
    };

    // Device text: capitals, the refused set, codes of 128 and up, control characters.
    row("device typed lower", kDevice, "AB", "ABc", true, "ABC", 3);
    // A typed character leaves the cursor just after it: a lower-case b inserted at 1 leaves the
    // cursor at 2.
    row("device typed in middle", kDevice, "AC", "AbC", true, "ABC", 2);
    row("device typed over selection", kDevice, "HELLO", "HxO", true, "HXO", 2);
    // A refused typed character restores the old text, with the cursor at 2, where the character
    // was inserted.
    row("device typed refused", kDevice, "AB", "AB!", false, "AB", 2);
    row("device typed at sign", kDevice, "AB", "@AB", false, "AB", 0);
    row("device typed code 128 up", kDevice, "AB", QString::fromUtf8("ABé"), false, "AB", 2);
    row("device typed other punctuation", kDevice, "A", "A-", true, "A-", 2);
    // Under device text a paste loses only its refused characters. Here the fourteen between x and
    // y go, and XY remains.
    row("device paste refused set", kDevice, "", "x!(),.:;@[]{|}~y", true, "XY", 2);
    row("device paste mixed", kDevice, "", "ab!c", true, "ABC", 3);
    row("device paste kept marks", kDevice, "", "a-#/ 'b&", true, "A-#/ 'B&", 8);
    // Tab, CR and LF inside a paste are dropped too, and the cursor ends after the last kept
    // character.
    row("device paste control chars", kDevice, "Z", "Za\tb\r\n", true, "ZAB", 3);
    // When no pasted character survives, the whole edit is refused.
    row("device paste all refused", kDevice, "AB", "A!!B", false, "AB", 1);
    row("device deletion", kDevice, "ABC", "AC", true, "AC", 1);

    // Capitals only: everything else passes.
    row("upper typed lower", kUpper, "", "q", true, "Q", 1);
    row("upper typed mark", kUpper, "A", "A!", true, "A!", 2);
    // The accented e stays as typed, since the capitals rule does not raise it.
    row("upper typed accented", kUpper, "", QString::fromUtf8("é"), true, QString::fromUtf8("é"),
        1);
    row("upper paste", kUpper, "", "ab,c.d", true, "AB,C.D", 6);

    // Digits.
    row("digits typed", kDigits, "12", "123", true, "123", 3);
    row("digits typed letter", kDigits, "12", "12a", false, "12", 2);
    row("digits typed minus", kDigits, "12", "-12", false, "12", 0);
    row("digits typed point", kDigits, "12", "12.", false, "12", 2);
    row("digits paste leading zeros", kDigits, "", "0025", true, "0025", 4);
    // Unlike device text, a digits paste holding one bad character, whether a letter or a blank,
    // is refused whole and the box stays empty.
    row("digits paste letter", kDigits, "", "12a", false, "", 0);
    row("digits paste blank", kDigits, "", "1 000", false, "", 0);

    // Decimal numbers under ".".
    row("point typed symbol", kPoint, "12", "12.", true, "12.", 3);
    row("point typed second symbol", kPoint, "1.2", "1.2.", false, "1.2", 3);
    // Replacing the whole text with the symbol alone is refused, and the cursor is left at 3, the
    // end of the old text.
    row("point typed symbol over selection", kPoint, "1.5", ".", false, "1.5", 3);
    row("point typed other symbol", kPoint, "12", "12,", false, "12", 2);
    row("point typed minus", kPoint, "12", "-12", false, "12", 0);
    row("point typed blank", kPoint, "12", "12 ", false, "12", 2);

    // Decimal numbers under ",".
    row("comma typed symbol", kComma, "2", "2,", true, "2,", 2);
    row("comma typed second symbol", kComma, "2,5", "2,5,", false, "2,5", 3);
    row("comma typed point", kComma, "2", "2.", false, "2", 1);
    // 12,5 is pasted after the 3, which gives one symbol in all, so it passes.
    row("comma paste number", kComma, "3", "312,5", true, "312,5", 5);
    // Pasting 05,5 after 1,0 would make a second comma, so nothing of it is kept.
    row("comma paste second symbol", kComma, "1,0", "1,05,5", false, "1,0", 3);
    row("comma paste point", kComma, "", "12.34", false, "", 0);
    row("comma paste minus not allowed", kComma, "", "-12,34", false, "", 0);

    // A minus sign where the rule allows one: typed once anywhere, pasted only in front.
    row("minus typed", kPointMinus, "12", "-12", true, "-12", 1);
    row("minus typed after digits", kPointMinus, "12", "12-", true, "12-", 3);
    row("minus typed twice", kPointMinus, "-12", "--12", false, "-12", 1);
    row("minus paste number", kCommaMinus, "", "-12,34", true, "-12,34", 6);
    // A pasted minus after the first character refuses the paste.
    row("minus paste inside", kCommaMinus, "", "12-,3", false, "", 0);
    // Two minus signs, or a symbol followed by a minus, are refused as pastes.
    row("minus paste alone", kCommaMinus, "", "--", false, "", 0);
    row("minus paste lone symbol", kCommaMinus, "", ",-", false, "", 0);
    // A minus sign only in front of a pasted number.
    row("pasted minus typed", kCommaPastedMinus, "12", "-12", false, "12", 0);
    row("pasted minus paste", kCommaPastedMinus, "", "-12,34", true, "-12,34", 6);
    row("pasted minus paste inside", kCommaPastedMinus, "1", "1-2", false, "1", 1);
}

void TestEntryFilters::edits() {
    QFETCH(EntryKind, kind);
    QFETCH(QChar, symbol);
    QFETCH(bool, minus);
    QFETCH(bool, pastedMinus);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, accepted);
    QFETCH(QString, kept);
    QFETCH(int, cursor);

    // The rule is rebuilt from the fetched fields, so each row runs under exactly the rule it
    // stored.
    const EntryEdit edit =
        ApplyEntryRule(EntryRule{kind, symbol, minus, pastedMinus}, before, after);
    QCOMPARE(edit.accepted, accepted);
    QCOMPARE(edit.text, kept);
    QCOMPARE(edit.cursor, cursor);
}

// The typing limit holds for typing and pasting; a longer text the program set may be
// shortened or edited in place but never made longer.
void TestEntryFilters::typingLimit_data() {
    QTest::addColumn<EntryKind>("kind");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("cursor");

    auto row = [](const char* name, EntryKind kind, const QString& before, const QString& after,
                  bool accepted, const QString& kept, int cursor) {
        QTest::newRow(name) << kind << before << after << accepted << kept << cursor;
    };
    row("typed below the limit", EntryKind::DeviceText, "AB", "ABc", true, "ABC", 3);
    row("typed at the limit", EntryKind::DeviceText, "ABC", "ABCd", false, "ABC", 3);
    row("typed over a selection at the limit", EntryKind::DeviceText, "ABC", "AxC", true, "AXC", 2);
    // A text paste is cut to the room left: with one letter held and a limit of 3 there is room
    // for xy, so z is dropped.
    row("text paste cut to fit", EntryKind::DeviceText, "A", "Axyz", true, "AXY", 3);
    // With the box full, the paste is refused and the old text kept, rather than being cut to
    // nothing.
    row("text paste with no room", EntryKind::DeviceText, "ABC", "ABxyC", false, "ABC", 2);
    row("long text shortened", EntryKind::DeviceText, "ABCDE", "ABCE", true, "ABCE", 3);
    row("long text edited in place", EntryKind::DeviceText, "ABCDE", "ABxDE", true, "ABXDE", 3);
    row("long text lengthened", EntryKind::DeviceText, "ABCDE", "ABCDEf", false, "ABCDE", 5);
    row("digits typed at the limit", EntryKind::Digits, "123", "1234", false, "123", 3);
    // Pasting 234 after 1 would give four digits against a limit of 3. A number paste is not cut
    // to fit, so it is refused whole.
    row("number paste beyond the limit", EntryKind::Digits, "1", "1234", false, "1", 1);
    row("number paste within the limit", EntryKind::DecimalNumber, "1", "1.25", true, "1.25", 4);
    // 123456.5 is already longer than the limit of 4, and removing a digit is accepted because the
    // text only gets shorter.
    row("long number shortened", EntryKind::DecimalNumber, "123456.5", "12345.5", true, "12345.5",
        5);
}

void TestEntryFilters::typingLimit() {
    QFETCH(EntryKind, kind);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, accepted);
    QFETCH(QString, kept);
    QFETCH(int, cursor);

    EntryRule rule{kind, u'.', false, false};
    // Decimal rows get a limit of 4 so that 1.25, symbol included, just fits; the other kinds get
    // 3.
    rule.maxLength = kind == EntryKind::DecimalNumber ? 4 : 3;
    const EntryEdit edit = ApplyEntryRule(rule, before, after);
    QCOMPARE(edit.accepted, accepted);
    QCOMPARE(edit.text, kept);
    QCOMPARE(edit.cursor, cursor);
    // The text the edit keeps must itself pass WithinTypingLimit against the old text.
    QCOMPARE(WithinTypingLimit(before, edit.text, rule.maxLength), true);
    // A limit of -1 accepts any change, so every row's raw new text passes.
    QCOMPARE(WithinTypingLimit(before, after, -1), true);
}

void TestEntryFilters::backspacePassesEveryFilter() {
    for (const EntryRule& rule : {kDevice, kUpper, kDigits, kPoint, kCommaMinus}) {
        // FilterKey returns the key when it passes and a null QChar when refused. Backspace passes
        // each of these five rules, and carriage return passes none.
        QCOMPARE(FilterKey(rule, QChar(kBackspace), "1"), QChar(kBackspace));
        QVERIFY(FilterKey(rule, QChar(u'\r'), "1").isNull());
    }
}

// Control characters, C0 and C1, are dropped from any text; every other character stays, format
// characters and the no-break space included.
void TestEntryFilters::controlCharacters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::newRow("backspace after digits") << QStringLiteral("12345\x08") << "12345";
    // DEL, 0x7F, counts as a control character alongside the C0 range.
    QTest::newRow("C0 and DEL") << QChar(1) + QStringLiteral("a\tb\r\nc\x1b\x1f\x7f") << "abc";
    QTest::newRow("C1") << QString(QChar(0x80)) + "1" + QChar(0x9F) << "1";
    QTest::newRow("others stay") << QString(QChar(0xA0)) + QChar(0x200D) + QChar(0xE9) + " ~"
                                 << QString(QChar(0xA0)) + QChar(0x200D) + QChar(0xE9) + " ~";
}

void TestEntryFilters::controlCharacters() {
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QCOMPARE(WithoutControlChars(text), kept);
    // IsControlChar must agree with WithoutControlChars for each character: true exactly for those
    // that were dropped.
    for (const QChar c : text) QCOMPARE(IsControlChar(c), !kept.contains(c));
}

// A paste loses the control characters at its ends; one between two other characters refuses it.
void TestEntryFilters::pastedText_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("text");
    auto row = [](const char* name, const QString& pasted, bool taken, const QString& text) {
        QTest::newRow(name) << pasted << taken << text;
    };
    row("plain", "12.5", true, "12.5");
    // A trailing CR LF, as when a cell is copied, is trimmed instead of refusing the paste.
    row("a copied cell: CR LF after", "12.5\r\n", true, "12.5");
    row("a TAB before", "\t123456", true, "123456");
    // Blanks are not control characters, so the spaces around AB survive the trimming.
    row("both ends, C1 and DEL", QChar(0x85) + QStringLiteral("\x7f AB \x1b\x08"), true, " AB ");
    // A paste of control characters alone becomes an empty text and is still taken.
    row("only control characters", "\t\r\n", true, "");
    row("nothing", "", true, "");
    row("two cells", "10\t20", false, "");
    row("two lines", "12\n34", false, "");
    // Trimming the ends first does not help: the CR LF between 12 and 34 still refuses the paste.
    row("two lines, ends too", "\t12\r\n34\r\n", false, "");
    row("a backspace inside",
        "12\x08"
        "3",
        false, "");
    row("a C1 character inside", "A" + QString(QChar(0x9F)) + "B", false, "");
    row("blanks and others stay", QStringLiteral("1 2") + QChar(0xA0) + QChar(0x200D) + "3", true,
        QStringLiteral("1 2") + QChar(0xA0) + QChar(0x200D) + "3");
}

void TestEntryFilters::pastedText() {
    QFETCH(QString, pasted);
    QFETCH(bool, taken);
    QFETCH(QString, text);
    // PastedText returns no value for a refused paste, so the text is compared only when one was
    // taken.
    const std::optional<QString> result = PastedText(pasted);
    QCOMPARE(result.has_value(), taken);
    if (taken) QCOMPARE(*result, text);
}

// A box whose rule is a key filter and a typing limit (the passcode boxes: digits, six; the
// shift boxes: a decimal number, eight): a typed character and a paste alike pass the filter
// character by character, a paste is taken whole or not at all, and the limit holds for both.
void TestEntryFilters::typeIntoBox_data() {
    QTest::addColumn<bool>("digits");  // else a decimal number under ".", minus allowed
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("after");  // null: refused
    // A default-constructed QString is null and marks a refusal. An empty but non-null result
    // means an accepted empty text.
    const QString refused;
    auto row = [](const char* name, bool digits, int limit, const QString& text, int start,
                  int length, const QString& inserted, const QString& after) {
        QTest::newRow(name) << digits << limit << text << start << length << inserted << after;
    };
    row("digit typed", true, 6, "12", 1, 0, "7", "172");
    row("seventh digit typed", true, 6, "123456", 6, 0, "7", refused);
    row("letter typed", true, 6, "12", 2, 0, "a", refused);
    row("six pasted", true, 6, "", 0, 0, "123456", "123456");
    row("seven pasted", true, 6, "", 0, 0, "1234567", refused);
    row("paste holding a letter", true, 6, "", 0, 0, "12a4", refused);
    // Each pasted character goes through the filter, so the pasted backspace makes the whole paste
    // fail.
    row("five and a backspace pasted", true, 6, "", 0, 0, "12345\x08", refused);
    // Inserted as text, a backspace is refused, even though FilterKey passes it as a key.
    row("backspace typed", true, 6, "12", 2, 0, "\x08", refused);
    row("paste over the selection", true, 6, "123456", 0, 6, "654321", "654321");
    // Replacing two of six digits with two keeps the length at 6, so the limit holds.
    row("paste over a part at the limit", true, 6, "123456", 2, 2, "99", "129956");
    // A text already past the limit may have a character replaced: start 6 with length 1 swaps the
    // final 1 for 9.
    row("longer shown text edited in place", true, 6, "7654321", 6, 1, "9", "7654329");
    // Inserting at the end of the seven-character text would make it longer still, so it is
    // refused.
    row("longer shown text lengthened", true, 6, "7654321", 7, 0, "9", refused);
    row("number pasted", false, 8, "", 0, 0, "-1234.5", "-1234.5");
    row("second symbol pasted", false, 8, "1.5", 3, 0, "2.5", refused);
    row("other symbol pasted", false, 8, "", 0, 0, "1,5", refused);
    row("minus typed anywhere", false, 8, "12", 2, 0, "-", "12-");
    row("nine pasted", false, 8, "", 0, 0, "123456789", refused);
    row("eight pasted", false, 8, "", 0, 0, "12345678", "12345678");
    row("nothing pasted", false, 8, "", 0, 0, "", "");
}

void TestEntryFilters::typeIntoBox() {
    QFETCH(bool, digits);
    QFETCH(int, limit);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, inserted);
    QFETCH(QString, after);
    const EntryRule rule = digits ? kDigits : kPointMinus;
    // The filter lambda receives the box's current text and one key and defers to FilterKey under
    // the row's rule. The length limit is passed separately.
    const QString result = TypeIntoBox(
        text, start, length, inserted,
        [&rule](const QString& t, QChar key) { return FilterKey(rule, key, t); }, limit);
    // QString equality treats null and empty as equal, so only this line tells a refusal apart
    // from an accepted empty result.
    QCOMPARE(result.isNull(), after.isNull());
    QCOMPARE(result, after);
}

void TestEntryFilters::unitDecimalChar() {
    // The global is saved first and restored at the end, so later tests see the symbol they
    // started with.
    const QString saved = gstrDecimalSymbol;
    gstrDecimalSymbol.clear();
    // An empty symbol falls back to a point.
    QCOMPARE(UnitDecimalChar(), QChar(u'.'));
    gstrDecimalSymbol = ",";
    QCOMPARE(UnitDecimalChar(), QChar(u','));
    gstrDecimalSymbol = saved;
}

QTEST_APPLESS_MAIN(TestEntryFilters)
#include "tst_entryfilters.moc"
