/*
 * Shows a modal dialog that mirrors a clsMeterCalibrationRules object: each user action is passed
 * to the rules, and Refresh then copies the rules' texts, list, tab and enable flags back into the
 * widgets. Refresh sets m_refreshing while it writes, so the focus, tab and edit handlers drop the
 * signals its own writes cause. The rules reach the form through their onChanged hook, which is
 * set in the constructor and cleared in the destructor. SheetState keeps a single rules object for
 * the whole run. MeterCalibrationSheet builds a new form in Prepare, runs it in ShowModal, then
 * destroys it.
 */
#include "editors/product/frmMeterCalibration.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/MenuSheets.h"
#include "core/clsAllLabels.h"
#include "editors/product/EntryLineEdit.h"

using namespace meter_calibration;

namespace {

// Background for the read-only result boxes.
constexpr QRgb kGreyBox = 0xE0E0E0;

// Disables the box and paints its Base colour grey in all three colour groups, so the grey shows
// whether the window is active, inactive or the box is disabled.
void MakeGrey(QLineEdit* box) {
    box->setEnabled(false);
    QPalette grey = box->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        grey.setColor(group, QPalette::Base, QColor::fromRgb(kGreyBox));
    box->setPalette(grey);
}

}  // namespace

// The widgets are built before the rules' change hook is set, so a change notice can only reach
// Refresh once every widget pointer exists.
frmMeterCalibration::frmMeterCalibration(clsMeterCalibrationRules& rules, QWidget* parent)
    : QDialog(parent), m_rules(rules) {
    setObjectName(QStringLiteral("frmMeterCalibration"));
    setModal(true);
    BuildControls();
    LoadCurrentLabels();
    m_rules.onChanged = [this] { Refresh(); };
}

// The rules outlive the form, so the hook is cleared here; otherwise a later change would call
// Refresh on a destroyed dialog.
frmMeterCalibration::~frmMeterCalibration() {
    m_rules.onChanged = nullptr;
}

