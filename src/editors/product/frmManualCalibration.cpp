/*
 * Builds two modal Qt dialogs over their rules objects. The table editor shows one of four
 * calibration tables as eight rows, each a button and two labels coloured from the rules' Row
 * data. A row's button opens the point editor on the current points, and only an accepted editor
 * hands its points back to UpdateFlowEncoderValues before the table redraws. The point editor
 * shows the previous flow rate and encoder counts beside two boxes whose edits go through
 * PointValidator. Its OK and Delete ask clsFlowRateInputRules whether to accept, reject or stay
 * open. ShowManualCalibration loads and runs the table editor.
 */
#include "editors/product/frmManualCalibration.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

#include "core/clsAllLabels.h"
#include "core/widgets/EntryInput.h"

using namespace manual_calibration;

namespace {

// Drops single '&' access-key marks but keeps a doubled "&&" as one literal '&', so "Save &&
// &Exit" becomes "Save & Exit". The \x01 placeholder keeps doubled marks from being removed by the
// second step.
QString WithoutAccessKey(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// The point editor's boxes take the digits and "." only, typed or pasted; a text the program
// put into the box (with the PC's decimal symbol) stays editable.
class PointValidator : public QValidator {
  public:
    // The validator is parented to the box, so the box owns it and findChild finds it. m_last
    // follows every text change, so validate judges each proposed text against the text before the
    // edit.
    explicit PointValidator(QLineEdit* edit) : QValidator(edit) {
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_last = text; });
    }
    State validate(QString& input, int&) const override {
        // Any input AcceptsEdit refuses is Invalid, never Intermediate, so the box keeps its
        // previous text.
        return clsFlowRateInputRules::AcceptsEdit(m_last, input) ? Acceptable : Invalid;
    }
    // The box is about to show `text` put there by the program.
    void Shows(const QString& text) { m_last = text; }

  private:
    QString m_last;
};

// Puts a text of the program into a point box: shown whole and editable, whatever it holds.
void SetPointText(QLineEdit* box, const QString& text) {
    // The static_cast relies on the constructor having given each point box a PointValidator. The
    // validator is told before setText, so the next edit is judged against this text.
    if (auto* validator = box->findChild<QValidator*>())
        static_cast<PointValidator*>(validator)->Shows(text);
    box->setText(text);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text = QString()) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

// --- The point editor ---

