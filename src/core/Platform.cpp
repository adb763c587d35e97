/*
 * Holds the current instance of each desktop interface behind a pointer that stays null until a
 * Set call. Each accessor answers the installed instance or a file-local default, so callers
 * always get an object. Installed instances are not owned here: the caller must keep one alive
 * until it installs another or nullptr.
 */
#include "core/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <cstdlib>

namespace {

class DefaultMessageBoxes final : public IMessageBoxes {
public:
    // Answers without showing anything, with the affirmative choice of each button set: Yes,
    // Retry, Abort, or otherwise OK.
    MsgResult Show(const QString&, MsgButtons buttons, MsgIcon, const QString&) override {
        switch (buttons) {
            case MsgButtons::YesNo:
            case MsgButtons::YesNoCancel: return MsgResult::Yes;
            case MsgButtons::RetryCancel: return MsgResult::Retry;
            case MsgButtons::AbortRetryIgnore: return MsgResult::Abort;
            default: return MsgResult::OK;
        }
    }
};

class SystemDecimalSource final : public IDecimalSource {
public:
    QString LocaleDecimalSymbol() const override { return QLocale::system().decimalPoint(); }
};

class ExitProgramEnd final : public IProgramEnd {
public:
    // std::exit runs static destructors and atexit handlers but does not unwind the stack, so
    // destructors of locals on the calling path do not run.
    [[noreturn]] void EndProgram(int exitCode) override { std::exit(exitCode); }
};

DefaultMessageBoxes gDefaultMessageBoxes;
// IClock, IMainWindow and IHelpViewer have only default bodies, so plain instances of them serve
// as the defaults.
IClock gDefaultClock;
SystemDecimalSource gDefaultDecimalSource;
ExitProgramEnd gDefaultProgramEnd;
IMainWindow gDefaultMainWindow;
IHelpViewer gDefaultHelpViewer;

IMessageBoxes* gMessageBoxes = nullptr;
IClock* gClock = nullptr;
IDecimalSource* gDecimalSource = nullptr;
IProgramEnd* gProgramEnd = nullptr;
IMainWindow* gMainWindow = nullptr;
IHelpViewer* gHelpViewer = nullptr;
// Empty means no test has set a folder, and ProgramFolder then asks Qt for the executable's
// folder; that answer is only meaningful once the application object exists.
QString gProgramFolder;

}  // namespace

IMessageBoxes& MessageBoxes() { return gMessageBoxes ? *gMessageBoxes : gDefaultMessageBoxes; }
IClock& Clock() { return gClock ? *gClock : gDefaultClock; }
IDecimalSource& DecimalSource() {
    return gDecimalSource ? *gDecimalSource : gDefaultDecimalSource;
}
IProgramEnd& ProgramEnd() { return gProgramEnd ? *gProgramEnd : gDefaultProgramEnd; }
IMainWindow& MainWindow() { return gMainWindow ? *gMainWindow : gDefaultMainWindow; }

void SetMessageBoxes(IMessageBoxes* instance) { gMessageBoxes = instance; }
void SetClock(IClock* instance) { gClock = instance; }
void SetDecimalSource(IDecimalSource* instance) { gDecimalSource = instance; }
void SetProgramEnd(IProgramEnd* instance) { gProgramEnd = instance; }
void SetMainWindow(IMainWindow* instance) { gMainWindow = instance; }
void SetHelpViewer(IHelpViewer* instance) { gHelpViewer = instance; }
IHelpViewer& HelpViewer() { return gHelpViewer ? *gHelpViewer : gDefaultHelpViewer; }

QString ProgramFolder() {
    if (!gProgramFolder.isEmpty()) return gProgramFolder;
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString& folder) { gProgramFolder = folder; }

// With the folder "/opt/tarvo", "Default.xml" gives "/opt/tarvo/Default.xml".
QString ProgramFile(const QString& name) { return QDir(ProgramFolder()).filePath(name); }
