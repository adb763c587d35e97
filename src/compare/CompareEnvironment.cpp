/*
 * Implements the comparison environment on top of the transfer object. The file-name dialogs and
 * the enabling of controls are reached through the functions held in Dialogs, and an unset
 * function gives an empty name or does nothing. The transfer object is the one passed in, or
 * otherwise the global one looked up at each call. With no transfer object, Upload fails,
 * UploadSet is empty and the save does nothing.
 */
#include "compare/CompareEnvironment.h"

#include "transfer/clsCommunicationProxy.h"
#include "unitfile/UploadSave.h"

TransferCompareEnvironment::TransferCompareEnvironment(Dialogs dialogs,
                                                       clsCommunicationProxy* proxy)
    : m_dialogs(std::move(dialogs)), m_proxy(proxy) {}

clsCommunicationProxy* TransferCompareEnvironment::Proxy() const {
    // The global is read on every call, so a null member follows whatever the global holds at that
    // moment.
    return m_proxy ? m_proxy : gobjCommunicationProxy.get();
}

QString TransferCompareEnvironment::GetOpenFileName(const QString& folder, const QString& filter) {
    return m_dialogs.openName ? m_dialogs.openName(folder, filter) : QString();
}

bool TransferCompareEnvironment::Upload() {
    clsCommunicationProxy* proxy = Proxy();
    return proxy && proxy->Upload();
}

UnitObjectSet TransferCompareEnvironment::UploadSet() const {
    const clsCommunicationProxy* proxy = Proxy();
    return proxy ? proxy->UploadSet() : UnitObjectSet();
}

clsSystemAddress* TransferCompareEnvironment::SystemAddress() const {
    return GlobalUnitObjects().SystemAddress;
}

void TransferCompareEnvironment::SaveUploadAsUnitFile() {
    // With no transfer object the save returns before any dialog is asked for.
    if (!Proxy()) return;
    UploadSaveHooks hooks;
    hooks.askSaveName = [this](const QString& folder) {
        return m_dialogs.saveName ? m_dialogs.saveName(folder) : QString();
    };
    ::SaveUploadAsUnitFile(UploadSet(), hooks);
}

void TransferCompareEnvironment::SetControlsEnabled(bool enabled) {
    if (m_dialogs.setControlsEnabled) m_dialogs.setControlsEnabled(enabled);
}
