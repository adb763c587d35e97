// The report's sections, with label texts equal to their IDs: whole-report goldens of a minimal
// and a full fixture, and the lines whose text a code or an option chooses.

#include <QRegularExpression>
#include <QtTest>

#include "TestSupport.h"
#include "UnitFixtures.h"
#include "core/clsAllLabels.h"
#include "printout/ReportWriter.h"
#include "printout/SettingsReport.h"

namespace {

// Calls FormatString on a local copy, so the label passed in stays as given whatever FormatString
// does with its argument.
QString Pad(const QString& label) {
    QString text = label;
    return FormatString(text);
}

// One expected report line: the formatted label, a TAB, the value and CR LF. For example,
// ValueLine("02080104", "0") is Pad("02080104") + "\t0\r\n".
QString ValueLine(const QString& label, const QString& value) {
    return Pad(label) + '\t' + value + kCrLf;
}

// Builds the whole report with IdLabelLookup. The decimal symbol defaults to "."; the tests that
// use the full fixture pass "," instead.
QString Report(const UnitObjectSet& set, const QString& decimalSymbol = QStringLiteral(".")) {
    return BuildSettingsReport(IdLabelLookup(), set, decimalSymbol);
}

}  // namespace

class ReportSectionsTest : public QObject {
    Q_OBJECT
  private slots:
    // QtTest runs init before each test function and before each of its data rows, so every row
    // starts with a new FakePlatform.
    void init() { m_platform = std::make_unique<FakePlatform>(); }
    // Drops the platform after each row, so no state carries over into the next one.
    void cleanup() { m_platform.reset(); }
    void goldens_data();
    void goldens();
    void priceAndTaxDiscountLines();
    void securityOffStillListsUsersAndSecurity();
    void passcodesAreNeverShown();
    void temperatures_data();
    void temperatures();
    void displayCases_data();
    void displayCases();
    void meterLines_data();
    void meterLines();
    void productCodes_data();
    void productCodes();
    void calibrationTablesInUse();
    void optionCases_data();
    void optionCases();
    void oemAndDeliveryLines();
    void layouts_data();
    void layouts();
    void printerLabels();
    void shippedLanguageFiles_data();
    void shippedLanguageFiles();

  private:
    // Of the tests, only shippedLanguageFiles uses this platform directly, to copy the language
    // files.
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
    // The full fixture is paired with the "," decimal symbol and the full.txt golden; the minimal
    // one is paired with "." and minimal.txt.
    full ? FillFullFixture(objects.Set()) : MakeMinimal(objects.Set());
    const QString report = Report(objects.Set(), full ? "," : ".");
    QString expected;
    const bool same =
        MatchesGolden("printout", full ? "full.txt" : "minimal.txt", report, &expected);
    // On a mismatch, the report and the golden are compared as lists of lines, so the failure
    // message points at the first line that differs rather than at one long string.
    if (!same) QCOMPARE(report.split(kCrLf), expected.split(kCrLf));
    // Still fails when MatchesGolden found a difference that the two split lists do not show.
    QVERIFY(same);
    // Every report, minimal or full, must end with CR LF.
    QVERIFY(report.endsWith(kCrLf));
}

void ReportSectionsTest::priceAndTaxDiscountLines() {
    OwnedUnitObjects minimal;
    PriceCodeRecord first;
    first.Code = 1;
    minimal.Set().Pricing->SetPriceCodeRecord(first, 0);
    // The minimal set's single price code record, with code 1 at index 0, is listed with 0 for
    // both of its value lines, followed by a blank line and the 020801020 heading.
    QVERIFY(Report(minimal.Set())
                .contains("02080101\r\n\r\n020801021\r\n" + ValueLine("02080104", "0") +
                          ValueLine("02080103", "0") + kCrLf + "020801020\r\n"));

    OwnedUnitObjects full;
    FillFullFixture(full.Set());
    const QString report = Report(full.Set(), ",");
    // Uses the full fixture's first tax/discount block. Code 03080218 stands for its assignment,
    // and "0,2,5" is a list joined with the unit's "," symbol.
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
    // One item's code is written as the label 03080219.
    QVERIFY(report.contains(ValueLine("03080204", "03080219")));
    // Code 9 has no label of its own, so the number itself is expected as the value.
    QVERIFY(report.contains(ValueLine("03080204", "9")));
}

