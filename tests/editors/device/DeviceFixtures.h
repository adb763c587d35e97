/*
 * Builds, for one test's lifetime, the global model objects that the device specifics sheet reads,
 * as an opened unit file would leave them. The constructor puts both language files on the fake
 * platform and loads the labels. It then creates each model object, gives the three users fixed
 * passcodes and sets default delays, address and display syntax. Last it resets the shared sheet
 * and the global flags. The setters fill a KeyedCollection with the keys each model setter takes,
 * so a test can change one area after construction, and Rich fills every area. The destructor
 * resets the model objects and flags so the next fixture starts fresh.
 */
#pragma once
// The open file's objects for the device specifics sheet's tests: each test builds the areas it
// needs directly, as an opened unit file would leave them, with the shipped language files.

#include <QDir>
#include <QFile>
#include <memory>

#include "TestSupport.h"
#include "core/clsAllLabels.h"
#include "core/modDecimalThousand.h"
#include "editors/device/DeviceSheet.h"
#include "model/DisplayPatternBuilder.h"
#include "model/FileState.h"
#include "model/clsConfigureIO.h"
#include "model/clsDateFormat.h"
#include "model/clsDefaults.h"
#include "model/clsDisplaySyntax.h"
#include "model/clsPrinterOptions.h"
#include "model/clsRelay.h"
#include "model/clsSecurityEnable.h"
#include "model/clsSetUpLoginInfo.h"
#include "model/clsSystemAddress.h"
#include "model/clsSystemOptions.h"
#include "model/clsTimeDelays.h"
#include "model/clsUser1.h"
#include "model/clsUser2.h"
#include "model/clsUser3.h"
#include "model/clsVersionNumber.h"

struct DeviceFixture {
    // pcSymbol is the PC's decimal symbol handed to the fake platform; the tests pass "." or ",".
    // language is the index given to the label load.
    explicit DeviceFixture(const QString& pcSymbol = QStringLiteral("."), qint16 language = 0)
        : platform(pcSymbol) {
        // The shipped language files are put in place before the labels are loaded from them.
        platform.CopyDataFile(QStringLiteral("English.txt"));
        platform.CopyDataFile(QStringLiteral("French.txt"));
        gobjAllLabels = std::make_unique<clsAllLabels>();
        gobjAllLabels->LoadFromLabelFile(language);

        gobjTimeDelays = std::make_unique<clsTimeDelays>();
        gobjSystemAddress = std::make_unique<clsSystemAddress>();
        gobjPrinterOptions = std::make_unique<clsPrinterOptions>();
        gobjConfigureIO = std::make_unique<clsConfigureIO>();
        gobjDateFormat = std::make_unique<clsDateFormat>();
        gobjDefaults = std::make_unique<clsDefaults>();
        gobjSystemOptions = std::make_unique<clsSystemOptions>();
        gobjRelay = std::make_unique<clsRelay>();
        gobjDisplaySyntax = std::make_unique<clsDisplaySyntax>();
        gobjVersionNumber = std::make_unique<clsVersionNumber>();
        gobjSecurityEnable = std::make_unique<clsSecurityEnable>();
        gobjSetUpLoginInfo = std::make_unique<clsSetUpLoginInfo>();
        gobjUser1 = std::make_unique<clsUser1>();
        gobjUser2 = std::make_unique<clsUser2>();
        gobjUser3 = std::make_unique<clsUser3>();
        // Each passcode is six copies of the user's number; SetSecurity builds the login passcode
        // the same way, so user 2 logs in with "222222".
        gobjUser1->ChangePasscode(QStringLiteral("111111"));
        gobjUser2->ChangePasscode(QStringLiteral("222222"));
        gobjUser3->ChangePasscode(QStringLiteral("333333"));

        // Default delays of 10 sit at the bottom of the delay entry range: the "delay low" row
        // shows 5 refused with the range 10 to 999.
        gobjTimeDelays->SetTimeDelays({10, 10, 10});
        gobjSystemAddress->SetSystemAddress({1, 1, 0});
        // Must follow the creation of gobjDisplaySyntax, since SetDisplay writes into it; the
        // defaults are unit symbol "." and two preset decimals for volume and currency.
        SetDisplay(0, 2, 2);
        // The sheet is a shared object, so it is replaced by a default one; otherwise refused
        // boxes, skip marks or a pressed Cancel from an earlier test would carry over.
        DeviceSpecificsSheet() = clsDeviceSpecificsSheet();
        gblnQDTConnected = false;
        gblnLoginCancel = false;
        gblnDeviceSpecificsConfirmed = false;
    }

