#include "app/ConnectionCommands.h"

#include <QGuiApplication>
#include <QStringList>
#include <QWidget>

#include "app/FileCommands.h"
#include "app/UnitFileStore.h"
#include "app/UploadTakeover.h"
#include "app/UserMessages.h"
#include "app/frmDownload.h"
#include "core/MenuCommands.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "link/modCommunications.h"
#include "model/FileState.h"
#include "model/clsVersionNumber.h"
#include "transfer/TransferGuard.h"
#include "transfer/clsCommunicationProxy.h"
#include "unitfile/UploadSave.h"

namespace {

const QString kFileMenu = QStringLiteral("mnuFile");
const QString kSetupMenu = QStringLiteral("mnuFileSheets");
const QString kCandCMenu = QStringLiteral("mnuCandC");
const QString kHelpMenu = QStringLiteral("mnuHelp");

// The four menus off while a command runs. Afterwards File and Help come back; Setup and C and
// C only while a file is open (an upload saved as a new file that could not be reopened leaves
// none).
class HeldMenus {
  public:
    HeldMenus() {
        for (const QString& menu : {kFileMenu, kSetupMenu, kCandCMenu, kHelpMenu})
            MainWindow().SetMenuEnabled(menu, false);
    }
    ~HeldMenus() {
        IMainWindow& window = MainWindow();
        window.SetMenuEnabled(kFileMenu, true);
        window.SetMenuEnabled(kHelpMenu, true);
        window.SetMenuEnabled(kSetupMenu, IsUnitFileOpen());
        window.SetMenuEnabled(kCandCMenu, IsUnitFileOpen());
    }
    HeldMenus(const HeldMenus&) = delete;
    HeldMenus& operator=(const HeldMenus&) = delete;
};

// The hourglass until Restore() or the end of the scope, whichever comes first.
class WaitCursor {
  public:
    WaitCursor() : m_on(qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (m_on) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() { Restore(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void Restore() {
        if (m_on) QGuiApplication::restoreOverrideCursor();
        m_on = false;
    }

  private:
    bool m_on;
};

// The state after a Connect that did not reach a ready unit. The port stays as it is.
void EndDisconnected() {
    ShowConnectionStatus(0);
    gblnLoginCancel = false;
    SetDisconnectedMenus();
}

}  // namespace

void mnuConnect_Click() {
    IMainWindow& window = MainWindow();
    const QString connect = QStringLiteral("mnuConnect");
    window.SetMenuEnabled(connect, false);
    if (!gblnDeviceSpecificsConfirmed) {
        ShowUserMessage(0);
        window.SetMenuEnabled(connect, true);
        return;
    }
    HeldMenus held;
    // No other unit operation while the port is chosen and the unit is asked.
    TransferOperation operation;
    if (!operation.Entered()) {
        window.SetMenuEnabled(connect, true);
        return;
    }
    WaitCursor cursor;
    OpenCommPort();
    if (!IsCommPortOpen()) {
        cursor.Restore();
        EndDisconnected();
        return;
    }
    window.SetStatusPanelText(4, QStringLiteral("QDT Status: Checking..."));
    quint8 state = kUnitPortClosed;
    if (gobjCommunicationProxy) {
        gobjCommunicationProxy->objOBC.LoadCurrentAddresses();
        state = gobjCommunicationProxy->GetQDTStatus();
    }
    cursor.Restore();
    bytQDTMode = state;
    ShowConnectionStatus(state);
    if (bytQDTMode == kUnitReady && IsCommPortOpen())
        SetConnectedMenus();
    else
        EndDisconnected();
}

void mnuDisconnect_Click() {
    DisconnectCommPort();
}

void mnuUpload_Click() {
    clsFileCommands* files = FileCommands();
    if (!gobjCommunicationProxy || !files) return;
    HeldMenus held;
    if (!gobjCommunicationProxy->Upload()) {
        MainWindow().SetProgressVisible(false);
        return;
    }
    gblnQDTConnected = true;
    const QString questionId = QStringLiteral("00000121");
    const QString question =
        GetAllLabelsObject()->GetLanguageString({questionId}).Item(questionId).toString();
    if (MessageBoxes().Show(question, MsgButtons::YesNo, MsgIcon::None) == MsgResult::Yes) {
        TakeOverUpload(gobjCommunicationProxy->UploadSet(), files->Store());
    } else {
        // The close inside releases the transfer object with its upload set.
        SaveUploadAsUnitFile(FileCommandUploadSaveHooks(*files, files->Dialog()));
    }
}

void mnuDownload_Click() {
    // A new dialog each time: no entry is selected.
    frmDownload dialog(dynamic_cast<QWidget*>(&MainWindow()));
    dialog.exec();
}

void RegisterConnectionMenuCommands() {
    RegisterMenuCommand(QStringLiteral("mnuConnect"), [] { mnuConnect_Click(); });
    RegisterMenuCommand(QStringLiteral("mnuDisconnect"), [] { mnuDisconnect_Click(); });
    RegisterMenuCommand(QStringLiteral("mnuUpload"), [] { mnuUpload_Click(); });
    RegisterMenuCommand(QStringLiteral("mnuDownload"), [] { mnuDownload_Click(); });
}
