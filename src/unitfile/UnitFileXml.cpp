/*
 * Builds and prints a unit file's element tree, and walks a parsed pugixml document to read one
 * back. Writers add value and group elements under the "QDT4" root, which starts with its "Setup"
 * and "CandC" groups. ToBytes then prints the tree recursively through PrintElement, which escapes
 * each text with EscapeUnitText. Readers find a group with UnitGroup and step through it by
 * element position with UnitXmlCursor. Each cursor carries its section and position path, so every
 * fault throws a UnitFileReadError that Describe can render; DecodeUnitText reverses the escaping.
 */
#include "unitfile/UnitFileXml.h"

#include <cstring>

#include "core/DeviceString.h"
#include "core/modDecimalThousand.h"

// --- Writing ---

UnitXmlElement& UnitXmlElement::AddValue(const QString& elementName, const QString& value) {
    // The answer points into children, so adding another child to this same element can reallocate
    // the vector and leave references from earlier calls dangling.
    children.emplace_back(elementName, value);
    return children.back();
}

UnitXmlElement& UnitXmlElement::AddGroup(const QString& elementName) {
    children.emplace_back(elementName);
    return children.back();
}

// Setup() and CandC() index children 0 and 1, so these two groups must stay the first children, in
// this order.
UnitFileDocument::UnitFileDocument() : m_root(QStringLiteral("QDT4")) {
    m_root.AddGroup(QStringLiteral("Setup"));
    m_root.AddGroup(QStringLiteral("CandC"));
}

QByteArray UnitFileDocument::ToBytes() const {
    return FormatXmlNode(m_root, 1);
}

// Chosen by the variant's stored type: a variant holding an int falls to the default case, so
// toString gives its digits.
QString UnitValueText(const QVariant& item) {
    switch (item.metaType().id()) {
        case QMetaType::Float:
            return SingleToText(item.toFloat());
        case QMetaType::Double:
            return DoubleToText(item.toDouble());
        case QMetaType::Bool:
            return BooleanToText(item.toBool());
        case QMetaType::QByteArray:
            return AnsiToString(item.toByteArray());
        default:
            return item.toString();
    }
}

QByteArray EscapeUnitText(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    // Works byte by byte on the UTF-8 form, so bytes of multibyte characters (all 0x80 or above)
    // pass through unchanged; the reserve is only a size hint.
    for (const char c : text.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                // A control byte becomes a decimal reference: CR (13) gives "&#13;", TAB "&#9;",
                // DEL "&#127;".
                if (u < 0x20 || u == 0x7F) {
                    out += "&#" + QByteArray::number(u) + ';';
                } else {
                    out += c;
                }
        }
    }
    return out;
}

namespace {

void PrintElement(const UnitXmlElement& element, int level, QByteArray& out) {
    const QByteArray indent(level, '\t');
    const QByteArray name = element.name.toUtf8();
    out += indent + '<' + name;
    // Children win: an element holding both children and text prints only its children.
    if (!element.children.empty()) {
        out += ">\r\n";
        for (const UnitXmlElement& child : element.children) PrintElement(child, level + 1, out);
        out += indent + "</" + name + ">\r\n";
    } else if (element.text.isEmpty()) {
        out += "/>\r\n";
    } else {
        out += '>' + EscapeUnitText(element.text) + "</" + name + ">\r\n";
    }
}

}  // namespace

QByteArray FormatXmlNode(const UnitXmlElement& element, int level) {
    QByteArray out;
    PrintElement(element, level, out);
    return out;
}

// --- Reading ---

QString UnitFileReadError::Describe() const {
    // A null found omits the quoted part, while an empty non-null one still prints ("").
    QString text = section;
    if (!where.isEmpty()) text += u' ' + where;
    text += QStringLiteral(": ") + reason;
    if (!found.isNull()) text += QStringLiteral(" (\"") + found + QStringLiteral("\")");
    return text;
}

namespace {

bool IsElement(pugi::xml_node node) {
    return node.type() == pugi::node_element;
}

QString Excerpt(const QString& text) {
    // A 200-character text is reported as its first 160 characters followed by "...".
    constexpr int kLongest = 160;
    return text.size() > kLongest ? text.left(kLongest) + QStringLiteral("...") : text;
}

// Appends the character of a decimal or hexadecimal reference body ("#13", "#x0D").
bool AppendCharacterReference(const char* body, size_t length, QString* out) {
    // body starts at '#' and length stops before ';', so "#" alone fails; only a lowercase 'x'
    // selects hexadecimal, and "#X0D" fails on the 'X'.
    if (length < 2) return false;
    int base = 10;
    size_t i = 1;
    if (body[1] == 'x') {
        base = 16;
        i = 2;
    }
    // At most 8 digits keeps code within char32_t; "#x" with no digits fails here. Example: "#x0D"
    // accumulates 0 then 13, which appends CR.
    if (i >= length || length - i > 8) return false;
    char32_t code = 0;
    for (; i < length; ++i) {
        const char c = body[i];
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return false;
        }
        code = code * char32_t(base) + char32_t(digit);
    }
    // Values beyond the Unicode range and surrogate code points are refused.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    out->append(QString::fromUcs4(&code, 1));
    return true;
}

}  // namespace

