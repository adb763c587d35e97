#pragma once
// Sheets that a menu command opens only after a gate (a rights test, the uploaded mark, the
// sheet's own load). A window library registers a factory for its sheet under the menu item's
// name ("mnuShiftOperating"); the application wraps it in the item's gate and registers the
// menu command. A registered sheet without a gate, or a gate without a sheet, leaves the item
// without a command, so it stays greyed.

#include <QString>
#include <functional>
#include <memory>

class IMenuSheet {
public:
    virtual ~IMenuSheet() = default;
    // Loads the sheet (reads what it needs, from the unit too); answers whether it may be shown.
    // A sheet that refuses has already shown its own message.
    virtual bool Prepare() = 0;
    // Shows the prepared sheet modally; returns when it has been closed.
    virtual void ShowModal() = 0;
};

using MenuSheetFactory = std::function<std::unique_ptr<IMenuSheet>()>;

// Registers (or, with an empty factory, forgets) the sheet of one menu item.
void RegisterMenuSheet(const QString& menuName, MenuSheetFactory factory);
bool HasMenuSheet(const QString& menuName);
// A new, not yet prepared sheet; null when none is registered.
std::unique_ptr<IMenuSheet> CreateMenuSheet(const QString& menuName);
// Forgets every sheet (tests).
void ClearMenuSheets();
