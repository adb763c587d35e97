// The download of selected areas through the real link against the simulated unit: the
// requests the unit saw, a following upload, the logs, the progress and the failures.

#include <QtTest>

#include "TransferBench.h"
#include "UnitFingerprint.h"
#include "core/FirmwareFamily.h"
#include "transfer/DownloadAreas.h"
#include "transfer/DownloadDialogRules.h"
#include "transfer/TransferGuard.h"
#include "transfer/UploadOptions.h"

// Registers the selection type so QTest data columns, as in failures_data, can carry it.
Q_DECLARE_METATYPE(DownloadSelection)

namespace {

QString Label(const char* id) {
    return GetLabelText(QString::fromLatin1(id));
}

// Only the listed area indexes are set to 1; the braces value-initialize every other flag to zero.
DownloadSelection Areas(std::initializer_list<int> areas) {
    DownloadSelection selection{};
    for (int a : areas) selection[size_t(a)] = 1;
    return selection;
}

DownloadSelection AllAreas() {
    DownloadSelection selection{};
    selection.fill(1);
    return selection;
}

// The open file holds the values of a unit of `family`; the unit to download to starts with
// nothing of them (its reads would answer filler), so a following upload can only return what
// the download wrote.
SimUnitState EmptyUnit(const QString& family) {
    SimUnitState unit = MakeUnit(family);
    // The system options and printer label 0 are never downloaded: the unit keeps its own.
    const QByteArray options = unit.image.value(QByteArray("Z\x00", 2));
    const QByteArray label0 = unit.image.value(QByteArray("E\x19\x00", 3));
    // Everything except the two entries kept above is dropped, so each other area's read answers
    // filler until the download writes it.
    unit.image.clear();
    unit.image.insert(QByteArray("Z\x00", 2), options);
    unit.image.insert(QByteArray("E\x19\x00", 3), label0);
    return unit;
}

// The global objects, the open file, are filled from a complete image of the family. boardRead is
// false, so only the head version is stored.
void FillOpenFile(const QString& family) {
    FillFromImage(GlobalUnitObjects(), MakeUnit(family), false);
}

// The read row each set command of an area starts with, and how many requests it sends.
struct AreaRequests {
    // The prefix every request of the area starts with; eachAreaAlone checks areas 5, 13 and 16
    // separately.
    QByteArray code;
    // Request count on F09 and F0A units.
    int newFamilies;
    // Request count on F08 units, which differs only for areas 5 and 13.
    int f08;
};
// Indexed by area number. Area 15's 92 equals the 93 labels FillFromImage fills less label 0,
// which is never downloaded. The new-family counts sum to 174 and the F08 counts to 172, the
// figures allAreasThenUpload expects.
const AreaRequests kAreaRequests[kDownloadAreaCount] = {{QByteArray("D\x00", 2), 15, 15},
                                                        {"D\x01", 15, 15},
                                                        {"D\x06", 1, 1},
                                                        {"D\x07", 1, 1},
                                                        {"D\x1C", 3, 3},
                                                        {"D\x09", 2, 1},
                                                        {"D\x0D", 1, 1},
                                                        {"S", 2, 2},
                                                        {"D\x0E", 1, 1},
                                                        {"D\x10", 1, 1},
                                                        {"D\x1A", 1, 1},
                                                        {"D\x15", 1, 1},
                                                        {"D\x16", 1, 1},
                                                        {"D", 4, 3},
                                                        {"D\x18", 4, 4},
                                                        {"D\x19", 92, 92},
                                                        {"D", 9, 9},
                                                        {"D\x08", 1, 1},
                                                        {"D\x0F", 15, 15},
                                                        {"D\x12", 4, 4}};

}  // namespace

