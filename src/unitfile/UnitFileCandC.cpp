// The thirteen sections of the "CandC" group.

#include <cmath>

#include "core/modDecimalThousand.h"
#include "model/ItemConversion.h"
#include "model/clsCalibration.h"
#include "model/clsConfigureIO.h"
#include "model/clsDeliveryOptions.h"
#include "model/clsDeliveryReportFormat.h"
#include "model/clsDisplaySyntax.h"
#include "model/clsLanguageLabels.h"
#include "model/clsManualCalibration.h"
#include "model/clsOEMMessage.h"
#include "model/clsPrinterLabels.h"
#include "model/clsProductSetUp.h"
#include "model/clsSecurityEnable.h"
#include "model/clsShiftReportFormat.h"
#include "model/clsSystemOptions.h"
#include "model/clsTemperature.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"
#include "unitfile/UnitFileSections.h"

namespace {

// Builds a cursor on child `index` of the group and gives it the path of the group plus "/" and
// `name`, so failure messages name the section. The node is found by position only: the element's
// own name is never compared with `name`.
UnitXmlCursor Section(const UnitXmlCursor& group, int index, const char* name) {
    const UnitXmlCursor section = group.Child(index);
    return UnitXmlCursor(section.Node(), group.Section() + u'/' + QString::fromLatin1(name));
}

// Joins the text of every value, in key order, into the failure detail and reports "values
// refused" at `at`. It is declared noreturn, so no caller's next step runs after a refusal. With
// the default empty collection the detail is empty.
[[noreturn]] void FailSet(const UnitXmlCursor& at, const KeyedCollection& values = {}) {
    QStringList texts;
    for (const QString& key : values.Keys()) texts << values.Item(key).toString();
    at.Fail(QStringLiteral("values refused"), texts.join(QStringLiteral(", ")));
}

// Writes `elements[i]` with the item under `keys[i]` of `values`, for every pair.
void AddItems(UnitXmlElement& parent, const KeyedCollection& values,
              std::initializer_list<std::pair<const char*, const char*>> pairs) {
    // The element name and the key may differ. For example, {"Ref", "RefTemp"} writes an element
    // Ref holding the item RefTemp. Pairs are written in list order, and the readers take the
    // children back by that same position.
    for (const auto& [element, key] : pairs) {
        parent.AddValue(QString::fromLatin1(element),
                        UnitValueText(values.Item(QString::fromLatin1(key))));
    }
}

// The texts of `from`'s children first, first + 1, ... under `keys`, unconverted.
void TakeTexts(KeyedCollection& values, const UnitXmlCursor& from, int first,
               std::initializer_list<const char*> keys) {
    // The position advances once per key. For example, first = 1 with four keys reads children 1,
    // 2, 3 and 4. Element names are not checked.
    int position = first;
    for (const char* key : keys) values.Add(QString::fromLatin1(key), from.ChildText(position++));
}

}  // namespace

// --- Language ---

namespace {
// The order of this list is the child order under Currency, both when writing and when reading.
// Reordering it changes the file layout and shifts every value read from existing files.
const std::initializer_list<std::pair<const char*, const char*>> kCurrencyLabels = {
    {"PriceDollars", "PriceDollars"},
    {"DollarPrice", "DollarPrice"},
    {"PresetDollars", "PresetDollars"},
    {"DollarRemain", "DollarRemain"},
    {"DollarPreset", "DollarPreset"},
    {"EnterPrice", "EnterPrice"},
    {"ClearPrice", "ClearPrice"},
    {"ChangePrice", "ChangePrice"},
    {"PriceCode", "PriceCode"},
    {"NoPriceEntry", "NoPriceEntry"},
    {"Price", "Price"}};
// The element GallonPreset carries the key GallonsPreset. The reader stores by `second`, so the
// model always receives the key spelling.
const std::initializer_list<std::pair<const char*, const char*>> kVolumeLabels = {
    {"Gallons", "Gallons"},
    {"PresetGallons", "PresetGallons"},
    {"GallonPreset", "GallonsPreset"},
    {"GallonsMinute", "GallonsMinute"}};
}  // namespace

// Writes Lang, then the Currency group, then the Volume group. The reader expects exactly children
// 0, 1 and 2 in that order.
void WriteLanguageXml(UnitXmlElement& candc, const clsLanguageLabels& labels) {
    UnitXmlElement& section = candc.AddGroup(QStringLiteral("Language"));
    section.AddValue(QStringLiteral("Lang"), QString::number(labels.GetLanguage()));
    const KeyedCollection values = labels.GetLanguageLabels();
    AddItems(section.AddGroup(QStringLiteral("Currency")), values, kCurrencyLabels);
    AddItems(section.AddGroup(QStringLiteral("Volume")), values, kVolumeLabels);
}

