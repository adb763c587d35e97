#pragma once
// The unit's command set, per firmware family: the read table (requests that fetch data) and
// the set table (commands that write data or make the unit act). Every exchange names a row
// of one of them; the rows are data, listed once per family in CommandTables.cpp.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// One read-table row. A field the row does not fill is empty (codes) or 0 (lengths); an empty
// sub-code contributes no byte to a request.
struct OBCUploadCommand {
    QByteArray ReqCode;         // first request byte
    QByteArray ReqSub[2];       // second request byte, by variant
    QByteArray RspCode;         // first echoed reply byte
    QByteArray RspSub[2];       // second echoed reply byte, by variant
    qint16 RspLen[2] = {0, 0};  // data bytes the reply must carry, by variant
};

// One set-table row. Every filled row is acknowledged by "A".
struct OBCSetCommand {
    QByteArray CmdCode;
    QByteArray CmdSub[4];
    QByteArray AckCode;
};

using OBCUploadTable = QList<OBCUploadCommand>;
using OBCSetTable = QList<OBCSetCommand>;

// Read rows (the same numbers in every family; F08 has no row 36).
enum OBCReadRow : quint8 {
    ReadPriceCodeCmd = 0,
    ReadTaxDiscountCodeCmd = 1,
    ReadDefaultsCmd = 2,
    ReadRelayCmd = 3,
    ReadUserCmd = 4,
    ReadPrinterOptionsCmd = 5,
    ReadSystemOptionsCmd = 6,
    ReadShiftStartEndCmd = 7,
    ReadShiftReportCmd = 8,
    ReadDateFormatCmd = 9,
    ReadTimeCmd = 10,
    ReadDateCmd = 11,
    ReadTimeDelaysCmd = 12,
    ReadHeadVersionCmd = 13,
    ReadIBVersionCmd = 14,
    ReadLanguageLabelCmd = 15,
    ReadDisplaySyntaxCmd = 16,
    ReadTemperatureCmd = 17,
    ReadManualCalibrationCmd = 18,
    ReadCalibrationPointCmd = 19,
    ReadConfigureIOCmd = 20,
    ReadOEMMessageCmd = 21,
    ReadDeliveryOptionsCmd = 22,
    ReadReportFormatCmd = 23,
    ReadPrinterLabelCmd = 24,
    ReadProductInfoCmd = 25,
    ReadSecurityEnableCmd = 26,
    ReadPrinterTypeCmd = 27,
    ReadMeterIdCmd = 28,
    ReadSystemDataCmd = 29,
    ReadCandCModeCmd = 30,
    ReadPrinterStatusCmd = 31,
    ReadSetupModeCmd = 32,
    ReadProbeTemperatureCmd = 33,
    ReadTransactionsCmd = 34,
    ReadTankIDPINCtrlCmd = 35,
    ReadAuthorizationRequiredCmd = 36,
};

// Set rows of families F0A and F09. Family F08 has the system options command on row 27, an
// empty slot 28 and no row 29.
enum OBCSetRow : quint8 {
    SetPriceCodeCmd = 0,
    SetTaxDiscountCodeCmd = 1,
    SetDefaultsCmd = 2,
    SetRelayCmd = 3,
    SetUserCmd = 4,
    SetPrinterOptionsCmd = 5,
    SetDateFormatCmd = 6,
    SetTimeDateCmd = 7,
    SetTimeDelaysCmd = 8,
    SetDisplaySyntaxCmd = 9,
    SetTemperatureCmd = 10,
    SetConfigureIOCmd = 11,
    SetOEMMessageCmd = 12,
    SetDeliveryOptionsCmd = 13,
    SetReportFormatCmd = 14,
    SetPrinterLabelCmd = 15,
    SetProductSetUpCmd = 16,
    SetSecurityEnableCmd = 17,
    SetLanguageLabelCmd = 18,
    SetManualCalibrationCmd = 19,
    RestartUnitCmd = 20,
    StartShiftCmd = 21,
    EndShiftCmd = 22,
    PrintStoredRecordCmd = 23,
    PrintShiftReportCmd = 24,
    SetMeterCalibrationCmd = 25,
    RestoreRecordsCmd = 26,
    SetAuthorizationRequiredCmd = 27,
    SetSystemOptionsCmd = 28,
    SetPrinterTypeCmd = 29,
};
constexpr quint8 SetSystemOptionsCmdF08 = 27;

// The tables of one family ("F0A", "F09", "F08"), built afresh; both empty for any other id.
OBCUploadTable BuildUploadTable(const QString& familyId);
OBCSetTable BuildSetTable(const QString& familyId);

// The name of a row ("ReadUserCmd"), for logs and tests; empty when the family has no such row.
QString UploadRowName(const QString& familyId, int row);
QString SetRowName(const QString& familyId, int row);