class TestDownload : public QObject {
    Q_OBJECT
  private slots:
    void eachAreaAlone_data();
    void eachAreaAlone();
    void allAreasThenUpload_data();
    void allAreasThenUpload();
    void logs();
    void progress();
    void failures_data();
    void failures();
    void silenceDisconnects();
    void refusedState();
    void dialogFlags_data();
    void dialogFlags();
    void dialogHoldsTheUnit();
};

// One row per family and area, three times kDownloadAreaCount rows.
void TestDownload::eachAreaAlone_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("area");
    for (const char* family : {"F0A", "F09", "F08"})
        for (int area = 0; area < kDownloadAreaCount; ++area)
            QTest::addRow("%s, area %d", family, area) << QString::fromLatin1(family) << area;
}

// Downloads a single area and checks the request count, each request's prefix, the final progress
// value and the status panel.
void TestDownload::eachAreaAlone() {
    QFETCH(QString, family);
    QFETCH(int, area);
    TransferBench bench(MakeUnit(family));
    // The settings file is in place here; silenceDisconnects runs without it, and there a user
    // without passcode fails for want of the default passcode setting.
    QVERIFY(bench.platform.CopyDataFile(QStringLiteral("Settings.ini")));
    FillOpenFile(family);
    for (quint8 t = 0; t < 4; ++t)  // products can be sent only with valid points
        gobjCalibration->SetCalibTable(gobjManualCalibration->GetManualCalibRecord(t), t);
    DownloadSelection selection{};
    selection[size_t(area)] = 1;
    QVERIFY(bench.proxy->Download(selection));
    const QList<QByteArray> seen = bench.Commands();
    const AreaRequests& expected = kAreaRequests[area];
    // The first two requests are the state check made before any area, so the area's own requests
    // start at index 2.
    QCOMPARE(seen.size(), 2 + (IsVersionF09OrF0A(family) ? expected.newFamilies : expected.f08));
    for (int i = 2; i < seen.size(); ++i) {
        // Area 5's second request has its own code and exists only on new families. In area 13 the
        // request at index 5 is the fourth, also new-family only. Area 16 sends the meter record
        // first, then one request per product slot, slot number i - 3.
        if (area == 5 && i == 3)
            QCOMPARE(seen.at(i).left(2), QByteArray("D\x1D"));
        else if (area == 13)
            QVERIFY(seen.at(i).startsWith(i == 5 ? QByteArray("D\x25") : QByteArray("D")));
        else if (area == 16)
            QCOMPARE(seen.at(i).left(i == 2 ? 2 : 3),
                     i == 2 ? QByteArray("D\x20") : QByteArray("D\x11") + char(i - 3));
        else
            QVERIFY2(seen.at(i).startsWith(expected.code), seen.at(i).toHex().constData());
    }
    // The two area-7 requests carry fixed bytes, which logs() also finds in their log form.
    if (area == 7) {
        QCOMPARE(seen.at(2), QByteArray("Si\x09\x05\x0E"));
        QCOMPARE(seen.at(3), QByteArray("Sd\x14\x1A\x0C\x0E"));
    }
    if (area == 13) {
        QCOMPARE(seen.at(2).left(2), QByteArray("D\x17"));
        QCOMPARE(seen.at(3).left(2), QByteArray("D\x24"));
        // The third delivery request carries the options' own download string for part 3 and this
        // family.
        QCOMPARE(seen.at(4),
                 QByteArray("D\x22") + gobjDeliveryOptions->FormatDownloadString(3, family));
    }
    // Downloading the report formats sets this global flag.
    if (area == 14) QVERIFY(gblnSecondReportFormat);
    // The last progress value must equal the area's step count from DownloadAreaSteps.
    QCOMPARE(bench.window.progressValues.last(),
             DownloadAreaSteps(area, family) - (area == 13 && family == "F08" ? 0 : 0));
    QCOMPARE(bench.window.panels.value(1), Label("27030101"));
}

