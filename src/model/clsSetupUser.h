#pragma once
// What the three setup users share: a passcode of six digits and, for users 2 and 3, thirteen
// assignment flags (rights). A user 2 or 3 whose passcode is "-1" has no passcode and is disabled.
//
// Wire records:
//   reply   [user 0/1/2][6 ASCII digits][mask low][mask high]
//   payload [user 0/3/6][passcode][mask low][mask high]
// Bit i of the 16-bit mask is assignment i (0..12); user 1 sends a mask of 0.
//
// Passcodes never reach a log: the log text shows '******' in their place, and anything that
// dumps a user record in hex first passes it through MaskUserRecordForLog.

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

#include "model/SettingsArea.h"

// The passcode a reset gives user 1 and that a download sends for a user 2 or 3 without one:
// [Security] DefaultSetupPasscode of "Settings.ini". nullopt when it is missing or not six
// digits; the caller refuses what needs it (ShowMissingDefaultPasscode tells the user).
std::optional<QString> DefaultSetupPasscode();
void ShowMissingDefaultPasscode();

// A copy of a user record (reply data or payload) fit for a log: every byte of its passcode
// field (offsets 1 up to the two mask bytes: offsets 1..6 for a six-digit passcode) becomes '*'
// ($2A). The user-number byte and the mask bytes are kept. A record of one byte or less comes
// back unchanged; a record of two or three bytes has every byte after the first masked.
QByteArray MaskUserRecordForLog(const QByteArray& userRecord);

// The passcode of a user without one.
inline const QString kNoPasscode = QStringLiteral("-1");

class clsSetupUser {
  public:
    using Assignments = std::array<qint16, 13>;
    static constexpr int kAssignmentCount = 13;

    virtual ~clsSetupUser() = default;

    // Element 0 is the data of one user-record reply. A reply that carries another user's
    // number, or whose passcode bytes are not six ASCII digits, changes nothing; the result
    // says whether the reply was stored.
    bool StoreUploadString(const UploadStrings& strUpload);
    QString GetPasscode() const { return m_passcode; }
    // Stores the passcode unchanged (six digits, "-1", or whatever a unit file holds).
    void ChangePasscode(const QString& passcode) { m_passcode = passcode; }
    // True when `entered` equals the stored passcode character for character. A user 2 or 3
    // without passcode ("-1") never verifies.
    bool VerifyPasscode(const QString& entered) const;
    // The payload of the user's set command. A user 2 or 3 without passcode sends the default
    // setup passcode; when that setting is missing the user is told and the result is empty:
    // the caller must not send it.
    QByteArray FormatDownloadString() const;
    // The command-log text: $NN,'******',$LL,$HH.
    QString LogFormatDownloadString() const;

    // 1, 2 or 3.
    int UserNumber() const { return m_user; }

  protected:
    explicit clsSetupUser(int user) : m_user(user) {}
    Assignments GetAssignments() const { return m_assignments; }
    void ChangeAssignments(const Assignments& assignments) { m_assignments = assignments; }

  private:
    bool HasAssignments() const { return m_user != 1; }
    quint16 RightsMask() const;

    int m_user;
    QString m_passcode;
    Assignments m_assignments{};
};
