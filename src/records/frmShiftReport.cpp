/*
 * Builds the shift report dialog: a read-only grid drawn from the rules' ShiftGrid, four shift
 * options, a choice between the PC printer and the unit's printer, plus Save and Cancel. Choosing
 * a shift tells the rules and redraws the grid. Printing either lays out and prints a ticket on
 * the PC, or asks the rules to print on the unit with the Print button disabled meanwhile. IsBusy
 * reads that disabled state. m_rules.Release runs from done and again from the destructor.
 */
#include "records/frmShiftReport.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/Platform.h"
#include "core/Twips.h"
#include "core/clsAllLabels.h"
#include "printout/PrintDialog.h"
#include "records/RecordExportDialog.h"
#include "records/ShiftTicketPrint.h"

namespace {

// One grid column is 2500 twips; the window starts five columns wide.
constexpr int kColumnWidthTwips = 2500;
constexpr QRgb kFixedGrey = 0xE0E0E0;

}  // namespace

frmShiftReport::frmShiftReport(QWidget* parent)
    : RecordSheet(QStringLiteral("Shift.htm"), parent) {
    setObjectName(QStringLiteral("frmShiftReport"));
    setModal(true);
    flxShift = new QTableWidget(shift_report::kGridRows, shift_report::kInitialColumns, this);
    flxShift->setObjectName(QStringLiteral("flxShift"));
    flxShift->horizontalHeader()->hide();
    flxShift->verticalHeader()->hide();
    // Row height is the font height plus 6 pixels.
    flxShift->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    flxShift->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxShift->setSelectionMode(QAbstractItemView::NoSelection);
    fraSelectShift = new QGroupBox(this);
    fraSelectShift->setObjectName(QStringLiteral("fraSelectShift"));
    auto* shifts = new QHBoxLayout(fraSelectShift);
    for (int i = 0; i < 4; ++i) {
        optShift[i] = new QRadioButton(fraSelectShift);
        optShift[i]->setObjectName(QStringLiteral("optShift%1").arg(i));
        shifts->addWidget(optShift[i]);
        // i is captured by value, so the third option selects shift index 2.
        connect(optShift[i], &QRadioButton::clicked, this, [this, i] {
            m_rules.SelectShift(i);
            ShowGrid();
        });
    }
    optShift[0]->setChecked(true);
    fraPrint = new QGroupBox(this);
    fraPrint->setObjectName(QStringLiteral("fraPrint"));
    optPCPrinter = new QRadioButton(fraPrint);
    optPCPrinter->setObjectName(QStringLiteral("optPCPrinter"));
    optQDTPrinter = new QRadioButton(fraPrint);
    optQDTPrinter->setObjectName(QStringLiteral("optQDTPrinter"));
    // The unit's printer is the default print target.
    optQDTPrinter->setChecked(true);
    auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    cmdPrint = button("cmdPrint");
    // Reparented into fraPrint so it sits in that frame's layout.
    cmdPrint->setParent(fraPrint);
    auto* print = new QHBoxLayout(fraPrint);
    print->addWidget(optPCPrinter);
    print->addWidget(optQDTPrinter);
    print->addWidget(cmdPrint);
    cmdSave = button("cmdSave");
    cmdCancel = button("cmdCancel");
    rtbPrint = new QTextEdit(this);
    rtbPrint->setObjectName(QStringLiteral("rtbPrint"));
    rtbPrint->setReadOnly(true);
    rtbPrint->setAcceptRichText(false);
    // Stays hidden; its document is used only to lay out the PC ticket.
    rtbPrint->setVisible(false);

    auto* lower = new QHBoxLayout;
    lower->addWidget(fraSelectShift);
    lower->addWidget(fraPrint);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(flxShift, 1);
    layout->addLayout(lower);
    layout->addLayout(buttons);
    layout->addWidget(rtbPrint);
    // At 96 dpi, 12500 twips (five columns) is about 833 pixels wide.
    resize(TwipsToPixels(kColumnWidthTwips * 5, logicalDpiX()), 600);

    LoadCurrentLabels();
    connect(cmdPrint, &QPushButton::clicked, this, &frmShiftReport::cmdPrint_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmShiftReport::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmShiftReport::reject);
}

frmShiftReport::~frmShiftReport() {
    // Called here as well as in done, so release also happens when the dialog is destroyed without
    // closing through done.
    m_rules.Release();
}

