// The second file's reader section by section: a rich file of each firmware family read back
// whole under either decimal symbol, and files changed in one place, each read with the values
// it holds or refused with the place of the fault, the previous other side kept.

#include <QtTest>

#include "CompareTestHelpers.h"
#include "UnitFingerprint.h"

using namespace compare_test;

namespace {

using Mutation = std::function<QByteArray(const QByteArray&)>;
using Check = std::function<void(const UnitObjectSet& other, const UnitObjectSet& open)>;

// Sets the texts of children of the element at `path`, by position.
Mutation Texts(const QString& path, const QList<QPair<int, QString>>& texts) {
    // Applies each (position, text) pair in turn to one copy, addressing child `position` of
    // `path` as "path/#position", so later pairs see the earlier edits. For example,
    // Texts("CandC/Products/#1", {{39, "3"}, {40, "0"}}) sets children 39 and 40 of product
    // element 1.
    return [=](const QByteArray& bytes) {
        QByteArray out = bytes;
        for (const auto& [position, text] : texts)
            out = WithText(out, path + QStringLiteral("/#%1").arg(position), text);
        return out;
    };
}

// The single-element form. The lambda captures path and text by value, so the mutation stays valid
// after the caller's strings are gone.
Mutation Text(const QString& path, const QString& text) {
    return [=](const QByteArray& bytes) { return WithText(bytes, path, text); };
}

// Changes how many children the element at `path` has. The rows use it both to cut a section
// short, which should fail at the first missing child, and to add children past the last one read,
// which should be ignored.
Mutation Count(const QString& path, int count) {
    return [=](const QByteArray& bytes) { return WithChildCount(bytes, path, count); };
}

// A report format of `count` codes 01, 02, ... in the writer's form.
Mutation Codes(const QString& path, int count) {
    // Every code is followed by a blank, the form the writer uses. `i % 99 + 1` keeps each code in
    // 1..99, so a 100th code wraps back to 01, and width 2 with '0' padding gives two digits.
    // Count 3 gives "01 02 03 ".
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("%1 ").arg(i % 99 + 1, 2, 10, QChar(u'0'));
    return Text(path, text);
}

// Maps a zero-based slot to the one-based record number GetProductRecord takes: slot 0 reads
// record 1.
ProductRecord Product(const UnitObjectSet& s, int slot) {
    return s.ProductSetUp->GetProductRecord(quint8(slot + 1));
}

// Adjusts the source set before it is written, so the values read back can equal it. It appends
// the family to both version strings, stores the first tax line's value as +0, and gives shift
// format 1 the codes 5, 6 and 7 followed by zeros.
void Variant(const UnitObjectSet& s, const QString& family) {
    KeyedCollection version = s.VersionNumber->GetVersionNumber();
    version.Add(QStringLiteral("HeadNo"), QStringLiteral("QDT4 01.23 ") + family);
    version.Add(QStringLiteral("IBNo"), QStringLiteral("QDT4IB02.10 ") + family);
    s.VersionNumber->SetVersionNumber(version);
    // The file holds no sign of a zero: the first line's value is +0.
    TaxDiscountLineRecord line = s.TaxDiscount->GetTaxDiscountLine(0);
    line.Value = 0.0f;
    s.TaxDiscount->SetTaxDiscountLine(line, 0);
    // A list with a gap is closed up by the file: this one has none.
    for (int p = 0; p < clsShiftReportFormat::kReplyItems; ++p)
        s.ShiftReportFormat1->SetShiftReport(quint8(p < 3 ? 5 + p : 0), quint8(p));
}

}  // namespace

// Lets the std::function aliases be stored in QTest data columns and read back with QFETCH.
Q_DECLARE_METATYPE(Mutation)
Q_DECLARE_METATYPE(Check)

class TestCompareReader : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs each _data slot first to fill the rows that its test slot then runs once each.
    void richRoundTrip_data();
    void richRoundTrip();
    void mutatedSections_data();
    void mutatedSections();
    void deliveryOptionNotConverting();
};

