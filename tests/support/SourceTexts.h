#pragma once
// Texts the program's sources name: every distinct first capture of a pattern in the .cpp and .h
// files under src, each with the first file (relative to the repository) that holds it.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QString>

inline QMap<QString, QString> SourceTexts(const QRegularExpression& pattern) {
    QMap<QString, QString> found;
    QDirIterator it(QStringLiteral(QDT_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = pattern.globalMatch(text); m.hasNext();) {
            const QString value = m.next().captured(1);
            if (!found.contains(value))
                found.insert(value, QDir(QStringLiteral(QDT_SOURCE_DIR)).relativeFilePath(path));
        }
    }
    return found;
}
