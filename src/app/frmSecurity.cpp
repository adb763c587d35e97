/*
 * Builds the Security sheet and connects its widgets to SecurityRules, which holds the loaded
 * values and makes every decision. Load must run before exec: it loads the rules, then the
 * captions, then the values, with m_loading set so that focus moves during setup queue no checks.
 * The passcode boxes are watched through eventFilter. A box left for another widget is queued in
 * m_pendingChecks, whose check runs CheckPasscodeLeft under m_takeBack, so a refused box takes the
 * focus back. The user switch exchanges assignment lists through the rules. OK settles outstanding
 * passcode checks before SecurityRules::Ok decides whether the sheet closes.
 */
#include "app/frmSecurity.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <exception>
#include <optional>

#include "app/PasscodeBox.h"
#include "app/frmPasscodeConfirm.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modServices.h"

namespace {

// The caption label of each check box, by assignment index.
const char* const kAssignmentLabels[clsSetupUser::kAssignmentCount] = {
    "06120107", "06120108", "06120109", "06120110", "06120112", "06120117", "06120118",
    "06120111", "06120115", "06120113", "06120119", "06120116", "06120114"};

// Shows one label text in an OK-only message box; each message id that an outcome carries goes
// through here.
void ShowLabelMessage(const QString& id) {
    MessageBoxes().Show(GetLabelText(id), MsgButtons::OK);
}

}  // namespace

frmSecurity::frmSecurity(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSecurity"));
    setWindowTitle(QStringLiteral("Security"));
    setModal(true);
    // confirm is public and can be replaced. By default each confirmation is asked in a
    // frmPasscodeConfirm parented to this sheet.
    confirm = [this] { return AskPasscodeConfirmation(this); };

    fraSetPasscode = new QGroupBox(QStringLiteral("Set Passcodes"));
    fraSetPasscode->setObjectName(QStringLiteral("fraSetPasscode"));
    auto* passcodes = new QGridLayout(fraSetPasscode);
    // Box index i belongs to setup user i + 1.
    for (int i = 0; i < 3; ++i) {
        lblUser[i] = new QLabel;
        lblUser[i]->setObjectName(QStringLiteral("lblUser%1").arg(i + 1));
        const QByteArray name = QStringLiteral("txtUser%1").arg(i + 1).toLatin1();
        txtUser[i] = NewPasscodeBox(name.constData());
        // With the sheet as event filter, eventFilter sees the focus leaving each passcode box.
        txtUser[i]->installEventFilter(this);
        lblUser[i]->setBuddy(txtUser[i]);
        passcodes->addWidget(lblUser[i], i, 0);
        passcodes->addWidget(txtUser[i], i, 1);
    }

    fraSetAssign = new QGroupBox(QStringLiteral("Set Assignments"));
    fraSetAssign->setObjectName(QStringLiteral("fraSetAssign"));
    lblUserList = new QLabel;
    lblUserList->setObjectName(QStringLiteral("lblUser"));
    cboUser = new QComboBox;
    cboUser->setObjectName(QStringLiteral("cboUser"));
    lblUserList->setBuddy(cboUser);
    auto* assign = new QGridLayout(fraSetAssign);
    assign->addWidget(lblUserList, 0, 0);
    assign->addWidget(cboUser, 0, 1);
    for (int i = 0; i < clsSetupUser::kAssignmentCount; ++i) {
        chkPricing[i] = new QCheckBox;
        chkPricing[i]->setObjectName(QStringLiteral("chkPricing(%1)").arg(i));
        // Two columns: index i goes to row 1 + i / 2, column i % 2. For example, index 5 lands in
        // row 3, column 1, and index 12 in row 7, column 0; row 0 holds the user switch.
        assign->addWidget(chkPricing[i], 1 + i / 2, i % 2);
    }

    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Neither button is a default, so Enter in a passcode box presses neither of them.
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraSetPasscode);
    layout->addWidget(fraSetAssign);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmSecurity::cmdOK_Click);
    // The press is reported before the click's reject. As cmdOK_Click notes, a press on Cancel can
    // keep a queued passcode check from running.
    connect(cmdCancel, &QPushButton::pressed, this, [this] { m_rules.CancelPressed(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cboUser, &QComboBox::currentIndexChanged, this, &frmSecurity::cboUser_Click);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [] {
        ShowHelpTopic(ProgramFile(QStringLiteral("Tarvo.chm")), QStringLiteral("Security.htm"));
    });
}

