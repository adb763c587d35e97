#pragma once
// What every transfer test against the simulated unit needs: the unit on its terminal, the
// link's port list pointing at it, the platform fakes with the English labels, both logs,
// the reply deadlines, the open file's objects and a transfer object on an open port.

#include <QFile>
#include <QList>
#include <QString>

#include "ReplyDeadlines.h"
#include "SimPtyServer.h"
#include "TestSupport.h"
#include "core/clsAllLabels.h"
#include "core/modLog.h"
#include "link/modCommunications.h"
#include "model/UnitObjectSet.h"
#include "model/clsCalibration.h"
#include "model/clsConfigureIO.h"
#include "model/clsDateFormat.h"
#include "model/clsDefaults.h"
#include "model/clsDeliveryOptions.h"
#include "model/clsDeliveryReportFormat.h"
#include "model/clsDisplaySyntax.h"
#include "model/clsLanguageLabels.h"
#include "model/clsManualCalibration.h"
#include "model/clsOEMMessage.h"
#include "model/clsPricing.h"
#include "model/clsPrinterLabels.h"
#include "model/clsPrinterOptions.h"
#include "model/clsProductSetUp.h"
#include "model/clsRelay.h"
#include "model/clsSecurityEnable.h"
#include "model/clsShiftReportFormat.h"
#include "model/clsSystemAddress.h"
#include "model/clsSystemOptions.h"
#include "model/clsTaxDiscount.h"
#include "model/clsTemperature.h"
#include "model/clsTimeDate.h"
#include "model/clsTimeDelays.h"
#include "model/clsUser1.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"
#include "model/clsVersionNumber.h"
#include "transfer/clsCommunicationProxy.h"

// A main window that also keeps every text of status panel 1 and whether the bar was shown.
class RecordingMainWindow : public FakeMainWindow {
  public:
    void SetStatusPanelText(int panel, const QString& text) override {
        FakeMainWindow::SetStatusPanelText(panel, text);
        if (panel == 1) panelOneTexts.append(text);
    }
    void SetProgressVisible(bool visible) override {
        FakeMainWindow::SetProgressVisible(visible);
        if (visible) progressShown = true;
    }
    void SetProgressValue(int value) override {
        FakeMainWindow::SetProgressValue(value);
        progressValues.append(value);
    }
    QStringList panelOneTexts;
    QList<int> progressValues;
    bool progressShown = false;
};

// The open file's objects, new, for the lifetime of the guard.
struct GlobalObjects {
    GlobalObjects() {
        CreateGlobalUnitObjects();
        gobjSystemAddress->SetSystemAddress({1, 2, 1});
    }
    ~GlobalObjects() { ReleaseGlobalUnitObjects(); }
};

// A unit of `state`, connected; `headAddress` is the open file's and the unit's head address.
struct TransferBench {
    explicit TransferBench(SimUnitState state = MakeF0AUnit(), quint8 headAddress = 1)
        : server(PrepareState(std::move(state), headAddress)) {
        SetMainWindow(&window);
        platform.CopyDataFile(QStringLiteral("English.txt"));
        platform.CopyDataFile(QStringLiteral("ShiftReportLabels.txt"));
        LoadLabelStore(0);
        started = server.Start();
        qputenv("QDT4_SERIAL_PORTS", server.DevicePath().toLocal8Bit());
        SetCommReplyTimeout(kTestReplyTimeoutMs);
        clsCommunicationOBC::SetSingleReadTimeout(kTestReplyTimeoutMs);
        // A setup user is taken as logged in: the open file's security may be on.
        SetLinkLoginGate([] { return true; });
        StartLogging();
        bytQDTMode = 0;
        gbytCommPort = 0;
        gobjSystemAddress->SetSystemAddress({headAddress, 2, 1});
        OpenCommPort();
        proxy = std::make_unique<clsCommunicationProxy>();
        proxy->objOBC.LoadCurrentAddresses();
        server.Unit().ClearRequests();
    }
    ~TransferBench() {
        proxy.reset();
        ShutdownCommPort();
        EndLogging();
        server.Stop();
        qunsetenv("QDT4_SERIAL_PORTS");
        SetCommReplyTimeout(0);
        clsCommunicationOBC::SetSingleReadTimeout(0);
        SetLinkLoginGate({});
        SetMainWindow(&platform.window);
    }
    // From here on the link gives up after kSilentReplyTimeoutMs (each attempt): a row whose
    // unit is silent on purpose calls it before the silent part.
    static void ExpectSilence() {
        SetCommReplyTimeout(kSilentReplyTimeoutMs);
        clsCommunicationOBC::SetSingleReadTimeout(kSilentReplyTimeoutMs);
    }
    static SimUnitState PrepareState(SimUnitState state, quint8 headAddress) {
        state.headAddress = headAddress;
        return state;
    }
    QList<QByteArray> Commands() {
        QList<QByteArray> list;
        for (const SimRequest& r : server.Unit().Requests()) list.append(r.command);
        return list;
    }
    QString Log(const char* name) {
        if (IsLogging()) EndLogging();
        QFile file(QDir(platform.folder()).filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

    FakePlatform platform;
    GlobalObjects globals;
    RecordingMainWindow window;
    SimPtyServer server;
    bool started = false;
    std::unique_ptr<clsCommunicationProxy> proxy;
};
