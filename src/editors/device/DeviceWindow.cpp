/*
 * Builds and runs the modal device specifics window. It lays out eight tabs of controls, fills
 * their captions from the label store and their values from the shared sheet object, and passes
 * every focus and key event of its controls through the sheet's entry rules. Number boxes get a
 * validator once the load is done; leaving one queues its test in m_pendingChecks, and m_takeBack
 * runs it, taking the focus back and showing the refusal when it fails. OK first runs any pending
 * test and the focused box's test, then retests the boxes edited since their last test, and then
 * hands a snapshot of every control to DeviceOkRules, which decides whether the window closes.
 */
#include "editors/device/DeviceWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValidator>
#include <exception>

#include "core/EntryFilters.h"
#include "core/EntryState.h"
#include "core/MenuCommands.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modDecimalThousand.h"
#include "core/modDisplayPatterns.h"
#include "core/modServices.h"
#include "core/widgets/EntryInput.h"
#include "core/widgets/FocusKeys.h"
#include "editors/device/DeviceEntryRules.h"
#include "editors/device/DeviceOkRules.h"
#include "model/DisplayPatternBuilder.h"
#include "model/clsVersionNumber.h"

namespace {

// Background colours of enabled and greyed boxes and lists; kGrey is the colour ControlState::grey
// asks for.
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kGrey(0xE0, 0xE0, 0xE0);

// Sets the Base role, the background of text boxes and lists, in the Active, Inactive and Disabled
// groups, so the colour holds whether the window has the focus or the control is disabled.
void SetBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, colour);
    }
    widget->setPalette(palette);
}

// Caption label IDs by object name.
struct CaptionRow {
    const char* name;
    const char* labelId;
};

// Several names share one ID, such as the three lblVolGall labels, or chkVolEnable and
// chkCurrEnable. Names ending in "(1)" must match the object names given on the version tab
// exactly, since Control looks them up by name.
const CaptionRow kCaptions[] = {
    {"fraSystemAddress", "14070102"},
    {"lblQDTHead", "14070103"},
    {"fraPCPortAddress", "14070104"},
    {"lblIBAddress", "14070105"},
    {"lblPortNumber", "14070106"},
    {"optPort1", "14070107"},
    {"optPort2", "14070108"},
    {"fraPrinterOptions", "07070201"},
    {"chkEnable", "07070203"},
    {"lblPrinterType", "07070204"},
    {"lblFont", "07070212"},
    {"lblAdvanceDistance", "07070205"},
    {"lblInches", "07070206"},
    {"chkTestPage", "07070207"},
    {"fraVolume", "04070302"},
    {"chkVolEnable", "04070303"},
    {"lblVolGall1", "04070305"},
    {"lblVolGall2", "04070305"},
    {"lblVolGall3", "04070305"},
    {"lblTankLoad", "30000030"},
    {"lblVolGall4", "04070305"},
    {"ChkBatch", "07070215"},
    {"Lblprod1", "07070216"},
    {"Lblprod2", "07070217"},
    {"Lblprod3", "07070218"},
    {"Lblprod4", "07070219"},
    {"Lblprod5", "07070220"},
    {"Lblprod6", "07070221"},
    {"Lblprod7", "07070222"},
    {"Lblprod8", "07070223"},
    {"fraCurrency", "04070310"},
    {"chkCurrEnable", "04070303"},
    {"lblCurrency1", "04070312"},
    {"lblCurrency2", "04070312"},
    {"lblCurrency3", "04070312"},
    {"fraRelay1", "05070402"},
    {"lblSetSlowFlow", "05070403"},
    {"lblSlowVolumeUnits", "05070407"},
    {"fraRelay2", "05070405"},
    {"lblSetAdvanceStop", "05070406"},
    {"lblAdvanceVolumeUnits", "05070407"},
    {"fraStartModes", "04070502"},
    {"fraDispense", "04070503"},
    {"optDispVolumeMode", "04070504"},
    {"optDispCurrencyMode", "04070505"},
    {"optDispRateMode", "04070506"},
    {"fraPreDispense", "04070507"},
    {"optPreVolumeMode", "04070504"},
    {"optPreCurrencyMode", "04070505"},
    {"optPreSetupMode", "04070510"},
    {"fraTimeDelays", "13070602"},
    {"lblTurnOff", "13070603"},
    {"lblTurnOffSec", "13070604"},
    {"lblDisplay", "13070605"},
    {"lblDisplaySec", "13070604"},
    {"lblReturn", "13070606"},
    {"lblReturnSec", "13070604"},
    {"fraDateFormat", "11070702"},
    {"lblYearFormat", "11070703"},
    {"lblMonthFormat", "11070704"},
    {"lblSequence", "11070705"},
    {"lblSeperateCharacter", "11070706"},
    {"lblCurrentDateandTime", "12070707"},
    {"fraVersion(1)", "14070109"},
    {"lblHeadSoft(1)", "14070110"},
    {"lblHeadVersion(1)", "14070111"},
    {"lblHeadBoot(1)", "14070112"},
    {"lblIBSoft(1)", "14070113"},
    {"lblIBVersion(1)", "14070114"},
    {"lblIBBoot(1)", "14070115"},
    {"cmdOK", "00000001"},
    {"cmdCancel", "00000002"},
};

// Seven IDs for the tabs General to Date Format, in tab order. The Version tab has no entry, so it
// keeps the caption given in BuildWindow.
const char* const kTabCaptions[] = {"14070101", "07070201", "04070301", "05070401",
                                    "04070501", "13070601", "11070701"};

// A list's entries by position. The position of an ID is the combo index, and that index is what
// the load selects and OK reads as the stored value.
struct ListRow {
    const char* name;
    QList<const char*> labelIds;
};

// For example, cboYearFormat shows the text of "12070709" at index 0 and of "12070708" at index 1.
const ListRow kLists[] = {
    {"cboPrinterType", {"07070208", "07070209", "07070210"}},
    {"cboFont", {"07070213", "07070214"}},
    {"cboYearFormat", {"12070709", "12070708"}},
    {"cboMonthFormat", {"12070711", "12070710"}},
    {"cboSequence", {"12070712", "12070713", "12070714"}},
    {"cboSeperateCharacter", {"12070717", "12070715", "12070716"}},
};

// All these IDs lie within the run 00001048 to 00001067 that LoadDeviceSpecificCaptions fetches in
// one request.
const CaptionRow kToolTips[] = {
    {"fraSystemAddress", "00001048"},  {"fraPCPortAddress", "00001049"},
    {"fraPrinterOptions", "00001051"}, {"fraVolume", "00001053"},
    {"fraCurrency", "00001054"},       {"fraRelay1", "00001056"},
    {"fraRelay2", "00001057"},         {"fraDispense", "00001059"},
    {"fraPreDispense", "00001060"},    {"fraTimeDelays", "00001062"},
    {"fraDateFormat", "00001064"},     {"fraVersion(1)", "00001066"},
};

