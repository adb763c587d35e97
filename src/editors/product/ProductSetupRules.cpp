/*
 * Loads the meter data and eight product records, shows one slot at a time in the controls held in
 * m_c, and writes the records back on OK. Load must run first: it resets all state, then fills
 * labels and lists, then reads the values. Each record is read twice, into typProducts (edited)
 * and typOriginalProducts (kept as loaded); IsChanged and RestoreLoadedTable compare against the
 * second copy. A slot switch writes the shown slot back through SaveDisplayedProduct. That write
 * uses reference texts in m_entries, set by ShowSlotEntries and ShowValueEntries, so only values
 * the user changed reach the record. The value boxes are checked on Enter, on leaving and before a
 * switch or OK; m_switching keeps a switch from restoring loaded tables.
 */
#include "editors/product/ProductSetupRules.h"

#include <QThread>
#include <algorithm>

#include "core/EntryFilters.h"
#include "core/FirmwareFamily.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modDecimalThousand.h"
#include "core/modServices.h"
#include "model/clsCCLoginInfo.h"
#include "model/clsCalibration.h"
#include "model/clsProductSetUp.h"
#include "model/clsSystemOptions.h"
#include "model/clsTemperature.h"
#include "model/clsVersionNumber.h"

namespace product_setup {

namespace {

// The maximum number of characters in the temperature, density and coefficient boxes. It is used
// as their maxLength and again by the key filter and the paste rule.
constexpr int kValueBoxLength = 8;
constexpr int kNameLength = 15;
// The upper limit of the coefficient range; its lower limit is 0.
constexpr double kCoefficientMax = 9.99999;

// Pads a label number to eight digits: 5 gives "00000005", while 17140100 already has eight and
// stays as it is.
QString Id(int number) {
    return QString::number(number).rightJustified(8, u'0');
}

// A row outside the table reads as a default (zero) row, so callers can read row 0 of an empty
// table without a check.
TemperatureTableEntry RowAt(const QList<TemperatureTableEntry>& table, int row) {
    return row >= 0 && row < table.size() ? table[row] : TemperatureTableEntry{};
}

// The twelve rows of a table type taken from `table` (rows it lacks are zero rows).
QList<TemperatureTableEntry> TableRows(const QList<TemperatureTableEntry>& table) {
    // Always exactly kTableRowCount rows: a 3-row table gives its 3 rows plus 9 zero rows, and
    // rows past the count are dropped, unlike NormalizeTable.
    QList<TemperatureTableEntry> rows;
    for (int i = 0; i < kTableRowCount; ++i) rows.append(RowAt(table, i));
    return rows;
}

// A table type keeps twelve rows; every record keeps at least row 0. Rows that are missing
// are added as zero rows, rows beyond twelve are kept.
void NormalizeTable(ProductRecord& record) {
    // Non-table types only need row 0.
    const int rows = IsTableProductType(record.Type) ? kTableRowCount : 1;
    while (record.TempTable.size() < rows) record.TempTable.append(TemperatureTableEntry{});
}

// Keeps the enabled state and the background colour in step: enabled is white, disabled is grey.
void SetBox(TextBox& box, bool enabled) {
    box.enabled = enabled;
    box.backColor = enabled ? kWhite : kGrey;
}

// The text of a single kept in the PC's plain form, as a number (empty reads as 0).
float KeptValue(const QString& kept) {
    // A text that fails to parse also reads as 0, so a bad kept text writes 0 into the record.
    float value = 0.0f;
    if (!kept.isEmpty() && !TextToSingle(kept, &value)) value = 0.0f;
    return value;
}

// Replaces the selection with the inserted text: "ABCDE" with start 1, length 2 and "x" gives
// "AxDE".
QString Splice(const QString& text, int start, int length, const QString& inserted) {
    return text.left(start) + inserted + text.mid(start + length);
}

}  // namespace

clsProductSetupRules::clsProductSetupRules() = default;

// --- Helpers ---

bool clsProductSetupRules::SystemTC() {
    // Reads the first system option; with no options object it is false. Every compensation
    // control depends on this value.
    return gobjSystemOptions && gobjSystemOptions->GetSystemOptions()[0];
}

int clsProductSetupRules::MeterIdLength(const QString& storedId) {
    // The head number is cut at its first NUL character and trimmed before the firmware family is
    // looked up.
    QString head;
    if (gobjVersionNumber)
        head = gobjVersionNumber->GetVersionNumber()
                   .Item(QStringLiteral("HeadNo"))
                   .toString()
                   .section(QChar(0), 0, 0)
                   .trimmed();
    // The F08 family allows 15 characters and any other 20, but the limit is never shorter than
    // the stored ID: a stored ID of 22 characters gives 22, so it still fits.
    const int length = FirmwareFamilyOf(head) == QLatin1String("F08") ? 15 : 20;
    return std::max(length, int(storedId.size()));
}

QString clsProductSetupRules::PlainText(float value) {
    // The point-decimal form kept in strTemperature, strDensity and strCoefficient, whatever
    // symbol the user sees.
    return SingleToText(value);
}

QString clsProductSetupRules::ShownText(float value) {
    QString text = PlainText(value);
    // Only the point is swapped: 1.5 shows as "1,5" when the global decimal symbol is a comma.
    if (gstrDecimalSymbol == QLatin1String(",")) text.replace(u'.', u',');
    return text;
}

QString clsProductSetupRules::Label(const QString& id) const {
    // Labels fetched into colLabels at load are preferred; any other ID is read one by one through
    // GetLabelText.
    return colLabels.Contains(id) ? colLabels.Item(id).toString() : GetLabelText(id);
}

int clsProductSetupRules::ShownSlot() const {
    // A list with no selection (-1) counts as slot 0, and higher positions stop at 7, so the
    // result always indexes typProducts.
    return std::clamp(m_c.cboProdDscrpt.position, 0, 7);
}

int clsProductSetupRules::CalPositionOf(int table) const {
    // Gives -1 when the table is not in the list; the list holds only tables that have valid
    // points.
    return int(m_c.cboCalNumber.values.indexOf(table));
}

// Coefficient falls out of the switch so that every path returns a box.
TextBox& clsProductSetupRules::BoxOf(Box box) {
    switch (box) {
        case Box::Temperature:
            return m_c.txtTemperature;
        case Box::Density:
            return m_c.txtDensity;
        case Box::Coefficient:
            break;
    }
    return m_c.txtCoefficient;
}

QString clsProductSetupRules::BoxName(Box box) {
    switch (box) {
        case Box::Temperature:
            return QStringLiteral("txtTemperature");
        case Box::Density:
            return QStringLiteral("txtDensity");
        case Box::Coefficient:
            break;
    }
    return QStringLiteral("txtCoefficient");
}

QString clsProductSetupRules::KeptName(Box box) {
    // mid(3) drops the "txt" prefix.
    return QStringLiteral("str") + BoxName(box).mid(3);  // "txtDensity" keeps "strDensity"
}

QString& clsProductSetupRules::KeptOf(Box box) {
    switch (box) {
        case Box::Temperature:
            return strTemperature;
        case Box::Density:
            return strDensity;
        case Box::Coefficient:
            break;
    }
    return strCoefficient;
}

void clsProductSetupRules::SetList(ListBox& list, int position,
                                   void (clsProductSetupRules::*handler)()) {
    // Positions out of range and the position already shown are ignored, so a handler runs only on
    // a real change; -1 (no selection) is allowed.
    if (position < -1 || position >= list.items.size() || position == list.position) return;
    list.position = position;
    if (handler) (this->*handler)();
}

void clsProductSetupRules::SetCheck(bool checked) {
    // chkTC_Click runs only when the state really changes.
    if (m_c.chkTC.checked == checked) return;
    m_c.chkTC.checked = checked;
    chkTC_Click();
}

// --- Opening ---

void clsProductSetupRules::Load() {
    // Everything from an earlier opening is dropped here, including the reference texts and a
    // pending focus return.
    m_c = Controls();
    m_switching = false;
    m_entries.Clear();
    ForgetFocusBack();
    blnCancelPressed = false;
    // Stays false while loading, so the calibration and print-format handlers skip the summary
    // until the lists are filled.
    blnFormLoaded = false;
    strTemperature.clear();
    strDensity.clear();
    strCoefficient.clear();
    bytCurrentProduct = 0;
    // Defaults are set up before labels and values are read from the same object.
    if (gobjProductSetUp) gobjProductSetUp->InitializeDefaults();
    LoadProductSetupLabels();
    LoadProductSetupValues();
    // Grid row 1 is the first row FillGrid fills (grid row r shows table row r-1), so CheckEntry
    // starts out writing table row 0.
    bytGridRow = 1;
    blnFormLoaded = true;
    // Set last, so the reference texts match what loading left in the controls.
    ShowSlotEntries();
}

void clsProductSetupRules::ShowSlotEntries() {
    // A snapshot of the slot as shown; SaveDisplayedProduct compares the record with it to decide
    // whether a listed calibration replaces an unlisted one.
    m_shownRecord = typProducts[std::min<int>(bytCurrentProduct, 7)];
    // Show sets each control's reference text, so WriteShownProduct later writes only controls
    // whose text moved away from it.
    m_entries[QStringLiteral("cboProductType")].Show(QString::number(m_c.cboProductType.position));
    m_entries[QStringLiteral("chkTC")].Show(m_c.chkTC.checked ? QStringLiteral("1")
                                                              : QStringLiteral("0"));
    m_entries[QStringLiteral("txtProductName")].Show(m_c.txtProductName.text);
    ShowValueEntries();
}

void clsProductSetupRules::ShowValueEntries() {
    // Both the shown text and the kept plain text get a reference, because WriteShownProduct tests
    // the kept text.
    for (Box box : {Box::Temperature, Box::Density, Box::Coefficient}) {
        m_entries[BoxName(box)].Show(BoxOf(box).text);
        m_entries[KeptName(box)].Show(KeptOf(box));
    }
}

void clsProductSetupRules::LoadProductSetupLabels() {
    QStringList ids;
    // IDs 17140100 to 17140140, 41 labels, fetched in one call together with the four below.
    for (int i = 0; i <= 40; ++i) ids << Id(17140100 + i);
    ids << QStringLiteral("00000001") << QStringLiteral("00000002") << QStringLiteral("17140202")
        << QStringLiteral("17140205");
    // Units and compensation mode are read before the captions, because the units caption depends
    // on them; without the object both are false.
    if (gobjTemperature) {
        const KeyedCollection colTemperature = gobjTemperature->GetTemperatureValues();
        blnUnitsFahrenheit = colTemperature.Item(QStringLiteral("Units")).toBool();
        blnTempComp = colTemperature.Item(QStringLiteral("TempComp")).toBool();
    } else {
        blnUnitsFahrenheit = false;
        blnTempComp = false;
    }
    colLabels = GetAllLabelsObject()->GetLanguageString(ids);

    auto& cap = m_c.captions;
    cap[QStringLiteral("frmProductSetup")] = Label(QStringLiteral("17140100"));
    cap[QStringLiteral("fraMeterID")] = Label(QStringLiteral("17140101"));
    cap[QStringLiteral("lblMeterID")] = Label(QStringLiteral("17140102"));
    cap[QStringLiteral("fraInput")] = Label(QStringLiteral("17140103"));
    cap[QStringLiteral("lblInputType")] = Label(QStringLiteral("17140104"));
    cap[QStringLiteral("lblDirection")] = Label(QStringLiteral("17140202"));
    m_c.cboInputType.items = {Label(QStringLiteral("17140120"))};
    m_c.cboDirection.items = {Label(QStringLiteral("17140126")), Label(QStringLiteral("17140127"))};
    cap[QStringLiteral("fraProductDescription")] = Label(QStringLiteral("17140105"));
    cap[QStringLiteral("lblProdDscrpt")] = Label(QStringLiteral("17140105"));
    // One entry per slot, the same label followed by 1 to 8.
    for (int n = 1; n <= 8; ++n)
        m_c.cboProdDscrpt.items << Label(QStringLiteral("17140106")) + u' ' + QString::number(n);
    cap[QStringLiteral("lblProductType")] = Label(QStringLiteral("17140107"));
    // Ten type entries, positions 0 to 9.
    for (int t = 0; t <= 9; ++t) m_c.cboProductType.items << Label(Id(17140128 + t));
    cap[QStringLiteral("lblCalNumber")] = Label(QStringLiteral("17140108"));
    // Only tables with valid points are listed. values maps a list position to its table number:
    // with tables 0 and 2 valid, values is {0, 2} and CalPositionOf(2) gives 1.
    for (int t = 0; t < kCalibTableCount; ++t) {
        if (gobjCalibration && gobjCalibration->GetValidCalibPointsCount(quint8(t)) > 0) {
            m_c.cboCalNumber.items << Label(QStringLiteral("17140138")) + QString::number(t + 1);
            m_c.cboCalNumber.values << t;
        }
    }
    // No table listed leaves the list with no selection.
    SetList(m_c.cboCalNumber, m_c.cboCalNumber.items.isEmpty() ? -1 : 0,
            &clsProductSetupRules::cboCalNumber_Click);
    cap[QStringLiteral("lblPrintFormat")] = Label(QStringLiteral("17140109"));
    m_c.cboPrintFormat.items = {Label(QStringLiteral("17140139")) + QStringLiteral(" 1"),
                                Label(QStringLiteral("17140139")) + QStringLiteral(" 2")};
    SetList(m_c.cboPrintFormat, 0, &clsProductSetupRules::cboPrintFormat_Click);
    cap[QStringLiteral("chkTC")] = Label(QStringLiteral("17140110"));
    cap[QStringLiteral("lblProductName")] = Label(QStringLiteral("17140112"));
    cap[QStringLiteral("lblTemperature")] = Label(QStringLiteral("17140113"));
    cap[QStringLiteral("lblTempUnits")] =
        Label(blnUnitsFahrenheit ? QStringLiteral("17140114") : QStringLiteral("17140118"));
    cap[QStringLiteral("lblDensity")] = Label(QStringLiteral("17140115"));
    cap[QStringLiteral("lblDensityUnits")] = Label(QStringLiteral("17140116"));
    cap[QStringLiteral("lblCoefficient")] = Label(QStringLiteral("17140117"));
    cap[QStringLiteral("lblProductSummary")] = Label(QStringLiteral("17140111"));
    cap[QStringLiteral("tab1")] = Label(QStringLiteral("17140140"));
    cap[QStringLiteral("tab0")] = Label(QStringLiteral("17140119"));
    cap[QStringLiteral("cmdOK")] = Label(QStringLiteral("00000001"));
    cap[QStringLiteral("cmdCancel")] = Label(QStringLiteral("00000002"));

    const KeyedCollection tips = GetAllLabelsObject()->GetLanguageString(
        {QStringLiteral("00001010"), QStringLiteral("00001011"), QStringLiteral("00001012"),
         QStringLiteral("00001102")});
    m_c.toolTips[QStringLiteral("fraMeterID")] = tips.Item(QStringLiteral("00001010")).toString();
    m_c.toolTips[QStringLiteral("fraInput")] = tips.Item(QStringLiteral("00001011")).toString();
    m_c.toolTips[QStringLiteral("fraProductDescription")] =
        tips.Item(QStringLiteral("00001012")).toString();

    // The shown limits; the filters and paste rules below enforce the same numbers.
    m_c.txtProductName.maxLength = kNameLength;
    m_c.txtTemperature.maxLength = kValueBoxLength;
    m_c.txtDensity.maxLength = kValueBoxLength;
    m_c.txtCoefficient.maxLength = kValueBoxLength;
    m_c.txtProductSummary.enabled = false;
}

void clsProductSetupRules::LoadProductSetupValues() {
    // Defaults for types 0 to 8; with no product setup object each one is default-constructed.
    for (quint8 t = 0; t < 9; ++t)
        typTypeDefaults[t] =
            gobjProductSetUp ? gobjProductSetUp->GetProductTypeDefaults(t) : ProductTypeDefaults{};
    colMeterData = gobjProductSetUp ? gobjProductSetUp->GetMeterinfo() : KeyedCollection();
    // The meter ID length is set before its text, so a long stored ID gets a limit that holds it.
    const QString meterId = colMeterData.Item(QStringLiteral("MeterID")).toString();
    m_c.txtMeterID.maxLength = MeterIdLength(meterId);
    m_c.txtMeterID.text = meterId;
    SetList(m_c.cboInputType, colMeterData.Item(QStringLiteral("InputType")).toInt(),
            &clsProductSetupRules::cboInputType_Click);
    SetList(m_c.cboDirection, colMeterData.Item(QStringLiteral("Direction")).toBool() ? 1 : 0,
            nullptr);
    for (int n = 1; n <= 8; ++n) {
        // Two separate reads: `working` takes the edits, and `loaded` stays untouched for
        // IsChanged and RestoreLoadedTable.
        ProductRecord working =
            gobjProductSetUp ? gobjProductSetUp->GetProductRecord(quint8(n)) : ProductRecord{};
        ProductRecord loaded =
            gobjProductSetUp ? gobjProductSetUp->GetProductRecord(quint8(n)) : ProductRecord{};
        NormalizeTable(working);
        NormalizeTable(loaded);
        typProducts[n - 1] = working;
        typOriginalProducts[n - 1] = loaded;
    }
    // Slot 0 is shown first; cboProdDscrpt_Click saves nothing while no type is selected, because
    // SaveDisplayedProduct returns at once on a negative type position.
    SetList(m_c.cboProdDscrpt, 0, &clsProductSetupRules::cboProdDscrpt_Click);
    const ProductRecord& r = typProducts[0];
    SetList(m_c.cboProductType, r.Type, &clsProductSetupRules::cboProductType_Click);
    m_c.txtProductName.text = r.ProductName;
    const int cal = CalPositionOf(r.CalNumber);
    // A record whose table is not listed leaves the list where it was; no message is shown at
    // load.
    if (cal >= 0) SetList(m_c.cboCalNumber, cal, &clsProductSetupRules::cboCalNumber_Click);
    SetList(m_c.cboPrintFormat, r.PFormat, &clsProductSetupRules::cboPrintFormat_Click);
    InitialDisplay();
}

void clsProductSetupRules::InitialDisplay() {
    // Sets up the boxes, check and grid for slot 0 only; later slots are shown by
    // cboProdDscrpt_Click and ShowProductDetails.
    const ProductRecord& r = typProducts[0];
    const bool sysTC = SystemTC();
    auto clearBoxes = [this](bool all) {
        for (TextBox* box : {&m_c.txtTemperature, &m_c.txtDensity, &m_c.txtCoefficient}) {
            box->text.clear();
            SetBox(*box, false);
        }
        strDensity.clear();
        strCoefficient.clear();
        if (all) strTemperature.clear();
    };
    // An unused slot is cleared but not returned from: with the system option on, the record's TC
    // still decides the rest.
    if (r.Type == kProductTypeUnused) {
        clearBoxes(false);
        m_c.tabTempValuesEnabled = false;
    }
    // Without the system option the check box is disabled and no value is shown.
    if (!sysTC) {
        m_c.chkTC.enabled = false;
        clearBoxes(false);
        m_c.tabTempValuesEnabled = false;
        return;
    }
    // A change of the check runs chkTC_Click, which fills the boxes through ShowProductDetails
    // before the steps below set them again.
    SetCheck(r.TC);
    if (!m_c.chkTC.checked) {
        // Unchecked: all three kept texts go, including the temperature.
        clearBoxes(true);
        return;
    }
    // Row 0 fills the boxes; only the value of the current compensation mode, density or
    // coefficient, is shown and kept.
    const TemperatureTableEntry row0 = RowAt(typProducts[0].TempTable, 0);
    SetBox(m_c.txtTemperature, false);
    m_c.txtDensity.enabled = true;
    m_c.txtCoefficient.enabled = true;
    m_c.txtTemperature.text = ShownText(row0.Temp);
    strTemperature = PlainText(row0.Temp);
    if (blnTempComp) {
        m_c.txtDensity.text = ShownText(row0.Density);
        strDensity = PlainText(row0.Density);
    } else {
        m_c.txtCoefficient.text = ShownText(row0.Coeff);
        strCoefficient = PlainText(row0.Coeff);
    }
    // The tab and the grid are enabled only for table types, with the grid of the current mode
    // filled from the record's rows.
    const bool table = IsTableProductType(r.Type);
    if (!blnTempComp) {
        SetBox(m_c.txtDensity, false);
        SetBox(m_c.txtCoefficient, true);
        if (table) {
            SetBox(m_c.txtTemperature, true);
            m_c.tabTempValuesEnabled = true;
            m_c.flxCoefficient.enabled = true;
            m_c.flxDensity.enabled = false;
            FillGrid(m_c.flxCoefficient, typProducts[0].TempTable, false);
        }
    } else {
        SetBox(m_c.txtCoefficient, false);
        SetBox(m_c.txtDensity, true);
        SetBox(m_c.txtTemperature, true);
        if (table) {
            m_c.tabTempValuesEnabled = true;
            m_c.flxDensity.enabled = true;
            m_c.flxCoefficient.enabled = false;
            FillGrid(m_c.flxDensity, typProducts[0].TempTable, true);
        }
    }
}

void clsProductSetupRules::cboInputType_Click() {
    // Input type position 5 disables the direction list.
    m_c.cboDirection.enabled = m_c.cboInputType.position != 5;
    const QString text = m_c.cboInputType.Text();
    // The tooltip is set only for texts longer than 18 characters; a shorter text leaves the
    // earlier tooltip in place.
    if (text.size() > 18) m_c.cboInputType.toolTip = text;
}

// --- Slots ---

void clsProductSetupRules::cboProdDscrpt_Click() {
    // The flag is saved and restored rather than cleared, so a nested call leaves an outer switch
    // still marked; RestoreLoadedTable does nothing while it is set.
    const bool outer = m_switching;
    m_switching = true;
    // Must come first: bytCurrentProduct and the controls still belong to the slot being left.
    SaveDisplayedProduct();
    const bool option = SystemTC();
    const int n = ShownSlot();
    const ProductRecord r = typProducts[n];
    // The pause lets the window settle; it processes no input, so no second switch can start
    // inside this one.
    if (switchPauseMs > 0) QThread::msleep(static_cast<unsigned long>(switchPauseMs));
    // Setting the type runs cboProductType_Click, which also sets the name; the record's name is
    // written right after.
    SetList(m_c.cboProductType, r.Type, &clsProductSetupRules::cboProductType_Click);
    m_c.txtProductName.text = r.ProductName;
    // Compensation shows as on only when the system option is on as well.
    SetCheck(r.TC && option);
    ShowProductDetails();
    const int cal = CalPositionOf(r.CalNumber);
    if (cal >= 0) {
        SetList(m_c.cboCalNumber, cal, &clsProductSetupRules::cboCalNumber_Click);
    } else if (!m_c.cboCalNumber.items.isEmpty()) {
        // The window is told first, so the new slot can be drawn before the message blocks.
        if (onSlotShown) onSlotShown();
        MessageBoxes().Show(Label(QStringLiteral("17140138")) + QString::number(r.CalNumber + 1) +
                                u' ' + Label(QStringLiteral("17140205")),
                            MsgButtons::OK, MsgIcon::Critical);
        // The first listed table stands in. SaveDisplayedProduct writes its number only if the
        // slot's settings change before the next save.
        SetList(m_c.cboCalNumber, 0, &clsProductSetupRules::cboCalNumber_Click);
    }
    SetList(m_c.cboPrintFormat, r.PFormat, &clsProductSetupRules::cboPrintFormat_Click);
    // The slot index is updated only after every handler has run for the new slot.
    bytCurrentProduct = quint8(n);
    UpdateProductSummary();
    // New references, so nothing the switch wrote counts as an edit of the user's.
    ShowSlotEntries();
    m_switching = outer;
}

void clsProductSetupRules::SaveDisplayedProduct() {
    const int t = m_c.cboProductType.position;
    // No type selected: nothing is written.
    if (t < 0) return;
    ProductRecord& r = typProducts[std::min<int>(bytCurrentProduct, 7)];
    WriteShownProduct(r, t);
    // The calibration shown differs from the record's only where the record's number has no
    // entry in the list; the list's first entry stands in for it.
    const int cal = m_c.cboCalNumber.position;
    // SameSettings compares with the snapshot from ShowSlotEntries; an untouched slot keeps its
    // unlisted number.
    if (cal >= 0 && cal < m_c.cboCalNumber.values.size() && !SameSettings(r, m_shownRecord))
        r.CalNumber = quint8(m_c.cboCalNumber.values[cal]);
}

void clsProductSetupRules::WriteShownProduct(ProductRecord& r, int t) {
    // Only what the user changed on the shown slot is written: a value nobody touched stays as
    // the record holds it now, also where the controls cannot show it (a kept text of seven
    // digits). A calibration or print format is written when the user chooses it.
    const bool option = SystemTC();
    // Each flag compares the control's current text with its reference from the last Show.
    const bool typeChanged =
        m_entries.Changed(QStringLiteral("cboProductType"), QString::number(t));
    const bool tcChanged = m_entries.Changed(
        QStringLiteral("chkTC"), m_c.chkTC.checked ? QStringLiteral("1") : QStringLiteral("0"));
    // The type is always written, changed or not.
    r.Type = quint8(t);
    if (m_entries.Changed(QStringLiteral("txtProductName"), m_c.txtProductName.text))
        r.ProductName = m_c.txtProductName.text.trimmed();
    // An unused slot keeps its value rows; TC is cleared only if the type or the check was
    // changed.
    if (t == kProductTypeUnused) {
        if (typeChanged || tcChanged) r.TC = false;
        return;
    }
    // TC follows the check only with the system option on and after a change.
    if (option && (typeChanged || tcChanged)) r.TC = m_c.chkTC.checked;
    // A compensated non-table type is rebuilt as a single row. Each value comes from its kept text
    // only when that text changed, otherwise from the old row 0.
    if (m_c.chkTC.checked && option && !IsTableProductType(r.Type)) {
        const TemperatureTableEntry old = RowAt(r.TempTable, 0);
        auto value = [this](Box box, float current) {
            const QString& kept = KeptOf(box);
            return m_entries.Changed(KeptName(box), kept) ? KeptValue(kept) : current;
        };
        r.TempTable = {TemperatureTableEntry{value(Box::Density, old.Density),
                                             value(Box::Coefficient, old.Coeff),
                                             value(Box::Temperature, old.Temp)}};
    }
    // A table product keeps its twelve rows, whatever its compensation.
    NormalizeTable(r);
}

void clsProductSetupRules::UpdateProductSummary() {
    QStringList ids;
    // Labels 17140107 to 17140118, twelve IDs, plus three more, fetched in one call.
    for (int i = 17140107; i <= 17140118; ++i) ids << Id(i);
    ids << QStringLiteral("17140141") << QStringLiteral("17140203") << QStringLiteral("17140204");
    const KeyedCollection labels = GetAllLabelsObject()->GetLanguageString(ids);
    auto label = [&labels](const char* id) { return labels.Item(QLatin1String(id)).toString(); };
    auto line = [&label](const char* id, const QString& value) {
        return label(id) + QStringLiteral(" = ") + value;
    };
    m_c.txtProductSummary.text.clear();
    m_c.txtProductSummary.enabled = true;
    QStringList lines;
    lines << line("17140141", m_c.txtProductName.text);
    lines << line("17140107", m_c.cboProductType.Text());
    // An unused type adds only the name and type lines.
    if (m_c.cboProductType.position != kProductTypeUnused) {
        if (m_c.chkTC.checked) {
            lines << label("17140204");
            lines << line("17140113", m_c.txtTemperature.text);
            if (blnTempComp)
                lines << line("17140115", m_c.txtDensity.text) + u' ' + label("17140116");
            else
                lines << line("17140117", m_c.txtCoefficient.text);
        } else {
            lines << label("17140203");
        }
        lines << line("17140108", m_c.cboCalNumber.Text());
        lines << line("17140109", m_c.cboPrintFormat.Text());
    }
    // Lines are joined with CR LF.
    m_c.txtProductSummary.text = lines.join(QStringLiteral("\r\n"));
    m_c.txtProductSummary.enabled = false;
}

void clsProductSetupRules::chkTC_Click() {
    ShowProductDetails();
    UpdateProductSummary();
}

void clsProductSetupRules::cboCalNumber_Click() {
    // Skipped while loading; the summary is built once the lists are complete.
    if (blnFormLoaded) UpdateProductSummary();
}

void clsProductSetupRules::cboPrintFormat_Click() {
    if (blnFormLoaded) UpdateProductSummary();
}

std::optional<Box> clsProductSetupRules::CopyGridRow(Grid grid, int row, const Box* focusedBox) {
    // Row 0 is accepted; it sets bytGridRow to 0, and then BoxEnter and CheckEntry write nothing
    // into a grid or table.
    if (row < 0 || row >= kGridRows) return std::nullopt;
    // An edited box that fails its check stops the copy, and that box is returned so the window
    // can give it the focus.
    if (const std::optional<Box> refused = CheckEditedBoxes(focusedBox)) return refused;
    const GridData& g = grid == Grid::Coefficient ? m_c.flxCoefficient : m_c.flxDensity;
    TextBox& box = grid == Grid::Coefficient ? m_c.txtCoefficient : m_c.txtDensity;
    QString& kept = grid == Grid::Coefficient ? strCoefficient : strDensity;
    // A cell shows the unit's symbol; the kept texts hold the PC's plain form.
    auto plain = [](const QString& cell) {
        bool ok = false;
        const float value = ConvertToSingle(cell, &ok);
        // A cell that does not parse leaves an empty kept text.
        return ok ? PlainText(value) : QString();
    };
    m_c.txtTemperature.text = g.cells[row][0];
    strTemperature = plain(g.cells[row][0]);
    box.text = g.cells[row][1];
    kept = plain(g.cells[row][1]);
    // Later checks of the boxes write into this grid row and table row row-1.
    bytGridRow = quint8(row);
    // The copied values become the references, so they count as unedited.
    ShowValueEntries();
    return std::nullopt;
}

// --- Type rules ---

void clsProductSetupRules::cboProductType_Click() {
    const int t = m_c.cboProductType.position;
    // Choosing a type replaces the name with the type's text and unchecks compensation.
    m_c.txtProductName.text = m_c.cboProductType.Text();
    SetCheck(false);
    // Choosing the record's own type returns its table to the loaded rows (skipped during a slot
    // switch).
    if (t >= 0 && t == typProducts[ShownSlot()].Type) RestoreLoadedTable(ShownSlot());
    const bool option = SystemTC();
    if (t == kProductTypeUnused) {
        SetBox(m_c.txtProductName, false);
        m_c.chkTC.enabled = false;
        ClearValueBoxes();
    } else {
        SetBox(m_c.txtProductName, true);
        m_c.chkTC.enabled = option;
        SetBox(m_c.txtTemperature, false);
        for (TextBox* box : {&m_c.txtDensity, &m_c.txtCoefficient}) {
            // Without the system option the density and coefficient texts are cleared; with it
            // they stay for ShowProductDetails.
            if (!option) box->text.clear();
            SetBox(*box, false);
        }
        // A non-table type empties every grid row, including row 0.
        if (!IsTableProductType(quint8(t))) {
            for (GridData* grid : {&m_c.flxCoefficient, &m_c.flxDensity})
                for (auto& row : grid->cells) row = {};
        }
    }
    if (option && t >= 0 && t != kProductTypeUnused) {
        ProductRecord& r = typProducts[ShownSlot()];
        // Only a type different from the record's gets the type's defaults, written into the
        // working record at once; the record's Type itself changes only on save.
        if (t != r.Type) {
            const QList<TemperatureTableEntry>& defaults = typTypeDefaults[t].DefaultTable;
            if (IsTableProductType(quint8(t))) {
                // A table type takes exactly twelve default rows.
                r.TempTable = TableRows(defaults);
            } else {
                if (r.TempTable.isEmpty()) r.TempTable.append(TemperatureTableEntry{});
                // Other types replace row 0 only; any further rows stay.
                r.TempTable[0] = RowAt(defaults, 0);
            }
        }
    }
    // The texts written here become references, so they are not taken as edits.
    ShowValueEntries();
    if (blnFormLoaded) UpdateProductSummary();
}

// --- Details ---

void clsProductSetupRules::ClearValueBoxes() {
    for (TextBox* box : {&m_c.txtTemperature, &m_c.txtDensity, &m_c.txtCoefficient}) {
        box->text.clear();
        SetBox(*box, false);
    }
    strTemperature.clear();
    strDensity.clear();
    strCoefficient.clear();
    // The values tab is disabled along with the boxes.
    m_c.tabTempValuesEnabled = false;
    ShowValueEntries();
}

void clsProductSetupRules::ClearDetails() {
    ClearValueBoxes();
    // Grid row 0 is left as it is.
    for (int r = 1; r < kGridRows; ++r) {
        m_c.flxDensity.cells[r] = {};
        m_c.flxCoefficient.cells[r] = {};
    }
}

void clsProductSetupRules::FillGrid(GridData& grid, const QList<TemperatureTableEntry>& source,
                                    bool density) {
    // Grid row r shows table row r-1; rows the source lacks show as zero.
    for (int r = 1; r < kGridRows; ++r) {
        const TemperatureTableEntry row = RowAt(source, r - 1);
        grid.cells[r][0] = ShownText(row.Temp);
        grid.cells[r][1] = ShownText(density ? row.Density : row.Coeff);
    }
}

void clsProductSetupRules::RestoreLoadedTable(int slot) {
    // Unticking compensation, or choosing the stored type, returns a table to its rows as
    // loaded; a slot switch keeps the slot's edits.
    if (m_switching) return;
    QList<TemperatureTableEntry>& working = typProducts[slot].TempTable;
    const QList<TemperatureTableEntry>& loaded = typOriginalProducts[slot].TempTable;
    // Only tables on both sides (more than one row) are restored, row by row over the rows both
    // have.
    if (working.size() > 1 && loaded.size() > 1) {
        for (int i = 0; i < working.size() && i < loaded.size(); ++i) working[i] = loaded[i];
    }
}

void clsProductSetupRules::ShowProductDetails() {
    const int s = ShownSlot();
    const int t = m_c.cboProductType.position;
    if (t < 0) return;
    ProductRecord& w = typProducts[s];
    // The listed type differs from the record's, i.e. a type change not yet saved.
    const bool pending = t != w.Type;
    if (pending && t == kProductTypeUnused) {
        ClearDetails();
        return;
    }
    if (!m_c.chkTC.checked) {
        // Unchecked: the boxes are cleared, and the loaded rows come back only when the type is
        // the record's own.
        ClearDetails();
        if (!pending) RestoreLoadedTable(s);
        return;
    }
    const bool table = IsTableProductType(quint8(t));
    // A pending table type replaces the working rows with the type's defaults.
    if (pending && table) w.TempTable = TableRows(typTypeDefaults[t].DefaultTable);
    const QList<TemperatureTableEntry> source =
        pending ? typTypeDefaults[t].DefaultTable : w.TempTable;
    m_c.tabTempValuesEnabled = true;
    const TemperatureTableEntry row0 = RowAt(source, 0);
    m_c.txtTemperature.text = ShownText(row0.Temp);
    m_c.txtDensity.text = ShownText(row0.Density);
    m_c.txtCoefficient.text = ShownText(row0.Coeff);
    strTemperature = PlainText(row0.Temp);
    strDensity = PlainText(row0.Density);
    strCoefficient = PlainText(row0.Coeff);
    if (t == kProductTypeUnused) {
        // A record kept compensated although the slot is not used.
        SetBox(m_c.txtCoefficient, !blnTempComp);
        SetBox(m_c.txtDensity, blnTempComp);
        SetBox(m_c.txtTemperature, blnTempComp);
        if (blnTempComp) {
            m_c.flxDensity.enabled = true;
            m_c.flxCoefficient.enabled = false;
        }
        ShowValueEntries();
        return;
    }
    if (!blnTempComp) {
        SetBox(m_c.txtTemperature, table);
        SetBox(m_c.txtDensity, false);
        SetBox(m_c.txtCoefficient, true);
        m_c.tabTempValuesEnabled = table;
        m_c.flxCoefficient.enabled = table;
        m_c.flxDensity.enabled = false;
        if (table) FillGrid(m_c.flxCoefficient, source, false);
    } else {
        SetBox(m_c.txtTemperature, true);
        SetBox(m_c.txtDensity, true);
        SetBox(m_c.txtCoefficient, false);
        m_c.tabTempValuesEnabled = table;
        m_c.flxCoefficient.enabled = false;
        m_c.flxDensity.enabled = table;
        if (table) FillGrid(m_c.flxDensity, source, true);
    }
    ShowValueEntries();
}

// --- The user's actions ---

std::optional<Box> clsProductSetupRules::SelectProduct(int position, const Box* focusedBox) {
    // Out of range or already shown: nothing happens.
    if (position < 0 || position >= m_c.cboProdDscrpt.items.size() ||
        position == m_c.cboProdDscrpt.position)
        return std::nullopt;
    // Checked while the list still shows the slot the boxes belong to.
    if (const std::optional<Box> refused = CheckEditedBoxes(focusedBox)) return refused;
    // Runs cboProdDscrpt_Click, which saves the slot being left.
    SetList(m_c.cboProdDscrpt, position, &clsProductSetupRules::cboProdDscrpt_Click);
    return std::nullopt;
}

void clsProductSetupRules::SelectProductType(int position) {
    SetList(m_c.cboProductType, position, &clsProductSetupRules::cboProductType_Click);
}

void clsProductSetupRules::SetTC(bool checked) {
    SetCheck(checked);
}

void clsProductSetupRules::SelectCalNumber(int position) {
    if (position < 0 || position >= m_c.cboCalNumber.values.size()) return;
    SetList(m_c.cboCalNumber, position, &clsProductSetupRules::cboCalNumber_Click);
    // Written into the record at once, unlike type and values, which are written on save.
    typProducts[std::min<int>(bytCurrentProduct, 7)].CalNumber =
        quint8(m_c.cboCalNumber.values[position]);
}

void clsProductSetupRules::SelectPrintFormat(int position) {
    if (position < 0 || position >= m_c.cboPrintFormat.items.size()) return;
    SetList(m_c.cboPrintFormat, position, &clsProductSetupRules::cboPrintFormat_Click);
    // Written into the record at once, like the calibration.
    typProducts[std::min<int>(bytCurrentProduct, 7)].PFormat = quint8(position);
}

void clsProductSetupRules::SelectDirection(int position) {
    SetList(m_c.cboDirection, position, nullptr);
}

void clsProductSetupRules::SelectInputType(int position) {
    SetList(m_c.cboInputType, position, &clsProductSetupRules::cboInputType_Click);
}

// Only the text changes; checks run on Enter and on leaving.
void clsProductSetupRules::SetBoxText(Box box, const QString& text) {
    BoxOf(box).text = text;
}

void clsProductSetupRules::SetProductName(const QString& text) {
    m_c.txtProductName.text = text;
}

void clsProductSetupRules::SetMeterID(const QString& text) {
    m_c.txtMeterID.text = text;
}

// --- Entry rules ---

EntryRule clsProductSetupRules::ValueRule(Box box) {
    // The temperature box gets a different flag here and in PasteValue.
    return DecimalRule(UnitDecimalChar(), box == Box::Temperature);
}

QChar clsProductSetupRules::FilterValueKey(Box box, const QString& text, int selectionLength,
                                           QChar key) const {
    // Backspace always passes. Another key is refused when the text without the selection already
    // fills the box: 8 characters and no selection is refused, while 8 with 2 selected leaves 6
    // and passes.
    if (key != QChar(kBackspace) && text.size() - selectionLength >= kValueBoxLength)
        return QChar();
    return FilterKey(ValueRule(box), key, text);
}

QChar clsProductSetupRules::FilterNameKey(const QString& text, int selectionLength,
                                          QChar key) const {
    if (key != QChar(kBackspace) && text.size() - selectionLength >= kNameLength) return QChar();
    return FilterKey(DeviceTextRule(), key, text);
}

QChar clsProductSetupRules::FilterMeterIdKey(const QString& text, int selectionLength,
                                             QChar key) const {
    if (key != QChar(kBackspace) && text.size() - selectionLength >= m_c.txtMeterID.maxLength)
        return QChar();
    return FilterKey(UpperCaseRule(), key, text);
}

QString clsProductSetupRules::PasteValue(Box box, const QString& text, int selectionStart,
                                         int selectionLength, const QString& pasted) const {
    return PasteNumber(text, selectionStart, selectionLength, pasted, UnitDecimalChar(),
                       box == Box::Temperature, kValueBoxLength);
}

QString clsProductSetupRules::PasteName(const QString& text, int selectionStart,
                                        int selectionLength, const QString& pasted) const {
    const QString kept = FilterText(DeviceTextRule(), pasted);
    // The room left after the selection is replaced: 10 characters with 3 selected gives 15 - 10 +
    // 3 = 8, so at most 8 filtered characters go in.
    const int room = kNameLength - int(text.size()) + selectionLength;
    return Splice(text, selectionStart, selectionLength, kept.left(std::max(room, 0)));
}

QString clsProductSetupRules::PasteMeterId(const QString& text, int selectionStart,
                                           int selectionLength, const QString& pasted) const {
    const QString kept = FilterText(UpperCaseRule(), pasted);
    const int room = m_c.txtMeterID.maxLength - int(text.size()) + selectionLength;
    return Splice(text, selectionStart, selectionLength, kept.left(std::max(room, 0)));
}

void clsProductSetupRules::BoxGotFocus(Box box) {
    // A box given the focus back after a failed check keeps the text being corrected.
    if (TakeFocusBack(box)) return;
    // The box shows its kept text with the user's decimal symbol. The temperature box is refreshed
    // only while the type matches the one recorded when it was last left.
    if (box != Box::Temperature || m_c.cboProductType.position == bytTemperatureType) {
        QString text = KeptOf(box);
        if (gstrDecimalSymbol == QLatin1String(",")) text.replace(u'.', u',');
        BoxOf(box).text = text;
    }
    // The shown and kept texts at focus-in become the references that EditedSinceCheck and
    // CheckEntry test.
    EntryState& entry = m_entries[BoxName(box)];
    entry.FocusIn(BoxOf(box).text);
    entry.Pass();
    m_entries[KeptName(box)].FocusIn(KeptOf(box));
}

void clsProductSetupRules::ShowProductInputError(quint8 code) const {
    const KeyedCollection labels = GetAllLabelsObject()->GetLanguageString(
        {QStringLiteral("00000026"), QStringLiteral("00000102")});
    // Code 2 picks one label; every other code picks the other.
    const QString text =
        labels.Item(code == 2 ? QStringLiteral("00000102") : QStringLiteral("00000026")).toString();
    MessageBoxes().Show(text, MsgButtons::OK, MsgIcon::None);
}

void clsProductSetupRules::ShowRangeMessage(const QString& low, const QString& high) const {
    const KeyedCollection labels = GetAllLabelsObject()->GetLanguageString(
        {QStringLiteral("00000018"), QStringLiteral("00000019")});
    MessageBoxes().Show(labels.Item(QStringLiteral("00000018")).toString() + u' ' + low + u' ' +
                            labels.Item(QStringLiteral("00000019")).toString() + u' ' + high,
                        MsgButtons::OK, MsgIcon::None);
}

void clsProductSetupRules::Range(Box box, double* low, double* high, QString* lowText,
                                 QString* highText) const {
    const int t = m_c.cboProductType.position;
    switch (box) {
        case Box::Temperature:
            *low = t == 2 ? -60.0 : 0.0;
            *high = 160.0;
            *lowText = SingleToText(float(*low));
            *highText = SingleToText(float(*high));
            return;
        case Box::Density: {
            float min = 0.0f, max = 0.0f;
            // A type 0 to 8 uses its own density limits.
            if (t >= 0 && t < 9) {
                min = typTypeDefaults[t].DensityMin;
                max = typTypeDefaults[t].DensityMax;
            } else {
                // No type of its own (a slot not used): the widest limits of all types.
                min = typTypeDefaults[0].DensityMin;
                max = typTypeDefaults[0].DensityMax;
                for (const ProductTypeDefaults& d : typTypeDefaults) {
                    min = std::min(min, d.DensityMin);
                    max = std::max(max, d.DensityMax);
                }
            }
            *low = min;
            *high = max;
            *lowText = SingleToText(min);
            *highText = SingleToText(max);
            return;
        }
        case Box::Coefficient:
            break;
    }
    *low = 0.0;
    *high = kCoefficientMax;
    *lowText = DoubleToText(0.0);
    *highText = DoubleToText(kCoefficientMax);
}

bool clsProductSetupRules::CheckBoxValue(Box box, const QString& text, double* value) const {
    bool ok = false;
    *value =
        box == Box::Coefficient ? ConvertToDouble(text, &ok) : double(ConvertToSingle(text, &ok));
    if (!ok) {
        ShowProductInputError(0);
        return false;
    }
    double low = 0, high = 0;
    QString lowText, highText;
    Range(box, &low, &high, &lowText, &highText);
    // Temperature and density are compared in single precision, so a value that equals a limit
    // once rounded to a single passes.
    const bool inRange = box == Box::Coefficient
                             ? (*value >= low && *value <= high)
                             : (float(*value) >= float(low) && float(*value) <= float(high));
    if (!inRange) {
        ShowRangeMessage(lowText, highText);
        return false;
    }
    return true;
}

bool clsProductSetupRules::BoxEnter(Box box) {
    // A refused text is checked again: Enter shows its message, as leaving the box does.
    if (m_entries[BoxName(box)].IsRefused() && !CheckBoxInPlace(box)) return true;
    const int t = m_c.cboProductType.position;
    // Types 2 and 8 are the ones with a grid.
    const bool table = t == 2 || t == 8;
    // Without a grid, Enter in the density or coefficient box does nothing.
    if (box != Box::Temperature && !table) return true;  // the filter refuses Enter there
    TextBox& edit = BoxOf(box);
    double value = 0.0;
    if (!CheckBoxValue(box, edit.text, &value)) {
        // A refused value empties the box.
        edit.text.clear();
        return false;
    }
    // Enter updates only the grid cell; the record's row is written by CheckEntry.
    if (bytGridRow != 0 && table) {
        const QString shown =
            box == Box::Coefficient ? FormatDouble(value) : FormatSingle(float(value));
        if (box == Box::Temperature)
            (blnTempComp ? m_c.flxDensity : m_c.flxCoefficient).cells[bytGridRow][0] = shown;
        else
            (box == Box::Density ? m_c.flxDensity : m_c.flxCoefficient).cells[bytGridRow][1] =
                shown;
    }
    return true;
}

bool clsProductSetupRules::BoxLostFocus(Box box) {
    const int t = m_c.cboProductType.position;
    // Recorded also while a press on Cancel keeps the box from being checked.
    if (box == Box::Temperature && t >= 0) bytTemperatureType = quint8(t);
    return CheckOnLeaving(box);
}

bool clsProductSetupRules::EditedSinceCheck(Box box) {
    // Compares with the text the box had at focus-in or at its last accepted check.
    return m_entries[BoxName(box)].EditedSinceFocusIn(BoxOf(box).text);
}

bool clsProductSetupRules::CheckEntry(Box box) {
    const int t = m_c.cboProductType.position;
    if (box == Box::Temperature && t >= 0) bytTemperatureType = quint8(t);
    TextBox& edit = BoxOf(box);
    QString& kept = KeptOf(box);
    EntryState& entry = m_entries[BoxName(box)];
    if (!entry.EditedSinceFocusIn(edit.text)) {
        // Not edited: nothing to check, the value stays as it was.
        kept = m_entries[KeptName(box)].FocusText();
        entry.Pass();
        return true;
    }
    // An empty box is refused, shows "0" in both texts and takes the focus back; it is not marked
    // refused.
    if (edit.text.isEmpty()) {
        ShowProductInputError(0);
        edit.text = QStringLiteral("0");
        kept = QStringLiteral("0");
        GiveFocusBack(box);
        return false;
    }
    double typed = 0.0;
    if (!CheckBoxValue(box, edit.text, &typed)) {
        GiveFocusBack(box);
        // Recorded as refused, so Enter checks it again.
        entry.Refuse(edit.text);
        return false;
    }
    entry.Pass();
    float stored = 0.0f;
    if (box == Box::Coefficient) {
        // The coefficient is truncated in double precision with a factor of 100000; the other
        // boxes use single precision with a factor of 10.
        const double cut = TruncateDouble(typed, 100000.0);
        kept = DoubleToText(cut);
        edit.text = FormatDouble(cut);
        stored = float(cut);
    } else {
        stored = TruncateSingle(float(typed), 10.0f);
        kept = PlainText(stored);
        edit.text = FormatSingle(stored);
    }
    // Only grid types with a data row selected write into the record: grid row 3 writes table row
    // 2, after NormalizeTable has made sure the twelve rows exist.
    if ((t == 2 || t == 8) && bytGridRow != 0 && bytGridRow < kGridRows) {
        ProductRecord& r = typProducts[ShownSlot()];
        NormalizeTable(r);
        TemperatureTableEntry& row = r.TempTable[bytGridRow - 1];
        if (box == Box::Temperature) {
            (blnTempComp ? m_c.flxDensity : m_c.flxCoefficient).cells[bytGridRow][0] = edit.text;
            row.Temp = stored;
        } else if (box == Box::Density) {
            m_c.flxDensity.cells[bytGridRow][1] = edit.text;
            row.Density = stored;
        } else {
            m_c.flxCoefficient.cells[bytGridRow][1] = edit.text;
            row.Coeff = stored;
        }
    }
    // The accepted text is the box's reference until it is edited again.
    entry.FocusIn(edit.text);
    m_entries[KeptName(box)].FocusIn(kept);
    // Not during loading.
    if (blnFormLoaded) UpdateProductSummary();
    return true;
}

void clsProductSetupRules::ProductNameLostFocus() {
    UpdateProductSummary();
}

void clsProductSetupRules::ShowHelp() const {
    ShowHelpTopic(ProgramFile(QStringLiteral("Tarvo.chm")), QStringLiteral("Fuel_Sources.htm"));
}

// --- OK ---

bool clsProductSetupRules::SameSettings(const ProductRecord& a, const ProductRecord& b) const {
    // Row 0 compares the temperature and only the value of the current mode; table types compare
    // all twelve rows.
    if (a.ProductName != b.ProductName || a.TC != b.TC || a.CalNumber != b.CalNumber ||
        a.PFormat != b.PFormat || a.Type != b.Type)
        return false;
    const TemperatureTableEntry a0 = RowAt(a.TempTable, 0);
    const TemperatureTableEntry b0 = RowAt(b.TempTable, 0);
    if (a0.Temp != b0.Temp) return false;
    if (blnTempComp ? a0.Density != b0.Density : a0.Coeff != b0.Coeff) return false;
    if (IsTableProductType(a.Type)) {
        for (int r = 0; r < kTableRowCount; ++r)
            if (!(RowAt(a.TempTable, r) == RowAt(b.TempTable, r))) return false;
    }
    return true;
}

bool clsProductSetupRules::IsChanged() const {
    // The meter fields are compared with the data as loaded or last saved, then each slot with its
    // original.
    if (m_c.txtMeterID.text != colMeterData.Item(QStringLiteral("MeterID")).toString()) return true;
    if (m_c.cboInputType.position != colMeterData.Item(QStringLiteral("InputType")).toInt())
        return true;
    if (m_c.cboDirection.position !=
        (colMeterData.Item(QStringLiteral("Direction")).toBool() ? 1 : 0))
        return true;
    for (int i = 0; i < 8; ++i)
        if (!SameSettings(typProducts[i], typOriginalProducts[i])) return true;
    return false;
}

OkResult clsProductSetupRules::OK(const Box* focusedBox) {
    // Every value the boxes show is checked before it is stored; a refused text never is.
    if (CheckEditedBoxes(focusedBox)) return OkResult::StayOpen;
    // The shown slot is written into its record before the comparison.
    SaveDisplayedProduct();
    // Nothing changed: the sheet closes without a login or a write.
    if (!IsChanged()) return OkResult::Close;
    // A login is asked for only when there is something to store; declining it keeps the sheet
    // open, and gblnLoginCancel is reset either way.
    if (!GetCCLoginInfoObject()->GetCCLoginStatus()) {
        const bool loggedIn = MainWindow().ShowCCLogin();
        gblnLoginCancel = false;
        if (!loggedIn) return OkResult::StayOpen;
    }
    KeyedCollection meter;
    meter.Add(QStringLiteral("MeterID"), m_c.txtMeterID.text.trimmed());
    meter.Add(QStringLiteral("InputType"), m_c.cboInputType.position);
    meter.Add(QStringLiteral("Direction"), m_c.cboDirection.position);
    // colMeterData now holds the saved values, so a later IsChanged compares against them.
    colMeterData = meter;
    if (gobjProductSetUp) {
        gobjProductSetUp->SetMeterInfo(colMeterData);
        // All eight records are written, changed or not, by index 0 to 7.
        for (quint8 i = 0; i < 8; ++i) gobjProductSetUp->SetProductRecord(typProducts[i], i);
    }
    return OkResult::Close;
}

}  // namespace product_setup
