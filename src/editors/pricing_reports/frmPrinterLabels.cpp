/*
 * Builds the printer-labels dialog: a read-only three-column grid with one row per label (number,
 * text, usage), an edit box with an Enter button, and OK and Cancel. Label data and rules sit in
 * m_editor. The window loads it from the family id and paints rows from RowOf. After opening a row
 * it copies EditText and EditEnabled back into the controls; after Enter it repaints that row and
 * resets the box text. Opening a row goes through OpenRow, from a double click or the Enter key in
 * the grid, and OK closes only when the editor's Ok returns true.
 */
#include "editors/pricing_reports/frmPrinterLabels.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modServices.h"
#include "core/widgets/EntryInput.h"
#include "core/widgets/FocusKeys.h"
#include "transfer/clsCommunicationProxy.h"

namespace {
const QColor kRed(255, 0, 0);
}  // namespace

// Asks the global communication proxy's objOBC for its current version id; with no proxy object it
// returns an empty string.
QString CurrentFirmwareFamily() {
    return gobjCommunicationProxy ? gobjCommunicationProxy->objOBC.GetCurrentVersionID()
                                  : QString();
}

frmPrinterLabels::frmPrinterLabels(const QString& familyId, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPrinterLabels"));
    flxPrinterLabel = new QTableWidget(0, 3, this);
    flxPrinterLabel->setObjectName(QStringLiteral("flxPrinterLabel"));
    flxPrinterLabel->verticalHeader()->hide();
    flxPrinterLabel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid; the arrow keys move within it.
    flxPrinterLabel->setTabKeyNavigation(false);
    flxPrinterLabel->setSelectionBehavior(QAbstractItemView::SelectRows);
    flxPrinterLabel->setSelectionMode(QAbstractItemView::SingleSelection);
    lblEditLabel = new QLabel(this);
    lblEditLabel->setObjectName(QStringLiteral("lblEditLabel"));
    txtEdit = new QLineEdit(this);
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    // The validator holds typing and pasting to the label width; a longer text the editor
    // puts into the box is shown whole.
    txtEdit->setValidator(new PrinterLabelValidator(txtEdit));
    RouteEntryInput(txtEdit);
    // Each button is watched by this window's eventFilter, which first offers its events to
    // PressButtonOnEnter.
    const auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->installEventFilter(this);
        return b;
    };
    cmdEnter = button("cmdEnter");
    cmdOK = button("cmdOK");
    cmdCancel = button("cmdCancel");

    auto* edit = new QHBoxLayout;
    edit->addWidget(lblEditLabel);
    edit->addWidget(txtEdit, 1);
    edit->addWidget(cmdEnter);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(flxPrinterLabel, 1);
    layout->addLayout(edit);
    layout->addLayout(buttons);
    resize(640, 600);

    setWindowTitle(GetLabelText(QStringLiteral("22240101")));
    cmdOK->setText(GetLabelText(QStringLiteral("00000001")));
    cmdCancel->setText(GetLabelText(QStringLiteral("00000002")));
    // The third heading drops any '&' from its label text.
    flxPrinterLabel->setHorizontalHeaderLabels(
        {GetLabelText(QStringLiteral("22160183")), GetLabelText(QStringLiteral("22160182")),
         GetLabelText(QStringLiteral("27010123")).remove(QLatin1Char('&'))});
    lblEditLabel->setText(GetLabelText(QStringLiteral("22150109")));
    cmdEnter->setText(GetLabelText(QStringLiteral("22150113")));
    flxPrinterLabel->setToolTip(GetLabelText(QStringLiteral("00001029")));
    txtEdit->setToolTip(GetLabelText(QStringLiteral("00001026")));
    cmdEnter->setToolTip(GetLabelText(QStringLiteral("00001019")));

    // The grid is sized from the loaded editor, so Load must run first. Labels are 1-based and
    // label n fills grid row n-1; for example, LastLabel 40 gives rows 0 to 39.
    m_editor.Load(familyId);
    flxPrinterLabel->setRowCount(m_editor.LastLabel());
    for (int n = 1; n <= m_editor.LastLabel(); ++n) RefreshRow(n);
    flxPrinterLabel->selectRow(0);
    txtEdit->setText(m_editor.EditText());

    // The grid itself is watched for the Return key and its viewport for resizes.
    flxPrinterLabel->installEventFilter(this);
    flxPrinterLabel->viewport()->installEventFilter(this);
    connect(flxPrinterLabel, &QTableWidget::cellDoubleClicked, this,
            [this](int, int) { OpenRow(false); });
    connect(cmdEnter, &QPushButton::clicked, this, [this] {
        // The row is read before Enter, so the repaint hits the row whose text was just stored
        // even if Enter changes EditRow.
        const int row = m_editor.EditRow();
        // A refused entry leaves the grid and the box as they are.
        if (!m_editor.Enter(txtEdit->text())) return;
        RefreshRow(row);
        txtEdit->setText(m_editor.EditText());
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (m_editor.Ok()) accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPrinterLabels::RefreshRow(int label) {
    const PrinterLabelEditor::Row& row = m_editor.RowOf(label);
    const QString cells[3] = {QString::number(label), row.text, row.usage};
    for (int c = 0; c < 3; ++c) {
        // Items are made on the first refresh of a row and reused after that.
        QTableWidgetItem* item = flxPrinterLabel->item(label - 1, c);
        if (!item) {
            item = new QTableWidgetItem;
            flxPrinterLabel->setItem(label - 1, c, item);
        }
        item->setText(cells[c]);
        item->setTextAlignment(Qt::AlignCenter);
        // Only protected rows get the red text; other rows keep their default colour.
        if (row.protectedRow) item->setForeground(kRed);
    }
}

void frmPrinterLabels::OpenRow(bool byEnterKey) {
    // With no current row currentRow is -1, so label is 0 and nothing opens.
    const int label = flxPrinterLabel->currentRow() + 1;
    if (label < 1) return;
    const auto result = m_editor.OpenRow(label, byEnterKey);
    txtEdit->setText(m_editor.EditText());
    txtEdit->setEnabled(m_editor.EditEnabled());
    cmdEnter->setEnabled(m_editor.EditEnabled());
    // The box takes the focus only when the editor reports Opened; any other result leaves the
    // focus where it was.
    if (result == PrinterLabelEditor::OpenResult::Opened) txtEdit->setFocus();
}

bool frmPrinterLabels::eventFilter(QObject* watched, QEvent* event) {
    if (PressButtonOnEnter(watched, event)) return true;
    if (watched == flxPrinterLabel->viewport() && event->type() == QEvent::Resize)
        SetColumnWidths();
    // Return or Enter on the grid opens the current row with byEnterKey set and is consumed, so
    // the dialog never sees that key.
    if (watched == flxPrinterLabel && event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OpenRow(true);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmPrinterLabels::keyPressEvent(QKeyEvent* event) {
    // F1 shows the report-formats help topic instead of passing the key on.
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(ProgramFile(QStringLiteral("Tarvo.chm")),
                      QStringLiteral("Report_formats.htm"));
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmPrinterLabels::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    SetColumnWidths();
}

void frmPrinterLabels::SetColumnWidths() {
    // Each column is sized from a third of the viewport width. For a width of 600, the columns get
    // 100, 330 and 147; for 300, the first falls to 0 and is raised to 40.
    const int w = flxPrinterLabel->viewport()->width();
    // 1500, 1950 and 800 twips are 100, 130 and 53 pixels.
    flxPrinterLabel->setColumnWidth(0, qMax(40, w / 3 - 100));
    flxPrinterLabel->setColumnWidth(1, w / 3 + 130);
    flxPrinterLabel->setColumnWidth(2, qMax(40, w / 3 - 53));
}
