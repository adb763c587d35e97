// The C and C grid's I/O, option, OEM message, delivery option, report layout and printer
// label blocks.

#include "core/modDecimalThousand.h"
#include "model/clsConfigureIO.h"
#include "model/clsDeliveryOptions.h"
#include "model/clsDeliveryReportFormat.h"
#include "model/clsOEMMessage.h"
#include "model/clsPrinterLabels.h"
#include "model/clsShiftReportFormat.h"
#include "model/clsSystemOptions.h"
#include "review/GridWriter.h"

namespace {

QString Bool(const QVariant& item) {
    return BooleanToText(item.toBool());
}

// Writes the items from the row after `row` on; answers the last row written.
int WriteLayoutItems(GridWriter& g, int row, const QList<quint8>& items, int positions) {
    // The pre-increment puts the first item at row+1; with no items, row comes back unchanged.
    for (const quint8 item : LayoutItems(items, positions)) g.Set(++row, 3, QString::number(item));
    return row;
}

}  // namespace

// Writes rows r+1 to r+9 and returns r+9, the last row written.
int ConfigureIORows(GridWriter& g, int r) {
    const KeyedCollection io = g.Objects().ConfigureIO->GetConfigureIOValues();
    const int lockType = io.Item("LockType").toInt();
    const int source = io.Item("DisplaySource").toInt();
    g.Set(r + 1, 0, g.L("19130216"));
    g.Set(r + 2, 2, g.L("19130217"));
    g.Set(r + 2, 3, Bool(io.Item("EmergencyStop")));
    g.Set(r + 3, 2, g.L("19130218"));
    g.Set(r + 3, 3, Bool(io.Item("RemoteStartStop")));
    g.Set(r + 4, 2, g.L("19130220"));
    g.Set(
        r + 4, 3,
        LabelOrCodeText(g.Labels(), InterlockLabelId(io.Item("InterlockEnable").toBool(), lockType),
                        lockType));
    g.Set(r + 5, 2, g.L("19130224"));
    g.Set(r + 5, 3, Bool(io.Item("PulseOutput")));
    g.Set(r + 6, 2, g.L("19130225"));
    g.Set(r + 6, 3, g.Number(io.Item("SetPulseVolume")));
    g.Set(r + 7, 2, g.L("19130226"));
    g.Set(r + 7, 3, Bool(io.Item("RemoteDisplay")));
    g.Set(r + 8, 2, g.L("19130227"));
    g.Set(r + 8, 3, LabelOrCodeText(g.Labels(), DisplaySourceLabelId(source), source));
    g.Set(r + 9, 2, g.L("19130228"));
    g.Set(r + 9, 3, QString::number(io.Item("Address").toInt()));
    return r + 9;
}

int SystemOptionRows(GridWriter& g, int r) {
    // The two options are read by position: index 0 goes to the first row and index 1 to the
    // second.
    const std::array<bool, 2> options = g.Objects().SystemOptions->GetSystemOptions();
    g.Set(r + 1, 0, g.L("00130202"));
    g.Set(r + 2, 2, g.L("00130203"));
    g.Set(r + 2, 3, BooleanToText(options[0]));
    g.Set(r + 3, 2, g.L("00130204"));
    g.Set(r + 3, 3, BooleanToText(options[1]));
    return r + 3;
}

int OEMMessageRows(GridWriter& g, int r) {
    g.Set(r + 1, 0, g.L("20130215"));
    // The message has no caption in column 2.
    g.Set(r + 2, 3, g.Objects().OEMMessage->GetMessage());
    g.Set(r + 3, 2, g.L("20130216"));
    g.Set(r + 3, 3, BooleanToText(g.Objects().OEMMessage->GetOEMEnable()));
    return r + 3;
}

