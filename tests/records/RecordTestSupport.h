#pragma once
// What the record tests share: the English label store, a date format in the open file, a
// transfer that records what the record objects asked for, and a save dialog.

#include <QtTest>

#include "TestSupport.h"
#include "core/clsAllLabels.h"
#include "model/clsDateFormat.h"
#include "records/RecordExport.h"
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

// Answers the export's save dialog with `path` and the chosen filter `filter`, and records what
// it was shown.
class FakeExportDialog : public IExportFileDialog {
  public:
    QString GetSaveFileName(const QString& folder, const QStringList& filters,
                            QString* selectedFilter) override {
        ++shown;
        shownFolder = folder;
        shownFilters = filters;
        if (selectedFilter) *selectedFilter = filter;
        return path;
    }
    QString path, filter, shownFolder;
    QStringList shownFilters;
    int shown = 0;
};
