// The product setup sheet without widgets: opening, slot switches, the type rules, the details
// display and the summary.

#include <QtTest>

#include "ProductSheetFixture.h"

// Qt Test runs each private slot as a test; a slot with a _data partner runs once per row added
// there and reads that row through QFETCH.
class tst_ProductSetupRules : public QObject {
    Q_OBJECT
  private slots:
    void showSlot_data();
    void showSlot();
    void typeRules_data();
    void typeRules();
    void slotSwitchKeepsEdits();
    void untickRestoresLoadedTable();
    void optionOffKeepsTC();
    void calibrationEntries_data();
    void calibrationEntries();
    void inputTypeToolTip_data();
    void inputTypeToolTip();
    void meterData_data();
    void meterData();
    void valueTexts_data();
    void valueTexts();
    void gridRowCopy();
    void shortTableReadsPadded();
};

namespace {

// Gives "w" only for an enabled box on white and "g" only for a disabled box on grey; any other
// mix, such as enabled on grey, gives "?" so the comparison fails instead of passing as either
// state.
QString BoxState(const TextBox& box) {
    if (box.enabled && box.backColor == kWhite) return QStringLiteral("w");
    if (!box.enabled && box.backColor == kGrey) return QStringLiteral("g");
    return QStringLiteral("?");
}

// "T:w D:g C:w" for the three value boxes.
QString BoxStates(const Controls& c) {
    return QStringLiteral("T:%1 D:%2 C:%3")
        .arg(BoxState(c.txtTemperature), BoxState(c.txtDensity), BoxState(c.txtCoefficient));
}

// Checks only columns 0 and 1 of rows 0 to kGridRows-1, and ignores the grid's enabled flag, so a
// disabled grid still counts as empty when every such cell is an empty string.
bool GridEmpty(const GridData& grid) {
    for (int r = 0; r < kGridRows; ++r)
        if (!grid.cells[r][0].isEmpty() || !grid.cells[r][1].isEmpty()) return false;
    return true;
}

}  // namespace

// Slot 1 holds a product of each kind; the sheet opens on slot 0 and switches to it.
void tst_ProductSetupRules::showSlot_data() {
    // The loops give 3 types times 2 TC times 2 option times 2 display modes, so 24 rows, each
    // carrying the expected box states, filled grid and tab flag.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("tc");
    QTest::addColumn<bool>("option");
    QTest::addColumn<bool>("densities");
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<QString>("grid");  // "C", "D" (filled and enabled) or "-"
    QTest::addColumn<bool>("tab");
    for (int type : {0, 2, 9}) {
        for (bool tc : {true, false}) {
            for (bool option : {true, false}) {
                for (bool densities : {false, true}) {
                    // These defaults hold unless both the stored compensation flag and the option
                    // are on: every box grey, no grid filled and the values tab disabled.
                    QString boxes = QStringLiteral("T:g D:g C:g");
                    QString grid = QStringLiteral("-");
                    bool tab = false;
                    if (tc && option) {
                        // Type 9 enables the values tab but fills no grid; in coefficient mode
                        // only the coefficient box is white.
                        if (type == 9) {
                            boxes = densities ? "T:w D:w C:g" : "T:g D:g C:w";
                            tab = true;
                        } else if (type == 2) {
                            // Type 2 is the only type that fills a grid, the one for the display
                            // mode; in coefficient mode its temperature box is white too, unlike
                            // types 0 and 9.
                            boxes = densities ? "T:w D:w C:g" : "T:w D:g C:w";
                            grid = densities ? "D" : "C";
                            tab = true;
                        } else {
                            // Type 0 shows the same boxes as type 9 but keeps the values tab
                            // disabled.
                            boxes = densities ? "T:w D:w C:g" : "T:g D:g C:w";
                        }
                    }
                    // The bools go through %d as 0 or 1, so a row reads like "type 2, TC 1, option
                    // 0, densities".
                    QTest::addRow("type %d, TC %d, option %d, %s", type, tc, option,
                                  densities ? "densities" : "coefficients")
                        << type << tc << option << densities << boxes << grid << tab;
                }
            }
        }
    }
}

