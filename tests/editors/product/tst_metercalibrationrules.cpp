// The at-site meter calibration sheet's rules: the list of tables in use, the volume filter and
// checks under both decimal symbols, what Volume Dispensed sends (and when it sends nothing),
// the buttons each exchange leaves, the busy guard and help.

#include <QtTest>

#include "ProductSheetFixture.h"
#include "editors/product/MeterCalibrationRules.h"
#include "model/clsDisplaySyntax.h"

using namespace meter_calibration;

namespace {

// Tests clsMeterCalibrationRules by loading it against a Sheet and comparing its public fields,
// the fixture's messages and what a FakeUnit recorded. Sheet builds a ProductSheetFixture and sets
// the display syntax. It fills all four calibration tables of eight points in the model and
// registers its FakeUnit as the calibration unit operations, so every exchange the rules start
// lands in the fake. Each test calls Load first and then drives the sheet through text setters,
// focus calls, tab and entry selection and the button handlers. The fake's Inside hook runs inside
// every exchange, which lets a test check that the rules stay busy then and lets it re-enter the
// sheet while the unit is waited for.
float Rate(int point) {
    return 100.0f + float(point);
}
// Worked value: table 2, point 1 gives 5000.5 + 21 = 5021.5, which a comma-decimal unit with "."
// thousands shows as "5.021,5".
float KFactorOf(int table, int point) {
    return 5000.5f + float(10 * table + point);
}

// Records the exchanges the sheet starts; a read that succeeds stores Rate and KFactorOf into
// the model as the transfer would.
struct FakeUnit : ICalibrationUnitOperations {
    // Counts every status query so tests can prove a status is asked only after a login; the
    // returned state decides whether an exchange goes ahead (3 in these tests, 104 and 0 do not).
    quint8 GetQDTStatus() override {
        Inside();
        ++statusAsked;
        return state;
    }
    // Puts the state number into the text so a test can expect exactly "state text 0" as the shown
    // message.
    QString ConnectionStatusText(quint8 s) override {
        return QStringLiteral("state text %1").arg(s);
    }
    // The payload is recorded before the answer is returned, so a failed send still appears in
    // sent next to its failure message.
    bool DownloadCalibration(quint8 mode) override {
        Inside();
        sent << gobjCalibration->FormatDownloadString(mode);
        return downloadAnswer;
    }
    // Points are 1-based here but stored at index point - 1; a failing point is still recorded in
    // reads but leaves the model untouched, e.g. point 3 of table 2 stores rate 103 and K-factor
    // 5023.5.
    bool UploadCalbValues(quint8 point, quint8 table) override {
        Inside();
        reads << point;
        if (failingPoints.contains(point)) return false;
        gobjCalibration->SetSingleCalbValue(
            table, quint8(point - 1), clsFlowEncoderData{Rate(point), KFactorOf(table, point)});
        return true;
    }
    // Runs at the start of each exchange: alwaysBusy drops for good if the rules ever report not
    // busy here, and during lets a test call back into the sheet mid-exchange.
    void Inside() {
        if (rules && !rules->IsBusy()) alwaysBusy = false;
        if (during) during();
    }
    // 3 is the state under which the tests expect reads and sends to proceed.
    quint8 state = 3;
    bool downloadAnswer = true;
    QList<int> failingPoints;
    QList<QByteArray> sent;
    QList<int> reads;
    int statusAsked = 0;
    // Left null, no busy check is made; Sheet points it at its own rules.
    const clsMeterCalibrationRules* rules = nullptr;
    // Stays true only if IsBusy held on every exchange; tests assert it after each run.
    bool alwaysBusy = true;
    std::function<void()> during;
};

// The open file's objects with a display syntax, the model's tables filled, and the fake unit.
struct Sheet {
    // DecimalSymbol is 1 for a comma unit and 0 otherwise; thousands is 0 for ".", 1 for "," and 2
    // for none. Each model point p (0-based) of table t gets rate 10(p+1)+t and K-factor
    // 900+100t+p, e.g. table 2 point 0 holds 12 and 1100, the values a failed read leaves behind.
    explicit Sheet(const QString& unitSymbol = QStringLiteral("."),
                   const QString& pcSymbol = QStringLiteral("."), int thousands = 2,
                   int presetVolDecimals = 2)
        : f(true, false, unitSymbol, pcSymbol) {
        gobjDisplaySyntax = std::make_unique<clsDisplaySyntax>();
        KeyedCollection syntax = gobjDisplaySyntax->GetDisplaySyntax();
        syntax.Add(QStringLiteral("DecimalSymbol"), unitSymbol == QLatin1String(",") ? 1 : 0);
        syntax.Add(QStringLiteral("ThousandsSymbol"), thousands);
        syntax.Add(QStringLiteral("PresetVol"), presetVolDecimals);
        gobjDisplaySyntax->SetDisplaySyntax(syntax);
        for (quint8 t = 0; t < 4; ++t)
            for (quint8 p = 0; p < 8; ++p)
                gobjCalibration->SetSingleCalbValue(
                    t, p, clsFlowEncoderData{10.0f * float(p + 1) + t, 900.0f + 100.0f * t + p});
        // The rules pointer is set before registration so Inside can check busy state from the
        // first exchange on.
        unit.rules = &rules;
        SetCalibrationUnitOperations(&unit);
        // Logins succeed unless a test replaces this answer.
        f.platform.window.ccLoginAnswer = [] { return true; };
    }
    // Unregisters the fake first because the unit is a member destroyed with the Sheet, then drops
    // the display syntax the constructor created.
    ~Sheet() {
        SetCalibrationUnitOperations(nullptr);
        gobjDisplaySyntax.reset();
    }
    // Products 2 and 5 on calibration number 2, product 7 on number 0, the rest unused.
    void TwoTables() {
        // Type 9 marks a product unused; slots 1 and 4 use number 2, slot 6 uses number 0, so the
        // list shows number 0 as entry 0 and number 2 as entry 1.
        for (int slot = 0; slot < 8; ++slot) {
            const bool active = slot == 1 || slot == 4 || slot == 6;
            f.SetProduct(slot, Product(QStringLiteral("P%1").arg(slot), active ? 1 : 9, false,
                                       {{800.0f, 0.001f, 15.0f}}, slot == 6 ? 0 : 2));
        }
    }
    // Types a volume into a box and leaves it.
    bool Enter(int box, const QString& text) {
        // Box -1 is the tab-0 volume and 0 to 7 are the multi-point boxes; the result is whether
        // leaving the box accepted the text.
        rules.SetVolumeText(box, text);
        return rules.VolumeLostFocus(box);
    }
    QStringList Messages() const { return f.Messages(); }

