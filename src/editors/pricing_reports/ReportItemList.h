#pragma once
// The report item list files "DeliveryReportLabels.txt" and "ShiftReportLabels.txt": one item per
// line, line n describing item n. After blanks around it are stripped, a line's first two
// characters are its item number (equal to n) and its last two the printer-label number (0 to
// 99) that names the item. The files are Windows-1252 text; every line counts, blank ones too,
// and a last line without a line end.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

enum class ReportKind { Delivery, Shift };

struct ReportItemLine {
    quint8 item = 0;
    quint8 label = 0;
};

struct ReportKindInfo {
    QString fileName;
    int minLines;
    int maxLines;
    QString missingMessage;  // label ID
    bool missingCritical;    // the missing-file message has the critical icon
    QString countMessage;    // label ID
    QString countSuffix;     // appended to the count message
};

const ReportKindInfo& ReportKindOf(ReportKind kind);

// The lines of the file in the program's folder; nullopt when it cannot be read. At most
// `limit` lines are read.
std::optional<QStringList> ReadItemListLines(const QString& fileName, int limit);

// One line: nullopt unless it reads as item `position` with a label 0 to 99.
std::optional<ReportItemLine> ParseItemListLine(const QString& line, int position);

// The check before a designer opens: the file exists, its line count fits the kind, and every
// line reads as its item. A refusal shows its message and answers nullopt; nothing else changes.
std::optional<QList<ReportItemLine>> CheckReportItemList(ReportKind kind);
