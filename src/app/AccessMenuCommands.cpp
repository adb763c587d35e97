/*
 * Builds the menu gates over the main window's flags and registers the access-control and
 * gated-sheet menu commands under their menu names. Security, System Options and Restore Records
 * are always registered; Shift Operating, Retrieve Shift and the two calibration commands are
 * registered only if `HasMenuSheet` already finds their sheet, so those sheets must be registered
 * before `RegisterAccessMenuCommands` runs. Each gated command calls `MainMenuGates()` when it is
 * clicked, so the flags are read at that moment and not at registration.
 */
#include "app/AccessMenuCommands.h"

#include <QApplication>

#include "app/frmMain.h"
#include "app/frmSecurity.h"
#include "app/frmSystemOptions.h"
#include "core/MenuCommands.h"
#include "core/MenuSheets.h"
#include "core/Platform.h"

clsMenuGates MainMenuGates() {
    // Fallback flags, kept for the life of the process, used when the main window is not a
    // `frmMain`.
    static bool meterCalibration = false;
    static bool shiftReportUpload = false;
    static bool shiftStartEndSuccess = false;
    // A main window of any other type gives null here, and then the fallback flags are used.
    auto* main = dynamic_cast<frmMain*>(&MainWindow());
    clsMenuGates gates(
        main ? MenuGateFlags{main->blnMeterCalibration, main->blnShiftReportUpload,
                             main->blnShiftStartEndSuccess}
             : MenuGateFlags{meterCalibration, shiftReportUpload, shiftStartEndSuccess});
    gates.showSecurity = [] { ShowSecuritySheet(QApplication::activeWindow()); };
    return gates;
}

void RegisterAccessMenuCommands() {
    // Gates are built when the item is clicked, so they reflect the main window's flags at that
    // moment.
    RegisterMenuCommand(QStringLiteral("mnuSecurity"), [] { MainMenuGates().mnuSecurity_Click(); });
    RegisterMenuCommand(QStringLiteral("mnuSystemOptions"),
                        [] { ShowSystemOptions(QApplication::activeWindow()); });
    RegisterMenuCommand(QStringLiteral("mnuRestoreRecords"),
                        [] { MainMenuGates().mnuRestoreRecords_Click(); });
    if (HasMenuSheet(QStringLiteral("mnuShiftOperating"))) {
        RegisterMenuCommand(QStringLiteral("mnuShiftOperating"),
                            [] { MainMenuGates().mnuShiftOperating_Click(); });
    }
    if (HasMenuSheet(QStringLiteral("mnuRetrieveShift"))) {
        RegisterMenuCommand(QStringLiteral("mnuRetrieveShift"),
                            [] { MainMenuGates().mnuRetrieveShift_Click(); });
    }
    for (const QString& name :
         {QStringLiteral("mnuACalibration"), QStringLiteral("mnuMCalibration")}) {
        // Each name is captured by value, so every command keeps its own name after the loop ends.
        if (HasMenuSheet(name))
            RegisterMenuCommand(name, [name] { MainMenuGates().CalibrationCommand(name); });
    }
}
