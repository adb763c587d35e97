// qdt4sim: a simulated unit on a pseudo-terminal.
//   qdt4sim [F0A|F09|F08] [--address N]
// Prints the terminal's device path on its own line and serves until SIGINT or SIGTERM.

#include <pthread.h>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "SimPtyServer.h"

int main(int argc, char** argv) {
    QString family = QStringLiteral("F09");
    int address = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--address") == 0 && i + 1 < argc) {
            address = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: qdt4sim [F0A|F09|F08] [--address N]\n");
            return 0;
        } else {
            family = QString::fromLatin1(argv[i]).toUpper();
        }
    }
    if (family != QLatin1String("F0A") && family != QLatin1String("F09") &&
        family != QLatin1String("F08")) {
        std::fprintf(stderr, "qdt4sim: unknown family %s\n", qPrintable(family));
        return 2;
    }

    // The serving thread must not take the stop signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    SimUnitState state = MakeUnit(family);
    state.headAddress = static_cast<quint8>(address);
    SimPtyServer server(state);
    if (!server.Start()) {
        std::fprintf(stderr, "qdt4sim: no pseudo-terminal\n");
        return 1;
    }
    std::printf("%s\n", qPrintable(server.DevicePath()));
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
    return 0;
}
