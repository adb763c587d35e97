/*
 * Builds the transaction retrieval dialog: a records grid, two two-character number boxes (how
 * many records to read, which one to print), View, Save, Print and Close buttons, and a progress
 * bar with caption. Each decision comes from m_rules: a button or an edit calls into it, then
 * ShowGrid and ShowButtons redraw from its Grid() and Buttons(), and its onChanged callback
 * refreshes the buttons. A number the rules refuse goes through m_takeBack, which shows the
 * message and puts the focus back in the box. While that runs, the event filter drops mouse clicks
 * on the buttons. The nested Progress class forwards transfer progress to the bar and caption, and
 * the destructor unregisters it.
 */
#include "records/frmTransactionRetrival.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/EntryFilters.h"
#include "core/EntryState.h"
#include "core/Platform.h"
#include "core/Twips.h"
#include "core/clsAllLabels.h"
#include "core/widgets/EntryInput.h"
#include "records/RecordExportDialog.h"
#include "records/RecordTransfer.h"

namespace {

// Backgrounds for cells the rules shade Grey or White; a cell with any other shade keeps the
// table's default background.
const QColor kGreyCell(0xE0, 0xE0, 0xE0);
const QColor kWhiteCell(0xFF, 0xFF, 0xFF);

// Turns a label id into its display text through GetLabelText.
QString Label(const char* id) {
    return GetLabelText(QString::fromLatin1(id));
}

// A two-character number box: typed characters other than digits are discarded, whatever the
// modifiers (Backspace and shortcuts pass); pastes are taken as they come, without control
// characters, and checked when the box is left.
class NumberBox : public QLineEdit {
  public:
    explicit NumberBox(QWidget* parent) : QLineEdit(parent) {
        // The length cap also cuts pasted text down to two characters.
        setMaxLength(2);
        // Each typed key is checked with DigitsRule against the box's current text before
        // TypeIntoLineEdit inserts it.
        const auto digit = [](const QString& text, QChar key) {
            return FilterKey(DigitsRule(), key, text);
        };
        RouteEntryInput(this, {[this, digit](const QString& typed) {
                                   TypeIntoLineEdit(this, typed, digit, -1);
                               },
                               {}});
    }
    // Set by the sheet after construction; while it is empty, leaving the box does nothing more
    // than the base handling.
    std::function<void()> onLeft;

  protected:
    void focusOutEvent(QFocusEvent* event) override {
        // The base focus-out handling runs first, so the box is already out of focus when the
        // check starts.
        QLineEdit::focusOutEvent(event);
        // Only a move to another control of the window counts as leaving the box.
        if (!IsUserFocusMove(event->reason())) return;
        if (onLeft) onLeft();
    }
};

}  // namespace

// The transfer's progress reports, shown on the sheet's bar and caption.
class frmTransactionRetrival::Progress : public IRecordProgress {
  public:
    // Keeps a reference to the sheet, so it must not outlive it; the sheet owns it through
    // m_progress.
    explicit Progress(frmTransactionRetrival& sheet) : m_sheet(sheet) {}
    void SetRange(int minimum, int maximum) override {
        m_sheet.pbarRetrieve->setRange(minimum, maximum);
    }
    void SetValue(int value) override { m_sheet.pbarRetrieve->setValue(value); }
    void SetVisible(bool visible) override { m_sheet.pbarRetrieve->setVisible(visible); }
    void SetCaption(const QString& text) override { m_sheet.lblRetrieve->setText(text); }

  private:
    frmTransactionRetrival& m_sheet;
};

