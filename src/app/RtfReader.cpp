#include "app/RtfReader.h"

#include <QFile>
#include <QSet>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "core/DeviceString.h"

QString RtfParagraph::Text() const {
    QString text;
    for (const RtfRun& run : runs) text += run.text;
    return text;
}

namespace {

// Formatting of the current group. It is copied on push, so nested groups inherit skip and
// formatting.
struct GroupState {
    bool bold = false;
    bool italic = false;
    // 24 half-points is 12 pt, the same as RtfRun's default pointSize.
    int halfPoints = 24;
    bool skip = false;
    int unicodeSkip = 1;
};

// Groups whose contents are not text.
const QSet<QByteArray>& SkippedDestinations() {
    // Because skip is inherited, these groups are dropped whole, nested groups included.
    static const QSet<QByteArray> words = {
        "fonttbl",      "colortbl",  "stylesheet", "info",
        "pict",         "header",    "footer",     "headerl",
        "headerr",      "headerf",   "footerl",    "footerr",
        "footerf",      "generator", "listtable",  "listoverridetable",
        "rsidtbl",      "xmlnsdecl", "themedata",  "colorschememapping",
        "latentstyles", "datastore", "object",     "fldinst",
        "filetbl",      "revtbl",    "template",   "footnote",
        "bkmkstart",    "bkmkend",   "nonshppict", "shpinst",
        "userprops",
    };
    return words;
}

class Parser {
  public:
    explicit Parser(const QByteArray& data) : m_data(data) {}

    QList<RtfParagraph> Run() {
        GroupState state;
        QList<GroupState> stack;
        const qsizetype n = m_data.size();
        qsizetype i = 0;
        while (i < n) {
            const char c = m_data[i];
            if (c == '{') {
                stack.append(state);
                ++i;
            } else if (c == '}') {
                // An unmatched '}' is ignored and the state is kept.
                if (!stack.isEmpty()) state = stack.takeLast();
                ++i;
            } else if (c == '\\') {
                i = ControlAt(i + 1, state);
            } else if (c == '\r' || c == '\n') {
                ++i;
            } else {
                AddChar(QChar::fromLatin1(c), state, true);
                ++i;
            }
        }
        // A trailing paragraph without \par is kept only if it has runs. EndParagraph appends
        // empty ones too.
        if (!m_current.runs.isEmpty()) m_paragraphs.append(m_current);
        return m_paragraphs;
    }

  private:
    // Handles the control word or symbol that starts at `i` (just after the backslash) and
    // answers the index after it.
    qsizetype ControlAt(qsizetype i, GroupState& state) {
        const qsizetype n = m_data.size();
        // A backslash at the very end of the data adds nothing.
        if (i >= n) return i;
        const char c = m_data[i];
        if (!IsLetter(c)) {
            switch (c) {
                case '\\':
                case '{':
                case '}':
                    AddChar(QChar::fromLatin1(c), state, true);
                    break;
                case '~':
                    AddChar(QChar(0x00A0), state, true);
                    break;
                case '_':
                    AddChar(QChar('-'), state, true);
                    break;
                case '*':
                    // \* skips the rest of the current group, whatever word follows it.
                    state.skip = true;
                    break;
                case '\r':
                case '\n':
                    EndParagraph(state);
                    break;
                case '\'': {
                    // \'hh needs both hex digits inside the data. For \'e9 the byte 0xE9 goes
                    // through Windows1252 and the index moves past the digits; a bad pair consumes
                    // only the quote, and the digits become text.
                    if (i + 2 < n) {
                        bool ok = false;
                        const int value = m_data.mid(i + 1, 2).toInt(&ok, 16);
                        if (ok) {
                            AddChar(Windows1252(static_cast<char>(value)), state, true);
                            return i + 3;
                        }
                    }
                    break;
                }
                default:
                    // Any other control symbol adds nothing.
                    break;
            }
            return i + 1;
        }
        qsizetype j = i;
        while (j < n && IsLetter(m_data[j])) ++j;
        const QByteArray word = m_data.mid(i, j - i);
        bool hasParam = false;
        int param = 0;
        qsizetype k = j;
        // The parameter is an optional '-' and digits. For "\fs20 " the word is fs and the
        // parameter 20; a lone "-" fails toInt, so the word has no parameter.
        if (k < n && (m_data[k] == '-' || IsDigit(m_data[k]))) {
            qsizetype start = k;
            if (m_data[k] == '-') ++k;
            while (k < n && IsDigit(m_data[k])) ++k;
            bool ok = false;
            param = m_data.mid(start, k - start).toInt(&ok);
            hasParam = ok;
        }
        // One space delimits the word and is not text.
        if (k < n && m_data[k] == ' ') ++k;
        Word(word, hasParam, param, state);
        return k;
    }

