/*
 * Checks and converts what is typed into the device sheet's boxes. Box names are sorted into
 * preset, relay, delay and advance kinds, and the kind chooses the key filter, the typing limit
 * and the check run when the box loses focus. GotFocus records each box's focus-in text in
 * `m_sheet.entries`, and TouchOf compares against that record later. The LostFocus checks return a
 * verdict carrying a message, tab, refocus, replacement text and route. Stored working and loaded
 * values use "." as the decimal point, while box texts use UnitDecimalChar().
 */
#include "editors/device/DeviceEntryRules.h"

#include <QVariant>

#include "core/EntryFilters.h"
#include "core/modDecimalThousand.h"
#include "core/modDisplayPatterns.h"
#include "model/DisplayPatternBuilder.h"

namespace {

const QChar kPoint = u'.';

// Counts the characters after the first "."; for example, "12.345" has its point at 2 in 6
// characters, giving 3. Text with no point gives 0.
int DecimalsAfterPoint(const QString& text) {
    const int point = text.indexOf(kPoint);
    return point < 0 ? 0 : static_cast<int>(text.size()) - point - 1;
}

// The text of the number that a box's text starts with, with "." as its decimal point.
QString LeadingNumberText(const QString& unitText) {
    // Reads the leading number with the unit decimal char and re-renders it with ".". This drops
    // anything typed after the number.
    return DisplayValueText(QVariant(ReadLeadingNumber(unitText, UnitDecimalChar())));
}

// Both "." and "," count, whatever the unit char is, and surrounding spaces are ignored.
bool IsLoneSymbol(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed == QStringLiteral(".") || trimmed == QStringLiteral(",");
}

}  // namespace

// Replaces every "." with the unit char; with "," as that char, "1.5" becomes "1,5".
QString ToUnitText(const QString& pointText) {
    QString text = pointText;
    return text.replace(kPoint, UnitDecimalChar());
}

QString ToPointText(const QString& unitText) {
    QString text = unitText;
    return text.replace(UnitDecimalChar(), kPoint);
}

// Preset names are tested first, so a name in the preset list is always a preset. Unknown names
// fall to None.
DeviceBoxKind DeviceBoxKindOf(const QString& box) {
    if (PresetBoxIndex(box) >= 0) return DeviceBoxKind::Preset;
    if (box == QStringLiteral("txtSetSlowFlow") || box == QStringLiteral("txtSetAdvanceStop")) {
        return DeviceBoxKind::Relay;
    }
    if (box == QStringLiteral("txtTurnOff") || box == QStringLiteral("txtDisplay") ||
        box == QStringLiteral("txtReturn")) {
        return DeviceBoxKind::Delay;
    }
    if (box == QStringLiteral("txtAdvanceDistance")) return DeviceBoxKind::Advance;
    return DeviceBoxKind::None;
}

// Linear search over the preset names; returns -1 when the box is not a preset.
int PresetBoxIndex(const QString& box) {
    for (int i = 0; i < kPresetBoxCount; ++i) {
        if (PresetBoxName(i) == box) return i;
    }
    return -1;
}

// Gives nullopt for empty text, a lone symbol, text that does not convert, or a value outside
// 0..kRelayMaximum.
std::optional<float> RelayValue(const QString& unitText) {
    if (unitText.isEmpty() || IsLoneSymbol(unitText)) return std::nullopt;
    bool ok = false;
    const float value = ConvertToSingle(unitText, &ok);
    if (!ok || value < 0.0f || value > DeviceEntryRules::kRelayMaximum) return std::nullopt;
    return value;
}

// Only ASCII digits are accepted, with no sign or point, so "-1" and "4.0" give nullopt. The
// 9-character cap keeps toInt below 2^31. "  42 " gives 42.
std::optional<int> WholeNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 9) return std::nullopt;
    for (QChar c : trimmed) {
        if (c < u'0' || c > u'9') return std::nullopt;
    }
    return trimmed.toInt();
}

// 8 characters for preset and relay boxes, 3 for delay and advance boxes, and -1 for any other
// box.
int DeviceTypingLimit(const QString& box) {
    switch (DeviceBoxKindOf(box)) {
        case DeviceBoxKind::Preset:
        case DeviceBoxKind::Relay:
            return 8;
        case DeviceBoxKind::Delay:
        case DeviceBoxKind::Advance:
            return 3;
        case DeviceBoxKind::None:
            break;
    }
    return -1;
}

