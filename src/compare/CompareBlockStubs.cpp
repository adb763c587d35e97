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
