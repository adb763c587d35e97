// Comparison rows of the two system options and of the OEM message.

#include "compare/CompareTable.h"
#include "core/modDecimalThousand.h"
#include "model/clsOEMMessage.h"
#include "model/clsSystemOptions.h"

// Three rows: group caption, then the two options with each side's flag as Boolean text; returns r
// + 3, the last row written.
int SystemOptionCompareRows(CompareTable& table, int r, const LabelSet& captions,
                            const UnitObjectSet& thisUnit, const UnitObjectSet& otherSide) {
    const std::array<bool, 2> mine = thisUnit.SystemOptions->GetSystemOptions();
    const std::array<bool, 2> theirs = otherSide.SystemOptions->GetSystemOptions();
    table.AddRows(3);
    table.SetText(r + 1, 0, captions.Text(QStringLiteral("00130202")));
    table.SetText(r + 2, 2, captions.Text(QStringLiteral("00130203")));
    table.SetText(r + 3, 2, captions.Text(QStringLiteral("00130204")));
    for (int k = 0; k < 2; ++k) {
        table.SetText(r + 2 + k, 3, BooleanToText(mine[size_t(k)]));
        table.SetText(r + 2 + k, 4, BooleanToText(theirs[size_t(k)]));
    }
    return r + 3;
}

// Three rows: the group caption at r + 1, each side's message at r + 2 and its enable flag at r +
// 3 under the caption that the printer options also use for their enable row.
int OEMMessageCompareRows(CompareTable& table, int r, const LabelSet& captions,
                          const UnitObjectSet& thisUnit, const UnitObjectSet& otherSide) {
    table.AddRows(3);
    table.SetText(r + 1, 0, captions.Text(QStringLiteral("20130215")));
    // The message text stands under the group caption, with no caption of its own.
    table.SetText(r + 3, 2, captions.Text(QStringLiteral("07070203")));
    // This unit's message object fills column 3 and the other side's column 4.
    for (const auto& [message, column] :
         {std::pair{thisUnit.OEMMessage, 3}, std::pair{otherSide.OEMMessage, 4}}) {
        table.SetText(r + 3, column, BooleanToText(message->GetOEMEnable()));
        table.SetText(r + 2, column, message->GetMessage());
    }
    return r + 3;
}
