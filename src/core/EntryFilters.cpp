/*
 * Implements the widget-free filtering of entry box changes. ApplyEntryRule finds the changed
 * stretch between a box's old and new text. It sends a single inserted character through
 * FilterKey, a longer text-box insertion through FilterText, and a longer number-box insertion
 * whole through IsPlainNumber, then applies the typing limit. TypeIntoBox and PasteNumber are
 * separate paths for boxes that bring their own key filter or paste handling, and they signal
 * refusal with a null QString. UnitDecimalChar reads the shared gstrDecimalSymbol.
 */
#include "core/EntryFilters.h"

#include <algorithm>

#include "core/modDecimalThousand.h"

namespace {

// These are the punctuation marks DeviceText refuses, on top of codes of 128 and above and control
// characters.
const QString kRefusedDeviceChars = QStringLiteral("!(),.:;@[]{|}~");

QChar ToCapital(QChar c) {
    if (c >= u'a' && c <= u'z') {
        // Only ASCII letters are raised. Any other character comes back unchanged.
        return QChar(c.unicode() - u'a' + u'A');
    }
    return c;
}

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// One character of a text box's insertion: its capital, or a null QChar when refused.
QChar FilterTextChar(EntryKind kind, QChar c) {
    if (IsControlChar(c)) {
        return {};
    }
    if (kind == EntryKind::DeviceText && !IsDeviceTextChar(c)) {
        return {};
    }
    return ToCapital(c);
}

}  // namespace

EntryRule DeviceTextRule() {
    // The decimal symbol is unused by the text kinds and only fills the field.
    return {EntryKind::DeviceText, u'.', false};
}
EntryRule UpperCaseRule() {
    return {EntryKind::UpperCase, u'.', false};
}
EntryRule DigitsRule() {
    return {EntryKind::Digits, u'.', false};
}
EntryRule DecimalRule(QChar decimalSymbol, bool allowMinus, bool pastedMinus) {
    return {EntryKind::DecimalNumber, decimalSymbol, allowMinus, pastedMinus};
}

bool IsControlChar(QChar c) {
    return c.category() == QChar::Other_Control;
}

QString WithoutControlChars(const QString& text) {
    QString kept = text;
    kept.removeIf(IsControlChar);
    return kept;
}

std::optional<QString> PastedText(const QString& pasted) {
    qsizetype start = 0;
    qsizetype end = pasted.size();
    while (start < end && IsControlChar(pasted.at(start))) ++start;
    while (end > start && IsControlChar(pasted.at(end - 1))) --end;
    const QString inner = pasted.mid(start, end - start);
    if (std::any_of(inner.cbegin(), inner.cend(), IsControlChar)) return std::nullopt;
    return inner;
}

QChar UnitDecimalChar() {
    // While the shared symbol is empty, the unit's symbol is taken to be ".".
    return gstrDecimalSymbol.isEmpty() ? QChar(u'.') : gstrDecimalSymbol.at(0);
}

bool IsDeviceTextChar(QChar c) {
    return c.unicode() < 128 && !IsControlChar(c) && !kRefusedDeviceChars.contains(c);
}

QChar FilterKey(const EntryRule& rule, QChar key, const QString& text) {
    // Backspace is checked before the kind, so it passes every rule.
    if (key.unicode() == kBackspace) {
        return key;
    }
    switch (rule.kind) {
        case EntryKind::DeviceText:
        case EntryKind::UpperCase:
            return FilterTextChar(rule.kind, key);
        case EntryKind::Digits:
            return IsAsciiDigit(key) ? key : QChar();
        case EntryKind::DecimalNumber:
            if (IsAsciiDigit(key)) {
                return key;
            }
            // The check looks at the whole text before the key, so a symbol inside a selection the
            // key would replace still blocks a second one.
            if (key == rule.decimalSymbol && !text.contains(rule.decimalSymbol)) {
                return key;
            }
            if (rule.allowMinus && key == u'-' && !text.contains(u'-')) {
                return key;
            }
            return {};
    }
    return {};
}

QString FilterText(const EntryRule& rule, const QString& text) {
    QString filtered;
    filtered.reserve(text.size());
    for (QChar c : text) {
        const QChar kept = FilterTextChar(rule.kind, c);
        if (!kept.isNull()) {
            filtered.append(kept);
        }
    }
    return filtered;
}

bool IsPlainNumber(const QString& text, QChar decimalSymbol, bool allowMinus) {
    qsizetype i = 0;
    // A leading minus is skipped only when it is allowed. Otherwise the minus fails below as a
    // non-digit.
    if (allowMinus && text.startsWith(u'-')) {
        i = 1;
    }
    bool digit = false;
    bool symbol = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (IsAsciiDigit(c)) {
            digit = true;
        } else if (c == decimalSymbol && !symbol) {
            symbol = true;
        } else {
            return false;
        }
    }
    // At least one digit is required. "-" and "." are refused, while ".5" and "5." pass.
    return digit;
}

