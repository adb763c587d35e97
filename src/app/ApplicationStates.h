#pragma once
// The three application states as data: which menu items each enables. The connected state and
// the items inside Communication belong to the link (SetConnectedMenus, SetDisconnectedMenus);
// the three option-dependent items follow the open file (ChangeMenuStatus).

#include <QList>
#include <QString>

class IMainWindow;

enum class AppState { NoFile, FileOpen };

struct AppStateMenu {
    QString name;
    bool noFile;    // enabled while no file is open
    bool fileOpen;  // enabled while a file is open
};

// The items the file commands move between the two file states.
const QList<AppStateMenu>& AppStateMenus();
// Sets every item of the table for the state.
void SetApplicationState(IMainWindow& window, AppState state);
