#pragma once
// The serial link's module: the one serial port (probe, choose, open, close), its receive path
// and reply timer, the connection status on the main window and the connected and
// disconnected menu states.
//
// Port numbers 1 to 16 stand for device paths: the ':'-separated list in QDT4_SERIAL_PORTS
// when that variable is set (and nothing else is probed), else the ports QSerialPortInfo
// reports, sorted by name. Wherever a port is shown, its device path follows in brackets.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

class QSerialPort;
class QTimer;

// ---- Shared link state ----------------------------------------------------------------------

// The bytes of the reply frame being received, from its opening flag.
extern QByteArray gstrRxBuffer;
// Set when the closing flag of a frame has been received.
extern bool gblnFrameReceived;
// Set when the reply timer has run out.
extern bool gblnCommTimeout;
// The port number last chosen, 1 to 16; 0 = none.
extern quint8 gbytCommPort;
// " COM" and the number of the port last opened, with its device path in brackets.
extern QString gstrCommPortName;
// The last unit-state code shown (the main window's unit state).
extern quint8 bytQDTMode;

// ---- Port numbers and device paths ----------------------------------------------------------

constexpr int kMaxCommPort = 16;
// The device path of port n (1..16); empty when the port number stands for nothing.
QString CommPortDevicePath(int portNumber);
// "COM3 (/dev/ttyUSB0)".
QString CommPortDisplayName(int portNumber);

// ---- The port ---------------------------------------------------------------------------------

// The one serial port, created on first use (needs a QCoreApplication).
QSerialPort& QDTComm();
bool IsCommPortOpen();

// Probes, lets the user choose (when several ports exist) and opens the port at 9600,n,8,1.
void OpenCommPort();
// Empties both buffers and closes the port when it is open.
void CloseCommPort();
// Discards whatever waits in either direction.
void ClearCommBuffers();
// Adds each port number 1..16 that opens (and closes again) to `ports`; answers the count.
int FindCommPorts(QList<int>& ports);
bool TryCommPort(int portNumber);

// Closes the port and shows the disconnected state: what the main window's Disconnect does and
// what the link does after its third time-out or a refused setup login.
void DisconnectCommPort();

// ---- Port dialog --------------------------------------------------------------------------

// The rules of the port dialog, without widgets: the entries, the selection, and what each way
// of closing leaves in gbytCommPort.
class CommPortChoice {
  public:
    struct Entry {
        QString text;  // "COM3 (/dev/ttyUSB0)"
        int port;
    };
    // Lists the ports in the given order and selects the one used last (gbytCommPort), else
    // the first.
    void FillCommPorts(const QList<int>& commPorts);
    const QList<Entry>& Entries() const { return m_entries; }
    int SelectedIndex() const { return m_selected; }
    void Select(int index);
    // OK: gbytCommPort = the selected entry's port. Cancel and any other way of closing:
    // gbytCommPort = 0.
    void Accept() const;
    void Reject() const;

  private:
    QList<Entry> m_entries;
    int m_selected = -1;
};

// Shows the port dialog for `choice` modally; it must end with Accept() or Reject(). The
// default shows frmCommPort; tests install their own.
using CommPortDialogRunner = std::function<void(CommPortChoice& choice)>;
void SetCommPortDialogRunner(CommPortDialogRunner runner);  // empty restores the default

// ---- Receive path and reply timer -----------------------------------------------------------

// The receive event: takes one chunk of received bytes into the receive buffer.
void QDTComm_OnComm(const QByteArray& chunk);
// Empties the receive buffer, clears the frame flag and leaves any half-received frame.
void ResetReceivePath();
// The reply timer's interval, 10,000 ms unless a test sets another (0 or less restores it).
int CommReplyTimeout();
void SetCommReplyTimeout(int milliseconds);
constexpr int kDefaultReplyTimeoutMs = 10000;

// True while a request waits for its reply; a second request is then refused.
bool IsCommBusy();
// The busy guard itself: TryEnterCommBusy answers false (and changes nothing) when busy.
bool TryEnterCommBusy();
void LeaveCommBusy();

// Waits until a frame arrives, the reply timer runs out or the port fails, keeping window
// events flowing without spinning. The timer starts at the call. Answers true when a frame
// was received (and the timer had not run out).
bool WaitForCommReply();
// The same wait with its own time-out in milliseconds.
bool WaitForCommReply(int timeoutMs);
// Waits, events flowing, until the port's output buffer is empty or `timeoutMs` passes.
bool WaitForCommWritten(int timeoutMs);

// ---- Connection status and menus ------------------------------------------------------------

// Shows a unit-state code on the main window. For 102 to 104 a critical box with the state
// text is shown once, when the state is found (showMessage); re-showing the stored state (by
// SetDisconnectedMenus) never repeats it. Stores the code in bytQDTMode.
void ShowConnectionStatus(quint8 code, bool showMessage = true);
// The text of a unit-state code for messages: the same labels as the status panel.
QString GetConnectionStatusText(quint8 code);
// The menu items that follow the connection, in order: the Communication items and the unit
// items. Connect is on only while disconnected, every other one only while connected.
const QStringList& ConnectionMenus();
void SetConnectedMenus();
void SetDisconnectedMenus();

// Releases the port and the timer (shut-down and tests).
void ShutdownCommPort();
