/*
 * Builds the menu table once from a static array of raw rows and answers lookups over it. Rows are
 * in menu order, each parent before its children; a separator has caption "-" and no label ID. The
 * list is built on the first call to MainMenuItems and kept for the program's life, and every
 * other function walks that same list.
 */
#include "app/MainMenuTable.h"

namespace {

QList<MainMenuItem> BuildItems() {
    // Plain C strings keep the array a constant table; each field becomes a QString only when the
    // list is built.
    struct Row {
        const char* name;
        const char* parent;
        const char* caption;
        const char* labelId;
    };
    // Items are found by these exact names, for example "mnuprint" in the application-state table,
    // so a renamed row stops those lookups from matching.
    static const Row rows[] = {
        {"mnuFile", "", "&File", "27010101"},
        {"mnuNew", "mnuFile", "&New", "27010102"},
        {"mnuOpen", "mnuFile", "&Open", "27010103"},
        {"mnuClose", "mnuFile", "&Close", "27010104"},
        {"mnuSep1", "mnuFile", "-", ""},
        {"mnuSave", "mnuFile", "&Save", "27010105"},
        {"mnuSaveAs", "mnuFile", "Save &As", "27010106"},
        {"mnuSep2", "mnuFile", "-", ""},
        {"mnuCommunication", "mnuFile", "Communication", ""},
        {"mnuConnect", "mnuCommunication", "Co&nnect", "27010138"},
        {"mnuDisconnect", "mnuCommunication", "&Disconnect", "27010139"},
        {"mnuUpload", "mnuCommunication", "&Upload", "27010107"},
        {"mnuDownload", "mnuCommunication", "&Download", "27010108"},
        {"mnuSep3", "mnuFile", "-", ""},
        {"mnuCompare", "mnuFile", "&Compare Files", "27010109"},
        {"mnusep4", "mnuFile", "-", ""},
        {"mnuprint", "mnuFile", "&Print", "27010110"},
        {"mnuSep5", "mnuFile", "-", ""},
        {"mnuExit", "mnuFile", "E&xit", "27010111"},
        {"mnuFileSheets", "", "&Setup", "27010112"},
        {"mnuDeviceSpecifics", "mnuFileSheets", "&Device Specifics Sheet", "27010113"},
        {"mnuPricingTaxDiscount", "mnuFileSheets", "&Pricing and Tax/Discount Sheet", "27010114"},
        {"mnuTransRetrieval", "mnuFileSheets", "&Transaction Retrieval Sheet", "27010115"},
        {"mnuShiftOperating", "mnuFileSheets", "&Shift Operating Sheet", "27010116"},
        {"mnuRetrieveShift", "mnuFileSheets", "R&etrieve Shift Reports", "27010117"},
        {"mnuSecurity", "mnuFileSheets", "Securit&y", "27010118"},
        {"mnuRestoreRecords", "mnuFileSheets", "&Restore Records", "27010119"},
        {"mnuCandC", "", "&C and C", "27010120"},
        {"mnuBasicSetup", "mnuCandC", "&Basic Setup", "27010121"},
        {"mnuProductSetup", "mnuCandC", "&Product Setup", "27010122"},
        {"mnuReportFormats", "mnuCandC", "&Report Formats", "27010123"},
        {"mnuprinterlables", "mnuReportFormats", "&Printer Labels", "27010124"},
        {"mnuDelivery", "mnuReportFormats", "&Devilery Report Format", "27010125"},
        {"mnuShift", "mnuReportFormats", "&Shift Report Format", "27010126"},
        {"mnuCalibration", "mnuCandC", "&Calibration", "27010127"},
        {"mnuTemperatureCalibration", "mnuCalibration", "&At-Site Temperature Calibration",
         "27010128"},
        {"mnuACalibration", "mnuCalibration", "At-&Site Meter Calibration ", "27010129"},
        {"mnuMCalibration", "mnuCalibration", "&Manual Meter Calibration", "27010130"},
        {"mnuSystemOptions", "mnuCandC", "System &Options", ""},
        {"mnuRestart", "mnuCandC", "Res&tart QDT", "27010131"},
        {"mnuHelp", "", "&Help", "27010132"},
        {"mnuContents", "mnuHelp", "&Contents", "27010133"},
        {"mnuQuorin", "mnuHelp", "-", ""},
        {"mnuAbout", "mnuHelp", "&About", "27010135"},
    };
    QList<MainMenuItem> items;
    // fromLatin1 serves because every row here is plain ASCII.
    for (const Row& r : rows) {
        items.append({QString::fromLatin1(r.name), QString::fromLatin1(r.parent),
                      QString::fromLatin1(r.caption), QString::fromLatin1(r.labelId)});
    }
    return items;
}

}  // namespace

const QList<MainMenuItem>& MainMenuItems() {
    static const QList<MainMenuItem> items = BuildItems();
    return items;
}

// Separators and the two items without a label ID, mnuCommunication and mnuSystemOptions, add
// nothing, so the list is shorter than the menu.
QStringList MainMenuLabelIds() {
    QStringList ids;
    for (const MainMenuItem& item : MainMenuItems()) {
        if (!item.labelId.isEmpty()) ids.append(item.labelId);
    }
    return ids;
}

// Linear scan for any row naming this item as its parent: mnuReportFormats and mnuCalibration
// answer true, mnuNew and unknown names false, and the empty name true because every top-level row
// has an empty parent.
bool IsSubmenu(const QString& name) {
    for (const MainMenuItem& item : MainMenuItems()) {
        if (item.parent == name) return true;
    }
    return false;
}

// Names the same eight items that AppStateMenus enables only with a file open, in another order;
// both lists must agree for start-up to match the no-file state.
const QStringList& NoFileDisabledMenus() {
    static const QStringList names = {
        QStringLiteral("mnuClose"),   QStringLiteral("mnuFileSheets"),
        QStringLiteral("mnuCandC"),   QStringLiteral("mnuSave"),
        QStringLiteral("mnuSaveAs"),  QStringLiteral("mnuCommunication"),
        QStringLiteral("mnuCompare"), QStringLiteral("mnuprint"),
    };
    return names;
}
