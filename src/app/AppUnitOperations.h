#pragma once
// Connects the windows that talk to the unit through an interface of their own to the transfer
// object of the open file. Start-up installs them once.

void InstallAppUnitOperations();