    // The flags and the decimal symbol are cleared as well as the objects, since the tests read
    // gstrDecimalSymbol as the unit's symbol after SetDisplay.
    ~DeviceFixture() {
        gobjTimeDelays.reset();
        gobjSystemAddress.reset();
        gobjPrinterOptions.reset();
        gobjConfigureIO.reset();
        gobjDateFormat.reset();
        gobjDefaults.reset();
        gobjSystemOptions.reset();
        gobjRelay.reset();
        gobjDisplaySyntax.reset();
        gobjVersionNumber.reset();
        gobjSecurityEnable.reset();
        gobjSetUpLoginInfo.reset();
        gobjUser1.reset();
        gobjUser2.reset();
        gobjUser3.reset();
        gblnQDTConnected = false;
        gblnLoginCancel = false;
        gblnDeviceSpecificsConfirmed = false;
        gstrDecimalSymbol.clear();
    }

    // The display syntax: the unit's decimal symbol (0 ".", 1 ",") and the preset decimals.
    void SetDisplay(int decimalSymbol, int volDecimals, int curDecimals) {
        // Every key the syntax object lists starts at 0 so the setter gets a full set; the four
        // keys that matter here are then added with the wanted values.
        KeyedCollection syntax;
        const QStringList keys = clsDisplaySyntax::Keys();
        for (const QString& key : keys) syntax.Add(key, 0);
        syntax.Add(QStringLiteral("DecimalSymbol"), decimalSymbol);
        syntax.Add(QStringLiteral("ThousandsSymbol"), 2);
        syntax.Add(QStringLiteral("PresetVol"), volDecimals);
        syntax.Add(QStringLiteral("PresetCur"), curDecimals);
        gobjDisplaySyntax->SetDisplaySyntax(syntax);
        // The patterns are rebuilt from the new syntax, so the preset decimals decide what passes:
        // with 2, "12.34" passes and "12.345" is refused.
        BuildDisplayPatterns();
    }

    // Writes all five printer keys in one collection; the tests pass the values straight through.
    static void SetPrinter(bool enable, int type, int advance, bool testPrint, int font) {
        KeyedCollection printer;
        printer.Add(QStringLiteral("Enable"), enable);
        printer.Add(QStringLiteral("PrinterType"), type);
        printer.Add(QStringLiteral("Advance"), advance);
        printer.Add(QStringLiteral("TestPrint"), testPrint);
        printer.Add(QStringLiteral("PrinterFont"), font);
        gobjPrinterOptions->SetPrinterOptions(printer);
    }

    // Only the two interlock values vary; the other seven IO keys are always written off or at
    // fixed values so the setter receives a complete set.
    static void SetInterlock(bool interlock, int lockType) {
        KeyedCollection io;
        io.Add(QStringLiteral("EmergencyStop"), false);
        io.Add(QStringLiteral("RemoteStartStop"), false);
        io.Add(QStringLiteral("InterlockEnable"), interlock);
        io.Add(QStringLiteral("LockType"), lockType);
        io.Add(QStringLiteral("PulseOutput"), false);
        io.Add(QStringLiteral("SetPulseVolume"), 0.0f);
        io.Add(QStringLiteral("RemoteDisplay"), false);
        io.Add(QStringLiteral("DisplaySource"), 0);
        io.Add(QStringLiteral("Address"), 1);
        gobjConfigureIO->SetConfigureIOValues(io);
    }

