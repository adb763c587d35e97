#pragma once
// Setup > Shift Operating Sheet: ends the unit's shift and starts a new one. The rules are
// ShiftOperationsRules'; the window only shows them and hands its events over.

#include <QLineEdit>
#include <functional>

#include "core/widgets/FocusTakeBack.h"
#include "records/RecordSheet.h"
#include "records/ShiftOperationsRules.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// An entry box whose typed keys, pastes and drops pass a filter and a typing limit of 8
// characters, and which reports getting the focus and losing it to another control of its window.
class ShiftEntryBox : public QLineEdit {
    Q_OBJECT
  public:
    explicit ShiftEntryBox(QWidget* parent = nullptr);
    std::function<QChar(const QString& text, QChar key)> keyFilter;
    std::function<void()> onFocusIn;
    std::function<void()> onFocusOut;

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

class frmShiftOperations : public RecordSheet {
    Q_OBJECT
  public:
    explicit frmShiftOperations(QWidget* parent = nullptr);
    // The load: reads the unit's shift data; True when the sheet may be shown.
    bool prepare();
    const ShiftOperationsRules& Rules() const { return m_rules; }

  protected:
    bool IsBusy() const override { return m_rules.IsSending(); }

  private:
    void LoadCurrentLabels();
    void SetUpBox(ShiftEntryBox* box, ShiftOperationsRules::Box which);
    ShiftEntryBox* BoxOf(ShiftOperationsRules::Box which) const;
    void Refresh();

    QLabel* lblStartTime;
    QLineEdit* txtStartTime;
    QLabel* lblProduct;
    QComboBox* cboProducts;
    QGroupBox* fraStartShift;
    QLabel* lblNewShift;
    QLineEdit* txtNewShiftStart;
    QLabel* lblEnterLoad;
    ShiftEntryBox* txtEnterLoad;
    QLabel* lblRemainingVolume;
    ShiftEntryBox* txtRemainingVolume;
    QPushButton* cmdStart;
    QGroupBox* fraEndShift;
    QLabel* lblEndShift;
    QLineEdit* txtCurrentShiftEnd;
    QLabel* lblRemainingVol;
    ShiftEntryBox* txtRemainingVol;
    QPushButton* cmdEnd;
    QPushButton* cmdClose;
    ShiftOperationsRules m_rules;
    FocusTakeBack m_takeBack{this};  // a refused box getting the focus back
};
