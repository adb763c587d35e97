#pragma once
// The main window's numbered messages: each code shows the text of one label in a box with an
// OK button only, no icon and the program's title.

#include <QString>
#include <QtGlobal>

// The label ID of a message code; empty for a code that has no message.
QString UserMessageLabel(quint8 code);
// Shows the message of `code`. A code without a message shows nothing and writes one main-log
// line.
void ShowUserMessage(quint8 code);
