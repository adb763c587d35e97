/*
 * Holds the state of the shift start/end sheet apart from its widgets. Load reads
 * gobjShiftStartEnd, copies its per-slot start and end records into m_start and m_end, builds the
 * product list with its item-to-slot map, and shows the first product. The three working box texts
 * in m_boxText are parsed back into the current slot by SaveProductEntries before every product
 * switch, and before Start or End write all slots into gobjShiftStartEnd. Start and End move the
 * situation through Sending to a success or failure value, and ButtonsFor turns each situation
 * into the enabled state of the three buttons.
 */
#include "records/ShiftOperationsRules.h"

#include "core/EntryFilters.h"
#include "core/KeyedCollection.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modDecimalThousand.h"
#include "model/clsProductSetUp.h"
#include "model/clsSetUpLoginInfo.h"

// This also passes when no login object exists. Otherwise the answer is the negation of
// IsActionAllowed(7, false).
bool ShiftRightRefused() {
    // Nobody logged in passes: the link asks for the login when the sheet talks to the unit.
    if (!gobjSetUpLoginInfo || gobjSetUpLoginInfo->GetCurrentUser() == 0) return false;
    return !gobjSetUpLoginInfo->IsActionAllowed(7, false);
}

namespace shift_operations {

namespace {

// One row of kButtonTable, giving the enabled state of Start, End and Close for one situation.
struct SituationButtons {
    Situation situation;
    Buttons buttons;
};

// start, end, close
constexpr std::array<SituationButtons, 7> kButtonTable{{
    {Situation::LoadedRunning, {true, true, true}},
    {Situation::LoadedNoShift, {true, false, true}},
    {Situation::Sending, {false, false, false}},
    {Situation::StartSucceeded, {false, false, true}},
    {Situation::StartFailed, {true, true, true}},
    {Situation::EndSucceeded, {true, false, true}},
    {Situation::EndFailed, {true, true, true}},
}};

// The Load box accepts 0 to 99999.9, and both remaining-volume boxes accept -99999.9 to 99999.9,
// both ends included.
constexpr float kHighest = 99999.9f;

}  // namespace

// This is a linear search of the table. A value not listed there yields all three buttons
// disabled.
Buttons ButtonsFor(Situation situation) {
    for (const SituationButtons& row : kButtonTable)
        if (row.situation == situation) return row.buttons;
    return {};
}

float LowerBound(Box box) {
    return box == Box::Load ? 0.0f : -kHighest;
}

float UpperBound(Box /*box*/) {
    return kHighest;
}

}  // namespace shift_operations

using namespace shift_operations;

namespace {

// Remaining volumes below this are forced to 0.0. Load also zeroes negatives when the shift status
// is set, while ShowProduct zeroes only positive ones.
constexpr double kSmallVolume = 0.00001;
// ShowProduct resets a stored end remaining volume above this to 0.0 and shows an error message.
constexpr double kLargestVolume = 999999.0;
// FillProductList skips product slots of this type, so they get no list item.
constexpr quint8 kUnusedSlot = 9;

void ShowLabelMessage(const char* id) {
    MessageBoxes().Show(GetLabelText(QLatin1String(id)));
}

}  // namespace

