#include "records/RecordTransfer.h"

namespace {
IRecordTransfer gDefaultTransfer;
IRecordTransfer* gTransfer = nullptr;
}  // namespace

IRecordTransfer& RecordTransfer() {
    return gTransfer ? *gTransfer : gDefaultTransfer;
}

void SetRecordTransfer(IRecordTransfer* instance) {
    gTransfer = instance;
}
