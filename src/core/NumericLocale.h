#pragma once
// The C library's numeric conventions for the whole run.
//
// QCoreApplication takes the C library's locale from the environment (setlocale(LC_ALL, "")), so
// on a PC whose numbers use "," every printf-style formatting writes "0,5". Libraries that write
// files through printf (the spreadsheet writer: cell values, column widths, page margins) then
// write files that readers refuse. Resetting LC_NUMERIC to "C" right after the application
// object exists makes those bytes the same on every PC. The PC's own decimal symbol is not taken
// from the C library: it comes from QLocale::system() (see IDecimalSource).

// Sets the C library's LC_NUMERIC to "C". Call it after the application object is constructed.
void UseCNumericLocale();
