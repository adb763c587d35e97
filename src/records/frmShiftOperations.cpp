/*
 * Builds the shift operations dialog and routes all its input to a ShiftOperationsRules object,
 * which decides every value the window shows. Entry boxes pass each key through the rules'
 * FilterKey, report edits through SetBoxText, and report focus changes through BoxGotFocus and
 * BoxLostFocus. The product list and the Start and End buttons call ChooseProduct, Start and End.
 * After each such event, and whenever the rules signal a change, Refresh rewrites every widget
 * from the rules. prepare loads the unit's data and must succeed before the sheet is shown. A
 * FocusTakeBack blocks focus handling and button clicks while it returns focus to a box whose
 * value was refused.
 */
#include "records/frmShiftOperations.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/EntryFilters.h"
#include "core/EntryState.h"
#include "core/Platform.h"
#include "core/ValueTexts.h"
#include "core/clsAllLabels.h"
#include "core/widgets/EntryInput.h"

using Box = ShiftOperationsRules::Box;

namespace {

// The typing limit of every entry box.
constexpr int kEntryLength = 8;
// Background colour of the read-only time boxes.
constexpr QRgb kTimeBoxGrey = 0xE0E0E0;

}  // namespace

// ---- Entry box ----

ShiftEntryBox::ShiftEntryBox(QWidget* parent) : QLineEdit(parent) {
    // Typed keys, pastes, drops and input method commits alike pass the key filter and the typing
    // limit; a text the sheet puts into the box is shown whole. No paste by menu.
    RouteEntryInput(this, KeyFilterRoutes(
                              this,
                              [this](const QString& text, QChar key) {
                                  // Without a keyFilter the key passes unchanged; SetUpBox
                                  // installs a filter on each of the three boxes.
                                  return keyFilter ? keyFilter(text, key) : key;
                              },
                              kEntryLength));
    setContextMenuPolicy(Qt::NoContextMenu);
}

void ShiftEntryBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Only focus changes whose reason IsUserFocusMove accepts run the callbacks; other focus
    // changes leave the rules untouched.
    if (IsUserFocusMove(event->reason()) && onFocusIn) onFocusIn();
}

void ShiftEntryBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (IsUserFocusMove(event->reason()) && onFocusOut) onFocusOut();
}

// ---- Sheet ----

