/*
 * Uses the same registry pattern for sheet factories. Each CreateMenuSheet call runs the factory
 * anew and gives the caller sole ownership of a fresh sheet.
 */
#include "core/MenuSheets.h"

#include <QHash>

namespace {
QHash<QString, MenuSheetFactory>& Sheets() {
    static QHash<QString, MenuSheetFactory> sheets;
    return sheets;
}
}  // namespace

void RegisterMenuSheet(const QString& menuName, MenuSheetFactory factory) {
    if (factory)
        Sheets().insert(menuName, std::move(factory));
    else
        Sheets().remove(menuName);
}

bool HasMenuSheet(const QString& menuName) { return Sheets().contains(menuName); }

std::unique_ptr<IMenuSheet> CreateMenuSheet(const QString& menuName) {
    auto it = Sheets().constFind(menuName);
    if (it == Sheets().constEnd()) return nullptr;
    // A factory that returns null passes that null on to the caller.
    return it.value()();
}

void ClearMenuSheets() { Sheets().clear(); }
