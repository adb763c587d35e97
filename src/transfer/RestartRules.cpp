/*
 * Runs the restart flow in a fixed order: make sure a C and C login exists, ask for confirmation,
 * send the restart command through the proxy, and after a success close the port and mark the
 * program as disconnected. m_running is true only around the send, so the dialog can refuse to
 * close during that time.
 */
#include "transfer/RestartRules.h"

#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "link/modCommunications.h"
#include "model/FileState.h"
#include "model/clsCCLoginInfo.h"
#include "model/clsVersionNumber.h"
#include "transfer/clsCommunicationProxy.h"

RestartRules::Outcome RestartRules::Restart(clsCommunicationProxy& proxy,
                                            const std::function<void()>& beforeSend) {
    clsCCLoginInfo* login = GetCCLoginInfoObject();
    if (!login->GetCCLoginStatus()) {
        MainWindow().ShowCCLogin();
        // The login dialog may have been cancelled; the flag is reset and the login status is
        // checked again below.
        gblnLoginCancel = false;
    }
    if (!login->GetCCLoginStatus()) return Outcome::NoLogin;
    if (MessageBoxes().Show(GetLabelText(QStringLiteral("00000042")), MsgButtons::YesNo) !=
        MsgResult::Yes)
        return Outcome::NotConfirmed;

    if (beforeSend) beforeSend();
    m_running = true;
    const bool ok = proxy.SendRestartCommand(m_preserve);
    m_running = false;
    if (!ok) {
        MessageBoxes().Show(GetLabelText(QStringLiteral("00000043")), MsgButtons::OK);
        return Outcome::Failed;
    }
    // After a successful restart, the port is closed, the disconnected menus and status are shown,
    // and the connected flag is cleared.
    CloseCommPort();
    SetDisconnectedMenus();
    ShowConnectionStatus(0);
    gblnQDTConnected = false;
    return Outcome::Restarted;
}
