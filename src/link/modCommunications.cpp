/*
 * Owns the single serial port, which is created lazily and used by every link object. It also
 * holds the receive path, which collects the bytes from one 7E flag to the next into gstrRxBuffer
 * and then sets gblnFrameReceived. The waits run local event loops until the frame, the time-out
 * timer or a port failure quits them, and gWaitLoop always points at the innermost loop so signal
 * handlers can wake it. Fatal port errors are only flagged inside the signal; the port is closed
 * later. Opening probes the numbered ports and then uses the only one found or asks through the
 * port dialog. The file also keeps the status panels and the connection menus up to date.
 */
#include "link/modCommunications.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modLog.h"
#include "link/frmCommPort.h"

QByteArray gstrRxBuffer;
bool gblnFrameReceived = false;
bool gblnCommTimeout = false;
quint8 gbytCommPort = 0;
QString gstrCommPortName;
quint8 bytQDTMode = 0;

namespace {

// Receive event state: inside a frame between an opening flag and the next flag.
bool m_blnInFrame = false;

QSerialPort* gPort = nullptr;
QTimer* gReplyTimer = nullptr;  // tmrComms
// Waits save the outer pointer and restore it afterwards, so nested waits unwind in order and
// WakeWait only quits the innermost one.
QEventLoop* gWaitLoop = nullptr;
int gReplyTimeoutMs = kDefaultReplyTimeoutMs;
// Taken by TryEnterCommBusy and released by LeaveCommBusy; ShutdownCommPort also clears it.
bool gCommBusy = false;
bool gPortFailed = false;  // the open port reported a fatal error; closed at the next chance
QString gPortFailure;
CommPortDialogRunner gDialogRunner;

void WakeWait() {
    if (gWaitLoop) gWaitLoop->quit();
}

void HandleCommPortFailure();

// Only resource, read and write errors on an open port count as fatal. Only the first of them is
// recorded until it has been handled. The wake lets the running wait loop see gPortFailed and
// return.
void OnPortError(QSerialPort::SerialPortError error) {
    if (!gPort || !gPort->isOpen()) return;
    switch (error) {
        case QSerialPort::ResourceError:
        case QSerialPort::ReadError:
        case QSerialPort::WriteError:
            break;
        default:
            return;
    }
    if (gPortFailed) return;
    gPortFailed = true;
    gPortFailure = gPort->errorString();
    WakeWait();
    // The port is closed outside its own signal.
    QTimer::singleShot(0, gPort, [] { HandleCommPortFailure(); });
}

// The port has no read limit, so each chunk holds everything that has arrived. The wait is woken
// only once a whole frame is in, and partial chunks keep it waiting.
void OnReadyRead() {
    if (!gPort) return;
    const QByteArray chunk = gPort->readAll();
    QDTComm_OnComm(chunk);
    if (gblnFrameReceived) WakeWait();
}

void OnReplyTimer() {
    gblnCommTimeout = true;
    WakeWait();
}

// Created on first use as a single-shot timer; ShutdownCommPort deletes it.
QTimer& ReplyTimer() {
    if (!gReplyTimer) {
        gReplyTimer = new QTimer();
        gReplyTimer->setSingleShot(true);
        gReplyTimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(gReplyTimer, &QTimer::timeout, gReplyTimer, &OnReplyTimer);
    }
    return *gReplyTimer;
}

QStringList ConfiguredDevicePaths() {
    // The variable lists device paths separated by colons and replaces discovery. With "x:y", port
    // 2 maps to "y".
    if (qEnvironmentVariableIsSet("QDT4_SERIAL_PORTS"))
        return qEnvironmentVariable("QDT4_SERIAL_PORTS").split(QLatin1Char(':'));
    QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    // Sorting by name keeps the port numbers stable between calls, because port N is the Nth path.
    std::sort(infos.begin(), infos.end(), [](const QSerialPortInfo& a, const QSerialPortInfo& b) {
        return a.portName() < b.portName();
    });
    QStringList paths;
    for (const QSerialPortInfo& info : infos) paths.append(info.systemLocation());
    return paths;
}

void ApplyPortSettings(QSerialPort& port) {
    // 9600 baud, 8 data bits, no parity, one stop bit and no flow control.
    port.setBaudRate(QSerialPort::Baud9600);
    port.setParity(QSerialPort::NoParity);
    port.setDataBits(QSerialPort::Data8);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
}

QString StateText(const QString& codeLabel) {
    return GetLabelText(QStringLiteral("00000082")) + QStringLiteral(": ") +
           GetLabelText(codeLabel);
}

QString PortPanelText() {
    return GetLabelText(QStringLiteral("00000086")) + QStringLiteral("-") + gstrCommPortName;
}

// The flag is cleared before the close and the message box, so a second call, from the queued
// timer or from IsCommPortOpen, finds nothing to do.
void HandleCommPortFailure() {
    if (!gPortFailed) return;
    const QString port = gstrCommPortName.trimmed();
    const QString reason = gPortFailure;
    gPortFailed = false;
    gPortFailure.clear();
    if (gPort && gPort->isOpen()) gPort->close();
    WriteLogLine(kMainLog, QStringLiteral("Port error: ") + port + QStringLiteral(": ") + reason);
    SetDisconnectedMenus();
    ShowConnectionStatus(0);
    // The disconnected state text and the port. What the system reported stays in the main log:
    // the port object's error text can be a stale one from an earlier call.
    MessageBoxes().Show(
        StateText(QStringLiteral("00000088")) + QStringLiteral(" (") + port + QStringLiteral(")"),
        MsgButtons::OK, MsgIcon::Critical);
}

}  // namespace

