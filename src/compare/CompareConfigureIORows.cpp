// Comparison rows of the input/output configuration.

#include "compare/CompareRowText.h"
#include "compare/CompareTable.h"
#include "core/modDecimalThousand.h"
#include "model/clsConfigureIO.h"

namespace {

QString Bool(const KeyedCollection& values, const char* key) {
    return BooleanToText(values.Item(QLatin1String(key)).toBool());
}

// The value texts of block rows 2 to 9.
std::array<QString, 8> ConfigureIOTexts(const LabelSet& captions, const KeyedCollection& io) {
    const int lockType = io.Item(QStringLiteral("LockType")).toInt();
    const int source = io.Item(QStringLiteral("DisplaySource")).toInt();
    // The interlock caption depends on both the enable flag and the lock type. CodeText also
    // receives the lock type itself as the code for that cell.
    const QString interlockId = InterlockLabelId(io.Item("InterlockEnable").toBool(), lockType);
    const QString sourceId = DisplaySourceLabelId(source);
    return {Bool(io, "EmergencyStop"),
            Bool(io, "RemoteStartStop"),
            CodeText(captions, interlockId, lockType),
            Bool(io, "PulseOutput"),
            StandardText(io.Item(QStringLiteral("SetPulseVolume"))),
            Bool(io, "RemoteDisplay"),
            CodeText(captions, sourceId, source),
            StandardText(io.Item(QStringLiteral("Address")))};
}

}  // namespace

int ConfigureIOCompareRows(CompareTable& table, int r, const LabelSet& captions,
                           const UnitObjectSet& thisUnit, const UnitObjectSet& otherSide) {
    const KeyedCollection mine = thisUnit.ConfigureIO->GetConfigureIOValues();
    const KeyedCollection theirs = otherSide.ConfigureIO->GetConfigureIOValues();
    // Nine rows are added: block row 1 holds the heading in column 0, and rows 2 to 9 hold the
    // eight settings.
    table.AddRows(9);
    table.SetText(r + 1, 0, captions.Text(QStringLiteral("19130216")));
    static const char* const kSettingIds[] = {"19130217", "19130218", "19130220", "19130224",
                                              "19130225", "19130226", "19130227", "19130228"};
    for (int k = 0; k < 8; ++k)
        table.SetText(r + 2 + k, 2, captions.Text(QLatin1String(kSettingIds[k])));
    // The same text builder runs once per side: this unit's values go in column 3 and the other
    // side's in column 4. For example, with r = 10 the values fill rows 12 to 19.
    for (const auto& [values, column] : {std::pair{&mine, 3}, std::pair{&theirs, 4}}) {
        const std::array<QString, 8> texts = ConfigureIOTexts(captions, *values);
        for (int k = 0; k < 8; ++k) table.SetText(r + 2 + k, column, texts[size_t(k)]);
    }
    // The returned cursor is the block's last row, r + 9.
    return r + 9;
}
