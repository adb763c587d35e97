// bench_transfer: a full upload per firmware family against the simulated unit, paced as a
// 9600-baud line with a fixed unit delay of 20 ms before each reply.
//   bench_transfer [--delay MS]
// Prints, per family, the requests, the bytes each way, the wire-limited time (every byte at
// 10 bits / 9600 baud plus the unit's delays), the measured time and limit / measured, which
// must be at least 0.95: the program itself may add no more than 5 % to what the line needs.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "SimPtyServer.h"
#include "core/Platform.h"
#include "core/modLog.h"
#include "link/modCommunications.h"
#include "model/UnitObjectSet.h"
#include "model/clsLanguageLabels.h"
#include "model/clsSystemAddress.h"
#include "transfer/clsCommunicationProxy.h"

namespace {

constexpr double kGoal = 0.95;

struct Figures {
    int requests = 0;
    quint64 toUnit = 0;
    quint64 fromUnit = 0;
    double limit = 0;
    double measured = 0;
    bool ok = false;
};

Figures UploadOnce(const QString& family, int delayMs) {
    Figures f;
    SimPtyServer server(MakeUnit(family));
    server.SetPacing(true, delayMs);
    if (!server.Start()) return f;
    qputenv("QDT4_SERIAL_PORTS", server.DevicePath().toLocal8Bit());
    gbytCommPort = 0;
    OpenCommPort();
    if (!IsCommPortOpen()) return f;
    clsCommunicationProxy proxy;
    proxy.objOBC.LoadCurrentAddresses();
    server.Unit().ClearRequests();
    server.ResetByteCounts();

    QElapsedTimer timer;
    timer.start();
    f.ok = proxy.Upload();
    f.measured = double(timer.nsecsElapsed()) / 1e9;
    f.requests = int(server.Unit().Requests().size());
    f.toUnit = server.BytesIn();
    f.fromUnit = server.BytesOut();
    f.limit = double(f.toUnit + f.fromUnit) / 960.0 + f.requests * delayMs / 1000.0;
    CloseCommPort();
    server.Stop();
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int delayMs = 20;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--delay")) delayMs = args[i + 1].toInt();

    // A program folder of its own for the logs and the shift-report item list.
    QTemporaryDir folder;
    SetProgramFolder(folder.path());
    QFile::copy(QStringLiteral(QDT_DATA_DIR "/ShiftReportLabels.txt"),
                QDir(folder.path()).filePath(QStringLiteral("ShiftReportLabels.txt")));
    StartLogging();
    gobjSystemAddress = std::make_unique<clsSystemAddress>();
    gobjSystemAddress->SetSystemAddress({1, 2, 1});
    gobjLanguageLabels = std::make_unique<clsLanguageLabels>();

    bool met = true;
    std::printf("full upload, 9600 baud, unit delay %d ms\n", delayMs);
    for (const char* family : {"F0A", "F09", "F08"}) {
        const Figures f = UploadOnce(QString::fromLatin1(family), delayMs);
        const double ratio = f.measured > 0 ? f.limit / f.measured : 0.0;
        std::printf("%s: %s, %d requests, %llu bytes to the unit, %llu bytes from it\n", family,
                    f.ok ? "complete" : "FAILED", f.requests,
                    static_cast<unsigned long long>(f.toUnit),
                    static_cast<unsigned long long>(f.fromUnit));
        std::printf("  wire-limited %.3f s, measured %.3f s, limit / measured %.3f\n", f.limit,
                    f.measured, ratio);
        met = met && f.ok && ratio >= kGoal;
    }
    EndLogging();
    std::printf("goal: limit / measured at least %.2f for every family: %s\n", kGoal,
                met ? "met" : "NOT met");
    return met ? 0 : 1;
}
