// The Setup grid's blocks, and the security block that stands on the C and C grid.

#include "core/modDecimalThousand.h"
#include "model/clsDateFormat.h"
#include "model/clsDefaults.h"
#include "model/clsPricing.h"
#include "model/clsPrinterOptions.h"
#include "model/clsRelay.h"
#include "model/clsSecurityEnable.h"
#include "model/clsSystemAddress.h"
#include "model/clsSystemOptions.h"
#include "model/clsTaxDiscount.h"
#include "model/clsTimeDelays.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"
#include "model/clsVersionNumber.h"
#include "review/GridWriter.h"

namespace {

// The variant is read as a bool first, so numeric values also work: nonzero gives the true wording
// and 0 gives the false wording.
QString Bool(const QVariant& item) {
    return BooleanToText(item.toBool());
}

// Gives plain decimal digits with no grouping or symbols, unlike GridWriter::Number.
QString Digits(int value) {
    return QString::number(value);
}

// The position of an item's name in the block's own list: items 0 to 5 at 1 to 6, item 6 at
// 8, no item at 9; 0 for any other code.
int TaxItemPosition(int item) {
    // For example, item 3 is named at position 4 and item 255 at position 9. Item 7 gets 0, and
    // the caller then prints the raw number.
    if (item >= 0 && item <= 5) return item + 1;
    if (item == 6) return 8;
    if (item == 255) return 9;
    return 0;
}

// Writes the granted rights into column 3 from row `first` on; answers how many.
int WriteRights(GridWriter& g, const LabelSet& rightNames, const clsSetupUser::Assignments& flags,
                int first) {
    int n = 0;
    // GrantedRights yields right indexes, and the label list starts at 1, so right 0 reads At(1).
    // With three rights granted, rows first to first+2 are filled and 3 is returned. With none
    // granted, 0 rows are written.
    for (const int flag : GrantedRights(flags)) g.Set(first + n++, 3, rightNames.At(flag + 1));
    return n;
}

}  // namespace

int PriceCodeRows(GridWriter& g, int r) {
    // Each code uses three rows: its heading at r+1, TD code at r+2 and price at r+3. R then moves
    // by 3, so with r = 0 code 0 fills rows 1 to 3 and code 1 fills rows 4 to 6.
    for (quint8 i = 0; i < clsPricing::kCodeCount; ++i) {
        const PriceCodeRecord rec = g.Objects().Pricing->GetPriceCodeRecord(i);
        g.Set(1, 0, g.L("06120107"));
        g.Set(r + 1, 1, g.L("02080102") + Digits(rec.Code));
        g.Set(r + 2, 2, g.L("02080104"));
        g.Set(r + 2, 3, Digits(rec.TDCode));
        g.Set(r + 3, 2, g.L("02080103"));
        // Number applies the unit's display notation, so decimal and thousand symbols follow the
        // display syntax.
        g.Set(r + 3, 3, g.Number(QVariant::fromValue<float>(rec.Price)));
        r += 3;
    }
    return r;
}

int TaxDiscountRows(GridWriter& g, int r) {
    const LabelSet itemNames(
        g.Lookup(), {"03080207", "03080208", "03080209", "03080210", "03080211", "03080212",
                     "06120108", "03080219", "03080218"});
    // The area heading is written once, on the first line's heading row.
    g.Set(r + 1, 0, itemNames.At(7));
    // Each line uses five rows, heading through assignment, and R moves by 5 per line.
    for (quint8 i = 0; i < clsTaxDiscount::kLineCount; ++i) {
        const TaxDiscountLineRecord rec = g.Objects().TaxDiscount->GetTaxDiscountLine(i);
        const int position = TaxItemPosition(rec.Item);
        g.Set(r + 1, 1, g.L("02080104") + Digits(rec.TDCode));
        g.Set(r + 2, 2, g.L("03080203"));
        g.Set(r + 2, 3, Digits(rec.Line));
        g.Set(r + 3, 2, g.L("03080204"));
        // Items that TaxItemPosition places are shown by name. Any other item code is shown as its
        // number.
        g.Set(r + 3, 3, position > 0 ? itemNames.At(position) : Digits(rec.Item));
        g.Set(r + 4, 2, g.L("03080205"));
        g.Set(r + 4, 3, g.Number(QVariant::fromValue<float>(rec.Value)));
        g.Set(r + 5, 2, g.L("03080206"));
        g.Set(r + 5, 3, AssignmentText(rec.Assign));
        r += 5;
    }
    return r;
}

