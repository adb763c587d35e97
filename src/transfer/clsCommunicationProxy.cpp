/*
 * Runs a unit upload and the unit-state checks before it, keeping one fresh set of settings areas
 * for each upload to fill. Upload first passes the gate in GetQDTStatus (port open, head version
 * accepted, C&C mode). It then renews the set, records the system address, and walks the
 * UploadOptions table. Each read option goes to UploadOptionRun, which sends its requests through
 * objOBC, prepends markers, routes replies to the option's parser and advances the shared step
 * counter through ShowUploadProgress. The first option that fails ends the loop, and its message
 * is built from the option name and FailurePrefix. mbytUnitState, mbytSysAddress and the
 * option-name collection are member state shared across these calls.
 */
#include "transfer/clsCommunicationProxy.h"

#include "core/FirmwareFamily.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modLog.h"
#include "link/modCommunications.h"
#include "model/clsLanguageLabels.h"
#include "model/clsSystemAddress.h"
#include "model/clsVersionNumber.h"
#include "transfer/TransferGuard.h"
#include "transfer/UploadOptions.h"

std::unique_ptr<clsCommunicationProxy> gobjCommunicationProxy;

namespace {

// UploadOptionRun compares objOBC's error text with these strings to decide whether a refused
// manual table is cleared rather than ending the upload.
const QString kNack = QStringLiteral(" (OBC NACK)");
const QString kBadResponse = QStringLiteral(" (OBC Bad Response)");
const QString kBadData = QStringLiteral(" (Bad Data)");

}  // namespace

clsCommunicationProxy::clsCommunicationProxy() {
    // The set and the objUpl fields must exist before IsVersionValid stores the head version into
    // objUplVersionNumber.
    RenewUploadSet();
    mbytUnitState = IsCommPortOpen() ? kUnitPortOpen : kUnitPortClosed;
}

clsCommunicationProxy::~clsCommunicationProxy() = default;

void clsCommunicationProxy::RenewUploadSet() {
    // Assigning the unique_ptr destroys the previous set, so every objUpl pointer is copied again
    // below to point into the new one.
    m_uploadSet = std::make_unique<OwnedUnitObjects>();
    const UnitObjectSet& s = m_uploadSet->Set();
    objUplPricing = s.Pricing;
    objUplTaxDiscount = s.TaxDiscount;
    objUplDefaults = s.Defaults;
    objUplRelay = s.Relay;
    objUplPrinterOptions = s.PrinterOptions;
    objUplDateFormat = s.DateFormat;
    objUplTimeDate = s.TimeDate;
    objUplDisplaySyntax = s.DisplaySyntax;
    objUplProductSetUp = s.ProductSetUp;
    objUplConfigureIO = s.ConfigureIO;
    objUplOEMMessage = s.OEMMessage;
    objUplDeliveryOptions = s.DeliveryOptions;
    objUplShiftReportFormatOne = s.ShiftReportFormat1;
    objUplShiftReportFormatTwo = s.ShiftReportFormat2;
    objUplDeliveryReportFormatOne = s.DeliveryReportFormat1;
    objUplDeliveryReportFormatTwo = s.DeliveryReportFormat2;
    objUplTemperature = s.Temperature;
    objUplTimeDelays = s.TimeDelays;
    objUplVersionNumber = s.VersionNumber;
    objUplLanguageLabels = s.LanguageLabels;
    objUplManualCalibration = s.ManualCalibration;
    objUplCalibration = s.Calibration;
    objUplPrinterLabels = s.PrinterLabels;
    objUplSecurityEnable = s.SecurityEnable;
    objUplSystemOptions = s.SystemOptions;
    objUplUser1 = s.User1;
    objUplUser2 = s.User2;
    objUplUser3 = s.User3;
}

const UnitObjectSet& clsCommunicationProxy::UploadSet() const {
    return m_uploadSet->Set();
}

// ---- Unit state ---------------------------------------------------------------------------------

quint8 clsCommunicationProxy::GetQDTStatus() {
    if (!IsCommPortOpen()) {
        mbytUnitState = kUnitPortClosed;
        return mbytUnitState;
    }
    // This must be set before IsVersionValid, which returns kUnitPortClosed while the state still
    // says closed.
    mbytUnitState = kUnitPortOpen;
    const qint16 version = IsVersionValid();
    // A no-answer or refused code becomes the state itself; the C&C mode is asked only once the
    // version is accepted.
    if (version != kUnitVersionAccepted)
        mbytUnitState = static_cast<quint8>(version);
    else
        mbytUnitState = IsCandCMode() ? kUnitReady : kUnitNotInCandCMode;
    return mbytUnitState;
}

