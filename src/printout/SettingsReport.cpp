/*
 * Builds the text of the configuration report. ReportWriter holds the label lookup, the unit's
 * objects and their display settings, and collects the text. BuildReportWith writes the title
 * lines and the Setup heading, then runs each section in turn on that one writer, each appending
 * its lines. The label ID lists here decide which labels the writer's two LabelSets load.
 */
#include "printout/SettingsReport.h"

#include "model/DisplayPatternBuilder.h"
#include "printout/ReportWriter.h"

// Pads a label shorter than 30 characters with blanks to a length of 31, in place, and returns it;
// a 10-character label gains 21 blanks. Because the argument is changed, callers pass a modifiable
// copy, which is why ValueLine takes its label by value.
QString FormatString(QString& text) {
    if (text.size() < 30) text += QString(31 - text.size(), QLatin1Char(' '));
    return text;
}

const QStringList& ReportTitleIds() {
    static const QStringList ids = {QStringLiteral("00000003"), QStringLiteral("00000004"),
                                    QStringLiteral("27010112")};
    return ids;
}

// L reads only the LabelSet built from this list, so each ID a section passes to L belongs here.
// The list is built once, on first use.
const QStringList& ReportLabelIds() {
    static const QStringList ids = [] {
        QStringList l;
        l << LabelIdRange(2080101, 2080104);
        l << LabelIdRange(3080202, 3080212) << QStringLiteral("03080219")
          << QStringLiteral("03080218");
        l << LabelIdRange(4070501, 4070510);
        l << QStringLiteral("04070301") << QStringLiteral("04070304") << QStringLiteral("04070305")
          << QStringLiteral("04070311") << QStringLiteral("04070312");
        l << LabelIdRange(7070215, 7070223);
        l << LabelIdRange(5070401, 5070406);
        l << LabelIdRange(6120100, 6120118);
        l << LabelIdRange(7070201, 7070211);
        l << LabelIdRange(11070701, 11070706);
        l << LabelIdRange(12070707, 12070717) << LabelIdRange(12070730, 12070735);
        l << LabelIdRange(13070601, 13070606);
        l << LabelIdRange(14070102, 14070115);
        l << QStringLiteral("15130101") << QStringLiteral("15130103") << QStringLiteral("15130104")
          << LabelIdRange(15130106, 15130124);
        l << LabelIdRange(16130302, 16130312);
        l << LabelIdRange(19130216, 19130231);
        l << LabelIdRange(21130208, 21130216);
        l << QStringLiteral("30000001") << QStringLiteral("30000002")
          << LabelIdRange(30000004, 30000039);
        l << LabelIdRange(130202, 130204);
        l << QStringLiteral("27010123") << QStringLiteral("22160111") << QStringLiteral("22160112")
          << QStringLiteral("27010125") << QStringLiteral("27010126");
        l << LabelIdRange(23170100, 23170107);
        l << LabelIdRange(24190103, 24190105) << QStringLiteral("18180214");
        l << LabelIdRange(26130205, 26130207);
        for (const char* id :
             {"22240101", "23170108", "20130215", "20130216", "03080201", "03080217", "04070302",
              "04070303", "04070310", "27010120", "17140100", "17140101", "17140104", "17140202",
              "17140139", "10100102", "27010124", "18180205"})
            l << QLatin1String(id);
        l << LabelIdRange(17140106, 17140136) << QStringLiteral("17140138")
          << QStringLiteral("07070212");
        return l;
    }();
    return ids;
}

// m_objects is a reference, so the unit objects must outlive the writer. Without a display syntax
// object, numbers use the default DisplaySettings.
ReportWriter::ReportWriter(const LabelLookup& lookup, const UnitObjectSet& objects,
                           const QString& decimalSymbol)
    : m_lookup(lookup),
      m_objects(objects),
      m_decimalSymbol(decimalSymbol),
      m_display(objects.DisplaySyntax ? DisplaySettingsOf(*objects.DisplaySyntax)
                                      : DisplaySettings()),
      m_titles(lookup, ReportTitleIds()),
      m_labels(lookup, ReportLabelIds()) {}

QString ReportWriter::Number(const QVariant& value) const {
    return FormatWithSymbols(m_display, value);
}

void WriteCandCHeading(ReportWriter& w) {
    w.Heading(MenuCaptionText(w.L("27010120")));
}

// WriteCandCHeading sits between the Setup sections and the display label section.
const std::vector<ReportSection>& ReportSections() {
    static const std::vector<ReportSection> sections = {
        WritePriceCodes,    WriteTaxDiscountLines, WriteStartModes,      WritePresets,
        WriteRelay,         WriteSetupUsers,       WritePrinterOptions,  WriteDateFormat,
        WriteTimeDelays,    WriteVersionNumbers,   WriteSystemAddress,   WriteCandCHeading,
        WriteDisplayLabels, WriteDisplaySyntax,    WriteProductSetup,    WriteConfigureIO,
        WriteSystemOptions, WriteOEMMessage,       WriteDeliveryOptions, WriteReportFormats,
        WriteTemperature,   WriteCalibration,      WriteSecurityEnable,  WritePrinterLabels,
    };
    return sections;
}

// The first title, padded, and the second title share one line, followed by a blank line. `title`
// is a local copy because FormatString changes its argument.
QString BuildReportWith(const LabelLookup& lookup, const UnitObjectSet& objects,
                        const QString& decimalSymbol, const std::vector<ReportSection>& sections) {
    ReportWriter w(lookup, objects, decimalSymbol);
    QString title = w.Titles().Text(QStringLiteral("00000003"));
    w.Append(FormatString(title) + w.Titles().Text(QStringLiteral("00000004")) + kCrLf + kCrLf);
    w.Heading(MenuCaptionText(w.Titles().Text(QStringLiteral("27010112"))));
    for (ReportSection section : sections) section(w);
    return w.Text();
}

// Builds the full report: every section of ReportSections, in order.
QString BuildSettingsReport(const LabelLookup& lookup, const UnitObjectSet& objects,
                            const QString& decimalSymbol) {
    return BuildReportWith(lookup, objects, decimalSymbol, ReportSections());
}
