/*
 * Builds a report-format designer dialog shared by the delivery-ticket and shift-report windows.
 * It has a left grid of available fields, a right grid of fields in the report, a printer-format
 * combo, a new-report check box and a read-only preview. ReportFormatDesigner holds the state and
 * rules, set up from a ReportDesignerPolicy that also supplies captions, tooltips, the frame name
 * and grey rows. Most handlers forward a user action to the designer and then call Refresh, which
 * redraws the right grid, combo, check box and preview from it. The two subclasses only choose the
 * policy and an object name.
 */
#include "editors/pricing_reports/frmReportFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modServices.h"
#include "core/widgets/FocusKeys.h"
#include "core/widgets/WindowPlacement.h"

namespace {

// Background for the left-grid rows listed in the policy's greyRows.
const QColor kLightGrey(0xCC, 0xCC, 0xCC);

// Two-column, read-only grid whose selection is a single whole row.
QTableWidget* MakeGrid(const QString& name, QWidget* parent) {
    auto* grid = new QTableWidget(0, 2, parent);
    grid->setObjectName(name);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid; the arrow keys move within it.
    grid->setTabKeyNavigation(false);
    // One whole row at a time.
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

// Missing items are created first so both cells can be written at once; column 0 holds the item
// number and column 1 its text.
void SetRow(QTableWidget* grid, int row, const ReportFormatDesigner::Entry& entry) {
    for (int c = 0; c < 2; ++c)
        if (!grid->item(row, c)) grid->setItem(row, c, new QTableWidgetItem);
    grid->item(row, 0)->setText(QString::number(entry.item));
    grid->item(row, 1)->setText(entry.text);
}

}  // namespace

frmReportFormat::frmReportFormat(const ReportDesignerPolicy& policy,
                                 const QList<ReportItemLine>& lines, QWidget* parent)
    : QDialog(parent), m_designer(policy) {
    BuildControls();
    LoadCurrentLabels();
    m_designer.Load(lines);
    // The left grid gets policy.leftRows - 1 rows. Rows past the end of LeftRows are blanked, so
    // no default Entry number shows, and greyRows are 1-based: grey row 3 shades grid row 2.
    flxLeft->setRowCount(policy.leftRows - 1);
    for (int r = 0; r < flxLeft->rowCount(); ++r) {
        const auto entry = r < m_designer.LeftRows().size() ? m_designer.LeftRows().at(r)
                                                            : ReportFormatDesigner::Entry();
        SetRow(flxLeft, r, entry);
        if (r >= m_designer.LeftRows().size()) {
            flxLeft->item(r, 0)->setText(QString());
            flxLeft->item(r, 1)->setText(QString());
        }
        if (policy.greyRows.contains(r + 1))
            for (int c = 0; c < 2; ++c) flxLeft->item(r, c)->setBackground(kLightGrey);
    }
    // Refresh fills the right grid before either grid's first row is selected.
    Refresh();
    flxLeft->selectRow(0);
    flxRight->selectRow(0);
}

void frmReportFormat::BuildControls() {
    // The policy comes from m_designer, which the constructor's initializer list has already
    // built.
    const ReportDesignerPolicy& policy = m_designer.Policy();
    flxLeft = MakeGrid(QStringLiteral("flxLeft"), this);
    flxRight = MakeGrid(QStringLiteral("flxRight"), this);
    fraPrinterFormat = new QGroupBox(this);
    fraPrinterFormat->setObjectName(QStringLiteral("fraPrinterFormat"));
    cboPrinterFormat = new QComboBox(fraPrinterFormat);
    cboPrinterFormat->setObjectName(QStringLiteral("cboPrinterFormat"));
    (new QVBoxLayout(fraPrinterFormat))->addWidget(cboPrinterFormat);
    fraNewTicket = new QGroupBox(this);
    // The frame's object name comes from the policy, so it differs between the two subclasses.
    fraNewTicket->setObjectName(policy.frameName);
    chkNewReport = new QCheckBox(fraNewTicket);
    chkNewReport->setObjectName(QStringLiteral("chkNewReport"));
    (new QVBoxLayout(fraNewTicket))->addWidget(chkNewReport);
    const auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->installEventFilter(this);
        return b;
    };
    cmdAdd = button("cmdAdd");
    cmdRemove = button("cmdRemove");
    cmdPreview = button("cmdPreview");
    cmdOK = button("cmdOK");
    cmdCancel = button("cmdCancel");
    rbtPreview = new QTextEdit(this);
    rbtPreview->setObjectName(QStringLiteral("rbtPreview"));
    rbtPreview->setReadOnly(true);
    lblAvailableFields = new QLabel(this);
    lblAvailableFields->setObjectName(QStringLiteral("lblAvailableFields"));
    lblFieldsInReport = new QLabel(this);
    lblFieldsInReport->setObjectName(QStringLiteral("lblFieldsInReport"));
    lblPreview = new QLabel(this);
    lblPreview->setObjectName(QStringLiteral("lblPreview"));

