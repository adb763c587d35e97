/*
 * A dialog for the price code table and the tax and discount codes, with one tab for each and each
 * tab holding combo boxes, an edit box and a grid. All values live in m_rules. Every user action
 * is handed to m_rules and followed by Refresh, which rewrites the grids, combos, boxes and assign
 * list from m_rules with signals blocked. When the user leaves an edit box, its check runs through
 * m_takeBack; a refused entry gets the focus back, and until that has happened no other box is
 * checked and OK does nothing. OK checks the edits both boxes show and closes only when
 * m_rules.Ok() agrees.
 */
#include "editors/pricing_reports/frmPricingTaxDiscount.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <optional>

#include "core/EntryState.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modServices.h"
#include "core/widgets/EntryInput.h"
#include "core/widgets/FocusKeys.h"

namespace {

// Grey marks disabled boxes and white enabled ones; pale green marks the heading cells of even tax
// codes; kFixed marks fixed rows and columns.
const QColor kGrey(0xE0, 0xE0, 0xE0);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kPaleGreen(0xCC, 0xFF, 0xCC);
const QColor kFixed(0xF0, 0xF0, 0xF0);

// Every cell gets an item up front, so RefreshGrids can call item(r, c) without a null check. The
// grid has no headers and cannot be edited in place.
QTableWidget* MakeGrid(const QString& name, int rows, int columns, QWidget* parent) {
    auto* grid = new QTableWidget(rows, columns, parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid; the arrow keys move within it.
    grid->setTabKeyNavigation(false);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) grid->setItem(r, c, new QTableWidgetItem);
    return grid;
}

// Sets both the enabled state and the base colour, so a disabled box looks grey as well as
// refusing input.
void SetBoxColour(QWidget* box, bool enabled) {
    box->setEnabled(enabled);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, enabled ? kWhite : kGrey);
    box->setPalette(palette);
}

// The blocker keeps Refresh's positions from emitting index signals; the activated handlers react
// only to user choices.
void SetCombo(QComboBox* combo, int position) {
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(position);
}

}  // namespace

// Labels load before Refresh because LoadCurrentLabels fills cboTaxDiscountItem's entries, which
// Refresh then positions.
frmPricingTaxDiscount::frmPricingTaxDiscount(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPricingTaxDiscount"));
    BuildControls();
    LoadCurrentLabels();
    m_rules.Load();
    Refresh();
    sst->setCurrentIndex(0);
}

