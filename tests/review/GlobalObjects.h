#pragma once
// Creates and releases the open file's global objects, as opening a file and File > Close do.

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

#include "model/FileState.h"

inline void CreateGlobalObjects() {
    gobjLanguageLabels = std::make_unique<clsLanguageLabels>();
    gobjDisplaySyntax = std::make_unique<clsDisplaySyntax>();
    gobjDeliveryOptions = std::make_unique<clsDeliveryOptions>();
    gobjSystemOptions = std::make_unique<clsSystemOptions>();
    gobjConfigureIO = std::make_unique<clsConfigureIO>();
    gobjSecurityEnable = std::make_unique<clsSecurityEnable>();
    gobjOEMMessage = std::make_unique<clsOEMMessage>();
    gobjCalibration = std::make_unique<clsCalibration>();
    gobjManualCalibration = std::make_unique<clsManualCalibration>();
    gobjDeliveryReportFormat1 = std::make_unique<clsDeliveryReportFormat>();
    gobjDeliveryReportFormat2 = std::make_unique<clsDeliveryReportFormat>();
    gobjPrinterLabels = std::make_unique<clsPrinterLabels>();
    gobjProductSetUp = std::make_unique<clsProductSetUp>();
    gobjShiftReportFormat1 = std::make_unique<clsShiftReportFormat>();
    gobjShiftReportFormat2 = std::make_unique<clsShiftReportFormat>();
    gobjTemperature = std::make_unique<clsTemperature>();
    gobjUser1 = std::make_unique<clsUser1>();
    gobjUser2 = std::make_unique<clsUser2>();
    gobjUser3 = std::make_unique<clsUser3>();
    gobjTaxDiscount = std::make_unique<clsTaxDiscount>();
    gobjPricing = std::make_unique<clsPricing>();
    gobjDefaults = std::make_unique<clsDefaults>();
    gobjDateFormat = std::make_unique<clsDateFormat>();
    gobjTimeDate = std::make_unique<clsTimeDate>();
    gobjTimeDelays = std::make_unique<clsTimeDelays>();
    gobjPrinterOptions = std::make_unique<clsPrinterOptions>();
    gobjRelay = std::make_unique<clsRelay>();
    gobjSystemAddress = std::make_unique<clsSystemAddress>();
    gobjVersionNumber = std::make_unique<clsVersionNumber>();
}

inline void ReleaseGlobalObjects() {
    gobjLanguageLabels.reset();
    gobjDisplaySyntax.reset();
    gobjDeliveryOptions.reset();
    gobjSystemOptions.reset();
    gobjConfigureIO.reset();
    gobjSecurityEnable.reset();
    gobjOEMMessage.reset();
    gobjCalibration.reset();
    gobjManualCalibration.reset();
    gobjDeliveryReportFormat1.reset();
    gobjDeliveryReportFormat2.reset();
    gobjPrinterLabels.reset();
    gobjProductSetUp.reset();
    gobjShiftReportFormat1.reset();
    gobjShiftReportFormat2.reset();
    gobjTemperature.reset();
    gobjUser1.reset();
    gobjUser2.reset();
    gobjUser3.reset();
    gobjTaxDiscount.reset();
    gobjPricing.reset();
    gobjDefaults.reset();
    gobjDateFormat.reset();
    gobjTimeDate.reset();
    gobjTimeDelays.reset();
    gobjPrinterOptions.reset();
    gobjRelay.reset();
    gobjSystemAddress.reset();
    gobjVersionNumber.reset();
}
