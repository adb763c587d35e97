#pragma once
// The Basic Setup sheet without widgets: every control's value, enabled state and colour as
// data, the load from the open file's objects, the enable rules of the switches, the entry
// filters and focus-loss checks of the boxes, the change detectors of the three areas, OK and
// the display-language switch. The window (frmCandCConfiguration) mirrors this state and passes
// the user's actions in.
//
// Controls are named by their object names; members of a control array carry their index in
// brackets ("txtCurrency(3)", "optLockType(2)").
//
// Values: a check box holds 0 or 1, an option button 0 or 1, a list its position (-1 when no
// entry is selected). A list whose stored value has no entry shows the stored digits as its
// placeholder, counts as unchanged and keeps the stored value on OK until the user picks one.

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "core/EntryFilters.h"
#include "core/EntryState.h"
#include "core/KeyedCollection.h"

inline constexpr quint32 kBoxWhite = 0xFFFFFF;
inline constexpr quint32 kBoxGrey = 0xE0E0E0;

struct CandCControl {
    QString text;
    int value = 0;
    bool enabled = true;
    quint32 backColour = kBoxWhite;
    QString placeholder;
};

// What a check or OK asks of the window: where the focus goes back (empty: nowhere).
struct CandCOutcome {
    bool passed = true;
    QString focus;
};

// The text box kinds of the sheet.
struct CandCBoxInfo {
    QString name;
    int tab = 0;
    EntryKind kind = EntryKind::DeviceText;
    int limit = 0;             // maximum length; 0 = none
    bool lengthCheck = false;  // checked again on leaving the box
};

class CandCConfigurationRules {
  public:
    static constexpr int kCustomFields = 7;
    static constexpr int kLabelBoxes = 15;

    CandCConfigurationRules();

    // ---- Names and fixed lists ----------------------------------------------------------
    static QString Indexed(const QString& name, int index);  // "txtCurrency(3)"
    // The display-label box of label index 0 to 14 (txtCurrency 0 to 10, txtVolume 0 to 3) and
    // its collection key.
    static QString LabelBox(int index);
    static QString LabelKey(int index);
    // The ten display-syntax lists in field order (as clsDisplaySyntax::Keys()).
    static const QStringList& SyntaxLists();
    // The item texts of a display-syntax list; empty for any other control.
    static QStringList SyntaxItems(const QString& list);
    // Every text box with its tab, filter, limit and check.
    static const QList<CandCBoxInfo>& Boxes();
    static const CandCBoxInfo* Box(const QString& name);
    // The number of entries of a list (0 for a control that is not a list).
    static int ListCount(const QString& list);
    // Every control the rules hold.
    QStringList ControlNames() const { return m_order; }

    // ---- State ----------------------------------------------------------------------------
    const CandCControl& Control(const QString& name) const;
    QString Text(const QString& name) const { return Control(name).text; }
    int Value(const QString& name) const { return Control(name).value; }
    bool Enabled(const QString& name) const { return Control(name).enabled; }
    int Tab() const { return m_tab; }
    bool blnCancelPressed = false;
    bool blnTab2Visited = false;  // the tab-1 mark is gblnCandCTab1Visited of the open file
    KeyedCollection colLanguageLabels, colDisplaySyntax, colDeliveryOptions, colConfigureIO;
    std::array<bool, 2> blnSecurityStatus{};
    QString strTankID, strTankDefault, strPreFlow, strPostFlow, strTankLoad, strSetPulseVolume;
    std::array<QString, kCustomFields> strCustomField, strCF;

    // ---- Load -----------------------------------------------------------------------------
    // Form_Load without the captions: clears blnCancelPressed, loads every control from the
    // global objects (LoadCandCValues) and shows tab 0.
    void Load();
    void LoadCandCValues();

