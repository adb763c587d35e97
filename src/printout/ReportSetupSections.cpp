// The Setup sections of the report, and the security section that stands among the C and C
// sections.

#include "core/modDecimalThousand.h"
#include "model/clsDateFormat.h"
#include "model/clsDefaults.h"
#include "model/clsPricing.h"
#include "model/clsPrinterOptions.h"
#include "model/clsRelay.h"
#include "model/clsSecurityEnable.h"
#include "model/clsSystemAddress.h"
#include "model/clsTaxDiscount.h"
#include "model/clsTimeDelays.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"
#include "model/clsVersionNumber.h"
#include "printout/ReportWriter.h"

namespace {

QString Bool(const QVariant& item) {
    return BooleanToText(item.toBool());
}

// Lists the rights that GrantedRights finds set in `flags`, one unlabeled line each. A right's
// index selects its label ID from RightLabelIds, and the text comes from `rightNames`.
void WriteRights(ReportWriter& w, const LabelSet& rightNames,
                 const clsSetupUser::Assignments& flags) {
    for (const int flag : GrantedRights(flags))
        w.ValueLine(QString(), rightNames.Text(RightLabelIds().at(flag)));
}

}  // namespace

// Writes one block per price code index. The block's title carries the record's own Code, not the
// loop index, and the price is shown in display notation.
void WritePriceCodes(ReportWriter& w) {
    w.Heading(w.L("02080101"));
    for (quint8 i = 0; i < clsPricing::kCodeCount; ++i) {
        const PriceCodeRecord rec = w.Objects().Pricing->GetPriceCodeRecord(i);
        w.LabelLine(w.L("02080102") + QString::number(rec.Code));
        w.ValueLine(w.L("02080104"), QString::number(rec.TDCode));
        w.ValueLine(w.L("02080103"), w.Number(QVariant::fromValue<float>(rec.Price)));
        w.EmptyLine();
    }
}

// Same shape per tax and discount line, titled by the record's TDCode. The item prints through
// LabelOrCodeText, with its code passed beside its label ID.
void WriteTaxDiscountLines(ReportWriter& w) {
    w.Heading(w.L("03080201"));
    for (quint8 i = 0; i < clsTaxDiscount::kLineCount; ++i) {
        const TaxDiscountLineRecord rec = w.Objects().TaxDiscount->GetTaxDiscountLine(i);
        w.LabelLine(w.L("03080202") + QString::number(rec.TDCode));
        w.ValueLine(w.L("03080203"), QString::number(rec.Line));
        w.ValueLine(w.L("03080204"),
                    LabelOrCodeText(w.Labels(), TaxItemLabelId(rec.Item), rec.Item));
        w.ValueLine(w.L("03080205"), w.Number(QVariant::fromValue<float>(rec.Value)));
        w.ValueLine(w.L("03080217"), AssignmentText(rec.Assign));
        w.EmptyLine();
    }
}

// Reads elements 0 and 1 of the defaults list. A missing element reads as 0, and a mode without a
// label ID prints as a blank value.
void WriteStartModes(ReportWriter& w) {
    const QList<quint8> modes = w.Objects().Defaults->GetDefaultsValues();
    const auto modeText = [&](int element) {
        const QString id = StartModeLabelId(element, modes.value(element));
        return id.isEmpty() ? QString() : w.L(id);
    };
    w.Heading(w.L("04070501"));
    w.ValueLine(w.L("04070503"), modeText(0));
    w.ValueLine(w.L("04070507"), modeText(1));
    w.EmptyLine();
}

// Writes the volume presets, tank load, batch flag and eight product values, then the currency
// presets. Each group's three presets are numbered 1 to 3 after the same label.
void WritePresets(ReportWriter& w) {
    const KeyedCollection volume = w.Objects().Defaults->GetVolPresetsValues();
    const KeyedCollection currency = w.Objects().Defaults->GetCurrPresetsValues();
    w.Heading(w.L("04070301"));
    w.LabelLine(w.L("04070504"));
    w.ValueLine(w.L("04070303"), Bool(volume.Item("Enable")));
    for (int k = 1; k <= 3; ++k)
        w.ValueLine(w.L("04070304") + QString::number(k),
                    w.Number(volume.Item(QStringLiteral("Preset%1").arg(k))));
    w.ValueLine(w.L("30000030"), w.Number(volume.Item("TankLoad")));
    w.ValueLine(w.L("07070215"), Bool(volume.Item("BatchEnable")));
    // The int overload of L gives product n the label ID 7070215 + n, so 7070216 to 7070223.
    // ReportLabelIds adds these IDs with LabelIdRange(7070215, 7070223).
    for (int n = 1; n <= 8; ++n)
        w.ValueLine(w.L(7070215 + n), w.Number(volume.Item(QStringLiteral("Product%1").arg(n))));
    w.LabelLine(w.L("04070505"));
    w.ValueLine(w.L("04070303"), Bool(currency.Item("Enable")));
    for (int k = 1; k <= 3; ++k)
        w.ValueLine(w.L("04070304") + QString::number(k),
                    w.Number(currency.Item(QStringLiteral("Preset%1").arg(k))));
    w.EmptyLine();
}

void WriteRelay(ReportWriter& w) {
    const KeyedCollection relay = w.Objects().Relay->GetRelayValues();
    w.Heading(w.L("05070401"));
    w.ValueLine(w.L("05070403"), w.Number(relay.Item("SlowFlow")));
    w.ValueLine(w.L("05070406"), w.Number(relay.Item("AdvanceStop")));
    w.EmptyLine();
}

