/*
 * Copies the values of an uploaded unit object set into the open file's objects by running a fixed
 * table of steps, then brings labels, menus and display patterns in line and saves the open file.
 * Each step holds a plain function taking the upload set and the target set. Most steps use the
 * Replace template, which assigns one area chosen by a member pointer. The defaults, temperature,
 * product setup and calibration steps have their own functions. TakeoverSteps builds the table
 * once, TakeOverValues runs it in table order, and TakeOverUpload runs it into the global objects
 * before the label, menu and save work.
 */
#include "app/UploadTakeover.h"

#include "app/FileCommands.h"
#include "core/Platform.h"
#include "core/clsAllLabels.h"
#include "model/DisplayPatternBuilder.h"
#include "model/FileState.h"
#include "model/clsCalibration.h"
#include "model/clsConfigureIO.h"
#include "model/clsDateFormat.h"
#include "model/clsDefaults.h"
#include "model/clsDeliveryOptions.h"
#include "model/clsDeliveryReportFormat.h"
#include "model/clsDisplaySyntax.h"
#include "model/clsLanguageLabels.h"
#include "model/clsManualCalibration.h"
#include "model/clsOEMMessage.h"
#include "model/clsPricing.h"
#include "model/clsPrinterLabels.h"
#include "model/clsPrinterOptions.h"
#include "model/clsProductSetUp.h"
#include "model/clsRelay.h"
#include "model/clsSecurityEnable.h"
#include "model/clsShiftReportFormat.h"
#include "model/clsSystemAddress.h"
#include "model/clsSystemOptions.h"
#include "model/clsTaxDiscount.h"
#include "model/clsTemperature.h"
#include "model/clsTimeDate.h"
#include "model/clsTimeDelays.h"
#include "model/clsUser1.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"
#include "model/clsVersionNumber.h"

namespace {

// The uploaded values copied into the open file's object of the same area.
template <auto Area>
void Replace(const UnitObjectSet& from, const UnitObjectSet& into) {
    // Assigns through the pointers instead of re-pointing `into`, so the two sets keep their own
    // objects. If either set lacks the area, the target is left as it was.
    if (from.*Area && into.*Area) *(into.*Area) = *(from.*Area);
}

// The defaults are merged instead of replaced. The step does nothing unless both sets hold the
// object.
void TakeDefaults(const UnitObjectSet& from, const UnitObjectSet& into) {
    if (from.Defaults && into.Defaults) MergeDefaults(*into.Defaults, *from.Defaults);
}

// The product setup, then its type defaults in the units of the global temperature settings,
// which the table has already taken over.
void TakeProductSetUp(const UnitObjectSet& from, const UnitObjectSet& into) {
    Replace<&UnitObjectSet::ProductSetUp>(from, into);
    // Runs after the replace, so the type defaults are built with the temperature settings that
    // step 22 has already taken. It runs whenever the target has a product setup, even when the
    // upload had none to copy.
    if (into.ProductSetUp) into.ProductSetUp->InitializeDefaults();
}

// The uploaded product tables are held in the unit's units; so, from now on, are the open
// file's.
void TakeTemperature(const UnitObjectSet& from, const UnitObjectSet& into) {
    Replace<&UnitObjectSet::Temperature>(from, into);
    // The program-wide units flag follows only when the target is the global temperature object,
    // so running the table into any other set leaves it alone.
    if (into.Temperature && into.Temperature == gobjTemperature.get())
        gblnTemperatureUnits = into.Temperature->Units();
}

void TakeCalibrationTables(const UnitObjectSet& from, const UnitObjectSet& into) {
    // Needs both the uploaded manual calibration and the target's calibration; otherwise no table
    // is touched.
    if (!from.ManualCalibration || !into.Calibration) return;
    // Tables 0 to kCalibTableCount - 1 are taken by the same index, each manual record becoming
    // the calibration table of that number.
    for (quint8 t = 0; t < kCalibTableCount; ++t)
        into.Calibration->SetCalibTable(from.ManualCalibration->GetManualCalibRecord(t), t);
}

// The list order is the run order and the step numbers are only labels. For example, step 22 runs
// between steps 8 and 9.
QList<TakeoverStep> BuildSteps() {
    using S = UnitObjectSet;
    const auto replace = TakeoverRule::Replace;
    return {
        {1, QStringLiteral("Pricing"), replace, &Replace<&S::Pricing>},
        {2, QStringLiteral("TaxDiscount"), replace, &Replace<&S::TaxDiscount>},
        {3, QStringLiteral("Defaults"), TakeoverRule::MergeDefaults, &TakeDefaults},
        {4, QStringLiteral("Relay"), replace, &Replace<&S::Relay>},
        {5, QStringLiteral("PrinterOptions"), replace, &Replace<&S::PrinterOptions>},
        {6, QStringLiteral("DateFormat"), replace, &Replace<&S::DateFormat>},
        {7, QStringLiteral("TimeDate"), replace, &Replace<&S::TimeDate>},
        {8, QStringLiteral("DisplaySyntax"), replace, &Replace<&S::DisplaySyntax>},
        {22, QStringLiteral("Temperature"), replace, &TakeTemperature},
        {9, QStringLiteral("ProductSetUp"), replace, &TakeProductSetUp},
        {10, QStringLiteral("ConfigureIO"), replace, &Replace<&S::ConfigureIO>},
        {11, QStringLiteral("OEMMessage"), replace, &Replace<&S::OEMMessage>},
        {12, QStringLiteral("DeliveryOptions"), replace, &Replace<&S::DeliveryOptions>},
        {13, QStringLiteral("DeliveryReportFormat1"), replace, &Replace<&S::DeliveryReportFormat1>},
        {14, QStringLiteral("DeliveryReportFormat2"), replace, &Replace<&S::DeliveryReportFormat2>},
        {15, QStringLiteral("ShiftReportFormat1"), replace, &Replace<&S::ShiftReportFormat1>},
        {16, QStringLiteral("ShiftReportFormat2"), replace, &Replace<&S::ShiftReportFormat2>},
        {17, QStringLiteral("TimeDelays"), replace, &Replace<&S::TimeDelays>},
        {18, QStringLiteral("VersionNumber"), replace, &Replace<&S::VersionNumber>},
        {19, QStringLiteral("LanguageLabels"), replace, &Replace<&S::LanguageLabels>},
        {20, QStringLiteral("Calibration"), TakeoverRule::CalibrationFromManual,
         &TakeCalibrationTables},
        {21, QStringLiteral("PrinterLabels"), replace, &Replace<&S::PrinterLabels>},
        {23, QStringLiteral("SecurityEnable"), replace, &Replace<&S::SecurityEnable>},
        {24, QStringLiteral("SystemOptions"), replace, &Replace<&S::SystemOptions>},
        {25, QStringLiteral("User1"), replace, &Replace<&S::User1>},
        {26, QStringLiteral("User2"), replace, &Replace<&S::User2>},
        {27, QStringLiteral("User3"), replace, &Replace<&S::User3>},
    };
}

// The presets of one kind: the unit's when enabled there, else the file's with the enable off.
template <typename Get, typename Set>
void MergePresets(clsDefaults& open, const clsDefaults& uploaded, Get get, Set set) {
    // `get` and `set` are clsDefaults member functions that return and take a KeyedCollection of
    // one preset kind.
    const KeyedCollection unit = (uploaded.*get)();
    // When the unit has this preset kind enabled, its whole collection, values and enable
    // together, replaces the file's.
    if (unit.Item(QStringLiteral("Enable")).toBool()) {
        (open.*set)(unit);
        return;
    }
    KeyedCollection own = (open.*get)();
    // Remove and then Add, so the key ends up false whether or not the file's collection had it.
    // The file's preset values stay.
    own.Remove(QStringLiteral("Enable"));
    own.Add(QStringLiteral("Enable"), false);
    (open.*set)(own);
}

}  // namespace

