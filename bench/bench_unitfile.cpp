// Reading and writing one rich unit file (every value away from a new object's, tables of
// twelve rows, full report lists): the median time to read it (parse and plain reader) and to
// write it (writer and the atomic save). Goal: under 20 ms each.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "UnitFileTestHelpers.h"

using namespace unitfile_test;

namespace {

constexpr int kRuns = 51;
constexpr double kGoalMs = 20.0;

template <typename F>
double MedianMs(F run) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    UnitFilePlatform platform;
    OwnedUnitObjects rich;
    FillSetup(rich.Set());
    FillCandC(rich.Set());
    const QByteArray bytes = UnitFileBytes(rich.Set());
    const QString path = QDir(platform.folder()).filePath(QStringLiteral("Rich.xml"));

    bool ok = true;
    const double readMs = MedianMs([&] {
        pugi::xml_document doc;
        ParseUnitFileText(bytes, doc);
        OwnedUnitObjects target;
        UnitReadContext context;
        context.set = target.Set();
        ok = ReadUnitDocument(doc, context).ok && ok;
    });
    const double writeMs = MedianMs([&] { ok = WriteUnitFile(path, rich.Set()) && ok; });

    std::printf("rich unit file: %lld bytes\n", static_cast<long long>(bytes.size()));
    std::printf("read (parse, plain reader), median of %d: %.3f ms\n", kRuns, readMs);
    std::printf("write (writer, atomic save), median of %d: %.3f ms\n", kRuns, writeMs);
    const bool met = ok && readMs < kGoalMs && writeMs < kGoalMs;
    std::printf("goal: read and write each under %.0f ms: %s\n", kGoalMs,
                met ? "met" : (ok ? "NOT met" : "NOT met (a read or write failed)"));
    return met ? 0 : 1;
}
