#pragma once
// The transfer object: every exchange with the unit goes through it. It owns the link object
// and a private set of settings areas that an upload fills; the open file's objects (the
// globals) are never written by an upload. Every gated operation first checks the unit's
// state (version request, then C and C mode request) and sends nothing unless the unit is
// ready. The window, the status bar and message boxes are reached through IMainWindow and
// IMessageBoxes only.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "core/KeyedCollection.h"
#include "link/clsCommunicationOBC.h"
#include "model/UnitObjectSet.h"
#include "records/RecordTransfer.h"
#include "transfer/DownloadAreas.h"

struct UploadOption;
struct UploadRequest;

// Unit states: the result of the state check.
enum UnitState : quint8 {
    kUnitPortClosed = 0,
    kUnitPortOpen = 1,
    kUnitVersionAccepted = 2,
    kUnitReady = 3,
    kUnitNoAnswer = 102,
    kUnitFirmwareRefused = 103,
    kUnitNotInCandCMode = 104,
};

class clsCommunicationProxy {
  public:
    // Creates the private set and the link object; the state is 1 when the port is open,
    // else 0. Nothing is sent.
    clsCommunicationProxy();
    ~clsCommunicationProxy();
    clsCommunicationProxy(const clsCommunicationProxy&) = delete;
    clsCommunicationProxy& operator=(const clsCommunicationProxy&) = delete;

    // The private set, filled by Upload. Upload replaces every object with a new one after the
    // state check, so a set taken over earlier is never written again.
    clsPricing* objUplPricing = nullptr;
    clsTaxDiscount* objUplTaxDiscount = nullptr;
    clsDefaults* objUplDefaults = nullptr;
    clsRelay* objUplRelay = nullptr;
    clsPrinterOptions* objUplPrinterOptions = nullptr;
    clsDateFormat* objUplDateFormat = nullptr;
    clsTimeDate* objUplTimeDate = nullptr;
    clsDisplaySyntax* objUplDisplaySyntax = nullptr;
    clsProductSetUp* objUplProductSetUp = nullptr;
    clsConfigureIO* objUplConfigureIO = nullptr;
    clsOEMMessage* objUplOEMMessage = nullptr;
    clsDeliveryOptions* objUplDeliveryOptions = nullptr;
    clsShiftReportFormat* objUplShiftReportFormatOne = nullptr;
    clsShiftReportFormat* objUplShiftReportFormatTwo = nullptr;
    clsDeliveryReportFormat* objUplDeliveryReportFormatOne = nullptr;
    clsDeliveryReportFormat* objUplDeliveryReportFormatTwo = nullptr;
    clsTemperature* objUplTemperature = nullptr;
    clsTimeDelays* objUplTimeDelays = nullptr;
    clsVersionNumber* objUplVersionNumber = nullptr;
    clsLanguageLabels* objUplLanguageLabels = nullptr;
    clsManualCalibration* objUplManualCalibration = nullptr;
    clsCalibration* objUplCalibration = nullptr;
    clsPrinterLabels* objUplPrinterLabels = nullptr;
    clsSecurityEnable* objUplSecurityEnable = nullptr;
    clsSystemOptions* objUplSystemOptions = nullptr;
    clsUser1* objUplUser1 = nullptr;
    clsUser2* objUplUser2 = nullptr;
    clsUser3* objUplUser3 = nullptr;
    // The link object.
    clsCommunicationOBC objOBC;

    // The private set as one set of pointers (its system address is not used).
    const UnitObjectSet& UploadSet() const;

    // The state check: 0 port closed, 3 ready, 102 no answer to the version request, 103
    // firmware not supported, 104 not in C and C mode. Shows nothing itself.
    quint8 GetQDTStatus();
    // The version request: 0 (port closed), 2 (accepted), 102 or 103.
    qint16 IsVersionValid();
    // The C and C mode request: True when bit 7 of the reply is set; False for an empty reply.
    bool IsCandCMode();
    // The text of a label ID in the loaded language. Shows nothing.
    QString ShowErrorMessage(const QString& strErrorCode) const;

    // Reads every settings area into the private set. True when every area was read.
    bool Upload();

    // The unit state last determined.
    quint8 UnitStateCode() const { return mbytUnitState; }

    // Writes the selected areas (element i == 1 selects area i) from the open file's objects
    // to the unit. True when every request was acknowledged.
    bool Download(const DownloadSelection& SelectiveDownload);

    // ---- Single operations. Reads go to the open file's objects (the globals). Every gated
    // operation sends nothing and fails unless the unit is ready; any operation started while
    // another runs sends nothing and fails.

