/*
 * Builds the shift report view from the unit's shift data. Load reads gobjShiftReportInSetUp
 * afresh, copies each shift's product records into m_shifts, and fills a grid with printer-label
 * row names in column 0 and one column per product. SelectShift refills the grid for another
 * shift, using FillShiftColumn to put each record field in its row. The same records feed
 * BuildShiftTicket, which lays out a text ticket from a format's master id list, and ExportOfGrid,
 * which pairs each cell's text with the number it was formatted from. Release drops the shared
 * report object.
 */
#include "records/ShiftReportRules.h"

#include <QVariant>
#include <optional>

#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modDecimalThousand.h"
#include "model/DisplayPatternBuilder.h"
#include "model/clsPrinterLabels.h"
#include "model/clsProductSetUp.h"
#include "model/clsShiftReportFormat.h"
#include "records/RecordTransfer.h"
#include "records/ShiftOperationsRules.h"

namespace shift_report {

namespace {

// Printer labels of grid rows 1 to 29.
constexpr std::array<int, kGridRows - 1> kRowLabels{45, 46, 47, 48, 49, 16, 14, 50, 51, 52,
                                                    53, 54, 55, 57, 56, 58, 59, 60, 61, 62,
                                                    63, 64, 65, 66, 67, 68, 69, 70, 26};

}  // namespace

// Row 0 and rows outside the grid get -1. Otherwise row r maps to kRowLabels[r - 1], so row 6 maps
// to label 16.
int RowLabel(int row) {
    return row >= 1 && row < kGridRows ? kRowLabels[row - 1] : -1;
}

// The name is cut at its first control character (code below 32). A name without one is returned
// whole.
QString ShortName(const QString& name) {
    for (qsizetype i = 0; i < name.size(); ++i)
        if (name.at(i).unicode() < 32) return name.left(i);
    return name;
}

}  // namespace shift_report

using namespace shift_report;

// ---- Grid ----

void ShiftGrid::SetColumnCount(int columns) {
    // At least one column, the label column, is kept, and each row is resized to the new width.
    m_columns = qMax(1, columns);
    for (QStringList& row : m_cells) row.resize(m_columns);
    for (Numbers& row : m_numbers) row.resize(m_columns);
}

void ShiftGrid::ClearTexts() {
    // The column count stays, and only texts and numbers are emptied.
    for (QStringList& row : m_cells) row.fill(QString());
    for (Numbers& row : m_numbers) row.fill(std::nullopt);
}

QString ShiftGrid::Cell(int row, int column) const {
    // Out-of-range cells read as empty.
    if (row < 0 || row >= RowCount() || column < 0 || column >= m_columns) return QString();
    return m_cells.at(row).at(column);
}

std::optional<double> ShiftGrid::Number(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= m_columns) return std::nullopt;
    return m_numbers.at(row).at(column);
}

void ShiftGrid::SetCell(int row, int column, const QString& text, std::optional<double> number) {
    // Writes to out-of-range cells are ignored.
    if (row < 0 || row >= RowCount() || column < 0 || column >= m_columns) return;
    m_cells[row][column] = text;
    m_numbers[row][column] = number;
}

// ---- Ticket ----

namespace {

// Non-heading labels up to this length are padded with blanks to it. Longer labels stay as they
// are.
constexpr int kLabelWidth = 24;
constexpr int kHeadingWidth = 33;
// This many blanks stand between the two stars of a heading whose label is empty.
constexpr int kEmptyHeadingBlanks = 35;
// This code ends the product's section, and no line is written for it.
constexpr quint8 kEndOfProduct = 85;
// The line for this code is replaced by a line break and a single blank.
constexpr quint8 kBlankLine = 86;
// Codes from 71 to 74 are heading lines framed by stars. Codes below 71 are label lines that may
// carry a value.
constexpr quint8 kFirstHeading = 71;
constexpr quint8 kLastHeading = 74;
// Codes above this are skipped.
constexpr quint8 kHighestLabel = 99;

// (33 - length) / 2, a half going to the even neighbour; never below 0.
int HeadingBlanks(int length) {
    // For length 22, twice is 11 and half is 5, odd, so it is raised to 6. For length 20, twice is
    // 13 and half stays 6. Any length of 33 or more gives 0.
    const int twice = kHeadingWidth - length;
    if (twice <= 0) return 0;
    int half = twice / 2;
    if (twice % 2 != 0 && half % 2 != 0) ++half;
    return half;
}

// The text of the value that code c names; nullopt for a code without a value.
std::optional<QString> TicketValue(quint8 c, const ShiftReportRecord& r, const QString& name,
                                   const QString& meterId) {
    auto d = [](double v) { return DoubleToText(v); };
    // The pairs 58/59, 60/61 and 62/63 each read one field, so the label swap in BuildShiftTicket
    // keeps the same value. Headings and unknown codes get no value.
    switch (c) {
        case 14:
            return meterId;
        case 16:
            return name;
        case 45:
            return r.FirstDateTime;
        case 46:
            return r.SecondDateTime;
        case 47:
            return SingleToText(r.Value47);
        case 48:
            return SingleToText(r.Value48);
        case 50:
            return d(r.Value50);
        case 51:
            return SingleToText(r.Value51);
        case 52:
            return d(r.Value52);
        case 53:
            return d(r.Value53);
        case 54:
            return QString::number(r.Value54);
        case 55:
            return QString::number(r.Value55);
        case 56:
            return QString::number(r.Value56);
        case 57:
            return QString::number(r.Value57);
        case 58:
        case 59:
            return d(r.Value58);
        case 60:
        case 61:
            return d(r.Value60);
        case 62:
        case 63:
            return d(r.Value62);
        case 64:
            return d(r.Value64);
        case 65:
            return d(r.Value65);
        case 66:
            return d(r.Value66);
        case 67:
            return d(r.Value67);
        case 68:
            return d(r.Value68);
        case 69:
            return d(r.Value69);
        case 70:
            return d(r.Value70);
        case 26:
            return d(r.Value26);
        default:
            return std::nullopt;
    }
}

}  // namespace

