#pragma once
// Which setup user is logged in for the open unit file (0 = nobody), the login itself, and the
// rights rule that guards the setup areas and several unit operations.

#include <QString>
#include <QtGlobal>
#include <memory>

// Assignment indexes of the rights (the assignments of users 2 and 3).
enum SetupRight : quint8 {
    kRightPricing = 0,
    kRightTaxDiscount = 1,
    kRightDefaults = 2,
    kRightRelayControl = 3,
    kRightPrinterOption = 4,
    kRightViewRecords = 5,
    kRightRestoreRecords = 6,
    kRightShift = 7,
    kRightDateFormat = 8,
    kRightTimeDate = 9,
    kRightSystemAddress = 10,
    kRightTimeDelays = 11,
    kRightDeliveryPrice = 12,
};

class clsSetUpLoginInfo {
  public:
    quint8 GetCurrentUser() const { return m_currentUser; }
    // True when `user` is 2 or 3 and that user's assignment at `index` is 1; False for any other
    // user, user 1 included (callers grant user 1 everything before asking).
    bool CheckAssignments(quint8 user, quint8 index) const;
    // Verifies the passcode of user 1, 2 or 3 against gobjUser1..3 and, on success, makes that
    // user current. A failed attempt leaves the current user as it was.
    bool VerifyUserAndUpdateLogin(quint8 user, const QString& passcode);

    // The rights rule, for an action guarded by assignment `index`:
    //  1. security disabled (or no open file's security area): allowed, nobody is asked;
    //  2. nobody logged in: with `showLoginDialog` the setup login dialog is shown first
    //     (MainWindow().ShowSetupLogin()); still nobody: refused;
    //  3. user 1: allowed; 4. users 2 and 3: allowed when CheckAssignments says so.
    // Refusals show nothing: the caller shows its own message.
    bool IsActionAllowed(quint8 index, bool showLoginDialog);
    // Steps 1 and 2 only: a logged-in setup user is required while security is enabled, with no
    // particular right (the system address, the link's send gate).
    bool IsSetupLoginSatisfied(bool showLoginDialog);

  private:
    quint8 m_currentUser = 0;
};

extern std::unique_ptr<clsSetUpLoginInfo> gobjSetUpLoginInfo;

// True while the open file's security is enabled (element 0 of its security status).
bool SecurityEnabled();

// The object held in gobjSetUpLoginInfo, created (nobody logged in) when there is none; an
// existing object is returned as it is.
clsSetUpLoginInfo* GetSetUpLoginInfoObject();
