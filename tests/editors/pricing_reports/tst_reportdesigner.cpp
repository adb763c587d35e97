/*
 * Checks ReportFormatDesigner under both the delivery policy (kind 0) and the shift policy (kind
 * 1). Helpers write formats 1 and 2 into the fixture, load the shipped item list through
 * CheckReportItemList, and read stored slots back. The designer keeps three things the tests
 * follow: a right grid of report items ending in the end row (item 0), a left grid of available
 * items headed by the end entry, and a working copy per format. Tests then check Add, Remove, new
 * report, format switching and preview. They also check that OK writes the formats only after a
 * login.
 */
#include <QtTest>

#include "ReportFixture.h"
#include "editors/pricing_reports/ReportFormatDesigner.h"

using Designer = ReportFormatDesigner;

namespace {

// Kind 0 picks the delivery policy. Any other value picks shift.
const ReportDesignerPolicy& PolicyOf(int kind) {
    return kind == 0 ? ReportDesignerPolicy::Delivery() : ReportDesignerPolicy::Shift();
}

// Opens a designer of the kind on the shipped item list with format 1 = `items`.
void Open(Designer& d, int kind, const QList<int>& items, const QList<int>& other = {2, 3}) {
    // Delivery keeps its two formats in fixture formats 1 and 2, shift in 3 and 4. `other` becomes
    // format 2, {2, 3} unless given.
    ReportFixture::SetFormat(kind == 0 ? 1 : 3, items);
    ReportFixture::SetFormat(kind == 0 ? 2 : 4, other);
    const auto lines = CheckReportItemList(d.Policy().kind);
    QVERIFY(lines);
    d.Load(*lines);
}

QList<int> Items(const QList<Designer::Entry>& entries) {
    QList<int> items;
    for (const auto& e : entries) items << e.item;
    return items;
}

// The available row that holds item n.
int LeftRow(const Designer& d, int n) {
    // Rows are counted from 1. Item 0 matches only row 1, the left list's end entry. Returns -1
    // when no row holds the item.
    for (int r = 1; r <= d.LeftRows().size(); ++r)
        if (d.LeftRows().at(r - 1).item == n && (n != 0 || r == 1)) return r;
    return -1;
}

// Reads the stored bytes of format 1 or 2 of the kind and returns the first `count` as ints.
// `count` must not exceed the stored length.
QList<int> Slots(int kind, int format, int count) {
    QList<quint8> all =
        kind == 0
            ? (format == 1 ? gobjDeliveryReportFormat1 : gobjDeliveryReportFormat2)
                  ->GetDeliveryReport()
            : (format == 1 ? gobjShiftReportFormat1 : gobjShiftReportFormat2)->GetShiftReport();
    QList<int> out;
    for (int i = 0; i < count; ++i) out << all.at(i);
    return out;
}

}  // namespace

class TestReportDesigner : public QObject {
    Q_OBJECT
  private slots:
    void load_data();
    void load();
    void itemTexts();
    void add_data();
    void add();
    void full_data();
    void full();
    void remove_data();
    void remove();
    void newReportAndSwitch_data();
    void newReportAndSwitch();
    void preview();
    void ok_data();
    void ok();
};

void TestReportDesigner::load_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("delivery") << 0;
    QTest::newRow("shift") << 1;
}

// The left grid has 62 rows for delivery and 46 for shift: the shipped 61 or 45 items plus the end
// entry. A fresh load has insertion row 1 and is not modified.
void TestReportDesigner::load() {
    QFETCH(int, kind);
    ReportFixture f;
    Designer d(PolicyOf(kind));
    Open(d, kind, {1, 5, 7});
    QCOMPARE(Items(d.RightRows()), QList<int>({1, 5, 7, 0}));
    QCOMPARE(d.RightRows().last().text, PolicyOf(kind).loadedEndText);
    QCOMPARE(Items(d.WorkingCopy(2)), QList<int>({2, 3, 0}));
    QCOMPARE(d.LeftRows().first().text, PolicyOf(kind).leftEndText);
    QCOMPARE(d.LeftRows().size(), kind == 0 ? 62 : 46);
    QCOMPARE(d.InsertionRow(), 1);
    QVERIFY(!d.Modified());
    // An empty format 1: only the end row.
    Designer empty(PolicyOf(kind));
    Open(empty, kind, {});
    QCOMPARE(Items(empty.RightRows()), QList<int>({0}));
    QCOMPARE(Items(empty.WorkingCopy(2)), QList<int>({2, 3, 0}));
}

