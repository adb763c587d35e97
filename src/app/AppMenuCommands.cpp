#include "app/AppMenuCommands.h"

#include "core/MenuCommands.h"
#include "editors/pricing_reports/PricingReportsMenu.h"

void RegisterAppMenuCommands() {
    // One line per window's registration function, in menu order.
    RegisterPricingReportsMenuCommands();
}
