#pragma once
// The rules of the pricing and tax/discount sheet, without widgets: the loaded and working
// copies of the 15 price codes and 90 tax/discount lines, what the controls and both grids show,
// the checks of the two edit boxes, the change checks with their rights, and what OK stores.
// The window mirrors this state and calls the handlers below in the order the user acts.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "core/EntryBoxChecks.h"
#include "core/EntryState.h"
#include "model/PricingTypes.h"

// The sheet's two entry boxes: txtPrice on page 0, txtValue on page 1.
enum class PricingBox { Price, Value };

class PricingTaxDiscountRules : public EditedBoxChecks<PricingBox> {
  public:
    static constexpr int kCodes = 15;
    static constexpr int kLinesPerCode = 6;
    static constexpr int kLines = kCodes * kLinesPerCode;
    static constexpr int kItemTypes = 8;
    static constexpr quint8 kItemNone = 7;
    static constexpr quint8 kItemNoValue = 6;  // the type whose value box is disabled
    static constexpr int kPriceRows = 16, kPriceColumns = 3;
    static constexpr int kTaxRows = 8, kTaxColumns = 46;

    // Message kinds of ShowPricingMessage.
    enum MessageKind {
        kNoRight = 0,
        kEmpty = 1,
        kPercentFirst = 2,
        kPercentSecond = 3,
        kOutOfRange = 4,
        kHelpFailed = 5
    };
    // What a box check asks of the window.
    enum class BoxResult {
        Stored,         // the entry was taken
        StoredTabToOK,  // taken, and Tab (without Shift) moves the focus to OK
        Refused,        // a message was shown; the focus goes back to the box
        Skipped,        // left for Cancel: no check ran
    };
    struct AssignEntry {
        int number = 0;  // the entry's flag index, kept apart from its text
        QString text;
        bool selected = false;
    };

    // The texts of the item types, position 0 to 7.
    static QStringList ItemCaptions();
    // The caption of a type; a type without a position shows its number.
    static QString ItemCaption(int type);
    // The text of a message kind; empty for any other kind.
    static QString ShowPricingMessage(int kind);

    // Copies the model and fills both grids and pages: price code 1, tax/discount code 1, line 1.
    void Load();

    // --- price page ---
    int PriceCodePosition() const { return m_pricePos; }
    void ChoosePriceCode(int position);
    // 0 = empty entry, 1 to 15; -1 while the chosen code holds a stored code above 15.
    int TaxDiscountCodePosition() const { return m_taxCodePos; }
    void ChooseTaxDiscountCode(int position);
    QString PriceBoxText() const { return m_priceBox; }
    // A typed key into `boxText`, replacing its selection. The box's typing limit (8
    // characters) applies to typed keys only: a longer text the sheet put there is never cut.
    bool AcceptPriceKey(QChar key, const QString& boxText, int selectionStart = 0,
                        int selectionLength = 0) const;
    // The check when the price box loses the focus. A refusal also turns the window to page 0.
    // A box left with the text the sheet put into it passes unchecked and changes nothing. A box
    // left for Cancel is not checked and keeps showing `text`: what takes the boxes' values
    // (OK, Enter, another price code) checks it then (CheckEditedBoxes).
    BoxResult LeavePriceBox(const QString& text, bool toCancel);

    // --- tax/discount page ---
    int CodePosition() const { return m_codePos; }
    int LinePosition() const { return m_linePos; }
    void ChooseCode(int position);
    void ChooseLine(int position);
    // -1 while the shown line holds an item type without a position.
    int ItemPosition() const { return m_itemPos; }
    void ChooseItemType(int type);
    QString ValueBoxText() const { return m_valueBox; }
    bool ValueBoxEnabled() const { return m_valueEnabled; }
    bool AssignListEnabled() const { return m_listEnabled; }
    QList<AssignEntry> AssignEntries() const { return m_entries; }
    bool AcceptValueKey(QChar key, const QString& boxText, int selectionStart = 0,
                        int selectionLength = 0) const;
    // The check when the value box loses the focus; tabDown: Tab is down and Shift is not.
    // A box left with the text the sheet put into it passes unchecked and changes nothing; a box
    // left for Cancel is not checked and keeps showing `text`, as the price box.
    BoxResult LeaveValueBox(const QString& text, bool toCancel, bool tabDown);
    // Stores the selected entries (by their numbers) as the shown line's flags.
    void LeaveAssignList(const QList<int>& selectedNumbers);