    void Word(const QByteArray& word, bool hasParam, int param, GroupState& state) {
        if (SkippedDestinations().contains(word)) {
            state.skip = true;
            return;
        }
        if (word == "par") {
            EndParagraph(state);
        } else if (word == "line") {
            // \line, \tab and the named characters are not fallbacks, so they reset the fallback
            // count.
            AddChar(QChar::LineSeparator, state, false);
        } else if (word == "tab") {
            AddChar(QChar('\t'), state, false);
        } else if (word == "b") {
            // \b and \b1 turn bold on; \b0 turns it off.
            state.bold = !hasParam || param != 0;
        } else if (word == "i") {
            state.italic = !hasParam || param != 0;
        } else if (word == "fs") {
            // fs is in half-points; 0, a negative value or no value leaves the size.
            if (hasParam && param > 0) state.halfPoints = param;
        } else if (word == "plain") {
            state.bold = false;
            state.italic = false;
            state.halfPoints = 24;
        } else if (word == "uc") {
            if (hasParam && param >= 0) state.unicodeSkip = param;
        } else if (word == "u") {
            if (hasParam) {
                const int code = param < 0 ? param + 65536 : param;
                AddChar(QChar(static_cast<char16_t>(code)), state, false);
                m_fallbackToSkip = state.unicodeSkip;
            }
        } else if (word == "emdash") {
            AddChar(QChar(0x2014), state, false);
        } else if (word == "endash") {
            AddChar(QChar(0x2013), state, false);
        } else if (word == "lquote") {
            AddChar(QChar(0x2018), state, false);
        } else if (word == "rquote") {
            AddChar(QChar(0x2019), state, false);
        } else if (word == "ldblquote") {
            AddChar(QChar(0x201C), state, false);
        } else if (word == "rdblquote") {
            AddChar(QChar(0x201D), state, false);
        } else if (word == "bullet") {
            AddChar(QChar(0x2022), state, false);
        }
    }

    // `countsAsFallback`: a plain or escaped character, which may be the fallback of a
    // preceding \u and is then dropped.
    void AddChar(QChar ch, const GroupState& state, bool countsAsFallback) {
        // Fallbacks are consumed before the skip test, so they are counted inside skipped groups
        // too.
        if (countsAsFallback && m_fallbackToSkip > 0) {
            --m_fallbackToSkip;
            return;
        }
        m_fallbackToSkip = 0;
        if (state.skip) return;
        const double size = state.halfPoints / 2.0;
        if (!m_current.runs.isEmpty()) {
            RtfRun& last = m_current.runs.last();
            // Sizes come from halfPoints / 2, so the exact comparison of doubles is sound.
            if (last.bold == state.bold && last.italic == state.italic && last.pointSize == size) {
                last.text += ch;
                return;
            }
        }
        m_current.runs.append(RtfRun{QString(ch), state.bold, state.italic, size});
    }

    void EndParagraph(const GroupState& state) {
        // Inside a skipped group neither the paragraph nor the fallback count changes.
        if (state.skip) return;
        m_fallbackToSkip = 0;
        // Empty paragraphs are kept as blank lines.
        m_paragraphs.append(m_current);
        m_current = RtfParagraph();
    }

    static QChar Windows1252(char byte) { return AnsiToString(QByteArray(1, byte)).at(0); }
    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // This is a reference, so the data must outlive the Parser; Parse builds and runs it in one
    // expression.
    const QByteArray& m_data;
    QList<RtfParagraph> m_paragraphs;
    RtfParagraph m_current;
    int m_fallbackToSkip = 0;
};

}  // namespace

bool clsRtfReader::Parse(const QByteArray& rtf, QList<RtfParagraph>& paragraphs) {
    paragraphs.clear();
    // Leading whitespace is allowed. On failure, paragraphs stays cleared.
    if (!rtf.trimmed().startsWith("{\\rtf")) return false;
    paragraphs = Parser(rtf).Run();
    return true;
}

void clsRtfReader::Fill(QTextDocument& document, const QList<RtfParagraph>& paragraphs) {
    document.clear();
    QTextCursor cursor(&document);
    bool first = true;
    for (const RtfParagraph& paragraph : paragraphs) {
        // Blocks are inserted only between paragraphs, so N paragraphs give N blocks, the first
        // being the document's own.
        if (!first) cursor.insertBlock(QTextBlockFormat());
        first = false;
        for (const RtfRun& run : paragraph.runs) {
            QTextCharFormat format;
            format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
            format.setFontItalic(run.italic);
            format.setFontPointSize(run.pointSize);
            cursor.insertText(run.text, format);
        }
    }
}

bool clsRtfReader::LoadFile(const QString& path, QTextDocument& document) {
    // The document is cleared first, so it stays empty when opening or parsing fails.
    document.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QList<RtfParagraph> paragraphs;
    if (!Parse(file.readAll(), paragraphs)) return false;
    Fill(document, paragraphs);
    return true;
}