// Keeps a number box's text a number in the making whatever way it changes (a paste included):
// digits and, in a decimal box, at most one of the unit's decimal symbols, within the box's
// typing limit. Typed keys meet the key filter first. Installed once the load has put its texts
// into the boxes: a text the sheet sets is shown whole, and an edit may shorten a text longer
// than the limit but not lengthen it.
class NumberBoxValidator : public QValidator {
  public:
    // m_before starts as the box's current text, which is why the validator is made only after the
    // load has written the box.
    NumberBoxValidator(QLineEdit* box, bool decimal, int limit)
        : QValidator(box), m_decimal(decimal), m_limit(limit), m_before(box->text()) {
        // textChanged fires only after an edit has been accepted, so during validate m_before
        // still holds the text from before the edit.
        connect(box, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_before = text; });
    }
    // Runs on every change to the text, typed or pasted. The limit test comes first, so a text too
    // long is refused whatever its characters.
    State validate(QString& input, int& /*pos*/) const override {
        // Compares the old text with the new one, so an edit that shortens a loaded text longer
        // than the limit passes and one that lengthens it does not.
        if (!WithinTypingLimit(m_before, input, m_limit)) return Invalid;
        // An empty box is always accepted, so a box can be cleared; whether it may stay empty is
        // left to its lost-focus test.
        if (input.isEmpty()) return Acceptable;
        // The symbol is read on each call rather than kept, so it follows any change of the unit's
        // symbol.
        const QChar symbol = UnitDecimalChar();
        // A whole-number box passes a null QChar, so any decimal symbol makes its text invalid.
        if (!m_decimal) return IsPlainNumber(input, QChar(), false) ? Acceptable : Invalid;
        // A lone symbol is accepted on its own, so an entry can begin with the decimal symbol
        // before any digit.
        return IsPlainNumber(input, symbol, false) || input == QString(symbol) ? Acceptable
                                                                               : Invalid;
    }

  private:
    bool m_decimal;
    int m_limit;
    QString m_before;  // the box's text before the edit being validated
};

// Label ID of the window title.
const char* const kWindowCaption = "14070100";
// Label ID of the preset caption; LoadDeviceSpecificCaptions appends 1 to 3 to its text.
const char* const kPresetCaption = "04070304";

}  // namespace

// Creates a control, names it, shows the layout caption until the label store's text replaces it,
// and records it in m_controls. Control() lookups, the event filter loop and the validator loop
// see only controls made through here.
template <class W>
W* frmDeviceSpecifics::Make(const QString& name, const QString& layoutCaption) {
    auto* widget = new W;
    widget->setObjectName(name);
    // The setter is chosen at compile time; line edits, lists and the tab widget take no caption.
    if constexpr (std::is_same_v<W, QLabel> || std::is_same_v<W, QCheckBox> ||
                  std::is_same_v<W, QRadioButton> || std::is_same_v<W, QPushButton>) {
        widget->setText(layoutCaption);
    } else if constexpr (std::is_same_v<W, QGroupBox>) {
        widget->setTitle(layoutCaption);
    }
    m_controls.insert(name, widget);
    return widget;
}

// Each queued box test runs inside m_takeBack.Check. A Tab reason becomes tabWithoutShift and a
// Backtab reason shiftDown; a test run for OK passes route false, so it never moves the focus
// itself.
frmDeviceSpecifics::frmDeviceSpecifics(QWidget* parent)
    : QDialog(parent),
      m_pendingChecks(this, [this](QWidget* box, Qt::FocusReason reason, bool forOk) {
          return m_takeBack.Check(box, [this, box, reason, forOk] {
              return CheckBox(static_cast<QLineEdit*>(box), reason == Qt::TabFocusReason,
                              reason == Qt::BacktabFocusReason, !forOk);
          });
      }) {
    setObjectName(QStringLiteral("frmDeviceSpecifics"));
    setWindowTitle(QStringLiteral("Device Specifics Sheet"));
    setModal(true);
    // The window lives on the stack in ShowDeviceSpecificsSheet, so closing it must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The widgets must exist before Form_Load writes captions and values into them.
    BuildWindow();
    Form_Load();
    // Runs after Form_Load, so the loaded texts go into the boxes unvalidated. Boxes of kind
    // Preset or Relay take a decimal symbol; number boxes of any other kind take only digits.
    for (QWidget* widget : std::as_const(m_controls)) {
        auto* box = qobject_cast<QLineEdit*>(widget);
        const DeviceBoxKind kind = box ? DeviceBoxKindOf(box->objectName()) : DeviceBoxKind::None;
        if (kind == DeviceBoxKind::None) continue;
        box->setValidator(new NumberBoxValidator(
            box, kind == DeviceBoxKind::Preset || kind == DeviceBoxKind::Relay,
            DeviceTypingLimit(box->objectName())));
        RouteEntryInput(box);
    }
}

// ---------------------------------------------------------------------------------------------
// Building the window

void frmDeviceSpecifics::BuildWindow() {
    // Tabs are added in the order of the DeviceTab enum. FirstControlOfShownTab, the help topic,
    // the version page and the tab indices in verdicts all rely on this order.
    tabDeviceSpecific = Make<QTabWidget>(QStringLiteral("tabDeviceSpecific"));
    tabDeviceSpecific->addTab(BuildGeneralTab(), QStringLiteral("General"));
    tabDeviceSpecific->addTab(BuildPrinterTab(), QStringLiteral("Printer Options"));
    tabDeviceSpecific->addTab(BuildPresetsTab(), QStringLiteral("Presets"));
    tabDeviceSpecific->addTab(BuildRelayTab(), QStringLiteral("Relay Control"));
    tabDeviceSpecific->addTab(BuildDefaultsTab(), QStringLiteral("Defaults"));
    tabDeviceSpecific->addTab(BuildTimeDelaysTab(), QStringLiteral("Time Delays"));
    tabDeviceSpecific->addTab(BuildDateFormatTab(), QStringLiteral("Date Format"));
    tabDeviceSpecific->addTab(BuildVersionTab(), QStringLiteral("Version Number"));
    // Every tab caption shows in full, in any language.
    tabDeviceSpecific->setUsesScrollButtons(false);
    tabDeviceSpecific->setElideMode(Qt::ElideNone);

    cmdOK = Make<QPushButton>(QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdCancel = Make<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    // Enter presses the focused button, and OK from anywhere else.
    cmdOK->setAutoDefault(true);
    cmdCancel->setAutoDefault(true);
    cmdOK->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabDeviceSpecific);
    layout->addLayout(buttons);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The tab chain is set after every control exists.
    SetTabOrder();

    // Every control's focus and key events pass through the sheet's rules.
    for (QWidget* widget : std::as_const(m_controls)) {
        // Labels and group boxes have NoFocus, so they never see focus events and get no filter.
        if (widget->focusPolicy() != Qt::NoFocus) widget->installEventFilter(this);
    }
    // The tab bar is not in m_controls. It is filtered so that Tab pressed on the strip moves the
    // focus to the first control of the shown tab.
    tabDeviceSpecific->tabBar()->installEventFilter(this);

    // A change of printer type can enable or disable the printer controls.
    connect(cboPrinterType, &QComboBox::currentIndexChanged, this,
            &frmDeviceSpecifics::cboPrinterType_Click);
    connect(chkEnable, &QCheckBox::toggled, this, &frmDeviceSpecifics::chkEnable_Click);
    connect(chkVolEnable, &QCheckBox::toggled, this, &frmDeviceSpecifics::chkVolEnable_Click);
    // The batch and currency ticks only recompute the states; the printer and volume ticks first
    // clear the tick that depends on them.
    connect(ChkBatch, &QCheckBox::toggled, this, &frmDeviceSpecifics::ApplyEnabledStates);
    connect(chkCurrEnable, &QCheckBox::toggled, this, &frmDeviceSpecifics::ApplyEnabledStates);
    // Any change in the four date lists redraws the preview.
    for (QComboBox* list : {cboYearFormat, cboMonthFormat, cboSequence, cboSeperateCharacter}) {
        connect(list, &QComboBox::currentIndexChanged, this,
                &frmDeviceSpecifics::RefreshDatePreview);
    }
    connect(tabDeviceSpecific, &QTabWidget::currentChanged, this,
            &frmDeviceSpecifics::tabDeviceSpecific_Click);
    // pressed comes before clicked and before the queued test of the box just left runs, so the
    // cancel flag is already set when that test runs.
    connect(cmdCancel, &QPushButton::pressed, this,
            [] { DeviceSpecificsSheet().blnCancelPressed = true; });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOK, &QPushButton::clicked, this, &frmDeviceSpecifics::cmdOK_Click);

    // F1 opens the help for the shown tab from anywhere in the window.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, &frmDeviceSpecifics::ShowHelp);
}

