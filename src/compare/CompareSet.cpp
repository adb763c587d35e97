/*
 * Fills a private comparison set either by reading a unit document or by copying an uploaded set
 * of objects. Both paths build a fresh set and move it into `target` only after success, so a
 * failure leaves the caller's current set as it was and the fresh one is destroyed on return. The
 * document reader is pointed at the fresh set's objects, and the copy only reads from the upload.
 */
#include "compare/CompareSet.h"

#include "core/modServices.h"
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
#include "unitfile/UnitFileSave.h"
#include "unitfile/clsObjectController.h"

CompareReadResult LoadCompareObjects(const pugi::xml_document& document,
                                     std::unique_ptr<CompareSet>& target) {
    auto fresh = std::make_unique<CompareSet>();
    // The reader gets the fresh set's objects and has the upgrade and open-file steps switched
    // off.
    UnitReadContext context;
    context.set = fresh->Set();
    context.upgrade = false;
    context.openFile = false;
    const UnitReadResult read = ReadUnitDocument(document, context);
    CompareReadResult result;
    if (!read.ok) {
        // The reader's error description becomes `where`; `fresh` is dropped when the function
        // returns.
        result.where = read.error.Describe();
        return result;
    }
    target = std::move(fresh);
    result.ok = true;
    return result;
}

CompareReadResult CopyUploadedObjects(const UnitObjectSet& upload, clsSystemAddress* address,
                                      std::unique_ptr<CompareSet>& target) {
    // The set is copied so that only its system address is swapped for `address` before the
    // completeness check.
    UnitObjectSet source = upload;
    source.SystemAddress = address;
    CompareReadResult result;
    if (!source.IsComplete()) {
        result.where = QStringLiteral("upload: incomplete set");
        return result;
    }
    // A copy by value, object by object: every single keeps its exact bits, as the unit sent it.
    auto copy = std::make_unique<CompareSet>();
    // `to` is a const reference, but its members are pointers, so the objects they point at can
    // still be assigned.
    const UnitObjectSet& to = copy->Set();
    const auto assign = [](auto* into, const auto* from) { *into = *from; };
    assign(to.LanguageLabels, source.LanguageLabels);
    assign(to.DisplaySyntax, source.DisplaySyntax);
    assign(to.DeliveryOptions, source.DeliveryOptions);
    assign(to.SystemOptions, source.SystemOptions);
    assign(to.ConfigureIO, source.ConfigureIO);
    assign(to.SecurityEnable, source.SecurityEnable);
    assign(to.OEMMessage, source.OEMMessage);
    assign(to.ManualCalibration, source.ManualCalibration);
    assign(to.DeliveryReportFormat1, source.DeliveryReportFormat1);
    assign(to.DeliveryReportFormat2, source.DeliveryReportFormat2);
    assign(to.PrinterLabels, source.PrinterLabels);
    assign(to.ProductSetUp, source.ProductSetUp);
    assign(to.ShiftReportFormat1, source.ShiftReportFormat1);
    assign(to.ShiftReportFormat2, source.ShiftReportFormat2);
    assign(to.Temperature, source.Temperature);
    assign(to.User1, source.User1);
    assign(to.User2, source.User2);
    assign(to.User3, source.User3);
    assign(to.TaxDiscount, source.TaxDiscount);
    assign(to.Pricing, source.Pricing);
    assign(to.Defaults, source.Defaults);
    assign(to.DateFormat, source.DateFormat);
    assign(to.TimeDate, source.TimeDate);
    assign(to.TimeDelays, source.TimeDelays);
    assign(to.PrinterOptions, source.PrinterOptions);
    assign(to.Relay, source.Relay);
    // The system address copied here is the one passed in `address`, not the upload's.
    assign(to.SystemAddress, source.SystemAddress);
    assign(to.VersionNumber, source.VersionNumber);
    // Calibration is not among the assigned objects; its four tables are filled from the upload's
    // manual-calibration records, indices 0 to 3.
    for (quint8 t = 0; t < 4; ++t)
        to.Calibration->SetCalibTable(upload.ManualCalibration->GetManualCalibRecord(t), t);
    target = std::move(copy);
    result.ok = true;
    return result;
}
