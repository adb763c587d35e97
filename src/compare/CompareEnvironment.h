#pragma once
// The comparison's environment on the transfer object and the shared save of an upload. The
// file dialogs and the dialog's controls come as functions, so the roads run without widgets
// against a unit on the line.

#include <functional>

#include "compare/FileCompareLogic.h"

class clsCommunicationProxy;

class TransferCompareEnvironment : public ICompareEnvironment {
  public:
    struct Dialogs {
        // The open dialog in `folder` with `filter`; an empty answer is Cancel.
        std::function<QString(const QString& folder, const QString& filter)> openName;
        // The save dialog of the upload, starting in `folder`; an empty answer is Cancel.
        std::function<QString(const QString& folder)> saveName;
        std::function<void(bool enabled)> setControlsEnabled;
    };

    // `proxy` null: the global transfer object at the time of each call.
    explicit TransferCompareEnvironment(Dialogs dialogs, clsCommunicationProxy* proxy = nullptr);

    QString GetOpenFileName(const QString& folder, const QString& filter) override;
    bool Upload() override;
    UnitObjectSet UploadSet() const override;
    clsSystemAddress* SystemAddress() const override;
    // The shared save of an upload: its refusals and questions, the open file's system address
    // and the calibration from the uploaded manual tables; with gblnSaveForCompare set it stops
    // once the file is written, so the open file stays open.
    void SaveUploadAsUnitFile() override;
    void SetControlsEnabled(bool enabled) override;

  private:
    clsCommunicationProxy* Proxy() const;

    Dialogs m_dialogs;
    clsCommunicationProxy* m_proxy;
};
