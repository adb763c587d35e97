// The comparison without widgets: reading a second file into the comparison set, the roads of
// OK, the caption IDs and the difference pass of the grid.

#include <QtTest>

#include "CompareTestHelpers.h"
#include "LanguageFileIds.h"
#include "core/clsAllLabels.h"

using namespace compare_test;

// Every slot except captionIds and differencePass builds its own OpenFile, whose destructor kills
// the global objects and resets the temperature flag and decimal symbol. No slot depends on state
// left by another.
class TestCompare : public QObject {
    Q_OBJECT

  private slots:
    void fileAgainstItself_data();
    void fileAgainstItself();
    void noEffectOnOpenFile_data();
    void noEffectOnOpenFile();
    void hostileFiles_data();
    void hostileFiles();
    void shiftItemListMissing();
    void mutatedFiles_data();
    void mutatedFiles();
    void readerPlaces_data();
    void readerPlaces();
    void changedCopyDiffersInThoseOnly();
    void fileRoad_data();
    void fileRoad();
    void failingFileKeepsPreviousSide();
    void uploadRoad_data();
    void uploadRoad();
    void captionIds();
    void differencePass_data();
    void differencePass();
    void rebuildStartsAfresh();
};

namespace {

// Serializes the open file's global objects. Tests take this before and after a comparison to
// prove that the open file was left untouched.
QByteArray OpenFileBytes() {
    return UnitFileBytes(GlobalUnitObjects());
}

// Sets the child count of Setup/TimeDate to 0. Both sides of a comparison pass through it, so the
// clock, which the reader does not read back, drops out.
QByteArray WithoutClock(const QByteArray& bytes) {
    return WithChildCount(bytes, "Setup/TimeDate", 0);
}

}  // namespace

// The decimal symbol given to OpenFile, which builds the display patterns from it before the round
// trip.
void TestCompare::fileAgainstItself_data() {
    QTest::addColumn<QString>("symbol");
    QTest::newRow("point") << ".";
    QTest::newRow("comma") << ",";
}

// The global temperature-units flag is flipped first, so a reader that wrote the file's units into
// the global would fail the check at the end. The read set must be complete and private, must
// write back the same bytes apart from the clock, and must report none of price codes 0 to 14 as
// changed.
void TestCompare::fileAgainstItself() {
    QFETCH(QString, symbol);
    OpenFile open(symbol);
    gblnTemperatureUnits = !gblnTemperatureUnits;
    const bool units = gblnTemperatureUnits;
    const QByteArray before = OpenFileBytes();
    std::unique_ptr<CompareSet> other;
    const CompareReadResult read = Load(before, other);
    QVERIFY2(read.ok, qPrintable(read.where));
    QVERIFY(other && other->Set().IsComplete());
    QVERIFY(!other->Set().IsGlobal());
    // The clock of a unit file is not read back (the grid shows no clock).
    QCOMPARE(WithoutClock(UnitFileBytes(other->Set())), WithoutClock(before));
    QCOMPARE(OpenFileBytes(), before);
    QCOMPARE(gblnTemperatureUnits, units);
    for (quint8 i = 0; i < 15; ++i) QVERIFY(!other->Set().Pricing->IsPriceChanged(i));
}

// Each row replaces one element's text in the second file. "#flip" and "#fahrenheit" are markers
// that the test resolves before writing the file.
void TestCompare::noEffectOnOpenFile_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::newRow("other temperature units") << "CandC/Temperature/Units"
                                             << "#flip";
    QTest::newRow("Fahrenheit file, Celsius open file") << "CandC/Temperature/Units"
                                                        << "#fahrenheit";
    QTest::newRow("clear security") << "CandC/Security/ClearSecurity"
                                    << "True";
    QTest::newRow("temperature option off") << "CandC/System/Temperature"
                                            << "False";
    QTest::newRow("pricing option off") << "CandC/System/Currency"
                                        << "False";
}

