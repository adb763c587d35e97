/*
 * Tests ShiftOperationsRules, the rules behind starting and ending a shift, against a fake
 * ShiftTransfer whose reply a test sets before Load(). Each Fixture sets up the global unit
 * objects, the unit's decimal symbol and product slots 1 and 4, and undoes them when destroyed.
 * Load() turns the reply into times, product names, a slot map, box texts and button states.
 * FilterKey, SetBoxText, BoxGotFocus and BoxLostFocus model typing into and leaving a box, while
 * ChooseProduct, Start and End store the shown boxes into the slot's records and send payloads
 * that transfer.sent and transfer.calls record.
 */
#include <QtTest>

#include "ShiftSheetSupport.h"
#include "core/modDecimalThousand.h"
#include "model/UnitObjectSet.h"
#include "model/clsSecurityEnable.h"
#include "model/clsSetUpLoginInfo.h"
#include "model/clsUser2.h"
#include "records/ShiftOperationsRules.h"

using Box = ShiftOperationsRules::Box;
using shift_operations::Buttons;

namespace {

// The open file's objects, English labels, the unit's decimal symbol, the PC's (by default the
// same) and a transfer that answers with `reply`.
struct Fixture {
    // The platform gets the PC's decimal symbol, or the unit's when none is given.
    explicit Fixture(const QString& symbol = QStringLiteral("."), const QString& pc = QString())
        : platform(pc.isEmpty() ? symbol : pc) {
        LoadEnglishLabels(platform);
        CreateGlobalUnitObjects();
        // A fresh shift object for every fixture, so records from one test cannot reach the next.
        gobjShiftStartEnd = std::make_unique<clsShiftStartEnd>();
        gstrDecimalSymbol = symbol;
        // Slots 1 and 4 are in use; Load reports them as "PRODUCT 2" and "PRODUCT 5".
        UseProductSlots({1, 4});
    }
    // Released in reverse order of creation, and the global symbol goes back to "." for later
    // tests.
    ~Fixture() {
        gobjShiftStartEnd.reset();
        ReleaseGlobalUnitObjects();
        gstrDecimalSymbol = QStringLiteral(".");
    }
    QStringList Messages() const {
        QStringList texts;
        for (const ShownMessage& m : platform.messages.shown) texts << m.text;
        return texts;
    }
    FakePlatform platform;
    ShiftTransfer transfer;
};

// Types `keys` into the box one by one through its key filter, starting from an empty box.
QString Type(ShiftOperationsRules& rules, Box box, const QString& keys) {
    QString text;
    for (QChar key : keys) {
        const QChar taken = rules.FilterKey(box, key, text);
        if (!taken.isNull()) text += taken;
    }
    rules.SetBoxText(box, text);
    return text;
}

}  // namespace

class tst_ShiftOperations : public QObject {
    Q_OBJECT
  private slots:
    void load_data();
    void load();
    void loadRefusals_data();
    void loadRefusals();
    void entryBoxes_data();
    void entryBoxes();
    void untouchedBoxes_data();
    void untouchedBoxes();
    void productSwitchStoresIntoTheSlotShownFirst();
    void endThenStart();
};

// In these rows hour 100 comes with an empty start time and End disabled, and hour 7 with a
// running shift.
void tst_ShiftOperations::load_data() {
    QTest::addColumn<quint8>("startHour");
    QTest::addColumn<double>("endVolume");
    QTest::addColumn<QString>("startTime");
    QTest::addColumn<QString>("shown");  // both remaining-volume boxes
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("endEnabled");
    // With no shift running a negative end volume shows as 0; with one running it is kept.
    QTest::newRow("no shift, negative volume cleared") << quint8(100) << -5.0 << ""
                                                       << "0"
                                                       << "" << false;
    QTest::newRow("running, negative volume kept") << quint8(7) << -5.0 << "07: 05"
                                                   << "-5"
                                                   << "" << true;
    // 0.000005 is too small to show and becomes "0".
    QTest::newRow("running, tiny volume cleared") << quint8(7) << 0.000005 << "07: 05"
                                                  << "0"
                                                  << "" << true;
    // Above 999999 the box shows 0 and a message is shown.
    QTest::newRow("volume above 999999") << quint8(7) << 1000000.5 << "07: 05"
                                         << "0"
                                         << "Remaining Volume Error" << true;
    // A whole volume shows without decimals.
    QTest::newRow("1200") << quint8(100) << 1200.0 << ""
                          << "1200"
                          << "" << false;
}

