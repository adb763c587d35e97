#pragma once
// The PC shift ticket on paper: its fixed-pitch font, its fixed tab stops and the printing of its
// text on a chosen printer.

#include <QFont>
#include <QString>
#include <memory>

class QPrinter;
class QTextDocument;

// Courier New at 9.75 points where it is installed, else another fixed-pitch font at the same
// size (FixedPitchFont).
QFont ShiftTicketFont();
// Lays the ticket text (CR LF lines) into the document with the ticket's font and its tab stops
// every half inch, on the screen and on any printer the document is laid out for.
void LayOutShiftTicket(QTextDocument& document, const QString& text);
// The ticket text laid out on the printer's pages.
std::unique_ptr<QTextDocument> ShiftTicketLayout(const QString& text, QPrinter& printer);
// Prints the ticket text on the printer: the pages the printer's range asks for
// (PagesToPrint). False, with nothing printed, when the printer is not usable or the range holds
// no page of the ticket as laid out for the printer (then with the reason in `rangeReason`);
// false when the printer reports an error.
bool PrintShiftTicket(const QString& text, QPrinter& printer, QString* rangeReason = nullptr);
