#pragma once
// The label store: every caption, message, tool tip and list item of the program comes from a
// language file of exactly 835 lines, "ID text", looked up by its 8-character label ID.

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/KeyedCollection.h"

class clsAllLabels {
  public:
    // Loads "English.txt" (language 0) or "French.txt" (any other) from the program's folder.
    // False (with the bilingual missing-file message) when the file does not exist. A damaged
    // file shows its bilingual message; at start-up (no language file loaded yet in this run)
    // it then ends the program, later it answers False. A load that fails keeps the texts
    // already loaded.
    bool LoadFromLabelFile(qint16 intLanguage);
    // Texts of the given IDs, keyed by ID. An ID the loaded file does not hold answers with the
    // ID itself and writes one main-log line.
    KeyedCollection GetLanguageString(const QStringList& strLabelID) const;
    // One text; the same rule for a missing ID.
    QString Text(const QString& labelId) const;
    // True when the loaded file holds the ID (nothing is logged).
    bool Contains(const QString& labelId) const { return m_table.contains(labelId); }
    bool IsEmpty() const { return m_table.isEmpty(); }

  private:
    QHash<QString, QString> m_table;
};

extern std::unique_ptr<clsAllLabels> gobjAllLabels;

// The shared store, created empty on first use.
clsAllLabels* GetAllLabelsObject();
// The program's single-label lookup, on the shared store.
QString GetLabelText(const QString& labelId);
// Sets gobjAllLabels to a new store loaded in the given language. A failed load leaves the
// current store and its texts in place and answers False.
bool LoadLabelStore(qint16 intLanguage);
// Starts over as at start-up, when no language file has loaded yet (for tests).
void ResetLabelStartUp();
