#include "editors/product/ProductSetupCommands.h"

#include "core/MenuCommands.h"
#include "editors/product/frmManualCalibration.h"
#include "editors/product/frmProductSetup.h"
#include "editors/product/frmTemperature.h"

void RegisterProductEditorCommands() {
    RegisterMenuCommand(QStringLiteral("mnuProductSetup"), [] { ShowProductSetup(); });
    RegisterMenuCommand(QStringLiteral("mnuTemperatureCalibration"),
                        [] { ShowTemperatureSettings(); });
    RegisterMenuCommand(QStringLiteral("mnuMCalibration"), [] { ShowManualCalibration(); });
}
