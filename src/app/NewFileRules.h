#pragma once
// The name rule of the New dialog: the characters a file name cannot hold are dropped, typed or
// pasted, and the name keeps at most 50 characters.

#include <QString>

constexpr int kNewFileNameMaxLength = 50;

// True for \ / : * ? " < > |
bool IsRefusedFileNameChar(QChar c);
// The text with every refused character removed, cut to the maximum length.
QString FilterNewFileName(const QString& text);
