#include "compare/CompareSet.h"

#include "core/modServices.h"
#include "model/clsCalibration.h"
#include "model/clsManualCalibration.h"
#include "unitfile/UnitFileSave.h"
#include "unitfile/clsObjectController.h"

CompareReadResult LoadCompareObjects(const pugi::xml_document& document,
                                     std::unique_ptr<CompareSet>& target) {
    auto fresh = std::make_unique<CompareSet>();
    UnitReadContext context;
    context.set = fresh->Set();
    context.upgrade = false;
    context.openFile = false;
    const UnitReadResult read = ReadUnitDocument(document, context);
    CompareReadResult result;
    if (!read.ok) {
        result.where = read.error.Describe();
        return result;
    }
    target = std::move(fresh);
    result.ok = true;
    return result;
}

CompareReadResult CopyUploadedObjects(const UnitObjectSet& upload, clsSystemAddress* address,
                                      std::unique_ptr<CompareSet>& target) {
    UnitObjectSet source = upload;
    source.SystemAddress = address;
    CompareReadResult result;
    if (!source.IsComplete()) {
        result.where = QStringLiteral("upload: incomplete set");
        return result;
    }
    // A copy by value: the set is written as a unit file and read back into new objects.
    pugi::xml_document document;
    if (!ParseUnitFileText(UnitFileBytes(source), document)) {
        result.where = QStringLiteral("upload: copy not readable");
        return result;
    }
    std::unique_ptr<CompareSet> copy;
    result = LoadCompareObjects(document, copy);
    if (!result.ok) return result;
    for (quint8 t = 0; t < 4; ++t)
        copy->Set().Calibration->SetCalibTable(upload.ManualCalibration->GetManualCalibRecord(t),
                                               t);
    target = std::move(copy);
    return result;
}
