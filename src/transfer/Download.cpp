// The download of selected areas from the open file's objects.

#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modLog.h"
#include "transfer/TransferGuard.h"
#include "transfer/UploadOptions.h"
#include "transfer/clsCommunicationProxy.h"

int clsCommunicationProxy::ShowDownloadProgress(int& bytCounter, int maximum,
                                                const QString& areaText) {
    ++bytCounter;
    IMainWindow& window = MainWindow();
    window.SetProgressValue(bytCounter);
    window.SetStatusPanelText(1, GetLabelText(QStringLiteral("00000114")) + QStringLiteral(" (") +
                                     QString::number(ProgressPercent(bytCounter, maximum)) +
                                     QStringLiteral("%) ") + areaText);
    return bytCounter;
}

bool clsCommunicationProxy::Download(const DownloadSelection& SelectiveDownload) {
    TransferOperation operation;
    if (!operation.Entered() || !PassUnitStateGate()) return false;

    const QString family = objOBC.GetCurrentVersionID();
    int maximum = 0;
    for (int i = 0; i < kDownloadAreaCount; ++i)
        if (SelectiveDownload[i] == 1) maximum += DownloadAreaSteps(i, family);

    IMainWindow& window = MainWindow();
    if (maximum > 0) window.SetProgressRange(0, maximum);
    int counter = 0;
    window.SetStatusPanelText(1, GetLabelText(QStringLiteral("00000114")));
    window.SetProgressValue(0);
    window.SetProgressVisible(true);
    WriteLogHeader(kCommandLog, QStringLiteral("DOWNLOAD ") +
                                    QString::number(kDownloadAreaCount - 1) +
                                    QStringLiteral(" Options"));

    bool result = true;
    QString failure;
    for (int i = 0; i < kDownloadAreaCount && result; ++i) {
        if (SelectiveDownload[i] != 1) continue;
        const QString text = DownloadAreaText(i);
        const QString n = QString::number(i);
        WriteLogHeader(kMainLog, QStringLiteral("DWLD OPT: ") + n + QStringLiteral(" ") + text);
        WriteLogHeader(kCommandLog, n + QStringLiteral(" ") + text);
        for (const DownloadRequest& request : BuildDownloadRequests(i, family)) {
            if (request.row >= 0) {
                QString error;
                if (request.payload.isEmpty()) {
                    // An empty payload would go out as a bare command: it is never sent.
                    error = !request.emptyError.isEmpty()
                                ? request.emptyError
                                : request.code + QStringLiteral(" - NOT SENT");
                    result = false;
                } else {
                    if (request.logged)
                        WriteLogLine(kCommandLog,
                                     objOBC.FormatLogSetCmd(static_cast<quint8>(request.row),
                                                            request.variant, request.logText));
                    result = objOBC.FormatAndTransmitSetCmd(static_cast<quint8>(request.row),
                                                            request.variant, request.code,
                                                            request.payload, error);
                    error.prepend(request.errorPrefix);
                }
                if (!result) {
                    failure = GetLabelText(QStringLiteral("00000132")) + QStringLiteral(": ") +
                              text + QStringLiteral(" ") + error;
                    break;
                }
            }
            if (request.step) ShowDownloadProgress(counter, maximum, text);
        }
    }
    window.SetProgressVisible(false);
    if (result) {
        window.SetStatusPanelText(1, GetLabelText(QStringLiteral("27030101")));
    } else {
        window.SetStatusPanelText(1, failure);
        MessageBoxes().Show(failure, MsgButtons::OK, MsgIcon::Critical);
    }
    return result;
}
