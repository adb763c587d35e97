/*
 * Drives request and reply exchanges with the unit over the shared serial port. A request's
 * command bytes are framed with the head address and board selector, then sent by Transmit under
 * the busy guard and the setup-login gate, and the reply frame is kept in m_strLastResponse. The
 * read and set paths build command bytes from the current family's tables, verify the kept reply
 * through ParseOBCResponse into m_rx, and turn failures into error texts. SetCurrentVersion has to
 * pick a family before its tables replace the F09 ones loaded at construction, and
 * LoadCurrentAddresses has to run before the head address can differ from its default of 1.
 */
#include "link/clsCommunicationOBC.h"

#include <QSerialPort>

#include "core/FirmwareFamily.h"
#include "core/modLog.h"
#include "link/modCommunications.h"
#include "model/clsSetUpLoginInfo.h"
#include "model/clsSystemAddress.h"

namespace {

// Empty hooks mean the default path is used: the security check for the login, and the open file's
// system address for the head address.
LinkLoginGate gLoginGate;
LinkAddressSource gAddressSource;

constexpr int kAttempts = 3;
// Shared by every instance, so a test that changes it changes it for all link objects.
int gSingleReadTimeoutMs = clsCommunicationOBC::kDefaultSingleReadTimeoutMs;

// The log formatter takes single characters; an empty code is logged as '\0' instead of being read
// out of range.
char FirstChar(const QByteArray& code) {
    return code.isEmpty() ? '\0' : code.at(0);
}

// Leaves the busy state however TransmitSelected ends.
struct BusyScope {
    // Constructed in Transmit only after TryEnterCommBusy has succeeded, so a refused request
    // never clears the busy flag of the request that still holds it.
    ~BusyScope() { LeaveCommBusy(); }
};

}  // namespace

// ---- Hooks ------------------------------------------------------------------------------------

void SetLinkLoginGate(LinkLoginGate gate) {
    gLoginGate = std::move(gate);
}

bool LinkSetupLoginGate() {
    // An installed gate replaces the default check completely.
    if (gLoginGate) return gLoginGate();
    // While security is enabled and nobody is logged in, the setup login is shown first.
    if (!SecurityEnabled()) return true;
    return GetSetUpLoginInfoObject()->IsSetupLoginSatisfied(true);
}

void SetLinkAddressSource(LinkAddressSource source) {
    gAddressSource = std::move(source);
}

// ---- Construction and family -------------------------------------------------------------------

clsCommunicationOBC::clsCommunicationOBC() {
    LoadF09Tables();
}

void clsCommunicationOBC::SetVersionDevice(quint8 bytDevice) {
    m_bytDevice = bytDevice;
}

// A version that is already current and supported returns true without reloading the tables. An
// unsupported version sets both texts to "---" and returns false, and it leaves the tables of the
// previous family in place.
bool clsCommunicationOBC::SetCurrentVersion(const QString& strVersion) {
    // Only an accepted version short-cuts: "---" (or an empty text before any version) is never
    // taken for one.
    if (strVersion == m_strCurrentVersion && IsSupportedFirmware(strVersion)) return true;
    if (!IsSupportedFirmware(strVersion)) {
        m_strCurrentVersion = QStringLiteral("---");
        m_strVersionID = QStringLiteral("---");
        return false;
    }
    m_strCurrentVersion = strVersion;
    m_strVersionID = FirmwareFamilyOf(strVersion);
    // Returns false when the family is none of the three known ones, or when a table comes out
    // empty.
    return LoadCommandTables();
}

bool clsCommunicationOBC::LoadCommandTables() {
    // Only these three family ids have tables; any other id loads nothing and the current tables
    // stay as they are.
    if (m_strVersionID == QLatin1String("F0A")) return LoadF0ATables();
    if (m_strVersionID == QLatin1String("F09")) return LoadF09Tables();
    if (m_strVersionID == QLatin1String("F08")) return LoadF08Tables();
    return false;
}