QWidget* frmDeviceSpecifics::BuildGeneralTab() {
    auto* page = new QWidget;
    auto* system =
        Make<QGroupBox>(QStringLiteral("fraSystemAddress"), QStringLiteral("System Address"));
    auto* systemLayout = new QVBoxLayout(system);
    systemLayout->addWidget(
        Make<QLabel>(QStringLiteral("lblQDTHead"), QStringLiteral("QDT Head Address")));
    cboSystemAddress = Make<QComboBox>(QStringLiteral("cboSystemAddress"));
    systemLayout->addWidget(cboSystemAddress);
    systemLayout->addStretch();

    auto* port =
        Make<QGroupBox>(QStringLiteral("fraPCPortAddress"), QStringLiteral("PC Port Address"));
    auto* portLayout = new QGridLayout(port);
    portLayout->addWidget(
        Make<QLabel>(QStringLiteral("lblIBAddress"), QStringLiteral("IB Address")), 0, 0);
    portLayout->addWidget(
        Make<QLabel>(QStringLiteral("lblPortNumber"), QStringLiteral("Port Number")), 0, 1);
    cboPCPortAdd = Make<QComboBox>(QStringLiteral("cboPCPortAdd"));
    optPort1 = Make<QRadioButton>(QStringLiteral("optPort1"), QStringLiteral("Port 1 of IB"));
    optPort2 = Make<QRadioButton>(QStringLiteral("optPort2"), QStringLiteral("Port 2 of IB"));
    portLayout->addWidget(cboPCPortAdd, 1, 0);
    portLayout->addWidget(optPort1, 1, 1);
    portLayout->addWidget(optPort2, 2, 1);
    portLayout->setRowStretch(3, 1);
    // This is only the default; LoadDeviceSpecificValues sets the real port from the third address
    // byte.
    optPort2->setChecked(true);

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(system);
    layout->addWidget(port);
    return page;
}

QWidget* frmDeviceSpecifics::BuildPrinterTab() {
    auto* page = new QWidget;
    auto* frame =
        Make<QGroupBox>(QStringLiteral("fraPrinterOptions"), QStringLiteral("Printer Options"));
    auto* grid = new QGridLayout(frame);
    chkEnable = Make<QCheckBox>(QStringLiteral("chkEnable"), QStringLiteral("Enable"));
    // The enable tick spans all four columns of the printer grid.
    grid->addWidget(chkEnable, 0, 0, 1, 4);
    grid->addWidget(Make<QLabel>(QStringLiteral("lblPrinterType"), QStringLiteral("Printer Type")),
                    1, 0);
    cboPrinterType = Make<QComboBox>(QStringLiteral("cboPrinterType"));
    grid->addWidget(cboPrinterType, 1, 1);
    grid->addWidget(Make<QLabel>(QStringLiteral("lblFont"), QStringLiteral("Printer Font Size")), 1,
                    2);
    cboFont = Make<QComboBox>(QStringLiteral("cboFont"));
    grid->addWidget(cboFont, 1, 3);
    grid->addWidget(
        Make<QLabel>(QStringLiteral("lblAdvanceDistance"), QStringLiteral("Advance Distance")), 2,
        0);
    txtAdvanceDistance = Make<QLineEdit>(QStringLiteral("txtAdvanceDistance"));
    grid->addWidget(txtAdvanceDistance, 2, 1);
    grid->addWidget(Make<QLabel>(QStringLiteral("lblInches"), QStringLiteral("  inches")), 2, 2);
    chkTestPage = Make<QCheckBox>(QStringLiteral("chkTestPage"),
                                  QStringLiteral("Do you want to print test page after download?"));
    grid->addWidget(chkTestPage, 3, 0, 1, 4);
    // An empty stretch row keeps the controls at the top of the frame.
    grid->setRowStretch(4, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame);
    return page;
}

// Volume presets 1 to 3 and the tank load take rows 1 to 4, and ChkBatch row 5. Products 1 to 8
// take rows 6 to 13, and the currency boxes sit in their own frame.
QWidget* frmDeviceSpecifics::BuildPresetsTab() {
    auto* page = new QWidget;
    auto* volume = Make<QGroupBox>(QStringLiteral("fraVolume"), QStringLiteral("Volume"));
    auto* vgrid = new QGridLayout(volume);
    chkVolEnable = Make<QCheckBox>(QStringLiteral("chkVolEnable"), QStringLiteral("Enable"));
    vgrid->addWidget(chkVolEnable, 0, 0, 1, 3);
    for (int box = kVol1; box <= kTankLoad; ++box) {
        // For example, kTankLoad gives n = 4, so its box goes in row 4 and its units label is
        // lblVolGall4, although its caption is lblTankLoad.
        const int n = box - kVol1 + 1;
        QLabel* caption = box == kTankLoad ? Make<QLabel>(QStringLiteral("lblTankLoad"),
                                                          QStringLiteral("TankLoad"))
                                           : Make<QLabel>(QStringLiteral("lblVolPreset%1").arg(n),
                                                          QStringLiteral("Preset %1").arg(n));
        presetBoxes[box] = Make<QLineEdit>(PresetBoxName(box));
        vgrid->addWidget(caption, n, 0);
        vgrid->addWidget(presetBoxes[box], n, 1);
        vgrid->addWidget(
            Make<QLabel>(QStringLiteral("lblVolGall%1").arg(n), QStringLiteral("gallons")), n, 2);
    }
    ChkBatch = Make<QCheckBox>(QStringLiteral("ChkBatch"), QStringLiteral("Batch Enable"));
    vgrid->addWidget(ChkBatch, 5, 0, 1, 3);
    // Product rows are 5 + n: product 1 is in row 6 and product 8 in row 13.
    for (int box = kProd1; box <= kProd8; ++box) {
        const int n = box - kProd1 + 1;
        presetBoxes[box] = Make<QLineEdit>(PresetBoxName(box));
        vgrid->addWidget(
            Make<QLabel>(QStringLiteral("Lblprod%1").arg(n),
                         n == 1 ? QStringLiteral("Product1") : QStringLiteral("product%1").arg(n)),
            5 + n, 0);
        vgrid->addWidget(presetBoxes[box], 5 + n, 1);
    }
    // Row 14 follows the last product row and takes up the spare height.
    vgrid->setRowStretch(14, 1);

    fraCurrency = Make<QGroupBox>(QStringLiteral("fraCurrency"), QStringLiteral("Currency"));
    auto* cgrid = new QGridLayout(fraCurrency);
    chkCurrEnable = Make<QCheckBox>(QStringLiteral("chkCurrEnable"), QStringLiteral("Enable"));
    cgrid->addWidget(chkCurrEnable, 0, 0, 1, 3);
    for (int box = kCur1; box <= kCur3; ++box) {
        const int n = box - kCur1 + 1;
        presetBoxes[box] = Make<QLineEdit>(PresetBoxName(box));
        cgrid->addWidget(Make<QLabel>(QStringLiteral("lblCurrPreset%1").arg(n),
                                      QStringLiteral("Preset %1").arg(n)),
                         n, 0);
        cgrid->addWidget(Make<QLabel>(QStringLiteral("lblCurrency%1").arg(n), QStringLiteral("$")),
                         n, 1);
        cgrid->addWidget(presetBoxes[box], n, 2);
        // Currency boxes start disabled; ApplyEnabledStates decides their state during the load.
        presetBoxes[box]->setEnabled(false);
    }
    cgrid->setRowStretch(4, 1);

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(volume);
    layout->addWidget(fraCurrency);
    return page;
}