const QList<TakeoverStep>& TakeoverSteps() {
    // Built on the first call and shared by every later call.
    static const QList<TakeoverStep> steps = BuildSteps();
    return steps;
}

QStringList KeptTakeoverAreas() {
    return {QStringLiteral("SystemAddress"), QStringLiteral("ManualCalibration")};
}

void MergeDefaults(clsDefaults& open, const clsDefaults& uploaded) {
    // The start values are taken unconditionally, before either preset kind is looked at.
    open.SetDefaultsValues(uploaded.GetDefaultsValues());
    MergePresets(open, uploaded, &clsDefaults::GetVolPresetsValues,
                 &clsDefaults::SetVolPresetsValues);
    MergePresets(open, uploaded, &clsDefaults::GetCurrPresetsValues,
                 &clsDefaults::SetCurrPresetsValues);
}

void TakeOverValues(const UnitObjectSet& upload, const UnitObjectSet& open) {
    for (const TakeoverStep& step : TakeoverSteps()) step.apply(upload, open);
}

bool TakeOverUpload(const UnitObjectSet& upload, IUnitFileStore& store) {
    // The target is the global object set, so TakeTemperature also moves the program-wide
    // temperature units.
    TakeOverValues(upload, GlobalUnitObjects());

    IMainWindow& window = MainWindow();
    // The language is 1 when a language label object exists and its language is not 0, and 0
    // otherwise. For example, GetLanguage() returning 3 gives 1.
    const qint16 language = gobjLanguageLabels && gobjLanguageLabels->GetLanguage() != 0 ? 1 : 0;
    // The store has said why the file did not load; the texts in use stay.
    if (!LoadLabelStore(language))
        MessageBoxes().Show(GetLabelText(QStringLiteral("00000905")), MsgButtons::OK,
                            MsgIcon::Exclamation);
    // The captions are refreshed after the label store, so they use whichever texts are now
    // loaded.
    window.RefreshMenuCaptions();
    BuildDisplayPatterns();

    // The menus are set whether or not the save succeeded; only the return value reports it.
    const bool saved = SaveOpenUnitFile(store);
    store.ChangeMenuStatus();
    return saved;
}
