#pragma once
// The few places where shared code meets the desktop: message boxes, the clock, the PC's
// decimal symbol, the end of the program and the main window. Each is an interface with a
// process-wide current instance, so the model, link and transfer run headless in tests with
// recording fakes, and the application installs the real ones at start-up.
//
// Interface methods have default bodies on purpose: a fake only overrides what its test needs.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgResult { OK, Cancel, Yes, No, Retry, Abort, Ignore };

// The program's title, used as the title of every message box.
inline const QString kProgramTitle = QStringLiteral("QDT4 Tarvo Program");

class IMessageBoxes {
public:
    virtual ~IMessageBoxes() = default;
    // Shows a modal message box and answers the button the user pressed. An empty title means
    // the program's title.
    virtual MsgResult Show(const QString& text, MsgButtons buttons = MsgButtons::OK,
                           MsgIcon icon = MsgIcon::None, const QString& title = QString()) = 0;
};

class IClock {
public:
    virtual ~IClock() = default;
    virtual QDateTime Now() const { return QDateTime::currentDateTime(); }
};

class IDecimalSource {
public:
    virtual ~IDecimalSource() = default;
    // The decimal symbol of the PC's current locale, read anew at every call.
    virtual QString LocaleDecimalSymbol() const = 0;
};

// Ends the program at once (the fatal paths). Production exits the process; tests throw.
class IProgramEnd {
public:
    virtual ~IProgramEnd() = default;
    [[noreturn]] virtual void EndProgram(int exitCode) = 0;
};

// What other subsystems drive on the main window. Menu items are named by their object names
// ("mnuUpload", "mnuConnect"); status-bar panels are numbered from 1.
class IMainWindow {
public:
    virtual ~IMainWindow() = default;
    virtual void SetMenuEnabled(const QString& /*menuName*/, bool /*enabled*/) {}
    virtual bool IsMenuEnabled(const QString& /*menuName*/) const { return false; }
    virtual void SetMenuVisible(const QString& /*menuName*/, bool /*visible*/) {}
    virtual void SetStatusPanelText(int /*panel*/, const QString& /*text*/) {}
    virtual QString StatusPanelText(int /*panel*/) const { return QString(); }
    virtual void SetProgressVisible(bool /*visible*/) {}
    virtual void SetProgressRange(int /*minimum*/, int /*maximum*/) {}
    virtual void SetProgressValue(int /*value*/) {}
    // The two indicators left of panels 3 and 4: the communication picture and the status
    // picture; `state` is the unit state they show (0 port closed ... 104 not in C and C mode).
    virtual void SetCommunicationIndicator(int /*state*/) {}
    virtual void SetStatusIndicator(int /*state*/) {}
    // Login dialogs. Each answers True when the dialog ended with a logged-in user.
    virtual bool ShowSetupLogin() { return false; }
    virtual bool ShowCCLogin() { return false; }
    // Refreshes every menu caption from the label store.
    virtual void RefreshMenuCaptions() {}
    // The main window's title.
    virtual void SetWindowTitle(const QString& /*title*/) {}
    virtual QString WindowTitle() const { return QString(); }
};

// Shows a help topic's HTML in the program's own viewer window.
class IHelpViewer {
public:
    virtual ~IHelpViewer() = default;
    virtual void ShowTopic(const QString& /*helpFile*/, const QString& /*topic*/,
                           const QByteArray& /*html*/) {}
};

// Current instances. Until something is installed, defaults are used: message boxes answer OK
// (or the first button) without showing anything, the clock is the system clock, the decimal
// symbol is QLocale::system()'s, the end of the program exits the process, and the main window
// does nothing.
IMessageBoxes& MessageBoxes();
IClock& Clock();
IDecimalSource& DecimalSource();
IProgramEnd& ProgramEnd();
IMainWindow& MainWindow();
IHelpViewer& HelpViewer();

void SetMessageBoxes(IMessageBoxes* instance);   // nullptr restores the default
void SetClock(IClock* instance);
void SetDecimalSource(IDecimalSource* instance);
void SetProgramEnd(IProgramEnd* instance);
void SetMainWindow(IMainWindow* instance);
void SetHelpViewer(IHelpViewer* instance);

// The program's folder: the executable's folder, unless a test has set another.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);   // empty restores the executable's folder
// A file in the program's folder, joined with QDir.
QString ProgramFile(const QString& name);