QWidget* frmDeviceSpecifics::BuildRelayTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // Builds one relay frame and writes the new box's pointer through box, so the member fields
    // are set.
    auto row = [this, layout](const char* frame, const char* frameCaption, const char* label,
                              const char* caption, QLineEdit** box, const char* boxName,
                              const char* units) {
        auto* group = Make<QGroupBox>(QLatin1String(frame), QLatin1String(frameCaption));
        auto* h = new QHBoxLayout(group);
        h->addWidget(Make<QLabel>(QLatin1String(label), QLatin1String(caption)));
        *box = Make<QLineEdit>(QLatin1String(boxName));
        h->addWidget(*box);
        h->addWidget(Make<QLabel>(QLatin1String(units), QStringLiteral("Volume Units")));
        h->addStretch();
        layout->addWidget(group);
    };
    row("fraRelay1", "Relay 1", "lblSetSlowFlow", "Set Slow Flow", &txtSetSlowFlow,
        "txtSetSlowFlow", "lblSlowVolumeUnits");
    row("fraRelay2", "Relay 2", "lblSetAdvanceStop", "Set Advance Stop", &txtSetAdvanceStop,
        "txtSetAdvanceStop", "lblAdvanceVolumeUnits");
    layout->addStretch();
    return page;
}

QWidget* frmDeviceSpecifics::BuildDefaultsTab() {
    auto* page = new QWidget;
    auto* modes = Make<QGroupBox>(QStringLiteral("fraStartModes"), QStringLiteral("Start Modes"));
    auto* dispense = Make<QGroupBox>(QStringLiteral("fraDispense"), QStringLiteral("Dispense"));
    auto* pre = Make<QGroupBox>(QStringLiteral("fraPreDispense"), QStringLiteral("Pre-Dispense"));
    auto* d = new QVBoxLayout(dispense);
    optDispVolumeMode =
        Make<QRadioButton>(QStringLiteral("optDispVolumeMode"), QStringLiteral("Volume Mode"));
    optDispCurrencyMode =
        Make<QRadioButton>(QStringLiteral("optDispCurrencyMode"), QStringLiteral("Currency Mode"));
    optDispRateMode =
        Make<QRadioButton>(QStringLiteral("optDispRateMode"), QStringLiteral("Rate mode"));
    for (QRadioButton* b : {optDispVolumeMode, optDispCurrencyMode, optDispRateMode}) {
        d->addWidget(b);
    }
    d->addStretch();
    auto* p = new QVBoxLayout(pre);
    optPreVolumeMode =
        Make<QRadioButton>(QStringLiteral("optPreVolumeMode"), QStringLiteral("Volume Mode"));
    optPreCurrencyMode =
        Make<QRadioButton>(QStringLiteral("optPreCurrencyMode"), QStringLiteral("Currency Mode"));
    optPreSetupMode =
        Make<QRadioButton>(QStringLiteral("optPreSetupMode"), QStringLiteral("Set-up mode"));
    for (QRadioButton* b : {optPreVolumeMode, optPreCurrencyMode, optPreSetupMode}) {
        p->addWidget(b);
    }
    p->addStretch();
    // Defaults only; selectMode in the load checks the stored modes or clears every button of a
    // frame.
    optDispVolumeMode->setChecked(true);
    optPreVolumeMode->setChecked(true);

    auto* h = new QHBoxLayout(modes);
    h->addWidget(dispense);
    h->addWidget(pre);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(modes);
    layout->addStretch();
    return page;
}

QWidget* frmDeviceSpecifics::BuildTimeDelaysTab() {
    auto* page = new QWidget;
    auto* frame = Make<QGroupBox>(QStringLiteral("fraTimeDelays"), QStringLiteral("Time Delays"));
    auto* grid = new QGridLayout(frame);
    // Ties each caption label, box member, box name and seconds label together so the loop can
    // build one row per entry.
    const struct {
        const char* label;
        const char* caption;
        QLineEdit** box;
        const char* boxName;
        const char* secs;
    } rows[] = {
        {"lblTurnOff", "Backlight TurnOff Delay", &txtTurnOff, "txtTurnOff", "lblTurnOffSec"},
        {"lblDisplay", "Display Delay", &txtDisplay, "txtDisplay", "lblDisplaySec"},
        {"lblReturn", "Volume Display Return Delay", &txtReturn, "txtReturn", "lblReturnSec"},
    };
    int r = 0;
    for (const auto& row : rows) {
        grid->addWidget(Make<QLabel>(QLatin1String(row.label), QLatin1String(row.caption)), r, 0);
        *row.box = Make<QLineEdit>(QLatin1String(row.boxName));
        grid->addWidget(*row.box, r, 1);
        grid->addWidget(Make<QLabel>(QLatin1String(row.secs), QStringLiteral("secs")), r, 2);
        ++r;
    }
    // After the loop r is 3, so the stretch row comes just below the last delay.
    grid->setRowStretch(r, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame);
    return page;
}

QWidget* frmDeviceSpecifics::BuildDateFormatTab() {
    auto* page = new QWidget;
    auto* frame = Make<QGroupBox>(QStringLiteral("fraDateFormat"), QStringLiteral("Date Format"));
    auto* grid = new QGridLayout(frame);
    const struct {
        const char* label;
        const char* caption;
        QComboBox** list;
        const char* listName;
    } rows[] = {
        {"lblYearFormat", "Year Format", &cboYearFormat, "cboYearFormat"},
        {"lblMonthFormat", "Month Format", &cboMonthFormat, "cboMonthFormat"},
        {"lblSequence", "Sequence", &cboSequence, "cboSequence"},
        {"lblSeperateCharacter", "Separate Character", &cboSeperateCharacter,
         "cboSeperateCharacter"},
    };
    int r = 0;
    for (const auto& row : rows) {
        grid->addWidget(Make<QLabel>(QLatin1String(row.label), QLatin1String(row.caption)), r, 0);
        *row.list = Make<QComboBox>(QLatin1String(row.listName));
        grid->addWidget(*row.list, r, 1);
        ++r;
    }
    // The preview's caption goes in row 0 and its box in row 1 of column 2, beside the four lists
    // in columns 0 and 1.
    grid->addWidget(Make<QLabel>(QStringLiteral("lblCurrentDateandTime"),
                                 QStringLiteral("Current Date and Time")),
                    0, 2);
    txtCurrentDateandTime = Make<QLineEdit>(QStringLiteral("txtCurrentDateandTime"));
    // Only RefreshDatePreview writes this box; the user can neither focus-edit nor change it.
    txtCurrentDateandTime->setEnabled(false);
    txtCurrentDateandTime->setReadOnly(true);
    // Wide enough for a long sample preview plus a 16-pixel margin, so a preview is not clipped.
    txtCurrentDateandTime->setMinimumWidth(txtCurrentDateandTime->fontMetrics().horizontalAdvance(
                                               QStringLiteral("September/30/2026 00:00:00")) +
                                           16);
    SetBackground(txtCurrentDateandTime, kGrey);
    grid->addWidget(txtCurrentDateandTime, 1, 2);
    grid->setRowStretch(r, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame);
    return page;
}

