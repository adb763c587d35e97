// Preloaded into the built program (LD_PRELOAD) by tst_processlocale, which names a file in
// QDT_PROBE_FILE: once the program's event loop first runs, after its start-up code, writes what
// the process then holds to that file and ends the program.
//
//   ctype=<the C library's LC_CTYPE>            the locale the process took from the PC
//   cDecimal=<the C library's decimal point>    what printf-style formatting writes
//   pcDecimal=<QLocale::system()'s decimal point>
//   buttons=<a Yes, No, Cancel message box's button texts, separated by "|">
//   layout=<the application's layout direction: LeftToRight or RightToLeft>
//   layoutAfterLanguageChange=<the same once the application has handled a change of language>

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <clocale>
#include <cstdlib>

namespace {

void Report() {
    const char* ctype = std::setlocale(LC_CTYPE, nullptr);
    QStringList buttons;
    {
        QMessageBox box(QMessageBox::Question, QString(), QString(),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        for (auto which : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            buttons << box.button(which)->text();
    }
    QFile out(qEnvironmentVariable("QDT_PROBE_FILE"));
    if (out.open(QIODevice::WriteOnly)) {
        out.write("ctype=" + QByteArray(ctype ? ctype : "") + '\n');
        out.write("cDecimal=" + QByteArray(std::localeconv()->decimal_point) + '\n');
        out.write("pcDecimal=" + QString(QLocale::system().decimalPoint()).toUtf8() + '\n');
        out.write("buttons=" + buttons.join(QLatin1Char('|')).toUtf8() + '\n');
        const auto direction = [] {
            return QByteArray(QApplication::layoutDirection() == Qt::RightToLeft ? "RightToLeft"
                                                                                 : "LeftToRight");
        };
        out.write("layout=" + direction() + '\n');
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        out.write("layoutAfterLanguageChange=" + direction() + '\n');
        out.close();
    }
    std::_Exit(0);
}

// Runs inside the application object's constructor, before the program's own start-up code: the
// report waits for the event loop.
void Arm() {
    if (qEnvironmentVariableIsEmpty("QDT_PROBE_FILE")) return;
    QTimer::singleShot(0, QCoreApplication::instance(), Report);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Arm)