// Reads a second file that differs in one setting through the file road, then checks that the open
// file's bytes, temperature flag, menus and visible menus are unchanged and that no message box
// appeared. The other side must hold the text that was written.
void TestCompare::noEffectOnOpenFile() {
    QFETCH(QString, path);
    QFETCH(QString, text);
    OpenFile open;
    // Makes the open file Fahrenheit, with Units false in both the object and the global, while
    // the second file says True.
    if (text == "#fahrenheit") {
        KeyedCollection temperature = gobjTemperature->GetTemperatureValues();
        temperature.Add(QStringLiteral("Units"), false);
        gobjTemperature->SetTemperatureValues(temperature);
        gblnTemperatureUnits = false;
        text = "True";
    }
    // Menu status is applied before the snapshot, so the snapshot shows the menus of the open file
    // and not their starting state.
    gobjObjectController->ChangeMenuStatus();
    const QByteArray source = OpenFileBytes();
    // Writes the opposite of the source's own Units text and sets the global to agree with the
    // source. For example, if the source holds "True", the file gets "False" and the global stays
    // true.
    if (text == "#flip") {
        pugi::xml_document doc;
        QVERIFY(ParseUnitFileText(source, doc));
        const QString units =
            QString::fromUtf8(doc.select_node("//CandC/Temperature/Units").node().text().get());
        text = units == "True" ? "False" : "True";
        gblnTemperatureUnits = units == "True";
    }
    const bool units = gblnTemperatureUnits;
    const auto menus = open.platform.window.menus;
    const auto visible = open.platform.window.visibleMenus;
    FakeCompareEnvironment env;
    env.files << open.Write("other.xml", WithText(source, path, text));
    FileCompareLogic logic(env, StoreLabelLookup());
    QVERIFY2(logic.OK(false), qPrintable(logic.LastFailure()));
    QCOMPARE(OpenFileBytes(), source);
    QCOMPARE(gblnTemperatureUnits, units);
    QCOMPARE(open.platform.window.menus, menus);
    QCOMPARE(open.platform.window.visibleMenus, visible);
    QVERIFY(open.platform.messages.shown.isEmpty());
    const QByteArray otherBytes = UnitFileBytes(logic.OtherSide()->Set());
    pugi::xml_document written;
    QVERIFY(ParseUnitFileText(otherBytes, written));
    const QByteArray xpath = "//" + path.toUtf8();
    // The other side's product tables must equal the open file's, as the file holds them.
    QCOMPARE(QString::fromUtf8(written.select_node(xpath.constData()).node().text().get()), text);
    // The other side's product tables hold the file's numbers, as the file gives them.
    QCOMPARE(SectionBytes(logic.OtherSide()->Set(), "Products"),
             SectionBytes(GlobalUnitObjects(), "Products"));
}

// "#price" is a marker: the test replaces it with a copy of the open file whose Price2 is 1E+39,
// which is above the largest float. The 10 MB row has 10 << 20 = 10485760 'x' bytes after an
// unclosed Setup.
void TestCompare::hostileFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not xml") << QByteArray("Price1=1.5\r\n");
    QTest::newRow("root only") << QByteArray("<QDT4/>");
    QTest::newRow("deep nesting") << (QByteArray("<a>").repeated(100000) + "x");
    QTest::newRow("10 MB") << (QByteArray("<QDT4><Setup>") + QByteArray(10 << 20, 'x'));
    QTest::newRow("1E+39") << QByteArray("#price");
}

