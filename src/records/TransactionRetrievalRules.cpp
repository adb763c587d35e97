/*
 * Keeps the transaction retrieval sheet's rules as data. The two number boxes are checked on
 * leaving and again by View and Print, the four button states are announced through onChanged, and
 * a 24-row grid holds titles and one column per record. View checks the login, the user's right
 * and the count, then has the global clsRetrieveRecords read that many records from the unit and
 * copies them into the grid. Print checks the print number against the count box and the unit
 * printer, then asks the unit to print one record. m_busy is set while the unit is waited on, so
 * another View or Print returns at once.
 */
#include "records/TransactionRetrievalRules.h"

#include <cmath>

#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modDecimalThousand.h"
#include "model/DisplayPatternBuilder.h"
#include "model/FileState.h"
#include "model/clsPrinterLabels.h"
#include "model/clsSetUpLoginInfo.h"
#include "model/clsTemperature.h"
#include "model/clsVersionNumber.h"
#include "records/RecordTransfer.h"

namespace {

QString Label(const char* id) {
    return GetLabelText(QString::fromLatin1(id));
}

void Tell(const QString& text) {
    MessageBoxes().Show(text, MsgButtons::OK);
}

// Without a printer-labels object every printer label reads as empty, so the custom-field titles
// then fall back to their default captions.
QString PrinterLabel(int number) {
    return gobjPrinterLabels ? gobjPrinterLabels->GetPrinterLabel(number) : QString();
}

// "Enter a value from 1 to <upper>".
QString RangeMessage(int upper) {
    // With upper 50 the text is label 00000018, " 1 ", label 00000019, a space and "50".
    return Label("00000018") + QStringLiteral(" 1 ") + Label("00000019") + QLatin1Char(' ') +
           QString::number(upper);
}

// The number a box's text reads as (the unit's decimal symbol), or nothing.
std::optional<double> BoxNumber(const QString& text) {
    bool ok = false;
    // The ok flag, not the value, decides whether the text counts as a number.
    const double value = ConvertToDouble(text, &ok);
    if (!ok) return std::nullopt;
    return value;
}

// A box's number as a whole count, halves to even.
int WholeNumber(double value) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

// Rows 1 to 12: the printer label of each row's title.
constexpr int kTitleLabels[] = {10, 17, 1, 2, 16, 18, 19, 5, 4, 6, 21, 26};

}  // namespace

// ---- The grid ---------------------------------------------------------------------------------

RecordGrid::RecordGrid(int columns) {
    // Every one of the kRows rows gets the same count of default cells, which is why ColumnCount
    // can read row 0 for all rows.
    for (int r = 0; r < kRows; ++r) cells.append(QList<RecordGridCell>(columns));
}

void RecordGrid::CutTo(int columns) {
    // A larger count pads each row with default cells, and a smaller one drops the trailing cells.
    for (QList<RecordGridCell>& row : cells) row.resize(columns);
}

QString RecordNumberText(double value) {
    const QString locale = GetLocaleDecimalSymbol();
    QString text = FormatPattern(value, QStringLiteral("0.00"));
    // FormatPattern writes the unit's decimal symbol; turning it into a point lets the prefix
    // checks below find "0." in one form.
    text.replace(locale, QStringLiteral("."));
    // "#.00" writes no digit before the point for an integer part of 0.
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    // For example 0.5 formats as "0.50", becomes ".50" above, and only then goes through the
    // display formatting; -0.25 becomes "-.25".
    return FormatDisplayNumber(QVariant(text));
}

float RecordTemperature(float fahrenheit) {
    // Units value 1 converts to Celsius; any other value, or no temperature object, keeps
    // Fahrenheit.
    if (gobjTemperature && gobjTemperature->TemperatureUnits() == 1)
        return clsTemperature::ToCelcius(fahrenheit);
    return fahrenheit;
}

QString RecordTemperatureText(float fahrenheit) {
    return FormatDisplayNumber(QVariant::fromValue(RecordTemperature(fahrenheit)));
}

