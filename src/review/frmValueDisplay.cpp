/*
 * Shows the review sheet, a fixed-size modal dialog with two tabs, each holding a read-only
 * ReviewGrid. Sizes and positions are given in twips and converted to pixels with the screen's
 * logical DPI. The constructor fills two recording sinks through FillValueGrids and loads them
 * into the grids. OK sets m_accepted, and reject() sends every other close through the file-close
 * command. The sheet closes only once the unit file path is empty. ShowValueDisplay builds the
 * sheet from the global unit objects, runs it and returns whether OK was pressed.
 */
#include "review/frmValueDisplay.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/MenuCommands.h"
#include "core/Platform.h"
#include "core/Twips.h"
#include "core/modServices.h"
#include "model/FileState.h"
#include "review/CellSink.h"
#include "review/ValueGrids.h"

ReviewGrid::ReviewGrid(QWidget* parent) : QTableWidget(parent) {
    setColumnCount(ICellSink::kColumns);
    setHorizontalHeaderLabels({QString(), QString(), QString(), QString()});
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->hide();
    // Rows and the header are the font height plus 4 pixels high.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setFixedHeight(fontMetrics().height() + 4);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    // Tab and Shift+Tab leave the grid; arrow and Page keys move inside it.
    setTabKeyNavigation(false);
}

void ReviewGrid::Load(const ICellSink& cells) {
    // Row 0 of the sink is the empty header row, so it is skipped and every sink row moves up one.
    // For example, a RowCount of 5 gives 4 table rows, with sink rows 1 to 4 placed at table rows
    // 0 to 3. A count of 0 is held at 0 rows.
    const int rows = std::max(0, cells.RowCount() - 1);
    setRowCount(rows);
    for (int row = 1; row <= rows; ++row) {
        for (int column = 0; column < ICellSink::kColumns; ++column) {
            const QString text = cells.Text(row, column);
            // An empty text gets no item, and CellText then returns an empty string for that cell.
            if (text.isEmpty()) continue;
            auto* item = new QTableWidgetItem(text);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (column == 3) item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            setItem(row - 1, column, item);
        }
    }
}

QString ReviewGrid::CellText(int row, int column) const {
    // Adds the same one-row offset as Load, so sink row 1 reads table row 0.
    const QTableWidgetItem* cell = item(row - 1, column);
    return cell ? cell->text() : QString();
}

void ReviewGrid::mousePressEvent(QMouseEvent* event) {
    // Repainting stays off from press to release, so a drag across other rows is never drawn.
    viewport()->setUpdatesEnabled(false);
    // rowAt answers -1 below the last row, and the release then keeps the base class's selection.
    m_pressRow = rowAt(event->position().toPoint().y());
    QTableWidget::mousePressEvent(event);
}

void ReviewGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableWidget::mouseReleaseEvent(event);
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    // If the selection reaches any row other than the pressed one, it shrinks to the pressed row
    // across the combined columns. For example, a press on row 4, column 1 dragged to row 6,
    // column 3 becomes row 4, columns 1 to 3.
    if (m_pressRow >= 0 && !ranges.isEmpty()) {
        int left = ranges.first().leftColumn();
        int right = ranges.first().rightColumn();
        bool otherRows = false;
        for (const QTableWidgetSelectionRange& range : ranges) {
            left = std::min(left, range.leftColumn());
            right = std::max(right, range.rightColumn());
            otherRows =
                otherRows || range.topRow() != m_pressRow || range.bottomRow() != m_pressRow;
        }
        if (otherRows) {
            clearSelection();
            setRangeSelected(QTableWidgetSelectionRange(m_pressRow, left, m_pressRow, right), true);
        }
    }
    m_pressRow = -1;
    // Updates are turned back on and one repaint shows the final selection.
    viewport()->setUpdatesEnabled(true);
    viewport()->update();
}