// Three rows per custom field start at r+9, followed by six flag rows. The return value is always
// r+35, however many rows were written.
int DeliveryOptionRows(GridWriter& g, int r) {
    const KeyedCollection options = g.Objects().DeliveryOptions->GetDeliveryOptions();
    const int tankControl = options.Item("TankIDPINCtrlEnable").toInt();
    static const char* const kTankControl[] = {"19130231", "21130212", "21130217"};
    g.Set(r + 1, 0, g.L("21130208"));
    g.Set(r + 1, 1, g.L("21130208"));
    g.Set(r + 2, 2, g.L("21130209"));
    g.Set(r + 2, 3, Bool(options.Item("DeliveryTimeout")));
    g.Set(r + 3, 2, g.L("21130215"));
    g.Set(r + 3, 3, g.Number(options.Item("PreFlow")));
    g.Set(r + 4, 2, g.L("21130216"));
    g.Set(r + 4, 3, g.Number(options.Item("PostFlow")));
    g.Set(r + 5, 2, g.L("21130210"));
    g.Set(r + 5, 3, Bool(options.Item("PriceChange")));
    g.Set(r + 6, 1, g.L("21130211"));
    g.Set(r + 6, 2, g.L("21130211"));
    // A tank control value outside 0 to 2 shows "N/A".
    g.Set(r + 6, 3,
          tankControl >= 0 && tankControl <= 2 ? g.L(kTankControl[tankControl])
                                               : QStringLiteral("N/A"));
    g.Set(r + 7, 2, g.L("21130213"));
    g.Set(r + 7, 3, options.Item("TankID").toString());
    g.Set(r + 8, 2, g.L("21130214"));
    g.Set(r + 8, 3, options.Item("TankDefault").toString());
    int row = r + 9;
    for (const CustomFieldRow& field : CustomFieldRows()) {
        g.Set(row, 1, g.L(field.groupId));
        g.Set(row, 2, g.L(field.enableId));
        g.Set(row, 3, Bool(options.Item(field.enableKey)));
        g.Set(row + 1, 2, g.L(field.nameId));
        g.Set(row + 1, 3, options.Item(field.nameKey).toString());
        g.Set(row + 2, 2, g.L(field.defaultId));
        g.Set(row + 2, 3, options.Item(field.defaultKey).toString());
        row += 3;
    }
    for (const auto& [id, key] :
         {std::pair{"30000031", "TankLoadEnable"}, std::pair{"30000033", "GrossPresetEnable"},
          std::pair{"30000035", "GrossViewEnable"},
          std::pair{"30000037", "MultiCalibarateDifferenceEnable"},
          std::pair{"30000039", "MultipleDeliveryEnable"},
          std::pair{"21130218", "AuthorizationRequired"}}) {
        g.Set(row, 2, g.L(id));
        g.Set(row++, 3, Bool(options.Item(QLatin1String(key))));
    }
    return r + 35;
}

// Returns the last row written. The shift report heading and the first shift caption share one
// row, because row is not advanced before the caption. Delivery layouts are given 75 positions and
// shift layouts 50.
int ReportFormatRows(GridWriter& g, int r) {
    int row = r + 1;
    g.Set(row, 0, MenuCaptionText(g.L("27010123")));
    g.Set(++row, 1, MenuCaptionText(g.L("27010125")));
    g.Set(++row, 2, g.L("22160111"));
    row = WriteLayoutItems(g, row, g.Objects().DeliveryReportFormat1->GetDeliveryReport(), 75);
    g.Set(++row, 2, g.L("22160112"));
    row = WriteLayoutItems(g, row, g.Objects().DeliveryReportFormat2->GetDeliveryReport(), 75);
    g.Set(++row, 1, MenuCaptionText(g.L("27010126")));
    g.Set(row, 2, g.L("22160111"));
    row = WriteLayoutItems(g, row, g.Objects().ShiftReportFormat1->GetShiftReport(), 50);
    g.Set(++row, 2, g.L("22160112"));
    return WriteLayoutItems(g, row, g.Objects().ShiftReportFormat2->GetShiftReport(), 50);
}

int PrinterLabelRows(GridWriter& g, int r) {
    g.Set(r + 1, 0, g.L("22240101"));
    // Label 0 always shows the fixed end-of-report text; labels 1 onward come from the printer
    // labels object.
    g.Set(r + 2, 2, QStringLiteral("0"));
    g.Set(r + 2, 3, QStringLiteral("<End of Report>"));
    for (int n = 1; n < clsPrinterLabels::kLabelCount; ++n) {
        g.Set(r + 2 + n, 2, QString::number(n));
        g.Set(r + 2 + n, 3, g.Objects().PrinterLabels->GetPrinterLabel(n));
    }
    // The row count is set only after the labels are written, and r is returned unchanged.
    g.Grid().SetRowCount(r + 103);
    return r;
}