RecordGrid BuildRecordGrid(const QList<TransactionRecord>& records) {
    // One title column plus one column per record; with no records the grid has only the title
    // column.
    RecordGrid grid(static_cast<int>(records.size()) + 1);
    grid.At(0, 0).text = Label("00000003");
    // Row r takes printer label kTitleLabels[r - 1]; for example row 3 takes label 1 and row 12
    // takes label 26.
    for (int r = 1; r <= 12; ++r) grid.At(r, 0).text = PrinterLabel(kTitleLabels[r - 1]);
    for (int i = 0; i < 7; ++i) {
        // Rows 13 to 19 take printer labels 91 to 97; for example i = 2 reads label 93 and, when
        // it is empty, falls back to caption 30000012.
        QString title = PrinterLabel(91 + i);
        // The default captions 30000004, 30000008, ... 30000028.
        if (title.isEmpty())
            title =
                GetLabelText(QStringLiteral("%1").arg(30000004 + 4 * i, 8, 10, QLatin1Char('0')));
        grid.At(13 + i, 0).text = title;
    }
    const QString recordTitle = Label("08090108");
    for (int k = 1; k <= records.size(); ++k) {
        const TransactionRecord& record = records[k - 1];
        // The helpers below all write into column k, the record's 1-based position.
        auto cell = [&](int row) -> RecordGridCell& { return grid.At(row, k); };
        auto number = [&](int row, double value) {
            cell(row).text = RecordNumberText(value);
            cell(row).number = value;
        };
        auto single = [&](int row, float value) {
            cell(row).text = RecordNumberText(value);
            // The float's number is widened through SingleToDouble, while its text is formatted
            // from the float as passed.
            cell(row).number = SingleToDouble(value);
        };
        // Each column title is label 08090108, a space and k, so the third record's title ends in
        // " 3".
        cell(0).text = recordTitle + QLatin1Char(' ') + QString::number(k);
        cell(1).text = QString::number(record.Number);
        cell(1).number = record.Number;
        // A record of Kind 2 leaves row 2 empty.
        if (record.Kind != 2) cell(2).text = record.Text2;
        cell(3).text = record.DateTime1;
        cell(4).text = record.DateTime2;
        cell(5).text = record.Text1;
        // Flag bit value 2 decides rows 8 to 10. When it is set, row 9 gets Double4 and row 10 the
        // temperature, and row 8 is grey and empty unless Kind is 3, which fills it with Double3
        // on white. When it is clear, row 8 gets Double3 and rows 9 and 10 are grey and empty.
        if (record.Flags & 2) {
            cell(8).shade = CellShade::Grey;
            number(9, record.Double4);
            const float temperature = RecordTemperature(record.Temperature);
            cell(10).text = RecordTemperatureText(record.Temperature);
            // Row 10 keeps the converted temperature as its number, so the export matches the
            // shown text's units.
            cell(10).number = SingleToDouble(temperature);
            if (record.Kind == 3) {
                number(8, record.Double3);
                cell(8).shade = CellShade::White;
            }
        } else {
            number(8, record.Double3);
            cell(9).shade = CellShade::Grey;
            cell(10).shade = CellShade::Grey;
        }
        number(6, record.Double1);
        number(7, record.Double2);
        single(11, record.Single3);
        number(12, record.Double5);
        const QString custom[] = {record.CustomFieldValue1, record.CustomFieldValue2,
                                  record.CustomFieldValue3, record.CustomFieldValue4,
                                  record.CustomFieldValue5, record.CustomFieldValue6,
                                  record.CustomFieldValue7};
        for (int i = 0; i < 7; ++i) cell(13 + i).text = custom[i];
    }
    return grid;
}

// ---- The sheet --------------------------------------------------------------------------------

void TransactionRetrievalRules::Open() {
    // A unit that does not answer leaves 0, and every count is then refused with message 00000072.
    m_storedRecords = RecordTransfer().UploadNumberOfTransactions().value_or(0);
    m_grid = RecordGrid();
    m_records.clear();
    // Only Close is enabled at first; View waits for a non-empty count text.
    SetButtons(false, false, false, true);
    RecordProgress().SetVisible(false);
}

quint8 TransactionRetrievalRules::UpperBound() const {
    // For example 120 stored records cap at 99, 40 stay 40 and 0 stays 0.
    return static_cast<quint8>(std::min<int>(m_storedRecords, kMostRecords));
}

