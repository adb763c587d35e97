#include "records/RecordTransfer.h"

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

IRecordProgress& RecordProgress() {
    return gRecordProgress ? *gRecordProgress : gNoRecordProgress;
}

void SetRecordProgress(IRecordProgress* instance) {
    gRecordProgress = instance;
}
