/*
 * Keeps the installed transfer and progress objects in file-local pointers. Each accessor falls
 * back to a file-local default object while nothing, or nullptr, is installed, so callers always
 * get a usable reference.
 */
#include "records/RecordTransfer.h"

#include "model/clsPrinterOptions.h"

namespace {
IRecordTransfer gDefaultTransfer;
IRecordTransfer* gTransfer = nullptr;
IRecordProgress gNoRecordProgress;
IRecordProgress* gRecordProgress = nullptr;
}  // namespace

IRecordTransfer& RecordTransfer() {
    return gTransfer ? *gTransfer : gDefaultTransfer;
}

void SetRecordTransfer(IRecordTransfer* instance) {
    gTransfer = instance;
}

bool UnitPrinterEnabled() {
    // The options are read into a copy. Without an open file's options object, a
    // default-constructed set receives the unit's answer.
    clsPrinterOptions options = gobjPrinterOptions ? *gobjPrinterOptions : clsPrinterOptions();
    RecordTransfer().UploadPrinterOptions(options);
    return options.GetPrinterOptions().Item(QStringLiteral("Enable")).toBool();
}

IRecordProgress& RecordProgress() {
    return gRecordProgress ? *gRecordProgress : gNoRecordProgress;
}

void SetRecordProgress(IRecordProgress* instance) {
    gRecordProgress = instance;
}
