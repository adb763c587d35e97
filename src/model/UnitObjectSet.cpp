/*
 * Walks every settings-area slot of a UnitObjectSet alongside the global owner of the same area,
 * so one list drives the completeness and global checks, the snapshot of the globals, and their
 * creation and release. OwnedUnitObjects keeps its own owners in a private Holder, fills a set
 * with fresh objects, and swaps holder and set together on Renew, so the set's pointers always
 * refer to objects the current holder owns. Pointers taken from Set() go stale after Renew or
 * destruction.
 */
#include "model/UnitObjectSet.h"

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
#include "model/clsSystemAddress.h"
#include "model/clsSystemOptions.h"
#include "model/clsTaxDiscount.h"
#include "model/clsTemperature.h"
#include "model/clsTimeDate.h"
#include "model/clsTimeDelays.h"
#include "model/clsUser1.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"
#include "model/clsVersionNumber.h"

namespace {
// Calls f once per area with the set's pointer, passed by reference so f may write it, and the
// global unique_ptr of the same area, in the struct's field order. Each numbered report format
// pairs with its own numbered global. This list, the struct and Holder must name the same areas.
template <typename F>
void ForEachPointer(UnitObjectSet& s, F f) {
    f(s.LanguageLabels, gobjLanguageLabels);
    f(s.DisplaySyntax, gobjDisplaySyntax);
    f(s.DeliveryOptions, gobjDeliveryOptions);
    f(s.SystemOptions, gobjSystemOptions);
    f(s.ConfigureIO, gobjConfigureIO);
    f(s.SecurityEnable, gobjSecurityEnable);
    f(s.OEMMessage, gobjOEMMessage);
    f(s.Calibration, gobjCalibration);
    f(s.ManualCalibration, gobjManualCalibration);
    f(s.DeliveryReportFormat1, gobjDeliveryReportFormat1);
    f(s.DeliveryReportFormat2, gobjDeliveryReportFormat2);
    f(s.PrinterLabels, gobjPrinterLabels);
    f(s.ProductSetUp, gobjProductSetUp);
    f(s.ShiftReportFormat1, gobjShiftReportFormat1);
    f(s.ShiftReportFormat2, gobjShiftReportFormat2);
    f(s.Temperature, gobjTemperature);
    f(s.User1, gobjUser1);
    f(s.User2, gobjUser2);
    f(s.User3, gobjUser3);
    f(s.TaxDiscount, gobjTaxDiscount);
    f(s.Pricing, gobjPricing);
    f(s.Defaults, gobjDefaults);
    f(s.DateFormat, gobjDateFormat);
    f(s.TimeDate, gobjTimeDate);
    f(s.TimeDelays, gobjTimeDelays);
    f(s.PrinterOptions, gobjPrinterOptions);
    f(s.Relay, gobjRelay);
    f(s.SystemAddress, gobjSystemAddress);
    f(s.VersionNumber, gobjVersionNumber);
}
}  // namespace

bool UnitObjectSet::IsComplete() const {
    bool complete = true;
    // ForEachPointer takes a non-const set so that it can write pointers; the copy lets this const
    // method reuse it without touching *this.
    UnitObjectSet copy = *this;
    // Any null pointer makes the result false, so a default-built set is incomplete.
    ForEachPointer(copy, [&](auto* p, auto&) { complete = complete && p != nullptr; });
    return complete;
}

bool UnitObjectSet::IsGlobal() const {
    bool global = true;
    UnitObjectSet copy = *this;
    // Each slot must be non-null and equal to its global's current object. When no globals exist,
    // every slot fails on the null check, so an empty set never counts as global even though its
    // null pointers equal the null globals.
    ForEachPointer(copy, [&](auto* p, auto& g) { global = global && p && p == g.get(); });
    return global;
}

UnitObjectSet GlobalUnitObjects() {
    UnitObjectSet s;
    // A snapshot of raw pointers, null for globals that were never created; these pointers go
    // stale when a global is reset or replaced.
    ForEachPointer(s, [](auto*& p, auto& g) { p = g.get(); });
    return s;
}

void CreateGlobalUnitObjects() {
    UnitObjectSet s;
    // The set only carries ForEachPointer's first argument and its pointers are ignored; each
    // global gets a new default object, which destroys any object it held before.
    ForEachPointer(s, [](auto*&, auto& g) {
        // The object's class comes from the unique_ptr's element_type, so each global gets an
        // object of its own class without naming it.
        g = std::make_unique<typename std::decay_t<decltype(g)>::element_type>();
    });
}

void ReleaseGlobalUnitObjects() {
    UnitObjectSet s;
    // Destroys each global object; any set taken earlier from GlobalUnitObjects is then left
    // holding dangling pointers.
    ForEachPointer(s, [](auto*&, auto& g) { g.reset(); });
}

