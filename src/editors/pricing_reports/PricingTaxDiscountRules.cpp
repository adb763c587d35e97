/*
 * Keeps the state of the pricing and tax/discount sheet apart from its widgets. Load copies 15
 * price codes and 90 tax/discount lines from the model into saved and working arrays, and fills
 * the text of both grids. Choosing a price code, tax/discount code, line or item type updates the
 * working copy, the grid cells and the box texts. Leaving a box either stores its text or refuses
 * it and asks the window to turn a page through m_pageRequest. Ok compares working with saved
 * copies, asks for a login and a right where needed, and writes the allowed changes back to the
 * model.
 */
#include "editors/pricing_reports/PricingTaxDiscountRules.h"

#include "core/EntryFilters.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modDecimalThousand.h"
#include "core/modDisplayPatterns.h"
#include "model/DisplayPatternBuilder.h"
#include "model/FileState.h"
#include "model/clsDisplaySyntax.h"
#include "model/clsPricing.h"
#include "model/clsSetUpLoginInfo.h"
#include "model/clsTaxDiscount.h"

namespace {

// Caption label ids in type order: position k holds the id for item type k, one entry per
// kItemTypes.
const QStringList kItemLabels{"03080207", "03080208", "03080209", "03080210",
                              "03080211", "03080212", "03080219", "03080218"};
// Label ids indexed by MessageKind, from kNoRight to kHelpFailed.
const QStringList kMessageLabels{"00000024", "00000026", "00000018",
                                 "00000019", "00000080", "00000102"};
// Largest value a percentage type accepts; LeaveValueBox refuses anything above it.
constexpr float kPercentLimit = 99.9999f;

// Types 0, 3 and 6 let a line pick, through its assign flags, among the lines up to the shown one.
bool HasAssignList(int type) {
    return type == 0 || type == 3 || type == 6;
}
// Types 0 and 3 are checked against kPercentLimit instead of the preset price range.
bool IsPercentage(int type) {
    return type == 0 || type == 3;
}
// Only types 0 to 7 have a caption and a list position; any other stored type is shown as its
// number.
bool HasPosition(int type) {
    return type >= 0 && type < PricingTaxDiscountRules::kItemTypes;
}

QString Label(const QString& id) {
    return GetLabelText(id);
}

void ShowOk(const QString& text) {
    MessageBoxes().Show(text, MsgButtons::OK);
}

// The number a grid cell shows ("" reads as 0).
int CellNumber(const QString& text) {
    return text.toInt();
}

}  // namespace

// All eight captions come from one language lookup and are returned in type order.
QStringList PricingTaxDiscountRules::ItemCaptions() {
    const KeyedCollection texts = GetAllLabelsObject()->GetLanguageString(kItemLabels);
    QStringList captions;
    for (const QString& id : kItemLabels) captions << texts.Item(id).toString();
    return captions;
}

// For example, type 3 gives the caption of the fourth id, and type 200 gives "200".
QString PricingTaxDiscountRules::ItemCaption(int type) {
    return HasPosition(type) ? Label(kItemLabels.at(type)) : QString::number(type);
}

QString PricingTaxDiscountRules::ShowPricingMessage(int kind) {
    // Kinds outside 0 to 5 give an empty string without a lookup.
    if (kind < 0 || kind >= kMessageLabels.size()) return QString();
    const KeyedCollection texts = GetAllLabelsObject()->GetLanguageString(kMessageLabels);
    return texts.Item(kMessageLabels.at(kind)).toString();
}

