#pragma once
// Help, the settings store standing in for the registry, and the default file.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <memory>
#include <pugixml.hpp>

#include "core/HelpContents.h"

// The loaded "Default.xml"; created anew by every LoadDefaultFile.
extern std::unique_ptr<pugi::xml_document> gobjDefaultXml;

// How every unit file (and the default file) is parsed. Entity and character references are
// left as written and decoded by the unit-file reader, so that every character a text holds
// (NUL and the line-end characters included) comes back exactly; line ends are not normalised.
// Declarations, document types, comments and processing instructions are kept as nodes, so the
// reader can refuse anything before the document element; below it only elements count.
// Whitespace-only text is kept only as an element's only child.
inline constexpr unsigned int kUnitFileParseOptions =
    pugi::parse_cdata | pugi::parse_ws_pcdata_single | pugi::parse_comments | pugi::parse_pi |
    pugi::parse_declaration | pugi::parse_doctype;
// Parses a unit file's bytes with kUnitFileParseOptions into `document` (reset first). False
// when the text is not well-formed XML.
bool ParseUnitFileText(const QByteArray& content, pugi::xml_document& document);

// The compiled help file is read only when its bytes have the digest the build recorded beside
// it (core/HelpDigest.h); no length the file claims is taken on trust. None of the three throws.
//
// Shows `topic` ("Overview.htm") of the compiled help file `helpFile` in the program's help
// viewer (HelpViewer()); a topic the file lacks is shown as a page naming it. A help file that is
// missing, damaged or cut short (or whose topic or contents cannot be read) shows message
// 00000102 instead. Every F1 and Help > Contents goes through here.
void ShowHelpTopic(const QString& helpFile, const QString& topic);
// One object ("Overview.htm", "/images/a.png") of a compiled help file; `ok` is False (and the
// answer empty) when the file is missing or damaged or does not hold the object.
QByteArray ReadHelpObject(const QString& helpFile, const QString& name, bool* ok = nullptr);
// The table of contents of a compiled help file, read from the contents file it names; empty
// when the file is missing or damaged or has none.
QList<HelpContentsEntry> ReadHelpContents(const QString& helpFile);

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