// The owned objects, one per area, held the same way the globals are.
struct OwnedUnitObjects::Holder {
    // Creates the owned object first and then writes its raw pointer into the set slot, so a slot
    // never points at an object that this Holder does not own.
    template <typename T>
    static void Make(T*& p, std::unique_ptr<T>& owner) {
        owner = std::make_unique<T>();
        p = owner.get();
    }
    std::unique_ptr<clsLanguageLabels> LanguageLabels;
    std::unique_ptr<clsDisplaySyntax> DisplaySyntax;
    std::unique_ptr<clsDeliveryOptions> DeliveryOptions;
    std::unique_ptr<clsSystemOptions> SystemOptions;
    std::unique_ptr<clsConfigureIO> ConfigureIO;
    std::unique_ptr<clsSecurityEnable> SecurityEnable;
    std::unique_ptr<clsOEMMessage> OEMMessage;
    std::unique_ptr<clsCalibration> Calibration;
    std::unique_ptr<clsManualCalibration> ManualCalibration;
    std::unique_ptr<clsDeliveryReportFormat> DeliveryReportFormat1;
    std::unique_ptr<clsDeliveryReportFormat> DeliveryReportFormat2;
    std::unique_ptr<clsPrinterLabels> PrinterLabels;
    std::unique_ptr<clsProductSetUp> ProductSetUp;
    std::unique_ptr<clsShiftReportFormat> ShiftReportFormat1;
    std::unique_ptr<clsShiftReportFormat> ShiftReportFormat2;
    std::unique_ptr<clsTemperature> Temperature;
    std::unique_ptr<clsUser1> User1;
    std::unique_ptr<clsUser2> User2;
    std::unique_ptr<clsUser3> User3;
    std::unique_ptr<clsTaxDiscount> TaxDiscount;
    std::unique_ptr<clsPricing> Pricing;
    std::unique_ptr<clsDefaults> Defaults;
    std::unique_ptr<clsDateFormat> DateFormat;
    std::unique_ptr<clsTimeDate> TimeDate;
    std::unique_ptr<clsTimeDelays> TimeDelays;
    std::unique_ptr<clsPrinterOptions> PrinterOptions;
    std::unique_ptr<clsRelay> Relay;
    std::unique_ptr<clsSystemAddress> SystemAddress;
    std::unique_ptr<clsVersionNumber> VersionNumber;

    // Uses the same order as ForEachPointer; each slot of s gets the object that this Holder now
    // owns.
    void MakeAll(UnitObjectSet& s) {
        Make(s.LanguageLabels, LanguageLabels);
        Make(s.DisplaySyntax, DisplaySyntax);
        Make(s.DeliveryOptions, DeliveryOptions);
        Make(s.SystemOptions, SystemOptions);
        Make(s.ConfigureIO, ConfigureIO);
        Make(s.SecurityEnable, SecurityEnable);
        Make(s.OEMMessage, OEMMessage);
        Make(s.Calibration, Calibration);
        Make(s.ManualCalibration, ManualCalibration);
        Make(s.DeliveryReportFormat1, DeliveryReportFormat1);
        Make(s.DeliveryReportFormat2, DeliveryReportFormat2);
        Make(s.PrinterLabels, PrinterLabels);
        Make(s.ProductSetUp, ProductSetUp);
        Make(s.ShiftReportFormat1, ShiftReportFormat1);
        Make(s.ShiftReportFormat2, ShiftReportFormat2);
        Make(s.Temperature, Temperature);
        Make(s.User1, User1);
        Make(s.User2, User2);
        Make(s.User3, User3);
        Make(s.TaxDiscount, TaxDiscount);
        Make(s.Pricing, Pricing);
        Make(s.Defaults, Defaults);
        Make(s.DateFormat, DateFormat);
        Make(s.TimeDate, TimeDate);
        Make(s.TimeDelays, TimeDelays);
        Make(s.PrinterOptions, PrinterOptions);
        Make(s.Relay, Relay);
        Make(s.SystemAddress, SystemAddress);
        Make(s.VersionNumber, VersionNumber);
    }
};

// The holder made here is replaced at once by Renew, which builds a second holder and its set.
OwnedUnitObjects::OwnedUnitObjects() : m_holder(std::make_unique<Holder>()) { Renew(); }
OwnedUnitObjects::~OwnedUnitObjects() = default;

void OwnedUnitObjects::Renew() {
    // The new holder and its set are built fully before anything is replaced, so if an allocation
    // throws, the old holder and m_set stay as they were.
    auto fresh = std::make_unique<Holder>();
    UnitObjectSet set;
    fresh->MakeAll(set);
    // Moving in the new holder destroys the old objects; m_set is then overwritten with pointers
    // into the new holder, so the two change together.
    m_holder = std::move(fresh);
    m_set = set;
}
