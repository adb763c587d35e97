#pragma once
// An ordered collection keyed by text, compared without regard to letter case; the items are
// variants. Get operations of the settings areas build one, Set operations read from one.

#include <QList>
#include <QString>
#include <QVariant>

class KeyedCollection {
public:
    // Adds or replaces the item under `key`; a new key goes to the end.
    void Add(const QString& key, const QVariant& item);
    bool Contains(const QString& key) const;
    // The item under `key`, or an invalid variant when there is none.
    QVariant Item(const QString& key) const;
    QStringList Keys() const;   // in insertion order, spelled as first added
    int Count() const { return static_cast<int>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.isEmpty(); }
    void Remove(const QString& key);

private:
    int IndexOf(const QString& key) const;
    struct Entry {
        QString key;
        QVariant item;
    };
    QList<Entry> m_entries;
};
