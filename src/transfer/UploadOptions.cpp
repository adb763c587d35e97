/*
 * Builds, once, the table of 29 upload options that Upload walks in order, along with the helpers
 * it uses for label masks and progress percentages. Factory helpers fill in each UploadOption.
 * NotRead leaves the row at -1, so the option is skipped and adds no steps. Single makes one
 * request without parameters that counts as one step, and Several makes one request per parameter
 * with a step after each reply. Each parser lambda forwards replies to one area of the
 * UnitObjectSet carried by the UploadTarget, and the options that differ are adjusted after they
 * are built. Options are appended in number order, so a list index equals the option number, and
 * name lookups by index rely on this.
 */
#include "transfer/UploadOptions.h"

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
#include "model/clsUser1.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"
#include "model/clsVersionNumber.h"

namespace {

// The char cast keeps only the low eight bits of value; every value passed here lies in 0..99.
QByteArray Byte(int value) {
    return QByteArray(1, static_cast<char>(value));
}

// One request per value, the value as its one parameter byte.
QList<UploadRequest> ByteRequests(const QList<int>& values, bool elementIsIndex = false,
                                  int elementOffset = 0) {
    QList<UploadRequest> list;
    for (int i = 0; i < values.size(); ++i) {
        UploadRequest r;
        r.params = Byte(values.at(i));
        r.value = values.at(i);
        // With elementIsIndex false, the element is value minus offset: Range(1, 15) with offset 1
        // puts value 1 at element 0 and value 15 at element 14, filling a 15-element list.
        r.element = elementIsIndex ? i : values.at(i) - elementOffset;
        list.append(r);
    }
    return list;
}

// Both bounds are inclusive; if first is greater than last, the list is empty.
QList<int> Range(int first, int last) {
    QList<int> values;
    for (int v = first; v <= last; ++v) values.append(v);
    return values;
}

// One default request: empty params, row -1 (so the option's own row is used), element 0, value 0.
QList<UploadRequest> One() {
    return {UploadRequest{}};
}

// The row stays -1 and steps stays 0, so Upload skips the option and UploadStepCount ignores it;
// only its label is kept, and it still holds its index in the name list.
UploadOption NotRead(int number, const char* labelId) {
    UploadOption o;
    o.number = number;
    o.labelId = QString::fromLatin1(labelId);
    return o;
}

// An option of one request without parameters, parsed on arrival: one step.
UploadOption Single(int number, const char* labelId, UploadParser parse, int marker = -1) {
    UploadOption o;
    o.number = number;
    o.labelId = QString::fromLatin1(labelId);
    // The option number doubles as the read row that UploadOptionRun sends.
    o.row = number;
    o.requests = One();
    o.marker = marker;
    o.steps = 1;
    o.parse = std::move(parse);
    return o;
}

// An option of several requests, a step after each reply.
UploadOption Several(int number, const char* labelId, QList<UploadRequest> requests,
                     UploadPlacement placement, int listSize, UploadPrefix prefix,
                     UploadParser parse) {
    UploadOption o;
    o.number = number;
    o.labelId = QString::fromLatin1(labelId);
    o.row = number;
    // The step count is taken before requests is moved away on the next line.
    o.steps = static_cast<int>(requests.size());
    o.requests = std::move(requests);
    o.placement = placement;
    o.listSize = listSize;
    o.prefix = prefix;
    // Progress advances after every reply, so the step count must equal the number of requests.
    o.stepPerReply = true;
    o.parse = std::move(parse);
    return o;
}

QList<UploadOption> BuildOptions() {
    using P = UploadPlacement;
    using X = UploadPrefix;
    QList<UploadOption> t;
    // Replies collect at elements 0..14 and are parsed together once the 15th arrives; a failed
    // request is reported as, for example, "0-7".
    t << Several(0, "06120107", ByteRequests(Range(1, 15), false, 1), P::Collected, 15,
                 X::OptionAndParameter, [](const UploadTarget& u, const UploadStrings& s) {
                     return u.set.Pricing->StoreUploadString(s);
                 });
    t << Several(1, "06120108", ByteRequests(Range(1, 15), false, 1), P::Collected, 15,
                 X::OptionAndParameter, [](const UploadTarget& u, const UploadStrings& s) {
                     return u.set.TaxDiscount->StoreUploadString(s);
                 });
    t << Single(2, "06120109", [](const UploadTarget& u, const UploadStrings& s) {
        return u.set.Defaults->StoreUploadString(u.family, s);
    });
    t << Single(3, "06120110", [](const UploadTarget& u, const UploadStrings& s) {
        return u.set.Relay->StoreUploadString(s);
    });
    // Each user reply goes to the user its first byte names, whatever index was asked for; a
    // reply that names no user is stored nowhere and refused.
    t << Several(4, "06120100", ByteRequests(Range(0, 2), true), P::Alone, 1, X::OptionAndParameter,
                 [](const UploadTarget& u, const UploadStrings& s) {
                     // UploadOptionRun returns before parsing an empty reply, and this option has
                     // no marker, so at(0) is the reply's own first byte.
                     switch (static_cast<quint8>(s.at(0).at(0))) {
                         case 0:
                             return u.set.User1->StoreUploadString(s);
                         case 1:
                             return u.set.User2->StoreUploadString(s);
                         case 2:
                             return u.set.User3->StoreUploadString(s);
                         default:
                             return false;
                     }
                 });
    t << Single(5, "06120112", [](const UploadTarget& u, const UploadStrings& s) {
        return u.set.PrinterOptions->StoreUploadString(u.family, s);
    });
    t << Single(6, "00130202", [](const UploadTarget& u, const UploadStrings& s) {
        // Several parsers here return true whatever the area does, so their replies can never stop
        // the upload with a bad-data failure.
        u.set.SystemOptions->StoreUploadString(s);
        return true;
    });
    t << NotRead(7, "22160152") << NotRead(8, "22160100");
    t << Single(9, "06120115", [](const UploadTarget& u, const UploadStrings& s) {
        return u.set.DateFormat->StoreUploadString(s);
    });
    t << NotRead(10, "06120113") << NotRead(11, "06120116");
    t << Single(12, "13070601", [](const UploadTarget& u, const UploadStrings& s) {
        return u.set.TimeDelays->StoreUploadString(s);
    });
    // Marker 0 is prepended to the reply, matching the head-board tag IsVersionValid uses; the
    // board option below uses 1.
    UploadOption head = Single(
        13, "14070111",
        [](const UploadTarget& u, const UploadStrings& s) {
            return u.set.VersionNumber->StoreUploadString(s);
        },
        0);
    head.special = UploadSpecial::HeadVersion;
    t << head;
    UploadOption board = Single(
        14, "14070114",
        [](const UploadTarget& u, const UploadStrings& s) {
            return u.set.VersionNumber->StoreUploadString(s);
        },
        1);
    board.special = UploadSpecial::BoardVersion;
    t << board;
    QList<UploadRequest> labels;
    for (int g = 1; g <= 15; ++g) {
        UploadRequest r;
        // params stays empty; because the option number is 15, UploadOptionRun builds the two mask
        // bytes from this value at send time.
        r.value = g;  // the mask bytes follow the language of the open file: set at run time
        labels.append(r);
    }
    t << Several(15, "15130101", labels, P::Alone, 1, X::OptionAndParameter,
                 [](const UploadTarget& u, const UploadStrings& s) {
                     u.set.LanguageLabels->StoreUploadString(s);
                     return true;
                 });
    t << Single(16, "16130302", [](const UploadTarget& u, const UploadStrings& s) {
        return u.set.DisplaySyntax->StoreUploadString(s);
    });
    t << Single(
        17, "17140113",
        [](const UploadTarget& u, const UploadStrings& s) {
            return u.set.Temperature->StoreUploadString(s);
        },
        0);
    // Four requests with table numbers 0..3 as both parameter and value; the ManualTables flag
    // lets a refused table be cleared instead of ending the upload.
    UploadOption tables =
        Several(18, "27010130", ByteRequests(Range(0, 3), true), P::Alone, 1, X::OptionAndParameter,
                [](const UploadTarget& u, const UploadStrings& s) {
                    return u.set.ManualCalibration->StoreUploadString(s);
                });
    tables.special = UploadSpecial::ManualTables;
    t << tables;
    t << NotRead(19, "18180201");
    t << Single(20, "19130216", [](const UploadTarget& u, const UploadStrings& s) {
        u.set.ConfigureIO->StoreUploadString(s);
        return true;
    });
    t << Single(21, "20130215", [](const UploadTarget& u, const UploadStrings& s) {
        u.set.OEMMessage->StoreUploadString(s);
        return true;
    });
    // Delivery options: the 212-byte reply, the PIN-control byte and, for F09 and F0A, the
    // authorization byte, parsed together; element 2 stays empty for F08.
    UploadOption delivery = Single(22, "21130208", {});
    // Single built this option with one parameterless request on row 22 at element 0; steps stays
    // 1 and stepPerReply false, so the two extra requests add no steps and the total stays 172.
    delivery.placement = P::Collected;
    delivery.listSize = 3;
    UploadRequest pin;
    pin.element = 1;
    pin.row = 35;
    UploadRequest authorization;
    authorization.element = 2;
    authorization.row = 36;
    authorization.newFamiliesOnly = true;
    delivery.requests << pin << authorization;
    delivery.parse = [](const UploadTarget& u, const UploadStrings& s) {
        u.set.DeliveryOptions->StoreUploadString(s);
        return true;
    };
    t << delivery;
    t << Several(23, "27010123", ByteRequests(Range(0, 3), true), P::Alone, 1,
                 X::OptionAndParameter, [](const UploadTarget& u, const UploadStrings& s) {
                     // u.request is the index of the request, 0..3, so index 3 lands in the
                     // default branch.
                     switch (u.request) {
                         case 0:
                             return u.set.ShiftReportFormat1->StoreUploadString(s);
                         case 1:
                             return u.set.ShiftReportFormat2->StoreUploadString(s);
                         case 2:
                             u.set.DeliveryReportFormat1->StoreUploadString(s);
                             return true;
                         default:
                             u.set.DeliveryReportFormat2->StoreUploadString(s);
                             return true;
                     }
                 });
    // That is 84 + 9 = 93 requests; the element equals the value, so elements 84..90 of the
    // 100-element list stay empty, and a failure reads like "24-57".
    t << Several(24, "22240101", ByteRequests(Range(0, 83) + Range(91, 99)), P::Collected, 100,
                 X::OptionAndParameter, [](const UploadTarget& u, const UploadStrings& s) {
                     u.set.PrinterLabels->StoreUploadString(s);
                     return true;
                 });
    // Products read their tables in the units of the temperature settings of this same upload
    // (option 17 runs before).
    t << Several(25, "27040105", ByteRequests(Range(0, 7), true), P::Alone, 1, X::Option,
                 [](const UploadTarget& u, const UploadStrings& s) {
                     return u.set.ProductSetUp->StoreUploadStringProductInfo(s, *u.set.Temperature);
                 });
    t << Single(26, "26130205", [](const UploadTarget& u, const UploadStrings& s) {
        u.set.SecurityEnable->StoreUploadString(s);
        return true;
    });
    t << NotRead(27, "14070105");
    t << Single(28, "17140101", [](const UploadTarget& u, const UploadStrings& s) {
        return u.set.ProductSetUp->StoreUploadStringMeterId(s);
    });
    return t;
}

}  // namespace