// A row's text is the label named by its item-list line. Under the fixture's "Ln" labels, item 4,
// whose line ends in 10, reads "L10".
void TestReportDesigner::itemTexts() {
    ReportFixture f;
    Designer d(ReportDesignerPolicy::Delivery());
    Open(d, 0, {4, 9, 24});
    // Line 4 ends in 10; item 9 is custom field 1; item 24 (line 24 ends in 04) without TC.
    QCOMPARE(d.RightRows().at(0).text, QStringLiteral("L10"));
    QCOMPARE(d.RightRows().at(1).text, QStringLiteral("* L71*"));
    QCOMPARE(d.RightRows().at(2).text, QStringLiteral("L4"));
    QCOMPARE(d.LeftRows().at(LeftRow(d, 24) - 1).text, QStringLiteral("L4"));
    // Under TC: the available list names it by label 04 + 1, a loaded format by line 25's 06 - 1.
    ReportFixture::SetTempComp(true);
    Open(d, 0, {24});
    QCOMPARE(d.LeftRows().at(LeftRow(d, 24) - 1).text, QStringLiteral("L5"));
    QCOMPARE(d.RightRows().at(0).text, QStringLiteral("L5"));
    // Shift: items 3 to 6 are the custom fields, no TC item.
    Designer s(ReportDesignerPolicy::Shift());
    Open(s, 1, {1, 3, 24});
    QCOMPARE(s.RightRows().at(0).text, QStringLiteral("L45"));
    QCOMPARE(s.RightRows().at(1).text, QStringLiteral("* L71*"));
    QCOMPARE(s.RightRows().at(2).text, s.ItemText(24, true));
}

// Every case starts from {1, 5, 0}. With insertion and current row both 1 the item lands after row
// 1, and with both 2 after row 2. Insertion row 0 with current row 1 still lands after row 1.
void TestReportDesigner::add_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("insertionRow");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<bool>("modified");
    for (int kind : {0, 1}) {
        const QByteArray k = kind == 0 ? "delivery " : "shift ";
        QTest::newRow(k + "after row 1") << kind << 1 << 7 << 1 << QList<int>{1, 7, 5, 0} << true;
        QTest::newRow(k + "no row remembered")
            << kind << 0 << 7 << 1 << QList<int>{1, 7, 5, 0} << true;
        QTest::newRow(k + "after row 2") << kind << 2 << 7 << 2 << QList<int>{1, 5, 7, 0} << true;
        QTest::newRow(k + "same item twice")
            << kind << 1 << 5 << 1 << QList<int>{1, 5, 5, 0} << true;
        // The add is refused when the end row (row 3) is current, or when the item is 1 or the end
        // item 0. Delivery also refuses item 49, while shift accepts 44. A refusal leaves the
        // report unmodified.
        QTest::newRow(k + "end row current") << kind << 1 << 7 << 3 << QList<int>{1, 5, 0} << false;
        QTest::newRow(k + "item 1") << kind << 1 << 1 << 1 << QList<int>{1, 5, 0} << false;
        QTest::newRow(k + "end of report row")
            << kind << 1 << 0 << 1 << QList<int>{1, 5, 0} << false;
    }
    QTest::newRow("delivery item 49") << 0 << 1 << 49 << 1 << QList<int>{1, 5, 0} << false;
    QTest::newRow("shift item 44") << 1 << 1 << 44 << 1 << QList<int>{1, 44, 5, 0} << true;
}

void TestReportDesigner::add() {
    QFETCH(int, kind);
    QFETCH(int, insertionRow);
    QFETCH(int, item);
    QFETCH(int, currentRow);
    QFETCH(QList<int>, expected);
    QFETCH(bool, modified);
    ReportFixture f;
    Designer d(PolicyOf(kind));
    Open(d, kind, {1, 5});
    d.SetInsertionRow(insertionRow);
    d.Add(LeftRow(d, item), currentRow);
    QCOMPARE(Items(d.RightRows()), expected);
    // The shown grid and format 1's working copy stay identical after each add.
    QCOMPARE(Items(d.WorkingCopy(1)), expected);
    QCOMPARE(d.Modified(), modified);
    // Neither accepted nor refused adds show a message.
    QVERIFY(f.platform.messages.shown.isEmpty());
}

