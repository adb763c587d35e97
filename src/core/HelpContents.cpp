/*
 * Reads a help sitemap into a flat list of entries with nesting levels, and finds the contents
 * file's name in a binary system record. The sitemap scan matches tags with a regular expression
 * instead of parsing markup. Each "ul" deepens the level, an object of type text/sitemap opens an
 * entry, its param tags fill the name and topic, and the closing object appends the entry.
 * Attribute values are unquoted and their character references decoded.
 */
#include "core/HelpContents.h"

#include <QHash>
#include <QRegularExpression>
#include <QtEndian>

namespace {

// The attributes of one tag's text after its name, keys in lower case.
QList<std::pair<QString, QString>> Attributes(const QString& text) {
    // An attribute is a name followed by a value in double quotes, single quotes or no quotes,
    // captured as groups 2, 3 or 4.
    static const QRegularExpression attribute(QStringLiteral(
        R"re(([A-Za-z_:][-A-Za-z0-9_:.]*)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'>]+)))re"));
    QList<std::pair<QString, QString>> result;
    for (auto it = attribute.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString value = m.captured(2);
        // An unmatched group has a start of -1, so whichever group actually matched supplies the
        // value, including an empty quoted one.
        if (m.capturedStart(3) >= 0) value = m.captured(3);
        if (m.capturedStart(4) >= 0) value = m.captured(4);
        result.append({m.captured(1).toLower(), value});
    }
    return result;
}

QString Attribute(const QList<std::pair<QString, QString>>& attributes, const QString& key) {
    // When a key appears more than once, the first occurrence wins, and an absent key gives a null
    // string.
    for (const auto& [name, value] : attributes)
        if (name == key) return value;
    return QString();
}

// Character and entity references of an attribute value; an unknown one stays as written.
QString DecodeReferences(const QString& text) {
    static const QHash<QString, char32_t> kNamed{
        {QStringLiteral("amp"), U'&'},   {QStringLiteral("lt"), U'<'},
        {QStringLiteral("gt"), U'>'},    {QStringLiteral("quot"), U'"'},
        {QStringLiteral("apos"), U'\''}, {QStringLiteral("nbsp"), U'\u00A0'}};
    static const QRegularExpression reference(
        QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|amp|lt|gt|quot|apos|nbsp);"));
    QString result;
    qsizetype from = 0;
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        result += QStringView(text).mid(from, m.capturedStart() - from);
        from = m.capturedEnd();
        const QString name = m.captured(1);
        char32_t code = 0;
        // Both "&#x" and "&#X" start a hexadecimal reference, parsed after those two characters.
        if (name.startsWith(u"#x", Qt::CaseInsensitive))
            code = name.mid(2).toUInt(nullptr, 16);
        else if (name.startsWith(u'#'))
            code = name.mid(1).toUInt();
        else
            code = kNamed.value(name);
        // A failed parse gives 0. A code of 0, above 0x10FFFF, or in the surrogate range is left
        // as written, as are the seven-digit decimals that exceed the range.
        const bool valid = code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        result += valid ? QString::fromUcs4(&code, 1) : m.captured();
    }
    result += QStringView(text).mid(from);
    return result;
}

}  // namespace

QList<HelpContentsEntry> ParseHelpContents(const QByteArray& sitemap) {
    static const QRegularExpression tag(QStringLiteral(R"(<\s*(/?)\s*([A-Za-z]+)([^>]*)>)"));
    const QString text = QString::fromUtf8(sitemap);
    QList<HelpContentsEntry> entries;
    int depth = 0;  // lists open around the next entry
    bool inEntry = false;
    HelpContentsEntry entry;
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool closing = !m.captured(1).isEmpty();
        const QString name = m.captured(2).toLower();
        if (name == u"ul") {
            // A stray closing list never drives the depth below 0.
            depth = closing ? qMax(0, depth - 1) : depth + 1;
        } else if (name == u"object") {
            if (closing) {
                // An object with neither a name nor a topic is dropped, and a nameless one takes
                // its topic as its name.
                if (inEntry && (!entry.name.isEmpty() || !entry.topic.isEmpty())) {
                    if (entry.name.isEmpty()) entry.name = entry.topic;
                    const int deepest = entries.isEmpty() ? 0 : entries.last().level + 1;
                    // The level is the depth less one, held between 0 and one past the previous
                    // entry's level. For example, a first entry inside two lists gets 0, and a
                    // following entry inside three gets min(2, 1) = 1.
                    entry.level = qMin(qMax(0, depth - 1), deepest);
                    entries.append(entry);
                }
                inEntry = false;
            } else {
                const QString type = Attribute(Attributes(m.captured(3)), QStringLiteral("type"));
                // Objects of any other type open no entry, so their param tags are ignored.
                inEntry = type.compare(u"text/sitemap", Qt::CaseInsensitive) == 0;
                entry = HelpContentsEntry();
            }
        } else if (name == u"param" && !closing && inEntry) {
            const auto attributes = Attributes(m.captured(3));
            const QString key = Attribute(attributes, QStringLiteral("name")).toLower();
            const QString value =
                DecodeReferences(Attribute(attributes, QStringLiteral("value"))).trimmed();
            // The first name and local param win, and later ones are ignored.
            if (key == u"name" && entry.name.isEmpty())
                entry.name = value;
            else if (key == u"local" && entry.topic.isEmpty())
                entry.topic = value;
        }
    }
    return entries;
}

QString HelpContentsFileName(const QByteArray& systemRecord) {
    // A 4-byte version, then records of a 16-bit code, a 16-bit length and that many bytes, all
    // little-endian; code 0 holds the contents file's name, ended by a NUL.
    qsizetype at = 4;
    while (at + 4 <= systemRecord.size()) {
        const auto* bytes = reinterpret_cast<const uchar*>(systemRecord.constData()) + at;
        const quint16 code = qFromLittleEndian<quint16>(bytes);
        const quint16 length = qFromLittleEndian<quint16>(bytes + 2);
        // A record that runs past the end stops the search with an empty name.
        if (at + 4 + length > systemRecord.size()) return QString();
        if (code == 0) {
            QByteArray name = systemRecord.mid(at + 4, length);
            const qsizetype end = name.indexOf('\0');
            // Without a NUL, the whole record is the name.
            if (end >= 0) name.truncate(end);
            return QString::fromUtf8(name);
        }
        at += 4 + length;
    }
    // Reached when no code 0 record exists, including on a record shorter than 8 bytes.
    return QString();
}
