// Prints the processor time the program uses during a 1000 ms WaitMilliseconds. A wait that
// sleeps in the event loop uses next to none; one that spins uses about the whole second.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <ctime>

#include "core/modWait.h"

namespace {
double ProcessCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}
}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QElapsedTimer wall;
    const double cpuBefore = ProcessCpuMilliseconds();
    wall.start();
    WaitMilliseconds(1000.0f);
    const qint64 elapsed = wall.elapsed();
    const double cpu = ProcessCpuMilliseconds() - cpuBefore;
    std::printf("WaitMilliseconds(1000): %lld ms elapsed, %.2f ms processor time (limit 20 ms)\n",
                static_cast<long long>(elapsed), cpu);
    return cpu < 20.0 ? 0 : 1;
}
