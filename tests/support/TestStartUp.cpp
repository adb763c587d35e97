// Runs in every test program as soon as its application object exists (QTEST_MAIN or a main of
// its own), with the same start-up function as the program's main: the C library's numeric
// locale becomes "C" and Qt's own texts follow the process's language. Under a C or English
// locale Qt's texts stay English; a test run under LC_ALL=fr_FR.UTF-8 sees French standard
// buttons and dialogs, as a user on such a PC does.
//
// A test registered to run under a named process locale (qdt_add_locale_test sets
// QDT_TEST_LOCALE beside LC_ALL) first checks that the application object really took that
// locale from the environment. A locale the system lacks leaves the C library at "C", and the
// test would pass without proving anything, so the test program ends with a failure instead.

#include <QCoreApplication>
#include <QLocale>
#include <clocale>

#include "core/ProcessLocale.h"

namespace {

void StartTestApplication() {
    const QByteArray wanted = qgetenv("QDT_TEST_LOCALE");
    if (!wanted.isEmpty()) {
        const char* taken = std::setlocale(LC_CTYPE, nullptr);
        const QString cSymbol = QString::fromLatin1(std::localeconv()->decimal_point);
        const QString pcSymbol = QLocale(QString::fromLatin1(wanted)).decimalPoint();
        if (QByteArray(taken ? taken : "") != wanted || cSymbol != pcSymbol ||
            QLocale::system().decimalPoint() != pcSymbol)
            qFatal(
                "The process locale %s is not installed here (the C library runs under %s): "
                "generate it, as tools/bootstrap does.",
                wanted.constData(), taken ? taken : "nothing");
    }
    SetUpProcessLocale();
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartTestApplication)