// ---- Port numbers -----------------------------------------------------------------------------

QString CommPortDevicePath(int portNumber) {
    // Port numbers start at 1. A number beyond the list of paths gives an empty path.
    if (portNumber < 1 || portNumber > kMaxCommPort) return QString();
    const QStringList paths = ConfiguredDevicePaths();
    return portNumber <= paths.size() ? paths.at(portNumber - 1) : QString();
}

QString CommPortDisplayName(int portNumber) {
    // For example, port 2 in the "x:y" list gives "COM2 (y)".
    return QStringLiteral("COM%1 (%2)").arg(portNumber).arg(CommPortDevicePath(portNumber));
}

// ---- The port ---------------------------------------------------------------------------------

QSerialPort& QDTComm() {
    // Created once and connected once, with the port itself as the context object, so its signals
    // stop when it is deleted.
    if (!gPort) {
        gPort = new QSerialPort();
        gPort->setReadBufferSize(0);
        QObject::connect(gPort, &QSerialPort::readyRead, gPort, &OnReadyRead);
        QObject::connect(gPort, &QSerialPort::errorOccurred, gPort, &OnPortError);
    }
    return *gPort;
}

bool IsCommPortOpen() {
    // A pending failure is handled first, so a port that failed reports closed here.
    if (gPortFailed) HandleCommPortFailure();
    return gPort && gPort->isOpen();
}

void ClearCommBuffers() {
    if (gPort && gPort->isOpen()) gPort->clear(QSerialPort::AllDirections);
}

// Drops any pending failure as well, so a port closed on purpose does not later report an error.
void CloseCommPort() {
    if (!gPort || !gPort->isOpen()) return;
    ClearCommBuffers();
    gPort->close();
    gPortFailed = false;
}

// Probes with a separate port object. It succeeds only if the device can be opened right now, and
// it closes the device again.
bool TryCommPort(int portNumber) {
    const QString path = CommPortDevicePath(portNumber);
    if (path.isEmpty()) return false;
    QSerialPort probe;
    probe.setPortName(path);
    if (!probe.open(QIODevice::ReadWrite)) return false;
    probe.close();
    return true;
}

// Appends to the list without clearing it, and returns only the number added in this call.
int FindCommPorts(QList<int>& ports) {
    int count = 0;
    for (int p = 1; p <= kMaxCommPort; ++p) {
        if (TryCommPort(p)) {
            ports.append(p);
            ++count;
        }
    }
    return count;
}

