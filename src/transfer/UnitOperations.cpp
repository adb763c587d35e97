// The transfer object's single operations, record and shift operations.

#include "core/DeviceString.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modLog.h"
#include "link/modCommunications.h"
#include "model/clsCCLoginInfo.h"
#include "model/clsCalibration.h"
#include "model/clsPrinterOptions.h"
#include "model/clsSystemOptions.h"
#include "model/clsTemperature.h"
#include "records/RecordTransfer.h"
#include "records/clsRetrieveRecords.h"
#include "records/clsShiftReportInSetUp.h"
#include "records/clsShiftStartEnd.h"
#include "transfer/TransferGuard.h"
#include "transfer/clsCommunicationProxy.h"

namespace {

// A failure with exactly this error text shows no message box in SendRestartCommand.
const QString kNoResponse = QStringLiteral(" NO RESPONSE");

// Holds the low 8 bits of value as a single byte.
QByteArray Byte(int value) {
    return QByteArray(1, static_cast<char>(value));
}

void Tell(const char* labelId) {
    MessageBoxes().Show(GetLabelText(QString::fromLatin1(labelId)), MsgButtons::OK);
}

// Creates the global on first use, so callers always receive a reference.
template <typename T>
T& EnsureGlobal(std::unique_ptr<T>& global) {
    if (!global) global = std::make_unique<T>();
    return *global;
}

}  // namespace

// The record and shift objects reach the unit through this bridge while a transfer object
// exists.
class clsCommunicationProxy::RecordBridge : public IRecordTransfer {
  public:
    // Forwards each call to the proxy; each forwarded method takes the transfer guard itself.
    explicit RecordBridge(clsCommunicationProxy& proxy) : m_proxy(proxy) {}
    std::optional<quint8> UploadNumberOfTransactions() override {
        return m_proxy.UploadNumberOfTransactions();
    }
    bool UploadPrinterOptions(clsPrinterOptions& target) override {
        return m_proxy.UploadPrinterOptions(target);
    }
    bool UploadTransactionRecords(quint8 n) override { return m_proxy.UploadTransactionRecords(n); }
    bool RetrieveRecord(quint8 index) override { return m_proxy.RetrieveRecord(index); }
    bool UploadShiftReport() override { return m_proxy.UploadShiftReport(); }
    bool PrintReport(quint8 shiftNo) override { return m_proxy.PrintReport(shiftNo); }
    bool UploadShiftStartEndData() override { return m_proxy.UploadShiftStartEndData(); }
    bool DownloadShift(bool start) override { return m_proxy.DownloadShift(start); }

  private:
    clsCommunicationProxy& m_proxy;
};

// Construction and destruction live here, where the bridge is a complete type.
clsCommunicationProxy::clsCommunicationProxy() {
    RenewUploadSet();
    InstallRecordBridge();
    // The unit state starts from whether the port is open when the proxy is built.
    mbytUnitState = IsCommPortOpen() ? kUnitPortOpen : kUnitPortClosed;
}

clsCommunicationProxy::~clsCommunicationProxy() {
    RemoveRecordBridge();
}

void clsCommunicationProxy::InstallRecordBridge() {
    m_recordBridge = std::make_unique<RecordBridge>(*this);
    SetRecordTransfer(m_recordBridge.get());
}

void clsCommunicationProxy::RemoveRecordBridge() {
    // Clears the global pointer only if it still points at this bridge, so a bridge installed
    // later by another proxy stays in place.
    if (&RecordTransfer() == m_recordBridge.get()) SetRecordTransfer(nullptr);
    m_recordBridge.reset();
}

// Sends variant 0 with no code. The link's error text is copied only when the caller passes a
// pointer.
bool clsCommunicationProxy::SendSet(quint8 row, const QByteArray& data, QString* error) {
    QString text;
    const bool ok = objOBC.FormatAndTransmitSetCmd(row, 0, QString(), data, text);
    if (error) *error = text;
    return ok;
}

// An empty reply means failure everywhere in this file.
QByteArray clsCommunicationProxy::Read(quint8 row, quint8 variant, const QByteArray& params,
                                       QString* error) {
    QString text;
    const QByteArray reply = objOBC.FormatUploadCmdAndGetData(row, variant, params, text);
    if (error) *error = text;
    return reply;
}

// ---- Single operations ------------------------------------------------------------------------

