/*
 * Builds the At-Site Temperature Calibration dialog as a view over a clsTemperatureRules member,
 * which holds the values, the busy state and the outcome of every action. Each user action goes to
 * the rules object and is followed by Refresh: combo picks, keystrokes, pastes, edits, focus
 * changes, the buttons and F1. Refresh copies the rules' fields back into the widgets with their
 * signals blocked. Before a unit change, OK or Download, the value boxes edited since their last
 * check are checked through m_takeBack, and a refused box gets the focus back.
 * ShowTemperatureSettings calls LoadSheet before exec, so the rules hold the loaded values before
 * the dialog first shows.
 */
#include "editors/product/frmTemperature.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/clsAllLabels.h"
#include "editors/product/EntryLineEdit.h"

using temperature_dialog::Box;

frmTemperature::frmTemperature(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTemperature"));
    setModal(true);
    QStringList ids;
    // The loop adds 14 consecutive caption ids, and the two ids after it give the OK and Cancel
    // captions. All of them are fetched in one lookup, and text() then reads each caption by its
    // id.
    for (int i = 23170100; i <= 23170113; ++i) ids << QString::number(i);
    ids << QStringLiteral("00000001") << QStringLiteral("00000002");
    const KeyedCollection l = GetAllLabelsObject()->GetLanguageString(ids);
    const KeyedCollection tips = GetAllLabelsObject()->GetLanguageString(
        {QStringLiteral("00001030"), QStringLiteral("00001031"), QStringLiteral("00001032"),
         QStringLiteral("00001033"), QStringLiteral("00001034"), QStringLiteral("00001035"),
         QStringLiteral("00001046")});
    auto text = [&l](const char* id) { return l.Item(QLatin1String(id)).toString(); };
    auto tip = [&tips](const char* id) { return tips.Item(QLatin1String(id)).toString(); };
    auto label = [this](const char* name, const QString& caption) {
        auto* widget = new QLabel(caption, this);
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    setWindowTitle(text("23170100"));
    cboUnits = new QComboBox(this);
    cboUnits->setObjectName(QStringLiteral("cboUnits"));
    cboUnits->addItems({text("23170110"), text("23170111")});
    cboUnits->setToolTip(tip("00001030"));
    cboTemperature = new QComboBox(this);
    cboTemperature->setObjectName(QStringLiteral("cboTemperature"));
    cboTemperature->addItems({text("23170112"), text("23170113")});
    cboTemperature->setToolTip(tip("00001031"));
    txtRefTemp = new EntryLineEdit(this);
    txtRefTemp->setObjectName(QStringLiteral("txtRefTemp"));
    txtRefTemp->setToolTip(tip("00001032"));
    txtCalbTemp = new EntryLineEdit(this);
    txtCalbTemp->setObjectName(QStringLiteral("txtCalbTemp"));
    txtCalbTemp->setToolTip(tip("00001033"));
    txtProbeTemp = new QLineEdit(this);
    txtProbeTemp->setObjectName(QStringLiteral("txtProbeTemp"));
    txtProbeTemp->setToolTip(tip("00001046"));
    txtProbeTemp->setEnabled(false);
    // The probe box is disabled and only shows m_rules.txtProbeTemp. Its Base colour is set for
    // all three colour groups, so the disabled box is painted with the same background it would
    // have when active or inactive.
    QPalette grey = txtProbeTemp->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        grey.setColor(group, QPalette::Base, QColor::fromRgb(QRgb(temperature_dialog::kGrey)));
    txtProbeTemp->setPalette(grey);
    // The degree labels start empty; Refresh gives all three the same m_rules.degreeLabel.
    lblRefDegree = label("lblRefDegree", QString());
    lblCalibDegree = label("lblCalibDegree", QString());
    lblProbeDegree = label("lblProbeDegree", QString());

    auto* grid = new QGridLayout;
    grid->addWidget(label("lblUnits", text("23170101")), 0, 0);
    grid->addWidget(cboUnits, 0, 1);
    grid->addWidget(label("lblTempComp", text("23170102")), 1, 0);
    grid->addWidget(cboTemperature, 1, 1);
    grid->addWidget(label("lblRefTemp", text("23170103")), 2, 0);
    grid->addWidget(txtRefTemp, 2, 1);
    grid->addWidget(lblRefDegree, 2, 2);
    grid->addWidget(label("lblCalibTemp", text("23170104")), 3, 0);
    grid->addWidget(txtCalbTemp, 3, 1);
    grid->addWidget(lblCalibDegree, 3, 2);
    grid->addWidget(label("lblProbetemp", text("23170106")), 4, 0);
    grid->addWidget(txtProbeTemp, 4, 1);
    grid->addWidget(lblProbeDegree, 4, 2);

    auto button = [this](const char* name, const QString& caption, const QString& toolTip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(toolTip);
        return b;
    };
    cmdDownload = button("cmdDownload", text("23170108"), tip("00001034"));
    cmdUpload = button("cmdUpload", text("23170109"), tip("00001035"));
    cmdOK = button("cmdOK", text("00000001"), QString());
    cmdCancel = button("cmdCancel", text("00000002"), QString());
    // Enter presses the button that has the focus, and OK anywhere else.
    cmdOK->setDefault(true);
    // A mouse press on Cancel leaves the focus where it is, so no check runs for it. A press on
    // OK does the same: OK checks the box that keeps the focus, once.
    cmdCancel->setFocusPolicy(Qt::TabFocus);
    cmdOK->setFocusPolicy(Qt::TabFocus);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdDownload);
    buttons->addWidget(cmdUpload);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // If the take-back is busy or a box is refused, SelectUnits is skipped. Refresh then sets the
    // combo back to m_rules.cboUnits, which undoes the user's pick.
    connect(cboUnits, &QComboBox::activated, this, [this](int i) {
        // Another unit converts what the boxes show: an edit not checked yet is checked first.
        if (!m_takeBack.Busy() && CheckEditedBoxes()) m_rules.SelectUnits(i);
        Refresh();
    });
    // A compensation change needs no box check, because it does not read what the value boxes
    // show.
    connect(cboTemperature, &QComboBox::activated, this, [this](int i) {
        m_rules.SelectCompensation(i);
        Refresh();
    });
    SetupBox(txtRefTemp, Box::RefTemp);
    SetupBox(txtCalbTemp, Box::CalbTemp);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (m_takeBack.Busy()) return;
        // Every box edited since its last check is checked first; a refused one keeps the dialog.
        if (!CheckEditedBoxes()) return;
        // When OK returns anything other than Close, the dialog stays open and Refresh shows the
        // state the rules were left in.
        const temperature_dialog::Result result = m_rules.OK();
        Refresh();
        if (result == temperature_dialog::Result::Close) accept();
    });
    // pressed fires on mouse down, before clicked, so the rules hear of the Cancel press before
    // reject asks them through CanClose.
    connect(cmdCancel, &QPushButton::pressed, this, [this] { m_rules.CancelMouseDown(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdDownload, &QPushButton::clicked, this, [this] {
        if (m_takeBack.Busy() || !CheckEditedBoxes()) return;
        m_rules.Download();
        Refresh();
    });
    // Unlike Download, Upload runs without checking edited boxes. Its button is disabled before
    // the call, and Refresh afterwards sets it from unitButtonsEnabled.
    connect(cmdUpload, &QPushButton::clicked, this, [this] {
        cmdUpload->setEnabled(false);
        m_rules.Upload();
        Refresh();
    });
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { m_rules.ShowHelp(); });
    // This lets the rules redraw the dialog whenever their busy state changes. While they are
    // busy, the combos, OK and Cancel are disabled.
    m_rules.onBusyChanged = [this] { Refresh(); };
}

