/*
 * Runs a modal dialog that asks for a new unit file's name and folder and hands both to
 * clsFileCommands::CreateNewFile. The name is filtered on every edit through FilterNewFileName;
 * the folder changes only through the browse callback. OK first checks the entries through
 * m_takeBack and NewFileNamed, then installs a beforeReview hook for the length of CreateNewFile
 * that marks the file created, greys New and Open and hides the dialog. done, reached on every way
 * the dialog closes, sets the file-dependent menus from whether a unit file is open at that
 * moment.
 */
#include "app/frmNew.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/ApplicationStates.h"
#include "app/FileCommands.h"
#include "app/NewFileRules.h"
#include "app/frmBrowse.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modServices.h"
#include "core/widgets/EntryInput.h"
#include "model/FileState.h"

frmNew::frmNew(clsFileCommands& commands, QWidget* parent) : QDialog(parent), m_commands(commands) {
    setObjectName(QStringLiteral("frmNew"));
    lblUnitFile = new QLabel(QStringLiteral("QDT Unit File Name"), this);
    lblUnitFile->setObjectName(QStringLiteral("lblUnitFile"));
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    // Typing and pasting both stop at kNewFileNameMaxLength characters.
    txtFileName->setMaxLength(kNewFileNameMaxLength);
    RouteEntryInput(txtFileName);
    lblLocation = new QLabel(QStringLiteral("Location:"), this);
    lblLocation->setObjectName(QStringLiteral("lblLocation"));
    txtLocation = new QLineEdit(this);
    txtLocation->setObjectName(QStringLiteral("txtLocation"));
    // The folder cannot be typed; only the browse button changes it.
    txtLocation->setEnabled(false);
    cmdBrowse = new QPushButton(QStringLiteral("..."), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* grid = new QGridLayout;
    grid->addWidget(lblUnitFile, 0, 0);
    grid->addWidget(txtFileName, 0, 1, 1, 2);
    grid->addWidget(lblLocation, 1, 0);
    grid->addWidget(txtLocation, 1, 1);
    grid->addWidget(cmdBrowse, 1, 2);
    grid->setColumnMinimumWidth(1, 300);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Refused characters are dropped whether typed or pasted.
    connect(txtFileName, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString kept = FilterNewFileName(text);
        if (kept == text) return;
        // The cursor moves back by the number of dropped characters. Example: typing "?" into
        // "abc" after "ab" gives "ab?c" with the cursor at 3; "abc" is kept and the cursor goes to
        // 2.
        const int cursor = txtFileName->cursorPosition() - (text.size() - kept.size());
        txtFileName->setText(kept);
        txtFileName->setCursorPosition(qMax(0, cursor));
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmNew::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmNew::cmdBrowse_Click);
    // The default browse opens frmBrowse at the current folder; a cancelled browse answers an
    // empty string, which leaves the folder unchanged.
    browse = [this](const QString& start) {
        frmBrowse dialog(start, this);
        return dialog.exec() == QDialog::Accepted ? dialog.SelectedFolder() : QString();
    };
    LoadFormLabels();
}

void frmNew::LoadFormLabels() {
    const KeyedCollection texts = GetAllLabelsObject()->GetLanguageString(
        {QStringLiteral("27020100"), QStringLiteral("27020104"), QStringLiteral("27020105"),
         QStringLiteral("00000001"), QStringLiteral("00000002"), QStringLiteral("00001092"),
         QStringLiteral("00001093")});
    setWindowTitle(texts.Item(QStringLiteral("27020100")).toString());
    lblUnitFile->setText(texts.Item(QStringLiteral("27020104")).toString());
    lblLocation->setText(texts.Item(QStringLiteral("27020105")).toString());
    cmdOK->setText(texts.Item(QStringLiteral("00000001")).toString());
    cmdCancel->setText(texts.Item(QStringLiteral("00000002")).toString());
    txtFileName->clear();
    // Each load starts with an empty name and the program folder as location.
    txtLocation->setText(ProgramFolder());
    txtFileName->setToolTip(texts.Item(QStringLiteral("00001092")).toString());
    txtLocation->setToolTip(texts.Item(QStringLiteral("00001093")).toString());
}

void frmNew::cmdOK_Click() {
    // A missing name or folder: the name box takes the focus, then the message comes up.
    if (!m_takeBack.Check(txtFileName, [this] {
            return clsFileCommands::NewFileNamed(txtFileName->text(), txtLocation->text());
        }))
        return;
    // The dialog goes before the review of the new file is shown.
    m_commands.beforeReview = [this] {
        blnFileCreated = true;
        MainWindow().SetMenuEnabled(QStringLiteral("mnuNew"), false);
        MainWindow().SetMenuEnabled(QStringLiteral("mnuOpen"), false);
        hide();
    };
    const NewFileResult result = m_commands.CreateNewFile(txtFileName->text(), txtLocation->text());
    // The hook captures this dialog, so it is cleared at once and cannot run after the dialog is
    // gone.
    m_commands.beforeReview = nullptr;
    if (result == NewFileResult::Created) accept();
}

void frmNew::cmdBrowse_Click() {
    // With no browse callback the folder stays as it is.
    const QString folder = browse ? browse(txtLocation->text()) : QString();
    if (!folder.isEmpty()) txtLocation->setText(folder);
}

void frmNew::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        event->accept();
        ShowHelpTopic(ProgramFile(QStringLiteral("Tarvo.chm")), QStringLiteral("File_New.htm"));
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmNew::done(int result) {
    // Unload: the file-dependent menus follow whether a file is open now.
    // The review of a new file runs before this, and its Cancel may have closed the file again.
    const bool open = IsUnitFileOpen();
    // The flag is reset on every close, whether or not a file was created.
    blnFileCreated = false;
    for (const AppStateMenu& menu : AppStateMenus()) {
        // Only menus marked as depending on an open file are changed; all of them follow the same
        // open state.
        if (menu.fileOpen) MainWindow().SetMenuEnabled(menu.name, open);
    }
    QDialog::done(result);
}