    ProductSheetFixture f;
    FakeUnit unit;
    clsMeterCalibrationRules rules;
};

// Tests compare messages against label texts looked up by ID, not against literal wording.
QString Label(const char* id) {
    return GetLabelText(QString::fromLatin1(id));
}

// Payload layout: mode, table and point bytes, then the volume's bytes; Step(0, 2, 1, 25) is bytes
// 0, 2, 1 followed by SingleToBytes(25).
QByteArray Step(int mode, int table, int point, float volume) {
    return QByteArray(1, char(mode)) + char(table) + char(point) + SingleToBytes(volume);
}

}  // namespace

class tst_MeterCalibrationRules : public QObject {
    Q_OBJECT
  private slots:
    void entries_data();
    void entries();
    void keysAndPastes_data();
    void keysAndPastes();
    void volumeChecks_data();
    void volumeChecks();
    void untouchedVolumes();
    void volumeDispensed_data();
    void volumeDispensed();
    void kFactor_data();
    void kFactor();
    void busyGuardsTheSheet();
    void help();
};

// Each entry caption carries the calibration number plus one; numbers collapse when several
// products share them, come in ascending order, and unused places in bytCalNumbers hold 9.
void tst_MeterCalibrationRules::entries_data() {
    QTest::addColumn<QList<int>>("types");    // products 1 to 8
    QTest::addColumn<QList<int>>("numbers");  // their calibration numbers
    QTest::addColumn<QList<int>>("entries");  // the numbers after the entries' caption
    // The calibration numbers behind the entries in list order, padded with 9.
    QTest::addColumn<QList<int>>("calNumbers");
    QTest::newRow("products 2 and 5 on 2, product 7 on 0")
        << QList<int>{9, 1, 9, 9, 3, 9, 0, 9} << QList<int>{0, 2, 1, 1, 2, 3, 0, 3}
        << QList<int>{1, 3} << QList<int>{0, 2, 9, 9};
    // Only slot 8 is used (type 2, number 3), so the single entry reads 4 and number 1 of the
    // other slots is ignored.
    QTest::newRow("an unused product's number gets no entry")
        << QList<int>{9, 9, 9, 9, 9, 9, 9, 2} << QList<int>{1, 1, 1, 1, 1, 1, 1, 3} << QList<int>{4}
        << QList<int>{3, 9, 9, 9};
    // Slot 1 with number 7 is dropped; slot 2 with number 1 gives entry 2 and calNumbers {1, 9, 9,
    // 9}.
    QTest::newRow("a number beyond 3 gets no entry")
        << QList<int>{1, 1, 9, 9, 9, 9, 9, 9} << QList<int>{7, 1, 0, 0, 0, 0, 0, 0} << QList<int>{2}
        << QList<int>{1, 9, 9, 9};
    QTest::newRow("every table") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7}
                                 << QList<int>{3, 2, 1, 0, 3, 2, 1, 0} << QList<int>{1, 2, 3, 4}
                                 << QList<int>{0, 1, 2, 3};
    QTest::newRow("all products unused")
        << QList<int>{9, 9, 9, 9, 9, 9, 9, 9} << QList<int>{0, 1, 2, 3, 0, 1, 2, 3} << QList<int>{}
        << QList<int>{9, 9, 9, 9};
}

