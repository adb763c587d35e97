#pragma once
// The C and C login: the passcode kept in "Passcode.txt" in the program's folder, the check of
// an entered passcode and the change of the passcode.
//
// Passcode.txt: 8-bit text, lines ended by CR LF; only the last line counts. It holds either a
// plain number (six digits, blanks around it allowed) or the hashed form this program writes:
// libsodium's crypto_pwhash_str (Argon2id with the interactive cost, a fresh salt each time,
// "$argon2id$..."); a hashed line of any other cost is not taken. A change
// replaces the file atomically by one hashed line and leaves it read-only. The program never
// creates the file. No passcode, plain or hashed, is ever written to a log or a message.

#include <QByteArray>
#include <QString>
#include <memory>

class clsCCLoginInfo {
  public:
    bool GetCCLoginStatus() const { return m_loginStatus; }
    // Verifies `entered` (nothing trimmed or converted), sets the login status to the result and
    // returns it: a wrong passcode ends a login that held before.
    bool CheckPasscode(const QString& entered);
    // Reads the passcode file. A missing, unreadable or empty file, or a last line that is
    // neither numeric nor in the hashed form, shows message 00000073 and returns False (the
    // caller then ends the program); the stored passcode keeps its value.
    bool LoadPasscodeFile();
    // Changes the passcode when `oldPasscode` verifies (else message 00000127 and False, nothing
    // changed). The file is replaced atomically by the new passcode's hashed line and made
    // read-only; when that fails (file missing, folder or file not writable, write error) the
    // old file stays as it was, message 00000099 is shown and the result is False. The login
    // status is not touched.
    bool SavePasscodeFile(const QString& newPasscode, const QString& oldPasscode);

  private:
    bool Verify(const QString& entered) const;

    QByteArray m_storedPasscode;  // a plain number or a crypto_pwhash_str line
    bool m_loginStatus = false;
};

extern std::unique_ptr<clsCCLoginInfo> gobjCCLoginInfo;

// True when the last login dialog opened from an editor was cancelled. The editor that reads a
// login dialog's answer clears it afterwards.
extern bool gblnLoginCancel;

// The object held in gobjCCLoginInfo, created (empty passcode, not logged in) when there is
// none; an existing object is returned as it is, neither loaded nor reset.
clsCCLoginInfo* GetCCLoginInfoObject();
