// bench_records: reads N transaction records (default 50, then 99) from the simulated unit,
// paced as a 9600-baud line with a fixed unit delay before each reply.
//   bench_records [--count N] [--delay MS]
// Prints the requests, the bytes each way, the wire-limited time (every byte of both frames,
// escapes included, at 10 bits / 9600 baud plus the unit's delays), the measured time and
// limit / measured, which must be at least 0.95.

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "PacedFigures.h"
#include "UnitFingerprint.h"
#include "core/Platform.h"
#include "core/modLog.h"
#include "records/clsRetrieveRecords.h"

namespace {

PacedFigures ReadRecords(int count, int delayMs) {
    SimUnitState unit = MakeUnit(QStringLiteral("F0A"));
    unit.transactionCount = quint8(count);
    gobjRetrieveRecords = std::make_unique<clsRetrieveRecords>();
    const PacedFigures f =
        RunPaced(std::move(unit), delayMs, [count](clsCommunicationProxy& proxy) {
            return proxy.UploadTransactionRecords(quint8(count)) &&
                   gobjRetrieveRecords->GetNumRecords() == count;
        });
    gobjRetrieveRecords.reset();
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int delayMs = 20;
    QList<int> counts = {50, 99};
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--delay")) delayMs = args[i + 1].toInt();
        if (args[i] == QLatin1String("--count")) counts = {qBound(1, args[i + 1].toInt(), 255)};
    }

    QTemporaryDir folder;
    SetProgramFolder(folder.path());
    StartLogging();
    GlobalObjects globals;
    SetLinkLoginGate([] { return true; });

    bool met = true;
    std::printf("transaction records, 9600 baud, unit delay %d ms\n", delayMs);
    for (int count : counts) {
        const PacedFigures f = ReadRecords(count, delayMs);
        f.Print(qPrintable(QString::number(count) + QStringLiteral(" records")));
        met = met && f.Met();
    }
    EndLogging();
    std::printf("goal: limit / measured at least %.2f for every count: %s\n", kPacedGoal,
                met ? "met" : "NOT met");
    return met ? 0 : 1;
}