void OpenCommPort() {
    // The link's own port is closed first, so that probing can open it.
    CloseCommPort();
    QList<int> ports;
    const int found = FindCommPorts(ports);
    if (found == 0) {
        MessageBoxes().Show(GetLabelText(QStringLiteral("00000092")));
        SetDisconnectedMenus();
        return;
    }
    // A single port found is used directly, without the dialog.
    if (found == 1) {
        gbytCommPort = static_cast<quint8>(ports.first());
    } else {
        CommPortChoice choice;
        choice.FillCommPorts(ports);
        if (gDialogRunner)
            gDialogRunner(choice);
        else
            RunCommPortDialog(choice);
        // A cancelled dialog or an empty choice leaves gbytCommPort at 0.
        if (gbytCommPort == 0) {
            MessageBoxes().Show(GetLabelText(QStringLiteral("00000092")));
            SetDisconnectedMenus();
            return;
        }
    }

    QSerialPort& port = QDTComm();
    if (!port.isOpen()) {
        port.setPortName(CommPortDevicePath(gbytCommPort));
        ApplyPortSettings(port);
        gPortFailed = false;
        if (port.open(QIODevice::ReadWrite)) {
            // The settings are applied again after the open, and any stale bytes are cleared.
            ApplyPortSettings(port);
            ClearCommBuffers();
        }
    }
    if (port.isOpen()) {
        // The leading space is part of the name that the port panel text shows.
        gstrCommPortName = QStringLiteral(" ") + CommPortDisplayName(gbytCommPort);
        MainWindow().SetStatusPanelText(3, PortPanelText());
        MainWindow().SetCommunicationIndicator(1);
        port.clear(QSerialPort::Input);
        return;
    }
    MessageBoxes().Show(GetLabelText(QStringLiteral("00000093")));
    SetDisconnectedMenus();
}

void DisconnectCommPort() {
    CloseCommPort();
    SetDisconnectedMenus();
    ShowConnectionStatus(0);
}

// ---- Port dialog ------------------------------------------------------------------------------

void CommPortChoice::FillCommPorts(const QList<int>& commPorts) {
    // The previously used port is preselected when it is still in the list, and otherwise the
    // first entry is. With ports 1, 3 and 4 and gbytCommPort 3, index 1 is selected.
    m_entries.clear();
    m_selected = -1;
    for (int p : commPorts) {
        m_entries.append({CommPortDisplayName(p), p});
        if (gbytCommPort > 0 && gbytCommPort == p && m_selected < 0)
            m_selected = static_cast<int>(m_entries.size()) - 1;
    }
    if (m_selected < 0 && !m_entries.isEmpty()) m_selected = 0;
}

void CommPortChoice::Select(int index) {
    // Out-of-range indices are ignored, so the last valid selection stays.
    if (index >= 0 && index < m_entries.size()) m_selected = index;
}

void CommPortChoice::Accept() const {
    // No valid selection stores 0, which OpenCommPort treats as a cancel.
    gbytCommPort = (m_selected >= 0 && m_selected < m_entries.size())
                       ? static_cast<quint8>(m_entries.at(m_selected).port)
                       : 0;
}

void CommPortChoice::Reject() const {
    gbytCommPort = 0;
}

void SetCommPortDialogRunner(CommPortDialogRunner runner) {
    gDialogRunner = std::move(runner);
}

// ---- Receive path -----------------------------------------------------------------------------

void QDTComm_OnComm(const QByteArray& chunk) {
    for (char c : chunk) {
        if (static_cast<quint8>(c) == 0x7E) {
            if (!m_blnInFrame) {
                m_blnInFrame = true;
                gstrRxBuffer = QByteArray(1, c);
            } else {
                gstrRxBuffer.append(c);
                m_blnInFrame = false;
                gblnFrameReceived = true;
                return;
            }
        } else {
            gstrRxBuffer.append(c);
        }
    }
}

void ResetReceivePath() {
    gstrRxBuffer.clear();
    gblnFrameReceived = false;
    m_blnInFrame = false;
}

int CommReplyTimeout() {
    return gReplyTimeoutMs;
}

void SetCommReplyTimeout(int milliseconds) {
    // A value of 0 or less restores the default.
    gReplyTimeoutMs = milliseconds > 0 ? milliseconds : kDefaultReplyTimeoutMs;
}

bool IsCommBusy() {
    return gCommBusy;
}

bool TryEnterCommBusy() {
    if (gCommBusy) return false;
    gCommBusy = true;
    return true;
}

void LeaveCommBusy() {
    gCommBusy = false;
}

// Returns true at once when nothing is waiting to be written. Otherwise the loop runs until the
// output has drained, the guard expires, or the port fails or closes. The conditions are checked
// again on every wake, because bytesWritten may report only part of the output.
bool WaitForCommWritten(int timeoutMs) {
    if (!gPort) return false;
    if (gPort->bytesToWrite() == 0) return true;
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    bool expired = false;
    QObject::connect(&guard, &QTimer::timeout, &loop, [&] {
        expired = true;
        loop.quit();
    });
    QObject::connect(gPort, &QSerialPort::bytesWritten, &loop, &QEventLoop::quit);
    QEventLoop* outer = gWaitLoop;
    gWaitLoop = &loop;
    guard.start(timeoutMs);
    while (!expired && !gPortFailed && gPort->isOpen() && gPort->bytesToWrite() > 0) loop.exec();
    gWaitLoop = outer;
    return gPort->isOpen() && gPort->bytesToWrite() == 0;
}

