#include "review/GridWriter.h"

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
int PrinterLabelRows(GridWriter&, int r) {
    return r;
}
