/*
 * Decides whether two unit-file paths name the same file by reducing each to a canonical form and
 * comparing them without regard to letter case. The reserved-file test uses that comparison
 * against Default.xml and Template.xml in ProgramFolder. The remaining functions handle the ".xml"
 * name rule and the dialog filter.
 */
#include "core/UnitFilePaths.h"

#include <QDir>
#include <QFileInfo>

#include "core/Platform.h"

namespace {
QString CanonicalForCompare(const QString& path) {
    const QFileInfo info(path);
    // For an existing file, canonicalFilePath resolves symbolic links and "." or ".." parts.
    if (info.exists()) {
        const QString canonical = info.canonicalFilePath();
        if (!canonical.isEmpty()) return canonical;
    }
    // For a file not yet written, the canonical folder is joined with the name as given. When the
    // folder is missing too, only the cleaned absolute path is used.
    const QString folder = QDir(info.absolutePath()).canonicalPath();
    if (folder.isEmpty()) return QDir::cleanPath(info.absoluteFilePath());
    return QDir(folder).filePath(info.fileName());
}
}  // namespace

bool IsSameUnitFilePath(const QString& a, const QString& b) {
    // An empty path never matches, not even another empty one.
    if (a.isEmpty() || b.isEmpty()) return false;
    // Case is ignored on every platform, so "a.xml" and "A.XML" match even where the file system
    // tells them apart.
    return CanonicalForCompare(a).compare(CanonicalForCompare(b), Qt::CaseInsensitive) == 0;
}

bool IsReservedUnitFilePath(const QString& path) {
    for (const char* name : {"Default.xml", "Template.xml"}) {
        if (IsSameUnitFilePath(path, ProgramFile(QString::fromLatin1(name)))) return true;
    }
    return false;
}

QString UnitFileFilter() {
    return QStringLiteral("QDT Unit Files(*.xml)");
}

bool IsUnitFileName(const QString& path) {
    return path.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive);
}

QString WithUnitFileExtension(const QString& path) {
    return IsUnitFileName(path) ? path : path + QStringLiteral(".xml");
}