void PricingTaxDiscountRules::Load() {
    // While this is set, ApplyItemType never resets a line, even for a chosen type.
    m_loading = true;
    m_decimalSymbol = QStringLiteral(".");
    // A nonzero DecimalSymbol setting means a comma; with no syntax object the point stays.
    if (gobjDisplaySyntax &&
        gobjDisplaySyntax->GetDecimalThousandSymbol().Item("DecimalSymbol").toInt() != 0)
        m_decimalSymbol = QStringLiteral(",");
    // No code counts as price-changed until LeavePriceBox stores a price.
    m_priceChanged.fill(0);

    // Headings.
    m_priceGrid[0] = {Label("02080102"), Label("02080103"), Label("02080104")};
    // The tax grid has 1 + 15 × 3 = 46 columns. Column 0 holds row titles, and code c (1-based)
    // owns columns 3c-2 (item), 3c-1 (value) and 3c (assignment); for example, code 15 owns 43, 44
    // and 45.
    m_taxGrid[0][0] = Label("03080214") + QStringLiteral("->");
    m_taxGrid[1][0] = Label("03080203");
    for (int c = 1; c <= kCodes; ++c) {
        m_taxGrid[0][3 * c - 1] = Label("03080215") + QString::number(c);
        m_taxGrid[1][3 * c - 2] = Label("03080204");
        m_taxGrid[1][3 * c - 1] = Label("03080216");
        m_taxGrid[1][3 * c] = Label("03080217");
    }
    // Rows 2 to 7 carry the line titles, numbered 1 to 6.
    for (int n = 1; n <= kLinesPerCode; ++n)
        m_taxGrid[n + 1][0] = Label("03080213") + QString::number(n);

    for (int i = 0; i < kCodes; ++i) {
        // Without a pricing model each code loads as a default record.
        const PriceCodeRecord rec = gobjPricing
                                        ? gobjPricing->GetPriceCodeRecord(static_cast<quint8>(i))
                                        : PriceCodeRecord();
        // Saved and working copies start equal, so Ok sees no price change until the user stores
        // one.
        m_savedPrices[i] = rec;
        m_prices[i] = rec;
    }
    // RefreshPriceGrid
    for (int i = 0; i < kCodes; ++i) {
        // Row i+1 of the price grid shows code i: its stored code number, its price in the preset
        // pattern, and its tax/discount code.
        m_priceGrid[i + 1][0] = QString::number(m_savedPrices[i].Code);
        m_prices[i].Price = m_savedPrices[i].Price;
        m_priceGrid[i + 1][1] = PriceGridText(m_prices[i].Price);
        m_priceGrid[i + 1][2] = QString::number(m_savedPrices[i].TDCode);
    }
    // Selects the first price code, which fills the price box and selects its tax/discount code.
    ChoosePriceCode(0);

    for (int i = 0; i < kLines; ++i) {
        TaxDiscountLineRecord line =
            gobjTaxDiscount ? gobjTaxDiscount->GetTaxDiscountLine(static_cast<quint8>(i))
                            : TaxDiscountLineRecord();
        // Any item above 254 becomes kItemNone; items from 8 to 254 are kept as they are and shown
        // as numbers.
        if (line.Item > 254) line.Item = kItemNone;
        m_savedLines[i] = line;
        m_lines[i] = line;
    }
    for (int i = 0; i < kLines; ++i) {
        const TaxDiscountLineRecord& line = m_savedLines[i];
        // Line i belongs to code c = i/6 + 1 in row i%6 + 2. For example, i = 13 gives code 3 in
        // row 3, filling columns 7, 8 and 9.
        const int c = i / kLinesPerCode + 1;
        const int row = i % kLinesPerCode + 2;
        m_taxGrid[row][3 * c - 2] = ItemCaption(line.Item);
        // Assign-list types and types without a position show the value plainly; all other types
        // use the price pattern.
        m_taxGrid[row][3 * c - 1] = HasAssignList(line.Item) || !HasPosition(line.Item)
                                        ? FormatSingle(line.Value)
                                        : PriceGridText(line.Value);
        m_taxGrid[row][3 * c] = StoredAssignText(line);
    }
    m_codePos = -1;
    m_linePos = -1;
    ChooseCode(0);
    ChooseLine(0);
    // The value box of line 1 shows the value it holds, also for type none.
    const int type = m_lines[0].Item;
    // ShowLine leaves type none enabled, but here type none also disables the value box.
    m_valueEnabled = HasPosition(type) && type != kItemNoValue && type != kItemNone;
    m_loading = false;
    // Load leaves no page request pending.
    m_pageRequest = -1;
}