void tst_MeterCalibrationRules::entries() {
    QFETCH(QList<int>, types);
    QFETCH(QList<int>, numbers);
    QFETCH(QList<int>, entries);
    QFETCH(QList<int>, calNumbers);
    Sheet s;
    for (int slot = 0; slot < 8; ++slot)
        s.f.SetProduct(slot, Product(QStringLiteral("P"), quint8(types[slot]), false,
                                     {{800.0f, 0.001f, 15.0f}}, quint8(numbers[slot])));
    // Load reports success exactly when at least one entry exists.
    QCOMPARE(s.rules.Load(), !entries.isEmpty());
    QStringList texts;
    for (int n : entries) texts << Label("18180214") + u' ' + QString::number(n);
    QCOMPARE(s.rules.entries, texts);
    QList<int> shown;
    for (quint8 n : s.rules.bytCalNumbers) shown << n;
    QCOMPARE(shown, calNumbers);
    // With no entry the sheet only shows message 00000119 and nothing else is checked.
    if (entries.isEmpty()) {
        QCOMPARE(s.Messages(), QStringList{Label("00000119")});
        return;
    }
    QVERIFY(s.Messages().isEmpty());
    // After Load the first entry and tab 0 are selected, Volume Dispensed is off and K-factor is
    // on.
    QCOMPARE(s.rules.listIndex, 0);
    QCOMPARE(s.rules.tab, 0);
    QVERIFY(!s.rules.cmdVolDispEnabled);
    QVERIFY(s.rules.cmdKFactorEnabled);
    // The automatic K-factor and both columns show the model's values of the first table.
    const int t = calNumbers[0];
    // txtCalb holds 8 volume boxes, then 8 rates (index 8 on), then 8 K-factors (index 16 on); for
    // t = 0 the auto counts are 900, point 8's rate 80 and its K-factor 907.
    QCOMPARE(s.rules.txtAutoCounts, SingleToText(900.0f + 100.0f * t));
    QCOMPARE(s.rules.txtCalb[8 + 7], SingleToText(80.0f + t));
    QCOMPARE(s.rules.txtCalb[16 + 7], SingleToText(907.0f + 100.0f * t));
}

// Keys are checked against the unit's decimal symbol, one decimal symbol at most, no minus,
// letters or thousands symbol, and a limit of eight characters.
void tst_MeterCalibrationRules::keysAndPastes_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("text");
    // Number of characters at the end of the text that are selected and replaced by the key.
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("input");   // one character: a key; more: a paste at the end
    QTest::addColumn<QString>("result");  // empty: refused
    QTest::newRow(", unit: 12,5 typed") << ","
                                        << "12" << 0 << ","
                                        << "12,";
    QTest::newRow(", unit: . refused") << ","
                                       << "12" << 0 << "."
                                       << "";
    QTest::newRow(", unit: a second , refused") << ","
                                                << "12,5" << 0 << ","
                                                << "";
    QTest::newRow(". unit: . typed") << "."
                                     << "12" << 0 << "."
                                     << "12.";
    QTest::newRow(". unit: , refused") << "."
                                       << "12" << 0 << ","
                                       << "";
    QTest::newRow("minus refused") << "."
                                   << "" << 0 << "-"
                                   << "";
    QTest::newRow("a letter refused") << "."
                                      << "1" << 0 << "e"
                                      << "";
    QTest::newRow("no ninth character") << "."
                                        << "12345678" << 0 << "9"
                                        << "";
    // The selected last character is replaced, so the eight-character limit is not exceeded.
    QTest::newRow("over a selection") << "."
                                      << "12345678" << 1 << "9"
                                      << "12345679";
    QTest::newRow("paste 12,5") << ","
                                << "" << 0 << "12,5"
                                << "12,5";
    QTest::newRow("paste a second ,") << ","
                                      << "1," << 0 << "2,5"
                                      << "";
    QTest::newRow("paste the other symbol") << ","
                                            << "" << 0 << "12.5"
                                            << "";
    QTest::newRow("paste a minus") << "."
                                   << "" << 0 << "-12"
                                   << "";
    // Four characters plus five would make nine, so the paste is refused.
    QTest::newRow("paste a ninth character") << "."
                                             << "1234" << 0 << "56789"
                                             << "";
    QTest::newRow("paste a thousands symbol") << ","
                                              << "" << 0 << "1.234,5"
                                              << "";
}

void tst_MeterCalibrationRules::keysAndPastes() {
    QFETCH(QString, unit);
    QFETCH(QString, text);
    QFETCH(int, selected);
    QFETCH(QString, input);
    QFETCH(QString, result);
    Sheet s(unit);
    QVERIFY(s.rules.Load());
    QString after;
    if (input.size() == 1) {
        const QChar key = s.rules.FilterKey(text, selected, input[0]);
        // A null key means refused; otherwise the key replaces the selected tail, e.g. "12345678"
        // with one selected and key 9 gives "12345679".
        if (!key.isNull()) after = text.left(text.size() - selected) + key;
    } else {
        // Pastes at the end with no selection; the result is the new text, empty when refused.
        after = s.rules.Paste(text, int(text.size()), 0, input);
    }
    QCOMPARE(after, result);
    // Backspace passes the filter whatever the text holds.
    QCOMPARE(s.rules.FilterKey(text, 0, QChar(kBackspace)), QChar(kBackspace));
}