// Crosses the three families with both symbols at writing and both at reading: 3 × 2 × 2 = 12
// rows, named like "F09, , to .".
void TestCompareReader::richRoundTrip_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("writeSymbol");
    QTest::addColumn<QString>("readSymbol");
    for (const char* family : {"F08", "F09", "F0A"})
        for (const char* write : {".", ","})
            for (const char* read : {".", ","})
                QTest::addRow("%s, %s to %s", family, write, read)
                    << QString::fromLatin1(family) << write << read;
}

void TestCompareReader::richRoundTrip() {
    QFETCH(QString, family);
    QFETCH(QString, writeSymbol);
    QFETCH(QString, readSymbol);
    // The file is written under `writeSymbol`. The symbol is switched to `readSymbol` only after
    // the bytes exist, so in half the rows the reader sees a symbol other than the writer's.
    OpenFile open(writeSymbol);
    const UnitObjectSet source = GlobalUnitObjects();
    // F08 passes 15 to FillCandC; the other two families pass 20.
    FillCandC(source, family == QLatin1String("F08") ? 15 : 20);
    Variant(source, family);
    const QByteArray bytes = UnitFileBytes(source);
    open.platform.decimal.symbol = readSymbol;
    // Starts empty. Load fills it only on success, so the dereference below relies on the QVERIFY2
    // that comes before it.
    std::unique_ptr<CompareSet> other;
    const CompareReadResult read = Load(bytes, other);
    // On failure, read.where is printed, so the test log names the place the reader gave up.
    QVERIFY2(read.ok, qPrintable(read.where));
    const UnitObjectSet o = other->Set();
    // Iterates the source's fingerprint keys only. A key the read set lacks yields a default value
    // and fails the compare, while keys only in `got` go unchecked.
    const auto expected = Fingerprint(source);
    const auto got = Fingerprint(o);
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(got.value(it.key()), it.value());
    // Calibration tables and the system address are compared on their own, next to the
    // fingerprint.
    for (quint8 t = 0; t < kCalibTableCount; ++t)
        QCOMPARE(o.Calibration->GetCalibTable(t), source.Calibration->GetCalibTable(t));
    QCOMPARE(o.SystemAddress->GetSystemAddress(), source.SystemAddress->GetSystemAddress());
    // What the fixture is there to carry.
    QCOMPARE(Product(o, 0).Type, quint8(2));
    // The second product carries a twelve-row temperature table, and the first tax line keeps item
    // 99.
    QCOMPARE(Product(o, 1).TempTable.size(), 12);
    QCOMPARE(o.TaxDiscount->GetTaxDiscountLine(0).Item, quint8(99));
    // Delivery format 2 must read back as a list of the same length holding nothing but zeros.
    QCOMPARE(o.DeliveryReportFormat2->GetDeliveryReport(),
             QList<quint8>(o.DeliveryReportFormat2->GetDeliveryReport().size(), 0));
    // The first kReplyItems codes of delivery format 1 must all be non-zero, so no gap was closed
    // up or lost.
    QVERIFY(!o.DeliveryReportFormat1->GetDeliveryReport()
                 .mid(0, clsDeliveryReportFormat::kReplyItems)
                 .contains(0));
    // Label 1 keeps its edge blanks exactly. Label 99, the last one, matches the source.
    QCOMPARE(o.PrinterLabels->GetPrinterLabel(1), kEdgeBlanks);
    QCOMPARE(o.PrinterLabels->GetPrinterLabel(99), source.PrinterLabels->GetPrinterLabel(99));
    // A clean round trip must not show any message.
    QVERIFY(open.platform.messages.shown.isEmpty());
}

