#pragma once
// The PC shift ticket on paper: its fixed-pitch font, its fixed tab stops and the printing of its
// text on a chosen printer.

#include <QFont>
#include <QString>
#include <memory>

class QPaintDevice;
class QPrinter;
class QTextDocument;

// Courier New at 9.75 points where it is installed, else the system's fixed-pitch font at the
// same size.
QFont ShiftTicketFont();
// Tab stops every half inch on the device.
double ShiftTicketTabDistance(const QPaintDevice* device);
// Lays the ticket text (CR LF lines) into the document with the ticket's font and tab stops.
void LayOutShiftTicket(QTextDocument& document, const QString& text, const QPaintDevice* device);
// The number of pages the ticket text takes on the printer's page.
int ShiftTicketPageCount(const QString& text, QPrinter& printer);
// Prints the ticket text on the printer: the pages the printer's range asks for
// (PagesToPrint). False when the printer is not usable or reports an error.
bool PrintShiftTicket(const QString& text, QPrinter& printer);
