/*
 * Builds the modal port dialog from a CommPortChoice. The combo lists the choice's entries in
 * their own order, with each port number as item data, and opens on the choice's selected index.
 * Each selection change is written straight back into the choice, and done() turns the way the
 * dialog closed into Accept or Reject.
 */
#include "link/frmCommPort.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/clsAllLabels.h"

frmCommPort::frmCommPort(CommPortChoice& choice, QWidget* parent)
    : QDialog(parent), m_choice(choice) {
    setObjectName(QStringLiteral("frmCommPort"));
    setModal(true);
    setWindowTitle(GetLabelText(QStringLiteral("27010112")));

    auto* label = new QLabel(QStringLiteral("Select the Port:"), this);
    cboCommPort = new QComboBox(this);
    cboCommPort->setObjectName(QStringLiteral("cboCommPort"));
    for (const CommPortChoice::Entry& entry : choice.Entries())
        cboCommPort->addItem(entry.text, entry.port);
    cboCommPort->setCurrentIndex(choice.SelectedIndex());
    // Combo indices match the choice's entry indices, so the index can be passed on without any
    // mapping.
    connect(cboCommPort, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_choice.Select(index); });

    cmdOK = new QPushButton(GetLabelText(QStringLiteral("00000001")), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(GetLabelText(QStringLiteral("00000002")), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(cboCommPort);
    layout->addLayout(buttons);
}

void frmCommPort::done(int result) {
    // OK, Cancel, Escape and the window's close button all arrive here. Accept stores the selected
    // port in gbytCommPort, and Reject sets it to 0.
    if (result == QDialog::Accepted)
        m_choice.Accept();
    else
        m_choice.Reject();
    QDialog::done(result);
}

void RunCommPortDialog(CommPortChoice& choice) {
    frmCommPort dialog(choice);
    // Blocks until the dialog closes, so the caller can read gbytCommPort as soon as this returns.
    dialog.exec();
}