void ReportSectionsTest::securityOffStillListsUsersAndSecurity() {
    OwnedUnitObjects objects;
    const QString report = Report(objects.Set());
    QVERIFY(report.contains("06120100\r\n\r\n061201061\r\n"));
    // A set that was never filled still lists the users heading and the security section, with
    // both flags shown as False.
    QVERIFY(report.contains("\r\n26130205\r\n\r\n" + ValueLine("26130206", "False") +
                            ValueLine("26130207", "False") + kCrLf));
}

void ReportSectionsTest::passcodesAreNeverShown() {
    OwnedUnitObjects objects;
    FillFullFixture(objects.Set());
    const QString report = Report(objects.Set(), ",");
    // None of the fixture's passcodes may appear anywhere in the report.
    for (const char* passcode : {"135791", "246802", "975310"}) QVERIFY(!report.contains(passcode));
    // Instead, the mask text must occur exactly three times.
    QCOMPARE(report.count(kPasscodeMask), 3);
}

void ReportSectionsTest::temperatures_data() {
    QTest::addColumn<QString>("pcSymbol");
    QTest::addColumn<bool>("unitComma");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("cut");
    QTest::addColumn<QString>("probe");
    for (const char* pc : {".", ","}) {
        const QString p = QLatin1String(pc);
        // The reference and calibration temperatures are cut to one decimal in the unit's symbol:
        // 21.75 becomes 21.7, not 21.8. The probe temperature keeps both decimals, written with
        // the PC's symbol.
        QTest::addRow("pc %s, 21.75", pc) << p << false << 21.75f << "21.7"
                                          << "21" + p + "75";
        QTest::addRow("pc %s, 21.75, unit comma", pc) << p << true << 21.75f << "21,7"
                                                      << "21" + p + "75";
        // A whole value gets no decimals on either line: 60.0 is shown as "60".
        QTest::addRow("pc %s, 60", pc) << p << false << 60.0f << "60"
                                       << "60";
        // The cut goes toward zero: -21.75 becomes -21.7.
        QTest::addRow("pc %s, -21.75", pc) << p << false << -21.75f << "-21.7"
                                           << "-21" + p + "75";
    }
}

void ReportSectionsTest::temperatures() {
    QFETCH(QString, pcSymbol);
    QFETCH(bool, unitComma);
    QFETCH(float, value);
    QFETCH(QString, cut);
    QFETCH(QString, probe);
    // A second platform, built with the row's PC decimal symbol; the probe line is expected in
    // that symbol.
    FakePlatform platform(pcSymbol);
    OwnedUnitObjects objects;
    MakeMinimal(objects.Set());
    KeyedCollection syntax = objects.Set().DisplaySyntax->GetDisplaySyntax();
    // A DecimalSymbol of 1 makes the unit's symbol ","; 0 makes it ".".
    syntax.Add("DecimalSymbol", unitComma ? 1 : 0);
    objects.Set().DisplaySyntax->SetDisplaySyntax(syntax);
    KeyedCollection temperature = objects.Set().Temperature->GetTemperatureValues();
    // All three temperatures get the same value, so each line's expected text depends only on how
    // that line is formatted.
    for (const char* key : {"RefTemp", "CalbTemp", "ProbeTemp"})
        temperature.Add(key, QVariant::fromValue<float>(value));
    objects.Set().Temperature->SetTemperatureValues(temperature);
    const QString report = Report(objects.Set());
    // The probe line ends its section, so a blank line follows it.
    QVERIFY(report.contains(ValueLine("23170103", cut) + ValueLine("23170104", cut) +
                            ValueLine("23170106", probe) + kCrLf));
}

