#include "editors/device/DeviceEntryRules.h"

#include <QVariant>

#include "core/EntryFilters.h"
#include "core/modDecimalThousand.h"
#include "core/modDisplayPatterns.h"
#include "model/DisplayPatternBuilder.h"

namespace {

const QChar kPoint = u'.';

int DecimalsAfterPoint(const QString& text) {
    const int point = text.indexOf(kPoint);
    return point < 0 ? 0 : static_cast<int>(text.size()) - point - 1;
}

// The text of the number that a box's text starts with, with "." as its decimal point.
QString LeadingNumberText(const QString& unitText) {
    return DisplayValueText(QVariant(ReadLeadingNumber(unitText, UnitDecimalChar())));
}

bool IsLoneSymbol(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed == QStringLiteral(".") || trimmed == QStringLiteral(",");
}

}  // namespace

QString ToUnitText(const QString& pointText) {
    QString text = pointText;
    return text.replace(kPoint, UnitDecimalChar());
}

QString ToPointText(const QString& unitText) {
    QString text = unitText;
    return text.replace(UnitDecimalChar(), kPoint);
}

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

int PresetBoxIndex(const QString& box) {
    for (int i = 0; i < kPresetBoxCount; ++i) {
        if (PresetBoxName(i) == box) return i;
    }
    return -1;
}

std::optional<float> RelayValue(const QString& unitText) {
    if (unitText.isEmpty() || IsLoneSymbol(unitText)) return std::nullopt;
    bool ok = false;
    const float value = ConvertToSingle(unitText, &ok);
    if (!ok || value < 0.0f || value > DeviceEntryRules::kRelayMaximum) return std::nullopt;
    return value;
}

std::optional<int> WholeNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 9) return std::nullopt;
    for (QChar c : trimmed) {
        if (c < u'0' || c > u'9') return std::nullopt;
    }
    return trimmed.toInt();
}

QString DeviceEntryRules::RelayUpperBoundText() {
    return SingleToText(kRelayMaximum);
}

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

std::optional<QString> DeviceEntryRules::GotFocus(const QString& box) {
    const DeviceBoxKind kind = DeviceBoxKindOf(box);
    if (kind == DeviceBoxKind::Relay) {
        return ToUnitText(box == QStringLiteral("txtSetSlowFlow") ? m_sheet.strSlowFlow
                                                                  : m_sheet.strAdvanceStop);
    }
    if (kind != DeviceBoxKind::Preset) return std::nullopt;

    const int index = PresetBoxIndex(box);
    PresetField& field = m_sheet.presets[index];
    m_sheet.bytSkipNextCheck = 0;
    QString shown = ToUnitText(field.working);
    if (m_sheet.blnPatternCheckPassed) {
        const QString& pattern = IsCurrencyBox(index) ? gstrPresetCurPattern : gstrPresetVolPattern;
        if (DecimalsAfterPoint(field.working) > DecimalsAfterPoint(pattern)) {
            shown = FormatToPattern(shown, pattern);
        }
    }
    field.focusText = shown;
    return shown;
}