// Wires one value box to the rules: key and paste filters, text edits, focus in and the check on
// focus out.
void frmTemperature::SetupBox(EntryLineEdit* edit, Box box) {
    edit->keyFilter = [this](const QString& text, int, QChar key) {
        return m_rules.FilterKey(text, key);
    };
    edit->pasteFilter = [this](const QString& text, int start, int length, const QString& pasted) {
        return m_rules.Paste(text, start, length, pasted);
    };
    // textEdited fires only for user edits, not for setText, so Refresh writing the rules' text
    // back does not feed it to SetBoxText again.
    connect(edit, &QLineEdit::textEdited, this,
            [this, box](const QString& text) { m_rules.SetBoxText(box, text); });
    edit->onFocusIn = [this, box] {
        m_rules.BoxGotFocus(box);
        Refresh();
    };
    // BoxLostFocus returning false marks the box refused, and m_takeBack gives it the focus back.
    // Refresh runs either way, so a message or a change of text made by the rules shows at once.
    edit->CheckOnFocusOut(m_takeBack, [this, box] {
        const bool ok = m_rules.BoxLostFocus(box);
        Refresh();
        return ok;
    });
}

// Each Box is paired with its widget so that the take-back can give the focus to the box the rules
// refuse. The rules are told which box has the focus, if any.
bool frmTemperature::CheckEditedBoxes() {
    // A refused box takes the focus, keeping its text for correction, before its message.
    return m_takeBack.CheckBoxes<Box>(
        {{Box::RefTemp, txtRefTemp}, {Box::CalbTemp, txtCalbTemp}},
        [this](const Box* focused) { return m_rules.CheckEditedBoxes(focused); },
        [this] { Refresh(); });
}