void ReportSectionsTest::displayCases_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("thousands");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("totalizer");
    QTest::addColumn<QString>("languageText");
    QTest::addColumn<QString>("thousandsText");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("totalizerMask");
    // Language 0 maps to label 15130117, and 1 and 2 to 15130118. Thousands symbols 0, 1 and 2
    // give ".", "," and "NIL". Resolution n gives six 8s with n decimals, and the totalizer gives
    // eight 8s with n decimals.
    QTest::newRow("0") << 0 << 0 << 0 << 0 << "15130117"
                       << "."
                       << "888888"
                       << "88888888";
    QTest::newRow("1") << 1 << 1 << 1 << 1 << "15130118"
                       << ","
                       << "88888.8"
                       << "8888888.8";
    QTest::newRow("2") << 2 << 2 << 2 << 2 << "15130118"
                       << "NIL"
                       << "8888.88"
                       << "888888.88";
    // Thousands code 3 and totalizer code 3 give empty texts, while resolution 3 still gives a
    // mask.
    QTest::newRow("3") << 0 << 3 << 3 << 3 << "15130117"
                       << ""
                       << "888.888"
                       << "";
    QTest::newRow("5") << 0 << 0 << 5 << 0 << "15130117"
                       << "."
                       << "8.88888"
                       << "88888888";
    // Resolution 6 is past the masks, so the line's value is empty.
    QTest::newRow("6") << 0 << 0 << 6 << 0 << "15130117"
                       << "."
                       << ""
                       << "88888888";
}

void ReportSectionsTest::displayCases() {
    QFETCH(int, language);
    QFETCH(int, thousands);
    QFETCH(int, resolution);
    QFETCH(int, totalizer);
    QFETCH(QString, languageText);
    QFETCH(QString, thousandsText);
    QFETCH(QString, mask);
    QFETCH(QString, totalizerMask);
    OwnedUnitObjects objects;
    MakeMinimal(objects.Set());
    objects.Set().LanguageLabels->SetLanguage(static_cast<qint16>(language));
    KeyedCollection syntax = objects.Set().DisplaySyntax->GetDisplaySyntax();
    syntax.Add("ThousandsSymbol", thousands);
    syntax.Add("RegisterRate", resolution);
    syntax.Add("Totalizer", totalizer);
    objects.Set().DisplaySyntax->SetDisplaySyntax(syntax);
    // The decimal line shows the unit's symbol as given; the masks keep their ".".
    const QString report = Report(objects.Set(), ",");
    QVERIFY(report.contains(ValueLine("15130103", languageText)));
    // The decimal line shows "," exactly as it was passed to Report.
    QVERIFY(report.contains(ValueLine("16130303", ",") + ValueLine("16130304", thousandsText)));
    QVERIFY(report.contains(ValueLine("16130311", mask)));
    // The totalizer line closes its section: a blank line and the 17140100 heading follow it.
    QVERIFY(report.contains(ValueLine("16130308", totalizerMask) + kCrLf + "17140100"));
}

void ReportSectionsTest::meterLines_data() {
    QTest::addColumn<int>("inputType");
    QTest::addColumn<QString>("lines");
    // Input type 0 writes a label for both the type and the direction.
    QTest::newRow("0") << 0
                       << ValueLine("17140104", "17140120") + ValueLine("17140202", "17140127");
    // For type 5, the direction line is only the formatted label and CR LF, with no TAB.
    QTest::newRow("5") << 5 << ValueLine("17140104", "17140125") + Pad("17140202") + kCrLf;
    // Type 6 has no label, so its number is written, and the direction line is left bare.
    QTest::newRow("6") << 6 << ValueLine("17140104", "6") + Pad("17140202") + kCrLf;
}

void ReportSectionsTest::meterLines() {
    QFETCH(int, inputType);
    QFETCH(QString, lines);
    OwnedUnitObjects objects;
    KeyedCollection meter;
    meter.Add("MeterID", "M1");
    meter.Add("InputType", inputType);
    meter.Add("Direction", true);
    // Writes into a ReportWriter of its own, so Text holds only what WriteMeterLines added and can
    // be compared whole.
    ReportWriter w(IdLabelLookup(), objects.Set(), ".");
    WriteMeterLines(w, meter);
    QCOMPARE(w.Text(), ValueLine("17140101", "M1") + lines);
}

