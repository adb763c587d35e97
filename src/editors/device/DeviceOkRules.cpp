/*
 * Runs the sheet's OK without widgets. Check clears the login-cancel mark, confirms the sheet and
 * tests each changed box, stopping at the first refusal. Run then takes the sections in a fixed
 * order, and for each one a change test, MaySave and a write pass into the open file's objects and
 * into the sheet's own copies. The sheet (m_sheet) and gblnLoginCancel are shared state: a setup
 * login that ends without a user refuses every later section of the same OK and keeps the sheet
 * open. Crossed relay set points stop the run before the relay section, after the earlier sections
 * have been written.
 */
#include "editors/device/DeviceOkRules.h"

#include <QVariant>

#include "core/Platform.h"
#include "core/modDecimalThousand.h"
#include "core/modDisplayPatterns.h"
#include "editors/device/DeviceEntryRules.h"
#include "model/DisplayPatternBuilder.h"
#include "model/FileState.h"
#include "model/clsDateFormat.h"
#include "model/clsDefaults.h"
#include "model/clsPrinterOptions.h"
#include "model/clsRelay.h"
#include "model/clsSetUpLoginInfo.h"
#include "model/clsSystemAddress.h"
#include "model/clsTimeDelays.h"

namespace {

// Every message here has only an OK button, so no answer is read back.
void Show(const QString& text) {
    MessageBoxes().Show(text, MsgButtons::OK, MsgIcon::None);
}

// A working or loaded value ("." text) as a single; 0 when it is no number (the entry checks
// keep every written value a number).
float SingleOf(const QString& pointText) {
    // A text that does not parse gives 0 rather than failing. Callers compare or write that 0 as a
    // real value.
    float value = 0.0f;
    return TextToSingle(pointText, &value) ? value : 0.0f;
}

float StoredSingle(const KeyedCollection& collection, const QString& key) {
    return collection.Item(key).toFloat();
}

// A text that is not digits only becomes 0. DelayValue uses it only once the text differs from the
// stored value.
qint16 DelayOf(const QString& text) {
    return static_cast<qint16>(WholeNumber(text).value_or(0));
}

// A delay box's value: the stored value while the box shows it untouched (a stored value
// outside the entry range included), else the number typed.
qint16 DelayValue(const QString& text, qint16 stored) {
    // Stored 5 with the box showing "5" gives 5, although the entry range is 10 to 999. Stored 5
    // with the box showing "12" gives 12.
    return text == QString::number(stored) ? stored : DelayOf(text);
}

// The value of a list or option group: its selection, or the stored value when it has none.
int ChosenOr(int selected, int stored) {
    // Selected -1 with stored 2 gives 2. Selected 0 gives 0, even if 0 is also stored.
    return selected >= 0 ? selected : stored;
}

}  // namespace

bool DeviceOkRules::TimeDelaysChanged(const DeviceSheetControls& c) {
    // The delays are refreshed from the open file's object first, so the comparison and the later
    // write start from its current values. This refresh is why the method is not const.
    if (gobjTimeDelays) m_sheet.intTimeDelays = gobjTimeDelays->GetTimeDelays();
    const QString* texts[] = {&c.turnOff, &c.display, &c.ret};
    for (int i = 0; i < 3; ++i) {
        const qint16 stored = m_sheet.intTimeDelays.value(i);
        if (DelayValue(*texts[i], stored) != stored) return true;
    }
    return false;
}

bool DeviceOkRules::SystemAddressChanged(const DeviceSheetControls& c) const {
    const auto& stored = m_sheet.bytSystemAddress;
    // A combo index is the stored byte minus 1: stored 3 and index 2 count as unchanged. A list
    // without a selection never counts as a change. The ticked port1 matches a stored third byte
    // of 0.
    return (c.systemAddress >= 0 && c.systemAddress != stored[0] - 1) ||
           (c.pcPortAdd >= 0 && c.pcPortAdd != stored[1] - 1) || c.port1 != (stored[2] == 0);
}