// The steps run in this order: right check, model read from the unit, product status, times,
// per-slot records, box texts, product list. It returns false without a message when the unit read
// fails or GetProductStatus is true.
bool ShiftOperationsRules::Load() {
    if (ShiftRightRefused()) {
        ShowLabelMessage("00000034");
        return false;
    }
    // The model is created only once. Later loads reuse the object and read the unit into it
    // again.
    if (!gobjShiftStartEnd) gobjShiftStartEnd = std::make_unique<clsShiftStartEnd>();
    if (!gobjShiftStartEnd->GetStartEndShiftData()) return false;
    clsShiftStartEnd& model = *gobjShiftStartEnd;
    // Slot 0 is the slot whose values go into the boxes below, and SaveProductEntries writes those
    // texts back into it.
    m_currentSlot = 0;
    if (model.GetProductStatus()) return false;
    const KeyedCollection times = model.GetTimeOdometerData();
    const QString endTime = times.Item(QStringLiteral("ShiftEndTime")).toString();
    // The proposed new start and the current end both begin as the unit's last end time.
    m_newShiftStart = endTime;
    m_currentShiftEnd = endTime;
    // With the status set, no start time is kept, so the sheet loads as LoadedNoShift, and all
    // kSlots records are copied.
    if (model.GetShiftStatus()) {
        m_startTime.clear();
        for (int i = 0; i < clsShiftStartEnd::kSlots; ++i) {
            m_start[i] = model.GetStartShiftRecord(i);
            m_end[i] = model.GetEndShiftRecord(i);
            // In this branch, every value below kSmallVolume becomes 0.0, negatives included.
            if (m_end[i].RemainingVolume < kSmallVolume) m_end[i].RemainingVolume = 0.0;
        }
    } else {
        m_startTime = times.Item(QStringLiteral("ShiftStartTime")).toString();
        // This copies slots 0 through GetNumOfProducts inclusive, capped at kSlots. Only positive
        // tiny volumes are zeroed here.
        for (int i = 0; i <= model.GetNumOfProducts() && i < clsShiftStartEnd::kSlots; ++i) {
            m_start[i] = model.GetStartShiftRecord(i);
            m_end[i] = model.GetEndShiftRecord(i);
            const double volume = m_end[i].RemainingVolume;
            if (volume > 0.0 && volume < kSmallVolume) m_end[i].RemainingVolume = 0.0;
        }
    }
    // Every text the sheet puts into a box is in the unit's notation, the one its key filter
    // and its check on leaving use.
    ShowBoxTexts({FormatSingle(m_start[0].Load), FormatDouble(m_start[0].RemainingVolume),
                  FormatDouble(m_end[0].RemainingVolume)});
    FillProductList();
    // With no product in use, the sheet is refused even though the unit data was read.
    if (m_productNames.isEmpty()) {
        ShowLabelMessage("00000120");
        return false;
    }
    m_situation = m_startTime.isEmpty() ? Situation::LoadedNoShift : Situation::LoadedRunning;
    // The value stays -1 until ShowProduct picks the first item.
    m_currentItem = -1;
    // The texts just shown for slot 0 are parsed back into slot 0 before the first list item
    // replaces them.
    SaveProductEntries();
    ShowProduct(0);
    return true;
}

// Product numbers 1 to kSlots are walked in order, and item i maps to slot m_slotOfItem[i] =
// number - 1. For example, if product 2 has type 9, products 1 and 3 become items 0 and 1 with
// slots 0 and 2. Without a product setup object, both lists stay empty, which Load refuses.
void ShiftOperationsRules::FillProductList() {
    m_productNames.clear();
    m_slotOfItem.clear();
    if (!gobjProductSetUp) return;
    for (quint8 number = 1; number <= clsShiftStartEnd::kSlots; ++number) {
        const ProductRecord product = gobjProductSetUp->GetProductRecord(number);
        if (product.Type == kUnusedSlot) continue;
        m_productNames << product.ProductName;
        m_slotOfItem << static_cast<quint8>(number - 1);
    }
}

// The order matters. Pending box texts are checked first, then the current product's texts are
// saved to its slot, and only then is the new item shown. A refused entry leaves the current
// product on screen.
bool ShiftOperationsRules::ChooseProduct(int item) {
    if (IsSending() || item < 0 || item >= m_slotOfItem.size()) return false;
    if (!EntriesAccepted()) return false;
    SaveProductEntries();
    ShowProduct(item);
    return true;
}

// The slot's start load fills the Load box. Its end remaining volume fills both remaining boxes,
// so the start-remaining box shows the end value.
void ShiftOperationsRules::ShowProduct(int item) {
    m_currentItem = item;
    m_currentSlot = m_slotOfItem.at(item);
    const int slot = m_currentSlot;
    // This is a reference, so the clamps below change the stored end record, not only the shown
    // text.
    double& volume = m_end[slot].RemainingVolume;
    if (volume > kLargestVolume) {
        volume = 0.0;
        MessageBoxes().Show(QStringLiteral("Remaining Volume Error"));
    }
    if (volume > 0.0 && volume < kSmallVolume) volume = 0.0;
    const QString load = FormatSingle(m_start[slot].Load);
    const QString remaining = FormatDouble(volume);
    ShowBoxTexts({load, remaining, remaining});
}