QString DeviceEntryRules::RelayUpperBoundText() {
    return SingleToText(kRelayMaximum);
}

// FilterKey returns a null QChar for a refused key. Boxes of no known kind accept every key.
bool DeviceEntryRules::AcceptKey(const QString& box, QChar key, const QString& text) const {
    switch (DeviceBoxKindOf(box)) {
        case DeviceBoxKind::Preset:
        case DeviceBoxKind::Relay:
            return !FilterKey(DecimalRule(UnitDecimalChar()), key, text).isNull();
        case DeviceBoxKind::Delay:
        case DeviceBoxKind::Advance:
            return !FilterKey(DigitsRule(), key, text).isNull();
        case DeviceBoxKind::None:
            break;
    }
    return true;
}

// Relay boxes always show the sheet's working value and ignore `current`. Other non-preset boxes
// only record `current` as their focus-in text and return nullopt, so the box keeps its text.
std::optional<QString> DeviceEntryRules::GotFocus(const QString& box,
                                                  const std::optional<QString>& current) {
    const DeviceBoxKind kind = DeviceBoxKindOf(box);
    if (kind == DeviceBoxKind::Relay) {
        const QString shown = ToUnitText(
            box == QStringLiteral("txtSetSlowFlow") ? m_sheet.strSlowFlow : m_sheet.strAdvanceStop);
        m_sheet.entries[box].FocusIn(shown);
        return shown;
    }
    if (kind != DeviceBoxKind::Preset) {
        if (kind != DeviceBoxKind::None && current) m_sheet.entries[box].FocusIn(*current);
        return std::nullopt;
    }

    const int index = PresetBoxIndex(box);
    PresetField& field = m_sheet.presets[index];
    // Any skip left by an earlier refusal ends here. The skip therefore only covers a focus loss
    // that comes before the next focus-in of a preset box.
    m_sheet.bytSkipNextCheck = 0;
    QString shown = ToUnitText(field.working);
    if (m_sheet.blnPatternCheckPassed) {
        const QString& pattern = IsCurrencyBox(index) ? gstrPresetCurPattern : gstrPresetVolPattern;
        // Reformats only when the working value has more decimals than the pattern; with pattern
        // "0.00", "1.234" (3 > 2) is passed through FormatToPattern.
        if (DecimalsAfterPoint(field.working) > DecimalsAfterPoint(pattern)) {
            shown = FormatToPattern(shown, pattern);
        }
    }
    m_sheet.entries[box].FocusIn(shown);
    return shown;
}

// Unedited requires a recorded state, so a box never focused through GotFocus is Loaded or Edited.
// Loaded needs non-empty text equal, in "." form, to the loaded text.
DeviceEntryRules::Touch DeviceEntryRules::TouchOf(const QString& box, const QString& text) const {
    // A refused text counts as an edit even when the box shows it since the focus came back.
    const EntryState* state = m_sheet.entries.Find(box);
    if (state && !state->IsRefused() && !state->EditedSinceFocusIn(text)) return Touch::Unedited;
    if (!text.isEmpty() && ToPointText(text) == m_sheet.LoadedText(box)) return Touch::Loaded;
    return Touch::Edited;
}

// A refusal records the verdict's replacement text when one is set, otherwise the typed text,
// together with the message.
void DeviceEntryRules::NoteVerdict(const QString& box, const QString& text,
                                   const LostFocusVerdict& verdict, bool refused) {
    EntryState& state = m_sheet.entries[box];
    if (refused)
        state.Refuse(verdict.text.value_or(text), verdict.message);
    else
        state.Pass();
}

bool DeviceEntryRules::EditedSinceTest(const QString& box, const QString& text) const {
    const EntryState* state = m_sheet.entries.Find(box);
    return state && (state->IsRefused() || state->EditedSinceFocusIn(text));
}

// Kinds of None get a default verdict, so they are never tested.
LostFocusVerdict DeviceEntryRules::LostFocus(const QString& box, const QString& text,
                                             bool tabWithoutShift, bool shiftDown,
                                             bool currencyTicked, bool forOk) {
    m_forOk = forOk;
    switch (DeviceBoxKindOf(box)) {
        case DeviceBoxKind::Preset:
            return PresetLostFocus(PresetBoxIndex(box), text, tabWithoutShift, currencyTicked);
        case DeviceBoxKind::Relay:
            return RelayLostFocus(box, text, tabWithoutShift, shiftDown);
        case DeviceBoxKind::Delay:
        case DeviceBoxKind::Advance:
            return WholeNumberLostFocus(box, text, tabWithoutShift, shiftDown);
        case DeviceBoxKind::None:
            break;
    }
    return {};
}