bool DeviceOkRules::PrinterOptionsChanged(const DeviceSheetControls& c) const {
    const KeyedCollection& stored = m_sheet.colPrinterOptions;
    const int type = stored.Item(QStringLiteral("PrinterType")).toInt();
    const int font = stored.Item(QStringLiteral("PrinterFont")).toInt();
    // The advance distance is compared as text against the stored value's plain text, so "05"
    // against a stored 5 counts as a change.
    return c.printerEnabled != stored.Item(QStringLiteral("Enable")).toBool() ||
           ChosenOr(c.printerType, type) != type || ChosenOr(c.printerFont, font) != font ||
           c.advance != PlainNumberText(stored.Item(QStringLiteral("Advance"))) ||
           c.testPage != stored.Item(QStringLiteral("TestPrint")).toBool();
}

bool DeviceOkRules::StartModesChanged(const DeviceSheetControls& c) const {
    const int pre = m_sheet.bytStartModes.value(0);
    const int dispense = m_sheet.bytStartModes.value(1);
    return ChosenOr(c.preDispenseMode, pre) != pre ||
           ChosenOr(c.dispenseMode, dispense) != dispense;
}

bool DeviceOkRules::PresetsChanged(const DeviceSheetControls& c) const {
    const KeyedCollection& vol = m_sheet.colVolPresets;
    const KeyedCollection& cur = m_sheet.colCurrPresets;
    // The currency presets count only while fraCurrency is enabled. They are compared as text,
    // while the volume presets below are compared as numbers.
    if (c.currencyFrame) {
        if (c.currEnabled != cur.Item(QStringLiteral("Enable")).toBool()) return true;
        for (int box = kCur1; box <= kCur3; ++box) {
            if (m_sheet.presets[box].working != PlainNumberText(cur.Item(PresetBoxKey(box)))) {
                return true;
            }
        }
    }
    if (c.volEnabled != vol.Item(QStringLiteral("Enable")).toBool()) return true;
    for (int box = kVol1; box <= kTankLoad; ++box) {
        if (SingleOf(m_sheet.presets[box].working) != StoredSingle(vol, PresetBoxKey(box))) {
            return true;
        }
    }
    const bool storedBatch = vol.Item(QStringLiteral("BatchEnable")).toBool();
    // With ChkBatch disabled, the product presets are not compared. The section counts as changed
    // exactly when batch was stored as enabled.
    if (!c.batchEnabled) return storedBatch;
    if (c.batchTicked != storedBatch) return true;
    for (int box = kProd1; box <= kProd8; ++box) {
        if (SingleOf(m_sheet.presets[box].working) != StoredSingle(vol, PresetBoxKey(box))) {
            return true;
        }
    }
    return false;
}

bool DeviceOkRules::DateFormatChanged(const DeviceSheetControls& c) const {
    const int chosen[4] = {c.yearFormat, c.monthFormat, c.sequence, c.separator};
    for (int i = 0; i < 4; ++i) {
        const int stored = m_sheet.bytDateFormat.value(i);
        if (ChosenOr(chosen[i], stored) != stored) return true;
    }
    return false;
}

bool DeviceOkRules::RelayChanged() const {
    return m_sheet.strSlowFlow !=
               PlainNumberText(m_sheet.colRelay.Item(QStringLiteral("SlowFlow"))) ||
           m_sheet.strAdvanceStop !=
               PlainNumberText(m_sheet.colRelay.Item(QStringLiteral("AdvanceStop")));
}

