/*
 * Checks CheckReportItemList and ParseItemListLine against files written into a fresh fake
 * platform folder, with the English label file loaded. The check reads the kind's item-list file
 * and accepts only an allowed line count in which every line parses with its item number equal to
 * its line position. Otherwise it shows exactly one message and returns nothing. The line parser
 * is also tested on its own for spacing, ranges and refusals.
 */
#include <QtTest>

#include "TestSupport.h"
#include "core/clsAllLabels.h"
#include "editors/pricing_reports/ReportItemList.h"

namespace {

// n good lines "NN ITEM NN ... LL" with label n % 90, ended by CR LF.
QByteArray GoodLines(int n) {
    // Line i is the two-digit i, " ITEM i", six spaces, the two-digit i % 90 and CR LF. For
    // example, i = 95 gives "95 ITEM 95      05".
    QByteArray body;
    for (int i = 1; i <= n; ++i)
        body += QByteArray::number(i).rightJustified(2, '0') + " ITEM " + QByteArray::number(i) +
                "      " + QByteArray::number(i % 90).rightJustified(2, '0') + "\r\n";
    return body;
}

void Write(const QString& folder, const QString& name, const QByteArray& body) {
    // The file goes into the fake platform's folder under the kind's file name.
    QFile file(QDir(folder).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(body);
}

}  // namespace

class TestReportItemList : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void shippedFiles();
    void lineCounts_data();
    void lineCounts();
    void badLines_data();
    void badLines();
    void parseLine_data();
    void parseLine();

  private:
    std::unique_ptr<FakePlatform> m_platform;
};

// The old platform is destroyed before a new one is built. Resetting label start-up and loading
// store 0 makes GetLabelText return English texts.
void TestReportItemList::init() {
    m_platform.reset();
    m_platform = std::make_unique<FakePlatform>();
    ResetLabelStartUp();
    QVERIFY(m_platform->CopyDataFile("English.txt"));
    QVERIFY(LoadLabelStore(0));
}

void TestReportItemList::cleanup() {
    m_platform.reset();
}

// The shipped files give 61 delivery items and 45 shift items, indexed by item minus 1.
void TestReportItemList::shippedFiles() {
    QVERIFY(m_platform->CopyDataFile("DeliveryReportLabels.txt"));
    QVERIFY(m_platform->CopyDataFile("ShiftReportLabels.txt"));
    const auto delivery = CheckReportItemList(ReportKind::Delivery);
    QVERIFY(delivery);
    QCOMPARE(delivery->size(), 61);
    QCOMPARE(delivery->at(3).label, quint8(10));  // "04 TICKET NUMBER ... 10"
    QCOMPARE(delivery->at(23).label, quint8(4));  // item 24
    const auto shift = CheckReportItemList(ReportKind::Shift);
    QVERIFY(shift);
    QCOMPARE(shift->size(), 45);
    QCOMPARE(shift->last().item, quint8(45));
    QVERIFY(m_platform->messages.shown.isEmpty());
}

// Delivery accepts 60 or 61 lines, and a last line without CR LF still counts. 59, 62 and 200 give
// message 00000074 with " 61 ID's". Shift accepts 43 to 49, and 42 or 50 give 00000075. Missing
// files give 00000076 or 00000077.
void TestReportItemList::lineCounts_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("body");  // empty name: no file
    QTest::addColumn<QString>("message");  // empty: accepted
    const QString delivery = GetLabelText("00000074") + " 61 ID's";
    QTest::newRow("delivery missing") << 0 << QByteArray() << GetLabelText("00000076");
    QTest::newRow("delivery 59") << 0 << GoodLines(59) << delivery;
    QTest::newRow("delivery 60") << 0 << GoodLines(60) << QString();
    QTest::newRow("delivery 61 without last line end")
        << 0 << GoodLines(61).chopped(2) << QString();
    QTest::newRow("delivery 62") << 0 << GoodLines(62) << delivery;
    QTest::newRow("delivery 200") << 0 << GoodLines(200) << delivery;
    QTest::newRow("delivery 59 and a blank line") << 0 << GoodLines(59) + "\r\n"
                                                  << QString("blank");
    QTest::newRow("shift missing") << 1 << QByteArray() << GetLabelText("00000077");
    QTest::newRow("shift 42") << 1 << GoodLines(42) << GetLabelText("00000075");
    QTest::newRow("shift 43") << 1 << GoodLines(43) << QString();
    QTest::newRow("shift 49") << 1 << GoodLines(49) << QString();
    QTest::newRow("shift 50") << 1 << GoodLines(50) << GetLabelText("00000075");
}