UnitFileVersion StoreXMLLangAndLabelsDatainObjects(const UnitXmlCursor& candc, int index,
                                                   const UnitReadContext& context) {
    const UnitXmlCursor section = Section(candc, index, "Language");
    // The language number is stored at once. The labels are checked afterwards, as one collection,
    // by SetLanguageLabels.
    context.set.LanguageLabels->SetLanguage(section.Child(0).ToInteger());
    KeyedCollection values;
    const UnitXmlCursor currency = section.Child(1);
    int position = 0;
    for (const auto& pair : kCurrencyLabels) {
        values.Add(QString::fromLatin1(pair.second), currency.ChildText(position++));
    }
    const UnitXmlCursor volume = section.Child(2);
    position = 0;
    for (const auto& pair : kVolumeLabels) {
        values.Add(QString::fromLatin1(pair.second), volume.ChildText(position++));
    }
    // A refusal fails the read with every currency and volume text in the detail.
    if (!context.set.LanguageLabels->SetLanguageLabels(values)) FailSet(section, values);
    return UnitFileVersion::V3_4;
}

// --- DispSyntax ---

namespace {
// Short element names map to the model's longer keys. The writer emits elements in this order, and
// the reader takes children 0 to 9 by position and stores them under `second`.
const std::initializer_list<std::pair<const char*, const char*>> kDisplaySyntax = {
    {"Decimal", "DecimalSymbol"}, {"Thousands", "ThousandsSymbol"}, {"PVol", "PresetVol"},
    {"PCur", "PresetCur"},        {"PPrice", "PresetPrice"},        {"RVol", "RegisterVol"},
    {"RCur", "RegisterCur"},      {"RRate", "RegisterRate"},        {"RPrice", "RegisterPrice"},
    {"Totalizer", "Totalizer"}};
}  // namespace

void WriteDisplaySyntaxXml(UnitXmlElement& candc, const clsDisplaySyntax& displaySyntax) {
    AddItems(candc.AddGroup(QStringLiteral("DispSyntax")), displaySyntax.GetDisplaySyntax(),
             kDisplaySyntax);
}

// Reads the ten display settings by position and hands them to the model together. A refusal fails
// the whole section.
UnitFileVersion StoreXMLDisplaySyntaxinObjects(const UnitXmlCursor& candc, int index,
                                               const UnitReadContext& context) {
    const UnitXmlCursor section = Section(candc, index, "DispSyntax");
    KeyedCollection values;
    int position = 0;
    for (const auto& pair : kDisplaySyntax) {
        values.Add(QString::fromLatin1(pair.second), section.ChildText(position++));
    }
    if (!context.set.DisplaySyntax->SetDisplaySyntax(values)) FailSet(section, values);
    return UnitFileVersion::V3_4;
}

// --- Temperature ---

void WriteTemperatureXml(UnitXmlElement& candc, const clsTemperature& temperature) {
    // Emits five elements in this order. The reader takes Units from child 0 and the four others
    // from children 1 to 4.
    AddItems(candc.AddGroup(QStringLiteral("Temperature")), temperature.GetTemperatureValues(),
             {{"Units", "Units"},
              {"TempComp", "TempComp"},
              {"Ref", "RefTemp"},
              {"Cal", "CalbTemp"},
              {"Probe", "ProbeTemp"}});
}

UnitFileVersion StoreXMLTemperatureinObjects(const UnitXmlCursor& candc, int index,
                                             const UnitReadContext& context) {
    const UnitXmlCursor section = Section(candc, index, "Temperature");
    KeyedCollection values;
    // Child 0 is read twice: once as text for the model's collection, once as a boolean for the
    // program-wide temperature units.
    values.Add(QStringLiteral("Units"), section.ChildText(0));
    const bool units = section.Child(0).ToBoolean();
    TakeTexts(values, section, 1, {"TempComp", "RefTemp", "CalbTemp", "ProbeTemp"});
    // The products that follow hold their tables in the file's units: for the open file the
    // program-wide units are the file's before the settings are stored, so nothing converts.
    if (context.openFile) gblnTemperatureUnits = units;
    // The program-wide units are already switched when the model checks the values. A refusal
    // therefore fails after that switch.
    if (!context.set.Temperature->SetTemperatureValues(values)) FailSet(section, values);
    return UnitFileVersion::V3_4;
}

// --- Products ---

namespace {
// The unused product type, which a file may hold as the number -1 rather than as a byte.
constexpr quint8 kTypeWrittenAsMinusOne = kProductTypeUnused;
}

