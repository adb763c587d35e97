// The Basic Setup sheet's rules without widgets: the load, the enable rules, the entry filters
// and checks, the change detectors, OK and the display-language switch.
#include <QDir>
#include <QFile>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <optional>

#include "CandCFixture.h"
#include "TestSupport.h"
#include "core/clsAllLabels.h"
#include "core/modDecimalThousand.h"
#include "editors/candc/CandCConfigurationRules.h"
#include "link/modCommunications.h"

namespace {

// One expectation about a named control after Load. Each field is checked only when it is set, so
// a row can test a text without a value or an enabled state without a colour. load() reads the
// text from the kept fields for "str" names, from the placeholder for "cbo" names and from the box
// otherwise.
struct Expect {
    QString name;
    std::optional<QString> text;  // a list: its placeholder; "str..." names: the kept text
    std::optional<int> value;
    std::optional<bool> enabled;
    std::optional<quint32> colour;
};

// Checks the text alone; the value, the enabled state and the colour stay unchecked.
Expect T(const QString& name, const QString& text) {
    return {name, text, {}, {}, {}};
}
// Checks the value alone, as a list position, a tick (0 or 1) or an option's state.
Expect V(const QString& name, int value) {
    return {name, {}, value, {}, {}};
}
// An enabled box must also show the white background, so both are checked together.
Expect On(const QString& name) {
    return {name, {}, {}, true, kBoxWhite};
}
// A disabled box must also show the grey background.
Expect Off(const QString& name) {
    return {name, {}, {}, false, kBoxGrey};
}
// Disabled but with the colour left unchecked. The lock-type options need this: in switches() a
// disabled option keeps kBoxWhite, so Off() would fail on them.
Expect OffNoColour(const QString& name) {
    return {name, {}, {}, false, {}};
}

// One load scenario. rich chooses CreateRich over CreateDefaults in Start. modify runs after the
// first Load and before the second, so it changes the model the second Load must read. name heads
// the row title.
struct LoadCase {
    const char* name;
    bool rich;
    std::function<void()> modify;
    QList<Expect> expects;
};

// "{d}" stands for the unit's decimal symbol, "{p}" for the PC's.
QString Symbols(QString text, const QString& unit, const QString& pc) {
    // text is taken by value, so the replacements work on a copy. With unit "," and PC ".",
    // "12{d}5" becomes "12,5" and "12{p}5" becomes "12.5".
    return text.replace("{d}", unit).replace("{p}", pc);
}

// Maps a "str" name to the public kept field of the rules. strCF2 reads index 1 of strCF. Any
// other name gives "?", which no expected text equals, so a misspelt name fails and shows its
// value.
QString KeptText(const CandCConfigurationRules& r, const QString& name) {
    if (name == "strPreFlow") return r.strPreFlow;
    if (name == "strPostFlow") return r.strPostFlow;
    if (name == "strSetPulseVolume") return r.strSetPulseVolume;
    if (name == "strTankID") return r.strTankID;
    if (name == "strCF2") return r.strCF[1];
    if (name == "strTankLoad") return r.strTankLoad;
    return "?";
}

// The list is a function-local static built on the first call. load_data stores a case's position
// as caseNo and load() indexes the same list, so the order of the cases is what ties a row to its
// case.
const QList<LoadCase>& LoadCases() {
    using namespace CandCFixture;
    // Nine cases. Each is run under the four unit/PC symbol pairs of load_data, so there are 36
    // load rows.
    static const QList<LoadCase> cases = {
        {"rich",
         true,
         [] {},
         {V("cboLang", 1),
          T("txtCurrency(0)", "LABEL 0"),
          T("txtCurrency(10)", "LABEL 14"),
          T("txtVolume(0)", "LITRES  "),
          On("txtVolume(0)"),
          V("chkOEMEnable", 1),
          T("txtOEMMessage", "WELCOME"),
          On("txtOEMMessage"),
          V("cboThousands", 1),
          V("cboPresetVol", 2),
          V("cboPresetPrice", 3),
          V("cboRegisterCur", 1),
          V("cboRegisterPrice", 3),
          V("cboTotalizer", 2),
          V("chkEnableSecurity", 1),
          V("chkClearSecurity", 0),
          V("chkDeliveryTimeout", 1),
          T("txtPreFlow", "1,500"),
          T("strPreFlow", "1500"),
          On("txtPreFlow"),
          T("txtPostFlow", "25"),
          On("txtPostFlow"),
          V("chkPriceChange", 1),
          V("chkAuthorizationRequired", 1),
          V("cboTankIDPINCtrl", 1),
          T("txtTankID", "TANK 7"),
          On("txtTankID"),
          T("txtTankDefault", "T1"),
          On("txtTankDefault"),
          V("chkCF1", 1),
          T("txtCustField1", "FIELD 1"),
          On("txtCustField1"),
          T("txtCF1", "V1"),
          V("chkCF2", 0),
          T("txtCustField2", "FIELD 2"),
          Off("txtCustField2"),
          T("txtCF2", "V2"),
          Off("txtCF2"),
          T("strCF2", "V2"),
          V("chkTankLoad", 1),
          T("txtTankLoad", "LOAD"),
          Off("txtTankLoad"),
          V("chkpreset", 1),
          V("chkgrossview", 1),
          V("chkmultical", 1),
          V("chkmultidelv", 1),
          V("chkEmerstop", 1),
          V("chkRemstartstop", 1),
          V("chkInterlockEnable", 1),
          V("optLockType(2)", 1),
          V("optLockType(0)", 0),
          {"optLockType(1)", {}, 0, true, {}},
          V("chkPulop", 1),
          T("txtSetpulvol", "12{d}5"),
          On("txtSetpulvol"),
          T("strSetPulseVolume", "12{p}5"),
          V("chkRemdisp", 1),
          V("cboDisplaySource", 1),
          On("cboDisplaySource"),
          T("txtAddr", "12"),
          On("txtAddr")}},
        {"defaults",
         false,
         [] {},
         {V("cboLang", 0),
          T("txtCurrency(0)", ""),
          V("chkOEMEnable", 0),
          Off("txtOEMMessage"),
          V("cboThousands", 0),
          V("cboTotalizer", 0),
          V("chkEnableSecurity", 0),
          V("chkDeliveryTimeout", 0),
          T("txtPreFlow", "0"),
          Off("txtPreFlow"),
          Off("txtPostFlow"),
          V("cboTankIDPINCtrl", 0),
          Off("txtTankID"),
          Off("txtTankDefault"),
          V("chkCF1", 0),
          Off("txtCustField1"),
          Off("txtCF7"),
          Off("txtTankLoad"),
          V("optLockType(0)", 1),
          OffNoColour("optLockType(0)"),
          T("txtSetpulvol", "0"),
          Off("txtSetpulvol"),
          T("strSetPulseVolume", "0"),
          V("cboDisplaySource", 0),
          Off("cboDisplaySource"),
          Off("txtAddr")}},
        {"post-flow 999999, thousands symbol 0",
         true,
         [] {
             // With the thousands choice at 0 the expectations want "." as the separator
             // ("999.999", "1.500"). The rich fixture's choice 1 shows "," instead. The kept text
             // stays ungrouped in both.
             SetDelivery("PostFlow", 999999);
             SetSyntax("ThousandsSymbol", 0);
         },
         {T("txtPostFlow", "999.999"), T("strPostFlow", "999999"), T("txtPreFlow", "1.500")}},
        {"source 0 with address 5",
         true,
         [] {
             // A stored source 0 with address 5 loads both as stored. The reset of the address to
             // 1 that switches() shows happens only when the list changes at run time.
             SetIO("DisplaySource", 0);
             // Only the loaded texts are checked here. untouchedStoredValuesPass covers leaving
             // the box with this pair.
             SetIO("Address", 5);
         },
         {V("cboDisplaySource", 0), T("txtAddr", "5")}},
        {"interlock off with lock type 2",
         true,
         [] { SetIO("InterlockEnable", false); },
         {V("optLockType(2)", 1), V("optLockType(1)", 0), OffNoColour("optLockType(0)"),
          OffNoColour("optLockType(1)"), OffNoColour("optLockType(2)")}},
        {"tank control 0",
         true,
         [] { SetDelivery("TankIDPINCtrlEnable", 0); },
         {V("cboTankIDPINCtrl", 0), T("txtTankID", "TANK 7"), Off("txtTankID"),
          T("txtTankDefault", "T1"), Off("txtTankDefault")}},
        {"tank control 2",
         true,
         [] { SetDelivery("TankIDPINCtrlEnable", 2); },
         {V("cboTankIDPINCtrl", 2), T("txtTankID", "TANK 7"), Off("txtTankID"),
          Off("txtTankDefault")}},
        {"switches off keep their values",
         true,
         [] {
             // Turning these switches off in the model greys their boxes on Load, but the boxes
             // still show the stored texts, e.g. "1,500" for pre-flow.
             SetDelivery("DeliveryTimeout", false);
             SetIO("PulseOutput", false);
             SetIO("RemoteDisplay", false);
             SetDelivery("TankLoadEnable", false);
         },
         {T("txtPreFlow", "1,500"), Off("txtPreFlow"), Off("txtPostFlow"),
          T("txtSetpulvol", "12{d}5"), Off("txtSetpulvol"), Off("cboDisplaySource"), Off("txtAddr"),
          V("chkTankLoad", 0), Off("txtTankLoad")}},
        {"stored values without an entry",
         true,
         [] {
             // Each stored number has no list entry or option. The expectations want list value -1
             // with the stored number shown as the placeholder, and no lock-type option chosen.
             SetSyntax("PresetVol", 6);
             SetIO("LockType", 3);
             // The stored language 2 likewise leaves cboLang at -1 with "2" as its placeholder.
             gobjLanguageLabels->SetLanguage(2);
             // An unknown tank control of 3 leaves the tank ID box disabled, as 0 and 2 do; only 1
             // enables it.
             SetDelivery("TankIDPINCtrlEnable", 3);
         },
         {V("cboPresetVol", -1), T("cboPresetVol", "6"), V("cboLang", -1), T("cboLang", "2"),
          V("optLockType(0)", 0), V("optLockType(1)", 0), V("optLockType(2)", 0),
          V("cboTankIDPINCtrl", -1), Off("txtTankID"), V("cboRegisterVol", 2),
          T("cboRegisterVol", "")}},
    };
    // Returned by reference; the static outlives every call.
    return cases;
}

// One step of a script: "type:box=text" (key by key), "paste:box=text", "set:box=text",
// "value:name=v", "enter:box", "leave:box", "tab:n", "cancel".
void RunScript(CandCConfigurationRules& r, const QString& script) {
    // Splitting with SkipEmptyParts makes an empty script run nothing, which the "untouched"
    // detector row relies on. section(':', 1) keeps all text after the first colon and
    // section('=', 1) all text after the first '=', so "set:txtPreFlow=" gives an empty argument.
    // Unknown verbs are ignored.
    for (const QString& step : script.split(';', Qt::SkipEmptyParts)) {
        const QString verb = step.section(':', 0, 0);
        const QString rest = step.section(':', 1);
        const QString name = rest.section('=', 0, 0);
        const QString arg = rest.section('=', 1);
        if (verb == "type") {
            // Every character is appended to the box's current text and sent through EditText, so
            // the entry filter sees each step. "0025" arrives as "0", "00", "002", "0025", and a
            // refused key leaves the text as the filter returned it.
            for (QChar c : arg) r.EditText(name, r.Text(name) + c);
        } else if (verb == "paste") {
            // One EditText call with the whole appended text, so the filter sees the paste at once
            // rather than key by key.
            r.EditText(name, r.Text(name) + arg);
        } else if (verb == "set") {
            // SetText places the text whole. The rows use it to put in texts a typed entry would
            // not build, such as "x" in the address box, so that the check on leaving is what
            // meets them.
            r.SetText(name, arg);
        } else if (verb == "value") {
            // toInt gives 0 for a text that is not a number.
            r.SetValue(name, arg.toInt());
        } else if (verb == "enter") {
            r.GotFocus(name);
        } else if (verb == "leave") {
            r.LostFocus(name);
        } else if (verb == "tab") {
            // "tab:n" has no '=', so the whole rest, the tab number, lands in name.
            r.ShowTab(name.toInt());
        } else if (verb == "cancel") {
            // "cancel" has no argument; only the rules' cancel flag is set.
            r.CancelPressed();
        }
    }
}

// A C and C login held, through the passcode file of the program folder.
void LogIn(const FakePlatform& platform) {
    // Writes a passcode file into the fake program folder with a CRLF line end, loads it and
    // checks the passcode. The login then held lets cmdOK_Click store without showing the login
    // dialog, which okLogin's "login held" row counts as zero dialogs. A failing QVERIFY returns
    // from this helper only; the test goes on with the failure recorded.
    QFile file(QDir(platform.folder()).filePath("Passcode.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("123456\r\n");
    file.close();
    QVERIFY(GetCCLoginInfoObject()->LoadPasscodeFile());
    QVERIFY(GetCCLoginInfoObject()->CheckPasscode("123456"));
}

// Counts caption refreshes so languageSwitch can require one refresh after a switch and none when
// the language returns to the unit's.
class CountingMainWindow : public FakeMainWindow {
  public:
    void RefreshMenuCaptions() override { ++captionRefreshes; }
    int captionRefreshes = 0;
};

}  // namespace

// Each private slot is a Qt Test function. Each *_data slot supplies the rows of the test of the
// same name, and cleanup puts the globals back after each row.
class tst_CandCRules : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void load_data();
    void load();
    void loadResetsOnlyTheCancelFlag();
    void entry_data();
    void entry();
    void switches();
    void detectors_data();
    void detectors();
    void okStoresEachArea_data();
    void okStoresEachArea();
    void okLogin_data();
    void okLogin();
    void okResolutionRule();
    void okChecksUncheckedBoxes();
    void untouchedStoredValuesPass();
    void refusedEntryHeldUntilCorrected();
    void deliveryTextFillBlanks_data();
    void deliveryTextFillBlanks();
    void languageSwitch_data();
    void languageSwitch();
    void languageSwitchRefused_data();
    void languageSwitchRefused();

  private:
    // Builds the fake platform with the PC's decimal symbol, the label store and a model. It then
    // loads a fresh rules object. unitDecimal 1 stands for a unit using ",", as load() and entry()
    // map it.
    void Start(const QString& pcSymbol, bool rich = true, int unitDecimal = 0);
    // Created in Start and released in cleanup after the rules.
    std::unique_ptr<FakePlatform> m_platform;
    // The rules under test; each Start replaces it with a new object loaded from the model.
    std::unique_ptr<CandCConfigurationRules> m_rules;
    // A member, so its address stays fixed while Start registers it as the main window.
    CountingMainWindow m_window;
};

// Left empty: each test calls Start itself to choose its symbols, its fixture and its unit's
// decimal symbol.
void tst_CandCRules::init() {}

// The rules go first, then the platform. Then the global label store, the login object, the
// login-cancel flag, the mode that languageSwitch sets to 103 and the change-menu hook are
// cleared. The next row then starts with no login and no hook.
void tst_CandCRules::cleanup() {
    m_rules.reset();
    m_platform.reset();
    gobjAllLabels.reset();
    gobjCCLoginInfo.reset();
    gblnLoginCancel = false;
    bytQDTMode = 0;
    CandCConfigurationRules::SetChangeMenuStatus({});
}

// Every row begins with a fresh platform, so files copied or damaged by an earlier row never carry
// over.
void tst_CandCRules::Start(const QString& pcSymbol, bool rich, int unitDecimal) {
    m_platform = std::make_unique<FakePlatform>(pcSymbol);
    SetMainWindow(&m_window);
    // Assigning a fresh window after registering it keeps the registered address but zeroes the
    // login count, the caption count and the menu list.
    m_window = CountingMainWindow();
    // The label files and settings come from the data folder. Without them LoadLabelStore and the
    // language switch have nothing to read.
    QVERIFY(m_platform->CopyDataFile("English.txt"));
    QVERIFY(m_platform->CopyDataFile("French.txt"));
    QVERIFY(m_platform->CopyDataFile("Settings.ini"));
    QVERIFY(LoadLabelStore(0));
    if (rich) {
        CandCFixture::CreateRich(unitDecimal);
    } else {
        CandCFixture::CreateDefaults();
        // The defaults fixture gets the unit's decimal symbol set on top, so the four symbol pairs
        // apply to it too.
        CandCFixture::SetSyntax("DecimalSymbol", unitDecimal);
    }
    m_rules = std::make_unique<CandCConfigurationRules>();
    m_rules->Load();
    // Messages raised while loading are dropped, so each test counts only the boxes its own steps
    // show.
    m_platform->messages.shown.clear();
}

// One row per case and symbol pair, e.g. case 2 under unit "," and PC "." is titled "post-flow
// 999999, thousands symbol 0, unit ,, PC .". The row carries only the case's position, because a
// LoadCase with its std::function cannot go into a test column.
void tst_CandCRules::load_data() {
    QTest::addColumn<int>("caseNo");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("pc");
    for (int i = 0; i < LoadCases().size(); ++i)
        for (const auto& [unit, pc] :
             {std::pair{".", "."}, std::pair{",", ","}, std::pair{".", ","}, std::pair{",", "."}})
            QTest::addRow("%s, unit %s, PC %s", LoadCases()[i].name, unit, pc)
                << i << QString(unit) << QString(pc);
}

// Start loads the unmodified model once, modify changes it and the second Load must show the
// change. So Load has to reread every area rather than keep what it showed before.
void tst_CandCRules::load() {
    QFETCH(int, caseNo);
    QFETCH(QString, unit);
    QFETCH(QString, pc);
    const LoadCase& c = LoadCases()[caseNo];
    Start(pc, c.rich, unit == "," ? 1 : 0);
    c.modify();
    m_rules->Load();
    const CandCConfigurationRules& r = *m_rules;
    // Load always opens on tab 0, and the decimal list follows the unit's symbol: "," gives 1, "."
    // gives 0.
    QCOMPARE(r.Tab(), 0);
    QCOMPARE(r.Value("cboDecimal"), unit == "," ? 1 : 0);
    for (const Expect& e : c.expects) {
        const QByteArray what = e.name.toUtf8();
        if (e.text) {
            // The box expectations use {d}, the unit's symbol, and the kept-text expectations use
            // {p}, the PC's symbol. Under unit "," and PC "." the rich pulses box must read "12,5"
            // while strSetPulseVolume holds "12.5".
            const QString expected = Symbols(*e.text, unit, pc);
            // The name's prefix picks the source of the text, matching the note on Expect::text.
            const QString actual = e.name.startsWith("str")   ? KeptText(r, e.name)
                                   : e.name.startsWith("cbo") ? r.Control(e.name).placeholder
                                                              : r.Text(e.name);
            QVERIFY2(actual == expected, what + ": " + actual.toUtf8());
        }
        if (e.value) QVERIFY2(r.Value(e.name) == *e.value, what);
        if (e.enabled) QVERIFY2(r.Enabled(e.name) == *e.enabled, what);
        if (e.colour) QVERIFY2(r.Control(e.name).backColour == *e.colour, what);
    }
    // No load case shows a message, even those with stored values outside the lists.
    QVERIFY(m_platform->messages.shown.isEmpty());
}

// Load restores the tab, the texts, the ticks and the cancel flag from the model, but leaves
// blnTab2Visited set by the earlier visit to tab 2.
void tst_CandCRules::loadResetsOnlyTheCancelFlag() {
    Start(".");
    CandCConfigurationRules& r = *m_rules;
    RunScript(r, "tab:2;tab:0;cancel;set:txtCurrency(0)=TYPED;value:chkCF2=1");
    QVERIFY(r.blnTab2Visited && r.blnCancelPressed);
    r.Load();
    QVERIFY(r.blnTab2Visited);
    QVERIFY(!r.blnCancelPressed);
    QCOMPARE(r.Tab(), 0);
    QCOMPARE(r.Text("txtCurrency(0)"), QString("LABEL 0"));  // the model's value again
    QCOMPARE(r.Value("chkCF2"), 0);
}

// Typed and pasted entries and the check on leaving the box, under both symbols.
void tst_CandCRules::entry_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("pc");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");     // the box after leaving it
    QTest::addColumn<QString>("kept");     // the kept text ("-" for none)
    // "code N" names a validation message by number. "range LOW HIGH" builds message 3, LOW,
    // message 4 and HIGH, joined by single blanks.
    QTest::addColumn<QString>("message");  // "", "code N" or "range LOW HIGH"
    QTest::addColumn<int>("tab");          // the tab shown afterwards
    QTest::addColumn<bool>("focusBack");

