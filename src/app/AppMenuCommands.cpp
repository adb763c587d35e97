#include "app/AppMenuCommands.h"

#include "candc/frmCandCConfiguration.h"
#include "core/MenuCommands.h"

void RegisterAppMenuCommands() {
    // One line per window's registration function, in menu order.
    RegisterCandCMenuCommands();
}
