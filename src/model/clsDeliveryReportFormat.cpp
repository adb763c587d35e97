/*
 * Keeps one ticket layout as a 0-terminated list of item numbers, filled by SetDeliveryReport or
 * from a reply, and sends it with the printer format number chosen by gblnSecondReportFormat.
 */
#include "model/clsDeliveryReportFormat.h"

bool gblnSecondReportFormat = false;

std::unique_ptr<clsDeliveryReportFormat> gobjDeliveryReportFormat1;
std::unique_ptr<clsDeliveryReportFormat> gobjDeliveryReportFormat2;

clsDeliveryReportFormat::clsDeliveryReportFormat() {
    for (int i = 0; i < 11; ++i) m_items[static_cast<size_t>(i)] = static_cast<quint8>(i + 1);
}

void clsDeliveryReportFormat::SetDeliveryReport(quint8 bytLabelID, quint8 bytIndex) {
    if (bytIndex >= kPositions) return;
    m_items[bytIndex] = bytLabelID;
}

QList<quint8> clsDeliveryReportFormat::GetDeliveryReport() const {
    return QList<quint8>(m_items.begin(), m_items.end());
}

void clsDeliveryReportFormat::StoreUploadString(const UploadStrings& upload) {
    if (upload.isEmpty()) return;
    const QByteArray& reply = upload.at(0);
    for (int i = 0; i < kReplyItems; ++i) {
        // Bytes past a short reply count as 0 and end the list; at the first 0 every later
        // position is cleared. Example: reply {5, 3, 0} leaves 5, 3 and zeros.
        const quint8 item = i < reply.size() ? static_cast<quint8>(reply.at(i)) : 0;
        m_items[static_cast<size_t>(i)] = item;
        if (item == 0) {
            for (int j = i + 1; j < kPositions; ++j) m_items[static_cast<size_t>(j)] = 0;
            return;
        }
    }
}

QByteArray clsDeliveryReportFormat::FormatDownloadString() const {
    QByteArray payload;
    // Example: items 5, 3 for printer format 2 give [3][5][3][0].
    payload.append(static_cast<char>(gblnSecondReportFormat ? 3 : 2));
    for (const quint8 item : m_items) {
        if (item == 0) break;
        payload.append(static_cast<char>(item));
    }
    payload.append('\0');
    return payload;
}
