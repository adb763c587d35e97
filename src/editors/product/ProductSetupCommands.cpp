#include "editors/product/ProductSetupCommands.h"

#include "core/MenuCommands.h"
#include "core/MenuSheets.h"
#include "editors/product/frmManualCalibration.h"
#include "editors/product/frmMeterCalibration.h"
#include "editors/product/frmProductSetup.h"
#include "editors/product/frmTemperature.h"

void RegisterProductEditorCommands() {
    RegisterMenuCommand(QStringLiteral("mnuProductSetup"), [] { ShowProductSetup(); });
    RegisterMenuCommand(QStringLiteral("mnuTemperatureCalibration"),
                        [] { ShowTemperatureSettings(); });
    RegisterMenuCommand(QStringLiteral("mnuMCalibration"), [] { ShowManualCalibration(); });
    // The At-Site Meter sheet opens behind its item's gate; its load decides whether it shows.
    RegisterMenuSheet(QStringLiteral("mnuACalibration"), CreateMeterCalibrationSheet);
}
