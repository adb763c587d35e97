#include "app/AppMenuCommands.h"

#include "app/frmMain.h"
#include "core/MenuCommands.h"
#include "editors/device/frmDeviceSpecifics.h"
#include "editors/product/ProductSetupCommands.h"
#include "printout/frmPrint.h"
#include "review/frmValueDisplay.h"

void RegisterAppMenuCommands() {
    // One line per window's registration function, in menu order.
    RegisterPrintoutMenuCommands();
    RegisterDeviceSpecificsCommands();
    RegisterProductEditorCommands();
}

std::function<bool()> ValueReviewHook(frmMain& main) {
    return [&main] {
        ShowValueDisplay(&main, [&main] { main.mnuClose_Click(); });
        return true;
    };
}
