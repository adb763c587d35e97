#include "SimPtyServer.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

SimPtyServer::SimPtyServer(SimUnitState state) : m_unit(std::move(state)) {}

SimPtyServer::~SimPtyServer() {
    Stop();
}

bool SimPtyServer::Start() {
    if (IsRunning()) return true;
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0) return false;
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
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
    if (tcgetattr(m_slave, &tio) == 0) {
        cfmakeraw(&tio);
        cfsetispeed(&tio, B9600);
        cfsetospeed(&tio, B9600);
        tcsetattr(m_slave, TCSANOW, &tio);
    }
    if (pipe(m_wake) != 0) {
        Stop();
        return false;
    }
    m_devicePath = QString::fromLocal8Bit(name);
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
    return true;
}

void SimPtyServer::Stop() {
    m_stop = true;
    if (m_wake[1] >= 0) {
        const char c = 'x';
        [[maybe_unused]] auto n = ::write(m_wake[1], &c, 1);
    }
    if (m_thread.joinable()) m_thread.join();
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

void SimPtyServer::Run() {
    char buffer[4096];
    while (!m_stop) {
        pollfd fds[2] = {{m_master, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        const int ready = ::poll(fds, 2, 200);
        if (m_stop) break;
        if (ready <= 0) continue;
        if (!(fds[0].revents & POLLIN)) {
            if (fds[0].revents & (POLLHUP | POLLERR)) Pause(10);
            continue;
        }
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0) {
            Pause(10);
            continue;
        }
        const auto replies = m_unit.Feed(QByteArray(buffer, static_cast<qsizetype>(n)));
        for (const auto& pieces : replies) {
            for (qsizetype i = 0; i < pieces.size() && !m_stop; ++i) {
                if (i > 0 && !Pause(m_unit.PauseMs())) break;
                const QByteArray& piece = pieces.at(i);
                qsizetype done = 0;
                while (done < piece.size() && !m_stop) {
                    const ssize_t w = ::write(m_master, piece.constData() + done,
                                              static_cast<size_t>(piece.size() - done));
                    if (w < 0) {
                        if (errno == EINTR || errno == EAGAIN) continue;
                        break;
                    }
                    done += w;
                }
            }
        }
    }
}
