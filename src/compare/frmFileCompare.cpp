/*
 * A Qt dialog over FileCompareLogic. CompareTableModel presents a CompareTable to a QTableView,
 * showing table row 0 as the column headers. The dialog places its widgets at twip positions
 * converted by the logical DPI and sends OK and Show difference to the logic. After each action it
 * copies ShowDiffEnabled onto the button, and it refuses to close while Busy. Without a given
 * environment it builds a TransferCompareEnvironment whose callbacks open Qt file dialogs on this
 * dialog and toggle its controls.
 */
#include "compare/frmFileCompare.h"

#include "compare/CompareEnvironment.h"

#include "core/UnitFilePaths.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/MenuCommands.h"
#include "core/Platform.h"
#include "core/Twips.h"
#include "core/modServices.h"
#include "link/modCommunications.h"
#include "transfer/clsCommunicationProxy.h"
#include "unitfile/UnitFileSave.h"

int CompareTableModel::rowCount(const QModelIndex& parent) const {
    // One less than the table because table row 0 is the header, which headerData shows. View row
    // i is table row i+1, as data maps it.
    return parent.isValid() ? 0 : m_table.RowCount() - 1;
}

int CompareTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : CompareTable::kColumns;
}

QVariant CompareTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row() + 1;
    if (role == Qt::DisplayRole) return m_table.Text(row, index.column());
    // Only columns from 3 on, the two value columns, are shaded: grey for shaded rows, white
    // otherwise.
    if (role == Qt::BackgroundRole && index.column() >= 3)
        return QColor(m_table.Shaded(row) ? QRgb(0xE0E0E0) : QRgb(0xFFFFFF));
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignTop);
    return {};
}

QVariant CompareTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return m_table.Text(0, section);
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) return section + 1;
    return QAbstractTableModel::headerData(section, orientation, role);
}

QList<int> CompareColumnWidths(int gridWidth) {
    // Each a fifth (halves to even), then the first 500 narrower and the last two 250 wider.
    const double fifth = gridWidth / 5.0;
    // std::nearbyint in the default rounding mode rounds halves to even. For 10695 the fifth is
    // 2139, so the widths are 1639, 2139, 2139, 2389 and 2389, which add back to 10695 because the
    // -500 and the two +250s cancel.
    const int base = static_cast<int>(std::nearbyint(fifth));
    return {base - 500, base, base, base + 250, base + 250};
}

frmFileCompare::frmFileCompare(QWidget* parent)
    : frmFileCompare(nullptr, StoreLabelLookup(), IsCommPortOpen(), parent) {}