QString PasteNumber(const QString& text, int selectionStart, int selectionLength,
                    const QString& pasted, QChar decimalSymbol, bool allowMinus, int maxLength) {
    // Whitespace around the pasted text is removed before it replaces the selection.
    const QString result =
        text.left(selectionStart) + pasted.trimmed() + text.mid(selectionStart + selectionLength);
    if ((maxLength >= 0 && result.size() > maxLength) ||
        !IsPlainNumber(result, decimalSymbol, allowMinus))
        return QString();
    return result;
}

bool WithinTypingLimit(const QString& before, const QString& after, int maxLength) {
    // The bound is max(limit, old length). For example, with a limit of 5 and an 8-character text,
    // an edit to 7 characters passes and one to 9 is refused.
    return maxLength < 0 || after.size() <= std::max<qsizetype>(maxLength, before.size());
}

QString TypeIntoBox(const QString& text, int selectionStart, int selectionLength,
                    const QString& inserted, const BoxKeyFilter& filter, int maxLength) {
    QString after = text;
    after.remove(selectionStart, selectionLength);
    int at = selectionStart;
    for (const QChar c : inserted) {
        // Control characters are refused before the filter is asked. The filter sees the text with
        // the characters inserted so far, and with no filter each character is taken as it is.
        const QChar taken = IsControlChar(c) ? QChar() : filter ? filter(after, c) : c;
        // A filter that answers with a control character is refused too.
        if (taken.isNull() || IsControlChar(taken)) return QString();
        after.insert(at++, taken);
    }
    if (!WithinTypingLimit(text, after, maxLength)) return QString();
    // An empty result is returned as a non-null "", so callers can tell it apart from a refusal,
    // which is null.
    return after.isNull() ? QStringLiteral("") : after;
}

EntryEdit ApplyEntryRule(const EntryRule& rule, const QString& before, const QString& after) {
    // The common start and end are bounded so they never overlap. For example, "12.5" becoming
    // "12.75" gives start 3 and end 1, so the insertion is "7" and the replaced length is 0.
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before.at(start) == after.at(start)) {
        ++start;
    }
    qsizetype end = 0;
    while (end < shorter - start &&
           before.at(before.size() - 1 - end) == after.at(after.size() - 1 - end)) {
        ++end;
    }
    const QString inserted = after.mid(start, after.size() - start - end);
    const qsizetype replacedLength = before.size() - start - end;

    // On refusal the box keeps its old text, with the caret after the stretch the edit would have
    // replaced.
    const EntryEdit refused{false, before, int(start + replacedLength)};
    if (inserted.isEmpty()) {
        // A change that inserts nothing, such as a deletion or a cut, is always accepted, with the
        // caret at the change.
        return {true, after, int(start)};
    }

    QString taken;
    bool wholeNumber = false;  // a paste into a number box: the result must be a plain number
    if (inserted.size() == 1) {
        const QChar key = FilterKey(rule, inserted.at(0), before);
        // A Backspace character arriving as inserted text is refused rather than stored.
        if (key.isNull() || key.unicode() == kBackspace) {
            return refused;
        }
        taken = QString(key);
    } else if (rule.kind == EntryKind::DeviceText || rule.kind == EntryKind::UpperCase) {
        taken = FilterText(rule, inserted);
        if (taken.isEmpty()) {
            return refused;
        }
    } else {
        // A multi-character insertion into a Digits or DecimalNumber box is taken unfiltered and
        // checked whole further down.
        taken = inserted;
        wholeNumber = true;
    }

    if (rule.maxLength >= 0) {
        const qsizetype kept = before.size() - replacedLength;
        // For example, with a limit of 4, text "AB" and no selection, the room is 2. A text paste
        // of "CDE" becomes "CD", while a number paste or a single key beyond the room is refused.
        const qsizetype room = std::max<qsizetype>(rule.maxLength, before.size()) - kept;
        if (taken.size() > room) {
            if (inserted.size() == 1 || wholeNumber || room <= 0) {
                return refused;
            }
            taken.truncate(room);
        }
    }

    QString text = before;
    text.replace(start, replacedLength, taken);
    if (wholeNumber) {
        const bool plain =
            rule.kind == EntryKind::Digits
                ? std::all_of(text.cbegin(), text.cend(), IsAsciiDigit)
                : IsPlainNumber(text, rule.decimalSymbol, rule.allowMinus || rule.pastedMinus);
        if (!plain) {
            return refused;
        }
    }
    // The caret goes right after the text that was taken.
    return {true, text, int(start + taken.size())};
}
