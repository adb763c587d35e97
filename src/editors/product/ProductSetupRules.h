#pragma once
// The rules of the product setup sheet, without widgets: the working copies of the eight
// product slots and the meter data, and every control's text, position, enabled state, colour
// and grid cell as data. The window only mirrors this data and forwards the user's actions.
//
// A value or position set by this code runs the control's handler only when it changes, as a
// Qt control signals only a change.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "core/EntryFilters.h"
#include "core/EntryState.h"
#include "core/KeyedCollection.h"
#include "core/EntryBoxChecks.h"
#include "model/ProductTypes.h"

namespace product_setup {

constexpr quint32 kWhite = 0xFFFFFF;
constexpr quint32 kGrey = 0xE0E0E0;
constexpr int kGridRows = 13;  // row 0 is the fixed row

enum class Box { Temperature, Density, Coefficient };
enum class Grid { Coefficient, Density };

struct TextBox {
    QString text;
    bool enabled = true;
    quint32 backColor = kWhite;
    int maxLength = 0;  // 0: no limit
    QString toolTip;
    bool IsGrey() const { return backColor == kGrey; }
};

struct ListBox {
    QStringList items;
    QList<int> values;  // the value each entry stands for (its table number for calibrations)
    int position = -1;
    bool enabled = true;
    QString toolTip;
    QString Text() const {
        return position >= 0 && position < items.size() ? items[position] : QString();
    }
};

struct CheckBox {
    bool checked = false;
    bool enabled = true;
};

struct GridData {
    std::array<std::array<QString, 2>, kGridRows> cells{};
    bool enabled = true;
};

// Everything the window shows.
struct Controls {
    QMap<QString, QString> captions;  // objectName -> caption ("tab0", "tab1" for the pages)
    QMap<QString, QString> toolTips;  // objectName -> tool tip
    TextBox txtMeterID;
    ListBox cboInputType;
    ListBox cboDirection;
    ListBox cboProdDscrpt;
    ListBox cboProductType;
    TextBox txtProductName;
    CheckBox chkTC;
    TextBox txtTemperature;
    TextBox txtDensity;
    TextBox txtCoefficient;
    bool tabTempValuesEnabled = true;
    GridData flxCoefficient;
    GridData flxDensity;
    ListBox cboCalNumber;
    ListBox cboPrintFormat;
    TextBox txtProductSummary;
};

// What a check on leaving a box, or OK, asks of the window.
enum class OkResult { Close, StayOpen };

class clsProductSetupRules : public EntryBoxChecks<Box> {
  public:
    clsProductSetupRules();

    // --- Opening ---
    // Reads the global product, temperature, option and calibration objects and shows slot 1.
    void Load();

    // --- The user's actions (each runs the handlers its change sets off) ---
    // cboProdDscrpt. The slot shown so far takes what its value boxes show: every box edited
    // since its last check is checked first, also after a press on Cancel. Answers the first
    // box refused (its message was shown, the list stays on the slot shown), or none.
    // `focusedBox` is the value box that has the focus, or null.
    std::optional<Box> SelectProduct(int position, const Box* focusedBox = nullptr);
    void SelectProductType(int position);  // cboProductType
    void SetTC(bool checked);              // chkTC
    // The user's choice of a calibration or print format is the slot's, also when the list
    // already showed that entry (in place of a stored number it has no entry for).
    void SelectCalNumber(int position);
    void SelectPrintFormat(int position);
    void SelectDirection(int position);
    void SelectInputType(int position);
    // A double-click, or Enter, on a grid row. The row the boxes edited so far takes their
    // edits first, checked as SelectProduct checks them; a refused box keeps the row shown.
    std::optional<Box> CopyGridRow(Grid grid, int row, const Box* focusedBox = nullptr);

    // --- Entry rules ---
    // A typed character: answers the character to insert (upper-cased where the box asks for
    // it) or a null QChar when the key is refused. `selectionLength` characters of `text` are
    // about to be replaced.
    QChar FilterValueKey(Box box, const QString& text, int selectionLength, QChar key) const;
    QChar FilterNameKey(const QString& text, int selectionLength, QChar key) const;
    QChar FilterMeterIdKey(const QString& text, int selectionLength, QChar key) const;
    // A paste: answers the box's new text, or a null QString when the paste is refused.
    QString PasteValue(Box box, const QString& text, int selectionStart, int selectionLength,
                       const QString& pasted) const;
    QString PasteName(const QString& text, int selectionStart, int selectionLength,
                      const QString& pasted) const;
    QString PasteMeterId(const QString& text, int selectionStart, int selectionLength,
                         const QString& pasted) const;

    void SetBoxText(Box box, const QString& text);  // the box's text as edited
    void SetProductName(const QString& text);
    void SetMeterID(const QString& text);

