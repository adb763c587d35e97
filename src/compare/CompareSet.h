#pragma once
// The other side of a comparison: a private set of settings-area objects, filled from a second
// unit file or copied from an upload. Reading into it never touches the open file's objects,
// the temperature units or the menus.

#include <QString>
#include <memory>
#include <pugixml.hpp>

#include "model/UnitObjectSet.h"

using CompareSet = OwnedUnitObjects;

// What a read into a comparison set came to.
struct CompareReadResult {
    bool ok = false;
    QString where;  // the place of the fault ("Setup/Pricing child 3: ..."), when !ok
};

// Reads `document` with the plain unit-file reader (the open-file steps off) into a fresh set.
// Only a complete read replaces `target`; on failure `target` keeps what it held. Shows nothing.
CompareReadResult LoadCompareObjects(const pugi::xml_document& document,
                                     std::unique_ptr<CompareSet>& target);

// A fresh set holding copies of the values of `upload`, the system address of `address`, and
// as calibration tables the four manual-calibration tables of the upload. Replaces `target`
// only on success.
CompareReadResult CopyUploadedObjects(const UnitObjectSet& upload, clsSystemAddress* address,
                                      std::unique_ptr<CompareSet>& target);