bool clsCommunicationProxy::SendRestartCommand(bool blnPreserveNVRAM) {
    TransferOperation operation;
    if (!operation.Entered() || !PassUnitStateGate()) return false;
    QString error;
    // Preserving NVRAM sends byte 0, and initializing sends byte 1.
    const bool ok = SendSet(RestartUnitCmd, Byte(blnPreserveNVRAM ? 0 : 1), &error);
    // A missing answer fails quietly; any other failure shows 00000105.
    if (!ok && error != kNoResponse) Tell("00000105");
    return ok;
}

bool clsCommunicationProxy::DownloadCalibration(quint8 bytType) {
    TransferOperation operation;
    if (!operation.Entered() || !PassUnitStateGate()) return false;
    IMainWindow& window = MainWindow();
    window.SetStatusPanelText(1, GetLabelText(QStringLiteral("00000114")));
    bool ok = false;
    // Types 0 and 1 go to meter calibration and type 2 goes to temperature. Any other type, or a
    // missing object, sends nothing, leaves ok false and shows 00000098.
    if (bytType <= 1 && gobjCalibration)
        ok = SendSet(SetMeterCalibrationCmd, gobjCalibration->FormatDownloadString(bytType));
    else if (bytType == 2 && gobjTemperature)
        ok = SendSet(SetTemperatureCmd, gobjTemperature->FormatDownloadString());
    if (ok)
        window.SetStatusPanelText(1, GetLabelText(QStringLiteral("27030101")));
    else
        Tell("00000098");
    return ok;
}

bool clsCommunicationProxy::UploadCalbValues(quint8 bytCode, quint8 bytProdCal) {
    TransferOperation operation;
    if (!operation.Entered() || !PassUnitStateGate()) return false;
    if (bytCode >= 1 && bytCode <= 8) {
        // The parameters are the product calibration followed by the point code. Codes 1 to 8 are
        // calibration points, 9 is the probe, and any other code returns false without sending.
        const QByteArray reply = Read(ReadCalibrationPointCmd, 0, Byte(bytProdCal) + Byte(bytCode));
        return !reply.isEmpty() && gobjCalibration && gobjCalibration->StoreUploadString({reply});
    }
    if (bytCode == 9) {
        const QByteArray reply = Read(ReadProbeTemperatureCmd, 0, QByteArray());
        // The leading 1 marks a probe reading.
        return !reply.isEmpty() && gobjTemperature &&
               gobjTemperature->StoreUploadString({Byte(1) + reply});
    }
    return false;
}

std::optional<quint8> clsCommunicationProxy::GetPrinterStatus() {
    const QByteArray reply = Read(ReadPrinterStatusCmd, 0, QByteArray());
    if (reply.isEmpty()) return std::nullopt;
    // The status is the reply's first byte; 0 is treated as ready by the callers below.
    return static_cast<quint8>(reply.at(0));
}

QString clsCommunicationProxy::ShowPrinterError(quint8 bytError) {
    QString text;
    // Each of bits 1, 2, 4 and 8 appends its text. For example, 5 gives "(5) = Insert
    // Invoice.Printer Busy." Higher bits alone give an empty string.
    if (bytError & 1) text += QStringLiteral("Insert Invoice.");
    if (bytError & 2) text += QStringLiteral("Remove Paper (Slip Printer Only).");
    if (bytError & 4) text += QStringLiteral("Printer Busy.");
    if (bytError & 8) text += QStringLiteral("Printer Error.");
    if (!text.isEmpty()) text.prepend(QStringLiteral("(") + QString::number(bytError) + ") = ");
    return text;
}

bool clsCommunicationProxy::UploadPrinterOptions() {
    // False when no global printer options object exists.
    return gobjPrinterOptions && UploadPrinterOptions(*gobjPrinterOptions);
}

bool clsCommunicationProxy::UploadPrinterOptions(clsPrinterOptions& target) {
    TransferOperation operation;
    // Unlike most operations here, this one does not pass the unit-state gate.
    if (!operation.Entered()) return false;
    const QByteArray reply = Read(ReadPrinterOptionsCmd, 0, QByteArray());
    return !reply.isEmpty() && target.StoreUploadString(objOBC.GetCurrentVersionID(), {reply});
}