// An accepted tab-0 volume is shown again in the unit's form with its thousands symbol, while
// tab-1 boxes keep the text as typed; the preset volume allows two decimals, so three are refused,
// as is a seven-digit volume.
void tst_MeterCalibrationRules::volumeChecks_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("pc");
    QTest::addColumn<int>("thousands");  // 0 ".", 1 ",", 2 none
    QTest::addColumn<int>("startTab");
    QTest::addColumn<int>("box");  // -1: the tab-0 volume
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("tabAfter");
    QTest::addColumn<float>("value");
    // Label shown when a box is left empty.
    const QString empty = Label("00000026");
    // Label shown when a volume is out of range or has too many decimals.
    const QString range = Label("00000080");
    QTest::newRow("1234,5 on tab 0 shown in the unit's form") << ","
                                                              << "." << 0 << 0 << -1 << "1234,5"
                                                              << ""
                                                              << "1.234,5" << 0 << 1234.5f;
    QTest::newRow("1234,5 on tab 1 kept as typed") << ","
                                                   << "." << 0 << 1 << 3 << "1234,5"
                                                   << ""
                                                   << "1234,5" << 1 << 1234.5f;
    QTest::newRow("12,5 under a , PC") << ","
                                       << "," << 2 << 0 << -1 << "12,5"
                                       << ""
                                       << "12,5" << 0 << 12.5f;
    QTest::newRow("1234.5 under . unit, , PC") << "."
                                               << "," << 1 << 0 << -1 << "1234.5"
                                               << ""
                                               << "1,234.5" << 0 << 1234.5f;
    QTest::newRow("too many decimals on tab 0")
        << "."
        << "." << 2 << 0 << -1 << "12.555" << range << "12.555" << 0 << 0.0f;
    // Starts on tab 1 and ends on tab 0: a refused tab-0 volume brings its tab back into view.
    QTest::newRow("the tab-0 volume refused while tab 1 shows")
        << "."
        << "." << 2 << 1 << -1 << "12.555" << range << "12.555" << 0 << 0.0f;
    QTest::newRow("too many decimals on tab 1")
        << ","
        << "." << 2 << 1 << 2 << "1,555" << range << "1,555" << 1 << 0.0f;
    QTest::newRow("seven digits") << "."
                                  << "." << 2 << 0 << -1 << "1000000" << range << "1000000" << 0
                                  << 0.0f;
    QTest::newRow("tab 0 left empty") << "."
                                      << "." << 2 << 0 << -1 << "" << empty << "" << 0 << 0.0f;
    QTest::newRow("tab 1 left empty") << "."
                                      << "." << 2 << 1 << 0 << "" << empty << "" << 1 << 0.0f;
}