bool WaitForCommReply() {
    return WaitForCommReply(gReplyTimeoutMs);
}

// gblnFrameReceived is not cleared here, so a frame that arrived before the call makes it return
// at once. Transmit clears the receive path before writing. The loop is woken by a complete frame,
// the reply timer or a port error, and only a frame without a time-out counts as success.
bool WaitForCommReply(int timeoutMs) {
    QTimer& timer = ReplyTimer();
    timer.start(timeoutMs);
    gblnCommTimeout = false;
    QEventLoop loop;
    QEventLoop* outer = gWaitLoop;
    gWaitLoop = &loop;
    while (!gblnFrameReceived && !gblnCommTimeout && !gPortFailed && gPort && gPort->isOpen())
        loop.exec();
    gWaitLoop = outer;
    timer.stop();
    return !gblnCommTimeout && gblnFrameReceived;
}

// ---- Connection status and menus --------------------------------------------------------------

void ShowConnectionStatus(quint8 code, bool showMessage) {
    IMainWindow& window = MainWindow();
    QString codeLabel;
    switch (code) {
        case 0:
            codeLabel = QStringLiteral("00000088");
            break;
        case 3:
            codeLabel = QStringLiteral("00000085");
            break;
        case 102:
            codeLabel = QStringLiteral("00000083");
            break;
        case 103:
            codeLabel = QStringLiteral("00000133");
            break;
        case 104:
            codeLabel = QStringLiteral("00000084");
            break;
        default:
            break;
    }
    if (!codeLabel.isEmpty()) {
        const QString stateText = StateText(codeLabel);
        if (code == 0) {
            window.SetStatusPanelText(1, QString());
            window.SetStatusPanelText(4, stateText);
            window.SetStatusPanelText(3, GetLabelText(QStringLiteral("00000087")));
        } else {
            window.SetStatusPanelText(4, stateText);
            window.SetStatusPanelText(3, PortPanelText());
            window.SetStatusIndicator(code);
            if (code != 3 && showMessage)
                MessageBoxes().Show(stateText, MsgButtons::OK, MsgIcon::Critical);
        }
    }
    bytQDTMode = code;
}

QString GetConnectionStatusText(quint8 code) {
    switch (code) {
        case 0:
            return GetLabelText(QStringLiteral("00000088"));
        case 3:
            return GetLabelText(QStringLiteral("00000085"));
        case 102:
            return GetLabelText(QStringLiteral("00000083"));
        case 103:
            return GetLabelText(QStringLiteral("00000133"));
        case 104:
            return GetLabelText(QStringLiteral("00000084"));
        default:
            return QString();
    }
}

// The ten menus that depend on the connection: Connect is enabled only while disconnected, and the
// other nine only while connected.
const QStringList& ConnectionMenus() {
    static const QStringList names = {
        QStringLiteral("mnuConnect"),        QStringLiteral("mnuDisconnect"),
        QStringLiteral("mnuUpload"),         QStringLiteral("mnuDownload"),
        QStringLiteral("mnuShiftOperating"), QStringLiteral("mnuRetrieveShift"),
        QStringLiteral("mnuRestart"),        QStringLiteral("mnuTransRetrieval"),
        QStringLiteral("mnuRestoreRecords"), QStringLiteral("mnuACalibration"),
    };
    return names;
}

void SetConnectedMenus() {
    IMainWindow& window = MainWindow();
    for (const QString& menu : ConnectionMenus())
        window.SetMenuEnabled(menu, menu != QLatin1String("mnuConnect"));
}

void SetDisconnectedMenus() {
    IMainWindow& window = MainWindow();
    for (const QString& menu : ConnectionMenus())
        window.SetMenuEnabled(menu, menu == QLatin1String("mnuConnect"));
    // Shows the last stored mode again without a message box.
    ShowConnectionStatus(bytQDTMode, false);
    gblnCommTimeout = false;
}

// Clears every piece of shared state, so a later QDTComm call starts with a new port and a new
// timer.
void ShutdownCommPort() {
    if (gPort) {
        CloseCommPort();
        delete gPort;
        gPort = nullptr;
    }
    delete gReplyTimer;
    gReplyTimer = nullptr;
    gPortFailed = false;
    gCommBusy = false;
    ResetReceivePath();
}
