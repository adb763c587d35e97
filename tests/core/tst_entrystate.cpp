/*
 * Drives EntryState through scripted steps and then asks its four queries about the text the box
 * holds at the end. EntryState tracks one entry box's shown text, the text it had at focus-in and
 * any refusal. Typing is not a step: the held text stands for whatever the user left in the box.
 * The file also checks which focus reasons count as a user move, and tests the sheet-level
 * EntryStates map keyed by box name.
 */
#include <QTest>

#include "core/EntryState.h"

// One box's life on a sheet: each row is a sequence of steps and what the state says after it.
class tst_entrystate : public QObject {
    Q_OBJECT
  private slots:
    void states_data();
    void states();
    void focusMoves_data();
    void focusMoves();
    void sheetOfBoxes();
};

namespace {
// Steps: "show:<text>", "in:<text>", "refuse:<text>", "pass". The last text the box holds is
// `holds`.
void Run(EntryState& state, const QStringList& steps) {
    for (const QString& step : steps) {
        // Taking the sections from 1 to the end keeps any colons inside the step's text.
        const QString arg = step.section(QLatin1Char(':'), 1);
        // Steps are matched on their prefix, and anything unrecognised fails the test with the
        // step as its message.
        if (step.startsWith(QLatin1String("show:")))
            state.Show(arg);
        else if (step.startsWith(QLatin1String("in:")))
            state.FocusIn(arg);
        else if (step.startsWith(QLatin1String("refuse:")))
            state.Refuse(arg, QStringLiteral("m"));
        else if (step == QLatin1String("pass"))
            state.Pass();
        else
            QFAIL(qPrintable(step));
    }
}
}  // namespace

void tst_entrystate::states_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("holds");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("stillRefused");

    const auto L = [](std::initializer_list<const char*> s) {
        QStringList out;
        for (const char* x : s) out << QString::fromLatin1(x);
        return out;
    };
    QTest::newRow("loaded") << L({"show:740.5"}) << "740.5" << false << false << false << false;
    QTest::newRow("in and out untouched")
        << L({"show:740.5", "in:740.5"}) << "740.5" << false << false << false << false;
    // Changed and EditedSinceFocusIn both compare the held 741 with the shown and focus-in text,
    // 740.5.
    QTest::newRow("typed") << L({"show:740.5", "in:740.5"}) << "741" << true << true << false
                           << false;
    QTest::newRow("typed back") << L({"show:740.5", "in:740.5"}) << "740.5" << false << false
                                << false << false;
    // The second Show moves the reference to 820, so typing the old 740.5 back counts as a change.
    QTest::newRow("changed by the sheet, then typed the old value")
        << L({"show:740.5", "show:820", "in:820"}) << "740.5" << true << true << false << false;
    QTest::newRow("changed by the sheet, untouched")
        << L({"show:740.5", "show:820", "in:820"}) << "820" << false << false << false << false;
    QTest::newRow("refused") << L({"show:25", "in:25", "refuse:99999"}) << "99999" << true << true
                             << true << true;
    // Focusing in again on the refused text resets the focus-in reference, so nothing counts as
    // edited, yet the refusal stands.
    QTest::newRow("refused, focus back, nothing typed")
        << L({"show:25", "in:25", "refuse:99999", "in:99999"}) << "99999" << true << false << true
        << true;
    // IsRefused stays true until Pass, while StillRefused turns false once the held text differs
    // from the refused 99999.
    QTest::newRow("refused, then corrected") << L({"show:25", "in:25", "refuse:99999", "in:99999"})
                                             << "30" << true << true << true << false;
    // Pass clears the refusal, but EditedSinceFocusIn still compares with 25, the text at the last
    // focus-in.
    QTest::newRow("refused, corrected, passed") << L({"show:25", "in:25", "refuse:99999", "pass"})
                                                << "30" << true << true << false << false;
    // Show clears the refusal even without a focus-in between.
    QTest::newRow("reload forgets the refusal")
        << L({"show:25", "refuse:99999", "show:25"}) << "25" << false << false << false << false;
    QTest::newRow("accepted entry stored: the reference moves")
        << L({"show:25", "in:25", "pass", "show:30"}) << "30" << false << false << false << false;
}

void tst_entrystate::states() {
    QFETCH(QStringList, steps);
    QFETCH(QString, holds);
    EntryState state;
    Run(state, steps);
    QTEST(state.Changed(holds), "changed");
    QTEST(state.EditedSinceFocusIn(holds), "edited");
    QTEST(state.IsRefused(), "refused");
    QTEST(state.StillRefused(holds), "stillRefused");
}

void tst_entrystate::focusMoves_data() {
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("user");
    QTest::newRow("mouse") << int(Qt::MouseFocusReason) << true;
    QTest::newRow("tab") << int(Qt::TabFocusReason) << true;
    QTest::newRow("backtab") << int(Qt::BacktabFocusReason) << true;
    QTest::newRow("shortcut") << int(Qt::ShortcutFocusReason) << true;
    QTest::newRow("other") << int(Qt::OtherFocusReason) << true;
    // Window activation, popups and the menu bar move focus without counting as a user move.
    QTest::newRow("active window") << int(Qt::ActiveWindowFocusReason) << false;
    QTest::newRow("popup") << int(Qt::PopupFocusReason) << false;
    QTest::newRow("menu bar") << int(Qt::MenuBarFocusReason) << false;
}

void tst_entrystate::focusMoves() {
    QFETCH(int, reason);
    QTEST(IsUserFocusMove(Qt::FocusReason(reason)), "user");
}

void tst_entrystate::sheetOfBoxes() {
    EntryStates sheet;
    QVERIFY(!sheet.Changed(QStringLiteral("txtA"), QStringLiteral("1")));  // never shown
    // operator[] creates a box's state on first use. Show can also record a value, which
    // ShownValue reads back.
    sheet[QStringLiteral("txtA")].Show(QStringLiteral("1"), 1.0);
    sheet[QStringLiteral("txtB")].Show(QStringLiteral("2"));
    sheet[QStringLiteral("txtB")].Refuse(QStringLiteral("x"));
    // Changed compares text, so 1.0 against the shown 1 counts as a change even though the
    // recorded value is equal.
    QVERIFY(sheet.Changed(QStringLiteral("txtA"), QStringLiteral("1.0")));
    QCOMPARE(sheet.Find(QStringLiteral("txtA"))->ShownValue(), QVariant(1.0));
    // Refused lists the names of the boxes whose state is refused.
    QCOMPARE(sheet.Refused(), QStringList{QStringLiteral("txtB")});
    sheet.Clear();
    // After Clear, Find returns null for a box that was there before.
    QVERIFY(!sheet.Find(QStringLiteral("txtA")));
}

QTEST_APPLESS_MAIN(tst_entrystate)
#include "tst_entrystate.moc"