void frmMeterCalibration::BuildControls() {
    auto label = [this](const char* name) {
        auto* widget = new QLabel(this);
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    // With auto-default off, taking the focus does not make a button the dialog's default, so
    // Enter in a box presses nothing.
    auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };

    fraProduct = new QGroupBox(this);
    fraProduct->setObjectName(QStringLiteral("fraProduct"));
    lblSelectProduct = label("lblSelectProduct");
    cboProduct = new QComboBox(this);
    cboProduct->setObjectName(QStringLiteral("cboProduct"));
    cboProduct->setMinimumContentsLength(16);
    auto* productRow = new QHBoxLayout(fraProduct);
    productRow->addWidget(lblSelectProduct);
    productRow->addWidget(cboProduct, 1);

    tabCalibrate = new QTabWidget(this);
    tabCalibrate->setObjectName(QStringLiteral("tabCalibrate"));
    auto* automatic = new QWidget(tabCalibrate);
    automatic->setObjectName(QStringLiteral("tabCalibrate0"));
    auto* multi = new QWidget(tabCalibrate);
    multi->setObjectName(QStringLiteral("tabCalibrate1"));

    lblAutoVolume = label("lblAutoVolume");
    txtAutoVolume = new EntryLineEdit(automatic);
    txtAutoVolume->setObjectName(QStringLiteral("txtAutoVolume"));
    lblAutoCounts = label("lblAutoCounts");
    lblKFactor = label("lblKFactor");
    txtAutoCounts = new QLineEdit(automatic);
    txtAutoCounts->setObjectName(QStringLiteral("txtAutoCounts"));
    // The counts box only shows a result from the rules and is never typed into.
    MakeGrey(txtAutoCounts);
    lblAutoMessage = label("lblAutoMessage");
    lblAutoMessage->setWordWrap(true);
    auto* autoGrid = new QGridLayout(automatic);
    autoGrid->addWidget(lblAutoVolume, 0, 0);
    autoGrid->addWidget(txtAutoVolume, 0, 1);
    auto* counts = new QHBoxLayout;
    counts->addWidget(lblAutoCounts);
    counts->addWidget(lblKFactor);
    counts->addStretch(1);
    autoGrid->addLayout(counts, 1, 0);
    autoGrid->addWidget(txtAutoCounts, 1, 1);
    autoGrid->addWidget(lblAutoMessage, 2, 0, 1, 3);
    // The empty row 3 and column 2 take the spare space, so the controls stay packed at the top
    // left.
    autoGrid->setRowStretch(3, 1);
    autoGrid->setColumnStretch(2, 1);

    lblVolume = label("lblVolume");
    lblMultiFlowRate = label("lblMultiFlowRate");
    lblCounts = label("lblCounts");
    auto* multiGrid = new QGridLayout(multi);
    multiGrid->addWidget(lblVolume, 0, 1);
    multiGrid->addWidget(lblMultiFlowRate, 0, 2);
    multiGrid->addWidget(lblCounts, 0, 3);
    for (int r = 0; r < kVolumeBoxes; ++r) {
        lblCalbRate[size_t(r)] = new QLabel(multi);
        lblCalbRate[size_t(r)]->setObjectName(QStringLiteral("lblCalbRate%1").arg(r));
        multiGrid->addWidget(lblCalbRate[size_t(r)], r + 1, 0);
    }
    // The first kVolumeBoxes boxes are editable volumes; the rest are grey result boxes filling
    // further columns. With eight rows, box 10 goes to row 10 % 8 + 1 = 3, column 10 / 8 + 1 = 2.
    for (int i = 0; i < kCalbBoxes; ++i) {
        QLineEdit* box = i < kVolumeBoxes ? new EntryLineEdit(multi) : new QLineEdit(multi);
        box->setObjectName(QStringLiteral("txtCalb%1").arg(i));
        if (i >= kVolumeBoxes) MakeGrey(box);
        txtCalb[size_t(i)] = box;
        multiGrid->addWidget(box, i % kVolumeBoxes + 1, i / kVolumeBoxes + 1);
    }
    lblMultiMessage = label("lblMultiMessage");
    lblMultiMessage->setWordWrap(true);
    // The message spans all four columns under the last rate row.
    multiGrid->addWidget(lblMultiMessage, kVolumeBoxes + 1, 0, 1, 4);
    // Both tab titles stay empty here and are filled by LoadCurrentLabels.
    tabCalibrate->addTab(automatic, QString());
    tabCalibrate->addTab(multi, QString());

    cmdVolDisp = button("cmdVolDisp");
    cmdKFactor = button("cmdKFactor");
    cmdOK = button("cmdOK");
    cmdCancel = button("cmdCancel");
    // A mouse press on Cancel leaves the focus where it is, so no volume check runs for it.
    cmdCancel->setFocusPolicy(Qt::TabFocus);
    lblCommunication = label("lblCommunication");
    lblCommunication->setText(kWaitNotice);
    // Hidden until Refresh sees the rules busy.
    lblCommunication->setVisible(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblCommunication);
    buttons->addStretch(1);
    buttons->addWidget(cmdVolDisp);
    buttons->addWidget(cmdKFactor);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraProduct);
    layout->addWidget(tabCalibrate, 1);
    layout->addLayout(buttons);
    setMinimumWidth(560);

    // activated fires only for user choices, so the setCurrentIndex in Refresh does not feed back
    // into SelectEntry.
    connect(cboProduct, &QComboBox::activated, this, [this](int index) {
        m_rules.SelectEntry(index);
        Refresh();
    });
    // currentChanged also fires when Refresh sets the tab, hence the m_refreshing check.
    connect(tabCalibrate, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_refreshing) return;
        m_rules.SelectTab(index);
        Refresh();
    });
    // The cast holds because every box below kVolumeBoxes was created as an EntryLineEdit.
    SetupVolumeBox(txtAutoVolume, kAutoVolume);
    for (int box = 0; box < kVolumeBoxes; ++box)
        SetupVolumeBox(static_cast<EntryLineEdit*>(txtCalb[size_t(box)]), box);
    connect(cmdVolDisp, &QPushButton::clicked, this, [this] {
        // The unit gets what the volume box shows: an edit not checked yet is checked first,
        // and a refused box takes the focus back, nothing sent.
        if (m_takeBack.Busy() || !CheckEditedBoxes()) return;
        m_rules.VolumeDispensed();
        Refresh();
    });
    // Unlike Volume Dispensed, the K-factor request runs without checking the volume boxes first.
    connect(cmdKFactor, &QPushButton::clicked, this, [this] {
        m_rules.KFactor();
        Refresh();
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] { CloseSheet(); });
    // pressed comes before clicked, so the rules learn of the mouse-down before CloseSheet asks
    // them to close.
    connect(cmdCancel, &QPushButton::pressed, this, [this] { m_rules.CancelMouseDown(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { CloseSheet(); });
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { m_rules.ShowHelp(); });

    // Tab from Cancel comes back to the list.
    setTabOrder(cboProduct, tabCalibrate);
    setTabOrder(tabCalibrate, txtAutoVolume);
    // previous holds the last widget in the chain so far; each setTabOrder links it to the next
    // one.
    QWidget* previous = txtAutoVolume;
    for (int box = 0; box < kVolumeBoxes; ++box) {
        setTabOrder(previous, txtCalb[size_t(box)]);
        previous = txtCalb[size_t(box)];
    }
    for (QWidget* next : {static_cast<QWidget*>(cmdVolDisp), static_cast<QWidget*>(cmdKFactor),
                          static_cast<QWidget*>(cmdOK), static_cast<QWidget*>(cmdCancel)}) {
        setTabOrder(previous, next);
        previous = next;
    }
    setTabOrder(cmdCancel, cboProduct);
}