frmShiftOperations::frmShiftOperations(QWidget* parent)
    : RecordSheet(QStringLiteral("Shift.htm"), parent) {
    setObjectName(QStringLiteral("frmShiftOperations"));
    setModal(true);
    auto label = [this](const char* name) {
        auto* widget = new QLabel(this);
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    auto timeBox = [this](const char* name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        // Time boxes only display values. The same grey is set for all three colour groups so the
        // disabled box keeps it instead of the style's disabled colour.
        box->setEnabled(false);
        QPalette grey = box->palette();
        for (QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            grey.setColor(group, QPalette::Base, QColor::fromRgb(kTimeBoxGrey));
        box->setPalette(grey);
        return box;
    };
    auto entryBox = [this](const char* name) {
        auto* box = new ShiftEntryBox(this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        // With auto-default off, pressing Enter in an entry box does not press a button.
        b->setAutoDefault(false);
        return b;
    };
    lblStartTime = label("lblStartTime");
    txtStartTime = timeBox("txtStartTime");
    lblProduct = label("lblProduct");
    cboProducts = new QComboBox(this);
    cboProducts->setObjectName(QStringLiteral("cboProducts"));
    fraStartShift = new QGroupBox(this);
    fraStartShift->setObjectName(QStringLiteral("fraStartShift"));
    lblNewShift = label("lblNewShift");
    txtNewShiftStart = timeBox("txtNewShiftStart");
    lblEnterLoad = label("lblEnterLoad");
    txtEnterLoad = entryBox("txtEnterLoad");
    lblRemainingVolume = label("lblRemainingVolume");
    txtRemainingVolume = entryBox("txtRemainingVolume");
    cmdStart = button("cmdStart");
    fraEndShift = new QGroupBox(this);
    fraEndShift->setObjectName(QStringLiteral("fraEndShift"));
    lblEndShift = label("lblEndShift");
    txtCurrentShiftEnd = timeBox("txtCurrentShiftEnd");
    lblRemainingVol = label("lblRemainingVol");
    txtRemainingVol = entryBox("txtRemainingVol");
    cmdEnd = button("cmdEnd");
    cmdClose = button("cmdClose");

    auto* top = new QGridLayout;
    top->addWidget(lblStartTime, 0, 0);
    top->addWidget(txtStartTime, 0, 1);
    top->addWidget(lblProduct, 1, 0);
    top->addWidget(cboProducts, 1, 1);
    auto* start = new QGridLayout(fraStartShift);
    start->addWidget(lblNewShift, 0, 0);
    start->addWidget(txtNewShiftStart, 0, 1);
    start->addWidget(lblEnterLoad, 1, 0);
    start->addWidget(txtEnterLoad, 1, 1);
    start->addWidget(lblRemainingVolume, 2, 0);
    start->addWidget(txtRemainingVolume, 2, 1);
    start->addWidget(cmdStart, 3, 1);
    auto* end = new QGridLayout(fraEndShift);
    end->addWidget(lblEndShift, 0, 0);
    end->addWidget(txtCurrentShiftEnd, 0, 1);
    end->addWidget(lblRemainingVol, 1, 0);
    end->addWidget(txtRemainingVol, 1, 1);
    // The stretch row pushes the End button down to row 3, level with Start in the other frame.
    end->setRowStretch(2, 1);
    end->addWidget(cmdEnd, 3, 1);
    auto* frames = new QHBoxLayout;
    frames->addWidget(fraStartShift);
    frames->addWidget(fraEndShift);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(frames);
    layout->addLayout(buttons);

    LoadCurrentLabels();
    SetUpBox(txtEnterLoad, Box::Load);
    SetUpBox(txtRemainingVolume, Box::StartRemaining);
    SetUpBox(txtRemainingVol, Box::EndRemaining);
    // activated fires only on a user choice, not when Refresh sets the index.
    connect(cboProducts, &QComboBox::activated, this, [this](int item) {
        m_rules.ChooseProduct(item);
        Refresh();
    });
    connect(cmdStart, &QPushButton::clicked, this, [this] {
        // A press moves the focus out of an entry box before the click arrives. While the
        // take-back is busy returning focus to a refused box, the click is ignored.
        if (m_takeBack.Busy()) return;
        m_rules.Start();
        Refresh();
    });
    connect(cmdEnd, &QPushButton::clicked, this, [this] {
        if (m_takeBack.Busy()) return;
        m_rules.End();
        Refresh();
    });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        // Close is ignored while the rules are sending.
        if (!m_rules.IsSending()) accept();
    });
    // Lets the rules redraw the window when they change on their own, not only after a widget
    // event.
    m_rules.onSituationChanged = [this] { Refresh(); };
}

void frmShiftOperations::LoadCurrentLabels() {
    QStringList ids = LabelIdRange(10100101, 10100113);
    ids << QStringLiteral("27010104") << QStringLiteral("10100100");
    const KeyedCollection l = GetAllLabelsObject()->GetLanguageString(ids);
    const KeyedCollection tips = GetAllLabelsObject()->GetLanguageString(
        {QStringLiteral("00001080"), QStringLiteral("00001081"), QStringLiteral("00001082"),
         QStringLiteral("00001083")});
    // Looks up the text for one label id in the collection fetched above.
    auto text = [&l](const char* id) { return l.Item(QLatin1String(id)).toString(); };
    auto tip = [&tips](const char* id) { return tips.Item(QLatin1String(id)).toString(); };
    setWindowTitle(text("10100100"));
    lblStartTime->setText(text("10100101"));
    txtStartTime->setToolTip(tip("00001080"));
    lblProduct->setText(text("10100102"));
    cboProducts->setToolTip(tip("00001081"));
    fraStartShift->setTitle(text("10100103"));
    fraStartShift->setToolTip(tip("00001082"));
    lblNewShift->setText(text("10100104"));
    lblEnterLoad->setText(text("10100105"));
    lblRemainingVolume->setText(text("10100107"));
    cmdStart->setText(text("10100108"));
    fraEndShift->setTitle(text("10100109"));
    fraEndShift->setToolTip(tip("00001083"));
    lblEndShift->setText(text("10100110"));
    lblRemainingVol->setText(text("10100111"));
    cmdEnd->setText(text("10100113"));
    cmdClose->setText(text("27010104"));
}

void frmShiftOperations::SetUpBox(ShiftEntryBox* box, Box which) {
    // The filter receives the box's current text and the typed key and returns the key to insert.
    box->keyFilter = [this, which](const QString& text, QChar key) {
        return m_rules.FilterKey(which, key, text);
    };
    connect(box, &QLineEdit::textEdited, this,
            [this, which](const QString& text) { m_rules.SetBoxText(which, text); });
    box->onFocusIn = [this, which, box] {
        // The focus coming back to a refused box is no new entry.
        if (m_takeBack.Busy()) return;
        m_rules.BoxGotFocus(which);
        // After BoxGotFocus, the box shows whatever editing text the rules now give.
        box->setText(m_rules.BoxText(which));
    };
    box->onFocusOut = [this, which, box] {
        // Leaving a box while sending, or during a take-back, is not treated as finishing an
        // entry.
        if (m_takeBack.Busy() || m_rules.IsSending()) return;
        // The callback's result tells CheckLeaving whether the value was accepted; either way, the
        // box first shows the rules' text for it.
        m_takeBack.CheckLeaving(box, [this, which, box] {
            const bool accepted = m_rules.BoxLostFocus(which);
            box->setText(m_rules.BoxText(which));
            return accepted;
        });
    };
}

ShiftEntryBox* frmShiftOperations::BoxOf(Box which) const {
    switch (which) {
        case Box::Load:
            return txtEnterLoad;
        case Box::StartRemaining:
            return txtRemainingVolume;
        case Box::EndRemaining:
            return txtRemainingVol;
    }
    // Reached only for a value outside the three enumerators.
    return txtEnterLoad;
}

bool frmShiftOperations::prepare() {
    // Refreshes only after a successful load; on failure the widgets keep their constructor state.
    const bool ok = m_rules.Load();
    if (ok) Refresh();
    return ok;
}

void frmShiftOperations::Refresh() {
    txtStartTime->setText(m_rules.StartTime());
    txtNewShiftStart->setText(m_rules.NewShiftStart());
    txtCurrentShiftEnd->setText(m_rules.CurrentShiftEnd());
    {
        // The blocker silences the combo's signals while it is rebuilt. Items are replaced only
        // when the names differ, so an unchanged list is not cleared on every refresh.
        const QSignalBlocker blocker(cboProducts);
        QStringList shown;
        for (int i = 0; i < cboProducts->count(); ++i) shown << cboProducts->itemText(i);
        if (shown != m_rules.ProductNames()) {
            cboProducts->clear();
            cboProducts->addItems(m_rules.ProductNames());
        }
        cboProducts->setCurrentIndex(m_rules.CurrentItem());
    }
    for (Box which : {Box::Load, Box::StartRemaining, Box::EndRemaining})
        BoxOf(which)->setText(m_rules.BoxText(which));
    // Enabled states come only from the rules; the window adds no conditions of its own.
    const shift_operations::Buttons buttons = m_rules.Buttons();
    cmdStart->setEnabled(buttons.start);
    cmdEnd->setEnabled(buttons.end);
    cmdClose->setEnabled(buttons.close);
}