frmValueDisplay::frmValueDisplay(const UnitObjectSet& objects, const LabelLookup& lookup,
                                 CloseFileCommand closeFile, QWidget* parent)
    : QDialog(parent), m_closeFile(std::move(closeFile)) {
    setObjectName(QStringLiteral("frmValueDisplay"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    // Horizontal and vertical twips convert with their own DPI, so non-square DPI keeps the
    // layout's proportions.
    const auto px = [&](int twips) { return TwipsToPixels(twips, dpiX); };
    const auto py = [&](int twips) { return TwipsToPixels(twips, dpiY); };
    setFixedSize(px(11265), py(7605));

    tabMain = new QTabWidget(this);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    tabMain->setGeometry(px(120), py(120), px(10935), py(6825));

    struct GridDesign {
        ReviewGrid** grid;
        const char* name;
        int left;
        int width;
    };
    for (const GridDesign& design : {GridDesign{&flxSetup, "flxSetup", 240, 10575},
                                     GridDesign{&flxCandC, "flxCandC", 120, 10695}}) {
        auto* page = new QWidget(tabMain);
        auto* layout = new QVBoxLayout(page);
        // The left margin is design.left minus 120 twips: 120 for Setup and 0 for C and C.
        layout->setContentsMargins(px(design.left - 120), 2, 0, 2);
        auto* grid = new ReviewGrid(page);
        grid->setObjectName(QLatin1String(design.name));
        grid->setFixedWidth(px(design.width));
        layout->addWidget(grid, 0, Qt::AlignLeft);
        // Widths come from the grid's width in twips and are converted afterwards. For example,
        // 10695 gives 2074, 2074, 2074 and 3934.
        const std::array<int, 4> widths = ReviewColumnWidths(design.width);
        for (int column = 0; column < 4; ++column)
            grid->setColumnWidth(column, px(widths[static_cast<size_t>(column)]));
        tabMain->addTab(page, QString());
        *design.grid = grid;
    }

    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(px(8880), py(7080), px(1000), py(375));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(px(10080), py(7080), px(1000), py(375));
    // Enter on a focused Close runs Close; with the focus anywhere else, Enter is OK.
    cmdCancel->setAutoDefault(true);

    tabMain->setCurrentIndex(0);
    SetTabOrder(0);
    // This must run after the tabs and buttons exist, because it sets their texts.
    LoadValueDisplayCaptions(lookup);

    RecordingCellSink setup;
    RecordingCellSink candc;
    // The grids are filled into recording sinks with no widgets involved, then copied into the two
    // tables.
    FillValueGrids(lookup, objects, setup, candc);
    flxSetup->Load(setup);
    flxCandC->Load(candc);

    tabMain->setCurrentIndex(0);
    SetTabOrder(0);
    flxSetup->setFocus();
    m_accepted = false;

    // SetTabOrder was called directly above. This connection re-links the tab chain on each later
    // tab switch.
    connect(tabMain, &QTabWidget::currentChanged, this, &frmValueDisplay::SetTabOrder);
    connect(cmdOK, &QPushButton::clicked, this, &frmValueDisplay::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmValueDisplay::cmdCancel_Click);
}

void frmValueDisplay::LoadValueDisplayCaptions(const LabelLookup& lookup) {
    const LabelSet captions(
        lookup, {QStringLiteral("00000005"), QStringLiteral("27010137"), QStringLiteral("27010201"),
                 QStringLiteral("00000001"), QStringLiteral("27010104")});
    setWindowTitle(captions.Text(QStringLiteral("00000005")));
    tabMain->setTabText(1, MenuCaptionText(captions.Text(QStringLiteral("27010201"))));
    tabMain->setTabText(0, MenuCaptionText(captions.Text(QStringLiteral("27010137"))));
    cmdOK->setText(captions.Text(QStringLiteral("00000001")));
    cmdCancel->setText(captions.Text(QStringLiteral("27010104")));
}

void frmValueDisplay::SetTabOrder(int tab) {
    // Only tabs 0 and 1 have grids; any other index, such as -1, leaves the tab order unchanged.
    ReviewGrid* grid = tab == 0 ? flxSetup : tab == 1 ? flxCandC : nullptr;
    if (!grid) return;
    // The chain runs from the visible grid to OK to Cancel, so Tab leaves the grid for OK.
    setTabOrder(grid, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
}

void frmValueDisplay::cmdOK_Click() {
    // Accepted() reads this flag after exec, and reject() also checks it to skip the file-close
    // command.
    m_accepted = true;
    accept();
}

void frmValueDisplay::cmdCancel_Click() {
    reject();
}

void frmValueDisplay::reject() {
    // After OK, closing the sheet runs no file-close command.
    if (m_accepted) {
        QDialog::reject();
        return;
    }
    if (m_closing) return;  // File > Close is still asking
    // Set during the command so that a reject() reached from inside it returns at the guard above.
    m_closing = true;
    if (m_closeFile) m_closeFile();
    m_closing = false;
    // If a file path is still set after the command, the sheet stays open.
    if (gstrUnitFilePath.isEmpty()) QDialog::reject();
}

void frmValueDisplay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape is consumed so that QDialog does not turn it into reject(); Escape closes neither
        // the sheet nor the file.
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        // F1 opens this sheet's topic in the program's help file and is not passed on.
        ShowHelpTopic(ProgramFile(QStringLiteral("Tarvo.chm")),
                      QStringLiteral("Value_Display.htm"));
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ShowValueDisplay(QWidget* parent, CloseFileCommand closeFile) {
    const UnitObjectSet objects = GlobalUnitObjects();
    // Returns false without showing anything when the unit object set is incomplete, because the
    // blocks read through every pointer.
    if (!objects.IsComplete()) return false;
    // With no command given, the registered "mnuClose" menu command stands in as the default File
    // > Close.
    if (!closeFile) closeFile = [] { RunMenuCommand(QStringLiteral("mnuClose")); };
    frmValueDisplay sheet(objects, StoreLabelLookup(), std::move(closeFile),
                          parent ? parent : QApplication::activeWindow());
    sheet.exec();
    // The result is true only when OK closed the sheet.
    return sheet.Accepted();
}
