// The unit's record replies: a transaction record retrieval (a count and up to four replies), one
// shift report reply for a requested shift, or the shift start/end reply with both payloads.
#include "FuzzTarget.h"
#include "records/clsRetrieveRecords.h"
#include "records/clsShiftReportInSetUp.h"
#include "records/clsShiftStartEnd.h"

QDT_FUZZ_TARGET(record_replies) {
    FuzzInput in(data, size);
    const quint8 kind = in.Byte() % 3;
    if (kind == 0) {
        // Maps the byte to a count from -1 to 3: byte 0 gives -1 and byte 9 gives 9 % 5 - 1 = 3,
        // so a negative count is also tried.
        const qint16 count = static_cast<qint16>(in.Byte() % 5) - 1;
        UploadStrings replies;
        while (!in.AtEnd() && replies.size() < 4) replies << in.Piece();
        clsRetrieveRecords records;
        records.SetNumRecords(count);
        const bool stored = records.StoreUploadString(replies);
        // When count is -1 or 0 this loop does nothing, and only the out-of-range read below is
        // checked.
        for (int i = 0; i < count; ++i) {
            bool ok = false;
            const TransactionRecord r = records.GetTransactionRecord(i, &ok);
            // Each index below the count must report the same success as the store, whether the
            // store succeeded or failed.
            FUZZ_CHECK(ok == stored);
            FUZZ_CHECK(r.Text1.size() <= 16 && r.Text2.size() <= 11);
            FUZZ_CHECK(r.CustomFieldValue1.size() <= 13 && r.CustomFieldValue7.size() <= 6);
        }
        bool ok = true;
        // `ok` starts true, so this check passes only if the call clears it; index `count`, or 0
        // for a negative count, must be out of range.
        records.GetTransactionRecord(count < 0 ? 0 : count, &ok);
        FUZZ_CHECK(!ok);
    } else if (kind == 1) {
        const quint8 requested = in.Byte();
        clsShiftReportInSetUp shifts;
        const bool stored = shifts.StoreUploadString({in.Rest()}, requested);
        int products = 0;
        // Product counts are asked for by shift number 1 to 4, but shift status by index 0 to 3.
        for (int s = 1; s <= 4; ++s) {
            FUZZ_CHECK(shifts.GetNumOfProducts(s) <= 8);
            products += shifts.GetNumOfProducts(s);
            if (!stored) FUZZ_CHECK(!shifts.GetShiftStatus(s - 1));
        }
        // A rejected reply must leave no products in any shift.
        FUZZ_CHECK(stored || products == 0);
    } else {
        clsShiftStartEnd shift;
        const bool stored = shift.StoreUploadString({in.Piece()});
        const QByteArray start = shift.FormatDownloadString(true);
        const QByteArray end = shift.FormatDownloadString(false);
        // Each payload is either empty or exactly its fixed length, never a partial one.
        FUZZ_CHECK(start.isEmpty() || start.size() == clsShiftStartEnd::kStartPayloadLength);
        FUZZ_CHECK(end.isEmpty() || end.size() == clsShiftStartEnd::kEndPayloadLength);
        if (!stored) FUZZ_CHECK(start.isEmpty() && shift.GetNumOfProducts() == 0);
    }
    return 0;
}
