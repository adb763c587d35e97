// The report item list files checked before a designer opens: any bytes as the delivery or the
// shift file.
#include "FuzzTarget.h"
#include "editors/pricing_reports/ReportItemList.h"

QDT_FUZZ_TARGET(report_item_list) {
    FuzzInput in(data, size);
    const ReportKind kind = in.Flag() ? ReportKind::Shift : ReportKind::Delivery;
    const ReportKindInfo& info = ReportKindOf(kind);
    FuzzWriteProgramFile(info.fileName, in.Rest());
    const auto lines = CheckReportItemList(kind);
    if (lines) {
        FUZZ_CHECK(lines->size() >= info.minLines && lines->size() <= info.maxLines);
        for (int n = 1; n <= lines->size(); ++n) {
            FUZZ_CHECK(lines->at(n - 1).item == n);
            FUZZ_CHECK(lines->at(n - 1).label <= 99);
        }
    }
    return 0;
}