void tst_ProductSetupRules::showSlot() {
    QFETCH(int, type);
    QFETCH(bool, tc);
    QFETCH(bool, option);
    QFETCH(bool, densities);
    QFETCH(QString, boxes);
    QFETCH(QString, grid);
    QFETCH(bool, tab);
    ProductSheetFixture f(option, densities);
    // Type 2 gets the twelve-entry table; the others get one entry with density 745.5, coefficient
    // 0.00095 and temperature 15.5, which the boxes must show when compensation is on.
    const QList<TemperatureTableEntry> table =
        type == 2 ? TwelveRows(500.0f, 0.001f)
                  : QList<TemperatureTableEntry>{{745.5f, 0.00095f, 15.5f}};
    // The blanks around the name are kept on purpose: the name box and the summary must show them
    // unchanged.
    f.SetProduct(1, Product("  SLOT TWO ", quint8(type), tc, table, 1));
    clsProductSetupRules rules;
    f.Open(rules);
    rules.SelectProduct(1);
    const Controls& c = rules.View();

    QCOMPARE(c.cboProductType.position, type);
    QCOMPARE(c.txtProductName.text, QStringLiteral("  SLOT TWO "));
    // Only type 9 locks the name; the tick box additionally needs the option.
    QCOMPARE(c.txtProductName.enabled, type != 9);
    QCOMPARE(c.chkTC.checked, tc && option);
    QCOMPARE(c.chkTC.enabled, option && type != 9);
    QCOMPARE(BoxStates(c), boxes);
    QCOMPARE(c.tabTempValuesEnabled, tab);
    if (tc && option) {
        // For type 2 the boxes show the table's first entry: temperature 0, density 500,
        // coefficient 0.001.
        QCOMPARE(c.txtTemperature.text, type == 2 ? QStringLiteral("0") : QStringLiteral("15.5"));
        QCOMPARE(c.txtCoefficient.text,
                 type == 2 ? QStringLiteral("0.001") : QStringLiteral("0.00095"));
        QCOMPARE(c.txtDensity.text, type == 2 ? QStringLiteral("500") : QStringLiteral("745.5"));
    } else {
        // Without compensation both the displayed boxes and the kept str texts must be empty.
        QVERIFY(c.txtTemperature.text.isEmpty() && c.txtDensity.text.isEmpty() &&
                c.txtCoefficient.text.isEmpty());
        QVERIFY(rules.strTemperature.isEmpty() && rules.strDensity.isEmpty() &&
                rules.strCoefficient.isEmpty());
    }
    // The grid for the display mode is the one expected filled and enabled; the other must stay
    // disabled and empty.
    const GridData& filled = densities ? c.flxDensity : c.flxCoefficient;
    const GridData& other = densities ? c.flxCoefficient : c.flxDensity;
    if (grid != QLatin1String("-")) {
        QVERIFY(filled.enabled);
        QVERIFY(!other.enabled);
        // Row 0 is the grid's fixed row, so grid row r shows table entry r-1; row 12 shows entry
        // 11 with temperature 55, density 511 and coefficient 0.0021.
        QVERIFY(filled.cells[0][0].isEmpty());
        QCOMPARE(filled.cells[1][0], QStringLiteral("0"));
        QCOMPARE(filled.cells[12][0], QStringLiteral("55"));
        QCOMPARE(filled.cells[12][1], densities ? QStringLiteral("511") : QStringLiteral("0.0021"));
        QVERIFY(GridEmpty(other));
    } else {
        QVERIFY(GridEmpty(c.flxCoefficient));
        QVERIFY(GridEmpty(c.flxDensity));
    }

    // The summary reflects the controls.
    const QStringList lines = c.txtProductSummary.text.split(QStringLiteral("\r\n"));
    // The summary is split on CRLF; its first line keeps the name's blanks exactly.
    QCOMPARE(lines.first(), QStringLiteral("Product Name =   SLOT TWO "));
    // Type 9 gives 2 summary lines, a compensated product 7 with the compensation line at index 2
    // and the value at index 4, an uncompensated one 5.
    if (type == 9) {
        QCOMPARE(lines.size(), 2);
    } else if (tc && option) {
        QCOMPARE(lines[2], QStringLiteral("Temperature compensated"));
        if (densities) {
            QVERIFY(lines[4].startsWith(QStringLiteral("Density = ")));
            // The density line ends with a blank and the label text loaded for key 17140116.
            QVERIFY(lines[4].endsWith(u' ' + GetLabelText(QStringLiteral("17140116"))));
        } else {
            QCOMPARE(lines[4], QStringLiteral("Coefficient = ") + c.txtCoefficient.text);
        }
        QCOMPARE(lines.size(), 7);
    } else {
        QCOMPARE(lines[2], QStringLiteral("Not temperature compensated"));
        QCOMPARE(lines.size(), 5);
    }
    QVERIFY(!c.txtProductSummary.enabled);

    // Showing a slot changes no working record, and the slot left was saved unchanged.
    QCOMPARE(rules.bytCurrentProduct, quint8(1));
    // Matching working and original records for both slots shows that opening and switching wrote
    // nothing into them.
    QCOMPARE(rules.typProducts[1], rules.typOriginalProducts[1]);
    QCOMPARE(rules.typProducts[0], rules.typOriginalProducts[0]);
    // Back on slot 0, slot 1 is saved as it was: nobody touched it, so its name keeps its
    // blanks and an unused slot its compensation flag.
    rules.SelectProduct(0);
    QCOMPARE(rules.typProducts[1], rules.typOriginalProducts[1]);
}

