/*
 * Holds the printer label editor's state. Load reads labels 1 to 99, or 1 to 83 when the firmware
 * family is not supported, and gives each row a usage text and possibly protection. OpenRow puts a
 * row's text into the edit box and refuses protected rows with a message; Enter then takes the box
 * text into the row and marks the label when the text changed. Ok stores only marked labels, after
 * a CC login. The validator filters typed text with the device text rule and caps it at
 * kTextWidth.
 */
#include "editors/pricing_reports/PrinterLabelEditor.h"

#include "core/EntryFilters.h"
#include "core/FirmwareFamily.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "model/clsCCLoginInfo.h"
#include "model/clsPrinterLabels.h"

namespace {

// Only the row's shown text is replaced with this; m_texts keeps the loaded text.
const QString kBlank = QStringLiteral("{blank}");
const QString kDashes = QStringLiteral("--");

// These rows are refused whatever their text.
bool AlwaysProtected(int n) {
    return n == 17 || n == 82 || n == 83 || (n >= 91 && n <= 97);
}
// These rows are refused only while their loaded text is blank after trimming.
bool ProtectedWhenBlank(int n) {
    return n == 43 || n == 44 || (n >= 79 && n <= 81) || (n >= 84 && n <= 90) || n == 98 || n == 99;
}

}  // namespace

void PrinterLabelEditor::Load(const QString& familyId) {
    m_last = IsSupportedFirmware(familyId) ? 99 : 83;
    // Row 0 and rows above m_last stay empty, because labels are 1-based.
    m_rows.fill(Row());
    m_texts.fill(QString());
    m_marks.fill(false);
    for (int n = 1; n <= m_last; ++n) {
        m_texts[n] = gobjPrinterLabels ? gobjPrinterLabels->GetPrinterLabel(n) : QString();
        m_rows[n].text = m_texts[n];
        Classify(n);
    }
    m_changed = false;
    m_editRow = 0;
    m_editText = QStringLiteral(" ");
    m_editEnabled = true;
}

void PrinterLabelEditor::Classify(int n) {
    Row& row = m_rows[n];
    static const QStringList kLetters1{"A1", "B1", "C1", "D1", "E1", "F1"};
    static const QStringList kLetters2{"A2", "D2", "A3", "B2", "C2", "D3", "E2", "F2"};
    // The ranges are tested in order, so protection applies only outside the usage ranges; for
    // example, a blank 43 is protected, while a 43 with text stays editable with no usage.
    if ((n >= 1 && n <= 16) || (n >= 18 && n <= 28))
        row.usage = GetLabelText(QStringLiteral("22150100"));
    else if (n >= 29 && n <= 34)
        row.usage = kLetters1.at(n - 29);
    else if (n >= 35 && n <= 42)
        row.usage = kLetters2.at(n - 35);
    else if (n >= 45 && n <= 70)
        row.usage = GetLabelText(QStringLiteral("22160100"));
    else if (n >= 71 && n <= 74)
        row.usage = QStringLiteral("Header");
    else if (n >= 75 && n <= 78)
        row.usage = QStringLiteral("Trailer");
    else if (AlwaysProtected(n)) {
        row.usage = kDashes;
        row.protectedRow = true;
    } else if (ProtectedWhenBlank(n) && row.text.trimmed().isEmpty()) {
        row.text = kBlank;
        row.usage = kDashes;
        row.protectedRow = true;
    }
}

bool PrinterLabelEditor::IsProtected(int label) const {
    return label >= 1 && label <= m_last && m_rows[label].protectedRow;
}

PrinterLabelEditor::OpenResult PrinterLabelEditor::OpenRow(int label, bool byEnterKey) {
    if (label < 1 || label > m_last) return OpenResult::Nothing;
    m_editRow = label;
    m_editText = m_rows[label].text;
    m_editBox.Show(m_editText);
    if (IsProtected(label)) {
        // Both paths refuse a protected row; the box and Enter button stay disabled.
        m_editEnabled = false;
        m_editRow = 0;
        const bool reserved = label >= 91 && label <= 97;
        MessageBoxes().Show(
            GetLabelText(reserved ? QStringLiteral("22240102") : QStringLiteral("22240103")),
            MsgButtons::OK, reserved ? MsgIcon::Information : MsgIcon::Critical);
        return reserved ? OpenResult::RefusedReserved : OpenResult::RefusedProtected;
    }
    Q_UNUSED(byEnterKey);
    m_editEnabled = true;
    return OpenResult::Opened;
}

bool PrinterLabelEditor::Enter(const QString& boxText) {
    if (m_editRow < 1 || m_editRow > m_last || !m_editEnabled) return false;
    // Only a text that differs from what OpenRow showed marks the label; the row shows the box
    // text either way.
    if (m_editBox.Changed(boxText)) {
        m_changed = true;
        m_marks[m_editRow] = true;
        m_texts[m_editRow] = boxText;
    }
    m_rows[m_editRow].text = boxText;
    m_editRow = 0;
    m_editText.clear();
    return true;
}

bool PrinterLabelEditor::Ok() {
    // Without an edit the sheet closes without a login.
    if (!m_changed) return true;
    if (!gobjCCLoginInfo || !gobjCCLoginInfo->GetCCLoginStatus()) {
        MainWindow().ShowCCLogin();
        // If the user is still not logged in after the dialog, the sheet stays open.
        if (!gobjCCLoginInfo || !gobjCCLoginInfo->GetCCLoginStatus()) return false;
    }
    if (gobjPrinterLabels)
        for (int n = 1; n <= kMaxLabel; ++n)
            if (m_marks[n]) gobjPrinterLabels->SetPrinterLabel(n, m_texts[n]);
    return true;
}

QString PrinterLabelValidator::Filter(const QString& input) {
    return FilterText(DeviceTextRule(), input);
}

QValidator::State PrinterLabelValidator::validate(QString& input, int& pos) const {
    const QString filtered = Filter(input);
    if (filtered.size() > PrinterLabelEditor::kTextWidth) return Invalid;
    if (filtered == input) return Acceptable;
    // Letters are raised in place; refused characters are dropped.
    pos = qMin(static_cast<int>(Filter(input.left(pos)).size()), static_cast<int>(filtered.size()));
    input = filtered;
    return Acceptable;
}

void PrinterLabelValidator::fixup(QString& input) const {
    // Texts that are too long are cut to kTextWidth after filtering.
    input = Filter(input).left(PrinterLabelEditor::kTextWidth);
}
