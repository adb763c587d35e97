/*
 * Links the sheet's 21 preset boxes to their widget names and stored keys, and fills the shared
 * sheet (DeviceSpecificsSheet) with working copies of the open file's sections. LoadedText then
 * reports the value each box was loaded with, which the entry and OK rules compare against to skip
 * untouched boxes. The remaining functions derive widget-free results from their inputs: message
 * texts, enable and lock states, a date and time preview that also records its separator and date
 * part in the sheet, version texts and help topics.
 */
#include "editors/device/DeviceSheet.h"

#include "core/clsAllLabels.h"
#include "core/modDisplayPatterns.h"
#include "model/clsConfigureIO.h"
#include "model/clsDateFormat.h"
#include "model/clsDefaults.h"
#include "model/clsDisplaySyntax.h"
#include "model/clsPrinterOptions.h"
#include "model/clsRelay.h"
#include "model/clsSystemAddress.h"
#include "model/clsSystemOptions.h"
#include "model/clsTimeDelays.h"

namespace {

// The open file's object, or a new one when no file supplies it.
template <class T>
const T& OpenOrNew(const std::unique_ptr<T>& object) {
    // One default-built object per type, kept for the program's life, so the returned reference
    // stays valid when no file is open.
    static const T empty;
    return object ? *object : empty;
}

}  // namespace

QString PresetBoxName(int box) {
    // Index kVol1 + 2 gives "txtVol3". Indexes outside every group give an empty name.
    if (box >= kVol1 && box <= kVol3) return QStringLiteral("txtVol%1").arg(box - kVol1 + 1);
    if (box == kTankLoad) return QStringLiteral("txtTankLoad");
    if (box >= kProd1 && box <= kProd8) return QStringLiteral("Txtprod%1").arg(box - kProd1 + 1);
    if (box >= kCur1 && box <= kCur3) return QStringLiteral("txtCur%1").arg(box - kCur1 + 1);
    return QString();
}

QString PresetBoxKey(int box) {
    if (box >= kVol1 && box <= kVol3) return QStringLiteral("Preset%1").arg(box - kVol1 + 1);
    if (box == kTankLoad) return QStringLiteral("TankLoad");
    if (box >= kProd1 && box <= kProd8) return QStringLiteral("Product%1").arg(box - kProd1 + 1);
    // The currency presets reuse the keys Preset1 to Preset3. LoadFromModel and WritePresets keep
    // them apart by storing them in a separate collection.
    if (box >= kCur1 && box <= kCur3) return QStringLiteral("Preset%1").arg(box - kCur1 + 1);
    return QString();
}

bool IsCurrencyBox(int box) {
    return box >= kCur1 && box <= kCur3;
}

QString PlainNumberText(const QVariant& value) {
    return DisplayValueText(value);
}

void clsDeviceSpecificsSheet::LoadFromModel() {
    // A new load drops every recorded refusal, so no box starts out refused.
    blnPatternCheckPassed = true;
    entries.Clear();

    intTimeDelays = OpenOrNew(gobjTimeDelays).GetTimeDelays();
    while (intTimeDelays.size() < 3) intTimeDelays.append(0);
    bytSystemAddress = OpenOrNew(gobjSystemAddress).GetSystemAddress();

    colPrinterOptions = OpenOrNew(gobjPrinterOptions).GetPrinterOptions();
    const KeyedCollection io = OpenOrNew(gobjConfigureIO).GetConfigureIOValues();
    // The interlock lock holds only for lock type 0 with the interlock enabled.
    // DeviceEnabledStates then disables the advance distance and test page.
    blnInterlockLock = io.Item(QStringLiteral("LockType")).toInt() == 0 &&
                       io.Item(QStringLiteral("InterlockEnable")).toBool();

    bytDateFormat = OpenOrNew(gobjDateFormat).GetDateFormat();
    while (bytDateFormat.size() < 4) bytDateFormat.append(0);
    bytStartModes = OpenOrNew(gobjDefaults).GetDefaultsValues();
    while (bytStartModes.size() < 2) bytStartModes.append(0);

    colVolPresets = OpenOrNew(gobjDefaults).GetVolPresetsValues();
    colCurrPresets = OpenOrNew(gobjDefaults).GetCurrPresetsValues();
    for (int box = 0; box < kPresetBoxCount; ++box) {
        const KeyedCollection& source = IsCurrencyBox(box) ? colCurrPresets : colVolPresets;
        const QString text = PlainNumberText(source.Item(PresetBoxKey(box)));
        // Working and loaded start equal, so OK skips every preset nobody edits.
        presets[box].working = text;
        presets[box].loaded = text;
    }
    blnCurrencyOption = OpenOrNew(gobjSystemOptions).GetSystemOptions()[1];

    colRelay = OpenOrNew(gobjRelay).GetRelayValues();
    strSlowFlow = PlainNumberText(colRelay.Item(QStringLiteral("SlowFlow")));
    strAdvanceStop = PlainNumberText(colRelay.Item(QStringLiteral("AdvanceStop")));

    bytDecimalSymbol = static_cast<quint8>(OpenOrNew(gobjDisplaySyntax)
                                               .GetDecimalThousandSymbol()
                                               .Item(QStringLiteral("DecimalSymbol"))
                                               .toUInt());
    // Cleared so that an unknown separator or sequence in the first preview keeps nothing from an
    // earlier load.
    strLastSeparator.clear();
    strLastDatePart.clear();
}