// The slot shown is stored as `stored`; the user chooses `chosen`.
void tst_ProductSetupRules::typeRules_data() {
    // Slot 0 holds a compensated product of type `stored`; the types in `chosen` are picked in
    // order. `table` names what the working table must then hold: the loaded rows, type 2's
    // default table, or the loaded rows with entry 0 replaced by type 0's default first entry.
    QTest::addColumn<int>("stored");
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<bool>("option");
    QTest::addColumn<QString>("table");  // "stored", "defaults2", "row0of0"
    QTest::newRow("1, option on, 2 chosen: type 2's twelve rows")
        << 1 << QList<int>{2} << true << "defaults2";
    // Leaving type 2 for type 1 copies nothing back, so type 2's defaults stay in the working
    // table.
    QTest::newRow("1, 2 and then 1 again: nothing copied the second time")
        << 1 << QList<int>{2, 1} << true << "defaults2";
    QTest::newRow("2, type 0 chosen: row 0 only") << 2 << QList<int>{0} << true << "row0of0";
    QTest::newRow("2, option off, type 0 chosen") << 2 << QList<int>{0} << false << "stored";
    QTest::newRow("1, option off, type 2 chosen") << 1 << QList<int>{2} << false << "stored";
    QTest::newRow("2, type 9 chosen") << 2 << QList<int>{9} << true << "stored";
    // Passing through 8 and back to the stored type 2 ends with the loaded table.
    QTest::newRow("stored type chosen again") << 2 << QList<int>{8, 2} << true << "stored";
}

