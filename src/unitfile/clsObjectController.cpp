/*
 * Keeps an ordered table of registry rows, each pairing a global object's name with create,
 * release and exists hooks, and drives creation, release and existence checks from that table.
 * Rows built by ModelRow get hooks that make or reset their unique_ptr global; hook rows start
 * empty until InstallRegistryHook fills them. ReadUnitDocument walks UnitFileReaderOrder, giving
 * each section the Setup or CandC group and keeping the lowest version verdict. Read wraps it for
 * the global set: it reports failures, keeps a ".BAK" copy of an older file when upgrading, fills
 * an empty user-1 passcode and announces the older version.
 */
#include "unitfile/clsObjectController.h"

#include <QFile>

#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modLog.h"
#include "core/modServices.h"
#include "model/FileState.h"
#include "model/clsCalibration.h"
#include "model/clsConfigureIO.h"
#include "model/clsDateFormat.h"
#include "model/clsDefaults.h"
#include "model/clsDeliveryOptions.h"
#include "model/clsDeliveryReportFormat.h"
#include "model/clsDisplaySyntax.h"
#include "model/clsLanguageLabels.h"
#include "model/clsManualCalibration.h"
#include "model/clsOEMMessage.h"
#include "model/clsPricing.h"
#include "model/clsPrinterLabels.h"
#include "model/clsPrinterOptions.h"
#include "model/clsProductSetUp.h"
#include "model/clsRelay.h"
#include "model/clsSecurityEnable.h"
#include "model/clsShiftReportFormat.h"
#include "model/clsSystemAddress.h"
#include "model/clsSystemOptions.h"
#include "model/clsTaxDiscount.h"
#include "model/clsTemperature.h"
#include "model/clsTimeDate.h"
#include "model/clsTimeDelays.h"
#include "model/clsUser1.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"
#include "model/clsVersionNumber.h"
#include "transfer/clsCommunicationProxy.h"
#include "unitfile/UnitFileSave.h"

std::unique_ptr<clsObjectController> gobjObjectController;

const QString kInstallationErrorText =
    QStringLiteral("Error in Installation. Reinstall the program to complete it");

