// Round trip of every C and C area: the reply a unit gives back for a payload, parsed into a new
// object, yields the values that built the payload, and that object builds the same payload.
#include <QtTest>

#include "TestSupport.h"
#include "core/FirmwareFamily.h"
#include "model/clsConfigureIO.h"
#include "model/clsDeliveryOptions.h"
#include "model/clsDeliveryReportFormat.h"
#include "model/clsLanguageLabels.h"
#include "model/clsOEMMessage.h"
#include "model/clsPrinterLabels.h"
#include "model/clsShiftReportFormat.h"
#include "model/clsSystemOptions.h"

namespace {

// The keys of `expected` whose items differ in `got`, compared as texts.
QStringList Differences(const KeyedCollection& expected, const KeyedCollection& got,
                        const QStringList& skip = {}) {
    // Only the keys of expected are walked, so extra keys in got never count. Items are compared
    // as texts, so an int 1 and a text "1" match.
    QStringList differ;
    for (const QString& key : expected.Keys()) {
        if (skip.contains(key)) continue;
        if (expected.Item(key).toString() != got.Item(key).toString())
            differ << key + ": " + expected.Item(key).toString() + " / " + got.Item(key).toString();
    }
    return differ;
}

// Case 0 keeps the values a fresh object reports, case 1 uses short values and case 2 uses full
// widths and extremes. For example, PostFlow gets the lowest int, written as -2147483647 - 1
// because 2147483648 does not fit an int literal.
KeyedCollection DeliveryCase(int caseNo) {
    KeyedCollection values = clsDeliveryOptions().GetDeliveryOptions();
    if (caseNo == 0) return values;
    // Captures values by reference, so every set writes into the collection that is returned.
    const auto set = [&](const char* key, const QVariant& item) { values.Add(key, item); };
    set("DeliveryTimeout", caseNo == 1);
    set("PreFlow", caseNo == 1 ? -1 : 2147483647);
    set("PostFlow", caseNo == 1 ? 300 : -2147483647 - 1);
    set("PriceChange", caseNo != 1);
    set("TankIDPINCtrlEnable", caseNo);  // modes 1 and 2
    set("TankID", caseNo == 1 ? QStringLiteral("TANK 7") : QString(24, QLatin1Char('X')));
    set("TankDefault", caseNo == 1 ? QStringLiteral("D \u00C9") : QStringLiteral("0123456789"));
    // Case-2 widths of CF1 to CF7: 13, 13, 8, 6, 6, 6 and 6 characters. Custom field names are
    // always 13 characters in case 2.
    const int valueWidths[7] = {13, 13, 8, 6, 6, 6, 6};
    for (int n = 1; n <= 7; ++n) {
        // Alternating flags: in case 1, field 1 gets (1+1)%2 == 0, which is true, and field 2 gets
        // false. Case 2 flips every flag, so each flag is tried both ways.
        values.Add(QStringLiteral("CustomField%1Enable").arg(n), (n + caseNo) % 2 == 0);
        values.Add(QStringLiteral("CustomField%1").arg(n),
                   caseNo == 1 ? QStringLiteral("FIELD %1").arg(n) : QString(13, QChar('A' + n)));
        values.Add(QStringLiteral("CF%1").arg(n),
                   caseNo == 1 ? QStringLiteral("V %1").arg(n)
                               : QString(valueWidths[n - 1], QChar('0' + n)));
    }
    set("TankLoadEnable", caseNo == 1);
    set("GrossPresetEnable", caseNo != 1);
    set("GrossViewEnable", caseNo == 1);
    set("MultiCalibarateDifferenceEnable", caseNo != 1);
    set("MultipleDeliveryEnable", caseNo == 1);
    set("AuthorizationRequired", caseNo == 1);
    return values;
}

// caseNo picks one of the six rows, which roundTrip_data matches with six I/O rows. Items line up
// with keys by position. Pulse volumes are float literals, so each QVariant holds a Float.
KeyedCollection IOCase(int caseNo) {
    const QStringList keys = {"EmergencyStop", "RemoteStartStop", "InterlockEnable",
                              "LockType",      "PulseOutput",     "SetPulseVolume",
                              "RemoteDisplay", "DisplaySource",   "Address"};
    const QVariantList rows[] = {
        {false, false, false, 0, false, 0.0f, false, 0, 1},
        {true, false, true, 0, true, 12.5f, false, 0, 1},
        {false, true, true, 1, false, -9999.9f, true, 0, 2},
        {true, true, true, 2, true, 999999.0f, true, 1, 32},
        {false, false, true, 2, false, 0.1f, true, 0, 1},
        {false, false, false, 0, true, 123.4f, true, 1, 255},
    };
    KeyedCollection values;
    for (int i = 0; i < keys.size(); ++i) values.Add(keys.at(i), rows[caseNo].at(i));
    return values;
}

}  // namespace