void tst_ProductSetupRules::typeRules() {
    QFETCH(int, stored);
    QFETCH(QList<int>, chosen);
    QFETCH(bool, option);
    QFETCH(QString, table);
    ProductSheetFixture f(option);
    // Type 2 is stored with twelve entries, any other type with one entry of 850, 0.00045 and 15.
    const QList<TemperatureTableEntry> rows =
        stored == 2 ? TwelveRows(500.0f, 0.001f)
                    : QList<TemperatureTableEntry>{{850.0f, 0.00045f, 15.0f}};
    f.SetProduct(0, Product("MINE", quint8(stored), true, rows));
    clsProductSetupRules rules;
    f.Open(rules);
    // Read before any choice so the option-off case can check that the temperature text survives
    // it.
    const QString temperature = rules.View().txtTemperature.text;
    for (int t : chosen) rules.SelectProductType(t);
    const Controls& c = rules.View();
    const int last = chosen.last();

    // The name box takes the text of the chosen entry in the type list.
    QCOMPARE(c.txtProductName.text, c.cboProductType.items[last]);
    QVERIFY(!c.chkTC.checked);
    QCOMPARE(c.chkTC.enabled, option && last != 9);
    QCOMPARE(c.txtProductName.enabled, last != 9);
    QCOMPARE(BoxStates(c), QStringLiteral("T:g D:g C:g"));
    if (last == 9) {
        QVERIFY(c.txtTemperature.text.isEmpty());
        QVERIFY(!c.tabTempValuesEnabled);
    } else if (!option) {
        QCOMPARE(c.txtTemperature.text, temperature);  // the temperature box keeps its text
        QVERIFY(c.txtDensity.text.isEmpty() && c.txtCoefficient.text.isEmpty());
    }
    // A choice unticks compensation, which empties both grids.
    QVERIFY(GridEmpty(c.flxCoefficient) && GridEmpty(c.flxDensity));

    const QList<TemperatureTableEntry>& working = rules.typProducts[0].TempTable;
    QCOMPARE(rules.typProducts[0].Type, quint8(stored));  // written only when the slot is saved
    if (table == QLatin1String("stored")) {
        QCOMPARE(working, rules.typOriginalProducts[0].TempTable);
    } else if (table == QLatin1String("defaults2")) {
        QCOMPARE(working, rules.typTypeDefaults[2].DefaultTable);
        QCOMPARE(working.size(), 12);
    } else {
        QCOMPARE(working.size(), 12);
        QCOMPARE(working[0], rules.typTypeDefaults[0].DefaultTable[0]);
        // Entries 1 to 11 stay as stored; only entry 0 comes from the type 0 defaults.
        QCOMPARE(working.mid(1), rows.mid(1));
    }

    // Ticking the box shows the new type's rows, which the record already holds.
    if (option && last == 2 && table == QLatin1String("defaults2")) {
        // Ticking after the choice must show entry 0 of type 2's defaults in grid row 1, formatted
        // by the same ShownText the sheet uses.
        rules.SetTC(true);
        QCOMPARE(rules.View().flxCoefficient.cells[1][1],
                 clsProductSetupRules::ShownText(rules.typTypeDefaults[2].DefaultTable[0].Coeff));
        QCOMPARE(rules.typProducts[0].TempTable, rules.typTypeDefaults[2].DefaultTable);
    }
}

void tst_ProductSetupRules::slotSwitchKeepsEdits() {
    ProductSheetFixture f;
    clsProductSetupRules rules;
    f.Open(rules);
    // Slot 1: another type and a name with blanks around it.
    rules.SelectProductType(1);
    rules.SetProductName(QStringLiteral("  MY FUEL  "));
    rules.SelectProduct(1);
    // Slot 2 (a type 2 table in coefficient mode): row 3 edited.
    rules.CopyGridRow(Grid::Coefficient, 3);
    rules.SetBoxText(Box::Coefficient, QStringLiteral("0.5"));
    // A true result means the edited text was accepted and written to the table.
    QVERIFY(rules.BoxLostFocus(Box::Coefficient));
    rules.SelectProduct(0);
    QCOMPARE(rules.View().cboProductType.position, 1);
    QCOMPARE(rules.View().txtProductName.text, QStringLiteral("MY FUEL"));
    QCOMPARE(rules.typProducts[0].Type, quint8(1));
    rules.SelectProduct(1);
    QCOMPARE(rules.View().flxCoefficient.cells[3][1], QStringLiteral("0.5"));
    QCOMPARE(rules.typProducts[1].TempTable[2].Coeff, 0.5f);
    // Between two table products of the same type the edits stay too.
    rules.SelectProduct(4);
    rules.SelectProduct(1);
    QCOMPARE(rules.typProducts[1].TempTable[2].Coeff, 0.5f);
    // None of these switches or edits may show a message box.
    QVERIFY(f.platform.messages.shown.isEmpty());
}

void tst_ProductSetupRules::untickRestoresLoadedTable() {
    ProductSheetFixture f;
    clsProductSetupRules rules;
    f.Open(rules);
    rules.SelectProduct(1);
    // Grid row 12 is entry 11, the table's last.
    rules.CopyGridRow(Grid::Coefficient, 12);
    rules.SetBoxText(Box::Coefficient, QStringLiteral("0.25"));
    QVERIFY(rules.BoxLostFocus(Box::Coefficient));
    QCOMPARE(rules.typProducts[1].TempTable[11].Coeff, 0.25f);
    // Unticking discards the edit: the working table returns to the one loaded.
    rules.SetTC(false);
    QCOMPARE(rules.typProducts[1].TempTable, rules.typOriginalProducts[1].TempTable);
    rules.SetTC(true);
    // Ticking again shows the loaded 0.0021 rather than the edited 0.25.
    QCOMPARE(rules.View().flxCoefficient.cells[12][1], QStringLiteral("0.0021"));
}

