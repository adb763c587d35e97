#include "editors/pricing_reports/PricingReportsMenu.h"

#include <QApplication>

#include "core/MenuCommands.h"
#include "editors/pricing_reports/frmPricingTaxDiscount.h"

void RegisterPricingReportsMenuCommands() {
    RegisterMenuCommand(QStringLiteral("mnuPricingTaxDiscount"), [] {
        frmPricingTaxDiscount sheet(QApplication::activeWindow());
        sheet.exec();
    });
}