bool clsCommunicationOBC::LoadF0ATables() {
    // The && stops early: if the upload table comes out empty, the set table is not rebuilt and
    // keeps its earlier rows.
    return FillUploadTable(QStringLiteral("F0A")) && FillSetTable(QStringLiteral("F0A"));
}

bool clsCommunicationOBC::LoadF09Tables() {
    return FillUploadTable(QStringLiteral("F09")) && FillSetTable(QStringLiteral("F09"));
}

bool clsCommunicationOBC::LoadF08Tables() {
    return FillUploadTable(QStringLiteral("F08")) && FillSetTable(QStringLiteral("F08"));
}

bool clsCommunicationOBC::FillUploadTable(const QString& family) {
    // The table is replaced even when the build returns no rows.
    m_udtUploadCmds = BuildUploadTable(family);
    return !m_udtUploadCmds.isEmpty();
}

bool clsCommunicationOBC::FillSetTable(const QString& family) {
    m_udtSetCmds = BuildSetTable(family);
    return !m_udtSetCmds.isEmpty();
}

// ---- Frames -------------------------------------------------------------------------------------

QByteArray clsCommunicationOBC::PacketizeOBCData(const QByteArray& Message) const {
    // The address byte is worked out again for each frame, so changes to the head address or board
    // selector apply to the next request.
    return PacketizeOBCFrame(OBCAddressByte(m_bytHeadAddress, m_bytDevice), Message);
}

void clsCommunicationOBC::LoadCurrentAddresses() {
    QByteArray address;
    // The hook takes precedence; without it the system-address object is read, if one exists.
    if (gAddressSource) {
        address = gAddressSource();
    } else if (gobjSystemAddress) {
        for (quint8 b : gobjSystemAddress->GetSystemAddress()) address.append(static_cast<char>(b));
    }
    // Only the first byte, the head address, is used. An empty address keeps the current value.
    if (!address.isEmpty()) m_bytHeadAddress = static_cast<quint8>(address.at(0));
}

QByteArray clsCommunicationOBC::ParseResponse(const QByteArray& raw, const QByteArray& expected) {
    // m_rx is reused and afterwards holds the content of the reply that was verified last.
    return ParseOBCResponse(raw, expected, m_rx);
}

// ---- Send and wait
// -------------------------------------------------------------------------------

bool clsCommunicationOBC::TransmitSelected(const QByteArray& strCommandData, int& bytRespBytes) {
    // Always uses the full three attempts and the normal reply time-out.
    return Transmit(strCommandData, bytRespBytes, false);
}

int clsCommunicationOBC::SingleReadTimeout() {
    return gSingleReadTimeoutMs;
}

void clsCommunicationOBC::SetSingleReadTimeout(int milliseconds) {
    gSingleReadTimeoutMs = milliseconds > 0 ? milliseconds : kDefaultSingleReadTimeoutMs;
}

// Each attempt clears the receive path and the port's input before writing, so a reply left over
// from a timed-out attempt cannot be taken for this one. The write wait uses the normal reply
// time-out even in single-attempt mode, and only the reply wait uses the short one. The port is
// checked after every wait because a port error can close it while the wait runs.
bool clsCommunicationOBC::Transmit(const QByteArray& strCommandData, int& bytRespBytes, bool once) {
    bytRespBytes = 0;
    // One request at a time: a request started from an event handler while another waits
    // is refused rather than interleaved with it.
    if (!TryEnterCommBusy()) return false;
    BusyScope busy;

    if (!LinkSetupLoginGate()) {
        DisconnectCommPort();
        ShowConnectionStatus(0);
        return false;
    }

    const QByteArray frame = PacketizeOBCData(strCommandData);
    gblnCommTimeout = false;
    const int attempts = once ? 1 : kAttempts;
    // For example, a single read waits 1000 ms for the reply by default, where a normal request
    // waits CommReplyTimeout() on each of three attempts.
    const int timeout = once ? gSingleReadTimeoutMs : CommReplyTimeout();
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (!IsCommPortOpen()) return false;
        QSerialPort& port = QDTComm();
        // A cut reply of an earlier attempt must not spoil this one: the receive path starts
        // outside any frame.
        ResetReceivePath();
        port.readAll();
        port.clear(QSerialPort::Input);
        port.write(frame);
        const bool written = WaitForCommWritten(CommReplyTimeout());
        if (!IsCommPortOpen()) return false;
        if (written && WaitForCommReply(timeout)) {
            // The frame is moved out of the global buffer and the received flag is cleared, so the
            // next wait starts without a frame.
            m_strLastResponse = gstrRxBuffer;
            gstrRxBuffer.clear();
            gblnFrameReceived = false;
            bytRespBytes = static_cast<int>(m_strLastResponse.size());
            return true;
        }
        if (!IsCommPortOpen()) return false;
    }
    bytRespBytes = 0;
    // A silent single read leaves the connection up and clears the time-out flag, so callers do
    // not see a disconnect.
    if (once) {
        gblnCommTimeout = false;
        return false;
    }
    DisconnectCommPort();
    ShowConnectionStatus(0);
    return false;
}

