#pragma once
// The menu commands of the pricing and report-layout windows, registered by the application.

void RegisterPricingReportsMenuCommands();
