#pragma once
// Writing unit files: the whole document of an object set as the file's bytes, and the atomic
// write (QSaveFile) that either replaces the file whole or leaves the old one untouched.

#include <QByteArray>
#include <QString>

#include "model/UnitObjectSet.h"

// The complete unit file of `set`: "QDT4" with "Setup" and "CandC", every section in order.
QByteArray UnitFileBytes(const UnitObjectSet& set);

// Writes `content` to `path` atomically. A new file is readable and writable by its owner only
// (a unit file holds setup passcodes); an existing file keeps its permissions. False, with the
// system's reason in `reason`, when anything fails: the old file is then unchanged and no
// temporary file is left.
bool WriteFileAtomically(const QString& path, const QByteArray& content, QString* reason);

// Writes `set` as a unit file to `path`. False with the reason on failure (nothing shown).
bool WriteUnitFile(const QString& path, const UnitObjectSet& set, QString* reason = nullptr);
// Writes the open file's global objects to `path` (File > Save, Save As, the save of Close, the
// taking over of an upload). False with the reason on failure; the caller shows
// ShowSaveFileError.
bool SaveUnitFile(const QString& path, QString* reason = nullptr);

// Tells the user that `path` could not be saved, with the reason; the file on disk is unchanged.
void ShowSaveFileError(const QString& path, const QString& reason);
// Message 00000015 (a unit file that cannot be read).
void ShowOpenFileError();
