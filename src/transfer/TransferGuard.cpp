/*
 * One file-local busy flag is shared by every TransferOperation. The first one sets it, and only
 * that one clears it.
 */
#include "transfer/TransferGuard.h"

namespace {
bool gTransferBusy = false;
}

TransferOperation::TransferOperation() : m_entered(!gTransferBusy) {
    if (m_entered) gTransferBusy = true;
}

TransferOperation::~TransferOperation() {
    if (m_entered) gTransferBusy = false;
}

bool IsTransferBusy() {
    return gTransferBusy;
}