int StartModeAndPresetRows(GridWriter& g, int r) {
    const QList<quint8> modes = g.Objects().Defaults->GetDefaultsValues();
    const KeyedCollection volume = g.Objects().Defaults->GetVolPresetsValues();
    const KeyedCollection currency = g.Objects().Defaults->GetCurrPresetsValues();
    // Element 1 of the system options decides whether the currency enable below shows the stored
    // value.
    const bool currencyOption = g.Objects().SystemOptions->GetSystemOptions()[1];
    const auto modeText = [&](int element) {
        // An unknown mode value gives an empty id, which leaves the cell empty instead of looking
        // up an empty id.
        const QString id = StartModeLabelId(element, modes.value(element));
        return id.isEmpty() ? QString() : g.L(id);
    };

    g.Set(r + 1, 0, g.L("06120109"));
    g.Set(r + 2, 2, g.L("04070503"));
    g.Set(r + 2, 3, modeText(0));
    g.Set(r + 3, 2, g.L("04070507"));
    g.Set(r + 3, 3, modeText(1));
    g.Set(r + 4, 0, g.L("04070301"));
    g.Set(r + 4, 1, g.L("04070504"));
    g.Set(r + 5, 2, g.L("04070311"));
    g.Set(r + 5, 3, Bool(volume.Item("Enable")));
    // Three preset rows whose labels are the shared label followed by the digits 1 to 3.
    for (int k = 1; k <= 3; ++k) {
        g.Set(r + 5 + k, 2, g.L("04070304") + Digits(k));
        g.Set(r + 5 + k, 3, g.Number(volume.Item(QStringLiteral("Preset%1").arg(k))));
    }
    g.Set(r + 9, 2, g.L("30000030"));
    g.Set(r + 9, 3, g.Number(volume.Item("TankLoad")));
    g.Set(r + 10, 2, g.L("07070215"));
    g.Set(r + 10, 3, Bool(volume.Item("BatchEnable")));
    for (int n = 1; n <= 8; ++n) {
        // This uses the numeric-id overload with ids 7070216 to 7070223, products 1 to 8 on rows
        // r+11 to r+18.
        g.Set(r + 10 + n, 2, g.L(7070215 + n));
        g.Set(r + 10 + n, 3, g.Number(volume.Item(QStringLiteral("Product%1").arg(n))));
    }
    g.Set(r + 19, 1, g.L("04070505"));
    g.Set(r + 20, 2, g.L("04070311"));
    // With system option 1 off, the cell reads false whatever enable value is stored.
    g.Set(r + 20, 3, currencyOption ? Bool(currency.Item("Enable")) : BooleanToText(false));
    for (int k = 1; k <= 3; ++k) {
        g.Set(r + 20 + k, 2, g.L("04070304") + Digits(k));
        g.Set(r + 20 + k, 3, g.Number(currency.Item(QStringLiteral("Preset%1").arg(k))));
    }
    // r+23 is the last row written, the third currency preset.
    return r + 23;
}

int RelayRows(GridWriter& g, int r) {
    const KeyedCollection relay = g.Objects().Relay->GetRelayValues();
    g.Set(r + 1, 0, g.L("05070401"));
    g.Set(r + 1, 1, g.L("05070402"));
    g.Set(r + 2, 2, g.L("05070403"));
    g.Set(r + 2, 3, g.Number(relay.Item("SlowFlow")));
    g.Set(r + 3, 1, g.L("05070405"));
    g.Set(r + 4, 2, g.L("05070406"));
    g.Set(r + 4, 3, g.Number(relay.Item("AdvanceStop")));
    return r + 4;
}

int SetupUserRows(GridWriter& g, int r) {
    const LabelSet rightNames(g.Lookup(), RightLabelIds());
    g.Set(r + 1, 0, g.L("06120100"));
    g.Set(r + 2, 1, g.L("06120106") + QStringLiteral("1"));
    g.Set(r + 3, 2, g.L("06120102"));
    // Passcodes are never shown; the mask always stands in their place.
    g.Set(r + 3, 3, kPasscodeMask);
    g.Set(r + 4, 1, g.L("06120106") + QStringLiteral("2"));
    g.Set(r + 5, 2, g.L("06120103"));
    g.Set(r + 5, 3, kPasscodeMask);
    g.Set(r + 6, 2, g.L("06120105"));
    // R moves past user 2's rights, so user 3's heading takes the next free row. For example, with
    // r = 100 and two rights on rows 106 and 107, R becomes 108.
    r += 6 + WriteRights(g, rightNames, g.Objects().User2->GetAssignments(), r + 6);

    g.Set(r, 1, g.L("06120106") + QStringLiteral("3"));
    g.Set(r + 1, 2, g.L("06120104"));
    g.Set(r + 1, 3, kPasscodeMask);
    g.Set(r + 2, 2, g.L("06120105"));
    return r + 2 + WriteRights(g, rightNames, g.Objects().User3->GetAssignments(), r + 2);
}

