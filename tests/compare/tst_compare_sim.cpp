// The upload road of File > Compare Files against the simulated unit, through the real link and
// the shared save of an upload: for each firmware family with the save answered and cancelled,
// and an upload that a NACK ends half-way. The open file, its bytes, the menus and the flags
// never change.

#include <QtTest>

#include "TransferBench.h"
#include "UnitFingerprint.h"
#include "compare/CompareEnvironment.h"
#include "model/FileState.h"
#include "unitfile/UnitFileSave.h"

namespace {

// What the comparison must leave as it was.
struct OpenFileSnapshot {
    // The defaults run when a snapshot is built, so it records the global unit objects'
    // fingerprint, the file path, the temperature-units flag and the connection flag as they stand
    // then. Path is set before the constructor body reads the file at it.
    QMap<QString, QString> objects = Fingerprint(GlobalUnitObjects());
    QByteArray bytes;
    QMap<QString, bool> menus;
    QString path = gstrUnitFilePath;
    bool temperatureUnits = gblnTemperatureUnits;
    bool connected = gblnQDTConnected;

    OpenFileSnapshot(const RecordingMainWindow& window) : menus(window.menus) {
        QFile file(path);
        // An unreadable file leaves bytes empty, so two snapshots of an unreadable path compare
        // equal on bytes.
        if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    }
    // All six captured fields must match. The tests compare a fresh snapshot with one taken before
    // the comparison ran.
    bool operator==(const OpenFileSnapshot& other) const {
        return objects == other.objects && bytes == other.bytes && menus == other.menus &&
               path == other.path && temperatureUnits == other.temperatureUnits &&
               connected == other.connected;
    }
};

// The bench's global objects as the open file, written to disk.
void OpenBenchFile(TransferBench& bench) {
    // The global path is set first because the file written below and every later snapshot read
    // it; cleanup clears it again.
    gstrUnitFilePath = ProgramFile(QStringLiteral("Open.xml"));
    QFile file(gstrUnitFilePath);
    // A failed QVERIFY returns from this helper only, so the calling test keeps running after the
    // failure is recorded.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(UnitFileBytes(GlobalUnitObjects()));
    file.close();
    // Four menus are enabled before any snapshot is taken, so the later equality checks cover
    // their enabled state.
    for (const char* menu : {"mnuCompare", "mnuSave", "mnuClose", "mnuCommunication"})
        bench.window.SetMenuEnabled(QString::fromLatin1(menu), true);
    gblnQDTConnected = true;
}

struct Environment {
    // Members are built in declaration order, so env, declared last, is constructed after the
    // fields that the dialog callbacks write through this.
    explicit Environment(TransferBench& bench) : env(Dialogs(), bench.proxy.get()) {}
    TransferCompareEnvironment::Dialogs Dialogs() {
        TransferCompareEnvironment::Dialogs dialogs;
        // Records each folder offered and samples gblnSaveForCompare while the dialog is open. It
        // answers saveAnswer, which the cancelled rows leave unset.
        dialogs.saveName = [this](const QString& folder) {
            saveFolders << folder;
            flagDuringSave = gblnSaveForCompare;
            return saveAnswer;
        };
        // Records every enable call in order; one run is expected to give false, then true.
        dialogs.setControlsEnabled = [this](bool enabled) { enabledCalls << enabled; };
        return dialogs;
    }
    QString saveAnswer;
    QStringList saveFolders;
    bool flagDuringSave = false;
    QList<bool> enabledCalls;
    TransferCompareEnvironment env;
};

}  // namespace

class TestCompareSim : public QObject {
    Q_OBJECT

  private slots:
    // QtTest runs cleanup after each test function and each data row. Resetting the globals that
    // OpenBenchFile and the comparison set keeps one row from leaking into the next.
    void cleanup() {
        gstrUnitFilePath.clear();
        gblnQDTConnected = false;
        gblnSaveForCompare = false;
    }
    void uploadRoad_data();
    void uploadRoad();
    void nackHalfWay();
};

void TestCompareSim::uploadRoad_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("save");
    // Six rows: each of three firmware families, once with the save answered and once cancelled.
    for (const char* family : {"F0A", "F09", "F08"}) {
        QTest::addRow("%s saved", family) << QString::fromLatin1(family) << true;
        QTest::addRow("%s save cancelled", family) << QString::fromLatin1(family) << false;
    }
}

