// The Setup sections: the writer's exact bytes, the round trip under both decimal symbols, and
// the edges of each section's reader (positions, conversions, completion of older sections).

#include <QtTest>

#include "TestSupport.h"
#include "UnitFileTestHelpers.h"

using namespace unitfile_test;

// Qt Test runs each private slot as a case; each _data slot supplies the rows for its namesake.
class TestUnitFileSetup : public QObject {
    Q_OBJECT

  private slots:
    void fileBeginsAndEnds_data();
    void fileBeginsAndEnds();
    void textsAreWrittenExactly();
    void roundTrip_data();
    void roundTrip();
    void taxDiscountEdges_data();
    void taxDiscountEdges();
    void userAssignEdges_data();
    void userAssignEdges();
    void volumeCompletion_data();
    void volumeCompletion();
    void printerOptCompletion_data();
    void printerOptCompletion();
    void conversions_data();
    void conversions();
    void timeDateIsNotRead();
    void positionsNotNames();
};

namespace {

// A complete file of a fresh set with `fill` applied, under the current decimal symbol.
QByteArray FileOf(const std::function<void(const UnitObjectSet&)>& fill) {
    // A null fill leaves the set as it was created, which is how the edge cases get an unfilled
    // file.
    OwnedUnitObjects owned;
    if (fill) fill(owned.Set());
    return UnitFileBytes(owned.Set());
}

// The default file of the completion tests: values a file's own would not have.
pugi::xml_document* TestDefaults() {
    // One static document is reused: reset clears it at each call. The pointer stays valid, but a
    // later call replaces what an earlier caller saw.
    static pugi::xml_document doc;
    doc.reset();
    // Values a file's own would not have (tank load 777, product 8 88, printer font 3) show which
    // values came from the completion.
    const QByteArray bytes = FileOf([](const UnitObjectSet& s) {
        KeyedCollection volume = s.Defaults->GetVolPresetsValues();
        volume.Add(QStringLiteral("TankLoad"), SingleItem(777.0f));
        volume.Add(QStringLiteral("BatchEnable"), true);
        volume.Add(QStringLiteral("Product8"), SingleItem(88.0f));
        s.Defaults->SetVolPresetsValues(volume);
        KeyedCollection printer = s.PrinterOptions->GetPrinterOptions();
        printer.Add(QStringLiteral("PrinterFont"), 3);
        s.PrinterOptions->SetPrinterOptions(printer);
    });
    ParseUnitFileText(bytes, doc);
    return &doc;
}

}  // namespace

void TestUnitFileSetup::fileBeginsAndEnds_data() {
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QByteArray>("price");
    QTest::newRow("point") << "." << QByteArray("1.5");
    QTest::newRow("comma") << "," << QByteArray("1,5");
}

void TestUnitFileSetup::fileBeginsAndEnds() {
    QFETCH(QString, symbol);
    QFETCH(QByteArray, price);
    UnitFilePlatform platform(symbol);
    const QByteArray bytes = FileOf([](const UnitObjectSet& s) {
        // Sets price record 0 to a price of 1.5 and a tax/discount code of 0. The price text then
        // shows the decimal symbol.
        s.Pricing->SetPriceCodeRecord({1, 1.5f, 0}, 0);
    });
    // A file starts with the QDT4 root indented one tab, each level one tab deeper, and every line
    // ends with CRLF.
    QVERIFY(bytes.startsWith("\t<QDT4>\r\n\t\t<Setup>\r\n\t\t\t<Pricing>\r\n\t\t\t\t<Price1>" +
                             price + "</Price1>\r\n\t\t\t\t<TDCode1>0</TDCode1>\r\n"));
    QVERIFY(bytes.endsWith("\r\n\t</QDT4>\r\n"));
    // An empty value is written as a self-closing element.
    QVERIFY(bytes.contains("\t\t\t\t<IBNum/>\r\n"));  // an empty value
    QVERIFY(bytes.contains("\t\t\t\t<TDCode7>\r\n\t\t\t\t\t<Line1>\r\n\t\t\t\t\t\t<Item>0</Item>"));
    // No line may start with a bare "<": every line, the root included, is indented.
    QVERIFY(!bytes.contains('\n' + QByteArray("<")));  // every line indented
    // Saving the same objects twice gives the same bytes.
    QCOMPARE(FileOf([](const UnitObjectSet& s) {
                 s.Pricing->SetPriceCodeRecord({1, 1.5f, 0}, 0);
             }),
             bytes);
}

