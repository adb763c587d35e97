/*
 * Holds the security-enabled and passcode-reset flags of a unit file, reads the enabled flag from
 * the unit's reply and builds the two-byte payload. Setting the flags on the global object also
 * drives the Security menu item and, with reset, the passcodes of the setup users through
 * gobjUser1..3 and the default setup passcode.
 */
#include "model/clsSecurityEnable.h"

#include "core/Platform.h"
#include "model/clsUser1.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"

std::unique_ptr<clsSecurityEnable> gobjSecurityEnable;

void clsSecurityEnable::StoreUploadString(const UploadStrings& strUpload) {
    if (strUpload.isEmpty() || strUpload.at(0).isEmpty()) return;
    // Only the first reply byte counts; any value other than 0 or 1 leaves m_enabled as it was,
    // and no reply ever changes m_reset.
    switch (static_cast<quint8>(strUpload.at(0).at(0))) {
        case 0:
            m_enabled = false;
            break;
        case 1:
            m_enabled = true;
            break;
        default:
            break;
    }
}

void clsSecurityEnable::SetSecurityProperties(bool blnSecurityEnable, bool blnSecurityClear) {
    m_enabled = blnSecurityEnable;
    m_reset = blnSecurityClear;
    if (this != gobjSecurityEnable.get()) return;

    MainWindow().SetMenuEnabled(QStringLiteral("mnuSecurity"), blnSecurityEnable);
    if (!blnSecurityClear) return;
    // Users 2 and 3 lose their passcodes whatever the setting file holds; only user 1 needs the
    // default setup passcode from it.
    if (gobjUser2) gobjUser2->ChangePasscode(kNoPasscode);
    if (gobjUser3) gobjUser3->ChangePasscode(kNoPasscode);
    const std::optional<QString> passcode = DefaultSetupPasscode();
    if (!passcode) {
        ShowMissingDefaultPasscode();
        return;
    }
    if (gobjUser1) gobjUser1->ChangePasscode(*passcode);
}

QByteArray clsSecurityEnable::FormatDownloadString() const {
    QByteArray payload;
    payload.append(static_cast<char>(m_enabled ? 1 : 0));
    payload.append(static_cast<char>(m_reset ? 1 : 0));
    return payload;
}
