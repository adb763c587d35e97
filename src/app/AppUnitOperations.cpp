/*
 * Adapts the temperature dialog's and the calibration sheet's unit interfaces to the open file's
 * transfer object, gobjCommunicationProxy, and installs one adapter for each. Each exchange tests
 * the proxy first, so with no open file the downloads and uploads answer false and the status
 * answers kUnitPortClosed instead of dereferencing null. The port test and the status text do not
 * use the proxy.
 */
#include "app/AppUnitOperations.h"

#include "editors/product/MeterCalibrationRules.h"
#include "editors/product/TemperatureRules.h"
#include "link/modCommunications.h"
#include "transfer/clsCommunicationProxy.h"

namespace {
// The temperature dialog's Download and probe reading, on the open file's transfer object.
class TransferTemperatureOperations : public temperature_dialog::ITemperatureUnitOperations {
  public:
    bool IsPortOpen() const override { return IsCommPortOpen(); }
    bool DownloadTemperature() override {
        return gobjCommunicationProxy && gobjCommunicationProxy->DownloadCalibration(2);
    }
    bool UploadProbeTemperature() override {
        return gobjCommunicationProxy && gobjCommunicationProxy->UploadCalbValues(9, 0);
    }
};

// The at-site calibration sheet's exchanges, on the open file's transfer object.
class TransferCalibrationOperations : public meter_calibration::ICalibrationUnitOperations {
  public:
    quint8 GetQDTStatus() override {
        if (!gobjCommunicationProxy) return kUnitPortClosed;
        return gobjCommunicationProxy->GetQDTStatus();
    }
    QString ConnectionStatusText(quint8 state) override { return GetConnectionStatusText(state); }
    bool DownloadCalibration(quint8 mode) override {
        return gobjCommunicationProxy && gobjCommunicationProxy->DownloadCalibration(mode);
    }
    bool UploadCalbValues(quint8 point, quint8 table) override {
        return gobjCommunicationProxy && gobjCommunicationProxy->UploadCalbValues(point, table);
    }
};
}  // namespace

void InstallAppUnitOperations() {
    // Function-local statics live until the program ends, so the pointers handed to the dialogs
    // stay valid; a second call installs the same two objects again.
    static TransferTemperatureOperations temperature;
    temperature_dialog::SetTemperatureUnitOperations(&temperature);
    static TransferCalibrationOperations calibration;
    meter_calibration::SetCalibrationUnitOperations(&calibration);
}
