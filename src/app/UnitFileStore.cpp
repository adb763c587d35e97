/*
 * Loads unit files into the global object controller in two steps. LoadDocument parses a file into
 * m_document; ReadLoadedDocument then builds a new controller's objects from it and drops the
 * document. A failed read releases all objects and the controller, so no half-filled controller
 * stays.
 */
#include "app/UnitFileStore.h"

#include <QFile>

#include "core/modServices.h"
#include "unitfile/UnitFileSave.h"
#include "unitfile/clsObjectController.h"

bool clsUnitFileStore::LoadDocument(const QString& path) {
    // The document is cleared first, so a file that fails to open or parse leaves none behind.
    m_document.reset();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    return ParseUnitFileText(file.readAll(), m_document);
}

bool clsUnitFileStore::ReadLoadedDocument() {
    gobjObjectController = std::make_unique<clsObjectController>();
    gobjObjectController->CreateObjects();
    const bool read = gobjObjectController->StoreXMLdataInObjectsWithUpgrade(m_document);
    m_document.reset();
    if (!read) ReleaseAll();
    return read;
}

bool clsUnitFileStore::CreateFromDefault() {
    if (!LoadDefaultFile()) return false;
    gobjObjectController = std::make_unique<clsObjectController>();
    gobjObjectController->CreateObjects();
    if (!gobjObjectController->StoreXMLdataInObjects(*gobjDefaultXml)) {
        ReleaseAll();
        return false;
    }
    return true;
}

bool clsUnitFileStore::SaveUnitFile(const QString& path) {
    QString reason;
    // The save fills `reason` on failure, and the message shows it with the path.
    if (::SaveUnitFile(path, &reason)) return true;
    ShowSaveFileError(path, reason);
    return false;
}

void clsUnitFileStore::ReleaseAll() {
    // Objects left by a controller that is already gone are released all the same.
    clsObjectController controller;
    (gobjObjectController ? *gobjObjectController : controller).KillAllObjects();
    gobjObjectController.reset();
}

void clsUnitFileStore::ChangeMenuStatus() {
    if (gobjObjectController) gobjObjectController->ChangeMenuStatus();
}