// Writes every product slot as ProdDscrpt0, ProdDscrpt1, and so on. GetProductRecord is given the
// 1-based slot number i + 1.
void WriteProductsXml(UnitXmlElement& candc, const clsProductSetUp& productSetUp) {
    UnitXmlElement& section = candc.AddGroup(QStringLiteral("Products"));
    for (int i = 0; i < kProductSlotCount; ++i) {
        const ProductRecord rec = productSetUp.GetProductRecord(quint8(i + 1));
        UnitXmlElement& slot = section.AddGroup(QStringLiteral("ProdDscrpt%1").arg(i));
        slot.AddValue(QStringLiteral("ProductName"), rec.ProductName);
        slot.AddValue(QStringLiteral("Type"), QString::number(rec.Type));
        slot.AddValue(QStringLiteral("TC"), BooleanToText(rec.TC));
        // Rows missing from the record's table are written as default entries. Each slot therefore
        // always has the full row count its type asks for.
        for (int r = 0; r < TableRowsForType(rec.Type); ++r) {
            const TemperatureTableEntry row =
                r < rec.TempTable.size() ? rec.TempTable[r] : TemperatureTableEntry{};
            slot.AddValue(QStringLiteral("Temp"), SingleToText(row.Temp));
            slot.AddValue(QStringLiteral("Coeff"), SingleToText(row.Coeff));
            slot.AddValue(QStringLiteral("Density"), SingleToText(row.Density));
        }
        slot.AddValue(QStringLiteral("CalNumber"), QString::number(rec.CalNumber));
        slot.AddValue(QStringLiteral("PFormat"), QString::number(rec.PFormat));
    }
    // Meter info follows the product slots, so the reader finds MeterID, InputType and Direction
    // at children kProductSlotCount onward.
    AddItems(section, productSetUp.GetMeterinfo(),
             {{"MeterID", "MeterID"}, {"IPType", "InputType"}, {"Direction", "Direction"}});
}

UnitFileVersion StoreXMLProductSetupinObjects(const UnitXmlCursor& candc, int index,
                                              const UnitReadContext& context) {
    const UnitXmlCursor section = Section(candc, index, "Products");
    for (int i = 0; i < kProductSlotCount; ++i) {
        const UnitXmlCursor slot = section.Child(i);
        ProductRecord rec;
        rec.ProductName = slot.ChildText(0);
        const UnitXmlCursor type = slot.Child(1);
        float asNumber = 0.0f;
        // "-1" parses as a single equal to -1, so it becomes the unused type. "2" parses as 2, so
        // the type is read with ToByte and is 2.
        if (TextToSingle(type.Text(), &asNumber) && asNumber == -1.0f) {
            rec.Type = kTypeWrittenAsMinusOne;
        } else {
            rec.Type = type.ToByte();
        }
        // The slot must hold what its type needs (8 or 41 children) before anything is taken.
        const int rows = TableRowsForType(rec.Type);
        // Name, type, TC, three values per table row, calibration number and print format give 5 +
        // 3 × rows children.
        const int needed = 5 + 3 * rows;
        if (slot.ChildCount() < needed) {
            slot.Fail(QStringLiteral("too few values for type %1").arg(rec.Type),
                      QString::number(slot.ChildCount()));
        }
        rec.TC = slot.Child(2).ToBoolean();
        // The table always has `rows` default entries. For the unused type the file's row values
        // are skipped, and the entries stay default.
        rec.TempTable = QList<TemperatureTableEntry>(rows);
        if (rec.Type != kProductTypeUnused) {
            for (int r = 0; r < rows; ++r) {
                rec.TempTable[r].Temp = slot.Child(3 + 3 * r).ToSingle();
                rec.TempTable[r].Coeff = slot.Child(4 + 3 * r).ToSingle();
                rec.TempTable[r].Density = slot.Child(5 + 3 * r).ToSingle();
            }
        }
        // CalNumber sits just after the last row, at 3 + 3 × rows = k + 6. With one row, k = 0, so
        // CalNumber is child 6 and PFormat child 7. With twelve rows they are children 39 and 40.
        const int k = 3 * (rows - 1);
        rec.CalNumber = slot.Child(k + 6).ToByte();
        rec.PFormat = slot.Child(k + 7).ToByte();
        // The setter takes the 0-based slot i.
        context.set.ProductSetUp->SetProductRecord(rec, quint8(i));
    }
    KeyedCollection meter;
    // The three meter values come after the last product slot in the same section.
    TakeTexts(meter, section, kProductSlotCount, {"MeterID", "InputType", "Direction"});
    if (!context.set.ProductSetUp->SetMeterInfo(meter)) FailSet(section, meter);
    // Defaults are initialized only for the open file's objects, after every record and the meter
    // info are stored.
    if (context.openFile) context.set.ProductSetUp->InitializeDefaults();
    return UnitFileVersion::V3_4;
}

