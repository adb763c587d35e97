#include "app/AppUnitOperations.h"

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
}  // namespace

void InstallAppUnitOperations() {
    static TransferTemperatureOperations temperature;
    temperature_dialog::SetTemperatureUnitOperations(&temperature);
}
