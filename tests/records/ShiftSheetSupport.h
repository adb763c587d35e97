#pragma once
// What the shift sheet tests share: the unit's shift start/end reply, the product setup of the
// open file, and a transfer that answers the shift operations without a unit.

#include <QByteArray>
#include <QStringList>

#include "RecordReplyBuilder.h"
#include "RecordTestSupport.h"
#include "model/clsProductSetUp.h"
#include "records/clsShiftStartEnd.h"

// One slot of the shift start/end reply.
struct ShiftSlot {
    int slot = 0;
    double startVolume = 0.0;
    double endVolume = 0.0;
};

// The 165-byte reply: start hour 100 means no shift is running.
inline QByteArray ShiftStartEndReply(quint8 startHour, quint8 startMinute, quint8 endHour,
                                     quint8 endMinute, const QList<ShiftSlot>& used) {
    ReplyBuilder reply(clsShiftStartEnd::kReplyLength);
    quint8 mask = 0;
    for (const ShiftSlot& s : used) {
        mask |= static_cast<quint8>(1u << s.slot);
        reply.Single(5 + 12 * s.slot, 999.0f);  // the unit's load is never read
        reply.Double(9 + 12 * s.slot, s.startVolume);
        reply.Double(101 + 8 * s.slot, s.endVolume);
    }
    reply.Bytes(0, {startHour, startMinute, endHour, endMinute, mask});
    return reply;
}

// The open file's product setup: the given slots in use, named "PRODUCT n", the others unused.
inline void UseProductSlots(const QList<int>& used) {
    for (int slot = 0; slot < 8; ++slot) {
        ProductRecord product;
        product.ProductName = QStringLiteral("PRODUCT %1").arg(slot + 1);
        product.Type = used.contains(slot) ? 1 : 9;
        gobjProductSetUp->SetProductRecord(product, static_cast<quint8>(slot));
    }
}

// Answers the shift start/end upload with a reply of its own and records what was sent.
class ShiftTransfer : public RecordingTransfer {
  public:
    bool UploadShiftStartEndData() override {
        RecordingTransfer::UploadShiftStartEndData();
        return !reply.isEmpty() && gobjShiftStartEnd->StoreUploadString({reply});
    }
    bool DownloadShift(bool start) override {
        RecordingTransfer::DownloadShift(start);
        const bool ok = start ? startAnswer : endAnswer;
        if (ok) sent << gobjShiftStartEnd->FormatDownloadString(start);
        return ok;
    }
    QByteArray reply;
    bool startAnswer = true;
    bool endAnswer = true;
    QList<QByteArray> sent;
};
