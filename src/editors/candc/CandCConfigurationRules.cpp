/*
 * Keeps the CandC configuration sheet's controls as named values, texts, enable states and colours
 * in m_controls, with no widgets of its own. LoadCandCValues fills them from the global model
 * objects and records what each text box showed in m_entries. The user's actions arrive through
 * EditText, SetValue, GotFocus and LostFocus, where the number boxes are checked and refused
 * entries are marked. cmdOK_Click reruns the checks still pending, then compares the controls with
 * the loaded collections and tries each changed area on a copy. It asks for a login before it
 * stores only the changed areas.
 */
#include "editors/candc/CandCConfigurationRules.h"

#include <QFileInfo>
#include <memory>
#include <utility>

#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modDecimalThousand.h"
#include "core/modDisplayPatterns.h"
#include "link/modCommunications.h"
#include "model/DisplayPatternBuilder.h"
#include "model/FileState.h"
#include "model/ItemConversion.h"
#include "model/clsCCLoginInfo.h"
#include "model/clsConfigureIO.h"
#include "model/clsDeliveryOptions.h"
#include "model/clsDisplaySyntax.h"
#include "model/clsLanguageLabels.h"
#include "model/clsOEMMessage.h"
#include "model/clsPrinterLabels.h"
#include "model/clsSecurityEnable.h"
#include "model/clsSetUpLoginInfo.h"
#include "model/clsSystemOptions.h"