// roundTrip_data lists one row for each area and case. roundTrip picks a branch by the area text
// and builds, formats, replies and compares inside it.
class TestCandCRoundTrip : public QObject {
    Q_OBJECT
  private slots:
    void roundTrip_data();
    void roundTrip();
};

void TestCandCRoundTrip::roundTrip_data() {
    QTest::addColumn<QString>("area");
    // family is used only by the delivery rows. Every other row carries an empty text.
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("caseNo");
    // Case counts match what each branch uses: for example, six I/O cases for the six rows of
    // IOCase, and three delivery cases for DeliveryCase's cases 0 to 2.
    for (int c = 0; c < 4; ++c)
        QTest::addRow("language labels %d", c) << "labels"
                                               << "" << c;
    for (int c = 0; c < 3; ++c)
        QTest::addRow("OEM message %d", c) << "oem"
                                           << "" << c;
    for (int c = 0; c < 4; ++c)
        QTest::addRow("system options %d", c) << "options"
                                              << "" << c;
    for (int c = 0; c < 2; ++c)
        QTest::addRow("printer labels %d", c) << "printer"
                                              << "" << c;
    for (int c = 0; c < 6; ++c)
        QTest::addRow("I/O configuration %d", c) << "io"
                                                 << "" << c;
    // Each delivery case runs for every family, because F08 replies have no part 5 and give
    // blank-filled texts back.
    for (const char* family : {"F0A", "F09", "F08"})
        for (int c = 0; c < 3; ++c)
            QTest::addRow("delivery options %s %d", family, c) << "delivery" << family << c;
    for (int c = 0; c < 4; ++c)
        QTest::addRow("delivery layout %d", c) << "ticket"
                                               << "" << c;
    for (int c = 0; c < 4; ++c)
        QTest::addRow("shift layout %d", c) << "shift"
                                            << "" << c;
}

