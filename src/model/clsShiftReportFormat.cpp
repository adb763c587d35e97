/*
 * Keeps one shift-report layout: the items in print order and, for each position, a master ID
 * looked up in ShiftReportLabels.txt. Every change to the items, whether from SetShiftReport or
 * from a stored reply, ends with LoadShiftMasterIDs, so the master IDs follow the items whenever
 * the file reads cleanly. The download payload carries only the items, after the format number
 * taken from gblnSecondReportFormat.
 */
#include "model/clsShiftReportFormat.h"

#include <QFile>

#include "core/Platform.h"

std::unique_ptr<clsShiftReportFormat> gobjShiftReportFormat1;
std::unique_ptr<clsShiftReportFormat> gobjShiftReportFormat2;

namespace {

// The printer-label number at the end of one line of the item list: its last two characters
// (the whole line when shorter), after the blanks at both ends are removed.
bool LinePrinterLabel(const QByteArray& rawLine, quint8* number) {
    const QByteArray line = rawLine.trimmed();
    // Example: "Item name 12" gives 12 and "Total 7" gives 7, since the two-character tail " 7" is
    // trimmed; an empty line or one ending in a letter fails.
    const QByteArray digits = line.right(2).trimmed();
    if (digits.isEmpty()) return false;
    int value = 0;
    for (const char ch : digits) {
        if (ch < '0' || ch > '9') return false;
        value = value * 10 + (ch - '0');
    }
    *number = static_cast<quint8>(value);
    return true;
}

}  // namespace

bool clsShiftReportFormat::SetShiftReport(quint8 bytLabelID, quint8 bytIndex) {
    if (bytIndex >= kPositions) return false;
    m_items[bytIndex] = bytLabelID;
    return LoadShiftMasterIDs();
}

QList<quint8> clsShiftReportFormat::GetShiftReport() const {
    return QList<quint8>(m_items.begin(), m_items.end());
}

QList<quint8> clsShiftReportFormat::GetMasterID() const {
    return QList<quint8>(m_masterIDs.begin(), m_masterIDs.end());
}

bool clsShiftReportFormat::StoreUploadString(const UploadStrings& upload) {
    if (upload.isEmpty()) return LoadShiftMasterIDs();
    const QByteArray& reply = upload.at(0);
    // Bytes past the reply's end read as 0, and after the first 0 the remaining positions up to 49
    // are cleared; position 50 is never written here.
    for (int i = 0; i < kReplyItems; ++i) {
        const quint8 item = i < reply.size() ? static_cast<quint8>(reply.at(i)) : 0;
        m_items[static_cast<size_t>(i)] = item;
        if (item == 0) {
            for (int j = i + 1; j < kReplyItems; ++j) m_items[static_cast<size_t>(j)] = 0;
            break;
        }
    }
    return LoadShiftMasterIDs();
}

QByteArray clsShiftReportFormat::FormatDownloadString() const {
    QByteArray payload;
    payload.append(static_cast<char>(gblnSecondReportFormat ? 1 : 0));
    for (const quint8 item : m_items) {
        // Only items before the first 0 are sent, and the closing NUL ends the list.
        if (item == 0) break;
        payload.append(static_cast<char>(item));
    }
    payload.append('\0');
    return payload;
}

bool clsShiftReportFormat::LoadShiftMasterIDs() {
    QFile file(ProgramFile(QStringLiteral("ShiftReportLabels.txt")));
    if (!file.open(QIODevice::ReadOnly)) return false;
    QList<quint8> labels;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (line.isEmpty() && file.error() != QFile::NoError) return false;
        // Reading a 52nd line fails the whole load before anything is stored.
        if (labels.size() == kMaxListLines) return false;
        quint8 number = 0;
        if (!LinePrinterLabel(line, &number)) return false;
        labels.append(number);
    }
    if (file.error() != QFile::NoError) return false;
    for (int i = 0; i < kPositions; ++i) {
        const quint8 item = m_items[static_cast<size_t>(i)];
        if (item == 0)
            m_masterIDs[static_cast<size_t>(i)] = kEmptyMasterID;
        else
            m_masterIDs[static_cast<size_t>(i)] = item <= labels.size() ? labels.at(item - 1) : 0;
    }
    return true;
}
