#pragma once
// Text fields of the unit's records: one byte, one character of the same code.

#include <QByteArray>
#include <QString>

// The characters of data[offset ..] up to the first NUL, at most `width` of them.
inline QString RecordText(const QByteArray& data, int offset, int width) {
    QByteArray field = data.mid(offset, width);
    const int nul = static_cast<int>(field.indexOf('\0'));
    if (nul >= 0) field.truncate(nul);
    return QString::fromLatin1(field);
}
