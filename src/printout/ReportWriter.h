#pragma once
// The line shapes of the configuration report and the section writers that use them.

#include <QString>
#include <QVariant>
#include <vector>

#include "core/ValueTexts.h"
#include "core/modDisplayPatterns.h"
#include "model/UnitObjectSet.h"
#include "printout/SettingsReport.h"

inline const QString kCrLf = QStringLiteral("\r\n");

class ReportWriter {
  public:
    ReportWriter(const LabelLookup& lookup, const UnitObjectSet& objects,
                 const QString& decimalSymbol);

    const LabelLookup& Lookup() const { return m_lookup; }
    const UnitObjectSet& Objects() const { return m_objects; }
    const QString& DecimalSymbol() const { return m_decimalSymbol; }
    const QString& Text() const { return m_text; }

    // The text of an ID of the report's label table.
    QString L(const char* id) const { return m_labels.Text(QLatin1String(id)); }
    QString L(const QString& id) const { return m_labels.Text(id); }
    QString L(int id) const { return m_labels.Text(LabelIdText(id)); }
    const LabelSet& Labels() const { return m_labels; }
    const LabelSet& Titles() const { return m_titles; }

    // A number in the unit's display notation (a text is taken as the number it writes).
    QString Number(const QVariant& value) const;

    void Heading(const QString& label) { m_text += label + kCrLf + kCrLf; }
    void LabelLine(const QString& label) { m_text += label + kCrLf; }
    void ValueLine(QString label, const QString& value) {
        m_text += FormatString(label) + QLatin1Char('\t') + value + kCrLf;
    }
    void EmptyLine() { m_text += kCrLf; }
    void Append(const QString& text) { m_text += text; }

  private:
    LabelLookup m_lookup;
    const UnitObjectSet& m_objects;
    QString m_decimalSymbol;
    DisplaySettings m_display;
    LabelSet m_titles;
    LabelSet m_labels;
    QString m_text;
};

// The sections, in report order.
void WritePriceCodes(ReportWriter& w);
void WriteTaxDiscountLines(ReportWriter& w);
void WriteStartModes(ReportWriter& w);
void WritePresets(ReportWriter& w);
void WriteRelay(ReportWriter& w);
void WriteSetupUsers(ReportWriter& w);
void WritePrinterOptions(ReportWriter& w);
void WriteDateFormat(ReportWriter& w);
void WriteTimeDelays(ReportWriter& w);
void WriteVersionNumbers(ReportWriter& w);
void WriteSystemAddress(ReportWriter& w);
void WriteCandCHeading(ReportWriter& w);
void WriteDisplayLabels(ReportWriter& w);
void WriteDisplaySyntax(ReportWriter& w);
void WriteProductSetup(ReportWriter& w);
void WriteConfigureIO(ReportWriter& w);
void WriteSystemOptions(ReportWriter& w);
void WriteOEMMessage(ReportWriter& w);
void WriteDeliveryOptions(ReportWriter& w);
void WriteReportFormats(ReportWriter& w);
void WriteTemperature(ReportWriter& w);
void WriteCalibration(ReportWriter& w);
void WriteSecurityEnable(ReportWriter& w);
void WritePrinterLabels(ReportWriter& w);

using ReportSection = void (*)(ReportWriter&);
// The 24 sections in report order.
const std::vector<ReportSection>& ReportSections();
// The title lines and the Setup heading, then the given sections.
QString BuildReportWith(const LabelLookup& lookup, const UnitObjectSet& objects,
                        const QString& decimalSymbol, const std::vector<ReportSection>& sections);
