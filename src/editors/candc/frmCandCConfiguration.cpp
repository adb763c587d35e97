/*
 * Builds the Basic Setup dialog's widgets and keeps them in step with the CandCConfigurationRules
 * object it is given, which holds all the sheet's state. The user's edits, ticks, list choices,
 * option clicks and tab changes go to the rules. Refresh then copies every registered control's
 * text, value, enabled state and colour back; m_syncing is set while it does, so the signals this
 * raises are ignored. Captions and tool tips come from the labels store through four ID tables.
 * Leaving a text box queues its check through m_pendingChecks, and OK runs any pending check, then
 * the rules' box checks, then the rules' OK. The widgets must be built and connected before
 * Form_Load runs, and Form_Load must run before exec, as mnuBasicSetup_Click does.
 */
#include "editors/candc/frmCandCConfiguration.h"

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
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/EntryState.h"
#include "core/MenuCommands.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modServices.h"
#include "core/widgets/EntryInput.h"
#include "core/widgets/FocusKeys.h"
#include "core/widgets/WindowPlacement.h"

namespace {

using Rules = CandCConfigurationRules;

// Captions: object name and label ID, in the four lookups the sheet makes.
struct Caption {
    // Object name that findChild looks up. A control-array member carries its index, as
    // "lblDefault(0)" does.
    const char* name;
    // Label ID sent to the labels store, which also keys its answer. Several captions may share
    // one ID, as lblDefault(0) to lblDefault(2) do.
    const char* id;
};

// Sent to the store in one request together with the extra IDs of LoadCandCLabels, which supply
// the title, the tab texts and the items of three lists.
const QList<Caption> kCaptionsMain = {
    {"lblSelectlang", "15130103"},
    {"fraLabels", "15130102"},
    {"fraCurrencyLabels", "15130104"},
    {"fraVolumeLabels", "15130111"},
    {"lblPriceDollars", "15130106"},
    {"lblDollarPrice", "15130107"},
    {"lblPresetDollars", "15130108"},
    {"lblDollarRemain", "15130109"},
    {"lblDollarPreset", "15130110"},
    {"lblEnterPrice", "15130119"},
    {"lblClearPrice", "15130120"},
    {"lblChangePrice", "15130121"},
    {"lblPriceCode", "15130122"},
    {"lblNoPriceEntry", "15130123"},
    {"lblPrice", "15130124"},
    {"lblGallons", "15130113"},
    {"lblPresetGallons", "15130114"},
    {"lblGallonsPreset", "15130115"},
    {"lblGallonsMinute", "15130116"},
    {"lblDefault(0)", "15130105"},
    {"lblDefault(1)", "15130105"},
    {"lblDefault(2)", "15130105"},
    {"lblVolDefault(0)", "15130112"},
    {"lblVolDefault(1)", "15130112"},
    {"cmdOK", "00000001"},
    {"cmdCancel", "00000002"},
    {"fraTankID", "21130211"},
    {"lblTankID", "21130213"},
    {"lblTankDefault", "21130214"},
    {"fraCustomField1", "30000001"},
    {"chkCF1", "30000002"},
    {"lblCustField1", "30000004"},
    {"lblCF1", "30000005"},
    {"fraCustomField2", "30000006"},
    {"chkCF2", "30000007"},
    {"lblCustField2", "30000008"},
    {"lblCF2", "30000009"},
    {"fraCustomField3", "30000010"},
    {"chkCF3", "30000011"},
    {"lblCustField3", "30000012"},
    {"lblCF3", "30000013"},
    {"fraCustomField4", "30000014"},
    {"chkCF4", "30000015"},
    {"lblCustField4", "30000016"},
    {"lblCF4", "30000017"},
    {"fraCustomField5", "30000018"},
    {"chkCF5", "30000019"},
    {"lblCustField5", "30000020"},
    {"lblCF5", "30000021"},
    {"fraCustomField6", "30000022"},
    {"chkCF6", "30000023"},
    {"lblCustField6", "30000024"},
    {"lblCF6", "30000025"},
    {"fraCustomField7", "30000026"},
    {"chkCF7", "30000027"},
    {"lblCustField7", "30000028"},
    {"lblCF7", "30000029"},
    {"lblDefault(3)", "30000003"},
    {"lblDefault(4)", "30000003"},
    {"lblDefault(5)", "30000003"},
    {"lblDefault(6)", "30000003"},
    {"lblDefault(7)", "30000003"},
    {"lblDefault(8)", "30000003"},
    {"lblDefault(9)", "30000003"},
    {"fraDeliveryOptions", "21130208"},
    {"chkDeliveryTimeout", "21130209"},
    {"lblPreFlow", "21130215"},
    {"lblPostFlow", "21130216"},
    {"lblSecs(0)", "13070604"},
    {"lblSecs(1)", "13070604"},
    {"chkPriceChange", "21130210"},
    {"chkAuthorizationRequired", "21130218"},
    {"frapreset", "30000032"},
    {"chkpreset", "30000033"},
    {"framultical", "30000036"},
    {"chkmultical", "30000037"},
    {"fragrossview", "30000034"},
    {"chkgrossview", "30000035"},
    {"framultidelv", "30000038"},
    {"chkmultidelv", "30000039"},
    {"fraOEMMessage", "20130215"},
    {"chkOEMEnable", "20130216"},
    {"fraTankLoad", "30000030"},
    {"chkTankLoad", "30000031"},
    {"lblTankLoad", "30000030"},
};

// Second lookup: the display-syntax captions and the security frame.
const QList<Caption> kCaptionsSyntaxSecurity = {
    {"fraDisplaySyntax", "16130302"},  {"lblDecimal", "16130303"},
    {"lblThousands", "16130304"},      {"lblPresetVol", "16130305"},
    {"lblPresetCur", "16130306"},      {"lblPresetPrice", "16130307"},
    {"lblTotalizer", "16130308"},      {"lblRegisterVol", "16130309"},
    {"lblRegisterCur", "16130310"},    {"lblRegisterRate", "16130311"},
    {"lblRegisterPrice", "16130312"},  {"fraSecurity", "26130205"},
    {"chkEnableSecurity", "26130206"}, {"chkClearSecurity", "26130207"},
};

// Third lookup, joined by two extra IDs that become the entries of cboDisplaySource.
const QList<Caption> kCaptionsIO = {
    {"fraConfigureio", "19130216"},  {"chkInterlockEnable", "19130220"},
    {"optLockType(0)", "19130221"},  {"optLockType(1)", "19130222"},
    {"optLockType(2)", "19130223"},  {"chkEmerstop", "19130217"},
    {"chkRemstartstop", "19130218"}, {"chkPulop", "19130224"},
    {"lblSetpulvol", "19130225"},    {"chkRemdisp", "19130226"},
    {"lblRemdispsour", "19130227"},  {"lblAddr", "19130228"},
};

// Fourth lookup: these texts are set as tool tips, not captions.
const QList<Caption> kToolTips = {
    {"cboLang", "00001000"},
    {"fraCurrencyLabels", "00001001"},
    {"fraVolumeLabels", "00001002"},
    {"fraSecurity", "00001003"},
    {"fraDeliveryOptions", "00001005"},
    {"fraTankID", "00001006"},
    {"fraOEMMessage", "00001007"},
    {"fraConfigureio", "00001008"},
    {"fraDisplaySyntax", "00001009"},
};

// The extra IDs come first, then the table's IDs in table order. Duplicate IDs are kept as they
// are.
QStringList IdsOf(const QList<Caption>& captions, const QStringList& more = {}) {
    QStringList ids = more;
    for (const Caption& c : captions) ids << QString::fromLatin1(c.id);
    return ids;
}

// The boxes whose FocusIn hands over to the rules' GotFocus, which shows their raw text for
// editing.
bool IsNumberBox(const QString& name) {
    return name == QLatin1String("txtPreFlow") || name == QLatin1String("txtPostFlow") ||
           name == QLatin1String("txtSetpulvol") || name == QLatin1String("txtAddr");
}

}  // namespace

