#pragma once
// The sections of a unit file: one writer and one reader per settings area, each working on an
// object set (the open file's, an upload's or a comparison's), and the two ordered tables the
// saving and the reading frames walk.
//
// Writers append their section to the group they are given ("Setup" or "CandC") in document
// order. Readers take the group and the section's position in it, read by position, convert by
// the number rules, check every Set result and throw UnitFileReadError on any fault. The three
// version readers (Defaults, PrinterOpt, DeliveryOpt) complete an older section from the default
// file when the context allows it and answer the section's version; every other reader answers
// the current version.

#include <QString>
#include <functional>
#include <pugixml.hpp>
#include <vector>

#include "model/UnitObjectSet.h"
#include "unitfile/UnitFileXml.h"

class clsPricing;
class clsTaxDiscount;
class clsDefaults;
class clsRelay;
class clsUser1;
class clsUser2;
class clsUser3;
class clsPrinterOptions;
class clsDateFormat;
class clsTimeDate;
class clsTimeDelays;
class clsVersionNumber;
class clsSystemAddress;
class clsLanguageLabels;
class clsDisplaySyntax;
class clsProductSetUp;
class clsCalibration;
class clsConfigureIO;
class clsOEMMessage;
class clsDeliveryOptions;
class clsDeliveryReportFormat;
class clsShiftReportFormat;
class clsTemperature;
class clsManualCalibration;
class clsSecurityEnable;
class clsPrinterLabels;
class clsSystemOptions;

// A section's or a file's version; the lowest of a file's sections is the file's. Failed is
// never a verdict of a section that was read (a fault throws).
enum class UnitFileVersion { Failed = 0, V2_0 = 20, V3_0 = 30, V3_2 = 32, V3_4 = 34 };

// The version as the older-file message shows it: "2", "3", "3.2/3.3" (decimal symbol of the
// PC's locale), "3.4".
QString VersionText(UnitFileVersion version);

// What a reader may do besides storing values into its set.
struct UnitReadContext {
    UnitObjectSet set;
    // Complete older sections from `defaults` (the reader with upgrade); False: the plain
    // reader, which takes every value from the file.
    bool upgrade = false;
    const pugi::xml_document* defaults = nullptr;
    // The steps only the open file has: mark the fifteen price codes changed, set
    // gblnTemperatureUnits from the file before the temperature settings are stored, rebuild the
    // product type defaults after the products.
    bool openFile = false;
};

using UnitSectionWriter = std::function<void(UnitXmlElement& group, const UnitObjectSet& set)>;
using UnitSectionReader = std::function<UnitFileVersion(const UnitXmlCursor& group, int index,
                                                        const UnitReadContext& context)>;

struct UnitSectionRow {
    const char* group;  // "Setup" or "CandC"
    int index;          // position in the group
    const char* name;   // the section element's name
    UnitSectionWriter write;
    UnitSectionReader read;
};

// Every section in document order (Setup 0 to 10, then CandC 0 to 12): the writers' order.
const std::vector<UnitSectionRow>& UnitFileSections();
// The sections in the order the readers run (Setup 0 to 10, then CandC 0, 1, 8, 2 to 7,
// 9 to 12).
std::vector<UnitSectionRow> UnitFileReaderOrder();

// Writes every section of `set` into `document` in document order.
void WriteUnitSections(UnitFileDocument& document, const UnitObjectSet& set);

// --- Setup sections ---
void WritePricingXml(UnitXmlElement& setup, const clsPricing& pricing);
void WriteTaxDiscountXml(UnitXmlElement& setup, const clsTaxDiscount& taxDiscount);
void WriteDefaultsXml(UnitXmlElement& setup, const clsDefaults& defaults);
void WriteRelayXml(UnitXmlElement& setup, const clsRelay& relay);
void WriteUsersXml(UnitXmlElement& setup, const clsUser1& user1, const clsUser2& user2,
                   const clsUser3& user3);
void WritePrinterOptionsXml(UnitXmlElement& setup, const clsPrinterOptions& printerOptions);
void WriteDateFormatXml(UnitXmlElement& setup, const clsDateFormat& dateFormat);
void WriteTimeDateXml(UnitXmlElement& setup, const clsTimeDate& timeDate);
void WriteTimeDelaysXml(UnitXmlElement& setup, const clsTimeDelays& timeDelays);
void WriteVersionXml(UnitXmlElement& setup, const clsVersionNumber& version);
void WriteSystemAddressXml(UnitXmlElement& setup, const clsSystemAddress& systemAddress);

UnitFileVersion StoreXMLPricingDatainObjects(const UnitXmlCursor& setup, int index,
                                             const UnitReadContext& context);
UnitFileVersion StoreXMLTaxingDatainObjects(const UnitXmlCursor& setup, int index,
                                            const UnitReadContext& context);
// Version reader: a "Volume" group of 4 or 5 children is completed from the default file (5
// gives 3.0); 14 or more is current.
UnitFileVersion StoreXMLDefaultsDatainObjects(const UnitXmlCursor& setup, int index,
                                              const UnitReadContext& context);
UnitFileVersion StoreXMLRelayDatainObjects(const UnitXmlCursor& setup, int index,
                                           const UnitReadContext& context);
UnitFileVersion StoreXMLSecurityDatainObjects(const UnitXmlCursor& setup, int index,
                                              const UnitReadContext& context);
// Version reader: four children take the font from the default file (3.2).
UnitFileVersion StoreXMLPrinterOptsDatainObjects(const UnitXmlCursor& setup, int index,
                                                 const UnitReadContext& context);
