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

#include "core/KeyedCollection.h"
#include "link/clsCommunicationOBC.h"
#include "model/UnitObjectSet.h"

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
    QString FailurePrefix(const UploadOption& option, const UploadRequest& request) const;

    std::unique_ptr<OwnedUnitObjects> m_uploadSet;
    quint8 mbytUnitState = 0;
    QByteArray mbytSysAddress;  // head address, interface-board address, port
    QStringList mstrOptionIDs;
    KeyedCollection mcolOptionNames;
};

// The transfer object of the open unit file; created and released with the global objects.
extern std::unique_ptr<clsCommunicationProxy> gobjCommunicationProxy;
