#pragma once
// The commands behind the main window's menu items. Each window registers the command of its
// own item by the item's object name ("mnuDeviceSpecifics"); the main window runs the command
// when the item is chosen. Registration happens once at start-up, from the application's
// RegisterMenuCommands (src/app), so the window libraries never depend on the application.

#include <QString>
#include <QStringList>
#include <functional>

using MenuCommand = std::function<void()>;

// Registers (or replaces) the command of one menu item.
void RegisterMenuCommand(const QString& menuName, MenuCommand command);
bool HasMenuCommand(const QString& menuName);
// Runs the item's command; answers false when none is registered.
bool RunMenuCommand(const QString& menuName);
// The names with a command, sorted.
QStringList RegisteredMenuCommands();
// Forgets every command (tests).
void ClearMenuCommands();