void ReportSectionsTest::productCodes_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<QString>("formatText");
    // Types 3 and 8 map to labels; type 10 is written as its number. Format 0 maps to one label,
    // and formats 1 and 2 both map to the other.
    QTest::newRow("type 3, format 0") << 3 << 0 << "17140131"
                                      << "171401391";
    QTest::newRow("type 10, format 1") << 10 << 1 << "10"
                                       << "171401392";
    QTest::newRow("type 8, format 2") << 8 << 2 << "17140136"
                                      << "171401392";
}

void ReportSectionsTest::productCodes() {
    QFETCH(int, type);
    QFETCH(int, format);
    QFETCH(QString, typeText);
    QFETCH(QString, formatText);
    OwnedUnitObjects objects;
    MakeMinimal(objects.Set());
    ProductRecord product;
    product.Type = static_cast<quint8>(type);
    product.PFormat = static_cast<quint8>(format);
    // CalNumber 3 is expected as "17140138 4": the table is shown counting from 1.
    product.CalNumber = 3;
    // Slot 1 appears under the heading "171401062", its number plus one.
    objects.Set().ProductSetUp->SetProductRecord(product, 1);
    const QString report = Report(objects.Set());
    // The product has no name, so its name line ends at the TAB.
    QVERIFY(report.contains("\r\n171401062\r\n" + ValueLine("17140107", typeText) +
                            ValueLine("10100102", "") + ValueLine("17140110", "False") +
                            ValueLine("17140108", "17140138 4") +
                            ValueLine("17140109", formatText)));
    // A slot of type 10 counts as in use: its table 3 is listed.
    QVERIFY(report.contains("24190103\r\n171401084\r\n24190104\r\n"));
}

void ReportSectionsTest::calibrationTablesInUse() {
    OwnedUnitObjects minimal;
    MakeMinimal(minimal.Set());
    // The minimal set lists no tables: the table heading is followed straight by the next
    // section's heading.
    QVERIFY(Report(minimal.Set()).contains("24190103\r\n26130205\r\n\r\n"));

    // Products 1, 3 and 4 use tables 2, 2 and 0: table 2 under 3, then table 0 under 1.
    OwnedUnitObjects full;
    FillFullFixture(full.Set());
    const QString report = Report(full.Set(), ",");
    // Table 2 is shown as 3 and comes first.
    const qsizetype heading = report.indexOf("24190103\r\n171401083\r\n24190104\r\n");
    QVERIFY(heading > 0);
    // Table 0, shown as 1, follows after a blank line.
    const qsizetype second = report.indexOf("\r\n\r\n171401081\r\n24190104\r\n");
    QVERIFY(second > heading);
    // Exactly two tables are listed, one per table in use.
    QCOMPARE(report.count("24190104\r\n"), 2);
}

void ReportSectionsTest::optionCases_data() {
    QTest::addColumn<bool>("interlock");
    QTest::addColumn<int>("lockType");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("tankControl");
    QTest::addColumn<QString>("interlockText");
    QTest::addColumn<QString>("sourceText");
    // With the interlock off, label 19130231 is shown whatever the lock type. With it on, lock
    // types 0 to 2 map to 19130221 to 19130223. Display source 0 maps to 19130229, and 1 to
    // 19130230.
    QTest::newRow("off, lock 2") << false << 2 << 1 << 0 << "19130231"
                                 << "19130230";
    QTest::newRow("on, lock 0") << true << 0 << 2 << 1 << "19130221"
                                << "2";
    QTest::newRow("on, lock 1") << true << 1 << 0 << 2 << "19130222"
                                << "19130229";
    QTest::newRow("on, lock 2") << true << 2 << 0 << 3 << "19130223"
                                << "19130229";
    // Lock type 3 and source 2 have no label, so their numbers are printed.
    QTest::newRow("on, lock 3") << true << 3 << 0 << 0 << "3"
                                << "19130229";
}

