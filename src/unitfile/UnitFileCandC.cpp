// The thirteen sections of the "CandC" group.

#include "unitfile/UnitFileSections.h"

std::vector<UnitSectionRow> CandCSectionRows() { return {}; }
