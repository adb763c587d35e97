// Connect, Disconnect, Upload with its takeover and Download through the real main window and
// its real unit-file layer, offscreen, against the simulated unit on a pseudo-terminal, for each
// firmware family. Message boxes and the file dialog are answered by fakes.

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QXmlStreamReader>
#include <QtTest>

#include "../transfer/UnitFingerprint.h"
#include "AppFixtures.h"
#include "FakeUnitFiles.h"
#include "ReplyDeadlines.h"
#include "SimPtyServer.h"
#include "UnitFixtures.h"
#include "app/ApplicationStates.h"
#include "app/ConnectionCommands.h"
#include "app/FileCommands.h"
#include "app/MainStatusBar.h"
#include "app/UnitFileStore.h"
#include "app/UploadTakeover.h"
#include "app/frmMain.h"
#include "core/MenuCommands.h"
#include "model/FileState.h"
#include "transfer/TransferGuard.h"

namespace {

const QStringList kHeldMenus = {"mnuFile", "mnuFileSheets", "mnuCandC", "mnuHelp"};

// What the main window looked like when a message box came up.
struct Moment {
    QString text;
    MsgButtons buttons;
    MsgIcon icon;
    bool menusHeld;  // File, Setup, C and C and Help all off
    bool hourglass;  // the override cursor is set
    bool closeRefused;
    bool uploaded;  // the uploaded mark
};

class WatchingMessages : public FakeMessageBoxes {
  public:
    MsgResult Show(const QString& text, MsgButtons buttons, MsgIcon icon,
                   const QString& title) override {
        bool held = true;
        for (const QString& menu : kHeldMenus) held = held && !MainWindow().IsMenuEnabled(menu);
        // While a unit exchange waits, trying to close the window must change nothing.
        const bool refused = main && IsTransferBusy() && !main->close();
        moments.append({text, buttons, icon, held, QGuiApplication::overrideCursor() != nullptr,
                        refused, gblnQDTConnected});
        return FakeMessageBoxes::Show(text, buttons, icon, title);
    }
    QList<Moment> moments;
    frmMain* main = nullptr;
};

// What the main window looked like when a request was about to go to the unit.
struct RequestMoment {
    QString statusText;  // status panel 4
    bool menusHeld;
    bool hourglass;
};

// The main window with a unit file open, the simulated unit on port 1.
struct Session {
    explicit Session(const QString& family) : server(MakeUnit(family)) {
        for (const char* name :
             {"English.txt", "French.txt", "Default.xml", "Settings.ini", "Passcode.txt",
              "ShiftReportLabels.txt", "DeliveryReportLabels.txt"})
            platform.CopyDataFile(QString::fromLatin1(name));
        SetMessageBoxes(&messages);
        LoadLabelStore(0);
        started = server.Start();
        qputenv("QDT4_SERIAL_PORTS", server.DevicePath().toLocal8Bit());
        SetCommReplyTimeout(kTestReplyTimeoutMs);
        clsCommunicationOBC::SetSingleReadTimeout(kTestReplyTimeoutMs);
        // The uploaded file may enable security: a setup user is taken as logged in. The gate
        // runs before every request, so it notes what the window shows then.
        SetLinkLoginGate([this] {
            if (main) {
                bool held = true;
                for (const QString& menu : kHeldMenus) held = held && !main->IsMenuEnabled(menu);
                requests.append(
                    {main->StatusPanelText(4), held, QGuiApplication::overrideCursor() != nullptr});
            }
            return true;
        });
        bytQDTMode = 0;
        gbytCommPort = 0;
        RegisterConnectionMenuCommands();
        main = AppFixtures::ShowTestMainWindow(dialog);
        messages.main = main.get();
        path = ProgramFile("Open.xml");
    }
    ~Session() {
        messages.main = nullptr;
        if (IsUnitFileOpen()) clsUnitFileStore().ReleaseAll();
        gstrUnitFilePath.clear();
        gblnQDTConnected = false;
        ClearPerFileFlags();
        gblnTemperatureUnits = false;
        ShutdownCommPort();
        server.Stop();
        main.reset();
        if (IsLogging()) EndLogging();
        ClearMenuCommands();
        qunsetenv("QDT4_SERIAL_PORTS");
        SetCommReplyTimeout(0);
        clsCommunicationOBC::SetSingleReadTimeout(0);
        SetLinkLoginGate({});
        SetMessageBoxes(&platform.messages);
        SetMainWindow(&platform.window);
    }
    // A new file from the default file, written to disk.
    bool OpenNewFile() {
        if (main->FileCommandsObject().CreateNewFile("Open", platform.folder()) !=
            NewFileResult::Created)
            return false;
        RunMenuCommand("mnuSave");
        return QFile::exists(path);
    }
    // Chooses a menu item the way the user does: nothing happens when it is greyed.
    bool Choose(const QString& name) {
        QAction* action = main->MenuAction(name);
        if (!action || !action->isEnabled()) return false;
        action->trigger();
        return true;
    }
    bool Enabled(const char* name) const { return main->IsMenuEnabled(QString::fromLatin1(name)); }
    bool Connected() const {
        return IsCommPortOpen() && bytQDTMode == 3 && !Enabled("mnuConnect") &&
               Enabled("mnuDisconnect") && Enabled("mnuUpload") && Enabled("mnuDownload");
    }
    bool MenusBack() const {
        for (const QString& menu : kHeldMenus)
            if (!main->IsMenuEnabled(menu)) return false;
        return QGuiApplication::overrideCursor() == nullptr;
    }
    QStringList Texts() const {
        QStringList texts;
        for (const Moment& m : messages.moments) texts << m.text;
        return texts;
    }

