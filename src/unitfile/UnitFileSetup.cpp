// The eleven sections of the "Setup" group.

#include "core/modDecimalThousand.h"
#include "model/ItemConversion.h"
#include "model/clsDateFormat.h"
#include "model/clsDefaults.h"
#include "model/clsPricing.h"
#include "model/clsPrinterOptions.h"
#include "model/clsRelay.h"
#include "model/clsSystemAddress.h"
#include "model/clsTaxDiscount.h"
#include "model/clsTimeDate.h"
#include "model/clsTimeDelays.h"
#include "model/clsUser1.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"
#include "model/clsVersionNumber.h"
#include "unitfile/UnitFileSections.h"

namespace {

// The model's item code for a line whose file text is -1. The writer prints it back as "-1" and
// the reader maps -1 to it, so the value round-trips.
constexpr quint8 kItemWrittenAsMinusOne = 99;

// The section element at `index` of a group, named for fault reports.
UnitXmlCursor Section(const UnitXmlCursor& group, int index, const char* name) {
    // The section is found by position, not by name. Faults are reported under the group's label,
    // a slash and `name`.
    const UnitXmlCursor section = group.Child(index);
    return UnitXmlCursor(section.Node(), group.Section() + u'/' + QString::fromLatin1(name));
}

// The same section of the default file, for the completion of an older section.
UnitXmlCursor DefaultSection(const UnitReadContext& context, const char* group, int index,
                             const char* name) {
    // Without a loaded default file no older section can be completed, so the read fails with a
    // fault that names Default.xml.
    if (!context.defaults) {
        throw UnitFileReadError{QStringLiteral("Default.xml"), QString(), QString(),
                                QStringLiteral("not loaded")};
    }
    // The same group and position in the default file. Its faults carry "Default.xml " in front of
    // the group and name, so they can be told from faults in the file being read.
    const UnitXmlCursor defaultGroup = UnitGroup(*context.defaults, group);
    const UnitXmlCursor section = defaultGroup.Child(index);
    return UnitXmlCursor(section.Node(), QStringLiteral("Default.xml ") +
                                             QString::fromLatin1(group) + u'/' +
                                             QString::fromLatin1(name));
}

// A model that refused the values it was given: the fault names them all.
[[noreturn]] void FailSet(const UnitXmlCursor& section, const QStringList& texts = {}) {
    // One fault for a refused Set call. The offered texts are joined with ", ", so the report
    // shows every value the model was given.
    section.Fail(QStringLiteral("values refused"), texts.join(QStringLiteral(", ")));
}

// Collects the values in the order Keys gives them, each turned to text, and reports them through
// the list form.
[[noreturn]] void FailSet(const UnitXmlCursor& section, const KeyedCollection& values) {
    QStringList texts;
    for (const QString& key : values.Keys()) texts << values.Item(key).toString();
    FailSet(section, texts);
}

// Each flag's number is appended with no separator, so flags 1, 0, 1 become "101". One character
// per flag holds only while every flag stays between 0 and 9.
QString Flags(const auto& flags) {
    QString text;
    for (const auto flag : flags) text += QString::number(flag);
    return text;
}

// The digit at `position` of a flag text as a number; anything but a digit fails.
int FlagDigit(const UnitXmlCursor& element, const QString& text, int position) {
    // For example, position 3 of "101" fails as too few flags. '7' at a valid position returns 7.
    if (position >= text.size()) element.Fail(QStringLiteral("too few flags"), text);
    const QChar c = text[position];
    if (c < u'0' || c > u'9') element.Fail(QStringLiteral("a flag is not a digit"), text);
    return c.unicode() - u'0';
}

}  // namespace

// --- Pricing ---

void WritePricingXml(UnitXmlElement& setup, const clsPricing& pricing) {
    // Each code writes two values, PriceN then TDCodeN, with N counted from 1. The reader
    // therefore finds code k's price at child 2k and its tax code at 2k+1; k = 2 reads children 4
    // and 5.
    UnitXmlElement& section = setup.AddGroup(QStringLiteral("Pricing"));
    for (int k = 0; k < clsPricing::kCodeCount; ++k) {
        const PriceCodeRecord rec = pricing.GetPriceCodeRecord(quint8(k));
        section.AddValue(QStringLiteral("Price%1").arg(k + 1), SingleToText(rec.Price));
        section.AddValue(QStringLiteral("TDCode%1").arg(k + 1), QString::number(rec.TDCode));
    }
}