    auto* top = new QHBoxLayout;
    top->addWidget(fraNewTicket);
    top->addWidget(fraPrinterFormat);
    top->addStretch(1);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(cmdAdd);
    middle->addWidget(cmdRemove);
    middle->addStretch(1);
    auto* grids = new QGridLayout;
    grids->addWidget(lblAvailableFields, 0, 0);
    grids->addWidget(flxLeft, 1, 0);
    grids->addLayout(middle, 1, 1);
    grids->addWidget(lblFieldsInReport, 0, 2);
    grids->addWidget(flxRight, 1, 2);
    grids->addWidget(lblPreview, 0, 3);
    grids->addWidget(rbtPreview, 1, 3);
    grids->setColumnStretch(0, 3);
    grids->setColumnStretch(2, 3);
    grids->setColumnStretch(3, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdPreview);
    bottom->addStretch(1);
    bottom->addWidget(cmdOK);
    bottom->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grids, 1);
    layout->addLayout(bottom);
    resize(kDesignSize);

    // The right grid is watched for losing focus and the left viewport for resizes, since both
    // grids take their widths from it.
    flxRight->installEventFilter(this);
    flxLeft->viewport()->installEventFilter(this);
    // A click on a right-grid row makes that row, counted from 1, the insertion row.
    connect(flxRight, &QTableWidget::cellClicked, this,
            [this](int row, int) { m_designer.SetInsertionRow(row + 1); });
    // The combo index is 0-based and the designer's formats are 1-based, so index 0 selects format
    // 1.
    connect(cboPrinterFormat, &QComboBox::activated, this, [this](int index) {
        m_designer.SelectFormat(index + 1);
        Refresh();
    });
    connect(chkNewReport, &QCheckBox::clicked, this, [this](bool ticked) {
        m_designer.SetNewReport(ticked);
        Refresh();
    });
    // Both selections are passed as 1-based rows, 0 when none. The right-grid row is then selected
    // again after Refresh rebuilds the grid.
    connect(cmdAdd, &QPushButton::clicked, this, [this] {
        m_designer.Add(SelectedRow(flxLeft), SelectedRow(flxRight));
        const int keep = SelectedRow(flxRight);
        Refresh();
        if (keep > 0) flxRight->selectRow(keep - 1);
    });
    connect(cmdRemove, &QPushButton::clicked, this, [this] {
        // The row is clamped to the shrunken grid. Removing row 5 of 5 leaves 4 rows, so grid row
        // 3, the new last one, is selected.
        const int keep = SelectedRow(flxRight);
        m_designer.Remove(keep);
        Refresh();
        if (keep > 0) flxRight->selectRow(qMin(keep, flxRight->rowCount()) - 1);
    });
    // The designer builds the preview text, which Refresh then puts into rbtPreview.
    connect(cmdPreview, &QPushButton::clicked, this, [this] {
        m_designer.Preview();
        Refresh();
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (m_designer.Ok()) accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmReportFormat::LoadCurrentLabels() {
    const ReportDesignerPolicy& policy = m_designer.Policy();
    setWindowTitle(GetLabelText(policy.windowCaption));
    fraNewTicket->setTitle(GetLabelText(policy.frameCaption));
    chkNewReport->setText(GetLabelText(QStringLiteral("22150101")));
    fraPrinterFormat->setTitle(GetLabelText(QStringLiteral("22160103")));
    lblAvailableFields->setText(GetLabelText(QStringLiteral("22150104")));
    cmdAdd->setText(GetLabelText(QStringLiteral("22150107")));
    cmdRemove->setText(GetLabelText(QStringLiteral("22150108")));
    lblFieldsInReport->setText(GetLabelText(QStringLiteral("22150105")));
    lblPreview->setText(GetLabelText(policy.previewCaption));
    cmdPreview->setText(GetLabelText(QStringLiteral("22150114")));
    cmdOK->setText(GetLabelText(QStringLiteral("00000001")));
    cmdCancel->setText(GetLabelText(QStringLiteral("00000002")));
    cboPrinterFormat->addItem(GetLabelText(QStringLiteral("22150111")));
    cboPrinterFormat->addItem(GetLabelText(QStringLiteral("22150112")));
    // Both grids share these headings; the second starts with 16 spaces.
    const QStringList headings{
        GetLabelText(QStringLiteral("22160183")),
        QString(16, QLatin1Char(' ')) + GetLabelText(QStringLiteral("22160182"))};
    flxLeft->setHorizontalHeaderLabels(headings);
    flxRight->setHorizontalHeaderLabels(headings);

    // The policy's tooltip keys are fetched in one call. Key i goes to targets[i], so
    // policy.toolTips needs at least eight keys in this order.
    const KeyedCollection tips = GetAllLabelsObject()->GetLanguageString(policy.toolTips);
    const auto tip = [&](int i) { return tips.Item(policy.toolTips.at(i)).toString(); };
    QWidget* targets[] = {fraNewTicket, fraPrinterFormat, flxLeft,    cmdAdd,
                          cmdRemove,    cmdPreview,       rbtPreview, flxRight};
    for (int i = 0; i < 8; ++i) targets[i]->setToolTip(tip(i));
}

int frmReportFormat::SelectedRow(QTableWidget* grid) const {
    // Converts the 0-based current row to the designer's 1-based numbering, with 0 meaning no row.
    return grid->currentRow() >= 0 ? grid->currentRow() + 1 : 0;
}

void frmReportFormat::Refresh() {
    const auto& rows = m_designer.RightRows();
    // Setting the row count drops the rows past the new end. SetRow then rewrites or creates the
    // cells of every remaining row.
    flxRight->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rows.size(); ++r) SetRow(flxRight, r, rows.at(r));
    {
        // The blockers keep these programmatic updates from emitting change signals. The combo
        // index is ShownFormat less one.
        const QSignalBlocker block(cboPrinterFormat);
        cboPrinterFormat->setCurrentIndex(m_designer.ShownFormat() - 1);
    }
    {
        const QSignalBlocker block(chkNewReport);
        chkNewReport->setChecked(m_designer.NewReport());
    }
    rbtPreview->setPlainText(m_designer.PreviewText());
}

void frmReportFormat::setVisible(bool visible) {
    // The window is placed against its parent's top-level window only on its first show. m_placed
    // keeps later shows where the user left it.
    if (visible && !m_placed) {
        PlaceWindowFirstTime(*this, parentWidget() ? parentWidget()->window() : nullptr,
                             kDesignSize);
        m_placed = true;
    }
    QDialog::setVisible(visible);
}

void frmReportFormat::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    SetColumnWidths();
}

