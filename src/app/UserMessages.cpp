#include "app/UserMessages.h"

#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modLog.h"

// Maps the main window's message codes to label IDs and shows the matching label text. Codes
// missing from the switch, such as 1 to 5, 10 and 13 upwards, map to an empty ID.
QString UserMessageLabel(quint8 code) {
    switch (code) {
        case 0:
            return QStringLiteral("00000039");
        case 6:
            return QStringLiteral("00000062");
        case 7:
            return QStringLiteral("00000034");
        case 8:
            return QStringLiteral("00000063");
        case 9:
            return QStringLiteral("00000046");
        case 11:
            return QStringLiteral("00000015");
        case 12:
            return QStringLiteral("00000122");
        default:
            return QString();
    }
}

void ShowUserMessage(quint8 code) {
    const QString labelId = UserMessageLabel(code);
    // An unknown code shows no box, and the line is written only while logging is on.
    if (labelId.isEmpty()) {
        if (IsLogging()) {
            WriteLogLine(kMainLog, QStringLiteral("No message for code %1").arg(code));
        }
        return;
    }
    MessageBoxes().Show(GetLabelText(labelId), MsgButtons::OK, MsgIcon::None);
}