void frmTemperature::LoadSheet() {
    m_rules.Load();
    Refresh();
}

// The combo blockers stop currentIndexChanged while the rules' indexes are written back.
void frmTemperature::Refresh() {
    const QSignalBlocker units(cboUnits);
    const QSignalBlocker compensation(cboTemperature);
    cboUnits->setCurrentIndex(m_rules.cboUnits);
    cboTemperature->setCurrentIndex(m_rules.cboTemperature);
    // Upload and Download do not follow the busy flag; they take unitButtonsEnabled from the rules
    // on their own.
    const bool idle = !m_rules.IsBusy();
    cboUnits->setEnabled(idle);
    cboTemperature->setEnabled(idle);
    cmdOK->setEnabled(idle);
    cmdCancel->setEnabled(idle);
    cmdUpload->setEnabled(m_rules.unitButtonsEnabled);
    cmdDownload->setEnabled(m_rules.unitButtonsEnabled);
    // Text is replaced only when it differs, so a box whose text the rules left unchanged keeps
    // its cursor position and selection.
    for (auto [edit, text] : {std::pair{static_cast<QLineEdit*>(txtRefTemp), m_rules.txtRefTemp},
                              std::pair{static_cast<QLineEdit*>(txtCalbTemp), m_rules.txtCalbTemp},
                              std::pair{txtProbeTemp, m_rules.txtProbeTemp}}) {
        const QSignalBlocker block(edit);
        if (edit->text() != text) edit->setText(text);
    }
    for (QLabel* degree : {lblRefDegree, lblCalibDegree, lblProbeDegree})
        degree->setText(m_rules.degreeLabel);
}

// The Escape key, the Cancel button and closing the window all reach reject. When CanClose returns
// false the dialog stays open.
void frmTemperature::reject() {
    if (!m_rules.CanClose()) return;
    QDialog::reject();
}

// The dialog lives on the stack for one modal run and is destroyed when exec returns. Its rules
// object goes with it, so nothing carries over to the next opening.
void ShowTemperatureSettings() {
    frmTemperature dialog(QApplication::activeWindow());
    dialog.LoadSheet();
    dialog.exec();
}
