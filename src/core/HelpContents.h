#pragma once
// The table of contents of a compiled help file: the contents file the help project names (an
// HTML site map of nested lists of entries) and the file's system record that names it.

#include <QByteArray>
#include <QList>
#include <QString>

struct HelpContentsEntry {
    QString name;   // the text shown
    QString topic;  // the topic it opens ("Tax.htm"); empty for a heading
    int level = 0;  // 0 at the top; never more than one below the entry before it

    bool operator==(const HelpContentsEntry&) const = default;
};

// The entries of a contents file in their order, each at the depth of the lists around it.
// Only site-map objects count; anything else in the text is skipped, and entries with neither
// a name nor a topic are left out. An entry's name is its topic when it has no name.
QList<HelpContentsEntry> ParseHelpContents(const QByteArray& sitemap);

// The name of the contents file ("Tarvo.hhc") that a help file's system record ("#SYSTEM")
// declares; empty when the record declares none or is cut short.
QString HelpContentsFileName(const QByteArray& systemRecord);