void tst_ProductSetupRules::optionOffKeepsTC() {
    // With the option off the tick box is unticked and disabled, yet switching slots must save
    // both records with TC still set.
    ProductSheetFixture f(false);
    clsProductSetupRules rules;
    f.Open(rules);
    const Controls& c = rules.View();
    QVERIFY(!c.chkTC.checked);
    QVERIFY(!c.chkTC.enabled);
    QVERIFY(!c.tabTempValuesEnabled);
    QCOMPARE(BoxStates(c), QStringLiteral("T:g D:g C:g"));
    rules.SelectProduct(1);
    rules.SelectProduct(0);
    QVERIFY(rules.typProducts[0].TC);
    QVERIFY(rules.typProducts[1].TC);
    // The table product keeps its twelve rows as loaded.
    QCOMPARE(rules.typProducts[1].TempTable, rules.typOriginalProducts[1].TempTable);
}

void tst_ProductSetupRules::calibrationEntries_data() {
    // `position` is the calibration list's selection after switching to slot 1, -1 when the list
    // is empty; `saved` is the number slot 1 holds after switching back.
    QTest::addColumn<int>("calNumber");
    QTest::addColumn<bool>("tablesValid");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("chosen");  // the entry the user chooses, -1: none
    QTest::addColumn<int>("saved");
    // The message names Calibration4 for stored number 3, while stored number 1 lands on position
    // 1, the list's "Calibration2".
    const QString none = QStringLiteral(
        "Calibration4 has no valid calibration point. Calibrate the meter or choose another "
        "calibration number.");
    QTest::newRow("table 1 has an entry") << 1 << true << QString() << 1 << -1 << 1;
    // The list falls back to its first entry, but nobody chose it: the stored number stays.
    QTest::newRow("table 3 has none") << 3 << true << none << 0 << -1 << 3;
    // Choosing the shown entry 0 saves 0 in place of 3.
    QTest::newRow("table 3 has none, the entry shown chosen") << 3 << true << none << 0 << 0 << 0;
    QTest::newRow("no entries at all: the number stays")
        << 3 << false << QString() << -1 << -1 << 3;
}

void tst_ProductSetupRules::calibrationEntries() {
    QFETCH(int, calNumber);
    QFETCH(bool, tablesValid);
    QFETCH(QString, message);
    QFETCH(int, position);
    QFETCH(int, chosen);
    QFETCH(int, saved);
    ProductSheetFixture f;
    // A freshly made clsCalibration gives the sheet an empty calibration list, which the entries
    // check below expects.
    if (!tablesValid) gobjCalibration = std::make_unique<clsCalibration>();
    ProductRecord r = f.Stored(1);
    r.CalNumber = quint8(calNumber);
    f.SetProduct(1, r);
    clsProductSetupRules rules;
    f.Open(rules);
    const QStringList entries =
        tablesValid ? QStringList{"Calibration1", "Calibration2"} : QStringList();
    QCOMPARE(rules.View().cboCalNumber.items, entries);
    rules.SelectProduct(1);
    if (message.isEmpty()) {
        QVERIFY(f.platform.messages.shown.isEmpty());
    } else {
        // Switching to a slot whose number has no entry shows exactly one critical message with
        // that text.
        QCOMPARE(f.platform.messages.shown.size(), 1);
        QCOMPARE(f.platform.messages.shown[0].text, message);
        QCOMPARE(f.platform.messages.shown[0].icon, MsgIcon::Critical);
    }
    QCOMPARE(rules.View().cboCalNumber.position, position);
    if (chosen >= 0) rules.SelectCalNumber(chosen);
    rules.SelectProduct(0);
    QCOMPARE(rules.typProducts[1].CalNumber, quint8(saved));
}

