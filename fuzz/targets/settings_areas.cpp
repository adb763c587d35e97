// Every settings-area parser on any reply: the first byte picks the area, the rest are the reply
// elements (each a length byte and its bytes). Where the area round-trips, the values parsed,
// sent as a payload and parsed again from the unit's answer into a fresh object, come back the
// same; fields the protocol itself loses are left out of the comparison.
#include <QMetaType>

#include "FuzzTarget.h"
#include "model/clsCalibration.h"
#include "model/clsConfigureIO.h"
#include "model/clsDateFormat.h"
#include "model/clsDefaults.h"
#include "model/clsDeliveryOptions.h"
#include "model/clsDeliveryReportFormat.h"
#include "model/clsDisplaySyntax.h"
#include "model/clsLanguageLabels.h"
#include "model/clsManualCalibration.h"
#include "model/clsOEMMessage.h"
#include "model/clsPricing.h"
#include "model/clsPrinterLabels.h"
#include "model/clsPrinterOptions.h"
#include "model/clsProductSetUp.h"
#include "model/clsRelay.h"
#include "model/clsSecurityEnable.h"
#include "model/clsShiftReportFormat.h"
#include "model/clsSystemOptions.h"
#include "model/clsTaxDiscount.h"
#include "model/clsTemperature.h"
#include "model/clsTimeDelays.h"
#include "model/clsUser2.h"
#include "model/clsVersionNumber.h"

