// The report's I/O, option, OEM message, delivery option, report layout and printer label
// sections.

#include "core/modDecimalThousand.h"
#include "model/clsConfigureIO.h"
#include "model/clsDeliveryOptions.h"
#include "model/clsDeliveryReportFormat.h"
#include "model/clsOEMMessage.h"
#include "model/clsPrinterLabels.h"
#include "model/clsShiftReportFormat.h"
#include "model/clsSystemOptions.h"
#include "printout/ReportWriter.h"

namespace {

// Gives the yes/no text of a collection item read as a bool.
QString Bool(const QVariant& item) {
    return BooleanToText(item.toBool());
}

// Writes a label line, then one value line per item that LayoutItems gives for `positions`. The
// empty label pads to 31 blanks, so the numbers line up in the same value column as the other
// sections' values.
void WriteLayout(ReportWriter& w, const QString& heading, const QList<quint8>& items,
                 int positions) {
    w.LabelLine(heading);
    for (const quint8 item : LayoutItems(items, positions))
        w.ValueLine(QString(), QString::number(item));
}

}  // namespace

// Interlock and display source print through LabelOrCodeText, each given its raw code alongside
// the label ID chosen for it. The address prints as a plain integer and the pulse volume in
// display notation.
void WriteConfigureIO(ReportWriter& w) {
    const KeyedCollection io = w.Objects().ConfigureIO->GetConfigureIOValues();
    const int lockType = io.Item("LockType").toInt();
    const int source = io.Item("DisplaySource").toInt();
    w.EmptyLine();
    w.Heading(w.L("19130216"));
    w.ValueLine(w.L("19130217"), Bool(io.Item("EmergencyStop")));
    w.ValueLine(w.L("19130218"), Bool(io.Item("RemoteStartStop")));
    w.ValueLine(
        w.L("19130220"),
        LabelOrCodeText(w.Labels(), InterlockLabelId(io.Item("InterlockEnable").toBool(), lockType),
                        lockType));
    w.ValueLine(w.L("19130224"), Bool(io.Item("PulseOutput")));
    w.ValueLine(w.L("19130225"), w.Number(io.Item("SetPulseVolume")));
    w.ValueLine(w.L("19130226"), Bool(io.Item("RemoteDisplay")));
    w.ValueLine(w.L("19130227"), LabelOrCodeText(w.Labels(), DisplaySourceLabelId(source), source));
    w.ValueLine(w.L("19130228"), QString::number(io.Item("Address").toInt()));
    w.EmptyLine();
}

void WriteSystemOptions(ReportWriter& w) {
    const std::array<bool, 2> options = w.Objects().SystemOptions->GetSystemOptions();
    w.Heading(w.L("00130202"));
    w.ValueLine(w.L("00130203"), BooleanToText(options[0]));
    w.ValueLine(w.L("00130204"), BooleanToText(options[1]));
    w.EmptyLine();
}

// Writes no heading and no empty line of its own. The enable line's label is the message label, a
// tab and the enable label, padded as one string.
void WriteOEMMessage(ReportWriter& w) {
    w.ValueLine(w.L("20130215"), w.Objects().OEMMessage->GetMessage());
    w.ValueLine(w.L("20130215") + QLatin1Char('\t') + w.L("07070203"),
                BooleanToText(w.Objects().OEMMessage->GetOEMEnable()));
}

// Each custom field gives three lines: enable, name and default. Five more flags follow, each with
// an empty line after it.
void WriteDeliveryOptions(ReportWriter& w) {
    const KeyedCollection options = w.Objects().DeliveryOptions->GetDeliveryOptions();
    w.EmptyLine();
    w.Heading(w.L("21130208"));
    w.ValueLine(w.L("21130209"), Bool(options.Item("DeliveryTimeout")));
    w.ValueLine(w.L("21130215"), w.Number(options.Item("PreFlow")));
    w.ValueLine(w.L("21130216"), w.Number(options.Item("PostFlow")));
    w.ValueLine(w.L("21130210"), Bool(options.Item("PriceChange")));
    w.ValueLine(w.L("21130212"), QString::number(options.Item("TankIDPINCtrlEnable").toInt()));
    w.ValueLine(w.L("21130213"), options.Item("TankID").toString());
    w.ValueLine(w.L("21130214"), options.Item("TankDefault").toString());
    for (const CustomFieldRow& field : CustomFieldRows()) {
        w.ValueLine(w.L(field.enableId), Bool(options.Item(field.enableKey)));
        w.ValueLine(w.L(field.nameId), options.Item(field.nameKey).toString());
        w.ValueLine(w.L(field.defaultId), options.Item(field.defaultKey).toString());
    }
    w.EmptyLine();
    // Keys are looked up exactly as written here, spelling included.
    for (const auto& [id, key] :
         {std::pair{"30000031", "TankLoadEnable"}, std::pair{"30000033", "GrossPresetEnable"},
          std::pair{"30000035", "GrossViewEnable"},
          std::pair{"30000037", "MultiCalibarateDifferenceEnable"},
          std::pair{"30000038", "MultipleDeliveryEnable"}}) {
        w.ValueLine(w.L(id), Bool(options.Item(QLatin1String(key))));
        w.EmptyLine();
    }
}

// Writes two delivery layouts of 75 positions and two shift layouts of 50. Each is titled with its
// caption followed by the digit 1 or 2.
void WriteReportFormats(ReportWriter& w) {
    const QString delivery = MenuCaptionText(w.L("27010125"));
    const QString shift = MenuCaptionText(w.L("27010126"));
    w.Heading(MenuCaptionText(w.L("27010123")));
    WriteLayout(w, delivery + QStringLiteral("1"),
                w.Objects().DeliveryReportFormat1->GetDeliveryReport(), 75);
    WriteLayout(w, delivery + QStringLiteral("2"),
                w.Objects().DeliveryReportFormat2->GetDeliveryReport(), 75);
    WriteLayout(w, shift + QStringLiteral("1"), w.Objects().ShiftReportFormat1->GetShiftReport(),
                50);
    WriteLayout(w, shift + QStringLiteral("2"), w.Objects().ShiftReportFormat2->GetShiftReport(),
                50);
}

// The caption is written as a label line, not a heading, so no blank line follows it. Each printer
// label then fills the value column of an unlabeled line, kLabelCount lines in all, empty labels
// included.
void WritePrinterLabels(ReportWriter& w) {
    w.LabelLine(MenuCaptionText(w.L("27010124")));
    for (int number = 0; number < clsPrinterLabels::kLabelCount; ++number)
        w.ValueLine(QString(), w.Objects().PrinterLabels->GetPrinterLabel(number));
}
