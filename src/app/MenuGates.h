#pragma once
// The gates of the menu commands that open a window only after a check: the setup user's
// rights, the uploaded-in-this-run mark, the sheet's own load, and the security login. The
// sheets come from the menu-sheet registry (core/MenuSheets.h); menus and status are driven
// through MainWindow(), so the gates run headless against a fake main window.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

// The main window's public flags that the gated commands set and read.
struct MenuGateFlags {
    bool& blnMeterCalibration;
    bool& blnShiftReportUpload;
    bool& blnShiftStartEndSuccess;
};

class clsMenuGates {
  public:
    explicit clsMenuGates(MenuGateFlags flags);

    // The items a shift operation disables while its sheet loads: the link's connection menus
    // (ConnectionMenus), the Communication items and the unit items.
    static const QStringList& UnitOperationMenus();
    // The four menus of the menu bar.
    static const QStringList& TopMenus();

    // The rights test of Restore Records, Retrieve Shift Reports and Shift Operating Sheet:
    // allowed while security is off; with nobody logged in the setup login is shown first (a
    // cancelled login refuses without a message); user 1 always, users 2 and 3 with the right.
    // A refused user gets message 00000034.
    bool PassRightsTest(quint8 right);

    void mnuRestoreRecords_Click();
    void mnuRetrieveShift_Click();
    void mnuShiftOperating_Click();
    void mnuSecurity_Click();
    // At-site and manual meter calibration: the sheet is shown only when its load allows it;
    // blnMeterCalibration is False again afterwards.
    void CalibrationCommand(const QString& menuName);

    // Asks the unit to restore its records; the default uses the open file's transfer object.
    std::function<bool()> restoreRecords;
    // Whether the serial port is open; the default asks the link.
    std::function<bool()> isPortOpen;
    // Shows the security sheet modally.
    std::function<void()> showSecurity;

  private:
    void EnableTopMenus(bool enabled);
    MenuGateFlags m_flags;
};