bool clsCommunicationProxy::UploadSystemOptions() {
    TransferOperation operation;
    if (!operation.Entered()) return false;
    LoadOptionNames();
    // Option 6's name heads both logs. The names collection is emptied after the read, whether the
    // read succeeded or not.
    const QString name = OptionName(6);
    WriteLogHeader(kMainLog, QStringLiteral("UPLD OPT: 6 ") + name);
    WriteLogHeader(kCommandLog, QStringLiteral("6 ") + name);
    QString error;
    const QByteArray reply = Read(ReadSystemOptionsCmd, 0, QByteArray(), &error);
    mcolOptionNames = KeyedCollection();
    if (!reply.isEmpty() && gobjSystemOptions) {
        gobjSystemOptions->StoreUploadString({reply});
        return true;
    }
    const QString message = GetLabelText(QStringLiteral("00000131")) + QStringLiteral(": ") +
                            GetLabelText(QStringLiteral("00130202")) + QStringLiteral(" ") + error;
    MainWindow().SetStatusPanelText(1, message);
    MessageBoxes().Show(message, MsgButtons::OK, MsgIcon::Critical);
    return false;
}

bool clsCommunicationProxy::DownloadSystemOptions() {
    TransferOperation operation;
    if (!operation.Entered()) return false;
    // The guard code goes to the unit only for a C and C user.
    if (!GetCCLoginInfoObject()->GetCCLoginStatus() || !gobjSystemOptions) return false;
    if (!PassUnitStateGate()) return false;
    // The version ID is compared as a string: "F08" sorts before "F09" and takes the F08 row,
    // while "F0A" sorts after it and takes SetSystemOptionsCmd.
    const quint8 row = objOBC.GetCurrentVersionID() < QLatin1String("F09")
                           ? SetSystemOptionsCmdF08
                           : static_cast<quint8>(SetSystemOptionsCmd);
    // The headings name the row only: the payload carries the guard code.
    WriteLogHeader(kMainLog, QStringLiteral("DWLD OPT: ") + QString::number(row) + " ");
    WriteLogHeader(kCommandLog, QString::number(row) + QStringLiteral(" "));
    IMainWindow& window = MainWindow();
    window.SetStatusPanelText(1, GetLabelText(QStringLiteral("00000114")));
    // Without the code setting the model has told the user; a bare command is never sent.
    const QByteArray payload = gobjSystemOptions->FormatDownloadString();
    if (payload.isEmpty()) return false;
    const bool ok = SendSet(row, payload);
    if (ok)
        window.SetStatusPanelText(1, GetLabelText(QStringLiteral("27030101")));
    else
        Tell("00000132");
    return ok;
}

// ---- Records and shifts -----------------------------------------------------------------------

std::optional<quint8> clsCommunicationProxy::UploadNumberOfTransactions() {
    TransferOperation operation;
    if (!operation.Entered()) return std::nullopt;
    const QByteArray reply = Read(ReadTransactionsCmd, 0, QByteArray());
    if (reply.isEmpty()) return std::nullopt;
    return static_cast<quint8>(reply.at(0));
}

bool clsCommunicationProxy::UploadTransactionRecords(quint8 bytNumOfRecds) {
    TransferOperation operation;
    if (!operation.Entered() || !PassUnitStateGate()) return false;
    clsRetrieveRecords& records = EnsureGlobal(gobjRetrieveRecords);
    IRecordProgress& progress = RecordProgress();
    progress.SetRange(0, bytNumOfRecds);
    progress.SetValue(0);
    progress.SetVisible(true);
    // As many replies as records asked for (up to 255).
    UploadStrings replies(bytNumOfRecds);
    int step = 0;
    for (int i = 1; i <= bytNumOfRecds; ++i) {
        // The record index goes to the unit zero-based, as the bytes of i-1.
        const QByteArray reply =
            Read(ReadTransactionsCmd, 1, IntegerToBytes(static_cast<qint16>(i - 1)));
        if (reply.isEmpty()) {
            // A single missing reply marks the record count as -1, and none of the replies is
            // stored.
            records.SetNumRecords(-1);
            return false;
        }
        replies[i - 1] = reply;
        // The bar shows the records finished before this one; the final value is set after the
        // loop.
        progress.SetValue(step);
        progress.SetCaption(GetLabelText(QStringLiteral("00000123")) + QStringLiteral(": ") +
                            QString::number(i));
        ++step;
    }
    progress.SetValue(bytNumOfRecds);
    records.SetNumRecords(bytNumOfRecds);
    records.StoreUploadString(replies);
    return true;
}