// `unchangedResult` true lets an unchanged section be written back as it is. An earlier cancelled
// login in the same OK refuses every later changed section without asking again.
bool DeviceOkRules::MaySave(bool changed, bool unchangedResult, int flag) {
    if (!changed) return unchangedResult;
    if (m_sheet.blnLoginCancel) return false;
    if (!SecurityEnabled()) return true;
    clsSetUpLoginInfo* login = GetSetUpLoginInfoObject();
    if (login->GetCurrentUser() == 0) {
        MainWindow().ShowSetupLogin();
        if (login->GetCurrentUser() == 0) {
            // However the login ended, it ended without a login: no second prompt in this OK.
            m_sheet.blnLoginCancel = true;
            gblnLoginCancel = true;
            return false;
        }
    }
    const quint8 user = login->GetCurrentUser();
    // User 1 passes without any assignment check.
    if (user == 1) return true;
    const quint8 right = static_cast<quint8>(flag < 0 ? int(kRightSystemAddress) : flag);
    // A refused right shows message 0 but does not set the cancel marks. The next changed section
    // asks again.
    if (login->CheckAssignments(user, right)) return true;
    Show(GetDeviceMessageText(0));
    return false;
}

// The tests run in a fixed order: advance distance, presets, relays, then delays. The first
// refusal shows its message, names the tab and box in `outcome`, and ends the run.
bool DeviceOkRules::CheckEntries(const DeviceSheetControls& c, DeviceOkOutcome* outcome) {
    auto fail = [outcome](const QString& message, int tab, const QString& box) {
        Show(message);
        outcome->tab = tab;
        outcome->focusBox = box;
        return false;
    };
    // A delay or the advance distance: a box the sheet emptied shows its refusal again; any
    // other text that differs from the loaded value is tested as leaving the box tests it.
    auto wholeNumber = [&](const QString& text, int low, int high, int tab, const char* name) {
        const QString box = QLatin1String(name);
        const EntryState* refusal = m_sheet.entries.Find(box);
        if (refusal && refusal->StillRefused(text)) return fail(refusal->Message(), tab, box);
        // A text equal to the loaded value passes, even when that value lies outside low to high.
        if (text == m_sheet.LoadedText(box)) return true;
        const std::optional<int> value = WholeNumber(text);
        if (!value) return fail(GetDeviceMessageText(2), tab, box);
        if (*value < low || *value > high) {
            return fail(DeviceRangeMessage(QString::number(low), QString::number(high)), tab, box);
        }
        return true;
    };

    if (!wholeNumber(c.advance, 0, 127, kTabPrinter, "txtAdvanceDistance")) return false;
    for (int box = 0; box < kPresetBoxCount; ++box) {
        const PresetField& field = m_sheet.presets[box];
        // An unchanged preset is never judged, whatever the stored value.
        if (field.working == field.loaded) continue;
        const quint8 quantity = IsCurrencyBox(box) ? kPresetCur : kPresetVol;
        float number = 0.0f;
        // The working text must parse as a "." number and fit the volume or currency display
        // range. The unit-symbol text is tested, with the loaded value's leading number passed
        // along.
        if (!TextToSingle(field.working, &number) ||
            !IsValueInDisplayRange(quantity, ToUnitText(field.working),
                                   QVariant(ReadLeadingNumber(field.loaded, u'.')))) {
            return fail(GetDeviceMessageText(7), kTabPresets, PresetBoxName(box));
        }
    }
    const std::pair<const QString*, const char*> relays[] = {
        {&m_sheet.strSlowFlow, "txtSetSlowFlow"}, {&m_sheet.strAdvanceStop, "txtSetAdvanceStop"}};
    for (const auto& [working, box] : relays) {
        // A relay equal to its loaded text passes untested, like the other boxes.
        if (*working == m_sheet.LoadedText(QLatin1String(box))) continue;
        float value = 0.0f;
        if (!TextToSingle(*working, &value)) {
            return fail(GetDeviceMessageText(2), kTabRelay, QLatin1String(box));
        }
        if (value < 0.0f || value > DeviceEntryRules::kRelayMaximum) {
            return fail(
                DeviceRangeMessage(QStringLiteral("0"), DeviceEntryRules::RelayUpperBoundText()),
                kTabRelay, QLatin1String(box));
        }
    }
    const std::pair<const QString*, const char*> delays[] = {
        {&c.turnOff, "txtTurnOff"}, {&c.display, "txtDisplay"}, {&c.ret, "txtReturn"}};
    for (const auto& [text, box] : delays) {
        if (!wholeNumber(*text, 10, 999, kTabTimeDelays, box)) return false;
    }
    return true;
}