// requests is the sum of kAreaRequests' counts for the family. maximum is the progress maximum,
// one below requests on F09 and F0A and equal to it on F08.
void TestDownload::allAreasThenUpload_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("maximum");
    QTest::newRow("F0A") << "F0A" << 174 << 173;
    QTest::newRow("F09") << "F09" << 174 << 173;
    QTest::newRow("F08") << "F08" << 172 << 172;
}

// Downloads every area to a unit emptied by EmptyUnit, then uploads and compares the upload with
// the open file area by area. Only what the download wrote can come back.
void TestDownload::allAreasThenUpload() {
    QFETCH(QString, family);
    QFETCH(int, requests);
    QFETCH(int, maximum);
    TransferBench bench(EmptyUnit(family));
    FillOpenFile(family);
    for (quint8 t = 0; t < 4; ++t)
        gobjCalibration->SetCalibTable(gobjManualCalibration->GetManualCalibRecord(t), t);
    // Taken before the download, so the comparison below also shows the download left the open
    // file unchanged.
    const auto openFile = Fingerprint(GlobalUnitObjects());

    QVERIFY(bench.proxy->Download(AllAreas()));
    QCOMPARE(bench.Commands().size(), 2 + requests);
    QCOMPARE(bench.window.progressMax, maximum);
    QCOMPARE(bench.window.progressValues.last(), maximum);
    // The second-to-last panel text shows 100% and the name of area 19, the last area sent.
    QCOMPARE(bench.window.panelOneTexts.at(bench.window.panelOneTexts.size() - 2),
             Label("00000114") + " (100%) " + DownloadAreaText(19));
    QVERIFY(!bench.window.progressVisible);
    QVERIFY(bench.platform.messages.shown.isEmpty());
    QCOMPARE(Fingerprint(GlobalUnitObjects()), openFile);

    // What the unit took reads back as the open file's values.
    QVERIFY(bench.proxy->Upload());
    const auto uploaded = Fingerprint(bench.proxy->UploadSet());
    for (auto it = openFile.begin(); it != openFile.end(); ++it) {
        // The version numbers belong to no download area, so they are left out of the comparison.
        if (it.key() == "VersionNumber") continue;
        QCOMPARE(uploaded.value(it.key()), it.value());
    }
}

// Downloads areas 0, 4, 7, 13 and 15 on an F0A unit and checks what each log holds and what it
// must not hold.
void TestDownload::logs() {
    TransferBench bench(MakeF0AUnit());
    FillOpenFile("F0A");
    QVERIFY(bench.proxy->Download(Areas({0, 4, 7, 13, 15})));
    const QString mainLog = bench.Log("QDT4Log.log");
    const QString commandLog = bench.Log("QDT4Cmds.txt");
    QVERIFY(commandLog.contains(":*DOWNLOAD 19 Options\r\n"));
    QVERIFY(mainLog.contains("\r\nDWLD OPT: 0 " + DownloadAreaText(0) + "\r\n"));
    QVERIFY(commandLog.contains(":*0 " + DownloadAreaText(0) + "\r\n"));
    QVERIFY(mainLog.contains("\r\nDWLD OPT: 15 " + DownloadAreaText(15) + "\r\n"));
    // A request line before each logged request, in the area's log form.
    QVERIFY(commandLog.contains("'D',$00," + gobjPricing->LogFormatDownloadString(1) + ";\r\n"));
    QVERIFY(commandLog.contains("'D',$00," + gobjPricing->LogFormatDownloadString(15) + ";\r\n"));
    QVERIFY(commandLog.contains("'S','i',$09,$05,$0E;\r\n"));
    QVERIFY(commandLog.contains("'S','d',$14,$1A,$0C,$0E;\r\n"));
    QVERIFY(commandLog.contains("'D',$1C," + gobjUser2->LogFormatDownloadString() + ";\r\n"));
    // Of area 13's requests only the $17 and $24 ones get a log line, each once; the $22 and $25
    // requests are not logged.
    QCOMPARE(commandLog.count("'D',$17,"), 1);
    QCOMPARE(commandLog.count("'D',$24,"), 1);
    QVERIFY(!commandLog.contains("'D',$22,") && !commandLog.contains("'D',$25,"));
    // The printer label requests of area 15 get no request line at all.
    QVERIFY(!commandLog.contains("'D',$19,"));
    // Nothing at the end, and no passcode in either log, as text or as bytes.
    QVERIFY(!mainLog.contains("End of Download"));
    for (const QString& log : {mainLog, commandLog}) {
        for (const char* passcode : {"314159", "271828", "161803"}) {
            QVERIFY(!log.contains(passcode));
            QVERIFY(!log.contains(FormatHexList(QByteArray(passcode))));
        }
    }
}