// The steps run in a fixed order: widgets, connections, the dialog and progress hooks, then
// labels, grid, m_rules.Open() and buttons. onChanged is hooked before Open, so any change Open
// reports already reaches the buttons, and ShowButtons runs once more afterwards in case none did.
frmTransactionRetrival::frmTransactionRetrival(QWidget* parent)
    : RecordSheet(QStringLiteral("Retrieve_records.htm"), parent) {
    setObjectName(QStringLiteral("frmTransactionRetrival"));
    setModal(true);

    fraRecords = new QGroupBox(this);
    fraRecords->setObjectName(QStringLiteral("fraRecords"));
    // Starts with two columns; ShowGrid later sets the column count the rules' grid asks for.
    flxRecords = new QTableWidget(RecordGrid::kRows, 2, fraRecords);
    flxRecords->setObjectName(QStringLiteral("flxRecords"));
    flxRecords->horizontalHeader()->hide();
    flxRecords->verticalHeader()->hide();
    flxRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is one text line plus 6 pixels high, and users cannot resize it.
    flxRecords->verticalHeader()->setDefaultSectionSize(flxRecords->fontMetrics().height() + 6);
    flxRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxRecords->setWordWrap(false);
    auto* recordsLayout = new QVBoxLayout(fraRecords);
    recordsLayout->addWidget(flxRecords);

    fraTransactionData = new QGroupBox(this);
    fraTransactionData->setObjectName(QStringLiteral("fraTransactionData"));
    lblNumOfRecds = new QLabel(fraTransactionData);
    lblNumOfRecds->setObjectName(QStringLiteral("lblNumOfRecds"));
    auto* numRecords = new NumberBox(fraTransactionData);
    txtNumRecords = numRecords;
    txtNumRecords->setObjectName(QStringLiteral("txtNumRecords"));
    lblPrintRecNo = new QLabel(fraTransactionData);
    lblPrintRecNo->setObjectName(QStringLiteral("lblPrintRecNo"));
    auto* printRecord = new NumberBox(fraTransactionData);
    txtPrintRecord = printRecord;
    txtPrintRecord->setObjectName(QStringLiteral("txtPrintRecord"));
    // The record to print starts at 1.
    txtPrintRecord->setText(QStringLiteral("1"));
    lblNumOfRecds->setBuddy(txtNumRecords);
    lblPrintRecNo->setBuddy(txtPrintRecord);
    cmdView = new QPushButton(fraTransactionData);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdSave = new QPushButton(fraTransactionData);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdPrint = new QPushButton(fraTransactionData);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    auto* dataLayout = new QGridLayout(fraTransactionData);
    dataLayout->addWidget(lblNumOfRecds, 0, 0);
    dataLayout->addWidget(txtNumRecords, 0, 1);
    dataLayout->addWidget(cmdView, 0, 3);
    dataLayout->addWidget(cmdSave, 0, 4);
    dataLayout->addWidget(lblPrintRecNo, 1, 0);
    dataLayout->addWidget(txtPrintRecord, 1, 1);
    dataLayout->addWidget(cmdPrint, 1, 3);
    dataLayout->setColumnStretch(2, 1);
    // Both boxes are wide enough for "000" plus 16 pixels, so two digits fit with room for the
    // frame.
    const int boxWidth = txtNumRecords->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16;
    txtNumRecords->setFixedWidth(boxWidth);
    txtPrintRecord->setFixedWidth(boxWidth);

    lblRetrieve = new QLabel(this);
    lblRetrieve->setObjectName(QStringLiteral("lblRetrieve"));
    pbarRetrieve = new QProgressBar(this);
    pbarRetrieve->setObjectName(QStringLiteral("pbarRetrieve"));
    pbarRetrieve->setTextVisible(false);
    cmdClose = new QPushButton(this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblRetrieve);
    bottom->addWidget(pbarRetrieve, 1);
    bottom->addStretch();
    bottom->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraRecords, 1);
    layout->addWidget(fraTransactionData);
    layout->addLayout(bottom);

    connect(cmdView, &QPushButton::clicked, this, &frmTransactionRetrival::cmdView_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmTransactionRetrival::cmdSave_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmTransactionRetrival::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmTransactionRetrival::reject);
    // Every edit of the count reaches the rules at once, and they may change which buttons are
    // enabled through onChanged.
    connect(txtNumRecords, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_rules.NumRecordsChanged(text); });
    // The NumberBox pointers are kept as locals because the members are typed QLineEdit and have
    // no onLeft.
    numRecords->onLeft = [this] { BoxLeft(txtNumRecords); };
    printRecord->onLeft = [this] { BoxLeft(txtPrintRecord); };
    // Filtering the buttons' events lets eventFilter drop clicks while a refused box is taking the
    // focus back.
    for (QPushButton* button : {cmdView, cmdSave, cmdPrint, cmdClose})
        button->installEventFilter(this);

    // The Qt dialog is owned here; m_dialog points at it until SetExportDialog puts another one in
    // its place.
    m_qtDialog = std::make_unique<QtExportFileDialog>(this);
    m_dialog = m_qtDialog.get();
    m_progress = std::make_unique<Progress>(*this);
    SetRecordProgress(m_progress.get());
    m_rules.onChanged = [this] { ShowButtons(); };

    LoadCurrentLabels();
    ShowGrid();
    m_rules.Open();
    ShowButtons();
    resize(980, 720);
}

frmTransactionRetrival::~frmTransactionRetrival() {
    // Unregisters only if the registered progress is still this sheet's own; a progress registered
    // later stays in place.
    if (&RecordProgress() == m_progress.get()) SetRecordProgress(nullptr);
}

void frmTransactionRetrival::SetExportDialog(IExportFileDialog* dialog) {
    // A null argument falls back to the owned Qt dialog.
    m_dialog = dialog ? dialog : m_qtDialog.get();
}

void frmTransactionRetrival::LoadCurrentLabels() {
    // Called once from the constructor; every caption and tooltip is looked up by id through
    // Label.
    setWindowTitle(Label("08090100"));
    fraRecords->setTitle(Label("08090101"));
    fraTransactionData->setTitle(Label("08090102"));
    lblNumOfRecds->setText(Label("08090103"));
    lblPrintRecNo->setText(Label("08090104"));
    cmdView->setText(Label("08090105"));
    cmdSave->setText(Label("08090106"));
    cmdPrint->setText(Label("08090107"));
    cmdClose->setText(Label("27010104"));
    fraTransactionData->setToolTip(Label("00001078"));
    fraRecords->setToolTip(Label("00001079"));
}

