/*
 * Builds a modal dialog whose radio buttons and multi-select list mirror the state held in
 * m_rules, a DownloadDialogRules value. Each user action goes to m_rules first (ChooseAll,
 * ChooseSelective, SetSelected, Download), and ShowSelection then copies the rules' selection and
 * mode back onto the list. The download runs through the global communication proxy, with a
 * callback that greys both buttons while a transfer runs. Closing by Cancel, the close box or Esc
 * first asks m_rules.RequestClose and is refused when it answers false.
 */
#include "app/frmDownload.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modServices.h"
#include "transfer/clsCommunicationProxy.h"

frmDownload::frmDownload(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDownload"));
    setModal(true);
    lblSelectCat = new QLabel(this);
    lblSelectCat->setObjectName(QStringLiteral("lblSelectCat"));
    optDownloadAll = new QRadioButton(this);
    optDownloadAll->setObjectName(QStringLiteral("optDownloadAll"));
    optSelectiveDnload = new QRadioButton(this);
    optSelectiveDnload->setObjectName(QStringLiteral("optSelectiveDnload"));
    // Only the radio's check mark is set here; the list's enabled state comes from m_rules through
    // ShowSelection at the end of LoadCurrentLabels.
    optSelectiveDnload->setChecked(true);
    lstDownLoad = new QListWidget(this);
    lstDownLoad->setObjectName(QStringLiteral("lstDownLoad"));
    // MultiSelection makes a click toggle one entry without clearing the others, so several areas
    // can be picked.
    lstDownLoad->setSelectionMode(QAbstractItemView::MultiSelection);
    cmdDownload = new QPushButton(this);
    cmdDownload->setObjectName(QStringLiteral("cmdDownload"));
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    connect(optSelectiveDnload, &QRadioButton::clicked, this,
            &frmDownload::optSelectiveDnload_Click);
    connect(optDownloadAll, &QRadioButton::clicked, this, &frmDownload::optDownloadAll_Click);
    connect(cmdDownload, &QPushButton::clicked, this, &frmDownload::cmdDownload_Click);
    // Cancel goes through close(), so it meets the same RequestClose check in closeEvent as the
    // close box.
    connect(cmdCancel, &QPushButton::clicked, this, &frmDownload::close);
    // Each change copies the whole list's selection into m_rules by row index, so the rows must
    // stay in the order of DownloadDialogRules::Entries(). ShowSelection blocks this signal, so
    // writing the rules back to the list does not loop into SetSelected.
    connect(lstDownLoad, &QListWidget::itemSelectionChanged, this, [this] {
        for (int i = 0; i < lstDownLoad->count(); ++i)
            m_rules.SetSelected(i, lstDownLoad->item(i)->isSelected());
    });

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->addWidget(lblSelectCat, 0, 0, 1, 2);
    grid->addWidget(optDownloadAll, 1, 0);
    grid->addWidget(optSelectiveDnload, 1, 1);
    grid->addWidget(lstDownLoad, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdDownload);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    // LoadCurrentLabels fills the list, so the sizing below must come after it; with no entries
    // the count is 0 and the minimum height is only the frame.
    LoadCurrentLabels();
    // Every entry in view, none cut.
    const int frame = 2 * lstDownLoad->frameWidth();
    // Example: rows 18 pixels high, 6 entries and a frame width of 1 give 18 * 6 + 2 = 110 pixels.
    lstDownLoad->setMinimumHeight(lstDownLoad->sizeHintForRow(0) * lstDownLoad->count() + frame);
    // The widest entry plus both frame edges plus 8 pixels of slack.
    lstDownLoad->setMinimumWidth(lstDownLoad->sizeHintForColumn(0) + frame + 8);
}

void frmDownload::LoadCurrentLabels() {
    clsAllLabels* labels = GetAllLabelsObject();
    // All captions are fetched in one call and the lambda below looks each id up in the returned
    // collection; the window title and the download button share one id.
    const KeyedCollection captions = labels->GetLanguageString(
        {QStringLiteral("27040104"), QStringLiteral("27040101"), QStringLiteral("27040102"),
         QStringLiteral("27040103"), QStringLiteral("27010104")});
    const auto caption = [&captions](const char* id) {
        return captions.Item(QString::fromLatin1(id)).toString();
    };
    setWindowTitle(caption("27040104"));
    lblSelectCat->setText(caption("27040101"));
    optDownloadAll->setText(caption("27040102"));
    optSelectiveDnload->setText(caption("27040103"));
    cmdDownload->setText(caption("27040104"));
    cmdCancel->setText(caption("27010104"));
    const KeyedCollection tips =
        labels->GetLanguageString({QStringLiteral("00001096"), QStringLiteral("00001095"),
                                   QStringLiteral("00001094"), QStringLiteral("00001121")});
    optDownloadAll->setToolTip(tips.Item(QStringLiteral("00001096")).toString());
    optSelectiveDnload->setToolTip(tips.Item(QStringLiteral("00001095")).toString());
    lstDownLoad->setToolTip(tips.Item(QStringLiteral("00001094")).toString());
    cmdDownload->setToolTip(tips.Item(QStringLiteral("00001121")).toString());
    // Clearing first lets a second call refill the list without duplicate rows.
    lstDownLoad->clear();
    lstDownLoad->addItems(DownloadDialogRules::Entries());
    ShowSelection();
}

void frmDownload::ShowSelection() {
    // Stops the selection writes below from firing itemSelectionChanged and feeding the same
    // values back into m_rules.
    const QSignalBlocker blocker(lstDownLoad);
    for (int i = 0; i < lstDownLoad->count(); ++i)
        lstDownLoad->item(i)->setSelected(m_rules.IsSelected(i));
    // In all mode the list is greyed but still shows the rules' selection.
    lstDownLoad->setEnabled(!m_rules.IsAllMode());
}

void frmDownload::optSelectiveDnload_Click() {
    m_rules.ChooseSelective();
    ShowSelection();
}

void frmDownload::optDownloadAll_Click() {
    m_rules.ChooseAll();
    ShowSelection();
}

void frmDownload::cmdDownload_Click() {
    // Without a proxy, or while a download already runs, the click does nothing, so a second click
    // cannot start a second transfer.
    if (!gobjCommunicationProxy || m_rules.IsDownloading()) return;
    // The callback gets whether a transfer is running; while it is true both buttons are greyed,
    // so neither another download nor Cancel can be pressed.
    m_rules.Download(*gobjCommunicationProxy, [this](bool running) {
        cmdDownload->setEnabled(!running);
        cmdCancel->setEnabled(!running);
        if (running) ShowSelection();  // the temperature rule may have added an entry
    });
}

void frmDownload::keyPressEvent(QKeyEvent* event) {
    // F1 opens this dialog's help topic and is consumed; every other key goes to QDialog, which
    // turns Esc into reject().
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(ProgramFile(QStringLiteral("Tarvo.chm")),
                      QStringLiteral("File_Download.htm"));
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmDownload::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the dialog open while the rules refuse to close.
    if (!m_rules.RequestClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmDownload::reject() {
    // Esc closes like the close box: never while a download runs.
    if (!m_rules.RequestClose()) return;
    QDialog::reject();
}
