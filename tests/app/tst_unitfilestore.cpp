// The unit-file layer behind the file commands: New from the shipped default file, Save, and
// Open of a saved, a damaged and an unwritable file.

#include <QtTest>

#include "AppFixtures.h"
#include "TestSupport.h"
#include "app/UnitFileStore.h"
#include "core/clsAllLabels.h"
#include "model/FileState.h"
#include "model/clsPricing.h"
#include "model/clsUser1.h"
#include "unitfile/clsObjectController.h"

class TestUnitFileStore : public QObject {
    Q_OBJECT

  private slots:
    void newSaveOpen();
    void damagedFileReleasesEverything();
};

namespace {
// A fake platform holding the English and shift report labels, the settings and the default unit
// file, with labels loaded; its destructor releases every unit object and clears the path so
// nothing carries over to the next test.
struct StorePlatform : FakePlatform {
    StorePlatform() {
        for (const char* name :
             {"English.txt", "ShiftReportLabels.txt", "Settings.ini", "Default.xml"}) {
            CopyDataFile(QString::fromLatin1(name));
        }
        LoadLabelStore(0);
    }
    ~StorePlatform() {
        clsUnitFileStore().ReleaseAll();
        gstrUnitFilePath.clear();
    }
};
}  // namespace

void TestUnitFileStore::newSaveOpen() {
    StorePlatform platform;
    clsUnitFileStore store;
    QVERIFY(store.CreateFromDefault());
    QVERIFY(gobjObjectController && gobjPricing);
    // CreateFromDefault reads Default.xml, so this passcode comes from that file.
    QCOMPARE(gobjUser1->GetPasscode(), QStringLiteral("862417"));
    // Price code 0 gets price 2.5, which the save must write as <Price1>2.5</Price1>.
    gobjPricing->SetPriceCodeRecord({1, 2.5f, 0}, 0);
    const QString path = ProgramFile("Unit.xml");
    QVERIFY(store.SaveUnitFile(path));
    const QByteArray saved = AppFixtures::ReadFile(path);
    QVERIFY(saved.contains("<Price1>2.5</Price1>"));
    store.ReleaseAll();
    QVERIFY(!gobjObjectController && !gobjPricing);

    // The path is set before loading, as the Open command would do.
    gstrUnitFilePath = path;
    QVERIFY(store.LoadDocument(path));
    QVERIFY(store.ReadLoadedDocument());
    QCOMPARE(gobjPricing->GetPriceCodeRecord(0).Price, 2.5f);
    QVERIFY(platform.messages.shown.isEmpty());
    // A save that cannot be written says so and leaves the file whole.
    QVERIFY(!store.SaveUnitFile(QDir(path).filePath("Other.xml")));
    QCOMPARE(platform.messages.shown.size(), 1);
    QVERIFY(platform.messages.shown[0].text.startsWith(GetLabelText("00000903")));
    QCOMPARE(AppFixtures::ReadFile(path), saved);
}

void TestUnitFileStore::damagedFileReleasesEverything() {
    StorePlatform platform;
    clsUnitFileStore store;
    const QString path = ProgramFile("Damaged.xml");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        AppFixtures::ReadFile(ProgramFile("Default.xml")).replace("<Pre>0</Pre>", "<Pre>x</Pre>"));
    file.close();
    gstrUnitFilePath = path;
    QVERIFY(store.LoadDocument(path));
    QVERIFY(!store.ReadLoadedDocument());
    // A failed read releases every unit object rather than leaving some of them half-filled.
    QVERIFY(!gobjObjectController && !gobjPricing);
    QCOMPARE(platform.messages.shown.size(), 1);
    QCOMPARE(platform.messages.shown[0].text, GetLabelText("00000015"));
    // A file that does not exist makes LoadDocument fail.
    QVERIFY(!store.LoadDocument(ProgramFile("Missing.xml")));
}

QTEST_MAIN(TestUnitFileStore)
#include "tst_unitfilestore.moc"