void tst_ShiftOperations::load() {
    QFETCH(quint8, startHour);
    QFETCH(double, endVolume);
    QFETCH(QString, startTime);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    QFETCH(bool, endEnabled);
    Fixture f;
    // Start time hour:05 and new shift time 15:45. Slot 1 has start volume 30 and end volume
    // endVolume; slot 4 is given only its number.
    f.transfer.reply = ShiftStartEndReply(startHour, 5, 15, 45, {{1, 30.0, endVolume}, {4}});
    ShiftOperationsRules rules;
    QVERIFY(rules.Load());
    // Times appear as "HH: MM" with a space after the colon.
    QCOMPARE(rules.StartTime(), startTime);
    QCOMPARE(rules.NewShiftStart(), QStringLiteral("15: 45"));
    QCOMPARE(rules.CurrentShiftEnd(), QStringLiteral("15: 45"));
    QCOMPARE(rules.ProductNames(), QStringList({"PRODUCT 2", "PRODUCT 5"}));
    QCOMPARE(rules.SlotMap(), QList<quint8>({1, 4}));
    // The first slot in the map is the one shown after loading.
    QCOMPARE(rules.CurrentSlot(), quint8(1));
    QCOMPARE(rules.BoxText(Box::Load), QStringLiteral("0"));
    // Both volume boxes show the slot's end volume.
    QCOMPARE(rules.BoxText(Box::StartRemaining), shown);
    QCOMPARE(rules.BoxText(Box::EndRemaining), shown);
    QCOMPARE(f.Messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // Only the middle button depends on whether a shift is running.
    QCOMPARE(rules.Buttons(), (Buttons{true, endEnabled, true}));
    // The start volume of the slot becomes the end volume only when the boxes are stored.
    QCOMPARE(rules.StartRecord(1).RemainingVolume, 30.0);
}

void tst_ShiftOperations::loadRefusals_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QList<int>>("products");
    QTest::addColumn<bool>("rightRefused");
    QTest::addColumn<QString>("message");
    const QByteArray normal = ShiftStartEndReply(7, 5, 15, 45, {{1}});
    // An empty reply makes Load fail without a message.
    QTest::newRow("read fails") << QByteArray() << QList<int>{1} << false << "";
    QTest::newRow("unit reports no product")
        << ShiftStartEndReply(7, 5, 15, 45, {}) << QList<int>{1} << false
        << "The unit reports no products for this shift.";
    QTest::newRow("no product in use") << normal << QList<int>{} << false
                                       << "No product is in use. Set up at least one product "
                                          "before starting a shift.";
    QTest::newRow("right 7 missing") << normal << QList<int>{1} << true
                                     << "You do not have the right to use this command. Ask a "
                                        "user who has this right to log in.";
}

