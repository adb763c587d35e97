#pragma once
// The main window's menu bar as data: every item with its object name, its parent, its design
// caption and the label ID its caption is loaded from. An item without a label ID keeps its
// design caption in every language.

#include <QList>
#include <QString>
#include <QStringList>

struct MainMenuItem {
    QString name;     // object name, "mnuUpload"
    QString parent;   // object name of the menu that holds it; empty for the menu bar
    QString caption;  // design caption; "-" for a separator
    QString labelId;  // empty when the caption never changes
    bool IsSeparator() const { return caption == QLatin1String("-"); }
};

// All items in menu order (a parent always comes before its children).
const QList<MainMenuItem>& MainMenuItems();
// The label IDs of the captions, in menu order.
QStringList MainMenuLabelIds();
// True for items that hold a submenu.
bool IsSubmenu(const QString& name);

// The menu items Start-up disables after loading the main window, in that order: the
// no-file state.
const QStringList& NoFileDisabledMenus();