// A good file is read first so that an other side already exists. The hostile file must then fail,
// leave the same other side in place and show exactly one message, which starts with label
// 00000015.
void TestCompare::hostileFiles() {
    QFETCH(QByteArray, bytes);
    OpenFile open;
    const QByteArray source = OpenFileBytes();
    if (bytes == "#price") bytes = WithText(source, "Setup/Pricing/Price2", "1E+39");
    FakeCompareEnvironment env;
    env.files << open.Write("good.xml", source) << open.Write("hostile.xml", bytes);
    FileCompareLogic logic(env, StoreLabelLookup());
    QVERIFY(logic.OK(false));
    const CompareSet* before = logic.OtherSide();
    QVERIFY(!logic.OK(false));
    QCOMPARE(logic.OtherSide(), before);
    QCOMPARE(open.platform.messages.shown.size(), 1);
    QVERIFY(open.platform.messages.shown.first().text.startsWith(GetLabelText("00000015")));
    QCOMPARE(OpenFileBytes(), source);
}

// Deletes ShiftReportLabels.txt before the comparison runs. OK must then fail with no other side
// and a failure text that names the file, and the open file, temperature flag and menus must stay
// as they were.
void TestCompare::shiftItemListMissing() {
    OpenFile open;
    const QByteArray source = OpenFileBytes();
    gobjObjectController->ChangeMenuStatus();
    const bool units = gblnTemperatureUnits;
    const auto menus = open.platform.window.menus;
    QVERIFY(QFile::remove(QDir(open.platform.folder()).filePath("ShiftReportLabels.txt")));
    FakeCompareEnvironment env;
    env.files << open.Write("other.xml", source);
    FileCompareLogic logic(env, StoreLabelLookup());
    QVERIFY(!logic.OK(false));
    QVERIFY(!logic.OtherSide());
    QVERIFY2(logic.LastFailure().contains("ShiftReportLabels.txt"),
             qPrintable(logic.LastFailure()));
    QCOMPARE(OpenFileBytes(), source);
    QCOMPARE(gblnTemperatureUnits, units);
    QCOMPARE(open.platform.window.menus, menus);
}

// A place of "" means the read must succeed. Otherwise read.where must start with the place. Here
// TimeDate takes 4 children and not 3, and PrinterLabels takes up to 100 but neither 0 nor 101.
void TestCompare::mutatedFiles_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>(
        "change");  // "=text", "#n" (n children), "<decl", "<comment", "+extra"
    QTest::addColumn<QString>("place");  // "" success
    struct Row {
        const char *name, *path, *change, *place;
    };
    const Row rows[] = {
        {"clock of 4", "Setup/TimeDate", "#4", ""},
        {"clock of 3", "Setup/TimeDate", "#3", "Setup/TimeDate"},
        {"labels 0", "CandC/PrinterLabels", "#0", "CandC/PrinterLabels"},
        {"labels 100", "CandC/PrinterLabels", "#100", ""},
        {"labels 101", "CandC/PrinterLabels", "#101", "CandC/PrinterLabels"},
        {"format trailing blank", "CandC/Reports/#0/#0", "=01 05 12 ", ""},
        {"format", "CandC/Reports/#0/#0", "=01 05 12", ""},
        {"format empty", "CandC/Reports/#0/#0", "=", ""},
        // As the unit-file reader: the top element must be the document's first node.
        {"declaration before root", "", "<decl", "document"},
        {"comment before root", "", "<comment", "document"},
        {"extra child", "Setup/Pricing", "+extra", ""},
    };
    for (const Row& r : rows) QTest::newRow(r.name) << r.path << r.change << r.place;
}

