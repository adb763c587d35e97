#pragma once
// The program's start: refuse a second instance, show the splash with the version texts, load
// the English labels, pause, open the main window in the no-file state and show the welcome
// text.

#include <QString>
#include <memory>

class clsSingleInstance;
class frmMain;
class frmSplash;

// The bilingual texts shown before any language file is loaded.
extern const QString kAlreadyOpenText;
extern const QString kEnglishMissingText;

class clsStartUp {
  public:
    explicit clsStartUp(clsSingleInstance& instance);
    ~clsStartUp();

    // The pause after the labels are loaded, in milliseconds.
    int splashPauseMs = 5000;
    // Whether the welcome dialog is shown at the end.
    bool showWelcome = true;

    // Runs start-up to the closing of the welcome dialog. False when the program must end
    // before its main window exists; `exitCode` then holds its exit code.
    bool Run(int& exitCode);

    frmMain* MainForm() const { return m_main.get(); }
    frmSplash* SplashForm() const { return m_splash.get(); }

  private:
    clsSingleInstance& m_instance;
    std::unique_ptr<frmSplash> m_splash;
    std::unique_ptr<frmMain> m_main;
};
