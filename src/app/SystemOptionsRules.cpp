/*
 * Keeps the open file's two system options behind the C and C login. Reads and writes go through
 * gobjSystemOptions; when it is absent, the options read as both false and storing does nothing.
 * Ok and Download pass through ConfirmCandCLogin and then clear gblnLoginCancel. Upload reads from
 * the unit through the communication proxy and stores the result.
 */
#include "app/SystemOptionsRules.h"

#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "model/clsCCLoginInfo.h"
#include "model/clsSystemOptions.h"
#include "transfer/clsCommunicationProxy.h"

namespace {

void ShowTransferFailed() {
    MessageBoxes().Show(GetLabelText(QStringLiteral("00000011")), MsgButtons::OK, MsgIcon::None);
}

std::array<bool, 2> Stored() {
    return gobjSystemOptions ? gobjSystemOptions->GetSystemOptions() : std::array<bool, 2>{};
}

void Store(bool temperatureCompensation, bool currency) {
    if (gobjSystemOptions) gobjSystemOptions->SetSystemOptions(temperatureCompensation, currency);
}

}  // namespace

std::array<bool, 2> SystemOptionsRules::Load() {
    gblnLoginCancel = false;
    return Stored();
}

bool SystemOptionsRules::Changed(bool temperatureCompensation, bool currency) {
    const std::array<bool, 2> stored = Stored();
    return stored[0] != temperatureCompensation || stored[1] != currency;
}

bool SystemOptionsRules::ConfirmCandCLogin(bool temperatureCompensation, bool currency,
                                           bool always) {
    clsCCLoginInfo* login = GetCCLoginInfoObject();
    // The status is read again after the login, so a login made in that dialog counts.
    if (!login->GetCCLoginStatus() && (always || Changed(temperatureCompensation, currency)))
        MainWindow().ShowCCLogin();
    return login->GetCCLoginStatus();
}

bool SystemOptionsRules::Ok(bool temperatureCompensation, bool currency) {
    if (ConfirmCandCLogin(temperatureCompensation, currency, false))
        Store(temperatureCompensation, currency);
    // The answer rests only on the cancel flag, whether or not anything was stored.
    const bool cancelled = gblnLoginCancel;
    gblnLoginCancel = false;
    return !cancelled;
}

bool SystemOptionsRules::Download(bool temperatureCompensation, bool currency) {
    const bool loggedIn = ConfirmCandCLogin(temperatureCompensation, currency, true);
    gblnLoginCancel = false;
    if (!loggedIn) return false;
    Store(temperatureCompensation, currency);
    // A missing communication proxy counts as a failed transfer.
    const bool sent = gobjCommunicationProxy && gobjCommunicationProxy->DownloadSystemOptions();
    if (!sent) ShowTransferFailed();
    return sent;
}

bool SystemOptionsRules::Upload() {
    if (!gobjCommunicationProxy || !gobjCommunicationProxy->UploadSystemOptions()) {
        ShowTransferFailed();
        return false;
    }
    // Storing the values read runs SetSystemOptions, so its effects follow the unit's options.
    const std::array<bool, 2> read = Stored();
    Store(read[0], read[1]);
    return true;
}