// ---- Read ---------------------------------------------------------------------------------------

void clsCommunicationOBC::FormatAndTransmitUploadCmd(quint8 row, quint8 variant,
                                                     const QByteArray& params, bool once) {
    // An unknown row or a variant other than 0 or 1 sends nothing. The caller has already cleared
    // m_strLastResponse, so TakeUploadData then reports " (nil)".
    if (row >= m_udtUploadCmds.size() || variant > 1) return;
    const OBCUploadCommand& cmd = m_udtUploadCmds.at(row);
    // The request is made of the row's request code, the variant's sub-code and the parameter
    // bytes.
    const QByteArray request = cmd.ReqCode + cmd.ReqSub[variant] + params;
    WriteLogLine(kCommandLog, FormatLogCommand(FirstChar(cmd.ReqCode),
                                               FirstChar(cmd.ReqSub[variant]), params, true));
    int length = 0;
    // The result is not checked here; TakeUploadData reads whatever reply, if any, is in
    // m_strLastResponse.
    Transmit(request, length, once);
}

QByteArray clsCommunicationOBC::FormatUploadCmdAndGetData(quint8 bytFCode, quint8 bytFSubCode,
                                                          const QByteArray& strParams,
                                                          QString& strErrCode) {
    strErrCode.clear();
    // Clearing this first makes a request that was refused or timed out show up as an empty reply,
    // rather than as the reply to an earlier request.
    m_strLastResponse.clear();
    FormatAndTransmitUploadCmd(bytFCode, bytFSubCode, strParams);
    return TakeUploadData(bytFCode, bytFSubCode, strErrCode);
}

QByteArray clsCommunicationOBC::FormatUploadCmdOnceAndGetData(quint8 bytFCode, quint8 bytFSubCode,
                                                              const QByteArray& strParams,
                                                              QString& strErrCode) {
    strErrCode.clear();
    m_strLastResponse.clear();
    FormatAndTransmitUploadCmd(bytFCode, bytFSubCode, strParams, true);
    return TakeUploadData(bytFCode, bytFSubCode, strErrCode);
}

// When the expected reply code is found, its data must have exactly RspLen bytes for the variant.
// With RspLen 12 and 10 data bytes received, the error is " (OBC Bad Length) Exp: 12 - Rcv: 10)".
// When the code is not found, a 7-byte frame is retried as an acknowledgement: 7E, FF, one byte,
// 'A', the code, the checksum and 7E, which gives one data byte and so reports a NACK. Replies of
// any other size leave strErrCode empty.
QByteArray clsCommunicationOBC::TakeUploadData(quint8 bytFCode, quint8 bytFSubCode,
                                               QString& strErrCode) {
    if (m_strLastResponse.isEmpty()) {
        strErrCode = QStringLiteral(" (nil)");
        return QByteArray();
    }
    const OBCUploadCommand& cmd = m_udtUploadCmds.at(bytFCode);
    const QByteArray expected = cmd.RspCode + cmd.RspSub[bytFSubCode];
    const QByteArray data = ParseResponse(m_strLastResponse, expected);
    if (!data.isEmpty()) {
        if (data.size() != cmd.RspLen[bytFSubCode]) {
            strErrCode = QStringLiteral(" (OBC Bad Length)") + QStringLiteral(" Exp: ") +
                         QString::number(cmd.RspLen[bytFSubCode]) + QStringLiteral(" - Rcv: ") +
                         QString::number(data.size()) + QStringLiteral(")");
            return QByteArray();
        }
        return data;
    }
    if (m_strLastResponse.size() == 7) {
        const QByteArray ack = ParseResponse(m_strLastResponse, QByteArrayLiteral("A"));
        strErrCode =
            ack.size() == 1 ? QStringLiteral(" (OBC NACK)") : QStringLiteral(" (OBC Bad Response)");
    }
    return QByteArray();
}