void frmReportFormat::SetColumnWidths() {
    // The width is read from flxLeft's viewport and applied to both grids, which share the same
    // column stretch. For a width of 400, column 0 gets 147 and column 1 gets 253; below 186,
    // column 0 stays at 40.
    const int w = flxLeft->viewport()->width();
    // Column 0 is half the width less about 800 twips (53 pixels); column 1 takes the rest, so
    // no horizontal scrolling is needed.
    const int first = qMax(40, w / 2 - 53);
    for (QTableWidget* grid : {flxLeft, flxRight}) {
        grid->setColumnWidth(0, first);
        grid->setColumnWidth(1, qMax(60, w - first));
    }
}

bool frmReportFormat::eventFilter(QObject* watched, QEvent* event) {
    if (PressButtonOnEnter(watched, event)) return true;
    if (watched == flxLeft->viewport() && event->type() == QEvent::Resize) SetColumnWidths();
    // When the right grid loses focus, its selected row becomes the insertion row, so a keyboard
    // move counts as a click would. With nothing selected, that row is 0.
    if (watched == flxRight && event->type() == QEvent::FocusOut)
        m_designer.SetInsertionRow(SelectedRow(flxRight));
    return QDialog::eventFilter(watched, event);
}

void frmReportFormat::keyPressEvent(QKeyEvent* event) {
    // F1 shows the report-formats help topic instead of passing the key on.
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(ProgramFile(QStringLiteral("Tarvo.chm")),
                      QStringLiteral("Report_formats.htm"));
        return;
    }
    QDialog::keyPressEvent(event);
}

// Only the delivery policy and the object name set this window apart from frmShiftReportFormat.
frmDeliveryTicketFormat::frmDeliveryTicketFormat(const QList<ReportItemLine>& lines,
                                                 QWidget* parent)
    : frmReportFormat(ReportDesignerPolicy::Delivery(), lines, parent) {
    setObjectName(QStringLiteral("frmDeliveryTicketFormat"));
}

frmShiftReportFormat::frmShiftReportFormat(const QList<ReportItemLine>& lines, QWidget* parent)
    : frmReportFormat(ReportDesignerPolicy::Shift(), lines, parent) {
    setObjectName(QStringLiteral("frmShiftReportFormat"));
}