QString PricingTaxDiscountRules::PriceGridText(float price) const {
    // The plain number gets the preset price pattern and then the display number form the grids
    // use.
    const QString patterned = FormatToPattern(FormatSingle(price), gstrPresetPricePattern);
    return FormatDisplayNumber(patterned);
}

// --- price page ---

void PricingTaxDiscountRules::ChoosePriceCode(int position) {
    // Out-of-range positions are ignored, and the current selection stays as it was.
    if (position < 0 || position >= kCodes) return;
    m_pricePos = position;
    const QString price =
        FormatToPattern(FormatSingle(m_prices[position].Price), gstrPresetPricePattern);
    // An empty pattern result is shown as "0".
    PutPriceText(price.isEmpty() ? QStringLiteral("0") : price);
    // The tax/discount code is read back from the grid cell, so a code chosen earlier for this row
    // is selected again.
    const int code = CellNumber(m_priceGrid[position + 1][2]);
    if (code < 0 || code > kCodes) {
        // A stored code without an entry: shown as it is, kept until the user chooses one.
        m_taxCodePos = -1;
        return;
    }
    ChooseTaxDiscountCode(code);
}

void PricingTaxDiscountRules::ChooseTaxDiscountCode(int position) {
    // Position 0 is the empty entry and 1 to 15 pick a code; a price code must already be chosen.
    if (position < 0 || position > kCodes || m_pricePos < 0) return;
    m_taxCodePos = position;
    m_priceGrid[m_pricePos + 1][2] = QString::number(position);
    // Choosing also renumbers the row's code from its position; for example, position 4 gets code
    // 5.
    m_prices[m_pricePos].Code = static_cast<quint8>(m_pricePos + 1);
    m_prices[m_pricePos].TDCode = static_cast<quint8>(position);
}

void PricingTaxDiscountRules::PutPriceText(const QString& text) {
    m_priceBox = text;
    // Recording the text in m_boxes is what later lets Changed tell a user edit apart from this
    // text.
    m_boxes[QStringLiteral("txtPrice")].Show(text);
}

void PricingTaxDiscountRules::PutValueText(const QString& text) {
    m_valueBox = text;
    m_boxes[QStringLiteral("txtValue")].Show(text);
}

namespace {
// The most characters a typed key may leave in either box.
constexpr int kBoxTypingLimit = 8;
}  // namespace

bool PricingTaxDiscountRules::AcceptKey(QChar key, const QString& boxText, int selectionStart,
                                        int selectionLength) const {
    // The box text with the selection cut out; the typed key replaces that selection.
    const QString kept = QString(boxText).remove(selectionStart, selectionLength);
    // Backspace skips the length check. Other keys are tested on the text they would produce; for
    // example, typing over 2 selected characters of a 9-character text gives 8 characters, which
    // passes.
    if (key != QChar(kBackspace) &&
        !WithinTypingLimit(boxText, QString(kept).insert(selectionStart, key), kBoxTypingLimit))
        return false;
    // A null result from the decimal rule for the sheet's symbol means the key is refused.
    return !FilterKey(DecimalRule(m_decimalSymbol.at(0)), key, kept).isNull();
}

bool PricingTaxDiscountRules::AcceptPriceKey(QChar key, const QString& boxText, int selectionStart,
                                             int selectionLength) const {
    return AcceptKey(key, boxText, selectionStart, selectionLength);
}

