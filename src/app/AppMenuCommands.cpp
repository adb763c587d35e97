#include "app/AppMenuCommands.h"

#include "app/AccessMenuCommands.h"
#include "app/ConnectionCommands.h"
#include "app/frmRestart.h"
#include "compare/frmFileCompare.h"
#include "core/MenuCommands.h"
#include "editors/candc/frmCandCConfiguration.h"
#include "editors/device/DeviceWindow.h"
#include "editors/pricing_reports/PricingReportsMenu.h"
#include "editors/product/ProductSetupCommands.h"
#include "printout/frmPrint.h"
#include "records/RecordMenuCommands.h"
#include "records/ShiftSheets.h"

void RegisterAppMenuCommands() {
    // One line per window's registration function, in menu order.
    RegisterPrintoutMenuCommands();
    RegisterDeviceSpecificsCommands();
    RegisterCandCMenuCommands();
    RegisterPricingReportsMenuCommands();
    RegisterProductEditorCommands();
    RegisterConnectionMenuCommands();
    RegisterRestartMenuCommand();
    RegisterCompareMenuCommands();
    RegisterShiftMenuSheets();
    RegisterRecordMenuCommands();
    // Last: it wraps the sheets the windows above have registered.
    RegisterAccessMenuCommands();
}