QWidget* frmDeviceSpecifics::BuildVersionTab() {
    auto* page = new QWidget;
    auto* frame =
        Make<QGroupBox>(QStringLiteral("fraVersion(1)"), QStringLiteral("Version Numbers"));
    auto* grid = new QGridLayout(frame);
    const char* const boxes[] = {"txtHeadVersion(1)", "txtHeadBoot(1)", "txtIBVersion(1)",
                                 "txtIBBoot(1)"};
    const char* const under[] = {"lblHeadVersion(1)", "lblHeadBoot(1)", "lblIBVersion(1)",
                                 "lblIBBoot(1)"};
    const char* const underCaption[] = {"Version", "Boot", "Version", "Boot"};
    grid->addWidget(
        Make<QLabel>(QStringLiteral("lblHeadSoft(1)"), QStringLiteral("Head Software :")), 0, 0);
    grid->addWidget(Make<QLabel>(QStringLiteral("lblIBSoft(1)"), QStringLiteral("IB Software : ")),
                    2, 0);
    // Head boxes i = 0 and 1 go in row 0 and interface-board boxes i = 2 and 3 in row 2, each with
    // its caption in the row below. For example, i = 3 gives row 2, column 2.
    for (int i = 0; i < 4; ++i) {
        versionBoxes[i] = Make<QLineEdit>(QLatin1String(boxes[i]));
        versionBoxes[i]->setEnabled(false);
        versionBoxes[i]->setAlignment(Qt::AlignCenter);
        SetBackground(versionBoxes[i], kGrey);
        const int row = i < 2 ? 0 : 2;
        const int column = 1 + i % 2;
        grid->addWidget(versionBoxes[i], row, column);
        grid->addWidget(Make<QLabel>(QLatin1String(under[i]), QLatin1String(underCaption[i])),
                        row + 1, column, Qt::AlignHCenter);
    }
    // Shows message 1 when the unit is not connected and is cleared when the versions are read.
    lblVersionNumberStatus = Make<QLabel>(QStringLiteral("lblVersionNumberStatus"));
    lblVersionNumberStatus->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame);
    layout->addWidget(lblVersionNumberStatus);
    layout->addStretch();
    return page;
}