UnitFileVersion StoreXMLDateFormatDatainObjects(const UnitXmlCursor& setup, int index,
                                                const UnitReadContext& context);
// Reads (and so requires) the first four clock values and drops them: the clock always comes
// from the PC when it is sent.
UnitFileVersion StoreXMLTimeDateDatainObjects(const UnitXmlCursor& setup, int index,
                                              const UnitReadContext& context);
UnitFileVersion StoreXMLTimeDelaysDatainObjects(const UnitXmlCursor& setup, int index,
                                                const UnitReadContext& context);
UnitFileVersion StoreXMLVersionDatainObjects(const UnitXmlCursor& setup, int index,
                                             const UnitReadContext& context);
UnitFileVersion StoreXMLSystemAddrDatainObjects(const UnitXmlCursor& setup, int index,
                                                const UnitReadContext& context);

// --- C and C sections ---
void WriteLanguageXml(UnitXmlElement& candc, const clsLanguageLabels& labels);
void WriteDisplaySyntaxXml(UnitXmlElement& candc, const clsDisplaySyntax& displaySyntax);
// Every slot with its type's rows (12 for types 2 and 8, one otherwise); rows a record lacks
// are written as zeros.
void WriteProductsXml(UnitXmlElement& candc, const clsProductSetUp& productSetUp);
void WriteCalibrationXml(UnitXmlElement& candc, const clsCalibration& calibration);
void WriteConfigureIOXml(UnitXmlElement& candc, const clsConfigureIO& configureIO);
void WriteOEMMessageXml(UnitXmlElement& candc, const clsOEMMessage& oemMessage);
void WriteDeliveryOptionsXml(UnitXmlElement& candc, const clsDeliveryOptions& deliveryOptions);
// Each list as its items of two digits joined by single blanks (3n - 1 characters); an empty
// list gives an empty element.
void WriteReportsXml(UnitXmlElement& candc, const clsDeliveryReportFormat& delivery1,
                     const clsDeliveryReportFormat& delivery2, const clsShiftReportFormat& shift1,
                     const clsShiftReportFormat& shift2);
void WriteTemperatureXml(UnitXmlElement& candc, const clsTemperature& temperature);
void WriteManualCalXml(UnitXmlElement& candc, const clsManualCalibration& manualCalibration);
void WriteSecurityEnableXml(UnitXmlElement& candc, const clsSecurityEnable& securityEnable);
void WritePrinterLabelsXml(UnitXmlElement& candc, const clsPrinterLabels& printerLabels);
void WriteSystemOptionsXml(UnitXmlElement& candc, const clsSystemOptions& systemOptions);

UnitFileVersion StoreXMLLangAndLabelsDatainObjects(const UnitXmlCursor& candc, int index,
                                                   const UnitReadContext& context);
UnitFileVersion StoreXMLDisplaySyntaxinObjects(const UnitXmlCursor& candc, int index,
                                               const UnitReadContext& context);
// For the open file, gblnTemperatureUnits takes the file's "Units" before the settings are
// stored, so the products that follow are read in the file's units.
UnitFileVersion StoreXMLTemperatureinObjects(const UnitXmlCursor& candc, int index,
                                             const UnitReadContext& context);
// A type of "-1" is 9 (slot not used); a slot must hold its type's 8 or 41 children. For the
// open file the type defaults are rebuilt afterwards.
UnitFileVersion StoreXMLProductSetupinObjects(const UnitXmlCursor& candc, int index,
                                              const UnitReadContext& context);
UnitFileVersion StoreXMLMultiCalibrObjects(const UnitXmlCursor& candc, int index,
                                           const UnitReadContext& context);
UnitFileVersion StoreXMLConfigureIOinObjects(const UnitXmlCursor& candc, int index,
                                             const UnitReadContext& context);
UnitFileVersion StoreXMLOEMMessageinObjects(const UnitXmlCursor& candc, int index,
                                            const UnitReadContext& context);
// Version reader: 7 children 2.0, 28 or 30 children 3.0, 34 children 3.2, 35 or more 3.4 (also
// with "AuthorizationRequired" at position 4); what an older file lacks comes from the default
// file; a child 4 named "Tank" is the older tank switch. The plain reader takes the 35 current
// positions. A value the model refuses fails the read (after the model's own message).
UnitFileVersion StoreXMLDeliveryOptionsinObjects(const UnitXmlCursor& candc, int index,
                                                 const UnitReadContext& context);
// Items every three characters; slots from the rounded length / 3 to the last written slot are
// cleared. More items than a list has slots fail before anything is stored.
UnitFileVersion StoreXMLReportFormatsinObjects(const UnitXmlCursor& candc, int index,
                                               const UnitReadContext& context);
UnitFileVersion StoreXMLManualCalibrObjects(const UnitXmlCursor& candc, int index,
                                            const UnitReadContext& context);
// On the open file's object the Security menu follows, and a set clear flag resets the setup
// passcodes (without a default passcode users 2 and 3 are cleared and user 1 keeps its own).
UnitFileVersion StoreXMLSecurityPropsinObjects(const UnitXmlCursor& candc, int index,
                                               const UnitReadContext& context);
// 1 to 100 labels, numbered by position.
UnitFileVersion StoreXMLPrinterLabelsinObjects(const UnitXmlCursor& candc, int index,
                                               const UnitReadContext& context);
UnitFileVersion StoreXMLSystemOptionsinObjects(const UnitXmlCursor& candc, int index,
                                               const UnitReadContext& context);

// The rows of the C and C sections, in document order.
std::vector<UnitSectionRow> CandCSectionRows();
