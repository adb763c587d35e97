#pragma once
// The main log "QDT4Log.log" (index 0) and the command log "QDT4Cmds.txt" (index 1), in the
// program's folder, recreated at every start; Windows-1252 text with CR LF line ends.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

constexpr int kMainLog = 0;
constexpr int kCommandLog = 1;

void StartLogging();
void EndLogging();
bool IsLogging();
void WriteLogHeader(int logIndex, const QString& text);
void WriteLogLine(int logIndex, const QString& text);

// Byte notation: "$" and two upper-case hexadecimal digits; lists joined by "," with no blanks.
QString FormatHexByte(quint8 value);
QString FormatHexList(const QByteArray& data);
// The command part of a command-log line: 'E',$06; and the like.
QString FormatLogCommand(char commandCode, char subCode, const QByteArray& data, bool hex);