// These object names key the entry states in m_boxes. EndRemaining leaves the switch and reaches
// the last return.
QString ShiftOperationsRules::BoxName(Box box) {
    switch (box) {
        case Box::Load:
            return QStringLiteral("txtEnterLoad");
        case Box::StartRemaining:
            return QStringLiteral("txtRemainingVolume");
        case Box::EndRemaining:
            break;
    }
    return QStringLiteral("txtRemainingVol");
}

QString ShiftOperationsRules::AcceptedText(Box box) const {
    // The text is empty when the box has no entry state.
    const EntryState* state = m_boxes.Find(BoxName(box));
    return state ? state->ShownText() : QString();
}

void ShiftOperationsRules::ShowBoxTexts(const std::array<QString, kBoxCount>& texts) {
    // The working texts and each box's entry state receive the same texts.
    m_boxText = texts;
    for (int i = 0; i < kBoxCount; ++i) State(static_cast<Box>(i)).Show(texts[i]);
}

// This must run while m_currentSlot still names the product the texts belong to. Otherwise they
// would land in the newly chosen slot.
void ShiftOperationsRules::SaveProductEntries() {
    const int slot = m_currentSlot;
    m_start[slot].Load = ConvertToSingle(m_boxText[Index(Box::Load)]);
    m_start[slot].RemainingVolume = ConvertToDouble(m_boxText[Index(Box::StartRemaining)]);
    m_end[slot].RemainingVolume = ConvertToDouble(m_boxText[Index(Box::EndRemaining)]);
}

void ShiftOperationsRules::BoxGotFocus(Box box) {
    // Any unaccepted working text is dropped, and editing starts from the accepted text.
    m_boxText[Index(box)] = AcceptedText(box);
    State(box).FocusIn(m_boxText[Index(box)]);
}

QChar ShiftOperationsRules::FilterKey(Box box, QChar key, const QString& text) const {
    // IsPlainNumber receives the same flag, box != Box::Load, when the box is left.
    return ::FilterKey(DecimalRule(UnitDecimalChar(), box != Box::Load), key, text);
}

void ShiftOperationsRules::SetBoxText(Box box, const QString& text) {
    // The typed text is stored without any check. The check waits for BoxLostFocus.
    m_boxText[Index(box)] = text;
    State(box).Pass();
}

// A changed text must be a plain number in the unit's notation, convert to a float, and lie within
// the box's bounds. It is then passed through TruncateSingle with 10.0f, reformatted and shown.
// For example, -1 in the Load box is refused with the range message from 0 to 99999.9.
bool ShiftOperationsRules::BoxLostFocus(Box box) {
    const int i = Index(box);
    const QString text = m_boxText[i];
    EntryState& state = State(box);
    // A box left as it was shown keeps its value as it stands, whatever it is.
    if (!state.Changed(text)) {
        state.Pass();
        return true;
    }
    // The working copy goes back to the last accepted text. The refused text and its message are
    // recorded in the box state.
    auto refuse = [this, i, &state, &text](const QString& message) {
        MessageBoxes().Show(message);
        m_boxText[i] = state.ShownText();
        state.Refuse(text, message);
        return false;
    };
    bool ok = IsPlainNumber(text, UnitDecimalChar(), box != Box::Load);
    // ConvertToSingle runs only after the notation check. Its own ok flag catches texts that pass
    // the check but do not convert.
    const float value = ok ? ConvertToSingle(text, &ok) : 0.0f;
    if (!ok) return refuse(GetLabelText(QStringLiteral("00000026")));
    const float lower = LowerBound(box);
    const float upper = UpperBound(box);
    if (value < lower || value > upper)
        return refuse(GetLabelText(QStringLiteral("00000018")) + u' ' + FormatSingle(lower) + u' ' +
                      GetLabelText(QStringLiteral("00000019")) + u' ' + FormatSingle(upper));
    const QString accepted = FormatSingle(TruncateSingle(value, 10.0f));
    m_boxText[i] = accepted;
    state.Show(accepted);
    return true;
}