void TestUnitFileSetup::textsAreWrittenExactly() {
    UnitFilePlatform platform;
    OwnedUnitObjects owned;
    FillSetup(owned.Set());
    // SectionBytes wraps one section in a Setup element, with indentation counted from that
    // element.
    const QByteArray version = SectionBytes(owned.Set(), "Version");
    // Leading and trailing blanks are kept, and a blanks-only value is not collapsed. &, < and >
    // are escaped, CR, LF and tab become character references, non-ASCII text is written as raw
    // UTF-8, and NUL becomes &#0;.
    QCOMPARE(version, QByteArray("<Setup>\r\n\t<Version>\r\n"
                                 "\t\t<HeadNum>  F09 lead </HeadNum>\r\n"
                                 "\t\t<HeadBoot>   </HeadBoot>\r\n"
                                 "\t\t<IBNum>a&amp;b&lt;c&gt;d&#13;&#10;&#9;e</IBNum>\r\n"
                                 "\t\t<IBBoot>\xc3\xa9\xc3\xa0\xc3\xbc&#0;x</IBBoot>\r\n"
                                 "\t</Version>\r\n</Setup>\r\n"));
}

void TestUnitFileSetup::roundTrip_data() {
    QTest::addColumn<QString>("writeSymbol");
    QTest::addColumn<QString>("readSymbol");
    QTest::newRow(". to .") << "."
                            << ".";
    QTest::newRow(", to ,") << ","
                            << ",";
    QTest::newRow(". to ,") << "."
                            << ",";
    QTest::newRow(", to .") << ","
                            << ".";
}

void TestUnitFileSetup::roundTrip() {
    QFETCH(QString, writeSymbol);
    QFETCH(QString, readSymbol);
    UnitFilePlatform platform(writeSymbol);
    OwnedUnitObjects original;
    FillSetup(original.Set());
    const QByteArray bytes = UnitFileBytes(original.Set());

    // The decimal symbol changes between writing and reading. The cross rows pass only if the
    // reader takes a number written with either symbol.
    platform.decimal.symbol = readSymbol;
    OwnedUnitObjects read;
    const UnitReadResult result = ReadInto(bytes, read.Set());
    QVERIFY2(result.ok, qPrintable(result.error.Describe()));
    // A complete current file reads as V3_4, with no upgrade.
    QCOMPARE(result.version, UnitFileVersion::V3_4);

    // Back to the writer's symbol, so that both sides of each section comparison are written the
    // same way.
    platform.decimal.symbol = writeSymbol;
    for (const UnitSectionRow& row : UnitFileSections()) {
        // The CandC sections and the clock are skipped: CandC has a round trip of its own, and
        // TimeDate is never read back.
        if (QByteArrayView(row.group) != "Setup" || QByteArrayView(row.name) == "TimeDate") {
            continue;  // the clock is never read back
        }
        QCOMPARE(SectionBytes(read.Set(), row.name), SectionBytes(original.Set(), row.name));
    }
    for (int k = 0; k < clsPricing::kCodeCount; ++k) {
        QCOMPARE(read.Set().Pricing->GetPriceCodeRecord(quint8(k)),
                 original.Set().Pricing->GetPriceCodeRecord(quint8(k)));
    }
    for (int r = 0; r < clsTaxDiscount::kLineCount; ++r) {
        QCOMPARE(read.Set().TaxDiscount->GetTaxDiscountLine(quint8(r)),
                 original.Set().TaxDiscount->GetTaxDiscountLine(quint8(r)));
    }
    // Texts with edge blanks, accents and markup must come back unchanged.
    QCOMPARE(read.Set().User3->GetPasscode(), kEdgeBlanks);
    QCOMPARE(read.Set().VersionNumber->GetVersionNumber().Item("IBBootNo").toString(), kAccents);
    QCOMPARE(read.Set().VersionNumber->GetVersionNumber().Item("IBNo").toString(), kMarkup);
    // Written again, the file is the same, byte for byte (the clock section apart).
    auto withoutClock = [](QByteArray b) {
        b.truncate(b.indexOf("\t\t<CandC>"));  // the C and C part has a round trip of its own
        const qsizetype from = b.indexOf("<TimeDate>");
        return b.remove(from, b.indexOf("</TimeDate>") - from);
    };
    QCOMPARE(withoutClock(UnitFileBytes(read.Set())), withoutClock(bytes));
}

