/*
 * Lists every unit file section once, as a row that pairs its group, its position and its element
 * name with its writer and its reader. The two walking orders are derived from that single table.
 * UnitFileSections joins the Setup rows built here to the CandC rows and keeps the result in a
 * static built on first use. UnitFileReaderOrder reorders that table for the readers, and
 * WriteUnitSections walks it to fill a document. VersionText turns a section or file version into
 * the text shown for an older file.
 */
#include "unitfile/UnitFileSections.h"

#include "core/modDecimalThousand.h"

namespace {

// The eleven Setup rows, index 0 to 10 in document order. Each writer unwraps the set's pointer
// for its area, and each reader is the matching Store function. The Security row writes three user
// objects into one section.
std::vector<UnitSectionRow> SetupRows() {
    return {
        {"Setup", 0, "Pricing",
         [](UnitXmlElement& g, const UnitObjectSet& s) { WritePricingXml(g, *s.Pricing); },
         StoreXMLPricingDatainObjects},
        {"Setup", 1, "TaxDiscount",
         [](UnitXmlElement& g, const UnitObjectSet& s) { WriteTaxDiscountXml(g, *s.TaxDiscount); },
         StoreXMLTaxingDatainObjects},
        {"Setup", 2, "Defaults",
         [](UnitXmlElement& g, const UnitObjectSet& s) { WriteDefaultsXml(g, *s.Defaults); },
         StoreXMLDefaultsDatainObjects},
        {"Setup", 3, "Relay",
         [](UnitXmlElement& g, const UnitObjectSet& s) { WriteRelayXml(g, *s.Relay); },
         StoreXMLRelayDatainObjects},
        {"Setup", 4, "Security",
         [](UnitXmlElement& g, const UnitObjectSet& s) {
             WriteUsersXml(g, *s.User1, *s.User2, *s.User3);
         },
         StoreXMLSecurityDatainObjects},
        {"Setup", 5, "PrinterOpt",
         [](UnitXmlElement& g, const UnitObjectSet& s) {
             WritePrinterOptionsXml(g, *s.PrinterOptions);
         },
         StoreXMLPrinterOptsDatainObjects},
        {"Setup", 6, "DateFormat",
         [](UnitXmlElement& g, const UnitObjectSet& s) { WriteDateFormatXml(g, *s.DateFormat); },
         StoreXMLDateFormatDatainObjects},
        {"Setup", 7, "TimeDate",
         [](UnitXmlElement& g, const UnitObjectSet& s) { WriteTimeDateXml(g, *s.TimeDate); },
         StoreXMLTimeDateDatainObjects},
        {"Setup", 8, "TDelay",
         [](UnitXmlElement& g, const UnitObjectSet& s) { WriteTimeDelaysXml(g, *s.TimeDelays); },
         StoreXMLTimeDelaysDatainObjects},
        {"Setup", 9, "Version",
         [](UnitXmlElement& g, const UnitObjectSet& s) { WriteVersionXml(g, *s.VersionNumber); },
         StoreXMLVersionDatainObjects},
        {"Setup", 10, "SystemAdd",
         [](UnitXmlElement& g, const UnitObjectSet& s) {
             WriteSystemAddressXml(g, *s.SystemAddress);
         },
         StoreXMLSystemAddrDatainObjects},
    };
}

}  // namespace

// Each case formats through SingleToText, so the decimal symbol follows the locale. V3_2 yields
// two numbers joined by a slash. Failed, or any value outside the listed cases, falls out of the
// switch and gives zero.
QString VersionText(UnitFileVersion version) {
    switch (version) {
        case UnitFileVersion::V2_0:
            return SingleToText(2.0f);
        case UnitFileVersion::V3_0:
            return SingleToText(3.0f);
        case UnitFileVersion::V3_2:
            return SingleToText(3.2f) + u'/' + SingleToText(3.3f);
        case UnitFileVersion::V3_4:
            return SingleToText(3.4f);
        case UnitFileVersion::Failed:
            break;
    }
    return SingleToText(0.0f);
}

const std::vector<UnitSectionRow>& UnitFileSections() {
    // Built once, on the first call, as a function-local static; every later call returns the same
    // vector, so the writers' order is fixed for the life of the program.
    static const std::vector<UnitSectionRow> rows = [] {
        std::vector<UnitSectionRow> all = SetupRows();
        std::vector<UnitSectionRow> candc = CandCSectionRows();
        all.insert(all.end(), candc.begin(), candc.end());
        return all;
    }();
    return rows;
}

// Setup rows keep their table order. CandC rows are picked index by index in kCandCOrder's
// sequence, so the row with index 8 comes third among them, right after 0 and 1.
std::vector<UnitSectionRow> UnitFileReaderOrder() {
    // The temperature settings are read right after the display syntax: the products' tables
    // are held in the units they name.
    static const int kCandCOrder[] = {0, 1, 8, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12};
    std::vector<UnitSectionRow> order;
    for (const UnitSectionRow& row : UnitFileSections()) {
        if (QByteArrayView(row.group) == "Setup") order.push_back(row);
    }
    // Each listed index scans the whole table. A CandC row whose index is not in kCandCOrder is
    // never read, and a listed index with no row adds nothing.
    for (const int index : kCandCOrder) {
        for (const UnitSectionRow& row : UnitFileSections()) {
            if (QByteArrayView(row.group) == "CandC" && row.index == index) order.push_back(row);
        }
    }
    return order;
}

void WriteUnitSections(UnitFileDocument& document, const UnitObjectSet& set) {
    for (const UnitSectionRow& row : UnitFileSections()) {
        // The row's group text picks the element the section is appended to. Any group other than
        // "Setup" goes to CandC.
        UnitXmlElement& group =
            QByteArrayView(row.group) == "Setup" ? document.Setup() : document.CandC();
        row.write(group, set);
    }
}