void TestCompareReader::mutatedSections_data() {
    QTest::addColumn<Mutation>("mutation");
    // An empty place means the row must read successfully. Otherwise the reader must fail, and its
    // reported place must start with this text.
    QTest::addColumn<QString>("place");  // "" success
    QTest::addColumn<Check>("check");    // for a success
    // Failure rows never run their check, so they carry this no-op.
    const Check none = [](const UnitObjectSet&, const UnitObjectSet&) {};
    auto ok = [](const char* name, Mutation m, Check c) {
        QTest::newRow(name) << m << QString() << c;
    };
    auto fails = [none](const char* name, Mutation m, const char* place) {
        QTest::newRow(name) << m << QString::fromLatin1(place) << none;
    };

    // Moves the relay section's first child to the end. The check expects SlowFlow 0.25 and
    // AdvanceStop 1.5 regardless of that order.
    ok(
        "relay Advance before Slow",
        [](const QByteArray& b) {
            return Mutate(b, "Setup/Relay", [](pugi::xml_node n) {
                n.append_move(n.first_child());  // "Slow" goes last
            });
        },
        [](const UnitObjectSet& o, const UnitObjectSet&) {
            const KeyedCollection relay = o.Relay->GetRelayValues();
            QCOMPARE(relay.Item("SlowFlow").toFloat(), 0.25f);
            QCOMPARE(relay.Item("AdvanceStop").toFloat(), 1.5f);
        });
    // With four PrinterOpt children, the failure is placed at child 4, the first one missing.
    fails("PrinterOpt of 4", Count("Setup/PrinterOpt", 4), "Setup/PrinterOpt child 4");
    // An Assign text of 3 digits, or one with a letter, is refused at the same child.
    fails("Assign of 3 digits", Text("Setup/Security/#1/#1", "101"),
          "Setup/Security child 1/child 1");
    fails("Assign with a letter", Text("Setup/Security/#1/#1", "1010101010a10"),
          "Setup/Security child 1/child 1");
    // Fourteen digits are accepted. Only the first 13 flags are checked: they alternate 0, 1 as in
    // the text, and the trailing '9' is not read into them.
    ok("Assign of 14 digits", Text("Setup/Security/#1/#1", "01010101010109"),
       [](const UnitObjectSet& o, const UnitObjectSet&) {
           const auto flags = o.User2->GetAssignments();
           for (int i = 0; i < 13; ++i) QCOMPARE(int(flags[size_t(i)]), i % 2);
       });
    // A leading digit 2 is kept as the value 2, not clamped to 0 or 1.
    ok("Assign first digit 2", Text("Setup/Security/#2/#1", "2000000000001"),
       [](const UnitObjectSet& o, const UnitObjectSet&) {
           const auto flags = o.User3->GetAssignments();
           QCOMPARE(int(flags[0]), 2);
           QCOMPARE(int(flags[1]), 0);
           QCOMPARE(int(flags[12]), 1);
       });
    // An empty passcode reads as a null QString, and "-1" is kept as text.
    ok("Pass empty", Text("Setup/Security/#2/#0", ""),
       [](const UnitObjectSet& o, const UnitObjectSet&) {
           QCOMPARE(o.User3->GetPasscode(), QString());
       });
    ok("Pass -1", Text("Setup/Security/#2/#0", "-1"),
       [](const UnitObjectSet& o, const UnitObjectSet&) {
           QCOMPARE(o.User3->GetPasscode(), QStringLiteral("-1"));
       });
    // Language numbers 1 and 7 are both read as they stand.
    ok("Lang 1", Text("CandC/Language/#0", "1"), [](const UnitObjectSet& o, const UnitObjectSet&) {
        QCOMPARE(o.LanguageLabels->GetLanguage(), qint16(1));
    });
    ok("Lang 7", Text("CandC/Language/#0", "7"), [](const UnitObjectSet& o, const UnitObjectSet&) {
        QCOMPARE(o.LanguageLabels->GetLanguage(), qint16(7));
    });
    // The label at child 2 of the third Language child ends up under the key "GallonsPreset".
    ok("GallonPreset as GallonsPreset", Text("CandC/Language/#2/#2", "PRESET G"),
       [](const UnitObjectSet& o, const UnitObjectSet&) {
           QCOMPARE(o.LanguageLabels->GetLanguageLabels().Item("GallonsPreset").toString(),
                    QStringLiteral("PRESET G"));
       });
    // A Version section of 5 children still reads. Its IBNo equals the global set's.
    ok("Version of 5", Count("Setup/Version", 5),
       [](const UnitObjectSet& o, const UnitObjectSet& g) {
           QCOMPARE(o.VersionNumber->GetVersionNumber().Item("IBNo"),
                    g.VersionNumber->GetVersionNumber().Item("IBNo"));
       });
    // A TDelay section of 4 children still reads, with every delay equal to the global set's.
    ok("TDelay of 4", Count("Setup/TDelay", 4), [](const UnitObjectSet& o, const UnitObjectSet& g) {
        QCOMPARE(o.TimeDelays->GetTimeDelays(), g.TimeDelays->GetTimeDelays());
    });
    // Address 0 is accepted with the remote display on. Address 256 fails, and that place names
    // the section only, without a child.
    ok("remote display address 0", Text("CandC/ConfigureIO/#8", "0"),
       [](const UnitObjectSet& o, const UnitObjectSet&) {
           const KeyedCollection io = o.ConfigureIO->GetConfigureIOValues();
           QCOMPARE(io.Item("RemoteDisplay").toBool(), true);
           QCOMPARE(io.Item("Address").toInt(), 0);
       });
    fails("remote display address 256", Text("CandC/ConfigureIO/#8", "256"), "CandC/ConfigureIO");
    // Port values just outside 0..255 on either side are refused at child 2 of SystemAdd.
    fails("Port 256", Text("Setup/SystemAdd/#2", "256"), "Setup/SystemAdd child 2");
    fails("Port -1", Text("Setup/SystemAdd/#2", "-1"), "Setup/SystemAdd child 2");
    // A BackLight delay of 40000 is refused at TDelay child 0.
    fails("BackLight 40000", Text("Setup/TDelay/#0", "40000"), "Setup/TDelay child 0");
    // A type of -1 becomes 9. The temperature table shrinks to one default entry, while CalNumber
    // and PFormat keep the global set's values.
    ok("Type -1", Text("CandC/Products/#2/#1", "-1"),
       [](const UnitObjectSet& o, const UnitObjectSet& g) {
           const ProductRecord r = Product(o, 2);
           QCOMPARE(r.Type, quint8(9));
           QCOMPARE(r.TempTable, QList<TemperatureTableEntry>{TemperatureTableEntry{}});
           QCOMPARE(r.CalNumber, Product(g, 2).CalNumber);
           QCOMPARE(r.PFormat, Product(g, 2).PFormat);
       });
    // Setting children 39 and 40 of the second product leaves its temperature table alone and
    // yields CalNumber 3 and PFormat 0.
    ok("type 8 from 39 and 40", Texts("CandC/Products/#1", {{39, "3"}, {40, "0"}}),
       [](const UnitObjectSet& o, const UnitObjectSet& g) {
           const ProductRecord r = Product(o, 1);
           QCOMPARE(r.TempTable, Product(g, 1).TempTable);
           QCOMPARE(r.CalNumber, quint8(3));
           QCOMPARE(r.PFormat, quint8(0));
       });
    // Type 5 is written over a product that holds twelve rows. Only the first row survives, and
    // children 6 and 7 give CalNumber 2 and PFormat 1.
    ok("type 5 holding twelve rows", Texts("CandC/Products/#0", {{1, "5"}, {6, "2"}, {7, "1"}}),
       [](const UnitObjectSet& o, const UnitObjectSet& g) {
           const ProductRecord r = Product(o, 0);
           QCOMPARE(r.Type, quint8(5));
           QCOMPARE(r.TempTable, QList<TemperatureTableEntry>{Product(g, 0).TempTable.first()});
           QCOMPARE(r.CalNumber, quint8(2));
           QCOMPARE(r.PFormat, quint8(1));
       });
    // Values the model would not produce are still kept as read: type 200 and CalNumber 7.
    ok("Type 200 and CalNumber 7 kept as read", Texts("CandC/Products/#2", {{1, "200"}, {6, "7"}}),
       [](const UnitObjectSet& o, const UnitObjectSet&) {
           QCOMPARE(Product(o, 2).Type, quint8(200));
           QCOMPARE(Product(o, 2).CalNumber, quint8(7));
       });
    // An input type of 3 is read back as 0.
    ok("IPType 3", Text("CandC/Products/#9", "3"),
       [](const UnitObjectSet& o, const UnitObjectSet&) {
           QCOMPARE(o.ProductSetUp->GetMeterinfo().Item("InputType").toInt(), 0);
       });
    // A calibration table with 15 children fails at child 15.
    fails("Calibration table of 15", Count("CandC/Calibration/#1", 15),
          "CandC/Calibration child 1/child 15");
    // Children 0 and 1 carry point 0's rate and k-factor, and children 14 and 15 carry point 7's.
    // The expected table is the global one with those four numbers replaced.
    ok("ManualCal, all eight points",
       Texts("CandC/ManualCal/#2", {{0, "1.5"}, {1, "11"}, {14, "8.5"}, {15, "88"}}),
       [](const UnitObjectSet& o, const UnitObjectSet& g) {
           const CalibTable t = o.ManualCalibration->GetManualCalibRecord(2);
           CalibTable expected = g.ManualCalibration->GetManualCalibRecord(2);
           expected.CalbRate[0] = 1.5f;
           expected.KFactor[0] = 11.0f;
           expected.CalbRate[7] = 8.5f;
           expected.KFactor[7] = 88.0f;
           QCOMPARE(t, expected);
       });
    // A DeliveryOpt section of 34 children is refused at child 34.
    fails("DeliveryOpt of 34", Count("CandC/DeliveryOpt", 34), "CandC/DeliveryOpt child 34");
    // Seventy-six delivery codes are the most accepted, and 77 are refused. A shift format of 52
    // codes is refused too.
    ok("76 delivery codes", Codes("CandC/Reports/#0/#1", 76),
       [](const UnitObjectSet& o, const UnitObjectSet&) {
           const QList<quint8> list = o.DeliveryReportFormat2->GetDeliveryReport();
           QCOMPARE(list.first(), quint8(1));
           QVERIFY(!list.contains(0));
       });
    fails("77 delivery codes", Codes("CandC/Reports/#0/#1", 77), "CandC/Reports child 0/child 1");
    fails("52 shift codes", Codes("CandC/Reports/#1/#1", 52), "CandC/Reports child 1/child 1");
    // The delivery format ends with a blank and the shift format does not. Both read as 1, 5, 12
    // with every later entry 0.
    ok(
        "format with and without the last blank",
        [](const QByteArray& b) {
            return WithText(WithText(b, "CandC/Reports/#0/#0", "01 05 12 "), "CandC/Reports/#1/#0",
                            "01 05 12");
        },
        [](const UnitObjectSet& o, const UnitObjectSet&) {
            const QList<quint8> delivery = o.DeliveryReportFormat1->GetDeliveryReport();
            const QList<quint8> shift = o.ShiftReportFormat1->GetShiftReport();
            QCOMPARE(delivery.mid(0, 4), (QList<quint8>{1, 5, 12, 0}));
            QCOMPARE(shift.mid(0, 4), (QList<quint8>{1, 5, 12, 0}));
            QCOMPARE(delivery.count(0), delivery.size() - 3);
            QCOMPARE(shift.count(0), shift.size() - 3);
        });
    // An empty shift format for format 2 gives a list made only of zeros.
    ok("empty shift format", Text("CandC/Reports/#1/#1", ""),
       [](const UnitObjectSet& o, const UnitObjectSet&) {
           const QList<quint8> shift = o.ShiftReportFormat2->GetShiftReport();
           QCOMPARE(shift.count(0), shift.size());
       });
    // With 60 labels, label 59 comes from the file. Labels 60 to 99 equal those of a freshly built
    // clsPrinterLabels.
    ok("PrinterLabels of 60", Count("CandC/PrinterLabels", 60),
       [](const UnitObjectSet& o, const UnitObjectSet& g) {
           const clsPrinterLabels fresh;
           QCOMPARE(o.PrinterLabels->GetPrinterLabel(59), g.PrinterLabels->GetPrinterLabel(59));
           for (int n = 60; n < 100; ++n)
               QCOMPARE(o.PrinterLabels->GetPrinterLabel(n), fresh.GetPrinterLabel(n));
       });
    // A comment goes before Pricing's children, a processing instruction after Temperature's first
    // child, and a comment at the head of CandC. The three sections must still produce the same
    // bytes as the unchanged global set.
    ok(
        "comment and processing instruction inside sections",
        [](const QByteArray& b) {
            QByteArray out = Mutate(b, "Setup/Pricing", [](pugi::xml_node n) {
                n.prepend_child(pugi::node_comment).set_value(" by hand ");
            });
            out = Mutate(out, "CandC/Temperature", [](pugi::xml_node n) {
                n.insert_child_after(pugi::node_pi, n.first_child()).set_name("note");
            });
            return Mutate(out, "CandC", [](pugi::xml_node n) {
                n.prepend_child(pugi::node_comment).set_value(" sections follow ");
            });
        },
        [](const UnitObjectSet& o, const UnitObjectSet& g) {
            QCOMPARE(SectionBytes(o, "Pricing"), SectionBytes(g, "Pricing"));
            QCOMPARE(SectionBytes(o, "Temperature"), SectionBytes(g, "Temperature"));
            QCOMPARE(SectionBytes(o, "Language"), SectionBytes(g, "Language"));
        });
    // Seven Temperature children, more than are read, leave the section's bytes unchanged.
    ok("extra children after the last read", Count("CandC/Temperature", 7),
       [](const UnitObjectSet& o, const UnitObjectSet& g) {
           QCOMPARE(SectionBytes(o, "Temperature"), SectionBytes(g, "Temperature"));
       });
}

