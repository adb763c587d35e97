// bench_transfer: a full upload and a download of all areas per firmware family against the
// simulated unit, paced as a 9600-baud line with a fixed unit delay of 20 ms before each reply.
//   bench_transfer [--delay MS]
// Prints, per family, the requests, the bytes each way, the wire-limited time (every byte at
// 10 bits / 9600 baud plus the unit's delays), the measured time and limit / measured, which
// must be at least 0.95: the program itself may add no more than 5 % to what the line needs.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "PacedFigures.h"
#include "UnitFingerprint.h"
#include "core/Platform.h"
#include "core/modLog.h"
#include "model/UnitObjectSet.h"
#include "model/clsLanguageLabels.h"
#include "model/clsSystemAddress.h"

namespace {

// A full upload (download false) or a download of all areas from the open file's objects.
PacedFigures RunOnce(const QString& family, int delayMs, bool download) {
    DownloadSelection all{};
    all.fill(1);
    return RunPaced(MakeUnit(family), delayMs, [download, all](clsCommunicationProxy& proxy) {
        return download ? proxy.Download(all) : proxy.Upload();
    });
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
    GlobalObjects globals;
    SetLinkLoginGate([] { return true; });

    bool met = true;
    for (bool download : {false, true}) {
        std::printf("%s, 9600 baud, unit delay %d ms\n",
                    download ? "download of all areas" : "full upload", delayMs);
        for (const char* family : {"F0A", "F09", "F08"}) {
            if (download) {
                // The open file holds a unit's settings, every product sendable.
                FillFromImage(GlobalUnitObjects(), MakeUnit(QString::fromLatin1(family)), false);
                for (quint8 t = 0; t < 4; ++t)
                    gobjCalibration->SetCalibTable(gobjManualCalibration->GetManualCalibRecord(t),
                                                   t);
            }
            const PacedFigures f = RunOnce(QString::fromLatin1(family), delayMs, download);
            f.Print(family);
            met = met && f.Met();
        }
    }
    EndLogging();
    std::printf("goal: limit / measured at least %.2f for every family and direction: %s\n",
                kPacedGoal, met ? "met" : "NOT met");
    return met ? 0 : 1;
}
