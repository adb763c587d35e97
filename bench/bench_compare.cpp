// Prints the median time of a whole comparison (grid table, difference pass, the view's model
// and its painting, offscreen) of two rich unit files with every product slot in use and full
// report lists, and the median time to read the second file into a comparison set; then the
// goal and whether it was met.

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "CompareTestHelpers.h"
#include "compare/frmFileCompare.h"

using namespace compare_test;

namespace {

constexpr int kRuns = 15;
constexpr double kGoalMs = 100.0;

// The median of `kRuns` timings of `work`, each after an untimed `prepare`.
double MedianMs(const std::function<void()>& prepare, const std::function<void()>& work) {
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Every slot in use and compensated, every report list full; `shift` varies the values.
void Enrich(const UnitObjectSet& s, int shift) {
    for (quint8 slot = 0; slot < kProductSlotCount; ++slot) {
        ProductRecord product;
        product.Type = 2;
        product.ProductName = QStringLiteral("PRODUCT %1").arg(slot + shift);
        product.TC = true;
        for (int row = 0; row < kTableRowCount; ++row)
            product.TempTable << TemperatureTableEntry{0.5f + float(row + shift) / 100.0f, 0.001f,
                                                       10.0f + float(row)};
        product.CalNumber = quint8(slot % 4);
        product.PFormat = quint8(slot % 2);
        s.ProductSetUp->SetProductRecord(product, slot);
    }
    for (int p = 0; p < clsDeliveryReportFormat::kPositions; ++p) {
        s.DeliveryReportFormat1->SetDeliveryReport(quint8(1 + (p + shift) % 90), quint8(p));
        s.DeliveryReportFormat2->SetDeliveryReport(quint8(1 + (p * 3 + shift) % 90), quint8(p));
    }
    for (int p = 0; p < clsShiftReportFormat::kPositions; ++p) {
        s.ShiftReportFormat1->SetShiftReport(quint8(1 + (p + shift) % 40), quint8(p));
        s.ShiftReportFormat2->SetShiftReport(quint8(1 + (p * 7 + shift) % 40), quint8(p));
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    OpenFile open;
    Enrich(GlobalUnitObjects(), 0);
    OwnedUnitObjects second;
    FillAll(second.Set());
    Enrich(second.Set(), 1);
    const QString path = open.Write(QStringLiteral("second.xml"), UnitFileBytes(second.Set()));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 1;
    const QByteArray bytes = file.readAll();
    std::unique_ptr<CompareSet> side;
    bool readOk = true;
    const double read = MedianMs([] {}, [&] { readOk = readOk && Load(bytes, side).ok; });

    FakeCompareEnvironment env;
    frmFileCompare dialog(&env, StoreLabelLookup(), false);
    dialog.resize(1280, 800);
    dialog.show();
    bool shown = true;
    int rows = 0, shaded = 0;
    const double compare = MedianMs(
        [&] {
            env.files << path;
            shown = shown && dialog.Logic().OK(false);
        },
        [&] {
            dialog.cmdShowDiff_Click();
            QApplication::processEvents();  // the view's layout and painting
        });
    const CompareTable& table = dialog.Table();
    rows = table.RowCount();
    for (int r = 0; r < rows; ++r) shaded += table.Shaded(r) ? 1 : 0;

    std::printf("read the second file into a comparison set: %7.2f ms median of %d\n", read, kRuns);
    std::printf("whole comparison (grid, pass, view model):  %7.2f ms median of %d\n", compare,
                kRuns);
    std::printf("grid rows %d, shaded %d\n", rows, shaded);
    const bool met = readOk && shown && table.OutOfRangeWrites() == 0 && compare < kGoalMs;
    std::printf("goal: a whole comparison under %.0f ms: %s\n", kGoalMs, met ? "met" : "NOT met");
    return met ? 0 : 1;
}
