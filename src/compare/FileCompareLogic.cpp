/*
 * Loads the second side of the comparison into m_other, by one of two ways, and builds the grid
 * from it. OK refuses while an upload runs. The file way asks for a path, parses it as a unit file
 * and loads its objects. The upload way disables the controls, uploads, saves a copy with
 * gblnSaveForCompare set, then copies the uploaded objects. A success sets the state to Loaded and
 * allows one ShowComparison. Failures leave a short reason in m_failure.
 */
#include "compare/FileCompareLogic.h"

#include <QFile>
#include <QFileInfo>

#include "core/Platform.h"
#include "core/UnitFilePaths.h"
#include "core/modServices.h"

FileCompareLogic::FileCompareLogic(ICompareEnvironment& environment, LabelLookup lookup)
    : m_env(environment), m_lookup(std::move(lookup)) {}

QString FileCompareLogic::Label(const QString& id) const {
    // A one-id LabelSet is built on each call.
    return LabelSet(m_lookup, {id}).Text(id);
}

bool FileCompareLogic::OK(bool uploadChosen) {
    if (Busy()) return false;
    return uploadChosen ? UploadRoad() : FileRoad();
}

bool FileCompareLogic::FileRoad() {
    m_failure.clear();
    const QString path = m_env.GetOpenFileName(ProgramFolder(), UnitFileFilter());
    // An empty path is a cancel: false, with no message, m_failure empty and the state unchanged.
    if (path.isEmpty()) return false;
    if (!QFileInfo(path).isFile()) {
        m_failure = QStringLiteral("missing");
        MessageBoxes().Show(Label(QStringLiteral("00000062")), MsgButtons::OK);
        return false;
    }
    QFile file(path);
    pugi::xml_document document;
    // A file that will not open and text that will not parse both count as "document" and show the
    // same message.
    if (!file.open(QIODevice::ReadOnly) || !ParseUnitFileText(file.readAll(), document)) {
        m_failure = QStringLiteral("document");
        MessageBoxes().Show(Label(QStringLiteral("00000015")), MsgButtons::OK);
        return false;
    }
    const CompareReadResult read = LoadCompareObjects(document, m_other);
    if (!read.ok) {
        // The failure place is both recorded and appended, after a blank line, to the message.
        m_failure = read.where;
        MessageBoxes().Show(Label(QStringLiteral("00000015")) + QStringLiteral("\n\n") + read.where,
                            MsgButtons::OK);
        return false;
    }
    m_state = CompareState::Loaded;
    m_showDiff = true;
    return true;
}

namespace {

// Clears the flag and enables the controls again on every way out.
struct UploadGuard {
    ICompareEnvironment& env;
    CompareState& state;
    // The state restored on leaving. It starts as the state before the upload and becomes Loaded
    // only on success.
    CompareState after;
    ~UploadGuard() {
        gblnSaveForCompare = false;
        state = after;
        env.SetControlsEnabled(true);
    }
};

}  // namespace

// Coming from Shown or Loaded keeps that state on failure; any other state falls back to Empty.
// For example, a failed upload after Shown returns to Shown, but m_showDiff stays false.
bool FileCompareLogic::UploadRoad() {
    m_failure.clear();
    m_showDiff = false;
    const CompareState before = m_state == CompareState::Shown || m_state == CompareState::Loaded
                                    ? m_state
                                    : CompareState::Empty;
    m_state = CompareState::Uploading;
    m_env.SetControlsEnabled(false);
    // The guard is made after m_state becomes Uploading and the controls are disabled. Its
    // destructor therefore overwrites Uploading and re-enables the controls on every return.
    UploadGuard guard{m_env, m_state, before};
    if (!m_env.Upload()) {
        m_failure = QStringLiteral("upload");
        return false;
    }
    // The flag is true only around the save; the guard clears it again on leaving.
    gblnSaveForCompare = true;
    m_env.SaveUploadAsUnitFile();
    gblnSaveForCompare = false;
    const CompareReadResult copy =
        CopyUploadedObjects(m_env.UploadSet(), m_env.SystemAddress(), m_other);
    if (!copy.ok) {
        m_failure = copy.where;
        MessageBoxes().Show(Label(QStringLiteral("00000015")) + QStringLiteral("\n\n") + copy.where,
                            MsgButtons::OK);
        return false;
    }
    // Only this path lets the guard leave the state as Loaded.
    guard.after = CompareState::Loaded;
    m_showDiff = true;
    return true;
}

void FileCompareLogic::ShowComparison(CompareTable& table, const UnitObjectSet& thisUnit) {
    // Does nothing unless a new other side has loaded since the last show. Clearing m_showDiff
    // afterwards keeps Show difference off until the next successful OK.
    if (!m_showDiff || !m_other) return;
    BuildComparison(table, m_lookup, thisUnit, m_other->Set());
    m_state = CompareState::Shown;
    m_showDiff = false;
}