namespace {

const QString kCboLang = QStringLiteral("cboLang");
const QString kTxtPreFlow = QStringLiteral("txtPreFlow");
const QString kTxtPostFlow = QStringLiteral("txtPostFlow");
const QString kTxtSetpulvol = QStringLiteral("txtSetpulvol");
const QString kTxtAddr = QStringLiteral("txtAddr");
const QString kCboDisplaySource = QStringLiteral("cboDisplaySource");
const QString kCboTankIDPINCtrl = QStringLiteral("cboTankIDPINCtrl");

// Keys of colLanguageLabels in label-box order: index 0 to 10 belong to txtCurrency(0..10), and 11
// to 14 belong to txtVolume(0..3).
const QStringList kLabelKeys = {"PriceDollars",  "DollarPrice",   "PresetDollars", "DollarRemain",
                                "DollarPreset",  "EnterPrice",    "ClearPrice",    "ChangePrice",
                                "PriceCode",     "NoPriceEntry",  "Price",         "Gallons",
                                "PresetGallons", "GallonsPreset", "GallonsMinute"};

// Items shared by every syntax list except cboDecimal, cboThousands and cboTotalizer; a stored
// value is a position in the list.
const QStringList kResolutionItems = {"888888",  "88888.8", "8888.88",
                                      "888.888", "88.8888", "8.88888"};

QString CF(int n) {
    return QStringLiteral("CF%1").arg(n);
}
QString CustomField(int n) {
    return QStringLiteral("CustomField%1").arg(n);
}
QString CustomFieldEnable(int n) {
    return QStringLiteral("CustomField%1Enable").arg(n);
}
QString ChkCF(int n) {
    return QStringLiteral("chkCF%1").arg(n);
}
QString TxtCustField(int n) {
    return QStringLiteral("txtCustField%1").arg(n);
}
QString TxtCF(int n) {
    return QStringLiteral("txtCF%1").arg(n);
}
// optLockType(0), optLockType(1) and optLockType(2) are the three lock-type options that Assign
// handles as a group.
QString Opt(int i) {
    return CandCConfigurationRules::Indexed(QStringLiteral("optLockType"), i);
}

// A switch and the boxes it enables: on when its value is 1 (check box) or its position is 1
// (tank ID/PIN list); the tank-load switch never enables its box.
struct EnableRule {
    // Name of the switch control whose value drives the rule.
    QString sw;
    QStringList boxes;
    QStringList reloadKeys;  // texts reloaded from colDeliveryOptions when switched on
    // False leaves the boxes' back colour as it is; only the lock-type options use this.
    bool colour = true;
    // Forces the boxes off whatever the switch holds; only chkTankLoad sets it.
    bool neverOn = false;
};

// Built once on first call. FindRule scans it in order and returns the first rule with a matching
// switch name.
const QList<EnableRule>& EnableRules() {
    static const QList<EnableRule> rules = [] {
        QList<EnableRule> r;
        // reloadKeys pair with boxes by index: TankID reloads txtTankID and TankDefault reloads
        // txtTankDefault. ApplyEnable indexes boxes by reload key, so no rule may have more reload
        // keys than boxes.
        r.append({kCboTankIDPINCtrl, {"txtTankID", "txtTankDefault"}, {"TankID", "TankDefault"}});
        r.append({"chkTankLoad", {"txtTankLoad"}, {}, true, true});
        for (int n = 1; n <= CandCConfigurationRules::kCustomFields; ++n)
            r.append({ChkCF(n), {TxtCustField(n), TxtCF(n)}, {CustomField(n), CF(n)}});
        r.append({"chkDeliveryTimeout", {kTxtPreFlow, kTxtPostFlow}, {}});
        r.append({"chkInterlockEnable", {Opt(0), Opt(1), Opt(2)}, {}, false});
        r.append({"chkOEMEnable", {"txtOEMMessage"}, {}});
        r.append({"chkPulop", {kTxtSetpulvol}, {}});
        r.append({"chkRemdisp", {kCboDisplaySource, kTxtAddr}, {}});
        return r;
    }();
    return rules;
}

const EnableRule* FindRule(const QString& sw) {
    for (const EnableRule& rule : EnableRules())
        if (rule.sw == sw) return &rule;
    return nullptr;
}

// Turns the stored item's bool into the 1 or 0 a check box holds.
int Flag(const KeyedCollection& col, const QString& key) {
    return col.Item(key).toBool() ? 1 : 0;
}

// The raw text ItemToText gives an item. strPreFlow, strPostFlow and the address are loaded and
// compared in this form, so an untouched box never reads as changed.
QString PcNumberText(const QVariant& item) {
    QString text;
    ItemToText(item, &text);
    return text;
}

// The text the PC writes for the stored single.
QString PcSingleText(const QVariant& item) {
    float value = 0.0f;
    ItemToSingle(item, &value);
    return SingleToText(value);
}

// Swaps the PC's locale decimal symbol for the unit's decimal character; e.g. with ',' on the PC
// and '.' on the unit, "12,5" becomes "12.5". Equal symbols leave the text as it is.
QString PcToUnitSymbol(QString text) {
    const QString pc = GetLocaleDecimalSymbol();
    const QString unit = QString(UnitDecimalChar());
    if (pc != unit) text.replace(pc, unit);
    return text;
}

// Static hook set by SetChangeMenuStatus; while it holds a function, ChangeMenuStatus calls it
// instead of updating the main window's menus.
std::function<void()>& MenuStatusHook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

// ---- Names and fixed lists ----------------------------------------------------------------

QString CandCConfigurationRules::Indexed(const QString& name, int index) {
    // e.g. Indexed("txtCurrency", 3) gives "txtCurrency(3)", the name form used for every indexed
    // control.
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

// e.g. index 4 gives txtCurrency(4), and index 12 gives txtVolume(1).
QString CandCConfigurationRules::LabelBox(int index) {
    return index < 11 ? Indexed(QStringLiteral("txtCurrency"), index)
                      : Indexed(QStringLiteral("txtVolume"), index - 11);
}

// QStringList::value gives an empty key for an index past the list.
QString CandCConfigurationRules::LabelKey(int index) {
    return kLabelKeys.value(index);
}

// Order matters: load, change check and build all pair the i-th list with
// clsDisplaySyntax::Keys()[i].
const QStringList& CandCConfigurationRules::SyntaxLists() {
    static const QStringList lists = {
        "cboDecimal",     "cboThousands",   "cboPresetVol",    "cboPresetCur",     "cboPresetPrice",
        "cboRegisterVol", "cboRegisterCur", "cboRegisterRate", "cboRegisterPrice", "cboTotalizer"};
    return lists;
}

// A name that is no syntax list gets no items, which makes ListCount 0 for it.
QStringList CandCConfigurationRules::SyntaxItems(const QString& list) {
    if (list == QLatin1String("cboDecimal")) return {"8,888.88", "8,888,88"};
    if (list == QLatin1String("cboThousands")) return {"88.888.8", "88,888.8", "88888.8"};
    if (list == QLatin1String("cboTotalizer")) return {"88888888", "8888888.8", "888888.88"};
    if (SyntaxLists().contains(list)) return kResolutionItems;
    return {};
}

// Number of positions in a list control; 0 marks a control that is no list, which Reset and
// SetValue use to tell lists apart. e.g. cboTankIDPINCtrl has 3 positions and chkPulop has 0.
int CandCConfigurationRules::ListCount(const QString& list) {
    if (list == kCboLang || list == kCboDisplaySource) return 2;
    if (list == kCboTankIDPINCtrl) return 3;
    return static_cast<int>(SyntaxItems(list).size());
}

// Each text box with its tab, entry kind, typing limit and whether LostFocus checks its length.
// Label boxes sit on tab 0, the number boxes and the OEM message on tab 1, and the tank and
// custom-field boxes on tab 3.
const QList<CandCBoxInfo>& CandCConfigurationRules::Boxes() {
    static const QList<CandCBoxInfo> boxes = [] {
        QList<CandCBoxInfo> b;
        for (int i = 0; i < kLabelBoxes; ++i) b.append({LabelBox(i), 0, EntryKind::DeviceText, 24});
        b.append({"txtOEMMessage", 1, EntryKind::DeviceText, 24, true});
        b.append({kTxtPreFlow, 1, EntryKind::Digits, 7});
        b.append({kTxtPostFlow, 1, EntryKind::Digits, 7});
        b.append({kTxtSetpulvol, 1, EntryKind::DecimalNumber, 8});
        b.append({kTxtAddr, 1, EntryKind::Digits, 2});
        // Limit 0 puts no typing limit on txtTankLoad, because EditText applies a limit only above
        // 0.
        b.append({"txtTankLoad", 1, EntryKind::DeviceText, 0});
        b.append({"txtTankID", 3, EntryKind::DeviceText, 24, true});
        b.append({"txtTankDefault", 3, EntryKind::DeviceText, 10, true});
        // Typing limits of txtCF1 to txtCF7, read at n - 1.
        const int cfLimits[kCustomFields] = {13, 13, 8, 6, 6, 6, 6};
        for (int n = 1; n <= kCustomFields; ++n) {
            b.append({TxtCustField(n), 3, EntryKind::DeviceText, 13, true});
            b.append({TxtCF(n), 3, EntryKind::DeviceText, cfLimits[n - 1], true});
        }
        return b;
    }();
    return boxes;
}

// Linear search; null for a name that is no text box, such as a switch or a list.
const CandCBoxInfo* CandCConfigurationRules::Box(const QString& name) {
    for (const CandCBoxInfo& box : Boxes())
        if (box.name == name) return &box;
    return nullptr;
}

// m_order fixes the controls Reset creates, in this order: language list, text boxes, switches and
// lock options, custom-field switches, then syntax lists.
CandCConfigurationRules::CandCConfigurationRules() {
    m_order << kCboLang;
    for (const CandCBoxInfo& box : Boxes()) m_order << box.name;
    m_order << QStringList{"chkOEMEnable",
                           "chkEnableSecurity",
                           "chkClearSecurity",
                           "chkDeliveryTimeout",
                           "chkPriceChange",
                           "chkAuthorizationRequired",
                           "chkTankLoad",
                           "chkpreset",
                           "chkgrossview",
                           "chkmultical",
                           "chkmultidelv",
                           "chkEmerstop",
                           "chkRemstartstop",
                           "chkInterlockEnable",
                           Opt(0),
                           Opt(1),
                           Opt(2),
                           "chkPulop",
                           "chkRemdisp",
                           kCboDisplaySource,
                           kCboTankIDPINCtrl};
    for (int n = 1; n <= kCustomFields; ++n) m_order << ChkCF(n);
    m_order << SyntaxLists();
    // Reset runs last, so every control in m_order exists before any load or read.
    Reset();
}

// ---- State ----------------------------------------------------------------------------------

const CandCControl& CandCConfigurationRules::Control(const QString& name) const {
    // An unknown name reads as a default control, so reads never insert; writes go through Ctl.
    static const CandCControl none;
    const auto found = m_controls.constFind(name);
    return found == m_controls.constEnd() ? none : found.value();
}

CandCControl& CandCConfigurationRules::Ctl(const QString& name) {
    // operator[] inserts a default control for a new name, so a write always lands even for names
    // outside m_order.
    return m_controls[name];
}

void CandCConfigurationRules::Reset() {
    m_controls.clear();
    for (const QString& name : m_order) {
        CandCControl control;
        // A list starts at -1, no position chosen; any other control keeps the default value.
        if (ListCount(name) > 0) control.value = -1;
        m_controls.insert(name, control);
    }
    // Clears the dirty list and every shown-state record, so checks after a reload start afresh.
    m_dirty.clear();
    m_entries.Clear();
}

void CandCConfigurationRules::SetBoxEnabled(const QString& name, bool enabled, bool colour) {
    CandCControl& control = Ctl(name);
    control.enabled = enabled;
    // With colour false the back colour is left as it is.
    if (colour) control.backColour = enabled ? kBoxWhite : kBoxGrey;
}

void CandCConfigurationRules::ApplyEnable(const QString& switchName, bool on, bool reload) {
    const EnableRule* rule = FindRule(switchName);
    if (!rule) return;
    // neverOn keeps txtTankLoad disabled whatever chkTankLoad says.
    on = on && !rule->neverOn;
    for (const QString& box : rule->boxes) SetBoxEnabled(box, on, rule->colour);
    // When switching on with reload, box i gets the stored text under reloadKeys[i] through
    // ShowDeliveryText, which records its shown state again.
    if (on && reload) {
        for (int i = 0; i < rule->reloadKeys.size(); ++i)
            ShowDeliveryText(rule->boxes[i],
                             colDeliveryOptions.Item(rule->reloadKeys[i]).toString());
    }
}

// Acts like a control's change handler: a switch applies its rule, on only at value 1. Choosing
// display source 0 puts "1" into the address box.
void CandCConfigurationRules::RunHandler(const QString& name) {
    const int value = Control(name).value;
    if (FindRule(name)) {
        ApplyEnable(name, value == 1, true);
    } else if (name == kCboDisplaySource && value == 0) {
        Ctl(kTxtAddr).text = QStringLiteral("1");
    }
}

void CandCConfigurationRules::Assign(const QString& name, int value) {
    // The lock-type options form a group. Setting one to 1 clears the other two, while setting one
    // to 0 clears only that one. No handler runs either way.
    if (name.startsWith(QLatin1String("optLockType"))) {
        if (value == 0) {
            Ctl(name).value = 0;
            return;
        }
        for (int i = 0; i < 3; ++i) Ctl(Opt(i)).value = Opt(i) == name ? 1 : 0;
        return;
    }
    CandCControl& control = Ctl(name);
    // An unchanged value runs no handler. After Reset a switch loaded as 0 therefore leaves its
    // boxes alone, which is why LoadCandCValues disables such boxes itself.
    if (control.value == value) return;
    control.value = value;
    RunHandler(name);
}

// A stored position in range is selected. One outside it leaves the value unchanged and keeps its
// number as placeholder text; e.g. 5 in the 3-position tank list shows "5" with the list still at
// -1.
void CandCConfigurationRules::SelectStored(const QString& list, int stored) {
    if (stored >= 0 && stored < ListCount(list)) {
        Ctl(list).placeholder.clear();
        Assign(list, stored);
    } else {
        Ctl(list).placeholder = QString::number(stored);
    }
}

// ---- Load -----------------------------------------------------------------------------------

void CandCConfigurationRules::Load() {
    // Cleared because CheckNumberBox skips every unforced check while it is set.
    blnCancelPressed = false;
    LoadCandCValues();
    // Each load opens on the first tab.
    m_tab = 0;
}

void CandCConfigurationRules::LoadCandCValues() {
    // Reset first, so Assign's unchanged-value test compares against defaults and no old records
    // survive.
    Reset();

    // Language and display labels.
    SelectStored(kCboLang, gobjLanguageLabels ? gobjLanguageLabels->GetLanguage() : 0);
    // A missing model object loads as an empty collection.
    colLanguageLabels =
        gobjLanguageLabels ? gobjLanguageLabels->GetLanguageLabels() : KeyedCollection();
    for (int i = 0; i < kLabelBoxes; ++i)
        Ctl(LabelBox(i)).text = colLanguageLabels.Item(LabelKey(i)).toString();

    // OEM message.
    const bool oem = gobjOEMMessage && gobjOEMMessage->GetOEMEnable();
    Assign("chkOEMEnable", oem ? 1 : 0);
    // Assigning 0 over the default 0 ran no handler, so the OEM box is disabled explicitly.
    if (!oem) ApplyEnable("chkOEMEnable", false, false);
    Ctl("txtOEMMessage").text = gobjOEMMessage ? gobjOEMMessage->GetMessage() : QString();

    // Display syntax.
    colDisplaySyntax =
        gobjDisplaySyntax ? gobjDisplaySyntax->GetDisplaySyntax() : KeyedCollection();
    // The i-th key belongs to the i-th syntax list.
    const QStringList& keys = clsDisplaySyntax::Keys();
    for (int i = 0; i < SyntaxLists().size(); ++i)
        SelectStored(SyntaxLists()[i], colDisplaySyntax.Item(keys[i]).toInt());

    // Security.
    blnSecurityStatus =
        gobjSecurityEnable ? gobjSecurityEnable->GetSecurityStatus() : std::array<bool, 2>{};
    // Element 0 feeds chkEnableSecurity and element 1 feeds chkClearSecurity.
    Assign("chkEnableSecurity", blnSecurityStatus[0] ? 1 : 0);
    Assign("chkClearSecurity", blnSecurityStatus[1] ? 1 : 0);

    // Delivery options: the collection first, since the switches reload texts from it.
    colDeliveryOptions =
        gobjDeliveryOptions ? gobjDeliveryOptions->GetDeliveryOptions() : KeyedCollection();
    const KeyedCollection& d = colDeliveryOptions;
    Assign("chkDeliveryTimeout", Flag(d, "DeliveryTimeout"));
    // strPreFlow keeps the raw stored text while the box shows the formatted number; GotFocus puts
    // the raw text back for editing.
    strPreFlow = PcNumberText(d.Item("PreFlow"));
    Ctl(kTxtPreFlow).text = FormatDisplayNumber(d.Item("PreFlow"));
    strPostFlow = PcNumberText(d.Item("PostFlow"));
    Ctl(kTxtPostFlow).text = FormatDisplayNumber(d.Item("PostFlow"));
    // Same reason as for the OEM switch: a 0 loaded over the default ran no handler.
    if (Value("chkDeliveryTimeout") != 1) ApplyEnable("chkDeliveryTimeout", false, false);
    Assign("chkPriceChange", Flag(d, "PriceChange"));
    Assign("chkAuthorizationRequired", Flag(d, "AuthorizationRequired"));
    // Only position 1 enables the tank boxes.
    SelectStored(kCboTankIDPINCtrl, d.Item("TankIDPINCtrlEnable").toInt());
    if (Value(kCboTankIDPINCtrl) != 1) ApplyEnable(kCboTankIDPINCtrl, false, false);
    strTankID = d.Item("TankID").toString();
    // Shown after the enable rules ran without reload, so a disabled box still shows its stored
    // text with trailing spaces cut.
    ShowDeliveryText("txtTankID", strTankID);
    strTankDefault = d.Item("TankDefault").toString();
    ShowDeliveryText("txtTankDefault", strTankDefault);
    for (int n = 1; n <= kCustomFields; ++n) {
        Assign(ChkCF(n), Flag(d, CustomFieldEnable(n)));
        // Each custom-field switch left off gets its two boxes disabled here for the same reason.
        if (Value(ChkCF(n)) != 1) ApplyEnable(ChkCF(n), false, false);
        strCustomField[n - 1] = d.Item(CustomField(n)).toString();
        ShowDeliveryText(TxtCustField(n), strCustomField[n - 1]);
        strCF[n - 1] = d.Item(CF(n)).toString();
        ShowDeliveryText(TxtCF(n), strCF[n - 1]);
    }
    Assign("chkTankLoad", Flag(d, "TankLoadEnable"));
    // txtTankLoad starts disabled whatever TankLoadEnable says.
    ApplyEnable("chkTankLoad", false, false);
    strTankLoad = d.Item("TankLoad").toString();
    Ctl("txtTankLoad").text = strTankLoad;
    Assign("chkpreset", Flag(d, "GrossPresetEnable"));
    Assign("chkgrossview", Flag(d, "GrossViewEnable"));
    Assign("chkmultical", Flag(d, "MultiCalibarateDifferenceEnable"));
    Assign("chkmultidelv", Flag(d, "MultipleDeliveryEnable"));

    // I/O configuration.
    colConfigureIO = gobjConfigureIO ? gobjConfigureIO->GetConfigureIOValues() : KeyedCollection();
    const KeyedCollection& io = colConfigureIO;
    Assign("chkEmerstop", Flag(io, "EmergencyStop"));
    Assign("chkRemstartstop", Flag(io, "RemoteStartStop"));
    Assign("chkInterlockEnable", Flag(io, "InterlockEnable"));
    // Only 0 to 2 select an option; any other stored lock type leaves all three at 0.
    const int lockType = io.Item("LockType").toInt();
    if (lockType >= 0 && lockType <= 2) Assign(Opt(lockType), 1);
    // Disables the three options when interlock stays off.
    if (Value("chkInterlockEnable") != 1) ApplyEnable("chkInterlockEnable", false, false);
    Assign("chkPulop", Flag(io, "PulseOutput"));
    // strSetPulseVolume holds the PC text of the stored single, and the box shows the same value
    // display-formatted.
    strSetPulseVolume = PcSingleText(io.Item("SetPulseVolume"));
    float pulses = 0.0f;
    ItemToSingle(io.Item("SetPulseVolume"), &pulses);
    Ctl(kTxtSetpulvol).text = FormatDisplayNumber(SingleItem(pulses));
    // Here the actual value is passed, so the box matches the switch whether or not Assign ran a
    // handler.
    ApplyEnable("chkPulop", Value("chkPulop") == 1, false);
    Assign("chkRemdisp", Flag(io, "RemoteDisplay"));
    SelectStored(kCboDisplaySource, io.Item("DisplaySource").toInt());
    // The address shows its raw text, the same form IsCandCSettingsChanged compares.
    Ctl(kTxtAddr).text = PcNumberText(io.Item("Address"));
    ApplyEnable("chkRemdisp", Value("chkRemdisp") == 1, false);

    // Every other box shows its stored value as it is; the number boxes stand for their raw
    // texts.
    for (const CandCBoxInfo& box : Boxes())
        if (!m_entries.Find(box.name)) m_entries[box.name].Show(Text(box.name), Text(box.name));
    // The number boxes' records are rewritten with the formatted text as shown text and the raw
    // stored text as shown value. Untouched and RestoreLoaded rely on that pair.
    m_entries[kTxtPreFlow].Show(Text(kTxtPreFlow), strPreFlow);
    m_entries[kTxtPostFlow].Show(Text(kTxtPostFlow), strPostFlow);
    m_entries[kTxtSetpulvol].Show(Text(kTxtSetpulvol), strSetPulseVolume);
    // Display source at load; Untouched treats the address as changed once the source differs.
    m_loadedSource = Value(kCboDisplaySource);
}

// ---- The user's actions ---------------------------------------------------------------------

EntryEdit CandCConfigurationRules::EditText(const QString& name, const QString& after) {
    // A name that is no text box is refused and keeps its text.
    const CandCBoxInfo* box = Box(name);
    if (!box) return {false, Text(name), 0};
    EntryRule rule;
    rule.kind = box->kind;
    // The decimal box, txtSetpulvol, takes the unit's decimal character and sets pastedMinus.
    if (box->kind == EntryKind::DecimalNumber) {
        rule.decimalSymbol = UnitDecimalChar();
        rule.pastedMinus = true;
    }
    // The limit holds for typing only: the box's own longer text may be shortened.
    if (box->limit > 0) rule.maxLength = box->limit;
    // ApplyEntryRule judges the proposed text against the current one. Only an accepted, different
    // text is stored, through SetText, so number boxes are marked.
    const EntryEdit edit = ApplyEntryRule(rule, Text(name), after);
    if (edit.accepted && edit.text != Text(name)) SetText(name, edit.text);
    return edit;
}

void CandCConfigurationRules::SetText(const QString& name, const QString& text) {
    Ctl(name).text = text;
    // An edit to a number box calls Pass on its record and lists it in m_dirty once, so OK checks
    // it even if focus never left it.
    if (IsNumberBox(name)) {
        m_entries[name].Pass();
        if (!m_dirty.contains(name)) m_dirty.append(name);
    }
}

bool CandCConfigurationRules::IsRefused(const QString& name) const {
    const EntryState* state = m_entries.Find(name);
    return state && state->IsRefused();
}

QString CandCConfigurationRules::BoxValue(const QString& name) const {
    const EntryState* state = m_entries.Find(name);
    const QString text = Text(name);
    // While the box still shows what was loaded, the stored value stands in for it. e.g. stored
    // "ABC  " shown as "ABC" gives "ABC  ", so trimming alone never reads as a change.
    return state && !state->Changed(text) ? state->ShownValue().toString() : text;
}

void CandCConfigurationRules::ShowDeliveryText(const QString& name, const QString& stored) {
    QString shown = stored;
    while (shown.endsWith(u' ')) shown.chop(1);
    Ctl(name).text = shown;
    m_entries[name].Show(shown, stored);
}

bool CandCConfigurationRules::IsNumberBox(const QString& name) {
    // Exactly these four boxes go through CheckNumberBox.
    return name == kTxtPreFlow || name == kTxtPostFlow || name == kTxtSetpulvol || name == kTxtAddr;
}

bool CandCConfigurationRules::Untouched(const QString& name) const {
    const EntryState* state = m_entries.Find(name);
    const QString text = Text(name);
    // A box with no record counts as untouched only while empty.
    if (!state) return text.isEmpty();
    // A refused entry is never untouched, so it is checked again.
    if (state->IsRefused()) return false;
    // The address's range follows the display source: a new source judges the address anew.
    if (name == kTxtAddr && Value(kCboDisplaySource) != m_loadedSource) return false;
    // Still showing the loaded text counts as untouched.
    if (!state->Changed(text)) return true;
    // Beyond that, only the three raw-text boxes can count as untouched: their text may equal the
    // raw stored text that GotFocus put in, e.g. after focusing and leaving without typing.
    if (name != kTxtPreFlow && name != kTxtPostFlow && name != kTxtSetpulvol) return false;
    const QString raw = state->ShownValue().toString();
    // txtSetpulvol shows the raw text with the unit's decimal character, so the raw text is
    // converted the same way before comparing.
    return text == (name == kTxtSetpulvol ? PcToUnitSymbol(raw) : raw);
}

// Puts the loaded display text back and resets the kept raw text to the loaded value, so a box
// left unedited keeps its stored value exactly.
void CandCConfigurationRules::RestoreLoaded(const QString& name) {
    const EntryState* state = m_entries.Find(name);
    if (!state) return;
    Ctl(name).text = state->ShownText();
    const QString raw = state->ShownValue().toString();
    if (name == kTxtPreFlow) strPreFlow = raw;
    if (name == kTxtPostFlow) strPostFlow = raw;
    if (name == kTxtSetpulvol) strSetPulseVolume = raw;
}

void CandCConfigurationRules::SetValue(const QString& name, int value) {
    // Choosing in any syntax list counts as visiting tab 2.
    if (SyntaxLists().contains(name)) blnTab2Visited = true;
    // A real position clears a list's placeholder; -1 keeps it.
    if (ListCount(name) > 0 && value >= 0) Ctl(name).placeholder.clear();
    Assign(name, value);
}

void CandCConfigurationRules::ShowTab(int tab) {
    m_tab = tab;
    // The flags only record visits; nothing here reads them.
    if (tab == 1) gblnCandCTab1Visited = true;
    if (tab == 2) blnTab2Visited = true;
}

void CandCConfigurationRules::GotFocus(const QString& name) {
    // The flow boxes switch to their raw text for editing. The pulse box does too unless it holds
    // a refused entry, which must stay for the user to correct.
    if (name == kTxtPreFlow) Ctl(name).text = strPreFlow;
    if (name == kTxtPostFlow) Ctl(name).text = strPostFlow;
    if (name == kTxtSetpulvol && !IsRefused(name))
        Ctl(name).text = PcToUnitSymbol(strSetPulseVolume);
}

CandCOutcome CandCConfigurationRules::LostFocus(const QString& name) {
    // Leaving txtTankLoad disables it again.
    if (name == QLatin1String("txtTankLoad")) {
        SetBoxEnabled(name, false);
        return {};
    }
    const CandCBoxInfo* box = Box(name);
    if (box && box->lengthCheck) {
        // Only an over-long entry the user changed fails; an over-long loaded text passes. A
        // failure shows message 2, clears the box, turns to its tab and names the box.
        if (Text(name).size() > box->limit && !Untouched(name)) {
            ShowCode(2);
            Ctl(name).text.clear();
            ShowTab(box->tab);
            return {false, name};
        }
        return {};
    }
    // Every other box goes to the number checks, which pass any box that is no number box.
    return CheckNumberBox(name, false);
}

CandCOutcome CandCConfigurationRules::CheckNumberBox(const QString& name, bool force) {
    if (!IsNumberBox(name)) return {};
    // After Cancel, leaving a box checks nothing; OK forces the check.
    if (blnCancelPressed && !force) return {};
    // Checking now takes the box off the list OK rechecks.
    m_dirty.removeAll(name);
    // An untouched box gets its loaded text and raw value back and passes.
    if (Untouched(name)) {
        RestoreLoaded(name);
        return {};
    }
    // The typed text is kept so the code can tell afterwards whether the check replaced it. e.g.
    // CheckFlow puts "0" into an empty box, and such a replaced entry is not marked refused.
    const QString typed = Text(name);
    CandCOutcome outcome;
    if (name == kTxtPreFlow)
        outcome = CheckFlow(name, strPreFlow);
    else if (name == kTxtPostFlow)
        outcome = CheckFlow(name, strPostFlow);
    else if (name == kTxtSetpulvol)
        outcome = CheckPulses();
    else
        outcome = CheckAddress();
    // A failed check that left the entry in the box keeps it marked until it passes.
    if (!outcome.passed && Text(name) == typed)
        m_entries[name].Refuse(typed);
    else
        m_entries[name].Pass();
    return outcome;
}

CandCOutcome CandCConfigurationRules::CheckFlow(const QString& name, QString& raw) {
    CandCControl& box = Ctl(name);
    // Empty: message 5 shows, tab 1 opens, and text and raw both become "0". The outcome still
    // fails and names the box.
    if (box.text.isEmpty()) {
        ShowCode(5);
        ShowTab(1);
        box.text = QStringLiteral("0");
        raw = box.text;
        return {false, name};
    }
    // Values up to 999999 pass. Raw keeps the typed text, and the box shows the value cast to
    // qlonglong and formatted; e.g. 12.7 is shown as 12.
    const double value = ReadLeadingNumber(box.text, u'.');
    if (value <= 999999.0) {
        raw = box.text;
        box.text = FormatDisplayNumber(QVariant(qlonglong(value)));
        return {};
    }
    ShowRange(QStringLiteral("0"), QStringLiteral("999999"));
    ShowTab(1);
    // Out of range: the last accepted raw text comes back into the box.
    box.text = raw;
    return {false, name};
}

CandCOutcome CandCConfigurationRules::CheckPulses() {
    CandCControl& box = Ctl(kTxtSetpulvol);
    bool ok = false;
    const double value = box.text.isEmpty() ? 0.0 : ConvertToDouble(box.text, &ok);
    if (!ok) {
        // Empty, or not a number at all (a lone symbol): the last accepted value comes back.
        ShowCode(1);
        box.text = PcToUnitSymbol(strSetPulseVolume);
        return {false, kTxtSetpulvol};
    }
    // The range is tested on the float the value will be stored as.
    const float single = static_cast<float>(value);
    if (single >= -9999.9f && single <= 999999.0f) {
        // The kept raw text is the truncated value's PC text; the box shows it with the unit's
        // decimal character.
        strSetPulseVolume = DoubleToText(TruncateDouble(value, 10.0));
        box.text = PcToUnitSymbol(strSetPulseVolume);
        return {};
    }
    // An out-of-range entry stays in the box, so CheckNumberBox marks it refused.
    ShowRange(DoubleToText(-9999.9), QStringLiteral("999999"));
    return {false, kTxtSetpulvol};
}

CandCOutcome CandCConfigurationRules::CheckAddress() {
    CandCControl& box = Ctl(kTxtAddr);
    bool ok = false;
    // An empty box leaves ok false, so it fails like a non-number: message 5, tab 1 and "1" in the
    // box.
    const double value = box.text.isEmpty() ? 0.0 : ConvertToDouble(box.text, &ok);
    if (!ok) {
        ShowCode(5);
        ShowTab(1);
        box.text = QStringLiteral("1");
        return {false, kTxtAddr};
    }
    // Source 1 allows 1 to 32 and shows a range message; any other source allows 1 to 2 and shows
    // message 10. e.g. 5 passes only with source 1. A failure leaves the entry, which is then
    // marked refused.
    const bool wide = Value(kCboDisplaySource) == 1;
    if (value < 1.0 || value > (wide ? 32.0 : 2.0)) {
        if (wide)
            ShowRange(QStringLiteral("1"), QStringLiteral("32"));
        else
            ShowCode(10);
        ShowTab(1);
        return {false, kTxtAddr};
    }
    return {};
}

// ---- Messages -------------------------------------------------------------------------------

QString CandCConfigurationRules::GetValidationMessage(int code) const {
    static const QStringList ids = {"00000015", "00000027", "00000028", "00000018",
                                    "00000019", "00000026", "00000060", "00000020",
                                    "00000103", "00000102", "00000125"};
    // code indexes the id list; an out-of-range code gives an empty string.
    if (code < 0 || code >= ids.size()) return QString();
    // Fetched from the current label store on every call, so messages follow a language switch.
    const KeyedCollection texts = GetAllLabelsObject()->GetLanguageString(ids);
    return texts.Item(ids[code]).toString();
}

void CandCConfigurationRules::ShowMessage(const QString& text) const {
    MessageBoxes().Show(text, MsgButtons::OK, MsgIcon::None);
}

void CandCConfigurationRules::ShowCode(int code) const {
    ShowMessage(GetValidationMessage(code));
}

void CandCConfigurationRules::ShowRange(const QString& low, const QString& high) const {
    // Message 3, low, message 4 and high, joined by single spaces.
    ShowMessage(GetValidationMessage(3) + QLatin1Char(' ') + low + QLatin1Char(' ') +
                GetValidationMessage(4) + QLatin1Char(' ') + high);
}

// ---- Change detection -----------------------------------------------------------------------

bool CandCConfigurationRules::IsDisplaySyntaxChanged() const {
    const QStringList& keys = clsDisplaySyntax::Keys();
    bool changed = false;
    for (int i = 0; i < SyntaxLists().size(); ++i) {
        const int position = Value(SyntaxLists()[i]);
        // A list still at -1, its stored position out of range, never counts as changed.
        if (position >= 0 && position != colDisplaySyntax.Item(keys[i]).toInt()) changed = true;
    }
    return changed;
}

bool CandCConfigurationRules::IsLabelsChanged() const {
    const int language = gobjLanguageLabels ? gobjLanguageLabels->GetLanguage() : 0;
    // A new language position counts as a label change; cmdOK_Click reads that as a language
    // switch.
    bool changed = Value(kCboLang) >= 0 && Value(kCboLang) != language;
    for (int i = 0; i < kLabelBoxes; ++i)
        if (Text(LabelBox(i)) != colLanguageLabels.Item(LabelKey(i)).toString()) changed = true;
    return changed;
}

bool CandCConfigurationRules::IsCandCSettingsChanged() const {
    // Compares a switch's 0/1 with a stored bool.
    const auto flagDiffers = [this](const QString& box, bool stored) {
        return Value(box) != (stored ? 1 : 0);
    };
    const KeyedCollection& d = colDeliveryOptions;
    const KeyedCollection& io = colConfigureIO;
    bool changed = false;

    // OEM message, against the model itself.
    const QString message = gobjOEMMessage ? gobjOEMMessage->GetMessage() : QString();
    const bool oem = gobjOEMMessage && gobjOEMMessage->GetOEMEnable();
    changed |= Text("txtOEMMessage") != message || flagDiffers("chkOEMEnable", oem);

    // Security.
    changed |= flagDiffers("chkEnableSecurity", blnSecurityStatus[0]) ||
               flagDiffers("chkClearSecurity", blnSecurityStatus[1]);

    // Delivery options.
    changed |= flagDiffers("chkDeliveryTimeout", d.Item("DeliveryTimeout").toBool());
    // Raw texts are compared in the PcNumberText form they were loaded in, so an untouched box
    // shows no change.
    changed |= strPreFlow != PcNumberText(d.Item("PreFlow"));
    changed |= strPostFlow != PcNumberText(d.Item("PostFlow"));
    changed |= flagDiffers("chkPriceChange", d.Item("PriceChange").toBool());
    const int tankCtrl = Value(kCboTankIDPINCtrl);
    // A tank list still at -1 does not count.
    changed |= tankCtrl >= 0 && tankCtrl != d.Item("TankIDPINCtrlEnable").toInt();
    // BoxValue, so a text shown trimmed at load does not count as changed.
    changed |= BoxValue("txtTankID") != d.Item("TankID").toString();
    changed |= BoxValue("txtTankDefault") != d.Item("TankDefault").toString();

    // Custom fields.
    for (int n = 1; n <= kCustomFields; ++n) {
        changed |= flagDiffers(ChkCF(n), d.Item(CustomFieldEnable(n)).toBool());
        changed |= BoxValue(TxtCustField(n)) != d.Item(CustomField(n)).toString();
        changed |= BoxValue(TxtCF(n)) != d.Item(CF(n)).toString();
    }

    // Further delivery switches.
    changed |= flagDiffers("chkTankLoad", d.Item("TankLoadEnable").toBool());
    changed |= Text("txtTankLoad") != d.Item("TankLoad").toString();
    changed |= flagDiffers("chkpreset", d.Item("GrossPresetEnable").toBool());
    changed |= flagDiffers("chkgrossview", d.Item("GrossViewEnable").toBool());
    changed |= flagDiffers("chkmultical", d.Item("MultiCalibarateDifferenceEnable").toBool());
    changed |= flagDiffers("chkmultidelv", d.Item("MultipleDeliveryEnable").toBool());
    changed |= flagDiffers("chkAuthorizationRequired", d.Item("AuthorizationRequired").toBool());

    // I/O configuration.
    changed |= flagDiffers("chkInterlockEnable", io.Item("InterLockEnable").toBool());
    changed |= flagDiffers("chkEmerstop", io.Item("EmergencyStop").toBool());
    changed |= flagDiffers("chkRemstartstop", io.Item("RemoteStartStop").toBool());
    changed |= flagDiffers("chkPulop", io.Item("PulseOutput").toBool());
    const int lockType = io.Item("LockType").toInt();
    // With a stored lock type of 0 to 2, a change means its option is no longer set. With any
    // other stored value, any set option is a change.
    changed |= lockType >= 0 && lockType <= 2 ? Value(Opt(lockType)) != 1 : SelectedLockType() >= 0;
    // Compared in the same PcSingleText form the value was loaded in.
    changed |= strSetPulseVolume != PcSingleText(io.Item("SetPulseVolume"));
    changed |= flagDiffers("chkRemdisp", io.Item("RemoteDisplay").toBool());
    const int source = Value(kCboDisplaySource);
    changed |= source >= 0 && source != io.Item("DisplaySource").toInt();
    // The address box's raw text against the stored item's raw text.
    changed |= Text(kTxtAddr) != PcNumberText(io.Item("Address"));
    return changed;
}

// ---- OK -------------------------------------------------------------------------------------

int CandCConfigurationRules::PositionOrStored(const QString& list, const KeyedCollection& col,
                                              const QString& key) const {
    // A list at -1 writes back its stored value; e.g. an out-of-range stored 7 stays 7 instead of
    // becoming -1.
    const int position = Value(list);
    return position >= 0 ? position : col.Item(key).toInt();
}

// First set option from 0 to 2, or -1 when none is set.
int CandCConfigurationRules::SelectedLockType() const {
    for (int i = 0; i < 3; ++i)
        if (Value(Opt(i)) == 1) return i;
    return -1;
}

KeyedCollection CandCConfigurationRules::BuildLanguageLabels() const {
    KeyedCollection labels;
    // Keys and boxes pair by index, as in LoadCandCValues.
    for (int i = 0; i < kLabelBoxes; ++i) labels.Add(LabelKey(i), Text(LabelBox(i)));
    return labels;
}

KeyedCollection CandCConfigurationRules::BuildDeliveryOptions(
    QList<QPair<int, QString>>* printerLabels) const {
    KeyedCollection d;
    d.Add("DeliveryTimeout", Value("chkDeliveryTimeout"));
    d.Add("PreFlow", strPreFlow);
    d.Add("PostFlow", strPostFlow);
    d.Add("PriceChange", Value("chkPriceChange"));
    const int tankCtrl =
        PositionOrStored(kCboTankIDPINCtrl, colDeliveryOptions, "TankIDPINCtrlEnable");
    d.Add("TankIDPINCtrlEnable", tankCtrl);
    // Only position 1 sends the tank box texts. Otherwise the texts kept from load or from the
    // last language switch go out unchanged.
    if (tankCtrl == 1) {
        d.Add("TankID", BoxValue("txtTankID"));
        d.Add("TankDefault", BoxValue("txtTankDefault"));
        // The tank ID also goes to cmdOK_Click as printer label 17.
        if (printerLabels) printerLabels->append({17, BoxValue("txtTankID")});
    } else {
        d.Add("TankID", strTankID);
        d.Add("TankDefault", strTankDefault);
    }
    for (int n = 1; n <= kCustomFields; ++n) {
        const bool on = Value(ChkCF(n)) == 1;
        d.Add(CustomFieldEnable(n), Value(ChkCF(n)));
        d.Add(CustomField(n), on ? BoxValue(TxtCustField(n)) : strCustomField[n - 1]);
        d.Add(CF(n), on ? BoxValue(TxtCF(n)) : strCF[n - 1]);
        // Each enabled custom field n adds printer label 90 + n, e.g. 91 for field 1.
        if (on && printerLabels) printerLabels->append({90 + n, BoxValue(TxtCustField(n))});
    }
    d.Add("TankLoadEnable", Value("chkTankLoad"));
    // txtTankLoad's text goes out only while its switch is 1.
    d.Add("TankLoad", Value("chkTankLoad") == 1 ? Text("txtTankLoad") : strTankLoad);
    d.Add("GrossPresetEnable", Value("chkpreset"));
    d.Add("GrossViewEnable", Value("chkgrossview"));
    d.Add("MultiCalibarateDifferenceEnable", Value("chkmultical"));
    d.Add("MultipleDeliveryEnable", Value("chkmultidelv"));
    d.Add("AuthorizationRequired", Value("chkAuthorizationRequired"));
    return d;
}

KeyedCollection CandCConfigurationRules::BuildConfigureIO() const {
    KeyedCollection io;
    io.Add("EmergencyStop", Value("chkEmerstop") == 1);
    io.Add("RemoteStartStop", Value("chkRemstartstop") == 1);
    io.Add("InterlockEnable", Value("chkInterlockEnable") == 1);
    const int lockType = SelectedLockType();
    // With no option set, the stored lock type is kept.
    io.Add("LockType", lockType >= 0 ? lockType : colConfigureIO.Item("LockType").toInt());
    io.Add("PulseOutput", Value("chkPulop") == 1);
    float pulses = 0.0f;
    // A pulse text that converts is stored as a single item, otherwise as the text itself.
    if (TextToSingle(strSetPulseVolume, &pulses))
        io.Add("SetPulseVolume", SingleItem(pulses));
    else
        io.Add("SetPulseVolume", strSetPulseVolume);
    io.Add("RemoteDisplay", Value("chkRemdisp") == 1);
    io.Add("DisplaySource", PositionOrStored(kCboDisplaySource, colConfigureIO, "DisplaySource"));
    // The address goes out as the box's text.
    io.Add("Address", Text(kTxtAddr));
    return io;
}

KeyedCollection CandCConfigurationRules::BuildDisplaySyntax() const {
    KeyedCollection syntax;
    const QStringList& keys = clsDisplaySyntax::Keys();
    for (int i = 0; i < SyntaxLists().size(); ++i)
        syntax.Add(keys[i], PositionOrStored(SyntaxLists()[i], colDisplaySyntax, keys[i]));
    return syntax;
}

bool CandCConfigurationRules::ResolutionRulePasses() {
    const int t = PositionOrStored("cboTotalizer", colDisplaySyntax, "Totalizer");
    const int p = PositionOrStored("cboPresetVol", colDisplaySyntax, "PresetVol");
    const int r = PositionOrStored("cboRegisterVol", colDisplaySyntax, "RegisterVol");
    // The totalizer position may not exceed the preset-volume or register-volume position; e.g. t
    // 2, p 3, r 1 fails because 2 > 1. A failure shows messages 6 and 8 and turns to tab 2.
    if (t <= r && t <= p) return true;
    ShowMessage(GetValidationMessage(6) + QStringLiteral("\r\n") + GetValidationMessage(8));
    ShowTab(2);
    return false;
}

// Each setter tried on a copy of its object, so that nothing is stored unless all succeed.
bool CandCConfigurationRules::PlanAreas(bool labels, bool settings, bool syntax) const {
    // A missing model object is skipped, so its area passes.
    if (labels && gobjLanguageLabels) {
        clsLanguageLabels copy = *gobjLanguageLabels;
        if (!copy.SetLanguageLabels(BuildLanguageLabels())) return false;
    }
    if (settings && gobjDeliveryOptions) {
        clsDeliveryOptions copy = *gobjDeliveryOptions;
        if (!copy.SetDeliveryOptions(BuildDeliveryOptions(nullptr))) return false;
    }
    if (settings && gobjConfigureIO) {
        clsConfigureIO copy = *gobjConfigureIO;
        if (!copy.SetConfigureIOValues(BuildConfigureIO())) return false;
    }
    if (syntax && gobjDisplaySyntax) {
        clsDisplaySyntax copy = *gobjDisplaySyntax;
        if (!copy.SetDisplaySyntax(BuildDisplaySyntax())) return false;
    }
    return true;
}

namespace {

// Table E: the display-label boxes' default texts, in label-index order.
const QStringList kLabelDefaults = {"15130106", "15130107", "15130108", "15130109", "15130110",
                                    "15130119", "15130120", "15130121", "15130122", "15130123",
                                    "15130124", "15130113", "15130114", "15130115", "15130116"};
// Default label ids of the custom-field names and CF texts, one per field in order.
const QStringList kCustomFieldDefaults = {"30000004", "30000008", "30000012", "30000016",
                                          "30000020", "30000024", "30000028"};
const QStringList kCFDefaults = {"30000005", "30000009", "30000013", "30000017",
                                 "30000021", "30000025", "30000029"};

// Every id CommitLanguageSwitch reads, plus the default printer label ids; a new language file
// must contain them all.
QStringList LanguageSwitchIds() {
    QStringList ids = kLabelDefaults;
    ids << "21130213"
        << "21130214" << kCustomFieldDefaults << kCFDefaults << "30000030";
    ids << DefaultPrinterLabelIds();
    return ids;
}

// The language file loaded into a fresh store by the check before OK stores anything.
std::unique_ptr<clsAllLabels>& PendingStore() {
    // PrepareLanguageSwitch fills it, CommitLanguageSwitch moves it into gobjAllLabels, and a
    // failed login in cmdOK_Click resets it.
    static std::unique_ptr<clsAllLabels> store;
    return store;
}

}  // namespace

// The file check and load of the display-language switch, before anything is stored: the new
// language file loads into a fresh store that must hold every text the switch sets.
static bool PrepareLanguageSwitch(int index, const CandCConfigurationRules& rules) {
    // Index 0 picks English.txt and any other index picks French.txt.
    const QString file =
        ProgramFile(index == 0 ? QStringLiteral("English.txt") : QStringLiteral("French.txt"));
    // A store from an earlier attempt is dropped first, so a failure leaves none.
    PendingStore().reset();
    if (!QFileInfo(file).isFile()) {
        MessageBoxes().Show(
            GetLabelText(index == 0 ? QStringLiteral("00000078") : QStringLiteral("00000079")),
            MsgButtons::OK, MsgIcon::None);
        return false;
    }
    auto store = std::make_unique<clsAllLabels>();
    // The load must succeed and the store must contain every id; otherwise validation message 0
    // shows and nothing is kept.
    bool complete = store->LoadFromLabelFile(static_cast<qint16>(index));
    if (complete) {
        for (const QString& id : LanguageSwitchIds())
            if (!store->Contains(id)) complete = false;
    }
    if (!complete) {
        MessageBoxes().Show(rules.GetValidationMessage(0), MsgButtons::OK, MsgIcon::None);
        return false;
    }
    PendingStore() = std::move(store);
    return true;
}

void CandCConfigurationRules::CommitLanguageSwitch(int index) {
    // Needs PrepareLanguageSwitch to have succeeded in this OK; the move leaves the holder empty.
    gobjAllLabels = std::move(PendingStore());
    if (gobjLanguageLabels) gobjLanguageLabels->SetLanguage(static_cast<qint16>(index));
    MainWindow().RefreshMenuCaptions();
    LoadDefaultPrinterLabels();
    ShowConnectionStatus(bytQDTMode);

    // Table E: the new language's defaults in upper case, boxes and kept texts.
    const QStringList ids = LanguageSwitchIds();
    // Read from the store just installed, so the texts are the new language's.
    const KeyedCollection texts = GetAllLabelsObject()->GetLanguageString(ids);
    // Missing ids read as empty text.
    const auto text = [&texts](const QString& id) { return texts.Item(id).toString().toUpper(); };
    for (int i = 0; i < kLabelBoxes; ++i) Ctl(LabelBox(i)).text = text(kLabelDefaults[i]);
    strTankID = text("21130213");
    ShowDeliveryText("txtTankID", strTankID);
    strTankDefault = text("21130214");
    ShowDeliveryText("txtTankDefault", strTankDefault);
    for (int n = 1; n <= kCustomFields; ++n) {
        strCustomField[n - 1] = text(kCustomFieldDefaults[n - 1]);
        ShowDeliveryText(TxtCustField(n), strCustomField[n - 1]);
        strCF[n - 1] = text(kCFDefaults[n - 1]);
        ShowDeliveryText(TxtCF(n), strCF[n - 1]);
    }
    strTankLoad = text("30000030");
    Ctl("txtTankLoad").text = strTankLoad;
    // Every tank and custom-field box got fresh text, so the switch rules run again without reload
    // to keep the right boxes disabled.
    ApplySwitchStates();

    // The delivery options with the new texts, without the printer labels.
    colDeliveryOptions = BuildDeliveryOptions(nullptr);
    // Stored at once even when the settings area is unchanged. When it did change, cmdOK_Click
    // stores the full options again afterwards.
    if (gobjDeliveryOptions) gobjDeliveryOptions->SetDeliveryOptions(colDeliveryOptions);
}

void CandCConfigurationRules::ApplySwitchStates() {
    ApplyEnable(kCboTankIDPINCtrl, Value(kCboTankIDPINCtrl) == 1, false);
    for (int n = 1; n <= kCustomFields; ++n) ApplyEnable(ChkCF(n), Value(ChkCF(n)) == 1, false);
    ApplyEnable("chkTankLoad", false, false);
}

CandCOutcome CandCConfigurationRules::CheckBoxesForOk(const QString& focused) {
    // The focused text box's length check has not run yet.
    if (const CandCBoxInfo* box = Box(focused); box && box->lengthCheck) {
        // Running LostFocus here gives the focused box its length check. A failure stops OK with
        // that box named.
        const CandCOutcome outcome = LostFocus(focused);
        if (!outcome.passed) return outcome;
    }
    // Every number box edited since its last check or still holding a refused text, the
    // focused one first.
    QStringList pending = m_dirty;
    // Boxes still holding a refused entry are checked again even when not edited since.
    for (const QString& box : m_entries.Refused())
        if (!pending.contains(box)) pending.append(box);
    // e.g. dirty txtAddr and txtPreFlow, with focus on txtPreFlow, are checked as txtPreFlow then
    // txtAddr.
    if (pending.removeAll(focused) > 0) pending.prepend(focused);
    for (const QString& box : pending) {
        // Forced, so the check runs even after Cancel was pressed; the first failure stops the
        // rest.
        const CandCOutcome outcome = CheckNumberBox(box, true);
        if (!outcome.passed) {
            // Turns to the failing box's tab.
            ShowTab(Box(box)->tab);
            return outcome;
        }
    }
    return {};
}

CandCOutcome CandCConfigurationRules::cmdOK_Click(const QString& focused) {
    if (const CandCOutcome refused = CheckBoxesForOk(focused); !refused.passed) return refused;
    // A failed rule returns an outcome that names no box.
    if (!ResolutionRulePasses()) return {false, QString()};

    // Every change is found before anything is stored, against the collections from the last load
    // or store.
    const bool labels = IsLabelsChanged();
    const bool settings = IsCandCSettingsChanged();
    const bool syntax = IsDisplaySyntaxChanged();
    const int language = gobjLanguageLabels ? gobjLanguageLabels->GetLanguage() : 0;
    // Only a real new position of the language list counts as a switch.
    const bool switchLanguage = labels && Value(kCboLang) >= 0 && Value(kCboLang) != language;

    // The area setters are tried on copies and the language file is checked before the login, so a
    // failure stores nothing.
    if (!PlanAreas(labels, settings, syntax)) return {false, QString()};
    if (switchLanguage && !PrepareLanguageSwitch(Value(kCboLang), *this)) return {false, QString()};

    // A login is asked for only when something would be stored and the user is not logged in yet.
    if ((labels || settings || syntax) && !GetCCLoginInfoObject()->GetCCLoginStatus()) {
        const bool loggedIn = MainWindow().ShowCCLogin();
        gblnLoginCancel = false;
        if (!loggedIn || !GetCCLoginInfoObject()->GetCCLoginStatus()) {
            // A failed login drops the prepared language store.
            PendingStore().reset();
            return {false, QString()};
        }
    }

    if (labels) {
        // The switch runs before the labels are built. The label boxes then already hold the new
        // language's defaults, and those are what get stored.
        if (switchLanguage) CommitLanguageSwitch(Value(kCboLang));
        colLanguageLabels = BuildLanguageLabels();
        if (gobjLanguageLabels) gobjLanguageLabels->SetLanguageLabels(colLanguageLabels);
    }
    if (settings) {
        if (gobjSecurityEnable)
            gobjSecurityEnable->SetSecurityProperties(Value("chkEnableSecurity") == 1,
                                                      Value("chkClearSecurity") == 1);
        if (gobjOEMMessage) {
            if (Value("chkOEMEnable") == 1) {
                // The message is stored trimmed; a switched-off OEM message keeps its stored text.
                gobjOEMMessage->SetMessage(Text("txtOEMMessage").trimmed());
                gobjOEMMessage->SetOEMEnable(true);
            } else {
                gobjOEMMessage->SetOEMEnable(false);
            }
        }
        QList<QPair<int, QString>> printerLabels;
        // The printer labels are collected while building and stored after the delivery options.
        colDeliveryOptions = BuildDeliveryOptions(&printerLabels);
        if (gobjDeliveryOptions) gobjDeliveryOptions->SetDeliveryOptions(colDeliveryOptions);
        if (gobjPrinterLabels)
            for (const auto& [number, text] : printerLabels)
                gobjPrinterLabels->SetPrinterLabel(number, text);
        colConfigureIO = BuildConfigureIO();
        if (gobjConfigureIO) gobjConfigureIO->SetConfigureIOValues(colConfigureIO);
        // Menus follow the new system options and security state.
        ChangeMenuStatus();
    }
    if (syntax) {
        colDisplaySyntax = BuildDisplaySyntax();
        if (gobjDisplaySyntax) gobjDisplaySyntax->SetDisplaySyntax(colDisplaySyntax);
        BuildDisplayPatterns();
        const int decimal = Value("cboDecimal");
        // Position 0 sets "." and any other set position sets ","; -1 leaves the symbol as it was.
        if (decimal >= 0)
            gstrDecimalSymbol = decimal == 0 ? QStringLiteral(".") : QStringLiteral(",");
    }
    return {true, QString()};
}

// ---- Menus ------------------------------------------------------------------------------------

void CandCConfigurationRules::SetChangeMenuStatus(std::function<void()> hook) {
    MenuStatusHook() = std::move(hook);
}

void CandCConfigurationRules::ChangeMenuStatus() {
    // A set hook replaces the whole menu update.
    if (MenuStatusHook()) {
        MenuStatusHook()();
        return;
    }
    const std::array<bool, 2> options =
        gobjSystemOptions ? gobjSystemOptions->GetSystemOptions() : std::array<bool, 2>{};
    // Element 0 of the system options drives the temperature menu and element 1 the pricing menu.
    MainWindow().SetMenuEnabled(QStringLiteral("mnuTemperatureCalibration"), options[0]);
    MainWindow().SetMenuEnabled(QStringLiteral("mnuPricingTaxDiscount"), options[1]);
    const bool security = SecurityEnabled();
    MainWindow().SetMenuEnabled(QStringLiteral("mnuSecurity"), security);
}

CandCConfigurationRules& CandCSheetState() {
    // One shared instance, built on first use; its constructor resets every control in m_order.
    static CandCConfigurationRules state;
    return state;
}
