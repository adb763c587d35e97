/*
 * Builds the main window: a menu bar from the MainMenuItems table, a status bar, and a
 * clsFileCommands that is rebuilt whenever the unit-file store or file dialog is replaced. Menu
 * actions never call handlers directly; each one triggers RunMenuCommand with its name, the
 * handlers are registered under those names in BuildMenus and unregistered in the destructor.
 * SetMenuEnabled records the wanted state in m_wanted and enables a command item only once a
 * command is registered for it, so RefreshMenuCommandStates can replay the states after
 * registrations change. closeEvent refuses to close while a transfer is busy or the unit file
 * stays open, then releases the global objects, shuts the port, ends logging and quits.
 */
#include "app/frmMain.h"

#include "app/FileCommands.h"
#include "app/UnitFileDialog.h"
#include "app/UnitFileStore.h"
#include "app/frmNew.h"
#include "review/frmValueDisplay.h"
#include "core/MenuCommands.h"
#include "model/FileState.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <exception>

#include "app/MainMenuTable.h"
#include "app/MainStatusBar.h"
#include "app/StatusBarLayout.h"
#include "app/frmAbout.h"
#include "app/frmCCLogin.h"
#include "app/frmSetupLogin.h"
#include "core/clsAllLabels.h"
#include "core/modLog.h"
#include "core/modServices.h"
#include "link/modCommunications.h"
#include "model/clsCCLoginInfo.h"
#include "model/clsSetUpLoginInfo.h"
#include "transfer/TransferGuard.h"

namespace {

// The colours of the two status-bar indicators.
const QColor kIndicatorGreen(0, 255, 0);
const QColor kIndicatorRed(255, 0, 0);

}  // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kProgramTitle);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("tbarMain"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setMinimumHeight(28);
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("frmMainClient"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch();
    m_statusBar = new clsMainStatusBar(central);
    layout->addWidget(m_statusBar);
    setCentralWidget(central);

    // The default store and dialog are owned here; m_store and m_dialog point at them until a
    // replacement is set.
    m_ownStore = std::make_unique<clsUnitFileStore>();
    m_ownDialog = std::make_unique<clsUnitFileDialog>(this);
    m_store = m_ownStore.get();
    m_dialog = m_ownDialog.get();
    RebuildFileCommands();
    BuildMenus();
}

void frmMain::RebuildFileCommands() {
    // The global registration is cleared before the old commands are destroyed, so it never points
    // at a freed object.
    if (FileCommands() == m_fileCommands.get()) SetFileCommands(nullptr);
    m_fileCommands = std::make_unique<clsFileCommands>(*m_store, *m_dialog);
    m_fileCommands->endProgram = [this] {
        // Nothing unsaved exists here: the file has just been opened.
        gstrUnitFilePath.clear();
        close();
        ProgramEnd().EndProgram(1);
    };
    // The review sheet runs Close itself when its user refuses the file.
    m_fileCommands->showValueReview = [this] {
        // The lambda answers true every time it runs the value review.
        ShowValueDisplay(this, [this] { mnuClose_Click(); });
        return true;
    };
    SetFileCommands(m_fileCommands.get());
}

void frmMain::SetUnitFileStore(IUnitFileStore* store) {
    // A null argument goes back to the window's own store; the same holds for the dialog below.
    m_store = store ? store : m_ownStore.get();
    RebuildFileCommands();
}

void frmMain::SetUnitFileDialog(IUnitFileDialog* dialog) {
    m_dialog = dialog ? dialog : m_ownDialog.get();
    RebuildFileCommands();
}

void frmMain::mnuNew_Click() {
    // New does nothing while a unit file is open.
    if (IsUnitFileOpen()) return;
    frmNew dialog(*m_fileCommands, this);
    dialog.exec();
}

void frmMain::mnuOpen_Click() { m_fileCommands->mnuOpen_Click(); }
bool frmMain::mnuClose_Click() { return m_fileCommands->mnuClose_Click(); }
void frmMain::mnuSave_Click() { m_fileCommands->mnuSave_Click(); }
void frmMain::mnuSaveAs_Click() { m_fileCommands->mnuSaveAs_Click(); }

void frmMain::RefreshMenuCommandStates() {
    // Replays every requested state, so items whose command was registered since become enabled.
    for (auto it = m_wanted.cbegin(); it != m_wanted.cend(); ++it) SetMenuEnabled(it.key(), it.value());
}