void tst_MeterCalibrationRules::volumeChecks() {
    QFETCH(QString, unit);
    QFETCH(QString, pc);
    QFETCH(int, thousands);
    QFETCH(int, startTab);
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QFETCH(int, tabAfter);
    QFETCH(float, value);
    Sheet s(unit, pc, thousands);
    QVERIFY(s.rules.Load());
    // The tab is chosen before typing because the box in use depends on it.
    s.rules.SelectTab(startTab);
    const bool accepted = s.Enter(box, typed);
    QCOMPARE(accepted, message.isEmpty());
    QCOMPARE(s.Messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // A refused text stays in its box unchanged for correction.
    QCOMPARE(box == -1 ? s.rules.txtAutoVolume : s.rules.txtCalb[size_t(box)], shown);
    QCOMPARE(s.rules.tab, tabAfter);
    // Each tab has its own validity flag and value, which follow acceptance.
    const bool valid = box == -1 ? s.rules.blnAutoVolumeValid : s.rules.blnMultiVolumeValid;
    QCOMPARE(valid, accepted);
    if (accepted) {
        QCOMPARE(box == -1 ? s.rules.sngAutoVolume : s.rules.sngMultiVolume, value);
        // An accepted volume turns Volume Dispensed on and K-factor off.
        QVERIFY(s.rules.cmdVolDispEnabled && !s.rules.cmdKFactorEnabled);
        // The accepted box is remembered as the calibration row that Volume Dispensed sends.
        if (box >= 0) QCOMPARE(s.rules.bytCalibRow, box);
    }
    // Once the mouse went down on Cancel, no check runs any more.
    s.f.ClearMessages();
    // After the mouse goes down on Cancel, even an emptied box is accepted silently.
    s.rules.CancelMouseDown();
    s.rules.SetVolumeText(box, QString());
    QVERIFY(s.rules.VolumeLostFocus(box));
    QVERIFY(s.Messages().isEmpty());
}

// Entering and leaving a volume box without typing shows nothing and accepts no volume, also
// for the 0 the multi-point tab puts into its boxes; a refused entry is refused again each time
// its box is left, however often the box gets the focus back.
void tst_MeterCalibrationRules::untouchedVolumes() {
    Sheet s(QStringLiteral("."), QStringLiteral("."), 2);
    QVERIFY(s.rules.Load());
    // Focus then leave with no typing: no check message and no accepted volume.
    s.rules.VolumeGotFocus(-1);
    QVERIFY(s.rules.VolumeLostFocus(-1));
    s.rules.SelectTab(1);
    for (int box = 0; box < 8; ++box) {
        s.rules.VolumeGotFocus(box);
        QVERIFY(s.rules.VolumeLostFocus(box));
    }
    // Switching to tab 1 puts "0" into the multi-point boxes.
    QCOMPARE(s.rules.txtCalb[3], QStringLiteral("0"));
    QVERIFY(s.Messages().isEmpty());
    QVERIFY(!s.rules.blnAutoVolumeValid && !s.rules.blnMultiVolumeValid);
    QVERIFY(!s.rules.cmdVolDispEnabled && s.rules.cmdKFactorEnabled);

    s.rules.VolumeGotFocus(2);
    // Three decimals exceed the two the preset volume allows, so the first leave is refused.
    QVERIFY(!s.Enter(2, QStringLiteral("1.555")));
    s.rules.VolumeGotFocus(2);  // given back for correction
    // Leaving again without a change repeats the refusal, giving two messages in all.
    QVERIFY(!s.rules.VolumeLostFocus(2));
    QCOMPARE(s.Messages().size(), 2);
    // The corrected text is accepted and becomes the multi-point volume.
    QVERIFY(s.Enter(2, QStringLiteral("1.5")));
    QCOMPARE(s.rules.sngMultiVolume, 1.5f);
}

// What Volume Dispensed sends after the steps of the row: an empty payload sends nothing.
void tst_MeterCalibrationRules::volumeDispensed_data() {
    // Space-separated steps run by volumeDispensed, e.g. "enter 25", "tab1", "box2 7.5", "cancel",
    // "type 30", "reenter", "entry0", "reopen", "nologin", "state104", "fail".
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("message");  // the label ID of the one message
    QTest::addColumn<bool>("kFactorAfter");
    const QByteArray none;
    // Label ID for a login that failed or a unit in a state that is not 3.
    const QString notReady = QStringLiteral("00000014");
    // On tab 0 the payload always uses point 1 of the selected table, number 2.
    QTest::newRow("tab 0, number 2, 25") << "enter 25" << Step(0, 2, 1, 25.0f) << "" << true;
    // Box 2 is sent as point 3, one above the box index.
    QTest::newRow("tab 1, point 3") << "tab1 box2 7.5" << Step(1, 2, 3, 7.5f) << "" << true;
    // Only the latest accepted box is sent, box 5 as point 6 with 4.0.
    QTest::newRow("tab 1, the last box accepted is sent")
        << "tab1 box2 7.5 box5 4" << Step(1, 2, 6, 4.0f) << "" << true;
    // An edit made after a press on Cancel (no check on leaving) is checked first: sent, or
    // refused with its message and nothing sent; so is a box the user emptied.
    const QString empty = QStringLiteral("00000026");
    const QString range = QStringLiteral("00000080");
    QTest::newRow("edited after Cancel went down")
        << "enter 25 cancel type 30" << Step(0, 2, 1, 30.0f) << "" << true;
    QTest::newRow("edited after Cancel went down, the box entered again")
        << "enter 25 cancel type 30 reenter" << Step(0, 2, 1, 30.0f) << "" << true;
    QTest::newRow("refused after Cancel went down")
        << "enter 25 cancel type 12.555" << none << range << false;
    QTest::newRow("tab 1, edited after Cancel went down")
        << "tab1 box2 7.5 cancel typebox5 4" << Step(1, 2, 6, 4.0f) << "" << true;
    QTest::newRow("tab 1, refused after Cancel went down")
        << "tab1 box2 7.5 cancel typebox5 12.555" << none << range << false;
    QTest::newRow("tab-0 box emptied") << "enter 25 empty" << none << empty << false;
    QTest::newRow("tab-1 box emptied") << "tab1 box2 7.5 emptybox2" << none << empty << false;
    // Leaving tab 0 and coming back drops the accepted volume: after login and status nothing is
    // sent and no message is shown.
    QTest::newRow("stale: tab changed and back") << "enter 25 tab1 tab0" << none << "" << false;
    QTest::newRow("entry changed and back, typed after Cancel")
        << "enter 25 entry0 entry1 cancel type 25" << Step(0, 2, 1, 25.0f) << "" << true;
    QTest::newRow("sheet closed and opened, typed after Cancel")
        << "enter 25 reopen cancel type 25" << Step(0, 2, 1, 25.0f) << "" << true;
    // Text typed after Cancel is checked on Volume Dispensed even when no volume was accepted
    // since Load.
    QTest::newRow("nothing accepted in this opening, typed after Cancel")
        << "cancel type 25" << Step(0, 2, 1, 25.0f) << "" << true;
    QTest::newRow("login cancelled") << "enter 25 nologin" << none << notReady << false;
    QTest::newRow("unit not in C and C mode") << "enter 25 state104" << none << notReady << false;
    // The payload is handed to the unit, but the failed answer gives 00000011 and K-factor stays
    // off.
    QTest::newRow("send failed") << "enter 25 fail" << Step(0, 2, 1, 25.0f) << "00000011" << false;
}

void tst_MeterCalibrationRules::volumeDispensed() {
    QFETCH(QString, steps);
    QFETCH(QByteArray, sent);
    QFETCH(QString, message);
    QFETCH(bool, kFactorAfter);
    Sheet s;
    s.TwoTables();
    QVERIFY(s.rules.Load());
    // Entry 1 of TwoTables is calibration number 2, which every expected payload uses.
    s.rules.SelectEntry(1);  // calibration number 2
    const QStringList words = steps.split(u' ');
    // Remembers the last box touched so "reenter" can focus it again.
    int box = -1;
    for (int i = 0; i < words.size(); ++i) {
        const QString& w = words[i];
        if (w == QLatin1String("enter")) {
            // ++i consumes the value word that follows the step word.
            QVERIFY(s.Enter(-1, words[++i]));
        } else if (w.startsWith(QLatin1String("tab"))) {
            s.rules.SelectTab(w.mid(3).toInt());
        } else if (w.startsWith(QLatin1String("box"))) {
            box = w.mid(3).toInt();
            QVERIFY(s.Enter(box, words[++i]));
        } else if (w == QLatin1String("empty")) {
            s.rules.SetVolumeText(-1, QString());
        } else if (w.startsWith(QLatin1String("emptybox"))) {
            s.rules.SetVolumeText(w.mid(8).toInt(), QString());
        } else if (w == QLatin1String("cancel")) {
            s.rules.CancelMouseDown();
        } else if (w == QLatin1String("type") || w.startsWith(QLatin1String("typebox"))) {
            // Typed into the box and left: no check while Cancel went down.
            box = w == QLatin1String("type") ? -1 : w.mid(7).toInt();
            s.rules.VolumeGotFocus(box);
            s.rules.SetVolumeText(box, words[++i]);
            QVERIFY(s.rules.VolumeLostFocus(box));
        } else if (w == QLatin1String("reenter")) {
            s.rules.VolumeGotFocus(box);
            QVERIFY(s.rules.VolumeLostFocus(box));
        } else if (w.startsWith(QLatin1String("entry"))) {
            s.rules.SelectEntry(w.mid(5).toInt());
        } else if (w == QLatin1String("reopen")) {
            QVERIFY(s.rules.Close());
            QVERIFY(s.rules.Load());
            s.rules.SelectEntry(1);
        } else if (w == QLatin1String("nologin")) {
            // The cancelled login also sets gblnLoginCancel, which must be cleared again by the
            // end (checked below).
            s.f.platform.window.ccLoginAnswer = [] {
                gblnLoginCancel = true;
                return false;
            };
        } else if (w == QLatin1String("state104")) {
            s.unit.state = 104;
        } else if (w == QLatin1String("fail")) {
            s.unit.downloadAnswer = false;
        }
    }
    s.f.ClearMessages();
    // Buttons are set as an accepted volume leaves them, so the checks below start from a known
    // state.
    s.rules.cmdVolDispEnabled = true;
    s.rules.cmdKFactorEnabled = false;
    s.rules.VolumeDispensed();
    // The fake records one payload per send, so at most one is expected.
    QCOMPARE(s.unit.sent, sent.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{sent});
    QCOMPARE(s.Messages(),
             message.isEmpty() ? QStringList() : QStringList{Label(qPrintable(message))});
    // The sheet must not stay busy after the exchange, and must have been busy throughout it.
    QVERIFY(!s.rules.IsBusy());
    QVERIFY(s.unit.alwaysBusy);
    QVERIFY(!gblnLoginCancel);
    // A refused volume stops Volume Dispensed before the login.
    const bool refused =
        message == QLatin1String("00000026") || message == QLatin1String("00000080");
    // Login is counted by the fixture's window, not by the fake unit.
    QCOMPARE(s.f.platform.window.ccLoginShown, refused ? 0 : 1);
    // The unit's state is asked only after a login.
    QCOMPARE(s.unit.statusAsked, refused || words.contains(QLatin1String("nologin")) ? 0 : 1);
    // The button table: not ready or refused leaves both as they were; otherwise Volume
    // Dispensed is off.
    const bool notReady = message == QLatin1String("00000014");
    // Not ready and refused leave Volume Dispensed on as set above; any other outcome turns it
    // off.
    QCOMPARE(s.rules.cmdVolDispEnabled, notReady || refused);
    QCOMPARE(s.rules.cmdKFactorEnabled, kFactorAfter);
}

// Reads are the 1-based points asked of the unit; volDisp and kFactor are the buttons after the
// read.
void tst_MeterCalibrationRules::kFactor_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<quint8>("state");
    QTest::addColumn<QList<int>>("failing");
    QTest::addColumn<QList<int>>("reads");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("volDisp");  // after the read
    QTest::addColumn<bool>("kFactor");
    const QString failed = Label("00000011");
    // State 0 stops before any read and shows the state's text as its message.
    QTest::newRow("port closed") << "tab0" << quint8(0) << QList<int>{} << QList<int>{}
                                 << QStringList{"state text 0"} << false << true;
    QTest::newRow("tab 0 read") << "tab0" << quint8(3) << QList<int>{} << QList<int>{1}
                                << QStringList{} << false << true;
    QTest::newRow("tab 0 read failed") << "tab0" << quint8(3) << QList<int>{1} << QList<int>{1}
                                       << QStringList{failed} << false << true;
    // Tab 1 right after switching reads only point 1 and turns K-factor off.
    QTest::newRow("one point right after the tab switch")
        << "tab1" << quint8(3) << QList<int>{} << QList<int>{1} << QStringList{} << false << false;
    QTest::newRow("one point, the next box gets 0")
        << "sent1" << quint8(3) << QList<int>{} << QList<int>{1} << QStringList{} << true << false;
    QTest::newRow("one point, read failed") << "sent1" << quint8(3) << QList<int>{1}
                                            << QList<int>{1} << QStringList{failed} << true << true;
    // After box 2 is accepted, the read asks for point 3, one above the box.
    QTest::newRow("one point after point 3 was accepted")
        << "accept3" << quint8(3) << QList<int>{} << QList<int>{3} << QStringList{} << true
        << false;
    // With every box empty apart from the first, the whole table is read point by point.
    QTest::newRow("whole table") << "allempty" << quint8(3) << QList<int>{}
                                 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << QStringList{} << true
                                 << true;
    // A failed point stops the table: points 5 to 8 are not asked.
    QTest::newRow("whole table, point 4 fails")
        << "allempty" << quint8(3) << QList<int>{4} << QList<int>{1, 2, 3, 4} << QStringList{failed}
        << true << true;
    // Box 3 holding "0" among empty boxes limits the read to one point.
    QTest::newRow("mixed boxes read one point")
        << "mixed" << quint8(3) << QList<int>{} << QList<int>{1} << QStringList{} << true << false;
}

