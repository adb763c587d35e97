/*
 * Runs the modal C and C login. OK passes the passcode to CCLoginRules::Ok and either accepts or
 * shows the outcome's message, clearing the box when asked. Change Passcode opens
 * frmChangePasscode on the stack and Forgot Passcode? shows a message, and both return the focus
 * to the passcode box. Every ending passes through done(), which calls CCLoginRules::Cancel unless
 * OK succeeded. RunCCLogin reads the login status from the login info object afterwards.
 */
#include "app/frmCCLogin.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <exception>

#include "app/CCLoginRules.h"
#include "app/frmChangePasscode.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modServices.h"
#include "core/widgets/EntryInput.h"
#include "model/clsCCLoginInfo.h"

namespace {
void ShowLabelMessage(const QString& id) {
    MessageBoxes().Show(GetLabelText(id), MsgButtons::OK);
}
}  // namespace

void ShowCCLoginHelp() {
    // F1 opens this topic of the program's help file.
    ShowHelpTopic(ProgramFile(QStringLiteral("Tarvo.chm")), QStringLiteral("C_and_C_login.htm"));
}

frmCCLogin::frmCCLogin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCCLogin"));
    setWindowTitle(QStringLiteral("C and C Login"));
    setModal(true);

    lblHeading = new QLabel(QStringLiteral("Please Log into the C and C Mode"));
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    lblPasscode = new QLabel(QStringLiteral("Enter Passcode : "));
    lblPasscode->setObjectName(QStringLiteral("lblPasscode"));
    txtPasscode = new QLineEdit;
    txtPasscode->setObjectName(QStringLiteral("txtPasscode"));
    txtPasscode->setEchoMode(QLineEdit::Password);
    // The box accepts at most 6 characters.
    txtPasscode->setMaxLength(6);
    RouteEntryInput(txtPasscode);
    lblPasscode->setBuddy(txtPasscode);
    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdChange = new QPushButton(QStringLiteral("Change Passcode"));
    cmdChange->setObjectName(QStringLiteral("cmdChange"));
    // With auto-default off, Enter keeps going to OK even while this button has the focus.
    cmdChange->setAutoDefault(false);
    cmdForgot = new QPushButton(QStringLiteral("Forgot Passcode?"));
    cmdForgot->setObjectName(QStringLiteral("cmdForgot"));
    cmdForgot->setAutoDefault(false);

    auto* entry = new QHBoxLayout;
    entry->addWidget(lblPasscode);
    entry->addWidget(txtPasscode);
    auto* buttons = new QGridLayout;
    buttons->addWidget(cmdOK, 0, 0);
    buttons->addWidget(cmdCancel, 0, 1);
    buttons->addWidget(cmdChange, 1, 0);
    buttons->addWidget(cmdForgot, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addLayout(entry);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmCCLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCCLogin::cmdCancel_Click);
    connect(cmdChange, &QPushButton::clicked, this, &frmCCLogin::cmdChange_Click);
    connect(cmdForgot, &QPushButton::clicked, this, &frmCCLogin::cmdForgot_Click);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // F1 works anywhere in this window.
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, &ShowCCLoginHelp);

    // The label texts replace the English captions set above, and the box is emptied.
    LoadCurrentLabels();
    txtPasscode->setFocus();
}

void frmCCLogin::LoadCurrentLabels() {
    const QStringList ids{QStringLiteral("14210101"), QStringLiteral("14210102"),
                          QStringLiteral("14210103"), QStringLiteral("14210104"),
                          QStringLiteral("00000001"), QStringLiteral("00000002")};
    const KeyedCollection texts = GetAllLabelsObject()->GetLanguageString(ids);
    auto text = [&texts](const char* id) { return texts.Item(QLatin1String(id)).toString(); };
    lblHeading->setText(text("14210101"));
    lblPasscode->setText(text("14210102"));
    cmdForgot->setText(text("14210103"));
    cmdChange->setText(text("14210104"));
    cmdOK->setText(text("00000001"));
    cmdCancel->setText(text("00000002"));
    txtPasscode->clear();
    const QStringList tipIds{QStringLiteral("00001122"), QStringLiteral("00001123")};
    const KeyedCollection tips = GetAllLabelsObject()->GetLanguageString(tipIds);
    txtPasscode->setToolTip(tips.Item(tipIds[0]).toString());
    cmdChange->setToolTip(tips.Item(tipIds[1]).toString());
}

void frmCCLogin::cmdOK_Click() {
    // Refused, the box takes the focus, then the message comes up.
    const bool loggedIn = m_takeBack.Check(txtPasscode, [this] {
        // The check's result is the lambda's: true only when the outcome closes the dialog.
        const PasscodeOutcome outcome = CCLoginRules::Ok(txtPasscode->text());
        if (outcome.close) return true;
        if (outcome.clearBox) txtPasscode->clear();
        ShowLabelMessage(outcome.messageId);
        return false;
    });
    if (!loggedIn) return;
    // Set before accept, so done() does not treat this ending as a Cancel.
    m_loggedIn = true;
    accept();
}

void frmCCLogin::cmdCancel_Click() {
    reject();
}

void frmCCLogin::cmdChange_Click() {
    // Runs on the stack and modally; whatever it changed, the login dialog stays open.
    frmChangePasscode change(this);
    change.exec();
    // Changed or not, the login goes on in its passcode box. Asked for explicitly: a window
    // manager may leave no window active when a message and the dialog close together.
    activateWindow();
    txtPasscode->setFocus();
}

void frmCCLogin::cmdForgot_Click() {
    ShowLabelMessage(CCLoginRules::ForgotMessage());
    // The login goes on in its passcode box, as after Change Passcode.
    activateWindow();
    txtPasscode->setFocus();
}

void frmCCLogin::done(int result) {
    // Cancel, Esc and the title bar all end here without a login.
    if (!m_loggedIn) CCLoginRules::Cancel();
    // Reset so that a later showing of the same dialog starts as not logged in.
    m_loggedIn = false;
    QDialog::done(result);
}

bool RunCCLogin(QWidget* parent) {
    frmCCLogin dialog(parent);
    dialog.exec();
    // The answer comes from the login info object, not from the dialog's result code.
    return GetCCLoginInfoObject()->GetCCLoginStatus();
}
