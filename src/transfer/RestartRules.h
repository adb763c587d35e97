#pragma once
// The rules of the restart dialog, without widgets: the C and C login, the confirmation, the
// restart itself and what a successful restart leaves behind.

#include <functional>

class clsCommunicationProxy;

class RestartRules {
  public:
    enum class Outcome {
        NoLogin,       // the C and C login was not given: nothing sent
        NotConfirmed,  // the user did not answer Yes: nothing sent
        Failed,        // the restart failed: message 00000043 shown
        Restarted,     // the unit restarts: port closed, disconnected, data no longer uploaded
    };

    // Initialize is the choice when the dialog opens.
    bool PreserveNvram() const { return m_preserve; }
    void SetPreserveNvram(bool preserve) { m_preserve = preserve; }

    // Restart clicked: the login (through the main window's C and C login when nobody is
    // logged in), the confirmation 00000042, then the restart command of `proxy`.
    // `beforeSend` runs once the user has confirmed, just before the command goes out.
    Outcome Restart(clsCommunicationProxy& proxy, const std::function<void()>& beforeSend = {});

    // True while the restart command runs: the dialog may not close then.
    bool IsRunning() const { return m_running; }

  private:
    bool m_preserve = false;
    bool m_running = false;
};
