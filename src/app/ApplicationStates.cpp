/*
 * Holds the table of menu items that change with whether a unit file is open, and applies one
 * column of it to the main window.
 */
#include "app/ApplicationStates.h"

#include "core/Platform.h"

const QList<AppStateMenu>& AppStateMenus() {
    static const QList<AppStateMenu> menus = {
        {QStringLiteral("mnuNew"), true, false},
        {QStringLiteral("mnuOpen"), true, false},
        {QStringLiteral("mnuClose"), false, true},
        {QStringLiteral("mnuSave"), false, true},
        {QStringLiteral("mnuSaveAs"), false, true},
        {QStringLiteral("mnuCommunication"), false, true},
        {QStringLiteral("mnuCompare"), false, true},
        {QStringLiteral("mnuprint"), false, true},
        {QStringLiteral("mnuFileSheets"), false, true},
        {QStringLiteral("mnuCandC"), false, true},
    };
    return menus;
}

void SetApplicationState(IMainWindow& window, AppState state) {
    // Each item gets its noFile flag in NoFile and its fileOpen flag otherwise; with this table
    // New and Open are on only with no file, and the other eight only with a file open.
    for (const AppStateMenu& menu : AppStateMenus())
        window.SetMenuEnabled(menu.name, state == AppState::NoFile ? menu.noFile : menu.fileOpen);
}
