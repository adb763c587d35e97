#pragma once
// An open unit file of rich values, and a recording environment for the comparison's roads.

#include <QtTest>

#include "../unitfile/UnitFileTestHelpers.h"
#include "compare/FileCompareLogic.h"
#include "core/modDecimalThousand.h"
#include "core/modServices.h"
#include "model/DisplayPatternBuilder.h"

namespace compare_test {

using namespace unitfile_test;

// Reads `bytes` as a second file into `target`, as the file road does after its open dialog.
inline CompareReadResult Load(const QByteArray& bytes, std::unique_ptr<CompareSet>& target) {
    pugi::xml_document doc;
    if (!ParseUnitFileText(bytes, doc)) return {false, QStringLiteral("document")};
    return LoadCompareObjects(doc, target);
}

// A controller with every global object, filled with values a new object does not hold.
struct OpenFile {
    explicit OpenFile(const QString& symbol = QStringLiteral(".")) : platform(symbol) {
        gobjObjectController = std::make_unique<clsObjectController>();
        gobjObjectController->CreateObjects();
        FillAll(GlobalUnitObjects());
        BuildDisplayPatterns();  // as opening the file does: the unit's decimal symbol
    }
    ~OpenFile() {
        gobjObjectController->KillAllObjects();
        gobjObjectController.reset();
        gblnTemperatureUnits = false;
        gstrDecimalSymbol.clear();
    }
    QString Write(const QString& name, const QByteArray& bytes) const {
        const QString path = QDir(platform.folder()).filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
        return path;
    }
    UnitFilePlatform platform;
};

struct FakeCompareEnvironment : ICompareEnvironment {
    QString GetOpenFileName(const QString& folder, const QString& filter) override {
        openFolders << folder;
        filters << filter;
        return files.isEmpty() ? QString() : files.takeFirst();
    }
    bool Upload() override {
        ++uploads;
        flagDuringUpload = gblnSaveForCompare;
        return uploadAnswer;
    }
    UnitObjectSet UploadSet() const override { return uploadSet; }
    clsSystemAddress* SystemAddress() const override { return GlobalUnitObjects().SystemAddress; }
    void SaveUploadAsUnitFile() override {
        ++saves;
        flagDuringSave = gblnSaveForCompare;
    }
    void SetControlsEnabled(bool enabled) override { enabledCalls << enabled; }

    QStringList files;  // answers of the open dialog; empty: Cancel
    QStringList openFolders, filters;
    bool uploadAnswer = true;
    UnitObjectSet uploadSet;
    int uploads = 0, saves = 0;
    bool flagDuringUpload = false, flagDuringSave = false;
    QList<bool> enabledCalls;
};

}  // namespace compare_test