// Loads the unchanged file first, so a previous other side exists. Then it loads the mutated bytes
// into the same pointer.
void TestCompareReader::mutatedSections() {
    QFETCH(Mutation, mutation);
    QFETCH(QString, place);
    QFETCH(Check, check);
    OpenFile open;
    const QByteArray source = UnitFileBytes(GlobalUnitObjects());
    const QByteArray bytes = mutation(source);
    // Guards against a mutation that changes nothing and would pass trivially.
    QVERIFY(bytes != source);
    std::unique_ptr<CompareSet> other;
    QVERIFY(Load(source, other).ok);
    const CompareSet* previous = other.get();
    // Keeps the previous side's bytes, so a failed read can be shown to have left both the object
    // and its contents untouched.
    const QByteArray previousBytes = UnitFileBytes(other->Set());
    const CompareReadResult read = Load(bytes, other);
    // Success must match the row's expectation exactly. read.where is printed if it does not.
    QVERIFY2(read.ok == place.isEmpty(), qPrintable(read.where));
    if (read.ok) {
        // Checks get the global set as their second argument, the `g` the rows compare against.
        check(other->Set(), GlobalUnitObjects());
    } else {
        // startsWith lets the reader's place carry more detail after the expected prefix.
        QVERIFY2(read.where.startsWith(place), qPrintable(read.where));
        QCOMPARE(other.get(), previous);
        QCOMPARE(UnitFileBytes(other->Set()), previousBytes);
    }
    // A read, whether it succeeds or fails, shows no message, and never writes into the global
    // set.
    QVERIFY(open.platform.messages.shown.isEmpty());
    QCOMPARE(UnitFileBytes(GlobalUnitObjects()), source);
}

