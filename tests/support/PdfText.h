#pragma once
// The text a PDF written by Qt's PDF engine draws, page by page: enough of the format to check
// what a printout put on paper. Each page's content streams are inflated and their glyph runs
// (hex strings shown with Tj) are turned back into characters through the fonts' ToUnicode maps.
// Blanks and tabs are drawn as glyph moves or as a shared glyph, so compare with
// PdfText::WithoutBlanks on both sides. Where a word stands on the page comes from pdftotext
// (poppler-utils): PdfText::Lines.

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace PdfText {

struct Object {
    QByteArray dict;    // everything before the stream
    QByteArray stream;  // inflated when the object says FlateDecode
};

inline QByteArray Inflate(const QByteArray& raw) {
    // qUncompress wants the inflated size first; it grows the buffer when the guess is short.
    const quint32 guess = quint32(raw.size()) * 8 + 1024;
    QByteArray framed;
    framed.append(char(guess >> 24)).append(char(guess >> 16));
    framed.append(char(guess >> 8)).append(char(guess));
    return qUncompress(framed + raw);
}

inline QHash<int, Object> Objects(const QByteArray& pdf) {
    QHash<int, Object> objects;
    qsizetype at = 0;
    while (true) {
        const qsizetype start = pdf.indexOf(" 0 obj", at);
        if (start < 0) break;
        qsizetype numberStart = start;
        while (numberStart > 0 && pdf.at(numberStart - 1) >= '0' && pdf.at(numberStart - 1) <= '9')
            --numberStart;
        const int number = pdf.mid(numberStart, start - numberStart).toInt();
        const qsizetype bodyStart = start + 6;
        const qsizetype end = pdf.indexOf("endobj", bodyStart);
        if (end < 0) break;
        Object object;
        const QByteArray body = pdf.mid(bodyStart, end - bodyStart);
        const qsizetype streamAt = body.indexOf("stream");
        if (streamAt >= 0 && body.indexOf("endstream") > streamAt) {
            object.dict = body.left(streamAt);
            qsizetype dataStart = streamAt + 6;
            if (body.at(dataStart) == '\r') ++dataStart;
            if (body.at(dataStart) == '\n') ++dataStart;
            QByteArray data = body.mid(dataStart, body.lastIndexOf("endstream") - dataStart);
            while (data.endsWith('\n') || data.endsWith('\r')) data.chop(1);
            object.stream = object.dict.contains("/FlateDecode") ? Inflate(data) : data;
        } else {
            object.dict = body;
        }
        objects.insert(number, object);
        at = end + 6;
    }
    return objects;
}

// The object number after a key such as "/Contents": "/Contents 8 0 R" gives 8; 0 when absent.
inline int Reference(const QByteArray& dict, const QByteArray& key) {
    const qsizetype at = dict.indexOf(key + ' ');
    if (at < 0) return 0;
    return dict.mid(at + key.size() + 1).split(' ').value(0).trimmed().toInt();
}

inline QList<int> References(const QByteArray& text) {
    QList<int> numbers;
    static const QRegularExpression pattern(QStringLiteral("(\\d+) 0 R"));
    auto it = pattern.globalMatch(QString::fromLatin1(text));
    while (it.hasNext()) numbers << it.next().captured(1).toInt();
    return numbers;
}

// The glyph-to-character map of a ToUnicode CMap (bfchar and bfrange entries).
inline QHash<uint, QString> UnicodeMap(const QByteArray& cmap) {
    QHash<uint, QString> map;
    const auto hex = [](const QByteArray& h) { return h.toUInt(nullptr, 16); };
    const auto text = [](const QByteArray& h) {
        QString s;
        for (qsizetype i = 0; i + 4 <= h.size(); i += 4)
            s += QChar(char16_t(h.mid(i, 4).toUInt(nullptr, 16)));
        return s;
    };
    static const QRegularExpression token(
        QStringLiteral("<([0-9A-Fa-f]+)>|\\[|\\]|begin(bfchar|bfrange)|endbf"));
    QString mode;
    QList<QByteArray> pending;
    bool inArray = false;
    QList<QByteArray> array;
    auto it = token.globalMatch(QString::fromLatin1(cmap));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString all = m.captured(0);
        if (all.startsWith(QLatin1String("begin"))) {
            mode = m.captured(2);
            pending.clear();
            continue;
        }
        if (all == QLatin1String("endbf")) {
            mode.clear();
            continue;
        }
        if (mode.isEmpty()) continue;
        if (all == QLatin1String("[")) {
            inArray = true;
            array.clear();
            continue;
        }
        if (all == QLatin1String("]")) {
            inArray = false;
            const uint first = hex(pending.value(0));
            for (int i = 0; i < array.size(); ++i) map.insert(first + uint(i), text(array[i]));
            pending.clear();
            continue;
        }
        const QByteArray value = m.captured(1).toLatin1();
        if (inArray) {
            array << value;
            continue;
        }
        pending << value;
        if (mode == QLatin1String("bfchar") && pending.size() == 2) {
            map.insert(hex(pending[0]), text(pending[1]));
            pending.clear();
        } else if (mode == QLatin1String("bfrange") && pending.size() == 3) {
            const uint first = hex(pending[0]);
            const uint last = hex(pending[1]);
            const uint start = hex(pending[2]);
            for (uint g = first; g <= last; ++g)
                map.insert(g, QString(QChar(char16_t(start + g - first))));
            pending.clear();
        }
    }
    return map;
}