void TransactionRetrievalRules::SetButtons(bool view, bool save, bool print, bool close) {
    // onChanged is called on every call, even when no state changed.
    m_buttons = {view, save, print, close};
    if (onChanged) onChanged();
}

void TransactionRetrievalRules::NumRecordsChanged(const QString& text) {
    // Only enables View; emptying the text again does not disable it.
    if (!text.isEmpty() && !m_buttons.view)
        SetButtons(true, m_buttons.save, m_buttons.print, m_buttons.close);
}

NumberBoxOutcome TransactionRetrievalRules::CheckNumRecords(const QString& text, bool* passed) {
    *passed = false;
    const std::optional<double> number = BoxNumber(text);
    // A text that is no number is cleared and refocused with message 00000026.
    if (!number) return {true, QString(), true, Label("00000026")};
    // An out-of-range count is replaced by the bound itself. With 40 stored, 150 becomes "40" with
    // the range message up to 40; with none stored the text becomes "0" with 00000072.
    if (*number < 1 || *number > UpperBound()) {
        return {true, QString::number(UpperBound()), true,
                m_storedRecords == 0 ? Label("00000072") : RangeMessage(UpperBound())};
    }
    *passed = true;
    return {};
}

NumberBoxOutcome TransactionRetrievalRules::CheckPrintRecord(const QString& text, bool* passed) {
    *passed = false;
    const std::optional<double> number = BoxNumber(text);
    if (!number) return {true, QString(), true, Label("00000026")};
    // Unlike the count box, an out-of-range print number is cleared rather than replaced.
    if (*number < 1 || *number > kMostPrintNumber)
        return {true, QString(), true, RangeMessage(kMostPrintNumber)};
    *passed = true;
    return {};
}

NumberBoxOutcome TransactionRetrievalRules::LeaveNumRecords(const QString& text,
                                                            bool leftForClose) {
    // Leaving for Close neither checks nor changes the box's text.
    if (leftForClose) return {};
    bool passed = false;
    return CheckNumRecords(text, &passed);
}

NumberBoxOutcome TransactionRetrievalRules::LeavePrintRecord(const QString& text,
                                                             bool leftForClose) {
    if (leftForClose) return {};
    bool passed = false;
    return CheckPrintRecord(text, &passed);
}

void TransactionRetrievalRules::EndRetrieval() {
    IRecordProgress& progress = RecordProgress();
    progress.SetVisible(false);
    // Hides the progress bar and clears its caption, whatever way the retrieval ended.
    progress.SetCaption(QString());
}

NumberBoxOutcome TransactionRetrievalRules::View(const QString& numRecordsText) {
    if (m_busy) return {};
    // With security on and nobody logged in, the login comes first; cancelled, nothing happens.
    clsSetUpLoginInfo* login = GetSetUpLoginInfoObject();
    const bool loggedIn = login->IsSetupLoginSatisfied(true);
    // The login cancel flag is cleared after the login check whether or not it succeeded.
    gblnLoginCancel = false;
    if (!loggedIn) return {};
    const quint8 user = login->GetCurrentUser();
    // Only users 2 and 3 are checked for the view right; any other logged-in user goes on.
    if ((user == 2 || user == 3) && !login->CheckAssignments(user, kRightViewRecords)) {
        Tell(Label("00000034"));
        return {};
    }
    // The retrieval never runs with a count the box would not take: no number (or 0) is
    // refused as such, a number above the bound as on leaving the box.
    const std::optional<double> number = BoxNumber(numRecordsText);
    // A value such as 0.4 rounds to 0 and is refused here with 00000026 and no text change. A
    // number such as 150 goes on to CheckNumRecords, whose replacement and message are returned
    // for the box.
    if (!number || WholeNumber(*number) < 1) {
        Tell(Label("00000026"));
        return {};
    }
    bool passed = false;
    const NumberBoxOutcome refused = CheckNumRecords(numRecordsText, &passed);
    if (!passed) return refused;
    // The count asked for is the rounded box value, so 2.5 asks for 2.
    const int asked = WholeNumber(*number);

    // A fresh retrieval object replaces any earlier one, even when the unit then turns out not
    // connected.
    gobjRetrieveRecords = std::make_unique<clsRetrieveRecords>();
    if (!gblnQDTConnected) {
        Tell(Label("00000053"));
        SetButtons(true, false, false, true);
        EndRetrieval();
        return {};
    }
    m_busy = true;
    // All four buttons, Close included, are disabled while the unit sends the records.
    SetButtons(false, false, false, false);
    RecordProgress().SetVisible(true);
    const bool ok = gobjRetrieveRecords->RetrieveTransactionRecords(static_cast<quint8>(asked));
    m_busy = false;
    if (!ok) {
        EndRetrieval();
        SetButtons(true, false, false, true);
        return {};
    }
    RecordProgress().SetVisible(false);
    // A negative count from the retrieval object reads as no records.
    const int count = std::max<int>(0, gobjRetrieveRecords->GetNumRecords());
    QList<TransactionRecord> records;
    bool complete = true;
    for (int i = 0; i < count; ++i) {
        bool copied = false;
        const TransactionRecord record = gobjRetrieveRecords->GetTransactionRecord(i, &copied);
        if (!copied) {
            complete = false;
            break;
        }
        records.append(record);
    }
    m_records = records;
    // The grid is rebuilt from only the records copied, one column each.
    m_grid = BuildRecordGrid(m_records);
    // A record that could not be taken ends the filling; the columns before it stay.
    if (!complete) Tell(Label("00000130"));
    // When fewer records arrive than asked, every $ in label 00000129 becomes the count read;
    // asking 10 and reading 6 puts 6 there.
    if (asked > count) Tell(Label("00000129").replace(QLatin1Char('$'), QString::number(count)));
    // After any successful retrieval, even of zero records, View is off and Save and Print are on;
    // a change of the count text enables View again.
    SetButtons(false, true, true, true);
    EndRetrieval();
    return {};
}