// m_pendingChecks is given a callback that turns a queued box back into its object name for
// CheckOnLeaving; forOk tells it the check runs on the way to OK.
frmCandCConfiguration::frmCandCConfiguration(CandCConfigurationRules& rules, QWidget* parent)
    : QDialog(parent),
      m_rules(rules),
      m_pendingChecks(this, [this](QWidget* box, Qt::FocusReason reason, bool forOk) {
          return CheckOnLeaving(box->objectName(), reason, forOk);
      }) {
    setObjectName(QStringLiteral("frmCandCConfiguration"));
    setModal(true);
    // Build must run first, because Connect wires only what Build put into m_widgets.
    Build();
    Connect();
}

void frmCandCConfiguration::Build() {
    // The object name is the key the rules, the caption tables and findChild all share.
    auto named = [this](QWidget* w, const QString& name) {
        w->setObjectName(name);
        return w;
    };
    auto label = [&](const QString& name) {
        return static_cast<QLabel*>(named(new QLabel(this), name));
    };
    auto frame = [&](const QString& name) {
        return static_cast<QGroupBox*>(named(new QGroupBox(this), name));
    };
    // The box gets no maxLength; the rules' EditText applies each box's limit.
    auto edit = [&](const QString& name) {
        // The typing limits are the rules' (EditText): a text the sheet puts into a box is
        // shown whole.
        auto* box = static_cast<QLineEdit*>(named(new QLineEdit(this), name));
        box->setAutoFillBackground(true);
        RouteEntryInput(box);
        // Only controls in m_widgets are connected and mirrored by Refresh; captions and frames
        // are not.
        m_widgets.insert(name, box);
        return box;
    };
    auto check = [&](const QString& name) {
        auto* box = static_cast<QCheckBox*>(named(new QCheckBox(this), name));
        m_widgets.insert(name, box);
        return box;
    };
    auto combo = [&](const QString& name) {
        auto* box = static_cast<QComboBox*>(named(new QComboBox(this), name));
        box->setEditable(false);
        m_widgets.insert(name, box);
        return box;
    };
    auto option = [&](const QString& name) {
        auto* button = static_cast<QRadioButton*>(named(new QRadioButton(this), name));
        button->setAutoExclusive(false);  // the rules keep the group exclusive
        m_widgets.insert(name, button);
        return button;
    };
    // A row of widgets left to right.
    auto row = [](std::initializer_list<QWidget*> widgets) {
        // The trailing stretch keeps the widgets packed at the left.
        auto* layout = new QHBoxLayout;
        for (QWidget* w : widgets) layout->addWidget(w);
        layout->addStretch();
        return layout;
    };

    // ---- Tab 0: language labels ----
    auto* tab0 = new QWidget(this);
    auto* fraLabels = frame("fraLabels");
    auto* labelsLayout = new QVBoxLayout(fraLabels);
    labelsLayout->addLayout(row({label("lblSelectlang"), combo("cboLang")}));
    const char* currencyCaptions[11] = {"lblPriceDollars", "lblDollarPrice",  "lblPresetDollars",
                                        "lblDollarRemain", "lblDollarPreset", "lblEnterPrice",
                                        "lblClearPrice",   "lblChangePrice",  "lblPriceCode",
                                        "lblNoPriceEntry", "lblPrice"};
    const char* volumeCaptions[4] = {"lblGallons", "lblPresetGallons", "lblGallonsPreset",
                                     "lblGallonsMinute"};
    // Lays out `count` label boxes starting at label index `first`: the first leftRows go down
    // column 0 and the rest down column 2, each with its caption to its right. For the currency
    // frame (0, 11, 6), indexes 0–5 take rows 1–6 on the left and 6–10 take rows 1–5 on the right;
    // for the volume frame (11, 4, 2), indexes 11–12 go left and 13–14 go right.
    auto labelFrame = [&](const QString& name, int first, int count, int leftRows,
                          const char* const* captions, const QString& heading) {
        auto* box = frame(name);
        auto* grid = new QGridLayout(box);
        // The two headings, index 0 and 1, sit over the caption columns 1 and 3.
        grid->addWidget(label(Rules::Indexed(heading, 0)), 0, 1);
        grid->addWidget(label(Rules::Indexed(heading, 1)), 0, 3);
        for (int i = 0; i < count; ++i) {
            const int column = i < leftRows ? 0 : 2;
            const int r = 1 + (i < leftRows ? i : i - leftRows);
            grid->addWidget(edit(Rules::LabelBox(first + i)), r, column);
            grid->addWidget(label(QString::fromLatin1(captions[i])), r, column + 1);
        }
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(2, 1);
        return box;
    };
    // lblDefault(0) and (1) head this frame; lblDefault(2) heads the tank ID frame and (3) to (9)
    // head the custom fields.
    labelsLayout->addWidget(
        labelFrame("fraCurrencyLabels", 0, 11, 6, currencyCaptions, "lblDefault"));
    labelsLayout->addWidget(
        labelFrame("fraVolumeLabels", 11, 4, 2, volumeCaptions, "lblVolDefault"));
    labelsLayout->addStretch();
    (new QVBoxLayout(tab0))->addWidget(fraLabels);

    // ---- Tab 1: C and C configuration ----
    auto* tab1 = new QWidget(this);
    auto* tab1Layout = new QHBoxLayout(tab1);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    tab1Layout->addLayout(left, 1);
    tab1Layout->addLayout(right, 1);

    auto* fraSecurity = frame("fraSecurity");
    auto* securityLayout = new QVBoxLayout(fraSecurity);
    securityLayout->addWidget(check("chkEnableSecurity"));
    securityLayout->addWidget(check("chkClearSecurity"));
    left->addWidget(fraSecurity);

    auto* fraDelivery = frame("fraDeliveryOptions");
    auto* deliveryLayout = new QVBoxLayout(fraDelivery);
    deliveryLayout->addWidget(check("chkDeliveryTimeout"));
    auto* flows = new QGridLayout;
    flows->addWidget(label("lblPreFlow"), 0, 0);
    flows->addWidget(edit("txtPreFlow"), 0, 1);
    flows->addWidget(label("lblSecs(0)"), 0, 2);
    flows->addWidget(label("lblPostFlow"), 1, 0);
    flows->addWidget(edit("txtPostFlow"), 1, 1);
    flows->addWidget(label("lblSecs(1)"), 1, 2);
    flows->setColumnStretch(3, 1);
    deliveryLayout->addLayout(flows);
    deliveryLayout->addWidget(check("chkPriceChange"));
    deliveryLayout->addWidget(check("chkAuthorizationRequired"));
    left->addWidget(fraDelivery);

    // Four frames, each holding just one check box.
    for (const auto& [frameName, checkName] :
         {std::pair{"frapreset", "chkpreset"}, std::pair{"framultical", "chkmultical"},
          std::pair{"fragrossview", "chkgrossview"}, std::pair{"framultidelv", "chkmultidelv"}}) {
        auto* f = frame(QString::fromLatin1(frameName));
        (new QVBoxLayout(f))->addWidget(check(QString::fromLatin1(checkName)));
        left->addWidget(f);
    }
    left->addStretch();

    auto* fraOEM = frame("fraOEMMessage");
    auto* oemLayout = new QVBoxLayout(fraOEM);
    oemLayout->addWidget(check("chkOEMEnable"));
    oemLayout->addWidget(edit("txtOEMMessage"));
    right->addWidget(fraOEM);

    auto* fraIO = frame("fraConfigureio");
    auto* ioLayout = new QVBoxLayout(fraIO);
    ioLayout->addWidget(check("chkInterlockEnable"));
    // The three lock-type options, indented under the interlock switch.
    for (int i = 0; i < 3; ++i) {
        auto* line = new QHBoxLayout;
        line->addSpacing(20);
        line->addWidget(option(Rules::Indexed("optLockType", i)));
        line->addStretch();
        ioLayout->addLayout(line);
    }
    ioLayout->addWidget(check("chkEmerstop"));
    ioLayout->addWidget(check("chkRemstartstop"));
    ioLayout->addWidget(check("chkPulop"));
    auto* ioGrid = new QGridLayout;
    ioGrid->addWidget(label("lblSetpulvol"), 0, 0);
    ioGrid->addWidget(edit("txtSetpulvol"), 0, 1);
    ioLayout->addLayout(ioGrid);
    ioLayout->addWidget(check("chkRemdisp"));
    auto* remote = new QGridLayout;
    remote->addWidget(label("lblRemdispsour"), 0, 0);
    remote->addWidget(combo("cboDisplaySource"), 0, 1);
    remote->addWidget(label("lblAddr"), 1, 0);
    remote->addWidget(edit("txtAddr"), 1, 1);
    ioLayout->addLayout(remote);
    right->addWidget(fraIO);

    auto* fraTankLoad = frame("fraTankLoad");
    auto* tankLoadLayout = new QVBoxLayout(fraTankLoad);
    tankLoadLayout->addWidget(check("chkTankLoad"));
    auto* txtTankLoad = edit("txtTankLoad");
    auto* lblTankLoad = label("lblTankLoad");
    // Nothing in this file shows them again: Refresh changes only the enabled state, text and
    // colour.
    txtTankLoad->setVisible(false);
    lblTankLoad->setVisible(false);
    tankLoadLayout->addLayout(row({txtTankLoad, lblTankLoad}));
    right->addWidget(fraTankLoad);
    right->addStretch();

    // ---- Tab 2: display syntax ----
    auto* tab2 = new QWidget(this);
    auto* fraSyntax = frame("fraDisplaySyntax");
    auto* syntaxGrid = new QGridLayout(fraSyntax);
    const QStringList leftLists = {"cboDecimal",   "cboThousands",   "cboPresetVol",
                                   "cboPresetCur", "cboPresetPrice", "cboTotalizer"};
    const QStringList rightLists = {"cboRegisterVol", "cboRegisterCur", "cboRegisterRate",
                                    "cboRegisterPrice"};
    // "cboDecimal" gives "lblDecimal", the caption names in kCaptionsSyntaxSecurity.
    auto captionOf = [](const QString& list) { return QStringLiteral("lbl") + list.mid(3); };
    for (int i = 0; i < leftLists.size(); ++i) {
        syntaxGrid->addWidget(label(captionOf(leftLists[i])), i, 0);
        syntaxGrid->addWidget(combo(leftLists[i]), i, 1);
    }
    for (int i = 0; i < rightLists.size(); ++i) {
        syntaxGrid->addWidget(label(captionOf(rightLists[i])), i, 3);
        syntaxGrid->addWidget(combo(rightLists[i]), i, 4);
    }
    syntaxGrid->setColumnMinimumWidth(2, 30);
    // The stretch below the last of the six left rows keeps the lists at the top.
    syntaxGrid->setRowStretch(leftLists.size(), 1);
    (new QVBoxLayout(tab2))->addWidget(fraSyntax);

    // ---- Tab 3: tank ID/PIN access control and custom fields ----
    auto* tab3 = new QWidget(this);
    auto* tab3Layout = new QVBoxLayout(tab3);
    // The switch and the heading over the defaults share the first row, so all eight frames fit
    // a small screen together.
    auto fieldFrame = [&](const QString& name, QWidget* top, int heading,
                          const QList<std::pair<QString, QString>>& rows) {
        // Row 0 holds the frame's switch and the heading lblDefault(heading); each later row holds
        // a box with its caption.
        auto* f = frame(name);
        auto* grid = new QGridLayout(f);
        grid->addWidget(top, 0, 0);
        grid->addWidget(label(Rules::Indexed("lblDefault", heading)), 0, 1);
        int r = 1;
        for (const auto& [box, caption] : rows) {
            grid->addWidget(edit(box), r, 0);
            grid->addWidget(label(caption), r, 1);
            ++r;
        }
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        return f;
    };
    auto* pre = frame("FramePreDeliveryFields");
    auto* post = frame("FramePostDeliveryFields");
    auto* preGrid = new QGridLayout(pre);
    auto* postGrid = new QGridLayout(post);
    preGrid->addWidget(
        fieldFrame("fraTankID", combo("cboTankIDPINCtrl"), 2,
                   {{"txtTankID", "lblTankID"}, {"txtTankDefault", "lblTankDefault"}}),
        0, 0);
    // The heading index n + 2 gives lblDefault(3) to (9). Fields 1–3 fill the pre-delivery grid
    // around the tank ID frame at (0,0): n=1 goes to (0,1), 2 to (1,0) and 3 to (1,1). Fields 4–7
    // fill the post-delivery grid at (0,0), (0,1), (1,0) and (1,1).
    for (int n = 1; n <= Rules::kCustomFields; ++n) {
        QWidget* f = fieldFrame(
            QStringLiteral("fraCustomField%1").arg(n), check(QStringLiteral("chkCF%1").arg(n)),
            n + 2,
            {{QStringLiteral("txtCustField%1").arg(n), QStringLiteral("lblCustField%1").arg(n)},
             {QStringLiteral("txtCF%1").arg(n), QStringLiteral("lblCF%1").arg(n)}});
        if (n <= 3)
            preGrid->addWidget(f, n / 2, n % 2);
        else
            postGrid->addWidget(f, (n - 4) / 2, (n - 4) % 2);
    }
    tab3Layout->addWidget(pre);
    tab3Layout->addWidget(post);
    tab3Layout->addStretch();

    // ---- The tab control in its scrolling pane, the buttons below it ----
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabCandCConfig"));
    // Without scroll buttons the tab bar must fit every tab, which DesignSize allows for.
    m_tabs->setUsesScrollButtons(false);
    // The texts of tabs 0–2 are replaced by LoadCandCLabels; tab 3 keeps its fixed text.
    m_tabs->addTab(tab0, QStringLiteral("Language Labels"));
    m_tabs->addTab(tab1, QStringLiteral("C and C Configuration "));
    m_tabs->addTab(tab2, QStringLiteral("Display Syntax Options"));
    m_tabs->addTab(tab3, QStringLiteral("Tank ID/PIN Access Ctrl/Custom Fields"));
    m_ok = static_cast<QPushButton*>(named(new QPushButton(this), "cmdOK"));
    m_cancel = static_cast<QPushButton*>(named(new QPushButton(this), "cmdCancel"));
    // Enter presses the focused button, and OK from anywhere else.
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_cancel->setAutoDefault(true);

    // Created without a parent; setWidget hands it to the scroll area.
    auto* frame1 = new QWidget;
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frameLayout = new QVBoxLayout(frame1);
    frameLayout->addWidget(m_tabs);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("VScroll1"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(frame1);
    // A click on a blank part of the sheet (a page, a frame, a caption) leaves the focus in the
    // control that has it: the pane that holds them all takes none.
    scroll->setFocusPolicy(Qt::NoFocus);
    // OK and Cancel stay in sight when the pane scrolls (a screen smaller than the sheet).
    const QMargins m = frameLayout->contentsMargins();
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(m.left(), 0, m.right(), m.bottom());
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    // The scroll area takes all the stretch, so the button row keeps its height.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(scroll, 1);
    outer->addLayout(buttons);

    // Fixed captions of the layout.
    pre->setTitle(QStringLiteral("Pre-Delivery Fields"));
    post->setTitle(QStringLiteral("Post-Delivery Fields"));
}

// Every handler returns while m_syncing is set, so Refresh's own changes do not travel back to the
// rules as user actions.
void frmCandCConfiguration::Connect() {
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it) {
        const QString name = it.key();
        QWidget* widget = it.value();
        if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            // textEdited fires only for the user's changes, never for setText. The rules' filter
            // decides what the box keeps, Refresh writes that text back, and the caret is clamped
            // to the new length: a cursor of 5 on a text filtered down to 3 characters leaves the
            // caret at 3.
            connect(box, &QLineEdit::textEdited, this, [this, name, box](const QString& after) {
                if (m_syncing) return;
                const EntryEdit edit = m_rules.EditText(name, after);
                Refresh();
                box->setCursorPosition(std::min<int>(edit.cursor, box->text().size()));
            });
            // Lets eventFilter see the box's focus changes, which drive GotFocus and the checks on
            // leaving.
            box->installEventFilter(this);
        } else if (auto* tick = qobject_cast<QCheckBox*>(widget)) {
            connect(tick, &QCheckBox::toggled, this, [this, name](bool on) {
                if (m_syncing) return;
                m_rules.SetValue(name, on ? 1 : 0);
                Refresh();
            });
            tick->installEventFilter(this);
        } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
            connect(list, &QComboBox::currentIndexChanged, this, [this, name](int index) {
                // Index -1 comes from a cleared list or no selection and carries no choice.
                if (m_syncing || index < 0) return;
                m_rules.SetValue(name, index);
                Refresh();
            });
            list->installEventFilter(this);
        } else if (auto* button = qobject_cast<QRadioButton*>(widget)) {
            // A click always sends 1; clearing the other options of the group is left to the
            // rules.
            connect(button, &QRadioButton::clicked, this, [this, name](bool) {
                if (m_syncing) return;
                m_rules.SetValue(name, 1);
                Refresh();
            });
        }
    }
    // Refresh's setCurrentIndex also emits this signal, which is why the handler returns while
    // m_syncing is set.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        if (m_syncing) return;
        m_rules.ShowTab(tab);
    });
    // The tab bar and Cancel are filtered for the Tab routing in eventFilter; Cancel also for its
    // mouse press.
    m_tabs->tabBar()->installEventFilter(this);
    m_cancel->installEventFilter(this);
    // Cleared on press, so only a failed check during this click (CheckOnLeaving sets the flag)
    // stops the click that follows.
    connect(m_ok, &QPushButton::pressed, this, [this] { m_checkFailed = false; });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (m_checkFailed) return;  // the box left for OK failed its check
        cmdOK_Click();
    });
    // Cancel closes the sheet without running any OK step.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // WindowShortcut makes F1 work from any control of the sheet.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, &frmCandCConfiguration::ShowHelp);
}

