/*
 * Builds the global C and C objects that a Basic Setup test runs against. CreateDefaults replaces
 * each global with a new object, drops the login info, points the unit file path into a folder of
 * the test's own, clears the per-file flags and rebuilds the display patterns. CreateRich starts
 * from those defaults and then changes every area. The Set helpers each read one collection, add
 * one key and write the collection back. Snapshot joins everything the sheet's OK can change into
 * one text, so a test can compare the state before and after.
 */
#pragma once
// The open file's C and C objects for the Basic Setup sheet's tests: the factory defaults (new
// objects) or a rich file in which every area differs from them.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "core/KeyedCollection.h"
#include "model/DisplayPatternBuilder.h"
#include "model/FileState.h"
#include "model/clsCCLoginInfo.h"
#include "model/clsConfigureIO.h"
#include "model/clsDeliveryOptions.h"
#include "model/clsDisplaySyntax.h"
#include "model/clsLanguageLabels.h"
#include "model/clsOEMMessage.h"
#include "model/clsPrinterLabels.h"
#include "model/clsSecurityEnable.h"
#include "model/clsSystemOptions.h"
#include "model/clsUser1.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"

namespace CandCFixture {

// The open file's path, in a folder of the test's own: copies of a test running at once never
// share it.
inline QString UnitFilePath() {
    // Static, so the folder is made on the first call and every later call in the process gives
    // the same path; QTemporaryDir removes the folder when the program ends.
    static const QTemporaryDir folder;
    return folder.filePath(QStringLiteral("unit.xml"));
}

inline void CreateDefaults() {
    gobjLanguageLabels = std::make_unique<clsLanguageLabels>();
    gobjOEMMessage = std::make_unique<clsOEMMessage>();
    gobjDisplaySyntax = std::make_unique<clsDisplaySyntax>();
    gobjSecurityEnable = std::make_unique<clsSecurityEnable>();
    gobjDeliveryOptions = std::make_unique<clsDeliveryOptions>();
    gobjConfigureIO = std::make_unique<clsConfigureIO>();
    gobjPrinterLabels = std::make_unique<clsPrinterLabels>();
    gobjSystemOptions = std::make_unique<clsSystemOptions>();
    gobjUser1 = std::make_unique<clsUser1>();
    gobjUser2 = std::make_unique<clsUser2>();
    gobjUser3 = std::make_unique<clsUser3>();
    // Left empty so that each test starts with no login info.
    gobjCCLoginInfo.reset();
    gstrUnitFilePath = UnitFilePath();
    // The display patterns are rebuilt last, once the new display syntax object exists.
    ClearPerFileFlags();
    BuildDisplayPatterns();
}

inline void SetSyntax(const QString& key, int value) {
    // Reads the whole collection, adds the one key and writes the collection back, so every other
    // syntax key keeps its value.
    KeyedCollection syntax = gobjDisplaySyntax->GetDisplaySyntax();
    syntax.Add(key, value);
    gobjDisplaySyntax->SetDisplaySyntax(syntax);
    // The patterns are built from the syntax, so they are rebuilt after each change to keep them
    // in step.
    BuildDisplayPatterns();
}

inline void SetDelivery(const QString& key, const QVariant& value) {
    KeyedCollection d = gobjDeliveryOptions->GetDeliveryOptions();
    d.Add(key, value);
    gobjDeliveryOptions->SetDeliveryOptions(d);
}

inline void SetIO(const QString& key, const QVariant& value) {
    KeyedCollection io = gobjConfigureIO->GetConfigureIOValues();
    io.Add(key, value);
    gobjConfigureIO->SetConfigureIOValues(io);
}

// Every area differs from the defaults. unitDecimal: the display syntax's decimal symbol.
inline void CreateRich(int unitDecimal) {
    CreateDefaults();
    // Language 1, with every label replaced by "LABEL i" in the order of Keys(). Gallons then gets
    // trailing blanks so that tests can see how blanks are handled.
    gobjLanguageLabels->SetLanguage(1);
    KeyedCollection labels = gobjLanguageLabels->GetLanguageLabels();
    const QStringList keys = labels.Keys();
    for (int i = 0; i < keys.size(); ++i) labels.Add(keys[i], QStringLiteral("LABEL %1").arg(i));
    labels.Add(QStringLiteral("Gallons"), QStringLiteral("LITRES  "));  // trailing blanks
    gobjLanguageLabels->SetLanguageLabels(labels);
    gobjOEMMessage->SetOEMEnable(true);
    gobjOEMMessage->SetMessage(QStringLiteral("WELCOME"));
    // The ten values are matched to clsDisplaySyntax::Keys() by position, so the first value is
    // the decimal symbol the caller passed in.
    const int syntax[10] = {unitDecimal, 1, 2, 2, 3, 2, 1, 1, 3, 2};
    KeyedCollection s;
    for (int i = 0; i < 10; ++i) s.Add(clsDisplaySyntax::Keys()[i], syntax[i]);
    gobjDisplaySyntax->SetDisplaySyntax(s);
    BuildDisplayPatterns();
    gobjSecurityEnable->SetSecurityProperties(true, false);

    // Starts from the current delivery options, so any key not set below keeps its default.
    KeyedCollection d = gobjDeliveryOptions->GetDeliveryOptions();
    d.Add("DeliveryTimeout", true);
    d.Add("PreFlow", 1500);
    d.Add("PostFlow", 25);
    d.Add("PriceChange", true);
    d.Add("TankIDPINCtrlEnable", 1);
    d.Add("TankID", QStringLiteral("TANK 7"));
    d.Add("TankDefault", QStringLiteral("T1"));
    // Only the odd custom fields (1, 3, 5 and 7) are enabled. Each field gets its own caption and
    // its own value.
    for (int n = 1; n <= 7; ++n) {
        d.Add(QStringLiteral("CustomField%1Enable").arg(n), n % 2 == 1);
        d.Add(QStringLiteral("CustomField%1").arg(n), QStringLiteral("FIELD %1").arg(n));
        d.Add(QStringLiteral("CF%1").arg(n), QStringLiteral("V%1").arg(n));
    }
    d.Add("TankLoadEnable", true);
    d.Add("TankLoad", QStringLiteral("LOAD"));
    d.Add("GrossPresetEnable", true);
    d.Add("GrossViewEnable", true);
    d.Add("MultiCalibarateDifferenceEnable", true);
    d.Add("MultipleDeliveryEnable", true);
    d.Add("AuthorizationRequired", true);
    gobjDeliveryOptions->SetDeliveryOptions(d);

    KeyedCollection io = gobjConfigureIO->GetConfigureIOValues();
    io.Add("EmergencyStop", true);
    io.Add("RemoteStartStop", true);
    io.Add("InterlockEnable", true);
    io.Add("LockType", 2);
    io.Add("PulseOutput", true);
    // Stored as a float on purpose, so the variant holds a float rather than a double.
    io.Add("SetPulseVolume", QVariant::fromValue<float>(12.5f));
    io.Add("RemoteDisplay", true);
    io.Add("DisplaySource", 1);
    io.Add("Address", 12);
    gobjConfigureIO->SetConfigureIOValues(io);
}

// Writes key=value pairs in the order of Keys(), joined by ';'.
inline QString Dump(const KeyedCollection& c) {
    QStringList parts;
    for (const QString& key : c.Keys()) parts << key + "=" + c.Item(key).toString();
    return parts.join(QLatin1Char(';'));
}

// Everything the sheet's OK may change, as one text.
inline QString Snapshot() {
    QStringList parts;
    parts << QString::number(gobjLanguageLabels->GetLanguage())
          << Dump(gobjLanguageLabels->GetLanguageLabels())
          << QString::number(gobjOEMMessage->GetOEMEnable()) << gobjOEMMessage->GetMessage()
          << Dump(gobjDisplaySyntax->GetDisplaySyntax())
          << QString::number(gobjSecurityEnable->GetSecurityStatus()[0])
          << QString::number(gobjSecurityEnable->GetSecurityStatus()[1])
          << Dump(gobjDeliveryOptions->GetDeliveryOptions())
          << Dump(gobjConfigureIO->GetConfigureIOValues());
    // Reads every printer label from 0 up to kLabelCount - 1.
    for (int n = 0; n < clsPrinterLabels::kLabelCount; ++n)
        parts << gobjPrinterLabels->GetPrinterLabel(n);
    // The areas are joined by '|', so a change in any one of them changes the whole text.
    return parts.join(QLatin1Char('|'));
}

}  // namespace CandCFixture