UnitFileVersion StoreXMLPricingDatainObjects(const UnitXmlCursor& setup, int index,
                                             const UnitReadContext& context) {
    const UnitXmlCursor section = Section(setup, index, "Pricing");
    for (int k = 0; k < clsPricing::kCodeCount; ++k) {
        PriceCodeRecord rec;
        // The record's Code is 1-based, while the slot passed to the setter is 0-based.
        rec.Code = quint8(k + 1);
        rec.TDCode = section.Child(2 * k + 1).ToByte();
        rec.Price = section.Child(2 * k).ToSingle();
        // The first refused code stops the read; the codes stored before it stay in the set.
        if (!context.set.Pricing->SetPriceCodeRecord(rec, quint8(k))) FailSet(section);
    }
    // Only for the open file, and only after every record was accepted, every code is marked
    // changed. A read that fails midway marks none.
    if (context.openFile) {
        for (int k = 0; k < clsPricing::kCodeCount; ++k)
            context.set.Pricing->PriceChanged(quint8(k));
    }
    // Pricing has a single layout, so this reader always answers the current version.
    return UnitFileVersion::V3_4;
}

// --- TaxDiscount ---

void WriteTaxDiscountXml(UnitXmlElement& setup, const clsTaxDiscount& taxDiscount) {
    UnitXmlElement& section = setup.AddGroup(QStringLiteral("TaxDiscount"));
    for (int g = 0; g < clsTaxDiscount::kCodeCount; ++g) {
        // Codes are named by their first line: group g is TDCode(g × kLinesPerCode + 1), so the
        // first group is TDCode1.
        const int first = g * clsTaxDiscount::kLinesPerCode;
        UnitXmlElement& code = section.AddGroup(QStringLiteral("TDCode%1").arg(first + 1));
        for (int m = 1; m <= clsTaxDiscount::kLinesPerCode; ++m) {
            // The model numbers lines flatly across codes. Line m of group g is index first + m -
            // 1, the same index the reader computes.
            const TaxDiscountLineRecord rec = taxDiscount.GetTaxDiscountLine(quint8(first + m - 1));
            UnitXmlElement& line = code.AddGroup(QStringLiteral("Line%1").arg(m));
            line.AddValue(QStringLiteral("Item"), rec.Item == kItemWrittenAsMinusOne
                                                      ? QStringLiteral("-1")
                                                      : QString::number(rec.Item));
            line.AddValue(QStringLiteral("Value"), SingleToText(rec.Value));
            line.AddValue(QStringLiteral("Assign"), Flags(rec.Assign));
        }
    }
}

UnitFileVersion StoreXMLTaxingDatainObjects(const UnitXmlCursor& setup, int index,
                                            const UnitReadContext& context) {
    const UnitXmlCursor section = Section(setup, index, "TaxDiscount");
    for (int g = 0; g < clsTaxDiscount::kCodeCount; ++g) {
        const UnitXmlCursor code = section.Child(g);
        for (int m = 1; m <= clsTaxDiscount::kLinesPerCode; ++m) {
            const UnitXmlCursor line = code.Child(m - 1);
            TaxDiscountLineRecord rec;
            rec.TDCode = quint8(g + 1);
            rec.Line = quint8(m);
            const UnitXmlCursor item = line.Child(0);
            float asNumber = 0.0f;
            // -1 is matched as a number through TextToSingle, so any text it reads as -1 maps to
            // the sentinel. Any other text must pass ToByte.
            if (TextToSingle(item.Text(), &asNumber) && asNumber == -1.0f) {
                rec.Item = kItemWrittenAsMinusOne;
            } else {
                rec.Item = item.ToByte();
            }
            rec.Value = line.Child(1).ToSingle();
            const UnitXmlCursor assign = line.Child(2);
            const QString flags = assign.Text();
            // More characters than Assign has slots fail. Fewer leave the remaining flags at the
            // record's initial values.
            if (flags.size() > int(rec.Assign.size())) {
                assign.Fail(QStringLiteral("more than six flags"), flags);
            }
            for (int c = 0; c < flags.size(); ++c)
                rec.Assign[c] = quint8(FlagDigit(assign, flags, c));
            // The flat line index, for example g = 1 and m = 1 give kLinesPerCode, the first line
            // of the second code.
            const int r = g * clsTaxDiscount::kLinesPerCode + m - 1;
            // A refused line is reported on the line element, not on the whole section.
            if (!context.set.TaxDiscount->SetTaxDiscountLine(rec, quint8(r))) FailSet(line);
        }
    }
    return UnitFileVersion::V3_4;
}

