/*
 * Keeps the temperature dialog's state apart from its widgets. Three kept texts hold the
 * reference, calibration and probe temperatures in the PC's plain number form, and the txt fields
 * hold what the boxes show, cut after the first decimal. Load reads the model into both. The
 * reference and calibration boxes are checked through the EntryBoxChecks base, which uses the
 * per-box entry states, and a change of units converts the kept texts in place. OK and Download
 * first check edited boxes, then compare the kept texts with the model, ask for the login when
 * they differ, and only then store. Load creates the model object if none exists, and IsChanged
 * and Store read it.
 */
#include "editors/product/TemperatureRules.h"

#include <cmath>

#include "core/EntryFilters.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modDecimalThousand.h"
#include "core/modServices.h"
#include "model/DisplayPatternBuilder.h"
#include "model/clsCCLoginInfo.h"
#include "model/clsTemperature.h"

namespace temperature_dialog {

namespace {

// Bounds a typed value must stay within; CheckEntry names both in its refusal message.
constexpr double kLowest = -9999.9;
constexpr double kHighest = 999999.0;

// The fallback that TemperatureUnitOperations returns while gOperations is null.
ITemperatureUnitOperations gDefaultOperations;
ITemperatureUnitOperations* gOperations = nullptr;

// Zero for a text that does not parse, so an empty or damaged kept text converts and shows as 0.
double KeptValue(const QString& kept) {
    double value = 0;
    if (!TextToDouble(kept, &value)) value = 0;
    return value;
}

// A kept text as its box shows it: cut after the first decimal, the unit's symbols.
QString BoxText(const QString& kept) {
    // An empty kept text shows as an empty box rather than as 0.
    if (kept.isEmpty()) return QString();
    return FormatDisplayNumber(KeptValue(CutAfterFirstDecimal(kept)));
}

}  // namespace

ITemperatureUnitOperations& TemperatureUnitOperations() {
    return gOperations ? *gOperations : gDefaultOperations;
}

// Passing null falls back to the default instance again.
void SetTemperatureUnitOperations(ITemperatureUnitOperations* instance) {
    gOperations = instance;
}

// Looks for '.' first and uses ',' only when there is no '.', so "1,234.56" cuts at the '.' to
// "1,234.5". A text with neither symbol, or with an exponent such as "1.5E+07", comes back
// unchanged. When the symbol is the last character, left(symbol + 2) returns the whole text.
QString CutAfterFirstDecimal(const QString& text) {
    qsizetype symbol = text.indexOf(u'.');
    if (symbol < 0) symbol = text.indexOf(u',');
    if (symbol < 0 || text.contains(u'E', Qt::CaseInsensitive)) return text;
    return text.left(symbol + 2);
}

QString clsTemperatureRules::BoxName(Box box) {
    return box == Box::RefTemp ? QStringLiteral("txtRefTemp") : QStringLiteral("txtCalbTemp");
}

QString clsTemperatureRules::KeptName(Box box) {
    return box == Box::RefTemp ? QStringLiteral("strRefTemp") : QStringLiteral("strCalbTemp");
}

void clsTemperatureRules::ShowEntry(Box box) {
    m_entries[BoxName(box)].Show(Shown(box));
    m_entries[KeptName(box)].Show(Kept(box));
}

// Clearing the entry states and any pending focus-back before ShowTemperatureValues leaves the
// freshly shown texts as the reference for later edit checks. The unit buttons follow the port as
// it is at this moment.
void clsTemperatureRules::Load() {
    m_busy = false;
    m_entries.Clear();
    ForgetFocusBack();
    ShowTemperatureValues();
    blnCancelPressed = false;
    unitButtonsEnabled = TemperatureUnitOperations().IsPortOpen();
}

void clsTemperatureRules::ShowTemperatureValues() {
    // Created on first use; IsChanged and Store dereference it.
    if (!gobjTemperature) gobjTemperature = std::make_unique<clsTemperature>();
    const KeyedCollection values = gobjTemperature->GetTemperatureValues();
    // A true Units item means Fahrenheit, which gives position 1 for cboUnits and bytUnits.
    const bool fahrenheit = values.Item(QStringLiteral("Units")).toBool();
    cboTemperature = values.Item(QStringLiteral("TempComp")).toBool() ? 1 : 0;
    degreeLabel =
        GetLabelText(fahrenheit ? QStringLiteral("23170107") : QStringLiteral("23170105"));
    strRefTemp = SingleToText(values.Item(QStringLiteral("RefTemp")).toFloat());
    strCalbTemp = SingleToText(values.Item(QStringLiteral("CalbTemp")).toFloat());
    strProbeTemp = SingleToText(values.Item(QStringLiteral("ProbeTemp")).toFloat());
    ShowBoxes();
    bytUnits = fahrenheit ? 1 : 0;
    cboUnits = bytUnits;
}

void clsTemperatureRules::ShowBoxes() {
    txtRefTemp = BoxText(strRefTemp);
    txtCalbTemp = BoxText(strCalbTemp);
    txtProbeTemp = BoxText(strProbeTemp);
    ShowEntry(Box::RefTemp);
    ShowEntry(Box::CalbTemp);
}

void clsTemperatureRules::SelectUnits(int position) {
    // Positions outside 0..1, and any selection while a unit operation runs, are ignored.
    if (m_busy || position < 0 || position > 1) return;
    // CheckEditedBoxes answering true means a box was refused; the combo then keeps its old
    // position and nothing converts. Choosing the current unit again only sets cboUnits.
    if (position != bytUnits && CheckEditedBoxes(nullptr)) return;
    cboUnits = position;
    if (position != bytUnits) ConvertTemperatureUnits(position);
}

void clsTemperatureRules::SelectCompensation(int position) {
    if (m_busy || position < 0 || position > 1) return;
    cboTemperature = position;
}

void clsTemperatureRules::ConvertTemperatureUnits(int to) {
    const bool toFahrenheit = to == 1;
    // The reference temperature is not converted but reset to the fixed value of the target unit;
    // 15.5 * 1.8 + 32 = 59.9, so both texts name the same temperature.
    strRefTemp = DoubleToText(toFahrenheit ? 59.9 : 15.5);
    auto convert = [toFahrenheit](double c) {
        return toFahrenheit ? c * 1.8 + 32 : (c - 32) / 1.8;
    };
    // Calibration: cut after the first decimal; probe: not cut.
    for (QString* kept : {&strCalbTemp, &strProbeTemp}) {
        const bool calibration = kept == &strCalbTemp;
        // Example to Fahrenheit: a kept calibration of 21.3 gives v = 70.34, and once cut after
        // the first decimal it becomes 70.3. The probe keeps whatever decimals the text of v has.
        const double v = convert(KeptValue(*kept));
        QString text = DoubleToText(v);
        if (calibration) text = CutAfterFirstDecimal(text);
        double value = KeptValue(text);
        // Tests v itself, not the cut value, so any result strictly between -0.5 and 0.5 is stored
        // as 0. For example, 32.5 F converts to about 0.28 C and becomes 0, while 0.3 F converts
        // to about -17.6 C and is kept.
        if (v > -0.5 && v < 0.5) {
            value = 0.0;
        } else if (toFahrenheit && calibration && value > 99999.9 && value <= kHighest) {
            value = std::nearbyint(value);  // halves to even
        } else if (toFahrenheit && !calibration && value > kHighest) {
            value = std::nearbyint(v);
        }
        *kept = DoubleToText(value);
    }
    degreeLabel =
        GetLabelText(toFahrenheit ? QStringLiteral("23170107") : QStringLiteral("23170105"));
    ShowBoxes();
    // Set last, after the boxes show the converted texts, so bytUnits names the unit the kept
    // texts are now in.
    bytUnits = to;
}

QChar clsTemperatureRules::FilterKey(const QString& text, QChar key) const {
    const QChar symbol = UnitDecimalChar();
    // A minus sign only while the box holds neither a minus sign nor the decimal symbol.
    if (key == u'-' && text.contains(symbol)) return QChar();
    // Other keys go to the shared filter with the unit's decimal symbol, including a minus while
    // no decimal symbol is present. A null QChar answer refuses the key.
    return ::FilterKey(DecimalRule(symbol, true), key, text);
}

QString clsTemperatureRules::Paste(const QString& text, int selectionStart, int selectionLength,
                                   const QString& pasted) const {
    // Uses the same decimal symbol and flag as FilterKey, so pasting and typing follow one number
    // rule.
    return PasteNumber(text, selectionStart, selectionLength, pasted, UnitDecimalChar(), true);
}

void clsTemperatureRules::SetBoxText(Box box, const QString& text) {
    Shown(box) = text;
}

void clsTemperatureRules::BoxGotFocus(Box box) {
    if (TakeFocusBack(box)) return;  // a refused entry stays for correction
    // On focus the box shows the kept value truncated with factor 10.0 and formatted by
    // FormatDouble. That text and the kept text become the focus-in reference CheckEntry compares
    // against.
    Shown(box) = FormatDouble(TruncateDouble(KeptValue(Kept(box)), 10.0));
    EntryState& entry = m_entries[BoxName(box)];
    entry.FocusIn(Shown(box));
    entry.Pass();
    m_entries[KeptName(box)].FocusIn(Kept(box));
}

bool clsTemperatureRules::BoxLostFocus(Box box) {
    return CheckOnLeaving(box);
}

bool clsTemperatureRules::EditedSinceCheck(Box box) {
    return m_entries[BoxName(box)].EditedSinceFocusIn(Shown(box));
}

bool clsTemperatureRules::CheckEntry(Box box) {
    const QString text = Shown(box);
    EntryState& entry = m_entries[BoxName(box)];
    if (!entry.EditedSinceFocusIn(text)) {
        // Not edited: the value stays as loaded, in all its decimals, and shows as before.
        Kept(box) = m_entries[KeptName(box)].FocusText();
        Shown(box) = BoxText(Kept(box));
        ShowEntry(box);
        return true;
    }
    // An empty box is refused with the message of code 1 and refilled from the kept value; unlike
    // the other refusals, it does not ask for the focus back.
    if (text.isEmpty()) {
        ShowCode(1);
        Shown(box) = FormatDouble(TruncateDouble(KeptValue(Kept(box)), 10.0));
        entry.Refuse(text);
        return false;
    }
    bool ok = false;
    const double value = ConvertToDouble(text, &ok);
    // A text that does not convert stays as typed and takes the focus back so it can be corrected.
    if (!ok) {
        ShowCode(1);
        GiveFocusBack(box);
        entry.Refuse(text);
        return false;
    }
    // Example: -10000 and 1000000 are refused, while -9999.9 and 999999 pass.
    if (value < kLowest || value > kHighest) {
        const KeyedCollection labels = GetAllLabelsObject()->GetLanguageString(
            {QStringLiteral("00000018"), QStringLiteral("00000019")});
        MessageBoxes().Show(labels.Item(QStringLiteral("00000018")).toString() + u' ' +
                                DoubleToText(kLowest) + u' ' +
                                labels.Item(QStringLiteral("00000019")).toString() + u' ' +
                                DoubleToText(kHighest),
                            MsgButtons::OK, MsgIcon::None);
        GiveFocusBack(box);
        entry.Refuse(text);
        return false;
    }
    // The kept text and the box both come from the same truncated value, and ShowEntry makes them
    // the reference for the next edit check.
    const double cut = TruncateDouble(value, 10.0);
    Kept(box) = DoubleToText(cut);
    Shown(box) = FormatDouble(cut);
    ShowEntry(box);
    return true;
}

bool clsTemperatureRules::IsChanged() const {
    // Each kept text is compared as text with the model's float rendered by SingleToText, the form
    // ShowTemperatureValues loads, so an unedited value never counts as changed.
    const KeyedCollection values = gobjTemperature->GetTemperatureValues();
    auto text = [&values](const char* key) {
        return SingleToText(values.Item(QLatin1String(key)).toFloat());
    };
    return strRefTemp != text("RefTemp") || strCalbTemp != text("CalbTemp") ||
           strProbeTemp != text("ProbeTemp") ||
           cboUnits != (values.Item(QStringLiteral("Units")).toBool() ? 1 : 0) ||
           cboTemperature != (values.Item(QStringLiteral("TempComp")).toBool() ? 1 : 0);
}

// Always sets *changed. Answers false when nothing changed, true at once when the login is already
// held, and otherwise whatever the login dialog answers; gblnLoginCancel is reset after that
// dialog.
bool clsTemperatureRules::LoginForChange(bool* changed) {
    *changed = IsChanged();
    if (!*changed) return false;
    if (GetCCLoginInfoObject()->GetCCLoginStatus()) return true;
    const bool loggedIn = MainWindow().ShowCCLogin();
    gblnLoginCancel = false;
    return loggedIn;
}

void clsTemperatureRules::Store() {
    // A kept text that still reads as the model's value stores that value itself, all its bits.
    const KeyedCollection model = gobjTemperature->GetTemperatureValues();
    auto value = [&model](const QString& kept, const char* key) {
        const float stored = model.Item(QLatin1String(key)).toFloat();
        float typed = 0;
        // A kept text that does not parse as a float also stores the model's value.
        return kept == SingleToText(stored) || !TextToSingle(kept, &typed) ? stored : typed;
    };
    const float ref = value(strRefTemp, "RefTemp");
    const float calb = value(strCalbTemp, "CalbTemp");
    const float probe = value(strProbeTemp, "ProbeTemp");
    KeyedCollection values;
    // Position 1 stores true, matching how ShowTemperatureValues reads these items.
    values.Add(QStringLiteral("Units"), cboUnits == 1);
    values.Add(QStringLiteral("TempComp"), cboTemperature == 1);
    values.Add(QStringLiteral("RefTemp"), ref);
    values.Add(QStringLiteral("CalbTemp"), calb);
    values.Add(QStringLiteral("ProbeTemp"), probe);
    gobjTemperature->SetTemperatureValues(values);
}

void clsTemperatureRules::ShowCode(int code) const {
    // The code indexes this table directly; the calls in this file use 1 and 2.
    static const char* const kLabels[] = {"00000018", "00000026", "00000011", "00000019"};
    MessageBoxes().Show(GetLabelText(QLatin1String(kLabels[code])), MsgButtons::OK, MsgIcon::None);
}

Result clsTemperatureRules::OK() {
    // A refused box, or a change the login did not allow, keeps the dialog open; an unchanged
    // sheet closes without storing.
    if (m_busy) return Result::StayOpen;
    if (CheckEditedBoxes(nullptr)) return Result::StayOpen;
    bool changed = false;
    if (LoginForChange(&changed)) {
        Store();
        return Result::Close;
    }
    return changed ? Result::StayOpen : Result::Close;
}

void clsTemperatureRules::SetBusy(bool busy) {
    m_busy = busy;
    // The unit buttons stay off during an operation and otherwise follow the port; onBusyChanged
    // lets the window redraw around the call.
    unitButtonsEnabled = !busy && TemperatureUnitOperations().IsPortOpen();
    if (onBusyChanged) onBusyChanged();
}

void clsTemperatureRules::Download() {
    if (m_busy) return;
    // What the boxes show is what the unit gets: an edit is checked and stored first, or
    // refused and nothing is sent.
    if (CheckEditedBoxes(nullptr)) return;
    bool changed = false;
    if (LoginForChange(&changed)) {
        Store();
    } else if (changed) {
        // The change was not allowed: nothing is stored and nothing is sent.
        MessageBoxes().Show(GetLabelText(QStringLiteral("23170114")), MsgButtons::OK,
                            MsgIcon::None);
        return;
    }
    // While busy, CanClose refuses, and Download, Upload, OK and both selections ignore input.
    SetBusy(true);
    const bool ok = TemperatureUnitOperations().DownloadTemperature();
    SetBusy(false);
    // On failure, the message of code 2 is shown as well.
    if (!ok) ShowCode(2);
}

void clsTemperatureRules::Upload() {
    if (m_busy) return;
    SetBusy(true);
    const bool ok = TemperatureUnitOperations().UploadProbeTemperature();
    SetBusy(false);
    // Success rereads the model into all kept and shown texts, the degree label and both combos,
    // which replaces any unsaved edit in the boxes.
    if (ok)
        ShowTemperatureValues();
    else
        ShowCode(2);
}

void clsTemperatureRules::ShowHelp() const {
    ShowHelpTopic(ProgramFile(QStringLiteral("Tarvo.chm")), QStringLiteral("Temperature.htm"));
}

}  // namespace temperature_dialog