void TestUnitFileSetup::taxDiscountEdges_data() {
    QTest::addColumn<QString>("element");  // below TaxDiscount/TDCode7/Line2
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("assign");
    // Item "-1" is stored as 99 and "7" as 255, while "256" fails the read. Assign "11" is padded
    // with zeros to "110000", an empty text gives six zeros, six digits are kept, and seven digits
    // or a blank fail.
    QTest::newRow("item -1") << "Item"
                             << "-1" << true << 99 << "000000";
    QTest::newRow("item 7") << "Item"
                            << "7" << true << 255 << "000000";
    QTest::newRow("item 256") << "Item"
                              << "256" << false << 0 << "";
    QTest::newRow("assign 11") << "Assign"
                               << "11" << true << 0 << "110000";
    QTest::newRow("assign empty") << "Assign"
                                  << "" << true << 0 << "000000";
    QTest::newRow("assign 6") << "Assign"
                              << "101011" << true << 0 << "101011";
    QTest::newRow("assign 7") << "Assign"
                              << "1000000" << false << 0 << "";
    QTest::newRow("assign blank") << "Assign"
                                  << "1 1" << false << 0 << "";
}

void TestUnitFileSetup::taxDiscountEdges() {
    QFETCH(QString, element);
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(int, item);
    QFETCH(QString, assign);
    UnitFilePlatform platform;
    const QByteArray bytes =
        WithText(FileOf(nullptr), "Setup/TaxDiscount/TDCode7/Line2/" + element, text);
    OwnedUnitObjects read;
    const UnitReadResult result = ReadInto(bytes, read.Set());
    QCOMPARE(result.ok, reads);
    if (!reads) {
        // A failed read names the section and the exact text it could not convert.
        QVERIFY(result.error.section.startsWith("Setup/TaxDiscount"));
        QCOMPARE(result.error.found, text);
        return;
    }
    // Record 7 must carry a TDCode of 2 and a Line of 2 after the element's text is replaced.
    const TaxDiscountLineRecord rec = read.Set().TaxDiscount->GetTaxDiscountLine(7);
    QCOMPARE(int(rec.Item), item);
    QCOMPARE(rec.TDCode, quint8(2));
    QCOMPARE(rec.Line, quint8(2));
    QString flags;
    // The assign flags are joined into one digit string, so the whole array is compared in one
    // step.
    for (const quint8 a : rec.Assign) flags += QString::number(a);
    QCOMPARE(flags, assign);
}

void TestUnitFileSetup::userAssignEdges_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    // Twelve digits are too few, and a blank or a sign fails. Thirteen or more digits read, one
    // flag per digit.
    QTest::newRow("12") << "101010101010" << false;
    QTest::newRow("13 with a blank") << "101010 010101" << false;
    QTest::newRow("13 with a sign") << "-01010101010" << false;
    QTest::newRow("13") << "1010101010102" << true;
    QTest::newRow("14") << "10101010101029" << true;
}

void TestUnitFileSetup::userAssignEdges() {
    QFETCH(QString, text);
    QFETCH(bool, reads);
    UnitFilePlatform platform;
    const QByteArray bytes = WithText(FileOf(nullptr), "Setup/Security/User3/Assign", text);
    OwnedUnitObjects read;
    QCOMPARE(ReadInto(bytes, read.Set()).ok, reads);
    if (reads) {
        const auto flags = read.Set().User3->GetAssignments();
        // The first, second and thirteenth digits of "1010101010102" give 1, 0 and 2.
        QCOMPARE(flags[0], qint16(1));
        QCOMPARE(flags[1], qint16(0));
        QCOMPARE(flags[12], qint16(2));
    }
}

void TestUnitFileSetup::volumeCompletion_data() {
    QTest::addColumn<int>("children");
    QTest::addColumn<bool>("upgrade");
    QTest::addColumn<int>("verdict");  // 0: the read fails
    QTest::addColumn<float>("tankLoad");
    QTest::addColumn<float>("product8");
    // The file's own values: tank load 13.5, product 8 21.5; the default file's 777 and 88.
    QTest::newRow("4, upgrade") << 4 << true << 34 << 777.0f << 88.0f;
    QTest::newRow("5, upgrade") << 5 << true << 30 << 13.5f << 88.0f;
    QTest::newRow("8, upgrade") << 8 << true << 0 << 0.0f << 0.0f;
    QTest::newRow("14, upgrade") << 14 << true << 34 << 13.5f << 21.5f;
    QTest::newRow("15, upgrade") << 15 << true << 34 << 13.5f << 21.5f;
    QTest::newRow("3, upgrade") << 3 << true << 0 << 0.0f << 0.0f;
    QTest::newRow("5, plain") << 5 << false << 0 << 0.0f << 0.0f;
    QTest::newRow("14, plain") << 14 << false << 34 << 13.5f << 21.5f;
}