void TestReportDesigner::full_data() {
    QTest::addColumn<int>("kind");
    // `entries` counts rows before the two final Adds. Two plus `entries` minus 2 added rows
    // reaches it: delivery 2 + 72 = 74.
    QTest::addColumn<int>("entries");  // report rows before the two Adds, end row included
    QTest::addColumn<QString>("message");
    QTest::newRow("delivery") << 0 << 74 << "00000029";
    QTest::newRow("shift") << 1 << 39 << "00000052";
}

void TestReportDesigner::full() {
    QFETCH(int, kind);
    QFETCH(int, entries);
    QFETCH(QString, message);
    ReportFixture f;
    Designer d(PolicyOf(kind));
    QList<int> items;
    for (int i = 0; i < entries - 1; ++i) items << 2 + i % 8;
    Open(d, kind, {});
    d.SetNewReport(true);  // start from 1, 0 and fill up by Add
    // Each Add inserts item 2 after row 1, so the report grows by one row per call.
    for (int i = 0; i < entries - 2; ++i) d.Add(LeftRow(d, 2), 1);
    QCOMPARE(d.RightRows().size(), entries);
    d.Add(LeftRow(d, 3), 1);  // grid rows reach 76 / 41
    // One more Add brings delivery to 75 rows, one below its fullRows of 76.
    QCOMPARE(d.RightRows().size() + 1, PolicyOf(kind).fullRows);
    QVERIFY(f.platform.messages.shown.isEmpty());
    const auto before = d.RightRows();
    // Once the grid is full, an Add leaves the rows unchanged and shows the kind's message exactly
    // once.
    d.Add(LeftRow(d, 3), 1);
    QCOMPARE(d.RightRows(), before);
    QCOMPARE(f.platform.messages.shown.size(), 1);
    QCOMPARE(f.platform.messages.shown[0].text, GetLabelText(message));
}

void TestReportDesigner::remove_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<bool>("modified");
    // From {1, 5, 7, 0}, a middle row is removed. Row 1 is kept, and so is the end row. Delivery
    // leaves the report unmodified in both cases, while shift marks it modified on the end row.
    QTest::newRow("delivery row 2") << 0 << 2 << QList<int>{1, 7, 0} << true;
    QTest::newRow("delivery row 1") << 0 << 1 << QList<int>{1, 5, 7, 0} << false;
    QTest::newRow("delivery end row") << 0 << 4 << QList<int>{1, 5, 7, 0} << false;
    QTest::newRow("shift row 3") << 1 << 3 << QList<int>{1, 5, 0} << true;
    QTest::newRow("shift end row marks") << 1 << 4 << QList<int>{1, 5, 7, 0} << true;
}

void TestReportDesigner::remove() {
    QFETCH(int, kind);
    QFETCH(int, row);
    QFETCH(QList<int>, expected);
    QFETCH(bool, modified);
    ReportFixture f;
    Designer d(PolicyOf(kind));
    Open(d, kind, {1, 5, 7});
    d.Remove(row);
    QCOMPARE(Items(d.RightRows()), expected);
    QCOMPARE(Items(d.WorkingCopy(1)), expected);
    QCOMPARE(d.Modified(), modified);
}

void TestReportDesigner::newReportAndSwitch_data() {
    load_data();
}

