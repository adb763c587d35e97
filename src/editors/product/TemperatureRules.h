#pragma once
// The rules of the temperature settings dialog, without widgets: the kept texts of the three
// temperatures, their entry rules, the change of units, the change test behind the C and C
// login, and the two unit operations.

#include <QString>
#include <functional>

#include "core/EntryState.h"
#include "core/EntryBoxChecks.h"

namespace temperature_dialog {

constexpr quint32 kGrey = 0xE0E0E0;

// The unit operations the dialog starts: sending the temperature settings and reading the probe.
// Each shows its own messages on failure and answers whether it succeeded.
class ITemperatureUnitOperations {
  public:
    virtual ~ITemperatureUnitOperations() = default;
    virtual bool IsPortOpen() const { return false; }
    virtual bool DownloadTemperature() { return false; }
    virtual bool UploadProbeTemperature() { return false; }
};

// The current instance (the application installs the transfer's; until then the port reads as
// closed and every operation fails).
ITemperatureUnitOperations& TemperatureUnitOperations();
void SetTemperatureUnitOperations(ITemperatureUnitOperations* instance);

enum class Box { RefTemp, CalbTemp };
enum class Result { Close, StayOpen };

// The text shortened to end one character after its decimal symbol ("25.37" -> "25.3").
QString CutAfterFirstDecimal(const QString& text);

class clsTemperatureRules : public EntryBoxChecks<Box> {
  public:
    void Load();

    // cboUnits. Another unit converts the values the boxes show: every box edited since its
    // last check is checked first, also after a press on Cancel; refused (its message shown),
    // the unit stays.
    void SelectUnits(int position);
    void SelectCompensation(int position);  // cboTemperature

    QChar FilterKey(const QString& text, QChar key) const;
    // A paste: the new text, or a null QString when refused.
    QString Paste(const QString& text, int selectionStart, int selectionLength,
                  const QString& pasted) const;
    void SetBoxText(Box box, const QString& text);
    void BoxGotFocus(Box box);
    // False: the message was shown and the box keeps the focus. A box left with the text it
    // had when it got the focus passes unchecked and keeps its value. Off after a press on
    // Cancel.
    bool BoxLostFocus(Box box);

    // OK checks every box edited since its last check (also after a press on Cancel turned the
    // leave checks off) and stores what it accepts; StayOpen when a check failed (its message
    // shown) or the login was not given.
    Result OK();
    // Download checks the edited boxes as OK does and sends nothing when one is refused.
    void Download();
    void Upload();
    void ShowHelp() const;
    // The dialog refuses to close while a unit operation runs.
    bool CanClose() const { return !m_busy; }
    bool IsBusy() const { return m_busy; }
    // Told when a unit operation starts and ends, so the window can show it at once.
    std::function<void()> onBusyChanged;

    // What the window shows.
    int cboUnits = 0;
    int cboTemperature = 0;
    QString txtRefTemp, txtCalbTemp, txtProbeTemp;
    QString degreeLabel;
    bool unitButtonsEnabled = false;  // port open and no operation running

    QString strRefTemp, strCalbTemp, strProbeTemp;  // kept texts, the PC's plain form
    int bytUnits = 0;

  protected:
    // The check of the box's text, run by OK and Download also after a press on Cancel.
    bool CheckEntry(Box box) override;
    QList<Box> EntryBoxes() const override { return {Box::RefTemp, Box::CalbTemp}; }
    bool EditedSinceCheck(Box box) override;

  private:
    void ShowTemperatureValues();
    void ConvertTemperatureUnits(int to);
    void ShowBoxes();
    bool IsChanged() const;
    // The change test's login: True when the values may be stored.
    bool LoginForChange(bool* changed);
    void Store();
    void ShowCode(int code) const;
    QString& Kept(Box box) { return box == Box::RefTemp ? strRefTemp : strCalbTemp; }
    QString& Shown(Box box) { return box == Box::RefTemp ? txtRefTemp : txtCalbTemp; }
    static QString BoxName(Box box);
    static QString KeptName(Box box);
    // The box's text and kept text are the sheet's reference now.
    void ShowEntry(Box box);
    void SetBusy(bool busy);

    bool m_busy = false;
    // By control name ("txtRefTemp": the box's text, its focus-in text and refusal) and by kept
    // text name ("strRefTemp": the kept text shown and at the box's focus-in).
    EntryStates m_entries;
};

}  // namespace temperature_dialog