// The source is read first, so there is a previous set to keep. On failure the set pointer and its
// serialized bytes must both be unchanged.
void TestCompare::mutatedFiles() {
    QFETCH(QString, path);
    QFETCH(QString, change);
    QFETCH(QString, place);
    OpenFile open;
    const QByteArray source = OpenFileBytes();
    QByteArray bytes;
    if (change.startsWith(u'=')) {
        bytes = WithText(source, path, change.mid(1));
    } else if (change.startsWith(u'#')) {
        bytes = WithChildCount(source, path, change.mid(1).toInt());
    } else if (change == "<decl") {
        bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + source;
    } else if (change == "<comment") {
        bytes = "<?xml version=\"1.0\"?><!-- saved by hand -->" + source;
    } else {
        // "+extra": appends an Extra child with text "x" under the path.
        bytes =
            Mutate(source, path, [](pugi::xml_node n) { n.append_child("Extra").text() = "x"; });
    }
    std::unique_ptr<CompareSet> other;
    QVERIFY(Load(source, other).ok);
    const CompareSet* previous = other.get();
    const QByteArray previousBytes = UnitFileBytes(other->Set());
    const CompareReadResult read = Load(bytes, other);
    QVERIFY2(read.ok == place.isEmpty(), qPrintable(read.where));
    if (!read.ok) {
        QVERIFY2(read.where.startsWith(place), qPrintable(read.where));
        QCOMPARE(other.get(), previous);
        QCOMPARE(UnitFileBytes(other->Set()), previousBytes);
    }
    QCOMPARE(OpenFileBytes(), source);
}

// "#swap" renames the first two children of Setup/Pricing to TDCode1 and Price1. The rows show
// that an item of -1 and a 1-character assign are accepted, while an item of 256, a 7-character
// assign and the text "x" in a number field fail at their section.
void TestCompare::readerPlaces_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");  // "#swap": exchange two names; "#31": a 31st child
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("place");
    QTest::newRow("price names swapped") << "Setup/Pricing"
                                         << "#swap" << true << "";
    QTest::newRow("31st pricing child") << "Setup/Pricing"
                                        << "#31" << true << "";
    QTest::newRow("item -1") << "Setup/TaxDiscount/TDCode1/Line1/Item"
                             << "-1" << true << "";
    QTest::newRow("item 256") << "Setup/TaxDiscount/TDCode1/Line1/Item"
                              << "256" << false << "Setup/TaxDiscount";
    QTest::newRow("assign 1") << "Setup/TaxDiscount/TDCode1/Line1/Assign"
                              << "1" << true << "";
    QTest::newRow("assign 7 chars") << "Setup/TaxDiscount/TDCode1/Line1/Assign"
                                    << "1010101" << false << "Setup/TaxDiscount";
    QTest::newRow("volume x") << "Setup/Defaults/Presets/Volume/Enable"
                              << "x" << false << "Setup/Defaults";
    QTest::newRow("price x") << "Setup/Pricing/Price3"
                             << "x" << false << "Setup/Pricing";
}

// On success the read replaces the set, so the pointer changes. On failure the previous set and
// its bytes remain.
void TestCompare::readerPlaces() {
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, place);
    OpenFile open;
    const QByteArray source = OpenFileBytes();
    QByteArray bytes;
    if (text == "#swap") {
        bytes = Mutate(source, path, [](pugi::xml_node n) {
            n.first_child().set_name("TDCode1");
            n.first_child().next_sibling().set_name("Price1");
        });
    } else if (text == "#31") {
        bytes = WithChildCount(source, path, 31);
    } else {
        bytes = WithText(source, path, text);
    }
    std::unique_ptr<CompareSet> other;
    QVERIFY(Load(source, other).ok);
    const QByteArray previous = UnitFileBytes(other->Set());
    const CompareSet* previousSet = other.get();
    const CompareReadResult read = Load(bytes, other);
    QCOMPARE(read.ok, ok);
    if (ok) {
        QVERIFY(other.get() != previousSet);
    } else {
        QVERIFY2(read.where.startsWith(place), qPrintable(read.where));
        QCOMPARE(other.get(), previousSet);
        QCOMPARE(UnitFileBytes(other->Set()), previous);
    }
    QCOMPARE(OpenFileBytes(), source);
}

