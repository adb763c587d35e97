/*
 * Shows a modal product editor whose widgets mirror the Controls view of a clsProductSetupRules
 * object. User actions are passed to the rules, and Refresh copies the whole view back through
 * ShowText, ShowList and ShowGrid with signals blocked, so those writes start no new actions.
 * Captions and tooltips are looked up once in LoadSheet by object name, through the m_captioned
 * map filled in the constructor. Before a product switch, a grid-row copy or OK, the three value
 * boxes are checked through m_takeBack, which gives a refused box the focus back. ShowProductSetup
 * keeps a single rules object and builds a new dialog each time, calling LoadSheet before exec.
 */
#include "editors/product/frmProductSetup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/widgets/FocusKeys.h"
#include "editors/product/EntryLineEdit.h"

using product_setup::Box;
using product_setup::Grid;

namespace {

constexpr int kGridColumnWidth = 133;  // 2000 twips at 96 dots per inch

// Paints the Base colour in all three colour groups so the colour holds when the box is disabled;
// unlike a pure grey helper, it leaves the enabled state alone.
void SetBackColor(QWidget* widget, quint32 rgb) {
    QPalette palette = widget->palette();
    const QColor color = QColor::fromRgb(QRgb(rgb));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, color);
    widget->setPalette(palette);
}

// Text is rewritten only when it differs, so a box being typed in keeps its cursor; signals stay
// blocked while text, enabled state and colour are set.
void ShowText(EntryLineEdit* edit, const product_setup::TextBox& box) {
    const QSignalBlocker block(edit);
    if (edit->text() != box.text) edit->setText(box.text);
    edit->setEnabled(box.enabled);
    SetBackColor(edit, box.backColor);
}

// The items are replaced only when they differ from the rules' list. Position -1 leaves no item
// selected. An empty tooltip leaves the previous one in place.
void ShowList(QComboBox* combo, const product_setup::ListBox& list) {
    const QSignalBlocker block(combo);
    QStringList current;
    for (int i = 0; i < combo->count(); ++i) current << combo->itemText(i);
    if (current != list.items) {
        combo->clear();
        combo->addItems(list.items);
    }
    combo->setCurrentIndex(list.position);
    combo->setEnabled(list.enabled);
    if (!list.toolTip.isEmpty()) combo->setToolTip(list.toolTip);
}

// Row 0 is the fixed grey row and is never written; rows 1 onward take the two cells of each row
// from the view.
void ShowGrid(QTableWidget* table, const product_setup::GridData& grid) {
    const QSignalBlocker block(table);
    for (int r = 1; r < product_setup::kGridRows; ++r)
        for (int c = 0; c < 2; ++c) table->item(r, c)->setText(grid.cells[r][c]);
    table->setEnabled(grid.enabled);
}

}  // namespace