// Chains the controls in this order for Tab. The reroutes in OnLostFocus close each tab into a
// ring, and the tank load, font, product boxes and ChkBatch come at the end of the chain.
void frmDeviceSpecifics::SetTabOrder() {
    QList<QWidget*> order{tabDeviceSpecific,
                          cboSystemAddress,
                          cboPCPortAdd,
                          optPort1,
                          optPort2,
                          cmdOK,
                          cmdCancel,
                          chkEnable,
                          cboPrinterType,
                          txtAdvanceDistance,
                          chkTestPage,
                          chkVolEnable,
                          presetBoxes[kVol1],
                          presetBoxes[kVol2],
                          presetBoxes[kVol3],
                          chkCurrEnable,
                          presetBoxes[kCur1],
                          presetBoxes[kCur2],
                          presetBoxes[kCur3],
                          txtSetSlowFlow,
                          txtSetAdvanceStop,
                          optDispVolumeMode,
                          optDispCurrencyMode,
                          optDispRateMode,
                          optPreVolumeMode,
                          optPreCurrencyMode,
                          optPreSetupMode,
                          txtTurnOff,
                          txtDisplay,
                          txtReturn,
                          cboYearFormat,
                          cboMonthFormat,
                          cboSequence,
                          cboSeperateCharacter,
                          txtCurrentDateandTime};
    for (QLineEdit* box : versionBoxes) order << box;
    order << presetBoxes[kTankLoad] << cboFont;
    for (int box = kProd1; box <= kProd8; ++box) order << presetBoxes[box];
    order << ChkBatch;
    // Links each neighbouring pair, so the list order becomes the Tab order.
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// ---------------------------------------------------------------------------------------------
// Load

void frmDeviceSpecifics::Form_Load() {
    // m_loading keeps focus-out events from running box tests while the load changes the window.
    clsDeviceSpecificsSheet& sheet = DeviceSpecificsSheet();
    m_loading = true;
    // Each showing starts with the cancel flag clear.
    sheet.blnCancelPressed = false;
    LoadDeviceSpecificCaptions();
    // The caption load leaves every list at -1. This selection, and the states it sets, hold until
    // LoadDeviceSpecificValues selects the stored type.
    cboPrinterType->setCurrentIndex(0);
    // kVol1 to kProd8 covers the volume, tank load and product boxes but not the currency boxes,
    // which BuildPresetsTab already disabled. ApplyEnabledStates in the value load enables those
    // the ticks allow.
    for (int box = kVol1; box <= kProd8; ++box) {
        presetBoxes[box]->setEnabled(false);
        SetBackground(presetBoxes[box], kGrey);
    }
    ChkBatch->setEnabled(false);
    ChkBatch->setChecked(false);
    LoadDeviceSpecificValues();
    // Records the loaded text of each number box as its shown text. This must come after the
    // values are written, since later tests compare against it.
    for (QWidget* widget : std::as_const(m_controls)) {
        auto* box = qobject_cast<QLineEdit*>(widget);
        if (box && DeviceBoxKindOf(box->objectName()) != DeviceBoxKind::None)
            sheet.entries[box->objectName()].Show(box->text());
    }
    // The window always opens on the General tab.
    tabDeviceSpecific->setCurrentIndex(kTabGeneral);
    sheet.blnLoginCancel = false;
    m_loading = false;
}

// Gathers every ID used by the window, without repeats, so the label store is asked only once.
void frmDeviceSpecifics::LoadDeviceSpecificCaptions() {
    QStringList ids{QLatin1String(kWindowCaption), QLatin1String(kPresetCaption)};
    auto addId = [&ids](const char* id) {
        if (!ids.contains(QLatin1String(id))) ids << QLatin1String(id);
    };
    for (const char* id : kTabCaptions) addId(id);
    for (const CaptionRow& row : kCaptions) addId(row.labelId);
    for (const ListRow& row : kLists) {
        for (const char* id : row.labelIds) addId(id);
    }
    const KeyedCollection texts = GetAllLabelsObject()->GetLanguageString(ids);
    auto text = [&texts](const char* id) { return texts.Item(QLatin1String(id)).toString(); };

    setWindowTitle(text(kWindowCaption));
    // Only the first seven tabs take texts from the store.
    for (int tab = 0; tab < 7; ++tab) tabDeviceSpecific->setTabText(tab, text(kTabCaptions[tab]));
    for (const CaptionRow& row : kCaptions) {
        // qobject_cast of a null pointer gives null, so a name with no control changes nothing.
        // The checks are made in the order label, button (tick, option or push button), then group
        // box.
        QWidget* widget = Control(QLatin1String(row.name));
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(text(row.labelId));
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(text(row.labelId));
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            group->setTitle(text(row.labelId));
    }
    // The number follows the caption text with no space between; the volume and currency presets
    // share each caption.
    for (int n = 1; n <= 3; ++n) {
        const QString caption = text(kPresetCaption) + QString::number(n);
        static_cast<QLabel*>(Control(QStringLiteral("lblVolPreset%1").arg(n)))->setText(caption);
        static_cast<QLabel*>(Control(QStringLiteral("lblCurrPreset%1").arg(n)))->setText(caption);
    }
    for (const ListRow& row : kLists) {
        auto* list = static_cast<QComboBox*>(Control(QLatin1String(row.name)));
        // Blocks the lists' signals while they are filled and cleared, so the printer and date
        // handlers do not run before the values are loaded.
        const QSignalBlocker blocker(list);
        for (int i = 0; i < row.labelIds.size(); ++i) list->insertItem(i, text(row.labelIds[i]));
        // No entry is selected until the stored values are loaded.
        list->setCurrentIndex(-1);
    }
    // Entries "1" to "32" sit at index n - 1, so a stored address of 1 is index 0; the value load
    // subtracts 1 to match.
    for (int n = 1; n <= 32; ++n) cboSystemAddress->insertItem(n - 1, QString::number(n));
    cboSystemAddress->setCurrentIndex(0);
    for (int n = 1; n <= 16; ++n) cboPCPortAdd->insertItem(n - 1, QString::number(n));
    cboPCPortAdd->setCurrentIndex(0);

    QStringList tipIds;
    // For example, i = 0 gives "00001048" and i = 19 gives "00001067".
    for (int i = 0; i < 20; ++i)
        tipIds << QStringLiteral("%1").arg(1048 + i, 8, 10, QLatin1Char('0'));
    const KeyedCollection tips = GetAllLabelsObject()->GetLanguageString(tipIds);
    for (const CaptionRow& row : kToolTips) {
        // Every name in kToolTips is made in the build, so the lookup is not checked for null.
        Control(QLatin1String(row.name))
            ->setToolTip(tips.Item(QLatin1String(row.labelId)).toString());
    }
}

void frmDeviceSpecifics::LoadDeviceSpecificValues() {
    clsDeviceSpecificsSheet& sheet = DeviceSpecificsSheet();
    sheet.LoadFromModel();
    // The unit's symbol is the open file's; the boxes below are written with it.
    gstrDecimalSymbol = sheet.bytDecimalSymbol == 0 ? QStringLiteral(".") : QStringLiteral(",");

    // The three delays show as whole numbers.
    txtTurnOff->setText(QString::number(sheet.intTimeDelays[0]));
    txtDisplay->setText(QString::number(sheet.intTimeDelays[1]));
    txtReturn->setText(QString::number(sheet.intTimeDelays[2]));

    // An address outside its list selects no entry.
    auto select = [](QComboBox* list, int index) {
        // For example, a stored system address of 0 gives index -1, and 33 gives index 32, past
        // the 32 entries; both leave the list with no selection.
        list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
    };
    select(cboSystemAddress, sheet.bytSystemAddress[0] - 1);
    select(cboPCPortAdd, sheet.bytSystemAddress[1] - 1);
    (sheet.bytSystemAddress[2] != 0 ? optPort2 : optPort1)->setChecked(true);

    const KeyedCollection& printer = sheet.colPrinterOptions;
    chkEnable->setChecked(printer.Item(QStringLiteral("Enable")).toBool());
    // Sets the states from the printer tick. Selecting the printer type below fires
    // currentIndexChanged, so the states are set again then.
    ApplyEnabledStates();
    select(cboPrinterType, printer.Item(QStringLiteral("PrinterType")).toInt());
    // The advance distance is shown in its "." form, without the unit's symbol.
    txtAdvanceDistance->setText(PlainNumberText(printer.Item(QStringLiteral("Advance"))));
    chkTestPage->setChecked(printer.Item(QStringLiteral("TestPrint")).toBool());
    select(cboFont, printer.Item(QStringLiteral("PrinterFont")).toInt());

    select(cboYearFormat, sheet.bytDateFormat[0]);
    select(cboMonthFormat, sheet.bytDateFormat[1]);
    select(cboSequence, sheet.bytDateFormat[2]);
    select(cboSeperateCharacter, sheet.bytDateFormat[3]);
    // Each select above already fires RefreshDatePreview; this call redraws the preview once more
    // with all four lists set.
    RefreshDatePreview();

    // A stored mode outside its list leaves every button of its frame clear.
    auto selectMode = [](std::initializer_list<QRadioButton*> buttons, int mode) {
        int i = 0;
        for (QRadioButton* b : buttons) {
            if (i++ == mode) {
                b->setChecked(true);
                return;
            }
        }
        for (QRadioButton* b : buttons) {
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    };
    // Index 1 of the start modes is the dispense mode and index 0 the pre-dispense mode.
    selectMode({optDispVolumeMode, optDispCurrencyMode, optDispRateMode}, sheet.bytStartModes[1]);
    selectMode({optPreVolumeMode, optPreCurrencyMode, optPreSetupMode}, sheet.bytStartModes[0]);

    chkVolEnable->setChecked(sheet.colVolPresets.Item(QStringLiteral("Enable")).toBool());
    // The batch tick is only ever set here; Form_Load cleared it before this load.
    if (sheet.colVolPresets.Item(QStringLiteral("BatchEnable")).toBool())
        ChkBatch->setChecked(true);
    // The tank load and product boxes follow the preset volume pattern, while presets 1 to 3, the
    // currency presets and the relays use FormatDisplayNumber below.
    presetBoxes[kTankLoad]->setText(
        FormatToPattern(ToUnitText(sheet.presets[kTankLoad].working), gstrPresetVolPattern));
    for (int box = kProd1; box <= kProd8; ++box) {
        presetBoxes[box]->setText(
            FormatToPattern(ToUnitText(sheet.presets[box].working), gstrPresetVolPattern));
    }
    chkCurrEnable->setChecked(sheet.colCurrPresets.Item(QStringLiteral("Enable")).toBool());
    // Runs again with the volume, batch and currency ticks all loaded, so the page states match
    // every stored tick.
    ApplyEnabledStates();

    txtSetSlowFlow->setText(FormatDisplayNumber(sheet.strSlowFlow));
    txtSetAdvanceStop->setText(FormatDisplayNumber(sheet.strAdvanceStop));
    for (int box : {kVol1, kVol2, kVol3, kCur1, kCur2, kCur3}) {
        presetBoxes[box]->setText(FormatDisplayNumber(sheet.presets[box].working));
    }
    // Set again after every box is written, so the load ends with the symbol taken from the open
    // file's display syntax.
    gstrDecimalSymbol = sheet.bytDecimalSymbol == 0 ? QStringLiteral(".") : QStringLiteral(",");
}

// ---------------------------------------------------------------------------------------------
// Page rules

void frmDeviceSpecifics::ApplyEnabledStates() {
    const clsDeviceSpecificsSheet& sheet = DeviceSpecificsSheet();
    DeviceEnableInput input;
    input.printerEnabled = chkEnable->isChecked();
    input.printerType = cboPrinterType->currentIndex();
    input.interlockLock = sheet.blnInterlockLock;
    input.volEnabled = chkVolEnable->isChecked();
    input.batchTicked = ChkBatch->isChecked();
    input.currEnabled = chkCurrEnable->isChecked();
    input.currencyOption = sheet.blnCurrencyOption;
    const QMap<QString, ControlState> states = DeviceEnabledStates(input);
    for (auto it = states.cbegin(); it != states.cend(); ++it) {
        QWidget* widget = Control(it.key());
        if (!widget) continue;
        widget->setEnabled(it.value().enabled);
        if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget)) {
            SetBackground(widget, it.value().grey ? kGrey : kWhite);
        }
    }
}

void frmDeviceSpecifics::cboPrinterType_Click() {
    ApplyEnabledStates();
}

void frmDeviceSpecifics::chkEnable_Click() {
    // Clearing the printer tick also clears the test page tick.
    if (!chkEnable->isChecked()) chkTestPage->setChecked(false);
    ApplyEnabledStates();
}

void frmDeviceSpecifics::chkVolEnable_Click() {
    // Clearing the volume tick also clears the batch tick; its toggled signal runs
    // ApplyEnabledStates too.
    if (!chkVolEnable->isChecked()) ChkBatch->setChecked(false);
    ApplyEnabledStates();
}

