#include "app/frmMain.h"

#include "core/MenuCommands.h"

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
#include "app/frmSetupLogin.h"
#include "core/clsAllLabels.h"
#include "core/modLog.h"
#include "core/modServices.h"
#include "link/modCommunications.h"
#include "model/clsCCLoginInfo.h"
#include "model/clsSetUpLoginInfo.h"

namespace {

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

    BuildMenus();
}

frmMain::~frmMain() {
    if (&MainWindow() == static_cast<IMainWindow*>(this)) SetMainWindow(nullptr);
}

void frmMain::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mnuMain"));
    for (const MainMenuItem& item : MainMenuItems()) {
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
            const QString name = item.name;
            connect(action, &QAction::triggered, this, [name] { RunMenuCommand(name); });
        }
    }
    connect(MenuAction(QStringLiteral("mnuExit")), &QAction::triggered, this,
            &frmMain::mnuExit_Click);
    connect(MenuAction(QStringLiteral("mnuContents")), &QAction::triggered, this,
            &frmMain::mnuContents_Click);
    connect(MenuAction(QStringLiteral("mnuAbout")), &QAction::triggered, this,
            &frmMain::mnuAbout_Click);
}

void frmMain::Load() {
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
        if (item.labelId.isEmpty()) continue;
        const QString text = texts.Item(item.labelId).toString();
        if (QMenu* menu = Menu(item.name)) {
            menu->setTitle(text);
        } else if (QAction* action = MenuAction(item.name)) {
            action->setText(text);
        }
    }
}

void frmMain::PlaceOnScreen() {
    QScreen* target = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!target) return;
    const QRect frame = MainWindowStartFrame(target->geometry(), target->logicalDotsPerInchY());
    // Before the window manager has framed the window, frame and client coincide.
    const QSize decoration = frameGeometry().size() - geometry().size();
    resize(frame.width() - decoration.width(), frame.height() - decoration.height());
    move(frame.topLeft());
}

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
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

void frmMain::ShowHelp() {
    try {
        ShowHelpTopic(ProgramFile(QStringLiteral("Tarvo.chm")), QStringLiteral("Overview.htm"));
    } catch (const std::exception&) {
        MessageBoxes().Show(GetLabelText(QStringLiteral("00000102")), MsgButtons::OK,
                            MsgIcon::Critical);
    }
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
    if (m_shutDown) {
        event->accept();
        return;
    }
    if (closeUnitFile && !closeUnitFile()) {
        event->ignore();
        return;
    }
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
    if (QAction* action = MenuAction(menuName)) action->setEnabled(enabled);
}

bool frmMain::IsMenuEnabled(const QString& menuName) const {
    const QAction* action = MenuAction(menuName);
    return action && action->isEnabled();
}

void frmMain::SetMenuVisible(const QString& menuName, bool visible) {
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
    if (visible) m_statusBar->ProgressBar()->raise();
}

void frmMain::SetProgressRange(int minimum, int maximum) {
    m_statusBar->ProgressBar()->setRange(minimum, maximum);
}

void frmMain::SetProgressValue(int value) {
    m_statusBar->ProgressBar()->setValue(value);
}

void frmMain::SetCommunicationIndicator(int state) {
    m_statusBar->SetIndicatorColour(m_statusBar->CommunicationIndicator(),
                                    state == 0 ? kIndicatorRed : kIndicatorGreen);
}

void frmMain::SetStatusIndicator(int state) {
    m_statusBar->SetIndicatorColour(m_statusBar->StatusIndicator(),
                                    state == 3 ? kIndicatorGreen : kIndicatorRed);
}
