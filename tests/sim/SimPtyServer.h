#pragma once
// Serves a simulated unit on a pseudo-terminal, from its own thread. The terminal is put in
// raw mode as soon as it exists; the server keeps its own handle on the terminal side so that
// a program may open and close the port as often as it likes.

#include <QString>
#include <atomic>
#include <memory>
#include <thread>

#include "SimUnit.h"

class SimPtyServer {
  public:
    explicit SimPtyServer(SimUnitState state);
    ~SimPtyServer();
    SimPtyServer(const SimPtyServer&) = delete;
    SimPtyServer& operator=(const SimPtyServer&) = delete;

    // Opens the pseudo-terminal and starts serving. False when no terminal could be opened.
    bool Start();
    // Stops serving and closes the terminal: the program's side sees the line go away.
    void Stop();
    bool IsRunning() const { return m_thread.joinable(); }
    // The device path a program opens ("/dev/pts/5").
    QString DevicePath() const { return m_devicePath; }
    SimUnit& Unit() { return m_unit; }

  private:
    void Run();
    // Sleeps up to `ms`, waking early when stopped. False when stopped.
    bool Pause(int ms);

    SimUnit m_unit;
    QString m_devicePath;
    int m_master = -1;
    int m_slave = -1;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
