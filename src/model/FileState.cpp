#include "model/FileState.h"

QString gstrUnitFilePath;
bool gblnDeviceSpecificsConfirmed = false;
bool gblnCandCTab1Visited = false;
bool gblnLoginCancel = false;

void ClearPerFileFlags() {
    gblnDeviceSpecificsConfirmed = false;
    gblnCandCTab1Visited = false;
}