    // The four pairs cover equal and crossed symbols, so a filter that mixes up the unit's symbol
    // and the PC's fails on the crossed rows.
    for (const auto& [unit, pc] :
         {std::pair{".", "."}, std::pair{",", ","}, std::pair{",", "."}, std::pair{".", ","}}) {
        const QString u(unit), p(pc);
        // Captures u and p by reference; the lambda is called only inside this loop pass, while
        // both still live.
        auto row = [&](const char* name, const QString& script, const QString& box,
                       const QString& text, const QString& kept, const QString& message, int tab,
                       bool back) {
            QTest::addRow("%s, unit %s, PC %s", name, unit, pc)
                << u << p << Symbols(script, u, p) << box << Symbols(text, u, p)
                << Symbols(kept, u, p) << Symbols(message, u, p) << tab << back;
        };
        // The box is shown without the leading zeros after leaving, while the kept text keeps
        // "0025" as typed. OK stores 25 (okStoresEachArea), and the kept text is what the change
        // detectors compare.
        row("pre-flow leading zeros", "set:txtPreFlow=;type:txtPreFlow=0025", "txtPreFlow", "25",
            "0025", "", 0, false);
        // Typed key by key, 'a' and '.' are refused in a whole-number box, so "1a.2" ends as "12".
        row("pre-flow letters refused", "set:txtPreFlow=;type:txtPreFlow=1a.2", "txtPreFlow", "12",
            "12", "", 0, false);
        // 1000000 is above 999999. The range message is shown, the box returns to the loaded
        // "1500", tab 1 is shown and the focus goes back.
        row("pre-flow one million", "set:txtPreFlow=;type:txtPreFlow=1000000", "txtPreFlow", "1500",
            "1500", "range 0 999999", 1, true);
        // An empty pre-flow gives message 5 and is set to "0", and the kept text follows.
        row("pre-flow empty", "set:txtPreFlow=", "txtPreFlow", "0", "0", "code 5", 1, true);
        // The grouping comes from the rich fixture's thousands choice, so "999,999" is expected
        // under all four symbol pairs.
        row("post-flow thousands", "set:txtPostFlow=;type:txtPostFlow=999999", "txtPostFlow",
            "999,999", "999999", "", 0, false);
        // With cancel pressed the range check is skipped. The box keeps the million, the kept text
        // stays "1500" and nothing is shown.
        row("pre-flow with cancel pressed", "cancel;set:txtPreFlow=;type:txtPreFlow=1000000",
            "txtPreFlow", "1000000", "1500", "", 0, false);
        // The second decimal symbol is refused, and so is a second digit after the symbol, so
        // "2{d}{d}55" ends as "2{d}5". The kept text holds the PC's symbol.
        row("pulses cut to one decimal", "set:txtSetpulvol=;type:txtSetpulvol=2{d}{d}55",
            "txtSetpulvol", "2{d}5", "2{p}5", "", 0, false);
        // A minus after a digit is refused, and of "." and "," only the unit's symbol passes, so
        // every pair ends at "2{d}5".
        row("pulses other symbol refused", "set:txtSetpulvol=;type:txtSetpulvol=2-.,5",
            "txtSetpulvol", "2{d}5", "2{p}5", "", 0, false);
        // A pasted minus at the front is kept, and the paste is held to one decimal digit.
        row("pulses pasted negative", "set:txtSetpulvol=;paste:txtSetpulvol=-12{d}34",
            "txtSetpulvol", "-12{d}4", "-12{p}4", "", 0, false);
        // -9999{d}9 is the lowest accepted value, and it passes without a message.
        row("pulses lower bound", "set:txtSetpulvol=;paste:txtSetpulvol=-9999{d}9", "txtSetpulvol",
            "-9999{d}9", "-9999{p}9", "", 0, false);
        // One digit too many below the bound. The range message shows the low bound with the PC's
        // symbol, the box keeps the refused text for correction and the kept value stays at
        // 12{p}5. Unlike pre-flow, the tab stays at 0.
        row("pulses below range", "set:txtSetpulvol=;paste:txtSetpulvol=-9999{d}95", "txtSetpulvol",
            "-9999{d}95", "12{p}5", "range -9999{p}9 999999", 0, true);
        // An empty pulses box gives message 1 and gets the loaded text back.
        row("pulses empty", "set:txtSetpulvol=", "txtSetpulvol", "12{d}5", "12{p}5", "code 1", 0,
            true);
        // A lone decimal symbol is treated as empty.
        row("pulses lone symbol", "set:txtSetpulvol=;type:txtSetpulvol={d}", "txtSetpulvol",
            "12{d}5", "12{p}5", "code 1", 0, true);
        // With source 0, address 3 is refused with message 10 and tab 1 is shown. The next row
        // shows that address 2 passes.
        row("address 3 with source 0", "value:cboDisplaySource=0;set:txtAddr=3", "txtAddr", "3",
            "-", "code 10", 1, true);
        row("address 2 with source 0", "value:cboDisplaySource=0;set:txtAddr=;type:txtAddr=2",
            "txtAddr", "2", "-", "", 0, false);
        // With source 1 the range is 1 to 32, so 33 and 0 both give the range message.
        row("address 33 with source 1", "set:txtAddr=33", "txtAddr", "33", "-", "range 1 32", 1,
            true);
        row("address 0", "set:txtAddr=0", "txtAddr", "0", "-", "range 1 32", 1, true);
        // A text that is not a number, or an empty one, gives message 5 and resets the box to "1".
        row("address not a number", "set:txtAddr=x", "txtAddr", "1", "-", "code 5", 1, true);
        row("address empty", "set:txtAddr=", "txtAddr", "1", "-", "code 5", 1, true);
        // 25 characters is too long for the tank ID. Message 2 is shown, the box is cleared and
        // tab 3 is shown.
        row("tank ID too long", "set:txtTankID=" + QString(25, 'A'), "txtTankID", "", "-", "code 2",
            3, true);
        // Unlike the pre-flow range check, the length check still runs with cancel pressed.
        row("tank ID too long, cancel pressed", "cancel;set:txtTankID=" + QString(25, 'A'),
            "txtTankID", "", "-", "code 2", 3, true);
        // The same length rule on the OEM message shows tab 1 instead.
        row("OEM message too long", "set:txtOEMMessage=" + QString(25, 'A'), "txtOEMMessage", "",
            "-", "code 2", 1, true);
        // Custom-field texts are upper-cased and lose characters the filter does not allow: "ab!c"
        // pasted becomes "ABC".
        row("custom field pasted", "set:txtCustField1=;paste:txtCustField1=ab!c", "txtCustField1",
            "ABC", "-", "", 0, false);
        // Typed key by key, "a(b)@c~" also ends as "ABC".
        row("custom field typed", "set:txtCF1=;type:txtCF1=a(b)@c~", "txtCF1", "ABC", "-", "", 0,
            false);
        // Display labels keep their blanks, trailing ones too, and are upper-cased: "a b " becomes
        // "A B ".
        row("display label kept blanks", "set:txtCurrency(3)=;type:txtCurrency(3)=a b ",
            "txtCurrency(3)", "A B ", "-", "", 0, false);
    }
}