void TestCompare::changedCopyDiffersInThoseOnly() {
    OpenFile open;
    const UnitObjectSet g = GlobalUnitObjects();
    QByteArray bytes = OpenFileBytes();
    bytes = WithText(bytes, "Setup/Pricing/Price4", "12.5");
    bytes = WithText(bytes, "Setup/TaxDiscount/#1/#2/Value", "7.375");
    std::unique_ptr<CompareSet> other;
    QVERIFY(Load(bytes, other).ok);
    const UnitObjectSet o = other->Set();
    for (quint8 i = 0; i < 15; ++i) {
        const bool same = g.Pricing->GetPriceCodeRecord(i) == o.Pricing->GetPriceCodeRecord(i);
        QCOMPARE(same, i != 3);
    }
    QCOMPARE(o.Pricing->GetPriceCodeRecord(3).Price, 12.5f);
    QCOMPARE(SectionBytes(o, "Defaults"), SectionBytes(g, "Defaults"));
    for (quint8 i = 0; i < clsTaxDiscount::kLineCount; ++i) {
        const bool same =
            g.TaxDiscount->GetTaxDiscountLine(i) == o.TaxDiscount->GetTaxDiscountLine(i);
        QVERIFY2(same == (i != 8), qPrintable(QString::number(i)));
    }
    QCOMPARE(o.TaxDiscount->GetTaxDiscountLine(8).Value, 7.375f);
    QCOMPARE(SectionBytes(o, "CandC/Security"), SectionBytes(g, "CandC/Security"));
}

// answer is the open dialog's reply: "" is Cancel, "missing" a path with no file, "text" a file
// that is not XML, "bad" a valid file whose Price2 is "x", and "good" the open file itself.
void TestCompare::fileRoad_data() {
    QTest::addColumn<QString>("answer");  // "" Cancel, "missing", "text", "bad", "good"
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");  // label ID of the one box, "" none
    QTest::newRow("cancelled") << "" << false << "";
    QTest::newRow("missing file") << "missing" << false << "00000062";
    QTest::newRow("not xml") << "text" << false << "00000015";
    QTest::newRow("reader failure") << "bad" << false << "00000015";
    QTest::newRow("good file") << "good" << true << "";
}

// On every road the dialog opens in the program folder with the unit-file filter. Show difference
// and the other side follow the result. For "bad", the message ends with two newlines and then the
// failure place, which begins with Setup/Pricing. The file road never uploads.
void TestCompare::fileRoad() {
    QFETCH(QString, answer);
    QFETCH(bool, ok);
    QFETCH(QString, message);
    OpenFile open;
    const QByteArray source = OpenFileBytes();
    FakeCompareEnvironment env;
    if (answer == "missing") env.files << open.platform.folder() + "/none.xml";
    if (answer == "text") env.files << open.Write("plain.XML", "not a unit file");
    if (answer == "bad")
        env.files << open.Write("bad.xml", WithText(source, "Setup/Pricing/Price2", "x"));
    if (answer == "good") env.files << open.Write("good.xml", source);
    FileCompareLogic logic(env, StoreLabelLookup());
    QCOMPARE(logic.OK(false), ok);
    QCOMPARE(env.openFolders, QStringList{ProgramFolder()});
    QCOMPARE(env.filters.first(), QStringLiteral("QDT Unit Files(*.xml)"));
    QCOMPARE(logic.ShowDiffEnabled(), ok);
    QCOMPARE(logic.OtherSide() != nullptr, ok);
    QCOMPARE(open.platform.messages.shown.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        const QString text = open.platform.messages.shown.first().text;
        QVERIFY(text.startsWith(GetLabelText(message)));
        if (answer == "bad") QVERIFY(text.endsWith("\n\n" + logic.LastFailure()));
        if (answer == "bad") QVERIFY(logic.LastFailure().startsWith("Setup/Pricing"));
    }
    QCOMPARE(env.uploads, 0);
    QCOMPARE(OpenFileBytes(), source);
}