    FakePlatform platform;
    WatchingMessages messages;
    FakeUnitFileDialog dialog;
    SimPtyServer server;
    std::unique_ptr<frmMain> main;
    bool started = false;
    QString path;
    QList<RequestMoment> requests;
};

// Every element of a unit file by its path ("QDT4/Setup/Pricing/Price1[2]") with its text.
QMap<QString, QString> XmlValues(const QByteArray& bytes) {
    QMap<QString, QString> values;
    QXmlStreamReader xml(bytes);
    QStringList path;
    QList<QHash<QString, int>> seen{{}};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            const int n = seen.last()[name]++;
            path << (n ? QStringLiteral("%1[%2]").arg(name).arg(n) : name);
            seen.append(QHash<QString, int>());
            values[path.join('/')];
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            values[path.join('/')] += xml.text().toString();
        } else if (xml.isEndElement()) {
            path.removeLast();
            seen.removeLast();
        }
    }
    return values;
}

void AddFamilies() {
    QTest::addColumn<QString>("family");
    QTest::newRow("F0A") << "F0A";
    QTest::newRow("F09") << "F09";
    QTest::newRow("F08") << "F08";
}

}  // namespace

class TestConnection : public QObject {
    Q_OBJECT
  private slots:
    void connectAndDisconnect_data() { AddFamilies(); }
    void connectAndDisconnect();
    void uploadYesThenNo_data() { AddFamilies(); }
    void uploadYesThenNo();
    void unitStoppedMidUpload();
    void downloadDialogStartsEmpty();
    void downloadAllThenUpload_data() { AddFamilies(); }
    void downloadAllThenUpload();
};

