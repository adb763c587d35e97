/*
 * Moves the message text and its enable flag between the unit's record and the held fields: the
 * reply's first byte enables the message only when it is exactly 1, and the text stops at the
 * first NUL and keeps at most 24 bytes.
 */
#include "model/clsOEMMessage.h"

#include "core/DeviceString.h"
#include "core/modLog.h"

std::unique_ptr<clsOEMMessage> gobjOEMMessage;

void clsOEMMessage::StoreUploadString(const UploadStrings& upload) {
    if (upload.isEmpty()) return;
    const QByteArray& reply = upload.at(0);
    m_enable = BytesToByte(reply, 1) == 1;
    m_message = AnsiToString(TextBeforeNul(reply.mid(1)).left(kTextWidth));
}

QByteArray clsOEMMessage::FormatDownloadString() const {
    QByteArray record;
    record.append(static_cast<char>(m_enable ? 1 : 0));
    record.append(StringToAnsi(m_message));
    record.append('\0');
    return record;
}

QString clsOEMMessage::LogFormatDownloadString() const {
    return JoinLogItems({FormatHexByte(m_enable ? 1 : 0), FormatHexList(StringToAnsi(m_message)),
                         FormatHexByte(0)});
}
