#pragma once
// The texts of the meter rows of the comparison, from a side's meter information. The settings
// model always holds input type 0; the rule is kept apart so that every input type is checked.

#include <QString>

#include "core/KeyedCollection.h"
#include "core/ValueTexts.h"

struct MeterCompareTexts {
    QString meterId;
    QString inputType;  // the input type's label, its digits outside 0 to 5
    QString direction;  // empty for input type 5, which counts no direction
};

MeterCompareTexts MeterRowTexts(const LabelSet& captions, const KeyedCollection& meter);