frmFlowRateInput::frmFlowRateInput(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmFlowRateInput"));
    setModal(true);
    // Every caption comes from this one GetLanguageString call, and text() reads the captions back
    // by id.
    const KeyedCollection l = GetAllLabelsObject()->GetLanguageString(
        {QStringLiteral("27060102"), QStringLiteral("27060103"), QStringLiteral("27060104"),
         QStringLiteral("27060105"), QStringLiteral("24190105"), QStringLiteral("00000001"),
         QStringLiteral("00000002"), QStringLiteral("00000006")});
    auto text = [&l](const char* id) { return l.Item(QLatin1String(id)).toString(); };
    auto* Frame1 = new QGroupBox(text("27060102"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lblFlowRate = MakeLabel(this, QStringLiteral("lblFlowRate"));
    lblEncoderCounter = MakeLabel(this, QStringLiteral("lblEncoderCounter"));
    auto* previous = new QGridLayout(Frame1);
    previous->addWidget(MakeLabel(this, QStringLiteral("lblPrevFR"), text("27060105")), 0, 0);
    previous->addWidget(lblFlowRate, 0, 1);
    previous->addWidget(MakeLabel(this, QStringLiteral("lblPrevEC"), text("24190105")), 1, 0);
    previous->addWidget(lblEncoderCounter, 1, 1);
    auto* Frame2 = new QGroupBox(text("27060103"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    txtFlowRate = new QLineEdit(this);
    txtFlowRate->setObjectName(QStringLiteral("txtFlowRate"));
    txtEncoderCounter = new QLineEdit(this);
    txtEncoderCounter->setObjectName(QStringLiteral("txtEncoderCounter"));
    // Each box gets its own validator, which tracks only that box's text.
    for (QLineEdit* edit : {txtFlowRate, txtEncoderCounter}) {
        edit->setValidator(new PointValidator(edit));
        RouteEntryInput(edit);
    }
    auto* current = new QGridLayout(Frame2);
    current->addWidget(MakeLabel(this, QStringLiteral("lblFR"), text("27060105")), 0, 0);
    current->addWidget(txtFlowRate, 0, 1);
    current->addWidget(MakeLabel(this, QStringLiteral("lblEC"), text("24190105")), 1, 0);
    current->addWidget(txtEncoderCounter, 1, 1);
    cmdOK = new QPushButton(text("00000001"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(text("00000002"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdDelete = new QPushButton(text("00000006"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdDelete);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addLayout(buttons);
    setWindowTitle(text("27060104"));
    connect(cmdOK, &QPushButton::clicked, this, &frmFlowRateInput::OnOK);
    connect(cmdDelete, &QPushButton::clicked, this, &frmFlowRateInput::OnDelete);
    // Cancel rejects at once, without checking the boxes.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Must run before exec, since it fills the rules and every widget from them. slot is zero-based,
// so slot 0 titles the editor with 1.
void frmFlowRateInput::Prepare(int table, int slot, const CalibPoints& points) {
    m_rules.Prepare(table, slot, points);
    setWindowTitle(GetLabelText(QStringLiteral("27060104")) + u' ' + QString::number(slot + 1));
    lblFlowRate->setText(m_rules.PreviousFlowRate());
    lblEncoderCounter->setText(m_rules.PreviousEncoderCounts());
    SetPointText(txtFlowRate, m_rules.FlowRateText());
    SetPointText(txtEncoderCounter, m_rules.EncoderCountsText());
    // Delete is available only when the rules allow it for this slot.
    cmdDelete->setEnabled(m_rules.DeleteEnabled());
    txtFlowRate->setFocus();
}

void frmFlowRateInput::OnOK() {
    // Refused, the box to correct takes the focus, then the message comes up.
    PointResult result = PointResult::StayOpen;
    // The lambda answers nullptr for Changed and Close; for StayOpen it picks the box to correct
    // by focusEncoderCounts.
    m_takeBack.CheckEntries([this, &result]() -> QWidget* {
        result = m_rules.OK(txtFlowRate->text(), txtEncoderCounter->text());
        if (result != PointResult::StayOpen) return nullptr;
        return m_rules.focusEncoderCounts ? txtEncoderCounter : txtFlowRate;
    });
    // Changed accepts, so the caller takes Points(); Close rejects and leaves the table untouched;
    // StayOpen keeps the dialog.
    if (result == PointResult::Changed) accept();
    if (result == PointResult::Close) reject();
}

void frmFlowRateInput::OnDelete() {
    // A Delete that does not change the points keeps the dialog open and refreshes the Delete
    // button from the rules.
    if (m_rules.Delete() == PointResult::Changed) {
        accept();
        return;
    }
    cmdDelete->setEnabled(m_rules.DeleteEnabled());
}

// --- The table editor ---

frmManualCalibration::frmManualCalibration(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmManualCalibration"));
    setModal(true);
    const KeyedCollection l = GetAllLabelsObject()->GetLanguageString(
        {QStringLiteral("27010130"), QStringLiteral("24190101"), QStringLiteral("24190102"),
         QStringLiteral("17140138"), QStringLiteral("24190103"), QStringLiteral("24190104"),
         QStringLiteral("24190105"), QStringLiteral("24190114"), QStringLiteral("00000001"),
         QStringLiteral("00000002")});
    auto text = [&l](const char* id) { return l.Item(QLatin1String(id)).toString(); };
    setWindowTitle(WithoutAccessKey(text("27010130")));
    auto* fraCalibProduct = new QGroupBox(text("24190101"), this);
    fraCalibProduct->setObjectName(QStringLiteral("fraCalibProduct"));
    cboCalibrationNum = new QComboBox(this);
    cboCalibrationNum->setObjectName(QStringLiteral("cboCalibrationNum"));
    // Four tables, listed 1 to 4; combo index i selects table i through SelectTable.
    for (int n = 1; n <= 4; ++n)
        cboCalibrationNum->addItem(text("17140138") + u' ' + QString::number(n));
    auto* select = new QHBoxLayout(fraCalibProduct);
    select->addWidget(MakeLabel(this, QStringLiteral("lblSelect"), text("24190102")));
    select->addWidget(cboCalibrationNum, 1);
    auto* fraCalibration = new QGroupBox(text("24190103"), this);
    fraCalibration->setObjectName(QStringLiteral("fraCalibration"));
    auto* grid = new QGridLayout(fraCalibration);
    grid->addWidget(MakeLabel(this, QStringLiteral("lblFlowRateHeader"), text("24190104")), 0, 1);
    grid->addWidget(MakeLabel(this, QStringLiteral("lblEncoderCountsHeader"), text("24190105")), 0,
                    2);
    // Eight slots per table. The rate buttons turn off autoDefault, so focusing one does not make
    // it the default button that Enter presses.
    for (int s = 0; s < 8; ++s) {
        cmdCalibrationRates[s] =
            new QPushButton(QStringLiteral("Calibration Rate %1").arg(s + 1), this);
        cmdCalibrationRates[s]->setObjectName(QStringLiteral("cmdCalibrationRates%1").arg(s));
        cmdCalibrationRates[s]->setAutoDefault(false);
        lblFlowRate[s] = MakeLabel(this, QStringLiteral("lblFlowRate%1").arg(s));
        lblEncoderCount[s] = MakeLabel(this, QStringLiteral("lblEncoderCount%1").arg(s));
        for (QLabel* label : {lblFlowRate[s], lblEncoderCount[s]}) {
            // Autofill lets the palette's Window colour, set in ShowTable, paint the label's
            // background.
            label->setAutoFillBackground(true);
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
            label->setMinimumWidth(140);
        }
        grid->addWidget(cmdCalibrationRates[s], s + 1, 0);
        grid->addWidget(lblFlowRate[s], s + 1, 1);
        grid->addWidget(lblEncoderCount[s], s + 1, 2);
        connect(cmdCalibrationRates[s], &QPushButton::clicked, this, [this, s] { OpenPoint(s); });
    }
    auto* lblManualDescription =
        MakeLabel(this, QStringLiteral("lblManualDescription"), text("24190114"));
    lblManualDescription->setWordWrap(true);
    cmdOK = new QPushButton(text("00000001"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(text("00000002"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraCalibProduct);
    layout->addWidget(fraCalibration);
    layout->addWidget(lblManualDescription);
    layout->addLayout(buttons);

    // activated fires only on a user's choice, so LoadSheet's setCurrentIndex(0) does not reach
    // SelectTable. A choice switches the rules' table and redraws all eight rows.
    connect(cboCalibrationNum, &QComboBox::activated, this, [this](int i) {
        m_rules.SelectTable(i);
        ShowTable();
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // The dialog closes only when the rules answer Close; otherwise it stays open.
        if (m_rules.OK() == OkResult::Close) accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // By default the editor runs with exec and its result code is returned.
    runPointEditor = [](frmFlowRateInput& editor) { return editor.exec(); };
}

void frmManualCalibration::LoadSheet() {
    // Load runs before the combo resets to the first entry and the table is drawn, so ShowTable
    // sees the loaded rows.
    m_rules.Load();
    cboCalibrationNum->setCurrentIndex(0);
    ShowTable();
}

void frmManualCalibration::ShowTable() {
    // Each slot's labels get the row's texts and its backColor, read as an RGB value, and its
    // button follows buttonEnabled.
    const std::array<Row, 8> rows = m_rules.Rows();
    for (int s = 0; s < 8; ++s) {
        lblFlowRate[s]->setText(rows[s].flowRate);
        lblEncoderCount[s]->setText(rows[s].encoderCounts);
        for (QLabel* label : {lblFlowRate[s], lblEncoderCount[s]}) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window, QColor::fromRgb(QRgb(rows[s].backColor)));
            label->setPalette(palette);
        }
        cmdCalibrationRates[s]->setEnabled(rows[s].buttonEnabled);
    }
}

void frmManualCalibration::OpenPoint(int slot) {
    // The editor lives on the stack for this call only; a rejected editor leaves the rules and the
    // table as they were.
    frmFlowRateInput editor(this);
    editor.Prepare(m_rules.Table(), slot, m_rules.objCalibPoints);
    if (runPointEditor(editor) == QDialog::Accepted) {
        m_rules.UpdateFlowEncoderValues(editor.Points());
        ShowTable();
    }
}

void ShowManualCalibration() {
    // Parented to the active window and run modally, with LoadSheet called before exec.
    frmManualCalibration editor(QApplication::activeWindow());
    editor.LoadSheet();
    editor.exec();
}