void frmPricingTaxDiscount::BuildControls() {
    sst = new QTabWidget(this);
    sst->setObjectName(QStringLiteral("sst"));

    auto* page0 = new QWidget(sst);
    lblPriceCode = new QLabel(page0);
    lblPriceCode->setObjectName(QStringLiteral("lblPriceCode"));
    lblPrice = new QLabel(page0);
    lblPrice->setObjectName(QStringLiteral("lblPrice"));
    lblTaxDiscountCode = new QLabel(page0);
    lblTaxDiscountCode->setObjectName(QStringLiteral("lblTaxDiscountCode"));
    cboPriceCode = new QComboBox(page0);
    cboPriceCode->setObjectName(QStringLiteral("cboPriceCode"));
    // Price codes 1 to 15 sit at positions 0 to 14.
    for (int i = 1; i <= 15; ++i) cboPriceCode->addItem(QString::number(i));
    txtPrice = new QLineEdit(page0);
    txtPrice->setObjectName(QStringLiteral("txtPrice"));
    RouteEntryInput(txtPrice);
    cboTaxDiscountCode = new QComboBox(page0);
    cboTaxDiscountCode->setObjectName(QStringLiteral("cboTaxDiscountCode"));
    // The empty first entry puts tax or discount code k at position k, one more than in the other
    // code combos.
    cboTaxDiscountCode->addItem(QString());
    for (int i = 1; i <= 15; ++i) cboTaxDiscountCode->addItem(QString::number(i));
    flxPricing = MakeGrid(QStringLiteral("flxPricing"), PricingTaxDiscountRules::kPriceRows,
                          PricingTaxDiscountRules::kPriceColumns, page0);
    auto* form0 = new QGridLayout;
    form0->addWidget(lblPriceCode, 0, 0);
    form0->addWidget(cboPriceCode, 1, 0);
    form0->addWidget(lblPrice, 0, 1);
    form0->addWidget(txtPrice, 1, 1);
    form0->addWidget(lblTaxDiscountCode, 0, 2);
    form0->addWidget(cboTaxDiscountCode, 1, 2);
    auto* layout0 = new QVBoxLayout(page0);
    layout0->addLayout(form0);
    layout0->addWidget(flxPricing, 1);

    auto* page1 = new QWidget(sst);
    lblTaxDisCode = new QLabel(page1);
    lblTaxDisCode->setObjectName(QStringLiteral("lblTaxDisCode"));
    lblTDLine = new QLabel(page1);
    lblTDLine->setObjectName(QStringLiteral("lblTDLine"));
    lblTDItem = new QLabel(page1);
    lblTDItem->setObjectName(QStringLiteral("lblTDItem"));
    lblValue = new QLabel(page1);
    lblValue->setObjectName(QStringLiteral("lblValue"));
    lblAssignToLine = new QLabel(page1);
    lblAssignToLine->setObjectName(QStringLiteral("lblAssignToLine"));
    cboTaxDisCode = new QComboBox(page1);
    cboTaxDisCode->setObjectName(QStringLiteral("cboTaxDisCode"));
    for (int i = 1; i <= 15; ++i) cboTaxDisCode->addItem(QString::number(i));
    cboTDLine = new QComboBox(page1);
    cboTDLine->setObjectName(QStringLiteral("cboTDLine"));
    for (int i = 1; i <= 6; ++i) cboTDLine->addItem(QString::number(i));
    cboTaxDiscountItem = new QComboBox(page1);
    cboTaxDiscountItem->setObjectName(QStringLiteral("cboTaxDiscountItem"));
    txtValue = new QLineEdit(page1);
    txtValue->setObjectName(QStringLiteral("txtValue"));
    RouteEntryInput(txtValue);
    lstAssigntoLine = new QListWidget(page1);
    lstAssigntoLine->setObjectName(QStringLiteral("lstAssigntoLine"));
    // In multi-selection mode, each click toggles one line, so several lines can be assigned at
    // once.
    lstAssigntoLine->setSelectionMode(QAbstractItemView::MultiSelection);
    lstAssigntoLine->setMaximumHeight(110);
    flxTaxDiscount = MakeGrid(QStringLiteral("flxTaxDiscount"), PricingTaxDiscountRules::kTaxRows,
                              PricingTaxDiscountRules::kTaxColumns, page1);
    auto* form1 = new QGridLayout;
    form1->addWidget(lblTaxDisCode, 0, 0);
    form1->addWidget(cboTaxDisCode, 1, 0);
    form1->addWidget(lblTDLine, 0, 1);
    form1->addWidget(cboTDLine, 1, 1);
    form1->addWidget(lblTDItem, 0, 2);
    form1->addWidget(cboTaxDiscountItem, 1, 2);
    form1->addWidget(lblValue, 0, 3);
    form1->addWidget(txtValue, 1, 3);
    form1->addWidget(lblAssignToLine, 0, 4);
    form1->addWidget(lstAssigntoLine, 1, 4, 2, 1);
    auto* layout1 = new QVBoxLayout(page1);
    layout1->addLayout(form1);
    layout1->addWidget(flxTaxDiscount, 1);

    sst->addTab(page0, QString());
    sst->addTab(page1, QString());

    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Enter presses the button that has the focus, and OK anywhere else.
    cmdOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sst, 1);
    layout->addLayout(buttons);
    resize(900, 560);

    // These widgets' focus loss is handled in eventFilter, and the two edit boxes' key presses are
    // filtered there too. The grid viewports are watched for resizes.
    for (QWidget* w : std::initializer_list<QWidget*>{txtPrice, txtValue, lstAssigntoLine,
                                                      flxTaxDiscount, sst, cmdCancel})
        w->installEventFilter(this);
    flxPricing->viewport()->installEventFilter(this);
    flxTaxDiscount->viewport()->installEventFilter(this);

    // What the user puts into a box stays there until its check or the sheet replaces it.
    connect(txtPrice, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_rules.EditBox(PricingBox::Price, text); });
    connect(txtValue, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_rules.EditBox(PricingBox::Value, text); });

    // A user's choice runs the rules; positions set by Refresh are blocked. A choice that shows
    // another price or line in a box takes the edit the box shows first: stored, or refused
    // with the choice undone.
    connect(cboPriceCode, &QComboBox::activated, this, [this](int p) {
        if (CheckEditedBoxes({PricingBox::Price})) m_rules.ChoosePriceCode(p);
        Refresh();
    });
    // Unlike the other choices, this one checks no edited box first.
    connect(cboTaxDiscountCode, &QComboBox::activated, this, [this](int t) {
        m_rules.ChooseTaxDiscountCode(t);
        Refresh();
    });
    connect(cboTaxDisCode, &QComboBox::activated, this, [this](int c) {
        if (CheckEditedBoxes({PricingBox::Value})) m_rules.ChooseCode(c);
        Refresh();
    });
    connect(cboTDLine, &QComboBox::activated, this, [this](int n) {
        if (CheckEditedBoxes({PricingBox::Value})) m_rules.ChooseLine(n);
        Refresh();
    });
    connect(cboTaxDiscountItem, &QComboBox::activated, this, [this](int t) {
        if (CheckEditedBoxes({PricingBox::Value})) m_rules.ChooseItemType(t);
        Refresh();
    });
    // Cancel goes through reject, which sets m_closing.
    connect(cmdOK, &QPushButton::clicked, this, &frmPricingTaxDiscount::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPricingTaxDiscount::reject);
}

