/*
 * Builds the setup login dialog and passes the chosen user and the typed passcode to
 * SetupLoginRules. OK runs the login under m_takeBack. A refused passcode shows a message, empties
 * the box and returns the focus there, while a success accepts. done tells the rules once that the
 * dialog closed, whichever way it closed. RunSetupLogin then judges the result from the shared
 * login info object, not from the dialog's result.
 */
#include "app/frmSetupLogin.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <exception>

#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modServices.h"
#include "core/widgets/EntryInput.h"
#include "model/clsSetUpLoginInfo.h"

frmSetupLogin::frmSetupLogin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSetupLogin"));
    setWindowTitle(QStringLiteral("Setup Mode Login"));
    setModal(true);

    lblPrompt = new QLabel(QStringLiteral("Please Log into the QDT4 Setup Mode"));
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblUser = new QLabel(QStringLiteral("&User:"));
    lblUser->setObjectName(QStringLiteral("lblLabels(0)"));
    lblPassCode = new QLabel(QStringLiteral("&Pass Code:"));
    lblPassCode->setObjectName(QStringLiteral("lblLabels(1)"));
    cboUser = new QComboBox;
    cboUser->setObjectName(QStringLiteral("cboUser"));
    txtPassword = new QLineEdit;
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    // The passcode box accepts at most six characters.
    txtPassword->setMaxLength(6);
    RouteEntryInput(txtPassword);
    lblUser->setBuddy(cboUser);
    lblPassCode->setBuddy(txtPassword);
    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // As default, OK is pressed by Enter in the passcode box.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* grid = new QGridLayout;
    grid->addWidget(lblUser, 0, 0);
    grid->addWidget(cboUser, 0, 1);
    grid->addWidget(lblPassCode, 1, 0);
    grid->addWidget(txtPassword, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmSetupLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [] {
        ShowHelpTopic(ProgramFile(QStringLiteral("Tarvo.chm")),
                      QStringLiteral("Enter_Security_Code.htm"));
    });

    // The English captions above are overwritten here, and the user list is filled before the
    // focus is set.
    LoadCurrentLabels();
    // The first user stays selected; the passcode is typed at once.
    txtPassword->setFocus();
}

void frmSetupLogin::LoadCurrentLabels() {
    const QStringList ids{QStringLiteral("01230101"), QStringLiteral("01230102"),
                          QStringLiteral("01230103"), QStringLiteral("00000001"),
                          QStringLiteral("00000002"), QStringLiteral("01230100")};
    const KeyedCollection texts = GetAllLabelsObject()->GetLanguageString(ids);
    auto text = [&texts](const char* id) { return texts.Item(QLatin1String(id)).toString(); };
    lblPrompt->setText(text("01230101"));
    lblUser->setText(text("01230102"));
    lblPassCode->setText(text("01230103"));
    cmdOK->setText(text("00000001"));
    cmdCancel->setText(text("00000002"));
    setWindowTitle(text("01230100"));
    for (quint8 user : SetupLoginRules::OfferedUsers()) {
        // Each user's number is stored as item data and read back by cmdOK_Click, so the entry
        // order need not match the user numbers.
        cboUser->addItem(SetupLoginRules::EntryText(user), user);
    }
    cboUser->setCurrentIndex(0);
    const QStringList tipIds{QStringLiteral("00001089"), QStringLiteral("00001090")};
    const KeyedCollection tips = GetAllLabelsObject()->GetLanguageString(tipIds);
    cboUser->setToolTip(tips.Item(tipIds[0]).toString());
    txtPassword->setToolTip(tips.Item(tipIds[1]).toString());
}

void frmSetupLogin::cmdOK_Click() {
    // The user number comes from the item data of the selected entry.
    const auto user = static_cast<quint8>(cboUser->currentData().toUInt());
    // Refused, the emptied box takes the focus, then the message comes up.
    const bool loggedIn = m_takeBack.Check(txtPassword, [this, user] {
        // A successful login returns true at once, so the message and the clearing below run only
        // on refusal.
        if (m_rules.Login(user, txtPassword->text())) return true;
        MessageBoxes().Show(GetLabelText(QStringLiteral("00000045")), MsgButtons::OK);
        txtPassword->clear();
        return false;
    });
    if (loggedIn) accept();
}

void frmSetupLogin::done(int result) {
    // m_closed makes Closed run only once, even if done is reached again.
    if (!m_closed) {
        m_closed = true;
        m_rules.Closed();
    }
    QDialog::done(result);
}

bool RunSetupLogin(QWidget* parent) {
    frmSetupLogin dialog(parent);
    dialog.exec();
    // Success is read from the current user rather than from exec's result. A current user of 0
    // means nobody is logged in, whichever button closed the dialog.
    return GetSetUpLoginInfoObject()->GetCurrentUser() != 0;
}