// Each branch formats a payload from sent, builds the unit's reply from it, stores the reply in
// got, then checks got's values and that got formats the same payload again.
void TestCandCRoundTrip::roundTrip() {
    QFETCH(QString, area);
    QFETCH(QString, family);
    QFETCH(int, caseNo);
    FakePlatform platform;

    if (area == "labels") {
        clsLanguageLabels sent;
        sent.SetLanguage(static_cast<qint16>(caseNo % 2));
        KeyedCollection texts = sent.GetLanguageLabels();
        // Cases 0 and 1 use short texts with a non-ASCII letter. Cases 2 and 3 fill all 24
        // characters with the letter 'A' + i.
        for (int i = 0; i < 15; ++i)
            texts.Add(clsLanguageLabels::LabelKey(i), caseNo < 2
                                                          ? QStringLiteral("L%1 \u00E9").arg(i)
                                                          : QString(24, QChar('A' + i)));
        QVERIFY(sent.SetLanguageLabels(texts));
        clsLanguageLabels got;
        for (quint8 i = 0; i < 15; ++i) {
            const QByteArray payload = sent.FormatDownloadString(i);
            // The reply: the same mask, the text filled with NULs to 24.
            got.StoreUploadString({payload.left(2) + PadWithNulls(payload.mid(2).chopped(1), 24)});
            QCOMPARE(got.FormatDownloadString(i), payload);
        }
        QCOMPARE(got.GetLanguage(), sent.GetLanguage());
        QCOMPARE(Differences(sent.GetLanguageLabels(), got.GetLanguageLabels()), QStringList());
    } else if (area == "oem") {
        clsOEMMessage sent;
        sent.SetOEMEnable(caseNo != 0);
        // Case 0 is disabled and empty, case 1 has a non-ASCII text, and case 2 fills all 24
        // characters.
        sent.SetMessage(caseNo == 0   ? QString()
                        : caseNo == 1 ? QStringLiteral("WELCOME \u00C0 BORD")
                                      : QString(24, QLatin1Char('M')));
        const QByteArray payload = sent.FormatDownloadString();
        clsOEMMessage got;
        got.StoreUploadString({payload.left(1) + PadWithNulls(payload.mid(1).chopped(1), 24)});
        QCOMPARE(got.GetOEMEnable(), sent.GetOEMEnable());
        QCOMPARE(got.GetMessage(), sent.GetMessage());
        QCOMPARE(got.FormatDownloadString(), payload);
    } else if (area == "options") {
        // The settings file is written before either object is built. got rebuilds all 8 payload
        // bytes from a reply that holds only the last two.
        QFile ini(QDir(platform.folder()).filePath("Settings.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Security]\nSystemOptionsCode=000042\n");
        ini.close();
        clsSystemOptions sent;
        // The two low bits of caseNo give all four combinations of the two flags over cases 0 to
        // 3.
        sent.SetSystemOptions((caseNo & 1) != 0, (caseNo & 2) != 0);
        const QByteArray payload = sent.FormatDownloadString();
        QCOMPARE(payload.size(), 8);
        clsSystemOptions got;
        got.StoreUploadString({payload.mid(6)});
        QCOMPARE(got.GetSystemOptions(), sent.GetSystemOptions());
        QCOMPARE(got.FormatDownloadString(), payload);
    } else if (area == "printer") {
        clsPrinterLabels sent;
        // Replies are indexed by label number. Numbers 84 to 90 are never formatted, so their
        // replies stay empty.
        UploadStrings replies(100);
        QList<int> numbers;
        for (int n = 0; n <= 83; ++n) numbers << n;
        for (int n = 91; n <= 99; ++n) numbers << n;
        QStringList texts(100);
        // In case 1 every number divisible by 3, 0 included, gets an empty text, and the others
        // get 24 letters.
        for (int n : numbers)
            texts[n] = caseNo == 0 ? QStringLiteral("LABEL %1 \u00D5").arg(n)
                                   : (n % 3 ? QString(24, QChar('A' + n % 26)) : QString());
        sent.LoadPrinterLabels(texts);
        for (int n : numbers) {
            const QByteArray payload = sent.FormatDownloadString(n);
            replies[n] = payload.left(1) + PadWithNulls(payload.mid(1).chopped(1), 25);
        }
        clsPrinterLabels got;
        got.StoreUploadString(replies);
        // All 100 numbers are compared, including 84 to 90, so got and sent must also agree on
        // labels that had no reply.
        for (int n = 0; n < 100; ++n) {
            QCOMPARE(got.GetPrinterLabel(n), sent.GetPrinterLabel(n));
            QCOMPARE(got.FormatDownloadString(n), sent.FormatDownloadString(n));
        }
    } else if (area == "io") {
        clsConfigureIO sent;
        QVERIFY(sent.SetConfigureIOValues(IOCase(caseNo)));
        const QByteArray payload = sent.FormatDownloadString();
        clsConfigureIO got;
        got.StoreUploadString({payload});
        const KeyedCollection values = sent.GetConfigureIOValues();
        QStringList notCarried;
        // LockType is only carried while the interlock is on, and DisplaySource only while the
        // remote display is on. Case 1 has the interlock on and the remote display off, so only
        // DisplaySource is skipped there.
        if (!values.Item("InterlockEnable").toBool()) notCarried << "LockType";
        if (!values.Item("RemoteDisplay").toBool()) notCarried << "DisplaySource";
        QCOMPARE(Differences(values, got.GetConfigureIOValues(), notCarried), QStringList());
        QCOMPARE(got.FormatDownloadString(), payload);
        QCOMPARE(got.LogFormatDownloadString(), sent.LogFormatDownloadString());
    } else if (area == "delivery") {
        clsDeliveryOptions sent;
        QVERIFY(sent.SetDeliveryOptions(DeliveryCase(caseNo)));
        // Of the three families, only F08 makes this true.
        const bool f08 = !IsVersionF09OrF0A(family);
        // Parts 1 and 2 joined form the first reply, 212 bytes together.
        const QByteArray reply =
            sent.FormatDownloadString(1, family) + sent.FormatDownloadString(2, family);
        QCOMPARE(reply.size(), 212);
        clsDeliveryOptions got;
        got.StoreUploadString({reply, sent.FormatDownloadString(3, family),
                               f08 ? QByteArray() : sent.FormatDownloadString(5, family)});
        // TankLoad is left out of the comparison for every family, and AuthorizationRequired as
        // well for F08.
        QStringList notCarried = {"TankLoad"};
        KeyedCollection expected = sent.GetDeliveryOptions();
        if (f08) {
            notCarried << "AuthorizationRequired";
            // An F08 unit gives its tank texts and labels back with the blanks that filled them.
            QList<QPair<QString, int>> filled = {{"TankID", 24}, {"TankDefault", 10}};
            for (int n = 1; n <= 7; ++n)
                filled.append({QStringLiteral("CustomField%1").arg(n), 13});
            // Pads each text to its width and cuts longer ones. "TANK 7" gains 18 blanks, while 24
            // X's stay as they are.
            for (const auto& [key, width] : filled)
                expected.Add(key, expected.Item(key).toString().leftJustified(width, u' ', true));
        }
        QCOMPARE(Differences(expected, got.GetDeliveryOptions(), notCarried), QStringList());
        for (qint16 part : {1, 2, 3, 5}) {
            // Part 5 had no reply for F08, so it is not compared.
            if (f08 && part == 5) continue;
            QCOMPARE(got.FormatDownloadString(part, family),
                     sent.FormatDownloadString(part, family));
        }
        // The whole round trip must finish without showing any message.
        QVERIFY(platform.messages.shown.isEmpty());
    } else if (area == "ticket") {
        // Odd cases use the second report format. The flag is set back to false at the end of the
        // branch so that other rows start with it off.
        gblnSecondReportFormat = caseNo % 2 == 1;
        clsDeliveryReportFormat sent;
        // Filled entries: 11 in case 0, 75 (11 + 64) in case 1, none in case 2 and 40 in case 3.
        const int count = caseNo < 2 ? 11 + caseNo * 64 : caseNo == 2 ? 0 : 40;
        for (int i = 0; i < 75; ++i)
            sent.SetDeliveryReport(i < count ? static_cast<quint8>(1 + (i * 7) % 61) : 0,
                                   static_cast<quint8>(i));
        const QByteArray payload = sent.FormatDownloadString();
        clsDeliveryReportFormat got;
        // The reply drops the first payload byte and pads the rest to 75 bytes.
        got.StoreUploadString({PadWithNulls(payload.mid(1), 75)});
        QCOMPARE(got.GetDeliveryReport(), sent.GetDeliveryReport());
        QCOMPARE(got.FormatDownloadString(), payload);
        gblnSecondReportFormat = false;
    } else if (area == "shift") {
        // The label file is copied in before the object is built.
        QVERIFY(platform.CopyDataFile("ShiftReportLabels.txt"));
        gblnSecondReportFormat = caseNo % 2 == 1;
        clsShiftReportFormat sent;
        // Filled entries: 50, 41, 0 and 12 for cases 0 to 3. The values 1 + (i*5) % 45 lie between
        // 1 and 45.
        const int count = caseNo == 0 ? 50 : caseNo == 1 ? 41 : caseNo == 2 ? 0 : 12;
        for (int i = 0; i < 50; ++i)
            QVERIFY(sent.SetShiftReport(i < count ? static_cast<quint8>(1 + (i * 5) % 45) : 0,
                                        static_cast<quint8>(i)));
        const QByteArray payload = sent.FormatDownloadString();
        clsShiftReportFormat got;
        QVERIFY(got.StoreUploadString({PadWithNulls(payload.mid(1), 75)}));
        QCOMPARE(got.GetShiftReport(), sent.GetShiftReport());
        QCOMPARE(got.GetMasterID(), sent.GetMasterID());
        QCOMPARE(got.FormatDownloadString(), payload);
        gblnSecondReportFormat = false;
    } else {
        // A row whose area matches no branch fails the test instead of passing with no checks.
        QFAIL("unknown area");
    }
}

QTEST_GUILESS_MAIN(TestCandCRoundTrip)
#include "tst_candcroundtrip.moc"