// The fixed lists must hold their items before Refresh sets their positions, so LoadCandCLabels
// and the syntax fill come before it. Blocking signals while filling keeps the new first entry
// from reaching the rules as a choice.
void frmCandCConfiguration::Form_Load() {
    LoadCandCLabels();
    m_rules.Load();
    // The display-syntax lists get their items from the load.
    for (const QString& list : Rules::SyntaxLists()) {
        auto* box = static_cast<QComboBox*>(m_widgets.value(list));
        QSignalBlocker block(box);
        box->clear();
        box->addItems(Rules::SyntaxItems(list));
    }
    Refresh();
}

// Layouts are invalidated and pending layout requests are flushed so the size hints reflect the
// captions just set. The width is the larger of the tab widget's hint and the full tab bar plus 8,
// plus the pane's margins and room for a vertical scroll bar. The height adds the OK button and
// the button row's bottom margin.
QSize frmCandCConfiguration::DesignSize() {
    // As large as the content wants with its captions: the tab control's hint follows its
    // largest page while the sheet is still hidden. Room is kept for the pane's scroll bar,
    // which a screen smaller than the sheet brings.
    for (QLayout* layout : findChildren<QLayout*>()) layout->invalidate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto* scroll = findChild<QScrollArea*>(QStringLiteral("VScroll1"));
    const QMargins m = scroll->widget()->layout()->contentsMargins();
    QSize tabs = m_tabs->sizeHint();
    tabs.setWidth(std::max(tabs.width(), m_tabs->tabBar()->sizeHint().width() + 8));
    return QSize(
        tabs.width() + m.left() + m.right() + scroll->verticalScrollBar()->sizeHint().width(),
        tabs.height() + m.top() + m.bottom() + m_ok->sizeHint().height() + m.bottom());
}

