#pragma once
// The Basic Setup sheet: a thin window over CandCConfigurationRules. It builds the four tabs in
// code, puts the label texts on them, mirrors the rules' state into the controls after every
// action and hands the user's actions to the rules.

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPair>

#include "core/widgets/FocusTakeBack.h"
#include "core/widgets/PendingChecks.h"
#include "editors/candc/CandCConfigurationRules.h"

class QTabWidget;
class QPushButton;
class QScrollArea;

class frmCandCConfiguration : public QDialog {
    Q_OBJECT
  public:
    explicit frmCandCConfiguration(CandCConfigurationRules& rules, QWidget* parent = nullptr);

    // Form_Load: captions, values and enabled states, tab 0.
    void Form_Load();
    CandCConfigurationRules& Rules() { return m_rules; }
    // The control of a rules name ("txtCurrency(3)"), or nullptr.
    QWidget* ControlWidget(const QString& name) const { return m_widgets.value(name); }
    QTabWidget* Tabs() const { return m_tabs; }
    void cmdOK_Click();
    // F1: the help topic of the tab shown (tab 3 has none).
    void ShowHelp();
    // The topic of a tab, empty for tab 3.
    static QString HelpTopic(int tab);
    // The captions and tool tips the load sets: object name and label ID.
    static QList<QPair<QString, QString>> CaptionLabelIds();
    static QList<QPair<QString, QString>> ToolTipLabelIds();

    void setVisible(bool visible) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Build();
    void LoadCandCLabels();
    void Refresh();
    // The size that shows the largest page and the buttons without scrolling.
    QSize DesignSize();
    void Connect();
    // The check of a box left by a move of the given reason; False when it failed. `forOk`: run
    // by OK, which shows the failing box's tab and makes no hop.
    bool CheckOnLeaving(const QString& name, Qt::FocusReason reason, bool forOk);

    CandCConfigurationRules& m_rules;
    QHash<QString, QWidget*> m_widgets;  // the rules' controls
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_syncing = false;
    bool m_placed = false;           // placed on the screen for its first showing
    bool m_checkFailed = false;      // a check on leaving a box failed since OK was pressed
    FocusTakeBack m_takeBack{this};  // a box whose check failed getting the focus back
    PendingChecks m_pendingChecks;   // boxes left, not checked yet
};

// C and C > Basic Setup: loads the sheet of this run and shows it modally.
void mnuBasicSetup_Click();
// Registers the menu command of the Basic Setup sheet.
void RegisterCandCMenuCommands();
