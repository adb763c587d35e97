#pragma once
// What the process takes from the PC's locale, set once as soon as the application object exists
// (the program's main and every test program call the same function).
//
// Numbers: the C library's numeric locale is "C" (see UseCNumericLocale), so printf-style
// formatting writes the same bytes on every PC; the PC's decimal symbol comes from
// QLocale::system().
//
// Language: Qt's own texts (the standard buttons of message boxes, the file and print dialogs)
// follow the PC's language through Qt's translations (qtbase_<language>.qm in Qt's translations
// folder). The program's own texts keep following the unit's language file. A language Qt has no
// translation for leaves Qt's texts in English. The layout stays left to right in every
// language, as the program's texts are: a right-to-left language's translation of Qt's texts
// does not turn the windows over.

// Sets LC_NUMERIC to "C", installs Qt's translations for the PC's language and keeps the layout
// direction left to right. Call it once, right after the application object is constructed.
// True when a translation of Qt's texts was installed.
bool SetUpProcessLocale();
