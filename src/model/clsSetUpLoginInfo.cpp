/*
 * Tracks which setup user is logged in (0 for nobody) and decides whether an action may go ahead.
 * IsActionAllowed checks the security flag, then the login through IsSetupLoginSatisfied, then
 * grants user 1 everything and users 2 and 3 their assignment flags via CheckAssignments. The
 * security state comes from gobjSecurityEnable and the passcodes from gobjUser1..3.
 */
#include "model/clsSetUpLoginInfo.h"

#include "core/Platform.h"
#include "model/clsSecurityEnable.h"
#include "model/clsUser1.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"

std::unique_ptr<clsSetUpLoginInfo> gobjSetUpLoginInfo;

clsSetUpLoginInfo* GetSetUpLoginInfoObject() {
    if (!gobjSetUpLoginInfo) gobjSetUpLoginInfo = std::make_unique<clsSetUpLoginInfo>();
    return gobjSetUpLoginInfo.get();
}

bool SecurityEnabled() {
    // A missing security object counts as security disabled, so every check then allows.
    return gobjSecurityEnable && gobjSecurityEnable->GetSecurityStatus()[0];
}

bool clsSetUpLoginInfo::CheckAssignments(quint8 user, quint8 index) const {
    if (index >= clsSetupUser::kAssignmentCount) return false;
    if (user == 2 && gobjUser2) return gobjUser2->GetAssignments()[index] == 1;
    if (user == 3 && gobjUser3) return gobjUser3->GetAssignments()[index] == 1;
    return false;
}

bool clsSetUpLoginInfo::VerifyUserAndUpdateLogin(quint8 user, const QString& passcode) {
    bool result = false;
    switch (user) {
        case 1:
            result = gobjUser1 && gobjUser1->VerifyPasscode(passcode);
            break;
        case 2:
            result = gobjUser2 && gobjUser2->VerifyPasscode(passcode);
            break;
        case 3:
            result = gobjUser3 && gobjUser3->VerifyPasscode(passcode);
            break;
        default:
            break;
    }
    if (result) m_currentUser = user;
    return result;
}

bool clsSetUpLoginInfo::IsSetupLoginSatisfied(bool showLoginDialog) {
    if (!SecurityEnabled()) return true;
    // m_currentUser is read again after the dialog, so the answer reflects whatever login state
    // the dialog left behind.
    if (m_currentUser == 0 && showLoginDialog) MainWindow().ShowSetupLogin();
    return m_currentUser != 0;
}

bool clsSetUpLoginInfo::IsActionAllowed(quint8 index, bool showLoginDialog) {
    if (!SecurityEnabled()) return true;
    if (!IsSetupLoginSatisfied(showLoginDialog)) return false;
    if (m_currentUser == 1) return true;
    return CheckAssignments(m_currentUser, index);
}
