/*
 * Gives every section writer except WriteCandCHeading an empty body that ignores its writer. When
 * these definitions are the ones used, the report holds only the title lines, the Setup heading
 * and the C and C heading.
 */
#include "printout/ReportWriter.h"

void WritePriceCodes(ReportWriter&) {}
void WriteTaxDiscountLines(ReportWriter&) {}
void WriteStartModes(ReportWriter&) {}
void WritePresets(ReportWriter&) {}
void WriteRelay(ReportWriter&) {}
void WriteSetupUsers(ReportWriter&) {}
void WritePrinterOptions(ReportWriter&) {}
void WriteDateFormat(ReportWriter&) {}
void WriteTimeDelays(ReportWriter&) {}
void WriteVersionNumbers(ReportWriter&) {}
void WriteSystemAddress(ReportWriter&) {}
void WriteSecurityEnable(ReportWriter&) {}
void WriteDisplayLabels(ReportWriter&) {}
void WriteDisplaySyntax(ReportWriter&) {}
void WriteProductSetup(ReportWriter&) {}
void WriteConfigureIO(ReportWriter&) {}
void WriteSystemOptions(ReportWriter&) {}
void WriteOEMMessage(ReportWriter&) {}
void WriteDeliveryOptions(ReportWriter&) {}
void WriteReportFormats(ReportWriter&) {}
void WriteTemperature(ReportWriter&) {}
void WriteCalibration(ReportWriter&) {}
void WritePrinterLabels(ReportWriter&) {}
