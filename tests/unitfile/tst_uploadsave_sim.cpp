// Unit files against the simulated unit, through the real link. Saving an upload as a new unit
// file, for each firmware family: upload, save (the close answered No), and the reopened open
// file's objects equal the unit's values area by area: exactly where no single is involved, and
// in the file's text form (seven significant digits) where one is. The saved upload downloaded
// and uploaded again saves to the same bytes. A file's I/O address opens whatever byte it holds
// and is downloaded only when the unit can take it.

#include <QtTest>

#include "TransferBench.h"
#include "UnitFileTestHelpers.h"
#include "UnitFingerprint.h"
#include "model/FileState.h"
#include "transfer/DownloadAreas.h"
#include "unitfile/UploadSave.h"
#include "unitfile/clsObjectController.h"

namespace {

// Saves `upload` as the new unit file `path` (the open file closed without saving) and answers
// the saved bytes; the new file is then the open file.
QByteArray SaveUpload(const UnitObjectSet& upload, const QString& path) {
    UploadSaveHooks hooks;
    hooks.askSaveName = [&](const QString&) { return path; };
    hooks.closeOpenFile = [] {
        gstrUnitFilePath.clear();
        gblnQDTConnected = false;
        return true;
    };
    if (!SaveUploadAsUnitFile(upload, hooks) || gstrUnitFilePath != path) return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void CloseOpenFile() {
    if (gobjObjectController) gobjObjectController->KillAllObjects();
    gobjObjectController.reset();
    gstrUnitFilePath.clear();
    gblnTemperatureUnits = false;
}

// A delivery-option text as the unit holds it in its 212-byte reply: up to the first NUL.
QString HeldText(const QByteArray& reply, int offset, int width) {
    const QByteArray field = reply.mid(offset, width);
    const qsizetype nul = field.indexOf('\0');
    return QString::fromLatin1(nul < 0 ? field : field.left(nul));
}

void AddFamilies() {
    QTest::addColumn<QString>("family");
    QTest::newRow("F08") << "F08";
    QTest::newRow("F09") << "F09";
    QTest::newRow("F0A") << "F0A";
}

DownloadSelection AllAreas() {
    DownloadSelection selection{};
    selection.fill(1);
    return selection;
}

}  // namespace

class TestUploadSaveSim : public QObject {
    Q_OBJECT

  private slots:
    void uploadSaveReopen_data() { AddFamilies(); }
    void uploadSaveReopen();
    void savedUploadComesBackTheSame_data() { AddFamilies(); }
    void savedUploadComesBackTheSame();
    void ioAddressFromFile_data();
    void ioAddressFromFile();
};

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
    CloseOpenFile();
}

// Upload, save, open, download everything, upload and save again: the same bytes. The saved
// file holds the delivery-option texts as the unit holds them, an F08 unit's fill blanks
// included.
void TestUploadSaveSim::savedUploadComesBackTheSame() {
    QFETCH(QString, family);
    TransferBench bench(MakeUnit(family));
    QVERIFY(bench.started);
    for (const char* name : {"French.txt", "Passcode.txt", "Settings.ini"})
        bench.platform.CopyDataFile(QString::fromLatin1(name));
    gstrUnitFilePath = ProgramFile("Open.xml");
    QVERIFY(bench.proxy->Upload());
    const QByteArray first = SaveUpload(bench.proxy->UploadSet(), ProgramFile("First.xml"));
    QVERIFY(!first.isEmpty());
    // The tank texts and the labels are in the file as the unit holds them, the blanks that
    // fill them on an F08 unit included.
    const QByteArray held = bench.server.Unit().State().image.value("E\x17");
    const KeyedCollection opened = gobjDeliveryOptions->GetDeliveryOptions();
    const int labelOffsets[] = {49, 77, 105, 128, 149, 170, 191};
    QList<QPair<QString, QString>> texts = {{"TankID", HeldText(held, 9, 24)},
                                            {"TankDefault", HeldText(held, 34, 10)}};
    for (int n = 1; n <= clsDeliveryOptions::kCustomFields; ++n)
        texts.append(
            {QStringLiteral("CustomField%1").arg(n), HeldText(held, labelOffsets[n - 1], 13)});
    int blankEnded = 0;
    for (const auto& [key, text] : texts) {
        QCOMPARE(opened.Item(key).toString(), text);
        blankEnded += text.endsWith(u' ') ? 1 : 0;
    }
    QCOMPARE(blankEnded > 0, family == QStringLiteral("F08"));
    QVERIFY(bench.proxy->Download(AllAreas()));
    QVERIFY(bench.proxy->Upload());
    const QByteArray second = SaveUpload(bench.proxy->UploadSet(), ProgramFile("Second.xml"));
    QCOMPARE(second, first);
    QVERIFY(bench.platform.messages.shown.isEmpty());
    CloseOpenFile();
}

