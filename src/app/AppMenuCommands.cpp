#include "app/AppMenuCommands.h"

#include "compare/frmFileCompare.h"
#include "core/MenuCommands.h"
#include "editors/device/frmDeviceSpecifics.h"
#include "editors/product/ProductSetupCommands.h"
#include "printout/frmPrint.h"

void RegisterAppMenuCommands() {
    // One line per window's registration function, in menu order.
    RegisterPrintoutMenuCommands();
    RegisterDeviceSpecificsCommands();
    RegisterProductEditorCommands();
    RegisterCompareMenuCommands();
}