// --- Defaults ---

namespace {
// Parallel to kVolumeKeys: position i pairs a file element with a model key. Only the three
// presets differ in name, for example P1 and Preset1.
const char* const kVolumeElements[] = {
    "Enable",   "P1",       "P2",       "P3",       "TankLoad", "BatchEnable", "Product1",
    "Product2", "Product3", "Product4", "Product5", "Product6", "Product7",    "Product8"};
const char* const kVolumeKeys[] = {"Enable",      "Preset1",  "Preset2",  "Preset3",  "TankLoad",
                                   "BatchEnable", "Product1", "Product2", "Product3", "Product4",
                                   "Product5",    "Product6", "Product7", "Product8"};
// Must equal the length of both volume arrays; the currency count likewise matches its two arrays.
constexpr int kVolumeCount = 14;
const char* const kCurrencyElements[] = {"Enable", "P1", "P2", "P3"};
const char* const kCurrencyKeys[] = {"Enable", "Preset1", "Preset2", "Preset3"};
constexpr int kCurrencyCount = 4;
}  // namespace

void WriteDefaultsXml(UnitXmlElement& setup, const clsDefaults& defaults) {
    UnitXmlElement& section = setup.AddGroup(QStringLiteral("Defaults"));
    // QList::value gives 0 for a missing entry, so both Pre and Post are always written.
    const QList<quint8> modes = defaults.GetDefaultsValues();
    section.AddValue(QStringLiteral("Pre"), QString::number(modes.value(0)));
    section.AddValue(QStringLiteral("Post"), QString::number(modes.value(1)));
    UnitXmlElement& presets = section.AddGroup(QStringLiteral("Presets"));
    UnitXmlElement& volume = presets.AddGroup(QStringLiteral("Volume"));
    const KeyedCollection volumeValues = defaults.GetVolPresetsValues();
    for (int i = 0; i < kVolumeCount; ++i) {
        volume.AddValue(QString::fromLatin1(kVolumeElements[i]),
                        UnitValueText(volumeValues.Item(QString::fromLatin1(kVolumeKeys[i]))));
    }
    UnitXmlElement& currency = presets.AddGroup(QStringLiteral("Currency"));
    const KeyedCollection currencyValues = defaults.GetCurrPresetsValues();
    for (int i = 0; i < kCurrencyCount; ++i) {
        currency.AddValue(
            QString::fromLatin1(kCurrencyElements[i]),
            UnitValueText(currencyValues.Item(QString::fromLatin1(kCurrencyKeys[i]))));
    }
}

UnitFileVersion StoreXMLDefaultsDatainObjects(const UnitXmlCursor& setup, int index,
                                              const UnitReadContext& context) {
    const UnitXmlCursor section = Section(setup, index, "Defaults");
    // Pre and Post are read by position into a two-entry list. A refused pair fails before any
    // preset is read.
    const QList<quint8> modes{section.Child(0).ToByte(), section.Child(1).ToByte()};
    if (!context.set.Defaults->SetDefaultsValues(modes)) FailSet(section);

    const UnitXmlCursor presets = section.Child(2);
    const UnitXmlCursor volume = presets.Child(0);
    KeyedCollection volumeValues;
    // The first four volume values, Enable and the three presets, always come from the file,
    // whatever its age.
    for (int i = 0; i < 4; ++i)
        volumeValues.Add(QString::fromLatin1(kVolumeKeys[i]), volume.ChildText(i));

    // The group the later values come from: the file's, or for an older file the default
    // file's (the start modes and the currency group always come from the file).
    UnitXmlCursor source = volume;
    UnitFileVersion verdict = UnitFileVersion::V3_4;
    // Traced by the volume group's child count. With 4 children, source switches to the default
    // file before TankLoad, so TankLoad and the eight products come from it and the verdict stays
    // current. With 5, TankLoad comes from the file, the switch follows, only the products come
    // from the default file, and the verdict is 3.0. With 14, everything is read from the file.
    if (context.upgrade) {
        // The lookup is deferred, so the default file is needed only when a switch actually
        // happens.
        auto defaultVolume = [&] {
            return DefaultSection(context, "Setup", index, "Defaults").Child(2).Child(0);
        };
        if (volume.ChildCount() < 5) source = defaultVolume();
        volumeValues.Add(QString::fromLatin1(kVolumeKeys[4]), source.ChildText(4));
        if (source.ChildCount() == 5) {
            source = defaultVolume();
            verdict = UnitFileVersion::V3_0;
        }
    } else {
        // The plain reader takes TankLoad and every later volume value from the file.
        volumeValues.Add(QString::fromLatin1(kVolumeKeys[4]), source.ChildText(4));
    }
    for (int i = 5; i < kVolumeCount; ++i) {
        volumeValues.Add(QString::fromLatin1(kVolumeKeys[i]), source.ChildText(i));
    }
    // A refusal is reported with all fourteen values offered, including those taken from the
    // default file.
    if (!context.set.Defaults->SetVolPresetsValues(volumeValues)) FailSet(volume, volumeValues);

    // The currency presets are always read from the file, four positions in key order.
    const UnitXmlCursor currency = presets.Child(1);
    KeyedCollection currencyValues;
    for (int i = 0; i < kCurrencyCount; ++i) {
        currencyValues.Add(QString::fromLatin1(kCurrencyKeys[i]), currency.ChildText(i));
    }
    if (!context.set.Defaults->SetCurrPresetsValues(currencyValues))
        FailSet(currency, currencyValues);
    return verdict;
}