// Passcodes never print; each passcode line shows kPasscodeMask instead. User 1 has only that
// line. Users 2 and 3 each follow theirs with a rights list from User2 and User3, both named from
// one shared LabelSet.
void WriteSetupUsers(ReportWriter& w) {
    const LabelSet rightNames(w.Lookup(), RightLabelIds());
    w.Heading(w.L("06120100"));
    w.LabelLine(w.L("06120106") + QStringLiteral("1"));
    w.ValueLine(w.L("06120102"), kPasscodeMask);
    w.LabelLine(w.L("06120106") + QStringLiteral("2"));
    w.ValueLine(w.L("06120103"), kPasscodeMask);
    w.LabelLine(w.L("06120105"));
    WriteRights(w, rightNames, w.Objects().User2->GetAssignments());
    w.LabelLine(w.L("06120106") + QStringLiteral("3"));
    w.ValueLine(w.L("06120104"), kPasscodeMask);
    w.LabelLine(w.L("06120105"));
    WriteRights(w, rightNames, w.Objects().User3->GetAssignments());
    w.EmptyLine();
}

// The type prints by name when PrinterTypeLabelId gives an ID for it, and as its number otherwise.
// Font 0 or 1 prints the name at position font + 1; any other code prints its number.
void WritePrinterOptions(ReportWriter& w) {
    const LabelSet typeNames(w.Lookup(), LabelIdRange(7070208, 7070210));
    const LabelSet fontNames(w.Lookup(), LabelIdRange(7070213, 7070214));
    const KeyedCollection options = w.Objects().PrinterOptions->GetPrinterOptions();
    const int type = options.Item("PrinterType").toInt();
    const int font = options.Item("PrinterFont").toInt();
    w.Heading(w.L("07070201"));
    w.ValueLine(w.L("07070203"), Bool(options.Item("Enable")));
    w.ValueLine(w.L("07070204"), PrinterTypeLabelId(type).isEmpty() ? QString::number(type)
                                                                    : typeNames.At(type + 1));
    w.ValueLine(w.L("07070205"), QString::number(options.Item("Advance").toInt()));
    w.ValueLine(w.L("07070211"), Bool(options.Item("TestPrint")));
    w.ValueLine(w.L("07070212"),
                font >= 0 && font <= 1 ? fontNames.At(font + 1) : QString::number(font));
    w.EmptyLine();
}

// All four texts are built before anything is written. A choice the list lacks reads as 0 before
// DateFormatLabelId maps it.
void WriteDateFormat(ReportWriter& w) {
    const QList<quint8> choices = w.Objects().DateFormat->GetDateFormat();
    QStringList texts;
    for (int choice = 0; choice < 4; ++choice)
        texts << w.L(DateFormatLabelId(choice, choices.value(choice)));
    w.Heading(w.L("11070702"));
    w.ValueLine(w.L("11070703"), texts[0]);
    w.ValueLine(w.L("11070704"), texts[1]);
    w.ValueLine(w.L("11070705"), texts[2]);
    w.ValueLine(w.L("11070706"), texts[3]);
    w.EmptyLine();
}

// A delay the list lacks prints as 0.
void WriteTimeDelays(ReportWriter& w) {
    const QList<qint16> delays = w.Objects().TimeDelays->GetTimeDelays();
    w.Heading(w.L("13070602"));
    w.ValueLine(w.L("13070603"), QString::number(delays.value(0)));
    w.ValueLine(w.L("13070605"), QString::number(delays.value(1)));
    w.ValueLine(w.L("13070606"), QString::number(delays.value(2)));
    w.EmptyLine();
}

// The head and IB groups each show a number and a boot number under the same two labels.
void WriteVersionNumbers(ReportWriter& w) {
    const KeyedCollection versions = w.Objects().VersionNumber->GetVersionNumber();
    w.Heading(w.L("14070109"));
    w.LabelLine(w.L("14070110"));
    w.ValueLine(w.L("14070111"), versions.Item("HeadNo").toString());
    w.ValueLine(w.L("14070112"), versions.Item("HeadBootNo").toString());
    w.LabelLine(w.L("14070113"));
    w.ValueLine(w.L("14070111"), versions.Item("IBNo").toString());
    w.ValueLine(w.L("14070112"), versions.Item("IBBootNo").toString());
    w.EmptyLine();
}

// The first two address elements print as they stand. The third prints as the number PortNumber
// gives for it.
void WriteSystemAddress(ReportWriter& w) {
    const clsSystemAddress::Address address = w.Objects().SystemAddress->GetSystemAddress();
    w.Heading(w.L("14070102"));
    w.ValueLine(w.L("14070103"), QString::number(address[0]));
    w.ValueLine(w.L("14070105"), QString::number(address[1]));
    w.ValueLine(w.L("14070106"), QString::number(PortNumber(address[2])));
    w.EmptyLine();
}

void WriteSecurityEnable(ReportWriter& w) {
    const std::array<bool, 2> status = w.Objects().SecurityEnable->GetSecurityStatus();
    // This empty line before the heading sets the section apart from the calibration section
    // written just before it.
    w.EmptyLine();
    w.Heading(w.L("26130205"));
    w.ValueLine(w.L("26130206"), BooleanToText(status[0]));
    w.ValueLine(w.L("26130207"), BooleanToText(status[1]));
    w.EmptyLine();
}