// A preset's loaded text is kept from the load. The relay and advance texts are rebuilt from the
// stored collections, and the delays from intTimeDelays, which TimeDelaysChanged refreshes. A name
// that is no number box gives an empty text.
QString clsDeviceSpecificsSheet::LoadedText(const QString& box) const {
    for (int i = 0; i < kPresetBoxCount; ++i) {
        if (PresetBoxName(i) == box) return presets[i].loaded;
    }
    if (box == QStringLiteral("txtSetSlowFlow"))
        return PlainNumberText(colRelay.Item(QStringLiteral("SlowFlow")));
    if (box == QStringLiteral("txtSetAdvanceStop"))
        return PlainNumberText(colRelay.Item(QStringLiteral("AdvanceStop")));
    if (box == QStringLiteral("txtAdvanceDistance"))
        return PlainNumberText(colPrinterOptions.Item(QStringLiteral("Advance")));
    const QStringList delays{QStringLiteral("txtTurnOff"), QStringLiteral("txtDisplay"),
                             QStringLiteral("txtReturn")};
    const int delay = static_cast<int>(delays.indexOf(box));
    return delay >= 0 ? QString::number(intTimeDelays.value(delay)) : QString();
}

clsDeviceSpecificsSheet& DeviceSpecificsSheet() {
    // One sheet, built on first use and shared by every caller.
    static clsDeviceSpecificsSheet sheet;
    return sheet;
}

QString GetDeviceMessageText(int code) {
    static const QStringList ids = {
        QStringLiteral("00000024"), QStringLiteral("00000025"), QStringLiteral("00000026"),
        QStringLiteral("00000018"), QStringLiteral("00000019"), QStringLiteral("00000033"),
        QStringLiteral("00000034"), QStringLiteral("00000080"), QStringLiteral("00000102")};
    // A code outside the list gives an empty text instead of a lookup.
    if (code < 0 || code >= ids.size()) return QString();
    return GetAllLabelsObject()->GetLanguageString(ids).Item(ids[code]).toString();
}

QString DeviceRangeMessage(const QString& low, const QString& high) {
    // Low "10" and high "999" give text 3, " 10 ", text 4, " 999".
    return GetDeviceMessageText(3) + u' ' + low + u' ' + GetDeviceMessageText(4) + u' ' + high;
}

