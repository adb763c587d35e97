/*
 * Saves an upload received from the unit as a new unit file and, unless gblnSaveForCompare is set,
 * replaces the open file with it. SaveUploadAsUnitFile gets a name through ChooseNewFile and
 * writes the upload via WriteUploadAsUnitFile. It then closes any open file through the hooks and
 * opens the saved one with Reopen. UploadFileSet copies the upload's object set, substituting a
 * calibration built from the manual calibration tables and the global system address. Reopen
 * rebuilds the global object controller, labels, login info and menus.
 */
#include "unitfile/UploadSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modServices.h"
#include "model/DisplayPatternBuilder.h"
#include "model/FileState.h"
#include "model/clsCCLoginInfo.h"
#include "model/clsCalibration.h"
#include "model/clsLanguageLabels.h"
#include "model/clsManualCalibration.h"
#include "model/clsSetUpLoginInfo.h"
#include "model/clsSystemAddress.h"
#include "transfer/clsCommunicationProxy.h"
#include "unitfile/UnitFileSave.h"
#include "unitfile/clsObjectController.h"

// When set, a successful write ends the save, and the open file and the reopen step are left
// alone.
bool gblnSaveForCompare = false;

struct UploadFileSet::Holder {
    clsCalibration calibration;
};

// m_set is a copy whose Calibration points into the heap-held holder, so the set is usable only
// while this object lives.
UploadFileSet::UploadFileSet(const UnitObjectSet& upload)
    : m_holder(std::make_unique<Holder>()), m_set(upload) {
    // Without a manual calibration, the holder's calibration stays as constructed.
    if (upload.ManualCalibration) {
        for (int t = 0; t < kCalibTableCount; ++t) {
            m_holder->calibration.SetCalibTable(
                upload.ManualCalibration->GetManualCalibRecord(quint8(t)), quint8(t));
        }
    }
    m_set.Calibration = &m_holder->calibration;
    m_set.SystemAddress = gobjSystemAddress.get();
}

UploadFileSet::~UploadFileSet() = default;

bool WriteUploadAsUnitFile(const QString& path, const UnitObjectSet& upload, QString* reason) {
    // file, and with it the calibration its set points to, lives until WriteUnitFile returns.
    const UploadFileSet file(upload);
    return WriteUnitFile(path, file.Set(), reason);
}

namespace {

void ShowLabel(const char* labelId) {
    MessageBoxes().Show(GetLabelText(QString::fromLatin1(labelId)), MsgButtons::OK);
}

// The name the user chose, refusals answered; empty when the user cancelled.
QString ChooseNewFile(const UploadSaveHooks& hooks) {
    // Each refusal shows its message and asks again, until a name is accepted or the user cancels.
    while (true) {
        const QString chosen = hooks.askSaveName ? hooks.askSaveName(ProgramFolder()) : QString();
        // A blank or whitespace-only answer counts as a cancel, as does a missing askSaveName
        // hook.
        if (chosen.trimmed().isEmpty()) return QString();
        const QString path = WithUnitFileExtension(chosen);
        if (IsReservedUnitFilePath(path)) {
            ShowLabel("00000063");
            continue;
        }
        // Saving onto the path of the file that is open is refused.
        if (IsUnitFileOpen() && IsSameUnitFilePath(path, gstrUnitFilePath)) {
            ShowLabel("00000904");
            continue;
        }
        // An existing file is overwritten only on Yes; any other answer asks for another name.
        if (QFileInfo::exists(path) &&
            MessageBoxes().Show(GetLabelText(QStringLiteral("00000065")), MsgButtons::YesNo,
                                MsgIcon::Question) != MsgResult::Yes) {
            continue;
        }
        return path;
    }
}

// Opens the saved file in place of the closed one. False when it could not be read.
bool Reopen(const QString& path, const UploadSaveHooks& hooks) {
    pugi::xml_document document;
    QFile file(path);
    const bool parsed =
        file.open(QIODevice::ReadOnly) && ParseUnitFileText(file.readAll(), document);
    // An unreadable file or an unaccepted name shows the open error and leaves no file open.
    if (!parsed || !IsUnitFileName(path)) {
        ShowOpenFileError();
        gstrUnitFilePath.clear();
        if (hooks.showNoFile) hooks.showNoFile();
        return false;
    }
    gstrUnitFilePath = path;
    MainWindow().SetWindowTitle(path);
    gobjObjectController = std::make_unique<clsObjectController>();
    gobjObjectController->CreateObjects();
    // A store failure tears the new controller down and clears the path, ending in the same state
    // as a failed parse.
    if (!gobjObjectController->StoreXMLdataInObjects(document)) {
        gobjObjectController->KillAllObjects();
        gobjObjectController.reset();
        gstrUnitFilePath.clear();
        if (hooks.showNoFile) hooks.showNoFile();
        return false;
    }
    gobjObjectController->ChangeMenuStatus();
    // A language file that does not load keeps the texts in use; the store says so itself.
    LoadLabelStore(gobjLanguageLabels && gobjLanguageLabels->GetLanguage() != 0 ? 1 : 0);
    IMainWindow& window = MainWindow();
    window.RefreshMenuCaptions();
    GetCCLoginInfoObject();
    GetSetUpLoginInfoObject();
    // The program is ended through the hook, yet true is answered, since the file was saved and
    // opened.
    if (!gobjCCLoginInfo->LoadPasscodeFile()) {  // it has shown 00000073
        if (hooks.endProgram) hooks.endProgram();
        return true;
    }
    BuildDisplayPatterns();
    for (const char* menu : {"mnuFileSheets", "mnuCandC", "mnuClose", "mnuSave", "mnuSaveAs",
                             "mnuCommunication", "mnuCompare", "mnuprint"}) {
        window.SetMenuEnabled(QString::fromLatin1(menu), true);
    }
    window.SetMenuEnabled(QStringLiteral("mnuNew"), false);
    window.SetMenuEnabled(QStringLiteral("mnuOpen"), false);
    return true;
}

}  // namespace

bool SaveUploadAsUnitFile(const UploadSaveHooks& hooks) {
    // Without the transfer object there is no upload, so the function answers false without asking
    // for a name.
    if (!gobjCommunicationProxy) return false;
    return SaveUploadAsUnitFile(gobjCommunicationProxy->UploadSet(), hooks);
}

bool SaveUploadAsUnitFile(const UnitObjectSet& upload, const UploadSaveHooks& hooks) {
    const QString path = ChooseNewFile(hooks);
    if (path.isEmpty()) return false;
    // The upload is written before the close below releases the transfer object with its set.
    QString reason;
    // On a failed write nothing has been closed, and the open file stays as it was.
    if (!WriteUploadAsUnitFile(path, upload, &reason)) {
        ShowSaveFileError(path, reason);
        return false;
    }
    MainWindow().SetStatusPanelText(1, path + QStringLiteral(" saved"));
    if (gblnSaveForCompare) return true;
    // A close the user refuses, or whose save fails, keeps the open file with its edits.
    if (IsUnitFileOpen() && !(hooks.closeOpenFile && hooks.closeOpenFile())) return true;
    // The close hook may answer true while a file is still open; that file is kept and not
    // replaced.
    if (IsUnitFileOpen()) return true;
    // Reopen's result is ignored, because the save itself has already succeeded.
    Reopen(path, hooks);
    return true;
}