// m_placed limits the placement to the first show; later shows keep where the sheet is.
void frmCandCConfiguration::setVisible(bool visible) {
    // At its design size over the window it belongs to, made smaller where the screen's
    // available area is; the pane scrolls beyond that.
    if (visible && !m_placed) {
        PlaceWindowFirstTime(*this, parentWidget() ? parentWidget()->window() : nullptr,
                             DesignSize());
        m_placed = true;
    }
    QDialog::setVisible(visible);
}

// Makes four store requests, one per table with its extra IDs, and applies each answer by ID.
void frmCandCConfiguration::LoadCandCLabels() {
    clsAllLabels* store = GetAllLabelsObject();
    const QStringList mainExtra = {"15130100", "15130101", "00130201", "16130301", "15130117",
                                   "15130118", "19130231", "21130212", "21130217"};
    const KeyedCollection mainTexts = store->GetLanguageString(IdsOf(kCaptionsMain, mainExtra));
    const KeyedCollection syntaxTexts = store->GetLanguageString(IdsOf(kCaptionsSyntaxSecurity));
    const KeyedCollection ioTexts =
        store->GetLanguageString(IdsOf(kCaptionsIO, {"19130229", "19130230"}));
    const KeyedCollection tipTexts = store->GetLanguageString(IdsOf(kToolTips));

    // The text goes where the widget kind shows it: a frame's title, a label's text, or a button's
    // text (OK, Cancel, check boxes, options). A name with no widget gives a null pointer, and
    // every cast of it fails, so that entry is skipped.
    auto apply = [this](const QList<Caption>& captions, const KeyedCollection& texts) {
        for (const Caption& c : captions) {
            const QString text = texts.Item(QString::fromLatin1(c.id)).toString();
            QWidget* w = findChild<QWidget*>(QString::fromLatin1(c.name));
            if (auto* frame = qobject_cast<QGroupBox*>(w))
                frame->setTitle(text);
            else if (auto* label = qobject_cast<QLabel*>(w))
                label->setText(text);
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                button->setText(text);
        }
    };
    apply(kCaptionsMain, mainTexts);
    apply(kCaptionsSyntaxSecurity, syntaxTexts);
    apply(kCaptionsIO, ioTexts);
    for (const Caption& c : kToolTips)
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(c.name)))
            w->setToolTip(tipTexts.Item(QString::fromLatin1(c.id)).toString());

    // The title and the first three tab texts come from the extra IDs of the main request.
    setWindowTitle(mainTexts.Item("15130100").toString());
    m_tabs->setTabText(0, mainTexts.Item("15130101").toString());
    m_tabs->setTabText(1, mainTexts.Item("00130201").toString());
    m_tabs->setTabText(2, mainTexts.Item("16130301").toString());

    // Signals are blocked so filling the list sends no choice to the rules; the list's position is
    // set later by Refresh.
    const auto fill = [this](const QString& list, const QStringList& items) {
        auto* box = static_cast<QComboBox*>(m_widgets.value(list));
        QSignalBlocker block(box);
        box->clear();
        for (int i = 0; i < items.size(); ++i) box->insertItem(i, items[i]);
    };
    // The entry counts set here (two, three and two) are the positions these lists can take.
    fill("cboLang", {mainTexts.Item("15130117").toString(), mainTexts.Item("15130118").toString()});
    fill("cboTankIDPINCtrl",
         {mainTexts.Item("19130231").toString(), mainTexts.Item("21130212").toString(),
          mainTexts.Item("21130217").toString()});
    fill("cboDisplaySource",
         {ioTexts.Item("19130229").toString(), ioTexts.Item("19130230").toString()});
}