frmMain::~frmMain() {
    // Only clears the global pointers while they still point at this window and its commands, so a
    // newer registration is left alone.
    if (&MainWindow() == static_cast<IMainWindow*>(this)) SetMainWindow(nullptr);
    if (FileCommands() == m_fileCommands.get()) SetFileCommands(nullptr);
    // The same eight names that BuildMenus registers; their actions stay in the menus but have no
    // command afterwards.
    for (const char* name : {"mnuNew", "mnuOpen", "mnuClose", "mnuSave", "mnuSaveAs", "mnuExit",
                             "mnuContents", "mnuAbout"})
        RegisterMenuCommand(QString::fromLatin1(name), nullptr);
}

void frmMain::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mnuMain"));
    for (const MainMenuItem& item : MainMenuItems()) {
        // A parent must come before its children in the table; without a known parent a submenu
        // goes on the menu bar and any other item gets no action and is skipped.
        QMenu* parentMenu = item.parent.isEmpty() ? nullptr : m_menus.value(item.parent);
        QAction* action = nullptr;
        if (IsSubmenu(item.name)) {
            QMenu* menu =
                parentMenu ? parentMenu->addMenu(item.caption) : bar->addMenu(item.caption);
            menu->setObjectName(item.name);
            m_menus.insert(item.name, menu);
            action = menu->menuAction();
        } else if (parentMenu && item.IsSeparator()) {
            action = parentMenu->addSeparator();
        } else if (parentMenu) {
            action = parentMenu->addAction(item.caption);
        }
        if (!action) continue;
        action->setObjectName(item.name);
        m_actions.insert(item.name, action);
        if (!IsSubmenu(item.name) && !item.IsSeparator()) {
            // The name is copied into the lambda, so the connection does not depend on the table
            // item.
            const QString name = item.name;
            connect(action, &QAction::triggered, this, [name] { RunMenuCommand(name); });
        }
    }
    // Registered after the actions exist, so the enabling pass below sees every command.
    RegisterMenuCommand(QStringLiteral("mnuNew"), [this] { mnuNew_Click(); });
    RegisterMenuCommand(QStringLiteral("mnuOpen"), [this] { mnuOpen_Click(); });
    RegisterMenuCommand(QStringLiteral("mnuClose"), [this] { mnuClose_Click(); });
    RegisterMenuCommand(QStringLiteral("mnuSave"), [this] { mnuSave_Click(); });
    RegisterMenuCommand(QStringLiteral("mnuSaveAs"), [this] { mnuSaveAs_Click(); });
    RegisterMenuCommand(QStringLiteral("mnuExit"), [this] { mnuExit_Click(); });
    RegisterMenuCommand(QStringLiteral("mnuContents"), [this] { mnuContents_Click(); });
    RegisterMenuCommand(QStringLiteral("mnuAbout"), [this] { mnuAbout_Click(); });
    // Every item starts as the menu table has it: an item without a command is greyed.
    for (const MainMenuItem& item : MainMenuItems()) {
        // Top-level entries and separators are left as they are; every other item is asked enabled
        // and stays greyed if no command is registered for it.
        if (!item.parent.isEmpty() && !item.IsSeparator()) SetMenuEnabled(item.name, true);
    }
}

void frmMain::Load() {
    // The window's flags and bytQDTMode are reset on every load.
    bytQDTMode = 0;
    blnMeterCalibration = false;
    blnShiftReportUpload = false;
    blnShiftStartEndSuccess = false;
    LoadCurrentLabels();
    PlaceOnScreen();
    SetMenuEnabled(QStringLiteral("mnuFileSheets"), false);
    SetMenuEnabled(QStringLiteral("mnuCandC"), false);
    SetDisconnectedMenus();
    StartLogging();
}

void frmMain::LoadCurrentLabels() {
    const KeyedCollection texts = GetAllLabelsObject()->GetLanguageString(MainMenuLabelIds());
    for (const MainMenuItem& item : MainMenuItems()) {
        // Items without a label id keep their caption.
        if (item.labelId.isEmpty()) continue;
        const QString text = texts.Item(item.labelId).toString();
        // A submenu takes the text as its title, any other item as its action text.
        if (QMenu* menu = Menu(item.name)) {
            menu->setTitle(text);
        } else if (QAction* action = MenuAction(item.name)) {
            action->setText(text);
        }
    }
    // The operation messages that panel 1 keeps room for, in the language just loaded.
    QStringList operationTexts;
    const clsAllLabels* store = GetAllLabelsObject();
    for (const QString& id : clsStatusBarLayout::OperationTextIds())
        if (store->Contains(id)) operationTexts << store->Text(id);
    m_statusBar->SetOperationTexts(operationTexts);
}