void frmPricingTaxDiscount::LoadCurrentLabels() {
    setWindowTitle(GetLabelText(QStringLiteral("02080100")));
    sst->setTabText(0, GetLabelText(QStringLiteral("02080101")));
    sst->setTabText(1, GetLabelText(QStringLiteral("03080201")));
    lblPriceCode->setText(GetLabelText(QStringLiteral("02080102")));
    lblPrice->setText(GetLabelText(QStringLiteral("02080103")));
    lblTaxDiscountCode->setText(GetLabelText(QStringLiteral("02080104")));
    cmdOK->setText(GetLabelText(QStringLiteral("00000001")));
    cmdCancel->setText(GetLabelText(QStringLiteral("00000002")));
    lblTaxDisCode->setText(GetLabelText(QStringLiteral("03080202")));
    lblTDLine->setText(GetLabelText(QStringLiteral("03080203")));
    lblTDItem->setText(GetLabelText(QStringLiteral("03080204")));
    lblValue->setText(GetLabelText(QStringLiteral("03080205")));
    lblAssignToLine->setText(GetLabelText(QStringLiteral("03080206")));
    cboTaxDiscountItem->addItems(PricingTaxDiscountRules::ItemCaptions());

    const QStringList tipIds{"00001068", "00001069", "00001070", "00001071", "00001073",
                             "00001074", "00001075", "00001076", "00001077"};
    // The nine tips are fetched in one call. The pricing and tax grids share one tip.
    const KeyedCollection tips = GetAllLabelsObject()->GetLanguageString(tipIds);
    const auto tip = [&](const char* id) { return tips.Item(QString::fromLatin1(id)).toString(); };
    cboPriceCode->setToolTip(tip("00001068"));
    txtPrice->setToolTip(tip("00001069"));
    cboTaxDiscountCode->setToolTip(tip("00001070"));
    flxPricing->setToolTip(tip("00001071"));
    flxTaxDiscount->setToolTip(tip("00001071"));
    cboTaxDisCode->setToolTip(tip("00001073"));
    cboTDLine->setToolTip(tip("00001074"));
    cboTaxDiscountItem->setToolTip(tip("00001075"));
    txtValue->setToolTip(tip("00001076"));
    lstAssigntoLine->setToolTip(tip("00001077"));
}

void frmPricingTaxDiscount::RefreshGrids() {
    for (int r = 0; r < PricingTaxDiscountRules::kPriceRows; ++r)
        for (int c = 0; c < PricingTaxDiscountRules::kPriceColumns; ++c) {
            // Every cell's text comes from m_rules each time; only row 0 of the price grid is
            // coloured as fixed.
            QTableWidgetItem* item = flxPricing->item(r, c);
            item->setText(m_rules.PriceCell(r, c));
            item->setTextAlignment(Qt::AlignCenter);
            if (r == 0) item->setBackground(kFixed);
        }
    for (int r = 0; r < PricingTaxDiscountRules::kTaxRows; ++r)
        for (int c = 0; c < PricingTaxDiscountRules::kTaxColumns; ++c) {
            QTableWidgetItem* item = flxTaxDiscount->item(r, c);
            item->setText(m_rules.TaxCell(r, c));
            if (c > 0) item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            // Columns after 0 come in groups of three per code: columns 1 to 3 give code 1 and
            // columns 4 to 6 give code 2. Even codes' heading cells are pale green, so
            // neighbouring codes alternate colour.
            const int code = (c + 2) / 3;
            if (r == 0 && c > 0 && code % 2 == 0)
                item->setBackground(kPaleGreen);
            else if (r <= 1 || c == 0)
                item->setBackground(kFixed);
        }
}