void tst_ProductSetupRules::inputTypeToolTip_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("toolTip");
    // The boundary is 18 characters: the input type gets a tooltip only when its text is longer.
    QTest::newRow("18 characters") << QString(18, u'Q') << false;
    QTest::newRow("19 characters") << QString(19, u'Q') << true;
}

void tst_ProductSetupRules::inputTypeToolTip() {
    QFETCH(QString, text);
    QFETCH(bool, toolTip);
    ProductSheetFixture f;
    // The language file with another text for the input type.
    QFile file(f.platform.folder() + QStringLiteral("/English.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray data = file.readAll();
    file.close();
    // The replacement needs the exact "17140120 Quadrature" line with CRLF; without a match the
    // file stays unchanged and the text comparison below fails.
    data.replace("17140120 Quadrature\r\n", "17140120 " + text.toLatin1() + "\r\n");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
    file.close();
    QVERIFY(GetAllLabelsObject()->LoadFromLabelFile(0));
    clsProductSetupRules rules;
    f.Open(rules);
    QCOMPARE(rules.View().cboInputType.Text(), text);
    QCOMPARE(rules.View().cboInputType.toolTip, toolTip ? text : QString());
}

void tst_ProductSetupRules::meterData_data() {
    // `length` is the meter ID box's maximum: 20 with no family named and for F09, 15 for F08, and
    // 18 for F08 when the stored ID already has 18 characters.
    QTest::addColumn<QString>("headVersion");
    QTest::addColumn<QString>("meterId");
    QTest::addColumn<bool>("direction");
    QTest::addColumn<int>("length");
    QTest::newRow("no family named") << QString() << "M1" << true << 20;
    // The length argument keeps two NUL characters after "F2.01.08", and the expected limit is
    // still F08's 15.
    QTest::newRow("F08") << QString::fromLatin1("F2.01.08\0\0", 10) << "M1" << false << 15;
    QTest::newRow("F09") << "F2.01.09"
                         << "M1" << false << 20;
    QTest::newRow("F08 with a longer stored ID") << "F2.01.08"
                                                 << "ABCDEFGHIJKLMNOPQR" << true << 18;
}

void tst_ProductSetupRules::meterData() {
    QFETCH(QString, headVersion);
    QFETCH(QString, meterId);
    QFETCH(bool, direction);
    QFETCH(int, length);
    ProductSheetFixture f;
    if (!headVersion.isEmpty()) {
        gobjVersionNumber = std::make_unique<clsVersionNumber>();
        // All four version keys are added empty so that SetVersionNumber receives a full set
        // before HeadNo is added with the version under test.
        KeyedCollection version;
        for (const char* key : {"HeadNo", "HeadBootNo", "IBNo", "IBBootNo"})
            version.Add(QLatin1String(key), QString());
        version.Add(QStringLiteral("HeadNo"), headVersion);
        QVERIFY(gobjVersionNumber->SetVersionNumber(version));
    }
    KeyedCollection meter;
    meter.Add(QStringLiteral("MeterID"), meterId);
    meter.Add(QStringLiteral("InputType"), 0);
    meter.Add(QStringLiteral("Direction"), direction);
    gobjProductSetUp->SetMeterInfo(meter);
    clsProductSetupRules rules;
    f.Open(rules);
    QCOMPARE(rules.View().txtMeterID.text, meterId);
    QCOMPARE(rules.View().txtMeterID.maxLength, length);
    // A true direction selects position 1, false position 0.
    QCOMPARE(rules.View().cboDirection.position, direction ? 1 : 0);
    QCOMPARE(rules.View().cboInputType.position, 0);
    QVERIFY(rules.View().cboDirection.enabled);
}

void tst_ProductSetupRules::valueTexts_data() {
    // `unit` and `pc` are the decimal separators of the meter and of the PC; `shown` is the text
    // on the sheet and `kept` the text in strDensity.
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("pc");
    QTest::addColumn<float>("density");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("kept");
    // The rows show a comma whenever either side uses one, while the kept text always uses the
    // PC's separator.
    QTest::newRow("unit . pc .") << "."
                                 << "." << 0.8f << "0.8"
                                 << "0.8";
    QTest::newRow("unit , pc .") << ","
                                 << "." << 0.8f << "0,8"
                                 << "0.8";
    QTest::newRow("unit , pc ,") << ","
                                 << "," << 0.8f << "0,8"
                                 << "0,8";
    QTest::newRow("unit . pc , shows the PC's text") << "."
                                                     << "," << 0.8f << "0,8"
                                                     << "0,8";
    // 743.25 keeps both decimals on display, so the shown text is not cut to a fixed width.
    QTest::newRow("nothing cut on display") << ","
                                            << "." << 743.25f << "743,25"
                                            << "743.25";
}

void tst_ProductSetupRules::valueTexts() {
    QFETCH(QString, unit);
    QFETCH(QString, pc);
    QFETCH(float, density);
    QFETCH(QString, shown);
    QFETCH(QString, kept);
    ProductSheetFixture f(true, true, unit, pc);
    QList<TemperatureTableEntry> rows = TwelveRows(500.0f, 0.001f);
    // Table entry 4 carries the density under test, which the grid shows in row 5.
    rows[4].Density = density;
    // Slot 0 holds a one-entry type 0 product whose density is shown in the box when the sheet
    // opens.
    f.SetProduct(0, Product("D", 0, true, {{density, 0.0f, 12.5f}}));
    f.SetProduct(1, Product("T", 2, true, rows));
    clsProductSetupRules rules;
    f.Open(rules);
    QCOMPARE(rules.View().txtDensity.text, shown);
    QCOMPARE(rules.strDensity, kept);
    rules.SelectProduct(1);
    QCOMPARE(rules.View().flxDensity.cells[5][1], shown);
    // A copied row keeps the PC's plain form in the kept texts.
    rules.CopyGridRow(Grid::Density, 5);
    QCOMPARE(rules.View().txtDensity.text, shown);
    QCOMPARE(rules.strDensity, kept);
    // Entry 4's temperature is 20, copied along with the density when row 5 is copied.
    QCOMPARE(rules.strTemperature, QStringLiteral("20"));
    QCOMPARE(rules.bytGridRow, quint8(5));
}

void tst_ProductSetupRules::gridRowCopy() {
    ProductSheetFixture f;
    clsProductSetupRules rules;
    f.Open(rules);
    // The sheet opens with grid row 1 selected, the first row after the fixed row.
    QCOMPARE(rules.bytGridRow, quint8(1));
    rules.SelectProduct(1);
    QCOMPARE(rules.bytGridRow, quint8(1));  // a switch keeps the row
    // Grid row 2 is entry 1: temperature 5 and coefficient 0.0011.
    rules.CopyGridRow(Grid::Coefficient, 2);
    QCOMPARE(rules.View().txtTemperature.text, QStringLiteral("5"));
    QCOMPARE(rules.View().txtCoefficient.text, QStringLiteral("0.0011"));
    QCOMPARE(rules.strCoefficient, QStringLiteral("0.0011"));
    // The fixed row empties the boxes and leaves no row to write.
    rules.CopyGridRow(Grid::Coefficient, 0);
    QVERIFY(rules.View().txtTemperature.text.isEmpty());
    QVERIFY(rules.View().txtCoefficient.text.isEmpty());
    QVERIFY(rules.strTemperature.isEmpty() && rules.strCoefficient.isEmpty());
    // Row 0 as bytGridRow means no table entry is selected.
    QCOMPARE(rules.bytGridRow, quint8(0));
}

void tst_ProductSetupRules::shortTableReadsPadded() {
    ProductSheetFixture f;
    // Only the first three entries are stored; the sheet must pad the table to twelve on reading.
    f.SetProduct(1, Product("SHORT", 2, true, TwelveRows(500.0f, 0.001f).mid(0, 3)));
    clsProductSetupRules rules;
    f.Open(rules);
    rules.SelectProduct(1);
    QCOMPARE(rules.typProducts[1].TempTable.size(), 12);
    // Row 3 still shows stored entry 2, and row 12 shows "0" for a padded entry.
    QCOMPARE(rules.View().flxCoefficient.cells[3][1], QStringLiteral("0.0012"));
    QCOMPARE(rules.View().flxCoefficient.cells[12][1], QStringLiteral("0"));
}

// Runs the tests under a QCoreApplication without widgets; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(tst_ProductSetupRules)
#include "tst_productsetuprules.moc"