void frmMain::PlaceOnScreen() {
    // Before the window is shown screen() may be null, so the primary screen is used; with no
    // screen at all nothing moves.
    QScreen* target = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!target) return;
    const QRect frame = MainWindowStartFrame(target->geometry(), target->logicalDotsPerInchY());
    // Before the window manager has framed the window, frame and client coincide.
    const QSize decoration = frameGeometry().size() - geometry().size();
    // Subtracting the decoration makes the outer frame match the target: a 1920 by 1000 frame with
    // 16 by 39 of decoration gives a 1904 by 961 client area.
    resize(frame.width() - decoration.width(), frame.height() - decoration.height());
    move(frame.topLeft());
}

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Re-placed only after the first show.
    if (!m_placedAfterShow) {
        m_placedAfterShow = true;
        // The window manager's frame is known only once the window is shown.
        QTimer::singleShot(0, this, [this] {
            if (frameGeometry().size() != geometry().size()) PlaceOnScreen();
        });
    }
}

bool frmMain::ShowSetupLogin() {
    return RunSetupLogin(this);
}

bool frmMain::ShowCCLogin() {
    return RunCCLogin(this);
}

void frmMain::ShowHelp() {
    ShowHelpTopic(ProgramFile(QStringLiteral("Tarvo.chm")), QStringLiteral("Overview.htm"));
}

void frmMain::mnuAbout_Click() {
    frmAbout about(this);
    about.exec();
}

void frmMain::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        event->accept();
        ShowHelp();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void frmMain::closeEvent(QCloseEvent* event) {
    // After shut-down any further close event is accepted without repeating the checks.
    if (m_shutDown) {
        event->accept();
        return;
    }
    // Never while a unit exchange waits (Connect, Upload, the download dialog).
    if (IsTransferBusy() || IsCommBusy()) {
        event->ignore();
        return;
    }
    // False means a unit file is still open, so the program stays.
    if (!mnuClose_Click()) {
        event->ignore();
        return;
    }
    // The globals, port and logs are released only after every check has passed; m_shutDown is set
    // before quit() so later close events go straight through.
    gobjCCLoginInfo.reset();
    gobjSetUpLoginInfo.reset();
    gobjAllLabels.reset();
    ShutdownCommPort();
    if (IsLogging()) EndLogging();
    m_shutDown = true;
    event->accept();
    QCoreApplication::quit();
}

// IMainWindow

void frmMain::SetMenuEnabled(const QString& menuName, bool enabled) {
    QAction* action = MenuAction(menuName);
    if (!action) return;
    // The request is recorded even when the item ends up greyed, so RefreshMenuCommandStates can
    // apply it later.
    m_wanted.insert(menuName, enabled);
    // A command item runs something only once its window has registered it.
    const bool isCommand = !IsSubmenu(menuName);
    // Example: enabled true for a command with no registered handler still greys the item; a
    // submenu follows the request alone.
    action->setEnabled(enabled && (!isCommand || HasMenuCommand(menuName)));
}

bool frmMain::IsMenuEnabled(const QString& menuName) const {
    const QAction* action = MenuAction(menuName);
    // Unknown names answer false.
    return action && action->isEnabled();
}

void frmMain::SetMenuVisible(const QString& menuName, bool visible) {
    // Unknown names are ignored.
    if (QAction* action = MenuAction(menuName)) action->setVisible(visible);
}

void frmMain::SetStatusPanelText(int panel, const QString& text) {
    m_statusBar->SetPanelText(panel, text);
}

QString frmMain::StatusPanelText(int panel) const {
    return m_statusBar->PanelText(panel);
}

void frmMain::SetProgressVisible(bool visible) {
    m_statusBar->ProgressBar()->setVisible(visible);
    // Raised so the bar is drawn above the panels it shares space with.
    if (visible) m_statusBar->ProgressBar()->raise();
}

void frmMain::SetProgressRange(int minimum, int maximum) {
    m_statusBar->ProgressBar()->setRange(minimum, maximum);
}

void frmMain::SetProgressValue(int value) {
    m_statusBar->ProgressBar()->setValue(value);
}

void frmMain::SetCommunicationIndicator(int state) {
    // State 0 gives red, any other value green.
    m_statusBar->SetIndicatorColour(m_statusBar->CommunicationIndicator(),
                                    state == 0 ? kIndicatorRed : kIndicatorGreen);
}

void frmMain::SetStatusIndicator(int state) {
    // Only state 3 gives green; every other value gives red.
    m_statusBar->SetIndicatorColour(m_statusBar->StatusIndicator(),
                                    state == 3 ? kIndicatorGreen : kIndicatorRed);
}