// The groups are rebuilt from scratch and replace the open file's whole volume and currency preset
// collections.
void DeviceOkRules::WritePresets(const DeviceSheetControls& c) {
    auto value = [this](int box, bool enabled) {
        const PresetField& field = m_sheet.presets[box];
        // Inside an enabled group, a box not marked changed writes its loaded value. Outside one,
        // the working text is written even when it is unchanged.
        return SingleOf(enabled && !field.changed ? field.loaded : field.working);
    };
    KeyedCollection vol;
    vol.Add(QStringLiteral("Enable"), c.volEnabled);
    for (int box = kVol1; box <= kTankLoad; ++box) {
        vol.Add(PresetBoxKey(box), value(box, c.volEnabled));
    }
    vol.Add(QStringLiteral("BatchEnable"), c.batchTicked);
    for (int box = kProd1; box <= kProd8; ++box) {
        vol.Add(PresetBoxKey(box), value(box, c.batchTicked));
    }
    // Currency is stored as enabled only when the frame is enabled and chkCurrEnable is ticked.
    const bool currency = c.currencyFrame && c.currEnabled;
    KeyedCollection cur;
    cur.Add(QStringLiteral("Enable"), currency);
    for (int box = kCur1; box <= kCur3; ++box) cur.Add(PresetBoxKey(box), value(box, currency));
    if (gobjDefaults) {
        gobjDefaults->SetVolPresetsValues(vol);
        gobjDefaults->SetCurrPresetsValues(cur);
    }
}

bool DeviceOkRules::Check(const DeviceSheetControls& c, DeviceOkOutcome* outcome) {
    m_sheet.blnLoginCancel = false;
    // The sheet counts as confirmed as soon as OK starts, even when an entry is refused.
    gblnDeviceSpecificsConfirmed = true;
    if (CheckEntries(c, outcome)) return true;
    // A refused entry clears the global cancel mark, so the next OK starts without it.
    gblnLoginCancel = false;
    return false;
}

