/*
 * Offers user 1 and each of users 2 and 3 whose object exists and whose passcode is not
 * kNoPasscode, builds the entry texts and logs in through the setup login object. Closed treats a
 * dialog closed without a login as a cancel.
 */
#include "app/SetupLoginRules.h"

#include "core/clsAllLabels.h"
#include "editors/device/DeviceSheet.h"
#include "model/FileState.h"
#include "model/clsSetUpLoginInfo.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"

QList<quint8> SetupLoginRules::OfferedUsers() {
    QList<quint8> users{1};
    if (gobjUser2 && gobjUser2->GetPasscode() != kNoPasscode) users << 2;
    if (gobjUser3 && gobjUser3->GetPasscode() != kNoPasscode) users << 3;
    return users;
}

QString SetupLoginRules::EntryText(quint8 user) {
    return GetLabelText(QStringLiteral("01230104")) + QString::number(user);
}

bool SetupLoginRules::Login(quint8 user, const QString& passcode) {
    m_loggedIn = GetSetUpLoginInfoObject()->VerifyUserAndUpdateLogin(user, passcode);
    return m_loggedIn;
}

void SetupLoginRules::Closed() {
    // After a successful login both cancel flags are left untouched.
    if (m_loggedIn) return;
    gblnLoginCancel = true;
    DeviceSpecificsSheet().blnLoginCancel = true;
}