// The script prepares the box, and LostFocus gives the outcome under test. The tab is read after
// it, because a refusal may show another tab.
void tst_CandCRules::entry() {
    QFETCH(QString, unit);
    QFETCH(QString, pc);
    QFETCH(QString, script);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QFETCH(QString, message);
    QFETCH(int, tab);
    QFETCH(bool, focusBack);
    Start(pc, true, unit == "," ? 1 : 0);
    CandCConfigurationRules& r = *m_rules;
    RunScript(r, script);
    const CandCOutcome outcome = r.LostFocus(box);
    QCOMPARE(r.Text(box), text);
    if (kept != "-") {
        // Only the pre-flow, post-flow and pulses rows give a kept text; the others carry "-", so
        // they never reach the pulses fallback.
        const QString keptNow = box == "txtPreFlow"    ? r.strPreFlow
                                : box == "txtPostFlow" ? r.strPostFlow
                                                       : r.strSetPulseVolume;
        QCOMPARE(keptNow, kept);
    }
    // "range 1 32" is rebuilt as message 3 + " 1 " + message 4 + " 32", so the test follows
    // whatever the label store holds for those messages.
    QString expected;
    if (message.startsWith("code "))
        expected = r.GetValidationMessage(message.mid(5).toInt());
    else if (message.startsWith("range "))
        expected = r.GetValidationMessage(3) + " " + message.section(' ', 1, 1) + " " +
                   r.GetValidationMessage(4) + " " + message.section(' ', 2, 2);
    if (expected.isEmpty()) {
        QVERIFY(m_platform->messages.shown.isEmpty());
    } else {
        // Exactly one box, with the OK button and an empty title, whenever a message is expected.
        QCOMPARE(m_platform->messages.shown.size(), 1);
        QCOMPARE(m_platform->messages.shown[0].text, expected);
        QCOMPARE(m_platform->messages.shown[0].buttons, MsgButtons::OK);
        QVERIFY(m_platform->messages.shown[0].title.isEmpty());
    }
    QCOMPARE(r.Tab(), tab);
    // Focus back and a failed outcome go together: a refused box names itself as the focus.
    QCOMPARE(outcome.focus == box, focusBack);
    QCOMPARE(outcome.passed, !focusBack);
}