bool ShiftOperationsRules::EntriesAccepted() {
    // A click that arrives right after a box was refused does nothing.
    const bool refusedJustNow = !m_boxes.Refused().isEmpty();
    // Every refusal mark is cleared first, so only this one click is swallowed and the next click
    // checks again.
    for (int i = 0; i < kBoxCount; ++i) State(static_cast<Box>(i)).Pass();
    if (refusedJustNow) return false;
    for (int i = 0; i < kBoxCount; ++i) {
        const Box box = static_cast<Box>(i);
        // Only boxes whose working text differs from the accepted one are checked, each as if
        // left. The first refusal stops the loop.
        if (State(box).Changed(m_boxText[i]) && !BoxLostFocus(box)) return false;
    }
    return true;
}

// The times and the current product's texts go into the local arrays, then every slot is copied
// into the model. Start records are written only when withStart is true.
void ShiftOperationsRules::StoreTimesAndRecords(bool withStart) {
    KeyedCollection times;
    times.Add(QStringLiteral("ShiftStartTime"), m_newShiftStart);
    times.Add(QStringLiteral("ShiftEndTime"), m_currentShiftEnd);
    gobjShiftStartEnd->SetTimeOdometerData(times);
    SaveProductEntries();
    if (withStart)
        for (int i = 0; i < clsShiftStartEnd::kSlots; ++i)
            gobjShiftStartEnd->SetStartShiftRecord(m_start[i], i);
    for (int i = 0; i < clsShiftStartEnd::kSlots; ++i)
        gobjShiftStartEnd->SetEndShiftRecord(m_end[i], i);
}

void ShiftOperationsRules::SetSituation(Situation situation) {
    m_situation = situation;
    // The callback fires on every change, including the move to Sending before the unit call.
    if (onSituationChanged) onSituationChanged();
}

// While a shift runs, the user must answer Yes, and the end data is sent before the start data. If
// the end send fails, the start is not sent. It returns true whenever a send was tried, whether or
// not it succeeded.
bool ShiftOperationsRules::Start() {
    if (IsSending() || !gobjShiftStartEnd || !EntriesAccepted()) return false;
    const bool running = !m_startTime.isEmpty();
    if (running && MessageBoxes().Show(GetLabelText(QStringLiteral("00000068")),
                                       MsgButtons::YesNo) != MsgResult::Yes)
        return false;
    StoreTimesAndRecords(true);
    SetSituation(Situation::Sending);
    bool sent = false;
    if (!running)
        sent = gobjShiftStartEnd->SetStartShiftData();
    else
        sent = gobjShiftStartEnd->SetEndShiftData() && gobjShiftStartEnd->SetStartShiftData();
    if (sent) {
        // Only a successful send makes the new start the running start time.
        m_startTime = m_newShiftStart;
        SetSituation(Situation::StartSucceeded);
    } else {
        ShowLabelMessage("00000106");
        SetSituation(Situation::StartFailed);
    }
    return true;
}

bool ShiftOperationsRules::End() {
    if (IsSending() || !gobjShiftStartEnd || !EntriesAccepted()) return false;
    StoreTimesAndRecords(false);
    SetSituation(Situation::Sending);
    // On failure, the entered values and the start time stay as they were, ready for another try.
    if (!gobjShiftStartEnd->SetEndShiftData()) {
        SetSituation(Situation::EndFailed);
        return true;
    }
    // The Load working text becomes zero with one decimal, written with the unit's decimal
    // character.
    m_boxText[Index(Box::Load)] = QStringLiteral("0") + UnitDecimalChar() + QStringLiteral("0");
    m_startTime.clear();
    // The new start and the current end both take the PC clock's current hour and minute.
    const QString now = Clock().Now().toString(QStringLiteral("HH:mm"));
    m_newShiftStart = now;
    m_currentShiftEnd = now;
    // The same products in the same order: the slot map stays as it is.
    const QList<quint8> kept = m_slotOfItem;
    // FillProductList re-reads the names from the product setup, and the saved map then replaces
    // the map it built.
    FillProductList();
    m_slotOfItem = kept;
    // m_currentSlot is still the ended product's slot, so its texts, with Load now zero, go back
    // into that slot before item 0 is shown.
    SaveProductEntries();
    ShowProduct(0);
    SetSituation(Situation::EndSucceeded);
    return true;
}
