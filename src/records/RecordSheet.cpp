/*
 * Base dialog for record sheets: F1 opens the sheet's own help topic, and both reject and the
 * window close are refused while IsBusy answers true.
 */
#include "records/RecordSheet.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "core/Platform.h"
#include "core/modServices.h"

RecordSheet::RecordSheet(const QString& helpTopic, QWidget* parent)
    : QDialog(parent), m_helpTopic(helpTopic) {}

// Esc in a QDialog goes through reject, so this check keeps a busy sheet open on Esc as well as on
// Cancel.
void RecordSheet::reject() {
    if (IsBusy()) return;
    QDialog::reject();
}

void RecordSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelpTopic(ProgramFile(QStringLiteral("Tarvo.chm")), m_helpTopic);
        return;
    }
    QDialog::keyPressEvent(event);
}

void RecordSheet::closeEvent(QCloseEvent* event) {
    if (IsBusy()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
