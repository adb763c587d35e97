/*
 * Holds the shared support for the fuzz targets: the registry that each target's static
 * registration adds itself to, the abort on a failed check, and a one-time headless setup.
 * FuzzSetUpOnce creates a QCoreApplication if there is none, then one Environment whose silent
 * message boxes, chosen decimal symbol, aborting program end, main window and temporary folder
 * become the program's services. It then writes and loads a valid English.txt. The folder and
 * decimal-symbol helpers read gEnvironment, so until setup runs the folder is empty and a new
 * symbol is ignored.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "FuzzTarget.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"

// A function-local static, so registrations made by static objects in other files find the map
// built whatever order those files initialise in.
std::map<std::string, FuzzEntry>& FuzzRegistry() {
    static std::map<std::string, FuzzEntry> registry;
    return registry;
}

void FuzzCheckFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "FUZZ_CHECK failed: %s (%s:%d)\n", condition, file, line);
    std::abort();
}

namespace {

class SilentMessageBoxes : public IMessageBoxes {
  public:
    // Answers without showing anything, so a target never waits on a dialog: Yes to any question,
    // Cancel to a retry, Abort to abort/retry/ignore, and OK otherwise.
    MsgResult Show(const QString&, MsgButtons buttons, MsgIcon, const QString&) override {
        switch (buttons) {
            case MsgButtons::YesNo:
            case MsgButtons::YesNoCancel:
                return MsgResult::Yes;
            case MsgButtons::RetryCancel:
                return MsgResult::Cancel;
            case MsgButtons::AbortRetryIgnore:
                return MsgResult::Abort;
            default:
                return MsgResult::OK;
        }
    }
};

class ChosenDecimalSource : public IDecimalSource {
  public:
    QString LocaleDecimalSymbol() const override { return symbol; }
    QString symbol = QStringLiteral(".");
};

// No input may end the program.
class AbortingProgramEnd : public IProgramEnd {
  public:
    [[noreturn]] void EndProgram(int exitCode) override {
        std::fprintf(stderr, "The program was ended (code %d)\n", exitCode);
        std::abort();
    }
};

struct Environment {
    SilentMessageBoxes messages;
    ChosenDecimalSource decimal;
    AbortingProgramEnd end;
    IMainWindow window;
    QTemporaryDir folder;
};

Environment* gEnvironment = nullptr;

QByteArray ValidLanguageFile() {
    QByteArray body;
    // Writes 835 lines, "10000000 Text" through "10000834 Text", each ended by CR LF.
    for (int i = 0; i < 835; ++i) body += QByteArray::number(10000000 + i) + " Text\r\n";
    return body;
}

}  // namespace

void FuzzSetUpOnce() {
    if (gEnvironment) return;
    if (!QCoreApplication::instance()) {
        // The statics stay valid for the application's whole life, as QCoreApplication requires of
        // argc and argv.
        static int argc = 1;
        static char name[] = "qdt_fuzz";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);  // lives as long as the process
    }
    // The services and the folder must be set before the language file is written and loaded,
    // because FuzzWriteProgramFile reads the folder from gEnvironment.
    gEnvironment = new Environment;  // lives as long as the process
    SetMessageBoxes(&gEnvironment->messages);
    SetDecimalSource(&gEnvironment->decimal);
    SetProgramEnd(&gEnvironment->end);
    SetMainWindow(&gEnvironment->window);
    SetProgramFolder(gEnvironment->folder.path());
    FuzzWriteProgramFile(QStringLiteral("English.txt"), ValidLanguageFile());
    if (!LoadLabelStore(0)) FuzzCheckFailed("the starting language file loads", __FILE__, __LINE__);
}

QString FuzzProgramFolder() {
    return gEnvironment ? gEnvironment->folder.path() : QString();
}

void FuzzWriteProgramFile(const QString& name, const QByteArray& content) {
    QFile file(QDir(FuzzProgramFolder()).filePath(name));
    // Truncate makes a shorter file fully replace the longer one left by an earlier input.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        FuzzCheckFailed("a program file can be written", __FILE__, __LINE__);
    file.write(content);
}

void FuzzSetLocaleDecimalSymbol(const QString& symbol) {
    if (gEnvironment) gEnvironment->decimal.symbol = symbol;
}
