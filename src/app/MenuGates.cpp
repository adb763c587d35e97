/*
 * Runs the menu commands that open a sheet only after checks. Restore Records, Retrieve Shift and
 * Shift Operating first pass PassRightsTest; the shift commands also need gblnQDTConnected. Each
 * sheet comes from CreateMenuSheet and is shown modally only when its Prepare succeeds, and that
 * outcome is written through m_flags into the main window's own flags. Menus and status panels are
 * then set through MainWindow(). restoreRecords and isPortOpen get defaults here and may be
 * replaced; showSecurity has none.
 */
#include "app/MenuGates.h"

#include "app/UserMessages.h"
#include "core/MenuSheets.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "link/modCommunications.h"
#include "model/clsCCLoginInfo.h"
#include "model/clsSetUpLoginInfo.h"
#include "model/clsVersionNumber.h"
#include "transfer/clsCommunicationProxy.h"

namespace {

constexpr quint8 kRefusedRightMessage = 7;       // 00000034
constexpr quint8 kNotUploadedShiftSheet = 9;     // 00000046
constexpr quint8 kNotUploadedShiftReports = 12;  // 00000122

// An OK-only box without an icon, showing the label with the given id.
void ShowLabel(const char* id) {
    MessageBoxes().Show(GetLabelText(QLatin1String(id)), MsgButtons::OK, MsgIcon::None);
}

}  // namespace

clsMenuGates::clsMenuGates(MenuGateFlags flags) : m_flags(flags) {
    // With no transfer proxy the answer is false, so Restore Records then shows its failure label.
    restoreRecords = [] {
        return gobjCommunicationProxy && gobjCommunicationProxy->RestoreTransRecords();
    };
    isPortOpen = [] { return IsCommPortOpen(); };
}

const QStringList& clsMenuGates::UnitOperationMenus() {
    return ConnectionMenus();
}

const QStringList& clsMenuGates::TopMenus() {
    static const QStringList names = {QStringLiteral("mnuFile"), QStringLiteral("mnuFileSheets"),
                                      QStringLiteral("mnuCandC"), QStringLiteral("mnuHelp")};
    return names;
}

void clsMenuGates::EnableTopMenus(bool enabled) {
    for (const QString& name : TopMenus()) MainWindow().SetMenuEnabled(name, enabled);
}

bool clsMenuGates::PassRightsTest(quint8 right) {
    clsSetUpLoginInfo* login = GetSetUpLoginInfoObject();
    // The current user is read before IsActionAllowed, which may log someone in, so loginShown
    // records whether nobody was logged in at the start.
    const bool loginShown = SecurityEnabled() && login->GetCurrentUser() == 0;
    const bool allowed = login->IsActionAllowed(right, true);
    // The login's answer is read here; no later sheet may take its cancel for its own.
    if (loginShown) gblnLoginCancel = false;
    if (allowed) return true;
    // A cancelled login leaves the current user at 0, so the refusal is silent; only a logged-in
    // user without the right gets the message.
    if (login->GetCurrentUser() != 0) ShowUserMessage(kRefusedRightMessage);
    return false;
}

void clsMenuGates::mnuRestoreRecords_Click() {
    // Any answer but Yes ends the command before the rights test.
    if (MessageBoxes().Show(GetLabelText(QStringLiteral("00000038")), MsgButtons::YesNo,
                            MsgIcon::None) != MsgResult::Yes)
        return;
    if (!PassRightsTest(kRightRestoreRecords)) return;
    // A missing restoreRecords counts as a failed restore.
    ShowLabel(restoreRecords && restoreRecords() ? "00000090" : "00000091");
}

void clsMenuGates::mnuRetrieveShift_Click() {
    if (!PassRightsTest(kRightShift)) return;
    // Even without the connection mark, the top menus are enabled again before returning.
    if (!gblnQDTConnected) {
        ShowUserMessage(kNotUploadedShiftReports);
        EnableTopMenus(true);
        return;
    }
    IMainWindow& window = MainWindow();
    // Both the unit menus and the top menus stay disabled while the sheet prepares.
    for (const QString& name : UnitOperationMenus()) window.SetMenuEnabled(name, false);
    EnableTopMenus(false);
    std::unique_ptr<IMenuSheet> sheet = CreateMenuSheet(QStringLiteral("mnuRetrieveShift"));
    // A null sheet, for a name the registry does not know, counts as a failed load.
    m_flags.blnShiftReportUpload = sheet && sheet->Prepare();
    window.SetStatusPanelText(1, QString());
    if (m_flags.blnShiftReportUpload) {
        sheet->ShowModal();
        SetConnectedMenus();
    } else {
        EnableTopMenus(true);
        sheet.reset();
        // After a failed load, mode 0 gets the disconnected menus; any other mode gets the
        // connected menus and the ready status.
        if (bytQDTMode == 0) {
            SetDisconnectedMenus();
        } else {
            SetConnectedMenus();
            ShowConnectionStatus(kUnitReady);
        }
    }
    EnableTopMenus(true);
}

void clsMenuGates::mnuShiftOperating_Click() {
    if (!PassRightsTest(kRightShift)) return;
    if (!gblnQDTConnected) {
        ShowUserMessage(kNotUploadedShiftSheet);
        return;
    }
    // Unlike Retrieve Shift, the top menus stay enabled here.
    for (const QString& name : UnitOperationMenus()) MainWindow().SetMenuEnabled(name, false);
    std::unique_ptr<IMenuSheet> sheet = CreateMenuSheet(QStringLiteral("mnuShiftOperating"));
    m_flags.blnShiftStartEndSuccess = sheet && sheet->Prepare();
    if (m_flags.blnShiftStartEndSuccess) {
        sheet->ShowModal();
        SetConnectedMenus();
        return;
    }
    sheet.reset();
    // After a failed load the menus follow the port. A missing isPortOpen counts as a closed port.
    if (isPortOpen && isPortOpen())
        SetConnectedMenus();
    else
        SetDisconnectedMenus();
}

void clsMenuGates::mnuSecurity_Click() {
    clsSetUpLoginInfo* login = GetSetUpLoginInfoObject();
    // The setup login is shown when security is off or nobody is logged in; its cancel mark is
    // cleared right after it.
    if (!SecurityEnabled() || login->GetCurrentUser() == 0) {
        MainWindow().ShowSetupLogin();
        gblnLoginCancel = false;
    }
    // The security sheet opens only if someone is logged in after that step and showSecurity is
    // set.
    if (login->GetCurrentUser() != 0 && showSecurity) showSecurity();
}

void clsMenuGates::CalibrationCommand(const QString& menuName) {
    std::unique_ptr<IMenuSheet> sheet = CreateMenuSheet(menuName);
    m_flags.blnMeterCalibration = sheet && sheet->Prepare();
    if (!m_flags.blnMeterCalibration) return;
    // The flag is true only between a successful Prepare and this line, so the sheet runs with it
    // already false.
    m_flags.blnMeterCalibration = false;
    sheet->ShowModal();
}
