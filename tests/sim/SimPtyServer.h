#pragma once
// Serves a simulated unit on a pseudo-terminal, from its own thread. The terminal is put in
// raw mode as soon as it exists; the server keeps its own handle on the terminal side so that
// a program may open and close the port as often as it likes.

#include <QString>
#include <atomic>
#include <chrono>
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

    // Paces the line as a 9600-baud one (10 bit times a byte): a request counts as received
    // when its last byte would have arrived, the unit then waits `unitDelayMs`, and each reply
    // byte is handed over when it would have arrived, all by a monotonic clock with absolute
    // deadlines so no error accumulates. Set before Start().
    void SetPacing(bool paced, int unitDelayMs = 0);
    // Bytes taken from and written to the line since the last reset.
    quint64 BytesIn() const { return m_bytesIn; }
    quint64 BytesOut() const { return m_bytesOut; }
    void ResetByteCounts();
    static constexpr std::chrono::nanoseconds kByteTime{1'000'000'000LL * 10 / 9600};

  private:
    void Run();
    // Sleeps up to `ms`, waking early when stopped. False when stopped.
    bool Pause(int ms);
    // Sleeps until `deadline`, waking early only when stopped. False when stopped.
    bool SleepUntil(std::chrono::steady_clock::time_point deadline);
    bool WriteAll(const QByteArray& bytes);
    void ServePaced(const QByteArray& bytes);

    SimUnit m_unit;
    QString m_devicePath;
    int m_master = -1;
    int m_slave = -1;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_stop{false};
    std::atomic<quint64> m_bytesIn{0};
    std::atomic<quint64> m_bytesOut{0};
    bool m_paced = false;
    std::chrono::milliseconds m_unitDelay{0};
    std::chrono::steady_clock::time_point m_lineIn{};
    std::thread m_thread;
};
