/*
 * Holds the meter calibration sheet's state and rules without widgets: the list of calibration
 * tables used by products, the auto and multi-point tabs, the volume boxes and the exchanges with
 * the calibration unit. Load builds the list from the product setup, and SelectEntry and SelectTab
 * clear the accepted volumes. The column boxes show the model's rates and K-factors. Volume boxes
 * are checked on leaving through CheckOnLeaving and before sending through CheckEditedBoxes. An
 * accepted value is kept with its box and text. VolumeDispensed sends it to the unit and KFactor
 * reads values back. Both set m_busy, which blocks selection, tab changes and closing.
 */
#include "editors/product/MeterCalibrationRules.h"

#include <QVariant>

#include "core/EntryFilters.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modDecimalThousand.h"
#include "core/modServices.h"
#include "model/DisplayPatternBuilder.h"
#include "model/clsCCLoginInfo.h"
#include "model/clsCalibration.h"
#include "model/clsDisplaySyntax.h"
#include "model/clsProductSetUp.h"

namespace meter_calibration {

namespace {

constexpr quint8 kUnitReady = 3;
constexpr int kProducts = 8;

// CalibrationUnitOperations answers gNoOperations until SetCalibrationUnitOperations installs an
// instance; passing null brings the default back.
ICalibrationUnitOperations gNoOperations;
ICalibrationUnitOperations* gOperations = nullptr;

QString PlainText(float value) {
    return SingleToText(value);
}

QString UnitText(const QVariant& value) {
    return FormatDisplayNumber(value);
}

}  // namespace

ICalibrationUnitOperations& CalibrationUnitOperations() {
    return gOperations ? *gOperations : gNoOperations;
}

void SetCalibrationUnitOperations(ICalibrationUnitOperations* instance) {
    gOperations = instance;
}

// An unknown kind gives an empty id, and ShowCalibrationMessage then shows nothing.
QString MessageLabelId(quint8 kind) {
    switch (kind) {
        case kMsgNotReady:
            return QStringLiteral("00000014");
        case kMsgExchangeFailed:
            return QStringLiteral("00000011");
        case kMsgEmptyVolume:
            return QStringLiteral("00000026");
        case kMsgOutOfRange:
            return QStringLiteral("00000080");
        case kMsgBusy:
            return QStringLiteral("00000095");
        case kMsgNoCalibration:
            return QStringLiteral("00000119");
        default:
            return QString();
    }
}

void ShowCalibrationMessage(quint8 kind) {
    const QString id = MessageLabelId(kind);
    if (id.isEmpty()) return;
    MessageBoxes().Show(GetLabelText(id), MsgButtons::OK, MsgIcon::None);
}

// ---- Loading, list and tabs -------------------------------------------------------------------

bool clsMeterCalibrationRules::Load() {
    m_busy = false;
    blnCancelPressed = false;
    // The window and its boxes are new.
    tab = 0;
    txtAutoVolume.clear();
    txtAutoCounts.clear();
    txtCalb.fill(QString());
    ForgetVolumes();
    m_entries.Clear();
    m_lastEdited = kAutoVolume;
    ForgetFocusBack();
    bool shown = false;
    ShowCalibrationValues(&shown);
    return shown;
}

void clsMeterCalibrationRules::ShowCalibrationValues(bool* shown) {
    // The list is rebuilt from scratch. bytCalNumbers maps each list position to its table number,
    // and positions with no table hold kNoEntry.
    cmdVolDispEnabled = false;
    bytCalNumbers.fill(kNoEntry);
    entries.clear();
    listIndex = -1;
    QList<ProductRecord> products;
    if (gobjProductSetUp) {
        for (quint8 n = 1; n <= kProducts; ++n) products << gobjProductSetUp->GetProductRecord(n);
    }
    const QString caption = GetLabelText(QStringLiteral("18180214"));
    int e = 0;
    // A table is listed once when any used product names it as its CalNumber. List captions count
    // from 1, so table 0 shows as the caption followed by 1.
    for (quint8 t = 0; t < kCalibTableCount; ++t) {
        bool used = false;
        for (const ProductRecord& product : products)
            used = used || (product.Type != kProductTypeUnused && product.CalNumber == t);
        if (!used) continue;
        bytCalNumbers[size_t(e++)] = t;
        entries << caption + u' ' + QString::number(t + 1);
    }
    // With no listed table or no model, the message is shown and Load reports that nothing was
    // shown.
    if (e == 0 || !gobjCalibration) {
        ShowCalibrationMessage(kMsgNoCalibration);
        *shown = false;
        return;
    }
    SelectEntry(0);
    // This is set here as well because SelectEntry reads the auto K-factor only when the index
    // differs from bytLastListIndex, which Load does not reset.
    txtAutoCounts = PlainText(gobjCalibration->GetAutoKFactor(bytCalNumbers[0]));
    cmdVolDispEnabled = false;
    cmdKFactorEnabled = true;
    quint8 decimal = 0;
    if (gobjDisplaySyntax)
        decimal = quint8(gobjDisplaySyntax->GetDecimalThousandSymbol()
                             .Item(QStringLiteral("DecimalSymbol"))
                             .toInt());
    // A DecimalSymbol setting of 0 gives "."; any other value gives ",". The key filter and the
    // paste both use this symbol.
    strDecimalSymbol = decimal == 0 ? QStringLiteral(".") : QStringLiteral(",");
    *shown = true;
}

quint8 clsMeterCalibrationRules::SelectedTable() const {
    // With nothing selected, the answer is kNoEntry.
    if (listIndex < 0 || listIndex >= int(bytCalNumbers.size())) return kNoEntry;
    return bytCalNumbers[size_t(listIndex)];
}

void clsMeterCalibrationRules::ShowColumns(quint8 table) {
    // The columns show the model's values, also those that a read stored meanwhile.
    const CalibTable values =
        gobjCalibration ? gobjCalibration->GetCalibTable(table) : CalibTable{};
    for (int r = 0; r < kVolumeBoxes; ++r) {
        // Row r's rate goes to txtCalb[r + 8] and its K-factor to txtCalb[r + 16]; row 2, for
        // example, fills boxes 10 and 18.
        txtCalb[size_t(r + 8)] = PlainText(values.CalbRate[size_t(r)]);
        txtCalb[size_t(r + 16)] = PlainText(values.KFactor[size_t(r)]);
    }
}

void clsMeterCalibrationRules::SelectEntry(int index) {
    if (m_busy || index < 0 || index >= entries.size()) return;
    const quint8 table = bytCalNumbers[size_t(index)];
    if (table == kNoEntry) return;
    listIndex = index;
    // Choosing a different table clears every volume box and the accepted volumes. Choosing the
    // same one again keeps them and only refreshes the columns.
    if (index != bytLastListIndex) {
        for (int box = 0; box < kVolumeBoxes; ++box) ShowVolumeText(box, QString());
        ShowVolumeText(kAutoVolume, QString());
        ForgetVolumes();
        if (gobjCalibration) txtAutoCounts = PlainText(gobjCalibration->GetAutoKFactor(table));
    }
    bytLastListIndex = index;
    ShowColumns(table);
    // When the current tab's first box is empty, the buttons return to K-factor enabled and
    // dispense disabled.
    if ((tab == 0 && txtAutoVolume.isEmpty()) || (tab == 1 && txtCalb[0].isEmpty())) {
        cmdVolDispEnabled = false;
        cmdKFactorEnabled = true;
    }
}

void clsMeterCalibrationRules::SelectTab(int newTab) {
    if (m_busy || newTab == tab || newTab < 0 || newTab > 1) return;
    tab = newTab;
    ForgetVolumes();
    if (tab == 1) {
        // The multi-point tab starts with boxes 1 and up showing "0". They are written through
        // ShowVolumeText, so the 0 counts as unedited; box 0 keeps its text.
        for (int box = 1; box < kVolumeBoxes; ++box) ShowVolumeText(box, QStringLiteral("0"));
        cmdVolDispEnabled = false;
        cmdKFactorEnabled = true;
    } else if (txtAutoVolume.isEmpty()) {
        cmdVolDispEnabled = false;
        cmdKFactorEnabled = true;
    }
}

bool clsMeterCalibrationRules::Close() {
    // While an exchange runs, the sheet stays open and the busy message is shown.
    if (m_busy) {
        ShowCalibrationMessage(kMsgBusy);
        return false;
    }
    ForgetVolumes();
    return true;
}

// ---- Volumes ------------------------------------------------------------------------------------

void clsMeterCalibrationRules::ForgetAutoVolume() {
    blnAutoVolumeValid = false;
    sngAutoVolume = 0.0f;
}

void clsMeterCalibrationRules::ForgetMultiVolume() {
    blnMultiVolumeValid = false;
    sngMultiVolume = 0.0f;
    bytCalibRow = 0;
}

void clsMeterCalibrationRules::ForgetVolumes() {
    ForgetAutoVolume();
    ForgetMultiVolume();
}

QChar clsMeterCalibrationRules::FilterKey(const QString& text, int selectionLength,
                                          QChar key) const {
    if (key == QChar(kBackspace)) return key;
    // Once the text outside the selection holds kMaxVolumeLength characters, every key except
    // Backspace is refused. Typing over a selection frees the selected characters.
    if (text.size() - selectionLength >= kMaxVolumeLength) return QChar();
    const QChar symbol = strDecimalSymbol.isEmpty() ? u'.' : strDecimalSymbol.at(0);
    return ::FilterKey(DecimalRule(symbol, false), key, text);
}

QString clsMeterCalibrationRules::Paste(const QString& text, int selectionStart,
                                        int selectionLength, const QString& pasted) const {
    const QChar symbol = strDecimalSymbol.isEmpty() ? u'.' : strDecimalSymbol.at(0);
    return PasteNumber(text, selectionStart, selectionLength, pasted, symbol, false,
                       kMaxVolumeLength);
}

void clsMeterCalibrationRules::ChangeRule(int box) {
    // On the auto box, text enables dispensing and an empty box enables the K-factor read. Any
    // edit of a multi-point box enables dispensing instead.
    if (box == kAutoVolume) {
        cmdKFactorEnabled = txtAutoVolume.isEmpty();
        cmdVolDispEnabled = !txtAutoVolume.isEmpty();
    } else {
        cmdKFactorEnabled = false;
        cmdVolDispEnabled = true;
    }
}

void clsMeterCalibrationRules::SetVolumeText(int box, const QString& text) {
    if (box != kAutoVolume && (box < 0 || box >= kVolumeBoxes)) return;
    // Only the user's edits, through this method, move m_lastEdited; ShowVolumeText writes without
    // it.
    m_lastEdited = box;
    WriteVolumeText(box, text);
}

void clsMeterCalibrationRules::WriteVolumeText(int box, const QString& text) {
    QString& shown = box == kAutoVolume ? txtAutoVolume : txtCalb[size_t(box)];
    // Writing the same text changes nothing, so the buttons keep their state.
    if (shown == text) return;
    shown = text;
    // Emptying the auto box, or the multi-point box whose volume was accepted, drops that accepted
    // volume.
    if (text.isEmpty()) {
        if (box == kAutoVolume)
            ForgetAutoVolume();
        else if (box == bytCalibRow)
            ForgetMultiVolume();
    }
    ChangeRule(box);
}

QString clsMeterCalibrationRules::VolumeBoxName(int box) {
    return box == kAutoVolume ? QStringLiteral("txtAutoVolume")
                              : QStringLiteral("txtCalb%1").arg(box);
}

const QString& clsMeterCalibrationRules::VolumeText(int box) const {
    return box == kAutoVolume ? txtAutoVolume : txtCalb[size_t(std::clamp(box, 0, 7))];
}

void clsMeterCalibrationRules::ShowVolumeText(int box, const QString& text) {
    WriteVolumeText(box, text);
    // The text is recorded as shown, so EditedSinceCheck treats it as unedited.
    m_entries[VolumeBoxName(box)].Show(text);
}

void clsMeterCalibrationRules::VolumeGotFocus(int box) {
    if (TakeFocusBack(box)) return;  // back for correction: still the entry being made
    // The text the box holds on a new entry becomes the reference for EditedSinceCheck.
    m_entries[VolumeBoxName(box)].FocusIn(VolumeText(box));
}

QList<int> clsMeterCalibrationRules::EntryBoxes() const {
    // The auto tab checks only the auto box.
    if (tab == 0) return {kAutoVolume};
    // The multi-point tab sends the volume of the box accepted last: the box edited last.
    if (m_lastEdited >= 0 && m_lastEdited < kVolumeBoxes) return {m_lastEdited};
    return {};
}

bool clsMeterCalibrationRules::EditedSinceCheck(int box) {
    // Against the text the box showed when its volume was accepted or the sheet wrote it, so an
    // edit left unchecked (after a press on Cancel) stays an edit when the box is entered again.
    const EntryState* entry = m_entries.Find(VolumeBoxName(box));
    // A box that was never shown or entered counts as edited.
    return !entry || entry->Changed(VolumeText(box));
}

bool clsMeterCalibrationRules::VolumeLostFocus(int box) {
    if (box != kAutoVolume && (box < 0 || box >= kVolumeBoxes)) return true;
    // No check runs while an exchange is under way.
    if (m_busy) return true;
    return CheckOnLeaving(box);
}

bool clsMeterCalibrationRules::CheckEntry(int box) {
    const bool automatic = box == kAutoVolume;
    const QString text = VolumeText(box);
    // Not edited (an empty box, or the 0 the multi-point tab shows): nothing to check.
    if (!EditedSinceCheck(box)) return true;
    if (text.isEmpty()) {
        ShowCalibrationMessage(kMsgEmptyVolume);
        if (automatic) SelectTab(0);
        GiveFocusBack(box);
        return false;
    }
    bool ok = false;
    const float value = ConvertToSingle(text, &ok);
    // Text that does not convert, or that fails IsValueInDisplayRange, is reported as out of
    // range.
    if (!ok || !IsValueInDisplayRange(0, text, QVariant(0))) {
        ShowCalibrationMessage(kMsgOutOfRange);
        SelectTab(automatic ? 0 : 1);
        GiveFocusBack(box);
        return false;
    }
    if (automatic) {
        // The auto volume is rewritten in the display's number form. That form becomes its
        // reference text, so the rewrite does not count as a new edit.
        const QString shown = UnitText(QVariant::fromValue(value));
        WriteVolumeText(kAutoVolume, shown);
        blnAutoVolumeValid = true;
        sngAutoVolume = value;
        m_entries[VolumeBoxName(kAutoVolume)].Show(shown);
    } else {
        blnMultiVolumeValid = true;
        sngMultiVolume = value;
        // The multi-point box accepted last decides which point VolumeDispensed sends and which
        // point ReadOnePoint reads.
        bytCalibRow = box;
        m_entries[VolumeBoxName(box)].Show(text);
    }
    cmdKFactorEnabled = false;
    cmdVolDispEnabled = true;
    return true;
}

// ---- Exchanges ----------------------------------------------------------------------------------

void clsMeterCalibrationRules::Changed() const {
    if (onChanged) onChanged();
}

void clsMeterCalibrationRules::SetBusy(bool busy) {
    m_busy = busy;
    Changed();
}

void clsMeterCalibrationRules::VolumeDispensed() {
    const quint8 table = SelectedTable();
    if (m_busy || table == kNoEntry || !gobjCalibration) return;
    // An edit the checks on leaving did not see (a press on Cancel turned them off) is checked
    // now; refused, nothing is sent.
    if (CheckEditedBoxes(nullptr)) return;
    clsCCLoginInfo* login = GetCCLoginInfoObject();
    bool loggedIn = login->GetCCLoginStatus();
    if (!loggedIn) {
        // Only the dialog's OK counts; anything else is a cancel.
        loggedIn = MainWindow().ShowCCLogin();
        gblnLoginCancel = false;
    }
    ICalibrationUnitOperations& unit = CalibrationUnitOperations();
    // Busy is set before the status query, and each return from here clears it again.
    SetBusy(true);
    if (!loggedIn || unit.GetQDTStatus() != kUnitReady) {
        ShowCalibrationMessage(kMsgNotReady);
        SetBusy(false);
        return;
    }
    cmdVolDispEnabled = false;
    // Only a volume that its box still shows as it was accepted is sent, for that box's point.
    const bool automatic = tab == 0;
    const bool sendable =
        automatic
            ? blnAutoVolumeValid && !m_entries.Changed(VolumeBoxName(kAutoVolume), txtAutoVolume)
            : blnMultiVolumeValid &&
                  !m_entries.Changed(VolumeBoxName(bytCalibRow), txtCalb[size_t(bytCalibRow)]);
    if (!sendable) {
        SetBusy(false);
        return;
    }
    // The auto volume always goes to point 1, while multi-point box n goes to point n + 1, so box
    // 0 is point 1.
    if (automatic)
        gobjCalibration->SetNTCVolume(table, 1, sngAutoVolume);
    else
        gobjCalibration->SetNTCVolume(table, quint8(bytCalibRow + 1), sngMultiVolume);
    // DownloadCalibration gets 0 for the auto tab and 1 for the multi-point tab.
    if (!unit.DownloadCalibration(automatic ? 0 : 1)) {
        ShowCalibrationMessage(kMsgExchangeFailed);
        SetBusy(false);
        return;
    }
    cmdVolDispEnabled = false;
    cmdKFactorEnabled = true;
    SetBusy(false);
}

void clsMeterCalibrationRules::KFactor() {
    const quint8 table = SelectedTable();
    if (m_busy || table == kNoEntry || !gobjCalibration) return;
    ICalibrationUnitOperations& unit = CalibrationUnitOperations();
    cmdKFactorEnabled = false;
    SetBusy(true);
    const quint8 state = unit.GetQDTStatus();
    if (state != kUnitReady) {
        MessageBoxes().Show(unit.ConnectionStatusText(state), MsgButtons::OK, MsgIcon::Critical);
        cmdKFactorEnabled = true;
        SetBusy(false);
        return;
    }
    if (tab == 0) {
        // An auto volume that was not accepted is written as 0 before the point-1 upload.
        gobjCalibration->SetNTCVolume(table, 1, blnAutoVolumeValid ? sngAutoVolume : 0.0f);
        const bool ok = unit.UploadCalbValues(1, table);
        cmdKFactorEnabled = true;
        if (ok)
            txtAutoCounts = PlainText(gobjCalibration->GetAutoKFactor(table));
        else
            ShowCalibrationMessage(kMsgExchangeFailed);
        SetBusy(false);
        return;
    }
    // Only with every volume box empty is the whole table read.
    bool allEmpty = true;
    for (int box = 0; box < kVolumeBoxes; ++box)
        allEmpty = allEmpty && txtCalb[size_t(box)].isEmpty();
    // Both reads end by clearing busy, which is why KFactor returns here with it still set.
    if (allEmpty)
        ReadWholeTable(table);
    else
        ReadOnePoint(table);
}

void clsMeterCalibrationRules::ReadOnePoint(quint8 table) {
    ICalibrationUnitOperations& unit = CalibrationUnitOperations();
    // The point read is the box accepted last, bytCalibRow. After ForgetMultiVolume that is box 0,
    // so point 1 is read.
    const int row = bytCalibRow;
    const quint8 point = quint8(row + 1);
    gobjCalibration->SetNTCVolume(table, point, 0.0f);
    cmdKFactorEnabled = false;
    // The volume box of the next point to calibrate gets "0".
    for (int box = 1; box < kVolumeBoxes; ++box) {
        if (txtCalb[size_t(box)].isEmpty() && !txtCalb[size_t(box - 1)].isEmpty()) {
            ShowVolumeText(box, QStringLiteral("0"));
            break;
        }
    }
    // The new box text is reported to onChanged before the upload runs.
    Changed();
    if (!unit.UploadCalbValues(point, table)) {
        ShowCalibrationMessage(kMsgExchangeFailed);
        cmdKFactorEnabled = true;
        SetBusy(false);
        return;
    }
    const KeyedCollection values = gobjCalibration->GetMultiCalbValues(table);
    // Point n's rate and K-factor come from the keys CalbRate n and KFactor n, shown in the
    // display's number form.
    txtCalb[size_t(row + 8)] = UnitText(values.Item(QStringLiteral("CalbRate%1").arg(point)));
    txtCalb[size_t(row + 16)] = UnitText(values.Item(QStringLiteral("KFactor%1").arg(point)));
    cmdKFactorEnabled = false;
    SetBusy(false);
}

void clsMeterCalibrationRules::ReadWholeTable(quint8 table) {
    ICalibrationUnitOperations& unit = CalibrationUnitOperations();
    cmdVolDispEnabled = false;
    // Points run from 1 up, each zeroed and then uploaded. A failure stops the loop, and the
    // points read so far stay shown.
    for (quint8 point = 1; point <= kVolumeBoxes; ++point) {
        gobjCalibration->SetNTCVolume(table, point, 0.0f);
        if (!unit.UploadCalbValues(point, table)) {
            ShowCalibrationMessage(kMsgExchangeFailed);
            break;
        }
        const KeyedCollection values = gobjCalibration->GetMultiCalbValues(table);
        // Point n's rate lands in txtCalb[n + 7], the same box that ShowColumns fills for row n -
        // 1.
        txtCalb[size_t(point + 7)] =
            PlainText(values.Item(QStringLiteral("CalbRate%1").arg(point)).toFloat());
        txtCalb[size_t(point + 15)] =
            PlainText(values.Item(QStringLiteral("KFactor%1").arg(point)).toFloat());
        // Each point read is reported at once, not after the whole table.
        Changed();
    }
    // Both buttons come back enabled whether or not every point was read.
    cmdKFactorEnabled = true;
    cmdVolDispEnabled = true;
    SetBusy(false);
}

void clsMeterCalibrationRules::ShowHelp() const {
    ShowHelpTopic(ProgramFile(QStringLiteral("Tarvo.chm")), kHelpTopic);
}

}  // namespace meter_calibration