void tst_MeterCalibrationRules::kFactor() {
    QFETCH(QString, setup);
    QFETCH(quint8, state);
    QFETCH(QList<int>, failing);
    QFETCH(QList<int>, reads);
    QFETCH(QStringList, messages);
    QFETCH(bool, volDisp);
    QFETCH(bool, kFactor);
    // Thousands "." with a comma unit makes unit text ("5.021,5") differ from SingleToText's plain
    // text.
    Sheet s(QStringLiteral(","), QStringLiteral("."), 0);  // unit text differs from plain text
    s.TwoTables();
    QVERIFY(s.rules.Load());
    s.rules.SelectEntry(1);  // calibration number 2
    if (setup != QLatin1String("tab0")) s.rules.SelectTab(1);
    // Boxes 1 to 7 are emptied; box 0 keeps the "0" the tab switch put there.
    if (setup == QLatin1String("sent1") || setup == QLatin1String("allempty") ||
        setup == QLatin1String("mixed"))
        for (int box = 1; box < 8; ++box) s.rules.SetVolumeText(box, QString());
    if (setup == QLatin1String("sent1")) {
        QVERIFY(s.Enter(0, QStringLiteral("10")));
        // A successful send before the read; afterwards K-factor must be on.
        s.rules.VolumeDispensed();
        QCOMPARE(s.unit.sent.size(), 1);
        QVERIFY(s.rules.cmdKFactorEnabled);
    }
    if (setup == QLatin1String("accept3")) QVERIFY(s.Enter(2, QStringLiteral("5")));
    if (setup == QLatin1String("mixed")) s.rules.SetVolumeText(3, QStringLiteral("0"));
    s.unit.state = state;
    s.unit.failingPoints = failing;
    // Remembers Volume Dispensed before the read to check that the read leaves it unchanged.
    const bool volDispBefore = s.rules.cmdVolDispEnabled;
    s.rules.cmdKFactorEnabled = true;
    s.rules.KFactor();
    QCOMPARE(s.unit.reads, reads);
    QCOMPARE(s.f.Messages(), messages);
    // A state other than 3 shows its message with the critical icon.
    if (!messages.isEmpty() && state != 3)
        QCOMPARE(s.f.platform.messages.shown.first().icon, MsgIcon::Critical);
    QVERIFY(!s.rules.IsBusy());
    QVERIFY(s.unit.alwaysBusy);
    QCOMPARE(s.rules.cmdKFactorEnabled, kFactor);
    // In these two setups earlier steps set Volume Dispensed, so only its final state is compared.
    if (setup != QLatin1String("allempty") && setup != QLatin1String("sent1"))
        QCOMPARE(volDispBefore, volDisp);  // as the read found it
    QCOMPARE(s.rules.cmdVolDispEnabled, volDisp);
    // What the boxes show: the tab-0 read plain text, one point unit text, the table plain
    // text; a failed point and those after it keep the model's values.
    const bool ok = failing.isEmpty() && state == 3;
    if (setup == QLatin1String("tab0")) {
        // A good tab-0 read shows point 1's K-factor of table 2, 5021.5; otherwise the model's
        // 1100 stays.
        QCOMPARE(s.rules.txtAutoCounts, SingleToText(ok ? KFactorOf(2, 1) : 1100.0f));
    } else if (setup == QLatin1String("allempty")) {
        for (int p = 1; p <= 8; ++p) {
            // Points before the first failing one are fresh; with point 4 failing, points 1 to 3
            // show Rate and KFactorOf, points 4 to 8 keep e.g. 42 and 1103.
            const bool fresh = !failing.contains(p) && (failing.isEmpty() || p < failing[0]);
            QCOMPARE(s.rules.txtCalb[size_t(p + 7)],
                     SingleToText(fresh ? Rate(p) : 10.0f * float(p) + 2));
            QCOMPARE(s.rules.txtCalb[size_t(p + 15)],
                     SingleToText(fresh ? KFactorOf(2, p) : 1100.0f + float(p - 1)));
        }
    } else if (!reads.isEmpty()) {
        // The read point is 1-based, its box row 0-based.
        const int row = reads[0] - 1;
        QCOMPARE(s.rules.txtCalb[size_t(row + 16)],
                 ok ? QStringLiteral("5.0%1,5").arg(20 + reads[0]) : SingleToText(1100.0f + row));
        // After the send, the read puts "0" into the next box.
        if (setup == QLatin1String("sent1")) QCOMPARE(s.rules.txtCalb[1], QStringLiteral("0"));
    }
}