PricingTaxDiscountRules::BoxResult PricingTaxDiscountRules::LeavePriceBox(const QString& text,
                                                                          bool toCancel) {
    // For Cancel the text is kept as shown and not checked.
    if (toCancel) {
        m_priceBox = text;
        return BoxResult::Skipped;
    }
    const int p = m_pricePos;
    EntryState& box = m_boxes[QStringLiteral("txtPrice")];
    // A text equal to what the sheet put there is stored without a check.
    if (!box.Changed(text)) {
        m_priceBox = text;
        return BoxResult::Stored;
    }
    // A refusal turns the window to the price page; the box shows `shown`.
    const auto refuse = [&](const QString& message, const QString& shown) {
        ShowOk(message);
        box.Refuse(text, message);
        m_pageRequest = 0;
        m_priceBox = shown;
        return BoxResult::Refused;
    };
    // An empty box is refused, and the box shows "0" afterwards.
    if (text.isEmpty()) return refuse(ShowPricingMessage(kEmpty), QStringLiteral("0"));
    // The whole text must be a number in the unit's symbol, not only its leading part.
    if (!IsPlainNumber(text, UnitDecimalChar(), false) ||
        !IsValueInDisplayRange(kPresetPrice, text, QVariant(m_savedPrices[p].Price)))
        return refuse(ShowPricingMessage(kOutOfRange), text);
    bool ok = false;
    // A conversion failure on text that passed the checks is refused as out of range too.
    const float price = ConvertToSingle(text, &ok);
    if (!ok) return refuse(ShowPricingMessage(kOutOfRange), text);
    m_prices[p].Price = price;
    // Marking the code makes Ok call PriceChanged for it.
    m_priceChanged[p] = 1;
    PutPriceText(FormatSingle(price));
    // The grid cell gets the plain FormatSingle text just put into the box.
    m_priceGrid[p + 1][1] = m_priceBox;
    return BoxResult::Stored;
}

// --- tax/discount page ---

void PricingTaxDiscountRules::ChooseCode(int position) {
    // Invalid positions are ignored here, as in ChooseLine.
    if (position < 0 || position >= kCodes) return;
    m_codePos = position;
    ShowLine(true);
}

void PricingTaxDiscountRules::ChooseLine(int position) {
    if (position < 0 || position >= kLinesPerCode) return;
    m_linePos = position;
    ShowLine(false);
}

void PricingTaxDiscountRules::ShowValueBox(const TaxDiscountLineRecord& line) {
    const QString plain = FormatSingle(line.Value);
    // Assign-list and unknown types show the value plainly; all other types use the price pattern.
    PutValueText(HasAssignList(line.Item) || !HasPosition(line.Item)
                     ? plain
                     : FormatToPattern(plain, gstrPresetPricePattern));
}

// codeChoice sets the order: for a code choice the value box is filled before ApplyItemType, for a
// line choice after it.
void PricingTaxDiscountRules::ShowLine(bool codeChoice) {
    // Nothing is shown until both a code and a line are chosen.
    if (m_codePos < 0 || m_linePos < 0) return;
    const int type = m_lines[LineIndex()].Item;
    if (!HasPosition(type)) {
        // A stored type without an entry: shown, never rewritten.
        m_itemPos = -1;
        ShowValueBox(m_lines[LineIndex()]);
        m_valueEnabled = false;
        m_listEnabled = false;
        m_entries.clear();
        return;
    }
    if (codeChoice) ShowValueBox(m_lines[LineIndex()]);
    m_itemPos = type;
    // With chosen set to false, the line's stored value and flags are only shown, never reset.
    ApplyItemType(type, false);
    if (!codeChoice) ShowValueBox(m_lines[LineIndex()]);
    // FillFullAssignList replaces the entries ApplyItemType built with every line up to the shown
    // one, including lines whose item cell shows the no-value caption.
    if (HasAssignList(type)) {
        m_listEnabled = true;
        FillFullAssignList(m_lines[LineIndex()]);
    } else {
        m_listEnabled = false;
        m_entries.clear();
    }
    // Type none keeps the box enabled here.
    m_valueEnabled = type != kItemNoValue;
}

void PricingTaxDiscountRules::FillFullAssignList(const TaxDiscountLineRecord& line) {
    m_entries.clear();
    const QString word = Label("03080213");
    // For example, line position 3 gives four entries numbered 0 to 3, each selected where its
    // flag is 1.
    for (int k = 0; k <= m_linePos; ++k)
        m_entries << AssignEntry{k, word + QString::number(k), line.Assign[k] == 1};
}