// --- Relay ---

void WriteRelayXml(UnitXmlElement& setup, const clsRelay& relay) {
    UnitXmlElement& section = setup.AddGroup(QStringLiteral("Relay"));
    const KeyedCollection values = relay.GetRelayValues();
    // SlowFlow is written as "Slow" and AdvanceStop as "Advance". The reader maps positions 0 and
    // 1 back to the same keys.
    section.AddValue(QStringLiteral("Slow"),
                     UnitValueText(values.Item(QStringLiteral("SlowFlow"))));
    section.AddValue(QStringLiteral("Advance"),
                     UnitValueText(values.Item(QStringLiteral("AdvanceStop"))));
}

UnitFileVersion StoreXMLRelayDatainObjects(const UnitXmlCursor& setup, int index,
                                           const UnitReadContext& context) {
    const UnitXmlCursor section = Section(setup, index, "Relay");
    KeyedCollection values;
    values.Add(QStringLiteral("SlowFlow"), section.ChildText(0));
    values.Add(QStringLiteral("AdvanceStop"), section.ChildText(1));
    if (!context.set.Relay->SetRelayValues(values)) FailSet(section, values);
    return UnitFileVersion::V3_4;
}

// --- Security (the three setup users) ---

void WriteUsersXml(UnitXmlElement& setup, const clsUser1& user1, const clsUser2& user2,
                   const clsUser3& user3) {
    UnitXmlElement& section = setup.AddGroup(QStringLiteral("Security"));
    // User 1 is a bare passcode element. Users 2 and 3 are groups holding Pass and Assign, which
    // sets the child positions the reader uses.
    section.AddValue(QStringLiteral("User1"), user1.GetPasscode());
    UnitXmlElement& second = section.AddGroup(QStringLiteral("User2"));
    second.AddValue(QStringLiteral("Pass"), user2.GetPasscode());
    second.AddValue(QStringLiteral("Assign"), Flags(user2.GetAssignments()));
    UnitXmlElement& third = section.AddGroup(QStringLiteral("User3"));
    third.AddValue(QStringLiteral("Pass"), user3.GetPasscode());
    third.AddValue(QStringLiteral("Assign"), Flags(user3.GetAssignments()));
}

namespace {
// The thirteen flags of a user's "Assign": its first thirteen characters, each a digit.
clsSetupUser::Assignments ReadAssignments(const UnitXmlCursor& user) {
    // Assign is the user's second child. Characters beyond kAssignmentCount are ignored, while a
    // shorter text or a non-digit fails through FlagDigit.
    const UnitXmlCursor assign = user.Child(1);
    const QString text = assign.Text();
    clsSetupUser::Assignments flags{};
    for (int k = 0; k < clsSetupUser::kAssignmentCount; ++k) {
        flags[k] = qint16(FlagDigit(assign, text, k));
    }
    return flags;
}
}  // namespace