// Copies every registered control from the rules, with m_syncing set for the whole pass. A box's
// text is only rewritten when it differs, so an unchanged box keeps its caret. A list at position
// -1 shows its placeholder, which is how a stored value without an entry appears. The Base colour
// is set only for boxes and lists, and only when it changed. The current tab follows the rules
// last.
void frmCandCConfiguration::Refresh() {
    m_syncing = true;
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it) {
        const CandCControl& state = m_rules.Control(it.key());
        QWidget* widget = it.value();
        widget->setEnabled(state.enabled);
        if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            if (box->text() != state.text) box->setText(state.text);
        } else if (auto* tick = qobject_cast<QCheckBox*>(widget)) {
            tick->setChecked(state.value != 0);
        } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
            list->setPlaceholderText(state.placeholder);
            if (list->currentIndex() != state.value) list->setCurrentIndex(state.value);
        } else if (auto* button = qobject_cast<QRadioButton*>(widget)) {
            button->setChecked(state.value != 0);
            continue;  // option buttons keep their colour
        }
        if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget)) {
            QPalette palette = widget->palette();
            const QColor colour = QColor::fromRgb(state.backColour);
            if (palette.color(QPalette::Base) != colour) {
                palette.setColor(QPalette::Base, colour);
                widget->setPalette(palette);
            }
        }
    }
    if (m_tabs->currentIndex() != m_rules.Tab()) m_tabs->setCurrentIndex(m_rules.Tab());
    m_syncing = false;
}

