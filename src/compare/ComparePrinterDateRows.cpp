// Printer options, date format and time delays.

#include "compare/CompareRowText.h"
#include "model/clsDateFormat.h"
#include "model/clsPrinterOptions.h"
#include "model/clsTimeDelays.h"

namespace {

// Writes one side's five printer values at rows cursor + 2 to cursor + 6 of `column`; type and
// font are read as whole numbers and shown by label, or by their digits when no label ID exists
// for the code.
void WritePrinterValues(CompareTable& table, int cursor, int column, const LabelSet& types,
                        const LabelSet& fonts, const KeyedCollection& options) {
    const int type = options.Item(QStringLiteral("PrinterType")).toInt();
    const int font = options.Item(QStringLiteral("PrinterFont")).toInt();
    table.SetText(cursor + 2, column, StandardText(options.Item(QStringLiteral("Enable"))));
    table.SetText(cursor + 3, column, CodeText(types, PrinterTypeLabelId(type), type));
    table.SetText(cursor + 4, column, StandardText(options.Item(QStringLiteral("Advance"))));
    table.SetText(cursor + 5, column, StandardText(options.Item(QStringLiteral("TestPrint"))));
    table.SetText(cursor + 6, column, CodeText(fonts, PrinterFontLabelId(font), font));
}

// Each of the four date choices picks its label from the choice index and the side's selection; a
// list shorter than four gives 0 for the missing selections through QList::value.
void WriteDateValues(CompareTable& table, int cursor, int column, const LabelSet& captions,
                     const QList<quint8>& choices) {
    for (int choice = 0; choice < 4; ++choice)
        table.SetText(cursor + 2 + choice, column,
                      captions.Text(DateFormatLabelId(choice, choices.value(choice))));
}

// A delay missing from a shorter list leaves its cell empty rather than showing 0.
void WriteDelayValues(CompareTable& table, int cursor, int column, const QList<qint16>& delays) {
    for (int k = 0; k < 3; ++k)
        table.SetText(cursor + 2 + k, column,
                      k < delays.size() ? StandardText(qint64(delays.at(k))) : QString());
}

}  // namespace

// Six rows: the group caption at cursor + 1, then five setting rows; the returned cursor is the
// last of them.
int PrinterOptionCompareRows(CompareTable& table, int cursor, const LabelSet& captions,
                             const UnitObjectSet& thisUnit, const UnitObjectSet& otherSide) {
    const LabelSet types = captions.Fetch(PrinterTypeIds());
    const LabelSet fonts = captions.Fetch(PrinterFontIds());
    const KeyedCollection mine = thisUnit.PrinterOptions->GetPrinterOptions();
    const KeyedCollection theirs = otherSide.PrinterOptions->GetPrinterOptions();
    table.AddRows(6);
    table.SetText(cursor + 1, 0, captions.Text(QStringLiteral("07070201")));
    int row = cursor + 2;
    for (const char* id : {"07070203", "07070204", "07070205", "07070211"})
        table.SetText(row++, 2, captions.Text(QLatin1String(id)));
    // The font row's caption is taken from the fonts table, which holds that ID along with the
    // font names.
    table.SetText(cursor + 6, 2, fonts.Text(QStringLiteral("07070212")));
    WritePrinterValues(table, cursor, 3, types, fonts, mine);
    WritePrinterValues(table, cursor, 4, types, fonts, theirs);
    return cursor + 6;
}

// Five rows: group caption, then four date choices whose caption IDs run on from 11070703; returns
// cursor + 5, the last row written.
int DateFormatCompareRows(CompareTable& table, int cursor, const LabelSet& captions,
                          const UnitObjectSet& thisUnit, const UnitObjectSet& otherSide) {
    // Each side's list is read once and handed to WriteDateValues for column 3 or 4.
    const QList<quint8> mine = thisUnit.DateFormat->GetDateFormat();
    const QList<quint8> theirs = otherSide.DateFormat->GetDateFormat();
    table.AddRows(5);
    table.SetText(cursor + 1, 0, captions.Text(QStringLiteral("11070701")));
    for (int k = 0; k < 4; ++k)
        table.SetText(cursor + 2 + k, 2, captions.Text(LabelIdText(11070703 + k)));
    WriteDateValues(table, cursor, 3, captions, mine);
    WriteDateValues(table, cursor, 4, captions, theirs);
    return cursor + 5;
}

// Four rows: group caption and three delays, each side's values written by WriteDelayValues;
// returns cursor + 4.
int TimeDelayCompareRows(CompareTable& table, int cursor, const LabelSet& captions,
                         const UnitObjectSet& thisUnit, const UnitObjectSet& otherSide) {
    const QList<qint16> mine = thisUnit.TimeDelays->GetTimeDelays();
    const QList<qint16> theirs = otherSide.TimeDelays->GetTimeDelays();
    table.AddRows(4);
    table.SetText(cursor + 1, 0, captions.Text(QStringLiteral("13070601")));
    int row = cursor + 2;
    for (const char* id : {"13070603", "13070605", "13070606"})
        table.SetText(row++, 2, captions.Text(QLatin1String(id)));
    WriteDelayValues(table, cursor, 3, mine);
    WriteDelayValues(table, cursor, 4, theirs);
    return cursor + 4;
}