// Asks the label store for each caption and each tooltip by id, in one call per group, then writes
// them to the widgets by id.
void frmMeterCalibration::LoadCurrentLabels() {
    const KeyedCollection l = GetAllLabelsObject()->GetLanguageString(
        {QStringLiteral("18180100"), QStringLiteral("18180101"), QStringLiteral("18180102"),
         QStringLiteral("18180103"), QStringLiteral("18180104"), QStringLiteral("18180105"),
         QStringLiteral("18180106"), QStringLiteral("18180107"), QStringLiteral("18180108"),
         QStringLiteral("18180201"), QStringLiteral("24190104"), QStringLiteral("18180203"),
         QStringLiteral("18180204"), QStringLiteral("00000001"), QStringLiteral("00000002"),
         QStringLiteral("18180205"), QStringLiteral("18180213")});
    const KeyedCollection tips = GetAllLabelsObject()->GetLanguageString(
        {QStringLiteral("00001038"), QStringLiteral("00001041"), QStringLiteral("00001042"),
         QStringLiteral("00001040"), QStringLiteral("00001046"), QStringLiteral("00001044")});
    auto text = [&l](const char* id) { return l.Item(QLatin1String(id)).toString(); };
    auto tip = [&tips](const char* id) { return tips.Item(QLatin1String(id)).toString(); };
    setWindowTitle(text("18180100"));
    fraProduct->setTitle(text("18180101"));
    fraProduct->setToolTip(tip("00001038"));
    lblSelectProduct->setText(text("18180102"));
    cmdVolDisp->setText(text("18180103"));
    cmdVolDisp->setToolTip(tip("00001041"));
    cmdKFactor->setText(text("18180104"));
    cmdKFactor->setToolTip(tip("00001042"));
    tabCalibrate->setTabText(0, text("18180105"));
    lblAutoVolume->setText(text("18180106"));
    lblAutoCounts->setText(text("18180107"));
    // The K-factor caption is reused in brackets beside the counts caption.
    lblKFactor->setText(u'(' + text("18180104") + u')');
    lblAutoMessage->setText(text("18180108"));
    tabCalibrate->setTabText(1, text("18180201"));
    lblMultiFlowRate->setText(text("24190104"));
    lblVolume->setText(text("18180203"));
    lblCounts->setText(text("18180204"));
    cmdOK->setText(text("00000001"));
    cmdCancel->setText(text("00000002"));
    for (int i = 0; i < kVolumeBoxes; ++i)
        lblCalbRate[size_t(i)]->setText(text("18180205") + u' ' + QString::number(i + 1));
    lblMultiMessage->setText(text("18180213"));
    txtAutoVolume->setToolTip(tip("00001040"));
    txtAutoCounts->setToolTip(tip("00001046"));
    for (int i = 0; i < kVolumeBoxes; ++i) {
        txtCalb[size_t(i)]->setToolTip(tip("00001044"));
        // Offsets 8 and 16 reach the two result columns beside volume box i, which share one
        // tooltip.
        txtCalb[size_t(i + 8)]->setToolTip(tip("00001041"));
        txtCalb[size_t(i + 16)]->setToolTip(tip("00001041"));
    }
}

