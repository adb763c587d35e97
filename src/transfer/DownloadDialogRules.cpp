/*
 * Holds the download dialog's state apart from its widgets. Construction takes a TransferOperation
 * guard and disables four main-window menus; GiveBack releases both exactly once. The selection
 * lives in m_all and m_selected. BuildFlags turns it into a DownloadSelection, and Download
 * confirms with the user before running clsCommunicationProxy::Download. While that runs, the
 * dialog lets go of its own guard, because the proxy takes its own guard and would otherwise fail
 * to enter.
 */
#include "transfer/DownloadDialogRules.h"

#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "link/modCommunications.h"
#include "model/clsSystemOptions.h"
#include "transfer/TransferGuard.h"
#include "transfer/clsCommunicationProxy.h"

namespace {

// The menus named here are disabled in the constructor and re-enabled in GiveBack, always as one
// set.
const QStringList kHeldMenus = {QStringLiteral("mnuFile"), QStringLiteral("mnuFileSheets"),
                                QStringLiteral("mnuCandC"), QStringLiteral("mnuHelp")};

}  // namespace

DownloadDialogRules::DownloadDialogRules() : m_hold(std::make_unique<TransferOperation>()) {
    for (const QString& menu : kHeldMenus) MainWindow().SetMenuEnabled(menu, false);
}

DownloadDialogRules::~DownloadDialogRules() {
    GiveBack();
}

void DownloadDialogRules::GiveBack() {
    // The m_givenBack flag makes GiveBack idempotent, so the destructor after a RequestClose does
    // nothing.
    if (m_givenBack) return;
    m_givenBack = true;
    m_hold.reset();
    for (const QString& menu : kHeldMenus) MainWindow().SetMenuEnabled(menu, true);
}

QStringList DownloadDialogRules::Entries() {
    QStringList entries;
    for (int i = 0; i < kDownloadAreaCount; ++i) entries << DownloadAreaText(i);
    return entries;
}

void DownloadDialogRules::ChooseSelective() {
    m_all = false;
    m_selected.fill(false);
}

void DownloadDialogRules::ChooseAll() {
    m_all = true;
    m_selected.fill(true);
}

void DownloadDialogRules::SetSelected(int entry, bool selected) {
    // Ignored for out-of-range entries and while All mode is on, so ChooseAll's full selection
    // cannot be narrowed.
    if (entry >= 0 && entry < kDownloadAreaCount && !m_all) m_selected[size_t(entry)] = selected;
}

std::optional<DownloadSelection> DownloadDialogRules::BuildFlags() {
    DownloadSelection flags{};
    if (m_all) {
        flags.fill(1);
        return flags;
    }
    const bool temperatureCompensation =
        gobjSystemOptions && gobjSystemOptions->GetSystemOptions()[0];
    bool any = false;
    for (int i = 0; i < kDownloadAreaCount; ++i) {
        if (!m_selected[size_t(i)]) continue;
        flags[size_t(i)] = 1;
        any = true;
        // Products are compensated with the temperature settings: they go too, before them.
        if (i == 16 && temperatureCompensation) {
            flags[10] = 1;
            // Area 10 is also marked in m_selected so the dialog shows it. Area order places it
            // before area 16 in the download loop.
            m_selected[10] = true;
        }
    }
    if (!any) return std::nullopt;
    return flags;
}

bool DownloadDialogRules::Download(clsCommunicationProxy& proxy,
                                   const std::function<void(bool)>& running) {
    const std::optional<DownloadSelection> flags = BuildFlags();
    if (!flags) return false;
    if (MessageBoxes().Show(GetLabelText(QStringLiteral("00000036")), MsgButtons::YesNo,
                            MsgIcon::None,
                            GetLabelText(QStringLiteral("00000069"))) != MsgResult::Yes)
        return false;
    if (running) running(true);
    m_downloading = true;
    // The dialog's hold on the unit passes to the download while it runs.
    m_hold.reset();
    proxy.Download(*flags);
    m_hold = std::make_unique<TransferOperation>();
    // The progress bar is reset and hidden here only when bytQDTMode is 0.
    if (bytQDTMode == 0) {
        MainWindow().SetProgressValue(0);
        MainWindow().SetProgressVisible(false);
    }
    m_downloading = false;
    if (running) running(false);
    // True means the confirmed download was attempted, not that every area succeeded;
    // proxy.Download reports failures itself.
    return true;
}

bool DownloadDialogRules::RequestClose() {
    if (m_downloading) {
        MessageBoxes().Show(GetLabelText(QStringLiteral("00000069")), MsgButtons::OK);
        return false;
    }
    GiveBack();
    return true;
}