// --- Calibration and ManualCal ---

void WriteCalibrationXml(UnitXmlElement& candc, const clsCalibration& calibration) {
    // Calibration tables are named ProdCal1 onward, 1-based. The model keys CalbRate%n are written
    // as elements CalRate%n, with rate and factor interleaved per point.
    UnitXmlElement& section = candc.AddGroup(QStringLiteral("Calibration"));
    for (int t = 0; t < kCalibTableCount; ++t) {
        UnitXmlElement& table = section.AddGroup(QStringLiteral("ProdCal%1").arg(t + 1));
        const KeyedCollection values = calibration.GetMultiCalbValues(quint8(t));
        for (int n = 1; n <= kCalibPointCount; ++n) {
            table.AddValue(QStringLiteral("CalRate%1").arg(n),
                           UnitValueText(values.Item(QStringLiteral("CalbRate%1").arg(n))));
            table.AddValue(QStringLiteral("KFactor%1").arg(n),
                           UnitValueText(values.Item(QStringLiteral("KFactor%1").arg(n))));
        }
    }
}

// Point n's rate is child 2(n − 1) and its factor is the next child. For example, point 3 uses
// children 4 and 5. Each table is checked separately, so an earlier table is already stored when a
// later one is refused.
UnitFileVersion StoreXMLMultiCalibrObjects(const UnitXmlCursor& candc, int index,
                                           const UnitReadContext& context) {
    const UnitXmlCursor section = Section(candc, index, "Calibration");
    for (int t = 0; t < kCalibTableCount; ++t) {
        const UnitXmlCursor table = section.Child(t);
        KeyedCollection values;
        for (int n = 1; n <= kCalibPointCount; ++n) {
            values.Add(QStringLiteral("CalbRate%1").arg(n), table.ChildText(2 * (n - 1)));
            values.Add(QStringLiteral("KFactor%1").arg(n), table.ChildText(2 * (n - 1) + 1));
        }
        if (!context.set.Calibration->SetMultiCalbValues(quint8(t), values)) FailSet(table, values);
    }
    return UnitFileVersion::V3_4;
}

// Manual calibration tables are named ProdCal0 onward, 0-based. The record's CalbRate and KFactor
// arrays are written as Flowrate and ECounts.
void WriteManualCalXml(UnitXmlElement& candc, const clsManualCalibration& manualCalibration) {
    UnitXmlElement& section = candc.AddGroup(QStringLiteral("ManualCal"));
    for (int t = 0; t < kCalibTableCount; ++t) {
        UnitXmlElement& table = section.AddGroup(QStringLiteral("ProdCal%1").arg(t));
        const CalibTable rec = manualCalibration.GetManualCalibRecord(quint8(t));
        for (int n = 1; n <= kCalibPointCount; ++n) {
            table.AddValue(QStringLiteral("Flowrate%1").arg(n), SingleToText(rec.CalbRate[n - 1]));
            table.AddValue(QStringLiteral("ECounts%1").arg(n), SingleToText(rec.KFactor[n - 1]));
        }
    }
}

// Values go straight into the record with ToSingle. The model reports no refusal, so only a
// failing conversion stops the section.
UnitFileVersion StoreXMLManualCalibrObjects(const UnitXmlCursor& candc, int index,
                                            const UnitReadContext& context) {
    const UnitXmlCursor section = Section(candc, index, "ManualCal");
    for (int t = 0; t < kCalibTableCount; ++t) {
        const UnitXmlCursor table = section.Child(t);
        CalibTable rec;
        for (int p = 0; p < kCalibPointCount; ++p) {
            rec.CalbRate[p] = table.Child(2 * p).ToSingle();
            rec.KFactor[p] = table.Child(2 * p + 1).ToSingle();
        }
        context.set.ManualCalibration->SetManualCalibRecord(rec, quint8(t));
    }
    return UnitFileVersion::V3_4;
}

// --- ConfigureIO ---

namespace {
const std::initializer_list<std::pair<const char*, const char*>> kConfigureIO = {
    {"EStop", "EmergencyStop"},
    {"RStop", "RemoteStartStop"},
    {"InterlockEn", "InterlockEnable"},
    {"Type", "LockType"},
    {"PulseOutput", "PulseOutput"},
    {"PulseVolume", "SetPulseVolume"},
    {"RDisplay", "RemoteDisplay"},
    {"DispSource", "DisplaySource"},
    {"Addr", "Address"}};
}  // namespace

