#pragma once
// Texts shown for settings values, shared by the configuration printout, the value review
// sheet and the comparison: label sets fetched in one lookup, labels chosen by a code,
// resolution masks, menu captions used as plain text and the passcode mask.
//
// A code outside its range never selects another setting's label: it shows its decimal digits.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "core/KeyedCollection.h"

// Looks up the texts of a list of label IDs, keyed by ID (the label store's GetLanguageString).
using LabelLookup = std::function<KeyedCollection(const QStringList&)>;
// The shared label store's lookup.
LabelLookup StoreLabelLookup();

// The texts of a fixed list of label IDs, fetched with one lookup. Read by ID or by 1-based
// position. An ID or a position outside the set gives the fallback: the ID (for a position, its
// digits) and one main-log line.
class LabelSet {
  public:
    LabelSet() = default;
    LabelSet(const LabelLookup& lookup, const QStringList& ids);

    QString Text(const QString& id) const;
    QString At(int position) const;
    int Count() const { return static_cast<int>(m_ids.size()); }
    const QStringList& Ids() const { return m_ids; }
    // The texts of other IDs from the same lookup as this set, fetched with one call.
    LabelSet Fetch(const QStringList& ids) const { return LabelSet(m_lookup, ids); }

  private:
    LabelLookup m_lookup;
    QStringList m_ids;
    QStringList m_texts;
    QHash<QString, int> m_index;
};

// The 8-digit text of a label ID: 7070210 gives "07070210".
QString LabelIdText(int id);
// Every ID from `first` to `last`, counting up by one.
QStringList LabelIdRange(int first, int last);
// The ID base + code when code lies in first..last, else an empty text.
QString CodeLabelId(int baseId, int code, int first, int last);
// The text of that ID in `labels`, or the code's decimal digits when the code is out of range.
QString CodeLabelText(const LabelSet& labels, int baseId, int code, int first, int last);
// The text of `id` in `labels`, or the code's decimal digits when `id` is empty (the code names
// no label).
QString LabelOrCodeText(const LabelSet& labels, const QString& id, int code);

// The display mask of a six-digit quantity with `decimals` decimals ("888888" to "8.88888"),
// and of the eight-digit totalizer ("88888888", "8888888.8", "888888.88"). The point is always
// "."; a code outside 0..5 (0..2 for the totalizer) gives an empty text.
QString ResolutionMask(int decimals);
QString TotalizerMask(int decimals);

// Shown in place of every passcode.
inline const QString kPasscodeMask = QStringLiteral("******");

// A menu caption as plain text: the access-key "&" dropped, "&&" kept as one "&".
QString MenuCaptionText(const QString& caption);

// --- Setup areas ---

// The lines a tax/discount line is assigned to: the indexes 0 to 5 of the elements equal to
// exactly 1, joined by commas ("0,2,5"); empty when none is.
QString AssignmentText(const std::array<quint8, 6>& assign);
// The name of a tax/discount item: 0..5 "03080207".."03080212", 6 "03080219", 255 (no item)
// "03080218"; any other code an empty ID.
QString TaxItemLabelId(int item);
// The text of a start mode: element 0 codes 0..2 "04070504".."04070506", element 1 codes 0..2
// "04070508".."04070510"; any other code an empty ID.
QString StartModeLabelId(int element, int code);
// The text of a date-format choice (0 year, 1 month, 2 sequence, 3 separator) for its code;
// a code above the last choice takes the last one.
QString DateFormatLabelId(int choice, int code);
// The names of the rights of assignment flags 0 to 12, in flag order.
const QStringList& RightLabelIds();
// The flags (0 to 12) whose value is exactly 1, in flag order.
QList<int> GrantedRights(const std::array<qint16, 13>& flags);
// The name of a printer type: 0..2 "07070208".."07070210"; any other type an empty ID.
QString PrinterTypeLabelId(int type);
// The name of a printer font: 0 "07070213", 1 "07070214"; any other font an empty ID.
QString PrinterFontLabelId(int font);
// The port number shown for a stored port (0 is port 1): the byte plus one, 255 giving 256.
inline int PortNumber(quint8 stored) {
    return static_cast<int>(stored) + 1;
}

// --- Display, products, temperature ---

// One display label: the caption's label ID and the key of its text, in the sheet's order.
struct DisplayLabelRow {
    const char* labelId;
    const char* key;
};
// The eleven currency labels, then the four volume labels.
const std::array<DisplayLabelRow, 11>& CurrencyDisplayLabels();
const std::array<DisplayLabelRow, 4>& VolumeDisplayLabels();
// The unit's language: 0 "15130117", any other code "15130118".
QString LanguageLabelId(int code);
// The thousands symbol: 0 ".", 1 ",", 2 "NIL", any other code empty.
QString ThousandsText(int code);
// The count direction: False "17140126", True "17140127".
QString DirectionLabelId(bool direction);
// The product type: "17140128" + type for types 0 to `lastType`, else an empty ID.
QString ProductTypeLabelId(int type, int lastType);

// --- I/O, options, report layouts ---

// The interlock value: "19130231" while the interlock is off, else "19130221" + lock type for
// lock types 0 to 2; an empty ID for another lock type.
QString InterlockLabelId(bool enabled, int lockType);
// The remote display's source: "19130229" + source for sources 0 and 1, else an empty ID.
QString DisplaySourceLabelId(int source);

// One custom field of the delivery options: its group heading, the labels of its enable, name
// and default, and the keys of their values.
struct CustomFieldRow {
    const char* groupId;
    const char* enableId;
    const char* nameId;
    const char* defaultId;
    QString enableKey;
    QString nameKey;
    QString defaultKey;
};
const std::array<CustomFieldRow, 7>& CustomFieldRows();

// The items a report layout lists: positions 0 to `positions` - 1 of its item list, up to and
// including the first 0.
QList<quint8> LayoutItems(const QList<quint8>& items, int positions);