// Runs on the rich fixture with "." for both symbols; each part builds on the state the previous
// one left.
void tst_CandCRules::switches() {
    Start(".");
    CandCConfigurationRules& r = *m_rules;
    // Unticking and ticking a custom field reloads its texts as loaded.
    RunScript(r, "set:txtCustField1=TYPED;set:txtCF1=X;value:chkCF1=0");
    QVERIFY(!r.Enabled("txtCustField1") && !r.Enabled("txtCF1"));
    QCOMPARE(r.Text("txtCustField1"), QString("TYPED"));  // texts unchanged when switched off
    RunScript(r, "value:chkCF1=1");
    QCOMPARE(r.Text("txtCustField1"), QString("FIELD 1"));
    QCOMPARE(r.Text("txtCF1"), QString("V1"));
    QCOMPARE(r.Control("txtCF1").backColour, kBoxWhite);
    // The tank ID/PIN list: only position 1 enables, and reloads.
    RunScript(r, "set:txtTankID=NEW;value:cboTankIDPINCtrl=2");
    QVERIFY(!r.Enabled("txtTankID"));
    RunScript(r, "value:cboTankIDPINCtrl=1");
    QCOMPARE(r.Text("txtTankID"), QString("TANK 7"));
    // The tank load box never comes on.
    RunScript(r, "value:chkTankLoad=0;value:chkTankLoad=1");
    QVERIFY(!r.Enabled("txtTankLoad"));
    QCOMPARE(r.Control("txtTankLoad").backColour, kBoxGrey);
    // Interlock: the options change their enabled state only.
    RunScript(r, "value:chkInterlockEnable=0");
    QVERIFY(!r.Enabled("optLockType(1)"));
    // Disabled options keep their white background; only the text boxes turn grey.
    QCOMPARE(r.Control("optLockType(1)").backColour, kBoxWhite);
    // Source 0 sets the address to 1; source 1 leaves it.
    RunScript(r, "set:txtAddr=7;value:cboDisplaySource=0");
    // Choosing source 0 overwrites any typed address with "1".
    QCOMPARE(r.Text("txtAddr"), QString("1"));
    RunScript(r, "set:txtAddr=7;value:cboDisplaySource=1");
    QCOMPARE(r.Text("txtAddr"), QString("7"));
    // The remaining switches.
    RunScript(r,
              "value:chkRemdisp=0;value:chkPulop=0;value:chkOEMEnable=0;"
              "value:chkDeliveryTimeout=0");
    for (const char* box : {"cboDisplaySource", "txtAddr", "txtSetpulvol", "txtOEMMessage",
                            "txtPreFlow", "txtPostFlow"}) {
        QVERIFY2(!r.Enabled(box), box);
        QCOMPARE(r.Control(box).backColour, kBoxGrey);
    }
    // Tab marks: 1 in the file state, 2 in the sheet's run state; 0 and 3 mark nothing.
    gblnCandCTab1Visited = false;
    RunScript(r, "tab:3;tab:0");
    QVERIFY(!gblnCandCTab1Visited && !r.blnTab2Visited);
    RunScript(r, "tab:1");
    QVERIFY(gblnCandCTab1Visited);
}

