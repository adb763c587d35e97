#pragma once
// A small reader for rich text (RTF) files: paragraphs, bold, italic and font size. Everything
// else (fonts, colours, pictures, styles, fields' instructions) is skipped; the text of unknown
// control words' groups is kept.

#include <QByteArray>
#include <QList>
#include <QString>

class QTextDocument;

struct RtfRun {
    QString text;
    bool bold = false;
    bool italic = false;
    double pointSize = 12.0;
    bool operator==(const RtfRun&) const = default;
};

struct RtfParagraph {
    QList<RtfRun> runs;
    QString Text() const;
};

class clsRtfReader {
  public:
    // False (and no paragraphs) when `rtf` does not start as a rich-text document.
    static bool Parse(const QByteArray& rtf, QList<RtfParagraph>& paragraphs);
    // Replaces the document's contents with the paragraphs.
    static void Fill(QTextDocument& document, const QList<RtfParagraph>& paragraphs);
    // Reads and parses a file into the document; False when the file cannot be read or is not
    // rich text, the document then stays empty.
    static bool LoadFile(const QString& path, QTextDocument& document);
};
