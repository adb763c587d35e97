/*
 * Holds the open unit file's path and sheet flags, and clears the flags.
 */
#include "model/FileState.h"

QString gstrUnitFilePath;
bool gblnDeviceSpecificsConfirmed = false;
bool gblnCandCTab1Visited = false;

void ClearPerFileFlags() {
    gblnDeviceSpecificsConfirmed = false;
    gblnCandCTab1Visited = false;
}
