#pragma once
// The security-enable area: whether the unit's security is enabled, and the passcode-reset flag
// that is sent with it. Payload [enabled 0/1][reset 0/1]; reply [enabled 0/1] (other values
// keep the flag; the reply does not carry the reset flag). The area has no log text.

#include <QByteArray>
#include <array>
#include <memory>

#include "model/SettingsArea.h"

class clsSecurityEnable {
  public:
    // (0) security enabled, (1) passcode reset.
    std::array<bool, 2> GetSecurityStatus() const { return {m_enabled, m_reset}; }
    void StoreUploadString(const UploadStrings& strUpload);
    // Stores both flags. On the open file's object (gobjSecurityEnable) it also enables the
    // Security menu item exactly when security is enabled and, with the reset flag set, gives
    // user 1 the default setup passcode and users 2 and 3 no passcode ("-1"); their assignments
    // stay. When the default setup passcode is missing, user 1 keeps its passcode and the user is
    // told; users 2 and 3 are still reset. Any other instance only stores.
    void SetSecurityProperties(bool blnSecurityEnable, bool blnSecurityClear);
    QByteArray FormatDownloadString() const;

  private:
    bool m_enabled = false;
    bool m_reset = false;
};

extern std::unique_ptr<clsSecurityEnable> gobjSecurityEnable;