    void BoxGotFocus(Box box);
    // Enter in a value box. Answers True when the key was taken (the window then does nothing
    // more with it).
    bool BoxEnter(Box box);
    // The check on leaving a box. False when the box must get the focus back. A box left with
    // the text it had when it got the focus passes unchecked and keeps its value.
    bool BoxLostFocus(Box box);
    void ProductNameLostFocus();

    // OK checks every value box edited since its last check, also after a press on Cancel.
    // `focusedBox` is the value box that has the focus, or null.
    OkResult OK(const Box* focusedBox = nullptr);
    // F1.
    void ShowHelp() const;

    const Controls& View() const { return m_c; }

    // --- Form data, open for the tests ---
    std::array<ProductRecord, 8> typProducts{};
    std::array<ProductRecord, 8> typOriginalProducts{};
    std::array<ProductTypeDefaults, 9> typTypeDefaults{};
    KeyedCollection colMeterData;
    bool blnUnitsFahrenheit = false;  // "Units" of the temperature settings
    bool blnTempComp = false;         // "TempComp": True density, False coefficient
    KeyedCollection colLabels;
    quint8 bytCurrentProduct = 0;
    quint8 bytGridRow = 0;
    bool blnFormLoaded = false;
    QString strTemperature, strDensity, strCoefficient;
    quint8 bytTemperatureType = 0;  // lives for the whole run: Load leaves it alone
    int switchPauseMs = 50;         // the pause of a slot switch (no input is processed)
    // Told when a slot switch has put the new slot's type, name, compensation and values into
    // the controls and is about to show its calibration message, so the window shows them first.
    std::function<void()> onSlotShown;

    // The unit's temperature-compensation option, read anew at each use.
    static bool SystemTC();
    // The meter ID box's length: 15 for F08, 20 otherwise, never less than `storedId`.
    static int MeterIdLength(const QString& storedId);
    // The plain (PC) form of a single and its shown form with the unit's symbol.
    static QString PlainText(float value);
    static QString ShownText(float value);

  protected:
    // The check of leaving the box, which OK and Enter also run, whatever a press on Cancel.
    bool CheckEntry(Box box) override;
    QList<Box> EntryBoxes() const override {
        return {Box::Temperature, Box::Density, Box::Coefficient};
    }
    bool EditedSinceCheck(Box box) override;

  private:
    QString Label(const QString& id) const;
    void LoadProductSetupLabels();
    void LoadProductSetupValues();
    void InitialDisplay();

    // Handlers, run when their control's value changes.
    void cboProdDscrpt_Click();
    void cboProductType_Click();
    void chkTC_Click();
    void cboCalNumber_Click();
    void cboPrintFormat_Click();
    void cboInputType_Click();

    // Setters by code: change the value and run the handler when it changed.
    void SetList(ListBox& list, int position, void (clsProductSetupRules::*handler)());
    void SetCheck(bool checked);

    // The shown slot written back into its record. A slot the user changed since it was shown
    // takes the calibration the sheet shows; a slot only viewed keeps its number.
    void SaveDisplayedProduct();
    // What the controls show, written into `r` as far as the user changed it (`t` the type).
    void WriteShownProduct(ProductRecord& r, int t);
    void UpdateProductSummary();
    void ShowProductDetails();
    void RestoreLoadedTable(int slot);
    void ClearValueBoxes();
    void ClearDetails();
    void FillGrid(GridData& grid, const QList<TemperatureTableEntry>& source, bool density);
    int ShownSlot() const;
    int CalPositionOf(int table) const;

    TextBox& BoxOf(Box box);
    QString& KeptOf(Box box);
    static EntryRule ValueRule(Box box);
    void ShowProductInputError(quint8 code) const;
    void ShowRangeMessage(const QString& low, const QString& high) const;
    void Range(Box box, double* low, double* high, QString* lowText, QString* highText) const;
    // The number typed in a value box, read and checked against the box's range; a failed
    // check shows its message and answers false.
    bool CheckBoxValue(Box box, const QString& text, double* value) const;
    // The two records hold the same settings, as far as OK stores them.
    bool SameSettings(const ProductRecord& a, const ProductRecord& b) const;
    bool IsChanged() const;
    // The entry states of the shown slot's controls, shown as they are now: the slot's type,
    // compensation and name, and the value boxes with their kept texts, and the slot's record.
    // SaveDisplayedProduct writes back only what differs from them.
    void ShowSlotEntries();
    // The same for the value boxes and their kept texts alone, after the sheet filled them.
    void ShowValueEntries();
    static QString BoxName(Box box);
    static QString KeptName(Box box);

    Controls m_c;
    bool m_switching = false;     // inside a slot switch
    ProductRecord m_shownRecord;  // the shown slot's record as it was when the slot was shown
    // By control name ("txtDensity": the box's text, its focus-in text and refusal) and by kept
    // text name ("strDensity": the kept text shown for the record and at the box's focus-in).
    EntryStates m_entries;
};

}  // namespace product_setup

using product_setup::clsProductSetupRules;