namespace {

// builtIn is kept apart from hook so that InstallRegistryHook can put the row's own hook back; for
// QDT_HOOK_ROW rows both start empty, so restoring leaves the row with no hook at all.
struct RegistryRow {
    RegistryEntry entry;
    RegistryHook hook;
    RegistryHook builtIn;  // what an empty hook restores
};

// The lambdas hold a reference to the global, not a copy, so they act on the variable itself;
// create assigns a fresh object, which destroys any object the global held before.
template <typename T>
RegistryHook ModelHook(std::unique_ptr<T>& global) {
    return {[&global] { global = std::make_unique<T>(); }, [&global] { global.reset(); },
            [&global] { return global != nullptr; }};
}

// The entry is built as {globalName, className, inUnitFile} to match RegistryEntry's field order,
// although the parameters arrive class first; hook and builtIn start as the same hook.
template <typename T>
RegistryRow ModelRow(const char* className, const char* globalName, bool inUnitFile,
                     std::unique_ptr<T>& global) {
    return {{QString::fromLatin1(globalName), QString::fromLatin1(className), inUnitFile},
            ModelHook(global),
            ModelHook(global)};
}

// A settings area, held in the unit file.
#define QDT_MODEL_ROW(cls, global) ModelRow<cls>(#cls, #global, true, global)
// An object the unit file does not hold, built here.
#define QDT_OBJECT_ROW(cls, global) ModelRow<cls>(#cls, #global, false, global)
// An object of a library later in the build order: its hook is installed at start-up.
#define QDT_HOOK_ROW(cls, global)                                      \
    RegistryRow {                                                      \
        {QStringLiteral(#global), QStringLiteral(#cls), false}, {}, {} \
    }

// A function-local static, built on first call and mutable so InstallRegistryHook can swap hooks
// in place. The list order is the order CreateObjects and KillAllObjects follow.
// clsDeliveryReportFormat and clsShiftReportFormat appear twice, each time with its own global.
QList<RegistryRow>& Rows() {
    static QList<RegistryRow> rows{
        QDT_MODEL_ROW(clsLanguageLabels, gobjLanguageLabels),
        QDT_MODEL_ROW(clsDisplaySyntax, gobjDisplaySyntax),
        QDT_MODEL_ROW(clsDeliveryOptions, gobjDeliveryOptions),
        QDT_MODEL_ROW(clsSystemOptions, gobjSystemOptions),
        QDT_MODEL_ROW(clsConfigureIO, gobjConfigureIO),
        QDT_MODEL_ROW(clsSecurityEnable, gobjSecurityEnable),
        QDT_MODEL_ROW(clsOEMMessage, gobjOEMMessage),
        QDT_MODEL_ROW(clsCalibration, gobjCalibration),
        QDT_MODEL_ROW(clsManualCalibration, gobjManualCalibration),
        QDT_MODEL_ROW(clsDeliveryReportFormat, gobjDeliveryReportFormat1),
        QDT_MODEL_ROW(clsDeliveryReportFormat, gobjDeliveryReportFormat2),
        QDT_MODEL_ROW(clsPrinterLabels, gobjPrinterLabels),
        QDT_MODEL_ROW(clsProductSetUp, gobjProductSetUp),
        QDT_MODEL_ROW(clsShiftReportFormat, gobjShiftReportFormat1),
        QDT_MODEL_ROW(clsShiftReportFormat, gobjShiftReportFormat2),
        QDT_MODEL_ROW(clsTemperature, gobjTemperature),
        QDT_MODEL_ROW(clsUser1, gobjUser1),
        QDT_MODEL_ROW(clsUser2, gobjUser2),
        QDT_MODEL_ROW(clsUser3, gobjUser3),
        QDT_MODEL_ROW(clsTaxDiscount, gobjTaxDiscount),
        QDT_MODEL_ROW(clsPricing, gobjPricing),
        QDT_MODEL_ROW(clsDefaults, gobjDefaults),
        QDT_MODEL_ROW(clsDateFormat, gobjDateFormat),
        QDT_MODEL_ROW(clsTimeDate, gobjTimeDate),
        QDT_MODEL_ROW(clsTimeDelays, gobjTimeDelays),
        QDT_MODEL_ROW(clsPrinterOptions, gobjPrinterOptions),
        QDT_MODEL_ROW(clsRelay, gobjRelay),
        QDT_HOOK_ROW(clsShiftStartEnd, gobjShiftStartEnd),
        QDT_HOOK_ROW(clsShiftReportInSetUp, gobjShiftReportInSetUp),
        QDT_MODEL_ROW(clsSystemAddress, gobjSystemAddress),
        QDT_HOOK_ROW(clsRetrieveRecords, gobjRetrieveRecords),
        QDT_MODEL_ROW(clsVersionNumber, gobjVersionNumber),
        QDT_OBJECT_ROW(clsCommunicationProxy, gobjCommunicationProxy),
    };
    return rows;
}

#undef QDT_MODEL_ROW
#undef QDT_HOOK_ROW
#undef QDT_OBJECT_ROW

}  // namespace

// A snapshot of the entries taken on first use; it stays valid because InstallRegistryHook only
// changes hooks, never entries.
const QList<RegistryEntry>& ObjectRegistry() {
    static const QList<RegistryEntry> entries = [] {
        QList<RegistryEntry> list;
        for (const RegistryRow& row : Rows()) list << row.entry;
        return list;
    }();
    return entries;
}

// Matches the first row with this name and refuses settings-area rows (inUnitFile true). A hook
// whose create is empty restores builtIn even if it carries release or exists: an empty hook on
// gobjCommunicationProxy brings back its make_unique hook, while on gobjRetrieveRecords it leaves
// the row empty.
bool InstallRegistryHook(const QString& globalName, RegistryHook hook) {
    for (RegistryRow& row : Rows()) {
        if (row.entry.globalName == globalName && !row.entry.inUnitFile) {
            row.hook = hook.create ? std::move(hook) : row.builtIn;
            return true;
        }
    }
    return false;
}

// False both for an unknown name and for a row whose hook has no exists function.
bool RegistryObjectExists(const QString& globalName) {
    for (const RegistryRow& row : Rows()) {
        if (row.entry.globalName == globalName) return row.hook.exists && row.hook.exists();
    }
    return false;
}

UnitReadResult ReadUnitDocument(const pugi::xml_document& document,
                                const UnitReadContext& context) {
    UnitReadResult result;
    try {
        // Without a complete object set no section is read; the error names "objects".
        if (!context.set.IsComplete()) {
            throw UnitFileReadError{QStringLiteral("objects"), QString(), QString(),
                                    QStringLiteral("no object set")};
        }
        const UnitXmlCursor setup = UnitGroup(document, "Setup");
        const UnitXmlCursor candc = UnitGroup(document, "CandC");
        UnitFileVersion version = UnitFileVersion::V3_4;
        for (const UnitSectionRow& row : UnitFileReaderOrder()) {
            // Only rows whose group is exactly "Setup" read from the Setup group; every other row
            // reads from CandC.
            const bool isSetup = QByteArrayView(row.group) == "Setup";
            const UnitFileVersion verdict = row.read(isSetup ? setup : candc, row.index, context);
            // The first failing section stops the walk; sections read before it keep the values
            // they already stored in the set.
            if (verdict == UnitFileVersion::Failed) {
                throw UnitFileReadError{
                    QString::fromLatin1(row.group) + u'/' + QString::fromLatin1(row.name),
                    QString(), QString(), QStringLiteral("failed")};
            }
            if (int(verdict) < int(version)) version = verdict;
        }
        result.ok = true;
        result.version = version;
    } catch (const UnitFileReadError& error) {
        result.error = error;
    }
    return result;
}

// Rows with no create function, such as hook rows before their hook is installed, are skipped.
void clsObjectController::CreateObjects() {
    for (const RegistryRow& row : Rows()) {
        if (row.hook.create) row.hook.create();
    }
}

// As in CreateObjects, a row with no release function is skipped and its global is left untouched.
void clsObjectController::KillAllObjects() {
    for (const RegistryRow& row : Rows()) {
        if (row.hook.release) row.hook.release();
    }
}

// Each menu is changed only while its object exists; otherwise it keeps its current enabled state.
// The first option drives temperature calibration and the second drives pricing.
void clsObjectController::ChangeMenuStatus() {
    if (gobjSystemOptions) {
        const std::array<bool, 2> options = gobjSystemOptions->GetSystemOptions();
        MainWindow().SetMenuEnabled(QStringLiteral("mnuTemperatureCalibration"), options[0]);
        MainWindow().SetMenuEnabled(QStringLiteral("mnuPricingTaxDiscount"), options[1]);
    }
    if (gobjSecurityEnable) {
        MainWindow().SetMenuEnabled(QStringLiteral("mnuSecurity"),
                                    gobjSecurityEnable->GetSecurityStatus()[0]);
    }
}

QString clsObjectController::GetLabelText(const QString& labelId) const {
    return ::GetLabelText(labelId);
}

// No upgrade, so Read passes no defaults and the document alone supplies every value.
bool clsObjectController::StoreXMLdataInObjects(const pugi::xml_document& document,
                                                QString* errorWhere) {
    return Read(document, false, errorWhere);
}

// The default file must load first because the upgrade read takes its defaults from
// gobjDefaultXml. On failure the path is cleared, the installation message is shown and the
// document is never read.
bool clsObjectController::StoreXMLdataInObjectsWithUpgrade(const pugi::xml_document& document,
                                                           QString* errorWhere) {
    if (!LoadDefaultFile()) {
        gstrUnitFilePath.clear();
        MessageBoxes().Show(kInstallationErrorText, MsgButtons::OK);
        if (errorWhere) *errorWhere = QStringLiteral("Default.xml: not loaded");
        return false;
    }
    return Read(document, true, errorWhere);
}

bool clsObjectController::Read(const pugi::xml_document& document, bool upgrade,
                               QString* errorWhere) {
    UnitReadContext context;
    context.set = GlobalUnitObjects();
    context.upgrade = upgrade;
    // Defaults are passed only when upgrading; the plain reader gets null.
    context.defaults = upgrade ? gobjDefaultXml.get() : nullptr;
    context.openFile = true;
    const UnitReadResult result = ReadUnitDocument(document, context);

    QString failure;
    if (!result.ok) {
        failure = result.error.Describe();
    } else if (upgrade && result.version != UnitFileVersion::V3_4) {
        // An older file: keep the file as it stands on disk beside it before anything else.
        const QString backup = gstrUnitFilePath + QStringLiteral(".BAK");
        // The backup copies the bytes currently on disk at gstrUnitFilePath, not the parsed
        // document; for an open file "A.xml" the copy is "A.xml.BAK".
        QFile original(gstrUnitFilePath);
        QString reason;
        if (!original.open(QIODevice::ReadOnly)) {
            reason = original.errorString();
        } else {
            const QByteArray content = original.readAll();
            original.close();
            // Success clears any text the writer may have set. A failure that left no reason gets
            // "write failed", so the failure cannot go unreported.
            if (WriteFileAtomically(backup, content, &reason))
                reason.clear();
            else if (reason.isEmpty())
                reason = QStringLiteral("write failed");
        }
        // The failure names the backup path followed by the reason. At this point the whole
        // document has already been read into the objects.
        if (!reason.isEmpty()) failure = backup + QStringLiteral(": ") + reason;
    }
    // Any failure logs one line, fills errorWhere, shows the open-file error and returns false,
    // skipping the passcode and version steps.
    if (!failure.isEmpty()) {
        WriteLogLine(0, QStringLiteral("Unit file not read: ") + failure);
        if (errorWhere) *errorWhere = failure;
        ShowOpenFileError();
        return false;
    }
    // No open file goes without a user-1 passcode (the default file ships none).
    if (gobjUser1 && gobjUser1->GetPasscode().isEmpty()) {
        // When the default passcode cannot be had, only the message is shown and the read still
        // counts as a success.
        if (const std::optional<QString> passcode = DefaultSetupPasscode()) {
            gobjUser1->ChangePasscode(*passcode);
        } else {
            ShowMissingDefaultPasscode();
        }
    }
    // The message is label 00000134, a space, the version text, CR LF, then label 00000135.
    if (upgrade && result.version != UnitFileVersion::V3_4) {
        MessageBoxes().Show(GetLabelText(QStringLiteral("00000134")) + u' ' +
                                VersionText(result.version) + QStringLiteral("\r\n") +
                                GetLabelText(QStringLiteral("00000135")),
                            MsgButtons::OK);
    }
    // Cleared on success so a caller reusing the string does not see text from an earlier failure.
    if (errorWhere) errorWhere->clear();
    return true;
}