qint16 clsCommunicationProxy::IsVersionValid() {
    if (mbytUnitState == kUnitPortClosed) return kUnitPortClosed;
    QString error;
    const QByteArray reply = objOBC.FormatUploadCmdAndGetData(ReadHeadVersionCmd, 0, {}, error);
    // Silence on the head-version request becomes kUnitNoAnswer.
    if (reply.isEmpty()) return kUnitNoAnswer;
    // The leading 0 marks the head board.
    objUplVersionNumber->StoreUploadString({QByteArray(1, '\0') + reply});
    // The firmware id is the three bytes at 11..13; mid returns fewer if the reply is shorter.
    const QString firmwareId = QString::fromLatin1(reply.mid(11, 3));
    MainWindow().SetStatusPanelText(2, QStringLiteral("QDT4 Version: ") + firmwareId);
    return objOBC.SetCurrentVersion(firmwareId) ? kUnitVersionAccepted : kUnitFirmwareRefused;
}

bool clsCommunicationProxy::IsCandCMode() {
    QString error;
    const QByteArray reply = objOBC.FormatUploadCmdAndGetData(ReadCandCModeCmd, 0, {}, error);
    if (reply.isEmpty()) return false;
    // C&C mode is the high bit of the first reply byte; an empty reply counts as not in C&C mode.
    return (static_cast<quint8>(reply.at(0)) & 0x80) != 0;
}

bool clsCommunicationProxy::PassUnitStateGate() {
    const quint8 state = GetQDTStatus();
    // The status panel is updated in every case; the message box appears only when the unit is not
    // ready.
    ShowConnectionStatus(state);
    if (state == kUnitReady) return true;
    MessageBoxes().Show(GetConnectionStatusText(state), MsgButtons::OK, MsgIcon::Critical);
    return false;
}

QString clsCommunicationProxy::ShowErrorMessage(const QString& strErrorCode) const {
    return GetAllLabelsObject()->GetLanguageString({strErrorCode}).Item(strErrorCode).toString();
}

// ---- Upload -----------------------------------------------------------------------------------

void clsCommunicationProxy::LoadOptionNames() {
    mstrOptionIDs.clear();
    // Ids are appended in table order, so the index equals the option number, which OptionName
    // relies on.
    for (const UploadOption& option : UploadOptions()) mstrOptionIDs.append(option.labelId);
    mcolOptionNames = GetAllLabelsObject()->GetLanguageString(mstrOptionIDs);
}

QString clsCommunicationProxy::OptionName(int option) const {
    // value() yields an empty id for a number outside the list, and the lookup then finds no name.
    return mcolOptionNames.Item(mstrOptionIDs.value(option)).toString();
}

qint16 clsCommunicationProxy::ShowUploadProgress(int& bytStep, const QString& strLabelID) {
    // The counter is raised before it is shown; against 172 steps, step 43 shows 25%.
    ++bytStep;
    IMainWindow& window = MainWindow();
    window.SetProgressValue(bytStep);
    window.SetStatusPanelText(1, GetLabelText(QStringLiteral("00000113")) + QStringLiteral(" (") +
                                     QString::number(ProgressPercent(bytStep, UploadStepCount())) +
                                     QStringLiteral("%) ") +
                                     mcolOptionNames.Item(strLabelID).toString());
    return static_cast<qint16>(bytStep);
}

QString clsCommunicationProxy::FailurePrefix(const UploadOption& option,
                                             const UploadRequest& request) const {
    const QString n = QString::number(option.number);
    // A row override takes priority: delivery's PIN request fails as "22(35)", while its first
    // request has row -1 and prefix Option and fails as "22".
    if (request.row >= 0) return n + QStringLiteral("(") + QString::number(request.row) + ")";
    if (option.prefix == UploadPrefix::OptionAndParameter)
        return n + QStringLiteral("-") + QString::number(request.value);
    return n;
}

void clsCommunicationProxy::UploadBoardVersion(const UploadOption& option) {
    // Only a head address of 1 has an interface board to ask. The board may be absent: one
    // short attempt, and silence (or any refusal) leaves its texts as they are.
    if (mbytSysAddress.isEmpty() || static_cast<quint8>(mbytSysAddress.at(0)) != 1) return;
    // The version selector is pointed at the interface board and reset to 0 before the reply is
    // checked, so it is restored even after silence.
    objOBC.SetVersionDevice(1);
    QString error;
    const QByteArray reply =
        objOBC.FormatUploadCmdOnceAndGetData(ReadIBVersionCmd, 0, QByteArray(), error);
    objOBC.SetVersionDevice(0);
    if (reply.isEmpty()) return;
    // Marker 1 tags the reply as the interface board's; the parser's answer is not checked.
    option.parse({UploadSet(), objOBC.GetCurrentVersionID(), 0},
                 {QByteArray(1, static_cast<char>(option.marker)) + reply});
}

