/*
 * Keeps one process-wide table from menu item name to command. Registration fills the table, and
 * RunMenuCommand looks up a name and calls its command. Names are compared exactly, letter case
 * included.
 */
#include "core/MenuCommands.h"

#include <QHash>

namespace {
QHash<QString, MenuCommand>& Commands() {
    // The function-local static is built on first use, so registration from any start-up code
    // finds it constructed.
    static QHash<QString, MenuCommand> commands;
    return commands;
}
}  // namespace

void RegisterMenuCommand(const QString& menuName, MenuCommand command) {
    // An empty command removes the name, so HasMenuCommand and RunMenuCommand answer false for it
    // afterwards.
    if (command)
        Commands().insert(menuName, std::move(command));
    else
        Commands().remove(menuName);
}

bool HasMenuCommand(const QString& menuName) { return Commands().contains(menuName); }

bool RunMenuCommand(const QString& menuName) {
    auto it = Commands().constFind(menuName);
    if (it == Commands().constEnd()) return false;
    MenuCommand command = it.value();  // a command may replace itself while it runs
    command();
    return true;
}

QStringList RegisteredMenuCommands() {
    QStringList names = Commands().keys();
    // Sorted because the hash's own order is arbitrary.
    names.sort();
    return names;
}

void ClearMenuCommands() { Commands().clear(); }
