#pragma once
// OK of the device specifics sheet, without widgets: it confirms the sheet, checks every entry
// the user changed before anything is written (a stored value nobody touched is never judged,
// and a box still holding a text the sheet refused shows that refusal again), cross-checks the
// relay set points, and then, section by section
// (time delays, system address, printer options, start modes, presets, date format, relay),
// tests for a change, asks for the rights of the setup user while security is enabled and
// writes the section into the open file's objects. Messages go through MessageBoxes(); the
// setup login through MainWindow().ShowSetupLogin().

#include <QString>
#include <QStringList>

#include "editors/device/DeviceSheet.h"

// What the sheet's controls show when OK is pressed. A list or option group without a
// selection is -1.
struct DeviceSheetControls {
    QString turnOff, display, ret;
    int systemAddress = -1;  // index of cboSystemAddress
    int pcPortAdd = -1;      // index of cboPCPortAdd
    bool port1 = false;
    bool printerEnabled = false;
    int printerType = -1;
    int printerFont = -1;
    QString advance;
    bool testPage = false;
    int dispenseMode = -1;     // 0 volume, 1 currency, 2 rate
    int preDispenseMode = -1;  // 0 volume, 1 currency, 2 set-up
    bool volEnabled = false;
    bool batchTicked = false;
    bool batchEnabled = false;   // ChkBatch enabled
    bool currEnabled = false;    // chkCurrEnable ticked
    bool currencyFrame = false;  // fraCurrency enabled
    int yearFormat = -1, monthFormat = -1, sequence = -1, separator = -1;
};

struct DeviceOkOutcome {
    bool close = false;   // the sheet closes
    int tab = -1;         // the tab to show when it stays open, -1 for none
    QString focusBox;     // the box that takes the focus, empty for none
    QStringList written;  // the sections written, in order ("TimeDelays", "SystemAddress", ...)
};

class DeviceOkRules {
  public:
    explicit DeviceOkRules(clsDeviceSpecificsSheet& sheet) : m_sheet(sheet) {}
    DeviceOkOutcome Run(const DeviceSheetControls& controls);
    // The entry checks OK starts with: False with the refusal's message shown and the tab and
    // box to show in `outcome`. Run runs them again, so a window may run them first.
    bool Check(const DeviceSheetControls& controls, DeviceOkOutcome* outcome);

    // The change tests, on the sheet's fields.
    bool TimeDelaysChanged(const DeviceSheetControls& c);
    bool SystemAddressChanged(const DeviceSheetControls& c) const;
    bool PrinterOptionsChanged(const DeviceSheetControls& c) const;
    bool StartModesChanged(const DeviceSheetControls& c) const;
    bool PresetsChanged(const DeviceSheetControls& c) const;
    bool DateFormatChanged(const DeviceSheetControls& c) const;
    bool RelayChanged() const;

  private:
    bool CheckEntries(const DeviceSheetControls& c, DeviceOkOutcome* outcome);
    // The rights rule of a changed section; flag -1 is the system address.
    bool MaySave(bool changed, bool unchangedResult, int flag);
    void WritePresets(const DeviceSheetControls& c);

    clsDeviceSpecificsSheet& m_sheet;
};