QString PricingTaxDiscountRules::StoredAssignText(const TaxDiscountLineRecord& line) {
    // All six flag indices are offered.
    return AssignText(line, {0, 1, 2, 3, 4, 5});
}

QString PricingTaxDiscountRules::AssignText(const TaxDiscountLineRecord& line,
                                            const QList<int>& offered) {
    QStringList numbers;
    // Only flags equal to 1 count; for example, flags 1,0,1,0,0,1 give "0,2,5".
    for (int k : offered)
        if (line.Assign[k] == 1) numbers << QString::number(k);
    return numbers.join(QLatin1Char(','));
}

void PricingTaxDiscountRules::ChooseItemType(int type) {
    // Needs a type with a position and a shown line.
    if (!HasPosition(type) || m_codePos < 0 || m_linePos < 0) return;
    m_itemPos = type;
    ApplyItemType(type, true);
}

void PricingTaxDiscountRules::ApplyItemType(int type, bool chosen) {
    TaxDiscountLineRecord& line = m_lines[LineIndex()];
    const int row = m_linePos + 2;
    // itemColumn 3·m_codePos+1 equals 3c-2 with c = m_codePos+1; the value and assignment columns
    // follow it.
    const int itemColumn = 3 * m_codePos + 1;
    // A newly chosen, different type zeroes the value in the line, the box and the grid; choosing
    // the same type again keeps it.
    if (chosen && !m_loading && type != line.Item) {
        line.Value = 0.0f;
        PutValueText(QStringLiteral("0"));
        m_taxGrid[row][itemColumn + 1] = QStringLiteral("0");
    }
    m_taxGrid[row][itemColumn] = ItemCaption(type);
    line.Item = static_cast<quint8>(type);
    // Choosing type none zeroes the value even when the type did not change.
    if (chosen && type == kItemNone) line.Value = 0.0f;
    if (HasAssignList(type)) {
        m_listEnabled = true;
        m_entries.clear();
        const QString word = Label("03080213");
        const QString noValueCaption = Label("03080219");
        QList<int> offered{0};
        m_entries << AssignEntry{0, word + QStringLiteral("0"), line.Assign[0] == 1};
        for (int k = 1; k <= m_linePos; ++k) {
            if (m_taxGrid[k + 1][itemColumn] == noValueCaption) continue;
            offered << k;
            m_entries << AssignEntry{k, word + QString::number(k), line.Assign[k] == 1};
        }
        // A line shown as stored shows every flag it holds; a chosen type the offered ones.
        m_taxGrid[row][itemColumn + 2] =
            chosen ? AssignText(line, offered) : StoredAssignText(line);
    } else {
        m_listEnabled = false;
        m_entries.clear();
        // A chosen non-list type clears all six flags.
        if (chosen) line.Assign.fill(0);
        // A line shown as stored keeps its flags and shows them.
        m_taxGrid[row][itemColumn + 2] = chosen ? QString() : StoredAssignText(line);
    }
    m_valueEnabled = type != kItemNoValue;
}

bool PricingTaxDiscountRules::AcceptValueKey(QChar key, const QString& boxText, int selectionStart,
                                             int selectionLength) const {
    return AcceptKey(key, boxText, selectionStart, selectionLength);
}

