/*
 * Gives the first eight characters of each line at least eight bytes long in the named
 * data-directory file; empty if it cannot open.
 */
#pragma once
// The label IDs of a shipped language file.

#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>

inline QSet<QString> LanguageFileIds(const QString& name) {
    QSet<QString> ids;
    QFile file(QDir(QStringLiteral(QDT_DATA_DIR)).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) return ids;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.size() >= 8) ids.insert(QString::fromLatin1(line.left(8)));
    return ids;
}
