#pragma once
// Recording fakes for the platform interfaces, and a guard that installs them for one test.

#include <QList>
#include <QMap>
#include <functional>
#include <QTemporaryDir>
#include <stdexcept>

#include "core/Platform.h"
#include "core/ValueTexts.h"

struct ShownMessage {
    QString text;
    MsgButtons buttons;
    MsgIcon icon;
    QString title;
};

// Records every message; answers from a queue of scripted results, then with `defaultAnswer`.
class FakeMessageBoxes : public IMessageBoxes {
public:
    MsgResult Show(const QString& text, MsgButtons buttons, MsgIcon icon,
                   const QString& title) override;
    QList<ShownMessage> shown;
    QList<MsgResult> answers;
    MsgResult defaultAnswer = MsgResult::OK;
};

class FakeClock : public IClock {
public:
    QDateTime Now() const override { return now; }
    QDateTime now = QDateTime(QDate(2026, 12, 14), QTime(9, 5, 14));
};

class FixedDecimalSource : public IDecimalSource {
public:
    explicit FixedDecimalSource(QString symbol = QStringLiteral(".")) : symbol(std::move(symbol)) {}
    QString LocaleDecimalSymbol() const override { return symbol; }
    QString symbol;
};

// Thrown instead of ending the process.
struct ProgramEnded : std::runtime_error {
    explicit ProgramEnded(int code) : std::runtime_error("program ended"), exitCode(code) {}
    int exitCode;
};

class ThrowingProgramEnd : public IProgramEnd {
public:
    [[noreturn]] void EndProgram(int exitCode) override { throw ProgramEnded(exitCode); }
};

// Records what the link, transfer and model do to the main window.
class FakeMainWindow : public IMainWindow {
public:
    void SetMenuEnabled(const QString& menuName, bool enabled) override {
        menus[menuName] = enabled;
    }
    bool IsMenuEnabled(const QString& menuName) const override {
        return menus.value(menuName, false);
    }
    void SetMenuVisible(const QString& menuName, bool visible) override {
        visibleMenus[menuName] = visible;
    }
    void SetStatusPanelText(int panel, const QString& text) override { panels[panel] = text; }
    QString StatusPanelText(int panel) const override { return panels.value(panel); }
    void SetProgressVisible(bool visible) override { progressVisible = visible; }
    void SetProgressRange(int minimum, int maximum) override {
        progressMin = minimum;
        progressMax = maximum;
    }
    void SetProgressValue(int value) override { progressValue = value; }
    void SetCommunicationIndicator(int state) override { communicationState = state; }
    void SetStatusIndicator(int state) override { statusState = state; }
    bool ShowSetupLogin() override {
        ++setupLoginShown;
        return setupLoginAnswer ? setupLoginAnswer() : false;
    }
    bool ShowCCLogin() override {
        ++ccLoginShown;
        return ccLoginAnswer ? ccLoginAnswer() : false;
    }

    void SetWindowTitle(const QString& text) override { title = text; }
    QString WindowTitle() const override { return title; }

    QMap<QString, bool> menus;
    QMap<QString, bool> visibleMenus;
    QString title;
    QMap<int, QString> panels;
    bool progressVisible = false;
    int progressMin = 0, progressMax = 0, progressValue = 0;
    int communicationState = -1, statusState = -1;
    int setupLoginShown = 0, ccLoginShown = 0;
    std::function<bool()> setupLoginAnswer;
    std::function<bool()> ccLoginAnswer;
};

// Installs the fakes for the lifetime of the guard, with a fresh temporary program folder, and
// restores the defaults afterwards.
class FakePlatform {
public:
    explicit FakePlatform(const QString& localeSymbol = QStringLiteral("."));
    ~FakePlatform();
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    QString folder() const { return dir.path(); }
    // Copies a file from the repository's data folder into the program folder.
    bool CopyDataFile(const QString& name) const;

    FakeMessageBoxes messages;
    FakeClock clock;
    FixedDecimalSource decimal;
    ThrowingProgramEnd end;
    FakeMainWindow window;
    QTemporaryDir dir;
};

// Copies the built help file and its digest file (Tarvo.chm, Tarvo.chm.sha256) from the build's
// program folder into `folder`; false when either copy fails.
bool CopyBuiltHelpFile(const QString& folder);

// A label lookup whose text of every ID is the ID itself.
LabelLookup IdLabelLookup();
