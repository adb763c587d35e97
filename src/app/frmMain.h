#pragma once
// The main window: menu bar, empty toolbar and status bar. It lives for the whole run; closing
// it ends the program. Other subsystems reach it through IMainWindow.

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

#include "core/Platform.h"

class QAction;
class QMenu;
class QToolBar;
class clsMainStatusBar;
class clsFileCommands;
class IUnitFileDialog;
class IUnitFileStore;

class frmMain : public QMainWindow, public IMainWindow {
    Q_OBJECT
  public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The window's load: captions, start geometry, Setup and C and C disabled, the disconnected
    // menu state, and both logs started.
    void Load();
    // Sets the menu captions from the label store.
    void LoadCurrentLabels();
    // Places the window at the screen's top left corner, as wide as the screen and as high as
    // the screen less 400 twips.
    void PlaceOnScreen();

    // Help > Contents and F1: the main window's help topic.
    void ShowHelp();
    void mnuAbout_Click();
    void mnuContents_Click() { ShowHelp(); }
    void mnuExit_Click() { close(); }
    // The file commands.
    void mnuNew_Click();
    void mnuOpen_Click();
    // Answers true when no unit file is open afterwards; shut-down runs it first.
    bool mnuClose_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();
    clsFileCommands& FileCommandsObject() { return *m_fileCommands; }
    // Replaces the unit-file layer and the file dialog the file commands use (tests, start-up).
    void SetUnitFileStore(IUnitFileStore* store);
    void SetUnitFileDialog(IUnitFileDialog* dialog);
    // Re-applies every item's state after commands were registered.
    void RefreshMenuCommandStates();

    QAction* MenuAction(const QString& name) const { return m_actions.value(name, nullptr); }
    QMenu* Menu(const QString& name) const { return m_menus.value(name, nullptr); }
    clsMainStatusBar* StatusBar() const { return m_statusBar; }
    // True once shut-down has run (the logs are closed and the program is ending).
    bool IsShutDown() const { return m_shutDown; }


    // The window's public variables, all False at load. (The unit-state code it shows is the
    // link's bytQDTMode.)
    bool blnMeterCalibration = false;
    bool blnShiftReportUpload = false;
    bool blnShiftStartEndSuccess = false;

    // IMainWindow
    void SetMenuEnabled(const QString& menuName, bool enabled) override;
    bool IsMenuEnabled(const QString& menuName) const override;
    void SetMenuVisible(const QString& menuName, bool visible) override;
    void SetStatusPanelText(int panel, const QString& text) override;
    QString StatusPanelText(int panel) const override;
    void SetProgressVisible(bool visible) override;
    void SetProgressRange(int minimum, int maximum) override;
    void SetProgressValue(int value) override;
    void SetCommunicationIndicator(int state) override;
    void SetStatusIndicator(int state) override;
    void RefreshMenuCaptions() override { LoadCurrentLabels(); }
    void SetWindowTitle(const QString& title) override { setWindowTitle(title); }
    QString WindowTitle() const override { return windowTitle(); }
    // Shows the setup login modally; True when a setup user is logged in afterwards.
    bool ShowSetupLogin() override;
    // Shows the C and C login modally; True when the C and C login holds afterwards.
    bool ShowCCLogin() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildMenus();
    QHash<QString, QAction*> m_actions;  // every item, a submenu by its menu action
    QHash<QString, QMenu*> m_menus;
    QToolBar* m_toolBar = nullptr;
    clsMainStatusBar* m_statusBar = nullptr;
    bool m_shutDown = false;
    bool m_placedAfterShow = false;
    QHash<QString, bool> m_wanted;  // the state asked for, before the no-command rule
    std::unique_ptr<IUnitFileStore> m_ownStore;
    std::unique_ptr<IUnitFileDialog> m_ownDialog;
    std::unique_ptr<clsFileCommands> m_fileCommands;
    IUnitFileStore* m_store = nullptr;
    IUnitFileDialog* m_dialog = nullptr;
    void RebuildFileCommands();
};