// Areas 2, 4, 5 and 7 on F09 send 1 + 3 + 2 + 2 = 8 requests, which is the progress maximum.
void TestDownload::progress() {
    TransferBench bench(MakeF09Unit());
    FillOpenFile("F09");
    QVERIFY(bench.proxy->Download(Areas({2, 4, 5, 7})));
    QCOMPARE(bench.window.progressMax, 8);
    QStringList percentages;
    // Takes the number between " (" and "%)" from each panel text that has one; texts without " ("
    // are skipped.
    for (const QString& text : bench.window.panelOneTexts) {
        const int open = text.indexOf(" (");
        if (open > 0) percentages << text.mid(open + 2, text.indexOf("%)") - open - 2);
    }
    // Each request adds one eighth. The halves round to even: 12.5 shows as 12, 37.5 as 38, 62.5
    // as 62 and 87.5 as 88.
    QCOMPARE(percentages, QStringList({"12", "25", "38", "50", "62", "75", "88", "100"}));
}

void TestDownload::failures_data() {
    QTest::addColumn<DownloadSelection>("areas");
    QTest::addColumn<QByteArray>("refused");  // the request the unit refuses (NACK 1)
    QTest::addColumn<int>("area");            // the area the message names
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QByteArray>("last");  // the last request the unit saw
    // Code 5 is refused, yet the detail names 4: price codes are counted from 0 in the message,
    // while labels and tables keep their number.
    QTest::newRow("fifth price code")
        << Areas({0, 1}) << QByteArray("D\x00\x05", 3) << 0 << "4 -  NACK - CMD NOT UNDERSTOOD"
        << QByteArray("D\x00\x05", 3);
    QTest::newRow("printer label 10")
        << Areas({15, 16}) << QByteArray("D\x19\x0A") << 15 << "10 -  NACK - CMD NOT UNDERSTOOD"
        << QByteArray("D\x19\x0A");
    QTest::newRow("manual table 2") << Areas({19}) << QByteArray("D\x12\x02") << 19
                                    << "2 -  NACK - CMD NOT UNDERSTOOD" << QByteArray("D\x12\x02");
    // A delivery failure adds its part number in parentheses before the index.
    QTest::newRow("delivery part 1")
        << Areas({13, 14}) << QByteArray("D\x17") << 13 << "(1) - 1 -  NACK - CMD NOT UNDERSTOOD"
        << QByteArray("D\x17");
}

// A single refused request ends the download with one critical message, the same text in panel 1,
// no request after the refused one, and the progress hidden.
void TestDownload::failures() {
    QFETCH(DownloadSelection, areas);
    QFETCH(QByteArray, refused);
    QFETCH(int, area);
    QFETCH(QString, detail);
    QFETCH(QByteArray, last);
    TransferBench bench(MakeF0AUnit());
    FillOpenFile("F0A");
    // NACK code 1 is set for exactly this request; all other requests are acknowledged.
    bench.server.Unit().SetAckCodeFor(refused, 1);
    QVERIFY(!bench.proxy->Download(areas));
    const QString message = Label("00000132") + ": " + DownloadAreaText(area) + " " + detail;
    QCOMPARE(bench.platform.messages.shown.size(), 1);
    QCOMPARE(bench.platform.messages.shown.first().text, message);
    QCOMPARE(bench.platform.messages.shown.first().icon, MsgIcon::Critical);
    QCOMPARE(bench.window.panels.value(1), message);
    QVERIFY(bench.Commands().last().startsWith(last));
    QVERIFY(!bench.window.progressVisible);
}

