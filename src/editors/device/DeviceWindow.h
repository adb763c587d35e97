#pragma once
// The modal device specifics sheet: eight tabs with the unit's system address, printer options,
// presets, relay set points, start modes, time delays, date format and version numbers. The
// window is built anew at each showing; the sheet object (DeviceSpecificsSheet()) keeps the
// fields between showings, and the rules live in widget-free classes beside it.

#include <QDialog>
#include <QHash>
#include <QList>
#include <array>

#include "core/widgets/FocusTakeBack.h"
#include "core/widgets/PendingChecks.h"
#include "editors/device/DeviceSheet.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class frmDeviceSpecifics : public QDialog {
    Q_OBJECT
  public:
    explicit frmDeviceSpecifics(QWidget* parent = nullptr);

    // The control of the given object name ("txtVol1", "txtHeadVersion(1)"), or nullptr.
    QWidget* Control(const QString& name) const { return m_controls.value(name, nullptr); }

    QTabWidget* tabDeviceSpecific = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    // General
    QComboBox* cboSystemAddress = nullptr;
    QComboBox* cboPCPortAdd = nullptr;
    QRadioButton* optPort1 = nullptr;
    QRadioButton* optPort2 = nullptr;
    // Printer options
    QCheckBox* chkEnable = nullptr;
    QComboBox* cboPrinterType = nullptr;
    QComboBox* cboFont = nullptr;
    QLineEdit* txtAdvanceDistance = nullptr;
    QCheckBox* chkTestPage = nullptr;
    // Presets
    QGroupBox* fraCurrency = nullptr;
    QCheckBox* chkVolEnable = nullptr;
    QCheckBox* ChkBatch = nullptr;
    QCheckBox* chkCurrEnable = nullptr;
    std::array<QLineEdit*, kPresetBoxCount> presetBoxes{};
    // Relay
    QLineEdit* txtSetSlowFlow = nullptr;
    QLineEdit* txtSetAdvanceStop = nullptr;
    // Start modes
    QRadioButton* optDispVolumeMode = nullptr;
    QRadioButton* optDispCurrencyMode = nullptr;
    QRadioButton* optDispRateMode = nullptr;
    QRadioButton* optPreVolumeMode = nullptr;
    QRadioButton* optPreCurrencyMode = nullptr;
    QRadioButton* optPreSetupMode = nullptr;
    // Time delays
    QLineEdit* txtTurnOff = nullptr;
    QLineEdit* txtDisplay = nullptr;
    QLineEdit* txtReturn = nullptr;
    // Date format
    QComboBox* cboYearFormat = nullptr;
    QComboBox* cboMonthFormat = nullptr;
    QComboBox* cboSequence = nullptr;
    QComboBox* cboSeperateCharacter = nullptr;
    QLineEdit* txtCurrentDateandTime = nullptr;
    // Version numbers
    std::array<QLineEdit*, 4> versionBoxes{};  // head version, head boot, IB version, IB boot
    QLabel* lblVersionNumberStatus = nullptr;

    // The waits before the focus moves on from OK or Cancel and from the separator list.
    int intButtonWaitMs = 150;
    int intSeparatorWaitMs = 300;

    // OK: confirms the sheet, checks the entries and rights and writes what changed.
    void cmdOK_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildWindow();
    QWidget* BuildGeneralTab();
    QWidget* BuildPrinterTab();
    QWidget* BuildPresetsTab();
    QWidget* BuildRelayTab();
    QWidget* BuildDefaultsTab();
    QWidget* BuildTimeDelaysTab();
    QWidget* BuildDateFormatTab();
    QWidget* BuildVersionTab();
    void SetTabOrder();
    template <class W>
    W* Make(const QString& name, const QString& layoutCaption = QString());

    void Form_Load();
    void LoadDeviceSpecificCaptions();
    void LoadDeviceSpecificValues();

    // Page rules.
    void ApplyEnabledStates();
    void cboPrinterType_Click();
    void chkEnable_Click();
    void chkVolEnable_Click();
    void tabDeviceSpecific_Click();
    void RefreshDatePreview();
    void ShowVersionNumbers();
    void ShowHelp();

    // Focus ring and entry checks.
    void OnGotFocus(QWidget* widget);
    void OnLostFocus(QWidget* widget, Qt::FocusReason reason);
    // The test of a box losing the focus, carried out on the window; False when it failed (its
    // tab in front and its one message, which comes up once the focus is back in the box).
    // `route` applies the focus routing of a passed check; without it, the test is OK's own.
    bool CheckBox(QLineEdit* box, bool tabWithoutShift, bool shiftDown, bool route);
    // OK's test of every enabled preset and relay box edited since its last test (a press on
    // Cancel switches the tests on leaving off); False when one failed.
    bool CheckEditedBoxes();
    void RouteFocus(QWidget* target, int waitMs = 0);
    QWidget* FirstControlOfShownTab() const;
    void ShowMessage(const QString& text);

    QHash<QString, QWidget*> m_controls;
    bool m_loading = false;
    FocusTakeBack m_takeBack{this};  // a box whose test failed getting the focus back
    PendingChecks m_pendingChecks;   // boxes left whose test has not run yet
};

// Setup > Device Specifics Sheet: shows the sheet modally.
void ShowDeviceSpecificsSheet();
// Registers the menu command "mnuDeviceSpecifics".
void RegisterDeviceSpecificsCommands();
