#include "printout/ReportWriter.h"

void WriteConfigureIO(ReportWriter&) {}
void WriteSystemOptions(ReportWriter&) {}
void WriteOEMMessage(ReportWriter&) {}
void WriteDeliveryOptions(ReportWriter&) {}
void WriteReportFormats(ReportWriter&) {}
void WritePrinterLabels(ReportWriter&) {}