void TestCompare::failingFileKeepsPreviousSide() {
    OpenFile open;
    const QByteArray source = OpenFileBytes();
    FakeCompareEnvironment env;
    // The second file empties a CandC child, so its read fails under CandC.
    env.files << open.Write("good.xml", WithText(source, "Setup/Pricing/Price4", "3"))
              << open.Write("bad.xml", WithChildCount(source, "CandC/#3", 0));
    FileCompareLogic logic(env, StoreLabelLookup());
    QVERIFY(logic.OK(false));
    const CompareSet* first = logic.OtherSide();
    const QByteArray firstBytes = UnitFileBytes(first->Set());
    // The failed second OK keeps the first side, its bytes and Show difference.
    QVERIFY(!logic.OK(false));
    QCOMPARE(logic.OtherSide(), first);
    QCOMPARE(UnitFileBytes(logic.OtherSide()->Set()), firstBytes);
    QVERIFY(logic.ShowDiffEnabled());
    QVERIFY(logic.LastFailure().startsWith("CandC"));
}

void TestCompare::uploadRoad_data() {
    QTest::addColumn<bool>("uploaded");
    QTest::newRow("upload fails") << false;
    QTest::newRow("upload succeeds") << true;
}

// The upload set comes from the open file with Price1 set to 9 and one KFactor of manual
// calibration table 2 changed. gblnSaveForCompare must be false before, after and during the
// upload, and true during the save, which happens only after a successful upload. Controls are
// disabled and then re-enabled in that order on both outcomes.
void TestCompare::uploadRoad() {
    QFETCH(bool, uploaded);
    OpenFile open;
    const QByteArray source = OpenFileBytes();
    OwnedUnitObjects upload;
    QVERIFY(ReadInto(WithText(source, "Setup/Pricing/Price1", "9"), upload.Set()).ok);
    CalibTable table = upload.Set().ManualCalibration->GetManualCalibRecord(2);
    table.KFactor[0] = 1234.5f;
    upload.Set().ManualCalibration->SetManualCalibRecord(table, 2);
    FakeCompareEnvironment env;
    env.uploadSet = upload.Set();
    env.uploadAnswer = uploaded;
    FileCompareLogic logic(env, StoreLabelLookup());
    QVERIFY(!gblnSaveForCompare);
    QCOMPARE(logic.OK(true), uploaded);
    QVERIFY(!gblnSaveForCompare);
    QVERIFY(!env.flagDuringUpload);
    QCOMPARE(env.saves, uploaded ? 1 : 0);
    QCOMPARE(env.flagDuringSave, uploaded);
    QCOMPARE(env.enabledCalls, (QList<bool>{false, true}));
    QCOMPARE(logic.ShowDiffEnabled(), uploaded);
    QVERIFY(!logic.Busy());
    QCOMPARE(OpenFileBytes(), source);
    if (!uploaded) {
        QVERIFY(!logic.OtherSide());
        return;
    }
    // The other side is a separate set with its own Pricing. It takes the system address from the
    // open file, and its calibration tables 0 to 3 equal the upload's manual calibration records.
    const UnitObjectSet o = logic.OtherSide()->Set();
    QCOMPARE(o.Pricing->GetPriceCodeRecord(0).Price, 9.0f);
    QVERIFY(o.Pricing != upload.Set().Pricing);
    QCOMPARE(SectionBytes(o, "SystemAddress"), SectionBytes(GlobalUnitObjects(), "SystemAddress"));
    for (quint8 t = 0; t < 4; ++t)
        QCOMPARE(o.Calibration->GetCalibTable(t),
                 upload.Set().ManualCalibration->GetManualCalibRecord(t));
}

void TestCompare::captionIds() {
    const QStringList ids = CompareCaptionIds();
    QCOMPARE(ids.size(), 288);
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 288);
    QStringList all = ids + CompareHeaderIds() + LabelIdRange(27050101, 27050107) +
                      LabelIdRange(1097, 1100) +
                      QStringList{"00000001", "27010104", "00000015", "00000062", "00000102"};
    for (const CompareBlockRow& row : CompareBlocks()) QVERIFY(ids.contains(row.caption));
    QCOMPARE(int(CompareBlocks().size()), 22);
    for (const char* file : {"English.txt", "French.txt"}) {
        const QSet<QString> present = LanguageFileIds(QString::fromLatin1(file));
        for (const QString& id : all) QVERIFY2(present.contains(id), qPrintable(file + (" " + id)));
    }
}

