/*
 * Small main-window services: a wait that keeps events flowing, a help topic opened only if its
 * file exists, and the menu and status state of a disconnected unit.
 */
#include "app/PendingServices.h"
#include <QEventLoop>
#include <QTimer>
#include <QFileInfo>
#include "core/Platform.h"
#include "core/clsAllLabels.h"
void WaitMilliseconds(float ms) {
    // int() truncates, so 0.5 gives a zero-delay timer that quits at the loop's next turn.
    if (ms <= 0) return;
    QEventLoop loop;
    // The nested loop keeps handling events, user input included, until the timer quits it.
    QTimer::singleShot(int(ms), &loop, &QEventLoop::quit);
    loop.exec();
}
void ShowHelpTopic(const QString& helpFile, const QString& topic) {
    // A missing help file shows a label message and opens no viewer.
    if (!QFileInfo::exists(helpFile)) {
        MessageBoxes().Show(GetLabelText("00000102"));
        return;
    }
    HelpViewer().ShowTopic(helpFile, topic, QByteArray("<html><body>help</body></html>"));
}
void SetDisconnectedMenus() {
    for (auto n : {"mnuDisconnect", "mnuUpload", "mnuDownload", "mnuShiftOperating", "mnuRetrieveShift", "mnuRestart", "mnuTransRetrieval", "mnuRestoreRecords", "mnuACalibration"})
        MainWindow().SetMenuEnabled(n, false);
    MainWindow().SetMenuEnabled("mnuConnect", true);
    MainWindow().SetStatusPanelText(1, QString());
    // Panel 1 is cleared, panel 4 shows two labels joined by ": ", and panel 3 shows one label.
    MainWindow().SetStatusPanelText(4, GetLabelText("00000082") + ": " + GetLabelText("00000088"));
    MainWindow().SetStatusPanelText(3, GetLabelText("00000087"));
}
