#pragma once
// C and C > Product Setup: the meter's identity and count direction and the eight product
// slots. A thin window over clsProductSetupRules, which holds the sheet's rules and data.

#include <QDialog>

#include "core/widgets/FocusTakeBack.h"
#include "editors/product/ProductSetupRules.h"

class EntryLineEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

class frmProductSetup : public QDialog {
    Q_OBJECT
  public:
    // The rules object outlives the window: the sheet's run state stays between openings.
    explicit frmProductSetup(clsProductSetupRules& rules, QWidget* parent = nullptr);
    ~frmProductSetup() override;

    // Form_Load: reads the open file's values into the sheet.
    void LoadSheet();
    clsProductSetupRules& Rules() { return m_rules; }

    EntryLineEdit* txtMeterID = nullptr;
    QComboBox* cboInputType = nullptr;
    QComboBox* cboDirection = nullptr;
    QComboBox* cboProdDscrpt = nullptr;
    QComboBox* cboProductType = nullptr;
    EntryLineEdit* txtProductName = nullptr;
    QCheckBox* chkTC = nullptr;
    EntryLineEdit* txtTemperature = nullptr;
    EntryLineEdit* txtDensity = nullptr;
    EntryLineEdit* txtCoefficient = nullptr;
    QTabWidget* tabTempValues = nullptr;
    QTableWidget* flxCoefficient = nullptr;
    QTableWidget* flxDensity = nullptr;
    QComboBox* cboCalNumber = nullptr;
    QComboBox* cboPrintFormat = nullptr;
    QPlainTextEdit* txtProductSummary = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Refresh();
    void SetupValueBox(EntryLineEdit* edit, product_setup::Box box);
    void OnOK();
    // A change that takes what the value boxes show (`take`, told the value box that has the
    // focus): a box it refuses gets the focus back.
    void TakeBoxValues(
        const std::function<std::optional<product_setup::Box>(const product_setup::Box* focused)>&
            take);
    // Runs `check` of the value boxes (told the one that has the focus): a box it refuses gets
    // the focus back, then its message comes up. True when none was refused.
    bool CheckValueBoxes(
        const std::function<std::optional<product_setup::Box>(const product_setup::Box* focused)>&
            check);
    QTableWidget* MakeGrid(const QString& name);
    EntryLineEdit* EditOf(product_setup::Box box) const;

    clsProductSetupRules& m_rules;
    QMap<QString, QWidget*> m_captioned;
    FocusTakeBack m_takeBack{this};  // a refused box getting the focus back
};

// The sheet's command for the main window's menu.
void ShowProductSetup();