void TestConnection::connectAndDisconnect() {
    QFETCH(QString, family);
    Session s(family);
    QVERIFY(s.started);
    QVERIFY(s.OpenNewFile());

    // Before the device specifics sheet's OK: 00000039 and nothing else.
    QVERIFY(s.Choose("mnuConnect"));
    QCOMPARE(s.Texts(), QStringList{GetLabelText("00000039")});
    QVERIFY(!IsCommPortOpen());
    QVERIFY(s.Enabled("mnuConnect") && !s.Enabled("mnuUpload"));
    QVERIFY(s.server.Unit().Requests().isEmpty());

    gblnDeviceSpecificsConfirmed = true;
    // No port to be found: the link's message, the disconnected state, everything given back.
    qputenv("QDT4_SERIAL_PORTS", QFile::encodeName(ProgramFile("no-such-tty")));
    QVERIFY(s.Choose("mnuConnect"));
    QCOMPARE(s.Texts().constLast(), GetLabelText("00000092"));
    QVERIFY(!IsCommPortOpen() && s.Enabled("mnuConnect") && !s.Enabled("mnuUpload"));
    QVERIFY(s.MenusBack());
    qputenv("QDT4_SERIAL_PORTS", s.server.DevicePath().toLocal8Bit());
    s.messages.moments.clear();

    QVERIFY(s.Choose("mnuConnect"));
    QVERIFY(s.Connected());
    QVERIFY(s.MenusBack());
    // While the unit is asked: "Checking...", the hourglass, the menus held.
    QCOMPARE(s.requests.size(), 2);
    for (const RequestMoment& r : s.requests) {
        QCOMPARE(r.statusText, QStringLiteral("QDT Status: Checking..."));
        QVERIFY(r.menusHeld && r.hourglass);
    }
    QCOMPARE(s.main->StatusPanelText(4),
             GetLabelText("00000082") + ": " + GetLabelText("00000085"));
    QVERIFY(s.messages.moments.isEmpty());

    QVERIFY(s.Choose("mnuDisconnect"));
    QVERIFY(!IsCommPortOpen());
    QCOMPARE(int(bytQDTMode), 0);
    QVERIFY(s.Enabled("mnuConnect") && !s.Enabled("mnuUpload") && !s.Enabled("mnuDownload"));

    // A unit not in C and C mode: the critical box while the menus are held and the window
    // cannot close, then the disconnected menus with the port left open.
    s.server.Unit().Modify([](SimUnitState& u) { u.candcMode = false; });
    gblnLoginCancel = true;
    QVERIFY(s.Choose("mnuConnect"));
    QVERIFY(!gblnLoginCancel);
    const Moment refused = s.messages.moments.constLast();
    QCOMPARE(refused.text, GetLabelText("00000082") + ": " + GetLabelText("00000084"));
    QCOMPARE(refused.icon, MsgIcon::Critical);
    QVERIFY(refused.menusHeld && refused.closeRefused && !refused.hourglass);
    QVERIFY(IsCommPortOpen());
    QCOMPARE(int(bytQDTMode), 0);
    QVERIFY(s.Enabled("mnuConnect") && !s.Enabled("mnuUpload"));
    QVERIFY(s.MenusBack());
    QVERIFY(IsUnitFileOpen() && s.main->isVisible());

    // A second Connect closes and reopens the port and finds the unit ready.
    s.server.Unit().Modify([](SimUnitState& u) { u.candcMode = true; });
    s.server.Unit().ClearRequests();
    QVERIFY(s.Choose("mnuConnect"));
    QVERIFY(s.Connected());
    QCOMPARE(s.server.Unit().Requests().size(), 2);  // the version, the C and C mode
}

