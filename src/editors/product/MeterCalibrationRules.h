#pragma once
// The rules of the at-site meter calibration sheet, without widgets: the list of calibration
// tables in use, the tab rules, the volume boxes with their key filter and checks, the two unit
// exchanges (Volume Dispensed sends a measured volume, K Factor reads points back) and the busy
// state that guards them.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "core/EntryState.h"
#include "core/EntryBoxChecks.h"

namespace meter_calibration {

// The exchanges with the unit. The application installs the transfer object's; until then the
// port reads as closed and every exchange fails.
class ICalibrationUnitOperations {
  public:
    virtual ~ICalibrationUnitOperations() = default;
    // The unit state: 0 port closed, 3 ready, 102 to 104 not ready. Shows nothing.
    virtual quint8 GetQDTStatus() { return 0; }
    // The text that names a unit state.
    virtual QString ConnectionStatusText(quint8 /*state*/) { return QString(); }
    // Mode 0 (single point) or 1 (multi-point): sends the pending step of the calibration model.
    virtual bool DownloadCalibration(quint8 /*mode*/) { return false; }
    // Reads point `point` (1 to 8) of table `table` into the calibration model.
    virtual bool UploadCalbValues(quint8 /*point*/, quint8 /*table*/) { return false; }
};

ICalibrationUnitOperations& CalibrationUnitOperations();
void SetCalibrationUnitOperations(ICalibrationUnitOperations* instance);  // nullptr: none

constexpr int kVolumeBoxes = 8;  // txtCalb(0..7): the volumes of points 1 to 8
constexpr int kCalbBoxes = 24;   // then the flow rates (8..15) and K-factors (16..23)
constexpr int kMaxVolumeLength = 8;
constexpr int kAutoVolume = -1;  // the box index of txtAutoVolume
constexpr quint8 kNoEntry = 9;   // bytCalNumbers: a position without a list entry

// The sheet's messages, by kind.
enum MessageKind : quint8 {
    kMsgNotReady = 0,
    kMsgExchangeFailed = 1,
    kMsgEmptyVolume = 2,
    kMsgOutOfRange = 4,
    kMsgBusy = 5,
    kMsgNoCalibration = 7,
};

// The text of a message kind's label.
QString MessageLabelId(quint8 kind);
// The built-in texts.
inline const QString kWaitNotice = QStringLiteral("Please Wait... Communication In Progress");
inline const QString kHelpTopic = QStringLiteral("Meter_Calibration_At_Site.htm");

// The volume boxes are named by their index: kAutoVolume, or 0 to 7 for txtCalb(0..7).
class clsMeterCalibrationRules : public EntryBoxChecks<int> {
  public:
    // Loads the sheet: tab 0, the list of calibration tables in use with entry 0 selected.
    // False when no active product uses a table (message kind 7 shown): the sheet is not shown.
    bool Load();
    // The sheet is to close (OK, Cancel or the close box). False while an exchange runs
    // (message kind 5 shown). Closing forgets the accepted volumes.
    bool Close();

    void SelectEntry(int index);  // cboProduct
    void SelectTab(int tab);      // tabCalibrate

    // A typed key into a volume box: the key, or a null QChar when refused.
    QChar FilterKey(const QString& text, int selectionLength, QChar key) const;
    // A paste into a volume box: the new text, or a null QString when refused.
    QString Paste(const QString& text, int selectionStart, int selectionLength,
                  const QString& pasted) const;
    // The user changed the text of a volume box (kAutoVolume or 0 to 7).
    void SetVolumeText(int box, const QString& text);
    // The focus came into a volume box.
    void VolumeGotFocus(int box);
    // The focus left a volume box. False: the message was shown and the box takes the focus
    // back (the tab may have changed, see `tab`). A box left with the text its volume was
    // accepted with, or the sheet put into it, passes unchecked and changes nothing. No check
    // runs after a press on Cancel.
    bool VolumeLostFocus(int box);

    // cmdVolDisp. The unit gets the volume its box shows: the box whose volume is sent is
    // checked first when it was edited since its last check, also after a press on Cancel;
    // refused (its message shown), nothing is sent.
    void VolumeDispensed();
    void KFactor();         // cmdKFactor
    void ShowHelp() const;  // F1

    bool IsBusy() const { return m_busy; }
    // The calibration number of the selected entry (0 to 3), kNoEntry when there is none.
    quint8 SelectedTable() const;
    // Told whenever an exchange starts, shows a point and ends, so the window can redraw
    // while the unit is waited for.
    std::function<void()> onChanged;

    // What the window shows. While an exchange runs, the window also disables everything that
    // starts one or changes the selection, whatever the two button flags say.
    QStringList entries;  // cboProduct
    int listIndex = -1;
    int tab = 0;
    QString txtAutoVolume;
    QString txtAutoCounts;
    std::array<QString, kCalbBoxes> txtCalb{};
    bool cmdVolDispEnabled = false;
    bool cmdKFactorEnabled = true;

    // The sheet's state.
    std::array<quint8, 4> bytCalNumbers{kNoEntry, kNoEntry, kNoEntry, kNoEntry};
    int bytLastListIndex = 0;
    QString strDecimalSymbol = QStringLiteral(".");
    bool blnAutoVolumeValid = false;
    float sngAutoVolume = 0.0f;
    bool blnMultiVolumeValid = false;
    float sngMultiVolume = 0.0f;
    int bytCalibRow = 0;

  protected:
    // The check of a volume box as leaving it runs it, whatever a press on Cancel.
    bool CheckEntry(int box) override;
    // The volume box of the current tab whose volume Volume Dispensed sends.
    QList<int> EntryBoxes() const override;
    bool EditedSinceCheck(int box) override;

  private:
    void ShowCalibrationValues(bool* shown);
    void ShowColumns(quint8 table);
    void ForgetVolumes();
    void ForgetAutoVolume();
    void ForgetMultiVolume();
    void ChangeRule(int box);
    void ReadOnePoint(quint8 table);
    void ReadWholeTable(quint8 table);
    void SetBusy(bool busy);
    void Changed() const;
    // A volume box's text changed, typed or written by the sheet: the change rules.
    void WriteVolumeText(int box, const QString& text);
    // The sheet puts `text` into a volume box: no edit of the user's.
    void ShowVolumeText(int box, const QString& text);
    const QString& VolumeText(int box) const;

    // The object name of a volume box (kAutoVolume or 0 to 7).
    static QString VolumeBoxName(int box);

    bool m_busy = false;
    // Per volume box, by its object name: the text it showed when its volume was accepted or the
    // sheet last wrote it, and its text when it got the focus (not given back after a refusal).
    EntryStates m_entries;
    int m_lastEdited = kAutoVolume;  // the volume box the user edited last
};

// Shows a message kind in a box with only an OK button and no icon.
void ShowCalibrationMessage(quint8 kind);

}  // namespace meter_calibration