PricingTaxDiscountRules::BoxResult PricingTaxDiscountRules::LeaveValueBox(const QString& text,
                                                                          bool toCancel,
                                                                          bool tabDown) {
    if (toCancel) {
        m_valueBox = text;
        return BoxResult::Skipped;
    }
    // With no line shown, an unknown type or the no-value type, there is nothing to check.
    if (m_codePos < 0 || m_linePos < 0) return BoxResult::Skipped;
    TaxDiscountLineRecord& line = m_lines[LineIndex()];
    const int type = line.Item;
    if (!HasPosition(type) || type == kItemNoValue) return BoxResult::Skipped;
    const int valueColumn = 3 * m_codePos + 2;
    EntryState& box = m_boxes[QStringLiteral("txtValue")];
    if (!box.Changed(text)) {
        m_valueBox = text;
        // An unchanged box with Tab down moves on to OK, except for percentage types.
        return tabDown && !IsPercentage(type) ? BoxResult::StoredTabToOK : BoxResult::Stored;
    }
    // A refusal turns the window to `page` (none: -1); the box shows `shown`.
    const auto refuse = [&](const QString& message, int page, const QString& shown) {
        ShowOk(message);
        box.Refuse(text, message);
        if (page >= 0) m_pageRequest = page;
        m_valueBox = shown;
        return BoxResult::Refused;
    };
    // Empty, a lone symbol or pasted text: not a number.
    if (!IsPlainNumber(text, UnitDecimalChar(), false))
        return refuse(ShowPricingMessage(kEmpty), 1, QStringLiteral("0"));
    // Percentages are checked only against the upper limit. The message quotes 0 and the limit,
    // and no page is turned.
    if (IsPercentage(type)) {
        bool ok = false;
        const float v = ConvertToSingle(text, &ok);
        if (!ok || v > kPercentLimit) {
            // With a comma locale, for example, the limit reads 99,9999.
            const QString limit =
                QStringLiteral("99.9999").replace(QLatin1Char('.'), GetLocaleDecimalSymbol());
            return refuse(ShowPricingMessage(kPercentFirst) + QStringLiteral("0") +
                              ShowPricingMessage(kPercentSecond) + limit,
                          -1, text);
        }
        PutValueText(FormatSingle(v));
        line.Value = v;
        m_taxGrid[m_linePos + 2][valueColumn] = m_valueBox;
        return BoxResult::Stored;
    }
    bool ok = false;
    const float v = ConvertToSingle(text, &ok);
    // Other types must fit the preset price's display range; the loaded value of the line is
    // passed along.
    if (!ok ||
        !IsValueInDisplayRange(kPresetPrice, text, QVariant(m_savedLines[LineIndex()].Value)))
        return refuse(ShowPricingMessage(kOutOfRange), 1, text);
    PutValueText(FormatSingle(v));
    line.Value = v;
    m_taxGrid[m_linePos + 2][valueColumn] = m_valueBox;
    // A stored non-percentage value with Tab down moves on to OK.
    return tabDown ? BoxResult::StoredTabToOK : BoxResult::Stored;
}

void PricingTaxDiscountRules::LeaveAssignList(const QList<int>& selectedNumbers) {
    if (m_codePos < 0 || m_linePos < 0 || !m_listEnabled) return;
    TaxDiscountLineRecord& line = m_lines[LineIndex()];
    // The flags are rebuilt from the selection alone, and numbers outside 0 to 5 are dropped. For
    // example, {2,0} sets flags 0 and 2, and the cell shows "2,0" in selection order.
    line.Assign.fill(0);
    QStringList numbers;
    for (int k : selectedNumbers) {
        if (k < 0 || k >= kLinesPerCode) continue;
        line.Assign[k] = 1;
        numbers << QString::number(k);
    }
    for (AssignEntry& entry : m_entries) entry.selected = selectedNumbers.contains(entry.number);
    // Column 3·m_codePos+3 is the code's assignment column.
    m_taxGrid[m_linePos + 2][3 * m_codePos + 3] = numbers.join(QLatin1Char(','));
}

// --- OK ---

bool PricingTaxDiscountRules::CheckRight(bool changed, quint8 right, bool* loginCancelled) {
    // Without a change there is nothing to store and no login; with security off, any change may
    // be stored.
    if (!changed) return false;
    if (!SecurityEnabled()) return true;
    clsSetUpLoginInfo* login = GetSetUpLoginInfoObject();
    quint8 user = login->GetCurrentUser();
    // User 0 means nobody is logged in, so the login dialog is shown and the user is read again.
    if (user == 0) {
        const bool loggedIn = MainWindow().ShowSetupLogin();
        // The dialog's own flag is read here and not left for a later sheet.
        gblnLoginCancel = false;
        user = login->GetCurrentUser();
        if (!loggedIn || user == 0) {
            // A failed login sets the flag, so Ok keeps the sheet open.
            if (loginCancelled) *loginCancelled = true;
            return false;
        }
    }
    // User 1 passes without an assignment check; any other user needs the right or gets the
    // no-right message.
    if (user == 1) return true;
    if (login->CheckAssignments(user, right)) return true;
    ShowOk(ShowPricingMessage(kNoRight));
    return false;
}

