#pragma once
// The main log "QDT4Log.log" (index 0) and the command log "QDT4Cmds.txt" (index 1), in the
// program's folder, recreated at every start; Windows-1252 text with CR LF line ends.

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <memory>

constexpr int kMainLog = 0;
constexpr int kCommandLog = 1;

// Opens both logs (created or emptied) and writes the start heading to each. A log that
// cannot be opened ends the program (CreateObjectSafe).
void StartLogging();
// Writes the "End Logging: " heading to both logs and closes them.
void EndLogging();
bool IsLogging();
void WriteLogHeader(int logIndex, const QString& text);
void WriteLogLine(int logIndex, const QString& text);

// Opens the file at `path` for writing, created or emptied. When it cannot, shows "Could not
// create the instance for: " and the path with a critical icon and ends the program.
std::unique_ptr<QFile> CreateObjectSafe(const QString& path);
// A date and time as the logs write them: the PC locale's short date, a blank, the time with
// seconds.
QString LogDateTime(const QDateTime& when);

// Byte notation: "$" and two upper-case hexadecimal digits; lists joined by "," with no blanks.
QString FormatHexByte(quint8 value);
QString FormatHexList(const QByteArray& data);
// The command part of a command-log line: 'E',$06; and the like.
QString FormatLogCommand(char commandCode, char subCode, const QByteArray& data, bool hex);
