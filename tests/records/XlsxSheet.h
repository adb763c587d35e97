#pragma once
// Reads back what the record export wrote into an .xlsx file: the cells of its first sheet (the
// shared strings resolved), the alignment of its cell styles and its column widths. The file is
// opened with the unzip tool.

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <QtNumeric>
#include "records/RecordExport.h"

inline QByteArray Unzip(const QString& archive, const QString& member) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0) return QByteArray();
    return unzip.readAllStandardOutput();
}

struct SheetCell {
    QString type;   // the t attribute: "s" a shared string, empty a number
    QString value;  // the string itself, or the number's text
    int style = 0;
};

struct Sheet {
    QMap<QString, SheetCell> cells;  // by reference, "A1"
    QList<QString> centredStyles, leftStyles;
    int formulas = 0;
    QString columns;  // "min-max:width" of each <col>

    // The number in a cell; NaN for a cell that holds a string or nothing.
    double Number(const QString& reference) const {
        const auto cell = cells.constFind(reference);
        return cell != cells.cend() && cell->type.isEmpty() ? cell->value.toDouble() : qQNaN();
    }
};

inline Sheet ReadSheet(const QString& path) {
    Sheet sheet;
    QStringList strings;
    QXmlStreamReader shared(Unzip(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!shared.atEnd())
        if (shared.readNext() == QXmlStreamReader::StartElement && shared.name() == u"t")
            strings << shared.readElementText();

    QXmlStreamReader styles(Unzip(path, QStringLiteral("xl/styles.xml")));
    bool inCellXfs = false;
    int xf = -1;
    while (!styles.atEnd()) {
        const auto token = styles.readNext();
        if (token == QXmlStreamReader::StartElement && styles.name() == u"cellXfs")
            inCellXfs = true;
        if (token == QXmlStreamReader::EndElement && styles.name() == u"cellXfs") inCellXfs = false;
        if (!inCellXfs || token != QXmlStreamReader::StartElement) continue;
        if (styles.name() == u"xf") ++xf;
        if (styles.name() == u"alignment") {
            const QString h = styles.attributes().value(QLatin1String("horizontal")).toString();
            if (h == u"center") sheet.centredStyles << QString::number(xf);
            if (h == u"left") sheet.leftStyles << QString::number(xf);
        }
    }

    QXmlStreamReader xml(Unzip(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString reference;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"col") {
            sheet.columns += QStringLiteral("%1-%2:%3 ")
                                 .arg(a.value(QLatin1String("min")), a.value(QLatin1String("max")),
                                      a.value(QLatin1String("width")));
        } else if (xml.name() == u"c") {
            reference = a.value(QLatin1String("r")).toString();
            SheetCell cell;
            cell.type = a.value(QLatin1String("t")).toString();
            cell.style = a.value(QLatin1String("s")).toInt();
            sheet.cells[reference] = cell;
        } else if (xml.name() == u"f") {
            ++sheet.formulas;
        } else if (xml.name() == u"v") {
            SheetCell& cell = sheet.cells[reference];
            const QString v = xml.readElementText();
            cell.value = cell.type == u"s" ? strings.value(v.toInt()) : v;
        }
    }
    return sheet;
}

// Both exports of one grid, written into `folder` and read back.
struct WrittenExports {
    Sheet sheet;      // the spreadsheet
    QByteArray text;  // the text file's bytes
    QString error;    // why a write failed; empty when both were written
};

inline WrittenExports WriteBothExports(const ExportGrid& grid, const QString& folder) {
    WrittenExports written;
    const QDir dir(folder);
    const QString sheetPath = dir.filePath(QStringLiteral("export.xlsx"));
    const QString textPath = dir.filePath(QStringLiteral("export.txt"));
    if (!WriteSpreadsheetExport(grid, sheetPath, &written.error) ||
        !WriteTextExport(grid, textPath, &written.error))
        return written;
    written.sheet = ReadSheet(sheetPath);
    QFile text(textPath);
    if (text.open(QIODevice::ReadOnly)) written.text = text.readAll();
    return written;
}
