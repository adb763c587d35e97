/*
 * Writes an ExportGrid as a text file or as an .xlsx workbook, chosen by the path's extension.
 * SaveGridExport drives the user flow: the dialog, the name completed from the chosen filter, the
 * kind check, the replace question, and then WriteGridExport, which passes the grid to the text
 * writer (QSaveFile) or to the spreadsheet writer (libxlsxwriter into a temporary file that is
 * renamed over the target). Both writers read missing cells as empty text and missing numbers as
 * none. The writers return errors as text in *error; only SaveGridExport shows messages.
 */
#include "records/RecordExport.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/DeviceString.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"

namespace {

constexpr int kTitleGap = 16;             // blanks between the padded row title and the TABs
constexpr int kFormattedColumns = 60;     // spreadsheet columns given the width
constexpr double kColumnWidth = 25.0;     // in the spreadsheet's character units
constexpr int kCentredTitleColumns = 12;  // A1:L1

const QString kTextExtension = QStringLiteral("txt");
const QString kSpreadsheetExtension = QStringLiteral("xlsx");

}  // namespace

// Rows can differ in length, so the widest row sets the count; an empty grid gives 0.
int ExportGrid::ColumnCount() const {
    int columns = 0;
    for (const QStringList& row : cells) columns = std::max(columns, static_cast<int>(row.size()));
    return columns;
}

// An out-of-range row gives an empty text, and QStringList::value gives an empty text for an
// out-of-range column too.
QString ExportGrid::Cell(int row, int column) const {
    if (row < 0 || row >= cells.size()) return QString();
    return cells[row].value(column);
}

std::optional<double> ExportGrid::Number(int row, int column) const {
    if (row < 0 || row >= numbers.size()) return std::nullopt;
    // value answers an empty optional past the end of the row.
    return numbers[row].value(column);
}

ExportKind ExportKindOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(kTextExtension, Qt::CaseInsensitive) == 0) return ExportKind::Text;
    if (suffix.compare(kSpreadsheetExtension, Qt::CaseInsensitive) == 0)
        return ExportKind::Spreadsheet;
    return ExportKind::None;
}

QStringList ExportFilters(const QString& spreadsheetFiles) {
    return {spreadsheetFiles + QStringLiteral("(*.xlsx)"), QStringLiteral("Text Files(*.txt)")};
}

QString CompleteExportPath(const QString& path, const QString& selectedFilter) {
    // A name that already has an extension is kept even if the extension differs from the
    // filter's. With the filter "...(*.xlsx)", "report" becomes "report.xlsx", and so does
    // "report.".
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)\\)"));
    const QRegularExpressionMatch match = pattern.match(selectedFilter);
    if (!match.hasMatch()) return path;
    // A name ending in a dot has an empty extension; it takes the filter's without a second dot.
    return (path.endsWith(QLatin1Char('.')) ? path : path + QLatin1Char('.')) + match.captured(1);
}

int MaxRowTitleWidth(const ExportGrid& grid) {
    int width = 0;
    for (int r = 1; r < grid.RowCount(); ++r)
        width = std::max(width, static_cast<int>(grid.Cell(r, 0).size()));
    return width;
}

QByteArray TextExportBytes(const ExportGrid& grid) {
    const int width = MaxRowTitleWidth(grid);
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    // For example, with row titles "Id" and "Total" the width is 5, so a line is "Id" padded to 5,
    // then 16 blanks, two TABs and the cell. A grid with only one column writes no blocks.
    for (int c = 1; c < grid.ColumnCount(); ++c) {
        for (int r = 1; r < grid.RowCount(); ++r) {
            text += grid.Cell(r, 0).leftJustified(width, QLatin1Char(' '));
            text += QString(kTitleGap, QLatin1Char(' '));
            text += QStringLiteral("\t\t") + grid.Cell(r, c) + crlf;
        }
        text += crlf + crlf;
    }
    return StringToAnsi(text);
}

bool WriteTextExport(const ExportGrid& grid, const QString& path, QString* error) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        const QByteArray bytes = TextExportBytes(grid);
        if (file.write(bytes) == bytes.size() && file.commit()) return true;
    }
    // The reason is read before cancelWriting, which discards the partial file.
    if (error) *error = file.errorString();
    file.cancelWriting();
    return false;
}