void TestConnection::uploadYesThenNo() {
    QFETCH(QString, family);
    Session s(family);
    QVERIFY(s.started);
    QVERIFY(s.OpenNewFile());
    gblnDeviceSpecificsConfirmed = true;
    QVERIFY(s.Choose("mnuConnect"));
    QVERIFY(s.Connected());
    const UnitObjectSet open = GlobalUnitObjects();
    clsDefaults fileDefaults = *open.Defaults;
    const auto before = Fingerprint(open);

    // Yes: the open file holds the unit's values and is saved.
    s.messages.answers = {MsgResult::Yes};
    QVERIFY(s.Choose("mnuUpload"));
    QCOMPARE(s.Texts(), QStringList{GetLabelText("00000121")});
    const Moment question = s.messages.moments.constFirst();
    QCOMPARE(question.buttons, MsgButtons::YesNo);
    QCOMPARE(question.icon, MsgIcon::None);
    QVERIFY(question.menusHeld && question.uploaded);
    for (const RequestMoment& r : s.requests) QVERIFY(r.menusHeld);
    QVERIFY(gblnQDTConnected);
    QVERIFY(s.MenusBack());
    QVERIFY(s.Connected());

    OwnedUnitObjects unit;
    FillFromImage(unit.Set(), s.server.Unit().State(), true);
    MergeDefaults(fileDefaults, *unit.Set().Defaults);
    const auto expected = Fingerprint(unit.Set());
    const auto taken = Fingerprint(GlobalUnitObjects());
    for (auto it = taken.begin(); it != taken.end(); ++it) {
        const QString& area = it.key();
        if (area == "Defaults")
            QCOMPARE(it.value(), Hex(fileDefaults.FormatDownloadString()));
        else if (KeptTakeoverAreas().contains(area))
            QVERIFY2(it.value() == before.value(area), qPrintable(area));
        else
            QVERIFY2(it.value() == expected.value(area), qPrintable(area));
    }
    for (quint8 t = 0; t < kCalibTableCount; ++t)
        QCOMPARE(gobjCalibration->GetCalibTable(t),
                 unit.Set().ManualCalibration->GetManualCalibRecord(t));
    QCOMPARE(s.main->StatusPanelText(1), s.path + " saved");
    const QByteArray saved = AppFixtures::ReadFile(s.path);
    QVERIFY(!saved.isEmpty());

    // No, and the save dialog cancelled: nothing changes, the connection stays.
    s.messages.moments.clear();
    s.messages.answers = {MsgResult::No};
    s.dialog.answers = {QString()};
    QVERIFY(s.Choose("mnuUpload"));
    QCOMPARE(s.Texts(), QStringList{GetLabelText("00000121")});
    QCOMPARE(Fingerprint(GlobalUnitObjects()), taken);
    QCOMPARE(AppFixtures::ReadFile(s.path), saved);
    QVERIFY(gblnQDTConnected);
    QVERIFY(s.Connected());
    QCOMPARE(gstrUnitFilePath, s.path);

    // No, saved, then Cancel on the close question: the new file is written, the open file
    // stays with its values and the connection.
    const QString kept = ProgramFile("Kept.xml");
    s.messages.answers = {MsgResult::No, MsgResult::Cancel};
    s.dialog.answers = {kept};
    QVERIFY(s.Choose("mnuUpload"));
    QVERIFY(QFile::exists(kept));
    QCOMPARE(gstrUnitFilePath, s.path);
    QCOMPARE(Fingerprint(GlobalUnitObjects()), taken);
    QVERIFY(gblnQDTConnected);
    QVERIFY(s.Connected());

    // No, saved, the open file closed without saving: the new file is open, the port closed.
    const QString newPath = ProgramFile("Uploaded.xml");
    s.messages.answers = {MsgResult::No, MsgResult::No};
    s.dialog.answers = {newPath};
    QVERIFY(s.Choose("mnuUpload"));
    QCOMPARE(gstrUnitFilePath, newPath);
    QVERIFY(!IsCommPortOpen());
    QVERIFY(!gblnQDTConnected);
    QVERIFY(s.Enabled("mnuConnect") && !s.Enabled("mnuUpload"));
    QVERIFY(s.MenusBack());
    QCOMPARE(AppFixtures::ReadFile(s.path), saved);
    QCOMPARE(s.main->windowTitle(), newPath);

    // The file the takeover saved reopens with the same values: saved again, it is the same.
    s.messages.answers = {MsgResult::No};
    QVERIFY(s.main->mnuClose_Click());
    s.dialog.answers = {s.path};
    QVERIFY(s.Choose("mnuOpen"));
    QCOMPARE(gstrUnitFilePath, s.path);
    QCOMPARE(Fingerprint(GlobalUnitObjects()).value("Pricing"), taken.value("Pricing"));
    QVERIFY(s.Choose("mnuSave"));
    QCOMPARE(AppFixtures::ReadFile(s.path), saved);
}

