#pragma once
// Setup > Pricing and Tax/Discount Sheet: the price codes on page 0, the tax/discount lines on
// page 1. The rules live in PricingTaxDiscountRules; this window mirrors them and forwards the
// user's actions.

#include <QDialog>

#include "core/widgets/FocusTakeBack.h"
#include "editors/pricing_reports/PricingTaxDiscountRules.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;

class frmPricingTaxDiscount : public QDialog {
    Q_OBJECT
  public:
    explicit frmPricingTaxDiscount(QWidget* parent = nullptr);

    const PricingTaxDiscountRules& Rules() const { return m_rules; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

  private:
    void BuildControls();
    void LoadCurrentLabels();
    void Refresh();
    void RefreshGrids();
    void SetColumnWidths();
    // Runs the check of the price or value box and shows its outcome.
    PricingTaxDiscountRules::BoxResult CheckBox(QLineEdit* box, bool toCancel, bool tab);
    // Before the values of `boxes` are taken: each edited since its last check is checked. A
    // refused one gets the focus, then its message. True when all passed.
    bool CheckEditedBoxes(const QList<PricingBox>& boxes);
    void cmdOK_Click();

    PricingTaxDiscountRules m_rules;
    FocusTakeBack m_takeBack{this};  // a refused box getting the focus back
    bool m_closing = false;          // Cancel or the close box: no more checks

    QTabWidget* sst = nullptr;
    QComboBox* cboPriceCode = nullptr;
    QLineEdit* txtPrice = nullptr;
    QComboBox* cboTaxDiscountCode = nullptr;
    QTableWidget* flxPricing = nullptr;
    QLabel* lblPriceCode = nullptr;
    QLabel* lblPrice = nullptr;
    QLabel* lblTaxDiscountCode = nullptr;
    QComboBox* cboTaxDisCode = nullptr;
    QComboBox* cboTDLine = nullptr;
    QComboBox* cboTaxDiscountItem = nullptr;
    QLineEdit* txtValue = nullptr;
    QListWidget* lstAssigntoLine = nullptr;
    QTableWidget* flxTaxDiscount = nullptr;
    QLabel* lblTaxDisCode = nullptr;
    QLabel* lblTDLine = nullptr;
    QLabel* lblTDItem = nullptr;
    QLabel* lblValue = nullptr;
    QLabel* lblAssignToLine = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};
