// Prints the median time to fill both review grids (into memory and into the sheet's offscreen
// widgets) and to build the configuration report, for a full unit file; then the goal and
// whether it was met.

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "UnitFixtures.h"
#include "core/KeyedCollection.h"
#include "printout/SettingsReport.h"
#include "review/ValueGrids.h"
#include "review/frmValueDisplay.h"

namespace {

constexpr int kRuns = 15;
constexpr double kGoalMs = 100.0;

// Runs `work` kRuns (15) times and sorts the times. Index 15 / 2 = 7 is the middle one, so a
// single slow run such as the first, warm-up run does not move the result.
double MedianMs(const std::function<void()>& work) {
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Gives each id the text "Label " plus the id, so "7" reads "Label 7", without needing a language
// file.
KeyedCollection Texts(const QStringList& ids) {
    KeyedCollection texts;
    for (const QString& id : ids) texts.Add(id, QStringLiteral("Label ") + id);
    return texts;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    OwnedUnitObjects objects;
    FillFullFixture(objects.Set());
    // Copies product record 1 into slots 0 to 7, so every slot holds the same full product, slot 1
    // included.
    for (quint8 slot = 0; slot < 8; ++slot) {
        ProductRecord product = objects.Set().ProductSetUp->GetProductRecord(1);
        objects.Set().ProductSetUp->SetProductRecord(product, slot);
    }
    const LabelLookup lookup = Texts;

    const double sink = MedianMs([&] {
        RecordingCellSink setup;
        RecordingCellSink candc;
        FillValueGrids(lookup, objects.Set(), setup, candc);
    });
    // The dialog is built and destroyed inside the timed lambda, so this figure includes filling
    // its widgets and tearing them down.
    const double sheet = MedianMs([&] { frmValueDisplay display(objects.Set(), lookup, {}); });
    const double report = MedianMs([&] { BuildSettingsReport(lookup, objects.Set(), "."); });

    std::printf("fill both grids (memory):      %8.2f ms median of %d\n", sink, kRuns);
    std::printf("fill both grids (sheet):       %8.2f ms median of %d\n", sheet, kRuns);
    std::printf("build the configuration report: %6.2f ms median of %d\n", report, kRuns);
    // The exit code is 0 only when all three medians are under 100 ms.
    const bool met = sink < kGoalMs && sheet < kGoalMs && report < kGoalMs;
    std::printf("goal: each under %.0f ms: %s\n", kGoalMs, met ? "met" : "NOT met");
    return met ? 0 : 1;
}