NumberBoxOutcome TransactionRetrievalRules::Print(const QString& printRecordText,
                                                  const QString& numRecordsText) {
    if (m_busy) return {};
    if (printRecordText.isEmpty()) {
        Tell(Label("00000054"));
        return {};
    }
    // An empty count box ends Print without a message.
    if (numRecordsText.isEmpty()) return {};
    // The print box's own check, for a Print reached without leaving the box.
    bool passed = false;
    const NumberBoxOutcome refused = CheckPrintRecord(printRecordText, &passed);
    if (!passed) return refused;
    // CheckPrintRecord passed, so the print text reads as a number here.
    const int printNumber = WholeNumber(*BoxNumber(printRecordText));
    const std::optional<double> viewed = BoxNumber(numRecordsText);
    if (!viewed) return {};
    // The print number may not exceed the rounded count box value, not the records shown; printing
    // 12 with a count of 10 shows 00000096.
    if (printNumber > WholeNumber(*viewed)) {
        Tell(Label("00000096"));
        return {};
    }
    m_busy = true;
    const bool printerEnabled = UnitPrinterEnabled();
    m_busy = false;
    if (!printerEnabled) {
        Tell(Label("00000108"));
        return {};
    }
    // Print can be reached without a View creating the retrieval object, so it is created when
    // missing.
    if (!gobjRetrieveRecords) gobjRetrieveRecords = std::make_unique<clsRetrieveRecords>();
    m_busy = true;
    // Close keeps its state while the unit prints; afterwards View, Save and Print are enabled
    // whatever the print returned.
    SetButtons(false, false, false, m_buttons.close);
    gobjRetrieveRecords->PrintTransRecordOnQDT(static_cast<quint8>(printNumber));
    m_busy = false;
    SetButtons(true, true, true, m_buttons.close);
    return {};
}

ExportGrid ExportOfRecordGrid(const RecordGrid& grid) {
    ExportGrid exported;
    // Texts and numbers are built in the same row and column order, so cells[r][c] and
    // numbers[r][c] describe one cell; shades are not exported.
    for (const QList<RecordGridCell>& row : grid.cells) {
        QStringList texts;
        QList<std::optional<double>> numbers;
        for (const RecordGridCell& cell : row) {
            texts << cell.text;
            numbers << cell.number;
        }
        exported.cells << texts;
        exported.numbers << numbers;
    }
    return exported;
}

ExportGrid TransactionRetrievalRules::ExportOfGrid() const {
    return ExportOfRecordGrid(m_grid);
}
