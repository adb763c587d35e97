// The receive path and the reply check: any bytes arriving in chunks of any size, checked
// against the echo of every read row of each firmware family and against the set
// acknowledgement. A well-formed reply built from the input must give back exactly its data.
#include "FuzzTarget.h"
#include "link/CommandTables.h"
#include "link/OBCFrame.h"
#include "link/clsCommunicationOBC.h"
#include "link/modCommunications.h"

namespace {

const QString kFamilies[] = {QStringLiteral("F0A"), QStringLiteral("F09"), QStringLiteral("F08")};

void AppendEscaped(QByteArray& out, quint8 value) {
    if (value == kOBCFlag || value == kOBCEscape) {
        out.append(static_cast<char>(kOBCEscape));
        out.append(static_cast<char>(value ^ kOBCEscapeMask));
    } else {
        out.append(static_cast<char>(value));
    }
}

// The unit's reply frame for `echo` and `data`, every content byte after the echo escaped.
QByteArray ReplyFrame(quint8 unexamined, const QByteArray& echo, const QByteArray& data) {
    unsigned sum = kOBCFixed + unexamined;
    for (const char c : echo + data) sum += static_cast<quint8>(c);
    QByteArray frame;
    frame.append(static_cast<char>(kOBCFlag));
    frame.append(static_cast<char>(kOBCFixed));
    frame.append(static_cast<char>(unexamined));
    frame.append(echo);
    for (const char c : data) AppendEscaped(frame, static_cast<quint8>(c));
    AppendEscaped(frame, static_cast<quint8>((0u - sum) & 0xFF));
    frame.append(static_cast<char>(kOBCFlag));
    return frame;
}

// Feeds `raw` through the receive path in chunks; answers the frame received, or empty.
QByteArray Receive(const QByteArray& raw, int chunk) {
    ResetReceivePath();
    for (qsizetype at = 0; at < raw.size() && !gblnFrameReceived; at += chunk)
        QDTComm_OnComm(raw.mid(at, chunk));
    if (!gblnFrameReceived) return QByteArray();
    const QByteArray frame = gstrRxBuffer;
    FUZZ_CHECK(frame.size() >= 2 && frame.size() <= raw.size());
    FUZZ_CHECK(static_cast<quint8>(frame.front()) == kOBCFlag);
    FUZZ_CHECK(static_cast<quint8>(frame.back()) == kOBCFlag);
    return frame;
}

QByteArray Parse(const QByteArray& raw, const QByteArray& expected) {
    OBCRxBuffer buffer;
    const QByteArray data = ParseOBCResponse(raw, expected, buffer);
    FUZZ_CHECK(data.size() <= raw.size());
    FUZZ_CHECK(buffer.length >= 0 && buffer.length <= kOBCRxBufSize);
    const QByteArray maskedRaw = MaskRawForLog(raw, expected);
    FUZZ_CHECK(maskedRaw.size() == raw.size());
    FUZZ_CHECK(MaskDataForLog(data, expected).size() == data.size());
    return data;
}

}  // namespace

QDT_FUZZ_TARGET(receive_path) {
    FuzzInput in(data, size);
    const QString family = kFamilies[in.Byte() % 3];
    const quint8 rowPick = in.Byte();
    const int variant = in.Byte() & 1;
    const int chunk = 1 + in.Byte() % 32;
    const quint8 unexamined = in.Byte() & 0x3F;
    const QByteArray raw = in.Rest();

    const OBCUploadTable table = BuildUploadTable(family);
    FUZZ_CHECK(!table.isEmpty());
    const OBCUploadCommand& row = table.at(rowPick % table.size());
    QByteArray expected = row.RspCode + row.RspSub[variant];
    if (row.RspCode.isEmpty()) expected = QByteArrayLiteral("A");

    // Whatever arrives.
    const QByteArray frame = Receive(raw, chunk);
    if (!frame.isEmpty()) {
        Parse(frame, expected);
        Parse(frame, QByteArrayLiteral("A"));
    }
    Parse(raw, expected);
    Parse(raw, kUserReplyCode);
    const QByteArray ack = Parse(raw, QByteArrayLiteral("A"));
    if (!ack.isEmpty()) clsCommunicationOBC::AckText(static_cast<quint8>(ack.at(0)));

    // A well-formed reply carrying the input as its data reads back unchanged.
    const QByteArray payload = raw.left(kOBCRxBufSize / 2 - 16);
    const QByteArray reply = ReplyFrame(unexamined, expected, payload);
    const QByteArray received = Receive(reply, chunk);
    FUZZ_CHECK(received == reply);
    FUZZ_CHECK(Parse(received, expected) == payload);
    ResetReceivePath();
    return 0;
}