    // Restarts the unit, keeping (True) or initializing (False) its stored data. A refusal
    // shows 00000105; no reply at all shows nothing.
    bool SendRestartCommand(bool blnPreserveNVRAM);
    // Type 0 (single-point) or 1 (multi-point): the calibration step of gobjCalibration; type
    // 2: the temperature settings of gobjTemperature. A failure (or another type) shows
    // 00000098.
    bool DownloadCalibration(quint8 bytType);
    // Code 1 to 8: reads calibration point bytCode of table bytProdCal into gobjCalibration;
    // code 9: reads the probe temperature into gobjTemperature. The result is what the area
    // answers for the reply; false for an empty reply or another code. Shows nothing.
    bool UploadCalbValues(quint8 bytCode, quint8 bytProdCal);
    // The printer status: 0 ready, else bits 1, 2, 4, 8 (ShowPrinterError); nullopt when the
    // unit does not answer. Not gated.
    std::optional<quint8> GetPrinterStatus();
    // "(5) = Insert Invoice.Printer Busy." for the bits set in bytError; empty for none.
    static QString ShowPrinterError(quint8 bytError);
    // Reads the printer options into gobjPrinterOptions, or into `target`. Not gated; shows
    // nothing.
    bool UploadPrinterOptions();
    // The same into `target`; the open file's options stay as they are.
    bool UploadPrinterOptions(clsPrinterOptions& target);
    // Reads the system options into gobjSystemOptions. Not gated; a failure is shown.
    bool UploadSystemOptions();
    // Sends gobjSystemOptions with its guard code. Needs the C and C login: without it nothing
    // is sent and the result is false (the caller asks for the login first). Without the
    // guard code setting the model tells the user and nothing is sent. A refusal shows
    // 00000132.
    bool DownloadSystemOptions();

    // ---- Records and shifts, on the global record and shift objects.

    // The number of stored transactions; nullopt when the unit does not answer. Not gated.
    std::optional<quint8> UploadNumberOfTransactions();
    // Reads records 0 to n - 1 into gobjRetrieveRecords, reporting to RecordProgress().
    bool UploadTransactionRecords(quint8 bytNumOfRecds);
    // Prints stored record bytRecNo (0-based) on the unit's printer, after its printer status
    // says it is ready. True when the unit acknowledged.
    bool RetrieveRecord(quint8 bytRecNo);
    // Prints shift report bytrNumber (1 to 4) on the unit's printer. Not gated. True when the
    // unit acknowledged.
    bool PrintReport(quint8 bytrNumber);
    // Starts (True) or ends (False) a shift with the payload of gobjShiftStartEnd.
    bool DownloadShift(bool blnShiftStartEnd);
    // Reads the shift start/end data into gobjShiftStartEnd.
    bool UploadShiftStartEndData();
    // Reads the 32 shift reports (shift 1 to 4, product 1 to 8) into gobjShiftReportInSetUp,
    // driving the main window's progress bar.
    bool UploadShiftReport();
    // Asks the unit to restore its records.
    bool RestoreTransRecords();

  protected:
    // The unit-state gate: the state check, the state on the main window, and, unless the
    // unit is ready, a critical box with the state's text. True when the unit is ready.
    bool PassUnitStateGate();

  private:
    void RenewUploadSet();
    void LoadOptionNames();
    QString OptionName(int option) const;
    qint16 ShowUploadProgress(int& bytStep, const QString& strLabelID);
    bool UploadOptionRun(const UploadOption& option, int& step, QString& detail);
    void UploadBoardVersion(const UploadOption& option);
    int ShowDownloadProgress(int& bytCounter, int maximum, const QString& areaText);
    QString FailurePrefix(const UploadOption& option, const UploadRequest& request) const;

    bool SendSet(quint8 row, const QByteArray& data, QString* error = nullptr);
    QByteArray Read(quint8 row, quint8 variant, const QByteArray& params, QString* error = nullptr);

    class RecordBridge;
    void InstallRecordBridge();
    void RemoveRecordBridge();
    std::unique_ptr<OwnedUnitObjects> m_uploadSet;
    std::unique_ptr<RecordBridge> m_recordBridge;
    quint8 mbytUnitState = 0;
    QByteArray mbytSysAddress;  // head address, interface-board address, port
    QStringList mstrOptionIDs;
    KeyedCollection mcolOptionNames;
};

// The transfer object of the open unit file; created and released with the global objects.
extern std::unique_ptr<clsCommunicationProxy> gobjCommunicationProxy;