void TestUnitFileSetup::volumeCompletion() {
    QFETCH(int, children);
    QFETCH(bool, upgrade);
    QFETCH(int, verdict);
    QFETCH(float, tankLoad);
    QFETCH(float, product8);
    UnitFilePlatform platform;
    OwnedUnitObjects owned;
    FillSetup(owned.Set());
    const QByteArray bytes =
        WithChildCount(UnitFileBytes(owned.Set()), "Setup/Defaults/Presets/Volume", children);
    OwnedUnitObjects read;
    // The default document is passed only when upgrading. A null pointer reads without completion.
    const UnitReadResult result = ReadInto(bytes, read.Set(), upgrade ? TestDefaults() : nullptr);
    QCOMPARE(result.ok, verdict != 0);
    if (!result.ok) return;
    QCOMPARE(int(result.version), verdict);
    const KeyedCollection volume = read.Set().Defaults->GetVolPresetsValues();
    // In every row that reads, Preset3 and the currency presets keep the file's values. Only the
    // missing entries are completed.
    QCOMPARE(volume.Item("Preset3").toFloat(), 12.5f);  // always the file's
    QCOMPARE(volume.Item("TankLoad").toFloat(), tankLoad);
    QCOMPARE(volume.Item("Product8").toFloat(), product8);
    QCOMPARE(read.Set().Defaults->GetCurrPresetsValues().Item("Preset3").toFloat(), 1234.567f);
}

void TestUnitFileSetup::printerOptCompletion_data() {
    QTest::addColumn<int>("children");
    QTest::addColumn<bool>("upgrade");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<int>("font");
    // With 3 children the read fails. With 4 it reads as version 32 and the font comes from the
    // default file (3). With 5 or 6, the file's own font 2 is kept. With 4 and no upgrade, the
    // read fails.
    QTest::newRow("3") << 3 << true << 0 << 0;
    QTest::newRow("4") << 4 << true << 32 << 3;
    QTest::newRow("5") << 5 << true << 34 << 2;
    QTest::newRow("6") << 6 << true << 34 << 2;
    QTest::newRow("4, plain") << 4 << false << 0 << 0;
}

void TestUnitFileSetup::printerOptCompletion() {
    QFETCH(int, children);
    QFETCH(bool, upgrade);
    QFETCH(int, verdict);
    QFETCH(int, font);
    UnitFilePlatform platform;
    OwnedUnitObjects owned;
    FillSetup(owned.Set());
    const QByteArray bytes =
        WithChildCount(UnitFileBytes(owned.Set()), "Setup/PrinterOpt", children);
    OwnedUnitObjects read;
    const UnitReadResult result = ReadInto(bytes, read.Set(), upgrade ? TestDefaults() : nullptr);
    QCOMPARE(result.ok, verdict != 0);
    if (!result.ok) return;
    QCOMPARE(int(result.version), verdict);
    const KeyedCollection printer = read.Set().PrinterOptions->GetPrinterOptions();
    QCOMPARE(printer.Item("PrinterFont").toInt(), font);
    // Advance always comes from the file.
    QCOMPARE(printer.Item("Advance").toInt(), 10);
}

void TestUnitFileSetup::conversions_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<QString>("section");  // the section written back
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("type 256") << "Setup/PrinterOpt/Type"
                              << "256" << false << "" << QByteArray();
    QTest::newRow("type x") << "Setup/PrinterOpt/Type"
                            << "x" << false << "" << QByteArray();
    QTest::newRow("type 2.5") << "Setup/PrinterOpt/Type"
                              << "2.5" << true << "PrinterOpt" << QByteArray("<Type>2</Type>");
    QTest::newRow("type 3,5") << "Setup/PrinterOpt/Type"
                              << "3,5" << true << "PrinterOpt" << QByteArray("<Type>4</Type>");
    QTest::newRow("pre 3") << "Setup/Defaults/Pre"
                           << "3" << true << "Defaults" << QByteArray("<Pre>3</Pre>");
    QTest::newRow("pre 256") << "Setup/Defaults/Pre"
                             << "256" << false << "" << QByteArray();
    // -5 is accepted and 40000 fails, so this value is signed and must stay within its range.
    QTest::newRow("delay -5") << "Setup/TDelay/Display"
                              << "-5" << true << "TDelay" << QByteArray("<Display>-5</Display>");
    QTest::newRow("delay 40000") << "Setup/TDelay/Display"
                                 << "40000" << false << "" << QByteArray();
    QTest::newRow("price 1E+39") << "Setup/Pricing/Price2"
                                 << "1E+39" << false << "" << QByteArray();
    QTest::newRow("price NaN") << "Setup/Pricing/Price2"
                               << "NaN" << false << "" << QByteArray();
    QTest::newRow("code 99999999999") << "Setup/Pricing/TDCode2"
                                      << "99999999999" << false << "" << QByteArray();
    QTest::newRow("relay empty") << "Setup/Relay/Slow"
                                 << "" << false << "" << QByteArray();
    // An enable flag of TRUE is read and written back as True.
    QTest::newRow("enable TRUE") << "Setup/Defaults/Presets/Currency/Enable"
                                 << "TRUE" << true << "Defaults"
                                 << QByteArray("<Enable>True</Enable>\r\n\t\t\t\t<P1>");
    QTest::newRow("user1 empty") << "Setup/Security/User1"
                                 << "" << true << "Security" << QByteArray("<User1/>");
    QTest::newRow("version empty") << "Setup/Version/IBNum"
                                   << "" << true << "Version" << QByteArray("<IBNum/>");
    // The text is set literally to "&amp;", so writing it back escapes its ampersand again.
    QTest::newRow("entity text") << "Setup/Version/IBNum"
                                 << "&amp;" << true << "Version"
                                 << QByteArray("<IBNum>&amp;amp;</IBNum>");
}

