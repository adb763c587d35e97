// The report's sections, with label texts equal to their IDs: whole-report goldens of a minimal
// and a full fixture, and the lines whose text a code or an option chooses.

#include <QtTest>

#include "TestSupport.h"
#include "UnitFixtures.h"
#include "printout/SettingsReport.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString Pad(const QString& label) {
    QString text = label;
    return FormatString(text);
}

QString ValueLine(const QString& label, const QString& value) {
    return Pad(label) + '\t' + value + kCrLf;
}

QString Report(const UnitObjectSet& set, const QString& decimalSymbol = QStringLiteral(".")) {
    return BuildSettingsReport(IdLabelLookup(), set, decimalSymbol);
}

}  // namespace

class ReportSectionsTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { m_platform = std::make_unique<FakePlatform>(); }
    void cleanup() { m_platform.reset(); }
    void goldens_data();
    void goldens();
    void priceAndTaxDiscountLines();
    void securityOffStillListsUsersAndSecurity();
    void passcodesAreNeverShown();

  private:
    std::unique_ptr<FakePlatform> m_platform;
};

void ReportSectionsTest::goldens_data() {
    QTest::addColumn<bool>("full");
    QTest::newRow("minimal") << false;
    QTest::newRow("full") << true;
}

void ReportSectionsTest::goldens() {
    QFETCH(bool, full);
    OwnedUnitObjects objects;
    if (full) FillFullFixture(objects.Set());
    const QString report = Report(objects.Set(), full ? "," : ".");
    QString expected;
    const bool same =
        MatchesGolden("printout", full ? "full.txt" : "minimal.txt", report, &expected);
    if (!same) QCOMPARE(report.split(kCrLf), expected.split(kCrLf));
    QVERIFY(same);
    QVERIFY(report.endsWith(kCrLf));
}

void ReportSectionsTest::priceAndTaxDiscountLines() {
    OwnedUnitObjects minimal;
    PriceCodeRecord first;
    first.Code = 1;
    minimal.Set().Pricing->SetPriceCodeRecord(first, 0);
    QVERIFY(Report(minimal.Set())
                .contains("02080101\r\n\r\n020801021\r\n" + ValueLine("02080104", "0") +
                          ValueLine("02080103", "0") + kCrLf + "020801020\r\n"));

    OwnedUnitObjects full;
    FillFullFixture(full.Set());
    const QString report = Report(full.Set(), ",");
    QVERIFY(report.contains("03080201\r\n\r\n030802021\r\n" + ValueLine("03080203", "1") +
                            ValueLine("03080204", "03080218") + ValueLine("03080205", "0") +
                            ValueLine("03080217", "0,2,5") + kCrLf));
    // Prices of four to seven integer digits with the unit's symbols: one thousands symbol
    // before the last three integer digits.
    for (const char* price : {"1.234,5", "12.345,75", "123.456,5", "1234.567"})
        QVERIFY2(report.contains(ValueLine("02080103", price)), price);
    // Items 0, 6 and 9; a flag of 2 is no assignment.
    QVERIFY(report.contains(ValueLine("03080204", "03080207") + ValueLine("03080205", "2,5") +
                            ValueLine("03080217", "1,4")));
    QVERIFY(report.contains(ValueLine("03080204", "03080219")));
    QVERIFY(report.contains(ValueLine("03080204", "9")));
}

void ReportSectionsTest::securityOffStillListsUsersAndSecurity() {
    OwnedUnitObjects objects;
    const QString report = Report(objects.Set());
    QVERIFY(report.contains("06120100\r\n\r\n061201061\r\n"));
    QVERIFY(report.contains("\r\n26130205\r\n\r\n" + ValueLine("26130206", "False") +
                            ValueLine("26130207", "False") + kCrLf));
}

void ReportSectionsTest::passcodesAreNeverShown() {
    OwnedUnitObjects objects;
    FillFullFixture(objects.Set());
    const QString report = Report(objects.Set(), ",");
    for (const char* passcode : {"135791", "246802", "975310"}) QVERIFY(!report.contains(passcode));
    QCOMPARE(report.count(kPasscodeMask), 3);
}

QTEST_GUILESS_MAIN(ReportSectionsTest)
#include "tst_reportsections.moc"
