#pragma once
// Help, the settings store standing in for the registry, and the default file.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <memory>
#include <pugixml.hpp>

// The loaded "Default.xml"; created anew by every LoadDefaultFile.
extern std::unique_ptr<pugi::xml_document> gobjDefaultXml;

// Shows `topic` ("Overview.htm") of the compiled help file `helpFile` in the program's help
// viewer (HelpViewer()). A missing or unreadable help file shows message 00000102 instead.
void ShowHelpTopic(const QString& helpFile, const QString& topic);
// One object ("Overview.htm", "/images/a.png") of a compiled help file; `ok` is False when the
// file cannot be opened or does not hold the object.
QByteArray ReadHelpObject(const QString& helpFile, const QString& name, bool* ok = nullptr);

// A value of the program's settings file ("Settings.ini" in the program's folder): the key
// path's backslashes separate groups; an empty value name reads the key's "Default" value.
// Answers `defaultValue` when there is no such value.
QVariant QueryRegistryValue(const QString& keyPath, const QString& valueName,
                            const QVariant& defaultValue = QVariant());
// The spreadsheet export is built in, so it is always offered.
bool IsExcelInstalled();

// Loads "Default.xml" of the program's folder into a new gobjDefaultXml. A missing or
// malformed file shows message 00000015 (ShowDefaultFileError(1)) and answers False.
bool LoadDefaultFile();
void ShowDefaultFileError(quint8 code);
