/*
 * Builds the welcome dialog and fills its read-only view from the program's Welcome.rtf in the
 * constructor. It records whether the read succeeded, and writes a log line on failure only while
 * logging is on.
 */
#include "app/frmStart.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/RtfReader.h"
#include "core/Platform.h"
#include "core/modLog.h"

frmStart::frmStart(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmStart"));
    setWindowTitle(QStringLiteral("Welcome to the QDT4 Tarvo Program"));
    rtbStart = new QTextEdit(this);
    rtbStart->setObjectName(QStringLiteral("rtbStart"));
    rtbStart->setReadOnly(true);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rtbStart);
    layout->addLayout(buttons);
    resize(600, 440);

    const QString path = ProgramFile(QStringLiteral("Welcome.rtf"));
    // The RTF is read straight into the view's document. The result is kept for TextLoaded; a
    // failure leaves the dialog usable with an empty view.
    m_loaded = clsRtfReader::LoadFile(path, *rtbStart->document());
    if (!m_loaded && IsLogging()) {
        WriteLogLine(kMainLog, QStringLiteral("Welcome text could not be read: ") + path);
    }
}
