#pragma once
// The configuration report: every setting of a unit file as one plain text of label and value
// lines (CR LF line ends, a TAB between label and value), built without widgets from a label
// lookup and an object set.

#include <QString>
#include <QStringList>

#include "core/ValueTexts.h"
#include "model/UnitObjectSet.h"

// Widens a label for a value line: a text shorter than 30 characters gets blanks up to 31
// characters; one of 30 or more is left whole. A TAB counts as one character. The result is
// also left in `text`.
QString FormatString(QString& text);

// The title set and the report's label table, in lookup order.
const QStringList& ReportTitleIds();
const QStringList& ReportLabelIds();

// Builds the report over `objects` (every pointer set). Numbers are written in the display
// notation of the set's display syntax; `decimalSymbol` is the unit's decimal symbol shown on
// the display-syntax lines.
QString BuildSettingsReport(const LabelLookup& lookup, const UnitObjectSet& objects,
                            const QString& decimalSymbol);
