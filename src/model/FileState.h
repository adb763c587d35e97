#pragma once
// The state that belongs to the open unit file rather than to one settings area: its path and
// the flags the sheets keep while it is open. Close clears them all together.

#include <QString>

// Full path of the open unit file; empty while no file is open.
extern QString gstrUnitFilePath;
// Set by OK on the device specifics sheet; Connect is allowed only while it is set.
extern bool gblnDeviceSpecificsConfirmed;
// Set once the first tab of the C and C configuration sheet has been shown for this file.
extern bool gblnCandCTab1Visited;
// Set by a cancelled login dialog; the caller that reads it clears it afterwards (defined with
// the C and C login state).
extern bool gblnLoginCancel;

// True while a unit file is open.
inline bool IsUnitFileOpen() { return !gstrUnitFilePath.isEmpty(); }
// Clears the per-file sheet flags (the path and the uploaded mark are cleared by their owners).
void ClearPerFileFlags();