void tst_ShiftOperations::loadRefusals() {
    QFETCH(QByteArray, reply);
    QFETCH(QList<int>, products);
    QFETCH(bool, rightRefused);
    QFETCH(QString, message);
    Fixture f;
    UseProductSlots(products);
    f.transfer.reply = reply;
    // Turns security on and logs in as user 2, who is expected to lack right 7.
    if (rightRefused) {
        gobjSecurityEnable->SetSecurityProperties(true, false);
        QVERIFY(gobjUser2 != nullptr);
        gobjUser2->ChangePasscode(QStringLiteral("222222"));
        gobjSetUpLoginInfo = std::make_unique<clsSetUpLoginInfo>();
        QVERIFY(gobjSetUpLoginInfo->VerifyUserAndUpdateLogin(2, QStringLiteral("222222")));
    }
    ShiftOperationsRules rules;
    // Every refusal makes Load return false.
    QVERIFY(!rules.Load());
    QCOMPARE(f.Messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // The rights refusal happens before any transfer call; the other refusals come after the reply
    // is read.
    QCOMPARE(f.transfer.calls.isEmpty(), rightRefused);
    // Login info is not reset by the Fixture, so it is cleared here.
    gobjSetUpLoginInfo.reset();
}

void tst_ShiftOperations::entryBoxes_data() {
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("typed");    // what the key filter let through
    QTest::addColumn<QString>("after");    // the box's text after leaving it
    QTest::addColumn<QString>("message");  // empty: accepted
    const int load = int(Box::Load), start = int(Box::StartRemaining), end = int(Box::EndRemaining);
    const QString number = QStringLiteral("Enter a number in this box.");
    // Leaving a box rounds to one decimal: 12.34 becomes 12.3 and, below, -2.35 becomes -2.4.
    QTest::newRow(". cut to one decimal") << "." << load << "12.34"
                                          << "12.34"
                                          << "12.3"
                                          << "";
    QTest::newRow(", cut to one decimal") << "," << load << "12,34"
                                          << "12,34"
                                          << "12,3"
                                          << "";
    // The symbol that is not the unit's is dropped by the key filter, so "12.5" under "," gives
    // "125".
    QTest::newRow(", refuses .") << "," << start << "12.5"
                                 << "125"
                                 << "125"
                                 << "";
    QTest::newRow(". refuses ,") << "." << end << "1,5"
                                 << "15"
                                 << "15"
                                 << "";
    // A second decimal symbol is dropped, and the rest is then rounded on leaving.
    QTest::newRow("second decimal symbol") << "." << end << "1.2.3"
                                           << "1.23"
                                           << "1.2"
                                           << "";
    QTest::newRow("minus once in a volume box") << "." << end << "-5-"
                                                << "-5"
                                                << "-5"
                                                << "";
    QTest::newRow("negative cut down") << "." << start << "-2.35"
                                       << "-2.35"
                                       << "-2.4"
                                       << "";
    // The load box drops the minus key, while the volume boxes take one at the start.
    QTest::newRow("no minus in the load box") << "." << load << "-5"
                                              << "5"
                                              << "5"
                                              << "";
    QTest::newRow("load upper bound") << "." << load << "99999.9"
                                      << "99999.9"
                                      << "99999.9"
                                      << "";
    // An out-of-range value is refused and the box goes back to its last accepted text: "0" for
    // load, "30" for the start box and "0" for the end box.
    QTest::newRow("load 100000") << "." << load << "100000"
                                 << "100000"
                                 << "0"
                                 << "Enter a value from 0 to 99999.9";
    QTest::newRow("volume -100000") << "." << start << "-100000"
                                    << "-100000"
                                    << "30"
                                    << "Enter a value from -99999.9 to 99999.9";
    // The range message uses the unit's decimal symbol.
    QTest::newRow("volume -100000 under ,") << "," << end << "-100000"
                                            << "-100000"
                                            << "0"
                                            << "Enter a value from -99999,9 to 99999,9";
    QTest::newRow("empty") << "." << start << ""
                           << ""
                           << "30" << number;
    // "5-" passes the key filter but is refused on leaving.
    QTest::newRow("misplaced minus") << "." << end << "5-"
                                     << "5-"
                                     << "0" << number;
    QTest::newRow("lone symbol") << "," << load << ","
                                 << ","
                                 << "0" << number;
}

void tst_ShiftOperations::entryBoxes() {
    QFETCH(QString, symbol);
    QFETCH(int, box);
    QFETCH(QString, keys);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(QString, message);
    Fixture f(symbol);
    // No shift is running; slot 1 has start 30 and end 0.
    f.transfer.reply = ShiftStartEndReply(100, 0, 15, 45, {{1, 30.0, 0.0}, {4}});
    ShiftOperationsRules rules;
    QVERIFY(rules.Load());
    rules.ChooseProduct(0);
    // The start volume box shows the slot's end volume; give it a value of its own.
    rules.BoxGotFocus(Box::StartRemaining);
    rules.SetBoxText(Box::StartRemaining, QStringLiteral("30"));
    QVERIFY(rules.BoxLostFocus(Box::StartRemaining));
    const Box which = static_cast<Box>(box);
    rules.BoxGotFocus(which);
    QCOMPARE(Type(rules, which, keys), typed);
    // BoxLostFocus reports whether the text was accepted.
    QCOMPARE(rules.BoxLostFocus(which), message.isEmpty());
    QCOMPARE(rules.BoxText(which), after);
    QCOMPARE(f.Messages(), message.isEmpty() ? QStringList() : QStringList{message});
    if (message.isEmpty()) return;
    // The click that arrives right after the refusal sends nothing; nor does a refused text
    // that was never left (a button's access key).
    QVERIFY(!rules.Start());
    // Retyping the refused text without leaving the box must still block each action in turn.
    Type(rules, which, keys);
    QVERIFY(!rules.Start());
    Type(rules, which, keys);
    QVERIFY(!rules.End());
    Type(rules, which, keys);
    QVERIFY(!rules.ChooseProduct(1));
    QVERIFY(f.transfer.sent.isEmpty());
    QCOMPARE(rules.CurrentSlot(), quint8(1));
}

void tst_ShiftOperations::untouchedBoxes_data() {
    QTest::addColumn<QString>("pc");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("volume");  // the slot's end volume as the unit holds it
    QTest::addColumn<QString>("shown");  // with "." for the unit's symbol
    // Every mix of PC and unit symbol, each with three volumes; 150000.75 lies beyond the range a
    // typed value may take.
    for (const char* pc : {".", ","})
        for (const char* unit : {".", ","}) {
            const auto row = [&](const char* name, double volume, const char* shown) {
                QTest::addRow("PC %s, unit %s, %s", pc, unit, name)
                    << QString::fromLatin1(pc) << QString::fromLatin1(unit) << volume
                    << QString::fromLatin1(shown);
            };
            row("one decimal", 1200.5, "1200.5");
            row("two decimals", 0.25, "0.25");
            row("beyond the range", 150000.75, "150000.75");
        }
}

void tst_ShiftOperations::untouchedBoxes() {
    // What the sheet put into a box is in the unit's notation, and a box left as it was shown
    // is accepted as it stands: no message, nothing cut, the value sent as the unit gave it.
    QFETCH(QString, pc);
    QFETCH(QString, unit);
    QFETCH(double, volume);
    QFETCH(QString, shown);
    // The unit's symbol and the PC's symbol differ in two of the four mixes.
    Fixture f(unit, pc);
    f.transfer.reply = ShiftStartEndReply(7, 5, 15, 45, {{1, 10.0, volume}, {4, 40.0, 44.0}});
    ShiftOperationsRules rules;
    QVERIFY(rules.Load());
    // A load typed for product 2 comes back from the record when the product is shown again.
    rules.BoxGotFocus(Box::Load);
    // A load typed with the unit's symbol passes the filter unchanged.
    QCOMPARE(Type(rules, Box::Load, "25" + unit + "5"), "25" + unit + "5");
    QVERIFY(rules.BoxLostFocus(Box::Load));
    // Switching products stores the load into slot 1's start record as a float.
    QVERIFY(rules.ChooseProduct(1));
    QCOMPARE(rules.StartRecord(1).Load, 25.5f);
    QVERIFY(rules.ChooseProduct(0));
    // The expected texts written with the unit's symbol.
    const QString unitShown = QString(shown).replace(u'.', unit);
    QCOMPARE(rules.BoxText(Box::Load), "25" + unit + "5");
    QCOMPARE(rules.BoxText(Box::StartRemaining), unitShown);
    QCOMPARE(rules.BoxText(Box::EndRemaining), unitShown);
    // Entering and leaving without typing must keep the text, even with two decimals or out of
    // range.
    for (Box box : {Box::Load, Box::StartRemaining, Box::EndRemaining}) {
        const QString before = rules.BoxText(box);
        rules.BoxGotFocus(box);
        QVERIFY(rules.BoxLostFocus(box));
        QCOMPARE(rules.BoxText(box), before);
    }
    QCOMPARE(f.Messages(), QStringList());
    QCOMPARE(rules.Buttons(), (Buttons{true, true, true}));
    QVERIFY(rules.End());
    QCOMPARE(f.Messages(), QStringList{"The shift has been ended."});
    // The end payload: the times, the slot mask, then each slot's end volume.
    QCOMPARE(f.transfer.sent.size(), 1);
    // The 8 bytes are compared with the double's own memory, so the volume must be sent exactly as
    // the unit gave it, not re-read from the box text.
    QCOMPARE(f.transfer.sent.at(0).mid(7 + 8, 8),
             QByteArray(reinterpret_cast<const char*>(&volume), sizeof volume));
}

void tst_ShiftOperations::productSwitchStoresIntoTheSlotShownFirst() {
    Fixture f;
    f.transfer.reply = ShiftStartEndReply(100, 0, 15, 45, {{1, 10.0, 11.0}, {4, 40.0, 1200.0}});
    ShiftOperationsRules rules;
    QVERIFY(rules.Load());
    // Product 1 maps to slot 4, and its box shows that slot's end volume.
    QVERIFY(rules.ChooseProduct(1));
    QCOMPARE(rules.CurrentSlot(), quint8(4));
    QCOMPARE(rules.BoxText(Box::StartRemaining), QStringLiteral("1200"));
    // The start record keeps its loaded volume until the boxes are stored.
    QCOMPARE(rules.StartRecord(4).RemainingVolume, 40.0);
    // Texts set without focus events are still stored on the next product switch.
    rules.SetBoxText(Box::Load, QStringLiteral("250.5"));
    rules.SetBoxText(Box::StartRemaining, QStringLiteral("-20.2"));
    // The switch stores the texts into slot 4, shown when they were set, not the newly chosen slot
    // 1; slot 4's end record keeps 1200.
    QVERIFY(rules.ChooseProduct(0));
    QCOMPARE(rules.StartRecord(4).Load, 250.5f);
    QCOMPARE(rules.StartRecord(4).RemainingVolume, -20.2);
    QCOMPARE(rules.EndRecord(4).RemainingVolume, 1200.0);
    // The start box now shows slot 1's end volume.
    QCOMPARE(rules.BoxText(Box::StartRemaining), QStringLiteral("11"));
}

void tst_ShiftOperations::endThenStart() {
    Fixture f;
    f.transfer.reply = ShiftStartEndReply(7, 5, 15, 45, {{1, 10.0, 11.0}, {4, 40.0, 44.0}});
    ShiftOperationsRules rules;
    QVERIFY(rules.Load());
    QList<Buttons> during;
    // Collects the button states each time the rules report a change.
    rules.onSituationChanged = [&] { during << rules.Buttons(); };
    rules.SetBoxText(Box::Load, QStringLiteral("12.5"));
    // The transfer refuses this end; End still returns true, but the shift stays running and the
    // buttons come back.
    f.transfer.endAnswer = false;
    QVERIFY(rules.End());
    QCOMPARE(rules.Buttons(), (Buttons{true, true, true}));
    QCOMPARE(rules.StartTime(), QStringLiteral("07: 05"));
    f.transfer.endAnswer = true;
    QVERIFY(rules.End());
    // Each End call disables all three buttons and then restores them; after the accepted end the
    // middle button stays off.
    QCOMPARE(during, QList<Buttons>({{false, false, false},
                                     {true, true, true},
                                     {false, false, false},
                                     {true, false, true}}));
    QCOMPARE(f.transfer.calls, QStringList({"upload start/end", "send end", "send end"}));
    // The end payload carries the end time and the end volumes.
    QCOMPARE(f.transfer.sent.at(0).left(2), QByteArray("\x0f\x2d"));
    QCOMPARE(f.Messages(), QStringList{"The shift has been ended."});
    QCOMPARE(rules.StartTime(), QString());
    // After the end, times show as "HH:MM" without the space used after Load.
    QCOMPARE(rules.NewShiftStart(), QStringLiteral("09:05"));
    QCOMPARE(rules.CurrentShiftEnd(), QStringLiteral("09:05"));
    QCOMPARE(rules.ProductNames(), QStringList({"PRODUCT 2", "PRODUCT 5"}));
    // The load box's "0.0" was stored into the slot shown.
    QCOMPARE(rules.StartRecord(1).Load, 0.0f);
    // The load box shows "0" after the end.
    QCOMPARE(rules.BoxText(Box::Load), QStringLiteral("0"));
    QVERIFY(rules.Start());
    QCOMPARE(f.transfer.calls.last(), QStringLiteral("send start"));
    QCOMPARE(f.transfer.sent.last().left(2), QByteArray("\x09\x05"));
    QCOMPARE(rules.StartTime(), QStringLiteral("09:05"));
    // Once the shift has started, only the third button stays enabled.
    QCOMPARE(rules.Buttons(), (Buttons{false, false, true}));
}

QTEST_GUILESS_MAIN(tst_ShiftOperations)
#include "tst_shiftoperations.moc"
