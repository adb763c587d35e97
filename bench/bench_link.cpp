// bench_link: the serial link against the simulated unit on a pseudo-terminal.
//   bench_link [--requests N] [--timeout MS]
// Prints the median time of one read request and its reply beyond the bytes' own transfer (a
// pseudo-terminal moves bytes without line time, so what is measured is the link's and the
// unit's own work), and the processor time used while one reply wait runs out, which must stay
// under 1% of the wait.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSerialPort>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "SimPtyServer.h"
#include "link/clsCommunicationOBC.h"
#include "link/modCommunications.h"

namespace {

double CpuSeconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int requests = 200;
    int timeoutMs = kDefaultReplyTimeoutMs;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--requests")) requests = args[i + 1].toInt();
        if (args[i] == QLatin1String("--timeout")) timeoutMs = args[i + 1].toInt();
    }

    SimPtyServer server(MakeF09Unit());
    if (!server.Start()) {
        std::fprintf(stderr, "bench_link: no pseudo-terminal\n");
        return 1;
    }
    qputenv("QDT4_SERIAL_PORTS", server.DevicePath().toLocal8Bit());
    OpenCommPort();
    if (!IsCommPortOpen()) {
        std::fprintf(stderr, "bench_link: the port did not open\n");
        return 1;
    }
    SetCommReplyTimeout(timeoutMs);
    clsCommunicationOBC link;

    // 1. Read requests: time delays, 7 data bytes.
    std::vector<double> times;
    times.reserve(size_t(requests));
    QString error;
    int failures = 0;
    for (int i = 0; i < requests; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QByteArray data = link.FormatUploadCmdAndGetData(ReadTimeDelaysCmd, 0, {}, error);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (data.size() != 7) ++failures;
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    const int requestBytes = int(link.PacketizeOBCData(QByteArray("E\x0E")).size());
    const int replyBytes = 7 + 6;
    const double lineMs = (requestBytes + replyBytes) * 10.0 * 1000.0 / 9600.0;
    std::printf("read request and reply: %d requests, %d failed\n", requests, failures);
    std::printf("  median beyond byte transfer: %.3f ms (p90 %.3f ms)\n", median,
                times[times.size() * 9 / 10]);
    std::printf("  for scale: the same %d bytes take %.1f ms on the line at 9600 baud\n",
                requestBytes + replyBytes, lineMs);

    // 2. One full reply wait that runs out: the unit does not answer.
    server.Unit().SetFault(SimFault::NoAnswer);
    QSerialPort& port = QDTComm();
    ResetReceivePath();
    port.write(link.PacketizeOBCData(QByteArray("E\x0E")));
    WaitForCommWritten(timeoutMs);
    const double threadStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    QElapsedTimer wall;
    wall.start();
    const bool received = WaitForCommReply();
    const double waitedMs = double(wall.nsecsElapsed()) / 1e6;
    const double threadMs = (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart) * 1000.0;
    const double processMs = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) * 1000.0;
    std::printf("reply time-out: waited %.0f ms (%s)\n", waitedMs,
                received ? "a frame arrived" : "timed out");
    std::printf("  processor time of the waiting thread: %.3f ms = %.4f%% of the wait\n", threadMs,
                100.0 * threadMs / waitedMs);
    std::printf(
        "  processor time of the whole process (with the simulated unit): %.3f ms = "
        "%.4f%%\n",
        processMs, 100.0 * processMs / waitedMs);
    const bool withinBudget = threadMs < waitedMs / 100.0;
    std::printf("  under 1%% of the wait: %s\n", withinBudget ? "yes" : "NO");

    ShutdownCommPort();
    server.Stop();
    return withinBudget && failures == 0 ? 0 : 1;
}