    // ---- The user's actions ---------------------------------------------------------------
    // A change of a box's text from `Text(name)` to `after` (a key, a paste, a cut): the box's
    // filter decides what it keeps. Answers the outcome for the caret.
    EntryEdit EditText(const QString& name, const QString& after);
    // A text set without the filter (code, or a test standing in for a box's content).
    void SetText(const QString& name, const QString& text);
    // A tick, a list choice or an option; runs the control's handler when the value changes.
    void SetValue(const QString& name, int value);
    // tabCandCConfig_Click: shows the tab and sets its visited mark.
    void ShowTab(int tab);
    // The number boxes show their raw text on getting the focus (the pulses box keeps a text
    // its check refused).
    void GotFocus(const QString& name);
    // The check made on leaving a box; messages go through MessageBoxes(). A box whose text
    // nobody changed since the load passes unchecked and shows its loaded text again; a box
    // still holding a text its check refused is checked again.
    CandCOutcome LostFocus(const QString& name);
    // True while the box holds a text its check refused (the entry kept for correction).
    bool IsRefused(const QString& name) const;
    // What OK stores for a text box: the stored text while the box shows what the sheet put
    // there for it (a delivery text's fill blanks included), else the text as typed.
    QString BoxValue(const QString& name) const;
    // cmdCancel_MouseDown.
    void CancelPressed() { blnCancelPressed = true; }

    // ---- Change detection -----------------------------------------------------------------
    bool IsDisplaySyntaxChanged() const;
    bool IsLabelsChanged() const;
    bool IsCandCSettingsChanged() const;

    // ---- OK -------------------------------------------------------------------------------
    // cmdOK_Click; `focused` is the control that has the focus. passed = the sheet closes.
    // First every number box edited since its check, and every box still holding a refused
    // text, is checked (the focused one first): a failure shows its message, brings the box's
    // tab to the front, gives it the focus back and stores nothing.
    CandCOutcome cmdOK_Click(const QString& focused = QString());
    // Those box checks alone; cmdOK_Click runs them again, so a window may run them first.
    CandCOutcome CheckBoxesForOk(const QString& focused = QString());

    // ---- Messages -------------------------------------------------------------------------
    QString GetValidationMessage(int code) const;

    // The main-window menus that follow the model (temperature calibration, pricing, security).
    // The default sets them through MainWindow(); the program may install another.
    static void SetChangeMenuStatus(std::function<void()> hook);
    static void ChangeMenuStatus();

  private:
    CandCControl& Ctl(const QString& name);
    void Reset();
    void Assign(const QString& name, int value);
    void RunHandler(const QString& name);
    void ApplyEnable(const QString& switchName, bool on, bool reload);
    void SetBoxEnabled(const QString& name, bool enabled, bool colour = true);
    void SelectStored(const QString& list, int stored);
    void ShowMessage(const QString& text) const;
    void ShowCode(int code) const;
    void ShowRange(const QString& low, const QString& high) const;
    CandCOutcome CheckNumberBox(const QString& name, bool force);
    // True when the box still holds what the load put there (or, for a number box, the raw
    // text it showed for editing then) and nothing it depends on changed.
    bool Untouched(const QString& name) const;
    // The box's loaded text, and for a number box its loaded raw text, back.
    void RestoreLoaded(const QString& name);
    // Puts a stored delivery text into its box: shown without the blanks that fill it to the
    // unit's width, so the user can type after it; kept whole while the box is untouched.
    void ShowDeliveryText(const QString& name, const QString& stored);
    static bool IsNumberBox(const QString& name);
    CandCOutcome CheckFlow(const QString& name, QString& raw);
    CandCOutcome CheckPulses();
    CandCOutcome CheckAddress();
    int PositionOrStored(const QString& list, const KeyedCollection& col, const QString& key) const;
    int SelectedLockType() const;
    KeyedCollection BuildLanguageLabels() const;
    KeyedCollection BuildDeliveryOptions(QList<QPair<int, QString>>* printerLabels) const;
    KeyedCollection BuildConfigureIO() const;
    KeyedCollection BuildDisplaySyntax() const;
    bool ResolutionRulePasses();
    bool PlanAreas(bool labels, bool settings, bool syntax) const;
    void CommitLanguageSwitch(int index);
    void ApplySwitchStates();

    QHash<QString, CandCControl> m_controls;
    QStringList m_order;
    QStringList m_dirty;  // number boxes edited since their last check
    // Every text box's entry state: the text the sheet showed for it and the stored value that
    // text stands for (the raw text of the flow and pulses boxes, a delivery text with its fill
    // blanks), and whether its last check refused it.
    EntryStates m_entries;
    int m_loadedSource = -1;  // the display source as loaded
    int m_tab = 0;
};

// The sheet's form-level state for the whole run (one sheet per run).
CandCConfigurationRules& CandCSheetState();
