#pragma once
// Registers the main window's menu commands of the product and calibration editors.
void RegisterProductEditorCommands();
