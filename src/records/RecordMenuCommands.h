#pragma once
// The menu commands of the record windows.

// Registers mnuTransRetrieval, the transaction retrieval sheet (it makes its own checks).
void RegisterRecordMenuCommands();
