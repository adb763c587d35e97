// Start modes and presets, relay distances, and the setup users with their rights.

#include "compare/CompareRowText.h"
#include "model/clsDefaults.h"
#include "model/clsRelay.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"

namespace {

// A start mode's text; a mode outside its list leaves the cell empty.
QString StartModeText(const LabelSet& captions, const QList<quint8>& modes, int element) {
    // A short list leaves the cell empty. For example, a list of one mode gives an empty cell for
    // element 1.
    if (element >= modes.size()) return QString();
    const QString id = StartModeLabelId(element, modes.at(element));
    // StartModeLabelId can return an empty id, and that case also gives an empty cell instead of a
    // caption lookup.
    return id.isEmpty() ? QString() : captions.Text(id);
}

// The order of the keys sets the rows. The 14 volume keys fill block rows 5 to 18, and the four
// currency keys fill rows 20 to 23, which match the captions written in DefaultsCompareRows.
const char* const kVolumeKeys[] = {"Enable",      "Preset1",  "Preset2",  "Preset3",  "TankLoad",
                                   "BatchEnable", "Product1", "Product2", "Product3", "Product4",
                                   "Product5",    "Product6", "Product7", "Product8"};
const char* const kCurrencyKeys[] = {"Enable", "Preset1", "Preset2", "Preset3"};

void WriteDefaultsValues(CompareTable& table, int cursor, int column, const LabelSet& captions,
                         const clsDefaults& defaults) {
    // The start modes occupy block rows 2 and 3. Row 4 carries headings only, so the volume values
    // begin at row 5.
    const QList<quint8> modes = defaults.GetDefaultsValues();
    table.SetText(cursor + 2, column, StartModeText(captions, modes, 0));
    table.SetText(cursor + 3, column, StartModeText(captions, modes, 1));
    const KeyedCollection volume = defaults.GetVolPresetsValues();
    int row = cursor + 5;
    for (const char* key : kVolumeKeys)
        table.SetText(row++, column, StandardText(volume.Item(QLatin1String(key))));
    const KeyedCollection currency = defaults.GetCurrPresetsValues();
    row = cursor + 20;
    for (const char* key : kCurrencyKeys)
        table.SetText(row++, column, StandardText(currency.Item(QLatin1String(key))));
}

void WriteRights(CompareTable& table, int firstRow, const LabelSet& rightNames,
                 const clsSetupUser::Assignments& mine, const clsSetupUser::Assignments& theirs) {
    // The row count comes from this unit's assignments. The other side's list is read with the
    // same count, so it must hold at least as many entries.
    const int count = static_cast<int>(mine.size());
    for (int i = 0; i < count; ++i) {
        // The right names are read at position i + 1 while the assignments are read at position i.
        table.SetText(firstRow + i, 2, rightNames.At(i + 1));
        table.SetText(firstRow + i, 3, StandardText(qint64(mine[size_t(i)])));
    }
    for (int i = 0; i < count; ++i)
        table.SetText(firstRow + i, 4, StandardText(qint64(theirs[size_t(i)])));
}

}  // namespace

int DefaultsCompareRows(CompareTable& table, int cursor, const LabelSet& captions,
                        const UnitObjectSet& thisUnit, const UnitObjectSet& otherSide) {
    // The block uses rows 1 to 23 past the cursor: start modes at rows 2 and 3, volume presets at
    // 5 to 18, and currency presets at 20 to 23.
    table.AddRows(23);
    const auto caption = [&](int row, int column, const QString& id) {
        table.SetText(cursor + row, column, captions.Text(id));
    };
    // The number is appended to the caption text, so n = 2 gives the caption followed by "2" for
    // the second preset row.
    const auto numbered = [&](int row, const QString& id, int number) {
        table.SetText(cursor + row, 2, captions.Text(id) + QString::number(number));
    };
    caption(1, 0, QStringLiteral("06120109"));
    caption(2, 2, QStringLiteral("04070503"));
    caption(3, 2, QStringLiteral("04070507"));
    caption(4, 0, QStringLiteral("04070301"));
    caption(4, 1, QStringLiteral("04070504"));
    caption(5, 2, QStringLiteral("04070311"));
    for (int n = 1; n <= 3; ++n) numbered(5 + n, QStringLiteral("04070304"), n);
    caption(9, 2, QStringLiteral("30000030"));
    caption(10, 2, QStringLiteral("07070215"));
    // The product captions use ids built from the numbers 7070216 to 7070223, one per row from 11
    // to 18.
    for (int n = 1; n <= 8; ++n) caption(10 + n, 2, LabelIdText(7070215 + n));
    caption(19, 1, QStringLiteral("04070505"));
    caption(20, 2, QStringLiteral("04070311"));
    for (int n = 1; n <= 3; ++n) numbered(20 + n, QStringLiteral("04070304"), n);
    // Column 3 shows this unit and column 4 the other side; the value rows line up with the
    // captions written above.
    WriteDefaultsValues(table, cursor, 3, captions, *thisUnit.Defaults);
    WriteDefaultsValues(table, cursor, 4, captions, *otherSide.Defaults);
    return cursor + 23;
}

