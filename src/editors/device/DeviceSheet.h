#pragma once
// The device specifics sheet without its widgets: the fields that live for the whole run
// (values loaded from the open file, the working values of the number boxes, the changed and
// skip marks, the cancel flags), the page rules (which control is enabled, the date preview,
// the version page, the help topic of each tab) and the sheet's texts.
//
// Number texts held here use "." as the decimal point whatever the unit's or the PC's symbol;
// only the boxes show the unit's symbol.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

#include "core/EntryState.h"
#include "core/KeyedCollection.h"

// The 15 preset boxes of the Presets tab, in the order of their fields.
enum PresetBox : int {
    kVol1,
    kVol2,
    kVol3,
    kTankLoad,
    kProd1,
    kProd2,
    kProd3,
    kProd4,
    kProd5,
    kProd6,
    kProd7,
    kProd8,
    kCur1,
    kCur2,
    kCur3,
    kPresetBoxCount
};

// Object name of a preset box ("txtVol1", "Txtprod3", "txtCur2").
QString PresetBoxName(int box);
// Its key in the volume or currency collection ("Preset1", "TankLoad", "Product3").
QString PresetBoxKey(int box);
bool IsCurrencyBox(int box);

// The tabs of the sheet.
enum DeviceTab : int {
    kTabGeneral,
    kTabPrinter,
    kTabPresets,
    kTabRelay,
    kTabDefaults,
    kTabTimeDelays,
    kTabDateFormat,
    kTabVersion,
    kDeviceTabCount
};

struct PresetField {
    QString working;  // follows accepted entries
    QString loaded;   // the model's value as loaded
    bool changed = false;
};

class clsDeviceSpecificsSheet {
  public:
    // Sets every loaded field afresh from the open file's objects (a missing object reads as a
    // new one) and forgets the entry states of the last showing. The changed marks
    // and the skip mark keep their values.
    void LoadFromModel();

    // The value a number box was loaded with, in "." form ("12.5", "0", "7"); empty for a name
    // that is no number box.
    QString LoadedText(const QString& box) const;

    // Loaded values.
    QList<qint16> intTimeDelays{0, 0, 0};
    std::array<quint8, 3> bytSystemAddress{0, 0, 0};
    KeyedCollection colPrinterOptions;
    bool blnInterlockLock = false;  // LockType 0 with the interlock enabled
    QList<quint8> bytDateFormat{0, 0, 0, 0};
    QList<quint8> bytStartModes{0, 0};  // 0 pre-dispense, 1 dispense
    KeyedCollection colVolPresets;
    KeyedCollection colCurrPresets;
    bool blnCurrencyOption = false;  // the unit's currency option
    KeyedCollection colRelay;
    quint8 bytDecimalSymbol = 0;  // the display syntax's "DecimalSymbol"

    // Working values.
    std::array<PresetField, kPresetBoxCount> presets;
    QString strSlowFlow;
    QString strAdvanceStop;

    // Each number box's entry state, by object name: the text the window showed for it, the
    // text it showed when it last received the focus, and the refusal of its last test (with
    // the text the test left in the box).
    EntryStates entries;

    bool blnPatternCheckPassed = true;
    quint8 bytSkipNextCheck = 0;
    bool blnCancelPressed = false;
    // Set by a setup login that ended without a login; cleared by the load and by OK.
    bool blnLoginCancel = false;

    // What the date preview built last; used when a list has no selection.
    QString strLastSeparator;
    QString strLastDatePart;
};

// The sheet object; it lives for the whole run.
clsDeviceSpecificsSheet& DeviceSpecificsSheet();

// The sheet's message of a code 0 to 8; any other code gives an empty text.
QString GetDeviceMessageText(int code);
// "<code 3> <low> <code 4> <high>".
QString DeviceRangeMessage(const QString& low, const QString& high);

// The plain text of a stored number, with "." as its decimal point ("12.5", "12", "0").
QString PlainNumberText(const QVariant& value);

// --- Enabled states ---

struct DeviceEnableInput {
    bool printerEnabled = false;  // chkEnable ticked
    int printerType = 0;          // selected index of cboPrinterType, -1 for none
    bool interlockLock = false;   // LockType 0 with the interlock enabled
    bool volEnabled = false;      // chkVolEnable ticked
    bool batchTicked = false;     // ChkBatch ticked
    bool currEnabled = false;     // chkCurrEnable ticked
    bool currencyOption = false;  // the unit's currency option
};

struct ControlState {
    bool enabled = true;
    bool grey = false;  // background 0xE0E0E0 instead of white (boxes and lists only)
    bool operator==(const ControlState& other) const = default;
};

// Enabled state and colour of every control whose state follows the printer, preset and
// currency ticks, by object name.
QMap<QString, ControlState> DeviceEnabledStates(const DeviceEnableInput& input);

// --- Date preview ---

// The preview of the unit's clock for the selected list entries (-1 for none). Month names are
// labels 12070718 to 12070729. A list without a selection takes the separator or date part of
// the previous preview, which the sheet keeps.
QString DateTimePreview(int yearFormat, int monthFormat, int sequence, int separator,
                        const QDateTime& now, clsDeviceSpecificsSheet& sheet);

// --- Version page and help ---

// The four version texts for the boxes, in the order head version, head boot, interface-board
// version, interface-board boot; a "0" shows as an empty box.
QStringList VersionBoxTexts(const KeyedCollection& versions);
// The help topic of a tab.
QString DeviceHelpTopic(int tab);
