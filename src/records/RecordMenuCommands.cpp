/*
 * Binds mnuTransRetrieval to a modal transaction retrieval sheet that is parented to the active
 * window and created anew on each call.
 */
#include "records/RecordMenuCommands.h"

#include <QApplication>

#include "core/MenuCommands.h"
#include "records/frmTransactionRetrival.h"

void RegisterRecordMenuCommands() {
    RegisterMenuCommand(QStringLiteral("mnuTransRetrieval"), [] {
        frmTransactionRetrival sheet(QApplication::activeWindow());
        sheet.exec();
    });
}
