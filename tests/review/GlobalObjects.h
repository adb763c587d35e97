/*
 * Builds and tears down the global objects an open file needs, for tests that stand in for opening
 * a file and closing it. Both entry points only forward to the unit-object set's own create and
 * release calls. Calls are expected in pairs, with creation first.
 */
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
#include "model/UnitObjectSet.h"

// The model headers above make the global object types visible to callers of these two functions.
inline void CreateGlobalObjects() { CreateGlobalUnitObjects(); }

inline void ReleaseGlobalObjects() { ReleaseGlobalUnitObjects(); }
