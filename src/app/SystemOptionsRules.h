#pragma once
// The rules of the system options dialog, without widgets. The two options are the open file's
// (gobjSystemOptions); storing them with SetSystemOptions also switches the main window's
// temperature calibration and pricing sheet items. Storing changed options needs the C and C
// login, and sending them to the unit needs it always: the download carries the guard code.
// Every path that shows the login reads its cancel flag and clears it.

#include <array>

class SystemOptionsRules {
  public:
    // Opening: the stored options, (0) temperature compensation, (1) currency. A login cancel
    // left by another window is cleared.
    static std::array<bool, 2> Load();
    // The ticks differ from the stored options.
    static bool Changed(bool temperatureCompensation, bool currency);
    // The login gate: shows the C and C login when nobody is logged in and the ticks changed
    // (or `always`); answers whether the C and C login holds afterwards.
    static bool ConfirmCandCLogin(bool temperatureCompensation, bool currency, bool always);
    // OK: stores the ticks when the login holds; answers whether the dialog closes (not after a
    // cancelled login).
    static bool Ok(bool temperatureCompensation, bool currency);
    // Download: the login always; without it nothing is sent and nothing more is shown.
    // Otherwise the ticks are stored and sent; a failure shows 00000011 after the transfer
    // object's own message. Answers whether the unit took them.
    static bool Download(bool temperatureCompensation, bool currency);
    // Upload: reads the unit's options and stores them (the menus follow). Answers whether
    // they were read; a failure shows 00000011 after the transfer object's own message.
    static bool Upload();
};
