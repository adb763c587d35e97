/*
 * Serves a `SimUnit` over a pseudo-terminal from a background thread. `Start` opens the terminal
 * pair, keeps the terminal side open in raw 9600-baud mode, creates a wake pipe and starts `Run`.
 * `Run` reads request bytes, hands them to `SimUnit::Feed` and writes the reply frames back.
 * Replies go out either at once, with `PauseMs` gaps between pieces, or through `ServePaced` on
 * 9600-baud timing. `Stop` sets `m_stop` and writes to the wake pipe so that every wait in the
 * thread returns early, then joins and closes all descriptors.
 */
#include "SimPtyServer.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>

using SteadyClock = std::chrono::steady_clock;

SimPtyServer::SimPtyServer(SimUnitState state) : m_unit(std::move(state)) {}

SimPtyServer::~SimPtyServer() {
    Stop();
}

bool SimPtyServer::Start() {
    // A second `Start` while the thread runs changes nothing and reports success.
    if (IsRunning()) return true;
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0) return false;
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        // `Stop` here closes whatever descriptors are already open; no thread exists yet, so it
        // skips the join.
        Stop();
        return false;
    }
    char name[128] = {};
    if (ptsname_r(m_master, name, sizeof name) != 0) {
        Stop();
        return false;
    }
    m_slave = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slave < 0) {
        Stop();
        return false;
    }
    termios tio{};
    // If the attributes cannot be read, the terminal keeps its default settings and `Start` still
    // succeeds.
    if (tcgetattr(m_slave, &tio) == 0) {
        cfmakeraw(&tio);
        cfsetispeed(&tio, B9600);
        cfsetospeed(&tio, B9600);
        tcsetattr(m_slave, TCSANOW, &tio);
    }
    // Nothing ever reads the wake pipe, so after `Stop` writes its byte, every later poll on it
    // returns at once until the pipe is closed.
    if (pipe(m_wake) != 0) {
        Stop();
        return false;
    }
    m_devicePath = QString::fromLocal8Bit(name);
    // Clearing the flag lets a stopped server be started again.
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
    return true;
}

void SimPtyServer::Stop() {
    // The flag is set before the wake byte, so a thread woken by the byte already sees it.
    m_stop = true;
    if (m_wake[1] >= 0) {
        const char c = 'x';
        [[maybe_unused]] auto n = ::write(m_wake[1], &c, 1);
    }
    if (m_thread.joinable()) m_thread.join();
    // Each descriptor is reset to -1 after closing, so a second `Stop` (for example from the
    // destructor) closes nothing twice.
    for (int* fd : {&m_slave, &m_master, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

bool SimPtyServer::Pause(int ms) {
    if (ms <= 0) return !m_stop;
    pollfd p{m_wake[0], POLLIN, 0};
    ::poll(&p, 1, ms);
    return !m_stop;
}

void SimPtyServer::SetPacing(bool paced, int unitDelayMs) {
    m_paced = paced;
    m_unitDelay = std::chrono::milliseconds(unitDelayMs);
}

void SimPtyServer::ResetByteCounts() {
    m_bytesIn = 0;
    m_bytesOut = 0;
}

// `ppoll` can return early on a signal, so the remaining time is worked out again on each round.
// For example, 1.5 ms left gives a timespec of {0, 1500000}.
bool SimPtyServer::SleepUntil(SteadyClock::time_point deadline) {
    while (!m_stop) {
        const auto left = deadline - SteadyClock::now();
        if (left <= SteadyClock::duration::zero()) return true;
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        timespec ts{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
        pollfd p{m_wake[0], POLLIN, 0};
        ::ppoll(&p, 1, &ts, nullptr);
    }
    return false;
}

// Partial writes advance `done`. On `EINTR` or `EAGAIN` it retries at once, and any other error
// returns false. `m_bytesOut` counts only the bytes actually written.
bool SimPtyServer::WriteAll(const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size() && !m_stop) {
        const ssize_t w =
            ::write(m_master, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (w < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return false;
        }
        done += w;
        m_bytesOut += static_cast<quint64>(w);
    }
    return !m_stop;
}

// Bytes are fed to the unit one at a time, so each reply is timed from the byte that completed its
// request. `kByteTime` is 10^10/9600 ns, which truncates to 1041666 ns. If the line was idle, a
// 5-byte request read at t completes at t + 5.2 ms.
void SimPtyServer::ServePaced(const QByteArray& bytes) {
    const auto readAt = SteadyClock::now();
    for (char c : bytes) {
        // The byte arrives one byte time after the line was free or after it was read.
        m_lineIn = std::max(m_lineIn, readAt) +
                   std::chrono::duration_cast<SteadyClock::duration>(kByteTime);
        const auto replies = m_unit.Feed(QByteArray(1, c));
        for (const auto& pieces : replies) {
            QByteArray frame;
            for (const QByteArray& piece : pieces) frame += piece;
            const SteadyClock::time_point start =
                m_lineIn + std::chrono::duration_cast<SteadyClock::duration>(m_unitDelay);
            // When byte k (counted from 1) of the reply has fully arrived.
            const auto arrived = [start](qsizetype k) {
                return start + std::chrono::duration_cast<SteadyClock::duration>(kByteTime * k);
            };
            for (qsizetype i = 0; i < frame.size() && !m_stop; ++i) {
                if (!SleepUntil(arrived(i + 1))) return;
                // Every byte already due goes out at once, so a late wake-up is caught up.
                qsizetype last = i;
                while (last + 1 < frame.size() && arrived(last + 2) <= SteadyClock::now()) ++last;
                if (!WriteAll(frame.mid(i, last - i + 1))) return;
                i = last;
            }
            // The line stays busy until the last reply byte has arrived, so request bytes that
            // follow are timed after it.
            m_lineIn = std::max(m_lineIn, arrived(frame.size()));
        }
    }
}

void SimPtyServer::Run() {
    char buffer[4096];
    while (!m_stop) {
        pollfd fds[2] = {{m_master, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        // The 200 ms timeout makes the loop check `m_stop` again even without a wake byte.
        const int ready = ::poll(fds, 2, 200);
        if (m_stop) break;
        if (ready <= 0) continue;
        if (!(fds[0].revents & POLLIN)) {
            // On a hangup or error without data, the short pause keeps the loop from spinning.
            if (fds[0].revents & (POLLHUP | POLLERR)) Pause(10);
            continue;
        }
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0) {
            Pause(10);
            continue;
        }
        m_bytesIn += static_cast<quint64>(n);
        const QByteArray received(buffer, static_cast<qsizetype>(n));
        // Paced serving runs on this thread, so reading stops until the paced replies are out.
        // Later request bytes wait in the terminal's buffer.
        if (m_paced) {
            ServePaced(received);
            continue;
        }
        const auto replies = m_unit.Feed(received);
        for (const auto& pieces : replies) {
            for (qsizetype i = 0; i < pieces.size() && !m_stop; ++i) {
                // `SplitWithPauses` pieces are separated by the unit's pause. A stop during the
                // pause drops the rest of that reply.
                if (i > 0 && !Pause(m_unit.PauseMs())) break;
                if (!WriteAll(pieces.at(i))) break;
            }
        }
    }
}