int RelayCompareRows(CompareTable& table, int cursor, const LabelSet& captions,
                     const UnitObjectSet& thisUnit, const UnitObjectSet& otherSide) {
    const KeyedCollection mine = thisUnit.Relay->GetRelayValues();
    const KeyedCollection theirs = otherSide.Relay->GetRelayValues();
    // The block has four rows: a heading in row 1, subheadings in rows 1 and 3, and settings in
    // rows 2 and 4.
    table.AddRows(4);
    table.SetText(cursor + 1, 0, captions.Text(QStringLiteral("05070401")));
    table.SetText(cursor + 1, 1, captions.Text(QStringLiteral("05070402")));
    table.SetText(cursor + 3, 1, captions.Text(QStringLiteral("05070405")));
    SetSettingRow(table, cursor + 2, 2, captions.Text(QStringLiteral("05070403")),
                  StandardText(mine.Item(QStringLiteral("SlowFlow"))),
                  StandardText(theirs.Item(QStringLiteral("SlowFlow"))));
    SetSettingRow(table, cursor + 4, 2, captions.Text(QStringLiteral("05070406")),
                  StandardText(mine.Item(QStringLiteral("AdvanceStop"))),
                  StandardText(theirs.Item(QStringLiteral("AdvanceStop"))));
    return cursor + 4;
}

int UserCompareRows(CompareTable& table, int cursor, const LabelSet& captions,
                    const UnitObjectSet& thisUnit, const UnitObjectSet& otherSide) {
    // User 1 fills rows 2 and 3 and user 2 fills rows 4 and 5. The user 2 rights list starts at
    // row 7. User 3 starts at row 20, with its rights list from row 23, and the block ends at row
    // 35.
    table.AddRows(35);
    const QString user = captions.Text(QStringLiteral("06120106"));
    const QString rights = captions.Text(QStringLiteral("06120105"));
    // Passcodes are never read here: both cells show the mask, so such a row never differs.
    const auto passcodeRow = [&](int row, const QString& id) {
        SetSettingRow(table, cursor + row, 2, captions.Text(id), kPasscodeMask, kPasscodeMask);
    };
    table.SetText(cursor + 1, 0, captions.Text(QStringLiteral("06120100")));
    table.SetText(cursor + 2, 1, user + QStringLiteral("1"));
    passcodeRow(3, QStringLiteral("06120102"));
    table.SetText(cursor + 4, 1, user + QStringLiteral("2"));
    passcodeRow(5, QStringLiteral("06120103"));
    table.SetText(cursor + 6, 1, rights);
    // The right names are fetched once and shared by both rights lists.
    const LabelSet rightNames = captions.Fetch(RightLabelIds());
    WriteRights(table, cursor + 7, rightNames, thisUnit.User2->GetAssignments(),
                otherSide.User2->GetAssignments());
    table.SetText(cursor + 20, 1, user + QStringLiteral("3"));
    passcodeRow(21, QStringLiteral("06120104"));
    table.SetText(cursor + 22, 1, rights);
    WriteRights(table, cursor + 23, rightNames, thisUnit.User3->GetAssignments(),
                otherSide.User3->GetAssignments());
    // The returned cursor is the block's last row, cursor + 35.
    return cursor + 35;
}