void frmShiftReport::LoadCurrentLabels() {
    QStringList ids;
    ids << QStringLiteral("10110100") << QStringLiteral("10110101") << QStringLiteral("10110102")
        << QStringLiteral("10110106") << QStringLiteral("10110107") << QStringLiteral("10110108")
        << QStringLiteral("10110109") << QStringLiteral("10110110") << QStringLiteral("27010104");
    const KeyedCollection l = GetAllLabelsObject()->GetLanguageString(ids);
    const KeyedCollection tips = GetAllLabelsObject()->GetLanguageString(
        {QStringLiteral("00001084"), QStringLiteral("00001085"), QStringLiteral("00001086")});
    auto text = [&l](const char* id) { return l.Item(QLatin1String(id)).toString(); };
    auto tip = [&tips](const char* id) { return tips.Item(QLatin1String(id)).toString(); };
    setWindowTitle(text("10110100"));
    fraSelectShift->setTitle(text("10110101"));
    fraSelectShift->setToolTip(tip("00001084"));
    // Each option shows label 10110102, a space and its number from 1 to 4.
    for (int i = 0; i < 4; ++i)
        optShift[i]->setText(text("10110102") + u' ' + QString::number(i + 1));
    fraPrint->setTitle(text("10110106"));
    fraPrint->setToolTip(tip("00001085"));
    optPCPrinter->setText(text("10110107"));
    optQDTPrinter->setText(text("10110108"));
    cmdPrint->setText(text("10110109"));
    cmdSave->setText(text("10110110"));
    cmdSave->setToolTip(tip("00001086"));
    cmdCancel->setText(text("27010104"));
}

bool frmShiftReport::prepare() {
    const bool ok = m_rules.Load();
    if (ok) ShowGrid();
    return ok;
}

void frmShiftReport::ShowGrid() {
    const ShiftGrid& grid = m_rules.Grid();
    // Empties and resizes the table, then creates a fresh item for every cell of the current grid.
    flxShift->clearContents();
    flxShift->setRowCount(grid.RowCount());
    flxShift->setColumnCount(grid.ColumnCount());
    const int width = TwipsToPixels(kColumnWidthTwips, logicalDpiX());
    for (int c = 0; c < grid.ColumnCount(); ++c) flxShift->setColumnWidth(c, width);
    for (int r = 0; r < grid.RowCount(); ++r) {
        for (int c = 0; c < grid.ColumnCount(); ++c) {
            auto* item = new QTableWidgetItem(grid.Cell(r, c));
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            // Row 0 and column 0 act as headers and are shaded grey.
            if (r == 0 || c == 0) item->setBackground(QColor::fromRgb(kFixedGrey));
            flxShift->setItem(r, c, item);
        }
    }
}

bool frmShiftReport::IsBusy() const {
    // Busy exactly while cmdPrint is disabled, which cmdPrint_Click does only around PrintOnUnit.
    return !cmdPrint->isEnabled();
}

void frmShiftReport::cmdPrint_Click() {
    // Does nothing while a unit print is running, or when the selected shift has no products.
    if (IsBusy() || !m_rules.ShiftHasProducts()) return;
    if (optPCPrinter->isChecked()) {
        const QString ticket = m_rules.PcTicket();
        // The ticket is laid out in the hidden text box before the print dialog opens.
        LayOutShiftTicket(*rtbPrint->document(), ticket);
        QPrinter printer;
        // Cancelling the print dialog ends the click with nothing printed.
        if (!PrintDialog().Exec(printer, PrintDialogChoices(false), this)) return;
        QString rangeReason;
        if (!PrintShiftTicket(ticket, printer, &rangeReason)) {
            QString message = GetLabelText(QStringLiteral("00000050"));
            // A failure reason, when one is given, is appended after the printer or file name.
            if (!rangeReason.isEmpty())
                message += u'\n' + PrinterNameOrFile(printer) + QStringLiteral(": ") + rangeReason;
            MessageBoxes().Show(message);
        }
        return;
    }
    // Disabling Print makes IsBusy true for the whole call; the button is enabled again whatever
    // the call's outcome.
    cmdPrint->setEnabled(false);
    m_rules.PrintOnUnit();
    cmdPrint->setEnabled(true);
}

void frmShiftReport::cmdSave_Click() {
    QtExportFileDialog dialog(this);
    // Saving goes through the Qt file dialog created here.
    m_rules.Save(dialog);
}

void frmShiftReport::done(int result) {
    // Releases before QDialog::done, on every close path: accept, reject or Cancel.
    m_rules.Release();
    QDialog::done(result);
}
