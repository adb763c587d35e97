/*
 * Gives grid block functions that write nothing. Each takes the writer and the current row and
 * returns that same row. A caller that chains blocks by their return values therefore sees no rows
 * added and no cells set.
 */
#include "review/GridWriter.h"

int PriceCodeRows(GridWriter&, int r) {
    return r;
}
int TaxDiscountRows(GridWriter&, int r) {
    return r;
}
int StartModeAndPresetRows(GridWriter&, int r) {
    return r;
}
int RelayRows(GridWriter&, int r) {
    return r;
}
int SetupUserRows(GridWriter&, int r) {
    return r;
}
int PrinterOptionRows(GridWriter&, int r) {
    return r;
}
int DateFormatRows(GridWriter&, int r) {
    return r;
}
int TimeDelayRows(GridWriter&, int r) {
    return r;
}
int VersionNumberRows(GridWriter&, int r) {
    return r;
}
int SystemAddressRows(GridWriter&, int r) {
    return r;
}
int DisplayLabelRows(GridWriter&, int r) {
    return r;
}
int DisplaySyntaxRows(GridWriter&, int r) {
    return r;
}
int ProductSetupRows(GridWriter&, int r) {
    return r;
}
int ConfigureIORows(GridWriter&, int r) {
    return r;
}
int SystemOptionRows(GridWriter&, int r) {
    return r;
}
int OEMMessageRows(GridWriter&, int r) {
    return r;
}
int DeliveryOptionRows(GridWriter&, int r) {
    return r;
}
int ReportFormatRows(GridWriter&, int r) {
    return r;
}
int TemperatureRows(GridWriter&, int r) {
    return r;
}
int CalibrationRows(GridWriter&, int r) {
    return r;
}
int SecurityRows(GridWriter&, int r) {
    return r;
}
int PrinterLabelRows(GridWriter&, int r) {
    return r;
}