void TestConnection::unitStoppedMidUpload() {
    Session s("F0A");
    QVERIFY(s.started);
    QVERIFY(s.OpenNewFile());
    gblnDeviceSpecificsConfirmed = true;
    QVERIFY(s.Choose("mnuConnect"));
    const auto before = Fingerprint(GlobalUnitObjects());
    const QByteArray bytes = AppFixtures::ReadFile(s.path);
    QProgressBar* bar = s.main->StatusBar()->ProgressBar();
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&s](int value) {
        if (value == 40) s.server.Stop();
    });

    QVERIFY(s.Choose("mnuUpload"));
    // The lost line, then the upload's own failure.
    const QStringList texts = s.Texts();
    QCOMPARE(texts.size(), 2);
    QVERIFY(s.messages.moments.at(0).closeRefused);
    QVERIFY(texts.at(0).startsWith(GetLabelText("00000082") + ": " + GetLabelText("00000088")));
    QVERIFY(texts.at(1).startsWith(GetLabelText("00000131") + ": "));
    QCOMPARE(Fingerprint(GlobalUnitObjects()), before);
    QCOMPARE(AppFixtures::ReadFile(s.path), bytes);
    QVERIFY(!gblnQDTConnected);
    QVERIFY(!IsCommPortOpen());
    QVERIFY(s.Enabled("mnuConnect") && !s.Enabled("mnuUpload") && !s.Enabled("mnuDownload"));
    QVERIFY(!bar->isVisible());
    QVERIFY(s.MenusBack());
    QVERIFY(!IsTransferBusy());
}

void TestConnection::downloadDialogStartsEmpty() {
    Session s("F0A");
    QVERIFY(s.started);
    QVERIFY(s.OpenNewFile());
    gblnDeviceSpecificsConfirmed = true;
    QVERIFY(s.Choose("mnuConnect"));
    QList<int> selectedAtStart;
    bool heldWhileOpen = true, closeRefused = true;
    for (int round = 0; round < 2; ++round) {
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog && dialog->objectName() == "frmDownload");
            auto* list = dialog->findChild<QListWidget*>("lstDownLoad");
            selectedAtStart << int(list->selectedItems().size());
            for (const QString& menu : kHeldMenus)
                heldWhileOpen = heldWhileOpen && !s.main->IsMenuEnabled(menu);
            closeRefused = closeRefused && !s.main->close();
            list->item(2)->setSelected(true);
            list->item(5)->setSelected(true);
            dialog->close();
        });
        QVERIFY(s.Choose("mnuDownload"));
    }
    QCOMPARE(selectedAtStart, QList<int>({0, 0}));
    QVERIFY(heldWhileOpen && closeRefused);
    QVERIFY(s.MenusBack());
    QVERIFY(s.Connected());
    QVERIFY(s.messages.moments.isEmpty());
}

// The open file for the download: every area holds valid values (the simulated unit's own
// image), and a value of most areas is changed, so the unit holds the file's values only after
// the download.
void FillRichFile(const UnitObjectSet& g, const SimUnitState& unit) {
    FillFromImage(g, unit, true);
    gblnTemperatureUnits = g.Temperature->Units();
    g.Pricing->SetPriceCodeRecord({1, 3.25f, 2}, 0);
    g.Defaults->SetDefaultsValues({1, 2});
    KeyedCollection volume = g.Defaults->GetVolPresetsValues();
    volume.Add(QStringLiteral("Enable"), true);
    volume.Add(QStringLiteral("Preset1"), QVariant::fromValue<float>(12.5f));
    g.Defaults->SetVolPresetsValues(volume);
    KeyedCollection relay = g.Relay->GetRelayValues();
    relay.Add(QStringLiteral("SlowFlow"), QVariant::fromValue<float>(2.5f));
    g.Relay->SetRelayValues(relay);
    g.TimeDelays->SetTimeDelays({30, 5, 10});
    g.OEMMessage->SetMessage(QStringLiteral("HELLO UNIT"));
    KeyedCollection delivery = g.DeliveryOptions->GetDeliveryOptions();
    delivery.Add(QStringLiteral("TankID"), QStringLiteral("T 42"));
    delivery.Add(QStringLiteral("CustomField4"), QStringLiteral("CF 4"));
    g.DeliveryOptions->SetDeliveryOptions(delivery);
    g.PrinterLabels->SetPrinterLabel(5, QStringLiteral("LABEL FIVE"));
    g.DeliveryReportFormat1->SetDeliveryReport(7, 0);
    ProductRecord first = g.ProductSetUp->GetProductRecord(1);
    first.ProductName = QStringLiteral("PREMIUM");
    g.ProductSetUp->SetProductRecord(first, 0);
    g.User2->ChangePasscode(QStringLiteral("246802"));
    for (quint8 t = 0; t < kCalibTableCount; ++t)
        g.Calibration->SetCalibTable(g.ManualCalibration->GetManualCalibRecord(t), t);
    CalibTable table = g.Calibration->GetCalibTable(1);
    table.CalbRate[0] = 42.5f;
    g.Calibration->SetCalibTable(table, 1);
    KeyedCollection versions;
    for (const char* key : {"HeadNo", "HeadBootNo", "IBNo", "IBBootNo"})
        versions.Add(QString::fromLatin1(key), QStringLiteral("X"));
    g.VersionNumber->SetVersionNumber(versions);
    g.SystemAddress->SetSystemAddress({1, 1, 0});
}