// m_loading is set around the whole load so that focus changes while filling the boxes are not
// queued as checks. The rules are loaded first because LoadSecurityValues reads them.
void frmSecurity::Load() {
    m_loading = true;
    m_rules.Load();
    LoadCurrentLabels();
    LoadSecurityValues();
    m_loading = false;
}

void frmSecurity::LoadCurrentLabels() {
    QStringList ids;
    // Fetches ids 06120100 through 06120119, twenty of them, plus the Cancel caption in one call.
    for (int n = 100; n <= 119; ++n) ids << QStringLiteral("06120%1").arg(n);
    ids << QStringLiteral("00000002");
    const KeyedCollection texts = GetAllLabelsObject()->GetLanguageString(ids);
    auto text = [&texts](const char* id) { return texts.Item(QLatin1String(id)).toString(); };
    setWindowTitle(text("06120100"));
    fraSetPasscode->setTitle(text("06120101"));
    lblUser[0]->setText(text("06120102"));
    lblUser[1]->setText(text("06120103"));
    lblUser[2]->setText(text("06120104"));
    fraSetAssign->setTitle(text("06120105"));
    lblUserList->setText(text("06120106"));
    for (int i = 0; i < clsSetupUser::kAssignmentCount; ++i)
        chkPricing[i]->setText(text(kAssignmentLabels[i]));
    cmdCancel->setText(text("00000002"));
    // Blocked so that clearing and refilling the switch emits no index change, which would
    // otherwise run cboUser_Click and SwitchUser.
    const QSignalBlocker blocker(cboUser);
    cboUser->clear();
    // Entry 0 stands for user 2 and entry 1 for user 3, matching cboUser_Click.
    cboUser->addItem(text("06120106") + QStringLiteral("2"));
    cboUser->addItem(text("06120106") + QStringLiteral("3"));
    const QStringList tipIds{QStringLiteral("00001087"), QStringLiteral("00001088")};
    const KeyedCollection tips = GetAllLabelsObject()->GetLanguageString(tipIds);
    fraSetPasscode->setToolTip(tips.Item(tipIds[0]).toString());
    fraSetAssign->setToolTip(tips.Item(tipIds[1]).toString());
}

void frmSecurity::LoadSecurityValues() {
    {
        // The reset to entry 0 is blocked, so no SwitchUser runs; user 2's working list is shown
        // directly below.
        const QSignalBlocker blocker(cboUser);
        cboUser->setCurrentIndex(0);
    }
    for (int user = 1; user <= 3; ++user) {
        txtUser[user - 1]->setText(m_rules.BoxText(user));
        txtUser[user - 1]->setEnabled(m_rules.BoxEnabled(user));
    }
    ShowList(m_rules.WorkingList(2));
    // Users 2 and 3 may look at either list but tick nothing: the list stays enabled.
    for (QCheckBox* box : chkPricing) box->setEnabled(m_rules.AssignmentsEnabled());
    // A logged-in user 3 sees its own list, through the user switch.
    if (m_rules.InitialShownUser() == 3) cboUser->setCurrentIndex(1);
}

SecurityRules::Assignments frmSecurity::CheckBoxValues() const {
    SecurityRules::Assignments values{};
    // A ticked box gives 1 and an unticked one gives 0.
    for (int i = 0; i < clsSetupUser::kAssignmentCount; ++i)
        values[i] = chkPricing[i]->isChecked() ? 1 : 0;
    return values;
}

void frmSecurity::ShowList(const SecurityRules::Assignments& list) {
    for (int i = 0; i < clsSetupUser::kAssignmentCount; ++i)
        chkPricing[i]->setChecked(list[i] == 1);
}

std::array<QString, 3> frmSecurity::BoxTexts() const {
    return {txtUser[0]->text(), txtUser[1]->text(), txtUser[2]->text()};
}

