#pragma once
// Texts shown for settings values, shared by the configuration printout, the value review
// sheet and the comparison: label sets fetched in one lookup, labels chosen by a code,
// resolution masks, menu captions used as plain text and the passcode mask.
//
// A code outside its range never selects another setting's label: it shows its decimal digits.

#include <QHash>
#include <QString>
#include <QStringList>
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

  private:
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

// The display mask of a six-digit quantity with `decimals` decimals ("888888" to "8.88888"),
// and of the eight-digit totalizer ("88888888", "8888888.8", "888888.88"). The point is always
// "."; a code outside 0..5 (0..2 for the totalizer) gives an empty text.
QString ResolutionMask(int decimals);
QString TotalizerMask(int decimals);

// Shown in place of every passcode.
inline const QString kPasscodeMask = QStringLiteral("******");

// A menu caption as plain text: the access-key "&" dropped, "&&" kept as one "&".
QString MenuCaptionText(const QString& caption);