DeviceOkOutcome DeviceOkRules::Run(const DeviceSheetControls& c) {
    DeviceOkOutcome outcome;
    if (!Check(c, &outcome)) return outcome;

    // This is computed before any section is written. The message shows first, and the earlier
    // sections are still written before the run stops on the relay tab.
    const bool relayCrossed = SingleOf(m_sheet.strAdvanceStop) > SingleOf(m_sheet.strSlowFlow);
    if (relayCrossed) Show(GetDeviceMessageText(5));

    if (MaySave(TimeDelaysChanged(c), false, kRightTimeDelays)) {
        // The stored list is copied so that each DelayValue compares with the value from before
        // this write.
        const QList<qint16> stored = m_sheet.intTimeDelays;
        m_sheet.intTimeDelays = {DelayValue(c.turnOff, stored.value(0)),
                                 DelayValue(c.display, stored.value(1)),
                                 DelayValue(c.ret, stored.value(2))};
        if (gobjTimeDelays) gobjTimeDelays->SetTimeDelays(m_sheet.intTimeDelays);
        outcome.written << QStringLiteral("TimeDelays");
    }
    const bool addressChanged = SystemAddressChanged(c);
    if (MaySave(addressChanged, true, -1)) {
        // Written back whole; unchanged, exactly as loaded.
        auto& address = m_sheet.bytSystemAddress;
        // An unchanged address is passed on with the bytes it was loaded with.
        if (addressChanged) {
            address[0] =
                static_cast<quint8>(c.systemAddress >= 0 ? c.systemAddress + 1 : address[0]);
            address[1] = static_cast<quint8>(c.pcPortAdd >= 0 ? c.pcPortAdd + 1 : address[1]);
            address[2] = c.port1 ? 0 : 1;
        }
        if (gobjSystemAddress) gobjSystemAddress->SetSystemAddress(address);
        outcome.written << QStringLiteral("SystemAddress");
    }
    if (MaySave(PrinterOptionsChanged(c), false, kRightPrinterOption)) {
        const KeyedCollection& stored = m_sheet.colPrinterOptions;
        KeyedCollection options;
        options.Add(QStringLiteral("Enable"), c.printerEnabled);
        options.Add(QStringLiteral("PrinterFont"),
                    ChosenOr(c.printerFont, stored.Item(QStringLiteral("PrinterFont")).toInt()));
        options.Add(QStringLiteral("PrinterType"),
                    ChosenOr(c.printerType, stored.Item(QStringLiteral("PrinterType")).toInt()));
        // A text that is not digits only is stored as 0. Only a text equal to the loaded value can
        // reach here untested.
        options.Add(QStringLiteral("Advance"), WholeNumber(c.advance).value_or(0));
        options.Add(QStringLiteral("TestPrint"), c.testPage);
        m_sheet.colPrinterOptions = options;
        if (gobjPrinterOptions) gobjPrinterOptions->SetPrinterOptions(options);
        outcome.written << QStringLiteral("PrinterOptions");
    }
    if (MaySave(StartModesChanged(c), false, kRightDefaults)) {
        auto& modes = m_sheet.bytStartModes;
        modes[1] = static_cast<quint8>(ChosenOr(c.dispenseMode, modes[1]));
        modes[0] = static_cast<quint8>(ChosenOr(c.preDispenseMode, modes[0]));
        if (gobjDefaults) gobjDefaults->SetDefaultsValues(modes);
        outcome.written << QStringLiteral("StartModes");
    }
    if (MaySave(PresetsChanged(c), false, kRightDefaults)) {
        WritePresets(c);
        outcome.written << QStringLiteral("Presets");
    }
    if (MaySave(DateFormatChanged(c), true, kRightDateFormat)) {
        auto& format = m_sheet.bytDateFormat;
        const int chosen[4] = {c.yearFormat, c.monthFormat, c.sequence, c.separator};
        for (int i = 0; i < 4; ++i) format[i] = static_cast<quint8>(ChosenOr(chosen[i], format[i]));
        if (gobjDateFormat) gobjDateFormat->SetDateFormat(format);
        outcome.written << QStringLiteral("DateFormat");
    }

    // The relay section is neither tested nor written, and the sheet stays open because `close`
    // stays false.
    if (relayCrossed) {
        outcome.tab = kTabRelay;
        gblnLoginCancel = false;
        return outcome;
    }
    const bool relayChanged = RelayChanged();
    if (MaySave(relayChanged, true, kRightRelayControl)) {
        // Written back whole; unchanged, exactly as loaded.
        KeyedCollection relay;
        // An unchanged relay keeps the stored QVariant itself instead of a number rebuilt from its
        // text.
        relay.Add(QStringLiteral("SlowFlow"),
                  relayChanged ? QVariant(SingleOf(m_sheet.strSlowFlow))
                               : m_sheet.colRelay.Item(QStringLiteral("SlowFlow")));
        relay.Add(QStringLiteral("AdvanceStop"),
                  relayChanged ? QVariant(SingleOf(m_sheet.strAdvanceStop))
                               : m_sheet.colRelay.Item(QStringLiteral("AdvanceStop")));
        if (gobjRelay) gobjRelay->SetRelayValues(relay);
        outcome.written << QStringLiteral("Relay");
    }
    // A login that ended without a user keeps the sheet open. The global mark is then cleared for
    // the next OK.
    outcome.close = !gblnLoginCancel;
    gblnLoginCancel = false;
    return outcome;
}