UnitFileVersion StoreXMLSecurityDatainObjects(const UnitXmlCursor& setup, int index,
                                              const UnitReadContext& context) {
    const UnitXmlCursor section = Section(setup, index, "Security");
    // No result of these calls is tested. They run in order, so a fault while reading user 3
    // leaves users 1 and 2 already changed in the set.
    context.set.User1->ChangePasscode(section.ChildText(0));
    const UnitXmlCursor second = section.Child(1);
    context.set.User2->ChangePasscode(second.ChildText(0));
    context.set.User2->ChangeAssignments(ReadAssignments(second));
    const UnitXmlCursor third = section.Child(2);
    context.set.User3->ChangePasscode(third.ChildText(0));
    context.set.User3->ChangeAssignments(ReadAssignments(third));
    return UnitFileVersion::V3_4;
}

// --- PrinterOpt ---

void WritePrinterOptionsXml(UnitXmlElement& setup, const clsPrinterOptions& printerOptions) {
    UnitXmlElement& section = setup.AddGroup(QStringLiteral("PrinterOpt"));
    const KeyedCollection values = printerOptions.GetPrinterOptions();
    // Parallel to keys: five values, with Font last at position 4.
    const char* const elements[] = {"Enable", "Type", "Advance", "TestPrint", "Font"};
    const char* const keys[] = {"Enable", "PrinterType", "Advance", "TestPrint", "PrinterFont"};
    for (int i = 0; i < 5; ++i) {
        section.AddValue(QString::fromLatin1(elements[i]),
                         UnitValueText(values.Item(QString::fromLatin1(keys[i]))));
    }
}

UnitFileVersion StoreXMLPrinterOptsDatainObjects(const UnitXmlCursor& setup, int index,
                                                 const UnitReadContext& context) {
    const UnitXmlCursor section = Section(setup, index, "PrinterOpt");
    KeyedCollection values;
    // Positions 0 to 3 always come from the file. Only the font at position 4 may come from the
    // default file.
    const char* const keys[] = {"Enable", "PrinterType", "Advance", "TestPrint"};
    for (int i = 0; i < 4; ++i) values.Add(QString::fromLatin1(keys[i]), section.ChildText(i));
    UnitXmlCursor source = section;
    UnitFileVersion verdict = UnitFileVersion::V3_4;
    // An upgrade read of a section with fewer than five children takes the font from the default
    // file and answers 3.2.
    if (context.upgrade && section.ChildCount() < 5) {
        source = DefaultSection(context, "Setup", index, "PrinterOpt");
        verdict = UnitFileVersion::V3_2;
    }
    values.Add(QStringLiteral("PrinterFont"), source.ChildText(4));
    // A refusal is reported against the file's section even when the font came from the default
    // file.
    if (!context.set.PrinterOptions->SetPrinterOptions(values)) FailSet(section, values);
    return verdict;
}

// --- DateFormat ---

void WriteDateFormatXml(UnitXmlElement& setup, const clsDateFormat& dateFormat) {
    UnitXmlElement& section = setup.AddGroup(QStringLiteral("DateFormat"));
    // QList::value writes 0 for any of the four entries the model does not return.
    const QList<quint8> values = dateFormat.GetDateFormat();
    const char* const elements[] = {"Year", "Month", "Seq", "Sep"};
    for (int i = 0; i < 4; ++i) {
        section.AddValue(QString::fromLatin1(elements[i]), QString::number(values.value(i)));
    }
}

UnitFileVersion StoreXMLDateFormatDatainObjects(const UnitXmlCursor& setup, int index,
                                                const UnitReadContext& context) {
    const UnitXmlCursor section = Section(setup, index, "DateFormat");
    QList<quint8> values;
    // Four bytes by position, in the order Year, Month, Seq, Sep, as the writer emits them.
    for (int i = 0; i < 4; ++i) values << section.Child(i).ToByte();
    if (!context.set.DateFormat->SetDateFormat(values)) FailSet(section);
    return UnitFileVersion::V3_4;
}

// --- TimeDate ---

void WriteTimeDateXml(UnitXmlElement& setup, const clsTimeDate& timeDate) {
    UnitXmlElement& section = setup.AddGroup(QStringLiteral("TimeDate"));
    const KeyedCollection values = timeDate.GetTimeDate();
    // All six clock values are written, minute and second included, though the reader takes only
    // four.
    const char* const elements[] = {"Mon", "Day", "Year", "Hour", "Min", "Sec"};
    const char* const keys[] = {"Month", "Day", "Year", "Hour", "Minute", "Second"};
    for (int i = 0; i < 6; ++i) {
        section.AddValue(QString::fromLatin1(elements[i]),
                         UnitValueText(values.Item(QString::fromLatin1(keys[i]))));
    }
}

