#pragma once
// The menu commands of access control and of the gated sheets: Security, System Options and
// Restore Records directly; Shift Operating Sheet, Retrieve Shift Reports and the meter
// calibration commands around the sheets their windows have registered. An item whose sheet
// is not registered by then gets no command and stays greyed. Runs after every window's own
// registration.

#include "app/MenuGates.h"

void RegisterAccessMenuCommands();

// The gates over the flags of the current main window (or, without one, over flags of their
// own).
clsMenuGates MainMenuGates();
