// The shift report's item list ("ShiftReportLabels.txt"): any bytes as the file, and any
// layout from the reply bytes that follow a length byte.
#include "FuzzTarget.h"
#include "model/clsShiftReportFormat.h"

QDT_FUZZ_TARGET(shift_item_list) {
    FuzzInput in(data, size);
    const QByteArray reply = in.Piece();
    FuzzWriteProgramFile(QStringLiteral("ShiftReportLabels.txt"), in.Rest());
    clsShiftReportFormat layout;
    const QList<quint8> before = layout.GetMasterID();
    if (layout.StoreUploadString({reply})) {
        for (const quint8 id : layout.GetMasterID())
            FUZZ_CHECK(id <= 99 || id == clsShiftReportFormat::kEmptyMasterID);
    } else {
        FUZZ_CHECK(layout.GetMasterID() == before);
    }
    layout.FormatDownloadString();
    return 0;
}
