/*
 * Implements the unit-file commands over the store and dialog interfaces; gstrUnitFilePath names
 * the open file and the store fills the global objects. Open and New share one road: load or
 * create, set the title, then FinishOpening loads labels and passcodes and switches the menus to
 * FileOpen, after which an optional value review may ask to close. A failed read or create
 * releases the store and clears the path, then closes into the no-file state. Close offers to save
 * first; Close, Save and Save As all refuse a reserved path with message 8.
 */
#include "app/FileCommands.h"

#include <QDir>
#include <QFileInfo>

#include "app/ApplicationStates.h"
#include "app/UserMessages.h"
#include "core/Platform.h"
#include "core/UnitFilePaths.h"
#include "core/clsAllLabels.h"
#include "core/modWait.h"
#include "link/modCommunications.h"
#include "model/DisplayPatternBuilder.h"
#include "model/FileState.h"
#include "model/clsCCLoginInfo.h"
#include "model/clsLanguageLabels.h"
#include "model/clsSetUpLoginInfo.h"
#include "model/clsVersionNumber.h"

namespace {
// The program's command object; null until SetFileCommands, and nothing here deletes it.
clsFileCommands* gCommands = nullptr;
}  // namespace

clsFileCommands* FileCommands() {
    return gCommands;
}
void SetFileCommands(clsFileCommands* commands) {
    gCommands = commands;
}

clsFileCommands::clsFileCommands(IUnitFileStore& store, IUnitFileDialog& dialog)
    : m_store(store), m_dialog(dialog) {}

void clsFileCommands::mnuOpen_Click() {
    // Open does nothing while a file is open.
    if (IsUnitFileOpen()) return;
    const QString path = m_dialog.GetOpenFileName(ProgramFolder());
    if (path.isEmpty()) return;
    // A chosen path that is not a regular file, such as a folder, gets message 6.
    if (!QFileInfo(path).isFile()) {
        ShowUserMessage(6);
        gstrUnitFilePath.clear();
        return;
    }
    const bool loaded = m_store.LoadDocument(path);
    // The document is loaded before its name is tested, so a file that loads but fails the
    // unit-file name test is still refused with message 11.
    if (!loaded || !IsUnitFileName(path)) {
        ShowUserMessage(11);
        gstrUnitFilePath.clear();
        return;
    }
    // Path and title are set before reading; after a failed read the path is cleared again and
    // mnuClose_Click resets the window.
    gstrUnitFilePath = path;
    MainWindow().SetWindowTitle(path);
    if (!m_store.ReadLoadedDocument()) {
        m_store.ReleaseAll();
        gstrUnitFilePath.clear();
        mnuClose_Click();
        return;
    }
    if (!FinishOpening()) return;
    // The review repeats until it accepts the file or a close succeeds; a close the user cancels
    // brings the review back.
    while (showValueReview && !showValueReview()) {
        if (mnuClose_Click()) break;
    }
}

bool clsFileCommands::FinishOpening() {
    IMainWindow& window = MainWindow();
    m_store.ChangeMenuStatus();
    // A language file that does not load keeps the texts in use; the store says so itself.
    const qint16 language = gobjLanguageLabels && gobjLanguageLabels->GetLanguage() != 0 ? 1 : 0;
    LoadLabelStore(language);
    window.RefreshMenuCaptions();
    // Return values unused; both calls come before gobjCCLoginInfo is dereferenced below.
    GetCCLoginInfoObject();
    GetSetUpLoginInfoObject();
    // An unreadable passcode file calls endProgram when it is set and in every case answers false,
    // so the menus are not switched to FileOpen.
    if (!gobjCCLoginInfo->LoadPasscodeFile()) {
        if (endProgram) endProgram();
        return false;
    }
    SetApplicationState(window, AppState::FileOpen);
    ShowConnectionStatus(bytQDTMode, false);
    BuildDisplayPatterns();
    if (beforeReview) beforeReview();
    return true;
}

void clsFileCommands::ResetToNoFile() {
    IMainWindow& window = MainWindow();
    // Called at the end of every Close that is not cancelled or refused, including one with no
    // file open.
    gstrUnitFilePath.clear();
    window.SetWindowTitle(kProgramTitle);
    window.SetStatusPanelText(1, QString());
    gobjCCLoginInfo.reset();
    gobjSetUpLoginInfo.reset();
    SetApplicationState(window, AppState::NoFile);
    ClearPerFileFlags();
    // The objects are gone and the menus say so before the wait, so a command chosen while
    // the port shuts finds no file.
    if (IsCommPortOpen()) {
        ShowConnectionStatus(0);
        WaitMilliseconds(closeWaitMs);
        CloseCommPort();
        SetDisconnectedMenus();
    }
}