// The function-local static is built on the first call, with thread-safe initialisation as C++11
// requires, and every later call returns the same list.
const QList<UploadOption>& UploadOptions() {
    static const QList<UploadOption> options = BuildOptions();
    return options;
}

// Multi-request options give 15+15+3+15+4+4+93+8 = 157 steps, and the 15 single-step options bring
// the total to 172.
int UploadStepCount() {
    int steps = 0;
    for (const UploadOption& o : UploadOptions()) steps += o.steps;
    return steps;
}

// The 0x0F mask keeps the shift below 16. For example, g = 3 with language 0 gives 0x0008 and the
// bytes 08 00; the final AND clears bit 0 whatever the language code holds.
QByteArray FormatLabelGroupMask(quint8 g, qint16 language) {
    const quint16 mask =
        static_cast<quint16>(((1u << (g & 0x0F)) | static_cast<quint16>(language)) & 0xFFFEu);
    QByteArray bytes;
    bytes.append(static_cast<char>(mask & 0xFF));
    bytes.append(static_cast<char>(mask >> 8));
    return bytes;
}

// Rounds half to even: step 1 of 8 gives 12 r 4, twice 8 equals maximum and 12 is even, so the
// result is 12; step 3 of 8 gives 37 r 4 and 37 is odd, so 38; step 1 of 172 gives 0 with twice
// 200 > 172, so 1.
int ProgressPercent(int step, int maximum) {
    if (maximum <= 0) return 0;
    const int scaled = step * 100;
    int whole = scaled / maximum;
    const int twice = 2 * (scaled % maximum);
    if (twice > maximum || (twice == maximum && (whole % 2) != 0)) ++whole;
    return whole;
}