// The callback runs the rules' LostFocus. A failure sets m_checkFailed, which cancels a pending OK
// click, and on the way to OK it brings the box's tab to the front. Refresh runs in either case,
// to show the box's text and colour as the check left them.
bool frmCandCConfiguration::CheckOnLeaving(const QString& name, Qt::FocusReason reason,
                                           bool forOk) {
    // Refused, the focus goes back to the box, then its message comes up over it.
    const bool passed = m_takeBack.Check(m_widgets.value(name), [this, &name, forOk] {
        const CandCOutcome outcome = m_rules.LostFocus(name);
        if (!outcome.passed) {
            m_checkFailed = true;
            // Refused on the way to OK: the box's tab comes to the front with it.
            if (forOk)
                if (const CandCBoxInfo* box = Rules::Box(name)) m_rules.ShowTab(box->tab);
        }
        Refresh();
        return outcome.passed;
    });
    // Tab out of the address box, after a check that passed, goes to OK; a failed check keeps
    // the focus in the box.
    if (passed && !forOk && name == QLatin1String("txtAddr") &&
        (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason))
        m_ok->setFocus(Qt::TabFocusReason);
    return passed;
}

// Only focus moves that IsUserFocusMove accepts count, so a message box or another window taking
// the focus neither starts a new entry nor checks a box.
bool frmCandCConfiguration::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched == m_cancel) {
        // Sets the rules' cancel mark as soon as Cancel is pressed.
        m_rules.CancelPressed();
    } else if (event->type() == QEvent::FocusIn) {
        // Coming back from a message box or another window is no new entry into the box.
        const QString name = watched->objectName();
        if (IsNumberBox(name) && IsUserFocusMove(static_cast<QFocusEvent*>(event)->reason())) {
            m_rules.GotFocus(name);
            Refresh();
        }
    } else if (event->type() == QEvent::FocusOut &&
               IsUserFocusMove(static_cast<QFocusEvent*>(event)->reason())) {
        // A message box or another window taking the activation is no leave: the box is
        // checked when the user leaves it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The focus moves to Cancel before Cancel sees the press.
        if (reason == Qt::MouseFocusReason && QApplication::focusWidget() == m_cancel)
            m_rules.CancelPressed();
        // Tab leaves some controls in a fixed order: the tab bar goes to the first control of tab
        // 1 or 2, Cancel goes back to the tab bar, and cboTotalizer goes to OK after a 150 ms
        // delay. chkRemdisp goes to OK when it is off.
        const bool tab = reason == Qt::TabFocusReason;
        // Any other text box is queued for its check, unless m_takeBack is busy taking the focus
        // back, since that move is itself a FocusOut.
        const QString name = watched->objectName();
        if (watched == m_tabs->tabBar()) {
            if (tab && m_rules.Tab() == 1) m_widgets.value("chkEnableSecurity")->setFocus();
            if (tab && m_rules.Tab() == 2) m_widgets.value("cboDecimal")->setFocus();
        } else if (watched == m_cancel) {
            if (tab) m_tabs->tabBar()->setFocus(Qt::TabFocusReason);
        } else if (name == QLatin1String("cboTotalizer")) {
            if (tab) MoveFocusLater(m_ok, 150, Qt::TabFocusReason);
        } else if (name == QLatin1String("chkRemdisp")) {
            if (tab && m_rules.Value(name) == 0) m_ok->setFocus(Qt::TabFocusReason);
        } else if (m_widgets.contains(name) && qobject_cast<QLineEdit*>(watched) &&
                   !m_takeBack.Busy()) {
            // Checked once the focus change is over, so a message box cannot start a loop; OK
            // runs the check at once when it comes first.
            m_pendingChecks.Queue(static_cast<QWidget*>(watched), reason);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Escape is swallowed, so QDialog's default reject never runs and the sheet closes only through
// its buttons.
void frmCandCConfiguration::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();  // Cancel has no key
        return;
    }
    QDialog::keyPressEvent(event);
}

