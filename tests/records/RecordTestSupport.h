#pragma once
// What the record tests share: the English label store, a date format in the open file, a
// transfer that records what the record objects asked for, and a save dialog.

#include <QtTest>

#include "TestSupport.h"
#include "core/clsAllLabels.h"
#include "model/DisplayPatternBuilder.h"
#include "model/clsDateFormat.h"
#include "model/clsDisplaySyntax.h"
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

// Sets the open file's decimal symbol (0 ".", else ",") and thousands symbol (0 ".", 1 ",", 2
// none) and derives the unit's decimal symbol from them.
inline void SetDisplaySymbols(int decimalSetting, int thousandsSetting) {
    KeyedCollection syntax = gobjDisplaySyntax->GetDisplaySyntax();
    syntax.Add(QStringLiteral("DecimalSymbol"), decimalSetting);
    syntax.Add(QStringLiteral("ThousandsSymbol"), thousandsSetting);
    QVERIFY(gobjDisplaySyntax->SetDisplaySyntax(syntax));
    BuildDisplayPatterns();
}

// The export tests' table: every pair of display-syntax symbols with values whose display
// texts a thousands symbol and a decimal symbol would make ambiguous.
inline void AddExportNumberRows() {
    QTest::addColumn<int>("decimalSetting");
    QTest::addColumn<int>("thousandsSetting");
    QTest::addColumn<double>("value");
    const double values[] = {0.0, 0.5, 12.3, 250.0, 1000.0, 1234.0, 1500.0, 123456.5, -1234.5};
    for (int decimal = 0; decimal <= 1; ++decimal)
        for (int thousands = 0; thousands <= 2; ++thousands)
            for (double value : values)
                QTest::addRow("decimal %d, thousands %d, %s", decimal, thousands,
                              qPrintable(QString::number(value)))
                    << decimal << thousands << value;
}

// The PC's decimal symbol ("." and ",") with the unit's display symbols (0: decimal and
// thousands symbol both ".", 1: both ",").
inline void AddSymbolPairRows() {
    QTest::addColumn<QString>("pc");
    QTest::addColumn<int>("unitSetting");
    for (const char* pc : {".", ","})
        for (int unit : {0, 1})
            QTest::addRow("PC %s, unit %s", pc, unit == 0 ? "." : ",")
                << QString::fromLatin1(pc) << unit;
}

// The text of grid cell (row, column) in a text export of a grid of `rows` rows: what follows
// the two TABs on the cell's line.
inline QString TextExportCell(const QByteArray& bytes, int rows, int row, int column) {
    const QList<QByteArray> lines = bytes.split('\n');
    QByteArray line = lines.value((column - 1) * (rows + 1) + row - 1);
    if (line.endsWith('\r')) line.chop(1);
    const qsizetype tabs = line.indexOf("\t\t");
    return tabs < 0 ? QStringLiteral("<no cell>") : QString::fromLatin1(line.mid(tabs + 2));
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
