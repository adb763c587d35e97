#pragma once
// Saving an upload as a new unit file. The uploaded areas (the transfer object's set) are
// written with the open file's system address and with calibration tables taken from the
// uploaded manual tables; then, unless the comparison asked for the file, the open file is
// closed and the new one opened in its place. The open file's unsaved edits are never lost on
// this road: a refused close keeps it open, and the new file never replaces the open one.

#include <QString>

#include "core/UnitFilePaths.h"
#include <functional>

#include "model/UnitObjectSet.h"

// Set by the comparison around its call: the operation then ends once the file is written.
extern bool gblnSaveForCompare;

// What the operation needs of the main window's file commands.
struct UploadSaveHooks {
    // The save dialog, starting in `folder` with the name last chosen; an empty answer is
    // Cancel.
    std::function<QString(const QString& folder)> askSaveName;
    // File > Close with its own question; true when no file is open afterwards.
    std::function<bool()> closeOpenFile;
    // The no-file state (title, menus, status text) after a reopen that failed.
    std::function<void()> showNoFile;
    // The shut-down road, when the C and C passcode file cannot be read after the reopen.
    std::function<void()> endProgram;
};

// The upload set as it is written: `upload`'s areas, the open file's system address and a
// calibration object holding the uploaded manual tables.
class UploadFileSet {
  public:
    explicit UploadFileSet(const UnitObjectSet& upload);
    ~UploadFileSet();
    const UnitObjectSet& Set() const { return m_set; }

  private:
    struct Holder;
    std::unique_ptr<Holder> m_holder;
    UnitObjectSet m_set;
};

// Writes `upload` as a unit file to `path` (atomically). False with the reason on failure.
bool WriteUploadAsUnitFile(const QString& path, const UnitObjectSet& upload, QString* reason);


// The whole operation on the transfer object's upload set. Refuses (and asks again) a reserved
// name (00000063) and the open file's own path (00000904); an existing file only after Yes to
// 00000065; adds ".xml" when the name lacks it. Shows its own messages. True when the new file
// was written.
bool SaveUploadAsUnitFile(const UploadSaveHooks& hooks);
// The same on any upload set (tests, and callers that hold the set themselves).
bool SaveUploadAsUnitFile(const UnitObjectSet& upload, const UploadSaveHooks& hooks);