// Runs in three stages, each of which can stop OK: the queued check of the box just left, the
// rules' box checks, and the rules' OK.
void frmCandCConfiguration::cmdOK_Click() {
    // The check of the box just left runs before OK decides, on the text the box holds now.
    if (!m_pendingChecks.RunPendingChecks(true)) return;
    // The control from m_widgets that now has the focus, if any. The rules check it first.
    QString focused;
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it)
        if (it.value()->hasFocus()) focused = it.key();
    // A refused box takes the focus, its tab in front, before its message comes up; the box
    // that loses the focus to it is not checked for that.
    const bool passed = m_takeBack.CheckEntries([&]() -> QWidget* {
        const CandCOutcome refused = m_rules.CheckBoxesForOk(focused);
        Refresh();
        return refused.passed ? nullptr : m_widgets.value(refused.focus);
    });
    if (!passed) return;
    // accept closes the sheet only when the rules' OK passed; otherwise Refresh shows what OK
    // changed and the sheet stays open.
    if (m_rules.cmdOK_Click(focused).passed) {
        accept();
        return;
    }
    Refresh();
}

// Tab 3 has no topic, so F1 there does nothing.
QString frmCandCConfiguration::HelpTopic(int tab) {
    switch (tab) {
        case 0:
            return QStringLiteral("Language.htm");
        case 1:
            return QStringLiteral("CandC Configuration.htm");
        case 2:
            return QStringLiteral("Display_Syntax.htm");
        default:
            return QString();
    }
}

