#include "core/ProcessLocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "core/NumericLocale.h"

namespace {

// Qt takes the application's layout direction from its translations, each time the language
// changes: the text "QT_LAYOUT_DIRECTION" translated as "RTL" turns every window over, as Qt's
// own translation for Hebrew, Arabic or Persian does. The program's texts come from its language
// files, all written left to right, so it answers "LTR" for them. Installed after Qt's
// translation, it is asked first.
class LeftToRightTexts : public QTranslator {
  public:
    using QTranslator::QTranslator;
    QString translate(const char*, const char* sourceText, const char*, int) const override {
        return qstrcmp(sourceText, "QT_LAYOUT_DIRECTION") == 0 ? QStringLiteral("LTR") : QString();
    }
    bool isEmpty() const override { return false; }
};

}  // namespace

bool SetUpProcessLocale() {
    UseCNumericLocale();
    auto* translator = new QTranslator(QCoreApplication::instance());
    // The PC's message languages in order ("fr-FR", then "fr"), from LANGUAGE, LC_ALL,
    // LC_MESSAGES or LANG.
    const bool loaded =
        translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator);
    if (!loaded) delete translator;
    QCoreApplication::installTranslator(new LeftToRightTexts(QCoreApplication::instance()));
    return loaded;
}