// box is kAutoVolume for the automatic tab's box, or 0 to kVolumeBoxes - 1 for the multi-point
// boxes; the rules tell the boxes apart by it.
void frmMeterCalibration::SetupVolumeBox(EntryLineEdit* edit, int box) {
    // The rules hold typing and pasting to the box's limit; a volume the sheet shows with its
    // thousands symbol may be longer and is shown whole.
    edit->keyFilter = [this](const QString& text, int selectionLength, QChar key) {
        return m_rules.FilterKey(text, selectionLength, key);
    };
    edit->pasteFilter = [this](const QString& text, int start, int length, const QString& pasted) {
        return m_rules.Paste(text, start, length, pasted);
    };
    // textEdited fires only for user edits, so the text Refresh writes does not come back here.
    connect(edit, &QLineEdit::textEdited, this, [this, box](const QString& text) {
        m_rules.SetVolumeText(box, text);
        Refresh();
    });
    edit->onFocusIn = [this, box] {
        // A focus change caused by Refresh's own work is not reported as the user entering the
        // box.
        if (!m_refreshing) m_rules.VolumeGotFocus(box);
    };
    edit->onFocusOut = [this, box, edit] {
        // Nothing is checked when Refresh moved the focus, or when m_takeBack does not count this
        // focus-out as leaving the box.
        if (m_refreshing || !m_takeBack.Leaves(edit->FocusOutReason())) return;
        // passed is false when the rules refused the volume.
        const bool passed = m_takeBack.CheckLeaving(edit, [this, box] {
            const bool ok = m_rules.VolumeLostFocus(box);
            Refresh();
            return ok;
        });
        // Tab out of an accepted volume goes on to Volume Dispensed, once the move is over.
        if (passed && edit->FocusOutReason() == Qt::TabFocusReason)
            QTimer::singleShot(0, this, [this] {
                if (cmdVolDisp->isEnabled()) cmdVolDisp->setFocus(Qt::TabFocusReason);
            });
    };
}

bool frmMeterCalibration::CheckEditedBoxes() {
    // The automatic volume comes first, then each multi-point volume; the rules' check gets a
    // pointer to the index of the box that holds the focus.
    QList<std::pair<int, QWidget*>> boxes{{kAutoVolume, txtAutoVolume}};
    for (int box = 0; box < kVolumeBoxes; ++box) boxes.append({box, txtCalb[size_t(box)]});
    // A refused box takes the focus, keeping its text for correction, before its message comes up.
    return m_takeBack.CheckBoxes<int>(
        boxes, [this](const int* focused) { return m_rules.CheckEditedBoxes(focused); },
        [this] { Refresh(); });
}