// Each row names which of the three change detectors must report a change after the script.
void tst_CandCRules::detectors_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("labels");
    QTest::addColumn<bool>("settings");
    QTest::addColumn<bool>("syntax");
    QTest::newRow("untouched") << "" << false << false << false;
    // Entering and leaving boxes without typing changes nothing, so no check on leaving may
    // rewrite a loaded value into a changed one.
    QTest::newRow("visited and left") << "enter:txtPreFlow;leave:txtPreFlow;enter:txtSetpulvol;"
                                         "leave:txtSetpulvol;leave:txtAddr;leave:txtTankID"
                                      << false << false << false;
    // A trailing blank counts as a change, so the comparison does not trim.
    QTest::newRow("OEM trailing blank") << "set:txtOEMMessage=WELCOME " << false << true << false;
    QTest::newRow("tank ID trailing blank") << "set:txtTankID=TANK 7 " << false << true << false;
    QTest::newRow("custom label trailing blank")
        << "set:txtCustField3=FIELD 3 " << false << true << false;
    // "01500" counts as changed although it is numerically the loaded 1500, while "1500" typed
    // again does not. The comparison is on the kept text, not on the grouped "1,500" in the box.
    QTest::newRow("pre-flow 01500")
        << "set:txtPreFlow=01500;leave:txtPreFlow" << false << true << false;
    QTest::newRow("pre-flow 1500 typed again")
        << "set:txtPreFlow=1500;leave:txtPreFlow" << false << false << false;
    // Pulses compare by value: "12.50" equals the loaded 12.5 and "12.6" does not.
    QTest::newRow("pulses same value")
        << "set:txtSetpulvol=12.50;leave:txtSetpulvol" << false << false << false;
    QTest::newRow("pulses new value")
        << "set:txtSetpulvol=12.6;leave:txtSetpulvol" << false << true << false;
    // Detectors compare against the loaded state, not a dirty flag, so a change undone reports
    // nothing. The same holds for the totalizer and the custom-field rows.
    QTest::newRow("lock type changed and back")
        << "value:optLockType(0)=1;value:optLockType(2)=1" << false << false << false;
    QTest::newRow("lock type changed") << "value:optLockType(1)=1" << false << true << false;
    // The language list belongs to the labels area, as do the display labels; the totalizer and
    // the decimal list belong to the syntax area.
    QTest::newRow("language only") << "value:cboLang=0" << true << false << false;
    QTest::newRow("display label") << "set:txtVolume(0)=LITRES" << true << false << false;
    QTest::newRow("custom field toggled twice")
        << "value:chkCF2=1;value:chkCF2=0" << false << false << false;
    QTest::newRow("custom field off, typed, on")
        << "value:chkCF1=0;set:txtCustField1=X;value:chkCF1=1" << false << false << false;
    QTest::newRow("address typed") << "set:txtAddr=13" << false << true << false;
    // "012" counts as changed against the loaded "12", as pre-flow's leading zero does.
    QTest::newRow("address with a leading zero") << "set:txtAddr=012" << false << true << false;
    QTest::newRow("security clear") << "value:chkClearSecurity=1" << false << true << false;
    QTest::newRow("display source")
        << "value:cboDisplaySource=0;set:txtAddr=12" << false << true << false;
    QTest::newRow("totalizer") << "value:cboTotalizer=1" << false << false << true;
    QTest::newRow("totalizer changed and back")
        << "value:cboTotalizer=1;value:cboTotalizer=2" << false << false << false;
    QTest::newRow("all three") << "value:cboLang=0;value:chkpreset=0;value:cboDecimal=1" << true
                               << true << true;
}

// Start(".") puts "." on both sides, so the pulses rows can write "12.50" literally.
void tst_CandCRules::detectors() {
    QFETCH(QString, script);
    QFETCH(bool, labels);
    QFETCH(bool, settings);
    QFETCH(bool, syntax);
    Start(".");
    RunScript(*m_rules, script);
    QCOMPARE(m_rules->IsLabelsChanged(), labels);
    QCOMPARE(m_rules->IsCandCSettingsChanged(), settings);
    QCOMPARE(m_rules->IsDisplaySyntaxChanged(), syntax);
}

// Each area changed alone: what OK stores.
void tst_CandCRules::okStoresEachArea_data() {
    QTest::addColumn<QString>("pc");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected");  // "what=value" read back from the model
    for (const char* pc : {".", ","}) {
        auto row = [pc](const char* name, const QString& script, const QStringList& expected) {
            QTest::addRow("%s, PC %s", name, pc) << QString(pc) << script << expected;
        };
        row("display label", "set:txtCurrency(2)=NEW ",
            {"label PresetDollars=NEW ", "labels changed"});
        // The OEM message is stored trimmed, "  HELLO  " as "HELLO". Storing the settings also
        // writes printer labels 17 and 91 from the loaded tank ID and custom field 1, and clears
        // 92 while custom field 2 is off.
        row("OEM message", "set:txtOEMMessage=  HELLO  ",
            {"oem=HELLO", "oemEnable=1", "menus", "printer17=TANK 7", "printer91=FIELD 1",
             "printer92="});
        row("OEM unticked keeps the text", "set:txtOEMMessage=OTHER;value:chkOEMEnable=0",
            {"oem=WELCOME", "oemEnable=0", "menus"});
        // With the tick off, OK stores the loaded texts, not the typed ones, and clears printer
        // label 91.
        row("custom field unticked keeps its kept texts",
            "set:txtCustField1=NEW1;set:txtCF1=NV;value:chkCF1=0",
            {"delivery CustomField1=FIELD 1", "delivery CF1=V1",
             "delivery CustomField1Enable=false", "printer91="});
        row("custom field ticked sets its printer label",
            "value:chkCF2=1;set:txtCustField2=NEW2;set:txtCF2=NV2",
            {"delivery CustomField2=NEW2", "delivery CF2=NV2", "printer92=NEW2"});
        row("tank control 1 sets printer label 17", "set:txtTankID=TANK 9",
            {"delivery TankID=TANK 9", "printer17=TANK 9"});
        // Tank control 2 keeps the loaded tank ID and clears printer label 17.
        row("tank control 2 keeps the kept texts", "set:txtTankID=TANK 9;value:cboTankIDPINCtrl=2",
            {"delivery TankID=TANK 7", "delivery TankIDPINCtrlEnable=2", "printer17="});
        row("pre-flow and pulses store their kept values",
            "set:txtPreFlow=0025;leave:txtPreFlow;set:txtSetpulvol=3{d}75;leave:txtSetpulvol",
            {"delivery PreFlow=25", "io SetPulseVolume=3.7"});
        row("address and source", "value:cboDisplaySource=0;set:txtAddr=2;leave:txtAddr",
            {"io DisplaySource=0", "io Address=2"});
        row("lock type", "value:optLockType(0)=1", {"io LockType=0"});
        // Clearing security stores status 1,1 and the listed passcode for user 1, and refreshes
        // the menus.
        row("security clear", "value:chkClearSecurity=1",
            {"security=1,1", "user1=862417", "menus"});
        // Changing the decimal list also sets the global decimal symbol, here ",", and leaves the
        // labels alone.
        row("display syntax", "value:cboDecimal=1;value:cboPresetVol=3",
            {"syntax DecimalSymbol=1", "syntax PresetVol=3", "decimal=,", "labels unchanged"});
    }
}