void TestConnection::downloadAllThenUpload() {
    QFETCH(QString, family);
    Session s(family);
    QVERIFY(s.started);
    QVERIFY(s.OpenNewFile());
    FillRichFile(GlobalUnitObjects(), s.server.Unit().State());
    QVERIFY(s.Choose("mnuSave"));
    const QByteArray rich = AppFixtures::ReadFile(s.path);
    gblnDeviceSpecificsConfirmed = true;
    QVERIFY(s.Choose("mnuConnect"));
    s.messages.moments.clear();

    QTimer::singleShot(0, [&s] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        dialog->findChild<QRadioButton*>("optDownloadAll")->click();
        s.messages.answers = {MsgResult::Yes};
        dialog->findChild<QPushButton*>("cmdDownload")->click();
        dialog->close();
    });
    QVERIFY(s.Choose("mnuDownload"));
    QCOMPARE(s.Texts(), QStringList{GetLabelText("00000036")});
    s.messages.answers = {MsgResult::Yes};
    QVERIFY(s.Choose("mnuUpload"));
    QCOMPARE(s.main->StatusPanelText(1), s.path + " saved");

    // The saved file is the downloaded one but for what the unit cannot give back as it was
    // sent or what the takeover takes from elsewhere.
    const auto sent = XmlValues(rich);
    const auto back = XmlValues(AppFixtures::ReadFile(s.path));
    QCOMPARE(back.keys(), sent.keys());
    QStringList differ;  // in path order
    for (auto it = sent.begin(); it != sent.end(); ++it)
        if (back.value(it.key()) != it.value()) differ << it.key();
    QStringList expected = {
        // The tank-load text is not carried by the protocol.
        "QDT4/CandC/DeliveryOpt/TankLoad",
        // The manual tables are sent from the calibration tables, and the unit keeps them.
        "QDT4/CandC/ManualCal/ProdCal1/Flowrate1",
        // The unit's own version numbers.
        "QDT4/Setup/Version/HeadBoot",
        "QDT4/Setup/Version/HeadNum",
        "QDT4/Setup/Version/IBBoot",
        "QDT4/Setup/Version/IBNum",
    };
    // An F08 unit fills the tank texts and the labels with blanks and gives them back with
    // them: a text shorter than its field comes back longer.
    if (family == QStringLiteral("F08")) {
        const QList<QPair<QString, int>> filled = {
            {"TankID", 24},       {"TankDefault", 10},  {"CustomField1", 13},
            {"CustomField2", 13}, {"CustomField3", 13}, {"CustomField4", 13},
            {"CustomField5", 13}, {"CustomField6", 13}, {"CustomField7", 13}};
        for (const auto& [key, width] : filled) {
            const QString path = "QDT4/CandC/DeliveryOpt/" + key;
            const QString text = sent.value(path);
            if (text.size() >= width) continue;
            expected << path;
            QCOMPARE(back.value(path), text.leftJustified(width, u' '));
        }
        QCOMPARE(expected.size(), 6 + 2);  // "T 42" and "CF 4"
    }
    expected.sort();
    QCOMPARE(differ, expected);
    QCOMPARE(back.value("QDT4/CandC/ManualCal/ProdCal1/Flowrate1"), QStringLiteral("42.5"));
    QCOMPARE(back.value("QDT4/Setup/Version/HeadNum"), "QDT4 01.23 " + family);
}

QTEST_MAIN(TestConnection)
#include "tst_connection.moc"
