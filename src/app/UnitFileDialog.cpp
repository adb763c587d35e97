/*
 * Open and save share Run, which builds a new QFileDialog each time. It preselects the name last
 * chosen inside the given folder and keeps the chosen file's name without its folder.
 */
#include "app/UnitFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>


QString clsUnitFileDialog::GetOpenFileName(const QString& folder) { return Run(folder, false); }
QString clsUnitFileDialog::GetSaveFileName(const QString& folder) { return Run(folder, true); }

QString clsUnitFileDialog::Run(const QString& folder, bool save) {
    QFileDialog dialog(m_parent, QString(), folder, UnitFileFilter());
    dialog.setObjectName(QStringLiteral("cdlgOpen"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Open accepts only an existing file, while save accepts any name.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Overwriting is asked by the command itself, with its own message.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!m_lastName.isEmpty()) dialog.selectFile(m_lastName);
    // A rejected dialog or empty selection returns an empty string and keeps the last name.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    const QString chosen = dialog.selectedFiles().constFirst();
    m_lastName = QFileInfo(chosen).fileName();
    return chosen;
}
