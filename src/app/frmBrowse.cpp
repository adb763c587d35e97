#include "app/frmBrowse.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/Platform.h"
#include "core/clsAllLabels.h"

// Builds a folder chooser from a combo box of mounted volume roots and a tree of folders only.
// drvLocation_Change switches the tree to a volume and remembers it in m_root, which the combo
// returns to after an unreadable choice. SelectedFolder gives the tree's current folder, or the
// volume root when nothing is current.
frmBrowse::frmBrowse(const QString& startFolder, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBrowse"));
    setWindowTitle(QStringLiteral("Choose Directory"));
    drvLocation = new QComboBox(this);
    drvLocation->setObjectName(QStringLiteral("drvLocation"));
    dirLocation = new QTreeView(this);
    dirLocation->setObjectName(QStringLiteral("dirLocation"));
    cmdOK = new QPushButton(GetLabelText(QStringLiteral("00000001")), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(GetLabelText(QStringLiteral("00000002")), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    m_model = new QFileSystemModel(this);
    // Lists only directories, without the "." and ".." entries.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    dirLocation->setModel(m_model);
    // Hides every column but the name.
    for (int column = 1; column < m_model->columnCount(); ++column) dirLocation->hideColumn(column);
    dirLocation->header()->hide();

    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        drvLocation->addItem(volume.rootPath());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(drvLocation);
    layout->addWidget(dirLocation, 1);
    layout->addLayout(buttons);
    resize(360, 400);

    // The volume that holds the start folder, then that folder.
    const QString start = QDir(startFolder).absolutePath();
    // Empty when the start path lies on no mounted volume.
    const QString startRoot = QStorageInfo(start).rootPath();
    // The combo is preset only when that root is in its list.
    const int index = drvLocation->findText(startRoot);
    if (index >= 0) drvLocation->setCurrentIndex(index);
    // Called before the combo's signal is connected, so this first switch is made directly and can
    // already show the unreadable-volume message.
    drvLocation_Change(startRoot.isEmpty() ? QDir::rootPath() : startRoot);
    // Only an existing start folder is selected and scrolled to; otherwise the volume root stays
    // current.
    if (QFileInfo(start).isDir()) {
        const QModelIndex folder = m_model->index(start);
        dirLocation->setCurrentIndex(folder);
        dirLocation->scrollTo(folder);
    }

    // textActivated fires only on a user's choice, so the programmatic index changes above do not
    // switch volumes.
    connect(drvLocation, &QComboBox::textActivated, this,
            [this](const QString& root) { drvLocation_Change(root); });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmBrowse::drvLocation_Change(const QString& rootPath) {
    const QFileInfo root(rootPath);
    // On refusal the combo returns to the entry of m_root. m_root is empty on the first call, so
    // the combo is then left as it was.
    if (!root.isDir() || !root.isReadable() || !QDir(rootPath).isReadable()) {
        MessageBoxes().Show(GetLabelText(QStringLiteral("00000059")), MsgButtons::OK,
                            MsgIcon::None);
        const int previous = drvLocation->findText(m_root);
        if (previous >= 0) drvLocation->setCurrentIndex(previous);
        return false;
    }
    m_root = rootPath;
    // setRootPath returns the index that the tree is rooted at.
    dirLocation->setRootIndex(m_model->setRootPath(rootPath));
    dirLocation->setCurrentIndex(m_model->index(rootPath));
    return true;
}

QString frmBrowse::SelectedFolder() const {
    const QModelIndex current = dirLocation->currentIndex();
    // With no valid current item the answer is the volume root last switched to.
    return current.isValid() ? m_model->filePath(current) : m_root;
}