// ---- Set ----------------------------------------------------------------------------------------

QString clsCommunicationOBC::AckText(int code) {
    // Codes 0 to 3 are acknowledgement bytes from the unit, 4 is set locally when no reply
    // arrived, and 5 gives an empty text.
    switch (code) {
        case 0:
            return QStringLiteral(" ACK");
        case 1:
            return QStringLiteral(" NACK - CMD NOT UNDERSTOOD");
        case 2:
            return QStringLiteral("NACK - ACTION CAN'T BE PERFORMED");
        case 3:
            return QStringLiteral("NACK - UNKNOWN");
        case 4:
            return QStringLiteral(" NO RESPONSE");
        case 5:
            return QString();
        default:
            return QStringLiteral("NACK - UNKNOWN");
    }
}

// Returns 4 when nothing could be sent or nothing came back, and 3 when the reply is not an 'A'
// frame or carries no data. Otherwise it returns the first data byte as an unsigned value from 0
// to 255.
int clsCommunicationOBC::TransmitSetCmdAndGetAck(const QByteArray& command) {
    if (command.isEmpty()) return 4;
    int length = 0;
    if (!TransmitSelected(command, length) || length == 0) return 4;
    const QByteArray ack = ParseResponse(m_strLastResponse, QByteArrayLiteral("A"));
    if (ack.isEmpty()) return 3;
    return static_cast<quint8>(ack.at(0));
}

bool clsCommunicationOBC::FormatAndTransmitSetCmd(quint8 bytCmdIndex, quint8 bytEIDIndex,
                                                  const QString& strExtraCode,
                                                  const QByteArray& strDataTemp,
                                                  QString& strErrorCode) {
    QByteArray command;
    // An empty slot (F08's slot 28) has no command code: nothing is sent for it.
    if (bytCmdIndex < m_udtSetCmds.size() && bytEIDIndex <= 3 &&
        !m_udtSetCmds.at(bytCmdIndex).CmdCode.isEmpty()) {
        const OBCSetCommand& cmd = m_udtSetCmds.at(bytCmdIndex);
        command = cmd.CmdCode + cmd.CmdSub[bytEIDIndex] + strDataTemp;
    }
    const int code = TransmitSetCmdAndGetAck(command);
    if (code == 0) return true;
    const QString text = AckText(code);
    // For example, an extra code "Rate" and no reply give "Rate -  NO RESPONSE".
    strErrorCode = strExtraCode.isEmpty() ? text : strExtraCode + QStringLiteral(" - ") + text;
    return false;
}

QString clsCommunicationOBC::FormatLogSetCmd(quint8 bytCmdIndex, quint8 bytEIDIndex,
                                             const QString& strParameters) const {
    // Invalid indices give an empty line instead of a partial one.
    if (bytCmdIndex >= m_udtSetCmds.size() || bytEIDIndex > 3) return QString();
    const OBCSetCommand& cmd = m_udtSetCmds.at(bytCmdIndex);
    // The command and sub-code are formatted with empty data, and the caller's own parameter text
    // is then appended between "," and ";".
    return FormatLogCommand(FirstChar(cmd.CmdCode), FirstChar(cmd.CmdSub[bytEIDIndex]),
                            QByteArray(), false) +
           QStringLiteral(",") + strParameters + QStringLiteral(";");
}