// Three failures run in order on one bench, each clearing the messages from the one before.
void TestDownload::silenceDisconnects() {
    TransferBench bench(MakeF09Unit());
    FillOpenFile("F09");
    // A product whose calibration table has no valid point is not sent.
    ProductRecord product = gobjProductSetUp->GetProductRecord(3);
    // Only tables 0 to 2 are given points below, so table 3, now this product's, has none. The
    // message shows its CalNumber 3 as 4.
    product.CalNumber = 3;
    gobjProductSetUp->SetProductRecord(product, 2);
    for (quint8 t = 0; t < 3; ++t)
        gobjCalibration->SetCalibTable(gobjManualCalibration->GetManualCalibRecord(t), t);
    // Area 17 is never reached: the count below shows the download stopped at the failing product.
    QVERIFY(!bench.proxy->Download(Areas({16, 17})));
    const QString productText = Label("00000132") + ": " + DownloadAreaText(16) + "  " +
                                Label("17140106") + " 3(" + product.ProductName + ") " +
                                Label("17140138") + " 4 " + Label("17140205");
    QCOMPARE(bench.platform.messages.shown.last().text, productText);
    QCOMPARE(bench.Commands().size(), 2 + 3);  // the meter record and products 1 and 2

    // A user without passcode when the default passcode setting is missing.
    bench.platform.messages.shown.clear();
    // No passcode on user 3, and no Settings.ini was copied in this test.
    gobjUser3->ChangePasscode(kNoPasscode);
    QVERIFY(!bench.proxy->Download(Areas({4, 5})));
    QCOMPARE(bench.platform.messages.shown.size(), 2);  // the model's, then the failure
    QCOMPARE(bench.platform.messages.shown.last().text,
             Label("00000132") + ": " + DownloadAreaText(4) + " 3 - NOT SENT");
    QVERIFY(bench.Commands().last().startsWith(QByteArray("D\x1C\x03")));

    // Silence: the link gives up after its time-outs and disconnects.
    bench.platform.messages.shown.clear();
    bench.server.Unit().ClearRequests();
    bench.ExpectSilence();
    // Positions count from 0. The state check takes 0 and 1 and area 2's request takes 2, so area
    // 3's request and its two retries at 3 to 5 go unanswered, and the message names area 3.
    bench.server.Unit().SetFaultAtPosition(3, SimFault::NoAnswer);
    bench.server.Unit().SetFaultAtPosition(4, SimFault::NoAnswer);
    bench.server.Unit().SetFaultAtPosition(5, SimFault::NoAnswer);
    QVERIFY(!bench.proxy->Download(Areas({2, 3, 6})));
    QCOMPARE(bench.platform.messages.shown.last().text,
             Label("00000132") + ": " + DownloadAreaText(3) + "  NO RESPONSE");
    // Giving up leaves the port closed and the mode byte at 0.
    QVERIFY(!IsCommPortOpen());
    QCOMPARE(bytQDTMode, quint8(0));
}

// The refusal comes at the state check, before anything of the download is logged or the progress
// is shown.
void TestDownload::refusedState() {
    SimUnitState unit = MakeF0AUnit();
    unit.candcMode = false;
    TransferBench bench(unit);
    QVERIFY(!bench.proxy->Download(AllAreas()));
    QCOMPARE(bench.platform.messages.shown.size(), 2);
    QCOMPARE(bench.Commands().size(), 2);
    QVERIFY(!bench.window.progressShown);
    QVERIFY(!bench.Log("QDT4Cmds.txt").contains("DOWNLOAD"));
}

