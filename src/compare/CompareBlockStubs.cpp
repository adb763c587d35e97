/*
 * Defines comparison block writers that add no rows and write no cells. Each one returns the
 * cursor it was given, so the next block in the comparison begins at that same row. All of them
 * share the usual block signature, which takes the table, the cursor, the captions and both sides'
 * unit objects, but they ignore every argument except the cursor.
 */
#include "compare/CompareTable.h"

// A caller that chains blocks, as in cursor = Block(table, cursor, ...), sees no change in the
// cursor.
int ProductCompareRows(CompareTable&, int cursor, const LabelSet&, const UnitObjectSet&,
                       const UnitObjectSet&) {
    return cursor;
}
int ConfigureIOCompareRows(CompareTable&, int cursor, const LabelSet&, const UnitObjectSet&,
                           const UnitObjectSet&) {
    return cursor;
}
int SystemOptionCompareRows(CompareTable&, int cursor, const LabelSet&, const UnitObjectSet&,
                            const UnitObjectSet&) {
    return cursor;
}
int OEMMessageCompareRows(CompareTable&, int cursor, const LabelSet&, const UnitObjectSet&,
                          const UnitObjectSet&) {
    return cursor;
}
int DeliveryOptionCompareRows(CompareTable&, int cursor, const LabelSet&, const UnitObjectSet&,
                              const UnitObjectSet&) {
    return cursor;
}
int ReportFormatCompareRows(CompareTable&, int cursor, const LabelSet&, const UnitObjectSet&,
                            const UnitObjectSet&) {
    return cursor;
}
int TemperatureCompareRows(CompareTable&, int cursor, const LabelSet&, const UnitObjectSet&,
                           const UnitObjectSet&) {
    return cursor;
}
int CalibrationCompareRows(CompareTable&, int cursor, const LabelSet&, const UnitObjectSet&,
                           const UnitObjectSet&) {
    return cursor;
}
int SecurityCompareRows(CompareTable&, int cursor, const LabelSet&, const UnitObjectSet&,
                        const UnitObjectSet&) {
    return cursor;
}
int PrinterLabelCompareRows(CompareTable&, int cursor, const LabelSet&, const UnitObjectSet&,
                            const UnitObjectSet&) {
    return cursor;
}