UnitFileVersion StoreXMLTimeDateDatainObjects(const UnitXmlCursor& setup, int index,
                                              const UnitReadContext& context) {
    const UnitXmlCursor section = Section(setup, index, "TimeDate");
    KeyedCollection values;
    // Only positions 0 to 3 are touched, so a file lacking Min and Sec still loads. The result of
    // SetTimeDate is not tested.
    const char* const keys[] = {"Month", "Day", "Year", "Hour"};
    for (int i = 0; i < 4; ++i) values.Add(QString::fromLatin1(keys[i]), section.ChildText(i));
    context.set.TimeDate->SetTimeDate(values);
    return UnitFileVersion::V3_4;
}

// --- TDelay ---

void WriteTimeDelaysXml(UnitXmlElement& setup, const clsTimeDelays& timeDelays) {
    UnitXmlElement& section = setup.AddGroup(QStringLiteral("TDelay"));
    const QList<qint16> values = timeDelays.GetTimeDelays();
    // The three delays by position; QList::value writes 0 for a missing entry.
    const char* const elements[] = {"BackLight", "Display", "VolDisplay"};
    for (int i = 0; i < 3; ++i) {
        section.AddValue(QString::fromLatin1(elements[i]), QString::number(values.value(i)));
    }
}

UnitFileVersion StoreXMLTimeDelaysDatainObjects(const UnitXmlCursor& setup, int index,
                                                const UnitReadContext& context) {
    const UnitXmlCursor section = Section(setup, index, "TDelay");
    QList<qint16> values;
    // Read back by the same positions as the writer. A refused list fails the whole section.
    for (int i = 0; i < 3; ++i) values << section.Child(i).ToInteger();
    if (!context.set.TimeDelays->SetTimeDelays(values)) FailSet(section);
    return UnitFileVersion::V3_4;
}

// --- Version ---

namespace {
// Parallel to kVersionKeys, for example HeadNum pairs with HeadNo.
const char* const kVersionElements[] = {"HeadNum", "HeadBoot", "IBNum", "IBBoot"};
const char* const kVersionKeys[] = {"HeadNo", "HeadBootNo", "IBNo", "IBBootNo"};
}  // namespace

void WriteVersionXml(UnitXmlElement& setup, const clsVersionNumber& version) {
    UnitXmlElement& section = setup.AddGroup(QStringLiteral("Version"));
    const KeyedCollection values = version.GetVersionNumber();
    for (int i = 0; i < 4; ++i) {
        section.AddValue(QString::fromLatin1(kVersionElements[i]),
                         UnitValueText(values.Item(QString::fromLatin1(kVersionKeys[i]))));
    }
}

UnitFileVersion StoreXMLVersionDatainObjects(const UnitXmlCursor& setup, int index,
                                             const UnitReadContext& context) {
    const UnitXmlCursor section = Section(setup, index, "Version");
    KeyedCollection values;
    for (int i = 0; i < 4; ++i) {
        values.Add(QString::fromLatin1(kVersionKeys[i]), section.ChildText(i));
    }
    if (!context.set.VersionNumber->SetVersionNumber(values)) FailSet(section, values);
    return UnitFileVersion::V3_4;
}

// --- SystemAdd ---

void WriteSystemAddressXml(UnitXmlElement& setup, const clsSystemAddress& systemAddress) {
    UnitXmlElement& section = setup.AddGroup(QStringLiteral("SystemAdd"));
    // The address is indexed by position, 0 to 2, written as HeadAdd, IBAdd and Port.
    const clsSystemAddress::Address address = systemAddress.GetSystemAddress();
    const char* const elements[] = {"HeadAdd", "IBAdd", "Port"};
    for (int i = 0; i < 3; ++i) {
        section.AddValue(QString::fromLatin1(elements[i]), QString::number(address[i]));
    }
}

UnitFileVersion StoreXMLSystemAddrDatainObjects(const UnitXmlCursor& setup, int index,
                                                const UnitReadContext& context) {
    const UnitXmlCursor section = Section(setup, index, "SystemAdd");
    clsSystemAddress::Address address{};
    // Three bytes by position into the same layout. No result of SetSystemAddress is tested.
    for (int i = 0; i < 3; ++i) address[i] = section.Child(i).ToByte();
    context.set.SystemAddress->SetSystemAddress(address);
    return UnitFileVersion::V3_4;
}