void frmTransactionRetrival::ShowButtons() {
    // Copies the four enable flags from the rules; it runs after each action and from onChanged.
    const RetrievalButtons& b = m_rules.Buttons();
    cmdView->setEnabled(b.view);
    cmdSave->setEnabled(b.save);
    cmdPrint->setEnabled(b.print);
    cmdClose->setEnabled(b.close);
}

void frmTransactionRetrival::ShowGrid() {
    const RecordGrid& grid = m_rules.Grid();
    // clearContents deletes the old items, so each call builds the grid from the rules afresh.
    flxRecords->clearContents();
    flxRecords->setColumnCount(grid.ColumnCount());
    const QBrush titleRow = palette().button();
    for (int r = 0; r < RecordGrid::kRows; ++r) {
        for (int c = 0; c < grid.ColumnCount(); ++c) {
            const RecordGridCell& cell = grid.At(r, c);
            auto* item = new QTableWidgetItem(cell.text);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            // Only enabled: the cells can be neither selected nor edited.
            item->setFlags(Qt::ItemIsEnabled);
            // Row 0 always takes the palette's button colour, whatever shade the rules give its
            // cells.
            if (r == 0)
                item->setBackground(titleRow);
            else if (cell.shade == CellShade::Grey)
                item->setBackground(kGreyCell);
            else if (cell.shade == CellShade::White)
                item->setBackground(kWhiteCell);
            flxRecords->setItem(r, c, item);
        }
    }
    // Columns take their design widths, wider where a text would be cut short.
    const double dpi = logicalDpiX();
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        const int twips = c == 0 ? RecordGrid::kTitleColumnTwips : RecordGrid::kRecordColumnTwips;
        // The wider of the design width and the content wins; a design width of 100 pixels with a
        // 130-pixel size hint gives 130.
        flxRecords->setColumnWidth(
            c, std::max(TwipsToPixels(twips, dpi),
                        static_cast<const QAbstractItemView*>(flxRecords)->sizeHintForColumn(c)));
    }
}

// Run through m_takeBack: a refused number's message comes up once the focus is back in its box.
bool frmTransactionRetrival::Apply(QLineEdit* box, const NumberBoxOutcome& outcome) {
    // Text is replaced before the message is shown, so the box already holds the corrected value
    // while the message box is up.
    if (outcome.replaceText) box->setText(outcome.text);
    if (!outcome.message.isEmpty()) MessageBoxes().Show(outcome.message, MsgButtons::OK);
    // True accepts leaving the box; false asks m_takeBack to return the focus to it.
    return !outcome.refocus;
}

void frmTransactionRetrival::BoxLeft(QLineEdit* box) {
    // A hidden window and a take-back already running are skipped, so focus moves the take-back
    // makes itself do not start a second check.
    if (!isVisible() || m_takeBack.Busy()) return;
    // By the time focus-out arrives, the focus widget is already the control that received the
    // focus. This tells the rules whether the user is heading for Close.
    const bool leftForClose = QApplication::focusWidget() == cmdClose;
    m_takeBack.CheckLeaving(box, [&] {
        // Each box has its own rule; both get the text the box holds at the moment it is left.
        return Apply(box, box == txtNumRecords
                              ? m_rules.LeaveNumRecords(box->text(), leftForClose)
                              : m_rules.LeavePrintRecord(box->text(), leftForClose));
    });
}

bool frmTransactionRetrival::eventFilter(QObject* watched, QEvent* event) {
    // The click that moved the focus away from a refused box does not act on the button it
    // landed on.
    if (m_takeBack.Busy() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
        return true;
    // Events other than these clicks go through the dialog's normal filtering.
    return QDialog::eventFilter(watched, event);
}

void frmTransactionRetrival::cmdView_Click() {
    // The rules read the records first. The grid and buttons are redrawn before the outcome is
    // applied, so the sheet is current even when the count is refused.
    const NumberBoxOutcome outcome = m_rules.View(txtNumRecords->text());
    ShowGrid();
    ShowButtons();
    m_takeBack.Check(txtNumRecords, [&] { return Apply(txtNumRecords, outcome); });
}

void frmTransactionRetrival::cmdSave_Click() {
    // Saves the grid's export through m_dialog, which may be a replacement put in by
    // SetExportDialog.
    SaveGridExport(m_rules.ExportOfGrid(), QStringLiteral("Transaction Record Files"), *m_dialog);
}

void frmTransactionRetrival::cmdPrint_Click() {
    // Printing needs both boxes: the record to print is checked against the count that was read.
    const NumberBoxOutcome outcome = m_rules.Print(txtPrintRecord->text(), txtNumRecords->text());
    ShowButtons();
    // A refused record number puts the focus back in the print box, not the count box.
    m_takeBack.Check(txtPrintRecord, [&] { return Apply(txtPrintRecord, outcome); });
}
