#include "app/AppMenuCommands.h"

#include "app/frmDownload.h"
#include "app/frmRestart.h"
#include "core/MenuCommands.h"

void RegisterAppMenuCommands() {
    // One line per window's registration function, in menu order.
    RegisterDownloadMenuCommand();
    RegisterRestartMenuCommand();
}
