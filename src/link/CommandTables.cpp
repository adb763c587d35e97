/*
 * Holds each firmware family's read and set command tables as constexpr row data, and expands them
 * on request into the OBCUploadTable and OBCSetTable lists. FindFamily maps a family id to a pair
 * of spans; F0A and F09 share the same arrays and F08 has its own. The two builders turn each
 * numeric code into a one-byte QByteArray, with kNone becoming an empty array, and they append
 * rows in array order. A row's position in its array is therefore the number that the OBCReadRow
 * and OBCSetRow enums give it. The name lookups read the same spans, with a bounds check.
 */
#include "link/CommandTables.h"

#include <span>

namespace {

// -1 can never be a byte value, so it stays apart from sub-code 0x00, which is a real zero byte on
// the wire.
constexpr int kNone = -1;  // a field the row does not fill

// The second-variant fields default to "absent". In both read tables only ReadTransactionsCmd
// fills them, with sub-codes 0x01 and 0x03 and 214 data bytes.
struct ReadRowData {
    const char* name;
    char reqCode;
    int reqSub0;
    char rspCode;
    int rspSub0;
    qint16 len0;
    int reqSub1 = kNone;
    int rspSub1 = kNone;
    qint16 len1 = 0;
};

// Entries of sub past the listed ones are zero-initialised. Only the first `variants` entries are
// ever read, so those zeros never become 0x00 bytes.
struct SetRowData {
    const char* name;
    char cmdCode;  // 0: the slot holds nothing
    int variants;  // how many sub-codes the row fills, from variant 0
    int sub[4];
};

// Read table of families F0A and F09.
constexpr ReadRowData kReadF0AF09[] = {
    {"ReadPriceCodeCmd", 'E', 0x00, 'C', 0x00, 6},
    {"ReadTaxDiscountCodeCmd", 'E', 0x01, 'C', 0x01, 37},
    {"ReadDefaultsCmd", 'E', 0x06, 'C', 0x06, 61},
    {"ReadRelayCmd", 'E', 0x07, 'C', 0x07, 8},
    {"ReadUserCmd", 'E', 0x1C, 'C', 0x1C, 9},
    {"ReadPrinterOptionsCmd", 'E', 0x09, 'C', 0x09, 4},
    {"ReadSystemOptionsCmd", 'Z', 0x00, 'X', 0x01, 2},
    {"ReadShiftStartEndCmd", 'E', 0x0A, 'C', 0x0A, 165},
    {"ReadShiftReportCmd", 'E', 0x0C, 'C', 0x0C, 134},
    {"ReadDateFormatCmd", 'E', 0x0D, 'C', 0x0D, 1},
    {"ReadTimeCmd", 'G', 0x69, 'F', 0x69, 0},
    {"ReadDateCmd", 'G', 0x64, 'F', 0x64, 0},
    {"ReadTimeDelaysCmd", 'E', 0x0E, 'C', 0x0E, 7},
    {"ReadHeadVersionCmd", 'V', 0x00, 'U', 0x00, 18},
    {"ReadIBVersionCmd", 'V', 0x00, 'U', 0x00, 18},
    {"ReadLanguageLabelCmd", 'E', 0x0F, 'C', 0x0F, 26},
    {"ReadDisplaySyntaxCmd", 'E', 0x10, 'C', 0x10, 10},
    {"ReadTemperatureCmd", 'E', 0x1A, 'C', 0x1A, 10},
    {"ReadManualCalibrationCmd", 'E', 0x12, 'C', 0x12, 65},
    {"ReadCalibrationPointCmd", 'E', 0x13, 'C', 0x13, 10},
    {"ReadConfigureIOCmd", 'E', 0x15, 'C', 0x15, 6},
    {"ReadOEMMessageCmd", 'E', 0x16, 'C', 0x16, 25},
    {"ReadDeliveryOptionsCmd", 'E', 0x17, 'C', 0x17, 212},
    {"ReadReportFormatCmd", 'E', 0x18, 'C', 0x18, 75},
    {"ReadPrinterLabelCmd", 'E', 0x19, 'C', 0x19, 26},
    {"ReadProductInfoCmd", 'E', 0x11, 'C', 0x11, 116},
    {"ReadSecurityEnableCmd", 'E', 0x08, 'C', 0x08, 1},
    {"ReadPrinterTypeCmd", 'E', 0x1D, 'C', 0x1D, 0},
    {"ReadMeterIdCmd", 'E', 0x20, 'C', 0x20, 22},
    {"ReadSystemDataCmd", 'Z', 0x00, 'X', 0x00, 3},
    {"ReadCandCModeCmd", 'T', 0x01, 'M', 0x01, 1},
    {"ReadPrinterStatusCmd", 'T', 0x02, 'M', 0x02, 1},
    {"ReadSetupModeCmd", 'T', 0x04, 'M', 0x04, 1},
    {"ReadProbeTemperatureCmd", 'G', 0x74, 'F', 0x74, 4},
    {"ReadTransactionsCmd", 'J', 0x00, 'K', 0x00, 2, 0x01, 0x03, 214},
    {"ReadTankIDPINCtrlCmd", 'E', 0x22, 'C', 0x22, 1},
    {"ReadAuthorizationRequiredCmd", 'T', 0x05, 'M', 0x05, 1},
};

// Read table of family F08: no authorization row, a 16-byte meter ID.
constexpr ReadRowData kReadF08[] = {
    {"ReadPriceCodeCmd", 'E', 0x00, 'C', 0x00, 6},
    {"ReadTaxDiscountCodeCmd", 'E', 0x01, 'C', 0x01, 37},
    {"ReadDefaultsCmd", 'E', 0x06, 'C', 0x06, 61},
    {"ReadRelayCmd", 'E', 0x07, 'C', 0x07, 8},
    {"ReadUserCmd", 'E', 0x1C, 'C', 0x1C, 9},
    {"ReadPrinterOptionsCmd", 'E', 0x09, 'C', 0x09, 4},
    {"ReadSystemOptionsCmd", 'Z', 0x00, 'X', 0x01, 2},
    {"ReadShiftStartEndCmd", 'E', 0x0A, 'C', 0x0A, 165},
    {"ReadShiftReportCmd", 'E', 0x0C, 'C', 0x0C, 134},
    {"ReadDateFormatCmd", 'E', 0x0D, 'C', 0x0D, 1},
    {"ReadTimeCmd", 'G', 0x69, 'F', 0x69, 0},
    {"ReadDateCmd", 'G', 0x64, 'F', 0x64, 0},
    {"ReadTimeDelaysCmd", 'E', 0x0E, 'C', 0x0E, 7},
    {"ReadHeadVersionCmd", 'V', 0x00, 'U', 0x00, 18},
    {"ReadIBVersionCmd", 'V', 0x00, 'U', 0x00, 18},
    {"ReadLanguageLabelCmd", 'E', 0x0F, 'C', 0x0F, 26},
    {"ReadDisplaySyntaxCmd", 'E', 0x10, 'C', 0x10, 10},
    {"ReadTemperatureCmd", 'E', 0x1A, 'C', 0x1A, 10},
    {"ReadManualCalibrationCmd", 'E', 0x12, 'C', 0x12, 65},
    {"ReadCalibrationPointCmd", 'E', 0x13, 'C', 0x13, 10},
    {"ReadConfigureIOCmd", 'E', 0x15, 'C', 0x15, 6},
    {"ReadOEMMessageCmd", 'E', 0x16, 'C', 0x16, 25},
    {"ReadDeliveryOptionsCmd", 'E', 0x17, 'C', 0x17, 212},
    {"ReadReportFormatCmd", 'E', 0x18, 'C', 0x18, 75},
    {"ReadPrinterLabelCmd", 'E', 0x19, 'C', 0x19, 26},
    {"ReadProductInfoCmd", 'E', 0x11, 'C', 0x11, 116},
    {"ReadSecurityEnableCmd", 'E', 0x08, 'C', 0x08, 1},
    {"ReadPrinterTypeCmd", 'E', 0x1D, 'C', 0x1D, 0},
    {"ReadMeterIdCmd", 'E', 0x20, 'C', 0x20, 16},
    {"ReadSystemDataCmd", 'Z', 0x00, 'X', 0x00, 3},
    {"ReadCandCModeCmd", 'T', 0x01, 'M', 0x01, 1},
    {"ReadPrinterStatusCmd", 'T', 0x02, 'M', 0x02, 1},
    {"ReadSetupModeCmd", 'T', 0x04, 'M', 0x04, 1},
    {"ReadProbeTemperatureCmd", 'G', 0x74, 'F', 0x74, 4},
    {"ReadTransactionsCmd", 'J', 0x00, 'K', 0x00, 2, 0x01, 0x03, 214},
    {"ReadTankIDPINCtrlCmd", 'E', 0x22, 'C', 0x22, 1},
};

// Set table of families F0A and F09.
constexpr SetRowData kSetF0AF09[] = {
    {"SetPriceCodeCmd", 'D', 1, {0x00}},
    {"SetTaxDiscountCodeCmd", 'D', 1, {0x01}},
    {"SetDefaultsCmd", 'D', 1, {0x06}},
    {"SetRelayCmd", 'D', 1, {0x07}},
    {"SetUserCmd", 'D', 1, {0x1C}},
    {"SetPrinterOptionsCmd", 'D', 1, {0x09}},
    {"SetDateFormatCmd", 'D', 1, {0x0D}},
    {"SetTimeDateCmd", 'S', 2, {0x69, 0x64}},
    {"SetTimeDelaysCmd", 'D', 1, {0x0E}},
    {"SetDisplaySyntaxCmd", 'D', 1, {0x10}},
    {"SetTemperatureCmd", 'D', 1, {0x1A}},
    {"SetConfigureIOCmd", 'D', 1, {0x15}},
    {"SetOEMMessageCmd", 'D', 1, {0x16}},
    {"SetDeliveryOptionsCmd", 'D', 3, {0x17, 0x24, 0x22}},
    {"SetReportFormatCmd", 'D', 1, {0x18}},
    {"SetPrinterLabelCmd", 'D', 1, {0x19}},
    {"SetProductSetUpCmd", 'D', 2, {0x20, 0x11}},
    {"SetSecurityEnableCmd", 'D', 1, {0x08}},
    {"SetLanguageLabelCmd", 'D', 1, {0x0F}},
    {"SetManualCalibrationCmd", 'D', 1, {0x12}},
    {"RestartUnitCmd", 'D', 1, {0x1B}},
    {"StartShiftCmd", 'D', 1, {0x0A}},
    {"EndShiftCmd", 'D', 1, {0x0B}},
    {"PrintStoredRecordCmd", 'D', 1, {0x1F}},
    {"PrintShiftReportCmd", 'D', 1, {0x0C}},
    {"SetMeterCalibrationCmd", 'D', 1, {0x13}},
    {"RestoreRecordsCmd", 'D', 1, {0x1E}},
    {"SetAuthorizationRequiredCmd", 'D', 1, {0x25}},
    {"SetSystemOptionsCmd", 'Z', 1, {0x01}},
    {"SetPrinterTypeCmd", 'D', 1, {0x1D}},
};

// Set table of family F08: system options one row earlier, slot 28 empty, no row 29.
constexpr SetRowData kSetF08[] = {
    {"SetPriceCodeCmd", 'D', 1, {0x00}},
    {"SetTaxDiscountCodeCmd", 'D', 1, {0x01}},
    {"SetDefaultsCmd", 'D', 1, {0x06}},
    {"SetRelayCmd", 'D', 1, {0x07}},
    {"SetUserCmd", 'D', 1, {0x1C}},
    {"SetPrinterOptionsCmd", 'D', 1, {0x09}},
    {"SetDateFormatCmd", 'D', 1, {0x0D}},
    {"SetTimeDateCmd", 'S', 2, {0x69, 0x64}},
    {"SetTimeDelaysCmd", 'D', 1, {0x0E}},
    {"SetDisplaySyntaxCmd", 'D', 1, {0x10}},
    {"SetTemperatureCmd", 'D', 1, {0x1A}},
    {"SetConfigureIOCmd", 'D', 1, {0x15}},
    {"SetOEMMessageCmd", 'D', 1, {0x16}},
    {"SetDeliveryOptionsCmd", 'D', 3, {0x17, 0x24, 0x22}},
    {"SetReportFormatCmd", 'D', 1, {0x18}},
    {"SetPrinterLabelCmd", 'D', 1, {0x19}},
    {"SetProductSetUpCmd", 'D', 2, {0x20, 0x11}},
    {"SetSecurityEnableCmd", 'D', 1, {0x08}},
    {"SetLanguageLabelCmd", 'D', 1, {0x0F}},
    {"SetManualCalibrationCmd", 'D', 1, {0x12}},
    {"RestartUnitCmd", 'D', 1, {0x1B}},
    {"StartShiftCmd", 'D', 1, {0x0A}},
    {"EndShiftCmd", 'D', 1, {0x0B}},
    {"PrintStoredRecordCmd", 'D', 1, {0x1F}},
    {"PrintShiftReportCmd", 'D', 1, {0x0C}},
    {"SetMeterCalibrationCmd", 'D', 1, {0x13}},
    {"RestoreRecordsCmd", 'D', 1, {0x1E}},
    {"SetSystemOptionsCmd", 'Z', 1, {0x01}},
    {"", 0, 0, {}},
};

// The read and set spans of one family, selected by id.
struct FamilyTables {
    const char* id;
    std::span<const ReadRowData> read;
    std::span<const SetRowData> set;
};

// Row order inside each array is what the enums number, so inserting or moving a row shifts every
// row number after it for every family that uses that array. F0A and F09 point to the same arrays,
// so a change to one changes both.
constexpr FamilyTables kFamilies[] = {
    {"F0A", kReadF0AF09, kSetF0AF09},
    {"F09", kReadF0AF09, kSetF0AF09},
    {"F08", kReadF08, kSetF08},
};

// The match is exact and case-sensitive. An unknown id gives nullptr, which each public function
// turns into an empty table or an empty name.
const FamilyTables* FindFamily(const QString& familyId) {
    for (const FamilyTables& family : kFamilies)
        if (familyId == QLatin1String(family.id)) return &family;
    return nullptr;
}

// For example, 'E' gives the one byte "E" and 0x00 gives one zero byte, while kNone gives an empty
// array that adds no byte to a request.
QByteArray Code(int value) {
    return value == kNone ? QByteArray() : QByteArray(1, static_cast<char>(value));
}

}  // namespace