// Plain bytes collect in run and are converted from UTF-8 only at a reference or at the end, so a
// multibyte sequence is never split. Example: "a&lt;b" gives "a<b".
bool DecodeUnitText(const char* raw, QString* text) {
    text->clear();
    const char* p = raw;
    QByteArray run;
    while (*p) {
        if (*p != '&') {
            run += *p++;
            continue;
        }
        text->append(QString::fromUtf8(run));
        run.clear();
        // A reference runs to the next ';'; an '&' with no later ';' fails the whole text.
        const char* end = std::strchr(p, ';');
        if (!end) return false;
        const char* body = p + 1;
        const size_t length = size_t(end - body);
        auto is = [&](const char* name) {
            return length == std::strlen(name) && std::strncmp(body, name, length) == 0;
        };
        if (is("amp")) {
            text->append(u'&');
        } else if (is("lt")) {
            text->append(u'<');
        } else if (is("gt")) {
            text->append(u'>');
        } else if (is("quot")) {
            text->append(u'"');
        } else if (is("apos")) {
            text->append(u'\'');
        } else if (length == 0 || body[0] != '#' || !AppendCharacterReference(body, length, text)) {
            return false;
        }
        p = end + 1;
    }
    text->append(QString::fromUtf8(run));
    return true;
}

// The path grows one step per call: Child(1) on a cursor at "child 3" yields "child 3/child 1".
// Each call walks from the first child, and text, comment and other non-element nodes are not
// counted.
UnitXmlCursor UnitXmlCursor::Child(int position) const {
    const QString path =
        (m_path.isEmpty() ? QString() : m_path + u'/') + QStringLiteral("child %1").arg(position);
    int index = 0;
    for (pugi::xml_node child = m_node.first_child(); child; child = child.next_sibling()) {
        if (!IsElement(child)) continue;
        if (index++ == position) return UnitXmlCursor(child, m_section, path);
    }
    // The fault names the requested path, with no found text.
    throw UnitFileReadError{m_section, path, QString(), QStringLiteral("missing")};
}

int UnitXmlCursor::ChildCount() const {
    int count = 0;
    for (pugi::xml_node child = m_node.first_child(); child; child = child.next_sibling()) {
        if (IsElement(child)) ++count;
    }
    return count;
}

// Only direct text and CDATA children count, so text inside nested elements is ignored; CDATA is
// taken verbatim, while text goes through DecodeUnitText.
QString UnitXmlCursor::Text() const {
    QString text;
    for (pugi::xml_node child = m_node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata) {
            QString part;
            if (!DecodeUnitText(child.value(), &part)) {
                Fail(QStringLiteral("bad reference"), QString::fromUtf8(child.value()));
            }
            text += part;
        } else if (child.type() == pugi::node_cdata) {
            text += QString::fromUtf8(child.value());
        }
    }
    return text;
}

QString UnitXmlCursor::Name() const {
    return QString::fromUtf8(m_node.name());
}

void UnitXmlCursor::Fail(const QString& reason, const QString& found) const {
    throw UnitFileReadError{m_section, m_path, Excerpt(found), reason};
}

// These four conversions read Text() and convert it; a failure reaches Fail, which throws, so the
// zero default is never returned.
float UnitXmlCursor::ToSingle() const {
    const QString text = Text();
    float value = 0.0f;
    if (!TextToSingle(text, &value)) Fail(QStringLiteral("not a single"), text);
    return value;
}

quint8 UnitXmlCursor::ToByte() const {
    const QString text = Text();
    quint8 value = 0;
    if (!TextToByte(text, &value)) Fail(QStringLiteral("not a byte"), text);
    return value;
}

qint16 UnitXmlCursor::ToInteger() const {
    const QString text = Text();
    qint16 value = 0;
    if (!TextToInteger(text, &value)) Fail(QStringLiteral("not an integer"), text);
    return value;
}

bool UnitXmlCursor::ToBoolean() const {
    const QString text = Text();
    bool value = false;
    if (!TextToBoolean(text, &value)) Fail(QStringLiteral("not True or False"), text);
    return value;
}

// Pre-order walk without recursion: it descends to a first child when there is one, otherwise
// climbs until an ancestor has a next sibling, and stops on returning to from.
pugi::xml_node FindDescendant(pugi::xml_node from, const char* name) {
    pugi::xml_node node = from.first_child();
    while (node && node != from) {
        if (IsElement(node) && std::strcmp(node.name(), name) == 0) return node;
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != from && !node.next_sibling()) node = node.parent();
        if (!node || node == from) break;
        node = node.next_sibling();
    }
    return pugi::xml_node();
}

pugi::xml_node UnitDocumentElement(const pugi::xml_document& document) {
    const pugi::xml_node first = document.first_child();
    // An empty document gives a null first node, which also fails IsElement; the reason tells it
    // apart from a leading non-element node.
    if (!IsElement(first)) {
        throw UnitFileReadError{QStringLiteral("document"), QString(), QString(),
                                first ? QStringLiteral("something before the document element")
                                      : QStringLiteral("no document element")};
    }
    return first;
}

UnitXmlCursor UnitGroup(const pugi::xml_document& document, const char* groupName) {
    // The group may sit at any depth below the document element; the first match in document order
    // is used. The cursor's section is the group name, with an empty path.
    const pugi::xml_node group = FindDescendant(UnitDocumentElement(document), groupName);
    const QString name = QString::fromLatin1(groupName);
    if (!group) throw UnitFileReadError{name, QString(), QString(), QStringLiteral("missing")};
    return UnitXmlCursor(group, name);
}
