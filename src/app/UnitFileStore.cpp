#include "app/UnitFileStore.h"

#include <QFile>

#include "core/modServices.h"
#include "unitfile/UnitFileSave.h"
#include "unitfile/clsObjectController.h"

bool clsUnitFileStore::LoadDocument(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_document.reset();
        return false;
    }
    return ParseUnitFileText(file.readAll(), m_document);
}

bool clsUnitFileStore::ReadLoadedDocument() {
    gobjObjectController = std::make_unique<clsObjectController>();
    gobjObjectController->CreateObjects();
    if (gobjObjectController->StoreXMLdataInObjectsWithUpgrade(m_document)) return true;
    ReleaseAll();
    return false;
}

bool clsUnitFileStore::CreateFromDefault() {
    if (!LoadDefaultFile()) return false;
    gobjObjectController = std::make_unique<clsObjectController>();
    gobjObjectController->CreateObjects();
    if (gobjObjectController->StoreXMLdataInObjects(*gobjDefaultXml)) return true;
    ReleaseAll();
    return false;
}

bool clsUnitFileStore::SaveUnitFile(const QString& path) {
    QString reason;
    if (::SaveUnitFile(path, &reason)) return true;
    ShowSaveFileError(path, reason);
    return false;
}

void clsUnitFileStore::ReleaseAll() {
    if (gobjObjectController) gobjObjectController->KillAllObjects();
    gobjObjectController.reset();
}

void clsUnitFileStore::ChangeMenuStatus() {
    if (gobjObjectController) gobjObjectController->ChangeMenuStatus();
}

UploadSaveHooks FileCommandUploadSaveHooks(clsFileCommands& commands, IUnitFileDialog& dialog) {
    UploadSaveHooks hooks;
    hooks.askSaveName = [&dialog](const QString& folder) { return dialog.GetSaveFileName(folder); };
    hooks.closeOpenFile = [&commands] { return commands.mnuClose_Click(); };
    // With no file open, Close only sets the no-file state.
    hooks.showNoFile = [&commands] { commands.mnuClose_Click(); };
    hooks.endProgram = [&commands] {
        if (commands.endProgram) commands.endProgram();
    };
    return hooks;
}