bool clsCommunicationProxy::UploadOptionRun(const UploadOption& option, int& step,
                                            QString& detail) {
    const UploadTarget base{UploadSet(), objOBC.GetCurrentVersionID(), 0};
    // The board option always counts its one step, even when it is skipped, so the total still
    // reaches 172.
    if (option.special == UploadSpecial::BoardVersion) {
        UploadBoardVersion(option);
        ShowUploadProgress(step, option.labelId);
        return true;
    }
    if (option.special == UploadSpecial::HeadVersion) objOBC.SetVersionDevice(0);

    // Without a labels object the mask is built with language 0.
    const qint16 language = gobjLanguageLabels ? gobjLanguageLabels->GetLanguage() : 0;
    // Elements of the list that receive no reply stay empty, such as element 2 for a unit that is
    // not F09 or F0A.
    UploadStrings collected(option.listSize);
    for (int i = 0; i < option.requests.size(); ++i) {
        const UploadRequest& request = option.requests.at(i);
        // A skipped request makes no step; only delivery uses this flag, and its single step comes
        // after the loop.
        if (request.newFamiliesOnly && !IsVersionF09OrF0A(base.family)) continue;
        const int row = request.row >= 0 ? request.row : option.row;
        const QByteArray params =
            option.number == 15 ? FormatLabelGroupMask(static_cast<quint8>(request.value), language)
                                : request.params;
        QString error;
        QByteArray reply =
            objOBC.FormatUploadCmdAndGetData(static_cast<quint8>(row), 0, params, error);
        if (reply.isEmpty()) {
            // A manual table the unit refuses is cleared: its table number alone.
            if (option.special == UploadSpecial::ManualTables &&
                (error == kNack || error == kBadResponse)) {
                // The parser receives the table number alone, and its answer is not checked; the
                // step keeps the count in line with stepPerReply.
                option.parse({base.set, base.family, i},
                             {QByteArray(1, static_cast<char>(request.value))});
                ShowUploadProgress(step, option.labelId);
                continue;
            }
            detail = FailurePrefix(option, request) + error;
            return false;
        }
        if (option.marker >= 0) reply.prepend(static_cast<char>(option.marker));
        if (option.placement == UploadPlacement::Alone) {
            // Each parser call gets a list of its own: no reply of another request leaks in.
            if (!option.parse({base.set, base.family, i}, {reply})) {
                detail = FailurePrefix(option, request) + kBadData;
                return false;
            }
        } else {
            // Collected replies are parsed only after the loop, all at once.
            collected[request.element] = reply;
        }
        if (option.stepPerReply) ShowUploadProgress(step, option.labelId);
    }
    if (option.placement == UploadPlacement::Collected && !option.parse(base, collected)) {
        // A collected parse failure names only the option number, since no single request is to
        // blame.
        detail = QString::number(option.number) + kBadData;
        return false;
    }
    if (!option.stepPerReply) ShowUploadProgress(step, option.labelId);
    return true;
}

bool clsCommunicationProxy::Upload() {
    TransferOperation operation;
    // The operation object lives until Upload returns, so its scope covers the whole upload.
    if (!operation.Entered()) return false;
    if (!PassUnitStateGate()) return false;

    // A fresh set for every upload: an area that is not read keeps new-object values, and a
    // set an earlier upload handed over is never written again.
    RenewUploadSet();
    mbytSysAddress.clear();
    if (gobjSystemAddress) {
        for (quint8 b : gobjSystemAddress->GetSystemAddress())
            mbytSysAddress.append(static_cast<char>(b));
    } else {
        // UploadBoardVersion reads the head address from byte 0; this fallback puts objOBC's head
        // address there, followed by two zero bytes.
        mbytSysAddress =
            QByteArray(1, static_cast<char>(objOBC.HeadAddress())) + QByteArray(2, '\0');
    }

    IMainWindow& window = MainWindow();
    const int maximum = UploadStepCount();
    window.SetProgressRange(0, maximum);
    window.SetStatusPanelText(1, GetLabelText(QStringLiteral("00000113")));
    window.SetProgressValue(0);
    window.SetProgressVisible(true);
    // Names must be loaded before the loop, because OptionName and ShowUploadProgress read them.
    LoadOptionNames();

    bool result = true;
    QString failure;
    int step = 0;
    WriteLogHeader(kCommandLog, QStringLiteral("UPLOAD"));
    for (const UploadOption& option : UploadOptions()) {
        // Options built by NotRead have row -1 and are not read.
        if (option.row < 0) continue;
        const QString n = QString::number(option.number);
        const QString name = OptionName(option.number);
        WriteLogHeader(kMainLog, QStringLiteral("UPLD OPT: ") + n + QStringLiteral(" ") + name);
        WriteLogHeader(kCommandLog, n + QStringLiteral(" ") + name);
        QString detail;
        if (!UploadOptionRun(option, step, detail)) {
            result = false;
            failure = GetLabelText(QStringLiteral("00000131")) + QStringLiteral(": ") + name +
                      QStringLiteral(" ") + detail;
            // The remaining options are not read; their areas keep the values of the freshly
            // created set.
            break;
        }
    }
    // This restores head-board selection even if the loop stopped partway through.
    objOBC.SetVersionDevice(0);
    WriteLogHeader(kMainLog, QStringLiteral("End of Upload"));
    WriteLogHeader(kCommandLog, QStringLiteral("End of Upload"));
    if (result) {
        window.SetStatusPanelText(1, GetLabelText(QStringLiteral("00000104")));
    } else {
        window.SetStatusPanelText(1, failure);
        MessageBoxes().Show(failure, MsgButtons::OK, MsgIcon::Critical);
    }
    // Clearing the names means a later ShowUploadProgress call outside an upload shows no option
    // name.
    mcolOptionNames = KeyedCollection();
    window.SetProgressVisible(false);
    return result;
}