// A null environment builds and owns one; otherwise the caller keeps ownership and it must outlive
// the dialog. m_logic holds a reference to it, and m_logic is declared after m_ownEnvironment, so
// it is destroyed first.
frmFileCompare::frmFileCompare(ICompareEnvironment* environment, const LabelLookup& lookup,
                               bool portOpen, QWidget* parent)
    : QDialog(parent), m_lookup(lookup) {
    setObjectName(QStringLiteral("frmFileCompare"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    if (!environment) {
        TransferCompareEnvironment::Dialogs dialogs;
        dialogs.openName = [this](const QString& folder, const QString& filter) {
            return QFileDialog::getOpenFileName(this, QString(), folder, filter);
        };
        dialogs.saveName = [this](const QString& folder) {
            return QFileDialog::getSaveFileName(this, QString(), folder, UnitFileFilter());
        };
        dialogs.setControlsEnabled = [this](bool enabled) { SetControlsEnabled(enabled); };
        m_ownEnvironment = std::make_unique<TransferCompareEnvironment>(std::move(dialogs));
        environment = m_ownEnvironment.get();
    }
    m_logic = std::make_unique<FileCompareLogic>(*environment, lookup);

    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    // The twip sizes are converted separately for each axis with its own logical DPI.
    const auto px = [&](int twips) { return TwipsToPixels(twips, dpiX); };
    const auto py = [&](int twips) { return TwipsToPixels(twips, dpiY); };
    setFixedSize(px(10980), py(8355));

    fraCompare = new QGroupBox(this);
    fraCompare->setObjectName(QStringLiteral("fraCompare"));
    fraCompare->setGeometry(px(120), py(120), px(10335), py(1215));
    optUpload = new QRadioButton(fraCompare);
    optUpload->setObjectName(QStringLiteral("optUpload"));
    optCompare = new QRadioButton(fraCompare);
    optCompare->setObjectName(QStringLiteral("optCompare"));
    // The two choices stand one under the other inside the frame, below its caption (the
    // frame's contents area), 360 twips in from its left edge and 360 twips apart.
    auto* choices = new QVBoxLayout(fraCompare);
    // The frame's own left margin is subtracted so the total inset is 360 twips, and the result is
    // clamped at 0.
    const int indent = std::max(0, px(360) - fraCompare->contentsMargins().left());
    choices->setContentsMargins(indent, 0, indent, 0);
    // The gap is 360 twips less the button height, so the two buttons' tops stand 360 twips apart.
    choices->setSpacing(std::max(0, py(360) - optUpload->sizeHint().height()));
    choices->addWidget(optUpload);
    choices->addWidget(optCompare);
    choices->addStretch();

    m_model = new CompareTableModel(this);
    flxCompare = new QTableView(this);
    flxCompare->setObjectName(QStringLiteral("flxCompare"));
    flxCompare->setGeometry(px(120), py(1560), px(10695), py(5895));
    flxCompare->setModel(m_model);
    flxCompare->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxCompare->verticalHeader()->setVisible(false);
    flxCompare->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The widths are worked out in twips from the grid's twip width, then converted per column.
    const QList<int> widths = CompareColumnWidths(10695);
    for (int c = 0; c < widths.size(); ++c) flxCompare->setColumnWidth(c, px(widths[c]));

    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(px(8640), py(7680), px(1000), py(390));
    cmdOK->setDefault(true);
    cmdShowDiff = new QPushButton(this);
    cmdShowDiff->setObjectName(QStringLiteral("cmdShowDiff"));
    cmdShowDiff->setGeometry(px(6720), py(7680), px(1740), py(375));
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(px(9840), py(7680), px(1000), py(390));

    setTabOrder(optUpload, optCompare);
    setTabOrder(optCompare, flxCompare);
    setTabOrder(flxCompare, cmdOK);
    setTabOrder(cmdOK, cmdShowDiff);
    setTabOrder(cmdShowDiff, cmdCancel);

    connect(cmdOK, &QPushButton::clicked, this, &frmFileCompare::cmdOK_Click);
    connect(cmdShowDiff, &QPushButton::clicked, this, &frmFileCompare::cmdShowDiff_Click);
    // Cancel goes through the overridden reject, which ignores it during an upload.
    connect(cmdCancel, &QPushButton::clicked, this, &frmFileCompare::reject);

    LoadFormLabels();
    // The upload choice is only usable when the port was open at construction.
    optUpload->setEnabled(portOpen);
}

frmFileCompare::~frmFileCompare() = default;

void frmFileCompare::LoadFormLabels() {
    QStringList ids = LabelIdRange(27050101, 27050107);
    ids << QStringLiteral("00000001") << QStringLiteral("27010104");
    const LabelSet captions(m_lookup, ids);
    setWindowTitle(captions.Text(QStringLiteral("27050101")));
    fraCompare->setTitle(captions.Text(QStringLiteral("27050101")));
    optUpload->setText(captions.Text(QStringLiteral("27050102")));
    optCompare->setText(captions.Text(QStringLiteral("27050103")));
    // The header texts go into row 0 inside a model reset; columns 1 and 2 have no header text.
    m_model->Refill([&](CompareTable& table) {
        table.SetText(0, 0, captions.Text(QStringLiteral("27050104")));
        table.SetText(0, 3, captions.Text(QStringLiteral("27050105")));
        table.SetText(0, 4, captions.Text(QStringLiteral("27050106")));
    });
    cmdShowDiff->setText(captions.Text(QStringLiteral("27050107")));
    cmdOK->setText(captions.Text(QStringLiteral("00000001")));
    cmdCancel->setText(captions.Text(QStringLiteral("27010104")));
    // Show difference stays off until an OK loads another side.
    cmdShowDiff->setEnabled(false);
    // A caption longer than the button widens it to the left; its right edge stays.
    const QRect diff = cmdShowDiff->geometry();
    const int width = std::max(TwipsToPixels(1740, logicalDpiX()), cmdShowDiff->sizeHint().width());
    // x moves left by as much as the width grows. If the hint is 20 px wider than the twip width,
    // the button moves 20 px left and keeps its right edge.
    cmdShowDiff->setGeometry(diff.right() + 1 - width, diff.top(), width, diff.height());
    // Tips go to four controls; cmdCancel gets none.
    const LabelSet tips(m_lookup, LabelIdRange(1097, 1100));
    optUpload->setToolTip(tips.At(1));
    optCompare->setToolTip(tips.At(2));
    cmdOK->setToolTip(tips.At(3));
    cmdShowDiff->setToolTip(tips.At(4));
}

void frmFileCompare::SetControlsEnabled(bool enabled) {
    fraCompare->setEnabled(enabled);
    flxCompare->setEnabled(enabled);
    cmdOK->setEnabled(enabled);
    cmdCancel->setEnabled(enabled);
    // Re-enabling the controls after an upload lights Show difference only if the logic allows it.
    cmdShowDiff->setEnabled(enabled && m_logic->ShowDiffEnabled());
}

void frmFileCompare::cmdOK_Click() {
    // The result is not needed: the button state read from the logic covers both success and
    // failure.
    m_logic->OK(optUpload->isChecked());
    cmdShowDiff->setEnabled(m_logic->ShowDiffEnabled());
}

void frmFileCompare::cmdShowDiff_Click() {
    // This side is taken from the open file's objects at click time. Refill resets the model even
    // when ShowComparison does nothing.
    const UnitObjectSet thisUnit = GlobalUnitObjects();
    m_model->Refill([&](CompareTable& table) { m_logic->ShowComparison(table, thisUnit); });
    cmdShowDiff->setEnabled(m_logic->ShowDiffEnabled());
}

void frmFileCompare::reject() {
    // This and closeEvent both ignore closing while an upload runs, so Cancel, Escape and the
    // title bar cannot end the dialog mid-upload.
    if (m_logic->Busy()) return;
    QDialog::reject();
}

void frmFileCompare::closeEvent(QCloseEvent* event) {
    if (m_logic->Busy()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmFileCompare::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        // F1 opens the help topic; every other key takes the default handling, so Escape still
        // reaches reject.
        ShowHelpTopic(ProgramFile(QStringLiteral("Tarvo.chm")), QStringLiteral("File_Compare.htm"));
        return;
    }
    QDialog::keyPressEvent(event);
}

void ShowFileCompare(QWidget* parent) {
    // Without a complete set of the open file's objects, no dialog is shown.
    if (!GlobalUnitObjects().IsComplete()) return;
    frmFileCompare dialog(parent ? parent : QApplication::activeWindow());
    dialog.exec();
}

void RegisterCompareMenuCommands() {
    // No parent is passed, so the dialog takes the active window as its parent.
    RegisterMenuCommand(QStringLiteral("mnuCompare"), [] { ShowFileCompare(); });
}
