#pragma once
// Taking an upload over into the open unit file (Upload answered Yes). The values of the
// transfer object's upload set are copied into the open file's objects, area by area, in the
// order of a table; objects are never shared, so the upload set can be renewed or released
// without touching the open file. The defaults area is merged, the calibration tables come from
// the uploaded manual calibration, and the system address, the manual calibration and the shift
// and record objects are kept. Afterwards the label store follows the unit's language, the
// display patterns follow its display syntax, the open file is saved and the menus that follow
// its options are set.

#include <QList>
#include <QString>
#include <QStringList>

#include "model/UnitObjectSet.h"

class IUnitFileStore;
class clsDefaults;

// How one step treats its area.
enum class TakeoverRule {
    Replace,                // the open file's object takes the uploaded values
    MergeDefaults,          // start modes always; presets only where enabled on the unit
    CalibrationFromManual,  // the four tables from the uploaded manual calibration
};

struct TakeoverStep {
    int step;      // the step's number in the takeover table (1 to 27)
    QString area;  // the area's name in a unit object set ("Pricing")
    TakeoverRule rule;
    // Applies the step: `from` is the upload set, `into` the set it goes into.
    void (*apply)(const UnitObjectSet& from, const UnitObjectSet& into);
};

// The 27 steps in the order they run. The temperature settings (step 22) run before the
// product setup (step 9), whose type defaults are then rebuilt in the unit's temperature units.
const QList<TakeoverStep>& TakeoverSteps();
// The areas of a unit object set that the takeover leaves as they are.
QStringList KeptTakeoverAreas();

// The merge of the defaults area: the unit's start modes replace the file's; its volume presets
// (and, separately, its currency presets) replace the file's when they are enabled on the unit;
// otherwise the file keeps its preset values and only their enable is cleared.
void MergeDefaults(clsDefaults& open, const clsDefaults& uploaded);

// Runs every step of the table from `upload` into `open`. When `open` holds the global
// temperature object, the program-wide temperature units become the unit's.
void TakeOverValues(const UnitObjectSet& upload, const UnitObjectSet& open);

// What Yes does after the upload: the values into the open file's objects, the label store in
// the unit's language (a file that does not load keeps the texts in use, says so, and the
// takeover goes on), the menu captions, the display patterns, then the save of the open file
// (refused under a reserved name with 00000063; a failed write shows its message) with the path
// and " saved" in status panel 1, and the menus that follow the taken-over options. True when
// the file was saved.
bool TakeOverUpload(const UnitObjectSet& upload, IUnitFileStore& store);