// Logged in first, so OK stores without the login dialog. The labels and delivery options are
// captured to check the areas OK must leave alone.
void tst_CandCRules::okStoresEachArea() {
    QFETCH(QString, pc);
    QFETCH(QString, script);
    QFETCH(QStringList, expected);
    Start(pc);
    LogIn(*m_platform);
    const QString labelsBefore = CandCFixture::Dump(gobjLanguageLabels->GetLanguageLabels());
    const KeyedCollection deliveryBefore = gobjDeliveryOptions->GetDeliveryOptions();
    // Start(pc) leaves the unit at ".", so {d} is replaced with "." and only {p} follows the row.
    RunScript(*m_rules, Symbols(script, ".", pc));
    // Cleared after the script, so only the menu changes made by OK are seen.
    m_window.menus.clear();
    const CandCOutcome outcome = m_rules->cmdOK_Click();
    QVERIFY(outcome.passed);
    QCOMPARE(m_window.ccLoginShown, 0);
    // Any expectation outside labels, syntax and decimal means the settings area was stored.
    // Without one, OK must refresh no menu and leave the delivery options as they were.
    const bool settingsExpected = std::any_of(expected.cbegin(), expected.cend(), [](auto& e) {
        return !e.startsWith("label") && !e.startsWith("syntax") && !e.startsWith("decimal");
    });
    for (const QString& e : expected) {
        const QString what = e.section('=', 0, 0);
        const QString value = e.section('=', 1);
        const QByteArray msg = e.toUtf8();
        if (what.startsWith("label "))
            QVERIFY2(gobjLanguageLabels->GetLanguageLabels().Item(what.mid(6)).toString() == value,
                     msg);
        else if (what.startsWith("delivery "))
            QVERIFY2(
                gobjDeliveryOptions->GetDeliveryOptions().Item(what.mid(9)).toString() == value,
                msg);
        else if (what.startsWith("io ")) {
            const QVariant item = gobjConfigureIO->GetConfigureIOValues().Item(what.mid(3));
            // Floats are printed with QString::number's default of six significant digits, so a
            // stored 3.7f reads "3.7" and compares with the row's text.
            const QString text = item.typeId() == QMetaType::Float ? QString::number(item.toFloat())
                                                                   : item.toString();
            QVERIFY2(text == value, msg);
        } else if (what.startsWith("syntax "))
            QVERIFY2(gobjDisplaySyntax->GetDisplaySyntax().Item(what.mid(7)).toString() == value,
                     msg);
        else if (what.startsWith("printer"))
            QVERIFY2(gobjPrinterLabels->GetPrinterLabel(what.mid(7).toInt()) == value, msg);
        else if (what == "oem")
            QCOMPARE(gobjOEMMessage->GetMessage(), value);
        else if (what == "oemEnable")
            QCOMPARE(int(gobjOEMMessage->GetOEMEnable()), value.toInt());
        else if (what == "security")
            QCOMPARE(QString("%1,%2")
                         .arg(gobjSecurityEnable->GetSecurityStatus()[0])
                         .arg(gobjSecurityEnable->GetSecurityStatus()[1]),
                     value);
        else if (what == "user1")
            QCOMPARE(gobjUser1->GetPasscode(), value);
        else if (what == "menus")
            QVERIFY(m_window.menus.contains("mnuSecurity") &&
                    m_window.menus.contains("mnuTemperatureCalibration") &&
                    m_window.menus.contains("mnuPricingTaxDiscount"));
        else if (what == "decimal")
            QCOMPARE(gstrDecimalSymbol, value);
        else if (what == "labels changed" || what == "labels unchanged")
            QCOMPARE(CandCFixture::Dump(gobjLanguageLabels->GetLanguageLabels()) == labelsBefore,
                     what == "labels unchanged");
    }
    if (!settingsExpected) {
        QVERIFY(m_window.menus.isEmpty());
        QCOMPARE(CandCFixture::Dump(gobjDeliveryOptions->GetDeliveryOptions()),
                 CandCFixture::Dump(deliveryBefore));
    }
    // A second opening shows what was stored.
    m_rules->Load();
    QVERIFY(!m_rules->IsLabelsChanged() && !m_rules->IsCandCSettingsChanged() &&
            !m_rules->IsDisplaySyntaxChanged());
}

void tst_CandCRules::okLogin_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("loggedInBefore");
    // Answer 0 also sets the login-cancel flag, and answer 2 logs in and accepts.
    QTest::addColumn<int>("answer");  // 0 cancel, 1 closed otherwise, 2 a valid passcode
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("closes");
    QTest::newRow("nothing changed") << "" << false << 0 << 0 << false << true;
    QTest::newRow("login held") << "set:txtOEMMessage=NEW" << true << 0 << 0 << true << true;
    QTest::newRow("login given") << "set:txtOEMMessage=NEW" << false << 2 << 1 << true << true;
    QTest::newRow("login cancelled")
        << "set:txtOEMMessage=NEW" << false << 0 << 1 << false << false;
    QTest::newRow("login closed") << "set:txtOEMMessage=NEW" << false << 1 << 1 << false << false;
}

// The fake dialog stands in for the user. It returns true only after a real login, so the rules
// must then find the login held and store.
void tst_CandCRules::okLogin() {
    QFETCH(QString, script);
    QFETCH(bool, loggedInBefore);
    QFETCH(int, answer);
    QFETCH(int, dialogs);
    QFETCH(bool, stored);
    QFETCH(bool, closes);
    Start(".");
    if (loggedInBefore) LogIn(*m_platform);
    m_window.ccLoginAnswer = [&] {
        if (answer == 0) gblnLoginCancel = true;
        if (answer == 2) LogIn(*m_platform);
        return answer == 2;
    };
    const QString before = CandCFixture::Snapshot();
    RunScript(*m_rules, script);
    QCOMPARE(m_rules->cmdOK_Click().passed, closes);
    QCOMPARE(m_window.ccLoginShown, dialogs);
    // A stored change alters the snapshot; a refused or empty OK leaves it equal.
    QCOMPARE(CandCFixture::Snapshot() != before, stored);
    // After OK the cancel flag is always clear, whether or not the fake set it.
    QVERIFY(!gblnLoginCancel);
    if (!closes) {
        // The sheet stays open with its edits; a second OK asks again.
        QCOMPARE(m_rules->Text("txtOEMMessage"), QString("NEW"));
        m_rules->cmdOK_Click();
        QCOMPARE(m_window.ccLoginShown, 2);
    }
}

// Logged in, so only the display-syntax rule can refuse OK.
void tst_CandCRules::okResolutionRule() {
    Start(".");
    LogIn(*m_platform);
    CandCConfigurationRules& r = *m_rules;
    const QString before = CandCFixture::Snapshot();
    // Totalizer 2, register 1, preset 3: refused before anything is stored.
    RunScript(r,
              "set:txtOEMMessage=NEW;value:cboTotalizer=2;value:cboRegisterVol=1;"
              "value:cboPresetVol=3");
    QVERIFY(!r.cmdOK_Click().passed);
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(m_platform->messages.shown[0].text,
             r.GetValidationMessage(6) + "\r\n" + r.GetValidationMessage(8));
    QCOMPARE(r.Tab(), 2);
    QCOMPARE(CandCFixture::Snapshot(), before);
    // 1, 1, 1 passes and stores the syntax and its decimal symbol at once.
    RunScript(r,
              "value:cboTotalizer=1;value:cboRegisterVol=1;value:cboPresetVol=1;"
              "value:cboDecimal=1");
    // Once the lists pass, one OK stores the syntax, the decimal symbol and the pending OEM
    // message together.
    QVERIFY(r.cmdOK_Click().passed);
    QCOMPARE(gobjDisplaySyntax->GetDisplaySyntax().Item("Totalizer").toInt(), 1);
    QCOMPARE(gstrDecimalSymbol, QString(","));
    QCOMPARE(gobjOEMMessage->GetMessage(), QString("NEW"));

    // A stored syntax that breaks the rule blocks every OK until a list changes.
    CandCFixture::SetSyntax("Totalizer", 2);
    CandCFixture::SetSyntax("RegisterVol", 0);
    // Reloading a stored syntax that breaks the rule refuses OK with a message each time; two
    // presses give two boxes until a list is changed.
    r.Load();
    m_platform->messages.shown.clear();
    QVERIFY(!r.cmdOK_Click().passed);
    QVERIFY(!r.cmdOK_Click().passed);
    QCOMPARE(m_platform->messages.shown.size(), 2);
    RunScript(r, "value:cboTotalizer=0");
    QVERIFY(r.cmdOK_Click().passed);
}

