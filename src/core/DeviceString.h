#pragma once
// Device strings: every payload sent to the unit and every reply from it is a QByteArray, one
// byte per character. Numbers travel least significant byte first. Positions are 1-based, as
// the unit's layouts count them.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

QByteArray SingleToBytes(float value);
QByteArray LongToBytes(qint32 value);
QByteArray IntegerToBytes(qint16 value);
QByteArray DoubleToBytes(double value);

// Readers take the string and a 1-based start position. Bytes that lie past the end of the
// string read as 0, so a short reply can never be read out of bounds.
qint32 BytesToLong(const QByteArray& data, int position);
qint16 BytesToInteger(const QByteArray& data, int position);
float BytesToSingle(const QByteArray& data, int position);
double BytesToDouble(const QByteArray& data, int position);
quint8 BytesToByte(const QByteArray& data, int position);

// Cuts `text` to `width` bytes or fills it up to `width` with NULs or blanks.
QByteArray PadWithNulls(const QByteArray& text, int width);
QByteArray PadWithSpaces(const QByteArray& text, int width);

// `text` without the blanks (spaces only; tabs and line ends stay) at both ends.
QString TrimBlanks(const QString& text);

// The characters before the first NUL (all of them when there is none).
QByteArray TextBeforeNul(const QByteArray& data);

// Windows-1252, the code page of the unit's texts, the language files and the logs.
QByteArray StringToAnsi(const QString& text);   // characters outside the code page become '?'
QString AnsiToString(const QByteArray& bytes);