void frmDeviceSpecifics::tabDeviceSpecific_Click() {
    const int tab = tabDeviceSpecific->currentIndex();
    // The versions are read from the unit each time the tab is shown, and only while it is
    // connected. When it is not, the boxes keep their last texts and message 1 is shown.
    if (tab == kTabVersion) {
        if (gblnQDTConnected) {
            ShowVersionNumbers();
            // Keeps the version boxes disabled after their texts are written.
            for (QLineEdit* box : versionBoxes) box->setEnabled(false);
            lblVersionNumberStatus->setText(QString());
        } else {
            lblVersionNumberStatus->setText(GetDeviceMessageText(1));
        }
    } else if (tab == kTabDateFormat) {
        // Redrawn when shown, so the preview follows the clock.
        RefreshDatePreview();
    }
}

void frmDeviceSpecifics::RefreshDatePreview() {
    // A list with no selection passes -1, and DateTimePreview then uses the separator or date part
    // kept in the sheet.
    txtCurrentDateandTime->setText(DateTimePreview(
        cboYearFormat->currentIndex(), cboMonthFormat->currentIndex(), cboSequence->currentIndex(),
        cboSeperateCharacter->currentIndex(), Clock().Now(), DeviceSpecificsSheet()));
}

void frmDeviceSpecifics::ShowVersionNumbers() {
    // With no version object an empty collection goes to VersionBoxTexts, which yields the four
    // texts indexed below.
    const KeyedCollection versions =
        gobjVersionNumber ? gobjVersionNumber->GetVersionNumber() : KeyedCollection();
    const QStringList texts = VersionBoxTexts(versions);
    for (int i = 0; i < 4; ++i) versionBoxes[i]->setText(texts[i]);
}

void frmDeviceSpecifics::ShowHelp() {
    // Opens the program's help file at the topic for the shown tab.
    ShowHelpTopic(ProgramFile(QStringLiteral("Tarvo.chm")),
                  DeviceHelpTopic(tabDeviceSpecific->currentIndex()));
}

// ---------------------------------------------------------------------------------------------
// Focus ring and entry checks

void frmDeviceSpecifics::ShowMessage(const QString& text) {
    // A plain message with only an OK button and no icon.
    MessageBoxes().Show(text, MsgButtons::OK, MsgIcon::None);
}

// Where Tab from the tab strip lands. On Defaults this is the checked dispense button, or none
// when the load cleared them all. On Version it is OK, since the version boxes are disabled.
QWidget* frmDeviceSpecifics::FirstControlOfShownTab() const {
    switch (tabDeviceSpecific->currentIndex()) {
        case kTabGeneral:
            return cboSystemAddress;
        case kTabPrinter:
            return chkEnable;
        case kTabPresets:
            return chkVolEnable;
        case kTabRelay:
            return txtSetSlowFlow;
        case kTabDefaults:
            for (QRadioButton* b : {optDispVolumeMode, optDispCurrencyMode, optDispRateMode}) {
                if (b->isChecked()) return b;
            }
            return nullptr;
        case kTabTimeDelays:
            return txtTurnOff;
        case kTabDateFormat:
            return cboYearFormat;
        case kTabVersion:
            return cmdOK;
        default:
            return nullptr;
    }
}

// The move is deferred by waitMs, so the focus change in progress ends first.
void frmDeviceSpecifics::RouteFocus(QWidget* target, int waitMs) {
    MoveFocusLater(target, waitMs, Qt::OtherFocusReason);
}

// Only number boxes react. When the rules return a text for entering the box, it replaces the
// shown text; otherwise the box is left as it is.
void frmDeviceSpecifics::OnGotFocus(QWidget* widget) {
    auto* box = qobject_cast<QLineEdit*>(widget);
    if (!box || DeviceBoxKindOf(box->objectName()) == DeviceBoxKind::None) return;
    DeviceEntryRules rules(DeviceSpecificsSheet());
    if (const std::optional<QString> shown = rules.GotFocus(box->objectName(), box->text())) {
        box->setText(*shown);
    }
}

// Closes each tab into a ring: Tab from a tab's last control goes to OK, Tab from OK or Cancel
// goes to the strip, and Shift+Tab from a tab's first control goes to the strip. A move by mouse
// or any other reason routes nothing here.
void frmDeviceSpecifics::OnLostFocus(QWidget* widget, Qt::FocusReason reason) {
    const bool tabWithoutShift = reason == Qt::TabFocusReason;
    const bool shiftDown = reason == Qt::BacktabFocusReason;
    QWidget* strip = tabDeviceSpecific->tabBar();
    const QString name = widget->objectName();

    if (widget == strip) {
        if (tabWithoutShift) RouteFocus(FirstControlOfShownTab());
        return;
    }
    if (widget == cmdOK || widget == cmdCancel) {
        // The move to the strip waits intButtonWaitMs.
        if (tabWithoutShift) RouteFocus(strip, intButtonWaitMs);
        return;
    }
    // With printing unticked the other printer controls are disabled, so Tab goes straight to OK.
    if (widget == chkEnable) {
        if (shiftDown)
            RouteFocus(strip);
        else if (tabWithoutShift && !chkEnable->isChecked())
            RouteFocus(cmdOK);
        return;
    }
    // These are the last enabled controls of the Printer and Defaults tabs.
    if (widget == chkTestPage || widget == optPreVolumeMode || widget == optPreCurrencyMode ||
        widget == optPreSetupMode) {
        if (tabWithoutShift) RouteFocus(cmdOK);
        return;
    }
    // These are the first controls of the Presets, Defaults and Date Format tabs.
    if (widget == chkVolEnable || widget == optDispVolumeMode || widget == optDispCurrencyMode ||
        widget == optDispRateMode || widget == cboYearFormat) {
        if (shiftDown) RouteFocus(strip);
        return;
    }
    // With currency unticked its boxes are disabled, so Tab goes to OK.
    if (widget == chkCurrEnable) {
        if (tabWithoutShift && !chkCurrEnable->isChecked()) RouteFocus(cmdOK);
        return;
    }
    if (widget == cboSeperateCharacter) {
        // The separator list is the Date Format tab's last control; the move waits
        // intSeparatorWaitMs.
        if (tabWithoutShift) RouteFocus(cmdOK, intSeparatorWaitMs);
        return;
    }

    auto* box = qobject_cast<QLineEdit*>(widget);
    // Only number boxes are tested on leaving.
    if (!box || DeviceBoxKindOf(name) == DeviceBoxKind::None) return;
    // The test runs once the focus change and the mouse press that caused it are through, so a
    // press on Cancel switches it off first; OK runs it at once when it comes first.
    m_pendingChecks.Queue(box, reason);
}

