// Comparison rows of the four report layouts, item by item, as far as this unit's list goes.

#include "compare/CompareTable.h"
#include "model/clsDeliveryReportFormat.h"
#include "model/clsShiftReportFormat.h"

namespace {

// Positions read: 0 to 74 of a delivery list, 0 to 49 of a shift list.
constexpr int kDeliveryPositions = 75;
constexpr int kShiftPositions = 50;

QString ItemText(const QList<quint8>& items, int i) {
    return i < items.size() ? QString::number(items[i]) : QString();
}

// The item rows of one layout at block row `offset`, one row per item of this unit's list up
// to its terminating 0; answers the cursor moved on by one per item before that 0.
int LayoutRows(CompareTable& table, int r, int offset, int positions, const QList<quint8>& mine,
               const QList<quint8>& theirs) {
    for (int i = 0; i < positions; ++i) {
        table.AddRows(1);
        table.SetText(r + offset, 3, ItemText(mine, i));
        table.SetText(r + offset, 4, ItemText(theirs, i));
        if (i >= mine.size() || mine[i] == 0) break;
        ++r;
    }
    return r;
}

}  // namespace

int ReportFormatCompareRows(CompareTable& table, int r, const LabelSet& captions,
                            const UnitObjectSet& thisUnit, const UnitObjectSet& otherSide) {
    const QString group = MenuCaptionText(captions.Text(QStringLiteral("27010123")));
    const QString delivery = MenuCaptionText(captions.Text(QStringLiteral("27010125")));
    const QString shift = MenuCaptionText(captions.Text(QStringLiteral("27010126")));

    table.AddRows(3);
    table.SetText(r + 1, 0, group);
    table.SetText(r + 2, 1, delivery);
    table.SetText(r + 3, 2, delivery + QLatin1Char('1'));
    r = LayoutRows(table, r, 3, kDeliveryPositions,
                   thisUnit.DeliveryReportFormat1->GetDeliveryReport(),
                   otherSide.DeliveryReportFormat1->GetDeliveryReport());
    r += 3;

    table.AddRows(1);
    table.SetText(r + 1, 2, delivery + QLatin1Char('2'));
    r = LayoutRows(table, r, 1, kDeliveryPositions,
                   thisUnit.DeliveryReportFormat2->GetDeliveryReport(),
                   otherSide.DeliveryReportFormat2->GetDeliveryReport());
    r += 2;

    table.AddRows(2);
    table.SetText(r + 1, 1, shift);
    table.SetText(r + 2, 2, shift + QLatin1Char('1'));
    r = LayoutRows(table, r, 2, kShiftPositions, thisUnit.ShiftReportFormat1->GetShiftReport(),
                   otherSide.ShiftReportFormat1->GetShiftReport());
    r += 1;

    table.AddRows(1);
    table.SetText(r + 2, 2, shift + QLatin1Char('2'));
    r = LayoutRows(table, r, 2, kShiftPositions, thisUnit.ShiftReportFormat2->GetShiftReport(),
                   otherSide.ShiftReportFormat2->GetShiftReport());
    return r + 2;
}
