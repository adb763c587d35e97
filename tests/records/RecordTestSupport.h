#pragma once
// What the record tests share: the English label store, a date format in the open file, and a
// transfer that records what the record objects asked for.

#include <QtTest>

#include "TestSupport.h"
#include "core/clsAllLabels.h"
#include "model/clsDateFormat.h"
#include "records/RecordTransfer.h"

// Loads English.txt from the data folder into the label store.
inline bool LoadEnglishLabels(const FakePlatform& platform) {
    ResetLabelStartUp();
    return platform.CopyDataFile(QStringLiteral("English.txt")) && LoadLabelStore(0);
}

// Installs a date format in gobjDateFormat (year, month, sequence, separator).
inline void SetGlobalDateFormat(quint8 year, quint8 month, quint8 sequence, quint8 separator) {
    gobjDateFormat = std::make_unique<clsDateFormat>();
    gobjDateFormat->SetDateFormat({year, month, sequence, separator});
}

class RecordingTransfer : public IRecordTransfer {
  public:
    RecordingTransfer() { SetRecordTransfer(this); }
    ~RecordingTransfer() override { SetRecordTransfer(nullptr); }
    bool UploadTransactionRecords(quint8 n) override {
        return Note(QStringLiteral("upload %1").arg(n));
    }
    bool RetrieveRecord(quint8 index) override {
        return Note(QStringLiteral("print record %1").arg(index));
    }
    bool UploadShiftReport() override { return Note(QStringLiteral("upload shifts")); }
    bool PrintReport(quint8 shiftNo) override {
        return Note(QStringLiteral("print shift %1").arg(shiftNo));
    }
    bool UploadShiftStartEndData() override { return Note(QStringLiteral("upload start/end")); }
    bool DownloadShift(bool start) override {
        return Note(start ? QStringLiteral("send start") : QStringLiteral("send end"));
    }

    QStringList calls;
    bool answer = true;

  private:
    bool Note(const QString& call) {
        calls << call;
        return answer;
    }
};