// Order matters here: the skip flag is checked before TestsOff. An empty edited box gets "0"; an
// edited value is range-checked; then the working value is updated and the Tab route is chosen.
LostFocusVerdict DeviceEntryRules::PresetLostFocus(int index, const QString& text,
                                                   bool tabWithoutShift, bool currencyTicked) {
    LostFocusVerdict verdict;
    if (m_sheet.bytSkipNextCheck != 0) {
        m_sheet.bytSkipNextCheck = 0;
        return verdict;
    }
    if (TestsOff()) return verdict;

    verdict.tested = true;
    const QString box = PresetBoxName(index);
    PresetField& field = m_sheet.presets[index];
    const Touch touch = TouchOf(box, text);
    // Because Loaded needs non-empty text, an empty box here is either Unedited or Edited.
    if (touch == Touch::Edited && text.isEmpty()) {
        verdict.message = GetDeviceMessageText(2);
        verdict.tab = kTabPresets;
        verdict.refocus = true;
        verdict.text = QStringLiteral("0");
        field.working = QStringLiteral("0");
        m_sheet.bytSkipNextCheck = 1;
        // The "0" is the sheet's own stand-in, not a refused entry.
        NoteVerdict(box, text, verdict, false);
        return verdict;
    }

    if (touch == Touch::Edited) {
        const quint8 quantity = IsCurrencyBox(index) ? kPresetCur : kPresetVol;
        // The range check is given the loaded value's leading number as its reference. Its result
        // is also what GotFocus later reads to decide whether to reformat.
        m_sheet.blnPatternCheckPassed = IsValueInDisplayRange(
            quantity, text, QVariant(ReadLeadingNumber(field.loaded, kPoint)));
        if (!m_sheet.blnPatternCheckPassed) {
            verdict.message = GetDeviceMessageText(7);
            // The working value keeps the leading number of the refused text, and that number is
            // shown back in the box.
            field.working = LeadingNumberText(text);
            m_sheet.bytSkipNextCheck = 1;
            verdict.tab = kTabPresets;
            verdict.refocus = true;
            verdict.text = ToUnitText(field.working);
            NoteVerdict(box, text, verdict, true);
            return verdict;
        }
    } else {
        m_sheet.blnPatternCheckPassed = true;
    }

    m_sheet.bytSkipNextCheck = 0;
    NoteVerdict(box, text, verdict, false);
    const bool edited = m_sheet.entries[box].EditedSinceFocusIn(text);
    if (touch == Touch::Unedited) {
        verdict.untouched = true;
    } else if (touch == Touch::Loaded) {
        field.working = field.loaded;
    } else if (edited) {
        field.working = LeadingNumberText(text);
        field.changed = true;
        verdict.text = ToUnitText(field.working);
    }
    // Tab from kCur3 always routes to OK. Tab from kVol3 routes there only when the box is
    // unedited and the currency option is not ticked.
    if (index == kCur3 && tabWithoutShift) verdict.route = FocusRoute::OK;
    if (index == kVol3 && !edited && tabWithoutShift && !currencyTicked) {
        verdict.route = FocusRoute::OK;
    }
    return verdict;
}