// Applies the rules' verdict for one box. A text from the verdict replaces the box's text, and an
// untouched box gets back its last shown text. On a refusal it shows the box's tab and message and
// returns false, so m_takeBack keeps the focus in the box. With route false (run for OK) it ends
// after the message without moving the focus.
bool frmDeviceSpecifics::CheckBox(QLineEdit* box, bool tabWithoutShift, bool shiftDown,
                                  bool route) {
    clsDeviceSpecificsSheet& sheet = DeviceSpecificsSheet();
    DeviceEntryRules rules(sheet);
    const LostFocusVerdict verdict =
        rules.LostFocus(box->objectName(), box->text(), tabWithoutShift, shiftDown,
                        chkCurrEnable->isChecked(), /*forOk=*/!route);
    // The entry state is made on first use under the box's object name.
    EntryState& state = sheet.entries[box->objectName()];
    if (verdict.text)
        box->setText(*verdict.text);
    else if (verdict.untouched)
        box->setText(state.ShownText());
    // After a test it passed (or with the sheet's own stand-in for an emptied box) the box shows
    // its value as it is now; a refused text stays marked.
    if (verdict.tested && !state.IsRefused()) state.Show(box->text());
    if (verdict.refocus) {
        // The message comes up once the focus is back in the box (m_takeBack runs this test).
        // The box that loses the focus to it was not left by the user, and is not tested for
        // it; that is all the skip mark guards against.
        if (verdict.tab >= 0) tabDeviceSpecific->setCurrentIndex(verdict.tab);
        // The skip mark is cleared, since the box that loses the focus to the refused one is not
        // tested.
        sheet.bytSkipNextCheck = 0;
        if (!verdict.message.isEmpty()) ShowMessage(verdict.message);
        return false;
    }
    if (!verdict.message.isEmpty()) ShowMessage(verdict.message);
    // Tests run for OK leave the focus where it is.
    if (!route) return true;
    // The verdict can also send the focus to the tab strip or to OK, which closes the tab's ring.
    if (verdict.route == FocusRoute::TabStrip) {
        tabDeviceSpecific->tabBar()->setFocus(Qt::OtherFocusReason);
    } else if (verdict.route == FocusRoute::OK) {
        cmdOK->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

bool frmDeviceSpecifics::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn: {
            // Coming back from a message box or another window is no new entry into the box.
            if (IsUserFocusMove(static_cast<QFocusEvent*>(event)->reason())) OnGotFocus(widget);
            break;
        }
        case QEvent::FocusOut: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // m_takeBack decides whether this focus-out is a real departure. During the load no
            // box is tested.
            if (m_takeBack.Leaves(reason) && !m_loading) OnLostFocus(widget, reason);
            break;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            auto* box = qobject_cast<QLineEdit*>(widget);
            const QString text = key->text();
            // Only keys that type exactly one character into a line edit are filtered.
            if (!box || text.size() != 1) break;
            // The editing shortcuts (select all, copy, cut, paste, undo) are no typed characters;
            // the box's validator still refuses any text they would leave that is no number.
            if (key->modifiers() & Qt::ControlModifier) break;
            // Navigation and dialog keys go to the normal handling and never reach AcceptKey.
            switch (key->key()) {
                case Qt::Key_Tab:
                case Qt::Key_Backtab:
                case Qt::Key_Return:
                case Qt::Key_Enter:
                case Qt::Key_Escape:
                case Qt::Key_Delete:
                    return QDialog::eventFilter(watched, event);
                default:
                    break;
            }
            DeviceEntryRules rules(DeviceSpecificsSheet());
            // Returning true drops the key, so the box never sees the refused character.
            if (!rules.AcceptKey(box->objectName(), text.at(0), box->text())) return true;
            break;
        }
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// OK

bool frmDeviceSpecifics::CheckEditedBoxes() {
    // OK stores the values these boxes' tests accepted; the delays and the advance distance it
    // reads and tests from their texts itself.
    QList<QLineEdit*> boxes(presetBoxes.cbegin(), presetBoxes.cend());
    // The 15 preset boxes and the two relay boxes are tested. Disabled boxes, and boxes unchanged
    // since their last test, are skipped, and the first refusal ends the loop.
    boxes << txtSetSlowFlow << txtSetAdvanceStop;
    DeviceEntryRules rules(DeviceSpecificsSheet());
    for (QLineEdit* box : boxes) {
        if (!box->isEnabled() || !rules.EditedSinceTest(box->objectName(), box->text())) continue;
        // Runs through m_takeBack, so a refused box takes the focus back with its message.
        if (!m_takeBack.Check(box, [this, box] { return CheckBox(box, false, false, false); }))
            return false;
    }
    return true;
}

void frmDeviceSpecifics::cmdOK_Click() {
    // The check of the box just left, or of the box that still has the focus (Enter), runs
    // first, on the text the box holds now; a failed check ends OK with its one message.
    if (!m_pendingChecks.RunPendingChecks(true)) return;
    auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // On Enter the box keeps the focus and gets no focus-out, so its text is tested here. Boxes in
    // another window are left alone.
    if (focused && focused->window() == this &&
        DeviceBoxKindOf(focused->objectName()) != DeviceBoxKind::None &&
        !m_takeBack.Check(focused,
                          [this, focused] { return CheckBox(focused, false, false, false); })) {
        return;
    }
    // Boxes edited since their last test are tested before any value is read.
    if (!CheckEditedBoxes()) return;

    // Gives the index of the checked button, in the same order selectMode uses, or -1 when none is
    // checked.
    auto mode = [](std::initializer_list<QRadioButton*> buttons) {
        int i = 0;
        for (QRadioButton* b : buttons) {
            if (b->isChecked()) return i;
            ++i;
        }
        return -1;
    };
    // A snapshot of every control OK needs, taken after all box tests have passed.
    DeviceSheetControls c;
    c.turnOff = txtTurnOff->text();
    c.display = txtDisplay->text();
    c.ret = txtReturn->text();
    c.systemAddress = cboSystemAddress->currentIndex();
    c.pcPortAdd = cboPCPortAdd->currentIndex();
    c.port1 = optPort1->isChecked();
    c.printerEnabled = chkEnable->isChecked();
    c.printerType = cboPrinterType->currentIndex();
    c.printerFont = cboFont->currentIndex();
    c.advance = txtAdvanceDistance->text();
    c.testPage = chkTestPage->isChecked();
    c.dispenseMode = mode({optDispVolumeMode, optDispCurrencyMode, optDispRateMode});
    c.preDispenseMode = mode({optPreVolumeMode, optPreCurrencyMode, optPreSetupMode});
    c.volEnabled = chkVolEnable->isChecked();
    c.batchTicked = ChkBatch->isChecked();
    // Passes the enabled states of the batch tick and the currency frame as well as the ticks
    // themselves.
    c.batchEnabled = ChkBatch->isEnabled();
    c.currEnabled = chkCurrEnable->isChecked();
    c.currencyFrame = fraCurrency->isEnabled();
    c.yearFormat = cboYearFormat->currentIndex();
    c.monthFormat = cboMonthFormat->currentIndex();
    c.sequence = cboSequence->currentIndex();
    c.separator = cboSeperateCharacter->currentIndex();

    DeviceOkRules rules(DeviceSpecificsSheet());
    // A refused entry takes the focus, its tab in front, before its message comes up.
    const bool passed = m_takeBack.CheckEntries([&]() -> QWidget* {
        DeviceOkOutcome refused;
        if (rules.Check(c, &refused)) return nullptr;
        if (refused.tab >= 0) tabDeviceSpecific->setCurrentIndex(refused.tab);
        return Control(refused.focusBox);
    });
    if (!passed) return;
    // Runs the OK rules on the same snapshot. A close outcome ends exec through accept; otherwise
    // the window stays open, on the outcome's tab when it gives one.
    const DeviceOkOutcome outcome = rules.Run(c);
    if (outcome.close) {
        accept();
        return;
    }
    if (outcome.tab >= 0) tabDeviceSpecific->setCurrentIndex(outcome.tab);
}

// ---------------------------------------------------------------------------------------------

void ShowDeviceSpecificsSheet() {
    // Made on the stack with the active window as parent. exec blocks until OK or Cancel ends it.
    frmDeviceSpecifics sheet(QApplication::activeWindow());
    sheet.exec();
}

void RegisterDeviceSpecificsCommands() {
    // Ties the menu command name to showing the window.
    RegisterMenuCommand(QStringLiteral("mnuDeviceSpecifics"), &ShowDeviceSpecificsSheet);
}