frmProductSetup::frmProductSetup(clsProductSetupRules& rules, QWidget* parent)
    : QDialog(parent), m_rules(rules) {
    setObjectName(QStringLiteral("frmProductSetup"));
    setModal(true);
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        // Each label is stored under its object name so LoadSheet can caption it; combos and edits
        // made by the helpers below are not stored.
        m_captioned[QLatin1String(name)] = l;
        return l;
    };
    auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    auto edit = [this](const char* name) {
        auto* e = new EntryLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };

    auto* fraMeterID = new QGroupBox(this);
    fraMeterID->setObjectName(QStringLiteral("fraMeterID"));
    m_captioned[QStringLiteral("fraMeterID")] = fraMeterID;
    QLabel* lblMeterID = label("lblMeterID");
    txtMeterID = edit("txtMeterID");
    auto* meterLayout = new QHBoxLayout(fraMeterID);
    meterLayout->addWidget(lblMeterID);
    meterLayout->addWidget(txtMeterID, 1);

    auto* fraInput = new QGroupBox(this);
    fraInput->setObjectName(QStringLiteral("fraInput"));
    m_captioned[QStringLiteral("fraInput")] = fraInput;
    QLabel* lblInputType = label("lblInputType");
    cboInputType = combo("cboInputType");
    QLabel* lblDirection = label("lblDirection");
    cboDirection = combo("cboDirection");
    auto* inputLayout = new QGridLayout(fraInput);
    inputLayout->addWidget(lblInputType, 0, 0);
    inputLayout->addWidget(cboInputType, 0, 1);
    inputLayout->addWidget(lblDirection, 1, 0);
    inputLayout->addWidget(cboDirection, 1, 1);

    auto* fraProductDescription = new QGroupBox(this);
    fraProductDescription->setObjectName(QStringLiteral("fraProductDescription"));
    m_captioned[QStringLiteral("fraProductDescription")] = fraProductDescription;
    QLabel* lblProdDscrpt = label("lblProdDscrpt");
    cboProdDscrpt = combo("cboProdDscrpt");
    QLabel* lblProductType = label("lblProductType");
    cboProductType = combo("cboProductType");
    QLabel* lblProductName = label("lblProductName");
    txtProductName = edit("txtProductName");
    chkTC = new QCheckBox(this);
    chkTC->setObjectName(QStringLiteral("chkTC"));
    m_captioned[QStringLiteral("chkTC")] = chkTC;
    QLabel* lblTemperature = label("lblTemperature");
    txtTemperature = edit("txtTemperature");
    QLabel* lblTempUnits = label("lblTempUnits");
    QLabel* lblDensity = label("lblDensity");
    txtDensity = edit("txtDensity");
    QLabel* lblDensityUnits = label("lblDensityUnits");
    QLabel* lblCoefficient = label("lblCoefficient");
    txtCoefficient = edit("txtCoefficient");
    QLabel* lblCalNumber = label("lblCalNumber");
    cboCalNumber = combo("cboCalNumber");
    QLabel* lblPrintFormat = label("lblPrintFormat");
    cboPrintFormat = combo("cboPrintFormat");
    tabTempValues = new QTabWidget(this);
    tabTempValues->setObjectName(QStringLiteral("tabTempValues"));
    // Created coefficient first, then density, so tab 0 and tab 1 match the tab0 and tab1
    // captions.
    flxCoefficient = MakeGrid(QStringLiteral("flxCoefficient"));
    flxDensity = MakeGrid(QStringLiteral("flxDensity"));
    tabTempValues->addTab(flxCoefficient, QString());
    tabTempValues->addTab(flxDensity, QString());
    QLabel* lblProductSummary = label("lblProductSummary");
    txtProductSummary = new QPlainTextEdit(this);
    txtProductSummary->setObjectName(QStringLiteral("txtProductSummary"));
    txtProductSummary->setReadOnly(true);

    auto* values = new QGridLayout;
    values->addWidget(lblProdDscrpt, 0, 0);
    values->addWidget(cboProdDscrpt, 0, 1, 1, 2);
    values->addWidget(lblProductType, 1, 0);
    values->addWidget(cboProductType, 1, 1, 1, 2);
    values->addWidget(lblProductName, 2, 0);
    values->addWidget(txtProductName, 2, 1, 1, 2);
    values->addWidget(chkTC, 3, 0, 1, 3);
    values->addWidget(lblTemperature, 4, 0);
    values->addWidget(txtTemperature, 4, 1);
    values->addWidget(lblTempUnits, 4, 2);
    values->addWidget(lblDensity, 5, 0);
    values->addWidget(txtDensity, 5, 1);
    values->addWidget(lblDensityUnits, 5, 2);
    values->addWidget(lblCoefficient, 6, 0);
    values->addWidget(txtCoefficient, 6, 1);
    values->addWidget(lblCalNumber, 7, 0);
    values->addWidget(cboCalNumber, 7, 1, 1, 2);
    values->addWidget(lblPrintFormat, 8, 0);
    values->addWidget(cboPrintFormat, 8, 1, 1, 2);
    values->setRowStretch(9, 1);
    auto* productLayout = new QGridLayout(fraProductDescription);
    productLayout->addLayout(values, 0, 0);
    productLayout->addWidget(lblProductSummary, 1, 0);
    productLayout->addWidget(txtProductSummary, 2, 0);
    productLayout->addWidget(tabTempValues, 0, 1, 3, 1);
    // Room for the longest summary: seven lines.
    txtProductSummary->setMinimumHeight(txtProductSummary->fontMetrics().lineSpacing() * 7 +
                                        2 * txtProductSummary->frameWidth() + 8);
    // Wide enough for about 48 average characters per line.
    txtProductSummary->setMinimumWidth(txtProductSummary->fontMetrics().averageCharWidth() * 48);

    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_captioned[QStringLiteral("cmdOK")] = cmdOK;
    m_captioned[QStringLiteral("cmdCancel")] = cmdCancel;
    // Enter has its own meaning in the boxes and grids: no button is the default. A button
    // that has the focus is pressed by Enter (the sheet's filter).
    for (QPushButton* button : {cmdOK, cmdCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
        // The filter lets eventFilter handle Enter on these buttons.
        button->installEventFilter(this);
    }
    // A mouse press on Cancel leaves the focus where it is, so no check runs for it. A press on
    // OK does the same: OK checks the box that keeps the focus, once.
    cmdCancel->setFocusPolicy(Qt::TabFocus);
    cmdOK->setFocusPolicy(Qt::TabFocus);

    auto* top = new QHBoxLayout;
    top->addWidget(fraMeterID, 1);
    top->addWidget(fraInput, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fraProductDescription, 1);
    layout->addLayout(buttons);

    // The user's actions.
    connect(cboProdDscrpt, &QComboBox::activated, this, [this](int i) {
        TakeBoxValues([this, i](const Box* focused) { return m_rules.SelectProduct(i, focused); });
    });
    connect(cboProductType, &QComboBox::activated, this, [this](int i) {
        m_rules.SelectProductType(i);
        Refresh();
    });
    connect(cboCalNumber, &QComboBox::activated, this, [this](int i) {
        m_rules.SelectCalNumber(i);
        Refresh();
    });
    connect(cboPrintFormat, &QComboBox::activated, this, [this](int i) {
        m_rules.SelectPrintFormat(i);
        Refresh();
    });
    connect(cboDirection, &QComboBox::activated, this, [this](int i) {
        m_rules.SelectDirection(i);
        Refresh();
    });
    connect(cboInputType, &QComboBox::activated, this, [this](int i) {
        m_rules.SelectInputType(i);
        Refresh();
    });
    connect(chkTC, &QCheckBox::clicked, this, [this](bool checked) {
        m_rules.SetTC(checked);
        Refresh();
    });
    txtMeterID->keyFilter = [this](const QString& text, int length, QChar key) {
        return m_rules.FilterMeterIdKey(text, length, key);
    };
    txtMeterID->pasteFilter = [this](const QString& text, int start, int length,
                                     const QString& pasted) {
        return m_rules.PasteMeterId(text, start, length, pasted);
    };
    // The meter ID is stored on every edit but causes no Refresh, so the box's text is not
    // rewritten while it is being typed.
    connect(txtMeterID, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_rules.SetMeterID(text); });
    txtProductName->keyFilter = [this](const QString& text, int length, QChar key) {
        return m_rules.FilterNameKey(text, length, key);
    };
    txtProductName->pasteFilter = [this](const QString& text, int start, int length,
                                         const QString& pasted) {
        return m_rules.PasteName(text, start, length, pasted);
    };
    connect(txtProductName, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_rules.SetProductName(text); });
    // The product name gets no take-back: the rules are told it lost the focus and the sheet is
    // refreshed, and the focus goes wherever it was moving.
    txtProductName->onFocusOut = [this] {
        m_rules.ProductNameLostFocus();
        Refresh();
    };
    SetupValueBox(txtTemperature, Box::Temperature);
    SetupValueBox(txtDensity, Box::Density);
    SetupValueBox(txtCoefficient, Box::Coefficient);
    connect(cmdOK, &QPushButton::clicked, this, &frmProductSetup::OnOK);
    // pressed comes before clicked, so the rules learn of the mouse-down before the dialog
    // rejects.
    connect(cmdCancel, &QPushButton::pressed, this, [this] { m_rules.CancelMouseDown(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { m_rules.ShowHelp(); });
    // A slot switch's calibration message comes up over the new slot, not the one before.
    m_rules.onSlotShown = [this] { Refresh(); };
}

frmProductSetup::~frmProductSetup() {
    // The rules are static and outlive the dialog; clearing the hook stops a later slot switch
    // from calling into a destroyed form.
    m_rules.onSlotShown = nullptr;
}

// Builds a kGridRows-by-2 read-only table without headers, where row 0 is a grey fixed row and the
// other rows can be selected one at a time.
QTableWidget* frmProductSetup::MakeGrid(const QString& name) {
    auto* table = new QTableWidget(product_setup::kGridRows, 2, this);
    table->setObjectName(name);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid; the arrow keys move within it.
    table->setTabKeyNavigation(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 0; c < 2; ++c) table->setColumnWidth(c, kGridColumnWidth);
    const QBrush fixed(QColor::fromRgb(QRgb(product_setup::kGrey)));
    for (int r = 0; r < product_setup::kGridRows; ++r) {
        for (int c = 0; c < 2; ++c) {
            auto* item = new QTableWidgetItem;
            if (r == 0) {
                // The fixed row: never selected, never written.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(fixed);
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            table->setItem(r, c, item);
        }
    }
    // Starting on row 1 means Enter before any click copies the first data row.
    table->setCurrentCell(1, 0);
    // The minimum size fits every row without scrolling, and the width leaves room for a vertical
    // scroll bar.
    int height = 2 * table->frameWidth();
    for (int r = 0; r < product_setup::kGridRows; ++r) height += table->rowHeight(r);
    table->setMinimumSize(2 * kGridColumnWidth + 2 * table->frameWidth() +
                              table->verticalScrollBar()->sizeHint().width(),
                          height);
    // Any name other than flxCoefficient is taken as the density grid.
    const Grid grid = name == QLatin1String("flxCoefficient") ? Grid::Coefficient : Grid::Density;
    // A double-click copies that row into the boxes, after the edited values pass their check.
    connect(table, &QTableWidget::cellDoubleClicked, this, [this, grid](int row, int) {
        TakeBoxValues([this, grid, row](const Box* focused) {
            return m_rules.CopyGridRow(grid, row, focused);
        });
    });
    table->installEventFilter(this);
    return table;
}

// Enter on OK or Cancel is handed to PressButtonOnEnter first; when it reports the event handled,
// it goes no further. Enter on either grid copies the current row.
bool frmProductSetup::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == cmdOK || watched == cmdCancel) && PressButtonOnEnter(watched, event))
        return true;
    if (event->type() == QEvent::KeyPress && (watched == flxCoefficient || watched == flxDensity)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            auto* table = static_cast<QTableWidget*>(watched);
            const Grid grid = table == flxCoefficient ? Grid::Coefficient : Grid::Density;
            // With no current row (currentRow -1), row 0 is passed instead.
            const int row = std::max(table->currentRow(), 0);
            TakeBoxValues([this, grid, row](const Box* focused) {
                return m_rules.CopyGridRow(grid, row, focused);
            });
            // Returning true consumes Enter, so the table does not also act on it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Coefficient falls through to the final return, so every Box value gets a widget and each path
// returns.
EntryLineEdit* frmProductSetup::EditOf(Box box) const {
    switch (box) {
        case Box::Temperature:
            return txtTemperature;
        case Box::Density:
            return txtDensity;
        case Box::Coefficient:
            break;
    }
    return txtCoefficient;
}

// The filters, edit notice, focus hooks and the check on leaving all carry box, so the rules know
// which value each one concerns.
void frmProductSetup::SetupValueBox(EntryLineEdit* edit, Box box) {
    edit->keyFilter = [this, box](const QString& text, int length, QChar key) {
        return m_rules.FilterValueKey(box, text, length, key);
    };
    edit->pasteFilter = [this, box](const QString& text, int start, int length,
                                    const QString& pasted) {
        return m_rules.PasteValue(box, text, start, length, pasted);
    };
    connect(edit, &QLineEdit::textEdited, this,
            [this, box](const QString& text) { m_rules.SetBoxText(box, text); });
    edit->onFocusIn = [this, box] {
        m_rules.BoxGotFocus(box);
        Refresh();
    };
    edit->onEnter = [this, box, edit] {
        m_rules.BoxEnter(box);
        Refresh();
        // The focus goes back to the box, so Enter keeps the user in the value they are entering.
        edit->setFocus();
        return true;
    };
    // The box's value is checked when it loses the focus; the rules' result, ok, decides whether
    // m_takeBack gives it the focus back.
    edit->CheckOnFocusOut(m_takeBack, [this, box] {
        const bool ok = m_rules.BoxLostFocus(box);
        Refresh();
        return ok;
    });
}

void frmProductSetup::TakeBoxValues(
    const std::function<std::optional<Box>(const Box* focused)>& take) {
    // The boxes are checked while the sheet shows the slot and row they belong to.
    Refresh();
    // While a refused box gets the focus back, nothing takes its value.
    if (m_takeBack.Busy()) return;
    // take gets a pointer to the Box that has the focus and returns an optional Box.
    CheckValueBoxes(take);
}

// Passes the three boxes in the order temperature, density, coefficient; returns false when one
// was refused.
bool frmProductSetup::CheckValueBoxes(
    const std::function<std::optional<Box>(const Box* focused)>& check) {
    QList<std::pair<Box, QWidget*>> boxes;
    for (Box box : {Box::Temperature, Box::Density, Box::Coefficient})
        boxes.append({box, EditOf(box)});
    // A refused box takes the focus, keeping its text for correction, before its message comes up.
    return m_takeBack.CheckBoxes<Box>(boxes, check, [this] { Refresh(); });
}

// Load runs first, since the view read just after it supplies the captions and tooltips.
void frmProductSetup::LoadSheet() {
    m_rules.Load();
    const product_setup::Controls& c = m_rules.View();
    setWindowTitle(c.captions.value(QStringLiteral("frmProductSetup")));
    for (auto it = m_captioned.cbegin(); it != m_captioned.cend(); ++it) {
        const QString caption = c.captions.value(it.key());
        // Labels, group boxes and buttons, including the check box, each take the caption in the
        // way their type shows text.
        if (auto* l = qobject_cast<QLabel*>(it.value()))
            l->setText(caption);
        else if (auto* g = qobject_cast<QGroupBox*>(it.value()))
            g->setTitle(caption);
        else if (auto* b = qobject_cast<QAbstractButton*>(it.value()))
            b->setText(caption);
    }
    for (auto it = c.toolTips.cbegin(); it != c.toolTips.cend(); ++it)
        if (QWidget* w = m_captioned.value(it.key())) w->setToolTip(it.value());
    tabTempValues->setTabText(0, c.captions.value(QStringLiteral("tab0")));
    tabTempValues->setTabText(1, c.captions.value(QStringLiteral("tab1")));
    // The sheet always opens on the first tab.
    tabTempValues->setCurrentIndex(0);
    Refresh();
}

void frmProductSetup::Refresh() {
    const product_setup::Controls& c = m_rules.View();
    ShowText(txtMeterID, c.txtMeterID);
    ShowList(cboInputType, c.cboInputType);
    ShowList(cboDirection, c.cboDirection);
    ShowList(cboProdDscrpt, c.cboProdDscrpt);
    ShowList(cboProductType, c.cboProductType);
    ShowText(txtProductName, c.txtProductName);
    {
        const QSignalBlocker block(chkTC);
        chkTC->setChecked(c.chkTC.checked);
        chkTC->setEnabled(c.chkTC.enabled);
    }
    ShowText(txtTemperature, c.txtTemperature);
    ShowText(txtDensity, c.txtDensity);
    ShowText(txtCoefficient, c.txtCoefficient);
    tabTempValues->setEnabled(c.tabTempValuesEnabled);
    ShowGrid(flxCoefficient, c.flxCoefficient);
    ShowGrid(flxDensity, c.flxDensity);
    ShowList(cboCalNumber, c.cboCalNumber);
    ShowList(cboPrintFormat, c.cboPrintFormat);
    // The summary is rewritten only when it changed, which keeps its scroll position.
    if (txtProductSummary->toPlainText() != c.txtProductSummary.text)
        txtProductSummary->setPlainText(c.txtProductSummary.text);
    txtProductSummary->setEnabled(c.txtProductSummary.enabled);
}

void frmProductSetup::OnOK() {
    // While a refused box is taking back the focus, OK does nothing.
    if (m_takeBack.Busy()) return;
    // Every value edited since its last check is checked first.
    if (!CheckValueBoxes([this](const Box* focused) { return m_rules.CheckEditedBoxes(focused); }))
        return;
    const product_setup::OkResult result = m_rules.OK();
    Refresh();
    // Any other result leaves the sheet open, showing the refreshed view.
    if (result == product_setup::OkResult::Close) accept();
}

void ShowProductSetup() {
    // One sheet state for the whole run; the window is built anew at every opening.
    static clsProductSetupRules rules;
    // The dialog lives on the stack and is destroyed when this returns, and its destructor unhooks
    // it from the static rules.
    frmProductSetup sheet(rules, QApplication::activeWindow());
    sheet.LoadSheet();
    sheet.exec();
}