// cmdOK_Click's argument names the box with the focus, which OK checks even when cancel skipped
// its check on leaving.
void tst_CandCRules::okChecksUncheckedBoxes() {
    Start(".");
    LogIn(*m_platform);
    CandCConfigurationRules& r = *m_rules;
    const QString before = CandCFixture::Snapshot();
    // Enter in pre-flow with one million, unchecked: the range message, nothing stored.
    RunScript(r, "set:txtOEMMessage=NEW;enter:txtPreFlow;set:txtPreFlow=1000000;cancel");
    // The million in pre-flow is refused by OK: one message, the focus back to the box and the
    // snapshot unchanged.
    const CandCOutcome outcome = r.cmdOK_Click("txtPreFlow");
    QVERIFY(!outcome.passed);
    QCOMPARE(outcome.focus, QString("txtPreFlow"));
    QCOMPARE(CandCFixture::Snapshot(), before);
    QCOMPARE(m_platform->messages.shown.size(), 1);
    // An address left empty never reaches the model empty.
    m_platform->messages.shown.clear();
    RunScript(r, "set:txtAddr=");
    // With the focus on the OEM box, OK still checks the empty address. It sets the box to "1",
    // moves the focus there and stores nothing.
    QCOMPARE(r.cmdOK_Click("txtOEMMessage").focus, QString("txtAddr"));
    QCOMPARE(r.Text("txtAddr"), QString("1"));
    QCOMPARE(CandCFixture::Snapshot(), before);
    // Checked values pass on the next OK.
    QVERIFY(r.cmdOK_Click().passed);
    QCOMPARE(gobjConfigureIO->GetConfigureIOValues().Item("Address").toInt(), 1);
}

// Stored values outside the boxes' rules, untouched: leaving their boxes shows nothing and puts
// their loaded texts back, and OK stores nothing and asks no login.
void tst_CandCRules::untouchedStoredValuesPass() {
    // Unit "," with PC ",". The stored values set next lie outside the boxes' rules: address 5
    // with source 0, pre-flow above 999999, pulses above range and a 30-character OEM message.
    Start(",", true, 1);
    CandCFixture::SetIO("DisplaySource", 0);
    CandCFixture::SetIO("Address", 5);
    CandCFixture::SetIO("SetPulseVolume", QVariant::fromValue<float>(123456.5f));
    CandCFixture::SetDelivery("PreFlow", 1234567);
    gobjOEMMessage->SetMessage(QString(30, u'M'));
    CandCConfigurationRules& r = *m_rules;
    r.Load();
    const QString before = CandCFixture::Snapshot();
    const QStringList boxes{"txtAddr", "txtPreFlow", "txtSetpulvol", "txtOEMMessage"};
    QStringList loaded;
    for (const QString& box : boxes) loaded << r.Text(box);
    // The loaded texts as formatted with the unit's symbols and the fixture's thousands choice.
    QCOMPARE(loaded, (QStringList{"5", "1234,567", "123,456,5", QString(30, u'M')}));
    // Entering and leaving each box must neither show a message nor rewrite its text.
    for (const QString& box : boxes) RunScript(r, "enter:" + box + ";leave:" + box);
    for (int i = 0; i < boxes.size(); ++i) QCOMPARE(r.Text(boxes[i]), loaded[i]);
    QVERIFY(m_platform->messages.shown.isEmpty());
    // The loaded address typed back is untouched too, unless the display source changed.
    RunScript(r, "set:txtAddr=;type:txtAddr=5;leave:txtAddr");
    QVERIFY(m_platform->messages.shown.isEmpty());
    // Nothing differs from the model, so OK passes without a login dialog and stores nothing.
    QVERIFY(r.cmdOK_Click("txtAddr").passed);
    QCOMPARE(m_window.ccLoginShown, 0);
    QCOMPARE(CandCFixture::Snapshot(), before);
    CandCFixture::SetIO("DisplaySource", 1);
    r.Load();
    // Once the source has changed from its loaded value, the same address 5 is refused with
    // message 10.
    RunScript(r, "value:cboDisplaySource=0;set:txtAddr=5;leave:txtAddr");
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(m_platform->messages.shown[0].text, r.GetValidationMessage(10));
}

// A refused pulses entry stays in its box for correction, also when the box gets the focus
// back; OK shows its message again, shows its tab and stores nothing until it is corrected.
void tst_CandCRules::refusedEntryHeldUntilCorrected() {
    // Logged in, so the held refusal is the only thing that stops OK.
    Start(".");
    LogIn(*m_platform);
    CandCConfigurationRules& r = *m_rules;
    const QString before = CandCFixture::Snapshot();
    RunScript(r,
              "set:txtOEMMessage=NEW;enter:txtSetpulvol;set:txtSetpulvol=1234567;"
              "leave:txtSetpulvol;enter:txtSetpulvol");
    // Leaving with 1234567 gives one message; entering again keeps the refused text and its
    // refused state.
    QCOMPARE(m_platform->messages.shown.size(), 1);
    QCOMPARE(r.Text("txtSetpulvol"), QString("1234567"));
    QVERIFY(r.IsRefused("txtSetpulvol"));
    RunScript(r, "tab:3");
    for (const QString& focused : {QString("txtSetpulvol"), QString("txtOEMMessage")}) {
        const CandCOutcome outcome = r.cmdOK_Click(focused);
        QVERIFY(!outcome.passed);
        QCOMPARE(outcome.focus, QString("txtSetpulvol"));
        // Each OK shows the message again, switches from tab 3 to tab 1 and sends the focus to the
        // pulses box, whichever box had it.
        QCOMPARE(r.Tab(), 1);
        QCOMPARE(r.Text("txtSetpulvol"), QString("1234567"));
    }
    // One message from leaving plus one for each of the two OK presses.
    QCOMPARE(m_platform->messages.shown.size(), 3);
    QCOMPARE(m_platform->messages.shown[2].text, m_platform->messages.shown[0].text);
    QCOMPARE(CandCFixture::Snapshot(), before);
    RunScript(r, "set:txtSetpulvol=25");
    // A new text clears the refused state at once, before any leave.
    QVERIFY(!r.IsRefused("txtSetpulvol"));
    QVERIFY(r.cmdOK_Click("txtSetpulvol").passed);
    QCOMPARE(gobjConfigureIO->GetConfigureIOValues().Item("SetPulseVolume").toFloat(), 25.0f);
    QCOMPARE(gobjOEMMessage->GetMessage(), QString("NEW"));
}

// Each row loads a delivery text padded with blanks, runs a script and checks what the box shows
// and what OK stores.
void tst_CandCRules::deliveryTextFillBlanks_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");  // as an F08 unit sends it back, filled with blanks
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("shown");  // the box's text after the script
    QTest::addColumn<QString>("kept");   // what OK stores
    // "AB" followed by 22 blanks, 24 characters in all.
    const QString ab = QStringLiteral("AB") + QString(22, u' ');
    QTest::newRow("tank ID untouched") << "txtTankID"
                                       << "TankID" << ab << ""
                                       << "AB" << ab;
    QTest::newRow("tank ID typed after AB") << "txtTankID"
                                            << "TankID" << ab << "type:txtTankID=CD"
                                            << "ABCD"
                                            << "ABCD";
    // Typing back to the loaded text without blanks counts as untouched, so the padded text is
    // stored again.
    QTest::newRow("tank ID typed back") << "txtTankID"
                                        << "TankID" << ab << "type:txtTankID=C;set:txtTankID=AB"
                                        << "AB" << ab;
    QTest::newRow("tank default at its width") << "txtTankDefault"
                                               << "TankDefault"
                                               << "ABCDEFGH  "
                                               << "type:txtTankDefault=I"
                                               << "ABCDEFGHI"
                                               << "ABCDEFGHI";
    QTest::newRow("custom field label") << "txtCustField1"
                                        << "CustomField1"
                                        << "AB           "
                                        << "type:txtCustField1=X"
                                        << "ABX"
                                        << "ABX";
    // Switching the field off and on reloads the loaded text, so the typed X is lost and the
    // padded text is stored.
    QTest::newRow("custom field label switched off and on")
        << "txtCustField1"
        << "CustomField1"
        << "AB           "
        << "type:txtCustField1=X;value:chkCF1=0;value:chkCF1=1"
        << "AB"
        << "AB           ";
}

