#include "compare/CompareTable.h"

int PriceCodeCompareRows(CompareTable&, int cursor, const LabelSet&, const UnitObjectSet&,
                         const UnitObjectSet&) {
    return cursor;
}
int TaxDiscountCompareRows(CompareTable&, int cursor, const LabelSet&, const UnitObjectSet&,
                           const UnitObjectSet&) {
    return cursor;
}
int DefaultsCompareRows(CompareTable&, int cursor, const LabelSet&, const UnitObjectSet&,
                        const UnitObjectSet&) {
    return cursor;
}
int RelayCompareRows(CompareTable&, int cursor, const LabelSet&, const UnitObjectSet&,
                     const UnitObjectSet&) {
    return cursor;
}
int UserCompareRows(CompareTable&, int cursor, const LabelSet&, const UnitObjectSet&,
                    const UnitObjectSet&) {
    return cursor;
}
int PrinterOptionCompareRows(CompareTable&, int cursor, const LabelSet&, const UnitObjectSet&,
                             const UnitObjectSet&) {
    return cursor;
}
int DateFormatCompareRows(CompareTable&, int cursor, const LabelSet&, const UnitObjectSet&,
                          const UnitObjectSet&) {
    return cursor;
}
int TimeDelayCompareRows(CompareTable&, int cursor, const LabelSet&, const UnitObjectSet&,
                         const UnitObjectSet&) {
    return cursor;
}
int VersionCompareRows(CompareTable&, int cursor, const LabelSet&, const UnitObjectSet&,
                       const UnitObjectSet&) {
    return cursor;
}
int SystemAddressCompareRows(CompareTable&, int cursor, const LabelSet&, const UnitObjectSet&,
                             const UnitObjectSet&) {
    return cursor;
}
int LanguageCompareRows(CompareTable&, int cursor, const LabelSet&, const UnitObjectSet&,
                        const UnitObjectSet&) {
    return cursor;
}
int DisplaySyntaxCompareRows(CompareTable&, int cursor, const LabelSet&, const UnitObjectSet&,
                             const UnitObjectSet&) {
    return cursor;
}
