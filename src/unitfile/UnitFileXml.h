#pragma once
// The unit file's XML: the element tree the section writers build, its printer (the file's exact
// bytes), and the read side's accessors on a parsed document. A unit file is UTF-8 without a
// byte-order mark or declaration; one TAB per level (the document element at one TAB), CR LF
// line ends, one value per line, "<Name/>" for an empty value. Texts are written exactly as
// held: "&", "<" and ">" as entities, every control character (CR, LF and TAB among them) as a
// character reference, nothing trimmed.
//
// Readers address everything below the two groups by position among element children only, and
// report every fault through UnitFileReadError, which the reading frame turns into message
// 00000015 and a False result.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <pugixml.hpp>
#include <vector>

// One element of a unit file being written: either a value (text, possibly empty) or a group of
// child elements.
struct UnitXmlElement {
    QString name;
    QString text;
    std::vector<UnitXmlElement> children;

    UnitXmlElement() = default;
    explicit UnitXmlElement(QString elementName, QString value = QString())
        : name(std::move(elementName)), text(std::move(value)) {}

    // Appends a value element and answers it.
    UnitXmlElement& AddValue(const QString& elementName, const QString& value);
    // Appends an empty group element and answers it.
    UnitXmlElement& AddGroup(const QString& elementName);
};

// The document being written: "QDT4" holding "Setup" and "CandC" (CreateUnitFileRoot).
class UnitFileDocument {
  public:
    UnitFileDocument();
    UnitXmlElement& Root() { return m_root; }
    UnitXmlElement& Setup() { return m_root.children[0]; }
    UnitXmlElement& CandC() { return m_root.children[1]; }
    // The file's bytes: the document element printed at level 1 (FormatXmlNode).
    QByteArray ToBytes() const;

  private:
    UnitXmlElement m_root;
};

// A value's text form in the file: a single in its general form (7 significant digits) and a
// double (15) with the decimal symbol of the PC's locale, a Boolean "True"/"False", an integer
// its digits, a text as held (a byte array as Windows-1252 text).
QString UnitValueText(const QVariant& item);

// Prints an element and everything below it at `level` (TABs of indent), as the file holds it.
QByteArray FormatXmlNode(const UnitXmlElement& element, int level);
// A text in the file's markup form: "&" "<" ">" as entities, control characters as "&#13;".
QByteArray EscapeUnitText(const QString& text);

// --- Reading ---

// A fault found while reading: where (section, the position path inside it) and the text found
// there. Thrown by the accessors below and by the section readers; caught only by the frame.
struct UnitFileReadError {
    QString section;  // "Setup/Pricing", or a frame step ("document")
    QString where;    // the position path inside it ("child 3/child 1"), may be empty
    QString found;    // the offending text, cut to 160 characters, may be empty
    QString reason;   // what was wrong ("missing", "not a byte", ...)

    // "Setup/Pricing child 3: not a byte ("x")".
    QString Describe() const;
};

// Walks a parsed unit file; every step names itself so a fault can say where it happened.
class UnitXmlCursor {
  public:
    UnitXmlCursor(pugi::xml_node node, QString section, QString path = QString())
        : m_node(node), m_section(std::move(section)), m_path(std::move(path)) {}

    // Element child `position` (counting element children only, from 0); a missing child
    // throws.
    UnitXmlCursor Child(int position) const;
    // The number of element children.
    int ChildCount() const;
    // The element's text: its text and CDATA children joined, references decoded. A reference
    // that cannot be decoded throws.
    QString Text() const;
    // The text of element child `position`.
    QString ChildText(int position) const { return Child(position).Text(); }
    // The element's name (used only where a layout is told apart by a name).
    QString Name() const;
    pugi::xml_node Node() const { return m_node; }
    const QString& Section() const { return m_section; }

    // Throws a fault at this element with the text it holds.
    [[noreturn]] void Fail(const QString& reason, const QString& found) const;

    // Conversions of this element's text by the number rules; a text that does not convert
    // throws, naming the text.
    float ToSingle() const;
    quint8 ToByte() const;
    qint16 ToInteger() const;
    bool ToBoolean() const;

  private:
    pugi::xml_node m_node;
    QString m_section;
    QString m_path;
};

// Decodes a raw element text as the file holds it (UTF-8 with entity and character references).
// False when a reference is malformed or names no character.
bool DecodeUnitText(const char* raw, QString* text);

// The first element below `from` (not `from` itself) named `name`, in document order; a null
// node when there is none. Iterative, so any depth of nesting is safe.
pugi::xml_node FindDescendant(pugi::xml_node from, const char* name);

// The document element of a parsed unit file: the document's first node, which must be an
// element (a declaration, comment, processing instruction or document type before it, or an
// empty document, throws).
pugi::xml_node UnitDocumentElement(const pugi::xml_document& document);
// The "Setup" or "CandC" group below the document element; missing throws.
UnitXmlCursor UnitGroup(const pugi::xml_document& document, const char* groupName);
