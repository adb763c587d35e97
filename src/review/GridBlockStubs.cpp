#include "review/GridWriter.h"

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
int PrinterLabelRows(GridWriter&, int r) {
    return r;
}