// Rows: whether ChooseAll is used, the entries ticked, the compensation option, and the flags
// BuildFlags must give.
void TestDownload::dialogFlags_data() {
    QTest::addColumn<bool>("all");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("compensation");
    QTest::addColumn<QList<int>>("flags");  // empty: nothing to send
    QTest::newRow("nothing") << false << QList<int>{} << true << QList<int>{};
    // With compensation on, choosing products (16) adds area 10 as well.
    QTest::newRow("products, compensation on")
        << false << QList<int>{16} << true << QList<int>{10, 16};
    QTest::newRow("products, compensation off")
        << false << QList<int>{16} << false << QList<int>{16};
    QTest::newRow("some") << false << QList<int>{0, 7, 19} << true << QList<int>{0, 7, 19};
    // Choosing all with compensation off still gives all 20 areas.
    QTest::newRow("all, compensation off")
        << true << QList<int>{} << false
        << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
}

void TestDownload::dialogFlags() {
    QFETCH(bool, all);
    QFETCH(QList<int>, selected);
    QFETCH(bool, compensation);
    QFETCH(QList<int>, flags);
    FakePlatform platform;
    GlobalObjects globals;
    // The first option is the compensation setting the rules read.
    gobjSystemOptions->SetSystemOptions(compensation, false);
    DownloadDialogRules rules;
    for (int entry : selected) rules.SetSelected(entry, true);
    if (all) rules.ChooseAll();
    const std::optional<DownloadSelection> built = rules.BuildFlags();
    // An empty expected list means BuildFlags must return no value.
    QCOMPARE(built.has_value(), !flags.isEmpty());
    if (!built) return;
    for (int i = 0; i < kDownloadAreaCount; ++i) {
        QCOMPARE((*built)[size_t(i)], quint8(flags.contains(i) ? 1 : 0));
        QCOMPARE(rules.IsSelected(i), flags.contains(i));  // the added entry shows selected
    }
    // Selective again: nothing selected.
    rules.ChooseSelective();
    QVERIFY(!rules.BuildFlags());
}

// While the dialog exists it holds the transfer: menus are disabled and other operations fail
// without sending, while only its own Download reaches the unit.
void TestDownload::dialogHoldsTheUnit() {
    TransferBench bench(MakeF09Unit());
    FillOpenFile("F09");
    {
        DownloadDialogRules rules;
        for (const char* menu : {"mnuFile", "mnuFileSheets", "mnuCandC", "mnuHelp"})
            QVERIFY(!bench.window.IsMenuEnabled(menu));
        // No other unit operation while the dialog is open.
        QVERIFY(!bench.proxy->Upload());
        QVERIFY(bench.Commands().isEmpty());
        // No to the confirmation sends nothing.
        rules.SetSelected(3, true);
        // The answer list supplies the confirmation's reply.
        bench.platform.messages.answers = {MsgResult::No};
        QVERIFY(!rules.Download(*bench.proxy));
        QVERIFY(bench.Commands().isEmpty());
        QCOMPARE(bench.platform.messages.shown.last().title, Label("00000069"));
        // Yes: its own download goes through.
        bench.platform.messages.answers = {MsgResult::Yes};
        QVERIFY(rules.Download(*bench.proxy));
        // The last request has area 3's prefix, the only area selected.
        QCOMPARE(bench.Commands().last().left(2), QByteArray("D\x07"));
        QVERIFY(!bench.proxy->Upload());
        // Closing re-enables the menus; leaving the block then frees the transfer.
        QVERIFY(rules.RequestClose());
        for (const char* menu : {"mnuFile", "mnuFileSheets", "mnuCandC", "mnuHelp"})
            QVERIFY(bench.window.IsMenuEnabled(menu));
    }
    QVERIFY(!IsTransferBusy());
}

QTEST_MAIN(TestDownload)
#include "tst_download.moc"