// Load's result is passed back unchanged; whatever it is, the widgets are refreshed and the
// product list takes the focus.
bool frmMeterCalibration::LoadSheet() {
    const bool shown = m_rules.Load();
    Refresh();
    cboProduct->setFocus(Qt::OtherFocusReason);
    return shown;
}

void frmMeterCalibration::Refresh() {
    // Also stops Refresh from re-entering itself through the rules' onChanged hook.
    if (m_refreshing) return;
    m_refreshing = true;
    const bool busy = m_rules.IsBusy();
    // Controls about to be disabled give up the focus first, so it does not wander into a box.
    if (busy && focusWidget() && focusWidget() != this) setFocus(Qt::OtherFocusReason);
    {
        // Blocked so that clear, addItems and setCurrentIndex send no activated or index signals.
        const QSignalBlocker block(cboProduct);
        QStringList items;
        for (int i = 0; i < cboProduct->count(); ++i) items << cboProduct->itemText(i);
        // The list is rebuilt only when the rules' entries differ, so an unchanged list keeps its
        // state.
        if (items != m_rules.entries) {
            cboProduct->clear();
            cboProduct->addItems(m_rules.entries);
        }
        cboProduct->setCurrentIndex(m_rules.listIndex);
    }
    tabCalibrate->setCurrentIndex(m_rules.tab);
    auto show = [](QLineEdit* box, const QString& text) {
        // Unchanged text is not rewritten, which keeps the cursor and selection of a box being
        // typed in.
        if (box->text() == text) return;
        const QSignalBlocker block(box);
        box->setText(text);
    };
    show(txtAutoVolume, m_rules.txtAutoVolume);
    show(txtAutoCounts, m_rules.txtAutoCounts);
    for (int i = 0; i < kCalbBoxes; ++i) show(txtCalb[size_t(i)], m_rules.txtCalb[size_t(i)]);
    cboProduct->setEnabled(!busy);
    // Only the tab bar is disabled, so the user cannot switch tabs while an exchange runs.
    tabCalibrate->tabBar()->setEnabled(!busy);
    txtAutoVolume->setEnabled(!busy);
    for (int i = 0; i < kVolumeBoxes; ++i) txtCalb[size_t(i)]->setEnabled(!busy);
    // Each of these buttons needs both the rules' flag and an idle unit.
    cmdVolDisp->setEnabled(m_rules.cmdVolDispEnabled && !busy);
    cmdKFactor->setEnabled(m_rules.cmdKFactorEnabled && !busy);
    cmdOK->setEnabled(!busy);
    cmdCancel->setEnabled(!busy);
    lblCommunication->setVisible(busy);
    m_refreshing = false;
}

void frmMeterCalibration::CloseSheet() {
    // The rules decide whether the sheet may close; if they refuse, it stays open.
    if (m_rules.Close()) accept();
}

void frmMeterCalibration::reject() {
    // Escape and the close box pass through the same close check as OK and Cancel.
    if (!m_rules.Close()) return;
    QDialog::reject();
}

namespace {

// A function-local static: built on first use and kept until exit, so every new form shares the
// same state.
meter_calibration::clsMeterCalibrationRules& SheetState() {
    static meter_calibration::clsMeterCalibrationRules rules;
    return rules;
}

class MeterCalibrationSheet : public IMenuSheet {
  public:
    bool Prepare() override {
        // The form is parented to the window active at the time; LoadSheet's answer tells the
        // caller whether to show it.
        m_form = std::make_unique<frmMeterCalibration>(SheetState(), QApplication::activeWindow());
        return m_form->LoadSheet();
    }
    void ShowModal() override {
        if (m_form) m_form->exec();
        // The form is destroyed after every showing, and its destructor unhooks it from the shared
        // rules.
        m_form.reset();
    }

  private:
    std::unique_ptr<frmMeterCalibration> m_form;
};

}  // namespace

// Each call returns a new sheet object; all of them share SheetState.
std::unique_ptr<IMenuSheet> CreateMeterCalibrationSheet() {
    return std::make_unique<MeterCalibrationSheet>();
}