namespace {

QString XlsxError(lxw_error code) {
    return QString::fromUtf8(lxw_strerror(code));
}

// Fills the worksheet; the first error ends it.
lxw_error FillWorksheet(const ExportGrid& grid, lxw_workbook* workbook, lxw_worksheet* sheet) {
    // The formats belong to the workbook and are freed when it is closed.
    lxw_format* left = workbook_add_format(workbook);
    format_set_align(left, LXW_ALIGN_LEFT);
    lxw_format* centred = workbook_add_format(workbook);
    format_set_align(centred, LXW_ALIGN_CENTER);

    // Columns 0 to 59 get the width and left alignment even where the grid has fewer columns.
    lxw_error result = worksheet_set_column(sheet, 0, kFormattedColumns - 1, kColumnWidth, left);
    const int columns = grid.ColumnCount();
    // The title row always covers at least A to L, so a column there with no title still gets a
    // centred blank cell; titles past L are left-aligned.
    for (int k = 0; k < std::max(columns, kCentredTitleColumns) && result == LXW_NO_ERROR; ++k) {
        lxw_format* format = k < kCentredTitleColumns ? centred : left;
        const QByteArray title = grid.Cell(0, k).toUtf8();
        result = title.isEmpty()
                     ? worksheet_write_blank(sheet, 0, static_cast<lxw_col_t>(k), format)
                     : worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(k),
                                              title.constData(), format);
    }
    for (int r = 1; r < grid.RowCount() && result == LXW_NO_ERROR; ++r) {
        // Grid row r goes to 0-based sheet row r + 1, so grid row 1 lands on the third sheet row
        // and the second sheet row stays empty.
        const auto row = static_cast<lxw_row_t>(r + 1);
        for (int k = 0; k < columns && result == LXW_NO_ERROR; ++k) {
            const auto column = static_cast<lxw_col_t>(k);
            // A value that is no finite number has no place in a cell: its text stands.
            const std::optional<double> number = grid.Number(r, k);
            if (number && std::isfinite(*number)) {
                result = worksheet_write_number(sheet, row, column, *number, left);
                continue;
            }
            const QString text = grid.Cell(r, k);
            // An empty text writes no cell at all.
            if (!text.isEmpty())
                result =
                    worksheet_write_string(sheet, row, column, text.toUtf8().constData(), left);
        }
    }
    return result;
}

}  // namespace

bool WriteSpreadsheetExport(const ExportGrid& grid, const QString& path, QString* error,
                            const std::function<bool(QString*)>& beforeReplace) {
    const QFileInfo target(path);
    auto fail = [error](const QString& reason) {
        if (error) *error = reason;
        return false;
    };
    // The temporary file sits in the target's folder under a dot-prefixed name (out.xlsx gives
    // .out.xlsx plus a unique suffix), so the final rename stays in one folder.
    QTemporaryFile temporary(
        QDir(target.absolutePath())
            .filePath(QLatin1Char('.') + target.fileName() + QStringLiteral(".XXXXXX")));
    if (!temporary.open()) return fail(temporary.errorString());
    // The file is closed so that libxlsxwriter can write it by name; QTemporaryFile still deletes
    // it on destruction until autoRemove is turned off.
    temporary.close();
    const QByteArray temporaryName = QFile::encodeName(temporary.fileName());

    lxw_workbook* workbook = workbook_new(temporaryName.constData());
    if (!workbook) return fail(XlsxError(LXW_ERROR_MEMORY_MALLOC_FAILED));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    const lxw_error filled =
        sheet ? FillWorksheet(grid, workbook, sheet) : LXW_ERROR_MEMORY_MALLOC_FAILED;
    // Closing writes the file and frees the workbook whatever happened before.
    const lxw_error closed = workbook_close(workbook);
    // The fill error is reported first, since it happened before the close.
    if (filled != LXW_NO_ERROR) return fail(XlsxError(filled));
    if (closed != LXW_NO_ERROR) return fail(XlsxError(closed));

    // An existing target's permissions are carried over to the new file, so the renamed file does
    // not keep the temporary file's own permissions.
    const QFileDevice::Permissions permissions =
        target.exists()
            ? target.permissions()
            : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                  QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(temporary.fileName(), permissions);
    QString reason;
    if (beforeReplace && !beforeReplace(&reason)) return fail(reason);
    // On failure, the text for errno is the reason.
    if (std::rename(temporaryName.constData(), QFile::encodeName(path).constData()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    // Auto-removal is turned off only after a successful rename; every earlier return lets the
    // temporary file be deleted.
    temporary.setAutoRemove(false);
    return true;
}

bool WriteGridExport(const ExportGrid& grid, const QString& path, QString* error) {
    switch (ExportKindOf(path)) {
        case ExportKind::Text:
            return WriteTextExport(grid, path, error);
        case ExportKind::Spreadsheet:
            return WriteSpreadsheetExport(grid, path, error);
        case ExportKind::None:
            break;
    }
    // A path of neither kind writes nothing, and label 99990014 becomes the error.
    if (error) *error = GetLabelText(QStringLiteral("99990014"));
    return false;
}

bool SaveGridExport(const ExportGrid& grid, const QString& spreadsheetFiles,
                    IExportFileDialog& dialog) {
    QString filter;
    const QString chosen =
        dialog.GetSaveFileName(ProgramFolder(), ExportFilters(spreadsheetFiles), &filter);
    // An empty path means the dialog was cancelled.
    if (chosen.isEmpty()) return false;
    const QString path = CompleteExportPath(chosen, filter);
    IMessageBoxes& boxes = MessageBoxes();
    // The kind is tested after completion, so "report" chosen with the text filter is checked as
    // "report.txt".
    if (ExportKindOf(path) == ExportKind::None) {
        boxes.Show(GetLabelText(QStringLiteral("99990014")), MsgButtons::OK);
        return false;
    }
    // The replace question is asked only for an existing file; any answer but Yes ends the save
    // without writing.
    if (QFileInfo::exists(path) &&
        boxes.Show(GetLabelText(QStringLiteral("00000065")), MsgButtons::YesNo) != MsgResult::Yes)
        return false;
    QString reason;
    if (WriteGridExport(grid, path, &reason)) return true;
    // The message puts the label, the native path and the reason on separate lines.
    boxes.Show(GetLabelText(QStringLiteral("99990015")) + QLatin1Char('\n') +
                   QDir::toNativeSeparators(path) + QLatin1Char('\n') + reason,
               MsgButtons::OK);
    return false;
}
