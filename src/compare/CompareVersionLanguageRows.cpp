// Version numbers, system address, and the display language with its labels.

#include "compare/CompareRowText.h"
#include "model/clsLanguageLabels.h"
#include "model/clsSystemAddress.h"
#include "model/clsVersionNumber.h"

namespace {

// Element 0 goes to cursor+2 and element 1 to cursor+4, under the captions written there. Element
// 2 goes through PortNumber to cursor+5. The values are widened to qint64 for StandardText.
void WriteAddressValues(CompareTable& table, int cursor, int column,
                        const clsSystemAddress::Address& address) {
    table.SetText(cursor + 2, column, StandardText(qint64(address[0])));
    table.SetText(cursor + 4, column, StandardText(qint64(address[1])));
    table.SetText(cursor + 5, column, StandardText(qint64(PortNumber(address[2]))));
}

// Values are looked up by each entry's key. They are written from cursor+4 for the currency list
// and from cursor+16 for the volume list. These are the same lists, order and start rows that
// LanguageCompareRows uses for the captions, so each value sits beside its caption.
void WriteDisplayLabels(CompareTable& table, int cursor, int column,
                        const KeyedCollection& labels) {
    int row = cursor + 4;
    for (const DisplayLabelRow& label : CurrencyDisplayLabels())
        table.SetText(row++, column, StandardText(labels.Item(QLatin1String(label.key))));
    row = cursor + 16;
    for (const DisplayLabelRow& label : VolumeDisplayLabels())
        table.SetText(row++, column, StandardText(labels.Item(QLatin1String(label.key))));
}

}  // namespace

// Adds five rows. The heading is at cursor+1, the two groups are in column 1 at cursor+2 and
// cursor+4, and each group reuses the same two column-2 captions. It returns cursor+5, the last
// row written.
int VersionCompareRows(CompareTable& table, int cursor, const LabelSet& captions,
                       const UnitObjectSet& thisUnit, const UnitObjectSet& otherSide) {
    const KeyedCollection mine = thisUnit.VersionNumber->GetVersionNumber();
    const KeyedCollection theirs = otherSide.VersionNumber->GetVersionNumber();
    table.AddRows(5);
    const auto caption = [&](int row, int column, const char* id) {
        table.SetText(cursor + row, column, captions.Text(QLatin1String(id)));
    };
    caption(1, 0, "14070109");
    caption(2, 1, "14070110");
    caption(2, 2, "14070111");
    caption(3, 2, "14070112");
    caption(4, 1, "14070113");
    caption(4, 2, "14070111");
    caption(5, 2, "14070112");
    // Key k fills row cursor+2+k, so HeadNo and HeadBootNo fall under the first group and IBNo and
    // IBBootNo under the second.
    const char* const keys[] = {"HeadNo", "HeadBootNo", "IBNo", "IBBootNo"};
    for (int k = 0; k < 4; ++k)
        table.SetText(cursor + 2 + k, 3, StandardText(mine.Item(QLatin1String(keys[k]))));
    for (int k = 0; k < 4; ++k)
        table.SetText(cursor + 2 + k, 4, StandardText(theirs.Item(QLatin1String(keys[k]))));
    return cursor + 5;
}

// Adds five rows and writes the captions. Both sides' three address values then go into columns 3
// and 4, at the rows chosen by WriteAddressValues. It returns cursor+5.
int SystemAddressCompareRows(CompareTable& table, int cursor, const LabelSet& captions,
                             const UnitObjectSet& thisUnit, const UnitObjectSet& otherSide) {
    const clsSystemAddress::Address mine = thisUnit.SystemAddress->GetSystemAddress();
    const clsSystemAddress::Address theirs = otherSide.SystemAddress->GetSystemAddress();
    table.AddRows(5);
    // The heading row shows the same caption in both column 0 and column 1.
    const QString group = captions.Text(QStringLiteral("14070102"));
    table.SetText(cursor + 1, 0, group);
    table.SetText(cursor + 1, 1, group);
    table.SetText(cursor + 2, 2, captions.Text(QStringLiteral("14070103")));
    table.SetText(cursor + 3, 1, captions.Text(QStringLiteral("14070104")));
    table.SetText(cursor + 4, 2, captions.Text(QStringLiteral("14070105")));
    table.SetText(cursor + 5, 2, captions.Text(QStringLiteral("14070106")));
    WriteAddressValues(table, cursor, 3, mine);
    WriteAddressValues(table, cursor, 4, theirs);
    return cursor + 5;
}

// The language name sits at cursor+2. The currency captions run from cursor+4, under a subgroup
// caption at cursor+3, and the volume captions run from cursor+16, under one at cursor+15. The
// fixed row cursor+15 means the currency list must have at most 11 entries, or it would run into
// the volume rows.
int LanguageCompareRows(CompareTable& table, int cursor, const LabelSet& captions,
                        const UnitObjectSet& thisUnit, const UnitObjectSet& otherSide) {
    const KeyedCollection mine = thisUnit.LanguageLabels->GetLanguageLabels();
    const KeyedCollection theirs = otherSide.LanguageLabels->GetLanguageLabels();
    table.AddRows(2);
    table.SetText(cursor + 1, 0, captions.Text(QStringLiteral("15130101")));
    table.SetText(cursor + 2, 2, captions.Text(QStringLiteral("15130103")));
    // Two rows more than the block writes: the blocks after it take them.
    table.AddRows(19);
    // The caption shown is the one LanguageLabelId gives for each side's current language.
    table.SetText(cursor + 2, 3,
                  captions.Text(LanguageLabelId(thisUnit.LanguageLabels->GetLanguage())));
    table.SetText(cursor + 2, 4,
                  captions.Text(LanguageLabelId(otherSide.LanguageLabels->GetLanguage())));
    table.SetText(cursor + 3, 1, captions.Text(QStringLiteral("15130104")));
    int row = cursor + 4;
    for (const DisplayLabelRow& label : CurrencyDisplayLabels())
        table.SetText(row++, 2, captions.Text(QLatin1String(label.labelId)));
    table.SetText(cursor + 15, 1, captions.Text(QStringLiteral("15130111")));
    row = cursor + 16;
    for (const DisplayLabelRow& label : VolumeDisplayLabels())
        table.SetText(row++, 2, captions.Text(QLatin1String(label.labelId)));
    WriteDisplayLabels(table, cursor, 3, mine);
    WriteDisplayLabels(table, cursor, 4, theirs);
    return cursor + 19;
}
