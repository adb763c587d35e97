#pragma once
// Communication > Connect, Disconnect, Upload and Download. While Connect or Upload runs, and
// while the download dialog is open, the File, Setup, C and C and Help menus are off and no
// other unit operation can start. The main window itself stays enabled, so the modal dialogs
// these commands open (the port choice, the setup login, the download dialog) work.

// Opens the port and asks the unit's state; only a ready unit (state 3) on a port that is
// still open brings the connected menus. Refused with message code 0 until the device
// specifics sheet has been confirmed for the open file.
void mnuConnect_Click();
// Closes the port and shows the disconnected state: the same road the link takes after its
// third time-out or a refused setup login.
void mnuDisconnect_Click();
// Reads every area from the unit, sets the uploaded mark, then asks 00000121: Yes takes the
// upload over into the open file, No saves it as a new unit file.
void mnuUpload_Click();
// Shows the download dialog, no entry selected.
void mnuDownload_Click();

// Registers the four commands under their menu items.
void RegisterConnectionMenuCommands();
