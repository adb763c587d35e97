/*
 * Runs the modal change of the C and C passcode with three masked boxes. An event filter on the
 * new passcode box queues a check when the focus leaves it within the window. OK first runs any
 * queued check, then passes all three texts to ChangePasscodeRules::Ok, shows the outcome's
 * message and accepts only when the outcome closes. Pressing Cancel raises m_cancelPressed, which
 * the new-passcode check passes to its rule. F1 shows the shared help topic.
 */
#include "app/frmChangePasscode.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/CCLoginRules.h"
#include "app/PasscodeBox.h"
#include "app/frmCCLogin.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"

namespace {
void ShowLabelMessage(const QString& id) {
    MessageBoxes().Show(GetLabelText(id), MsgButtons::OK);
}
}  // namespace

frmChangePasscode::frmChangePasscode(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmChangePasscode"));
    setWindowTitle(QStringLiteral("Change C and C Passcode"));
    setModal(true);

    lblOldPasscode = new QLabel(QStringLiteral("Enter Old Passcode : "));
    lblOldPasscode->setObjectName(QStringLiteral("lblOldPasscode"));
    lblNewPasscode = new QLabel(QStringLiteral("Enter New Passcode : "));
    lblNewPasscode->setObjectName(QStringLiteral("lblNewPasscode"));
    lblConfirmPasscode = new QLabel(QStringLiteral("Confirm Passcode : "));
    lblConfirmPasscode->setObjectName(QStringLiteral("lblConfirmPasscode"));
    txtOldPasscode = NewPasscodeBox("txtOldPasscode");
    txtNewPasscode = NewPasscodeBox("txtNewPasscode");
    txtConfirmPasscode = NewPasscodeBox("txtConfirmPasscode");
    lblOldPasscode->setBuddy(txtOldPasscode);
    lblNewPasscode->setBuddy(txtNewPasscode);
    lblConfirmPasscode->setBuddy(txtConfirmPasscode);
    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* grid = new QGridLayout;
    grid->addWidget(lblOldPasscode, 0, 0);
    grid->addWidget(txtOldPasscode, 0, 1);
    grid->addWidget(lblNewPasscode, 1, 0);
    grid->addWidget(txtNewPasscode, 1, 1);
    grid->addWidget(lblConfirmPasscode, 2, 0);
    grid->addWidget(txtConfirmPasscode, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmChangePasscode::cmdOK_Click);
    // Set on the press, before clicked rejects, so the new-passcode check can see that Cancel was
    // pressed.
    connect(cmdCancel, &QPushButton::pressed, this, [this] { m_cancelPressed = true; });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only the new passcode box is watched; the other two boxes are checked only by OK.
    txtNewPasscode->installEventFilter(this);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, &ShowCCLoginHelp);

    // LoadCurrentLabels also empties all three boxes.
    m_cancelPressed = false;
    LoadCurrentLabels();
}

void frmChangePasscode::LoadCurrentLabels() {
    const QStringList ids{QStringLiteral("14220101"), QStringLiteral("14220102"),
                          QStringLiteral("14220103"), QStringLiteral("00000001"),
                          QStringLiteral("00000002")};
    const KeyedCollection texts = GetAllLabelsObject()->GetLanguageString(ids);
    auto text = [&texts](const char* id) { return texts.Item(QLatin1String(id)).toString(); };
    lblOldPasscode->setText(text("14220101"));
    lblNewPasscode->setText(text("14220102"));
    lblConfirmPasscode->setText(text("14220103"));
    cmdOK->setText(text("00000001"));
    cmdCancel->setText(text("00000002"));
    txtOldPasscode->clear();
    txtNewPasscode->clear();
    txtConfirmPasscode->clear();
    const QStringList tipIds{QStringLiteral("00001124"), QStringLiteral("00001125"),
                             QStringLiteral("00001126")};
    const KeyedCollection tips = GetAllLabelsObject()->GetLanguageString(tipIds);
    txtOldPasscode->setToolTip(tips.Item(tipIds[0]).toString());
    txtNewPasscode->setToolTip(tips.Item(tipIds[1]).toString());
    txtConfirmPasscode->setToolTip(tips.Item(tipIds[2]).toString());
}

bool frmChangePasscode::eventFilter(QObject* watched, QEvent* event) {
    // A departure inside the window is queued with its focus reason and not checked on the spot.
    // The event is still passed on.
    if (watched == txtNewPasscode && LeavesBoxInsideWindow(event, m_takeBack))
        m_pendingChecks.Queue(txtNewPasscode, static_cast<QFocusEvent*>(event)->reason());
    return QDialog::eventFilter(watched, event);
}

bool frmChangePasscode::txtNewPasscode_LostFocus() {
    // Refused, the box is emptied and takes the focus back, then the message comes up.
    return m_takeBack.Check(txtNewPasscode, [this] {
        // An empty message ID means the new passcode is accepted and the box keeps its text.
        const QString messageId =
            ChangePasscodeRules::NewPasscodeLeft(txtNewPasscode->text(), m_cancelPressed);
        if (messageId.isEmpty()) return true;
        ShowLabelMessage(messageId);
        // The box is emptied after the message and then takes the focus back.
        txtNewPasscode->clear();
        return false;
    });
}

void frmChangePasscode::cmdOK_Click() {
    // The new passcode box left for OK itself is checked first; refused, OK ends with its message.
    if (!m_pendingChecks.RunPendingChecks(true)) return;
    const PasscodeOutcome outcome = ChangePasscodeRules::Ok(
        txtOldPasscode->text(), txtNewPasscode->text(), txtConfirmPasscode->text());
    // A message can come up even when the outcome also closes the dialog.
    if (!outcome.messageId.isEmpty()) ShowLabelMessage(outcome.messageId);
    if (outcome.close) accept();
}
