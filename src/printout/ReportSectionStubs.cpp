#include "printout/ReportWriter.h"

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
