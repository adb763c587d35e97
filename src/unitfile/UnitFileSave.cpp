/*
 * Turns an object set into a unit file's bytes and writes them through QSaveFile, so a save either
 * replaces the file whole or leaves it as it was. WriteUnitFile refuses an incomplete set before
 * it builds any bytes. SaveUnitFile runs WriteUnitFile on the global objects, logs a failure and
 * hands the reason back. The two Show functions then put the save or open fault in front of the
 * user.
 */
#include "unitfile/UnitFileSave.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "core/modLog.h"
#include "unitfile/UnitFileSections.h"

// A fresh document is filled by WriteUnitSections, Setup and CandC in document order, and only
// then serialized.
QByteArray UnitFileBytes(const UnitObjectSet& set) {
    UnitFileDocument document;
    WriteUnitSections(document, set);
    return document.ToBytes();
}

bool WriteFileAtomically(const QString& path, const QByteArray& content, QString* reason) {
    // Checked before QSaveFile opens anything. Permissions are narrowed only for a file that did
    // not exist yet, so an existing file keeps its own.
    const bool isNew = !QFileInfo::exists(path);
    QSaveFile file(path);
    // The shared failure path keeps the error text and drops the temporary file, so the target
    // stays untouched.
    auto fail = [&] {
        if (reason) *reason = file.errorString();
        file.cancelWriting();
        return false;
    };
    // Unbuffered: a buffered QSaveFile can lose the failure of its last partial write (a full
    // disk) and commit a cut file; written directly, a short write is seen here.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fail();
    if (isNew && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return fail();
    }
    // A short count means the content is cut. The reason is taken before cancelWriting, and a
    // fixed text replaces it when the device reported none.
    if (file.write(content) != content.size()) {
        if (reason) *reason = file.errorString();
        file.cancelWriting();
        if (reason && reason->isEmpty())
            *reason = QStringLiteral("the file could not be written whole");
        return false;
    }
    // The file is replaced only here. A failed commit hands its error text back as the reason.
    if (!file.commit()) {
        if (reason) *reason = file.errorString();
        return false;
    }
    // Success also clears any older text the caller's string held.
    if (reason) reason->clear();
    return true;
}

bool WriteUnitFile(const QString& path, const UnitObjectSet& set, QString* reason) {
    if (!set.IsComplete()) {
        if (reason) *reason = QStringLiteral("no unit file is open");
        return false;
    }
    return WriteFileAtomically(path, UnitFileBytes(set), reason);
}

bool SaveUnitFile(const QString& path, QString* reason) {
    // The reason always lands in a local string, so the log line carries it even when the caller
    // passes no pointer.
    QString why;
    const bool saved = WriteUnitFile(path, GlobalUnitObjects(), &why);
    if (!saved)
        WriteLogLine(0,
                     QStringLiteral("Unit file not saved: ") + path + QStringLiteral(": ") + why);
    if (reason) *reason = why;
    return saved;
}

void ShowSaveFileError(const QString& path, const QString& reason) {
    // The label text, the path in the platform's separator form and the reason, on three lines
    // joined by CR LF.
    MessageBoxes().Show(GetLabelText(QStringLiteral("00000903")) + QStringLiteral("\r\n") +
                            QDir::toNativeSeparators(path) + QStringLiteral("\r\n") + reason,
                        MsgButtons::OK, MsgIcon::Exclamation);
}

void ShowOpenFileError() {
    MessageBoxes().Show(GetLabelText(QStringLiteral("00000015")), MsgButtons::OK);
}
