#pragma once
// Registers the main window's menu commands of the product and calibration editors, and the
// sheet of the At-Site Meter item for its gate.
void RegisterProductEditorCommands();