// A delivery text filled with blanks to its field's width shows without them, so the user can
// type after it; an untouched box keeps the stored text with its blanks, an edited one stores
// what was typed. Leaving the box shows nothing.
void tst_CandCRules::deliveryTextFillBlanks() {
    // Logged in, so OK stores without a dialog; the padded text is put into the model and loaded
    // again before the script.
    QFETCH(QString, box);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, script);
    QFETCH(QString, shown);
    QFETCH(QString, kept);
    Start(".");
    LogIn(*m_platform);
    CandCFixture::SetDelivery(key, stored);
    m_rules->Load();
    RunScript(*m_rules, script);
    QCOMPARE(m_rules->Text(box), shown);
    QVERIFY(m_rules->LostFocus(box).passed);
    QVERIFY(m_platform->messages.shown.isEmpty());
    // A change is reported only when what OK will store differs from the padded text loaded.
    QCOMPARE(m_rules->IsCandCSettingsChanged(), kept != stored);
    QVERIFY(m_rules->cmdOK_Click().passed);
    QCOMPARE(gobjDeliveryOptions->GetDeliveryOptions().Item(key).toString(), kept);
}

// Each row switches to the other language, with the PC symbol the language in its name would use.
void tst_CandCRules::languageSwitch_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("pc");
    QTest::newRow("English to French") << 0 << ".";
    QTest::newRow("French to English") << 1 << ",";
}

// The model's language and the label store both start at from, so the sheet opens in that
// language.
void tst_CandCRules::languageSwitch() {
    QFETCH(int, from);
    QFETCH(QString, pc);
    Start(pc);
    gobjLanguageLabels->SetLanguage(static_cast<qint16>(from));
    QVERIFY(LoadLabelStore(static_cast<qint16>(from)));
    LogIn(*m_platform);
    // The status state is set to 103 before OK, and after the switch the window must show it again
    // with its message box.
    bytQDTMode = 103;
    CandCConfigurationRules& r = *m_rules;
    r.Load();
    // Two languages, so 0 goes to 1 and 1 goes to 0.
    const int to = 1 - from;
    // The target language's labels, read straight from its file, give the expected texts.
    clsAllLabels target;
    QVERIFY(target.LoadFromLabelFile(static_cast<qint16>(to)));
    // Stored label and delivery texts are expected in upper case.
    const auto upper = [&](const char* id) { return target.Text(id).toUpper(); };

    // The typed display label and custom-field text are replaced by the new language's defaults
    // when OK switches.
    RunScript(r, QString("value:cboLang=%1;set:txtCurrency(0)=TYPED;set:txtCF3=X").arg(to));
    QVERIFY(r.cmdOK_Click().passed);
    QCOMPARE(gobjLanguageLabels->GetLanguage(), to);
    QCOMPARE(GetLabelText("15130100"), target.Text("15130100"));
    QCOMPARE(m_window.captionRefreshes, 1);
    QCOMPARE(m_window.statusState, 103);
    // The only message is the one state 103 raises again, shown with the critical icon.
    QCOMPARE(m_platform->messages.shown.size(), 1);  // state 103's box again
    QCOMPARE(m_platform->messages.shown[0].icon, MsgIcon::Critical);
    // Every printer label holds the new language's default.
    clsPrinterLabels expected;
    // Swaps an empty label set into the global, lets LoadDefaultPrinterLabels fill it, then swaps
    // back. expected then holds the defaults while the global keeps what OK stored.
    std::swap(*gobjPrinterLabels, expected);
    LoadDefaultPrinterLabels();
    std::swap(*gobjPrinterLabels, expected);
    // Labels 1 to kLabelCount - 1 are compared; index 0 is left out.
    for (int n = 1; n < clsPrinterLabels::kLabelCount; ++n)
        QCOMPARE(gobjPrinterLabels->GetPrinterLabel(n), expected.GetPrinterLabel(n));
    // The fifteen labels and the tank, custom-field (a disabled field 3 too) and tank-load texts.
    const KeyedCollection labels = gobjLanguageLabels->GetLanguageLabels();
    QCOMPARE(labels.Item("PriceDollars").toString(), upper("15130106"));
    QCOMPARE(labels.Item("GallonsMinute").toString(), upper("15130116"));
    const KeyedCollection d = gobjDeliveryOptions->GetDeliveryOptions();
    QCOMPARE(d.Item("TankID").toString(), upper("21130213"));
    QCOMPARE(d.Item("TankDefault").toString(), upper("21130214"));
    QCOMPARE(d.Item("CustomField3").toString(), upper("30000012"));
    QCOMPARE(d.Item("CF3").toString(), upper("30000013"));
    QCOMPARE(d.Item("CustomField7").toString(), upper("30000028"));
    QCOMPARE(d.Item("TankLoad").toString(), upper("30000030"));
    // Numeric settings such as pre-flow survive the switch unchanged.
    QCOMPARE(d.Item("PreFlow").toInt(), 1500);
    // The boxes keep the state their switches give.
    QVERIFY(!r.Enabled("txtCF2") && r.Enabled("txtCF3") && r.Enabled("txtTankID"));
    QVERIFY(!r.Enabled("txtTankLoad"));

    // Back to the unit's language: no switch.
    r.Load();
    m_window.captionRefreshes = 0;
    RunScript(r, QString("value:cboLang=%1;value:cboLang=%2").arg(from).arg(to));
    QVERIFY(r.cmdOK_Click().passed);
    QCOMPARE(m_window.captionRefreshes, 0);
}

void tst_CandCRules::languageSwitchRefused_data() {
    // "remove" deletes French.txt, "truncate" cuts it in half and "drop ID" replaces every copy of
    // that ID's text so the label cannot be found.
    QTest::addColumn<QString>("damage");  // what happens to French.txt
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "remove"
                             << "00000079";
    QTest::newRow("damaged") << "truncate"
                             << "00000015";
    QTest::newRow("printer label missing") << "drop 22160150"
                                           << "00000015";
}

// Starts in language 0 and asks for language 1, so the damaged French file is the one read.
void tst_CandCRules::languageSwitchRefused() {
    QFETCH(QString, damage);
    QFETCH(QString, message);
    Start(".");
    gobjLanguageLabels->SetLanguage(0);
    m_rules->Load();
    LogIn(*m_platform);
    const QString path = QDir(m_platform->folder()).filePath("French.txt");
    if (damage == "remove") {
        QVERIFY(QFile::remove(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray content = file.readAll();
        file.close();
        // chop removes the last half, e.g. a 1000-byte file keeps its first 500 bytes.
        if (damage == "truncate") content.chop(content.size() / 2);
        if (damage.startsWith("drop ")) content.replace(damage.mid(5).toLatin1(), "99999998");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
    }
    const QString before = CandCFixture::Snapshot();
    const QString caption = GetLabelText("15130100");
    RunScript(*m_rules, "value:cboLang=1;set:txtOEMMessage=NEW");
    // A file that cannot serve the switch refuses OK with the row's message. The model, the
    // caption label, the language, the window's captions and the sheet's edits all stay as they
    // were, the OEM change included.
    QVERIFY(!m_rules->cmdOK_Click().passed);
    QCOMPARE(m_platform->messages.shown.last().text, GetLabelText(message));
    QCOMPARE(CandCFixture::Snapshot(), before);
    QCOMPARE(GetLabelText("15130100"), caption);
    QCOMPARE(gobjLanguageLabels->GetLanguage(), 0);
    QCOMPARE(m_window.captionRefreshes, 0);
    QCOMPARE(m_rules->Value("cboLang"), 1);  // the sheet keeps its edits
}

// QTEST_MAIN builds the application object and runs every private slot in order, each *_data slot
// before its test, with init and cleanup around each row.
QTEST_MAIN(tst_CandCRules)
#include "tst_candcrules.moc"