void frmSecurity::cboUser_Click(int index) {
    // Entry 1 means user 3 and anything else user 2. The ticks shown now go to SwitchUser, and the
    // list it answers is shown.
    ShowList(m_rules.SwitchUser(index == 1 ? 3 : 2, CheckBoxValues()));
}

bool frmSecurity::IsSecurityModified() const {
    // Works on a copy, so asking stays const and leaves m_rules untouched.
    SecurityRules rules = m_rules;
    rules.StoreShown(CheckBoxValues());
    return rules.IsSecurityModified(BoxTexts());
}

bool frmSecurity::eventFilter(QObject* watched, QEvent* event) {
    // Nothing is queued while loading, nor unless LeavesBoxInsideWindow accepts the event. Only
    // the three passcode boxes are queued, with the focus reason.
    if (!m_loading && LeavesBoxInsideWindow(event, m_takeBack)) {
        for (QLineEdit* box : txtUser)
            if (watched == box)
                m_pendingChecks.Queue(box, static_cast<QFocusEvent*>(event)->reason());
    }
    // The filter never consumes the event; the box still handles it normally.
    return QDialog::eventFilter(watched, event);
}

// Answers true for any widget that is not a passcode box. Otherwise it answers m_takeBack.Check's
// verdict, where false means the passcode was refused.
bool frmSecurity::CheckPasscodeLeft(QWidget* left) {
    for (int user = 1; user <= 3; ++user) {
        QLineEdit* box = txtUser[user - 1];
        if (box != left) continue;
        // Where the focus goes back to the box, its messages come up once it is there.
        return m_takeBack.Check(box, [&] {
            const SecurityOutcome outcome = m_rules.PasscodeLeft(user, box->text(), confirm);
            for (const QString& id : outcome.messages) ShowLabelMessage(id);
            // When the rules supply a text, for instance to empty a refused box, it replaces what
            // was typed.
            if (outcome.boxText) box->setText(*outcome.boxText);
            return !outcome.focusBack;
        });
    }
    return true;
}

void frmSecurity::cmdOK_Click() {
    // A box left for OK itself is checked first; refused, OK ends with its one message.
    if (!m_pendingChecks.RunPendingChecks(true)) return;
    // While a box is still being handed the focus back, OK does nothing further.
    if (m_takeBack.Busy()) return;
    // A new passcode whose check a press on Cancel kept from running is checked now, its
    // confirmation asked: written only once confirmed. Any other outcome keeps the sheet open
    // on what the box shows now, the focus in it.
    while (const std::optional<int> user = m_rules.UncheckedPasscode(BoxTexts())) {
        QLineEdit* box = txtUser[*user - 1];
        bool confirmed = false;
        m_takeBack.Check(box, [&] {
            const SecurityOutcome outcome = m_rules.CheckPasscode(*user, box->text(), confirm);
            for (const QString& id : outcome.messages) ShowLabelMessage(id);
            if (outcome.boxText) box->setText(*outcome.boxText);
            // Besides no refocus and no replaced text, the same user must no longer be reported
            // unchecked. Otherwise the loop would pick that user again.
            confirmed = !outcome.focusBack && !outcome.boxText &&
                        m_rules.UncheckedPasscode(BoxTexts()) != user;
            // Not confirmed, the box gets the focus for another try.
            return confirmed;
        });
        if (!confirmed) return;
    }
    // With every passcode settled, the rules judge the ticks and the box texts together; the sheet
    // closes only when the outcome says so.
    const SecurityOutcome outcome = m_rules.Ok(CheckBoxValues(), BoxTexts());
    for (const QString& id : outcome.messages) ShowLabelMessage(id);
    if (outcome.close) accept();
}

void frmSecurity::keyPressEvent(QKeyEvent* event) {
    // Esc is no Cancel here.
    if (event->key() == Qt::Key_Escape) {
        // The event is accepted and dropped so that QDialog::keyPressEvent never turns Esc into
        // reject.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ShowSecuritySheet(QWidget* parent) {
    frmSecurity sheet(parent);
    // Load runs before exec, so the sheet opens on the loaded values and captions.
    sheet.Load();
    sheet.exec();
}
