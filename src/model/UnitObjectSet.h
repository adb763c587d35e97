#pragma once
// One set of settings-area objects: the open file's (the global objects), an upload's or a
// comparison's. Writers, readers, printout, review and comparison all work on such a set, so
// the same code serves every one of them. `UnitObjectSet` only points; `OwnedUnitObjects` owns
// a private set of fresh objects and hands out its pointers.

#include <memory>

class clsLanguageLabels;
class clsDisplaySyntax;
class clsDeliveryOptions;
class clsSystemOptions;
class clsConfigureIO;
class clsSecurityEnable;
class clsOEMMessage;
class clsCalibration;
class clsManualCalibration;
class clsDeliveryReportFormat;
class clsPrinterLabels;
class clsProductSetUp;
class clsShiftReportFormat;
class clsTemperature;
class clsUser1;
class clsUser2;
class clsUser3;
class clsTaxDiscount;
class clsPricing;
class clsDefaults;
class clsDateFormat;
class clsTimeDate;
class clsTimeDelays;
class clsPrinterOptions;
class clsRelay;
class clsSystemAddress;
class clsVersionNumber;

// Every settings area a unit file holds, in the registry's creation order.
struct UnitObjectSet {
    clsLanguageLabels* LanguageLabels = nullptr;
    clsDisplaySyntax* DisplaySyntax = nullptr;
    clsDeliveryOptions* DeliveryOptions = nullptr;
    clsSystemOptions* SystemOptions = nullptr;
    clsConfigureIO* ConfigureIO = nullptr;
    clsSecurityEnable* SecurityEnable = nullptr;
    clsOEMMessage* OEMMessage = nullptr;
    clsCalibration* Calibration = nullptr;
    clsManualCalibration* ManualCalibration = nullptr;
    clsDeliveryReportFormat* DeliveryReportFormat1 = nullptr;
    clsDeliveryReportFormat* DeliveryReportFormat2 = nullptr;
    clsPrinterLabels* PrinterLabels = nullptr;
    clsProductSetUp* ProductSetUp = nullptr;
    clsShiftReportFormat* ShiftReportFormat1 = nullptr;
    clsShiftReportFormat* ShiftReportFormat2 = nullptr;
    clsTemperature* Temperature = nullptr;
    clsUser1* User1 = nullptr;
    clsUser2* User2 = nullptr;
    clsUser3* User3 = nullptr;
    clsTaxDiscount* TaxDiscount = nullptr;
    clsPricing* Pricing = nullptr;
    clsDefaults* Defaults = nullptr;
    clsDateFormat* DateFormat = nullptr;
    clsTimeDate* TimeDate = nullptr;
    clsTimeDelays* TimeDelays = nullptr;
    clsPrinterOptions* PrinterOptions = nullptr;
    clsRelay* Relay = nullptr;
    clsSystemAddress* SystemAddress = nullptr;
    clsVersionNumber* VersionNumber = nullptr;

    // True when every pointer is set.
    bool IsComplete() const;
    // True when this set points at the open file's global objects.
    bool IsGlobal() const;
};

// The open file's objects as they are now (null pointers where no file is open).
UnitObjectSet GlobalUnitObjects();
// Gives every settings-area global a new object, or releases them all (tests and tools; the
// open file's registry does the same for the program).
void CreateGlobalUnitObjects();
void ReleaseGlobalUnitObjects();

// A private set of new objects (an upload's or a comparison's). Never the global objects.
class OwnedUnitObjects {
  public:
    OwnedUnitObjects();
    ~OwnedUnitObjects();
    OwnedUnitObjects(const OwnedUnitObjects&) = delete;
    OwnedUnitObjects& operator=(const OwnedUnitObjects&) = delete;

    // Replaces every object with a new one.
    void Renew();
    const UnitObjectSet& Set() const { return m_set; }

  private:
    struct Holder;
    std::unique_ptr<Holder> m_holder;
    UnitObjectSet m_set;
};
