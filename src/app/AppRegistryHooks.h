#pragma once
// Puts the record objects into the unit-file registry, so that they are created and released
// with the open file's other objects. Start-up calls it once.

void InstallAppRegistryHooks();