// Each read row becomes one OBCUploadCommand. For ReadTransactionsCmd this gives ReqSub {0x00,
// 0x01}, RspSub {0x00, 0x03} and RspLen {2, 214}. Every other row gets an empty ReqSub[1] and
// RspSub[1] and a RspLen[1] of 0.
OBCUploadTable BuildUploadTable(const QString& familyId) {
    OBCUploadTable table;
    const FamilyTables* family = FindFamily(familyId);
    if (!family) return table;
    table.reserve(static_cast<qsizetype>(family->read.size()));
    for (const ReadRowData& row : family->read) {
        OBCUploadCommand cmd;
        cmd.ReqCode = Code(row.reqCode);
        cmd.ReqSub[0] = Code(row.reqSub0);
        cmd.RspCode = Code(row.rspCode);
        cmd.RspSub[0] = Code(row.rspSub0);
        cmd.RspLen[0] = row.len0;
        // Both second-variant codes go through Code as well, so their kNone default turns into an
        // empty array rather than a byte.
        cmd.ReqSub[1] = Code(row.reqSub1);
        cmd.RspSub[1] = Code(row.rspSub1);
        cmd.RspLen[1] = row.len1;
        table.append(cmd);
    }
    return table;
}

// Each set row becomes one OBCSetCommand in the same order as the array.
OBCSetTable BuildSetTable(const QString& familyId) {
    OBCSetTable table;
    const FamilyTables* family = FindFamily(familyId);
    if (!family) return table;
    table.reserve(static_cast<qsizetype>(family->set.size()));
    for (const SetRowData& row : family->set) {
        OBCSetCommand cmd;
        // An empty slot, such as row 28 of F08, is still appended as an all-empty command with no
        // AckCode, so the rows after it keep their numbers.
        if (row.cmdCode != 0) {
            cmd.CmdCode = Code(row.cmdCode);
            // For SetDeliveryOptionsCmd, variants is 3, so CmdSub[0..2] become 0x17, 0x24 and 0x22
            // and CmdSub[3] stays empty.
            for (int v = 0; v < row.variants; ++v) cmd.CmdSub[v] = Code(row.sub[v]);
            cmd.AckCode = QByteArrayLiteral("A");
        }
        table.append(cmd);
    }
    return table;
}

// A row outside the family's read table gives an empty name; for F08, row 36 is such a row.
QString UploadRowName(const QString& familyId, int row) {
    const FamilyTables* family = FindFamily(familyId);
    if (!family || row < 0 || row >= static_cast<int>(family->read.size())) return QString();
    return QLatin1String(family->read[static_cast<size_t>(row)].name);
}

// The empty slot of F08 has the name "", so row 28 there returns the same empty string as a row
// that does not exist.
QString SetRowName(const QString& familyId, int row) {
    const FamilyTables* family = FindFamily(familyId);
    if (!family || row < 0 || row >= static_cast<int>(family->set.size())) return QString();
    return QLatin1String(family->set[static_cast<size_t>(row)].name);
}
