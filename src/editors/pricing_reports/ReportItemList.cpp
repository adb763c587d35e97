/*
 * Reads and checks a report item list file before a designer opens. CheckReportItemList takes the
 * kind's file name and line limits from ReportKindOf and reads at most one line past the maximum.
 * It checks the line count, then parses each line n as item n with its label. Each failure shows
 * its message and answers nullopt, and on success the parsed lines go to the designer's Load.
 */
#include "editors/pricing_reports/ReportItemList.h"

#include <QFile>

#include "core/DeviceString.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"

namespace {

// Only ASCII 0 to 9 count, so other Unicode digits are refused before toInt.
bool IsAsciiDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Two characters holding a whole number, a blank allowed on either side of a single digit.
std::optional<int> TwoCharacterNumber(const QString& text) {
    // Trimming lets " 7" and "7 " read as 7, and "07" also reads as 7. An all-blank pair, or one
    // with a non-digit such as "7a", gives nullopt.
    const QString digits = text.trimmed();
    if (digits.isEmpty()) return std::nullopt;
    for (const QChar c : digits)
        if (!IsAsciiDigit(c)) return std::nullopt;
    return digits.toInt();
}

// Delivery's missing-file message has the critical icon and shift's has none; both answer only OK.
void ShowMissing(const ReportKindInfo& info) {
    MessageBoxes().Show(GetLabelText(info.missingMessage), MsgButtons::OK,
                        info.missingCritical ? MsgIcon::Critical : MsgIcon::None);
}

}  // namespace

// Built once on the first call. Delivery allows 60 to 61 lines and shift 43 to 49; only delivery
// adds a suffix to the count message.
const ReportKindInfo& ReportKindOf(ReportKind kind) {
    static const ReportKindInfo delivery{QStringLiteral("DeliveryReportLabels.txt"),
                                         60,
                                         61,
                                         QStringLiteral("00000076"),
                                         true,
                                         QStringLiteral("00000074"),
                                         QStringLiteral(" 61 ID's")};
    static const ReportKindInfo shift{QStringLiteral("ShiftReportLabels.txt"),
                                      43,
                                      49,
                                      QStringLiteral("00000077"),
                                      false,
                                      QStringLiteral("00000075"),
                                      QString()};
    return kind == ReportKind::Delivery ? delivery : shift;
}

std::optional<QStringList> ReadItemListLines(const QString& fileName, int limit) {
    // The name is resolved in the program's folder, and an open failure counts as unreadable.
    QFile file(ProgramFile(fileName));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QStringList lines;
    // The limit counts lines read, blank ones included; a last line without a line end is still
    // read.
    while (!file.atEnd() && lines.size() < limit) {
        QByteArray line = file.readLine();
        // An empty read together with a file error fails the whole read rather than yielding a
        // short list.
        if (line.isEmpty() && file.error() != QFile::NoError) return std::nullopt;
        // The line feed is removed before the carriage return, so both CRLF and LF endings leave
        // the bare text.
        if (line.endsWith('\n')) line.chop(1);
        if (line.endsWith('\r')) line.chop(1);
        lines << AnsiToString(line);
    }
    return lines;
}

std::optional<ReportItemLine> ParseItemListLine(const QString& line, int position) {
    const QString text = line.trimmed();
    // A line of exactly two characters gives both numbers from the same pair, so "05" at position
    // 5 reads as item 5 with label 5. In "12 Gross 34" the item is 12 and the label is 34.
    if (text.size() < 2) return std::nullopt;
    const auto item = TwoCharacterNumber(text.left(2));
    const auto label = TwoCharacterNumber(text.right(2));
    // The item must equal the line's position, so lines cannot be skipped or reordered.
    if (!item || !label || *item != position || *label > 99) return std::nullopt;
    return ReportItemLine{static_cast<quint8>(*item), static_cast<quint8>(*label)};
}

std::optional<QList<ReportItemLine>> CheckReportItemList(ReportKind kind) {
    const ReportKindInfo& info = ReportKindOf(kind);
    if (!QFile::exists(ProgramFile(info.fileName))) {
        ShowMissing(info);
        return std::nullopt;
    }
    // Reading stops at the first line past the allowed count.
    const auto lines = ReadItemListLines(info.fileName, info.maxLines + 1);
    if (!lines) {
        ShowMissing(info);
        return std::nullopt;
    }
    // The suffix is added to the count message's text; shift's is empty.
    if (lines->size() < info.minLines || lines->size() > info.maxLines) {
        MessageBoxes().Show(GetLabelText(info.countMessage) + info.countSuffix);
        return std::nullopt;
    }
    QList<ReportItemLine> items;
    for (int n = 1; n <= lines->size(); ++n) {
        const QString& line = lines->at(n - 1);
        const auto parsed = ParseItemListLine(line, n);
        if (!parsed) {
            // Blank lines get their own message with the file name and line number; any other bad
            // line also shows its trimmed text. Numbers count from 1.
            const QString text =
                line.trimmed().isEmpty()
                    ? GetLabelText(QStringLiteral("99990006")).arg(info.fileName).arg(n)
                    : GetLabelText(QStringLiteral("99990005"))
                          .arg(info.fileName)
                          .arg(n)
                          .arg(line.trimmed());
            MessageBoxes().Show(text, MsgButtons::OK, MsgIcon::Critical);
            return std::nullopt;
        }
        items << *parsed;
    }
    return items;
}