void frmPricingTaxDiscount::Refresh() {
    RefreshGrids();
    SetCombo(cboPriceCode, m_rules.PriceCodePosition());
    SetCombo(cboTaxDiscountCode, m_rules.TaxDiscountCodePosition());
    // The box texts come from m_rules, which keeps an edit made through EditBox, so a Refresh does
    // not wipe a pending edit.
    txtPrice->setText(m_rules.PriceBoxText());
    SetCombo(cboTaxDisCode, m_rules.CodePosition());
    SetCombo(cboTDLine, m_rules.LinePosition());
    SetCombo(cboTaxDiscountItem, m_rules.ItemPosition());
    txtValue->setText(m_rules.ValueBoxText());
    SetBoxColour(txtValue, m_rules.ValueBoxEnabled());
    {
        // The list is rebuilt with signals blocked. Each line keeps its number in UserRole, which
        // the focus-out handler reads back.
        const QSignalBlocker block(lstAssigntoLine);
        lstAssigntoLine->clear();
        for (const auto& entry : m_rules.AssignEntries()) {
            auto* item = new QListWidgetItem(entry.text, lstAssigntoLine);
            item->setData(Qt::UserRole, entry.number);
            item->setSelected(entry.selected);
        }
    }
    SetBoxColour(lstAssigntoLine, m_rules.AssignListEnabled());
    // A negative page leaves the current tab unchanged; the page switch comes after all contents
    // are set.
    const int page = m_rules.TakePageRequest();
    if (page >= 0) sst->setCurrentIndex(page);
}

void frmPricingTaxDiscount::SetColumnWidths() {
    // With a viewport 600 pixels wide, the price columns get 209, 209 and 180.
    const int w = flxPricing->viewport()->width();
    // 140 and 300 twips are about 9 and 20 pixels.
    flxPricing->setColumnWidth(0, w / 3 + 9);
    flxPricing->setColumnWidth(1, w / 3 + 9);
    flxPricing->setColumnWidth(2, w / 3 - 20);
    const int t = flxTaxDiscount->viewport()->width();
    // The tax grid gives an eighth of its width to column 0 and a fifth to each code column.
    flxTaxDiscount->setColumnWidth(0, t / 8);
    for (int c = 1; c < PricingTaxDiscountRules::kTaxColumns; ++c)
        flxTaxDiscount->setColumnWidth(c, t / 5);
}

void frmPricingTaxDiscount::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    SetColumnWidths();
}

PricingTaxDiscountRules::BoxResult frmPricingTaxDiscount::CheckBox(QLineEdit* box, bool toCancel,
                                                                   bool tab) {
    // The price box uses the price rule; any other box is taken as the value box, which also needs
    // to know whether Tab moved the focus.
    const auto result = box == txtPrice ? m_rules.LeavePriceBox(txtPrice->text(), toCancel)
                                        : m_rules.LeaveValueBox(txtValue->text(), toCancel, tab);
    // Refresh runs whatever the answer, so the box shows what m_rules kept, whether stored or
    // refused.
    Refresh();
    return result;
}