void TestUploadSaveSim::ioAddressFromFile_data() {
    QTest::addColumn<QString>("address");  // the file's "Addr" text, the remote display on
    QTest::addColumn<int>("addressByte");  // -1: area 11 is not sent
    QTest::newRow("0") << "0" << -1;
    QTest::newRow("1") << "1" << 0;
    QTest::newRow("255") << "255" << 254;
}

// The file opens with the address it holds; the download sends area 11 only with an address the
// unit's byte (the address less one) can carry, and otherwise says it was not sent and stops.
void TestUploadSaveSim::ioAddressFromFile() {
    QFETCH(QString, address);
    QFETCH(int, addressByte);
    TransferBench bench(MakeUnit(QStringLiteral("F0A")));
    QVERIFY(bench.started);
    for (const char* name : {"Default.xml", "Settings.ini"})
        bench.platform.CopyDataFile(QString::fromLatin1(name));
    unitfile_test::FillAll(GlobalUnitObjects());
    const QByteArray bytes = unitfile_test::WithText(UnitFileBytes(GlobalUnitObjects()),
                                                     "CandC/ConfigureIO/Addr", address);
    QVERIFY(bytes.contains("<RDisplay>True</RDisplay>"));
    pugi::xml_document doc;
    QVERIFY(ParseUnitFileText(bytes, doc));
    gstrUnitFilePath = ProgramFile("Open.xml");
    QString where;
    QVERIFY2(clsObjectController().StoreXMLdataInObjectsWithUpgrade(doc, &where),
             qPrintable(where));
    QVERIFY(bench.platform.messages.shown.isEmpty());
    QCOMPARE(gobjConfigureIO->GetConfigureIOValues().Item("Address").toString(), address);

    DownloadSelection areas{};
    areas[11] = areas[12] = 1;
    const bool sent = addressByte >= 0;
    QCOMPARE(bench.proxy->Download(areas), sent);
    QList<QByteArray> seen = bench.Commands();
    QCOMPARE(seen.size(), sent ? 2 + 2 : 2);  // the state check, then areas 11 and 12
    if (sent) {
        QCOMPARE(seen.at(2).left(2), QByteArray("D\x15"));
        QCOMPARE(quint8(seen.at(2).back()), quint8(addressByte));
        QCOMPARE(seen.at(3).left(2), QByteArray("D\x16"));
        QVERIFY(bench.platform.messages.shown.isEmpty());
    } else {
        const QString message = GetLabelText(QStringLiteral("00000132")) + QStringLiteral(": ") +
                                DownloadAreaText(11) + QStringLiteral("  - NOT SENT");
        QCOMPARE(bench.platform.messages.shown.size(), 1);
        QCOMPARE(bench.platform.messages.shown.first().text, message);
        QCOMPARE(bench.window.panels.value(1), message);
    }
    gstrUnitFilePath.clear();
}

QTEST_GUILESS_MAIN(TestUploadSaveSim)
#include "tst_uploadsave_sim.moc"
