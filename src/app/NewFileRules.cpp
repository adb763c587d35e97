/*
 * Filters New-dialog file names: refused characters dropped, length capped.
 */
#include "app/NewFileRules.h"

bool IsRefusedFileNameChar(QChar c) {
    return QStringLiteral("\\/:*?\"<>|").contains(c);
}

QString FilterNewFileName(const QString& text) {
    QString kept;
    for (QChar c : text)
        if (!IsRefusedFileNameChar(c)) kept += c;
    // The text is filtered before it is cut, so dropped characters never count toward the 50.
    return kept.left(kNewFileNameMaxLength);
}
