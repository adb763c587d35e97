/*
 * Reads, verifies and writes one setup user's passcode and assignment mask, and supplies the
 * default setup passcode from the settings file. StoreUploadString decodes the unit's reply.
 * FormatDownloadString and LogFormatDownloadString build the payload and its log text from the
 * same RightsMask, and the log text always prints asterisks for the passcode.
 */
#include "model/clsSetupUser.h"

#include "core/DeviceString.h"
#include "core/Platform.h"
#include "core/modLog.h"

namespace {
constexpr int kPasscodeLength = 6;
constexpr char kMaskByte = '*';

bool IsSixDigits(const QString& text) {
    if (text.size() != kPasscodeLength) return false;
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
    }
    return true;
}
}  // namespace

std::optional<QString> DefaultSetupPasscode() {
    const std::optional<QString> value =
        ReadSecuritySetting(QStringLiteral("DefaultSetupPasscode"));
    if (!value || !IsSixDigits(*value)) return std::nullopt;
    return value;
}

void ShowMissingDefaultPasscode() {
    MessageBoxes().Show(
        QStringLiteral("The default setup passcode is missing from Settings.ini in the program's "
                       "folder (group [Security], DefaultSetupPasscode, six digits). The "
                       "operation that needs it was not carried out."),
        MsgButtons::OK, MsgIcon::Exclamation);
}

QByteArray MaskUserRecordForLog(const QByteArray& userRecord) {
    QByteArray masked = userRecord;
    if (masked.size() <= 1) return masked;
    // The two mask bytes close the record; on a record too short to hold them, everything after
    // the user number may be passcode.
    const int end = masked.size() >= 3 + 1 ? masked.size() - 2 : masked.size();
    for (int i = 1; i < end; ++i) masked[i] = kMaskByte;
    return masked;
}

bool clsSetupUser::StoreUploadString(const UploadStrings& strUpload) {
    if (strUpload.isEmpty()) return false;
    const QByteArray& reply = strUpload.at(0);
    if (reply.size() < 1 + kPasscodeLength + 2) return false;
    // Replies number users from 0, so user 2 expects byte value 1; another user's reply is refused
    // before anything is stored.
    if (static_cast<quint8>(reply.at(0)) != m_user - 1) return false;
    const QString passcode = QString::fromLatin1(reply.mid(1, kPasscodeLength));
    if (!IsSixDigits(passcode)) return false;

    m_passcode = passcode;
    if (HasAssignments()) {
        // Example: mask bytes $05,$10 give $1005, setting assignments 0, 2 and 12 to 1 and the
        // others to 0; bits 13 to 15 are ignored.
        const quint16 mask = static_cast<quint8>(reply.at(7)) |
                             (static_cast<quint16>(static_cast<quint8>(reply.at(8))) << 8);
        for (int i = 0; i < kAssignmentCount; ++i) m_assignments[i] = (mask >> i) & 1;
    }
    return true;
}

bool clsSetupUser::VerifyPasscode(const QString& entered) const {
    // A user 2 or 3 holding "-1" fails even when "-1" is entered; user 1 is always compared
    // directly.
    if (HasAssignments() && m_passcode == kNoPasscode) return false;
    return entered == m_passcode;
}

quint16 clsSetupUser::RightsMask() const {
    if (!HasAssignments()) return 0;
    quint16 mask = 0;
    for (int i = 0; i < kAssignmentCount; ++i) {
        if (m_assignments[i] == 1) mask |= quint16(1u << i);
    }
    return mask;
}

QByteArray clsSetupUser::FormatDownloadString() const {
    QString passcode = m_passcode;
    // The fallback only goes into this payload; m_passcode keeps "-1".
    if (HasAssignments() && passcode == kNoPasscode) {
        const std::optional<QString> fallback = DefaultSetupPasscode();
        if (!fallback) {
            ShowMissingDefaultPasscode();
            return QByteArray();
        }
        passcode = *fallback;
    }
    const quint16 mask = RightsMask();
    QByteArray payload;
    // The set command numbers users 0, 3 and 6, unlike the reply's 0, 1 and 2.
    payload.append(static_cast<char>((m_user - 1) * 3));
    payload.append(StringToAnsi(passcode));
    payload.append(static_cast<char>(mask & 0xFF));
    payload.append(static_cast<char>(mask >> 8));
    return payload;
}

QString clsSetupUser::LogFormatDownloadString() const {
    const quint16 mask = RightsMask();
    return JoinLogItems({FormatHexByte(static_cast<quint8>((m_user - 1) * 3)),
                         QStringLiteral("'******'"), FormatHexByte(mask & 0xFF),
                         FormatHexByte(mask >> 8)});
}
