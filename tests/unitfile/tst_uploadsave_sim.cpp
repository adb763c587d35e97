// Saving an upload as a new unit file against the simulated unit, through the real link, for
// each firmware family: upload, save (the close answered No), and the reopened open file's
// objects equal the unit's values area by area: exactly where no single is involved, and in
// the file's text form (seven significant digits) where one is.

#include <QtTest>

#include "TransferBench.h"
#include "UnitFileTestHelpers.h"
#include "UnitFingerprint.h"
#include "model/FileState.h"
#include "unitfile/UploadSave.h"
#include "unitfile/clsObjectController.h"

class TestUploadSaveSim : public QObject {
    Q_OBJECT

  private slots:
    void uploadSaveReopen_data();
    void uploadSaveReopen();
};

void TestUploadSaveSim::uploadSaveReopen_data() {
    QTest::addColumn<QString>("family");
    QTest::newRow("F08") << "F08";
    QTest::newRow("F09") << "F09";
    QTest::newRow("F0A") << "F0A";
}

void TestUploadSaveSim::uploadSaveReopen() {
    QFETCH(QString, family);
    TransferBench bench(MakeUnit(family));
    QVERIFY(bench.started);
    for (const char* name : {"French.txt", "Passcode.txt"}) {
        bench.platform.CopyDataFile(QString::fromLatin1(name));
    }
    QVERIFY(bench.proxy->Upload());
    const UnitObjectSet upload = bench.proxy->UploadSet();
    const auto uploaded = Fingerprint(upload);
    const QString path = ProgramFile("Uploaded.xml");

    gstrUnitFilePath = ProgramFile("Open.xml");  // the open file (the bench's globals)
    bench.platform.messages.answers << MsgResult::No;
    UploadSaveHooks hooks;
    hooks.askSaveName = [&](const QString&) { return path; };
    hooks.closeOpenFile = [&] {
        MessageBoxes().Show(QStringLiteral("save?"), MsgButtons::YesNoCancel);
        gstrUnitFilePath.clear();
        gblnQDTConnected = false;
        return true;
    };
    QVERIFY(SaveUploadAsUnitFile(upload, hooks));
    QCOMPARE(gstrUnitFilePath, path);
    QVERIFY(!gblnQDTConnected);
    QCOMPARE(bench.platform.messages.shown.size(), 1);  // the close question only

    const auto reopened = Fingerprint(GlobalUnitObjects());
    const QStringList withSingles{"Pricing",     "TaxDiscount",       "Defaults",    "Relay",
                                  "Temperature", "ManualCalibration", "ConfigureIO", "Products"};
    for (auto it = uploaded.begin(); it != uploaded.end(); ++it) {
        if (!withSingles.contains(it.key())) QCOMPARE(reopened.value(it.key()), it.value());
    }
    const UploadFileSet written(upload);
    for (const UnitSectionRow& row : UnitFileSections()) {
        if (QByteArrayView(row.name) == "TimeDate") continue;  // never read back
        const QByteArray name = QByteArray(row.group) + '/' + row.name;
        QCOMPARE(unitfile_test::SectionBytes(GlobalUnitObjects(), name.constData()),
                 unitfile_test::SectionBytes(written.Set(), name.constData()));
    }
    gobjObjectController->KillAllObjects();
    gobjObjectController.reset();
    gstrUnitFilePath.clear();
    gblnTemperatureUnits = false;
}

QTEST_GUILESS_MAIN(TestUploadSaveSim)
#include "tst_uploadsave_sim.moc"