void TestUnitFileSetup::conversions() {
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(QString, section);
    QFETCH(QByteArray, written);
    UnitFilePlatform platform;
    const QByteArray bytes = WithText(FileOf(nullptr), path, text);
    OwnedUnitObjects read;
    const UnitReadResult result = ReadInto(bytes, read.Set());
    QCOMPARE(result.ok, reads);
    if (!reads) {
        // On failure, the error must quote the text that was not accepted.
        QVERIFY2(result.error.found.contains(text), qPrintable(result.error.Describe()));
        return;
    }
    // The section that holds the changed value is written back, and the written bytes must contain
    // the expected fragment.
    const QByteArray back = SectionBytes(read.Set(), section.toLatin1().constData());
    QVERIFY2(back.contains(written), back.constData());
}

void TestUnitFileSetup::timeDateIsNotRead() {
    UnitFilePlatform platform;
    OwnedUnitObjects owned;
    FillSetup(owned.Set());
    const QByteArray bytes = UnitFileBytes(owned.Set());
    // The filled set writes month 12, but the read set writes every clock value as 0.
    QVERIFY(bytes.contains("<Mon>12</Mon>"));
    OwnedUnitObjects read;
    QVERIFY(ReadInto(bytes, read.Set()).ok);
    QCOMPARE(SectionBytes(read.Set(), "TimeDate"),
             QByteArray("<Setup>\r\n\t<TimeDate>\r\n\t\t<Mon>0</Mon>\r\n\t\t<Day>0</Day>\r\n"
                        "\t\t<Year>0</Year>\r\n\t\t<Hour>0</Hour>\r\n\t\t<Min>0</Min>\r\n"
                        "\t\t<Sec>0</Sec>\r\n\t</TimeDate>\r\n</Setup>\r\n"));
    // Four clock values must be there; the minutes and seconds need not.
    QVERIFY(ReadInto(WithChildCount(bytes, "Setup/TimeDate", 4), read.Set()).ok);
    QVERIFY(!ReadInto(WithChildCount(bytes, "Setup/TimeDate", 3), read.Set()).ok);
}

// The reader takes the children of a section by their position, not by their names.
void TestUnitFileSetup::positionsNotNames() {
    UnitFilePlatform platform;
    OwnedUnitObjects owned;
    FillSetup(owned.Set());
    // Swap HeadAdd and IBAdd, and rename every group of the tax/discount section.
    QByteArray bytes = Mutate(UnitFileBytes(owned.Set()), "Setup/SystemAdd", [](pugi::xml_node n) {
        // Moves HeadAdd after IBAdd, so the two values trade places and the address reads {2, 5,
        // 1}.
        n.insert_move_after(n.child("HeadAdd"), n.child("IBAdd"));
    });
    bytes = Mutate(bytes, "Setup/TaxDiscount", [](pugi::xml_node n) {
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) c.set_name("Other");
    });
    OwnedUnitObjects read;
    QVERIFY(ReadInto(bytes, read.Set()).ok);
    QCOMPARE(read.Set().SystemAddress->GetSystemAddress(), (clsSystemAddress::Address{2, 5, 1}));
    QCOMPARE(read.Set().TaxDiscount->GetTaxDiscountLine(89),
             owned.Set().TaxDiscount->GetTaxDiscountLine(89));
}

QTEST_GUILESS_MAIN(TestUnitFileSetup)
#include "tst_unitfile_setup.moc"