// Each record up to numProducts is used unless it has no first date-time or a product number
// outside 1 to kProductSlots. Its product's id list is walked from index 1 to at most 50, and one
// CRLF-led line is appended per code. PFormat 0 products use masterIds1 and get a tab after the
// label; other products use masterIds2.
QString BuildShiftTicket(const ShiftTicketSource& source) {
    QString ticket;
    // The loop is bounded by the smaller of the stated count and the records present.
    const int count = qMin(source.numProducts, static_cast<int>(source.records.size()));
    auto label = [&source](int number) { return source.label ? source.label(number) : QString(); };
    for (int index = 0; index < count; ++index) {
        const ShiftReportRecord& record = source.records.at(index);
        if (record.FirstDateTime.isEmpty()) continue;
        const int slot = record.ProductNumber - 1;
        if (slot < 0 || slot >= kProductSlots) continue;
        const ProductRecord& product = source.productSlots[slot];
        const QString name = ShortName(product.ProductName);
        const bool first = product.PFormat == 0;
        const QList<quint8>& ids = first ? source.masterIds1 : source.masterIds2;
        for (int k = 1; k <= 50 && k < ids.size(); ++k) {
            const quint8 c = ids.at(k);
            if (c > kHighestLabel) continue;
            QString line = label(c);
            // For PFormat 0 products without TC, codes 58, 60 and 62 take the label of the next
            // code.
            if (first && !product.TC && (c == 58 || c == 60 || c == 62)) line = label(c + 1);
            if (c >= kFirstHeading && c <= kLastHeading) {
                if (line.isEmpty()) {
                    line = u'*' + QString(kEmptyHeadingBlanks, u' ') + u'*';
                } else {
                    const QString blanks(HeadingBlanks(static_cast<int>(line.size())), u' ');
                    line = u'*' + blanks + line + blanks + u'*';
                }
            } else {
                // For example, a 10-character label gains 14 blanks. For PFormat 0, a tab follows,
                // and then another tab and the value.
                if (line.size() <= kLabelWidth) line = line.leftJustified(kLabelWidth, u' ');
                if (first) line += u'\t';
            }
            // The end code stops this product's lines, but earlier lines are kept.
            if (c == kEndOfProduct) break;
            if (c == kBlankLine) line = QStringLiteral("\r\n ");
            if (c < kFirstHeading) {
                const std::optional<QString> value = TicketValue(c, record, name, source.meterId);
                if (value) line += u'\t' + *value;
            }
            ticket += QStringLiteral("\r\n") + line;
        }
    }
    return ticket;
}

// ---- Sheet ----

namespace {

void ShowLabelMessage(const char* id) {
    MessageBoxes().Show(GetLabelText(QLatin1String(id)));
}

}  // namespace

// Slot i gets product record i + 1 along with the meter id. Without a setup object, every slot
// stays default and the id stays empty.
void ShiftReportRules::ReadProductSlots(std::array<ProductRecord, kProductSlots>& productSlots,
                                        QString& meterId) const {
    meterId.clear();
    productSlots = {};
    if (!gobjProductSetUp) return;
    meterId = gobjProductSetUp->GetMeterinfo().Item(QStringLiteral("MeterID")).toString();
    for (int i = 0; i < kProductSlots; ++i)
        productSlots[i] = gobjProductSetUp->GetProductRecord(static_cast<quint8>(i + 1));
}

