#pragma once
// The unit operations the record and shift objects ask for. The transfer object carries them out
// and hands the replies back to the global record objects; it installs itself here, so this
// library needs nothing of the transfer. Until something is installed, every operation sends
// nothing and answers False.

#include <QString>
#include <QtGlobal>
#include <optional>

class clsPrinterOptions;

class IRecordTransfer {
  public:
    virtual ~IRecordTransfer() = default;
    // The number of records stored in the unit; nothing when it does not answer.
    virtual std::optional<quint8> UploadNumberOfTransactions() { return std::nullopt; }
    // Reads the unit's printer options into `target`.
    virtual bool UploadPrinterOptions(clsPrinterOptions& /*target*/) { return false; }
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
};

IRecordTransfer& RecordTransfer();
void SetRecordTransfer(IRecordTransfer* instance);  // nullptr restores the default

// Reads the unit's printer options into a copy of the open file's (the open file's stay as they
// are; the copy keeps the file's values when the unit does not answer). True when that copy has
// the printer enabled.
bool UnitPrinterEnabled();

// What a record retrieval reports while it runs: the transaction sheet binds it to its progress
// bar and caption label. Until one is installed, nothing is shown.
class IRecordProgress {
  public:
    virtual ~IRecordProgress() = default;
    virtual void SetRange(int /*minimum*/, int /*maximum*/) {}
    virtual void SetValue(int /*value*/) {}
    virtual void SetVisible(bool /*visible*/) {}
    virtual void SetCaption(const QString& /*text*/) {}
};
IRecordProgress& RecordProgress();
void SetRecordProgress(IRecordProgress* instance);  // nullptr restores the default
