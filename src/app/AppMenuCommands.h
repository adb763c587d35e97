#pragma once
// Registers the command behind every menu item whose window the program has. Start-up calls
// it once, before the main window loads; each window's library adds one call here.

#include <functional>

class frmMain;

void RegisterAppMenuCommands();

// The value review that ends File > Open and New: the review sheet, whose Cancel and close box
// run the main window's File > Close. It closes the file itself, so the answer is always true.
std::function<bool()> ValueReviewHook(frmMain& main);
