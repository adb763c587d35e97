/*
 * Keeps the entries in a list and finds keys by a linear scan that ignores letter case. Add, Item,
 * Contains and Remove all go through IndexOf.
 */
#include "core/KeyedCollection.h"

int KeyedCollection::IndexOf(const QString& key) const {
    for (int i = 0; i < m_entries.size(); ++i) {
        // "Rate" finds an entry added as "RATE". The first match is answered, and the cost grows
        // with the count.
        if (m_entries[i].key.compare(key, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

void KeyedCollection::Add(const QString& key, const QVariant& item) {
    const int i = IndexOf(key);
    if (i >= 0) {
        // Replacing keeps the entry's place and the key's first spelling; only the item changes.
        m_entries[i].item = item;
    } else {
        m_entries.append({key, item});
    }
}

bool KeyedCollection::Contains(const QString& key) const { return IndexOf(key) >= 0; }

QVariant KeyedCollection::Item(const QString& key) const {
    const int i = IndexOf(key);
    return i >= 0 ? m_entries[i].item : QVariant();
}

QStringList KeyedCollection::Keys() const {
    QStringList keys;
    keys.reserve(m_entries.size());
    for (const auto& e : m_entries) keys.append(e.key);
    return keys;
}

void KeyedCollection::Remove(const QString& key) {
    const int i = IndexOf(key);
    // Later entries move down and keep their order; an absent key changes nothing.
    if (i >= 0) m_entries.removeAt(i);
}
