// Saving an upload as a new unit file, driven headless: the dialog, the message boxes and the
// close of the open file are fakes. Every row checks the files on disk, the messages in order,
// panel 1, which file is open afterwards and that an open file that stays is unchanged.

#include <QtTest>

#include "TestSupport.h"
#include "UnitFileTestHelpers.h"
#include "model/FileState.h"
#include "model/clsCCLoginInfo.h"
#include "model/clsVersionNumber.h"
#include "transfer/clsCommunicationProxy.h"
#include "unitfile/UploadSave.h"

using namespace unitfile_test;

// Test class run by QtTest; cleanup runs after every data row, so each row of saveUpload starts
// from the same empty global state.
class TestUploadSave : public QObject {
    Q_OBJECT

  private slots:
    void cleanup();
    void saveUpload_data();
    void saveUpload();
    void savedFileHoldsTheUpload();
};

namespace {

// Label ids that LabelOf reports by id; any other message text shows up as its first 30
// characters, so an unexpected message fails the comparison with readable text.
const char* const kLabels[] = {"00000015", "00000037", "00000063",
                               "00000065", "00000073", "00000904"};

// A message as the label it shows ("save error" for the save-failure message).
QString LabelOf(const QString& text) {
    // The save-failure message is matched by prefix, before the exact ids, because text follows
    // the label and is not compared here.
    if (text.startsWith(GetLabelText("00000903"))) return QStringLiteral("save error");
    for (const char* id : kLabels) {
        if (text == GetLabelText(QString::fromLatin1(id))) return QString::fromLatin1(id);
    }
    return text.left(30);
}

// A file's bytes without its clock section, which is written but never read back.
QByteArray WithoutClock(QByteArray bytes) {
    // Cuts from the opening tag up to, but not including, the closing tag:
    // "<TimeDate>x</TimeDate>" becomes "</TimeDate>". Both sides of a comparison are cut the same
    // way, so only the clock contents are ignored.
    const qsizetype from = bytes.indexOf("<TimeDate>");
    return bytes.remove(from, bytes.indexOf("</TimeDate>") - from);
}

// An empty array stands for a file that cannot be opened. That includes a folder standing at the
// path.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Objects are killed before the controller pointer is dropped, and the flags are reset so a row's
// setup cannot leak into the next row.
void TestUploadSave::cleanup() {
    if (gobjObjectController) gobjObjectController->KillAllObjects();
    gobjObjectController.reset();
    gstrUnitFilePath.clear();
    gblnSaveForCompare = false;
    gblnQDTConnected = false;
    gblnTemperatureUnits = false;
    gobjCCLoginInfo.reset();
}

// Each row lists every dialog and message-box answer it needs. The test checks that all names are
// used, and the message list must match exactly, in order.
void TestUploadSave::saveUpload_data() {
    // Dialog answers: "{p}" the program folder, "{o}" another folder; "" is Cancel.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("boxes");  // answers to questions, in order
    QTest::addColumn<QString>("setup");      // "", "compare", "no item list", "no passcode file"
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("written");  // the file holding the upload afterwards, or ""
    QTest::addColumn<QString>("open");     // "old", "new" or "none"
    const QStringList none;
    // Cancel and a blank name end without any message, nothing is written and the old file stays
    // open.
    QTest::newRow("cancel") << QStringList{""} << none << "" << none << ""
                            << "old";
    QTest::newRow("blank name") << QStringList{"  "} << none << "" << none << ""
                                << "old";
    // Each refused name shows 00000063 and asks again. Then 00000037, the close question, is
    // answered No and the new file opens.
    QTest::newRow("DEFAULT.XML") << QStringList{"{p}/DEFAULT.XML", "{p}/New.xml"}
                                 << QStringList{"No"} << "" << QStringList{"00000063", "00000037"}
                                 << "{p}/New.xml"
                                 << "new";
    // Other spellings of the program folder's Default.xml, a link to it and Template.xml (a copy
    // of it) are each refused in turn.
    QTest::newRow("./Default.xml, doubled separator, link, Template")
        << QStringList{"{p}/./Default.xml", "{p}//Default.xml", "{p}/Link.xml", "{p}/template.xml",
                       "{p}/New.xml"}
        << QStringList{"No"} << ""
        << QStringList{"00000063", "00000063", "00000063", "00000063", "00000037"} << "{p}/New.xml"
        << "new";
    // The same name in another folder is accepted, so the refusal depends on the program folder.
    QTest::newRow("Default.xml elsewhere") << QStringList{"{o}/Default.xml"} << QStringList{"No"}
                                           << "" << QStringList{"00000037"} << "{o}/Default.xml"
                                           << "new";
    // 00000065 asks before overwriting an existing file. Yes overwrites Old.xml, while No asks for
    // another name.
    QTest::newRow("existing, Yes") << QStringList{"{p}/Old.xml"} << QStringList{"Yes", "No"} << ""
                                   << QStringList{"00000065", "00000037"} << "{p}/Old.xml"
                                   << "new";
    QTest::newRow("existing, No, then another")
        << QStringList{"{p}/Old.xml", "{p}/New.xml"} << QStringList{"No", "No"} << ""
        << QStringList{"00000065", "00000037"} << "{p}/New.xml"
        << "new";
    // The open file is refused with 00000904 by its own path and also through a link to it.
    QTest::newRow("the open file, directly and through a link")
        << QStringList{"{o}/Open.xml", "{p}/OpenLink.xml", "{p}/New.xml"} << QStringList{"No"} << ""
        << QStringList{"00000904", "00000904", "00000037"} << "{p}/New.xml"
        << "new";
    // A name without an extension is saved with ".xml" added, while an uppercase ".XML" is kept as
    // given.
    QTest::newRow("no extension") << QStringList{"{p}/New"} << QStringList{"No"} << ""
                                  << QStringList{"00000037"} << "{p}/New.xml"
                                  << "new";
    QTest::newRow("NAME.XML") << QStringList{"{p}/NAME.XML"} << QStringList{"No"} << ""
                              << QStringList{"00000037"} << "{p}/NAME.XML"
                              << "new";
    // A file in the parent's place makes the write fail. The save error is shown and the close
    // question is never asked.
    QTest::newRow("parent is a file")
        << QStringList{"{p}/English.txt/New.xml"} << none << "" << QStringList{"save error"} << ""
        << "old";
    QTest::newRow("close: Yes") << QStringList{"{p}/New.xml"} << QStringList{"Yes"} << ""
                                << QStringList{"00000037"} << "{p}/New.xml"
                                << "new";
    // Cancel at the close question still counts as saved, but the old file stays open.
    QTest::newRow("close: Cancel") << QStringList{"{p}/New.xml"} << QStringList{"Cancel"} << ""
                                   << QStringList{"00000037"} << "{p}/New.xml"
                                   << "old";
    // With a folder standing where the open file is saved, answering Yes fails and keeps the old
    // file open. The upload is already written.
    QTest::newRow("close: Yes, save fails")
        << QStringList{"{p}/New.xml"} << QStringList{"Yes"} << "read-only open file"
        << QStringList{"00000037", "save error"} << "{p}/New.xml"
        << "old";
    // In compare mode no question is asked: the file is written and the old one stays open.
    QTest::newRow("compare") << QStringList{"{p}/New.xml"} << none << "compare" << none
                             << "{p}/New.xml"
                             << "old";
    // Without ShiftReportLabels.txt the reopen fails with 00000015, leaving no file open.
    QTest::newRow("reopen fails") << QStringList{"{p}/New.xml"} << QStringList{"No"}
                                  << "no item list" << QStringList{"00000037", "00000015"}
                                  << "{p}/New.xml"
                                  << "none";
    // A missing passcode file shows 00000073 and ends the program, yet the new file is open.
    QTest::newRow("no passcode file")
        << QStringList{"{p}/New.xml"} << QStringList{"No"} << "no passcode file"
        << QStringList{"00000037", "00000073"} << "{p}/New.xml"
        << "new";
}

void TestUploadSave::saveUpload() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, boxes);
    QFETCH(QString, setup);
    QFETCH(QStringList, messages);
    QFETCH(QString, written);
    QFETCH(QString, open);
    UnitFilePlatform platform;
    platform.CopyDataFile(QStringLiteral("Passcode.txt"));
    platform.CopyDataFile(QStringLiteral("Default.xml"));
    QTemporaryDir other;
    const QString p = platform.folder();
    // Turns a row's placeholder path into a real one in the program folder or the second temporary
    // folder.
    auto expand = [&](QString name) { return name.replace("{p}", p).replace("{o}", other.path()); };

    // The open file, saved, with one unsaved edit; the upload differs from it.
    gobjObjectController = std::make_unique<clsObjectController>();
    gobjObjectController->CreateObjects();
    FillSetup(GlobalUnitObjects());
    gobjSystemAddress->SetSystemAddress({7, 8, 1});
    gstrUnitFilePath = expand("{o}/Open.xml");
    QVERIFY(SaveUnitFile(gstrUnitFilePath));
    const QByteArray openOnDisk = ReadAll(gstrUnitFilePath);
    // The unsaved edit makes memory differ from disk, so rows that keep the old file can check
    // that neither was touched.
    gobjPricing->SetPriceCodeRecord({1, 77.25f, 3}, 0);  // not saved yet
    const QByteArray openInMemory = UnitFileBytes(GlobalUnitObjects());
    const UnitObjectSet upload = gobjCommunicationProxy->UploadSet();
    FillAll(upload);
    upload.LanguageLabels->SetLanguage(0);  // the messages stay English after the reopen
    // The bytes a correct save must produce, built from the same upload.
    const QByteArray expected = UnitFileBytes(UploadFileSet(upload).Set());
    QVERIFY(expected.contains("<HeadAdd>7</HeadAdd>"));

    // Fixtures for the link, template and existing-file rows are made for every row, so the
    // "before" listing is the same everywhere.
    QVERIFY(QFile::link(gstrUnitFilePath, expand("{p}/OpenLink.xml")));
    QVERIFY(QFile::copy(ProgramFile("Default.xml"), expand("{p}/Template.xml")));
    QVERIFY(QFile::link(ProgramFile("Default.xml"), expand("{p}/Link.xml")));
    QFile old(expand("{p}/Old.xml"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    if (setup == "compare") gblnSaveForCompare = true;
    if (setup == "no item list") QVERIFY(QFile::remove(ProgramFile("ShiftReportLabels.txt")));
    if (setup == "no passcode file") QVERIFY(QFile::remove(ProgramFile("Passcode.txt")));
    if (setup == "read-only open file") {
        QVERIFY(QFile::remove(gstrUnitFilePath));
        // Removing the saved file first is required: mkdir fails if the path already exists.
        QVERIFY(QDir().mkdir(gstrUnitFilePath));  // a folder stands where the file goes
    }
    const QStringList before = QDir(p).entryList(QDir::Files);

    // Any answer other than Yes or No becomes Cancel.
    for (const QString& b : boxes) {
        platform.messages.answers << (b == "Yes"  ? MsgResult::Yes
                                      : b == "No" ? MsgResult::No
                                                  : MsgResult::Cancel);
    }
    QStringList asked = names;
    int noFileShown = 0, ended = 0;
    UploadSaveHooks hooks;
    hooks.askSaveName = [&](const QString& folder) {
        // QCOMPARE returns without a value on failure, so it runs inside its own lambda to keep
        // this hook's QString return.
        [&] { QCOMPARE(folder, ProgramFolder()); }();
        // Once the row's names run out the dialog answers empty, which is Cancel.
        return asked.isEmpty() ? QString() : expand(asked.takeFirst());
    };
    // Returns false on Cancel or a failed save, leaving the open file and its globals in place.
    hooks.closeOpenFile = [&] {  // File > Close as the file commands do it
        const MsgResult answer =
            MessageBoxes().Show(GetLabelText("00000037"), MsgButtons::YesNoCancel);
        if (answer == MsgResult::Cancel) return false;
        if (answer == MsgResult::Yes) {
            QString reason;
            if (!SaveUnitFile(gstrUnitFilePath, &reason)) {
                ShowSaveFileError(gstrUnitFilePath, reason);
                return false;
            }
        }
        gobjObjectController->KillAllObjects();
        gobjObjectController.reset();
        gstrUnitFilePath.clear();
        gblnQDTConnected = false;
        return true;
    };
    hooks.showNoFile = [&] { ++noFileShown; };
    hooks.endProgram = [&] { ++ended; };
    // Set true so each row can see whether the close cleared it.
    gblnQDTConnected = true;

    const bool saved = SaveUploadAsUnitFile(hooks);

    QStringList shown;
    for (const ShownMessage& m : platform.messages.shown) shown << LabelOf(m.text);
    QCOMPARE(shown, messages);
    // The return value follows whether a file was written, not whether the new file opened.
    QCOMPARE(saved, !written.isEmpty());
    // Every dialog answer the row gave must have been used.
    QVERIFY(asked.isEmpty());
    if (!written.isEmpty()) {
        QCOMPARE(ReadAll(expand(written)), expected);
        QCOMPARE(platform.window.panels.value(1), expand(written) + " saved");
    } else {
        // A row that writes nothing must leave the program folder's file list as it was.
        QCOMPARE(QDir(p).entryList(QDir::Files), before);
        QVERIFY(platform.window.panels.value(1).isEmpty());
    }
    // Old.xml changes only in the row that overwrites it.
    QCOMPARE(ReadAll(expand("{p}/Old.xml")), written.endsWith("Old.xml") ? expected : "old");
    // The refused rows that point at Default.xml must not alter it.
    QCOMPARE(ReadAll(ProgramFile("Default.xml")),
             ReadAll(QStringLiteral(QDT_DATA_DIR "/Default.xml")));
    if (open == "old") {
        QCOMPARE(gstrUnitFilePath, expand("{o}/Open.xml"));
        QCOMPARE(UnitFileBytes(GlobalUnitObjects()), openInMemory);
        // The disk check is skipped for the folder setup, where no file remains to read.
        if (setup.isEmpty() || setup == "compare") QCOMPARE(ReadAll(gstrUnitFilePath), openOnDisk);
        QVERIFY(gblnQDTConnected);
    } else if (open == "new") {
        QCOMPARE(gstrUnitFilePath, expand(written));
        QCOMPARE(platform.window.title, expand(written));
        // The reopened objects equal the upload apart from the clock section.
        QCOMPARE(WithoutClock(UnitFileBytes(GlobalUnitObjects())), WithoutClock(expected));
        QVERIFY(!gblnQDTConnected);
        // Only the missing passcode file ends the program. Otherwise the menus are set for an open
        // file.
        QCOMPARE(ended, setup == "no passcode file" ? 1 : 0);
        if (!ended) {
            QVERIFY(platform.window.menus.value("mnuCompare"));
            QVERIFY(!platform.window.menus.value("mnuOpen", true));
        }
    } else {
        QVERIFY(gstrUnitFilePath.isEmpty());
        QVERIFY(!gobjObjectController && !gobjPricing);
        QCOMPARE(noFileShown, 1);
        QVERIFY(!gblnQDTConnected);
    }
}

// Writes an upload directly and reads it back. Each manual calibration table comes back both as
// itself and as the matching calibration table.
void TestUploadSave::savedFileHoldsTheUpload() {
    UnitFilePlatform platform;
    gobjObjectController = std::make_unique<clsObjectController>();
    gobjObjectController->CreateObjects();
    gobjSystemAddress->SetSystemAddress({9, 3, 1});
    const UnitObjectSet upload = gobjCommunicationProxy->UploadSet();
    FillAll(upload);
    const QString path = ProgramFile("Upload.xml");
    QVERIFY(WriteUploadAsUnitFile(path, upload, nullptr));
    OwnedUnitObjects read;
    QVERIFY(ReadInto(ReadAll(path), read.Set()).ok);
    for (int t = 0; t < kCalibTableCount; ++t) {
        const CalibTable manual = upload.ManualCalibration->GetManualCalibRecord(quint8(t));
        QCOMPARE(read.Set().Calibration->GetCalibTable(quint8(t)), manual);
        QCOMPARE(read.Set().ManualCalibration->GetManualCalibRecord(quint8(t)), manual);
    }
    QCOMPARE(read.Set().SystemAddress->GetSystemAddress(), (clsSystemAddress::Address{9, 3, 1}));
    QCOMPARE(read.Set().ShiftReportFormat2->GetShiftReport(),
             upload.ShiftReportFormat2->GetShiftReport());
    QCOMPARE(read.Set().DeliveryReportFormat1->GetDeliveryReport(),
             upload.DeliveryReportFormat1->GetDeliveryReport());
}

// Runs without a GUI application, as every window and box here is a fake.
QTEST_GUILESS_MAIN(TestUploadSave)
#include "tst_uploadsave.moc"
