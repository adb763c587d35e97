#include "core/ProcessLocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "core/NumericLocale.h"

bool SetUpProcessLocale() {
    UseCNumericLocale();
    auto* translator = new QTranslator(QCoreApplication::instance());
    // The PC's message languages in order ("fr-FR", then "fr"), from LANGUAGE, LC_ALL,
    // LC_MESSAGES or LANG.
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}