// Each call replaces gobjShiftReportInSetUp before reading. A failed read returns false silently.
// If every shift's status is set, meaning no shift has data, it returns false with a message.
bool ShiftReportRules::Load() {
    if (ShiftRightRefused()) {
        ShowLabelMessage("00000034");
        return false;
    }
    ReadProductSlots(m_slots, m_meterId);
    gobjShiftReportInSetUp = std::make_unique<clsShiftReportInSetUp>();
    if (!gobjShiftReportInSetUp->RetrieveShiftData()) return false;
    const clsShiftReportInSetUp& reports = *gobjShiftReportInSetUp;
    bool anyData = false;
    for (int s = 0; s < clsShiftReportInSetUp::kShifts; ++s)
        anyData = anyData || !reports.GetShiftStatus(s);
    if (!anyData) {
        ShowLabelMessage("00000110");
        return false;
    }
    m_masterIds1 = gobjShiftReportFormat1 ? gobjShiftReportFormat1->GetMasterID() : QList<quint8>();
    m_masterIds2 = gobjShiftReportFormat2 ? gobjShiftReportFormat2->GetMasterID() : QList<quint8>();
    for (int s = 0; s < clsShiftReportInSetUp::kShifts; ++s) {
        const int n = reports.GetNumOfProducts(s + 1);
        QList<ShiftReportRecord>& records = m_shifts[s];
        records.clear();
        for (int p = 0; p < n; ++p) records.append(reports.GetShiftReportRecord(s + 1, p));
        // Each shift keeps at least one record, a default one, so it always has a product column.
        if (records.isEmpty()) records.append(ShiftReportRecord{});
    }
    // Only shift 1 is filled here. The other shifts wait for SelectShift.
    m_grid = ShiftGrid();
    m_grid.ClearTexts();
    LoadRowLabels();
    m_currentShift = 1;
    if (!reports.GetShiftStatus(0)) {
        const QList<ShiftReportRecord>& records = m_shifts[0];
        m_grid.SetColumnCount(static_cast<int>(records.size()) + 1);
        for (int p = 0; p < records.size(); ++p) {
            // Records with product number 0 get neither a heading nor values here.
            if (records.at(p).ProductNumber == 0) continue;
            m_grid.SetCell(0, p + 1, QStringLiteral("PRODUCT ") + QString::number(p + 1));
            FillShiftColumn(1, p);
        }
    }
    return true;
}

void ShiftReportRules::LoadRowLabels() {
    for (int row = 1; row < kGridRows; ++row)
        m_grid.SetCell(
            row, 0,
            gobjPrinterLabels ? gobjPrinterLabels->GetPrinterLabel(RowLabel(row)) : QString());
}

void ShiftReportRules::SelectShift(int index) {
    m_grid.ClearTexts();
    LoadRowLabels();
    // The current shift is set before the checks, so the emptied grid stays tied to the chosen
    // index.
    m_currentShift = index + 1;
    if (index < 0 || index >= clsShiftReportInSetUp::kShifts || !gobjShiftReportInSetUp) return;
    if (gobjShiftReportInSetUp->GetShiftStatus(index)) {
        ShowLabelMessage("00000110");
        return;
    }
    const QList<ShiftReportRecord>& records = m_shifts[index];
    // The column count is set before the product check, so a shift without products keeps its
    // empty columns.
    m_grid.SetColumnCount(static_cast<int>(records.size()) + 1);
    bool anyProduct = false;
    for (const ShiftReportRecord& record : records)
        anyProduct = anyProduct || record.ProductNumber != 0;
    if (!anyProduct) {
        ShowLabelMessage("00000081");
        return;
    }
    for (int p = 0; p < records.size(); ++p) {
        m_grid.SetCell(0, p + 1, QStringLiteral("PRODUCT ") + QString::number(p + 1));
        if (records.at(p).ProductNumber != 0) FillShiftColumn(m_currentShift, p);
    }
}