    // --- grids ---
    QString PriceCell(int row, int column) const { return m_priceGrid[row][column]; }
    QString TaxCell(int row, int column) const { return m_taxGrid[row][column]; }

    // --- OK ---
    // True when the prices changed and the user may store them. `loginCancelled` is set when a
    // login dialog shown here ended without a login.
    bool CheckPriceChanges(bool* loginCancelled);
    bool CheckTaxDiscountChanges(bool* loginCancelled);
    // Stores what the checks allow; answers whether the sheet closes (not after a cancelled
    // login).
    bool Ok();

    // The page a refusal turned the window to (0 or 1), -1 when none; cleared by reading.
    int TakePageRequest();

    // The user changed the text of a box (typed, pasted, dropped): the box shows `text` until
    // its check or the sheet puts another text there.
    void EditBox(PricingBox box, const QString& text);

    // Working and loaded copies (for tests and the window's captions).
    PriceCodeRecord WorkingPrice(int index) const { return m_prices[index]; }
    TaxDiscountLineRecord WorkingLine(int index) const { return m_lines[index]; }
    QString DecimalSymbol() const { return m_decimalSymbol; }

  protected:
    // The check OK, Enter or a choice that replaces the box's text runs: as on leaving the box
    // (not for Cancel, Tab up). A refusal also turns the window to the box's page.
    bool CheckEntry(PricingBox box) override;
    QList<PricingBox> EntryBoxes() const override { return {PricingBox::Price, PricingBox::Value}; }
    // True while the box shows a text other than the one the sheet put there: an edit not yet
    // taken, or a refused one.
    bool EditedSinceCheck(PricingBox box) override;

  private:
    int LineIndex() const { return m_codePos * kLinesPerCode + m_linePos; }
    void ShowLine(bool codeChoice);
    void ShowValueBox(const TaxDiscountLineRecord& line);
    // The sheet puts a text into a box (not a refused entry shown again).
    void PutPriceText(const QString& text);
    void PutValueText(const QString& text);
    // The rules of an item type for the shown line. Only a type the user chose resets the
    // line's value and flags; showing a line as it is stored changes nothing of it.
    void ApplyItemType(int type, bool chosen);
    void FillFullAssignList(const TaxDiscountLineRecord& line);
    QString PriceGridText(float price) const;
    static QString AssignText(const TaxDiscountLineRecord& line, const QList<int>& offered);
    // The numbers of all the line's set flags, as its assignment cell shows them.
    static QString StoredAssignText(const TaxDiscountLineRecord& line);
    bool CheckRight(bool changed, quint8 right, bool* loginCancelled);
    bool AcceptKey(QChar key, const QString& boxText, int selectionStart,
                   int selectionLength) const;

    std::array<PriceCodeRecord, kCodes> m_savedPrices{};
    std::array<PriceCodeRecord, kCodes> m_prices{};
    std::array<TaxDiscountLineRecord, kLines> m_savedLines{};
    std::array<TaxDiscountLineRecord, kLines> m_lines{};
    std::array<quint8, kCodes> m_priceChanged{};
    bool m_loading = false;
    QString m_decimalSymbol = QStringLiteral(".");

    int m_pricePos = -1;
    int m_taxCodePos = -1;
    QString m_priceBox;
    int m_codePos = -1;
    int m_linePos = -1;
    int m_itemPos = -1;
    QString m_valueBox;
    EntryStates m_boxes;  // txtPrice and txtValue: what the sheet put there, refusals
    bool m_valueEnabled = true;
    bool m_listEnabled = true;
    QList<AssignEntry> m_entries;
    int m_pageRequest = -1;

    std::array<std::array<QString, kPriceColumns>, kPriceRows> m_priceGrid{};
    std::array<std::array<QString, kTaxColumns>, kTaxRows> m_taxGrid{};
};