QMap<QString, ControlState> DeviceEnabledStates(const DeviceEnableInput& in) {
    QMap<QString, ControlState> states;
    auto box = [&states](const QString& name, bool enabled) {
        // A disabled text box is also locked. A check box or frame is never locked.
        states.insert(name, ControlState{enabled, !enabled});
    };
    auto check = [&states](const QString& name, bool enabled) {
        states.insert(name, ControlState{enabled, false});
    };

    box(QStringLiteral("cboPrinterType"), in.printerEnabled);
    // The font list stays disabled for printer types 1 and 2 even while the printer is enabled.
    box(QStringLiteral("cboFont"), in.printerEnabled && in.printerType != 1 && in.printerType != 2);
    box(QStringLiteral("txtAdvanceDistance"), in.printerEnabled && !in.interlockLock);
    check(QStringLiteral("chkTestPage"), in.printerEnabled && !in.interlockLock);

    for (int box_ = kVol1; box_ <= kTankLoad; ++box_) box(PresetBoxName(box_), in.volEnabled);
    check(QStringLiteral("ChkBatch"), in.volEnabled);
    for (int box_ = kProd1; box_ <= kProd8; ++box_) box(PresetBoxName(box_), in.batchTicked);

    check(QStringLiteral("fraCurrency"), in.currencyOption);
    check(QStringLiteral("chkCurrEnable"), in.currencyOption);
    for (int box_ = kCur1; box_ <= kCur3; ++box_) {
        // Currency boxes are enabled by the tick alone, but they stay locked unless the currency
        // option is also on.
        states.insert(PresetBoxName(box_),
                      ControlState{in.currEnabled, !(in.currEnabled && in.currencyOption)});
    }
    return states;
}

QString DateTimePreview(int yearFormat, int monthFormat, int sequence, int separator,
                        const QDateTime& now, clsDeviceSpecificsSheet& sheet) {
    const QDate date = now.date();
    const QString day = QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
    QString month = QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
    const QString fullYear = QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    // Year format 1 shows all four digits. Any other value shows the last two.
    const QString year = yearFormat == 1 ? fullYear : fullYear.right(2);
    // Month m shows the label of the m-th consecutive id. The guard keeps that index within the
    // twelve ids.
    if (monthFormat == 1 && date.month() >= 1 && date.month() <= 12) {
        QStringList ids;
        for (int m = 1; m <= 12; ++m)
            ids << QStringLiteral("%1").arg(12070717 + m, 8, 10, QLatin1Char('0'));
        month = GetAllLabelsObject()->GetLanguageString(ids).Item(ids[date.month() - 1]).toString();
    }

    // An unknown separator or sequence keeps the one from the previous preview, because both are
    // read back from the sheet.
    switch (separator) {
        case 0:
            sheet.strLastSeparator = QStringLiteral("/");
            break;
        case 1:
            sheet.strLastSeparator = QStringLiteral("-");
            break;
        case 2:
            sheet.strLastSeparator = QStringLiteral(".");
            break;
        default:
            break;
    }
    const QString& sep = sheet.strLastSeparator;
    switch (sequence) {
        case 0:
            sheet.strLastDatePart = month + sep + day + sep + year;
            break;
        case 1:
            sheet.strLastDatePart = year + sep + month + sep + day;
            break;
        case 2:
            sheet.strLastDatePart = day + sep + month + sep + year;
            break;
        default:
            break;
    }
    // The time is always appended in 24-hour form with seconds.
    return sheet.strLastDatePart + u' ' + now.time().toString(QStringLiteral("HH:mm:ss"));
}

QStringList VersionBoxTexts(const KeyedCollection& versions) {
    QStringList texts;
    for (const char* key : {"HeadNo", "HeadBootNo", "IBNo", "IBBootNo"}) {
        QString text = versions.Item(QLatin1String(key)).toString();
        // The unit pads its version texts with NULs; a box shows the text without them.
        text.remove(QChar(0));
        // A version of "0" shows an empty box.
        texts << (text == QStringLiteral("0") ? QString() : text);
    }
    return texts;
}

QString DeviceHelpTopic(int tab) {
    static const QStringList topics = {
        QStringLiteral("System_address.htm"), QStringLiteral("Printer_option.htm"),
        QStringLiteral("Defaults.htm"),       QStringLiteral("Relay_control.htm"),
        QStringLiteral("Defaults.htm"),       QStringLiteral("Time_delays.htm"),
        QStringLiteral("Date_format.htm"),    QStringLiteral("Version_number.htm")};
    // Tabs 2 and 4 share one topic. A tab outside 0 to 7 gives an empty topic.
    return tab >= 0 && tab < topics.size() ? topics[tab] : QString();
}
