/*
 * Registers four menu commands; each opens a modal sheet over the active window and waits for it
 * to close. The delivery and shift layout designers open only when CheckReportItemList gives back
 * a list of lines, and that list is handed to the designer. The printer label editor is given the
 * current firmware family instead.
 */
#include "editors/pricing_reports/PricingReportsMenu.h"

#include <QApplication>

#include "core/MenuCommands.h"
#include "editors/pricing_reports/ReportItemList.h"
#include "editors/pricing_reports/frmPricingTaxDiscount.h"
#include "editors/pricing_reports/frmPrinterLabels.h"
#include "editors/pricing_reports/frmReportFormat.h"

void RegisterPricingReportsMenuCommands() {
    RegisterMenuCommand(QStringLiteral("mnuPricingTaxDiscount"), [] {
        frmPricingTaxDiscount sheet(QApplication::activeWindow());
        sheet.exec();
    });
    // The item list is checked (count and every line) before a designer opens.
    RegisterMenuCommand(QStringLiteral("mnuDelivery"), [] {
        // An empty result ends the command, so no designer opens and nothing else runs.
        const auto lines = CheckReportItemList(ReportKind::Delivery);
        if (!lines) return;
        frmDeliveryTicketFormat sheet(*lines, QApplication::activeWindow());
        sheet.exec();
    });
    RegisterMenuCommand(QStringLiteral("mnuShift"), [] {
        const auto lines = CheckReportItemList(ReportKind::Shift);
        if (!lines) return;
        frmShiftReportFormat sheet(*lines, QApplication::activeWindow());
        sheet.exec();
    });
    RegisterMenuCommand(QStringLiteral("mnuprinterlables"), [] {
        frmPrinterLabels editor(CurrentFirmwareFamily(), QApplication::activeWindow());
        editor.exec();
    });
}
