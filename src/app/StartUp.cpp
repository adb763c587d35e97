/*
 * Start-up runs in a fixed order. The single-instance lock comes first, so a second start only
 * shows the bilingual message and ends with exit code 0 before any window exists. Then come the
 * splash, the labels, the commands and hooks, and the main window. A missing English.txt ends
 * start-up with exit code 1 after the splash closes.
 */
#include "app/StartUp.h"

#include "app/AppMenuCommands.h"
#include "app/AppUnitOperations.h"
#include "app/AppRegistryHooks.h"

#include <QFileInfo>

#include "app/MainMenuTable.h"
#include "app/SingleInstance.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "app/frmStart.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modWait.h"

const QString kAlreadyOpenText =
    QStringLiteral("Application is already open\r\n\r\nL'application est d\u00e9j\u00e0 ouverte");
const QString kEnglishMissingText =
    QStringLiteral("English Language file does not exist\r\n\r\nLe dossier d'Anglais n'existe pas");

clsStartUp::clsStartUp(clsSingleInstance& instance) : m_instance(instance) {}

clsStartUp::~clsStartUp() = default;

bool clsStartUp::Run(int& exitCode) {
    if (!m_instance.TryAcquire()) {
        MessageBoxes().Show(kAlreadyOpenText, MsgButtons::OK, MsgIcon::Information);
        exitCode = 0;
        return false;
    }
    m_splash = std::make_unique<frmSplash>();
    m_splash->show();

    m_splash->SetVersionLabels();
    // Any earlier label object is dropped before the label object is fetched again.
    gobjAllLabels.reset();
    GetAllLabelsObject();
    if (!QFileInfo::exists(ProgramFile(QStringLiteral("English.txt")))) {
        MessageBoxes().Show(kEnglishMissingText, MsgButtons::OK, MsgIcon::Critical);
        m_splash->close();
        exitCode = 1;
        return false;
    }
    GetAllLabelsObject()->LoadFromLabelFile(0);
    // A key press closes the splash during the pause; start-up goes on after it in any case.
    WaitMilliseconds(splashPauseMs);

    // Commands, registry hooks and unit operations are installed before the main window is created
    // and loaded.
    RegisterAppMenuCommands();
    InstallAppRegistryHooks();
    InstallAppUnitOperations();
    m_main = std::make_unique<frmMain>();
    SetMainWindow(m_main.get());
    m_main->Load();
    // No file is open yet, so every menu that needs one starts disabled.
    for (const QString& name : NoFileDisabledMenus()) m_main->SetMenuEnabled(name, false);
    m_main->show();
    m_splash->close();

    if (showWelcome) {
        // The welcome dialog is modal, so Run returns only after it closes.
        frmStart welcome(m_main.get());
        welcome.exec();
    }
    exitCode = 0;
    return true;
}