// The route lambda sends Shift on the slow-flow box to the tab strip and Tab on the advance-stop
// box to OK. It runs only on the untouched and in-range paths, not when a value is refused.
LostFocusVerdict DeviceEntryRules::RelayLostFocus(const QString& box, const QString& text,
                                                  bool tabWithoutShift, bool shiftDown) {
    LostFocusVerdict verdict;
    if (TestsOff()) return verdict;
    verdict.tested = true;
    const bool slowFlow = box == QStringLiteral("txtSetSlowFlow");
    QString& working = slowFlow ? m_sheet.strSlowFlow : m_sheet.strAdvanceStop;
    auto route = [&] {
        if (slowFlow && shiftDown) verdict.route = FocusRoute::TabStrip;
        if (!slowFlow && tabWithoutShift) verdict.route = FocusRoute::OK;
    };

    const Touch touch = TouchOf(box, text);
    // Loaded restores the exact loaded text. Unedited leaves the working value as it is and marks
    // the verdict untouched.
    if (touch != Touch::Edited) {
        if (touch == Touch::Loaded)
            working = m_sheet.LoadedText(box);
        else
            verdict.untouched = true;
        NoteVerdict(box, text, verdict, false);
        route();
        return verdict;
    }

    bool ok = false;
    const float value = ConvertToSingle(text, &ok);
    if (text.isEmpty() || IsLoneSymbol(text) || !ok) {
        // A lone decimal symbol is no number either: it is refused like an empty box, and the
        // box takes the sheet's own "0".
        verdict.message = GetDeviceMessageText(2);
        verdict.text = QStringLiteral("0");
        working = QStringLiteral("0");
        verdict.tab = kTabRelay;
        verdict.refocus = true;
        NoteVerdict(box, text, verdict, false);
        return verdict;
    }
    // An accepted value passes through TruncateSingle with a factor of 100 before it is stored and
    // shown again in unit form.
    if (value >= 0.0f && value <= kRelayMaximum) {
        working = DisplayValueText(QVariant(TruncateSingle(value, 100.0f)));
        verdict.text = ToUnitText(working);
        NoteVerdict(box, text, verdict, false);
        route();
        return verdict;
    }
    // The working value keeps the out-of-range text, converted to "." form, so the box shows it
    // again when it regains focus.
    verdict.message = DeviceRangeMessage(QStringLiteral("0"), RelayUpperBoundText());
    working = ToPointText(text);
    verdict.tab = kTabRelay;
    verdict.refocus = true;
    NoteVerdict(box, text, verdict, true);
    return verdict;
}

// Advance distance takes 0..127 and its errors go to the printer tab. The three delay boxes take
// 10..999 and go to the time-delays tab.
LostFocusVerdict DeviceEntryRules::WholeNumberLostFocus(const QString& box, const QString& text,
                                                        bool tabWithoutShift, bool shiftDown) {
    LostFocusVerdict verdict;
    const bool advance = box == QStringLiteral("txtAdvanceDistance");
    auto route = [&] {
        if (box == QStringLiteral("txtTurnOff") && shiftDown) verdict.route = FocusRoute::TabStrip;
        if (box == QStringLiteral("txtReturn") && tabWithoutShift) verdict.route = FocusRoute::OK;
    };
    if (TestsOff()) {
        // With tests off, the only thing kept is the Shift route from txtTurnOff.
        if (box == QStringLiteral("txtTurnOff") && shiftDown) verdict.route = FocusRoute::TabStrip;
        return verdict;
    }
    verdict.tested = true;
    const int tab = advance ? kTabPrinter : kTabTimeDelays;

    // A box the sheet emptied and that is still empty: its refusal again, not "no number".
    const EntryState* refusal = m_sheet.entries.Find(box);
    // Repeats the stored message without calling NoteVerdict, so the refusal stays recorded.
    if (refusal && refusal->StillRefused(text)) {
        verdict.message = refusal->Message();
        verdict.tab = tab;
        verdict.refocus = true;
        return verdict;
    }

    const Touch touch = TouchOf(box, text);
    if (touch != Touch::Edited) {
        verdict.untouched = touch == Touch::Unedited;
        NoteVerdict(box, text, verdict, false);
        if (!advance) route();
        return verdict;
    }

    const int low = advance ? 0 : 10;
    const int high = advance ? 127 : 999;
    const std::optional<int> value = WholeNumber(text);
    // "5" in txtTurnOff parses but is below 10, so it gets the 10..999 range message. "abc" does
    // not parse and gets message 2. Either way the box is emptied and the entry refused.
    if (!value || *value < low || *value > high) {
        verdict.message = value ? DeviceRangeMessage(QString::number(low), QString::number(high))
                                : GetDeviceMessageText(2);
        verdict.tab = tab;
        verdict.text = QString();
        verdict.refocus = true;
        NoteVerdict(box, text, verdict, true);
        return verdict;
    }
    NoteVerdict(box, text, verdict, false);
    // An accepted advance value gets no replacement text and no route. A delay value is written
    // back normalised, so "050" becomes "50".
    if (advance) return verdict;
    verdict.text = QString::number(*value);
    route();
    return verdict;
}