void TestCompareSim::uploadRoad() {
    QFETCH(QString, family);
    QFETCH(bool, save);
    TransferBench bench(MakeUnit(family));
    QVERIFY(bench.started);
    OpenBenchFile(bench);
    // Taken after OpenBenchFile, so it holds the written bytes and the enabled menus that must
    // survive the comparison.
    const OpenFileSnapshot before(bench.window);
    Environment environment(bench);
    const QString path = ProgramFile(QStringLiteral("Compared.xml"));
    if (save) environment.saveAnswer = path;
    FileCompareLogic logic(environment.env, StoreLabelLookup());

    // The checks below fix what one successful OK(true) does: controls off then on, one save
    // prompt in ProgramFolder(), gblnSaveForCompare set during the prompt and clear after, no
    // message, and the snapshot unchanged.
    QVERIFY(logic.OK(true));
    QVERIFY(logic.ShowDiffEnabled());
    QCOMPARE(environment.enabledCalls, (QList<bool>{false, true}));
    QCOMPARE(environment.saveFolders, QStringList{ProgramFolder()});
    QVERIFY(environment.flagDuringSave);
    QVERIFY(!gblnSaveForCompare);
    QCOMPARE(bench.platform.messages.shown.size(), 0);
    QVERIFY(OpenFileSnapshot(bench.window) == before);

    // The saved file: the upload with the open file's system address, owner-only.
    QCOMPARE(QFileInfo::exists(path), save);
    if (save) {
        QCOMPARE(bench.window.panels.value(1), path + QStringLiteral(" saved"));
        // Masking with the group and other read bits must leave no bits, so only the owner can
        // read the saved file.
        QCOMPARE(QFile(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
        // The same upload set goes through WriteUploadAsUnitFile. Equal bytes show that the
        // compare save wrote exactly that writer's output.
        const QString again = ProgramFile(QStringLiteral("Again.xml"));
        QString reason;
        QVERIFY2(WriteUploadAsUnitFile(again, bench.proxy->UploadSet(), &reason),
                 qPrintable(reason));
        QFile saved(path), expected(again);
        QVERIFY(saved.open(QIODevice::ReadOnly) && expected.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), expected.readAll());
    }

    // The other side: a copy of the unit's values, never the upload set itself.
    const UnitObjectSet& other = logic.OtherSide()->Set();
    const UnitObjectSet& upload = bench.proxy->UploadSet();
    // Distinct Pricing pointers show that the other side holds its own objects, not the upload
    // set's.
    QVERIFY(other.Pricing != upload.Pricing);
    const QMap<QString, QString> uploaded = Fingerprint(upload);
    const QMap<QString, QString> compared = Fingerprint(other);
    // Each uploaded key must have the same value on the other side; keys found only in compared
    // are not checked.
    for (auto it = uploaded.begin(); it != uploaded.end(); ++it)
        QVERIFY2(compared.value(it.key()) == it.value(), qPrintable(it.key()));
    {
        // The fresh set lives in its own scope. Differing from it shows the other side is not a
        // default set.
        OwnedUnitObjects fresh;
        QVERIFY(Fingerprint(other) != Fingerprint(fresh.Set()));
    }
    // The address value is equal, but the object is separate from the global one.
    QCOMPARE(other.SystemAddress->GetSystemAddress(), gobjSystemAddress->GetSystemAddress());
    QVERIFY(other.SystemAddress != gobjSystemAddress.get());
    // Each of the four calibration tables must equal the upload's manual calibration record at the
    // same index.
    for (quint8 t = 0; t < 4; ++t)
        QCOMPARE(other.Calibration->GetCalibTable(t),
                 upload.ManualCalibration->GetManualCalibRecord(t));

    CompareTable table;
    logic.ShowComparison(table, GlobalUnitObjects());
    QCOMPARE(table.OutOfRangeWrites(), 0);
    // Showing the comparison turns the show-differences control off again.
    QVERIFY(!logic.ShowDiffEnabled());
    QVERIFY(OpenFileSnapshot(bench.window) == before);
}

void TestCompareSim::nackHalfWay() {
    TransferBench bench(MakeF0AUnit());
    QVERIFY(bench.started);
    OpenBenchFile(bench);
    Environment environment(bench);
    FileCompareLogic logic(environment.env, StoreLabelLookup());
    QVERIFY(logic.OK(true));  // an earlier comparison, its save cancelled
    // The other side from this first run is the baseline that the failed upload must not replace.
    const QMap<QString, QString> earlier = Fingerprint(logic.OtherSide()->Set());
    const OpenFileSnapshot before(bench.window);
    // Cleared so that the checks below see only the second, failing run.
    environment.enabledCalls.clear();
    environment.saveFolders.clear();

    // The simulated unit answers one request of the upload with an acknowledgement where data is
    // expected, which ends the upload part-way.
    bench.server.Unit().SetFaultAt("E\x22", SimFault::AckInsteadOfData);
    QVERIFY(!logic.OK(true));
    QCOMPARE(bench.platform.messages.shown.size(), 1);
    // Exactly one message, built from two label texts and a fixed suffix, and its whole wording is
    // checked.
    QCOMPARE(bench.platform.messages.shown.first().text,
             GetLabelText("00000131") + ": " + GetLabelText("21130208") + " 22(35) (OBC NACK)");
    QVERIFY(!logic.ShowDiffEnabled());
    // Controls are re-enabled even on failure, and no save prompt is offered.
    QCOMPARE(environment.enabledCalls, (QList<bool>{false, true}));
    QVERIFY(environment.saveFolders.isEmpty());
    QVERIFY(!gblnSaveForCompare);
    QVERIFY(OpenFileSnapshot(bench.window) == before);
    // The failed upload leaves the earlier other side as it was.
    QCOMPARE(Fingerprint(logic.OtherSide()->Set()), earlier);
}

QTEST_GUILESS_MAIN(TestCompareSim)
#include "tst_compare_sim.moc"