bool clsCommunicationProxy::RetrieveRecord(quint8 bytRecNo) {
    TransferOperation operation;
    if (!operation.Entered() || !PassUnitStateGate()) return false;
    // A printer that does not answer is not taken for a ready one.
    const std::optional<quint8> status = GetPrinterStatus();
    if (!status) {
        Tell("00000050");
        return false;
    }
    if (*status != 0) {
        MessageBoxes().Show(GetLabelText(QStringLiteral("00000109")) + ShowPrinterError(*status),
                            MsgButtons::OK);
        return false;
    }
    const bool ok = SendSet(PrintStoredRecordCmd, Byte(bytRecNo));
    if (!ok) Tell("00000050");
    return ok;
}

bool clsCommunicationProxy::PrintReport(quint8 bytrNumber) {
    TransferOperation operation;
    // Only reports 1 to 4 are accepted. Each is sent as one bit: report 3 becomes 1 << 2 = 4.
    if (!operation.Entered() || bytrNumber < 1 || bytrNumber > 4) return false;
    const std::optional<quint8> status = GetPrinterStatus();
    if (!status || *status != 0) {
        Tell("00000016");
        return false;
    }
    const bool ok = SendSet(PrintShiftReportCmd, Byte(1 << (bytrNumber - 1)));
    if (!ok) Tell("00000016");
    return ok;
}

bool clsCommunicationProxy::DownloadShift(bool blnShiftStartEnd) {
    TransferOperation operation;
    if (!operation.Entered() || !PassUnitStateGate()) return false;
    // An empty payload would go out as a bare command: it is never sent.
    const QByteArray payload = gobjShiftStartEnd
                                   ? gobjShiftStartEnd->FormatDownloadString(blnShiftStartEnd)
                                   : QByteArray();
    const bool ok =
        !payload.isEmpty() && SendSet(blnShiftStartEnd ? StartShiftCmd : EndShiftCmd, payload);
    if (!ok) Tell("00000106");
    return ok;
}

bool clsCommunicationProxy::UploadShiftStartEndData() {
    TransferOperation operation;
    if (!operation.Entered() || !PassUnitStateGate()) return false;
    const QByteArray reply = Read(ReadShiftStartEndCmd, 0, QByteArray());
    // The global is created if it is absent before the reply is stored.
    return !reply.isEmpty() && EnsureGlobal(gobjShiftStartEnd).StoreUploadString({reply});
}

bool clsCommunicationProxy::UploadShiftReport() {
    TransferOperation operation;
    if (!operation.Entered() || !PassUnitStateGate()) return false;
    clsShiftReportInSetUp& reports = EnsureGlobal(gobjShiftReportInSetUp);
    IMainWindow& window = MainWindow();
    // 4 shifts × 8 products gives 32 reads, one progress step each.
    window.SetProgressRange(0, 32);
    window.SetProgressValue(0);
    window.SetProgressVisible(true);
    window.SetStatusPanelText(1, QString());
    int step = 0;
    bool result = true;
    for (quint8 s = 0; s < 4 && result; ++s) {
        bool hasData = false;
        for (quint8 p = 0; p < 8; ++p) {
            // The parameters are the 1-based shift and then the 1-based product.
            const QByteArray reply = Read(ReadShiftReportCmd, 0, Byte(s + 1) + Byte(p + 1));
            if (reply.isEmpty()) {
                result = false;
                break;
            }
            // Only the last product's reply decides hasData for the shift, through a non-zero
            // first byte. The shift is then named in the status panel.
            hasData = reply.at(0) != '\0';
            reports.StoreUploadString({reply}, s, p);
            window.SetProgressValue(step);
            ++step;
        }
        if (result && hasData)
            window.SetStatusPanelText(1, GetLabelText(QStringLiteral("00000124")) +
                                             QStringLiteral(" ") + QString::number(s + 1));
    }
    window.SetProgressVisible(false);
    return result;
}

bool clsCommunicationProxy::RestoreTransRecords() {
    TransferOperation operation;
    if (!operation.Entered() || !PassUnitStateGate()) return false;
    // Sends the restore command with an empty payload and returns the link's result.
    return SendSet(RestoreRecordsCmd, QByteArray());
}
