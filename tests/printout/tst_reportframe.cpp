// The report frame: label widening, the label table, the title lines and the section order.

#include <QtTest>

#include "LanguageFileIds.h"
#include "TestSupport.h"
#include "model/UnitObjectSet.h"
#include "printout/ReportWriter.h"
#include "printout/SettingsReport.h"

// Checks FormatString's padding, checks the report's label id table against the shipped language
// files, and checks a report built from one heading section.
class ReportFrameTest : public QObject {
    Q_OBJECT
  private slots:
    void formatString_data();
    void formatString();
    void labelTable();
    void frameWithEmptySections();
};

void ReportFrameTest::formatString_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("widened");
    // FormatString pads a label shorter than 30 characters with spaces to 31, and leaves labels of
    // 30 or more unchanged. It changes its argument in place and also returns it. For example, 29
    // characters gain two spaces and 30 gain none.
    QTest::newRow("empty") << "" << QString(31, ' ');
    QTest::newRow("29") << QString(29, 'a') << QString(29, 'a') + "  ";
    QTest::newRow("30") << QString(30, 'a') << QString(30, 'a');
    QTest::newRow("31") << QString(31, 'a') << QString(31, 'a');
    QTest::newRow("40") << QString(40, 'a') << QString(40, 'a');
    // A tab counts as one character, so these five characters gain 26 spaces.
    QTest::newRow("tab counts one") << "ab\tcd"
                                    << "ab\tcd" + QString(26, ' ');
}

void ReportFrameTest::formatString() {
    QFETCH(QString, label);
    QFETCH(QString, widened);
    QString argument = label;
    QCOMPARE(FormatString(argument), widened);
    QCOMPARE(argument, widened);
}

void ReportFrameTest::labelTable() {
    const QStringList& ids = ReportLabelIds();
    QCOMPARE(ids.size(), 290);
    // All 290 ids are distinct.
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 290);
    // Spot checks of the table's order: its first, a run's ends and its last.
    QCOMPARE(ids.first(), QStringLiteral("02080101"));
    QCOMPARE(ids.indexOf("03080219") + 1, ids.indexOf("03080218"));
    QCOMPARE(ids.indexOf("12070717") + 1, ids.indexOf("12070730"));
    QCOMPARE(ids.indexOf("18180205") + 1, ids.indexOf("17140106"));
    QCOMPARE(ids.last(), QStringLiteral("07070212"));
    // Every table id and every title id must appear in both shipped language files.
    for (const char* file : {"English.txt", "French.txt"}) {
        const QSet<QString> shipped = LanguageFileIds(QLatin1String(file));
        for (const QString& id : ids + ReportTitleIds())
            QVERIFY2(shipped.contains(id), qPrintable(QLatin1String(file) + " lacks " + id));
    }
}

void ReportFrameTest::frameWithEmptySections() {
    FakePlatform platform;
    OwnedUnitObjects objects;
    int lookups = 0;
    // Wraps the id lookup to count its calls. Building the frame with a single section looks
    // labels up twice.
    const LabelLookup counting = [&](const QStringList& ids) {
        ++lookups;
        return IdLabelLookup()(ids);
    };
    const QString report =
        BuildReportWith(counting, objects.Set(), QStringLiteral("."), {WriteCandCHeading});
    // Each line of the frame ends in CR LF. The title line holds its two ids 23 spaces apart.
    QCOMPARE(report, QStringLiteral("00000003") + QString(23, ' ') +
                         "00000004\r\n\r\n27010112\r\n\r\n27010120\r\n\r\n");
    QCOMPARE(lookups, 2);
    // The section list holds 24 sections in all, though only one is passed here.
    QCOMPARE(ReportSections().size(), size_t(24));
}

QTEST_GUILESS_MAIN(ReportFrameTest)
#include "tst_reportframe.moc"
