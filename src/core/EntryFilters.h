#pragma once
// Key filters and entry rules of the sheets' text boxes, without widgets.
//
// Four kinds of box:
// - DeviceText: texts the unit shows or prints. "a" to "z" become capitals; codes of 128 and
//   above, control characters and ! ( ) , . : ; @ [ ] { | } ~ are refused.
// - UpperCase: "a" to "z" become capitals; everything else but control characters passes.
// - Digits: "0" to "9" only.
// - DecimalNumber: "0" to "9"; the unit's decimal symbol once; a minus sign once where the rule
//   allows one. The other symbol, blanks and letters are refused.
// Backspace passes every filter as a key; no control character ever becomes part of a box's text
// (IsControlChar).
//
// A box applies its rule to every change of its text. A single inserted character is a typed
// key and goes through the key filter, which looks at the box's whole text before the key (so a
// decimal symbol or minus sign already in a selection that the key would replace still counts).
// A longer insertion is a paste: a text box takes it filtered character by character; a number
// box takes it whole when the result is a plain number, else refuses it whole. Deleting always
// passes.
//
// A typing limit (maxLength) holds for typing and pasting only: a text the program puts into a
// box is shown whole, and an edit may shorten such a text but never make it longer than
// max(limit, its length before the edit).

#include <QChar>
#include <QString>
#include <functional>
#include <optional>

enum class EntryKind { DeviceText, UpperCase, Digits, DecimalNumber };

struct EntryRule {
    EntryKind kind = EntryKind::DeviceText;
    QChar decimalSymbol = u'.';  // the unit's symbol ("." or ","); DecimalNumber only
    bool allowMinus = false;     // DecimalNumber only
    // DecimalNumber only: a pasted number may start with a minus sign even where a typed minus
    // is refused.
    bool pastedMinus = false;
    // The typing limit; negative for none. A key beyond it and a number paste beyond it are
    // refused; a text paste is cut to fit.
    int maxLength = -1;
};

EntryRule DeviceTextRule();
EntryRule UpperCaseRule();
EntryRule DigitsRule();
EntryRule DecimalRule(QChar decimalSymbol, bool allowMinus = false, bool pastedMinus = false);

// The unit's decimal symbol as a character: the first of gstrDecimalSymbol, "." while it is empty.
QChar UnitDecimalChar();

// Backspace, the one control key the filters let through.
inline constexpr char16_t kBackspace = 8;

// A control character (codes 0 to 31 and 127 to 159). Typed, it is a key (Backspace deletes,
// Enter presses a button); inside a committed text it is dropped, and a pasted or dropped text
// holding one goes through PastedText, so it never becomes part of a box's text.
bool IsControlChar(QChar c);
QString WithoutControlChars(const QString& text);

// A pasted or dropped text as an entry box is offered it: the control characters at its two ends
// (the TAB, CR or LF that comes with a copied cell) dropped. Nullopt when a control character
// stands between two other characters: the text holds two values (cells, lines) and the box
// refuses it whole, rather than taking them run together.
std::optional<QString> PastedText(const QString& pasted);

// A typed key: the character the box takes (a capital where the rule upper-cases), or a null
// QChar when the key is refused. `text` is the box's whole text before the key.
QChar FilterKey(const EntryRule& rule, QChar key, const QString& text);

// True for a device text character the unit accepts as it is (no upper-casing applied).
bool IsDeviceTextChar(QChar c);

// A text filtered character by character as a paste into a text box is (DeviceText, UpperCase).
QString FilterText(const EntryRule& rule, const QString& text);

// A plain number in the given decimal symbol: an optional leading minus (when allowed), digits,
// at most one decimal symbol, at least one digit. No blanks, no thousands symbols, no exponent.
bool IsPlainNumber(const QString& text, QChar decimalSymbol, bool allowMinus);

// A paste into a number box: the box's text with `pasted` (without surrounding blanks) in place
// of the selection, or a null QString when that is not a plain number or is longer than
// `maxLength` (when not negative).
QString PasteNumber(const QString& text, int selectionStart, int selectionLength,
                    const QString& pasted, QChar decimalSymbol, bool allowMinus,
                    int maxLength = -1);

// True when an edit from `before` to `after` keeps within the typing limit `maxLength`
// (negative: none): `after` is no longer than the limit, or no longer than `before`.
bool WithinTypingLimit(const QString& before, const QString& after, int maxLength);

// A box whose rule is a key filter and a typing limit: the filter is given the box's text without
// the selection the key replaces, and returns the character the box takes, or a null QChar.
using BoxKeyFilter = std::function<QChar(const QString& text, QChar key)>;

// Characters typed or pasted into such a box: `text` with `inserted` in place of the selection
// (`selectionStart`, `selectionLength`), each character passing `filter` in turn as if typed
// there. A null QString when a character is refused (a control character always is) or the
// result breaks the typing limit `maxLength` (WithinTypingLimit): a paste is taken whole or not
// at all.
QString TypeIntoBox(const QString& text, int selectionStart, int selectionLength,
                    const QString& inserted, const BoxKeyFilter& filter, int maxLength);

// The outcome of one change of a box's text.
struct EntryEdit {
    bool accepted = false;  // False: the box keeps `before`
    QString text;           // the text the box holds after the change
    int cursor = 0;         // where the caret goes
};

// One change of a box's text, from `before` to `after` (as the box reports it after a key, a
// paste, a cut or a deletion). The changed stretch is what lies between the longest common
// start and end of the two texts.
EntryEdit ApplyEntryRule(const EntryRule& rule, const QString& before, const QString& after);
