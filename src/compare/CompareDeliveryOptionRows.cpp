// Comparison rows of the delivery options: times, price change, the tank ID/PIN control, the
// seven custom fields and the delivery switches.

#include "compare/CompareRowText.h"
#include "compare/CompareTable.h"
#include "core/modDecimalThousand.h"
#include "model/clsDeliveryOptions.h"

namespace {

struct OptionRow {
    int row;  // block row
    const char* key;
};

// Block rows 2 to 8 apart from the tank ID/PIN control (row 6).
constexpr OptionRow kFirstRows[] = {{2, "DeliveryTimeout"}, {3, "PreFlow"}, {4, "PostFlow"},
                                    {5, "PriceChange"},     {7, "TankID"},  {8, "TankDefault"}};

// Block rows 30 to 35: the switch captions in columns 1 and 2 (row 35 in column 2 only).
struct SwitchRow {
    const char* groupId;
    const char* settingId;
    const char* key;
};
constexpr SwitchRow kSwitchRows[] = {
    {"30000030", "30000031", "TankLoadEnable"},
    {"30000032", "30000033", "GrossPresetEnable"},
    {"30000034", "30000035", "GrossViewEnable"},
    {"30000036", "30000037", "MultiCalibarateDifferenceEnable"},
    {"30000038", "30000039", "MultipleDeliveryEnable"},
    {nullptr, "21130218", "AuthorizationRequired"},
};

constexpr int kFirstCustomFieldRow = 9;
constexpr int kLastRow = 35;

QString TankControlText(const LabelSet& captions, const QVariant& item) {
    const QString code = StandardText(item);
    if (code == QLatin1String("0")) return captions.Text(QStringLiteral("19130231"));
    if (code == QLatin1String("1")) return captions.Text(QStringLiteral("21130212"));
    if (code == QLatin1String("2")) return captions.Text(QStringLiteral("21130217"));
    return QStringLiteral("N/A");
}

// Every value text of one side, by block row (index 0 and 1 unused).
std::array<QString, kLastRow + 1> OptionTexts(const LabelSet& captions,
                                              const KeyedCollection& options) {
    std::array<QString, kLastRow + 1> texts;
    const auto item = [&](const QString& key) { return StandardText(options.Item(key)); };
    for (const OptionRow& row : kFirstRows) texts[size_t(row.row)] = item(QLatin1String(row.key));
    texts[6] = TankControlText(captions, options.Item(QStringLiteral("TankIDPINCtrlEnable")));
    int row = kFirstCustomFieldRow;
    for (const CustomFieldRow& field : CustomFieldRows()) {
        texts[size_t(row++)] = item(field.enableKey);
        texts[size_t(row++)] = item(field.nameKey);
        texts[size_t(row++)] = item(field.defaultKey);
    }
    for (const SwitchRow& sw : kSwitchRows) texts[size_t(row++)] = item(QLatin1String(sw.key));
    return texts;
}

}  // namespace

int DeliveryOptionCompareRows(CompareTable& table, int r, const LabelSet& captions,
                              const UnitObjectSet& thisUnit, const UnitObjectSet& otherSide) {
    const KeyedCollection mine = thisUnit.DeliveryOptions->GetDeliveryOptions();
    const KeyedCollection theirs = otherSide.DeliveryOptions->GetDeliveryOptions();
    // The block writes 35 rows but adds 33: the rows left spare by the blocks above hold the rest.
    table.AddRows(33);

    const auto caption = [&](int row, int column, const char* id) {
        table.SetText(r + row, column, captions.Text(QLatin1String(id)));
    };
    caption(1, 0, "21130208");
    caption(1, 1, "21130208");
    caption(2, 2, "21130209");
    caption(3, 2, "21130215");
    caption(4, 2, "21130216");
    caption(5, 2, "21130210");
    caption(6, 1, "21130211");
    caption(6, 2, "21130211");
    caption(7, 2, "21130213");
    caption(8, 2, "21130214");
    int row = kFirstCustomFieldRow;
    for (const CustomFieldRow& field : CustomFieldRows()) {
        caption(row, 1, field.groupId);
        caption(row++, 2, field.enableId);
        caption(row++, 2, field.nameId);
        caption(row++, 2, field.defaultId);
    }
    for (const SwitchRow& sw : kSwitchRows) {
        if (sw.groupId) caption(row, 1, sw.groupId);
        caption(row++, 2, sw.settingId);
    }

    const std::array<QString, kLastRow + 1> mineTexts = OptionTexts(captions, mine);
    const std::array<QString, kLastRow + 1> theirTexts = OptionTexts(captions, theirs);
    // Four runs: this unit's rows 2 to 8, the other side's, then both for rows 9 to 35.
    for (const auto& [first, last] : {std::pair{2, 8}, std::pair{9, kLastRow}}) {
        for (int k = first; k <= last; ++k) table.SetText(r + k, 3, mineTexts[size_t(k)]);
        for (int k = first; k <= last; ++k) table.SetText(r + k, 4, theirTexts[size_t(k)]);
    }
    return r + kLastRow;
}