int PrinterOptionRows(GridWriter& g, int r) {
    const KeyedCollection options = g.Objects().PrinterOptions->GetPrinterOptions();
    const int type = options.Item("PrinterType").toInt();
    const QString typeId = PrinterTypeLabelId(type);
    g.Set(r + 1, 0, g.L("07070201"));
    g.Set(r + 2, 2, g.L("07070203"));
    g.Set(r + 2, 3, Bool(options.Item("Enable")));
    g.Set(r + 3, 2, g.L("07070204"));
    // A type with no label id is shown as its number.
    g.Set(r + 3, 3, typeId.isEmpty() ? Digits(type) : g.L(typeId));
    g.Set(r + 4, 2, g.L("07070205"));
    g.Set(r + 4, 3, Digits(options.Item("Advance").toInt()));
    g.Set(r + 5, 2, g.L("07070211"));
    g.Set(r + 5, 3, Bool(options.Item("TestPrint")));
    g.Set(r + 6, 2, g.L("07070212"));
    g.Set(r + 6, 3, Digits(options.Item("PrinterFont").toInt()));
    return r + 6;
}

int DateFormatRows(GridWriter& g, int r) {
    const QList<quint8> choices = g.Objects().DateFormat->GetDateFormat();
    static constexpr int kLabels[] = {11070703, 11070704, 11070705, 11070706};
    g.Set(r + 1, 0, g.L("11070701"));
    for (int choice = 0; choice < 4; ++choice) {
        g.Set(r + 2 + choice, 2, g.L(kLabels[choice]));
        // QList::value gives 0 when the stored list has fewer than four choices.
        g.Set(r + 2 + choice, 3, g.L(DateFormatLabelId(choice, choices.value(choice))));
    }
    return r + 5;
}

int TimeDelayRows(GridWriter& g, int r) {
    const QList<qint16> delays = g.Objects().TimeDelays->GetTimeDelays();
    static constexpr int kLabels[] = {13070603, 13070605, 13070606};
    g.Set(r + 1, 0, g.L("13070601"));
    for (int k = 0; k < 3; ++k) {
        g.Set(r + 2 + k, 2, g.L(kLabels[k]));
        // Delays missing from the list show as 0.
        g.Set(r + 2 + k, 3, Digits(delays.value(k)));
    }
    return r + 4;
}

int VersionNumberRows(GridWriter& g, int r) {
    const KeyedCollection versions = g.Objects().VersionNumber->GetVersionNumber();
    g.Set(r + 1, 0, g.L("14070109"));
    g.Set(r + 2, 1, g.L("14070110"));
    g.Set(r + 2, 2, g.L("14070111"));
    // Version values are shown as stored, with no number formatting.
    g.Set(r + 2, 3, versions.Item("HeadNo").toString());
    g.Set(r + 3, 2, g.L("14070112"));
    g.Set(r + 3, 3, versions.Item("HeadBootNo").toString());
    g.Set(r + 4, 1, g.L("14070113"));
    g.Set(r + 4, 2, g.L("14070111"));
    g.Set(r + 4, 3, versions.Item("IBNo").toString());
    g.Set(r + 5, 2, g.L("14070112"));
    g.Set(r + 5, 3, versions.Item("IBBootNo").toString());
    return r + 5;
}

int SystemAddressRows(GridWriter& g, int r) {
    const clsSystemAddress::Address address = g.Objects().SystemAddress->GetSystemAddress();
    g.Set(r + 1, 0, g.L("14070102"));
    g.Set(r + 1, 1, g.L("14070102"));
    g.Set(r + 2, 2, g.L("14070103"));
    g.Set(r + 2, 3, Digits(address[0]));
    g.Set(r + 3, 1, g.L("14070104"));
    g.Set(r + 4, 2, g.L("14070105"));
    g.Set(r + 4, 3, Digits(address[1]));
    g.Set(r + 5, 2, g.L("14070106"));
    // The third address entry is shown through PortNumber, not as a raw value.
    g.Set(r + 5, 3, Digits(PortNumber(address[2])));
    // Rows r+1 to r+5 are used, so a count of r+7 leaves row r+6 empty. R comes back unchanged,
    // and the C and C blocks count on from it.
    g.Grid().SetRowCount(r + 7);
    return r;
}

int SecurityRows(GridWriter& g, int r) {
    const std::array<bool, 2> status = g.Objects().SecurityEnable->GetSecurityStatus();
    g.Set(r + 1, 0, g.L("26130205"));
    g.Set(r + 2, 2, g.L("26130206"));
    // Element 0 of the security status goes on row r+2 and element 1 on row r+3.
    g.Set(r + 2, 3, BooleanToText(status[0]));
    g.Set(r + 3, 2, g.L("26130207"));
    g.Set(r + 3, 3, BooleanToText(status[1]));
    return r + 3;
}