void WriteConfigureIOXml(UnitXmlElement& candc, const clsConfigureIO& configureIO) {
    AddItems(candc.AddGroup(QStringLiteral("ConfigureIO")), configureIO.GetConfigureIOValues(),
             kConfigureIO);
}

UnitFileVersion StoreXMLConfigureIOinObjects(const UnitXmlCursor& candc, int index,
                                             const UnitReadContext& context) {
    const UnitXmlCursor section = Section(candc, index, "ConfigureIO");
    KeyedCollection values;
    int position = 0;
    for (const auto& pair : kConfigureIO) {
        values.Add(QString::fromLatin1(pair.second), section.ChildText(position++));
    }
    if (!context.set.ConfigureIO->SetConfigureIOValues(values)) FailSet(section, values);
    return UnitFileVersion::V3_4;
}

// --- OEM ---

void WriteOEMMessageXml(UnitXmlElement& candc, const clsOEMMessage& oemMessage) {
    // Writes Message, then Enable. The reader takes them as children 0 and 1.
    UnitXmlElement& section = candc.AddGroup(QStringLiteral("OEM"));
    section.AddValue(QStringLiteral("Message"), oemMessage.GetMessage());
    section.AddValue(QStringLiteral("Enable"), BooleanToText(oemMessage.GetOEMEnable()));
}

// Both children are converted before either is stored, so a failing Enable leaves the message
// unchanged.
UnitFileVersion StoreXMLOEMMessageinObjects(const UnitXmlCursor& candc, int index,
                                            const UnitReadContext& context) {
    const UnitXmlCursor section = Section(candc, index, "OEM");
    const QString message = section.ChildText(0);
    const bool enable = section.Child(1).ToBoolean();
    context.set.OEMMessage->SetMessage(message);
    context.set.OEMMessage->SetOEMEnable(enable);
    return UnitFileVersion::V3_4;
}

// --- DeliveryOpt ---

namespace {
// Only DeliveryTimeout has a different element name, DelvTimeout. The reader works by position, so
// it needs no reverse mapping.
QString DeliveryElement(const QString& key) {
    return key == QStringLiteral("DeliveryTimeout") ? QStringLiteral("DelvTimeout") : key;
}
}  // namespace

// Writes every key in KeyNames order, which is the order the reader assumes.
void WriteDeliveryOptionsXml(UnitXmlElement& candc, const clsDeliveryOptions& deliveryOptions) {
    UnitXmlElement& section = candc.AddGroup(QStringLiteral("DeliveryOpt"));
    const KeyedCollection values = deliveryOptions.GetDeliveryOptions();
    for (const QString& key : clsDeliveryOptions::KeyNames()) {
        section.AddValue(DeliveryElement(key), UnitValueText(values.Item(key)));
    }
}