void ReportSectionsTest::optionCases() {
    QFETCH(bool, interlock);
    QFETCH(int, lockType);
    QFETCH(int, source);
    QFETCH(int, tankControl);
    QFETCH(QString, interlockText);
    QFETCH(QString, sourceText);
    OwnedUnitObjects objects;
    MakeMinimal(objects.Set());
    KeyedCollection io = objects.Set().ConfigureIO->GetConfigureIOValues();
    io.Add("InterlockEnable", interlock);
    io.Add("LockType", lockType);
    io.Add("RemoteDisplay", true);  // the source is stored while the remote display is on
    io.Add("DisplaySource", source);
    io.Add("Address", 1);
    QVERIFY(objects.Set().ConfigureIO->SetConfigureIOValues(io));
    // Turns the remote display off again, so its line shows False while the source keeps the value
    // stored on the first write.
    io.Add("RemoteDisplay", false);
    QVERIFY(objects.Set().ConfigureIO->SetConfigureIOValues(io));
    KeyedCollection delivery = objects.Set().DeliveryOptions->GetDeliveryOptions();
    delivery.Add("TankIDPINCtrlEnable", tankControl);
    QVERIFY(objects.Set().DeliveryOptions->SetDeliveryOptions(delivery));
    const QString report = Report(objects.Set());
    QVERIFY(report.contains(ValueLine("19130220", interlockText)));
    QVERIFY(report.contains(ValueLine("19130226", "False") + ValueLine("19130227", sourceText)));
    // The tank control setting is printed as a plain number.
    QVERIFY(report.contains(ValueLine("21130212", QString::number(tankControl))));
}

void ReportSectionsTest::oemAndDeliveryLines() {
    OwnedUnitObjects minimal;
    MakeMinimal(minimal.Set());
    minimal.Set().OEMMessage->SetOEMEnable(true);
    // With OEM enabled and no message text, the message line ends at the TAB, followed by the line
    // shown here and then the delivery heading.
    QVERIFY(Report(minimal.Set())
                .contains(Pad("20130215") + "\t\r\n" + "20130215\t07070203" + QString(14, ' ') +
                          "\tTrue\r\n\r\n21130208\r\n\r\n"));

    OwnedUnitObjects full;
    FillFullFixture(full.Set());
    const QString report = Report(full.Set(), ",");
    // Uses the message text set in the full fixture.
    QVERIFY(report.contains(ValueLine("20130215", "WELCOME")));
    // This value is printed as "1.234" although Report was passed ",".
    QVERIFY(report.contains(ValueLine("21130215", "1.234") + ValueLine("21130216", "5")));
    // A disabled field keeps its texts; an empty one ends at the TAB.
    QVERIFY(report.contains(ValueLine("30000002", "False") + ValueLine("30000004", "DRIVER") +
                            ValueLine("30000005", "NONE") + ValueLine("30000007", "False") +
                            ValueLine("30000008", "") + ValueLine("30000009", "")));
    QVERIFY(report.contains(ValueLine("30000029", "") + kCrLf + ValueLine("30000031", "False") +
                            kCrLf + ValueLine("30000033", "False") + kCrLf));
    QVERIFY(report.contains(ValueLine("30000038", "True") + kCrLf + "27010123\r\n\r\n"));
    QVERIFY(!report.contains("4321"));
}

void ReportSectionsTest::layouts_data() {
    QTest::addColumn<bool>("firstShiftEmpty");
    QTest::addColumn<QStringList>("counts");
    // Each entry counts the item lines under one layout heading, in report order.
    QTest::newRow("items 1 to 11, no 0, first 0, no 0")
        << true << QStringList{"12", "75", "1", "50"};
    QTest::newRow("shift format 1 without 0") << false << QStringList{"12", "75", "50", "50"};
}

