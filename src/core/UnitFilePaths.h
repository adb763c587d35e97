#pragma once
// Which unit-file paths name the same file, and which are the program's own reserved files
// (Default.xml and Template.xml in the program's folder). Paths are compared canonically (the
// canonical folder and the name for a file not yet written), without regard to letter case,
// so a relative spelling or a symbolic link is caught too. Also the unit-file dialogs' filter.

#include <QString>

bool IsSameUnitFilePath(const QString& a, const QString& b);
// The filter every unit-file dialog shows: "QDT Unit Files(*.xml)". The dialogs match it without
// regard to letter case, so a name ending in ".XML" is listed (opening one is still refused).
QString UnitFileFilter();
bool IsReservedUnitFilePath(const QString& path);