UnitFileVersion StoreXMLDeliveryOptionsinObjects(const UnitXmlCursor& candc, int index,
                                                 const UnitReadContext& context) {
    const QStringList keys = clsDeliveryOptions::KeyNames();  // 35, in file order
    const UnitXmlCursor file = Section(candc, index, "DeliveryOpt");
    KeyedCollection values;
    UnitFileVersion verdict = UnitFileVersion::V3_4;

    // Without an upgrade, key i is child i for all keys, with no layout detection.
    if (!context.upgrade) {
        for (int i = 0; i < keys.size(); ++i) values.Add(keys[i], file.ChildText(i));
    } else {
        UnitXmlCursor section = file;
        // Points every later read at the same section of the CandC group in the loaded
        // Default.xml. Positions keep counting, so values the file lacks come from the defaults at
        // the same positions. Without a loaded Default.xml the read throws.
        auto useDefaults = [&] {
            if (!context.defaults) {
                throw UnitFileReadError{QStringLiteral("Default.xml"), QString(), QString(),
                                        QStringLiteral("not loaded")};
            }
            const UnitXmlCursor group = UnitGroup(*context.defaults, "CandC");
            section = UnitXmlCursor(group.Child(index).Node(),
                                    QStringLiteral("Default.xml CandC/DeliveryOpt"));
        };
        auto take = [&](int position, int keyIndex) {
            values.Add(keys[keyIndex], section.ChildText(position));
        };
        for (int i = 0; i < 4; ++i) take(i, i);
        const int count = file.ChildCount();
        // The file's child count picks the layout: 7 children means V2_0, 28 V3_0, 34 V3_2, and
        // any other count V3_4. This verdict is what the function returns.
        verdict = count == 7    ? UnitFileVersion::V2_0
                  : count == 28 ? UnitFileVersion::V3_0
                  : count == 34 ? UnitFileVersion::V3_2
                                : UnitFileVersion::V3_4;
        int p = 4;
        int authorization = 34;
        const UnitXmlCursor fourth = file.Child(4);
        // The fifth child may be an older Tank switch, an early AuthorizationRequired value, or
        // key 4 itself. With AuthorizationRequired, keys 4 onward sit one position later, and key
        // 34 is later read from child 4.
        if (fourth.Name() == QStringLiteral("Tank")) {
            // An older tank switch: True or False (or a number); anything else fails.
            values.Add(keys[4], fourth.ToBoolean() ? 1 : 0);
        } else {
            if (fourth.Name() == QStringLiteral("AuthorizationRequired")) {
                authorization = 4;
                p = 5;
            }
            take(p, 4);
        }
        take(p + 1, 5);
        take(p + 2, 6);
        p += 3;
        // With seven children, for example Tank at child 4, keys 0 to 6 come from the file and
        // keys 7 to 34 from Default.xml children 7 to 34.
        if (verdict == UnitFileVersion::V2_0) useDefaults();
        for (int i = 0; i < 21; ++i) take(p++, 7 + i);
        // With 28 children, keys 0 to 27 come from the file and keys 28 to 34 from the defaults.
        if (verdict == UnitFileVersion::V3_0) useDefaults();
        take(p++, 28);
        take(p++, 29);
        // Counts the children of whichever section is current. A file of up to 30 children that
        // was not yet switched is treated as V3_0 from here on.
        if (section.ChildCount() <= 30) {
            verdict = UnitFileVersion::V3_0;
            useDefaults();
        }
        for (int i = 0; i < 4; ++i) take(p++, 30 + i);
        // Every layout except V3_4 takes key 34 from the defaults. For example, a 34-child file
        // gives keys 0 to 33 from the file and key 34 from Default.xml child 34.
        if (verdict != UnitFileVersion::V3_4) useDefaults();
        take(authorization, 34);
    }
    // The model tells the user itself when a value does not convert; the read then fails whole.
    if (!context.set.DeliveryOptions->SetDeliveryOptions(values)) FailSet(file, values);
    return verdict;
}

// --- Reports ---

namespace {

// Writes each nonzero item among the first slotCount items as two zero-padded digits, separated by
// spaces. For example, {3, 0, 12} becomes "03 12", and a list of zeros becomes an empty text.
QString ReportText(const QList<quint8>& items, int slotCount) {
    QStringList parts;
    for (int s = 0; s < slotCount && s < items.size(); ++s) {
        if (items[s] != 0) parts << QString::number(items[s]).rightJustified(2, u'0');
    }
    return parts.join(u' ');
}

// Reads one list: an item from every three characters, then clears from the rounded
// length / 3 to `lastSlot`. More items than `slotCount` fail before anything is stored; an item
// the model refuses fails with `refusal`.
void ReadReportList(const UnitXmlCursor& element, int slotCount, int lastSlot,
                    const std::function<bool(quint8 item, quint8 slot)>& store,
                    const QString& refusal = QStringLiteral("item refused")) {
    const QString text = element.Text();
    // Each item takes two digits plus a separator, so the item count is the length rounded up over
    // 3. For example, "03 12" has length 5, giving (5 + 2) / 3 = 2 items.
    const int items = (int(text.size()) + 2) / 3;
    if (items > slotCount) element.Fail(QStringLiteral("too many items"), text);
    QList<quint8> values;
    for (int p = 0; p < text.size(); p += 3) {
        // Reads the two characters at every third position. For example, "03 12" gives "03" and
        // "12"; a piece that is not a byte fails the list.
        const QString piece = text.mid(p, 2);
        quint8 item = 0;
        if (!TextToByte(piece, &item)) element.Fail(QStringLiteral("not an item number"), text);
        values << item;
    }
    for (int s = 0; s < values.size(); ++s) {
        if (!store(values[s], quint8(s))) element.Fail(refusal, text);
    }
    // The clearing start equals the item count for well-formed text. For example, length 5 gives
    // 2, so slots 2 to lastSlot are set to 0. Empty text clears every slot from 0.
    const int first = int(std::nearbyint(double(text.size()) / 3.0));  // halves to even
    for (int s = first; s <= lastSlot; ++s) {
        if (!store(0, quint8(s))) element.Fail(refusal, text);
    }
}

}  // namespace

