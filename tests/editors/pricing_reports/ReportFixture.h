/*
 * Builds the global state that the report designer and printer label tests read. It loads the
 * English label store, copies the delivery and shift item-list files, names printer labels 1 to 99
 * "L1" to "L99", and creates new temperature and report format objects. It then writes a passcode
 * file and loads it into the C and C login object. The scripted login answer reads `loginGiven`
 * each time it is called, so a test may change it after construction. The destructor resets every
 * global the constructor created and clears the login-cancel flag, so the next test starts over.
 */
#pragma once
// An open unit file's report layouts, printer labels ("L<n>" for label n) and C and C login for
// the report designer and printer label tests. The C and C passcode is 123456; the scripted
// login dialog gives it (`loginGiven`) or is cancelled.

#include <QtTest>

#include "TestSupport.h"
#include "core/clsAllLabels.h"
#include "editors/pricing_reports/ReportItemList.h"
#include "model/FileState.h"
#include "model/clsCCLoginInfo.h"
#include "model/clsDeliveryReportFormat.h"
#include "model/clsPrinterLabels.h"
#include "model/clsShiftReportFormat.h"
#include "model/clsTemperature.h"

struct ReportFixture {
    ReportFixture() {
        ResetLabelStartUp();
        if (!platform.CopyDataFile(QStringLiteral("English.txt")) || !LoadLabelStore(0))
            qFatal("English.txt did not load");
        // Copied so that CheckReportItemList can find the item lists; a test can delete one of
        // them afterwards to make its list refused, as the menu test does with the shift file.
        platform.CopyDataFile(QStringLiteral("DeliveryReportLabels.txt"));
        platform.CopyDataFile(QStringLiteral("ShiftReportLabels.txt"));
        gobjPrinterLabels = std::make_unique<clsPrinterLabels>();
        for (int n = 1; n <= 99; ++n)
            gobjPrinterLabels->SetPrinterLabel(n, QStringLiteral("L%1").arg(n));
        gobjTemperature = std::make_unique<clsTemperature>();
        gobjDeliveryReportFormat1 = std::make_unique<clsDeliveryReportFormat>();
        gobjDeliveryReportFormat2 = std::make_unique<clsDeliveryReportFormat>();
        gobjShiftReportFormat1 = std::make_unique<clsShiftReportFormat>();
        gobjShiftReportFormat2 = std::make_unique<clsShiftReportFormat>();

        QFile passcode(QDir(platform.folder()).filePath(QStringLiteral("Passcode.txt")));
        if (!passcode.open(QIODevice::WriteOnly)) qFatal("no passcode file");
        // The passcode file holds one line ending in CR LF, and LoadPasscodeFile must accept it or
        // the whole run stops through qFatal.
        passcode.write("123456\r\n");
        passcode.close();
        gobjCCLoginInfo = std::make_unique<clsCCLoginInfo>();
        if (!gobjCCLoginInfo->LoadPasscodeFile()) qFatal("passcode file did not load");
        // The lambda captures this, so the fixture must outlive every login prompt. When
        // loginGiven is false it sets the global cancel flag and refuses; otherwise it answers
        // with the real passcode check.
        platform.window.ccLoginAnswer = [this] {
            if (!loginGiven) {
                gblnLoginCancel = true;
                return false;
            }
            return gobjCCLoginInfo->CheckPasscode(QStringLiteral("123456"));
        };
    }
    ~ReportFixture() {
        gobjCCLoginInfo.reset();
        gobjPrinterLabels.reset();
        gobjTemperature.reset();
        gobjDeliveryReportFormat1.reset();
        gobjDeliveryReportFormat2.reset();
        gobjShiftReportFormat1.reset();
        gobjShiftReportFormat2.reset();
        // Cleared so that a login cancelled in one test does not leave the flag set for the next
        // fixture.
        gblnLoginCancel = false;
    }

    static void SetTempComp(bool on) {
        KeyedCollection values = gobjTemperature->GetTemperatureValues();
        values.Add(QStringLiteral("TempComp"), on);
        gobjTemperature->SetTemperatureValues(values);
    }
    // Writes `items` (then 0) into a delivery (1, 2) or shift (3, 4) format.
    static void SetFormat(int which, const QList<int>& items) {
        // Slots 0 to 50 take the items in order and then 0; for example {1, 5, 7} gives 1, 5, 7,
        // 0, 0 and so on, and any items past the 51st are dropped.
        for (int slot = 0; slot < 51; ++slot) {
            const quint8 item = slot < items.size() ? static_cast<quint8>(items[slot]) : 0;
            if (which == 1) gobjDeliveryReportFormat1->SetDeliveryReport(item, slot);
            if (which == 2) gobjDeliveryReportFormat2->SetDeliveryReport(item, slot);
            if (which == 3) gobjShiftReportFormat1->SetShiftReport(item, slot);
            if (which == 4) gobjShiftReportFormat2->SetShiftReport(item, slot);
        }
        // Delivery formats also have slots 51 to 75 zeroed; shift formats are written only up to
        // slot 50.
        if (which <= 2)
            for (int slot = 51; slot < 76; ++slot)
                (which == 1 ? gobjDeliveryReportFormat1 : gobjDeliveryReportFormat2)
                    ->SetDeliveryReport(0, slot);
    }

    FakePlatform platform;
    // Read when a login prompt is answered, not when the fixture is built.
    bool loginGiven = true;
};
