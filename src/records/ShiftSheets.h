#pragma once
// The two shift sheets behind their menu items' gates.

// Registers the sheets of "mnuShiftOperating" and "mnuRetrieveShift".
void RegisterShiftMenuSheets();