// False on Cancel, a reserved path or a failed save, with the file left open; No drops the changes
// and closes.
bool clsFileCommands::mnuClose_Click() {
    if (IsUnitFileOpen()) {
        const MsgResult answer = MessageBoxes().Show(GetLabelText(QStringLiteral("00000037")),
                                                     MsgButtons::YesNoCancel, MsgIcon::None);
        if (answer == MsgResult::Cancel) return false;
        if (answer == MsgResult::Yes) {
            if (IsReservedUnitFilePath(gstrUnitFilePath)) {
                ShowUserMessage(8);
                return false;
            }
            if (!m_store.SaveUnitFile(gstrUnitFilePath)) return false;
        }
        // The uploaded mark goes with the file, cleared before its objects are released.
        gblnQDTConnected = false;
        m_store.ReleaseAll();
    }
    ResetToNoFile();
    return true;
}

bool SaveOpenUnitFile(IUnitFileStore& store) {
    if (IsReservedUnitFilePath(gstrUnitFilePath)) {
        ShowUserMessage(8);
        return false;
    }
    if (!store.SaveUnitFile(gstrUnitFilePath)) return false;
    MainWindow().SetStatusPanelText(1, gstrUnitFilePath + QStringLiteral(" saved"));
    return true;
}

void clsFileCommands::mnuSave_Click() {
    // With no file open, Save does nothing; the save's result is not used here.
    if (IsUnitFileOpen()) SaveOpenUnitFile(m_store);
}

void clsFileCommands::mnuSaveAs_Click() {
    if (!IsUnitFileOpen()) return;
    const QString chosen = m_dialog.GetSaveFileName(ProgramFolder());
    if (chosen.isEmpty()) return;
    // The extension is added before the reserved-name and exists tests, so both see the final
    // path.
    const QString path = WithUnitFileExtension(chosen);
    if (IsReservedUnitFilePath(path)) {
        ShowUserMessage(8);
        return;
    }
    if (QFileInfo::exists(path) &&
        MessageBoxes().Show(GetLabelText(QStringLiteral("00000065")), MsgButtons::YesNo,
                            MsgIcon::None) != MsgResult::Yes) {
        return;
    }
    // Status, title and path change only after a written file; a failed save keeps the old path.
    if (!m_store.SaveUnitFile(path)) return;
    IMainWindow& window = MainWindow();
    window.SetStatusPanelText(1, path + QStringLiteral(" saved"));
    window.SetWindowTitle(path);
    gstrUnitFilePath = path;
}

bool clsFileCommands::NewFileNamed(const QString& fileName, const QString& location) {
    // A name of only blanks counts as missing; the folder is tested as given, untrimmed.
    if (!fileName.trimmed().isEmpty() && !location.isEmpty()) return true;
    MessageBoxes().Show(GetLabelText(QStringLiteral("00000023")), MsgButtons::OK, MsgIcon::None);
    return false;
}

NewFileResult clsFileCommands::CreateNewFile(const QString& fileName, const QString& location) {
    if (!NewFileNamed(fileName, location)) return NewFileResult::FocusName;
    const QString name = fileName.trimmed();
    // The trimmed name is joined to the folder first and the extension added last.
    const QString path = WithUnitFileExtension(QDir(location).filePath(name));
    if (IsReservedUnitFilePath(path)) {
        MessageBoxes().Show(GetLabelText(QStringLiteral("00000063")), MsgButtons::OK,
                            MsgIcon::None);
        return NewFileResult::Refused;
    }
    if (QFileInfo::exists(path) &&
        MessageBoxes().Show(GetLabelText(QStringLiteral("00000065")), MsgButtons::YesNo,
                            MsgIcon::None) != MsgResult::Yes) {
        return NewFileResult::Refused;
    }
    // The path is set before creating and cleared again if creation fails.
    gstrUnitFilePath = path;
    if (!m_store.CreateFromDefault()) {
        m_store.ReleaseAll();
        gstrUnitFilePath.clear();
        mnuClose_Click();
        return NewFileResult::Refused;
    }
    MainWindow().SetWindowTitle(path);
    // A failed FinishOpening answers Refused, so the dialog stays open.
    if (!FinishOpening()) return NewFileResult::Refused;
    while (showValueReview && !showValueReview()) {
        if (mnuClose_Click()) break;
    }
    // Created is answered even when the review loop ended by closing the file.
    return NewFileResult::Created;
}