void tst_MeterCalibrationRules::busyGuardsTheSheet() {
    Sheet s;
    s.TwoTables();
    QVERIFY(s.rules.Load());
    int nested = 0;
    // Runs inside the first exchange, the status query, and tries every other sheet action while
    // the unit is waited for.
    s.unit.during = [&s, &nested] {
        // Only the first call acts, so the read that follows does not repeat the nested calls.
        if (nested++) return;
        // While the unit is waited for, the sheet neither closes nor starts or changes anything.
        QVERIFY(!s.rules.Close());
        s.rules.KFactor();
        s.rules.VolumeDispensed();
        s.rules.SelectEntry(1);
        s.rules.SelectTab(1);
    };
    s.rules.KFactor();
    // The nested KFactor and VolumeDispensed never reach the unit: one status query, one read of
    // point 1 and no login.
    QCOMPARE(s.unit.statusAsked, 1);
    QCOMPARE(s.unit.reads, QList<int>{1});
    // Entry and tab changes made while busy are ignored.
    QCOMPARE(s.rules.listIndex, 0);
    QCOMPARE(s.rules.tab, 0);
    // The attempts made while busy leave one message, 00000095.
    QCOMPARE(s.Messages(), QStringList{Label("00000095")});
    QCOMPARE(s.f.platform.window.ccLoginShown, 0);
    // Once the exchange is over, Close is allowed again.
    QVERIFY(s.rules.Close());
}

