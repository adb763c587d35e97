/*
 * Registers three record globals with the unit-file registry under their own names, each through a
 * hook of three calls that create, release and test the object.
 */
#include "app/AppRegistryHooks.h"

#include "records/clsRetrieveRecords.h"
#include "records/clsShiftReportInSetUp.h"
#include "records/clsShiftStartEnd.h"
#include "unitfile/clsObjectController.h"

namespace {
template <typename T>
RegistryHook Hook(std::unique_ptr<T>& global) {
    // The lambdas capture the global by reference, so they act on the variable itself; create
    // replaces any object already held, and the test answers whether one exists now.
    return {[&global] { global = std::make_unique<T>(); }, [&global] { global.reset(); },
            [&global] { return global != nullptr; }};
}
}  // namespace

void InstallAppRegistryHooks() {
    InstallRegistryHook(QStringLiteral("gobjShiftStartEnd"), Hook(gobjShiftStartEnd));
    InstallRegistryHook(QStringLiteral("gobjShiftReportInSetUp"), Hook(gobjShiftReportInSetUp));
    InstallRegistryHook(QStringLiteral("gobjRetrieveRecords"), Hook(gobjRetrieveRecords));
}
