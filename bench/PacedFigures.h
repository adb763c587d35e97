#pragma once
// What a benchmark against the paced simulated unit measures, and how it prints it: the
// requests, the bytes each way, the wire-limited time (every byte at 10 bits / 9600 baud plus
// the unit's delays), the measured time and limit / measured.

#include <QElapsedTimer>
#include <cstdio>
#include <functional>

#include "SimPtyServer.h"
#include "link/modCommunications.h"
#include "transfer/clsCommunicationProxy.h"

constexpr double kPacedGoal = 0.95;

struct PacedFigures {
    int requests = 0;
    quint64 toUnit = 0;
    quint64 fromUnit = 0;
    double limit = 0;
    double measured = 0;
    bool ok = false;

    double Ratio() const { return measured > 0 ? limit / measured : 0.0; }
    bool Met() const { return ok && Ratio() >= kPacedGoal; }

    // Takes the server's counts after a run that started at `timer`.
    void Take(const QElapsedTimer& timer, SimPtyServer& server, int delayMs) {
        measured = double(timer.nsecsElapsed()) / 1e9;
        requests = int(server.Unit().Requests().size());
        toUnit = server.BytesIn();
        fromUnit = server.BytesOut();
        limit = double(toUnit + fromUnit) / 960.0 + requests * delayMs / 1000.0;
    }

    void Print(const char* what) const {
        std::printf("%s: %s, %d requests, %llu bytes to the unit, %llu bytes from it\n", what,
                    ok ? "complete" : "FAILED", requests, static_cast<unsigned long long>(toUnit),
                    static_cast<unsigned long long>(fromUnit));
        std::printf("  wire-limited %.3f s, measured %.3f s, limit / measured %.3f\n", limit,
                    measured, Ratio());
    }
};

// Runs `work` once on a transfer object connected to `unit`, paced as a 9600-baud line with
// `delayMs` before each reply, and measures it; `work` answers whether it succeeded.
inline PacedFigures RunPaced(SimUnitState unit, int delayMs,
                             const std::function<bool(clsCommunicationProxy&)>& work) {
    PacedFigures f;
    SimPtyServer server(std::move(unit));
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
    f.ok = work(proxy);
    f.Take(timer, server, delayMs);
    CloseCommPort();
    server.Stop();
    return f;
}