bool PricingTaxDiscountRules::CheckPriceChanges(bool* loginCancelled) {
    bool changed = false;
    // A change counts when any code's working record differs from its saved one.
    for (int i = 0; i < kCodes; ++i) changed = changed || !(m_prices[i] == m_savedPrices[i]);
    return CheckRight(changed, kRightPricing, loginCancelled);
}

bool PricingTaxDiscountRules::CheckTaxDiscountChanges(bool* loginCancelled) {
    bool changed = false;
    // The loop stops at the first differing line.
    for (int i = 0; i < kLines && !changed; ++i) {
        const TaxDiscountLineRecord& a = m_lines[i];
        const TaxDiscountLineRecord& b = m_savedLines[i];
        changed =
            a.Assign != b.Assign || a.Item != b.Item || a.Value != b.Value || a.Line != b.Line;
    }
    return CheckRight(changed, kRightTaxDiscount, loginCancelled);
}

bool PricingTaxDiscountRules::Ok() {
    bool cancelled = false;
    // Prices are checked and stored before the lines. The tax/discount check still runs, and may
    // show its own login, after a cancelled price login.
    if (CheckPriceChanges(&cancelled) && gobjPricing) {
        for (int i = 0; i < kCodes; ++i) {
            // Code numbers come from the grid text and prices from the working copy; every code is
            // written, not only the changed ones.
            m_savedPrices[i].Code = static_cast<quint8>(CellNumber(m_priceGrid[i + 1][0]));
            m_savedPrices[i].Price = m_prices[i].Price;
            m_savedPrices[i].TDCode = static_cast<quint8>(CellNumber(m_priceGrid[i + 1][2]));
            gobjPricing->SetPriceCodeRecord(m_savedPrices[i], static_cast<quint8>(i));
        }
        for (int i = 0; i < kCodes; ++i)
            if (m_priceChanged[i] == 1) gobjPricing->PriceChanged(static_cast<quint8>(i));
    }
    if (CheckTaxDiscountChanges(&cancelled) && gobjTaxDiscount) {
        for (int i = 0; i < kLines; ++i)
            gobjTaxDiscount->SetTaxDiscountLine(m_lines[i], static_cast<quint8>(i));
    }
    // A cancelled login keeps the sheet open, even when the other part was stored.
    return !cancelled;
}

int PricingTaxDiscountRules::TakePageRequest() {
    // Reading clears the request, so each page turn happens only once.
    const int page = m_pageRequest;
    m_pageRequest = -1;
    return page;
}

void PricingTaxDiscountRules::EditBox(PricingBox box, const QString& text) {
    (box == PricingBox::Price ? m_priceBox : m_valueBox) = text;
}

bool PricingTaxDiscountRules::EditedSinceCheck(PricingBox box) {
    // Compares the shown text with what m_boxes recorded for that box.
    return box == PricingBox::Price ? m_boxes.Changed(QStringLiteral("txtPrice"), m_priceBox)
                                    : m_boxes.Changed(QStringLiteral("txtValue"), m_valueBox);
}

bool PricingTaxDiscountRules::CheckEntry(PricingBox box) {
    const bool price = box == PricingBox::Price;
    // Runs the leave check on the shown text as if the box lost the focus without Tab; Stored and
    // Skipped both pass.
    const BoxResult result =
        price ? LeavePriceBox(m_priceBox, false) : LeaveValueBox(m_valueBox, false, false);
    if (result != BoxResult::Refused) return true;
    // The refused box is shown, its tab in front.
    m_pageRequest = price ? 0 : 1;
    return false;
}
