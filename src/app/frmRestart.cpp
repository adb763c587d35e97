/*
 * Builds the Restart dialog and hands the chosen restart mode to RestartRules, which runs the
 * restart through the global communication proxy. The outcome of the last Restart click is kept
 * for LastOutcome. While the rules report a running restart, closeEvent and reject both refuse to
 * close, so the title bar, Esc and Cancel cannot end the dialog mid-run.
 * RegisterRestartMenuCommand binds the dialog to its menu command.
 */
#include "app/frmRestart.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/MenuCommands.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modServices.h"
#include "transfer/clsCommunicationProxy.h"

namespace {

// Removes single '&' access-key markers and keeps doubled ones as one literal '&'. For example,
// "Re&start && Go" becomes "Restart & Go". Doubled ampersands are held as the \x01 character while
// the single ones are removed.
QString WithoutAccessKey(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

}  // namespace

frmRestart::frmRestart(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRestart"));
    setModal(true);
    fraSelectRestartmode = new QGroupBox(this);
    fraSelectRestartmode->setObjectName(QStringLiteral("fraSelectRestartmode"));
    optPreserveNvram = new QRadioButton(fraSelectRestartmode);
    optPreserveNvram->setObjectName(QStringLiteral("optPreserveNvram"));
    optInitializeNvram = new QRadioButton(fraSelectRestartmode);
    optInitializeNvram->setObjectName(QStringLiteral("optInitializeNvram"));
    // Initializing is preselected, so a Restart click with no choice made initializes the stored
    // data.
    optInitializeNvram->setChecked(true);
    auto* options = new QVBoxLayout(fraSelectRestartmode);
    options->addWidget(optPreserveNvram);
    options->addWidget(optInitializeNvram);

    cmdRestart = new QPushButton(this);
    cmdRestart->setObjectName(QStringLiteral("cmdRestart"));
    cmdRestart->setDefault(true);
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdRestart, &QPushButton::clicked, this, &frmRestart::cmdRestart_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmRestart::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdRestart);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(fraSelectRestartmode);
    layout->addLayout(buttons);
    // The captions are loaded last because LoadCurrentLabels uses every widget created above.
    LoadCurrentLabels();
}

void frmRestart::LoadCurrentLabels() {
    clsAllLabels* labels = GetAllLabelsObject();
    const KeyedCollection captions = labels->GetLanguageString(
        {QStringLiteral("25200100"), QStringLiteral("25200101"), QStringLiteral("25200102"),
         QStringLiteral("25200103"), QStringLiteral("25200104"), QStringLiteral("00000002")});
    const auto caption = [&captions](const char* id) {
        return captions.Item(QString::fromLatin1(id)).toString();
    };
    // Only the title is stripped of its access-key marker, since a window title shows no mnemonic.
    setWindowTitle(WithoutAccessKey(caption("25200100")));
    fraSelectRestartmode->setTitle(caption("25200101"));
    optPreserveNvram->setText(caption("25200102"));
    optInitializeNvram->setText(caption("25200103"));
    cmdRestart->setText(caption("25200104"));
    cmdCancel->setText(caption("00000002"));
    const KeyedCollection tips = labels->GetLanguageString(
        {QStringLiteral("00001103"), QStringLiteral("00001104"), QStringLiteral("00001105")});
    optPreserveNvram->setToolTip(tips.Item(QStringLiteral("00001103")).toString());
    optInitializeNvram->setToolTip(tips.Item(QStringLiteral("00001104")).toString());
    cmdRestart->setToolTip(tips.Item(QStringLiteral("00001105")).toString());
}

void frmRestart::cmdRestart_Click() {
    // Without a proxy the dialog simply closes and m_outcome is left as it was, nullopt for a
    // fresh dialog.
    if (!gobjCommunicationProxy) {
        accept();
        return;
    }
    // The radio choice reaches the rules before Restart reads it.
    m_rules.SetPreserveNvram(optPreserveNvram->isChecked());
    // Whenever RestartRules calls this callback, it disables both buttons, so neither a second
    // Restart nor a Cancel can be clicked.
    m_outcome = m_rules.Restart(*gobjCommunicationProxy, [this] {
        cmdRestart->setEnabled(false);
        cmdCancel->setEnabled(false);
    });
    accept();
}

void frmRestart::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        // F1 opens the help topic and is not passed on.
        ShowHelpTopic(ProgramFile(QStringLiteral("Tarvo.chm")), QStringLiteral("Restart.htm"));
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmRestart::closeEvent(QCloseEvent* event) {
    if (m_rules.IsRunning()) {
        // Ignoring the event keeps the window open.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmRestart::reject() {
    // Esc and Cancel close the dialog, but never while the restart command runs.
    if (m_rules.IsRunning()) return;
    QDialog::reject();
}

void RegisterRestartMenuCommand() {
    RegisterMenuCommand(QStringLiteral("mnuRestart"), [] {
        // Each use of the menu builds a fresh dialog, parented to the active window, so nothing
        // carries over from one restart to the next.
        frmRestart dialog(QApplication::activeWindow());
        dialog.exec();
    });
}
