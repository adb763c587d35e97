#pragma once
// The unit operations the record and shift objects ask for. The transfer object carries them out
// and hands the replies back to the global record objects; it installs itself here, so this
// library needs nothing of the transfer. Until something is installed, every operation sends
// nothing and answers False.

#include <QtGlobal>

class clsPrinterOptions;

class IRecordTransfer {
  public:
    virtual ~IRecordTransfer() = default;
    // Reads the stored records 0 to n - 1 into gobjRetrieveRecords.
    virtual bool UploadTransactionRecords(quint8 /*n*/) { return false; }
    // Asks the unit to print its stored record with this 0-based index.
    virtual bool RetrieveRecord(quint8 /*index*/) { return false; }
    // Reads the reports of shifts 1 to 4 into gobjShiftReportInSetUp.
    virtual bool UploadShiftReport() { return false; }
    // Asks the unit to print shift report n (1 to 4).
    virtual bool PrintReport(quint8 /*shiftNo*/) { return false; }
    // Reads the shift start/end data into gobjShiftStartEnd.
    virtual bool UploadShiftStartEndData() { return false; }
    // Sends the start (True) or end (False) payload of gobjShiftStartEnd.
    virtual bool DownloadShift(bool /*start*/) { return false; }
    // Reads the unit's printer options into `target` (not the open file's options).
    virtual bool UploadPrinterOptions(clsPrinterOptions& /*target*/) { return false; }
};

IRecordTransfer& RecordTransfer();
void SetRecordTransfer(IRecordTransfer* instance);  // nullptr restores the default