// A delivery option the model cannot convert: the model's own message once, then the reader's
// failure with its place; the other side stays as it was.
void TestCompareReader::deliveryOptionNotConverting() {
    // good.xml is listed before bad.xml. The first OK(false) must succeed and the second must fail
    // without replacing the other side.
    OpenFile open;
    const QByteArray source = UnitFileBytes(GlobalUnitObjects());
    FakeCompareEnvironment env;
    env.files << open.Write("good.xml", source)
              << open.Write("bad.xml", WithText(source, "CandC/DeliveryOpt/#1", "ab"));
    FileCompareLogic logic(env, StoreLabelLookup());
    QVERIFY(logic.OK(false));
    const CompareSet* before = logic.OtherSide();
    QVERIFY(!logic.OK(false));
    QCOMPARE(logic.OtherSide(), before);
    const auto& shown = open.platform.messages.shown;
    // Exactly two messages: the model's own text once, then the reader's failure, which starts
    // with label 00000015 and names CandC/DeliveryOpt.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0).text,
             QStringLiteral("Error: Incorrect XML File Version. Values were not retrieved"));
    QVERIFY(shown.at(1).text.startsWith(GetLabelText("00000015")));
    QVERIFY2(shown.at(1).text.contains("CandC/DeliveryOpt"), qPrintable(shown.at(1).text));
    // The failed read leaves the global set's bytes as they were.
    QCOMPARE(UnitFileBytes(GlobalUnitObjects()), source);
}

// The test class is declared in this .cpp, so the generated moc file is included here.
QTEST_MAIN(TestCompareReader)
#include "tst_comparereader.moc"
