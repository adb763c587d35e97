#pragma once
// The unit-file commands of the main window: New (its OK), Open, Close, Save and Save As. The
// rules live here without widgets; the file dialog and the unit-file layer are reached through
// small interfaces so tests drive every road with fakes.

#include <QString>

#include <functional>
#include "core/UnitFilePaths.h"

// The shared file dialog of the main window. It keeps the name last chosen in it, so each use
// starts with that name. An empty answer means Cancel.
class IUnitFileDialog {
  public:
    virtual ~IUnitFileDialog() = default;
    virtual QString GetOpenFileName(const QString& folder) = 0;
    virtual QString GetSaveFileName(const QString& folder) = 0;
};

// The unit-file layer as the file commands use it: the controller, its global objects, the
// readers and the writer.
class IUnitFileStore {
  public:
    virtual ~IUnitFileStore() = default;
    // Loads the document at `path`; false when it does not load as XML.
    virtual bool LoadDocument(const QString& path) = 0;
    // Creates a controller and every global object and fills them from the loaded document,
    // upgrading an older file. On failure the reader has shown its message, everything is
    // released again and the answer is false.
    virtual bool ReadLoadedDocument() = 0;
    // Loads the default file and fills fresh global objects from it without upgrade; the same
    // failure rules.
    virtual bool CreateFromDefault() = 0;
    // Writes every global object to `path`; on failure shows why, leaves any old file whole
    // and answers false.
    virtual bool SaveUnitFile(const QString& path) = 0;
    // Releases every global object and the controller.
    virtual void ReleaseAll() = 0;
    // Sets the menu items that follow the open file's options.
    virtual void ChangeMenuStatus() = 0;
};

// Saves the open file under its own path: a reserved name is refused with message 8; a written
// file shows the path and " saved" in status panel 1. True when the file was written.
bool SaveOpenUnitFile(IUnitFileStore& store);

// What New's OK came to.
enum class NewFileResult { Created, Refused, FocusName };

class clsFileCommands {
  public:
    clsFileCommands(IUnitFileStore& store, IUnitFileDialog& dialog);

    void mnuOpen_Click();
    // Answers true when no unit file is open afterwards.
    bool mnuClose_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();
    // New's OK with the typed name and the chosen folder. The dialog stays open unless the
    // answer is Created.
    NewFileResult CreateNewFile(const QString& fileName, const QString& location);
    // The first test of New's OK: False, with message 00000023, when the name or the folder is
    // missing (the answer FocusName of CreateNewFile).
    static bool NewFileNamed(const QString& fileName, const QString& location);

    // The unit-file layer and the shared file dialog these commands use.
    IUnitFileStore& Store() const { return m_store; }
    IUnitFileDialog& Dialog() const { return m_dialog; }

    // Shows the value review of a newly opened file. Answers true when the review ended with
    // the file kept (or the review itself closed it); false when the caller is to close it.
    // Unset: the file is accepted without a review.
    std::function<bool()> showValueReview;
    // Ends the program through the shut-down road (the passcode file cannot be read).
    std::function<void()> endProgram;
    // Runs before a new unit file's objects exist (New's dialog unloads here).
    std::function<void()> beforeReview;
    // The Close wait while the port is shut, in milliseconds.
    int closeWaitMs = 200;

  private:
    bool FinishOpening();
    void ResetToNoFile();

    IUnitFileStore& m_store;
    IUnitFileDialog& m_dialog;
};

// The file commands of the running program (set up by the main window).
clsFileCommands* FileCommands();
void SetFileCommands(clsFileCommands* commands);