// The rows show that blanks at either end are ignored, but a tab is not. Case counts, texts are
// not compared as numbers ("1" against "1.0" is shaded), a value against an empty text is shaded,
// and two empty texts are not.
void TestCompare::differencePass_data() {
    QTest::addColumn<QString>("mine");
    QTest::addColumn<QString>("theirs");
    QTest::addColumn<bool>("shaded");
    QTest::newRow("equal") << "12"
                           << "12" << false;
    QTest::newRow("leading blank") << " 12"
                                   << "12" << false;
    QTest::newRow("trailing blanks") << "12  "
                                     << "  12" << false;
    QTest::newRow("tab is no blank") << "12\t"
                                     << "12" << true;
    QTest::newRow("case") << "True"
                          << "TRUE" << true;
    QTest::newRow("1 against 1.0") << "1"
                                   << "1.0" << true;
    QTest::newRow("comma decimals") << "1,5"
                                    << "1,5" << false;
    QTest::newRow("value against empty") << "0"
                                         << "" << true;
    QTest::newRow("caption row") << ""
                                 << "" << false;
}

// Row 2 compares column 3 with column 4. Row 0, the header, and row 3, the last row, have text but
// must stay unshaded. Row 1's group text alone shades nothing. A write to row 4 of a 4-row table
// adds one to the out-of-range count.
void TestCompare::differencePass() {
    QFETCH(QString, mine);
    QFETCH(QString, theirs);
    QFETCH(bool, shaded);
    CompareTable table;
    table.SetRowCount(4);
    table.SetText(0, 3, "x");  // the header is never compared
    table.SetText(1, 0, "group");
    table.SetText(2, 3, mine);
    table.SetText(2, 4, theirs);
    table.SetText(3, 3, "last");  // the last row is never compared
    table.MarkDifferences();
    QCOMPARE(table.Shaded(2), shaded);
    QVERIFY(!table.Shaded(0));
    QVERIFY(!table.Shaded(1));
    QVERIFY(!table.Shaded(3));
    QCOMPARE(table.OutOfRangeWrites(), 0);
    table.SetText(4, 0, "beyond");
    QCOMPARE(table.OutOfRangeWrites(), 1);
}

// The default table has 1500 rows. Text and shading left in row 7 must be gone after a build. Two
// builds show that a second build also starts clean. Comparing the open file with itself leaves
// every row unshaded, and row 0 takes the header labels.
void TestCompare::rebuildStartsAfresh() {
    OpenFile open;
    CompareTable table;
    QCOMPARE(table.RowCount(), 1500);
    table.SetText(7, 3, "old");
    table.SetText(7, 4, "other");
    table.MarkDifferences();
    QVERIFY(table.Shaded(7));
    const UnitObjectSet g = GlobalUnitObjects();
    for (int run = 0; run < 2; ++run) {
        BuildComparison(table, StoreLabelLookup(), g, g);
        QCOMPARE(table.Text(0, 0), GetLabelText("27050104"));
        QCOMPARE(table.Text(0, 3), GetLabelText("27050105"));
        QCOMPARE(table.Text(0, 4), GetLabelText("27050106"));
        QVERIFY(table.RowCount() >= 2);
        for (int r = 0; r < table.RowCount(); ++r) QVERIFY(!table.Shaded(r));
        for (int r = 0; r < table.RowCount(); ++r)
            for (int c = 0; c < CompareTable::kColumns; ++c)
                QVERIFY(table.Text(r, c) != u"old" && table.Text(r, c) != u"other");
        QCOMPARE(table.OutOfRangeWrites(), 0);
    }
}

QTEST_GUILESS_MAIN(TestCompare)
#include "tst_compare.moc"