namespace {

// The firmware families; an input byte modulo 3 picks one.
const QString kFamilies[] = {QStringLiteral("F0A"), QStringLiteral("F09"), QStringLiteral("F08")};

// Joins "key=value" pairs with ';' and leaves out the keys in `skip`; floats are printed with 9
// significant digits, which is enough to tell any two distinct floats apart, so a round trip that
// shifts a float's value by even one bit fails the comparison.
QString Dump(const KeyedCollection& values, const QStringList& skip = {}) {
    QStringList items;
    for (const QString& key : values.Keys()) {
        if (skip.contains(key)) continue;
        const QVariant item = values.Item(key);
        items << key + u'=' +
                     (item.metaType().id() == QMetaType::Float
                          ? QString::number(item.toFloat(), 'g', 9)
                          : item.toString());
    }
    return items.join(u';');
}

template <typename T>
QString DumpList(const QList<T>& values) {
    QStringList items;
    for (const T v : values) items << QString::number(v);
    return items.join(u',');
}

// The input as one area sees it: at most 120 reply elements, a family name, and `pick`, whose bits
// some areas use to choose options.
struct Context {
    UploadStrings elements;
    QString family;
    quint8 pick;
};

// Each round-trip check follows the same order: a rejected reply ends the check, otherwise the
// payload formatted from the stored values is stored, as a single reply element, into a fresh
// object, and both sets of values must match.
void DisplaySyntax(const Context& c) {
    clsDisplaySyntax area;
    if (!area.StoreUploadString(c.elements)) return;
    area.LogFormatDownloadString();
    clsDisplaySyntax again;
    // The area's own payload must be accepted as a reply by itself.
    FUZZ_CHECK(again.StoreUploadString({area.FormatDownloadString()}));
    FUZZ_CHECK(Dump(again.GetDisplaySyntax()) == Dump(area.GetDisplaySyntax()));
}

void Relay(const Context& c) {
    clsRelay area;
    if (!area.StoreUploadString(c.elements)) return;
    area.LogFormatDownloadString();
    clsRelay again;
    FUZZ_CHECK(again.StoreUploadString({area.FormatDownloadString()}));
    FUZZ_CHECK(Dump(again.GetRelayValues()) == Dump(area.GetRelayValues()));
}

void TimeDelays(const Context& c) {
    clsTimeDelays area;
    if (!area.StoreUploadString(c.elements)) return;
    area.LogFormatDownloadString();
    clsTimeDelays again;
    FUZZ_CHECK(again.StoreUploadString({area.FormatDownloadString()}));
    // Compared directly with ==, not through `Dump`.
    FUZZ_CHECK(again.GetTimeDelays() == area.GetTimeDelays());
}

void DateFormat(const Context& c) {
    clsDateFormat area;
    if (!area.StoreUploadString(c.elements)) return;
    area.LogFormatDownloadString();
    clsDateFormat again;
    FUZZ_CHECK(again.StoreUploadString({area.FormatDownloadString()}));
    FUZZ_CHECK(again.GetDateFormat() == area.GetDateFormat());
}

void Defaults(const Context& c) {
    clsDefaults area;
    if (!area.StoreUploadString(c.family, c.elements)) return;
    area.LogFormatDownloadString();
    clsDefaults again;
    FUZZ_CHECK(again.StoreUploadString(c.family, {area.FormatDownloadString()}));
    // The header carries batch only together with the volume presets.
    const QStringList skip = area.GetVolPresetsValues().Item(QStringLiteral("Enable")).toBool()
                                 ? QStringList()
                                 : QStringList{QStringLiteral("BatchEnable")};
    // With the volume presets disabled `BatchEnable` is skipped, so a value it had in the first
    // object need not survive.
    FUZZ_CHECK(Dump(again.GetVolPresetsValues(), skip) == Dump(area.GetVolPresetsValues(), skip));
    FUZZ_CHECK(Dump(again.GetCurrPresetsValues()) == Dump(area.GetCurrPresetsValues()));
    FUZZ_CHECK(again.GetDefaultsValues() == area.GetDefaultsValues());
}

void PrinterOptions(const Context& c) {
    clsPrinterOptions area;
    if (!area.StoreUploadString(c.family, c.elements)) return;
    // Both records, 0 and 1, are logged, but only record 0 is fed back.
    area.LogFormatDownloadString(c.family, 0);
    area.LogFormatDownloadString(c.family, 1);
    clsPrinterOptions again;
    const QByteArray record = area.FormatDownloadString(c.family, 0);
    // Only the first `kReplyLength` bytes of record 0 are taken, the part that forms a reply.
    FUZZ_CHECK(again.StoreUploadString(c.family, {record.left(clsPrinterOptions::kReplyLength)}));
    FUZZ_CHECK(Dump(again.GetPrinterOptions()) == Dump(area.GetPrinterOptions()));
}

void ConfigureIO(const Context& c) {
    clsConfigureIO area;
    // The result of the store is ignored: even a rejected reply must leave values that format and
    // compare.
    area.StoreUploadString(c.elements);
    area.LogFormatDownloadString();
    const QByteArray payload = area.FormatDownloadString();
    const KeyedCollection values = area.GetConfigureIOValues();
    // An address of zero must give an empty payload, and then there is nothing to round-trip.
    if (values.Item(QStringLiteral("Address")).toInt() == 0) {
        FUZZ_CHECK(payload.isEmpty());
        return;
    }
    clsConfigureIO again;
    // The result of this store is not checked; only the values that come out of it are compared.
    again.StoreUploadString({payload});
    // Only the interlock carries a lock type, only the remote display a source.
    QStringList skip;
    if (!values.Item(QStringLiteral("InterlockEnable")).toBool())
        skip << QStringLiteral("LockType");
    if (!values.Item(QStringLiteral("RemoteDisplay")).toBool())
        skip << QStringLiteral("DisplaySource");
    // Keys left out above are those for a disabled interlock or remote display; for example, with
    // `InterlockEnable` false, `LockType` is not compared.
    FUZZ_CHECK(Dump(again.GetConfigureIOValues(), skip) == Dump(values, skip));
}

void Temperature(const Context& c) {
    clsTemperature area;
    if (!area.StoreUploadString(c.elements)) return;
    area.LogFormatDownloadString();
    const KeyedCollection values = area.GetTemperatureValues();
    clsTemperature again;
    // A zero byte is placed before the payload before it is stored again as a reply.
    FUZZ_CHECK(again.StoreUploadString({QByteArray(1, '\0') + area.FormatDownloadString()}));
    // Celsius values are cut to a tenth on each way, so only Fahrenheit settings come back
    // unchanged; the probe reading is never sent.
    if (values.Item(QStringLiteral("Units")).toBool()) {
        // Reached only when `Units` is true; the probe temperature is never compared.
        const QStringList skip = {QStringLiteral("ProbeTemp")};
        FUZZ_CHECK(Dump(again.GetTemperatureValues(), skip) == Dump(values, skip));
    }
}

// Only exercised: every label index from 0 to `kLabelCount` - 1 is formatted, and nothing is
// compared.
void LanguageLabels(const Context& c) {
    clsLanguageLabels area;
    area.StoreUploadString(c.elements);
    for (quint8 i = 0; i < clsLanguageLabels::kLabelCount; ++i) area.FormatDownloadString(i);
}

void OEMMessage(const Context& c) {
    clsOEMMessage area;
    area.StoreUploadString(c.elements);
    area.LogFormatDownloadString();
    area.FormatDownloadString();
}

void PrinterLabels(const Context& c) {
    clsPrinterLabels area;
    area.StoreUploadString(c.elements);
    // Formats every label from 0 to `kLabelCount` - 1 with no check on the result.
    for (int n = 0; n < clsPrinterLabels::kLabelCount; ++n) area.FormatDownloadString(n);
}

void DeliveryOptions(const Context& c) {
    clsDeliveryOptions area;
    area.StoreUploadString(c.elements);
    // Logs parts 0 to 5 for the chosen family.
    for (qint16 part = 0; part <= 5; ++part) area.LogFormatDownloadString(part, c.family);
    // Setting the options just read back must be accepted.
    FUZZ_CHECK(area.SetDeliveryOptions(area.GetDeliveryOptions()));
}

void ReportFormats(const Context& c) {
    clsDeliveryReportFormat ticket;
    ticket.StoreUploadString(c.elements);
    ticket.FormatDownloadString();
    clsShiftReportFormat shift;
    // The same elements are given to both report formats, each on its own object.
    shift.StoreUploadString(c.elements);
    shift.FormatDownloadString();
}

void Products(const Context& c) {
    clsProductSetUp area;
    // Defaults come first; then meter ids, then product info, using a temperature area parsed from
    // element 1, which is an empty array when there are fewer than two elements.
    area.InitializeDefaults();
    area.StoreUploadStringMeterId(c.elements);
    clsTemperature temperature;
    temperature.StoreUploadString({c.elements.value(1)});
    area.StoreUploadStringProductInfo(c.elements, temperature);
    // Bit 0 of `pick` picks the meter-id option and bit 1 the product-info option.
    area.FormatDownloadStringMeterId(c.pick & 1);
    // Slots 0 through `kProductSlotCount` inclusive are formatted.
    for (quint8 slot = 0; slot <= kProductSlotCount; ++slot)
        area.FormatDownloadStringProductInfo(slot, c.pick & 2);
    FUZZ_CHECK(area.SetMeterInfo(area.GetMeterinfo()));
}

void Calibration(const Context& c) {
    clsCalibration area;
    // Bits 0–1 and 2–5 of `pick` choose the volume's position: pick 45 gives 45 & 3 = 1 and (45 >>
    // 2) & 15 = 11.
    area.SetNTCVolume(c.pick & 3, (c.pick >> 2) & 15, 1.0f);
    area.StoreUploadString(c.elements);
    area.FormatDownloadString(c.pick);
    // Tables 0 through `kCalibTableCount` inclusive are asked for, for both calibration areas.
    for (quint8 t = 0; t <= kCalibTableCount; ++t) area.GetValidCalibPointsCount(t);
    clsManualCalibration manual;
    manual.StoreUploadString(c.elements);
    for (quint8 t = 0; t <= kCalibTableCount; ++t) manual.GetManualCalibRecord(t);
}

void PricingAndTax(const Context& c) {
    clsPricing pricing;
    // Formats and logs run only after a successful store, over codes 0 through `kCodeCount` + 1.
    if (pricing.StoreUploadString(c.elements)) {
        for (quint8 code = 0; code <= clsPricing::kCodeCount + 1; ++code) {
            pricing.FormatDownloadString(code);
            pricing.LogFormatDownloadString(code);
        }
    }
    clsTaxDiscount tax;
    if (tax.StoreUploadString(c.elements)) {
        for (int i = 0; i <= clsTaxDiscount::kLineCount; ++i) {
            tax.FormatDownloadString(static_cast<quint8>(i));
            tax.LogFormatDownloadString(static_cast<quint8>(i));
        }
    }
}

// Four small areas are each given the same elements; only the version number is checked, by
// setting what was read.
void SmallAreas(const Context& c) {
    clsSecurityEnable security;
    security.StoreUploadString(c.elements);
    security.FormatDownloadString();
    clsSystemOptions options;
    options.StoreUploadString(c.elements);
    clsUser2 user;
    user.StoreUploadString(c.elements);
    user.LogFormatDownloadString();
    clsVersionNumber version;
    version.StoreUploadString(c.elements);
    FUZZ_CHECK(version.SetVersionNumber(version.GetVersionNumber()));
}

using AreaCheck = void (*)(const Context&);
// The order of this table fixes which first byte runs which check: with 17 entries, byte 0 and
// byte 17 both run `DisplaySyntax`, and byte 16 runs `SmallAreas`.
const AreaCheck kAreas[] = {
    DisplaySyntax, Relay,       TimeDelays,     DateFormat,    Defaults,      PrinterOptions,
    ConfigureIO,   Temperature, LanguageLabels, OEMMessage,    PrinterLabels, DeliveryOptions,
    ReportFormats, Products,    Calibration,    PricingAndTax, SmallAreas};
// The element count is taken from the array, so adding a check needs no other change.
constexpr int kAreaCount = sizeof(kAreas) / sizeof(kAreas[0]);

}  // namespace

QDT_FUZZ_TARGET(settings_areas) {
    FuzzInput in(data, size);
    Context c;
    // Input bytes are used in order: the first picks the area, the second the family, the third
    // `pick`, and the rest are split into pieces.
    const AreaCheck area = kAreas[in.Byte() % kAreaCount];
    c.family = kFamilies[in.Byte() % 3];
    c.pick = in.Byte();
    while (!in.AtEnd() && c.elements.size() < 120) c.elements << in.Piece();
    // Pieces are collected until the input ends or 120 are taken, so the area never sees more than
    // 120 elements.
    area(c);
    return 0;
}