bool frmPricingTaxDiscount::eventFilter(QObject* watched, QEvent* event) {
    // The grids take their column widths from their own width, whenever it changes.
    if (event->type() == QEvent::Resize &&
        (watched == flxPricing->viewport() || watched == flxTaxDiscount->viewport()))
        SetColumnWidths();
    if (event->type() == QEvent::KeyPress && (watched == txtPrice || watched == txtValue)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Only a single printable character or a backspace (code 8) without Ctrl goes to the
        // rules. Other keys, such as arrows or Delete, pass untouched.
        const bool typed = text.size() == 1 && !(key->modifiers() & Qt::ControlModifier) &&
                           (text.at(0).isPrint() || text.at(0).unicode() == 8);
        if (typed) {
            auto* box = static_cast<QLineEdit*>(watched);
            // The key replaces the selection.
            const int start =
                box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
            const int length = int(box->selectedText().size());
            const bool accepted =
                watched == txtPrice
                    ? m_rules.AcceptPriceKey(text.at(0), box->text(), start, length)
                    : m_rules.AcceptValueKey(text.at(0), box->text(), start, length);
            // A refused key is consumed and never reaches the box.
            if (!accepted) return true;
        }
    }
    // Every focus loss during closing passes straight on, so Cancel never triggers a box check.
    if (event->type() != QEvent::FocusOut || m_closing) return QDialog::eventFilter(watched, event);
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // A message box or another window taking the focus is not the user leaving the box.
    if (!IsUserFocusMove(reason)) return QDialog::eventFilter(watched, event);
    const bool tab = reason == Qt::TabFocusReason;
    // Whether the focus is going to Cancel, passed on to the box checks.
    const bool toCancel = QApplication::focusWidget() == cmdCancel;
    // A box is not checked again while an earlier refusal is still bringing the focus back.
    if ((watched == txtPrice || watched == txtValue) && !m_takeBack.Busy()) {
        // Refused, the focus comes back once the move under way has ended: one message, no
        // hop. Until then no other leaving is checked and OK does nothing.
        auto* box = static_cast<QLineEdit*>(watched);
        // It starts as Refused, so the focus moves to OK only when the check ran and answered
        // StoredTabToOK.
        auto result = PricingTaxDiscountRules::BoxResult::Refused;
        m_takeBack.CheckLeaving(box, [&] {
            result = CheckBox(box, toCancel, tab);
            return result != PricingTaxDiscountRules::BoxResult::Refused;
        });
        if (result == PricingTaxDiscountRules::BoxResult::StoredTabToOK)
            cmdOK->setFocus(Qt::TabFocusReason);
    } else if (watched == lstAssigntoLine) {
        // The selected line numbers are handed to the rules, and Refresh then redraws the list
        // from what they kept.
        QList<int> selected;
        for (int i = 0; i < lstAssigntoLine->count(); ++i)
            if (lstAssigntoLine->item(i)->isSelected())
                selected << lstAssigntoLine->item(i)->data(Qt::UserRole).toInt();
        m_rules.LeaveAssignList(selected);
        Refresh();
        if (tab) cmdOK->setFocus(Qt::TabFocusReason);
    } else if (watched == flxTaxDiscount && tab) {
        cmdOK->setFocus(Qt::TabFocusReason);
    } else if (watched == sst && tab) {
        (sst->currentIndex() == 0 ? static_cast<QWidget*>(cboPriceCode) : cboTaxDisCode)
            ->setFocus(Qt::TabFocusReason);
    } else if (watched == cmdCancel && tab) {
        MoveFocusLater(sst, 100, Qt::TabFocusReason);
    }
    return QDialog::eventFilter(watched, event);
}

void frmPricingTaxDiscount::keyPressEvent(QKeyEvent* event) {
    // F1 opens the help topic for the current tab; every other key gets the dialog's usual
    // handling.
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(ProgramFile(QStringLiteral("Tarvo.chm")),
                      sst->currentIndex() == 0 ? QStringLiteral("price_code_table.htm")
                                               : QStringLiteral("Tax.htm"));
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmPricingTaxDiscount::CheckEditedBoxes(const QList<PricingBox>& boxes) {
    // While a refused box gets the focus back, nothing takes the boxes' values.
    if (m_takeBack.Busy()) return false;
    // A refused box takes the focus, its tab in front and its text kept for correction, before
    // its message comes up.
    return m_takeBack.CheckBoxes<PricingBox>(
        {{PricingBox::Price, txtPrice}, {PricingBox::Value, txtValue}},
        [&](const PricingBox* focused) { return m_rules.CheckEditedBoxes(focused, boxes); },
        [this] { Refresh(); });
}

// OK checks both boxes, so an edit that was never left is still checked before anything is stored.
void frmPricingTaxDiscount::cmdOK_Click() {
    // The press on OK made a box refuse its entry: that message was the answer. Otherwise every
    // edit a box shows is checked first (the box with the focus, one left for Cancel); a refused
    // entry keeps the sheet, with the focus in the box under its message.
    if (m_takeBack.Busy() || !CheckEditedBoxes({PricingBox::Price, PricingBox::Value})) return;
    // The dialog stays open when m_rules.Ok() answers false.
    if (m_rules.Ok()) accept();
}

void frmPricingTaxDiscount::reject() {
    // Set before QDialog::reject so the focus losses caused by closing skip their checks.
    m_closing = true;
    QDialog::reject();
}