void TestReportItemList::lineCounts() {
    QFETCH(int, kind);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    const ReportKind k = kind == 0 ? ReportKind::Delivery : ReportKind::Shift;
    // An empty body writes no file, which covers the missing-file rows.
    if (!body.isEmpty()) Write(m_platform->folder(), ReportKindOf(k).fileName, body);
    const auto lines = CheckReportItemList(k);
    if (message.isEmpty()) {
        QVERIFY(lines);
        QVERIFY(m_platform->messages.shown.isEmpty());
        return;
    }
    QVERIFY(!lines);
    QCOMPARE(m_platform->messages.shown.size(), 1);
    // Only a missing delivery list has the critical icon; a wrong count has none.
    if (message != "blank")
        QCOMPARE(m_platform->messages.shown[0].icon, body.isEmpty() && k == ReportKind::Delivery
                                                         ? MsgIcon::Critical
                                                         : MsgIcon::None);
    if (message == "blank")  // a blank line counts: 60 lines, line 60 blank
        QCOMPARE(m_platform->messages.shown[0].text,
                 GetLabelText("99990006").arg("DeliveryReportLabels.txt").arg(60));
    else
        QCOMPARE(m_platform->messages.shown[0].text, message);
}

// A blank line gives message 99990006. A non-numeric item or label, an item out of place, a
// half-numeric label or a one-character line all give 99990005.
void TestReportItemList::badLines_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("label");  // the message's label
    QTest::newRow("blank") << 7 << QByteArray("   ") << "99990006";
    QTest::newRow("not a number") << 7 << QByteArray("AB WORDS 23") << "99990005";
    QTest::newRow("label not a number") << 7 << QByteArray("07 WORDS XY") << "99990005";
    QTest::newRow("out of place") << 7 << QByteArray("08 WORDS 23") << "99990005";
    QTest::newRow("label half a number") << 7 << QByteArray("07 WORDS 2X") << "99990005";
    QTest::newRow("one character") << 1 << QByteArray("1") << "99990005";
}

void TestReportItemList::badLines() {
    QFETCH(int, line);
    QFETCH(QByteArray, text);
    QFETCH(QString, label);
    // Splitting on '\n' leaves a trailing empty piece, which is removed. Each piece keeps its
    // '\r', so the replaced line appends one to stay CR LF.
    QList<QByteArray> lines = GoodLines(45).split('\n');
    lines.removeLast();
    lines[line - 1] = text + "\r";
    Write(m_platform->folder(), "ShiftReportLabels.txt", lines.join('\n') + "\n");
    QVERIFY(!CheckReportItemList(ReportKind::Shift));
    QCOMPARE(m_platform->messages.shown.size(), 1);
    // Both messages take the file name and the line number. The malformed-line message also takes
    // the line's trimmed text.
    const QString expected = label == "99990006"
                                 ? GetLabelText(label).arg("ShiftReportLabels.txt").arg(line)
                                 : GetLabelText(label)
                                       .arg("ShiftReportLabels.txt")
                                       .arg(line)
                                       .arg(QString(text).trimmed());
    QCOMPARE(m_platform->messages.shown[0].text, expected);
    QVERIFY(expected.contains("ShiftReportLabels.txt"));
}

// The line is trimmed. As the rows show, the item comes from its first two characters and the
// label from its last two, so "07" alone gives item 7 and label 7. Labels 0 and 99 are accepted. A
// wrong position or a minus sign is refused.
void TestReportItemList::parseLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("item");  // -1: refused
    QTest::addColumn<int>("label");
    QTest::newRow("07 words 23, blanks around") << "   07 words 23  " << 7 << 7 << 23;
    QTest::newRow("one digit, blank on the text side") << "7 words 5" << 7 << 7 << 5;
    QTest::newRow("label 0") << "07 x 00" << 7 << 7 << 0;
    QTest::newRow("label 99") << "07 x 99" << 7 << 7 << 99;
    QTest::newRow("two characters only") << "07" << 7 << 7 << 7;
    QTest::newRow("wrong position") << "07 x 23" << 8 << -1 << 0;
    QTest::newRow("minus") << "-7 x 23" << 7 << -1 << 0;
}

void TestReportItemList::parseLine() {
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(int, item);
    QFETCH(int, label);
    const auto parsed = ParseItemListLine(text, position);
    QCOMPARE(parsed.has_value(), item >= 0);
    if (parsed) {
        QCOMPARE(int(parsed->item), item);
        QCOMPARE(int(parsed->label), label);
    }
}

QTEST_GUILESS_MAIN(TestReportItemList)
#include "tst_reportitemlist.moc"