void WriteReportsXml(UnitXmlElement& candc, const clsDeliveryReportFormat& delivery1,
                     const clsDeliveryReportFormat& delivery2, const clsShiftReportFormat& shift1,
                     const clsShiftReportFormat& shift2) {
    UnitXmlElement& section = candc.AddGroup(QStringLiteral("Reports"));
    UnitXmlElement& delivery = section.AddGroup(QStringLiteral("Delivery"));
    // Writing is limited to kReplyItems slots, while reading checks the item count against
    // kPositions and clears up to kReplyItems − 1.
    const int deliverySlots = clsDeliveryReportFormat::kReplyItems;
    delivery.AddValue(QStringLiteral("Format1"),
                      ReportText(delivery1.GetDeliveryReport(), deliverySlots));
    delivery.AddValue(QStringLiteral("Format2"),
                      ReportText(delivery2.GetDeliveryReport(), deliverySlots));
    UnitXmlElement& shift = section.AddGroup(QStringLiteral("Shift"));
    const int shiftSlots = clsShiftReportFormat::kReplyItems;
    shift.AddValue(QStringLiteral("Format1"), ReportText(shift1.GetShiftReport(), shiftSlots));
    shift.AddValue(QStringLiteral("Format2"), ReportText(shift2.GetShiftReport(), shiftSlots));
}

UnitFileVersion StoreXMLReportFormatsinObjects(const UnitXmlCursor& candc, int index,
                                               const UnitReadContext& context) {
    const UnitXmlCursor section = Section(candc, index, "Reports");
    // Delivery is child 0 and Shift is child 1. Within each, Format1 and Format2 are children 0
    // and 1.
    const UnitXmlCursor delivery = section.Child(0);
    const UnitXmlCursor shift = section.Child(1);
    const int deliveryLast = clsDeliveryReportFormat::kReplyItems - 1;
    clsDeliveryReportFormat* deliveries[] = {context.set.DeliveryReportFormat1,
                                             context.set.DeliveryReportFormat2};
    for (int f = 0; f < 2; ++f) {
        clsDeliveryReportFormat* target = deliveries[f];
        ReadReportList(delivery.Child(f), clsDeliveryReportFormat::kPositions, deliveryLast,
                       [target](quint8 item, quint8 slot) {
                           target->SetDeliveryReport(item, slot);
                           return true;
                       });
    }
    const int shiftLast = clsShiftReportFormat::kReplyItems - 1;
    clsShiftReportFormat* shifts[] = {context.set.ShiftReportFormat1,
                                      context.set.ShiftReportFormat2};
    for (int f = 0; f < 2; ++f) {
        clsShiftReportFormat* target = shifts[f];
        ReadReportList(
            shift.Child(f), clsShiftReportFormat::kPositions, shiftLast,
            [target](quint8 item, quint8 slot) { return target->SetShiftReport(item, slot); },
            // The shift layout refuses an item only when its item list cannot be read.
            QStringLiteral("item list ShiftReportLabels.txt not readable"));
    }
    return UnitFileVersion::V3_4;
}

// --- Security (enable and clear) ---

void WriteSecurityEnableXml(UnitXmlElement& candc, const clsSecurityEnable& securityEnable) {
    UnitXmlElement& section = candc.AddGroup(QStringLiteral("Security"));
    const std::array<bool, 2> status = securityEnable.GetSecurityStatus();
    section.AddValue(QStringLiteral("EnableSecurity"), BooleanToText(status[0]));
    section.AddValue(QStringLiteral("ClearSecurity"), BooleanToText(status[1]));
}

UnitFileVersion StoreXMLSecurityPropsinObjects(const UnitXmlCursor& candc, int index,
                                               const UnitReadContext& context) {
    // The name here only labels failure messages; the section is still found by its index.
    const UnitXmlCursor section = Section(candc, index, "CandC Security");
    // Both flags are converted before anything is stored, so a bad second flag changes nothing.
    const bool enable = section.Child(0).ToBoolean();
    const bool clear = section.Child(1).ToBoolean();
    // On the open file's object this also switches the Security menu and, with the clear flag,
    // resets the three passcodes (the default one from the settings file).
    context.set.SecurityEnable->SetSecurityProperties(enable, clear);
    if (clear && context.set.IsGlobal() && !DefaultSetupPasscode()) {
        // Without a default passcode user 1 keeps its own; users 2 and 3 lose theirs.
        context.set.User2->ChangePasscode(kNoPasscode);
        context.set.User3->ChangePasscode(kNoPasscode);
    }
    return UnitFileVersion::V3_4;
}

// --- PrinterLabels ---

void WritePrinterLabelsXml(UnitXmlElement& candc, const clsPrinterLabels& printerLabels) {
    UnitXmlElement& section = candc.AddGroup(QStringLiteral("PrinterLabels"));
    for (int n = 0; n < clsPrinterLabels::kLabelCount; ++n) {
        section.AddValue(QStringLiteral("Label%1").arg(n), printerLabels.GetPrinterLabel(n));
    }
}

