#pragma once
// The rules of File > Compare Files without widgets: the file road (a second unit file) and the
// upload road (the unit on the line), the dialog's states and what Show difference builds. The
// file dialog, the transfer object and the save of an upload are reached through an interface.

#include <QString>
#include <memory>

#include "compare/CompareSet.h"
#include "compare/CompareTable.h"
#include "core/ValueTexts.h"
#include "unitfile/UploadSave.h"  // gblnSaveForCompare, set only while the upload road saves

class ICompareEnvironment {
  public:
    virtual ~ICompareEnvironment() = default;
    // The file-open dialog in `folder` with `filter`; an empty answer means Cancel.
    virtual QString GetOpenFileName(const QString& folder, const QString& filter) = 0;
    // The transfer object's upload into its own set; it shows its own messages.
    virtual bool Upload() = 0;
    // The transfer object's upload set and the open file's system address.
    virtual UnitObjectSet UploadSet() const = 0;
    virtual clsSystemAddress* SystemAddress() const = 0;
    // Saves the upload as a new unit file chosen by the user; shows its own messages. A cancel
    // or a failure lets the comparison go on.
    virtual void SaveUploadAsUnitFile() = 0;
    // Enables or disables the dialog's controls (never the whole window, so the boxes and
    // dialogs of the upload stay usable).
    virtual void SetControlsEnabled(bool enabled) = 0;
};

enum class CompareState { Empty, Uploading, Loaded, Shown };

class FileCompareLogic {
  public:
    FileCompareLogic(ICompareEnvironment& environment, LabelLookup lookup);

    CompareState State() const { return m_state; }
    bool ShowDiffEnabled() const { return m_showDiff; }
    bool Busy() const { return m_state == CompareState::Uploading; }

    // OK: the upload road when `uploadChosen`, else the file road. True when a new other side
    // was loaded.
    bool OK(bool uploadChosen);
    // Show difference: rebuilds `table` from `thisUnit` and the other side.
    void ShowComparison(CompareTable& table, const UnitObjectSet& thisUnit);

    // The other side, null before the first successful OK.
    const CompareSet* OtherSide() const { return m_other.get(); }
    // Where the last file road failed ("" when it did not).
    const QString& LastFailure() const { return m_failure; }

  private:
    bool FileRoad();
    bool UploadRoad();
    QString Label(const QString& id) const;

    ICompareEnvironment& m_env;
    LabelLookup m_lookup;
    std::unique_ptr<CompareSet> m_other;
    CompareState m_state = CompareState::Empty;
    bool m_showDiff = false;
    QString m_failure;
};