// Values go into column productIndex + 1. Without TC on the product's slot, the three paired
// values go to the rows labelled 59, 61 and 63 instead of 58, 60 and 62.
void ShiftReportRules::FillShiftColumn(int shift, int productIndex) {
    if (shift < 1 || shift > clsShiftReportInSetUp::kShifts) return;
    const QList<ShiftReportRecord>& records = m_shifts[shift - 1];
    if (productIndex < 0 || productIndex >= records.size()) return;
    const ShiftReportRecord& r = records.at(productIndex);
    const int slot = r.ProductNumber - 1;
    const bool validSlot = slot >= 0 && slot < kProductSlots;
    const bool tc = validSlot && m_slots[slot].TC;
    const int c = productIndex + 1;
    auto set = [this, c](int row, const QString& text) { m_grid.SetCell(row, c, text); };
    // A number cell shows the unit's display form and keeps the value it was formatted from.
    auto number = [this, c](int row, double value) {
        m_grid.SetCell(row, c, FormatDisplayNumber(value), value);
    };
    auto single = [this, c](int row, float value) {
        // The float is formatted through a QVariant and stored as the double that SingleToDouble
        // gives.
        m_grid.SetCell(row, c, FormatDisplayNumber(QVariant::fromValue(value)),
                       SingleToDouble(value));
    };
    auto whole = [this, c](int row, qint16 value) {
        m_grid.SetCell(row, c, FormatDisplayNumber(int(value)), value);
    };
    set(1, r.FirstDateTime);
    set(2, r.SecondDateTime);
    single(3, r.Value47);
    single(4, r.Value48);
    set(5, r.Text49);
    set(6, validSlot ? ShortName(m_slots[slot].ProductName) : QString());
    set(7, m_meterId);
    number(8, r.Value50);
    single(9, r.Value51);
    number(10, r.Value52);
    number(11, r.Value53);
    whole(12, r.Value54);
    whole(13, r.Value55);
    whole(14, r.Value57);
    whole(15, r.Value56);
    number(tc ? 16 : 17, r.Value58);
    number(tc ? 18 : 19, r.Value60);
    number(tc ? 20 : 21, r.Value62);
    const std::array<double, 7> tail{r.Value64, r.Value65, r.Value66, r.Value67,
                                     r.Value68, r.Value69, r.Value70};
    for (int i = 0; i < 7; ++i) number(22 + i, tail[i]);
    number(29, r.Value26);
}

bool ShiftReportRules::ShiftHasProducts() const {
    // This checks the report object, not m_shifts: a shift without data or with a product count of
    // 0 is refused with its message.
    if (!gobjShiftReportInSetUp || gobjShiftReportInSetUp->GetShiftStatus(m_currentShift - 1)) {
        ShowLabelMessage("00000110");
        return false;
    }
    if (gobjShiftReportInSetUp->GetNumOfProducts(m_currentShift) == 0) {
        ShowLabelMessage("00000081");
        return false;
    }
    return true;
}

void ShiftReportRules::PrintOnUnit() {
    // The unit's printer options are read first. Only when its printer is enabled is the current
    // shift sent to be printed.
    if (!UnitPrinterEnabled()) {
        ShowLabelMessage("00000108");
        return;
    }
    if (gobjShiftReportInSetUp)
        gobjShiftReportInSetUp->PrintShiftDataOnQDT(static_cast<quint8>(m_currentShift));
}

QString ShiftReportRules::PcTicket() const {
    ShiftTicketSource source;
    // The product slots are read afresh from the setup rather than taken from m_slots.
    ReadProductSlots(source.productSlots, source.meterId);
    if (m_currentShift >= 1 && m_currentShift <= clsShiftReportInSetUp::kShifts)
        source.records = m_shifts[m_currentShift - 1];
    // BuildShiftTicket caps this count at the number of records held.
    source.numProducts =
        gobjShiftReportInSetUp ? gobjShiftReportInSetUp->GetNumOfProducts(m_currentShift) : 0;
    source.masterIds1 = m_masterIds1;
    source.masterIds2 = m_masterIds2;
    source.label = [](int number) {
        return gobjPrinterLabels ? gobjPrinterLabels->GetPrinterLabel(number) : QString();
    };
    return BuildShiftTicket(source);
}

ExportGrid ShiftReportRules::ExportOfGrid() const {
    // The grid is copied row by row, each cell text with its optional number. Label and text cells
    // carry nullopt.
    ExportGrid grid;
    for (int r = 0; r < m_grid.RowCount(); ++r) {
        QStringList texts;
        QList<std::optional<double>> numbers;
        for (int c = 0; c < m_grid.ColumnCount(); ++c) {
            texts << m_grid.Cell(r, c);
            numbers << m_grid.Number(r, c);
        }
        grid.cells << texts;
        grid.numbers << numbers;
    }
    return grid;
}

bool ShiftReportRules::Save(IExportFileDialog& dialog) const {
    // The export dialog is not reached when the current shift is refused.
    if (!ShiftHasProducts()) return false;
    return SaveGridExport(ExportOfGrid(), QStringLiteral("Shift Report Files"), dialog);
}

void ShiftReportRules::Release() {
    // ShiftHasProducts, PrintOnUnit, PcTicket and SelectShift all check for a missing object, so
    // they treat it as absent afterwards.
    gobjShiftReportInSetUp.reset();
}