LostFocusVerdict DeviceEntryRules::LostFocus(const QString& box, const QString& text,
                                             bool tabWithoutShift, bool shiftDown,
                                             bool currencyTicked) {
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

LostFocusVerdict DeviceEntryRules::PresetLostFocus(int index, const QString& text,
                                                   bool tabWithoutShift, bool currencyTicked) {
    LostFocusVerdict verdict;
    if (m_sheet.bytSkipNextCheck != 0) {
        m_sheet.bytSkipNextCheck = 0;
        return verdict;
    }
    if (m_sheet.blnCancelPressed) return verdict;

    verdict.tested = true;
    PresetField& field = m_sheet.presets[index];
    if (text.isEmpty()) {
        verdict.message = GetDeviceMessageText(2);
        verdict.tab = kTabPresets;
        verdict.refocus = true;
        verdict.text = QStringLiteral("0");
        field.working = QStringLiteral("0");
        m_sheet.bytSkipNextCheck = 1;
        return verdict;
    }

    const quint8 quantity = IsCurrencyBox(index) ? kPresetCur : kPresetVol;
    m_sheet.blnPatternCheckPassed =
        IsValueInDisplayRange(quantity, text, QVariant(ReadLeadingNumber(field.loaded, kPoint)));
    if (!m_sheet.blnPatternCheckPassed) {
        verdict.message = GetDeviceMessageText(7);
        field.working = LeadingNumberText(text);
        m_sheet.bytSkipNextCheck = 1;
        verdict.tab = kTabPresets;
        verdict.refocus = true;
        verdict.text = ToUnitText(field.working);
        return verdict;
    }

    m_sheet.bytSkipNextCheck = 0;
    const bool edited = text != field.focusText;
    if (edited) {
        field.working = LeadingNumberText(text);
        field.changed = true;
        verdict.text = ToUnitText(field.working);
    }
    if (index == kCur3 && tabWithoutShift) verdict.route = FocusRoute::OK;
    if (index == kVol3 && !edited && tabWithoutShift && !currencyTicked) {
        verdict.route = FocusRoute::OK;
    }
    return verdict;
}

LostFocusVerdict DeviceEntryRules::RelayLostFocus(const QString& box, const QString& text,
                                                  bool tabWithoutShift, bool shiftDown) {
    LostFocusVerdict verdict;
    if (m_sheet.blnCancelPressed) return verdict;
    verdict.tested = true;
    const bool slowFlow = box == QStringLiteral("txtSetSlowFlow");
    QString& working = slowFlow ? m_sheet.strSlowFlow : m_sheet.strAdvanceStop;

    bool ok = false;
    const float value = ConvertToSingle(text, &ok);
    if (text.isEmpty() || IsLoneSymbol(text) || !ok) {
        // A lone decimal symbol is no number either: it is refused like an empty box.
        verdict.message = GetDeviceMessageText(2);
        verdict.text = QStringLiteral("0");
        working = QStringLiteral("0");
        verdict.tab = kTabRelay;
        verdict.refocus = true;
        return verdict;
    }
    if (value >= 0.0f && value <= kRelayMaximum) {
        working = DisplayValueText(QVariant(TruncateSingle(value, 100.0f)));
        verdict.text = ToUnitText(working);
        if (slowFlow && shiftDown) verdict.route = FocusRoute::TabStrip;
        if (!slowFlow && tabWithoutShift) verdict.route = FocusRoute::OK;
        return verdict;
    }
    verdict.message = DeviceRangeMessage(QStringLiteral("0"), RelayUpperBoundText());
    working = ToPointText(text);
    verdict.tab = kTabRelay;
    verdict.refocus = true;
    return verdict;
}

LostFocusVerdict DeviceEntryRules::WholeNumberLostFocus(const QString& box, const QString& text,
                                                        bool tabWithoutShift, bool shiftDown) {
    LostFocusVerdict verdict;
    const bool advance = box == QStringLiteral("txtAdvanceDistance");
    if (m_sheet.blnCancelPressed) {
        if (box == QStringLiteral("txtTurnOff") && shiftDown) verdict.route = FocusRoute::TabStrip;
        return verdict;
    }
    verdict.tested = true;
    const int low = advance ? 0 : 10;
    const int high = advance ? 127 : 999;
    const std::optional<int> value = WholeNumber(text);
    if (!value || *value < low || *value > high) {
        verdict.message = value ? DeviceRangeMessage(QString::number(low), QString::number(high))
                                : GetDeviceMessageText(2);
        verdict.tab = advance ? kTabPrinter : kTabTimeDelays;
        verdict.text = QString();
        verdict.refocus = true;
        return verdict;
    }
    if (advance) return verdict;
    verdict.text = QString::number(*value);
    if (box == QStringLiteral("txtTurnOff") && shiftDown) verdict.route = FocusRoute::TabStrip;
    if (box == QStringLiteral("txtReturn") && tabWithoutShift) verdict.route = FocusRoute::OK;
    return verdict;
}
