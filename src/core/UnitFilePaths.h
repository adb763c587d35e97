#pragma once
// Which unit-file paths name the same file, and which are the program's own reserved files
// (Default.xml and Template.xml in the program's folder). Paths are compared canonically (the
// canonical folder and the name for a file not yet written), without regard to letter case,
// so a relative spelling or a symbolic link is caught too. Also the unit-file dialogs' filter and
// the name rule every unit-file command shares.

#include <QString>

bool IsSameUnitFilePath(const QString& a, const QString& b);
// The filter every unit-file dialog shows: "QDT Unit Files(*.xml)". The dialogs match it without
// regard to letter case, so a name ending in ".XML" is listed too.
QString UnitFileFilter();
// A unit file's name ends in ".xml", in any letter case: what New, Save As and the saving of an
// upload write, and what Open and the reopen of a saved upload accept.
bool IsUnitFileName(const QString& path);
// `path` with ".xml" added when it is not a unit file's name.
QString WithUnitFileExtension(const QString& path);
bool IsReservedUnitFilePath(const QString& path);