UnitFileVersion StoreXMLPrinterLabelsinObjects(const UnitXmlCursor& candc, int index,
                                               const UnitReadContext& context) {
    const UnitXmlCursor section = Section(candc, index, "PrinterLabels");
    const int count = section.ChildCount();
    // A file may hold fewer labels than the writer emits. Only the labels present, at least one,
    // are handed to LoadPrinterLabels.
    if (count < 1 || count > clsPrinterLabels::kLabelCount) {
        section.Fail(QStringLiteral("not 1 to 100 labels"), QString::number(count));
    }
    QStringList labels;
    for (int n = 0; n < count; ++n) labels << section.ChildText(n);
    context.set.PrinterLabels->LoadPrinterLabels(labels);
    return UnitFileVersion::V3_4;
}

// --- System ---

void WriteSystemOptionsXml(UnitXmlElement& candc, const clsSystemOptions& systemOptions) {
    UnitXmlElement& section = candc.AddGroup(QStringLiteral("System"));
    const std::array<bool, 2> options = systemOptions.GetSystemOptions();
    section.AddValue(QStringLiteral("Temperature"), BooleanToText(options[0]));
    section.AddValue(QStringLiteral("Currency"), BooleanToText(options[1]));
}

UnitFileVersion StoreXMLSystemOptionsinObjects(const UnitXmlCursor& candc, int index,
                                               const UnitReadContext& context) {
    const UnitXmlCursor section = Section(candc, index, "System");
    // Temperature is child 0 and Currency child 1, matching the writer's order. Both are converted
    // before the model is set.
    const bool temperature = section.Child(0).ToBoolean();
    const bool currency = section.Child(1).ToBoolean();
    context.set.SystemOptions->SetSystemOptions(temperature, currency);
    return UnitFileVersion::V3_4;
}

// --- The table ---

std::vector<UnitSectionRow> CandCSectionRows() {
    using S = const UnitObjectSet&;
    using G = UnitXmlElement&;
    // Each row pairs a section's child position in the CandC group with its writer and reader.
    // Since Section finds the node by this index alone, and the Default.xml lookup for DeliveryOpt
    // uses the same index, the index must match the section's position in the file.
    return {
        {"CandC", 0, "Language", [](G g, S s) { WriteLanguageXml(g, *s.LanguageLabels); },
         StoreXMLLangAndLabelsDatainObjects},
        {"CandC", 1, "DispSyntax", [](G g, S s) { WriteDisplaySyntaxXml(g, *s.DisplaySyntax); },
         StoreXMLDisplaySyntaxinObjects},
        {"CandC", 2, "Products", [](G g, S s) { WriteProductsXml(g, *s.ProductSetUp); },
         StoreXMLProductSetupinObjects},
        {"CandC", 3, "Calibration", [](G g, S s) { WriteCalibrationXml(g, *s.Calibration); },
         StoreXMLMultiCalibrObjects},
        {"CandC", 4, "ConfigureIO", [](G g, S s) { WriteConfigureIOXml(g, *s.ConfigureIO); },
         StoreXMLConfigureIOinObjects},
        {"CandC", 5, "OEM", [](G g, S s) { WriteOEMMessageXml(g, *s.OEMMessage); },
         StoreXMLOEMMessageinObjects},
        {"CandC", 6, "DeliveryOpt",
         [](G g, S s) { WriteDeliveryOptionsXml(g, *s.DeliveryOptions); },
         StoreXMLDeliveryOptionsinObjects},
        {"CandC", 7, "Reports",
         [](G g, S s) {
             // Reports is the only section built from four objects: both delivery layouts and both
             // shift layouts.
             WriteReportsXml(g, *s.DeliveryReportFormat1, *s.DeliveryReportFormat2,
                             *s.ShiftReportFormat1, *s.ShiftReportFormat2);
         },
         StoreXMLReportFormatsinObjects},
        {"CandC", 8, "Temperature", [](G g, S s) { WriteTemperatureXml(g, *s.Temperature); },
         StoreXMLTemperatureinObjects},
        {"CandC", 9, "ManualCal", [](G g, S s) { WriteManualCalXml(g, *s.ManualCalibration); },
         StoreXMLManualCalibrObjects},
        {"CandC", 10, "Security", [](G g, S s) { WriteSecurityEnableXml(g, *s.SecurityEnable); },
         StoreXMLSecurityPropsinObjects},
        {"CandC", 11, "PrinterLabels", [](G g, S s) { WritePrinterLabelsXml(g, *s.PrinterLabels); },
         StoreXMLPrinterLabelsinObjects},
        {"CandC", 12, "System", [](G g, S s) { WriteSystemOptionsXml(g, *s.SystemOptions); },
         StoreXMLSystemOptionsinObjects},
    };
}