    // Volume presets: enable, the three presets, tank load, batch enable and the products.
    static void SetVolume(bool enable, QList<float> presets, float tankLoad, bool batch,
                          QList<float> products = {}) {
        // QList::value returns 0 past the end, so short lists leave the rest at 0: SetVolume(true,
        // {1, 2, 3}, 4, false) stores Product1 to Product8 as 0.
        KeyedCollection vol;
        vol.Add(QStringLiteral("Enable"), enable);
        for (int i = 0; i < 3; ++i)
            vol.Add(QStringLiteral("Preset%1").arg(i + 1), presets.value(i));
        vol.Add(QStringLiteral("TankLoad"), tankLoad);
        vol.Add(QStringLiteral("BatchEnable"), batch);
        for (int i = 0; i < 8; ++i)
            vol.Add(QStringLiteral("Product%1").arg(i + 1), products.value(i));
        gobjDefaults->SetVolPresetsValues(vol);
    }

    // The currency presets and the system option are written to two different objects; the option
    // is the second argument of SetSystemOptions, and the first is always false here.
    static void SetCurrency(bool enable, QList<float> presets, bool option) {
        KeyedCollection cur;
        cur.Add(QStringLiteral("Enable"), enable);
        for (int i = 0; i < 3; ++i)
            cur.Add(QStringLiteral("Preset%1").arg(i + 1), presets.value(i));
        gobjDefaults->SetCurrPresetsValues(cur);
        gobjSystemOptions->SetSystemOptions(false, option);
    }

    // The two relay values the slow flow and advance stop boxes load.
    static void SetRelay(float slowFlow, float advanceStop) {
        KeyedCollection relay;
        relay.Add(QStringLiteral("SlowFlow"), slowFlow);
        relay.Add(QStringLiteral("AdvanceStop"), advanceStop);
        gobjRelay->SetRelayValues(relay);
    }

    // The four version strings are stored unchanged under their keys.
    static void SetVersions(const QString& head, const QString& headBoot, const QString& ib,
                            const QString& ibBoot) {
        KeyedCollection versions;
        versions.Add(QStringLiteral("HeadNo"), head);
        versions.Add(QStringLiteral("HeadBootNo"), headBoot);
        versions.Add(QStringLiteral("IBNo"), ib);
        versions.Add(QStringLiteral("IBBootNo"), ibBoot);
        gobjVersionNumber->SetVersionNumber(versions);
    }

    // A unit file with a value in every field of the sheet.
    void Rich() {
        // Every value differs from the constructor's defaults, so a test can tell a loaded field
        // from an untouched one.
        gobjTimeDelays->SetTimeDelays({30, 45, 120});
        gobjSystemAddress->SetSystemAddress({5, 3, 1});
        SetPrinter(true, 0, 12, true, 1);
        gobjDateFormat->SetDateFormat({1, 1, 2, 2});
        gobjDefaults->SetDefaultsValues({2, 1});
        SetVolume(true, {12.5f, 100.0f, 250.75f}, 1200.0f, true,
                  {10.5f, 20.0f, 30.25f, 40.0f, 50.0f, 60.0f, 70.0f, 80.5f});
        SetCurrency(true, {5.0f, 10.25f, 20.0f}, true);
        SetRelay(1234.5f, 12.25f);
        SetVersions(QStringLiteral("F09.01.02"), QStringLiteral("B1"), QStringLiteral("IB.03"),
                    QStringLiteral("0"));
    }

    // Security on; the current user logs in with its passcode (0 for nobody).
    static void SetSecurity(bool enabled, quint8 loggedIn = 0) {
        gobjSecurityEnable->SetSecurityProperties(enabled, false);
        // A fresh login object drops any login made by an earlier call.
        gobjSetUpLoginInfo = std::make_unique<clsSetUpLoginInfo>();
        if (loggedIn != 0) {
            // The passcode is the user's digit six times, matching the passcodes the constructor
            // set, so users 1 to 3 verify.
            gobjSetUpLoginInfo->VerifyUserAndUpdateLogin(loggedIn,
                                                         QString(6, QChar(u'0' + loggedIn)));
        }
    }

    // Declared as a member but built in the initialiser list, so it exists before the constructor
    // body copies the language files into it; tests read the messages it was asked to show.
    FakePlatform platform;
};
