#pragma once
// The unit-file controller: the registry of the open file's global objects (created together,
// released together), the three menus that follow the unit's options, and the two readers that
// move a unit file into the global objects.
//
// The registry is an ordered table of 33 rows. The settings-area rows and the transfer object
// are built in; the three rows whose classes live in a later library (the shift data, the shift
// reports, the transaction records) are filled through hooks the application installs with
// InstallRegistryHook at start-up. A row without a hook is skipped.
//
// Reading: ReadUnitDocument fills any object set and answers what happened, without messages
// (the comparison uses it on its own set). The controller's two readers fill the global objects
// and show the messages of File > Open and File > New.

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <pugixml.hpp>

#include "unitfile/UnitFileSections.h"

// One row of the registry.
struct RegistryEntry {
    QString globalName;  // "gobjLanguageLabels"
    QString className;   // "clsLanguageLabels"
    bool inUnitFile;     // the object's values are held in the unit file
};

// How a library outside this one creates, releases and reports one registry object.
struct RegistryHook {
    std::function<void()> create;
    std::function<void()> release;
    std::function<bool()> exists;
};

// The 33 rows in creation order.
const QList<RegistryEntry>& ObjectRegistry();
// Installs the hook of the row named `globalName` ("gobjShiftStartEnd",
// "gobjShiftReportInSetUp", "gobjRetrieveRecords"; "gobjCommunicationProxy" may be replaced,
// e.g. by a test). A hook without `create` restores the row's own (none for the record rows).
// False for a settings-area row or an unknown name.
bool InstallRegistryHook(const QString& globalName, RegistryHook hook);
// Whether the row's global variable holds an object now (False for a hook row without hook).
bool RegistryObjectExists(const QString& globalName);

// The outcome of reading a unit file into an object set.
struct UnitReadResult {
    bool ok = false;
    UnitFileVersion version = UnitFileVersion::Failed;  // the lowest section verdict
    UnitFileReadError error;                            // where it failed, when !ok
};

// Reads every section of `document` into `context.set` in the readers' order. Shows nothing and
// writes no log (a section's own model may still show its message).
UnitReadResult ReadUnitDocument(const pugi::xml_document& document, const UnitReadContext& context);

class clsObjectController {
  public:
    // The plain reader: File > New (with the default file as `document`) and the reopen of a
    // saved upload. Fills the global objects, every value from the document. On any fault:
    // one main-log line saying where, message 00000015, False. `errorWhere` (optional) gets the
    // same description. After a read, an empty user-1 passcode becomes the default setup
    // passcode of "Settings.ini" (its message when that is missing; the open goes on); this
    // holds for both readers.
    bool StoreXMLdataInObjects(const pugi::xml_document& document, QString* errorWhere = nullptr);
    // Releases every registry object, in table order. Empty rows are left alone.
    void KillAllObjects();
    // A new instance in every registry row, in table order (old ones are dropped).
    void CreateObjects();
    // Temperature calibration, pricing sheet and security menus from the global objects.
    void ChangeMenuStatus();
    // The reader with upgrade: File > Open of the file at gstrUnitFilePath. Loads the default
    // file (missing: 00000015, then the installation message, the path cleared, False), reads
    // every section completing older ones from it, and for an older file writes the ".BAK" copy
    // (replacing an old one) and shows 00000134, the version and 00000135. A fault or a copy that
    // cannot be written: one main-log line, 00000015, False.
    bool StoreXMLdataInObjectsWithUpgrade(const pugi::xml_document& document,
                                          QString* errorWhere = nullptr);

  private:
    bool Read(const pugi::xml_document& document, bool upgrade, QString* errorWhere);
    QString GetLabelText(const QString& labelId) const;
};

// The controller of the open file; empty while no file is open.
extern std::unique_ptr<clsObjectController> gobjObjectController;

// The text shown when the default file cannot be loaded at File > Open.
extern const QString kInstallationErrorText;