// The text each page draws, pages in order.
inline QStringList Pages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QHash<int, Object> objects = Objects(file.readAll());
    int pagesObject = 0;
    for (auto it = objects.cbegin(); it != objects.cend(); ++it)
        if (it->dict.contains("/Type /Pages")) pagesObject = it.key();
    const QByteArray pagesDict = objects.value(pagesObject).dict;
    const QByteArray kids = pagesDict.mid(pagesDict.indexOf("/Kids"));
    QStringList pages;
    for (int page : References(kids.left(kids.indexOf(']') + 1))) {
        const QByteArray pageDict = objects.value(page).dict;
        // Fonts by resource name.
        QHash<QByteArray, QHash<uint, QString>> fonts;
        const QByteArray resources = objects.value(Reference(pageDict, "/Resources")).dict;
        const qsizetype fontAt = resources.indexOf("/Font");
        if (fontAt >= 0) {
            const QByteArray fontDict =
                resources.mid(fontAt, resources.indexOf(">>", fontAt) - fontAt);
            static const QRegularExpression entry(QStringLiteral("/(\\w+) (\\d+) 0 R"));
            auto it = entry.globalMatch(QString::fromLatin1(fontDict));
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                const QByteArray font = objects.value(m.captured(2).toInt()).dict;
                fonts.insert(m.captured(1).toLatin1(),
                             UnicodeMap(objects.value(Reference(font, "/ToUnicode")).stream));
            }
        }
        QString text;
        const QByteArray content = objects.value(Reference(pageDict, "/Contents")).stream;
        static const QRegularExpression op(
            QStringLiteral("/(\\w+) [\\d.]+ Tf|<([0-9A-Fa-f]*)> Tj"));
        QHash<uint, QString> current;
        auto it = op.globalMatch(QString::fromLatin1(content));
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            if (!m.captured(1).isEmpty()) {
                current = fonts.value(m.captured(1).toLatin1());
                continue;
            }
            const QString run = m.captured(2);
            for (qsizetype i = 0; i + 4 <= run.size(); i += 4)
                text += current.value(run.mid(i, 4).toUInt(nullptr, 16), QStringLiteral("?"));
        }
        pages << text;
    }
    return pages;
}

inline QString WithoutBlanks(QString text) {
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

// A word as pdftotext finds it: its box in points from the page's top left corner.
struct Word {
    QString text;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// A printed line: the words of one page that share a top edge, left to right.
struct Line {
    int page = 0;  // from 1
    double top = 0;
    QList<Word> words;
    QString Text() const {
        QStringList texts;
        for (const Word& word : words) texts << word.text;
        return texts.join(u' ');
    }
    // The box around the line's words.
    double Left() const { return words.first().left; }
    double Right() const {
        return std::max_element(words.cbegin(), words.cend(),
                                [](const Word& a, const Word& b) { return a.right < b.right; })
            ->right;
    }
    double Bottom() const {
        return std::max_element(words.cbegin(), words.cend(),
                                [](const Word& a, const Word& b) { return a.bottom < b.bottom; })
            ->bottom;
    }
};

// The printed lines of a PDF, page by page, top to bottom, read with `pdftotext -bbox`, and when
// asked the size of each page in points. Empty, with `error` set, when the tool cannot read the
// file.
inline QList<Line> Lines(const QString& path, QString* error, QList<QSizeF>* pageSizes = nullptr) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        *error = QStringLiteral("pdftotext -bbox failed on %1: %2%3")
                     .arg(path, tool.errorString(), QString::fromUtf8(tool.readAllStandardError()));
        return {};
    }
    static const QRegularExpression tag(QStringLiteral(
        "<page width=\"([\\d.]+)\" height=\"([\\d.]+)\"|<word xMin=\"([-\\d.]+)\" "
        "yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    QList<Line> lines;
    int page = 0;
    auto it = tag.globalMatch(QString::fromUtf8(tool.readAllStandardOutput()));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            if (pageSizes) *pageSizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        Word word;
        word.left = m.captured(3).toDouble();
        word.top = m.captured(4).toDouble();
        word.right = m.captured(5).toDouble();
        word.bottom = m.captured(6).toDouble();
        word.text = m.captured(7)
                        .replace(QLatin1String("&lt;"), QLatin1String("<"))
                        .replace(QLatin1String("&gt;"), QLatin1String(">"))
                        .replace(QLatin1String("&quot;"), QLatin1String("\""))
                        .replace(QLatin1String("&apos;"), QLatin1String("'"))
                        .replace(QLatin1String("&amp;"), QLatin1String("&"));
        qsizetype at = lines.size() - 1;
        while (at >= 0 && lines[at].page == page && qAbs(lines[at].top - word.top) >= 0.5) --at;
        if (at < 0 || lines[at].page != page) {
            lines << Line{page, word.top, {}};
            at = lines.size() - 1;
        }
        lines[at].words << word;
    }
    for (Line& line : lines)
        std::sort(line.words.begin(), line.words.end(),
                  [](const Word& a, const Word& b) { return a.left < b.left; });
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return a.page != b.page ? a.page < b.page : a.top < b.top;
    });
    return lines;
}

// The names of the fonts a PDF uses, as `pdffonts` lists them, without the subset prefix
// ("ABCDEF+"). Empty, with `error` set, when the tool cannot read the file.
inline QStringList FontNames(const QString& path, QString* error) {
    QProcess tool;
    tool.start(QStringLiteral("pdffonts"), {path});
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        *error = QStringLiteral("pdffonts failed on %1: %2%3")
                     .arg(path, tool.errorString(), QString::fromUtf8(tool.readAllStandardError()));
        return {};
    }
    QStringList names;
    // Two heading lines, then one font a line, its name first.
    const QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QString name = lines[i].section(u' ', 0, 0, QString::SectionSkipEmpty);
        if (name.isEmpty()) continue;
        if (name.size() > 7 && name[6] == u'+') name = name.mid(7);
        if (!names.contains(name)) names << name;
    }
    return names;
}

}  // namespace PdfText