// SetNewReport resets only the shown format, format 2, to {1, 0}. Format 1's working copy stays
// {1, 5, 7, 0}.
void TestReportDesigner::newReportAndSwitch() {
    QFETCH(int, kind);
    ReportFixture f;
    Designer d(PolicyOf(kind));
    Open(d, kind, {1, 5, 7}, {2, 3});
    // Format 2: a new report, in the shown format only.
    d.SelectFormat(2);
    QCOMPARE(Items(d.RightRows()), QList<int>({2, 3, 0}));
    d.SetNewReport(true);
    QCOMPARE(d.RightRows(), QList<Designer::Entry>({{1, "L88"}, {0, "L85"}}));
    // For shift, format 2's working copy ends in "END OF REPORT" while the grid's end row shows
    // "L85".
    QCOMPARE(d.WorkingCopy(2).last().text,
             kind == 0 ? QStringLiteral("L85") : QStringLiteral("END OF REPORT"));
    QCOMPARE(Items(d.WorkingCopy(1)), QList<int>({1, 5, 7, 0}));
    d.SetInsertionRow(1);
    d.Add(LeftRow(d, 8), 1);
    // Back to format 1: its edit is kept, and format 2's too.
    d.SelectFormat(1);
    QCOMPARE(d.NewReport(), kind == 1);  // only the delivery sheet clears the box
    d.Remove(2);
    QCOMPARE(Items(d.RightRows()), QList<int>({1, 7, 0}));
    // Each format keeps its own edits across switches. After this switch the insertion row reads
    // 0.
    d.SelectFormat(2);
    QCOMPARE(Items(d.RightRows()), QList<int>({1, 8, 0}));
    QCOMPARE(d.InsertionRow(), 0);
    d.SelectFormat(1);
    QCOMPARE(Items(d.RightRows()), QList<int>({1, 7, 0}));
}

void TestReportDesigner::preview() {
    ReportFixture f;
    Designer d(ReportDesignerPolicy::Delivery());
    Open(d, 0, {1, 5, 7});
    // After Preview, switching format empties the preview text.
    d.Preview();
    QCOMPARE(d.PreviewText(), QStringLiteral("\nL11\nL13"));
    d.SelectFormat(1);
    QVERIFY(d.PreviewText().isEmpty());
}

void TestReportDesigner::ok_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("loginGiven");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("logins");
    // An empty list means the slots must stay as they were before OK.
    QTest::addColumn<QList<int>>("format1");  // the slots after OK, up to the last zero slot + 1
    for (int kind : {0, 1}) {
        const QByteArray k = kind == 0 ? "delivery " : "shift ";
        QTest::newRow(k + "no edit") << kind << false << true << true << 0 << QList<int>{};
        QTest::newRow(k + "login refused") << kind << true << false << false << 1 << QList<int>{};
        QTest::newRow(k + "login given") << kind << true << true << true << 1 << QList<int>{1, 9};
    }
}

void TestReportDesigner::ok() {
    QFETCH(int, kind);
    QFETCH(bool, edit);
    QFETCH(bool, loginGiven);
    QFETCH(bool, closes);
    QFETCH(int, logins);
    QFETCH(QList<int>, format1);
    ReportFixture f;
    f.loginGiven = loginGiven;
    // A long old list: removing items must not bring old ones back.
    QList<int> old;
    // The old list holds 45 items, items 2 to 31 repeated. New slots must therefore be cleared
    // well past the new report's end.
    for (int i = 0; i < 45; ++i) old << 2 + i % 30;
    Designer d(PolicyOf(kind));
    Open(d, kind, old);
    // The first 51 slots are captured before OK to compare against when nothing is stored.
    const QList<int> before = Slots(kind, 1, 51);
    if (edit) {
        // The new report {1, 0} plus item 9 after row 1 gives {1, 9, 0}.
        d.SetNewReport(true);
        d.Add(LeftRow(d, 9), 1);
    }
    QCOMPARE(d.Ok(), closes);
    QCOMPARE(f.platform.window.ccLoginShown, logins);
    if (format1.isEmpty()) {
        QCOMPARE(Slots(kind, 1, 51), before);
        return;
    }
    QList<int> expected = format1;
    // The expected slots are 1, 9, then zeros up to lastZeroSlot. This shows the stored old items
    // beyond the new end are overwritten.
    const int lastZero = PolicyOf(kind).lastZeroSlot;
    while (expected.size() <= lastZero) expected << 0;
    QCOMPARE(Slots(kind, 1, lastZero + 1), expected);
    // Format 2 is stored as loaded, {2, 3, 0}.
    QCOMPARE(Slots(kind, 2, 3), QList<int>({2, 3, 0}));
    if (kind == 1)
        QCOMPARE(gobjShiftReportFormat1->GetMasterID().mid(0, 3),
                 QList<quint8>({45, 47, 85}));  // lines 1 and 9
}

QTEST_GUILESS_MAIN(TestReportDesigner)
#include "tst_reportdesigner.moc"
