/*
 * Builds the modal dialog in which a new passcode is typed a second time, and hands back what was
 * typed. showEvent clears both the box and the stored confirmation each time the dialog is shown.
 * OK stores the trimmed text and then accepts. AskPasscodeConfirmation runs the dialog and reads
 * Confirmation afterwards, so a close by any other way answers nullopt.
 */
#include "app/frmPasscodeConfirm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/CCLoginRules.h"
#include "app/PasscodeBox.h"
#include "core/DeviceString.h"
#include "core/clsAllLabels.h"

frmPasscodeConfirm::frmPasscodeConfirm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPasscodeConfirm"));
    setWindowTitle(QStringLiteral("Confirm Passcode"));
    setModal(true);

    lblHeading = new QLabel;
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    txtPasscode = NewPasscodeBox("txtPasscode");
    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK is pressed by Enter in the passcode box.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Cancel does not become the default when it has the focus, so Enter goes to OK.
    cmdCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addWidget(txtPasscode);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmPasscodeConfirm::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The order of these ids matters: ids[0] to ids[3] give the title, the heading, OK and Cancel
    // below, replacing the English captions set above.
    const QStringList ids{QStringLiteral("14220103"), QStringLiteral("00001126"),
                          QStringLiteral("00000001"), QStringLiteral("00000002")};
    const KeyedCollection texts = GetAllLabelsObject()->GetLanguageString(ids);
    setWindowTitle(texts.Item(ids[0]).toString());
    lblHeading->setText(texts.Item(ids[1]).toString());
    cmdOK->setText(texts.Item(ids[2]).toString());
    cmdCancel->setText(texts.Item(ids[3]).toString());
}

void frmPasscodeConfirm::showEvent(QShowEvent* event) {
    // Cleared so that a dialog shown again does not keep an earlier answer; leaving this showing
    // without OK then yields nullopt.
    m_confirmation.reset();
    txtPasscode->clear();
    txtPasscode->setFocus();
    QDialog::showEvent(event);
}

void frmPasscodeConfirm::cmdOK_Click() {
    // Stored before accept(), so the value is in place when exec() returns.
    m_confirmation = TrimBlanks(txtPasscode->text());
    accept();
}

std::optional<QString> AskPasscodeConfirmation(QWidget* parent) {
    // The dialog lives on the stack; its confirmation is copied out before it is destroyed.
    frmPasscodeConfirm dialog(parent);
    dialog.exec();
    return dialog.Confirmation();
}