void ReportSectionsTest::layouts() {
    QFETCH(bool, firstShiftEmpty);
    QFETCH(QStringList, counts);
    OwnedUnitObjects objects;
    MakeMinimal(objects.Set());
    // The flag decides whether the first shift layout is left empty.
    FillLayouts(objects.Set(), firstShiftEmpty);
    const QString report = Report(objects.Set());
    // The layout lines lie between the printer layout heading and the temperature heading.
    const qsizetype start = report.indexOf("27010123\r\n\r\n");
    const qsizetype end = report.indexOf("23170100\r\n");
    QVERIFY(start > 0 && end > start);
    const QStringList lines = report.mid(start, end - start).split(kCrLf);
    QStringList found;
    int items = 0;
    // Skips the heading line and the blank line after it.
    for (const QString& line : lines.mid(2)) {
        // Lines that start with 2701012 begin a new layout. Items counted since the previous
        // heading are saved as one entry.
        if (line.startsWith("2701012")) {
            // Before the first heading with no items, nothing is saved. After that, every heading
            // saves its count, including 0.
            if (!found.isEmpty() || items) found << QString::number(items);
            items = 0;
        } else if (line.startsWith(Pad("") + "\t")) {
            ++items;
        }
    }
    // Saves the count for the last layout, which no heading closes.
    found << QString::number(items);
    QCOMPARE(found, counts);
    // The first layout lists its items starting at 1, then 2.
    QVERIFY(report.contains("270101251\r\n" + ValueLine("", "1") + ValueLine("", "2")));
    // Item 11 is followed by 0 and then the next layout's heading.
    QVERIFY(report.contains(ValueLine("", "11") + ValueLine("", "0") + "270101252\r\n"));
}

void ReportSectionsTest::printerLabels() {
    OwnedUnitObjects minimal;
    MakeMinimal(minimal.Set());
    QString empty;
    // The minimal report ends with 100 printer label lines that have an empty label and an empty
    // value.
    for (int n = 0; n < 100; ++n) empty += ValueLine("", "");
    QVERIFY(Report(minimal.Set()).endsWith("\r\n27010124\r\n" + empty));

    OwnedUnitObjects full;
    FillFullFixture(full.Set());
    const QString report = Report(full.Set(), ",");
    // The full fixture's printer labels begin with END and TICKET.
    QVERIFY(report.contains("27010124\r\n" + ValueLine("", "END") + ValueLine("", "TICKET")));
    // Its last printer label is LAST, with an empty line before it.
    QVERIFY(report.endsWith(ValueLine("", "") + ValueLine("", "LAST")));
}

void ReportSectionsTest::shippedLanguageFiles_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("English") << 0;
    QTest::newRow("French") << 1;
}

void ReportSectionsTest::shippedLanguageFiles() {
    QFETCH(int, language);
    // Copies both language files into the fake platform's data folder before the store is loaded.
    QVERIFY(m_platform->CopyDataFile("English.txt"));
    QVERIFY(m_platform->CopyDataFile("French.txt"));
    // Loads the row's language: 0 for English, 1 for French.
    QVERIFY(LoadLabelStore(static_cast<qint16>(language)));
    OwnedUnitObjects objects;
    FillFullFixture(objects.Set());
    // Uses the loaded store's texts in place of the label IDs.
    const QString report = BuildSettingsReport(StoreLabelLookup(), objects.Set(), ",");
    // Matches a run of exactly eight digits between non-digits or line ends, that is, an ID left
    // without a text. Longer runs of digits do not match.
    const QRegularExpression labelId(QStringLiteral("(^|[^0-9])[0-9]{8}([^0-9]|$)"));
    for (const QString& line : report.split(kCrLf))
        QVERIFY2(!labelId.match(line).hasMatch(), qPrintable(line));
    // No "&" may be followed by any character other than another "&".
    QVERIFY(!report.contains(QRegularExpression(QStringLiteral("&[^&]"))));
    // Resets the label store that was loaded above.
    ResetLabelStartUp();
}

// Builds a main function around a QCoreApplication, with no GUI, that runs every slot of the
// class.
QTEST_GUILESS_MAIN(ReportSectionsTest)
#include "tst_reportsections.moc"
