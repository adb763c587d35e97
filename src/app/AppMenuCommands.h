#pragma once
// Registers the command behind every menu item whose window the program has. Start-up calls
// it once, before the main window loads; each window's library adds one call here.

void RegisterAppMenuCommands();
