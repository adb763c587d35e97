/*
 * Reads the display syntax into DisplaySettings and hands it to the display-pattern, range-check
 * and formatting rules. Each wrapper reads gobjDisplaySyntax afresh, so an edit to it shows at the
 * next call.
 */
#include "model/DisplayPatternBuilder.h"

#include "model/clsDisplaySyntax.h"

DisplaySettings DisplaySettingsOf(const clsDisplaySyntax& syntax) {
    DisplaySettings settings;
    settings.decimalSymbol = syntax.Value(clsDisplaySyntax::DecimalSymbol);
    settings.thousandsSymbol = syntax.Value(clsDisplaySyntax::ThousandsSymbol);
    // This order fixes the quantity index: resolutions[0] is PresetVol and resolutions[7] is
    // Totalizer.
    const clsDisplaySyntax::Field fields[kDisplayQuantityCount] = {
        clsDisplaySyntax::PresetVol,     clsDisplaySyntax::PresetCur,
        clsDisplaySyntax::PresetPrice,   clsDisplaySyntax::RegisterVol,
        clsDisplaySyntax::RegisterCur,   clsDisplaySyntax::RegisterRate,
        clsDisplaySyntax::RegisterPrice, clsDisplaySyntax::Totalizer};
    for (int q = 0; q < kDisplayQuantityCount; ++q)
        settings.resolutions[q] = syntax.Value(fields[q]);
    return settings;
}

DisplaySettings CurrentDisplaySettings() {
    // Without a display syntax, the settings are default-constructed.
    return gobjDisplaySyntax ? DisplaySettingsOf(*gobjDisplaySyntax) : DisplaySettings();
}

void BuildDisplayPatterns() {
    SetDisplayPatterns(CurrentDisplaySettings());
}

bool IsValueInDisplayRange(quint8 quantity, const QString& typed, const QVariant& stored) {
    return IsValueInDisplayRange(CurrentDisplaySettings(), quantity, typed, stored);
}

KeyedCollection FormatWithSeparators(const QVariant& value) {
    KeyedCollection collection;
    collection.Add(QStringLiteral("symbol"), FormatWithSymbols(CurrentDisplaySettings(), value));
    return collection;
}

QString FormatDisplayNumber(const QVariant& value) {
    // Reads back the single item that FormatWithSeparators stores under "symbol".
    return FormatWithSeparators(value).Item(QStringLiteral("symbol")).toString();
}
