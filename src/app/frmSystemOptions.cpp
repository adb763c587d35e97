/*
 * Builds the modal System Options dialog with two checkboxes and Upload, Download, OK and Cancel
 * buttons. All decisions are delegated to SystemOptionsRules. Load must run after construction and
 * before exec: it puts in the language texts, then the stored values, then shows message 00001129,
 * and finally enables the transfer buttons by the port state at that moment. Upload refreshes the
 * checkboxes from the stored values. Download sends the current ticks without closing the dialog.
 * OK closes the dialog only when the rules accept the ticks.
 */
#include "app/frmSystemOptions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/SystemOptionsRules.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "link/modCommunications.h"

frmSystemOptions::frmSystemOptions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSystemOptions"));
    setWindowTitle(QStringLiteral("System Options"));
    setModal(true);

    fraSysOptions = new QGroupBox(QStringLiteral("Select System Options"));
    fraSysOptions->setObjectName(QStringLiteral("fraSysOptions"));
    chkTC = new QCheckBox(QStringLiteral("Temperature Compensation"));
    chkTC->setObjectName(QStringLiteral("chkTC"));
    chkCurrency = new QCheckBox(QStringLiteral("Currency"));
    chkCurrency->setObjectName(QStringLiteral("chkCurrency"));
    auto* options = new QVBoxLayout(fraSysOptions);
    options->addWidget(chkTC);
    options->addWidget(chkCurrency);

    cmdUpload = new QPushButton(QStringLiteral("Upload"));
    cmdUpload->setObjectName(QStringLiteral("cmdUpload"));
    cmdDownload = new QPushButton(QStringLiteral("Download"));
    cmdDownload->setObjectName(QStringLiteral("cmdDownload"));
    // Enter starts a Download; a button that has the focus takes Enter itself.
    cmdDownload->setDefault(true);
    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* transfer = new QHBoxLayout;
    transfer->addWidget(cmdUpload);
    transfer->addWidget(cmdDownload);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraSysOptions);
    layout->addLayout(transfer);
    layout->addLayout(buttons);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmSystemOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdUpload, &QPushButton::clicked, this, &frmSystemOptions::cmdUpload_Click);
    connect(cmdDownload, &QPushButton::clicked, this, &frmSystemOptions::cmdDownload_Click);
}

void frmSystemOptions::Load() {
    LoadCurrentLabels();
    LoadCurrentValues();
    MessageBoxes().Show(GetLabelText(QStringLiteral("00001129")), MsgButtons::OK);
    // The port is checked once, at opening; the buttons do not follow later changes of the port
    // state.
    const bool portOpen = IsCommPortOpen();
    cmdUpload->setEnabled(portOpen);
    cmdDownload->setEnabled(portOpen);
}

void frmSystemOptions::LoadCurrentLabels() {
    // The three ids are fetched in one call and read back by position: index 0 is the group title,
    // 1 is the temperature checkbox and 2 is the currency checkbox.
    const QStringList ids{QStringLiteral("00130202"), QStringLiteral("00130203"),
                          QStringLiteral("00130204")};
    const KeyedCollection texts = GetAllLabelsObject()->GetLanguageString(ids);
    fraSysOptions->setTitle(texts.Item(ids[0]).toString());
    chkTC->setText(texts.Item(ids[1]).toString());
    chkCurrency->setText(texts.Item(ids[2]).toString());
    // The tooltips use a second lookup with the same positional scheme: group box, then Download,
    // then Upload.
    const QStringList tipIds{QStringLiteral("00001004"), QStringLiteral("00001127"),
                             QStringLiteral("00001128")};
    const KeyedCollection tips = GetAllLabelsObject()->GetLanguageString(tipIds);
    fraSysOptions->setToolTip(tips.Item(tipIds[0]).toString());
    cmdDownload->setToolTip(tips.Item(tipIds[1]).toString());
    cmdUpload->setToolTip(tips.Item(tipIds[2]).toString());
}

void frmSystemOptions::LoadCurrentValues() {
    // Element 0 is temperature compensation and element 1 is currency; the same order is used when
    // the ticks are passed to Ok and Download.
    const std::array<bool, 2> options = SystemOptionsRules::Load();
    chkTC->setChecked(options[0]);
    chkCurrency->setChecked(options[1]);
}

void frmSystemOptions::cmdOK_Click() {
    // When Ok returns false the dialog stays open with the user's ticks unchanged.
    if (SystemOptionsRules::Ok(chkTC->isChecked(), chkCurrency->isChecked())) accept();
}

void frmSystemOptions::cmdDownload_Click() {
    SystemOptionsRules::Download(chkTC->isChecked(), chkCurrency->isChecked());
}

void frmSystemOptions::cmdUpload_Click() {
    // Upload is disabled for the length of the transfer so a second click cannot start another
    // one. It is enabled again whatever the result.
    cmdUpload->setEnabled(false);
    const bool read = SystemOptionsRules::Upload();
    cmdUpload->setEnabled(true);
    // The checkboxes are reloaded only after a successful read, so a failed upload leaves the
    // user's ticks as they were.
    if (read) LoadCurrentValues();
}

void ShowSystemOptions(QWidget* parent) {
    // The dialog lives on the stack and is destroyed when exec returns.
    frmSystemOptions dialog(parent);
    dialog.Load();
    dialog.exec();
}