void tst_MeterCalibrationRules::help() {
    struct Viewer : IHelpViewer {
        // Records topic and body before throwing, so the thrown case can still be inspected.
        void ShowTopic(const QString&, const QString& t, const QByteArray& html) override {
            topic = t;
            body = html;
            if (fail) throw std::runtime_error("viewer");
        }
        QString topic;
        QByteArray body;
        bool fail = false;
    } viewer;
    Sheet s;
    // The built help file must be copied into the program folder before ShowHelp can find the
    // topic.
    QVERIFY(CopyBuiltHelpFile(ProgramFolder()));
    SetHelpViewer(&viewer);
    s.rules.ShowHelp();
    QCOMPARE(viewer.topic, QStringLiteral("Meter_Calibration_At_Site.htm"));
    // The body passed to the viewer is the topic's HTML.
    QVERIFY(viewer.body.contains("<h1>At-Site Meter Calibration</h1>"));
    QVERIFY(s.Messages().isEmpty());
    // A failure while showing the topic ends in the help file's message, as every help path.
    viewer.fail = true;
    s.rules.ShowHelp();
    // The viewer is unregistered before asserting, as it is a local that goes away when the test
    // ends.
    SetHelpViewer(nullptr);
    QCOMPARE(s.Messages(), QStringList{Label("00000102")});
}

QTEST_MAIN(tst_MeterCalibrationRules)
#include "tst_metercalibrationrules.moc"