void frmCandCConfiguration::ShowHelp() {
    const QString topic = HelpTopic(m_tabs->currentIndex());
    if (topic.isEmpty()) return;
    ShowHelpTopic(ProgramFile(QStringLiteral("Tarvo.chm")), topic);
}

// The names and IDs of all three caption tables in table order, with duplicates kept; the tool
// tips are listed separately.
QList<QPair<QString, QString>> frmCandCConfiguration::CaptionLabelIds() {
    QList<QPair<QString, QString>> ids;
    for (const QList<Caption>* table : {&kCaptionsMain, &kCaptionsSyntaxSecurity, &kCaptionsIO})
        for (const Caption& c : *table)
            ids.append({QString::fromLatin1(c.name), QString::fromLatin1(c.id)});
    return ids;
}

QList<QPair<QString, QString>> frmCandCConfiguration::ToolTipLabelIds() {
    QList<QPair<QString, QString>> ids;
    for (const Caption& c : kToolTips)
        ids.append({QString::fromLatin1(c.name), QString::fromLatin1(c.id)});
    return ids;
}

// The sheet is modal and lives on the stack for this one run. Its rules come from CandCSheetState,
// the one state kept for the whole run, and Form_Load reloads it from the open file before exec
// shows the sheet.
void mnuBasicSetup_Click() {
    QWidget* parent = QApplication::activeWindow();
    frmCandCConfiguration sheet(CandCSheetState(), parent);
    sheet.Form_Load();
    sheet.exec();
}

// Ties the menu command name to the function above.
void RegisterCandCMenuCommands() {
    RegisterMenuCommand(QStringLiteral("mnuBasicSetup"), [] { mnuBasicSetup_Click(); });
}
